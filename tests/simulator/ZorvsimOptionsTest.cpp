/*
 * Checks zorvsim's command-line handling: ParseOptions fills an Options and returns an empty
 * string on success, or a message on refusal; ApplyOptions then configures a
 * SimulatedControllerV2, and Describe names what the device has become. The tests drive this path
 * from start to finish, parse then apply then send requests, and compare the device's replies, its
 * image bytes, its role and its description. Refused argument lists must leave Options unchanged,
 * and options that apply only to the controller and the loader are refused for the other roles.
 */
#include "zorvsim/Options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RamkiTestowe.h"
#include "platform/Clock.h"
#include "support/Hex.h"

using testsupport::SimulatedControllerV2;
using Role = SimulatedControllerV2::Role;

namespace {

// For refused rows, only `name`, `args` and `error` are read; the other fields are placeholders.
struct OptionsRow {
    const char* name;
    std::vector<std::string> args;
    const char* error;  // part of the message; "" for good arguments
    Role role;
    // -1 stands for an empty optional. `minor` uses the same encoding, and 0 means unset for
    // `lateMs` and `baud`.
    int generation;     // -1: not given
    int minor;
    unsigned lateMs;
    unsigned baud;
};

TEST(ZorvsimOptions, ReadsRolesVersionsAndLineSettingsAndRefusesTheRest) {
    const std::vector<OptionsRow> rows = {
        {"nothing: a generation-2 controller", {}, "", Role::Controller, -1, -1, 0, 0},
        {"loader", {"--role", "loader"}, "", Role::Loader, -1, -1, 0, 0},
        {"other device", {"--role", "other"}, "", Role::OtherDevice, -1, -1, 0, 0},
        {"57600-baud line", {"--role", "family57600", "--baud", "57600"}, "", Role::OtherFamily, -1, -1, 0, 57600},
        {"controller of generation 11", {"--generation", "11"}, "", Role::Controller, 11, -1, 0, 0},
        {"generation 11 with the shorter image", {"--shorter-image", "--generation", "11"}, "", Role::Controller, 11, -1, 0, 0},
        {"shorter image for the other device", {"--role", "other", "--shorter-image"}, "controller and the loader only", Role::Controller, -1, -1, 0, 0},
        {"a loader-table version", {"--role", "controller", "--generation", "10", "--minor", "4"}, "", Role::Controller, 10, 4, 0, 0},
        {"newer generation, late", {"--generation", "12", "--late", "30"}, "", Role::Controller, 12, -1, 30, 0},
        {"loader that starts generation 5", {"--role", "loader", "--generation", "5"}, "", Role::Loader, 5, -1, 0, 0},
        {"unknown role", {"--role", "display"}, "unknown role \"display\"", Role::Controller, -1, -1, 0, 0},
        {"role without a value", {"--role"}, "--role needs a value", Role::Controller, -1, -1, 0, 0},
        {"generation above 255", {"--generation", "256"}, "0 to 255", Role::Controller, -1, -1, 0, 0},
        {"negative generation", {"--generation", "-1"}, "0 to 255", Role::Controller, -1, -1, 0, 0},
        {"generation with text", {"--generation", "2x"}, "0 to 255", Role::Controller, -1, -1, 0, 0},
        {"generation for the other device", {"--role", "other", "--generation", "3"}, "controller and the loader only", Role::Controller, -1, -1, 0, 0},
        {"minor for the 57600-baud line", {"--minor", "1", "--role", "family57600"}, "controller and the loader only", Role::Controller, -1, -1, 0, 0},
        {"baud 0", {"--baud", "0"}, "--baud", Role::Controller, -1, -1, 0, 0},
        {"unknown option", {"--fast"}, "bad argument \"--fast\"", Role::Controller, -1, -1, 0, 0},
    };
    for (const OptionsRow& row : rows) {
        SCOPED_TRACE(row.name);
        zorvsim::Options options;
        // The 777 sentinel shows whether a refused parse wrote to the Options at all.
        options.lateMs = 777;  // left alone when the arguments are refused
        const std::string error = zorvsim::ParseOptions(row.args, options);
        if (*row.error) {
            // Only part of the message is matched, so the rest of its wording can change freely.
            EXPECT_NE(error.find(row.error), std::string::npos) << error;
            EXPECT_EQ(options.lateMs, 777u);
            continue;
        }
        EXPECT_EQ(error, "");
        EXPECT_EQ(options.role, row.role);
        // An absent optional is compared as -1 to match the table's encoding.
        EXPECT_EQ(options.generation.has_value() ? static_cast<int>(*options.generation) : -1, row.generation);
        EXPECT_EQ(options.minor.has_value() ? static_cast<int>(*options.minor) : -1, row.minor);
        EXPECT_EQ(options.lateMs, row.lateMs);
        EXPECT_EQ(options.baud, row.baud);
    }
}

TEST(ZorvsimOptions, AppliedOptionsMakeTheDeviceAnswerAsAsked) {
    platform::ManualClock clock;
    zorvsim::Options options;
    ASSERT_EQ(zorvsim::ParseOptions({"--generation", "9", "--minor", "1"}, options), "");
    SimulatedControllerV2 device;
    zorvsim::ApplyOptions(options, device);
    EXPECT_EQ(zorvsim::Describe(device), "generation-9 controller (firmware 9.1)");
    device.Receive(testsupport::Hex("F0 0C 00 FC"));
    const auto reply = device.TakeOutput();
    // Generation 9 uses generation 8's 1567-byte image, framed as 1572 bytes with the firmware
    // version 9.1 in bytes 4 and 5.
    ASSERT_EQ(reply.size(), 1572u) << "generation 9 holds generation 8's image";
    EXPECT_EQ(testsupport::ToHex({reply.begin(), reply.begin() + 6}), "F0 06 24 0C 09 01");
    // The tool's controller hands over to its loader for a firmware transfer.
    device.Receive(testsupport::Hex("F0 08 08 00"));
    EXPECT_EQ(device.TakeOutput().size(), 20u);
    EXPECT_EQ(device.GetRole(), Role::Loader);
    EXPECT_EQ(zorvsim::Describe(device), "controller in its loader");

    // Generation 4 answers with its own longer image, and its OBD adapter with its freeze frame.
    zorvsim::Options four;
    ASSERT_EQ(zorvsim::ParseOptions({"--generation", "4"}, four), "");
    SimulatedControllerV2 v4;
    zorvsim::ApplyOptions(four, v4);
    EXPECT_EQ(zorvsim::Describe(v4), "generation-4 controller (firmware 4.3)");
    v4.Receive(testsupport::Hex("F0 0C 00 FC"));
    // The first 17 characters of the hex string cover the first six bytes: the header plus version
    // 4.3.
    EXPECT_EQ(testsupport::ToHex(v4.TakeOutput()).substr(0, 17), "F0 05 47 0C 04 03");
    v4.Receive(testsupport::Hex("F0 52 08 00 00 01 20 03 00 31 00 00 9F"));
    // The whole answer to this request is compared byte for byte.
    EXPECT_EQ(testsupport::ToHex(v4.TakeOutput()), "F0 00 0C 52 00 B1 01 BE 1F A8 13 98");

    // Generation 11 answers with its own image, one byte shorter when asked, and says so.
    for (bool krotszy : {false, true}) {
        SCOPED_TRACE(krotszy);
        zorvsim::Options eleven;
        std::vector<std::string> args = {"--generation", "11"};
        if (krotszy) args.push_back("--shorter-image");
        ASSERT_EQ(zorvsim::ParseOptions(args, eleven), "");
        EXPECT_EQ(eleven.shorterImage, krotszy);
        SimulatedControllerV2 v11;
        zorvsim::ApplyOptions(eleven, v11);
        v11.Receive(testsupport::Hex("F0 0C 00 FC"));
        const auto odpowiedz = v11.TakeOutput();
        ASSERT_EQ(odpowiedz.size(), krotszy ? 1538u : 1539u);
        // Byte 15 holds the board version: 2 for the shorter image, 0 otherwise.
        EXPECT_EQ(odpowiedz[15], krotszy ? 2 : 0);
    }

    // Without a version the image keeps its own (2.3).
    SimulatedControllerV2 plain;
    // Default Options applied to the device leave the image's own version bytes, 2 and 3, in
    // place.
    zorvsim::ApplyOptions(zorvsim::Options{}, plain);
    EXPECT_EQ(plain.Image()[0], 2);
    EXPECT_EQ(plain.Image()[1], 3);
}

}  // namespace

