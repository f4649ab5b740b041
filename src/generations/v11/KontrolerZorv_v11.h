#pragma once
// The controller logic of generation 11, built on generation 10's.

#include "generations/v10/KontrolerZorv_v10.h"

class TKontrolerZorv_v11 : public TKontrolerZorv_v10 {
public:
    TKontrolerZorv_v11();
    ~TKontrolerZorv_v11() override;
};
