// The enleanment at half-sequence: a percentage byte shown and set as a switch.

#include <gtest/gtest.h>

#include <vector>

#include "generations/v11/VZPar_ZubozeniePrzyPolsekwencji.h"
#include "support/RecordingPacket.h"

using testsupport::RecordingPacket;

namespace {

// Tests a one-byte percentage parameter used as an on/off switch. SetValueAt at any index writes
// the single byte and sends once: raw 106 for any non-zero input, raw 128 for zero. Decode reads
// the stored percentage as 1.0 when it is above the tolerance and 0.0 otherwise. Each case makes
// the packet succeed before Decode, so the reading comes from the byte just written.
TEST(VZPar_ZubozeniePrzyPolsekwencji, AnyNonZeroInputSwitchesOn) {
    struct Case {
        const char* name;
        unsigned indeks;
        double wartosc;
        int surowy;
        double odczyt;  // after the next Decode
    };
    const std::vector<Case> cases = {
        {"on", 0, 1.0, 106, 1.0},
        {"off", 0, 0.0, 128, 0.0},
        {"a fraction is on", 0, 0.3, 106, 1.0},
        {"a negative is on", 0, -5.0, 106, 1.0},
        {"any index writes the one byte", 3, 1.0, 106, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPacket pakiet;
        TVZPar_ZubozeniePrzyPolsekwencji p(&pakiet);
        p.SetValueAt(c.indeks, c.wartosc);
        EXPECT_EQ(p.GetByte(0), c.surowy);
        EXPECT_EQ(pakiet.sends, 1);
        pakiet.Succeed();
        p.Decode();
        EXPECT_EQ(p.GetValue(), c.odczyt);
    }
}

TEST(VZPar_ZubozeniePrzyPolsekwencji, ReadsOnWhenThePercentageIsAboveTheTolerance) {
    struct Case {
        const char* name;
        unsigned char surowy;
        double odczyt;
    };
    // Raw 128 stores only 0.0064 percent, which is below the tolerance and reads off; raw 127
    // already reads on.
    const std::vector<Case> cases = {
        {"raw 128 is 0.0064 percent: off", 128, 0.0},
        {"raw 127 is 0.79 percent: on", 127, 1.0},
        {"raw 64 is 50 percent: on", 64, 1.0},
        {"raw 106 is 17.19 percent: on", 106, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Decoding needs no packet.
        TVZPar_ZubozeniePrzyPolsekwencji p(nullptr);
        p.SetByte(0, c.surowy);
        p.Decode();
        EXPECT_EQ(p.GetValue(), c.odczyt);
        EXPECT_EQ(p.GetValueAt(0), c.odczyt);
    }
}

}  // namespace