// A standing engine's frames say it stands in every generation's layout: not running, 0 rpm,
// on petrol, no gas injector working, no injection, and from generation 4 no load and 0 rpm
// from the car; the ignition stays on. A running one idles on gas at 850 rpm.
TEST(ZorvsimOptions, TheEngineStopsOnlyWhenAsked) {
    // Byte offsets into the live-data answer, which differ between generation layouts.
    struct Uklad {
        const char* generation;
        size_t size;
        size_t load;    // 0: not in the frame
        // The value is read as low + 256 * high. For 850 rpm the car reports 3400, which is 48 0D.
        size_t obdRpm;  // two bytes, low first
    };
    const Uklad uklady[] = {
        {"2", 68, 0, 0}, {"4", 81, 68, 75}, {"6", 81, 68, 75}, {"7", 80, 66, 73}, {"11", 78, 62, 69},
    };
    for (const Uklad& u : uklady)
        for (bool stopped : {false, true}) {
            SCOPED_TRACE(std::string("generation ") + u.generation + (stopped ? " stopped" : " running"));
            std::vector<std::string> args = {"--generation", u.generation};
            if (stopped) args.push_back("--engine-stopped");
            zorvsim::Options options;
            ASSERT_EQ(zorvsim::ParseOptions(args, options), "");
            platform::ManualClock clock;
            SimulatedControllerV2 device;
            zorvsim::ApplyOptions(options, device);
            // The live-data answer is pulled out of the device's output for command 0x01 and
            // checked against the layout.
            device.Receive(simtest::Request(testsupport::Hex("F0 01 01")));
            const testsupport::Bytes live = simtest::AnswerData(device.TakeOutput(), 0x01);
            ASSERT_EQ(live.size(), u.size);
            EXPECT_EQ((live[1] & 0x04) != 0, !stopped) << "the engine runs";
            EXPECT_EQ(live[1] & 0x01, 0x01) << "the ignition is on";
            // Engine speed is split into hundreds and ones: 850 rpm is 8 and 50.
            EXPECT_EQ(live[38] * 100 + live[39], stopped ? 0 : 850) << "engine speed (hundreds, then ones)";
            EXPECT_EQ((live[2] & 0x01) != 0, !stopped) << "on gas";
            EXPECT_EQ(live[4] != 0, !stopped) << "gas injectors working";
            // Bytes 6 to 37 hold the injection times. Any non-zero byte counts as injection.
            EXPECT_EQ(std::any_of(live.begin() + 6, live.begin() + 38, [](unsigned char b) { return b != 0; }),
                      !stopped)
                << "injection times";
            // The generation-2 layout has no load or OBD speed fields, so the check stops at the
            // common fields.
            if (!u.load) continue;
            EXPECT_EQ(live[u.load], stopped ? 0 : 35) << "load";
            EXPECT_EQ(live[u.obdRpm] + 256 * live[u.obdRpm + 1], stopped ? 0 : 850 * 4) << "the car's engine speed";
        }
}

