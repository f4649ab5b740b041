#include "generations/v4/Zorv_v4.h"

TZorv_v4::~TZorv_v4() = default;
