// The simulated controller as a generation-7 controller: commands 90 to 110 with the lengths
// written here from the protocol, the live frame's walk over both 3D maps and the maps' reads,
// writes and clears, independently of the simulator's tables.

#include <gtest/gtest.h>

#include <vector>

#include "platform/Clock.h"
#include "simulator/SimulatedControllerV2.h"
#include "RamkiTestowe.h"
#include "support/Hex.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::SimulatedControllerV2;

namespace {

using simtest::AnswerData;
using simtest::Request;

// The same settings offset as in the generation-5 to -7 tests.
constexpr size_t kSettings = 339;

class SimulatedControllerV7Test : public ::testing::Test {
protected:
    SimulatedControllerV7Test() { sim.SetFirmwareVersion(7, 0); }
    Bytes Exchange(const Bytes& request) {
        sim.Receive(request);
        return sim.TakeOutput();
    }
    platform::ManualClock clock;
    SimulatedControllerV2 sim;
};

TEST_F(SimulatedControllerV7Test, CommandsAnswerWithTheirLengths) {
    // Each case gives the request, the length handed to Request, and the answer data length
    // expected.
    struct Case {
        const char* zapytanie;
        size_t rozmiar;     // request without the checksum
        size_t odpowiedz;   // answer data
    };
    const std::vector<Case> cases = {
        {"F0 5A 01", 3, 257}, {"F0 5A 02", 3, 257}, {"F0 5B", 259, 0}, {"F0 5C", 259, 0},
        {"F0 5D", 2, 338},    {"F0 5E", 2, 43},     {"F0 5F", 45, 0},  {"F0 61 0A", 3, 0},
        {"F0 62 0F", 3, 0},   {"F0 63 01", 3, 0},   {"F0 64 06", 3, 0}, {"F0 65 14", 3, 0},
        {"F0 66 01", 3, 0},   {"F0 67 02", 3, 0},   {"F0 68 01", 3, 0}, {"F0 69 00", 3, 25},
        {"F0 6A 00 07", 4, 0}, {"F0 6A 01 07", 4, 0}, {"F0 6B 00", 3, 1}, {"F0 6C 01", 3, 0},
        {"F0 6D 01", 3, 0},   {"F0 6E 00", 3, 5},   {"F0 4D 07", 3, 0}, {"F0 01 01", 3, 80},
    };
    // All cases run in order on one simulator, so each write lands on the state left by the cases
    // before it. The settings checks after the loop depend on that.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zapytanie);
        const Bytes zapytanie = Hex(c.zapytanie);
        EXPECT_EQ(AnswerData(Exchange(Request(zapytanie, c.rozmiar)), zapytanie[1]).size(), c.odpowiedz);
    }
    // The sum is zero only if no case was refused as an unknown command or for its checksum.
    EXPECT_EQ(sim.GetCounters().unknown + sim.GetCounters().badChecksum, 0u);
    EXPECT_EQ(sim.Image()[kSettings + 1054], 0x7F) << "99, 102, 104, 108, 109 and 77's two bits";
    EXPECT_EQ(sim.Image()[kSettings + 1065], 7);
}

TEST_F(SimulatedControllerV7Test, TheLiveFramesWalkTheBlocksAndTheMapsLearnThem) {
    // 58 frames over 57 blocks, so the last frame wraps back to block 0. Byte 56 is 0xC0 | block;
    // block 5 gives 0xC5.
    for (unsigned blok = 0; blok < 58; ++blok) {
        const Bytes dane = AnswerData(Exchange(Request(Hex("F0 01 01"))), 0x01);
        ASSERT_EQ(dane.size(), 80u);
        const unsigned oczekiwany = blok % 57;
        EXPECT_EQ(dane[56], 0xC0 | oczekiwany);
        // Each block covers four cells. The frame carries the petrol map's first cell (block * 4)
        // and the gas map's last cell (block * 4 + 3).
        EXPECT_EQ(dane[57], sim.PetrolMap3D()[oczekiwany * 4]);
        EXPECT_EQ(dane[64], sim.GasMap3D()[oczekiwany * 4 + 3]);
        EXPECT_EQ(dane[65], 0xFF);
    }
    // Cell 0 learnt, cell 4 not: the map read carries what was learnt.
    Exchange(Request(Hex("F0 2A 01")));  // clear the petrol map
    // After 58 frames the walk stands at block 58 % 57 = 1. So only cells 4 to 7 are relearnt, and
    // cell 0 stays cleared.
    Exchange(Request(Hex("F0 01 01")));  // block 1: cells 4 to 7 learnt again
    const Bytes mapa = AnswerData(Exchange(Request(Hex("F0 5A 01"))), 0x5A);
    ASSERT_EQ(mapa.size(), 257u);
    EXPECT_EQ(mapa[0], 0xF0);
    // Map cells start at answer data byte 29, so cell 4 is byte 33.
    EXPECT_EQ(mapa[29 + 4], sim.PetrolMap3D()[4]);
    EXPECT_EQ(mapa[29], 0);

    // The petrol map stops collecting and the gas map continues. The next frame is block 2.
    sim.SetCollecting3D(false, true);
    const Bytes dane = AnswerData(Exchange(Request(Hex("F0 01 01"))), 0x01);
    EXPECT_EQ(dane[56], 0x82) << "block 2, only the gas map collected";
    EXPECT_EQ(dane[65], 0xAA) << "the petrol map's cells 8 to 11 stay unlearnt";
}

TEST_F(SimulatedControllerV7Test, AMapWrittenIsReadBack) {
    Bytes zapis = Hex("F0 5C");
    // The write is padded with zeros to the 257 data bytes a map read returns.
    zapis.resize(2 + 257, 0);
    zapis[2 + 28] = 0x08;  // cell 227
    zapis[2 + 29 + 227] = 99;
    Exchange(Request(zapis));
    // The map written with 0x5C is read back through 0x5A 02.
    const Bytes mapa = AnswerData(Exchange(Request(Hex("F0 5A 02"))), 0x5A);
    EXPECT_EQ(mapa[28], 0x08);
    EXPECT_EQ(mapa[29 + 227], 99);
    EXPECT_EQ(mapa[29], 0);
}

}  // namespace
