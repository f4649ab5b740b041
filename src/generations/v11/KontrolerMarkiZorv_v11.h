#pragma once
// The brand policy of generation 11: the questions generation 11 added to those of generation 10.
// The answers are the generation's rows of TabeleMarki.

#include "generations/v10/KontrolerMarkiZorv_v10.h"

class TKontrolerMarkiZorv_v11 : public TKontrolerMarkiZorv_v10 {
public:
    TKontrolerMarkiZorv_v11() : TKontrolerMarkiZorv_v10(11) {}
    ~TKontrolerMarkiZorv_v11() override;
};
