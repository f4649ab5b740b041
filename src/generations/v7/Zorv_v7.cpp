/*
 * Implements the generation-7 model on top of TZorv_v6. RegisterParameters first runs generation
 * 6's registration, then adds generation 7's packets and parameter table. It also deactivates the
 * retired numbers, sets the answer lengths and settings write, and attaches the answer handlers to
 * the packets' OnSuccess. Initialize keeps typed pointers to the logic and brand objects before
 * generation 6's initialisation runs. A live frame is decoded by generation 7's rows, then its 3D
 * block goes into both maps, then the OBD values are taken only while parameter 680's bit 0 is
 * set. Read answers copy whole images, or fixed slices, of answer bytes into parameters.
 */
#include "generations/v7/Zorv_v7.h"

#include <utility>

#include "core/VZPar_template3DMap.h"
#include "core/VirtZorvParamBucket.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/ElementyPakietuV2.h"
#include "generations/v2/ObrazyModeluV2.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v4/ParametryV4.h"
#include "generations/v4/UkladyOdpowiedziV4.h"
#include "generations/v6/ParametryV6.h"
#include "generations/v7/KontrolerMarkiZorv_v7.h"
#include "generations/v7/KontrolerZorv_v7.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v7/ParametryV7.h"
#include "generations/v7/UkladyOdpowiedziV7.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"

namespace {

using O = ObslugaOdpowiedziV7;

// Parameter numbers used directly here. 1220 and 1221 are the two 3D maps.
constexpr int kMapaBenzyny = 1220;
constexpr int kMapaGazu = 1221;
constexpr int kMapaKorekcjiOdObrotow = 1210;
constexpr int kBlokady = 1230;
constexpr int kOdwrotnaKorekcja = 1336;

// Bit 0 of this parameter gates every OBD value and the resultant corrections.
constexpr int kParObdAktywne = 680;
// One resultant correction: parameter `wynik` is derived from the short trim `krotka` and the long
// trim `dluga`.
struct Wypadkowa {
    int wynik, krotka, dluga;
};
// Two banks: 665 comes from 653 and 654, and 666 comes from 660 and 661.
constexpr Wypadkowa kWypadkowe[] = {{665, 653, 654}, {666, 660, 661}};
// How far gas strays from the petrol map: the logic works it out after every decode.
constexpr int kParOdchylkaQIV2 = 807;

// The fixed places of the short reads' answers: answer byte `od` onwards into image bytes
// 0 .. ile-1 of the parameter.
struct Miejsce {
    size_t od;
    int numer;
    int ile;
};
// Bytes 0 to 11 go to 1360, bytes 12 to 23 to 1361, and byte 24 to 1362.
constexpr Miejsce kCisnienia[] = {{0, 1360, 12}, {12, 1361, 12}, {24, 1362, 1}};
constexpr Miejsce kLicznik[] = {{0, 1356, 1}};
// Answer bytes 0 to 3 go one each into 150 to 153. Byte 4 is handled separately, bit by bit.
constexpr Miejsce kCentralka[] = {{0, 150, 1}, {1, 151, 1}, {2, 152, 1}, {3, 153, 1}};
constexpr int kRodzajCzujnikaPoziomu = 160;  // answer byte 4, its eight bits
constexpr size_t kBajtRodzajuCzujnika = 4;

// The status flag a header sets: its own bit per map.
constexpr unsigned char kStatusGazu = 0x80;
constexpr unsigned char kStatusBenzyny = 0x40;
// The header's low six bits are the block number: header 0xC5 gives block 5 with both status bits
// set.
constexpr unsigned char kMaskaBloku = 0x3F;

}  // namespace

