#pragma once
// The brand policy of generation 9: the questions generation 9 added to those of generation 8.
// The answers are the generation's rows of TabeleMarki.

#include "generations/v8/KontrolerMarkiZorv_v8.h"

class TKontrolerMarkiZorv_v9 : public TKontrolerMarkiZorv_v8 {
public:
    TKontrolerMarkiZorv_v9() : TKontrolerMarkiZorv_v8(9) {}
    ~TKontrolerMarkiZorv_v9() override;

protected:
    using TKontrolerMarkiZorv_v8::TKontrolerMarkiZorv_v8;
};
