#pragma once
// The brand policy of generation 7: the questions generation 7 added to those of generation 6.
// The answers are the generation's rows of TabeleMarki.

#include "generations/v6/KontrolerMarkiZorv_v6.h"

class TKontrolerMarkiZorv_v7 : public TKontrolerMarkiZorv_v6 {
public:
    TKontrolerMarkiZorv_v7() : TKontrolerMarkiZorv_v6(7) {}
    ~TKontrolerMarkiZorv_v7() override;

    virtual bool CzyOpcjeGeneracji8();

protected:
    using TKontrolerMarkiZorv_v6::TKontrolerMarkiZorv_v6;
};