TZorv_v7::TZorv_v7(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v6(std::move(port), std::move(languageFile)) {}

TZorv_v7::~TZorv_v7() = default;

// ---- Set-up

void TZorv_v7::RegisterParameters() {
    // Generation 6's registration runs first; the steps below extend and redescribe its packets.
    TZorv_v6::RegisterParameters();
    // The typed pointers are cleared here and set again in Initialize from the owned objects.
    KontrolerV7 = nullptr;
    KontrolerMarkiV7 = nullptr;
    Skalar(kParWersjaModelu)->SetValue(7.0);

    // Generation 7's packets are created on both the main and the extra queue.
    Pakiety.Utworz(PakietyV7(), {queue_.get(), KolejkaDodatkowa.get()});
    // The 3D maps stand in for the map-update points.
    for (int numer : ParametryV7::Wycofane()) registry_->DeactivateParam(Parametry.Obiekt(numer), numer);
    // Rows may name classes of generations 2, 4, 6 or 7, so all four constructor lists are
    // offered. The retired numbers were deactivated just before.
    Parametry.Zarejestruj(ParametryV7::Generation7(),
                          {KonstruktoryV2(), KonstruktoryV4(), KonstruktoryV6(), KonstruktoryV7()}, *registry_,
                          translator_.get(), [this](IdPakietu p) { return Pakiet(p); });
    Parametry.DopiszKodyITeksty(ParametryV7::KodyDoDziedziczonych(), ParametryV7::TekstyDoDziedziczonych());

    // Reads are expected to answer 1429 and 80 bytes. The decoders reject anything shorter.
    UstawDlugosciOdpowiedzi(RozmiarObrazuPamieciV7, RozmiarDanychBiezacychV7);
    // The settings write covers the full 1090-byte generation-7 layout.
    ZbudujZapisUstawien(UkladUstawienV7(), RozmiarUstawienV7);
    auto obrazDla = [this](ObiektV2 obiekt, int numer) { return Obraz(obiekt, numer); };
    // Command 77 carries the 3D adaptation and the assistant beside the adaptation switch.
    TVZTransmissionCombinedPacket_v2* adaptacja = Pakiet(PakietV4::Pak_Sterownik_StanAdaptacji_Wlaczony);
    // The packet is cleared before it is redescribed, so generation 4's elements are not kept
    // beside generation 7's.
    adaptacja->Clear();
    OpiszPakietV2(*adaptacja, AdresSterownika,
                  PakietyV4()[static_cast<size_t>(PakietV4::Pak_Sterownik_StanAdaptacji_Wlaczony)],
                  ElementyPrzelacznikowAdaptacjiV7(), obrazDla);

    Pakiety.Skomponuj(PakietyV7(), ElementyPakietowV7(), AdresSterownika, this, obrazDla,
                      [this](TVZTransmissionCombinedPacket_v2& p, IdObslugiOdpowiedzi id) {
                          struct Obsluga {
                              IdObslugiOdpowiedzi id;
                              void (TZorv_v7::*metoda)();
                          };
                          static constexpr Obsluga kObslugi[] = {
                              {O::OnOdpowiedzMapyBenzyny3D, &TZorv_v7::OnOdpowiedzMapyBenzyny3D},
                              {O::OnOdpowiedzMapyGazu3D, &TZorv_v7::OnOdpowiedzMapyGazu3D},
                              {O::OnOdpowiedzMapyKorekcjiOdObrotow, &TZorv_v7::OnOdpowiedzMapyKorekcjiOdObrotow},
                              {O::OnOdpowiedzMapyBlokadAutoAdaptacji, &TZorv_v7::OnOdpowiedzMapyBlokadAutoAdaptacji},
                              {O::OnOdpowiedzCisnienMapyAutoAdaptacji, &TZorv_v7::OnOdpowiedzCisnienMapyAutoAdaptacji},
                              {O::OnOdpowiedzLicznikaUruchomienAwaryjnych, &TZorv_v7::OnOdpowiedzLicznikaUruchomienAwaryjnych},
                              {O::OnOdpowiedzUstawienCentralki, &TZorv_v7::OnOdpowiedzUstawienCentralki},
                          };
                          // A packet whose handler id is not in kObslugi gets no handler.
                          for (const Obsluga& o : kObslugi)
                              if (o.id == id) p.OnSuccess.Add(this, o.metoda);
                      });
}

void TZorv_v7::Initialize(TAInicjalizatorWersji* initialiser) {
    // An object already set is kept; only a missing one is created.
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v7>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v7>();
    // dynamic_cast leaves the typed pointer null when the owned object is not of the generation-7
    // type.
    KontrolerV7 = dynamic_cast<TKontrolerZorv_v7*>(Kontroler.get());
    KontrolerMarkiV7 = dynamic_cast<TKontrolerMarkiZorv_v7*>(KontrolerMarki.get());
    TZorv_v6::Initialize(initialiser);
}

// The map is looked up again only when the table's version differs from the cached one.
TVZPar_template3DMap* TZorv_v7::Mapa3D(ZnalezionaMapa& znaleziona, int numer) const {
    if (znaleziona.wersja != Parametry.Wersja()) {
        znaleziona.mapa = Parametry.Pobierz<TVZPar_template3DMap>(numer);
        znaleziona.wersja = Parametry.Wersja();
    }
    return znaleziona.mapa;
}

TVZPar_template3DMap* TZorv_v7::MapaBenzyny3D() const { return Mapa3D(mapaBenzyny_, kMapaBenzyny); }
TVZPar_template3DMap* TZorv_v7::MapaGazu3D() const { return Mapa3D(mapaGazu_, kMapaGazu); }

// With no logic object the maps are always cleared.
bool TZorv_v7::CzyOdczytUstawienKasujeMapy() const { return !(Kontroler && Kontroler->CzyFlagaOdczytuWstrzymana()); }

bool TZorv_v7::OdczytajUstawieniaIZaczekaj() {
    // What the controller collected would otherwise be mixed with the settings imported.
    if (CzyOdczytUstawienKasujeMapy()) {
        // A packet that does not exist is skipped. Generation 6's read follows either way.
        for (IdPakietu kasuj : {IdPakietu(PakietV2::Pak_KasujMapeBenzyny), IdPakietu(PakietV2::Pak_KasujMapeGazu)})
            if (TVZTransmissionCombinedPacket_v2* p = Pakiet(kasuj)) p->Send();
    }
    return TZorv_v6::OdczytajUstawieniaIZaczekaj();
}

// ---- Decoders

bool TZorv_v7::DekodujOdpowiedz(const std::vector<unsigned char>& data) {
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(PakietV2::Pak_ObszarInfoStrona0);
    // An answer shorter than the read expects decodes nothing and returns false.
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength()) return false;
    TZorv_v6::DekodujOdpowiedz(data);
    TObrazyModeluV2 obrazy(*this);
    // PoczatkiSekcji lets the Ust rows' settings positions land on the right answer bytes.
    return DekodujUkladV2(NoweUstawieniaV7(), data, obrazy, PoczatkiSekcji());
}

