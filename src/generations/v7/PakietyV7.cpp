/*
 * Lays out generation 7's packets as constant tables and hands them out as spans: one row per
 * PakietV7 value, the payload elements that fill those packets, and a new switch payload for
 * generation 4's adaptation packet. A row gives the command byte, packet class, queue, answer
 * size, timeouts and answer handler. The elements then tie fixed bytes or parameter images to a
 * packet by its id. Reads carry an answer size and a handler, while rows with size 0 carry none.
 * The rows must follow the enum's order, and the build checks this.
 */
#include "generations/v7/PakietyV7.h"

#include <array>

#include "generations/v2/TimeoutsV2.h"
#include "generations/v4/PakietyV4.h"
#include "link/LinkTimeouts.h"

namespace {

using enum PakietV7;
using namespace ElementyV2;
using O = ObslugaOdpowiedziV7;

// Expands to the enumerator and its spelling, so each row's name column always matches its id; it
// is undefined right after the table.
#define PAK(n) PakietV7::n, #n

constexpr KlasaPakietuV2 Zwykly = KlasaPakietuV2::CombinedPacket_v2;
constexpr KolejkaV2 Glowna = KolejkaV2::Glowna;
// The answer wait and the pauses after a failed and after an answered exchange come from
// generation 2; only the pressure limits' read uses a different failure pause.
constexpr int kOdp = timeouts::Gen2AnswerMs;
constexpr int kPoBl = timeouts::Gen2DelayAfterFailureMs;
constexpr int kPoOd = timeouts::Gen2DelayAfterAnswerMs;
// The pressure limits' read is given more time after a failed exchange than the others.
constexpr int kPoBlCisnien = 200;
// A value-initialised handler id, found in every row whose answer size is 0.
constexpr IdObslugiOdpowiedzi Brak{};
// Both 3D map reads use this size, and both 3D map writes send an image of the same length, since
// rows 1220 and 1221 are Bytes(257).
constexpr int kMapa3D = 257;  // 29 bytes of valid bits, 228 cells
// The answer size of the rpm correction map read; no write packet in this table sends that map.
constexpr int kMapaKorekcji = 338;
// 43 × 8 = 344 bits hold the 338, with 6 left over; the same length serves the lock map read and
// the write of parameter 1230, whose image is Bits(338).
constexpr int kBlokady = 43;  // 338 bits
constexpr int kCisnienia = 25;

// clang-format off
constexpr std::array<WierszPakietuV2, LiczbaPakietowV7> kPakiety = {{
    {PAK(Pak_MapaBenzyny3D_Odczyt),                        0x5A, Zwykly, 10, Glowna, false, kMapa3D,       false, kOdp, 4, kPoBl,        kPoOd, O::OnOdpowiedzMapyBenzyny3D},
    {PAK(Pak_MapaGazu3D_Odczyt),                           0x5A, Zwykly, 10, Glowna, false, kMapa3D,       false, kOdp, 4, kPoBl,        kPoOd, O::OnOdpowiedzMapyGazu3D},
    {PAK(Pak_MapaBenzyny3D_Zapis),                         0x5B, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_MapaGazu3D_Zapis),                            0x5C, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_MapaKorekcjiOdObrotow_Odczyt),                0x5D, Zwykly, 10, Glowna, false, kMapaKorekcji, false, kOdp, 4, kPoBl,        kPoOd, O::OnOdpowiedzMapyKorekcjiOdObrotow},
    {PAK(Pak_MapaBlokadAutoAdaptacji_Odczyt),              0x5E, Zwykly, 10, Glowna, false, kBlokady,      false, kOdp, 4, kPoBl,        kPoOd, O::OnOdpowiedzMapyBlokadAutoAdaptacji},
    {PAK(Pak_Mapa_BlokadyAutoAdaptacji),                   0x5F, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_Reduktor_CisnienieOprozniania),               0x61, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_OBD_ProgRpmWlaczeniaAdaptacjiOBD),            0x62, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_Silnik_SilnikWankla),                         0x63, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_Sterownik_MinOdchylkaDoWlaczeniaAdaptacji3d), 0x64, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_Reduktor_IntensywnoscOprozniania),            0x65, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_Silnik_ImpulsyZWalkaRozrzadu),                0x66, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_Silnik_IloscImpulsowZWalkaNaObrot),           0x67, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_OBD_OdwrotnaKorekcjaOBD),                     0x68, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_CisnieniaMapyAutoAdaptacji_Odczyt),           0x69, Zwykly, 10, Glowna, false, kCisnienia,    false, kOdp, 4, kPoBlCisnien, kPoOd, O::OnOdpowiedzCisnienMapyAutoAdaptacji},
    {PAK(Pak_Sterownik_MaxNofStartsInAwaria),              0x6A, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_Sterownik_MaxNofStartsInAwaria_Kod1),         0x6A, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_LicznikUruchomienAwaryjnych_Odczyt),          0x6B, Zwykly, 10, Glowna, false, 1,             false, kOdp, 4, kPoBl,        kPoOd, O::OnOdpowiedzLicznikaUruchomienAwaryjnych},
    {PAK(Pak_OBD_AdaptationOBDInOpenLoop),                 0x6C, Zwykly, 10, Glowna, true,  0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_QIV2_LEDAsystentaAdaptacji_Off),              0x6D, Zwykly, 10, Glowna, false, 0,             false, kOdp, 4, kPoBl,        kPoOd, Brak},
    {PAK(Pak_UstawieniaCentralki_Odczyt),                  0x6E, Zwykly, 10, Glowna, false, 5,             false, kOdp, 4, kPoBl,        kPoOd, O::OnOdpowiedzUstawienCentralki},
}};
// clang-format on
#undef PAK

