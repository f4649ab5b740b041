// The simulated controller as a generation-5, -6 and -7 controller: their longer
// settings, the commands they add and the calibration answer of generation 6, checked against
// lengths and positions written here from the protocol, independently of the simulator's tables.

#include <gtest/gtest.h>

#include <string>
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
using simtest::Sum;

// The image and every read answer start the settings at this offset. For generation 6 the image is
// 339 + 1011 = 1350 bytes, and a read answer is 1355 bytes.
constexpr size_t kSettings = 339;  // settings byte k is image and read-answer data byte 339 + k

// One parameter per generation: the firmware major and the length of its settings block.
struct Generacja {
    unsigned char major;
    size_t ustawienia;  // settings bytes
};
const std::vector<Generacja> kGeneracje = {{5, 1008}, {6, 1011}, {7, 1090}};

class SimulatedControllerV56Test : public ::testing::TestWithParam<Generacja> {
protected:
    // The firmware version must be set before any exchange, since it selects the lengths checked
    // below. Each TEST_P builds a fresh fixture.
    SimulatedControllerV56Test() { sim.SetFirmwareVersion(GetParam().major, 4); }

    // Feeds one whole frame to the simulator and takes what it queued. The result is empty when
    // the simulator stays silent.
    Bytes Exchange(const Bytes& request) {
        sim.Receive(request);
        return sim.TakeOutput();
    }

    platform::ManualClock clock;
    SimulatedControllerV2 sim;
};

TEST_P(SimulatedControllerV56Test, ReadsAndTheSettingsWriteCarryTheLongerSettings) {
    // The image length, the base that all four read answers are measured from. For generation 5 it
    // is 339 + 1008 = 1347, so the answers are 1352 bytes.
    const size_t obraz = kSettings + GetParam().ustawienia;
    EXPECT_EQ(sim.Tables(), GetParam().major);
    for (const char* odczyt : {"F0 0C 00", "F0 0C 01", "F0 05 00"}) {
        const Bytes odpowiedz = Exchange(Request(Hex(odczyt), 3));
        EXPECT_EQ(odpowiedz.size(), obraz + 5) << odczyt;
    }
    EXPECT_EQ(Exchange(Request(Hex("F0 26"), 2)).size(), obraz + 5);

    Bytes zapis = Hex("F0 1A");
    // Byte i is i * 7 cut to a byte, so neighbouring positions hold different values. Settings
    // byte 1006 gets 7042 % 256 = 0x82.
    for (size_t i = 0; i < GetParam().ustawienia; ++i) zapis.push_back(static_cast<unsigned char>(i * 7));
    const Bytes zapytanie = Request(zapis, zapis.size());
    ASSERT_EQ(zapytanie.size(), GetParam().ustawienia + 3);  // 1011 and 1014 bytes
    // A five-byte answer is an acknowledgement carrying no data.
    EXPECT_EQ(Exchange(zapytanie).size(), 5u);
    // Checks the first byte, byte 1006 and the last byte, which sits at a different offset in each
    // generation.
    for (size_t k : {size_t{0}, size_t{1006}, GetParam().ustawienia - 1})
        EXPECT_EQ(sim.Image()[kSettings + k], static_cast<unsigned char>(k * 7)) << k;
}

TEST_P(SimulatedControllerV56Test, Command85WritesTheAdaptationThreshold) {
    // Command 0x55 is 85. The last answer byte is the low byte of the sum before it: 0xF0 + 0x05 +
    // 0x55 = 0x14A, giving 0x4A.
    EXPECT_EQ(Exchange(Request(Hex("F0 55 13"), 3)), Hex("F0 00 05 55 4A"));
    EXPECT_EQ(sim.Image()[kSettings + 1007], 0x13);
}

// Names the instances Generation5, Generation6 and Generation7 from the major.
INSTANTIATE_TEST_SUITE_P(Generacje, SimulatedControllerV56Test, ::testing::ValuesIn(kGeneracje),
                         [](const auto& param_info) { return "Generation" + std::to_string(param_info.param.major); });

class SimulatedControllerV6Test : public ::testing::Test {
protected:
    SimulatedControllerV6Test() { sim.SetFirmwareVersion(6, 0); }
    Bytes Exchange(const Bytes& request) {
        sim.Receive(request);
        return sim.TakeOutput();
    }
    platform::ManualClock clock;
    SimulatedControllerV2 sim;
};

TEST_F(SimulatedControllerV6Test, Commands88And89WriteTheEmulationAndTheTargetTrims) {
    // The flags byte is captured first, so only its bit 7 is checked to change.
    const unsigned char flagi = sim.Image()[kSettings + 291];
    // Command 0x58 (88) stores its first byte at settings byte 1008. The top bit of its second
    // byte sets bit 7 of settings byte 291.
    EXPECT_EQ(Exchange(Request(Hex("F0 58 7B 80"), 4)).size(), 5u);
    EXPECT_EQ(sim.Image()[kSettings + 1008], 0x7B);
    EXPECT_EQ(sim.Image()[kSettings + 291], flagi | 0x80);
    Exchange(Request(Hex("F0 58 7B 00"), 4));
    // A second byte of 0x00 clears bit 7 and leaves the other bits as they were.
    EXPECT_EQ(sim.Image()[kSettings + 291], flagi & 0x7F);

    // Command 0x59 (89) stores its two bytes at settings bytes 1009 and 1010.
    EXPECT_EQ(Exchange(Request(Hex("F0 59 80 87"), 4)).size(), 5u);
    EXPECT_EQ(sim.Image()[kSettings + 1009], 0x80);
    EXPECT_EQ(sim.Image()[kSettings + 1010], 0x87);
}

TEST_F(SimulatedControllerV6Test, TheCalibrationsEndIsAnsweredWithTheTargetTrims) {
    // The trims are written first, so the calibration answer carries known values.
    Exchange(Request(Hex("F0 59 80 87"), 4));
    const Bytes odpowiedz = Exchange(Request(Hex("F0 02 01 02 03 04 05"), 7));
    // The final 0x00 is the checksum: 0xF0 + 0x07 + 0x02 + 0x80 + 0x87 = 0x200, and its low byte
    // is 0x00.
    EXPECT_EQ(odpowiedz, Hex("F0 00 07 02 80 87 00"));
}

TEST_F(SimulatedControllerV6Test, Generation5HasNoCommand88) {
    // The same simulator is switched to generation 5. There 0x58 gets no answer and is counted as
    // unknown.
    sim.SetFirmwareVersion(5, 0);
    EXPECT_TRUE(Exchange(Request(Hex("F0 58 7B 80"), 4)).empty());
    EXPECT_EQ(sim.GetCounters().unknown, 1u);
}

}  // namespace