void TZorv_v7::DekodujDaneBiezace(const std::vector<unsigned char>& data) {
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(PakietV2::Pak_DaneBiezace);
    // A short frame is ignored whole. Generation 6's frame decoding is not called, because its
    // layout differs.
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength()) return;
    TObrazyModeluV2 obrazy(*this);
    DekodujUkladV2(UkladDanychBiezacychV7(), data, obrazy);
    DekodujBlok3D(data);

    DekodujWartosciOBD(UkladDanychOBDV7(), data);
}

void TZorv_v7::DekodujWartosciOBD(std::span<const PoleOdpowiedziV2> ukladObd, std::span<const uint8_t> dane) {
    if (Parametr(kParObdAktywne)->GetBit(0)) {
        TObrazyModeluV2 obrazy(*this);
        DekodujUkladV2(ukladObd, dane, obrazy);
        PrzeliczWypadkoweObd();
        return;
    }
    ZerujWartosciObd();
}

void TZorv_v7::PrzeliczWypadkoweObd() {
    // The reversed reading applies only when parameter 1336 holds exactly 1.
    const bool odwrotna = Skalar(kOdwrotnaKorekcja)->GetValue() == 1.0;
    for (const Wypadkowa& w : kWypadkowe)
        Parametr(w.wynik)->SetByte(
            0, KorekcjaWypadkowa(Parametr(w.krotka)->GetByte(0), Parametr(w.dluga)->GetByte(0), odwrotna));
}

