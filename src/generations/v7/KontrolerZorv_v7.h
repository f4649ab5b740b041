#pragma once
// The controller logic of generation 7, built on generation 6's.

#include "generations/v6/KontrolerZorv_v6.h"

class TKontrolerZorv_v7 : public TKontrolerZorv_v6 {
public:
    TKontrolerZorv_v7();
    ~TKontrolerZorv_v7() override;
};
