// The simulated controller as a generation-9 and a generation-10 controller: generation 8's
// image, the 8-byte answer of command 118 and the highest injector type of command 125.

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

TEST(SimulatedControllerV9V10Test, CharacteristicsAndTheHighestInjectorType) {
    struct Case {
        unsigned char major, minor;
    };
    // Each generation runs on its own simulator, built inside the loop, so settings made for one
    // case cannot reach the next.
    const std::vector<Case> cases = {{9, 0}, {10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.major));
        platform::ManualClock clock;
        SimulatedControllerV2 sim;
        sim.SetFirmwareVersion(c.major, c.minor);
        auto exchange = [&](const Bytes& request) {
            sim.Receive(request);
            return sim.TakeOutput();
        };
        EXPECT_EQ(sim.Tables(), c.major);
        // Both generations answer a read with generation 8's image length.
        EXPECT_EQ(AnswerData(exchange(Request(Hex("F0 0C 00"))), 0x0C).size(), SimulatedControllerV2::kImageSizeV8);

        sim.Characteristics() = {0x01, 0x00, 0x00, 0x00, 0x80};
        sim.CharacteristicsV9() = {0x01, 0x00, 0x80};
        // The 0x76 answer is the five bytes of Characteristics followed by the three of
        // CharacteristicsV9, eight in all.
        EXPECT_EQ(AnswerData(exchange(Request(Hex("F0 76 00"))), 0x76), Hex("01 00 00 00 80 01 00 80"));

        EXPECT_EQ(AnswerData(exchange(Request(Hex("F0 7D 00"))), 0x7D), Hex("1E")) << "30 by default";
        // Setting it to 0 shows that the 0x7D answer follows the stored value rather than a fixed
        // one.
        sim.MaxInjectorType() = 0;
        EXPECT_EQ(AnswerData(exchange(Request(Hex("F0 7D 00"))), 0x7D), Hex("00"));
        EXPECT_EQ(sim.GetCounters().unknown + sim.GetCounters().badChecksum, 0u);
    }
    // Generation 8 knows no command 125.
    platform::ManualClock clock;
    // Generation 8 runs on a separate simulator. Command 0x7D gets no output there and raises the
    // unknown counter by one.
    SimulatedControllerV2 osma;
    osma.SetFirmwareVersion(8, 9);
    osma.Receive(Request(Hex("F0 7D 00")));
    EXPECT_TRUE(osma.TakeOutput().empty());
    EXPECT_EQ(osma.GetCounters().unknown, 1u);
}

}  // namespace
