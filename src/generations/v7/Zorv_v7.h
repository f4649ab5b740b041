#pragma once
// The generation-7 model, built on generation 6: its registration runs after generation 6's
// and sets parameter 1 to 7; its Initialize makes the generation-7 logic and brand policy
// unless a later generation made its own first.

#include <memory>
#include <string>

#include "generations/v6/Zorv_v6.h"

class TKontrolerZorv_v7;
class TKontrolerMarkiZorv_v7;

class TZorv_v7 : public TZorv_v6 {
public:
    TZorv_v7(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v7() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    TKontrolerZorv_v7* GetKontrolerV7() const { return KontrolerV7; }
    TKontrolerMarkiZorv_v7* GetKontrolerMarkiV7() const { return KontrolerMarkiV7; }

protected:
    // The logic object as generation 7 sees it; owned by the generation-2 part.
    TKontrolerZorv_v7* KontrolerV7 = nullptr;
    // The brand policy as generation 7 sees it; owned by the generation-2 part.
    TKontrolerMarkiZorv_v7* KontrolerMarkiV7 = nullptr;
};
