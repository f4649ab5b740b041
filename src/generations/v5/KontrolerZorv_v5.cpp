#include "generations/v5/KontrolerZorv_v5.h"

TKontrolerZorv_v5::TKontrolerZorv_v5() = default;
TKontrolerZorv_v5::~TKontrolerZorv_v5() = default;
