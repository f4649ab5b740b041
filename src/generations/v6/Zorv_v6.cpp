#include "generations/v6/Zorv_v6.h"

TZorv_v6::~TZorv_v6() = default;
