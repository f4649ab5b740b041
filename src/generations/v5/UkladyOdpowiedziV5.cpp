/*
 * Describes generation 5's answer layouts: settings rows are generation 4's plus byte 1007 for
 * 730, and the live frame adds one flag row.
 */
#include "generations/v5/UkladyOdpowiedziV5.h"

#include <vector>

#include "generations/v4/UkladyOdpowiedziV4.h"

namespace {

// clang-format off
constexpr PoleOdpowiedziV2 kNoweUstawienia[] = {
    {SekcjaV2::PoczatekUstawien, 1007, PoleV2::Bajty, ObiektV2::Parametr, 730, 0, 1, 0, UwagaPolaV2::Brak},  // Par_Sterownik_ProgWlaczeniaAdaptacji
};
// Byte 69 masked with 0x40 gives the open-loop flag 686.
constexpr PoleOdpowiedziV2 kDaneBiezace[] = {
    {SekcjaV2::Brak, 69, PoleV2::Bit, ObiektV2::Parametr, 686, 0, 1, 0x40, UwagaPolaV2::Brak},  // Par_OBD_PetlaOtwarta
};
// clang-format on

}  // namespace

std::span<const PoleOdpowiedziV2> UkladUstawienV5() {
    // Built once on first call; the returned span points into this static vector, so it stays
    // valid.
    static const std::vector<PoleOdpowiedziV2> uklad = [] {
        std::vector<PoleOdpowiedziV2> u(UkladUstawienV4().begin(), UkladUstawienV4().end());
        u.insert(u.end(), std::begin(kNoweUstawienia), std::end(kNoweUstawienia));
        return u;
    }();
    return uklad;
}

std::span<const PoleOdpowiedziV2> NoweUstawieniaV5() { return kNoweUstawienia; }
std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV5() { return kDaneBiezace; }
