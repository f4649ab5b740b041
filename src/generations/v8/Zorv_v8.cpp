/*
 * TZorv_v8 builds generation 8 on top of TZorv_v7. RegisterParameters first runs the base
 * registration, then adds generation 8's packets and parameters, edits the injector list and
 * redefines two generation-2 packets. It also sets the answer lengths and the settings write, and
 * hooks the read handlers onto their packets. Initialize installs the generation-8 controllers
 * before the base initializes. The decoders read the settings block and the live frame, including
 * the 3D block header, and the handlers copy read answers into parameters. The decoders and
 * handlers look parameters up by number, so they depend on the registration having run first.
 */
#include "generations/v8/Zorv_v8.h"

#include <utility>

#include "core/VZPar_template3DMap.h"
#include "core/VZPar_templateStringParams.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/ElementyPakietuV2.h"
#include "generations/v2/ObrazyModeluV2.h"
#include "generations/v4/ParametryV4.h"
#include "generations/v4/UkladyOdpowiedziV4.h"
#include "generations/v6/ParametryV6.h"
#include "generations/v7/ParametryV7.h"
#include "generations/v7/UkladyOdpowiedziV7.h"
#include "generations/v8/KontrolerMarkiZorv_v8.h"
#include "generations/v8/KontrolerZorv_v8.h"
#include "generations/v8/PakietyV8.h"
#include "generations/v8/ParametryV8.h"
#include "generations/v8/UkladyOdpowiedziV8.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"

namespace {

using O = ObslugaOdpowiedziV8;

// Parameter numbers used by the decoders and handlers.
constexpr int kRodzajWtryskiwacza = 112;
constexpr int kAsystentAdaptacji = 813;
constexpr int kCharakterystyki = 2101;  // 2101 to 2105, one per answer byte
constexpr int kMapaKorekcjiOL = 828;
constexpr int kProgSondy = 823;


// Header bits 7 and 6 carry the gas and petrol map status; bits 0 to 5 give the block start. For
// example, header 0x85 gives block 5, kind 01 (StatusB) and a set gas status bit.
constexpr unsigned char kStatusGazu = 0x80;
constexpr unsigned char kStatusBenzyny = 0x40;
constexpr unsigned char kMaskaBloku = 0x3F;
// What bits 1 and 0 of the 3D header make of its status bits.
enum class Naglowek3D : unsigned char { StatusA = 0, StatusB = 1, Asystent = 2, Nic = 3 };
// In the Asystent kind, bit 7 goes to 813 rather than to the gas map status.
constexpr unsigned char kBitAsystenta = 0x80;

}  // namespace

