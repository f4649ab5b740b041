/*
 * Holds generation 4's packet table and the payload elements carried by those packets, both
 * exposed as spans over static arrays. Each row gives a packet its command byte (0x46 to 0x51,
 * then 0x53), class, priority, queue, timing and attempts, and an optional answer handler. The
 * element list maps numbered parameters onto those packets: most take one byte or flag, the
 * gas-injector bank packet packs the bits of 2018 down to 2011, and 721 sends its bytes 0 and 1.
 * The row order must follow PakietV4, which is checked at compile time.
 */
#include "generations/v4/PakietyV4.h"

#include <array>

#include "generations/v2/TimeoutsV2.h"
#include "link/LinkTimeouts.h"

namespace {

using enum PakietV4;
using namespace ElementyV2;

// Puts the enum value and its name as a string literal (through #n) into each row, so the two can
// never disagree.
#define PAK(n) PakietV4::n, #n

// Short names that keep each row on one line; every row uses the same class, the main queue and
// the generation-2 timeouts.
constexpr KlasaPakietuV2 Zwykly = KlasaPakietuV2::CombinedPacket_v2;
constexpr KolejkaV2 Glowna = KolejkaV2::Glowna;
constexpr int kOdp = timeouts::Gen2AnswerMs;
constexpr int kPoBl = timeouts::Gen2DelayAfterFailureMs;
constexpr int kPoOd = timeouts::Gen2DelayAfterAnswerMs;
// A value-initialised handler id, used by every row that hooks no answer handler.
constexpr IdObslugiOdpowiedzi Brak{};
// Only Pak_KasujAdaptacje uses this handler; it is also the only row with no confirmation and with
// the variable flag set.
constexpr IdObslugiOdpowiedzi KasowanieAdaptacji = ObslugaOdpowiedziV4::OnOdpowiedzKasowaniaAdaptacji;

// clang-format off
constexpr std::array<WierszPakietuV2, LiczbaPakietowV4> kPakiety = {{
    // packet, command, class, priority, queue, confirm, answer data, variable, time-out, attempts,
    // delay after failure, after answer, answer handler
    {PAK(Pak_ProgObcinaniaDotryskow),                  0x46, Zwykly, 10, Glowna, true,  0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZubozeniePoRozruchu),                     0x47, Zwykly, 10, Glowna, true,  0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_TabAdrMapyKorekcjiWtr),                   0x48, Zwykly, 10, Glowna, true,  0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_MaxObciazenieNaGazie),                    0x49, Zwykly, 10, Glowna, true,  0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZubozeniePrzyPolsekwencji),               0x4A, Zwykly, 10, Glowna, true,  0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_TabAdrMapyKorekcjiObr),                   0x4B, Zwykly, 10, Glowna, true,  0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_StanFiltruObrotow_Wlaczony),              0x4C, Zwykly, 10, Glowna, true,  0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Sterownik_StanAdaptacji_Wlaczony),        0x4D, Zwykly, 10, Glowna, true,  0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_ZubozenieOdNaglegoSpadkuMocy),            0x4E, Zwykly, 10, Glowna, true,  0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_KasujAdaptacje),                          0x4F, Zwykly, 10, Glowna, false, 0, true,  kOdp, 4, kPoBl, kPoOd, KasowanieAdaptacji},
    {PAK(Pak_MapaKorekcjaOdTempRedWlaczona),           0x50, Zwykly, 10, Glowna, true,  0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Wtrysk_WtryskiwaczeGazoweBank),           0x51, Zwykly, 10, Glowna, true,  0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy), 0x53, Zwykly, 10, Glowna, true,  0, false, kOdp, 4, kPoBl, kPoOd, Brak},
}};
// clang-format on
#undef PAK

// Fails the build if a row is moved or its enum value changes, because callers take the row of
// PakietV4(i) as row i.
static_assert(WierszeWKolejnosciEnum<PakietV4>(kPakiety));

// clang-format off
constexpr ElementPakietuV2 kElementy[] = {
    BajtPar(Pak_ProgObcinaniaDotryskow, 700, 0, "Par_ProgObcinaniaDotryskow"),
    BajtPar(Pak_ZubozeniePoRozruchu, 701, 0, "Par_ZubozeniePoRozruchu"),
    CalyPar(Pak_TabAdrMapyKorekcjiWtr, 705, 256, "Par_TabAdrMapyKorekcjiWtr"),
    BajtPar(Pak_MaxObciazenieNaGazie, 710, 0, "Par_MaxObciazenieNaGazie"),
    BajtPar(Pak_ZubozeniePrzyPolsekwencji, 702, 0, "Par_ZubozeniePrzyPolsekwencji"),
    CalyPar(Pak_TabAdrMapyKorekcjiObr, 706, 61, "Par_TabAdrMapyKorekcjiObr"),
    FlagaPar(Pak_StanFiltruObrotow_Wlaczony, 715, "Par_StanFiltruObrotow_Wlaczony"),
    FlagaPar(Pak_Sterownik_StanAdaptacji_Wlaczony, 720, "Par_Sterownik_StanAdaptacji_Wlaczony"),
    BajtPar(Pak_ZubozenieOdNaglegoSpadkuMocy, 723, 0, "Par_ZubozenieOdNaglegoSpadkuMocy"),
    Bajt(Pak_KasujAdaptacje, 0xFF),
    FlagaPar(Pak_MapaKorekcjaOdTempRedWlaczona, 725, "Par_MapaKorekcjaOdTempRedWlaczona"),
    BitPar(Pak_Wtrysk_WtryskiwaczeGazoweBank, 2018, 0, "Par_Wtrysk_WtryskiwaczeGazoweBank8"),
    BitPar(Pak_Wtrysk_WtryskiwaczeGazoweBank, 2017, 0, "Par_Wtrysk_WtryskiwaczeGazoweBank7"),
    BitPar(Pak_Wtrysk_WtryskiwaczeGazoweBank, 2016, 0, "Par_Wtrysk_WtryskiwaczeGazoweBank6"),
    BitPar(Pak_Wtrysk_WtryskiwaczeGazoweBank, 2015, 0, "Par_Wtrysk_WtryskiwaczeGazoweBank5"),
    BitPar(Pak_Wtrysk_WtryskiwaczeGazoweBank, 2014, 0, "Par_Wtrysk_WtryskiwaczeGazoweBank4"),
    BitPar(Pak_Wtrysk_WtryskiwaczeGazoweBank, 2013, 0, "Par_Wtrysk_WtryskiwaczeGazoweBank3"),
    BitPar(Pak_Wtrysk_WtryskiwaczeGazoweBank, 2012, 0, "Par_Wtrysk_WtryskiwaczeGazoweBank2"),
    BitPar(Pak_Wtrysk_WtryskiwaczeGazoweBank, 2011, 0, "Par_Wtrysk_WtryskiwaczeGazoweBank1"),
    BajtPar(Pak_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy, 721, 0, "Par_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy"),
    BajtPar(Pak_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy, 721, 1, "Par_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy"),
};
// clang-format on

}  // namespace

// Both spans view namespace-scope constexpr arrays, so they stay valid for the whole run of the
// program.
std::span<const WierszPakietuV2> PakietyV4() { return kPakiety; }
std::span<const ElementPakietuV2> ElementyPakietowV4() { return kElementy; }
