#include "generations/v10/Zorv_v10.h"

TZorv_v10::~TZorv_v10() = default;
