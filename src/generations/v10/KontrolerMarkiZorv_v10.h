#pragma once
// The brand policy of generation 10: the questions generation 10 added to those of generation 9.
// The answers are the generation's rows of TabeleMarki.

#include "generations/v9/KontrolerMarkiZorv_v9.h"

class TKontrolerMarkiZorv_v10 : public TKontrolerMarkiZorv_v9 {
public:
    TKontrolerMarkiZorv_v10() : TKontrolerMarkiZorv_v9(10) {}
    ~TKontrolerMarkiZorv_v10() override;

protected:
    using TKontrolerMarkiZorv_v9::TKontrolerMarkiZorv_v9;
};
