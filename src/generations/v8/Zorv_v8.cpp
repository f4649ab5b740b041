#include "generations/v8/Zorv_v8.h"

TZorv_v8::~TZorv_v8() = default;
