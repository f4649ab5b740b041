#pragma once
// The generation-7 model. It builds on generation 6.

#include "generations/v6/Zorv_v6.h"

class TZorv_v7 : public TZorv_v6 {
public:
    using TZorv_v6::TZorv_v6;
    ~TZorv_v7() override;
};
