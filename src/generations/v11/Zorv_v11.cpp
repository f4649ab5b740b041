#include "generations/v11/Zorv_v11.h"

#include <utility>

#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_template2ByteBCDParam.h"
#include "core/VZPar_template2ByteParam.h"
#include "core/VZPar_templateListaBledow.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "core/ZorvBlad.h"
#include "generations/v8/ParametryV8.h"
#include "generations/v11/KontrolerMarkiZorv_v11.h"
#include "generations/v11/KontrolerZorv_v11.h"
#include "generations/v11/PakietyV11.h"
#include "generations/v11/ParametryV11.h"
#include "generations/v11/UkladyOdpowiedziV11.h"
#include "generations/v11/VZPar_SekwencjaWtrysku.h"
#include "generations/v11/VZPar_reserverd1ByteForParam.h"
#include "generations/v2/ElementyPakietuV2.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v4/ParametryV4.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"

namespace {

using O = ObslugaOdpowiedziV11;

// The registered-error list of generation 11: codes 0 to 18, two bytes an entry with a flag
// byte, and code 6 flagged as code 0 is.
constexpr int kListaBledow = 80;
constexpr int kNajwyzszyKodBledu = 18;
constexpr int kSzerokoscWpisu = 2;

constexpr unsigned char kBitBajtu1 = 0x01;
constexpr unsigned char kBitBajtu2 = 0x02;

// The copy takes limits and scale from a live image of its own kind.
template <class T>
bool KopiujJesli(TVirtualZorvHardParameter* kopia, TVirtualZorvHardParameter* zrodlo) {
    auto* k = dynamic_cast<T*>(kopia);
    auto* z = dynamic_cast<T*>(zrodlo);
    if (!k || !z) return false;
    k->CopySettingsFrom(*z);
    return true;
}

// The freeze-frame copies read like the live values they copy.
void KopiujUstawienia(TVirtualZorvHardParameter* kopia, TVirtualZorvHardParameter* zrodlo, int numer) {
    // The signed kind first: it is no kind of the unsigned one-byte class, nor the reverse.
    if (KopiujJesli<TVZPar_template1ByteZnakParam>(kopia, zrodlo) ||
        KopiujJesli<TVZPar_template2ByteBCDParam>(kopia, zrodlo) ||
        KopiujJesli<TVZPar_template4ByteParam>(kopia, zrodlo) ||
        KopiujJesli<TVZPar_template2ByteParam>(kopia, zrodlo) ||
        KopiujJesli<TVZPar_template1ByteParam>(kopia, zrodlo))
        return;
    throw EZorvBlad("Error! TZorv_v11: freeze-frame parameter " + std::to_string(numer) +
                    " has no live parameter of its kind to copy");
}

}  // namespace