TEST(ZorvsimOptions, TheModelGoesIntoBothIdentificationCopies) {
    struct Przypadek {
        const char* name;
        std::vector<std::string> args;
        std::string error;  // part of the refusal, empty when accepted
        // Refused rows use -1 and never reach the image check.
        int model;          // image bytes 9 and 21 after applying
    };
    const Przypadek rows[] = {
        {"default keeps the image's model 3", {"--generation", "4"}, "", 3},
        {"model 6 carries the OBD adapter", {"--generation", "4", "--model", "6"}, "", 6},
        {"out of range", {"--model", "256"}, "--model takes a number", -1},
        {"missing value", {"--model"}, "needs a value", -1},
    };
    for (const Przypadek& row : rows) {
        SCOPED_TRACE(row.name);
        zorvsim::Options options;
        const std::string error = zorvsim::ParseOptions(row.args, options);
        if (!row.error.empty()) {
            EXPECT_NE(error.find(row.error), std::string::npos) << error;
            continue;
        }
        ASSERT_EQ(error, "");
        SimulatedControllerV2 device;
        zorvsim::ApplyOptions(options, device);
        // `at` throws on an image shorter than 22 bytes instead of reading past its end.
        EXPECT_EQ(device.Image().at(9), row.model);
        EXPECT_EQ(device.Image().at(21), row.model);
    }
}

// A link cut between two requests: the named request is still answered, nothing after it.
TEST(ZorvsimOptions, SilentAfterAnswersTheNamedRequestAndNothingMore) {
    SimulatedControllerV2 probe;
    probe.Receive(testsupport::Hex("F0 0C 00 FC"));
    ASSERT_FALSE(probe.Log().empty());
    // The name is read from a probe device's log after one request, so the test uses whatever name
    // the simulator gives that request rather than a fixed string.
    const std::string name = probe.Log().back();

    zorvsim::Options options;
    ASSERT_EQ(zorvsim::ParseOptions({"--generation", "7", "--silent-after", name}, options), "");
    EXPECT_EQ(options.silentAfter, name);
    SimulatedControllerV2 device;
    zorvsim::ApplyOptions(options, device);
    device.Receive(testsupport::Hex("F0 0C 00 FC"));
    EXPECT_FALSE(device.TakeOutput().empty()) << "the named request is answered";
    // The same request sent again gets no answer, because the device falls silent after the named
    // request.
    device.Receive(testsupport::Hex("F0 0C 00 FC"));
    EXPECT_TRUE(device.TakeOutput().empty()) << "and then nothing";

    zorvsim::Options refused;
    // `--silent-after` with no value is refused.
    EXPECT_NE(zorvsim::ParseOptions({"--silent-after"}, refused).find("needs a value"), std::string::npos);
}
