#include "generations/v3/Zorv_v3.h"

TZorv_v3::~TZorv_v3() = default;
