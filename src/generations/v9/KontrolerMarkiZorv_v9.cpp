/*
 * Out-of-line destructor of the generation-9 brand policy.
 */
#include "generations/v9/KontrolerMarkiZorv_v9.h"

TKontrolerMarkiZorv_v9::~TKontrolerMarkiZorv_v9() = default;
