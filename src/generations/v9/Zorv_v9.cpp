#include "generations/v9/Zorv_v9.h"

TZorv_v9::~TZorv_v9() = default;
