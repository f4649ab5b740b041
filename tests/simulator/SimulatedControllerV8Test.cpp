// The simulated controller as a generation-8 controller: commands 111 to 124 with the lengths
// written here from the protocol, where their settings land in the 1228-byte block, and the
// calibration's end with the manifold pressure last.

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

constexpr size_t kSettings = 339;

class SimulatedControllerV8Test : public ::testing::Test {
protected:
    SimulatedControllerV8Test() { sim.SetFirmwareVersion(8, 9); }
    Bytes Exchange(const Bytes& request) {
        sim.Receive(request);
        return sim.TakeOutput();
    }
    platform::ManualClock clock;
    SimulatedControllerV2 sim;
};

TEST_F(SimulatedControllerV8Test, CommandsAnswerWithTheirLengthsAndStoreWhereTheBlockHoldsThem) {
    struct Case {
        const char* zapytanie;
        size_t rozmiar;    // request without the checksum
        size_t odpowiedz;  // answer data
        size_t bajt;       // settings byte that holds what it writes, 0: none
        unsigned char wartosc;
    };
    const std::vector<Case> cases = {
        {"F0 6F 00", 3, 96, 0, 0},       {"F0 70 40", 3, 0, 1055, 0x40},   {"F0 73 81", 138, 0, 1090, 0x81},
        {"F0 74 00", 3, 0, 1227, 0x02},  {"F0 75 00", 3, 0, 1227, 0x00},   {"F0 76 00", 3, 5, 0, 0},
        {"F0 77 01", 3, 0, 1227, 0x04},  {"F0 78", 98, 0, 0, 0},           {"F0 79 01", 3, 1, 0, 0},
        {"F0 7A 00", 3, 1, 0, 0},        {"F0 7B 19 28 14", 5, 0, 1062, 0x19}, {"F0 7C 01", 3, 0, 1227, 0x14},
        {"F0 01 01", 3, 80, 0, 0},       {"F0 0C 01", 3, 1567, 0, 0},      {"F0 26", 2, 1567, 0, 0},
        {"F0 1A", 1230, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zapytanie);
        const Bytes zapytanie = Hex(c.zapytanie);
        EXPECT_EQ(AnswerData(Exchange(Request(zapytanie, c.rozmiar)), zapytanie[1]).size(), c.odpowiedz);
        if (c.bajt) {
            EXPECT_EQ(sim.Image()[kSettings + c.bajt], c.wartosc);
        }
    }
    EXPECT_EQ(sim.GetCounters().unknown + sim.GetCounters().badChecksum, 0u);
}

TEST_F(SimulatedControllerV8Test, FlagsMapsAndCalibrationGoBackAsStored) {
    Exchange(Request(Hex("F0 74 01")));
    Exchange(Request(Hex("F0 7C 01")));
    EXPECT_EQ(AnswerData(Exchange(Request(Hex("F0 7A 00"))), 0x7A), Hex("13")) << "auto stop, hot start, valve off";

    Bytes mapa = Hex("F0 78");
    for (unsigned char i = 0; i < 96; ++i) mapa.push_back(i);
    Exchange(Request(mapa));
    const Bytes odczyt = AnswerData(Exchange(Request(Hex("F0 6F 00"))), 0x6F);
    EXPECT_EQ(odczyt, Bytes(mapa.begin() + 2, mapa.end()));

    sim.Characteristics() = {0x01, 0x00, 0x00, 0x00, 0x80};
    EXPECT_EQ(AnswerData(Exchange(Request(Hex("F0 76 00"))), 0x76), Hex("01 00 00 00 80"));

    const Bytes trymy = AnswerData(Exchange(Request(Hex("F0 02 0A 1E 78 19 3C 23"))), 0x02);
    EXPECT_EQ(trymy.size(), 2u);
    EXPECT_EQ(sim.Image()[kSettings + 15], 0x0A);
    EXPECT_EQ(sim.Image()[kSettings + 19], 0x3C);
    EXPECT_EQ(sim.Image()[kSettings + 1226], 0x23);
}

// A block whose kind (bits 1 and 0) is 2 reports the assistant as the controller stores it,
// raw as settings byte 1054 (0x20) and command 77 (0x04) have it, instead of the map flags:
// the live frames and the settings never tell the PC two different things.
TEST_F(SimulatedControllerV8Test, TheAssistantBlockReportsTheStoredAssistant) {
    struct Case {
        const char* nazwa;
        const char* przelaczniki;  // command 77
        unsigned char bajt1054;
        unsigned char naglowekRodzaju2;
    };
    const std::vector<Case> cases = {
        {"raw 0: the assistant on", "F0 4D 02", 0x01, 0x00},
        {"raw 1: the assistant off", "F0 4D 06", 0x21, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Exchange(Request(Hex(c.przelaczniki)));
        EXPECT_EQ(sim.Image()[kSettings + 1054], c.bajt1054);
        for (unsigned i = 0; i < 57; ++i) {
            const unsigned blok = sim.NextBlock3D();
            const Bytes dane = AnswerData(Exchange(Request(Hex("F0 01 01"))), 0x01);
            ASSERT_EQ(dane.size(), 80u);
            const unsigned char stan = (blok & 0x03) == 2 ? c.naglowekRodzaju2 : 0xC0;
            EXPECT_EQ(dane[56], stan | blok) << "block " << blok;
        }
    }
}

}  // namespace
