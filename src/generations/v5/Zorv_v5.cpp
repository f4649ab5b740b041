#include "generations/v5/Zorv_v5.h"

TZorv_v5::~TZorv_v5() = default;
