/*
 * Adapts the generation-10 model to generation-11 controllers. RegisterParameters builds the
 * packets, the parameter set, the settings write and the answer handlers, and Initialize puts the
 * generation-11 controllers in place before the base initialisation runs. The decoders read the
 * settings image, the live frame and this generation's own read answers through the table layouts
 * of UkladyOdpowiedziV11, writing into parameter objects looked up by number. KrotszyObrazUstawien
 * selects the 1234- or 1235-byte settings image in the same way for the answer length, the
 * settings write, the element lookup and the petrol-adding byte.
 */
#include "generations/v11/Zorv_v11.h"

#include <utility>

#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_template3DMap.h"
#include "core/VZPar_templateStringParams.h"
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
#include "generations/v2/ObrazyModeluV2.h"
#include "generations/v4/UkladyOdpowiedziV4.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v8/PakietyV8.h"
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

// Parameter number of the injector type; SetLanguageFileName rebuilds its literal texts for values
// 36 and 37.
constexpr int kRodzajWtryskiwacza = 112;
// Injector types whose text carries a translated part, and the key of that part.
struct TekstWtryskiwacza {
    int wartosc;
    const char* klucz;
};
// Each of these values reads as the fixed prefix, the translation of its key and a closing
// bracket.
constexpr TekstWtryskiwacza kTlumaczoneRodzaje[] = {{36, "ParCustom5"}, {37, "ParCustom4"}};
constexpr const char* kPoczatekTekstuValtek = "VALTEK TYPE 30 (2 Ohm, ";

// Parameter number of the speed-correction map, which occupies 338 bytes from settings byte 308.
constexpr int kMapaKorekcjiOdObrotow = 1210;
// The adaptation assistant: the 3D block's header writes it (generation 8's decoder).
constexpr int kAsystentAdaptacjiV11 = 813;
// The freeze frame's validity and error-number parameters, filled from bytes 45 and 46 of the
// command-130 answer.
constexpr int kRamkaPoprawna = 2990;
constexpr int kNumerBleduRamki = 2991;
constexpr int kBajtRamkiPoprawnej = 45;
constexpr int kBajtNumeruBledu = 46;

// The low six bits of live byte 52 give the 3D block's start for both maps; DekodujNaglowek3D
// still receives the whole byte.
constexpr unsigned char kMaskaBloku = 0x3F;
// Each frame carries four cells per map: bytes 53..56 for petrol and 57..60 for gas.
constexpr int kKomorekWBloku = 4;

// Bits of the first byte of the reserved-byte flags answer: 0x01 for reserved byte 1 and 0x02 for
// reserved byte 2.
constexpr unsigned char kBitBajtu1 = 0x01;
constexpr unsigned char kBitBajtu2 = 0x02;

