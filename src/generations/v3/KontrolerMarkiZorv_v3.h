#pragma once
// The brand policy of generation 3: the questions generation 3 added to those of generation 2.
// The answers are the generation's rows of TabeleMarki.

#include "generations/v2/KontrolerMarkiZorv_v2.h"

class TKontrolerMarkiZorv_v3 : public TKontrolerMarkiZorv_v2 {
public:
    TKontrolerMarkiZorv_v3() : TKontrolerMarkiZorv_v2(3) {}
    ~TKontrolerMarkiZorv_v3() override;

protected:
    using TKontrolerMarkiZorv_v2::TKontrolerMarkiZorv_v2;
};
