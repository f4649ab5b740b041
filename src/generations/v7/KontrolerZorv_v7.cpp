#include "generations/v7/KontrolerZorv_v7.h"

TKontrolerZorv_v7::TKontrolerZorv_v7() = default;
TKontrolerZorv_v7::~TKontrolerZorv_v7() = default;
