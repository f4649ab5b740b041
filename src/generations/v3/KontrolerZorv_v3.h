#pragma once
// The controller logic of generation 3, built on generation 2's.

#include "generations/v2/KontrolerZorv_v2.h"

class TKontrolerZorv_v3 : public TKontrolerZorv_v2 {
public:
    TKontrolerZorv_v3();
    ~TKontrolerZorv_v3() override;

    // Generation 2's presets, then those of the injector types this generation added.
    void UstawDomyslneDlaRodzajuWtryskiwacza() override;
};