// The copy takes limits and scale from a live image of its own kind.
template <class T>
bool KopiujJesli(TVirtualZorvHardParameter* kopia, TVirtualZorvHardParameter* zrodlo) {
    // dynamic_cast accepts T or any class derived from it, and a null pointer yields null, so a
    // missing copy or source returns false here and ends in the throw in KopiujUstawienia.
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
    // The base registration comes first, and the generation-11 calls below extend or replace the
    // objects it created.
    TZorv_v10::RegisterParameters();
    KontrolerV11 = nullptr;
    // Written after the base registration so that 11 is the value left, whatever the base set.
    Skalar(kParWersjaModelu)->SetValue(11.0);

    Pakiety.Utworz(PakietyV11(), {queue_.get(), KolejkaDodatkowa.get()});
    Parametry.DopiszKodyITeksty(ParametryV11::KodyDoDziedziczonych(), ParametryV11::TekstyDoDziedziczonych());
    // Configured only when parameter 80 exists as a list of this class; otherwise it keeps its
    // inherited code range and width.
    if (auto* lista = Parametry.Pobierz<TVZPar_templateListaBledow>(kListaBledow)) {
        lista->SetCodeRange(0, kNajwyzszyKodBledu);
        lista->SetEntryWidth(kSzerokoscWpisu);
        lista->EnableCode6Flags();
    }

    // 703 takes 702's object's place (the table's replacement); the settings write and command
    // 74 still point at the old object until they are rebuilt below.
    Parametry.Zarejestruj(ParametryV11::Generation11(), {KonstruktoryV2(), KonstruktoryV4(), KonstruktoryV8(), KonstruktoryV11()},
                          *registry_, translator_.get(), [this](IdPakietu p) { return Pakiet(p); });
    // Without this link, Zakoduj treats the engine as eight-cylinder.
    if (auto* sekwencja = Parametry.Pobierz<TVZPar_SekwencjaWtrysku>(ParametryV11::kSekwencjaWtrysku))
        sekwencja->UstawIloscCylindrow(Skalar(ParametryV11::kIloscCylindrow));
    for (int numer : ParametryV11::kMnozniki) Skalar(numer)->SetValue(ParametryV11::kMnoznikPoczatkowyAutoKalibracji);
    // Runs after Zarejestruj so that both copy and source exist; a pair with no common kind throws
    // EZorvBlad and stops the registration.
    for (const ParametryV11::KopiaUstawien& k : ParametryV11::KopieUstawien())
        KopiujUstawienia(Parametr(k.numer), Obraz(k.zrodlo, k.numerZrodla), k.numer);

    // The info-page answer is 299 + 1234 = 1533 or 299 + 1235 = 1534 bytes, and the live frame is
    // 78 bytes.
    UstawDlugosciOdpowiedzi(KrotszyObrazUstawien ? RozmiarObrazuPamieciKrotszyV11 : RozmiarObrazuPamieciV11,
                            RozmiarDanychBiezacychV11);
    // Must follow Zarejestruj, because WierszeObecneWObrazie keeps only the rows whose parameter
    // object exists at that moment.
    PrzebudujZapisIPakiet74();

    auto obrazDla = [this](ObiektV2 obiekt, int numer) { return Obraz(obiekt, numer); };
    // The lambda attaches a success handler only for the three generation-11 answer ids in its
    // table; any other id gets no handler here.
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
    // A controller that is already set is kept; KontrolerV11 stays null when Kontroler is not a
    // TKontrolerZorv_v11.
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v11>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v11>();
    KontrolerV11 = dynamic_cast<TKontrolerZorv_v11*>(Kontroler.get());
    TZorv_v10::Initialize(initialiser);
}

void TZorv_v11::SetLanguageFileName(std::string file) {
    TZorv_v8::SetLanguageFileName(std::move(file));
    auto* rodzaj = dynamic_cast<TVirtualZorvParamWithString*>(Parametr(kRodzajWtryskiwacza));
    if (!rodzaj) return;  // the base runs this before the registration too
    // Value 36 gets the prefix, then Translate("ParCustom5"), then ")"; value 37 is built the same
    // way with ParCustom4.
    for (const TekstWtryskiwacza& t : kTlumaczoneRodzaje)
        rodzaj->SetLiteralText(std::string(kPoczatekTekstuValtek) + Translate(t.klucz) + ")", t.wartosc);
}

std::vector<PoleOdpowiedziV2> TZorv_v11::WierszeObecneWObrazie() const {
    std::vector<PoleOdpowiedziV2> obecne;
    // Keeps table order, and a parameter with several rows, such as 103's high and low bytes,
    // keeps each of those rows.
    for (const PoleOdpowiedziV2& p : UkladZapisuUstawienV11())
        if (Obraz(p.obiekt, p.numer)) obecne.push_back(p);
    return obecne;
}

std::vector<int> TZorv_v11::BrakujaceWObrazieUstawien() const {
    std::vector<int> brakujace;
    // One entry per row, so parameter 160, with its eight bit rows, appears eight times when its
    // object is absent.
    for (const PoleOdpowiedziV2& p : UkladZapisuUstawienV11())
        if (!Obraz(p.obiekt, p.numer)) brakujace.push_back(p.numer);
    return brakujace;
}

int TZorv_v11::ElementZapisuUstawien(int numer, int indeks) const {
    // The address and the command come before the image's elements.
    constexpr int kElementyNaglowka = 2;
    // Rebuilds the whole element list on every call, the same way the settings write is built,
    // just to find one position.
    const std::vector<ElementPakietuV2> elementy =
        ElementyZapisuSekcji(PakietV2::Pak_ZapiszUstawienia, WierszeObecneWObrazie(), SekcjaV2::PoczatekUstawien,
                             KrotszyObrazUstawien ? RozmiarUstawienKrotszyV11 : RozmiarUstawienV11);
    for (size_t i = 0; i < elementy.size(); ++i) {
        const ElementPakietuV2& e = elementy[i];
        // A match at element 0 returns 2; no match, including a number absent from the present
        // rows, returns -1.
        if (e.rodzaj == ElementV2::BajtParametru && e.obiekt == ObiektV2::Parametr && e.numer == numer && e.indeks == indeks)
            return kElementyNaglowka + static_cast<int>(i);
    }
    return -1;
}

