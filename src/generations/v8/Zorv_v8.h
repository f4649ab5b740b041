#pragma once
// The generation-8 model. It builds on generation 7.

#include "generations/v7/Zorv_v7.h"

class TZorv_v8 : public TZorv_v7 {
public:
    using TZorv_v7::TZorv_v7;
    ~TZorv_v8() override;
};
