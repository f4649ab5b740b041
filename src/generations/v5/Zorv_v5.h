#pragma once
// The generation-5 model. It builds on generation 4.

#include "generations/v4/Zorv_v4.h"

class TZorv_v5 : public TZorv_v4 {
public:
    using TZorv_v4::TZorv_v4;
    ~TZorv_v5() override;
};
