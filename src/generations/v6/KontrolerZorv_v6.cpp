#include "generations/v6/KontrolerZorv_v6.h"

TKontrolerZorv_v6::TKontrolerZorv_v6() = default;
TKontrolerZorv_v6::~TKontrolerZorv_v6() = default;
