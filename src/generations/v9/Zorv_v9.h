#pragma once
// The generation-9 model. It builds on generation 8.

#include "generations/v8/Zorv_v8.h"

class TZorv_v9 : public TZorv_v8 {
public:
    using TZorv_v8::TZorv_v8;
    ~TZorv_v9() override;
};
