/*
 * Adds generation 5 to the model: RegisterParameters extends generation 4's registration with the
 * new packet, parameters, list entries and a 1347-byte answer, Initialize supplies the
 * generation-5 controllers, and the decoders run generation 4's decoding before applying the
 * generation-5 rows to the same data.
 */
#include "generations/v5/Zorv_v5.h"

#include <utility>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/ElementyPakietuV2.h"
#include "generations/v2/ObrazyModeluV2.h"
#include "generations/v2/UkladyOdpowiedziV2.h"
#include "generations/v4/ParametryV4.h"
#include "generations/v5/KontrolerMarkiZorv_v5.h"
#include "generations/v5/KontrolerZorv_v5.h"
#include "generations/v5/PakietyV5.h"
#include "generations/v5/ParametryV5.h"
#include "generations/v5/UkladyOdpowiedziV5.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"

TZorv_v5::TZorv_v5(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile)
    : TZorv_v4(std::move(port), std::move(languageFile)) {}

TZorv_v5::~TZorv_v5() = default;

void TZorv_v5::RegisterParameters() {
    TZorv_v4::RegisterParameters();
    Skalar(kParWersjaModelu)->SetValue(5.0);

    // Packets are created before the parameters, whose registration looks them up through Pakiet,
    // and are bound to the main and additional queues.
    Pakiety.Utworz(PakietyV5(), {queue_.get(), KolejkaDodatkowa.get()});
    Parametry.DopiszKodyITeksty(ParametryV5::KodyDoDziedziczonych(), ParametryV5::TekstyDoDziedziczonych());
    Parametry.Zarejestruj(ParametryV5::Generation5(), {KonstruktoryV2(), KonstruktoryV4()}, *registry_,
                          translator_.get(), [this](IdPakietu p) { return Pakiet(p); });

    UstawDlugosciOdpowiedzi(RozmiarObrazuPamieciV5);
    // Settings writes follow generation 5's 1008-byte layout.
    ZbudujZapisUstawien(UkladUstawienV5(), RozmiarUstawienV5);

    auto obrazDla = [this](ObiektV2 obiekt, int numer) { return Obraz(obiekt, numer); };
    // Composed last; the empty handler does nothing with the answer to command 0x55.
    Pakiety.Skomponuj(PakietyV5(), ElementyPakietowV5(), AdresSterownika, this, obrazDla,
                      [](TVZTransmissionCombinedPacket_v2&, IdObslugiOdpowiedzi) {});
}

void TZorv_v5::Initialize(TAInicjalizatorWersji* initialiser) {
    // Created only when still empty, so a later generation can install its own controllers before
    // calling this.
    if (!Kontroler) Kontroler = std::make_unique<TKontrolerZorv_v5>();
    if (!KontrolerMarki) KontrolerMarki = std::make_unique<TKontrolerMarkiZorv_v5>();
    TZorv_v4::Initialize(initialiser);
}

bool TZorv_v5::DekodujOdpowiedz(const std::vector<unsigned char>& data) {
    // The inherited result is dropped; what is returned comes from the length check and the new
    // rows' decoding.
    TZorv_v4::DekodujOdpowiedz(data);
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(PakietV2::Pak_ObszarInfoStrona0);
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength()) return false;
    TObrazyModeluV2 obrazy(*this);
    return DekodujUkladV2(NoweUstawieniaV5(), data, obrazy, PoczatkiSekcji());
}

TZorv_v2::TDekodowanieDanychBiezacych TZorv_v5::DekodowanieDanychBiezacych() {
    TDekodowanieDanychBiezacych d = TZorv_v4::DekodowanieDanychBiezacych();
    const auto wiersze = UkladDanychBiezacychV5();
    // Generation 5's rows go after all of generation 4's.
    d.wierszePo.insert(d.wierszePo.end(), wiersze.begin(), wiersze.end());
    return d;
}

void TZorv_v5::DekodujDaneBiezace(const std::vector<unsigned char>& data) {
    TZorv_v4::DekodujDaneBiezace(data);
    TVZTransmissionCombinedPacket_v2* odczyt = Pakiet(PakietV2::Pak_DaneBiezace);
    if (!odczyt || static_cast<int>(data.size()) < odczyt->GetAnswerDataLength()) return;
    TObrazyModeluV2 obrazy(*this);
    DekodujUkladV2(UkladDanychBiezacychV5(), data, obrazy);
}
