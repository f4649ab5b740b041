// The simulated controller as a generation-11 controller, in both image lengths: the
// information area without its registered-error list, the requests of commands 126 to 131 and
// 180 to 182 with the lengths written here from the protocol, and where each write lands.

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

// The settings start 40 bytes earlier than generation 7's 339, as the last test shows.
constexpr size_t kSettings = 299;  // settings byte k is read-answer data byte 299 + k

// The parameter picks the image: true the shorter, 1533 bytes, and false the longer, 1534.
class SimulatedControllerV11Test : public ::testing::TestWithParam<bool> {
protected:
    SimulatedControllerV11Test() {
        // The length is chosen before the generation; the choice survives a switch to generation 7
        // and back, as the last test checks.
        sim.SetShorterImage(GetParam());
        sim.SetFirmwareVersion(11, 2);
    }
    Bytes Exchange(const Bytes& request) {
        sim.Receive(request);
        return sim.TakeOutput();
    }
    bool Krotszy() const { return GetParam(); }
    platform::ManualClock clock;
    SimulatedControllerV2 sim;
};

TEST_P(SimulatedControllerV11Test, ReadsCarryTheImageOfItsLength) {
    // 299 bytes ahead of the settings plus 1234 or 1235 settings bytes, the lengths the
    // settings-write test sends.
    const size_t obraz = Krotszy() ? 1533 : 1534;
    // F0 0C 01 is unknown to the default generation-2 simulator, yet here it reads the image like
    // the other three.
    for (const char* odczyt : {"F0 0C 00", "F0 0C 01", "F0 05 00", "F0 26"}) {
        SCOPED_TRACE(odczyt);
        const Bytes zapytanie = Hex(odczyt);
        const Bytes dane = AnswerData(Exchange(Request(zapytanie)), zapytanie[1]);
        ASSERT_EQ(dane.size(), obraz);
        EXPECT_EQ(dane[0], 11);
        EXPECT_EQ(dane[1], 2);
        EXPECT_EQ(dane[11], Krotszy() ? 2 : 0) << "the image variant in the firmware information";
        EXPECT_EQ(dane[297], 0x5A) << "the start connection code keeps its place";
        EXPECT_EQ(dane[kSettings + 1], 0x03) << "four cylinders, the image's byte 1, right after the area";
        // The default bytes that command 129 (F0 81 D3 88 FA) overwrites in the next test.
        EXPECT_EQ(Bytes(dane.begin() + kSettings + 1231, dane.begin() + kSettings + 1234), Hex("88 C6 FA"));
    }
    EXPECT_EQ(AnswerData(Exchange(Request(Hex("F0 01 01"))), 0x01).size(), 78u);
    EXPECT_EQ(sim.GetCounters().unknown + sim.GetCounters().badChecksum, 0u);
}

