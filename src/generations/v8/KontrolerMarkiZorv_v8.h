#pragma once
// The brand policy of generation 8: the questions generation 8 added to those of generation 7.
// The answers are the generation's rows of TabeleMarki.

#include "generations/v7/KontrolerMarkiZorv_v7.h"

class TKontrolerMarkiZorv_v8 : public TKontrolerMarkiZorv_v7 {
public:
    TKontrolerMarkiZorv_v8() : TKontrolerMarkiZorv_v7(8) {}
    ~TKontrolerMarkiZorv_v8() override;

    virtual bool CzyKorekcjaOdCisnienia();

protected:
    using TKontrolerMarkiZorv_v7::TKontrolerMarkiZorv_v7;
};