void TZorv_v11::PrzebudujZapisIPakiet74() {
    // A row whose parameter no generation of this model brings yet leaves its byte or bit 0,
    // where the controller keeps its own default.
    const std::vector<PoleOdpowiedziV2> obecne = WierszeObecneWObrazie();
    ZbudujZapisUstawien(obecne, KrotszyObrazUstawien ? RozmiarUstawienKrotszyV11 : RozmiarUstawienV11);

    TVZTransmissionCombinedPacket_v2* zubozenie = Pakiet(PakietV4::Pak_ZubozeniePrzyPolsekwencji);
    // Cleared first so that no element bound to the replaced object stays in command 74's packet.
    zubozenie->Clear();
    OpiszPakietV2(*zubozenie, AdresSterownika, PakietyV4()[static_cast<size_t>(PakietV4::Pak_ZubozeniePrzyPolsekwencji)],
                  ElementyZubozeniaPrzyPolsekwencjiV11(),
                  [this](ObiektV2 obiekt, int numer) { return Obraz(obiekt, numer); });
}

// ---- Decoders

int TZorv_v11::UstawUkladObszaruInformacji() {
    // The section starts must be set before PoczatekUstawien is read; the settings start it
    // returns comes from this layout.
    UstawPoczatkiSekcji(PoczatkiSekcjiGeneracji11);
    return PoczatekUstawien;
}

// The list arrives in command 130's answer instead, where OnOdpowiedzBledowIRamkiZamrozonej writes
// it.
void TZorv_v11::DekodujListeBledowZarejestrowanych(const std::vector<unsigned char>&) {}

bool TZorv_v11::DekodujOdpowiedz(const std::vector<unsigned char>& data) {
    // The inherited decoding runs before the length check below.
    TZorv_v8::DekodujOdpowiedz(data);
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(PakietV2::Pak_ObszarInfoStrona0);
    // Returns false only here, when the info packet is missing or the data is shorter than its
    // answer length.
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength()) return false;
    TObrazyModeluV2 obrazy(*this);
    DekodujUkladV2(NoweUstawieniaV11(), data, obrazy, PoczatkiSekcji());
    // Byte 1234 exists only in the 1235-byte image.
    if (!KrotszyObrazUstawien) DekodujUkladV2(DolewanieBenzynyV11(), data, obrazy, PoczatkiSekcji());
    return true;
}

void TZorv_v11::DekodujDaneBiezace(const std::vector<unsigned char>& data) {
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(PakietV2::Pak_DaneBiezace);
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength() ||
        static_cast<int>(data.size()) < RozmiarDanychBiezacychV11)
        return;
    TObrazyModeluV2 obrazy(*this);
    // Only the first 78 bytes are decoded, and any further bytes are ignored.
    const std::span<const unsigned char> ramka(data.data(), RozmiarDanychBiezacychV11);
    // Bytes 0 to 51 first, the 3D block, then the rest of the table.
    std::vector<PoleOdpowiedziV2> przed, po;
    for (const PoleOdpowiedziV2& p : UkladDanychBiezacychV11())
        (p.pozycja < PozycjaBloku3DV11 ? przed : po).push_back(p);
    DekodujUkladV2(przed, ramka, obrazy);

    DekodujBlok3DV11(ramka);

    // The load and the OBD state come before the car's values, which depend on that state.
    std::vector<PoleOdpowiedziV2> obd, reszta;
    // Of bytes 52..63, only 62 (the load) and 63 (the OBD flags) have rows; the 3D bytes are
    // handled by DekodujBlok3DV11.
    for (const PoleOdpowiedziV2& p : po) (p.pozycja <= 63 ? obd : reszta).push_back(p);
    DekodujUkladV2(obd, ramka, obrazy);
    DekodujWartosciOBD(UkladDanychOBDV11(), ramka);
    DekodujUkladV2(reszta, ramka, obrazy);
}

