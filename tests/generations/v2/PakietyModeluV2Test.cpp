// The packet holder as a later generation uses it: rows of its own, named by its own ids,
// added beside the generation-2 packets and described from its own side table.

#include "core/ZorvBlad.h"
#include "generations/v2/PakietyModeluV2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_template1ByteParam.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "support/Hex.h"

using testsupport::ToHex;

// A later generation's packets, numbered from 0 like generation 2's.
enum class PakietyPozniejsze : uint8_t { Pak_Prog, Pak_Emulacja };
// Maps the later enum onto generation 3 of IdPakietu, so Pak_Prog and Pak_DaneBiezace, both
// enumerator 0, are different ids.
template <>
struct EnumTabeli<PakietyPozniejsze> : EnumGeneracji<IdPakietu, 3> {};

namespace {

using enum PakietyPozniejsze;

// Every later row shares one set of settings apart from name and command; the test checks its
// confirmation flag and timeout of 50.
constexpr WierszPakietuV2 Wiersz(PakietyPozniejsze p, const char* nazwa, uint8_t komenda) {
    return {p,  nazwa, komenda, KlasaPakietuV2::CombinedPacket_v2, 10, KolejkaV2::Glowna, true, 0, false, 50, 4, 100, 20,
            ObslugaOdpowiedziV2::Brak};
}

const WierszPakietuV2 kWiersze[] = {Wiersz(Pak_Prog, "Pak_Prog", 0x55), Wiersz(Pak_Emulacja, "Pak_Emulacja", 0x58)};
// Pak_Emulacja repeats 730's byte and adds a flag of 900, so one parameter may feed several
// packets.
const ElementPakietuV2 kElementy[] = {
    {Pak_Prog, ElementV2::BajtParametru, ObiektV2::Parametr, 730, 0, 0, 0, "Par_Prog"},
    {Pak_Emulacja, ElementV2::BajtParametru, ObiektV2::Parametr, 730, 0, 0, 0, "Par_Prog"},
    {Pak_Emulacja, ElementV2::FlagaWBajcie, ObiektV2::Parametr, 900, 0, 0, 7, "Par_Emulacja"},
};

TEST(PakietyModeluV2Generacji, ALaterGenerationsRowsJoinTheGeneration2Packets) {
    TVZPar_template1ByteParam prog(nullptr, 0, 255, 1);
    TVZPar_template1BitParam emulacja(nullptr, 0);
    prog.SetByte(0, 0x2A);
    emulacja.SetBitFromFlags(0, 0x01, 0x01);
    // Resolves only the two local images; any other number gets null.
    auto obrazDla = [&](ObiektV2, int numer) -> TVirtualZorvHardParameter* {
        return numer == 730 ? static_cast<TVirtualZorvHardParameter*>(&prog) : numer == 900 ? &emulacja : nullptr;
    };

    TPakietyModeluV2 pakiety;
    // Generation-2 packets are made first, then the later rows beside them. Skomponuj then builds
    // the later rows' requests from their own elements with address 0xF0 and reports each row's
    // answer handler.
    pakiety.Utworz(PakietyV2(), {});
    pakiety.Utworz(kWiersze, {});
    std::vector<IdObslugiOdpowiedzi> obslugi;
    pakiety.Skomponuj(kWiersze, kElementy, 0xF0, nullptr, obrazDla,
                      [&](TVZTransmissionCombinedPacket_v2&, IdObslugiOdpowiedzi id) { obslugi.push_back(id); });

    // Enumerator 0 of each generation is a packet of its own.
    TVZTransmissionCombinedPacket_v2* nowy = pakiety.Pakiet(Pak_Prog);
    ASSERT_NE(nowy, nullptr);
    EXPECT_NE(nowy, pakiety.Pakiet(PakietV2::Pak_DaneBiezace));
    EXPECT_NE(pakiety.Pakiet(PakietV2::Pak_DaneBiezace), nullptr);
    // The last byte is the low byte of the sum of the others: 0xF0 + 0x55 + 0x2A = 0x16F gives 6F.
    // In the second request the set flag comes out as 0x80, and 0xF0 + 0x58 + 0x2A + 0x80 = 0x1F2
    // gives F2.
    EXPECT_EQ(ToHex(nowy->GetRequest()), "F0 55 2A 6F");
    EXPECT_EQ(ToHex(pakiety.Pakiet(Pak_Emulacja)->GetRequest()), "F0 58 2A 80 F2");
    EXPECT_TRUE(nowy->IsConfirmRequired());
    EXPECT_EQ(nowy->GetTimeout(), 50);
    EXPECT_EQ(obslugi, (std::vector<IdObslugiOdpowiedzi>{ObslugaOdpowiedziV2::Brak, ObslugaOdpowiedziV2::Brak}));
}

// Making a packet a second time throws, describing a packet that was never made throws, and an
// empty id finds nothing.
TEST(PakietyModeluV2Generacji, APacketMadeTwiceOrDescribedUnmadeIsAFault) {
    TPakietyModeluV2 pakiety;
    pakiety.Utworz(kWiersze, {});
    EXPECT_THROW(pakiety.Utworz(std::span(kWiersze).first(1), {}), EZorvBlad);
    const WierszPakietuV2 niezrobiony[] = {PakietyV2()[0]};
    EXPECT_THROW(pakiety.Skomponuj(niezrobiony, ElementyPakietowV2(), 0xF0, nullptr, nullptr, nullptr), EZorvBlad);
    EXPECT_EQ(pakiety.Pakiet(IdPakietu{}), nullptr);
}

}  // namespace
