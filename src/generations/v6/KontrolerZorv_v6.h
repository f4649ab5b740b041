#pragma once
// The controller logic of generation 6, built on generation 5's.

#include "generations/v5/KontrolerZorv_v5.h"

class TKontrolerZorv_v6 : public TKontrolerZorv_v5 {
public:
    TKontrolerZorv_v6();
    ~TKontrolerZorv_v6() override;
};