void TZorv_v11::DekodujBlok3DV11(std::span<const unsigned char> ramka) {
    TVZPar_template3DMap* benzyna = MapaBenzyny3D();
    TVZPar_template3DMap* gaz = MapaGazu3D();
    // The frame needs at least 62 bytes, since span indexing checks no bounds.
    const unsigned char naglowek = ramka[PozycjaBloku3DV11];
    const unsigned char blok = naglowek & kMaskaBloku;
    gaz->SetBlockStart(blok);
    benzyna->SetBlockStart(blok);
    DekodujNaglowek3D(naglowek);
    for (int i = 0; i < kKomorekWBloku; ++i)
        benzyna->SetBlockByte(i, ramka[static_cast<size_t>(PozycjaKomorekBenzyny3DV11 + i)]);
    for (int i = 0; i < kKomorekWBloku; ++i)
        gaz->SetBlockByte(i, ramka[static_cast<size_t>(PozycjaKomorekGazu3DV11 + i)]);
    const unsigned char wazne = ramka[PozycjaWaznosci3DV11];
    // Validity bit 2i flags petrol cell i and bit 2i+1 flags gas cell i, so cell 0 uses 0x01 and
    // 0x02 and cell 3 uses 0x40 and 0x80.
    for (int i = kKomorekWBloku - 1; i >= 0; --i) {
        gaz->SetBlockCellFlag(i, wazne, static_cast<unsigned char>(1 << (2 * i + 1)));
        benzyna->SetBlockCellFlag(i, wazne, static_cast<unsigned char>(1 << (2 * i)));
    }
}

TZorv_v2::TDekodowanieDanychBiezacych TZorv_v11::DekodowanieDanychBiezacych() {
    // In DekodujDaneBiezace's order: the bytes before the 3D block, the load and the OBD state,
    // the OBD block, the rest.
    TDekodowanieDanychBiezacych d;
    std::vector<PoleOdpowiedziV2> po;
    for (const PoleOdpowiedziV2& p : UkladDanychBiezacychV11())
        (p.pozycja < PozycjaBloku3DV11 ? d.wiersze : po).push_back(p);
    // Rows 52..63 are appended to the same list after the rows below 52, so they decode before the
    // OBD block.
    for (const PoleOdpowiedziV2& p : po) (p.pozycja <= 63 ? d.wiersze : d.wierszePo).push_back(p);
    OpiszBlokObd(d, UkladDanychOBDV11());
    // The 3D block is decoded on every frame, and parameter 813 is listed among the values it
    // writes.
    d.kazdy = [this](std::span<const uint8_t> dane) { DekodujBlok3DV11(dane); };
    d.zapisyKazdego.push_back(kAsystentAdaptacjiV11);
    d.dlugoscRamki = RozmiarDanychBiezacychV11;
    return d;
}

// ---- Answers of the reads

std::vector<unsigned char> TZorv_v11::OdpowiedzCalaV11(IdPakietu pakiet) const {
    TVZTransmissionCombinedPacket_v2* p = Pakiet(pakiet);
    // Empty when the packet is missing or its answer is short; a longer answer is returned whole.
    if (!p) return {};
    std::vector<unsigned char> dane = p->GetAnswerData();
    if (static_cast<int>(dane.size()) < p->GetAnswerDataLength()) return {};
    return dane;
}

void TZorv_v11::OnOdpowiedzMapyKorekcjiOdObrotow() {
    const auto dane = OdpowiedzCalaV11(PakietV7::Pak_MapaKorekcjiOdObrotow_Odczyt);
    if (static_cast<int>(dane.size()) < RozmiarMapyKorekcjiOdObrotowV11) return;
    TVirtualZorvHardParameter* mapa = Parametr(kMapaKorekcjiOdObrotow);
    // Starting at 26 leaves the lambda-emulation bytes untouched: a 338-byte answer writes bytes
    // 26..337, or fewer if the map holds fewer bytes.
    for (int i = BajtyEmulacjiLambdaWMapieV11; i < RozmiarMapyKorekcjiOdObrotowV11 && i < mapa->GetByteCount(); ++i)
        mapa->SetByte(i, dane[static_cast<size_t>(i)]);
}

