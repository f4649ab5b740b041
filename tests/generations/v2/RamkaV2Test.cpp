/*
 * Tests how generation-2 frames are built. A request is its payload followed by a checksum byte,
 * the byte sum modulo 256. An answer header carries the whole length big-endian. Packet elements
 * are packed into bytes with the most significant bit first. Runs of bits that do not fill whole
 * bytes are a fault, and so is an element whose image the model lacks. The helpers build live-data
 * packet elements, so each case lists only the kinds and values it needs.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/ZorvBlad.h"
#include "ObrazyTestowe.h"
#include "generations/v2/ElementyPakietuV2.h"
#include "generations/v2/ZapytaniaPakietowV2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "support/Hex.h"

using testsupport::Hex;
using testsupport::ToHex;

namespace {

TEST(RamkaV2, ChecksumIsTheByteSumModulo256) {
    struct Case {
        const char* name;
        const char* payload;
        uint8_t sum;
    };
    const std::vector<Case> cases = {
        {"live-data read", "F0 01 01", 0xF2},
        {"wraps past 255", "F0 20 20", 0x30},
        {"wraps to zero", "F0 08 08", 0x00},
        {"empty", "", 0x00},
        {"all ones", "FF FF FF FF", 0xFC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Worked sums: F0 + 20 + 20 is 0x130, which keeps 0x30, and FF four times is 0x3FC, which
        // keeps 0xFC.
        EXPECT_EQ(SumaKontrolnaV2(Hex(c.payload)), c.sum);
        const std::vector<uint8_t> request = RamkaZapytaniaV2(Hex(c.payload));
        // The request is the payload with exactly one checksum byte appended.
        ASSERT_EQ(request.size(), Hex(c.payload).size() + 1);
        EXPECT_EQ(request.back(), c.sum);
    }
    EXPECT_EQ(ToHex(RamkaZapytaniaV2(Hex("F0 01 01"))), "F0 01 01 F2");
}

TEST(RamkaV2, AnswerHeaderCarriesTheWholeLengthBigEndian) {
    // The length field is the given length plus 5: 68 gives 0x0049 (73), 1021 gives 0x0402 (1026)
    // and 0 gives 5. A length whose total would pass 0xFFFF throws out_of_range, and so does a
    // negative length.
    EXPECT_EQ(NaglowekHex(NaglowekOdpowiedziV2(0xF0, 0x01, 68)), "F0 00 49 01");
    EXPECT_EQ(NaglowekHex(NaglowekOdpowiedziV2(0xF0, 0x26, 1021)), "F0 04 02 26");
    EXPECT_EQ(NaglowekHex(NaglowekOdpowiedziV2(0xF0, 0x1E, 0)), "F0 00 05 1E");
    EXPECT_EQ(NaglowekHex(NaglowekOdpowiedziV2(0xAA, 0x0C, 1021)), "AA 04 02 0C");
    EXPECT_EQ(NaglowekHex(NaglowekOdpowiedziV2(0xF0, 0x01, 0xFFFF - 5)), "F0 FF FF 01");
    EXPECT_THROW(NaglowekOdpowiedziV2(0xF0, 0x01, 0xFFFF - 4), std::out_of_range);
    EXPECT_THROW(NaglowekOdpowiedziV2(0xF0, 0x01, -1), std::out_of_range);
}

// Fields are positional. The seventh holds the literal value for Lit and LitBit and the bit
// position for Flaga, and the sixth holds the padding size for Dopelnij.
ElementPakietuV2 Lit(uint8_t v) { return {PakietV2::Pak_DaneBiezace, ElementV2::Bajt, ObiektV2::Parametr, 0, 0, 0, v, nullptr}; }
ElementPakietuV2 LitBit(uint8_t v) { return {PakietV2::Pak_DaneBiezace, ElementV2::Bit, ObiektV2::Parametr, 0, 0, 0, v, nullptr}; }
ElementPakietuV2 ParBit(int n, int i) { return {PakietV2::Pak_DaneBiezace, ElementV2::BitParametru, ObiektV2::Parametr, n, i, 0, 0, "x"}; }
ElementPakietuV2 ParBajt(int n, int i) { return {PakietV2::Pak_DaneBiezace, ElementV2::BajtParametru, ObiektV2::Parametr, n, i, 0, 0, "x"}; }
ElementPakietuV2 Flaga(int n, int i, uint8_t bit) { return {PakietV2::Pak_DaneBiezace, ElementV2::FlagaWBajcie, ObiektV2::Parametr, n, i, 0, bit, "x"}; }
ElementPakietuV2 Dopelnij(int rozmiar) { return {PakietV2::Pak_DaneBiezace, ElementV2::Dopelnienie, ObiektV2::Parametr, 0, 0, rozmiar, 0, nullptr}; }

TEST(RamkaV2, ElementsPackBitsMostSignificantFirst) {
    ObrazyTestowe obrazy;
    obrazy.UstawBit(7, 0, true);
    obrazy.UstawBit(7, 1, false);
    // Parameter 7 has bit 0 set and bit 1 clear. Parameter 9 has byte 1 set to 0xAB, with byte 0
    // left at 0.
    obrazy.UstawParametr(9, 1, 0xAB);
    struct Case {
        const char* name;
        std::vector<ElementPakietuV2> elements;
        const char* bytes;  // appended after a byte already there
    };
    // The first case ends in six zero bits, then 1 and 0 from parameter 7, which makes 0000 0010 =
    // 0x02. Padding grows the buffer to its size in total bytes, counting the 0xEE already there,
    // so a size of 4 adds two zeros and a size of 1 adds none. Each flag takes a whole byte:
    // parameter 7's set bit 0 placed at bit 0 gives 01, placed at bit 7 gives 80, and its clear
    // bit 1 gives 00.
    const std::vector<Case> cases = {
        {"two bytes then six zero bits and two parameter bits",
         {Lit(0x48), Lit(0x03), LitBit(0), LitBit(0), LitBit(0), LitBit(0), LitBit(0), LitBit(0),
          ParBit(7, 0), ParBit(7, 1)},
         "EE 48 03 02"},
        {"first bit lands in bit 7",
         {LitBit(1), LitBit(0), LitBit(0), LitBit(0), LitBit(0), LitBit(0), LitBit(0), LitBit(1)},
         "EE 81"},
        {"parameter byte by index", {ParBajt(9, 1), ParBajt(9, 0)}, "EE AB 00"},
        {"padding counts what is there already", {Lit(0x11), Dopelnij(4)}, "EE 11 00 00"},
        {"padding below the size adds nothing", {Lit(0x11), Dopelnij(1)}, "EE 11"},
        {"a flag alone in its byte, low or high", {Flaga(7, 0, 0), Flaga(7, 0, 7), Flaga(7, 1, 0)}, "EE 01 80 00"},
        {"a flag after whole runs of bits", {ParBit(7, 0), LitBit(0), LitBit(0), LitBit(0), LitBit(0), LitBit(0),
                                            LitBit(0), LitBit(0), Flaga(7, 0, 3)}, "EE 80 08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting with one byte shows that elements are appended, and it gives padding something
        // to count.
        std::vector<uint8_t> bytes = {0xEE};
        DopiszElementyV2(bytes, c.elements, obrazy);
        EXPECT_EQ(ToHex(bytes), c.bytes);
    }
}

// The request from the images and the description of a packet object share the walk, and
// both refuse a run of bits that a byte would cut or that the payload would end in.
TEST(RamkaV2, BitsThatDoNotFillAByteAreAFault) {
    struct Case {
        const char* name;
        std::vector<ElementPakietuV2> elements;
    };
    const std::vector<Case> cases = {
        {"trailing bits", {LitBit(1), LitBit(0)}},
        {"a byte inside a run", {LitBit(1), Lit(0x20)}},
        {"padding inside a run", {Lit(0x11), LitBit(1), Dopelnij(4)}},
        {"seven bits then a byte", {LitBit(0), LitBit(0), LitBit(0), LitBit(0), LitBit(0), LitBit(0), LitBit(1), Lit(0x20)}},
        {"a flag byte inside a run", {LitBit(1), Flaga(7, 0, 0)}},
        {"a flag outside its byte", {Flaga(7, 0, 8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObrazyTestowe obrazy;
        std::vector<uint8_t> bytes;
        // The byte builder and the packet-object walk must refuse the same element lists. A flag
        // at bit 8 lies outside its byte.
        EXPECT_THROW(DopiszElementyV2(bytes, c.elements, obrazy), EZorvBlad);
        TVZTransmissionCombinedPacket_v2 pakiet(nullptr, 10, false);
        TCelPakietuV2 cel(pakiet, nullptr);
        EXPECT_THROW(PrzejdzElementyV2(c.elements, cel), EZorvBlad);
    }
}

TEST(RamkaV2, APacketElementOfAnImageTheModelLacksIsAFault) {
    TVZTransmissionCombinedPacket_v2 pakiet(nullptr, 10, false);
    // The lookup finds no image for any object, so even a single parameter byte element is
    // refused.
    TCelPakietuV2 cel(pakiet, [](ObiektV2, int) { return nullptr; });
    const std::vector<ElementPakietuV2> elements = {ParBajt(9, 0)};
    EXPECT_THROW(PrzejdzElementyV2(elements, cel), EZorvBlad);
}

}  // namespace
