#include "generations/v9/KontrolerZorv_v9.h"

TKontrolerZorv_v9::TKontrolerZorv_v9() = default;
TKontrolerZorv_v9::~TKontrolerZorv_v9() = default;
