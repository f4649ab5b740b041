#pragma once
// The generation-11 model. It builds on generation 10.

#include "generations/v10/Zorv_v10.h"

class TZorv_v11 : public TZorv_v10 {
public:
    using TZorv_v10::TZorv_v10;
    ~TZorv_v11() override;
};
