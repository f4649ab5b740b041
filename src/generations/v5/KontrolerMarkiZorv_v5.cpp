/*
 * Stores the model through generation 4, then keeps it cast to generation 5, or null otherwise.
 */
#include "generations/v5/KontrolerMarkiZorv_v5.h"

#include "generations/v5/Zorv_v5.h"

TKontrolerMarkiZorv_v5::~TKontrolerMarkiZorv_v5() = default;

void TKontrolerMarkiZorv_v5::UstawModel(TZorv_v2* model) {
    TKontrolerMarkiZorv_v4::UstawModel(model);
    modelV5_ = model ? dynamic_cast<TZorv_v5*>(model) : nullptr;
}
