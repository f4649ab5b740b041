#pragma once
// The controller logic of generation 5, built on generation 4's.

#include "generations/v4/KontrolerZorv_v4.h"

class TKontrolerZorv_v5 : public TKontrolerZorv_v4 {
public:
    TKontrolerZorv_v5();
    ~TKontrolerZorv_v5() override;
};
