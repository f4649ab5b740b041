#include "generations/v11/Zorv_v11.h"

TZorv_v11::~TZorv_v11() = default;
