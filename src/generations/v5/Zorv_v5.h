#pragma once
// The generation-5 model, built on generation 4: its registration runs after generation 4's
// and sets parameter 1 to 5; its Initialize makes the generation-5 logic and brand policy
// unless a later generation made its own first.

#include <memory>
#include <string>

#include "generations/v4/Zorv_v4.h"

class TZorv_v5 : public TZorv_v4 {
public:
    TZorv_v5(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v5() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
};
