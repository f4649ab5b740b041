#include "generations/v8/KontrolerZorv_v8.h"

TKontrolerZorv_v8::TKontrolerZorv_v8() = default;
TKontrolerZorv_v8::~TKontrolerZorv_v8() = default;
