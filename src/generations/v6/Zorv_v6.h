#pragma once
// The generation-6 model. It builds on generation 5.

#include "generations/v5/Zorv_v5.h"

class TZorv_v6 : public TZorv_v5 {
public:
    using TZorv_v5::TZorv_v5;
    ~TZorv_v6() override;
};
