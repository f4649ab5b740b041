// Clearing the current errors (command 16) in each generation's simulated controller: the
// errors go from where that generation reports them, the live frame up to generation 10 and
// the first bytes of command 130's answer in generation 11, and nothing else changes, least of
// all the values that generation 11's live frame carries where the error bytes used to be.

#include <gtest/gtest.h>

#include <algorithm>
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

// Inverted flags: every error raised.
constexpr unsigned char kAllErrors = 0x00;

TEST(SimulatedControllerKasowanieBledow, TheErrorsGoFromWhereTheGenerationReportsThemAndNothingElseChanges) {
    const struct {
        const char* name;
        unsigned char generation;
        size_t liveSize;
        bool errorsInLive;  // live bytes 46 to 48; otherwise command 130's bytes 0 to 4
    } rows[] = {
        {"generation 2: live bytes 46 to 48", 2, 68, true},
        {"generation 4: live bytes 46 to 48", 4, 81, true},
        {"generation 7: live bytes 46 to 48", 7, 80, true},
        {"generation 8: live bytes 46 to 48", 8, 80, true},
        {"generation 11: command 130, not the supply, level voltage and LED level at 46 to 48", 11, 78, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        platform::ManualClock clock;
        SimulatedControllerV2 sim;
        sim.SetFirmwareVersion(r.generation, 1);
        auto exchange = [&](const Bytes& request) {
            sim.Receive(request);
            return sim.TakeOutput();
        };
        // Bytes 40 to 55 all told apart; in generation 11 the supply 13.78 V (raw 212) at 46.
        for (size_t i = 40; i < 56; ++i) sim.LiveData()[i] = static_cast<unsigned char>(0x80 + i);
        if (r.errorsInLive) {
            sim.LiveData()[46] = kAllErrors;
            sim.LiveData()[47] = static_cast<unsigned char>(sim.LiveData()[47] & 0xF0);
            sim.LiveData()[48] = kAllErrors;
        } else {
            sim.LiveData()[46] = 212;
            std::fill_n(sim.FreezeFrame().begin(), 5, kAllErrors);
            sim.FreezeFrame()[5] = 0x03;   // one error registered
            sim.FreezeFrame()[45] = 0x01;  // a valid freeze frame
            sim.FreezeFrame()[87] = 0x77;  // its supply voltage
        }
        const Bytes live = sim.LiveData();
        const auto zamrozona = sim.FreezeFrame();

        const Bytes kasuj = Hex("F0 10 00");
        EXPECT_EQ(AnswerData(exchange(Request(kasuj)), kasuj[1]).size(), 0u);

        const Bytes odczyt = Hex("F0 01 01");
        const Bytes ramka = AnswerData(exchange(Request(odczyt)), odczyt[1]);
        ASSERT_EQ(ramka.size(), r.liveSize);
        for (size_t i = 40; i < 52; ++i) {
            const bool bladWRamce = r.errorsInLive && i >= 46 && i <= 48;
            if (!bladWRamce) {
                EXPECT_EQ(ramka[i], live[i]) << "live byte " << i;
            }
        }
        if (r.errorsInLive) {
            EXPECT_EQ(ramka[46], 0xFF) << "no error";
            EXPECT_EQ(ramka[47], live[47] | 0x0F) << "no error in the low bits; the sensor bits above as they were";
            EXPECT_EQ(ramka[48], 0xFF) << "no injector error";
        } else {
            EXPECT_EQ(ramka[46], 212) << "the supply stays 13.78 V";
            const Bytes bledy = Hex("F0 82 00");
            const Bytes odpowiedz = AnswerData(exchange(Request(bledy)), bledy[1]);
            ASSERT_EQ(odpowiedz.size(), 96u);
            EXPECT_EQ(Bytes(odpowiedz.begin(), odpowiedz.begin() + 5), Hex("FF FF FF FF FF")) << "no current error";
            EXPECT_EQ(Bytes(odpowiedz.begin() + 5, odpowiedz.end()), Bytes(zamrozona.begin() + 5, zamrozona.end()))
                << "the registered list and the freeze frame stay";
        }
        EXPECT_EQ(sim.GetCounters().unknown + sim.GetCounters().badChecksum, 0u);
    }
}

}  // namespace