TZorv_v8::TZorv_v8(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v7(std::move(port), std::move(languageFile)) {}

TZorv_v8::~TZorv_v8() = default;

// ---- Set-up

void TZorv_v8::RegisterParameters() {
    // The base registers the parameters and packets of generations 2 to 7 that the steps below
    // modify. KontrolerV8 stays null until Initialize sets it.
    TZorv_v7::RegisterParameters();
    KontrolerV8 = nullptr;
    Skalar(kParWersjaModelu)->SetValue(8.0);

    // Generation 8's packets are created on both the main queue and the extra queue.
    Pakiety.Utworz(PakietyV8(), {queue_.get(), KolejkaDodatkowa.get()});
    Parametry.Zarejestruj(ParametryV8::Generation8(),
                          {KonstruktoryV2(), KonstruktoryV4(), KonstruktoryV6(), KonstruktoryV7(), KonstruktoryV8()},
                          *registry_, translator_.get(), [this](IdPakietu p) { return Pakiet(p); });
    // This must come after Zarejestruj, because 112 has to exist by then; the dynamic_cast result
    // is used without a null check.
    ZmienListeRodzajowWtryskiwaczy();

    auto obrazDla = [this](ObiektV2 obiekt, int numer) { return Obraz(obiekt, numer); };
    // The calibration's end carries the manifold pressure last; the information area is read
    // with the data byte 0x01.
    TVZTransmissionCombinedPacket_v2* kalibracja = Pakiet(PakietV2::Pak_KoniecKalibracji);
    // Clearing first drops the generation-2 elements, so the packet carries only the generation-8
    // layout.
    kalibracja->Clear();
    OpiszPakietV2(*kalibracja, AdresSterownika, WierszPakietu(PakietV2::Pak_KoniecKalibracji), ElementyKalibracjiV8(),
                  obrazDla);
    TVZTransmissionCombinedPacket_v2* obszar = Pakiet(PakietV2::Pak_ObszarInfoStrona0);
    obszar->Clear();
    OpiszPakietV2(*obszar, AdresSterownika, WierszPakietu(PakietV2::Pak_ObszarInfoStrona0),
                  ElementyOdczytuObszaruInfoV8(), obrazDla);
    // 1567 bytes is the information area (339) plus the settings (1228).
    UstawDlugosciOdpowiedzi(RozmiarObrazuPamieciV8);
    ZbudujZapisUstawien(UkladUstawienV8(), RozmiarUstawienV8);

    // Describes each generation-8 packet from its elements. The callback attaches to OnSuccess the
    // one handler whose id matches; an id with no match gets no handler.
    Pakiety.Skomponuj(PakietyV8(), ElementyPakietowV8(), AdresSterownika, this, obrazDla,
                      [this](TVZTransmissionCombinedPacket_v2& p, IdObslugiOdpowiedzi id) {
                          struct Obsluga {
                              IdObslugiOdpowiedzi id;
                              void (TZorv_v8::*metoda)();
                          };
                          static constexpr Obsluga kObslugi[] = {
                              {O::OnOdpowiedzMapyKorekcjiOL, &TZorv_v8::OnOdpowiedzMapyKorekcjiOL},
                              {O::OnOdpowiedzDostepnychCharakterystyk, &TZorv_v8::OnOdpowiedzDostepnychCharakterystyk},
                              {O::OnOdpowiedzFlagKonfiguracji, &TZorv_v8::OnOdpowiedzFlagKonfiguracji},
                              {O::OnOdpowiedzProguSondy, &TZorv_v8::OnOdpowiedzProguSondy},
                          };
                          for (const Obsluga& o : kObslugi)
                              if (o.id == id) p.OnSuccess.Add(this, o.metoda);
                      });
}

// RemoveValue exists in two bases, so each is called by qualified name to drop a code from both
// the value list and the text list. After that, code 3 is retexted and codes 23 to 30 are appended
// with their literals.
void TZorv_v8::ZmienListeRodzajowWtryskiwaczy() {
    auto* rodzaj = dynamic_cast<TVZPar_template1ByteCustomStringParam*>(Parametr(kRodzajWtryskiwacza));
    for (int wartosc : ParametryV8::UsunieteRodzajeWtryskiwaczy()) {
        rodzaj->TVZPar_template1ByteCustomParam::RemoveValue(wartosc);
        rodzaj->TVirtualZorvParamWithString::RemoveValue(wartosc);
    }
    rodzaj->SetLiteralText(ParametryV8::kTekstZmienionyWtr, ParametryV8::kRodzajZmienionyWtr);
    Parametry.DopiszKodyITeksty(ParametryV8::KodyDoDziedziczonych(), ParametryV8::TekstyDoDziedziczonych());
}

// The controllers are created only when none are set already. KontrolerV8 is null if Kontroler is
// not a TKontrolerZorv_v8. Both are in place before the base Initialize runs.
void TZorv_v8::Initialize(TAInicjalizatorWersji* initialiser) {
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v8>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v8>();
    KontrolerV8 = dynamic_cast<TKontrolerZorv_v8*>(Kontroler.get());
    TZorv_v7::Initialize(initialiser);
}

// After the base switches language, codes 0 and 27 of 112 are translated again, replacing the
// base's texts for them.
void TZorv_v8::SetLanguageFileName(std::string file) {
    TZorv_v7::SetLanguageFileName(std::move(file));
    auto* rodzaj = dynamic_cast<TVirtualZorvParamWithString*>(Parametr(kRodzajWtryskiwacza));
    if (!rodzaj) return;  // the base runs this before the registration too
    for (const ParametryV2::ValueText& t : ParametryV8::TlumaczoneRodzajeWtryskiwaczy())
        rodzaj->SetLiteralText(Translate(std::string(t.text)), t.value);
}

// ---- Decoders

bool TZorv_v8::DekodujOdpowiedz(const std::vector<unsigned char>& data) {
    // Generation 6's decoder is called directly, and generation 7's is skipped, because
    // NoweUstawieniaV8 already holds generation 7's rows below 1054. The base decode runs even
    // when the length check below then returns false.
    TZorv_v6::DekodujOdpowiedz(data);
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(PakietV2::Pak_ObszarInfoStrona0);
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength()) return false;
    TObrazyModeluV2 obrazy(*this);
    DekodujUkladV2(NoweUstawieniaV8(), data, obrazy, PoczatkiSekcji());
    return true;
}

