/*
 * Only the out-of-line destructor of the generation-3 brand policy.
 */
#include "generations/v3/KontrolerMarkiZorv_v3.h"

TKontrolerMarkiZorv_v3::~TKontrolerMarkiZorv_v3() = default;
