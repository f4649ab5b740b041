#pragma once
// The injector characteristics table for a model of generation 8 or later: generation 11's
// for a TZorv_v11 (or a class derived from it), the table of generations 8 to 10 otherwise.
// The caller makes sure the model is at least a TZorv_v8.

#include <memory>

#include "maps/CharakterystykiKalibracyjneWtryskiwaczy.h"

class TZorv_v8;

std::shared_ptr<TCharakterystykiKalibracyjneWtryskiwaczy> CreateCharakterystykiKalibracyjneWtryskiwaczy(
    TZorv_v8* model);
