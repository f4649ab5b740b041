#pragma once
// The controller logic of generation 9, built on generation 8's.

#include "generations/v8/KontrolerZorv_v8.h"

class TKontrolerZorv_v9 : public TKontrolerZorv_v8 {
public:
    TKontrolerZorv_v9();
    ~TKontrolerZorv_v9() override;
};
