/*
 * Describes the generation-8 packets as a table and links parameters to them, and the four
 * functions return these tables as spans. Every row gives an id with its name, a command byte, a
 * packet class, a queue, a timeout with a retry count and delays, and an answer handler. The
 * element lists tie parameters or constant bytes to packets: the generation-8 packets, the
 * generation-2 end-of-calibration packet and the info-area read. The rows must keep the enum's
 * order, which is checked at compile time.
 */
#include "generations/v8/PakietyV8.h"

#include <array>

#include "generations/v2/TimeoutsV2.h"
#include "link/LinkTimeouts.h"

namespace {

using enum PakietV8;
using namespace ElementyV2;
using O = ObslugaOdpowiedziV8;

// Expands to the id and its name as a string, so a row's name always matches its id.
#define PAK(n) PakietV8::n, #n

constexpr KlasaPakietuV2 Zwykly = KlasaPakietuV2::CombinedPacket_v2;
constexpr KolejkaV2 Glowna = KolejkaV2::Glowna;
constexpr int kOdp = timeouts::Gen2AnswerMs;
// The controller stores the 136 bytes of the pressure-correction map before it answers.
constexpr int kOdpMapyCisnien = timeouts::Gen2LongAnswerMs;
constexpr int kPoBl = timeouts::Gen2DelayAfterFailureMs;
constexpr int kPoOd = timeouts::Gen2DelayAfterAnswerMs;
// An empty handler id; the write rows, and read 121, use it to handle no answer.
constexpr IdObslugiOdpowiedzi Brak{};
// Byte counts: the open-loop map is 96, the pressure-correction map 126, and its anchors 10.
constexpr int kMapaOL = 96;
constexpr int kMapaCisnien = 126;
constexpr int kPunktyCisnien = 10;
// Five bytes hold the forty flags that CzyCharakterystykaNowa reads from 2101 to 2105.
constexpr int kCharakterystyki = 5;  // 40 bits, one per injector type

// clang-format off
constexpr std::array<WierszPakietuV2, LiczbaPakietowV8> kPakiety = {{
    {PAK(Pak_QIV2_MapaKorekcjiOL_Odczyt),         0x6F, Zwykly, 10, Glowna, false, kMapaOL,          false, kOdp,            4, kPoBl, kPoOd, O::OnOdpowiedzMapyKorekcjiOL},
    {PAK(Pak_QIV2_ProgNapieciowySondyLambda),     0x70, Zwykly, 10, Glowna, true,  0,                false, kOdp,            4, kPoBl, kPoOd, Brak},
    {PAK(Pak_QIV2_ProgNapieciowySondyLambda_Odczyt), 0x71, Zwykly, 10, Glowna, false, 1,          false, kOdp,            4, kPoBl, kPoOd, O::OnOdpowiedzProguSondy},
    {PAK(Pak_MapaKorekcjiOdCisnienia),            0x73, Zwykly, 10, Glowna, true,  0,                false, kOdpMapyCisnien, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_QIV2_AutoStop),                      0x74, Zwykly, 10, Glowna, true,  0,                false, kOdp,            4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Sterownik_HotStart),                 0x75, Zwykly, 10, Glowna, true,  0,                false, kOdp,            4, kPoBl, kPoOd, Brak},
    {PAK(Pak_DostepneCharakterystykiWtr_Odczyt),  0x76, Zwykly, 10, Glowna, false, kCharakterystyki, false, kOdp,            4, kPoBl, kPoOd, O::OnOdpowiedzDostepnychCharakterystyk},
    {PAK(Pak_OBD_RedukcjaKorekcji),               0x77, Zwykly, 10, Glowna, true,  0,                false, kOdp,            4, kPoBl, kPoOd, Brak},
    {PAK(Pak_QIV2_MapaKorekcjiOL),                0x78, Zwykly, 10, Glowna, true,  0,                false, kOdp,            4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Sterownik_Odczyt121),                0x79, Zwykly, 10, Glowna, false, 1,                false, kOdp,            4, kPoBl, kPoOd, Brak},
    {PAK(Pak_FlagiKonfiguracji_Odczyt),           0x7A, Zwykly, 10, Glowna, false, 1,                false, kOdp,            4, kPoBl, kPoOd, O::OnOdpowiedzFlagKonfiguracji},
    {PAK(Pak_Sterownik_GasInjTimeLimit),          0x7B, Zwykly, 10, Glowna, true,  0,                false, kOdp,            4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZaworLPG_WylZaworGdyBenzCicha),      0x7C, Zwykly, 10, Glowna, true,  0,                false, kOdp,            4, kPoBl, kPoOd, Brak},
}};
// clang-format on
#undef PAK

