#pragma once
// The generation-4 model. It builds on generation 3.

#include "generations/v3/Zorv_v3.h"

class TZorv_v4 : public TZorv_v3 {
public:
    using TZorv_v3::TZorv_v3;
    ~TZorv_v4() override;
};
