/*
 * Defines the generation-10 brand policy's destructor; nothing else.
 */
#include "generations/v10/KontrolerMarkiZorv_v10.h"

TKontrolerMarkiZorv_v10::~TKontrolerMarkiZorv_v10() = default;
