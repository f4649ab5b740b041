#include "calibration/CharakterystykiWtryskiwaczyModelu.h"

#include "generations/v11/Zorv_v11.h"

std::shared_ptr<TCharakterystykiKalibracyjneWtryskiwaczy> CreateCharakterystykiKalibracyjneWtryskiwaczy(
    TZorv_v8* model) {
    if (dynamic_cast<TZorv_v11*>(model)) return std::make_shared<TCharakterystykiKalibracyjneWtryskiwaczy_v11>();
    return std::make_shared<TCharakterystykiKalibracyjneWtryskiwaczy_v8>();
}
