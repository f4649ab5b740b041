/*
 * Declares generation 6's two packets, lambda emulation (0x58) and the target OBD trim (0x59), and
 * their elements: the emulation packet carries 901's byte, then 900 at bit 0 followed by seven
 * more Bit elements, and the trim packet carries the bytes of 910 and 911.
 */
#include "generations/v6/PakietyV6.h"

#include <array>

#include "generations/v2/TimeoutsV2.h"
#include "link/LinkTimeouts.h"

namespace {

using enum PakietV6;
using namespace ElementyV2;

// Expands to the enum value and its name as a string.
#define PAK(n) PakietV6::n, #n

constexpr KlasaPakietuV2 Zwykly = KlasaPakietuV2::CombinedPacket_v2;
constexpr KolejkaV2 Glowna = KolejkaV2::Glowna;
constexpr int kOdp = timeouts::Gen2AnswerMs;
constexpr int kPoBl = timeouts::Gen2DelayAfterFailureMs;
constexpr int kPoOd = timeouts::Gen2DelayAfterAnswerMs;
// The default-constructed handler id used by both rows.
constexpr IdObslugiOdpowiedzi Brak{};

// clang-format off
constexpr std::array<WierszPakietuV2, LiczbaPakietowV6> kPakiety = {{
    {PAK(Pak_Sonda_EmulacjaLambda),        0x58, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
    {PAK(Pak_OBD_ZadanaKorekcjaWypadkowa), 0x59, Zwykly, 10, Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, Brak},
}};
// clang-format on
#undef PAK

// A compile-time check of the rows against the PakietV6 enum, so a failing check stops the build.
static_assert(WierszeWKolejnosciEnum<PakietV6>(kPakiety));

// clang-format off
constexpr ElementPakietuV2 kElementy[] = {
    BajtPar(Pak_Sonda_EmulacjaLambda, 901, 0, "Par_Sonda_ProgEmulacjiSondyLambda"),
    BitPar(Pak_Sonda_EmulacjaLambda, 900, 0, "Par_Sonda_EmulacjaLambdaWlaczona"),
    Bit(Pak_Sonda_EmulacjaLambda, 0), Bit(Pak_Sonda_EmulacjaLambda, 0), Bit(Pak_Sonda_EmulacjaLambda, 0), Bit(Pak_Sonda_EmulacjaLambda, 0),
    Bit(Pak_Sonda_EmulacjaLambda, 0), Bit(Pak_Sonda_EmulacjaLambda, 0), Bit(Pak_Sonda_EmulacjaLambda, 0),
    BajtPar(Pak_OBD_ZadanaKorekcjaWypadkowa, 910, 0, "Par_OBD_ZadanaKorekcjaWypadkowa_Bank1"),
    BajtPar(Pak_OBD_ZadanaKorekcjaWypadkowa, 911, 0, "Par_OBD_ZadanaKorekcjaWypadkowa_Bank2"),
};
// clang-format on

}  // namespace

std::span<const WierszPakietuV2> PakietyV6() { return kPakiety; }
std::span<const ElementPakietuV2> ElementyPakietowV6() { return kElementy; }
