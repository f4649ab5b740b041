#pragma once
// The controller logic of generation 8, built on generation 7's.

#include "generations/v7/KontrolerZorv_v7.h"

class TKontrolerZorv_v8 : public TKontrolerZorv_v7 {
public:
    TKontrolerZorv_v8();
    ~TKontrolerZorv_v8() override;
};