void TZorv_v7::OpiszBlokObd(TDekodowanieDanychBiezacych& d, std::span<const PoleOdpowiedziV2> ukladObd) {
    // The OBD gate in table form: it has the same rows and the same active and inactive outcomes
    // as DekodujWartosciOBD.
    d.bramka = kParObdAktywne;
    d.wierszeBramki.assign(ukladObd.begin(), ukladObd.end());
    d.poAktywnych = [this] { PrzeliczWypadkoweObd(); };
    d.nieaktywne = [this] { ZerujWartosciObd(); };
    d.zapisyBramki = ZerowaneBezObd();
    // A map that is not found is left out of the per-frame writes.
    for (TVZPar_template3DMap* mapa : {MapaBenzyny3D(), MapaGazu3D()})
        if (mapa) d.zapisyKazdego.push_back(mapa->GetNumber());
    d.inne.push_back(kParLambda2Sondy);
    d.inne.push_back(kParOdchylkaQIV2);
}

TZorv_v2::TDekodowanieDanychBiezacych TZorv_v7::DekodowanieDanychBiezacych() {
    TDekodowanieDanychBiezacych d;
    const auto wiersze = UkladDanychBiezacychV7();
    d.wiersze.assign(wiersze.begin(), wiersze.end());
    OpiszBlokObd(d, UkladDanychOBDV7());
    // The 3D block is decoded on every frame, whatever the OBD gate says.
    d.kazdy = [this](std::span<const uint8_t> dane) { DekodujBlok3D(dane); };
    return d;
}

// Header 0x85 gives block 5, which is odd, so status B is set: the gas bit 0x80 is on and the
// petrol bit 0x40 is off. For validity, cell i uses bit 2i + 1 for gas and bit 2i for petrol. With
// 0x0B, cell 0 is valid for both maps, and cell 1 only for gas.
void TZorv_v7::DekodujBlok3D(std::span<const unsigned char> data) {
    TVZPar_template3DMap* benzyna = MapaBenzyny3D();
    TVZPar_template3DMap* gaz = MapaGazu3D();
    const unsigned char naglowek = data[PozycjaBloku3DV7];
    const unsigned char blok = naglowek & kMaskaBloku;
    gaz->SetBlockStart(blok);
    benzyna->SetBlockStart(blok);
    // Even blocks carry the maps' status A, odd ones status B.
    if ((blok & 1) == 0) {
        gaz->SetStatusFlagA(naglowek, kStatusGazu);
        benzyna->SetStatusFlagA(naglowek, kStatusBenzyny);
    } else {
        gaz->SetStatusFlagB(naglowek, kStatusGazu);
        benzyna->SetStatusFlagB(naglowek, kStatusBenzyny);
    }
    for (int i = 0; i < KomorekWBloku3DV7; ++i) benzyna->SetBlockByte(i, data[static_cast<size_t>(PozycjaKomorekBenzyny3DV7 + i)]);
    for (int i = 0; i < KomorekWBloku3DV7; ++i) gaz->SetBlockByte(i, data[static_cast<size_t>(PozycjaKomorekGazu3DV7 + i)]);
    // Two bits a cell, the gas map's above the petrol map's.
    const unsigned char wazne = data[PozycjaWaznosci3DV7];
    for (int i = KomorekWBloku3DV7 - 1; i >= 0; --i) {
        gaz->SetBlockCellFlag(i, wazne, static_cast<unsigned char>(1 << (2 * i + 1)));
        benzyna->SetBlockCellFlag(i, wazne, static_cast<unsigned char>(1 << (2 * i)));
    }
}

