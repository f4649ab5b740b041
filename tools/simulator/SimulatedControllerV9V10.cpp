// The simulated controller as a generation-9 or generation-10 controller: generation 8's image
// and tables, command 118 with the flags of injector types 40 to 63, and command 125, the
// highest injector-type code the firmware supports.

#include <vector>

#include "simulator/SimulatedControllerRow.h"
#include "simulator/SimulatedControllerV2.h"

namespace testsupport {

using S = SimulatedControllerV2;

// clang-format off
const std::vector<S::Row>& S::TableV9() {
    static const std::vector<Row> rows = {
        {"Pak_DostepneCharakterystykiWtr_Odczyt",  0x76, 1, "00000000", kCharacteristicsSizeV9, &S::ReadCharacteristicsV9, 0, 0},
        {"Pak_MaxIndeksWtryskiwacza_Odczyt",       0x7D, 1, "00000000", 1,                      &S::ReadMaxInjectorTypeV9, 0, 0},
    };
    return rows;
}
// clang-format on

S::Bytes S::ReadCharacteristicsV9(const unsigned char*, int, int) {
    Bytes answer(characteristics_.begin(), characteristics_.end());
    answer.insert(answer.end(), characteristicsV9_.begin(), characteristicsV9_.end());
    return answer;
}

S::Bytes S::ReadMaxInjectorTypeV9(const unsigned char*, int, int) { return {maxInjectorType_}; }

}  // namespace testsupport
