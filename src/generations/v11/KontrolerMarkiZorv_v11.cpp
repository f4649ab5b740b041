/*
 * Defines the generation-11 brand policy's destructor; nothing else.
 */
#include "generations/v11/KontrolerMarkiZorv_v11.h"

TKontrolerMarkiZorv_v11::~TKontrolerMarkiZorv_v11() = default;