// ---- Answers of the reads

std::vector<unsigned char> TZorv_v7::OdpowiedzCala(IdPakietu pakiet) const {
    // Empty when the packet is missing or its answer is shorter than expected. Each handler treats
    // empty as "change nothing".
    TVZTransmissionCombinedPacket_v2* p = Pakiet(pakiet);
    if (!p) return {};
    std::vector<unsigned char> dane = p->GetAnswerData();
    if (static_cast<int>(dane.size()) < p->GetAnswerDataLength()) return {};
    return dane;
}

// `dane` must hold at least `poczatek + ile` bytes; the handlers pass only answers of full length.
void TZorv_v7::Przepisz(const std::vector<unsigned char>& dane, size_t poczatek, int numer, int ile) {
    TVirtualZorvHardParameter* p = Parametr(numer);
    for (int i = 0; i < ile; ++i) p->SetByte(i, dane[poczatek + static_cast<size_t>(i)]);
}

void TZorv_v7::OnOdpowiedzMapyGazu3D() {
    const auto dane = OdpowiedzCala(PakietV7::Pak_MapaGazu3D_Odczyt);
    // The whole image is copied, its length taken from the parameter's own byte count.
    if (!dane.empty()) Przepisz(dane, 0, kMapaGazu, Parametr(kMapaGazu)->GetByteCount());
}

void TZorv_v7::OnOdpowiedzMapyBenzyny3D() {
    const auto dane = OdpowiedzCala(PakietV7::Pak_MapaBenzyny3D_Odczyt);
    if (!dane.empty()) Przepisz(dane, 0, kMapaBenzyny, Parametr(kMapaBenzyny)->GetByteCount());
}

void TZorv_v7::OnOdpowiedzMapyKorekcjiOdObrotow() {
    const auto dane = OdpowiedzCala(PakietV7::Pak_MapaKorekcjiOdObrotow_Odczyt);
    if (!dane.empty()) Przepisz(dane, 0, kMapaKorekcjiOdObrotow, Parametr(kMapaKorekcjiOdObrotow)->GetByteCount());
}

void TZorv_v7::OnOdpowiedzMapyBlokadAutoAdaptacji() {
    const auto dane = OdpowiedzCala(PakietV7::Pak_MapaBlokadAutoAdaptacji_Odczyt);
    if (!dane.empty()) Przepisz(dane, 0, kBlokady, Parametr(kBlokady)->GetByteCount());
}

void TZorv_v7::OnOdpowiedzCisnienMapyAutoAdaptacji() {
    const auto dane = OdpowiedzCala(PakietV7::Pak_CisnieniaMapyAutoAdaptacji_Odczyt);
    if (dane.empty()) return;
    for (const Miejsce& m : kCisnienia) Przepisz(dane, m.od, m.numer, m.ile);
}

void TZorv_v7::OnOdpowiedzLicznikaUruchomienAwaryjnych() {
    const auto dane = OdpowiedzCala(PakietV7::Pak_LicznikUruchomienAwaryjnych_Odczyt);
    if (dane.empty()) return;
    for (const Miejsce& m : kLicznik) Przepisz(dane, m.od, m.numer, m.ile);
}

void TZorv_v7::OnOdpowiedzUstawienCentralki() {
    const auto dane = OdpowiedzCala(PakietV7::Pak_UstawieniaCentralki_Odczyt);
    if (dane.empty()) return;
    for (const Miejsce& m : kCentralka) Przepisz(dane, m.od, m.numer, m.ile);
    TVirtualZorvHardParameter* rodzaj = Parametr(kRodzajCzujnikaPoziomu);
    // Each of parameter 160's eight bits is set from answer byte 4 under its own mask.
    for (int bit = 7; bit >= 0; --bit)
        rodzaj->SetBitFromFlags(bit, dane[kBajtRodzajuCzujnika], static_cast<unsigned char>(1 << bit));
}
