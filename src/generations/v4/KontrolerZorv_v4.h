#pragma once
// The controller logic of generation 4, built on generation 3's.

#include "generations/v3/KontrolerZorv_v3.h"

class TKontrolerZorv_v4 : public TKontrolerZorv_v3 {
public:
    TKontrolerZorv_v4();
    ~TKontrolerZorv_v4() override;
};
