#include "generations/v10/KontrolerZorv_v10.h"

TKontrolerZorv_v10::TKontrolerZorv_v10() = default;
TKontrolerZorv_v10::~TKontrolerZorv_v10() = default;
