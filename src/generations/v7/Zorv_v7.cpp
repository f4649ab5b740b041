#include "generations/v7/Zorv_v7.h"

TZorv_v7::~TZorv_v7() = default;
