#pragma once
// The brand policy of generation 6: the questions generation 6 added to those of generation 5.
// The answers are the generation's rows of TabeleMarki.

#include "generations/v5/KontrolerMarkiZorv_v5.h"

class TKontrolerMarkiZorv_v6 : public TKontrolerMarkiZorv_v5 {
public:
    TKontrolerMarkiZorv_v6() : TKontrolerMarkiZorv_v5(6) {}
    ~TKontrolerMarkiZorv_v6() override;

    virtual bool CzyFunkcjaGeneracji11();

protected:
    using TKontrolerMarkiZorv_v5::TKontrolerMarkiZorv_v5;
};
