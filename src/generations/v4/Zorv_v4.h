#pragma once
// The generation-4 model, built on generation 3: its registration runs after generation 3's
// and sets parameter 1 to 4; its Initialize makes the generation-4 logic and brand policy
// unless a later generation made its own first.

#include <memory>
#include <string>

#include "generations/v3/Zorv_v3.h"

class TKontrolerZorv_v4;

class TZorv_v4 : public TZorv_v3 {
public:
    TZorv_v4(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v4() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    TKontrolerZorv_v4* GetKontrolerV4() const { return KontrolerV4; }

protected:
    // The logic object as generation 4 sees it; owned by the generation-2 part.
    TKontrolerZorv_v4* KontrolerV4 = nullptr;
};
