#pragma once
// The generation-8 model, built on generation 7: its registration runs after generation 7's
// and sets parameter 1 to 8; its Initialize makes the generation-8 logic and brand policy
// unless a later generation made its own first.

#include <memory>
#include <string>

#include "generations/v7/Zorv_v7.h"

class TKontrolerZorv_v8;

class TZorv_v8 : public TZorv_v7 {
public:
    TZorv_v8(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v8() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    TKontrolerZorv_v8* GetKontrolerV8() const { return KontrolerV8; }

protected:
    // The logic object as generation 8 sees it; owned by the generation-2 part.
    TKontrolerZorv_v8* KontrolerV8 = nullptr;
};
