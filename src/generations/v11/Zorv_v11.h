#pragma once
// The generation-11 model, built on generation 10: its registration runs after generation 10's
// and sets parameter 1 to 11; its Initialize makes the generation-11 logic and brand policy
// unless a later generation made its own first.

#include <memory>
#include <string>

#include "generations/v10/Zorv_v10.h"

class TKontrolerZorv_v11;

class TZorv_v11 : public TZorv_v10 {
public:
    TZorv_v11(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v11() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    TKontrolerZorv_v11* GetKontrolerV11() const { return KontrolerV11; }

protected:
    // The logic object as generation 11 sees it; owned by the generation-2 part.
    TKontrolerZorv_v11* KontrolerV11 = nullptr;
};
