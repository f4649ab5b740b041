#pragma once
// The generation-9 model, built on generation 8: its registration runs after generation 8's
// and sets parameter 1 to 9; its Initialize makes the generation-9 logic and brand policy
// unless a later generation made its own first.

#include <memory>
#include <string>

#include "generations/v8/Zorv_v8.h"

class TKontrolerZorv_v9;

class TZorv_v9 : public TZorv_v8 {
public:
    TZorv_v9(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v9() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    TKontrolerZorv_v9* GetKontrolerV9() const { return KontrolerV9; }

protected:
    // The logic object as generation 9 sees it; owned by the generation-2 part.
    TKontrolerZorv_v9* KontrolerV9 = nullptr;
};
