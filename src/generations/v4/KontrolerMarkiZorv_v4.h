#pragma once
// The brand policy of generation 4: the questions generation 4 added to those of generation 3.
// The answers are the generation's rows of TabeleMarki.

#include "generations/v3/KontrolerMarkiZorv_v3.h"

class TKontrolerMarkiZorv_v4 : public TKontrolerMarkiZorv_v3 {
public:
    TKontrolerMarkiZorv_v4() : TKontrolerMarkiZorv_v3(4) {}
    ~TKontrolerMarkiZorv_v4() override;

    virtual bool CzyKanalyOscyloskopu();
    virtual bool CzyWariantZapasowy();
    virtual bool CzyFunkcjaGeneracji4();
    virtual bool CzyCzujnikiWPG();

protected:
    using TKontrolerMarkiZorv_v3::TKontrolerMarkiZorv_v3;
};