// A frame shorter than the live-data answer length decodes nothing. The order is generation 7
// rows, generation 8 status bits, the 3D block, then OBD.
void TZorv_v8::DekodujDaneBiezace(const std::vector<unsigned char>& data) {
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(PakietV2::Pak_DaneBiezace);
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength()) return;
    TObrazyModeluV2 obrazy(*this);
    DekodujUkladV2(UkladDanychBiezacychV7(), data, obrazy);
    DekodujUkladV2(UkladDanychBiezacychV8(), data, obrazy);

    DekodujBlok3DV8(data);

    DekodujWartosciOBD(UkladDanychOBDV7(), data);
}

// Relies on the data reaching the 3D positions; DekodujDaneBiezace checks the length before
// calling this. In the validity byte, cell i's gas flag is bit 2i+1 and its petrol flag is bit 2i;
// for example, cell 1 uses 0x08 and 0x04.
void TZorv_v8::DekodujBlok3DV8(std::span<const unsigned char> data) {
    TVZPar_template3DMap* benzyna = MapaBenzyny3D();
    TVZPar_template3DMap* gaz = MapaGazu3D();
    const unsigned char naglowek = data[PozycjaBloku3DV7];
    const unsigned char blok = naglowek & kMaskaBloku;
    gaz->SetBlockStart(blok);
    benzyna->SetBlockStart(blok);
    DekodujNaglowek3D(naglowek);
    for (int i = 0; i < KomorekWBloku3DV7; ++i) benzyna->SetBlockByte(i, data[static_cast<size_t>(PozycjaKomorekBenzyny3DV7 + i)]);
    for (int i = 0; i < KomorekWBloku3DV7; ++i) gaz->SetBlockByte(i, data[static_cast<size_t>(PozycjaKomorekGazu3DV7 + i)]);
    const unsigned char wazne = data[PozycjaWaznosci3DV7];
    for (int i = KomorekWBloku3DV7 - 1; i >= 0; --i) {
        gaz->SetBlockCellFlag(i, wazne, static_cast<unsigned char>(1 << (2 * i + 1)));
        benzyna->SetBlockCellFlag(i, wazne, static_cast<unsigned char>(1 << (2 * i)));
    }
}

// For the other live-data decode path: the same rows and OBD block, with DekodujBlok3DV8 run on
// every frame. 813 is listed because that per-frame step can set it through the 3D header.
TZorv_v2::TDekodowanieDanychBiezacych TZorv_v8::DekodowanieDanychBiezacych() {
    TDekodowanieDanychBiezacych d;
    for (const auto uklad : {UkladDanychBiezacychV7(), UkladDanychBiezacychV8()})
        d.wiersze.insert(d.wiersze.end(), uklad.begin(), uklad.end());
    OpiszBlokObd(d, UkladDanychOBDV7());
    d.kazdy = [this](std::span<const uint8_t> dane) { DekodujBlok3DV8(dane); };
    d.zapisyKazdego.push_back(kAsystentAdaptacji);
    return d;
}