// A row added out of enum order fails the build here instead of binding the wrong id at run time.
static_assert(WierszeWKolejnosciEnum<PakietV8>(kPakiety));

// clang-format off
constexpr ElementPakietuV2 kElementy[] = {
    Bajt(Pak_QIV2_MapaKorekcjiOL_Odczyt, 0x00),
    BajtPar(Pak_QIV2_ProgNapieciowySondyLambda, 823, 0, "Par_QIV2_ProgNapieciowySondyLambda"),
    Bajt(Pak_QIV2_ProgNapieciowySondyLambda_Odczyt, 0x00),
    CalyPar(Pak_MapaKorekcjiOdCisnienia, 1216, kMapaCisnien, "Par_MapaKorekcjiOdCisnienia"),
    CalyPar(Pak_MapaKorekcjiOdCisnienia, 1217, kPunktyCisnien, "Par_MapaKorekcjiOdCisnienia_PunktyZaczepienia"),
    FlagaPar(Pak_QIV2_AutoStop, 825, "Par_QIV2_AutoStop"),
    FlagaPar(Pak_Sterownik_HotStart, 1400, "Par_Sterownik_HotStart"),
    Bajt(Pak_DostepneCharakterystykiWtr_Odczyt, 0x00),
    FlagaPar(Pak_OBD_RedukcjaKorekcji, 2120, "Par_OBD_RedukcjaKorekcji"),
    CalyPar(Pak_QIV2_MapaKorekcjiOL, 828, kMapaOL, "Par_QIV2_MapeKorekcji_OL"),
    Bajt(Pak_Sterownik_Odczyt121, 0x01),
    Bajt(Pak_FlagiKonfiguracji_Odczyt, 0x00),
    FlagaPar(Pak_ZaworLPG_WylZaworGdyBenzCicha, 2205, "Par_ZaworLPG_WylZaworGdyBenzCicha"),
};

// Calibration parameters are added to the generation-2 end-of-calibration packet, each as one byte
// at offset 0.
constexpr IdPakietu kKalibracja = PakietV2::Pak_KoniecKalibracji;
constexpr ElementPakietuV2 kElementyKalibracji[] = {
    BajtPar(kKalibracja, 106, 0, "Par_Kalibracja_CisnienieRobocze"),
    BajtPar(kKalibracja, 180, 0, "Par_Kalibracja_CzasWtrysku"),
    BajtPar(kKalibracja, 181, 0, "Par_Kalibracja_Mnoznik"),
    BajtPar(kKalibracja, 182, 0, "Par_Kalibracja_TemperaturaGazu"),
    BajtPar(kKalibracja, 107, 0, "Par_ZaworLPG_MinimalneCisnienie"),
    BajtPar(kKalibracja, 194, 0, "Par_Kalibracja_CisnienieWKolektorze"),
};

// The info-area page-0 packet carries the constant byte 0x01.
constexpr ElementPakietuV2 kElementyObszaruInfo[] = {
    Bajt(PakietV2::Pak_ObszarInfoStrona0, 0x01),
};
// clang-format on

}  // namespace

// The spans view static arrays, so they stay valid for the whole program run.
std::span<const WierszPakietuV2> PakietyV8() { return kPakiety; }
std::span<const ElementPakietuV2> ElementyPakietowV8() { return kElementy; }
std::span<const ElementPakietuV2> ElementyKalibracjiV8() { return kElementyKalibracji; }
std::span<const ElementPakietuV2> ElementyOdczytuObszaruInfoV8() { return kElementyObszaruInfo; }
