#include "generations/v4/KontrolerZorv_v4.h"

TKontrolerZorv_v4::TKontrolerZorv_v4() = default;
TKontrolerZorv_v4::~TKontrolerZorv_v4() = default;
