#pragma once
// The generation-10 model. It builds on generation 9.

#include "generations/v9/Zorv_v9.h"

class TZorv_v10 : public TZorv_v9 {
public:
    using TZorv_v9::TZorv_v9;
    ~TZorv_v10() override;
};
