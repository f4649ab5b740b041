#pragma once
// The generation-3 model. It builds on generation 2.

#include "generations/v2/Zorv_v2.h"

class TZorv_v3 : public TZorv_v2 {
public:
    using TZorv_v2::TZorv_v2;
    ~TZorv_v3() override;
};