// Bits 1 and 0 choose the kind. Kinds 0 and 1 set status A or B of each map from bit 7 (gas) or
// bit 6 (petrol), and kind 2 sets bit 0 of 813 from bit 7. For example, header 0x82 is kind 2 with
// bit 7 set, so 813's bit is set.
void TZorv_v8::DekodujNaglowek3D(unsigned char naglowek) {
    TVZPar_template3DMap* benzyna = MapaBenzyny3D();
    TVZPar_template3DMap* gaz = MapaGazu3D();
    switch (static_cast<Naglowek3D>(naglowek & MaskaRodzajuNaglowka3DV8)) {
    case Naglowek3D::StatusA:
        gaz->SetStatusFlagA(naglowek, kStatusGazu);
        benzyna->SetStatusFlagA(naglowek, kStatusBenzyny);
        break;
    case Naglowek3D::StatusB:
        gaz->SetStatusFlagB(naglowek, kStatusGazu);
        benzyna->SetStatusFlagB(naglowek, kStatusBenzyny);
        break;
    case Naglowek3D::Asystent:
        Parametr(kAsystentAdaptacji)->SetBitFromFlags(0, naglowek, kBitAsystenta);
        break;
    case Naglowek3D::Nic:
        break;
    }
}

// ---- Answers of the reads

std::vector<unsigned char> TZorv_v8::OdpowiedzCalaV8(IdPakietu pakiet) const {
    // Empty when the packet is missing or its answer is shorter than the expected length; the
    // handlers treat empty as nothing to apply.
    TVZTransmissionCombinedPacket_v2* p = Pakiet(pakiet);
    if (!p) return {};
    std::vector<unsigned char> dane = p->GetAnswerData();
    if (static_cast<int>(dane.size()) < p->GetAnswerDataLength()) return {};
    return dane;
}

// Copies the first bytes up to the shorter of the answer and the map, so an empty answer changes
// nothing.
void TZorv_v8::OnOdpowiedzMapyKorekcjiOL() {
    const auto dane = OdpowiedzCalaV8(PakietV8::Pak_QIV2_MapaKorekcjiOL_Odczyt);
    TVirtualZorvHardParameter* mapa = Parametr(kMapaKorekcjiOL);
    // No more than the map holds, should an answer ever be longer.
    for (size_t i = 0; i < dane.size() && static_cast<int>(i) < mapa->GetByteCount(); ++i)
        mapa->SetByte(static_cast<int>(i), dane[i]);
}

// Bit b of answer byte k goes to bit b of parameter 2101 + k. For example, byte 2 = 0x05 sets bits
// 0 and 2 of 2103 and clears the rest.
void TZorv_v8::OnOdpowiedzDostepnychCharakterystyk() {
    const auto dane = OdpowiedzCalaV8(PakietV8::Pak_DostepneCharakterystykiWtr_Odczyt);
    if (dane.empty()) return;
    constexpr int kBajty = 5;
    for (int k = 0; k < kBajty; ++k) {
        TVirtualZorvHardParameter* flagi = Parametr(kCharakterystyki + k);
        for (int bit = 7; bit >= 0; --bit)
            flagi->SetBitFromFlags(bit, dane[static_cast<size_t>(k)], static_cast<unsigned char>(1 << bit));
    }
    // The views mark the types of the list by these flags: they redraw it.
    Skalar(kRodzajWtryskiwacza)->ForceRefresh();
}

// The single answer byte becomes the raw byte of 823.
void TZorv_v8::OnOdpowiedzProguSondy() {
    const auto dane = OdpowiedzCalaV8(PakietV8::Pak_QIV2_ProgNapieciowySondyLambda_Odczyt);
    if (dane.empty()) return;
    Parametr(kProgSondy)->SetByte(0, dane[0]);
}

// Byte 0 is decoded with the same masks as settings byte 1227.
void TZorv_v8::OnOdpowiedzFlagKonfiguracji() {
    const auto dane = OdpowiedzCalaV8(PakietV8::Pak_FlagiKonfiguracji_Odczyt);
    if (dane.empty()) return;
    TObrazyModeluV2 obrazy(*this);
    DekodujUkladV2(UkladFlagKonfiguracjiV8(), dane, obrazy);
}
