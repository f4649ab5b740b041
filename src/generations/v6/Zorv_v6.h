#pragma once
// The generation-6 model, built on generation 5: its registration runs after generation 5's
// and sets parameter 1 to 6; its Initialize makes the generation-6 logic and brand policy
// unless a later generation made its own first.

#include <memory>
#include <string>

#include "generations/v5/Zorv_v5.h"

class TZorv_v6 : public TZorv_v5 {
public:
    TZorv_v6(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v6() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
};