TZorv_v11::TZorv_v11(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v10(std::move(port), std::move(languageFile)) {}

TZorv_v11::~TZorv_v11() = default;

// ---- Set-up

void TZorv_v11::RegisterParameters() {
    TZorv_v10::RegisterParameters();
    KontrolerV11 = nullptr;
    Skalar(kParWersjaModelu)->SetValue(11.0);

    Pakiety.Utworz(PakietyV11(), {queue_.get(), KolejkaDodatkowa.get()});
    Parametry.DopiszKodyITeksty(ParametryV11::KodyDoDziedziczonych(), ParametryV11::TekstyDoDziedziczonych());
    if (auto* lista = Parametry.Pobierz<TVZPar_templateListaBledow>(kListaBledow)) {
        lista->SetCodeRange(0, kNajwyzszyKodBledu);
        lista->SetEntryWidth(kSzerokoscWpisu);
        lista->EnableCode6Flags();
    }

    // 702 leaves the registry; its object stays held until the model goes, since the settings
    // write and command 74 point at it until they are rebuilt below.
    if (TVirtualZorvInternalParam* stary = Parametry.Obiekt(ParametryV11::kZubozenieGeneracji4))
        registry_->UnregisterParam(stary, ParametryV11::kZubozenieGeneracji4);
    Parametry.Zarejestruj(ParametryV11::Generation11(), {KonstruktoryV2(), KonstruktoryV4(), KonstruktoryV8(), KonstruktoryV11()},
                          *registry_, translator_.get(), [this](IdPakietu p) { return Pakiet(p); });
    if (auto* sekwencja = Parametry.Pobierz<TVZPar_SekwencjaWtrysku>(ParametryV11::kSekwencjaWtrysku))
        sekwencja->UstawIloscCylindrow(Skalar(ParametryV11::kIloscCylindrow));
    for (int numer : ParametryV11::kMnozniki) Skalar(numer)->SetValue(ParametryV11::kMnoznikPoczatkowyAutoKalibracji);
    for (const ParametryV11::KopiaUstawien& k : ParametryV11::KopieUstawien())
        KopiujUstawienia(Parametr(k.numer), Obraz(k.zrodlo, k.numerZrodla), k.numer);

    UstawDlugosciOdpowiedzi(KrotszyObrazUstawien ? RozmiarObrazuPamieciKrotszyV11 : RozmiarObrazuPamieciV11,
                            RozmiarDanychBiezacychV11);
    PrzebudujZapisIPakiet74();

    auto obrazDla = [this](ObiektV2 obiekt, int numer) { return Obraz(obiekt, numer); };
    Pakiety.Skomponuj(PakietyV11(), ElementyPakietowV11(), AdresSterownika, this, obrazDla,
                      [this](TVZTransmissionCombinedPacket_v2& p, IdObslugiOdpowiedzi id) {
                          struct Obsluga {
                              IdObslugiOdpowiedzi id;
                              void (TZorv_v11::*metoda)();
                          };
                          static constexpr Obsluga kObslugi[] = {
                              {O::OnOdpowiedzFlagBajtowZarezerwowanych, &TZorv_v11::OnOdpowiedzFlagBajtowZarezerwowanych},
                              {O::OnOdpowiedzBledowIRamkiZamrozonej, &TZorv_v11::OnOdpowiedzBledowIRamkiZamrozonej},
                              {O::OnOdpowiedzMapyEmulacjiLambda, &TZorv_v11::OnOdpowiedzMapyEmulacjiLambda},
                          };
                          for (const Obsluga& o : kObslugi)
                              if (o.id == id) p.OnSuccess.Add(this, o.metoda);
                      });
}

void TZorv_v11::Initialize(TAInicjalizatorWersji* initialiser) {
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v11>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v11>();
    KontrolerV11 = dynamic_cast<TKontrolerZorv_v11*>(Kontroler.get());
    TZorv_v10::Initialize(initialiser);
}

std::vector<PoleOdpowiedziV2> TZorv_v11::WierszeObecneWObrazie() const {
    std::vector<PoleOdpowiedziV2> obecne;
    for (const PoleOdpowiedziV2& p : UkladZapisuUstawienV11())
        if (Obraz(p.obiekt, p.numer)) obecne.push_back(p);
    return obecne;
}

std::vector<int> TZorv_v11::BrakujaceWObrazieUstawien() const {
    std::vector<int> brakujace;
    for (const PoleOdpowiedziV2& p : UkladZapisuUstawienV11())
        if (!Obraz(p.obiekt, p.numer)) brakujace.push_back(p.numer);
    return brakujace;
}

void TZorv_v11::PrzebudujZapisIPakiet74() {
    // A row whose parameter no generation of this model brings yet leaves its byte or bit 0,
    // where the controller keeps its own default.
    const std::vector<PoleOdpowiedziV2> obecne = WierszeObecneWObrazie();
    ZbudujZapisUstawien(obecne, KrotszyObrazUstawien ? RozmiarUstawienKrotszyV11 : RozmiarUstawienV11);

    TVZTransmissionCombinedPacket_v2* zubozenie = Pakiet(PakietV4::Pak_ZubozeniePrzyPolsekwencji);
    zubozenie->Clear();
    OpiszPakietV2(*zubozenie, AdresSterownika, PakietyV4()[static_cast<size_t>(PakietV4::Pak_ZubozeniePrzyPolsekwencji)],
                  ElementyZubozeniaPrzyPolsekwencjiV11(),
                  [this](ObiektV2 obiekt, int numer) { return Obraz(obiekt, numer); });
}

// ---- Answers of the reads

void TZorv_v11::OnOdpowiedzFlagBajtowZarezerwowanych() {
    TVZTransmissionCombinedPacket_v2* p = Pakiet(PakietV11::Pak_FlagiBajtowZarezerwowanych_Odczyt);
    const std::vector<unsigned char> dane = p->GetAnswerData();
    if (static_cast<int>(dane.size()) < p->GetAnswerDataLength() || dane.empty()) return;
    auto* bajt1 = Parametry.Pobierz<TVZPar_reserverd1ByteForParam>(ParametryV11::kBajtZarezerwowany1);
    auto* bajt2 = Parametry.Pobierz<TVZPar_reserverd1ByteForParam>(ParametryV11::kBajtZarezerwowany2);
    const bool uzywa1 = (dane[0] & kBitBajtu1) != 0;
    const bool uzywa2 = (dane[0] & kBitBajtu2) != 0;
    bajt1->UstawAktywny(uzywa1);
    bajt2->UstawAktywny(uzywa2);
    if (uzywa1 || uzywa2) OnCustomDialog.Fire();
}

void TZorv_v11::OnOdpowiedzBledowIRamkiZamrozonej() {}

void TZorv_v11::OnOdpowiedzMapyEmulacjiLambda() {
    TVZTransmissionCombinedPacket_v2* p = Pakiet(PakietV11::Pak_Sonda_MapaEmulacji_Odczyt);
    const std::vector<unsigned char> dane = p->GetAnswerData();
    if (static_cast<int>(dane.size()) < p->GetAnswerDataLength()) return;
    TVirtualZorvHardParameter* mapa = Parametr(ParametryV11::kMapaEmulacji);
    for (int i = 0; i < RozmiarMapyEmulacjiV11; ++i) mapa->SetByte(i, dane[static_cast<size_t>(i)]);
}
