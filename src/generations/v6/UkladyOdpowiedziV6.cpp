/*
 * Generation 6's response layouts: the settings rows (generation 5's followed by the four new
 * ones) and the one live-frame row. UkladUstawienV6 builds the merged list once into a static
 * vector. NoweUstawieniaV6 gives only the additions, which Zorv_v6 decodes on top of generation
 * 5's decoding.
 */
#include "generations/v6/UkladyOdpowiedziV6.h"

#include <vector>

#include "generations/v5/UkladyOdpowiedziV5.h"

namespace {

// Every new settings row counts its position from the start of the settings section.
constexpr SekcjaV2 Ust = SekcjaV2::PoczatekUstawien;

// A whole-byte field for parameter numer at settings position poz: mask 0, where the bit rows
// carry 0x80.
constexpr PoleOdpowiedziV2 B(int poz, int numer) {
    return {Ust, poz, PoleV2::Bajty, ObiektV2::Parametr, numer, 0, 1, 0, UwagaPolaV2::Brak};
}

// clang-format off
constexpr PoleOdpowiedziV2 kNoweUstawienia[] = {
    {Ust, 291, PoleV2::Bit, ObiektV2::Parametr, 900, 0, 1, 0x80, UwagaPolaV2::Brak},  // Par_Sonda_EmulacjaLambdaWlaczona
    B(1008, 901),  // Par_Sonda_ProgEmulacjiSondyLambda
    B(1009, 910),  // Par_OBD_ZadanaKorekcjaWypadkowa_Bank1
    B(1010, 911),  // Par_OBD_ZadanaKorekcjaWypadkowa_Bank2
};
// SekcjaV2::Brak here, unlike the settings rows, so byte 69 is not counted from a settings section
// start.
constexpr PoleOdpowiedziV2 kDaneBiezace[] = {
    {SekcjaV2::Brak, 69, PoleV2::Bit, ObiektV2::Parametr, 687, 0, 1, 0x80, UwagaPolaV2::Brak},  // Par_OBD_BrakInfoOPetli
};
// clang-format on

}  // namespace

std::span<const PoleOdpowiedziV2> UkladUstawienV6() {
    // Built once on first call; later calls return the same vector, so the span stays valid.
    // Generation 5's rows come first and the new ones follow, including the extra bit in the
    // existing byte 291.
    static const std::vector<PoleOdpowiedziV2> uklad = [] {
        std::vector<PoleOdpowiedziV2> u(UkladUstawienV5().begin(), UkladUstawienV5().end());
        u.insert(u.end(), std::begin(kNoweUstawienia), std::end(kNoweUstawienia));
        return u;
    }();
    return uklad;
}

// Only the additions, because Zorv_v6::DekodujOdpowiedz decodes these after generation 5 has
// decoded its own rows.
std::span<const PoleOdpowiedziV2> NoweUstawieniaV6() { return kNoweUstawienia; }
std::span<const PoleOdpowiedziV2> UkladDanychBiezacychV6() { return kDaneBiezace; }
