#pragma once
// The packets generation 7 adds (commands 90 to 110), as rows of the generation-2 row types:
// the reads and writes of both 3D adaptation maps, the rpm correction map, the adaptation lock
// map and pressure limits, the single settings of generation 7, the emergency-start counter
// and the level-sensor settings. Also the rebuilt payload of command 77 (generation 4's),
// which gains the 3D adaptation and assistant switches.

#include <cstdint>
#include <span>

#include "generations/v2/PakietyV2.h"
#include "model/IdTabeli.h"

enum class PakietV7 : uint8_t {
    Pak_MapaBenzyny3D_Odczyt,                          // 90 01
    Pak_MapaGazu3D_Odczyt,                             // 90 02
    Pak_MapaBenzyny3D_Zapis,                           // 91
    Pak_MapaGazu3D_Zapis,                              // 92
    Pak_MapaKorekcjiOdObrotow_Odczyt,                  // 93
    Pak_MapaBlokadAutoAdaptacji_Odczyt,                // 94
    Pak_Mapa_BlokadyAutoAdaptacji,                     // 95
    Pak_Reduktor_CisnienieOprozniania,                 // 97
    Pak_OBD_ProgRpmWlaczeniaAdaptacjiOBD,              // 98
    Pak_Silnik_SilnikWankla,                           // 99
    Pak_Sterownik_MinOdchylkaDoWlaczeniaAdaptacji3d,   // 100
    Pak_Reduktor_IntensywnoscOprozniania,              // 101
    Pak_Silnik_ImpulsyZWalkaRozrzadu,                  // 102
    Pak_Silnik_IloscImpulsowZWalkaNaObrot,             // 103
    Pak_OBD_OdwrotnaKorekcjaOBD,                       // 104
    Pak_CisnieniaMapyAutoAdaptacji_Odczyt,             // 105 00
    Pak_Sterownik_MaxNofStartsInAwaria,                // 106 00
    Pak_Sterownik_MaxNofStartsInAwaria_Kod1,           // 106 01
    Pak_LicznikUruchomienAwaryjnych_Odczyt,            // 107 00
    Pak_OBD_AdaptationOBDInOpenLoop,                   // 108
    Pak_QIV2_LEDAsystentaAdaptacji_Off,                // 109
    Pak_UstawieniaCentralki_Odczyt,                    // 110 00
};
inline constexpr int LiczbaPakietowV7 = 22;
template <>
struct EnumTabeli<PakietV7> : EnumGeneracji<IdPakietu, 7> {};

// The answer handlers generation 7 hooks on its reads.
enum class ObslugaOdpowiedziV7 : uint8_t {
    OnOdpowiedzMapyBenzyny3D,
    OnOdpowiedzMapyGazu3D,
    OnOdpowiedzMapyKorekcjiOdObrotow,
    OnOdpowiedzMapyBlokadAutoAdaptacji,
    OnOdpowiedzCisnienMapyAutoAdaptacji,
    OnOdpowiedzLicznikaUruchomienAwaryjnych,
    OnOdpowiedzUstawienCentralki,
};
template <>
struct EnumTabeli<ObslugaOdpowiedziV7> : EnumGeneracji<IdObslugiOdpowiedzi, 7> {};

// In command order; the row of PakietV7(i) is row i.
std::span<const WierszPakietuV2> PakietyV7();
// The payload elements of those rows, grouped by packet.
std::span<const ElementPakietuV2> ElementyPakietowV7();
// Command 77's payload from generation 7 on: one flag byte, 813 in bit 2, 1232 in bit 1, 720
// in bit 0.
std::span<const ElementPakietuV2> ElementyPrzelacznikowAdaptacjiV7();
