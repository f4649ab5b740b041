#pragma once
// The brand policy of generation 5: the questions generation 5 added to those of generation 4.
// The answers are the generation's rows of TabeleMarki.

#include "generations/v4/KontrolerMarkiZorv_v4.h"

class TZorv_v5;

class TKontrolerMarkiZorv_v5 : public TKontrolerMarkiZorv_v4 {
public:
    TKontrolerMarkiZorv_v5() : TKontrolerMarkiZorv_v4(5) {}
    ~TKontrolerMarkiZorv_v5() override;

    // Keeps the model also as a generation-5 model (null for generations 2 to 4).
    void UstawModel(TZorv_v2* model) override;
    TZorv_v5* GetModelV5() const { return modelV5_; }

protected:
    explicit TKontrolerMarkiZorv_v5(int generacja) : TKontrolerMarkiZorv_v4(generacja) {}

private:
    TZorv_v5* modelV5_ = nullptr;
};
