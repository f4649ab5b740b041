/*
 * Builds the generation-10 model on generation 9's. Registration marks the model version as 10 and
 * appends generation 10's codes and texts. Initialize creates the generation-10 logic and brand
 * policy only where none exists yet. The settings write can be rebuilt as the 1229-byte image.
 */
#include "generations/v10/Zorv_v10.h"

#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v10/KontrolerMarkiZorv_v10.h"
#include "generations/v10/KontrolerZorv_v10.h"
#include "generations/v10/ParametryV10.h"
#include "generations/v8/UkladyOdpowiedziV8.h"

TZorv_v10::TZorv_v10(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v9(std::move(port), std::move(languageFile)) {}

TZorv_v10::~TZorv_v10() = default;

void TZorv_v10::RegisterParameters() {
    TZorv_v9::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(10.0);
    Parametry.DopiszKodyITeksty(ParametryV10::KodyDoDziedziczonych(), ParametryV10::TekstyDoDziedziczonych());
}

void TZorv_v10::Initialize(TAInicjalizatorWersji* initialiser) {
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v10>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v10>();
    // Null when a Kontroler made earlier is not a generation-10 one.
    KontrolerV10 = dynamic_cast<TKontrolerZorv_v10*>(Kontroler.get());
    TZorv_v9::Initialize(initialiser);
}

void TZorv_v10::PrzebudujPakietZapisuUstawien() {
    UstawDlugosciOdpowiedzi(RozmiarObrazuPamieciV10);
    // Generation 8's rows read bytes 0 to 1227; byte 1228, read by none, goes out as 0.
    ZbudujZapisUstawien(UkladUstawienV8(), RozmiarUstawienV10);
}
