#pragma once
// The generation-10 model, built on generation 9: gas-level sensor types 14 to 18 and injector
// types 35 to 42 join the lists, and the settings write can be laid out as the generation-10
// image (generation 8's 1228 bytes and a reserved 0). Nothing asks for that layout: a
// generation-10 model keeps generation 8's settings write. Its registration runs after
// generation 9's and sets parameter 1 to 10; its Initialize makes the generation-10 logic and
// brand policy unless a later generation made its own first.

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
    // The settings write as the 1229-byte generation-10 image, and the four settings reads
    // expecting 1568 data bytes.
    void PrzebudujPakietZapisuUstawien() override;

    TKontrolerZorv_v10* GetKontrolerV10() const { return KontrolerV10; }

protected:
    // The logic object as generation 10 sees it; owned by the generation-2 part.
    TKontrolerZorv_v10* KontrolerV10 = nullptr;
};