void TZorv_v11::OnOdpowiedzFlagKonfiguracji() {
    // The base decodes the first five flag bits, and only the table's last row, the 0x20 bit of
    // 2206, is added here, so that row must stay last.
    TZorv_v8::OnOdpowiedzFlagKonfiguracji();
    const auto dane = OdpowiedzCalaV11(PakietV8::Pak_FlagiKonfiguracji_Odczyt);
    if (dane.empty()) return;
    TObrazyModeluV2 obrazy(*this);
    const std::span<const PoleOdpowiedziV2> flagi = UkladFlagKonfiguracjiV11();
    DekodujUkladV2(flagi.subspan(flagi.size() - 1), dane, obrazy);
}

void TZorv_v11::OnOdpowiedzFlagBajtowZarezerwowanych() {
    TVZTransmissionCombinedPacket_v2* p = Pakiet(PakietV11::Pak_FlagiBajtowZarezerwowanych_Odczyt);
    const std::vector<unsigned char> dane = p->GetAnswerData();
    // Assumes the packet and both reserved parameters are registered. Each answer sets both flags
    // anew, so a cleared bit makes its byte inactive again.
    if (static_cast<int>(dane.size()) < p->GetAnswerDataLength() || dane.empty()) return;
    auto* bajt1 = Parametry.Pobierz<TVZPar_reserverd1ByteForParam>(ParametryV11::kBajtZarezerwowany1);
    auto* bajt2 = Parametry.Pobierz<TVZPar_reserverd1ByteForParam>(ParametryV11::kBajtZarezerwowany2);
    const bool uzywa1 = (dane[0] & kBitBajtu1) != 0;
    const bool uzywa2 = (dane[0] & kBitBajtu2) != 0;
    bajt1->UstawAktywny(uzywa1);
    bajt2->UstawAktywny(uzywa2);
    // The dialog fires only when the controller uses at least one reserved byte.
    if (uzywa1 || uzywa2) OnCustomDialog.Fire();
}

void TZorv_v11::OnOdpowiedzBledowIRamkiZamrozonej() {
    const auto dane = OdpowiedzCalaV11(PakietV11::Pak_BledyIRamkaZamrozona_Odczyt);
    // The 96 bytes hold the current errors in 0..4, the list in 5..44, the validity in 45, the
    // number in 46 and the freeze frame in 47..95.
    if (static_cast<int>(dane.size()) < RozmiarOdpowiedziBledowV11) return;
    TObrazyModeluV2 obrazy(*this);
    const std::span<const PoleOdpowiedziV2> uklad = UkladBledowIRamkiZamrozonejV11();
    // The current errors (bytes 0 to 4), the list, validity and number, then the freeze frame.
    std::vector<PoleOdpowiedziV2> bledy, ramka;
    // Every row from byte 5 on is a freeze-frame row, because the list, validity and number have
    // no rows.
    for (const PoleOdpowiedziV2& p : uklad) (p.pozycja < PoczatekListyBledowV11 ? bledy : ramka).push_back(p);
    DekodujUkladV2(bledy, dane, obrazy);

    // Views redraw the list, the validity and the number after every read, changed or not.
    TVirtualZorvScalarParam* lista = Skalar(kListaBledow);
    lista->ForceRefresh();
    for (int i = 0; i < DlugoscListyBledowV11; ++i)
        lista->SetByte(i, dane[static_cast<size_t>(PoczatekListyBledowV11 + i)]);
    Parametr(kRamkaPoprawna)->SetBitFromFlags(0, dane[kBajtRamkiPoprawnej], 0x01);
    Skalar(kRamkaPoprawna)->ForceRefresh();
    Parametr(kNumerBleduRamki)->SetByte(0, dane[kBajtNumeruBledu]);
    Skalar(kNumerBleduRamki)->ForceRefresh();
    DekodujUkladV2(ramka, dane, obrazy);
}

void TZorv_v11::OnOdpowiedzMapyEmulacjiLambda() {
    TVZTransmissionCombinedPacket_v2* p = Pakiet(PakietV11::Pak_Sonda_MapaEmulacji_Odczyt);
    const std::vector<unsigned char> dane = p->GetAnswerData();
    if (static_cast<int>(dane.size()) < p->GetAnswerDataLength()) return;
    TVirtualZorvHardParameter* mapa = Parametr(ParametryV11::kMapaEmulacji);
    // Copies the first RozmiarMapyEmulacjiV11 answer bytes into the emulation map once the answer
    // reaches its packet's length.
    for (int i = 0; i < RozmiarMapyEmulacjiV11; ++i) mapa->SetByte(i, dane[static_cast<size_t>(i)]);
}
