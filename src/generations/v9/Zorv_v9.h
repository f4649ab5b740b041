#pragma once
// The generation-9 model, built on generation 8: injector types 31 to 34, the new-characteristic
// flags of types 40 to 63 (three more bytes in the answer of command 118) and command 125, the
// highest injector-type code the firmware supports (2301), after whose answer the logic drops
// every higher type from the list. An injector code the list does not hold shows as -1 (no
// type). Its registration runs after generation 8's and sets parameter 1 to 9; its Initialize
// makes the generation-9 logic and brand policy unless a later generation made its own first.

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
    // Generation 8's flags, then bytes 5 to 7 into 2106 to 2108; an answer shorter than
    // 8 bytes changes none of them.
    void OnOdpowiedzDostepnychCharakterystyk() override;
    // Command 125: answer byte 0 into 2301, then the logic restricts the injector-type list.
    virtual void OnOdpowiedzMaxIndeksuWtryskiwacza();

    TKontrolerZorv_v9* GetKontrolerV9() const { return KontrolerV9; }

protected:
    // The logic object as generation 9 sees it; owned by the generation-2 part.
    TKontrolerZorv_v9* KontrolerV9 = nullptr;
};
