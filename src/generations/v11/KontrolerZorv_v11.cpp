#include "generations/v11/KontrolerZorv_v11.h"

TKontrolerZorv_v11::TKontrolerZorv_v11() = default;
TKontrolerZorv_v11::~TKontrolerZorv_v11() = default;
