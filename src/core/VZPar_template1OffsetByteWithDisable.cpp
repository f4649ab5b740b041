#include "core/VZPar_template1OffsetByteWithDisable.h"

#include <algorithm>
#include <cmath>

namespace {

// Equal within the tolerance; without one, within 1e-12 of the smaller magnitude.
bool SameValue(double a, double b, double tolerance) {
    if (tolerance == 0.0) tolerance = 1e-12 * std::min(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= tolerance;
}

}  // namespace

void TVZPar_template1OffsetByteWithDisable::RememberValue() {
    const double value = values_.at(0);
    if (!SameValue(value, offCode_, 0.1 * GetStep())) remembered_ = value;
}
