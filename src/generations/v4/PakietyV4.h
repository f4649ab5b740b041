#pragma once
// The packets generation 4 adds (commands 70 to 81 and 83), as rows of the generation-2 row
// types: the model makes them with the same loops into the same holder, so rows of any later
// generation find them by id.

#include <cstdint>
#include <span>

#include "generations/v2/PakietyV2.h"
#include "model/IdTabeli.h"

enum class PakietV4 : uint8_t {
    Pak_ProgObcinaniaDotryskow,                   // 70
    Pak_ZubozeniePoRozruchu,                      // 71
    Pak_TabAdrMapyKorekcjiWtr,                    // 72
    Pak_MaxObciazenieNaGazie,                     // 73
    Pak_ZubozeniePrzyPolsekwencji,                // 74
    Pak_TabAdrMapyKorekcjiObr,                    // 75
    Pak_StanFiltruObrotow_Wlaczony,               // 76
    Pak_Sterownik_StanAdaptacji_Wlaczony,         // 77
    Pak_ZubozenieOdNaglegoSpadkuMocy,             // 78
    Pak_KasujAdaptacje,                           // 79
    Pak_MapaKorekcjaOdTempRedWlaczona,            // 80
    Pak_Wtrysk_WtryskiwaczeGazoweBank,            // 81
    Pak_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy,  // 83
};
inline constexpr int LiczbaPakietowV4 = 13;
template <>
struct EnumTabeli<PakietV4> : EnumGeneracji<IdPakietu, 4> {};

// The answer handlers generation 4 hooks on its packets.
enum class ObslugaOdpowiedziV4 : uint8_t {
    OnOdpowiedzKasowaniaAdaptacji,
};
template <>
struct EnumTabeli<ObslugaOdpowiedziV4> : EnumGeneracji<IdObslugiOdpowiedzi, 4> {};

// In command order; the row of PakietV4(i) is row i.
std::span<const WierszPakietuV2> PakietyV4();
// The payload elements of those rows, grouped by packet.
std::span<const ElementPakietuV2> ElementyPakietowV4();
