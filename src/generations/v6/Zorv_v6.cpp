/*
 * The generation-6 model on top of generation 5. RegisterParameters layers the version number, the
 * packets, the parameters, the packet composition and the inherited texts, then sets the answer
 * lengths, the calibration hook and the settings write. The decode overrides run generation 5's
 * decoding first and then the generation-6 rows. The calibration answer's bytes are copied into
 * the target trims.
 */
#include "generations/v6/Zorv_v6.h"

#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/ObrazyModeluV2.h"
#include "generations/v4/ParametryV4.h"
#include "generations/v6/KontrolerMarkiZorv_v6.h"
#include "generations/v6/KontrolerZorv_v6.h"
#include "generations/v6/PakietyV6.h"
#include "generations/v6/ParametryV6.h"
#include "generations/v6/UkladyOdpowiedziV6.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"

namespace {

// Filled in answer-byte order: byte 0 goes to 910 (bank 1) and byte 1 to 911 (bank 2).
constexpr int kTrymyZadane[] = {910, 911};

}  // namespace

TZorv_v6::TZorv_v6(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v5(std::move(port), std::move(languageFile)) {}

TZorv_v6::~TZorv_v6() = default;

void TZorv_v6::RegisterParameters() {
    // Generation 5 registers first, so generation-2 packets such as Pak_KoniecKalibracji and
    // parameter 112 exist before the steps below.
    TZorv_v5::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(6.0);

    // Commands 88 and 89 are created before the parameters so that the Pakiet lookup passed to
    // Zarejestruj finds them for rows 900, 901, 910 and 911.
    Pakiety.Utworz(PakietyV6(), {queue_.get(), KolejkaDodatkowa.get()});
    Parametry.Zarejestruj(ParametryV6::Generation6(), {KonstruktoryV2(), KonstruktoryV4(), KonstruktoryV6()},
                          *registry_, translator_.get(), [this](IdPakietu p) { return Pakiet(p); });
    auto obrazDla = [this](ObiektV2 obiekt, int numer) { return Obraz(obiekt, numer); };
    // Composition follows registration, once the parameters that Obraz looks up exist; the answer
    // handler does nothing for these packets.
    Pakiety.Skomponuj(PakietyV6(), ElementyPakietowV6(), AdresSterownika, this, obrazDla,
                      [](TVZTransmissionCombinedPacket_v2&, IdObslugiOdpowiedzi) {});
    Parametry.DopiszKodyITeksty(ParametryV6::KodyDoDziedziczonych(), ParametryV6::TekstyDoDziedziczonych());

    // 1350 bytes: information area 339 plus settings 1011.
    UstawDlugosciOdpowiedzi(RozmiarObrazuPamieciV6);
    TVZTransmissionCombinedPacket_v2* kalibracja = Pakiet(PakietV2::Pak_KoniecKalibracji);
    kalibracja->OnSuccess.Add(this, &TZorv_v6::OnOdpowiedzKalibracji);
    // Two bytes, one per entry of kTrymyZadane, which OnOdpowiedzKalibracji relies on.
    kalibracja->SetAnswerDataLength(DlugoscOdpowiedziKalibracjiV6);
    // The settings write covers the full generation-6 layout of 1011 bytes, including the new
    // bytes 1008 to 1010.
    ZbudujZapisUstawien(UkladUstawienV6(), RozmiarUstawienV6);
}

void TZorv_v6::Initialize(TAInicjalizatorWersji* initialiser) {
    // Each is set only when still empty, so a derived model that created its own controller or
    // brand before calling this keeps it.
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v6>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v6>();
    TZorv_v5::Initialize(initialiser);
}

bool TZorv_v6::DekodujOdpowiedz(const std::vector<unsigned char>& data) {
    // Generation 5's result is not used. The return value reports only the length check and the
    // decoding of the new rows, whose positions resolve against PoczatkiSekcji.
    TZorv_v5::DekodujOdpowiedz(data);
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(PakietV2::Pak_ObszarInfoStrona0);
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength()) return false;
    TObrazyModeluV2 obrazy(*this);
    return DekodujUkladV2(NoweUstawieniaV6(), data, obrazy, PoczatkiSekcji());
}

TZorv_v2::TDekodowanieDanychBiezacych TZorv_v6::DekodowanieDanychBiezacych() {
    // Starts from generation 5's description and appends the 687 row after its rows.
    TDekodowanieDanychBiezacych d = TZorv_v5::DekodowanieDanychBiezacych();
    const auto wiersze = UkladDanychBiezacychV6();
    d.wierszePo.insert(d.wierszePo.end(), wiersze.begin(), wiersze.end());
    // The logic sets the second probe's step from the emulation and the LPG valve.
    d.inne.push_back(kParLambda2Sondy);
    return d;
}

void TZorv_v6::DekodujDaneBiezace(const std::vector<unsigned char>& data) {
    TZorv_v5::DekodujDaneBiezace(data);
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(PakietV2::Pak_DaneBiezace);
    // Like generation 5, a frame shorter than the live read's expected answer is skipped; only
    // then is byte 69 bit 0x80 decoded.
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength()) return;
    TObrazyModeluV2 obrazy(*this);
    DekodujUkladV2(UkladDanychBiezacychV6(), data, obrazy);
}

void TZorv_v6::OnOdpowiedzKalibracji() {
    // Example: the answer {0x80, 0x90} sets 910 to raw 128, which reads 0, and 911 to raw 144,
    // which reads 16 × 0.7812 = 12.4992.
    const std::vector<unsigned char> dane = Pakiet(PakietV2::Pak_KoniecKalibracji)->GetAnswerData();
    // The frame passes only answers of the expected length; a shorter one changes nothing.
    if (dane.size() < std::size(kTrymyZadane)) return;
    // Decoded with the next cycle, which so sees them changed and follows them in the logic.
    for (size_t i = 0; i < std::size(kTrymyZadane); ++i) Parametr(kTrymyZadane[i])->SetByte(0, dane[i]);
}
