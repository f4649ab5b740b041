/*
 * Generation-9 model. Its registration runs on top of generation 8's and adds command 125's
 * packet, codes 31 to 34 of the injector-type list and four parameters. It also widens command
 * 118's answer to 8 bytes and wires 125's answer to its handler. Initialize creates the
 * generation-9 logic and brand policy only where none exists yet, then runs generation 8's. Each
 * handler uses an answer only when it is as long as expected: 118's answer fills flag bytes 2106
 * to 2108 from answer bytes 5 to 7, and 125's answer stores 2301 and has the logic shrink the
 * injector-type list.
 */
#include "generations/v9/Zorv_v9.h"

#include <utility>

#include "core/VZPar_templateStringParams.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/ElementyPakietuV2.h"
#include "generations/v8/PakietyV8.h"
#include "generations/v9/KontrolerMarkiZorv_v9.h"
#include "generations/v9/KontrolerZorv_v9.h"
#include "generations/v9/PakietyV9.h"
#include "generations/v9/ParametryV9.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"

namespace {

constexpr int kRodzajWtryskiwacza = 112;
constexpr int kCharakterystykiV9 = 2106;  // 2106 to 2108, answer bytes 5 to 7
constexpr int kPierwszyBajtV9 = 5;
constexpr int kMaxIndeksWtr = 2301;

}  // namespace

TZorv_v9::TZorv_v9(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v8(std::move(port), std::move(languageFile)) {}

TZorv_v9::~TZorv_v9() = default;

void TZorv_v9::RegisterParameters() {
    TZorv_v8::RegisterParameters();
    // Null until Initialize takes it from the logic object.
    KontrolerV9 = nullptr;
    // Overwrites the 8 that generation 8's registration stored.
    Skalar(kParWersjaModelu)->SetValue(9.0);

    Pakiety.Utworz(PakietyV9(), {queue_.get(), KolejkaDodatkowa.get()});
    auto* rodzaj = dynamic_cast<TVZPar_template1ByteCustomStringParam*>(Parametr(kRodzajWtryskiwacza));
    // A raw code outside the list then shows as -1 instead of as some type.
    rodzaj->SetDefaultValue(ParametryV9::kBrakRodzajuWtr);
    Parametry.DopiszKodyITeksty(ParametryV9::KodyDoDziedziczonych(), ParametryV9::TekstyDoDziedziczonych());
    Parametry.Zarejestruj(ParametryV9::Generation9(), {KonstruktoryV2()}, *registry_, translator_.get(),
                          [this](IdPakietu p) { return Pakiet(p); });
    // 8 bytes cover types 0 to 63; bytes 5 to 7 hold the flags of types 40 to 63.
    Pakiet(PakietV8::Pak_DostepneCharakterystykiWtr_Odczyt)->SetAnswerDataLength(DlugoscCharakterystykV9);

    auto obrazDla = [this](ObiektV2 obiekt, int numer) { return Obraz(obiekt, numer); };
    Pakiety.Skomponuj(PakietyV9(), ElementyPakietowV9(), AdresSterownika, this, obrazDla,
                      [this](TVZTransmissionCombinedPacket_v2& p, IdObslugiOdpowiedzi id) {
                          // Only the answer of command 125 gets a handler in this composition.
                          if (id == IdObslugiOdpowiedzi(ObslugaOdpowiedziV9::OnOdpowiedzMaxIndeksuWtryskiwacza))
                              p.OnSuccess.Add(this, &TZorv_v9::OnOdpowiedzMaxIndeksuWtryskiwacza);
                      });
}

void TZorv_v9::Initialize(TAInicjalizatorWersji* initialiser) {
    // Only where a later generation's Initialize has made none, so the most derived logic object
    // survives.
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v9>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v9>();
    // Null when the existing logic object is not a generation-9 one.
    KontrolerV9 = dynamic_cast<TKontrolerZorv_v9*>(Kontroler.get());
    // Runs after the objects exist, so generation 8's Initialize finds them and makes none of its
    // own.
    TZorv_v8::Initialize(initialiser);
}

void TZorv_v9::OnOdpowiedzDostepnychCharakterystyk() {
    TZorv_v8::OnOdpowiedzDostepnychCharakterystyk();
    TVZTransmissionCombinedPacket_v2* p = Pakiet(PakietV8::Pak_DostepneCharakterystykiWtr_Odczyt);
    const std::vector<unsigned char> dane = p->GetAnswerData();
    // Example: a 5-byte answer, or a packet that expects fewer than 8 bytes, leaves 2106 to 2108
    // as they were.
    if (static_cast<int>(dane.size()) < p->GetAnswerDataLength() || p->GetAnswerDataLength() < DlugoscCharakterystykV9) return;
    // k runs from 0 to 2: answer byte 5 + k goes into 2106 + k, and bit b of that byte sets flag
    // bit b.
    for (int k = 0; k < DlugoscCharakterystykV9 - kPierwszyBajtV9; ++k) {
        TVirtualZorvHardParameter* flagi = Parametr(kCharakterystykiV9 + k);
        const unsigned char bajt = dane[static_cast<size_t>(kPierwszyBajtV9 + k)];
        for (int bit = 7; bit >= 0; --bit) flagi->SetBitFromFlags(bit, bajt, static_cast<unsigned char>(1 << bit));
    }
    // 112 is refreshed once, after all three bytes are in.
    Skalar(kRodzajWtryskiwacza)->ForceRefresh();
}

void TZorv_v9::OnOdpowiedzMaxIndeksuWtryskiwacza() {
    TVZTransmissionCombinedPacket_v2* p = Pakiet(PakietV9::Pak_MaxIndeksWtryskiwacza_Odczyt);
    const std::vector<unsigned char> dane = p->GetAnswerData();
    // An empty or short answer leaves 2301 and the list unchanged.
    if (dane.empty() || static_cast<int>(dane.size()) < p->GetAnswerDataLength()) return;
    // The raw byte is written first; Decode then makes it the scalar value that the logic reads.
    Parametr(kMaxIndeksWtr)->SetByte(0, dane[0]);
    Skalar(kMaxIndeksWtr)->Decode();
    // Without generation-9 logic the value is stored but the list stays whole.
    if (KontrolerV9) KontrolerV9->OgraniczRodzajeWtryskiwaczy();
}
