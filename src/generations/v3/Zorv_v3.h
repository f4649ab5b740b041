#pragma once
// The generation-3 model, built on generation 2: its registration runs after generation 2's
// and sets parameter 1 to 3; its Initialize makes the generation-3 logic and brand policy
// unless a later generation made its own first.

#include <memory>
#include <string>

#include "generations/v2/Zorv_v2.h"

class TZorv_v3 : public TZorv_v2 {
public:
    TZorv_v3(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v3() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
};
