#pragma once
// The generation-10 model, built on generation 9: its registration runs after generation 9's
// and sets parameter 1 to 10; its Initialize makes the generation-10 logic and brand policy
// unless a later generation made its own first.

#include <memory>
#include <string>

#include "generations/v9/Zorv_v9.h"

class TKontrolerZorv_v10;

class TZorv_v10 : public TZorv_v9 {
public:
    TZorv_v10(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v10() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    TKontrolerZorv_v10* GetKontrolerV10() const { return KontrolerV10; }

protected:
    // The logic object as generation 10 sees it; owned by the generation-2 part.
    TKontrolerZorv_v10* KontrolerV10 = nullptr;
};
