#include "generations/v11/PakietyV11.h"

#include <array>

#include "generations/v2/TimeoutsV2.h"
#include "generations/v4/PakietyV4.h"
#include "link/LinkTimeouts.h"

namespace {

using enum PakietV11;
using namespace ElementyV2;
using O = ObslugaOdpowiedziV11;

#define PAK(n) PakietV11::n, #n

constexpr KlasaPakietuV2 Zwykly = KlasaPakietuV2::CombinedPacket_v2;
constexpr KolejkaV2 Glowna = KolejkaV2::Glowna;
constexpr int kOdp = timeouts::Gen2AnswerMs;
constexpr int kPoBl = timeouts::Gen2DelayAfterFailureMs;
constexpr int kPoOd = timeouts::Gen2DelayAfterAnswerMs;
constexpr IdObslugiOdpowiedzi Brak{};

// clang-format off
constexpr std::array<WierszPakietuV2, LiczbaPakietowV11> kPakiety = {{
    {PAK(Pak_PracaTylkoNaGazie),                 0x7E, Zwykly, 10, Glowna, true,  0,                         false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_AccelerationEnleanment),            0x7F, Zwykly, 10, Glowna, true,  0,                         false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_FlagiBajtowZarezerwowanych_Odczyt), 0x80, Zwykly, 10, Glowna, true,  1,                         false, kOdp, 4, kPoBl, kPoOd, O::OnOdpowiedzFlagBajtowZarezerwowanych},
    {PAK(Pak_SekwencjaWtrysku),                  0x81, Zwykly, 10, Glowna, true,  0,                         false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_BledyIRamkaZamrozona_Odczyt),       0x82, Zwykly, 10, Glowna, true,  RozmiarRamkiZamrozonejV11, false, kOdp, 4, kPoBl, kPoOd, O::OnOdpowiedzBledowIRamkiZamrozonej},
    {PAK(Pak_Sonda_MapaEmulacji),                0xB4, Zwykly, 10, Glowna, true,  0,                         false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Sonda_MapaEmulacji_Odczyt),         0xB5, Zwykly, 10, Glowna, true,  RozmiarMapyEmulacjiV11,    false, kOdp, 4, kPoBl, kPoOd, O::OnOdpowiedzMapyEmulacjiLambda},
    {PAK(Pak_UstawieniaEmulacjiLambda),          0xB6, Zwykly, 10, Glowna, true,  0,                         false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_Dolewanie_Benzyny),                 0x83, Zwykly, 10, Glowna, false, 0,                         false, kOdp, 4, kPoBl, kPoOd, Brak},
}};
// clang-format on
#undef PAK

static_assert(WierszeWKolejnosciEnum<PakietV11>(kPakiety));

constexpr IdPakietu kEmulacja = Pak_UstawieniaEmulacjiLambda;
#define B(k) BajtPar(kEmulacja, 2400 + (k), 0, "Par_UstawienieEmulacjiLambda_B" #k)

// clang-format off
constexpr ElementPakietuV2 kElementy[] = {
    FlagaPar(Pak_PracaTylkoNaGazie, 2206, "Par_PracaTylkoNaGazie"),
    BajtPar(Pak_AccelerationEnleanment, 2208, 0, "Par_AccelerationEnleanment"),
    Bajt(Pak_FlagiBajtowZarezerwowanych_Odczyt, 0x00),
    CalyPar(Pak_SekwencjaWtrysku, 2240, 3, "Par_SekwencjaWtrysku"),
    Bajt(Pak_BledyIRamkaZamrozona_Odczyt, 0x00),
    CalyPar(Pak_Sonda_MapaEmulacji, 905, RozmiarMapyEmulacjiV11, "Par_Sonda_MapaEmulacji"),
    Bajt(Pak_Sonda_MapaEmulacji_Odczyt, 0x00),
    B(0), B(1), B(2), B(3), B(4), B(5), B(6), B(7), B(8), B(9), B(10), B(11), B(12),
    B(13), B(14), B(15), B(16), B(17), B(18), B(19), B(20), B(21), B(22), B(23), B(24), B(25),
    BajtPar(Pak_Dolewanie_Benzyny, 2999, 0, "Par_Dolewanie_Benzyny"),
};

constexpr ElementPakietuV2 kZubozenie[] = {
    BajtPar(PakietV4::Pak_ZubozeniePrzyPolsekwencji, 703, 0, "Par_ZubozeniePrzyPolsekwencji"),
};
// clang-format on
#undef B

}  // namespace

std::span<const WierszPakietuV2> PakietyV11() { return kPakiety; }
std::span<const ElementPakietuV2> ElementyPakietowV11() { return kElementy; }
std::span<const ElementPakietuV2> ElementyZubozeniaPrzyPolsekwencjiV11() { return kZubozenie; }
