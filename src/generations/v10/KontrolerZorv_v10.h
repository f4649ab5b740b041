#pragma once
// The controller logic of generation 10, built on generation 9's.

#include "generations/v9/KontrolerZorv_v9.h"

class TKontrolerZorv_v10 : public TKontrolerZorv_v9 {
public:
    TKontrolerZorv_v10();
    ~TKontrolerZorv_v10() override;
};