TEST_P(SimulatedControllerV11Test, CommandsAnswerWithTheirLengthsAndLandWhereTheyBelong) {
    struct Case {
        const char* zapytanie;
        size_t rozmiar;     // request without the checksum
        size_t odpowiedz;   // answer data
    };
    sim.ReservedByteFlags() = 0x02;
    sim.LambdaEmulationMap()[155] = 0x66;
    // rozmiar pads each request with zeros before its sum: F0 B4 01 becomes 158 bytes, with the 01
    // first among 156 data bytes.
    const std::vector<Case> cases = {
        {"F0 7E 01", 3, 0},          {"F0 7F 2A", 3, 0},  {"F0 80 00", 3, 1},   {"F0 81 D3 88 FA", 5, 0},
        {"F0 82 00", 3, 96},         {"F0 83 05", 3, 0},  {"F0 B4 01", 158, 0}, {"F0 B5 00", 3, 156},
        {"F0 B6 80 81", 28, 0},      {"F0 4A 6A", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zapytanie);
        const Bytes zapytanie = Hex(c.zapytanie);
        EXPECT_EQ(AnswerData(Exchange(Request(zapytanie, c.rozmiar)), zapytanie[1]).size(), c.odpowiedz);
    }
    EXPECT_EQ(sim.GetCounters().unknown + sim.GetCounters().badChecksum, 0u);
    const unsigned char* ustawienia = sim.Settings();
    // Command 126's write shows in bit 0x20 of settings byte 1227.
    EXPECT_EQ(ustawienia[1227] & 0x20, 0x20) << "126";
    EXPECT_EQ(ustawienia[1228], 0x2A) << "127";
    EXPECT_EQ(Bytes(ustawienia + 1231, ustawienia + 1234), Hex("D3 88 FA")) << "129";
    EXPECT_EQ(ustawienia[941], 0x6A) << "74";
    // Petrol adding 5 comes from F0 83 05; map entry 0 takes the B4 request's first data byte, 01.
    EXPECT_EQ(sim.PetrolAdding(), 5);
    EXPECT_EQ(sim.LambdaEmulationMap()[0], 0x01);
    EXPECT_EQ(sim.LambdaEmulationSettings()[0], 0x80);
    EXPECT_EQ(sim.LambdaEmulationSettings()[1], 0x81);
    // Command 128 reads back the reserved flags set to 0x02 before the cases ran.
    const Bytes flagi = AnswerData(Exchange(Request(Hex("F0 80 00"))), 0x80);
    EXPECT_EQ(flagi, Hex("02"));
    if (!Krotszy()) {
        EXPECT_EQ(sim.Image().back(), 5) << "the longer image reads petrol adding back";
    }
}

TEST_P(SimulatedControllerV11Test, TheSettingsWriteFillsTheImageButNotPetrolAdding) {
    const size_t ustawienia = Krotszy() ? 1234 : 1235;
    // Petrol adding is set to 9 before the settings write, so the write can be seen to leave it
    // alone.
    Exchange(Request(Hex("F0 83 09")));
    Bytes zapis = Hex("F0 1A");
    for (size_t k = 0; k < ustawienia; ++k) zapis.push_back(static_cast<unsigned char>(k * 7));
    // In the longer image the request's last settings byte is 0, yet settings byte 1234 reads 9
    // afterwards: that byte follows petrol adding, not the write.
    if (!Krotszy()) zapis.back() = 0;  // the closing literal
    const Bytes odpowiedz = Exchange(Request(zapis));
    EXPECT_EQ(AnswerData(odpowiedz, 0x1A).size(), 0u);
    // 1233 × 7 = 8631, which as a byte is 183.
    EXPECT_EQ(sim.Settings()[1233], static_cast<unsigned char>(1233 * 7));
    EXPECT_EQ(sim.Settings()[0], 0);
    EXPECT_EQ(sim.PetrolAdding(), 9);
    if (!Krotszy()) {
        EXPECT_EQ(sim.Settings()[1234], 9);
    }
    EXPECT_EQ(sim.GetCounters().unknown + sim.GetCounters().badChecksum, 0u);
}

TEST_P(SimulatedControllerV11Test, BackToAnEarlierGenerationTheErrorListReturns) {
    sim.SetFirmwareVersion(7, 0);
    ASSERT_EQ(sim.Image().size(), SimulatedControllerV2::kImageSizeV7);
    EXPECT_EQ(sim.Image()[299], 0xFF);
    EXPECT_EQ(sim.Image()[11], 0);
    EXPECT_EQ(sim.Image()[339 + 1], 0x03) << "the settings back at 339";
    sim.SetFirmwareVersion(11, 0);
    EXPECT_EQ(sim.Image().size(), Krotszy() ? 1533u : 1534u);
}

INSTANTIATE_TEST_SUITE_P(Obrazy, SimulatedControllerV11Test, ::testing::Bool(),
                         [](const auto& param_info) { return param_info.param ? std::string("Shorter") : std::string("Longer"); });

}  // namespace
