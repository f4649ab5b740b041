/*
 * Compile-time table of the one packet generation 9 adds: command 125 (0x7D), with a single
 * request byte 0x00. It is built from the generation-2 row types, and the static_assert checks
 * that the rows follow the enum's order. The model creates and composes its packets from the two
 * spans returned here.
 */
#include "generations/v9/PakietyV9.h"

#include <array>

#include "generations/v2/TimeoutsV2.h"
#include "link/LinkTimeouts.h"

namespace {

using enum PakietV9;
using namespace ElementyV2;
using O = ObslugaOdpowiedziV9;

// Gives both the enum value and its name as a string.
#define PAK(n) PakietV9::n, #n

constexpr KlasaPakietuV2 Zwykly = KlasaPakietuV2::CombinedPacket_v2;
constexpr KolejkaV2 Glowna = KolejkaV2::Glowna;
constexpr int kOdp = timeouts::Gen2AnswerMs;
constexpr int kPoBl = timeouts::Gen2DelayAfterFailureMs;
constexpr int kPoOd = timeouts::Gen2DelayAfterAnswerMs;

// clang-format off
constexpr std::array<WierszPakietuV2, LiczbaPakietowV9> kPakiety = {{
    {PAK(Pak_MaxIndeksWtryskiwacza_Odczyt), 0x7D, Zwykly, 10, Glowna, false, 1, false, kOdp, 4, kPoBl, kPoOd, O::OnOdpowiedzMaxIndeksuWtryskiwacza},
}};
// clang-format on
#undef PAK

static_assert(WierszeWKolejnosciEnum<PakietV9>(kPakiety));

constexpr ElementPakietuV2 kElementy[] = {
    Bajt(Pak_MaxIndeksWtryskiwacza_Odczyt, 0x00),
};

}  // namespace

std::span<const WierszPakietuV2> PakietyV9() { return kPakiety; }
std::span<const ElementPakietuV2> ElementyPakietowV9() { return kElementy; }
