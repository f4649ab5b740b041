/*
 * Declares generation 5's packet table: one row for command 0x55 and one element putting byte 0 of
 * parameter 730 into it, returned as spans over the constant arrays.
 */
#include "generations/v5/PakietyV5.h"

#include <array>

#include "generations/v2/TimeoutsV2.h"
#include "link/LinkTimeouts.h"

namespace {

using enum PakietV5;
using namespace ElementyV2;

// Expands to the enum value and its name as a string, the row's first two fields.
#define PAK(n) PakietV5::n, #n

constexpr int kOdp = timeouts::Gen2AnswerMs;
constexpr int kPoBl = timeouts::Gen2DelayAfterFailureMs;
constexpr int kPoOd = timeouts::Gen2DelayAfterAnswerMs;

// clang-format off
constexpr std::array<WierszPakietuV2, LiczbaPakietowV5> kPakiety = {{
    {PAK(Pak_Sterownik_ProgWlaczeniaAdaptacji), 0x55, KlasaPakietuV2::CombinedPacket_v2, 10, KolejkaV2::Glowna, true, 0, false, kOdp, 4, kPoBl, kPoOd, IdObslugiOdpowiedzi{}},
}};

constexpr ElementPakietuV2 kElementy[] = {
    BajtPar(Pak_Sterownik_ProgWlaczeniaAdaptacji, 730, 0, "Par_Sterownik_ProgWlaczeniaAdaptacji"),
};
// clang-format on
#undef PAK

}  // namespace

std::span<const WierszPakietuV2> PakietyV5() { return kPakiety; }
std::span<const ElementPakietuV2> ElementyPakietowV5() { return kElementy; }