// Checked at compile time so that the lookup by PakietV7(i) finds row i. Adding a packet means
// adding its enumerator, putting its row at the same place and raising LiczbaPakietowV7.
static_assert(WierszeWKolejnosciEnum<PakietV7>(kPakiety));

// clang-format off
constexpr ElementPakietuV2 kElementy[] = {
    Bajt(Pak_MapaBenzyny3D_Odczyt, 0x01),
    Bajt(Pak_MapaGazu3D_Odczyt, 0x02),
    CalyPar(Pak_MapaBenzyny3D_Zapis, 1220, kMapa3D, "Par_Mapa_Benz3D"),
    CalyPar(Pak_MapaGazu3D_Zapis, 1221, kMapa3D, "Par_Mapa_Gaz3D"),
    CalyPar(Pak_Mapa_BlokadyAutoAdaptacji, 1230, kBlokady, "Par_Mapa_BlokadyAutoAdaptacji"),
    BajtPar(Pak_Reduktor_CisnienieOprozniania, 1320, 0, "Par_Reduktor_CisnienieOprozniania"),
    BajtPar(Pak_OBD_ProgRpmWlaczeniaAdaptacjiOBD, 1324, 0, "Par_OBD_ProgRpmWlaczeniaAdaptacjiOBD"),
    FlagaPar(Pak_Silnik_SilnikWankla, 1326, "Par_Silnik_SilnikWankla"),
    BajtPar(Pak_Sterownik_MinOdchylkaDoWlaczeniaAdaptacji3d, 1328, 0, "Par_Sterownik_MinOdchylkaDoWlaczeniaAdaptacji3d"),
    BajtPar(Pak_Reduktor_IntensywnoscOprozniania, 1330, 0, "Par_Reduktor_IntensywnoscOprozniania"),
    FlagaPar(Pak_Silnik_ImpulsyZWalkaRozrzadu, 1333, "Par_Silnik_ImpulsyZWalkaRozrzadu"),
    BajtPar(Pak_Silnik_IloscImpulsowZWalkaNaObrot, 1334, 0, "Par_Silnik_IloscImpulsowZWalkaNaObrot"),
    FlagaPar(Pak_OBD_OdwrotnaKorekcjaOBD, 1336, "Par_OBD_OdwrotnaKorekcjaOBD"),
    Bajt(Pak_CisnieniaMapyAutoAdaptacji_Odczyt, 0x00),
    Bajt(Pak_Sterownik_MaxNofStartsInAwaria, 0x00),
    BajtPar(Pak_Sterownik_MaxNofStartsInAwaria, 1355, 0, "Par_Sterownik_MaxNofStartsInAwaria"),
    Bajt(Pak_Sterownik_MaxNofStartsInAwaria_Kod1, 0x01),
    BajtPar(Pak_Sterownik_MaxNofStartsInAwaria_Kod1, 1355, 0, "Par_Sterownik_MaxNofStartsInAwaria"),
    Bajt(Pak_LicznikUruchomienAwaryjnych_Odczyt, 0x00),
    FlagaPar(Pak_OBD_AdaptationOBDInOpenLoop, 1357, "Par_OBD_AdaptationOBDInOpenLoop"),
    FlagaPar(Pak_QIV2_LEDAsystentaAdaptacji_Off, 815, "Par_QIV2_LEDAsystentaAdaptacji_Off"),
    Bajt(Pak_UstawieniaCentralki_Odczyt, 0x00),
};

// Command 77 belongs to generation 4, so its id is borrowed from PakietV4 and only the payload is
// defined here.
constexpr IdPakietu kAdaptacja = PakietV4::Pak_Sterownik_StanAdaptacji_Wlaczony;
// Eight bit elements make one byte: five fixed bits come first, then the three parameter bits, so
// the list runs from the top bit down to bit 0.
constexpr ElementPakietuV2 kPrzelacznikiAdaptacji[] = {
    Bit(kAdaptacja, 0), Bit(kAdaptacja, 0), Bit(kAdaptacja, 0), Bit(kAdaptacja, 0), Bit(kAdaptacja, 0),
    BitPar(kAdaptacja, 813, 0, "Par_QIV2_AsystentAdaptacji_Wlaczony"),
    BitPar(kAdaptacja, 1232, 0, "Par_Mapa_Adaptacja3dWlaczona"),
    BitPar(kAdaptacja, 720, 0, "Par_Sterownik_StanAdaptacji_Wlaczony"),
};
// clang-format on

}  // namespace

// The tables are namespace-scope constants, so the returned spans stay valid for the whole run.
std::span<const WierszPakietuV2> PakietyV7() { return kPakiety; }
// Elements of one packet sit together. The two map reads share command 0x5A and differ only by the
// selector byte 0x01 or 0x02. The two 0x6A rows differ by a leading 0x00 or 0x01 ahead of the same
// parameter 1355.
std::span<const ElementPakietuV2> ElementyPakietowV7() { return kElementy; }
// Parameters 813 and 1232 name command 77 in their rows, so their bits travel in this byte
// together with 720.
std::span<const ElementPakietuV2> ElementyPrzelacznikowAdaptacjiV7() { return kPrzelacznikiAdaptacji; }
