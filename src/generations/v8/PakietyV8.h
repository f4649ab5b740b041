#pragma once
// The packets generation 8 adds (commands 111 to 124), as rows of the generation-2 row types:
// the QIV2 open-loop map's read and write, the pressure-correction map, single settings, the
// available injector characteristics, the configuration flags, the unnamed read of command 121
// and the gas injection-time limit, whose payload the logic builds by firmware after connecting.
// Also the calibration packet's new last byte (194).

#include <cstdint>
#include <span>

#include "generations/v2/PakietyV2.h"
#include "model/IdTabeli.h"

enum class PakietV8 : uint8_t {
    Pak_QIV2_MapaKorekcjiOL_Odczyt,           // 111 00
    Pak_QIV2_ProgNapieciowySondyLambda,       // 112
    Pak_QIV2_ProgNapieciowySondyLambda_Odczyt, // 113 00
    Pak_MapaKorekcjiOdCisnienia,              // 115
    Pak_QIV2_AutoStop,                        // 116
    Pak_Sterownik_HotStart,                   // 117
    Pak_DostepneCharakterystykiWtr_Odczyt,    // 118 00
    Pak_OBD_RedukcjaKorekcji,                 // 119
    Pak_QIV2_MapaKorekcjiOL,                  // 120
    Pak_Sterownik_Odczyt121,                  // 121 01
    Pak_FlagiKonfiguracji_Odczyt,             // 122 00
    Pak_Sterownik_GasInjTimeLimit,            // 123
    Pak_ZaworLPG_WylZaworGdyBenzCicha,        // 124
};
inline constexpr int LiczbaPakietowV8 = 13;
template <>
struct EnumTabeli<PakietV8> : EnumGeneracji<IdPakietu, 8> {};

// The answer handlers generation 8 hooks on its reads.
enum class ObslugaOdpowiedziV8 : uint8_t {
    OnOdpowiedzMapyKorekcjiOL,
    OnOdpowiedzDostepnychCharakterystyk,
    OnOdpowiedzFlagKonfiguracji,
    OnOdpowiedzProguSondy,
};
template <>
struct EnumTabeli<ObslugaOdpowiedziV8> : EnumGeneracji<IdObslugiOdpowiedzi, 8> {};

// In command order; the row of PakietV8(i) is row i.
std::span<const WierszPakietuV2> PakietyV8();
// The payload elements of those rows, grouped by packet. Command 123 has none here.
std::span<const ElementPakietuV2> ElementyPakietowV8();
// The calibration packet (command 2) from generation 8 on: generation 2's five bytes, then 194.
std::span<const ElementPakietuV2> ElementyKalibracjiV8();
// The information-area read (command 12) from generation 8 on: its data byte is 0x01.
std::span<const ElementPakietuV2> ElementyOdczytuObszaruInfoV8();
