// The simulator's other roles: what each kind of device answers to the recognition probes, and
// the loader taking a firmware image in segments.

#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "support/Hex.h"
#include "simulator/SimulatedControllerV2.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::SimulatedControllerV2;
using testsupport::ToHex;
using Role = SimulatedControllerV2::Role;

namespace {

// The first probe as the recogniser writes it, carrying both the controller's request and the
// other device's request in one write; a loader answers only the controller's half.
constexpr const char* kProbe = "F0 0C 00 FC AA 0C 00 B6";         // 9600 baud
constexpr const char* kSecondProbe = "AC 00 00 04 00 00 AB 5B";   // 57600 baud
constexpr const char* kUpdateCheck = "F0 0C 01 FD";
constexpr const char* kIdentificationRequest = "F0 08 08 00";
// The loader's identification frame with the simulator's default loader block: loader 1.2 of
// 2008-03-02 20:03:00, model 3, type 0, board 0, 4 cylinders, program 1.
constexpr const char* kLoaderIdentification = "F0 00 14 08 01 02 02 03 07 D8 09 0F 14 03 00 00 04 01 00 27";

// Adds the bytes into an unsigned int and keeps only the low 8 bits, so the result is the sum
// modulo 256. For example, 272 bytes of FF add up to 69360, which leaves F0. An empty range gives
// 0.
unsigned char Sum(const unsigned char* data, size_t size) {
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) sum += data[i];
    return static_cast<unsigned char>(sum);
}

// A generation-2 answer frame, built here independently of the simulator.
Bytes Frame(unsigned char address, unsigned char command, const Bytes& data) {
    // The announced length counts the whole frame: the 4 header bytes, the data and the trailing
    // sum byte. For example, 1021 data bytes give 1026, which is written big-endian as 04 02.
    const size_t total = data.size() + 5;
    Bytes frame = {address, static_cast<unsigned char>(total >> 8), static_cast<unsigned char>(total), command};
    frame.insert(frame.end(), data.begin(), data.end());
    // The sum covers every byte before it, header included, so changing the address, length or
    // command also changes the last byte.
    frame.push_back(Sum(frame.data(), frame.size()));
    return frame;
}

// A firmware segment: 272 image bytes and their sum.
Bytes Segment(const Bytes& image, size_t index) {
    // Takes bytes [index*272, (index+1)*272) and appends their sum, giving 273 bytes. The image
    // must hold at least (index+1)*272 bytes, or the iterators run past its end.
    Bytes segment(image.begin() + static_cast<std::ptrdiff_t>(index * 272),
                  image.begin() + static_cast<std::ptrdiff_t>((index + 1) * 272));
    segment.push_back(Sum(segment.data(), segment.size()));
    return segment;
}

Bytes TestImage(size_t segments) {
    Bytes image(segments * 272);
    // Each byte depends on its position and on its segment number, so two segments never match. A
    // segment that was lost, repeated or taken out of order therefore shows up as a mismatch
    // against ReceivedFirmware.
    for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<unsigned char>(i * 7 + i / 272);
    return image;
}

// Concatenates `bytes` `times` times. An empty input, or zero times, gives an empty result, which
// is what a silent device is expected to produce.
Bytes Repeat(const Bytes& bytes, int times) {
    Bytes out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

// --- recognition ---

struct RecognitionRow {
    std::string name;
    Role role;
    bool silent;
    int major;       // firmware version written into the information area; -1 keeps 2.3
    int minor;
    const char* firstProbeReply;   // "": no reply; "image": the memory image; "other": the other device's block
    const char* secondProbeReply;  // "" or the exact bytes
};

// Builds 27 rows: generations 2 to 11, seven loader-table versions, generation 12, generation 1,
// the default controller, the loader, the other device, the 57600-baud controller, and a silent
// row for each of the four roles.
std::vector<RecognitionRow> RecognitionRows() {
    std::vector<RecognitionRow> rows;
    for (int generation = 2; generation <= 11; ++generation)
        rows.push_back({"operating controller of generation " + std::to_string(generation), Role::Controller, false, generation, 0, "image", ""});
    // Versions of the loader table answer as an operating controller does; the PC tells them apart.
    for (auto [major, minor] : std::vector<std::pair<int, int>>{{8, 0}, {8, 1}, {8, 2}, {10, 1}, {10, 2}, {10, 4}, {10, 255}})
        rows.push_back({"controller reporting " + std::to_string(major) + "." + std::to_string(minor), Role::Controller, false, major, minor, "image", ""});
    rows.push_back({"newer generation 12", Role::Controller, false, 12, 0, "image", ""});
    rows.push_back({"generation 1", Role::Controller, false, 1, 0, "image", ""});
    rows.push_back({"default controller, firmware 2.3", Role::Controller, false, -1, 0, "image", ""});
    rows.push_back({"loader", Role::Loader, false, -1, 0, kLoaderIdentification, ""});
    rows.push_back({"other device of the family", Role::OtherDevice, false, -1, 0, "other", ""});
    rows.push_back({"controller of the 57600-baud line", Role::OtherFamily, false, -1, 0, "", "AB 00 00"});
    for (Role role : {Role::Controller, Role::Loader, Role::OtherDevice, Role::OtherFamily})
        rows.push_back({"silent, role " + std::to_string(static_cast<int>(role)), role, true, -1, 0, "", ""});
    return rows;
}

// Each row gets a fresh clock and simulator from the fixture, so no state carries over between
// rows.
class RecognitionTest : public ::testing::TestWithParam<RecognitionRow> {
protected:
    platform::ManualClock clock;
    SimulatedControllerV2 sim;

    // The probe as the recogniser writes it: three times, 50 ms apart.
    Bytes ProbeThreeTimes(const char* probe) {
        for (int i = 0; i < 3; ++i) {
            // The pause comes only between writes, so the three writes span 100 ms. All replies
            // are collected once, after the third write.
            if (i > 0) clock.Advance(50);
            sim.Receive(Hex(probe));
        }
        return sim.TakeOutput();
    }
};

TEST_P(RecognitionTest, EachProbeWrittenThreeTimesIsAnsweredThreeTimesOrNever) {
    const RecognitionRow& row = GetParam();
    // Rows with major -1 leave the simulator's default firmware version, 2.3, untouched.
    if (row.major >= 0) sim.SetFirmwareVersion(static_cast<unsigned char>(row.major), static_cast<unsigned char>(row.minor));
    sim.SetRole(row.role);
    sim.SetSilent(row.silent);

    const std::string first = row.firstProbeReply;
    Bytes expected;
    if (first == "image") {
        // Generations 4 to 11 hold their longer settings images (9 and 10 generation 8's); every
        // other generation the 1021 bytes. The frame's length and its header.
        const std::pair<size_t, const char*> frame = row.major == 4   ? std::pair<size_t, const char*>{1351u, "F0 05 47 0C"}
                                                     : row.major == 5 ? std::pair<size_t, const char*>{1352u, "F0 05 48 0C"}
                                                     : row.major == 6 ? std::pair<size_t, const char*>{1355u, "F0 05 4B 0C"}
                                                     : row.major == 7 ? std::pair<size_t, const char*>{1434u, "F0 05 9A 0C"}
                                                     : row.major >= 8 && row.major <= 10 ? std::pair<size_t, const char*>{1572u, "F0 06 24 0C"}
                                                     : row.major == 11 ? std::pair<size_t, const char*>{1539u, "F0 06 03 0C"}
                                                                      : std::pair<size_t, const char*>{1026u, "F0 04 02 0C"};
        // The expected reply is built from the simulator's own image with the test's Frame. The
        // size check that follows therefore checks the image length for that generation: 1351 - 5
        // gives 1346 bytes for generation 4, and 1026 - 5 gives 1021 bytes by default.
        expected = Frame(0xF0, 0x0C, Bytes(sim.Image().begin(), sim.Image().end()));
        ASSERT_EQ(expected.size(), frame.first);
        EXPECT_EQ(ToHex(Bytes(expected.begin(), expected.begin() + 4)), frame.second);
        // The generation the PC decodes: the firmware major version, then the minor version.
        if (row.major >= 0) {
            // Bytes 4 and 5 are the first two image bytes, right after the 4-byte header.
            EXPECT_EQ(expected[4], row.major);
            EXPECT_EQ(expected[5], row.minor);
        }
    } else if (first == "other") {
        expected = Frame(0xAA, 0x0C, sim.OtherDeviceInfo());
        EXPECT_EQ(ToHex(Bytes(expected.begin(), expected.begin() + 4)), "AA 04 02 0C");
    } else if (!first.empty()) {
        expected = Hex(first);
    }
    // A device that answers must answer every one of the three writes; a silent or non-matching
    // device must produce nothing at all.
    EXPECT_EQ(ProbeThreeTimes(kProbe), Repeat(expected, 3)) << "first probe";

    // The pause puts the second probe on a quiet line after the first probe's replies.
    clock.Advance(500);
    // An empty reply string means no bytes are expected, so the three writes must also produce
    // nothing.
    const Bytes second = *row.secondProbeReply ? Hex(row.secondProbeReply) : Bytes{};
    EXPECT_EQ(ToHex(ProbeThreeTimes(kSecondProbe)), ToHex(Repeat(second, 3))) << "second probe";
    // Neither probe may switch the simulator out of its configured role.
    EXPECT_EQ(sim.GetRole(), row.role) << "probes change no role";
}

INSTANTIATE_TEST_SUITE_P(Devices, RecognitionTest, ::testing::ValuesIn(RecognitionRows()),
                         [](const ::testing::TestParamInfo<RecognitionRow>& param_info) {
                             std::string name;
                             // gtest accepts parameter names made only of letters, digits and
                             // underscores, so every other character in the row name becomes '_'.
                             for (char c : param_info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

TEST(RecognitionReplies, NearMissesOfTheProbesGoUnanswered) {
    struct Case {
        const char* name;
        Role role;
        const char* bytes;
    };
    const std::vector<Case> cases = {
        {"second probe with a wrong sum", Role::OtherFamily, "AC 00 00 04 00 00 AB 5C"},
        {"second probe cut short", Role::OtherFamily, "AC 00 00 04"},
        {"other device's probe with a wrong sum", Role::OtherDevice, "AA 0C 00 B7"},
        {"other device asked for page 1", Role::OtherDevice, "AA 0C 01 B7"},
        {"controller's probe with a wrong sum", Role::Controller, "F0 0C 00 FD"},
    };
    for (const Case& c : cases) {
        // Each case uses a fresh simulator, so a partial frame from one case cannot join with the
        // next.
        SCOPED_TRACE(c.name);
        platform::ManualClock clock;
        SimulatedControllerV2 sim;
        sim.SetRole(c.role);
        sim.Receive(Hex(c.bytes));
        // The clock advance gives any delayed answer time to appear before the output is checked.
        clock.Advance(200);
        EXPECT_TRUE(sim.TakeOutput().empty());
    }
}

TEST(RecognitionReplies, ControllerReplyCarriesTheBoardVersionAtByte15) {
    // Byte 15 of the reply is the board version, which marks the generation-11 variant.
    SimulatedControllerV2 sim;
    sim.SetFirmwareVersion(11, 0);
    sim.SetShorterImage(true);
    sim.Receive(Hex(kProbe));
    const Bytes reply = sim.TakeOutput();
    // The generation-11 image is 1534 bytes long, or 1539 bytes once framed; the shorter variant
    // is one byte less.
    ASSERT_EQ(reply.size(), 1538u) << "the shorter image";
    EXPECT_EQ(reply[15], 2);
}

TEST(RecognitionReplies, OtherDevicesBlockSetsItsReplyLength) {
    // The PC takes another device only from 20 reply bytes on; tests shorten the block to 14.
    SimulatedControllerV2 sim;
    sim.SetRole(Role::OtherDevice);
    // The block is reached through a non-const reference and shortened in place before the probe.
    // The reply is then 14 + 5 = 19 bytes, with the length field set to match.
    sim.OtherDeviceInfo().assign(14, 0x11);
    sim.Receive(Hex(kProbe));
    const Bytes reply = sim.TakeOutput();
    EXPECT_EQ(reply.size(), 19u);
    EXPECT_EQ(reply, Frame(0xAA, 0x0C, Bytes(14, 0x11)));
}

// --- the loader ---

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override { sim.SetRole(Role::Loader); }

    // Sends the bytes and collects whatever output is ready at once, without advancing the clock.
    Bytes Exchange(const Bytes& bytes) {
        sim.Receive(bytes);
        return sim.TakeOutput();
    }
    Bytes Exchange(const char* hex) { return Exchange(Hex(hex)); }

    platform::ManualClock clock;
    SimulatedControllerV2 sim;
};

TEST_F(LoaderTest, AnswersThePreparationOfATransferWithItsIdentification) {
    struct Case {
        const char* name;
        const char* request;
        const char* reply;
    };
    const std::vector<Case> cases = {
        {"information-area probe", "F0 0C 00 FC", kLoaderIdentification},
        {"whole first probe: the other device's half is not for it", kProbe, kLoaderIdentification},
        {"update channel check", kUpdateCheck, kLoaderIdentification},
        {"identification request", kIdentificationRequest, kLoaderIdentification},
        {"the other device's request alone", "AA 0C 00 B6", ""},
        {"the second probe", kSecondProbe, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 200 ms pause keeps the previous case's bytes from being read as part of this
        // request.
        clock.Advance(200);  // each case starts on a quiet line
        EXPECT_EQ(ToHex(Exchange(c.request)), c.reply);
    }
    // What the update check needs of the frame: address, announced length = its size, and the
    // identification command at byte 3, so that the identification packet accepts it.
    const Bytes frame = Hex(kLoaderIdentification);
    // The length field reads 00 14, which is 20, and the whole frame is 20 bytes long.
    EXPECT_EQ(frame[1] * 256u + frame[2], frame.size());
    // The frame must equal one the test builds from the simulator's identification block with
    // command 08, so the hard-coded string and the simulator's data agree.
    EXPECT_EQ(frame, Frame(0xF0, 0x08, Bytes(sim.Identification().begin(), sim.Identification().end())));
    EXPECT_EQ(frame[4 + 9], 3) << "controller model, which the transfer compares";
    // None of these requests may be mistaken for a firmware segment, whether accepted or refused.
    EXPECT_EQ(sim.GetCounters().segmentsAccepted + sim.GetCounters().segmentsRefused, 0u);
}

TEST_F(LoaderTest, GarbledIdentificationCarriesAWrongChecksum) {
    // Only the next answer is garbled.
    sim.GarbleNextAnswers(1);
    Bytes frame = Exchange(kUpdateCheck);
    ASSERT_EQ(frame.size(), 20u);
    EXPECT_NE(frame.back(), Sum(frame.data(), 19));
    // After the sum byte is recomputed the frame must match the true identification exactly, which
    // shows that garbling changed only the checksum.
    frame.back() = Sum(frame.data(), 19);
    EXPECT_EQ(ToHex(frame), kLoaderIdentification);
}

TEST_F(LoaderTest, AcknowledgesEachGoodSegmentWithOneZeroByteAndKeepsTheImage) {
    const Bytes image = TestImage(4);
    ASSERT_EQ(ToHex(Exchange(kIdentificationRequest)), kLoaderIdentification);
    // One segment a write, one in two pieces, and the last two in one write.
    EXPECT_EQ(ToHex(Exchange(Segment(image, 0))), "00");
    const Bytes second = Segment(image, 1);
    // The first 100 bytes of a 273-byte segment give no acknowledgement yet; the loader waits for
    // the rest.
    EXPECT_TRUE(Exchange(Bytes(second.begin(), second.begin() + 100)).empty());
    EXPECT_EQ(ToHex(Exchange(Bytes(second.begin() + 100, second.end()))), "00");
    Bytes lastTwo = Segment(image, 2);
    const Bytes fourth = Segment(image, 3);
    lastTwo.insert(lastTwo.end(), fourth.begin(), fourth.end());
    // Two segments arriving in one write are split at 273 bytes and acknowledged separately, one
    // 00 each.
    EXPECT_EQ(ToHex(Exchange(lastTwo)), "00 00");
    EXPECT_EQ(sim.ReceivedFirmware(), image);
    EXPECT_EQ(sim.GetCounters().segmentsAccepted, 4u);
    EXPECT_EQ(sim.GetRole(), Role::Loader);
}

TEST_F(LoaderTest, SegmentsThatLookLikeNothingElseAreTakenWhateverTheyHold) {
    // 272 x FF sums to F0; a segment may start with the address byte or hold every byte value.
    struct Case {
        const char* name;
        Bytes data;
        unsigned char checksum;
    };
    // Holds 0 to 255 and then 0 to 15, because the cast wraps positions 256 to 271.
    Bytes allValues(272);
    for (size_t i = 0; i < allValues.size(); ++i) allValues[i] = static_cast<unsigned char>(i);
    Bytes startsLikeARequest(272, 0x00);
    startsLikeARequest[0] = 0xF0;
    startsLikeARequest[1] = 0x0C;
    const std::vector<Case> cases = {
        {"all FF", Bytes(272, 0xFF), 0xF0},
        {"all zero", Bytes(272, 0x00), 0x00},
        {"every byte value", allValues, 0xF8},  // (0 + ... + 255) + (0 + ... + 15) = 32760
        {"starts with F0 0C", startsLikeARequest, 0xFC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedControllerV2 fresh;
        fresh.SetRole(Role::Loader);
        Bytes segment = c.data;
        segment.push_back(c.checksum);
        // Checks the table's hand-worked sums against Sum before the segment is sent. For "every
        // byte value", the bytes add up to 32640 + 120 = 32760, and 32760 mod 256 is F8.
        ASSERT_EQ(Sum(segment.data(), 272), c.checksum);
        fresh.Receive(segment);
        EXPECT_EQ(ToHex(fresh.TakeOutput()), "00");
        // A fresh simulator is used per case, so the received firmware holds exactly this one
        // segment.
        EXPECT_EQ(fresh.ReceivedFirmware(), c.data);
    }
}

TEST_F(LoaderTest, RefusesASegmentWithABadChecksumAndTakesItWhenSentAgain) {
    struct Case {
        const char* name;
        std::optional<unsigned char> refusal;
        const char* reply;
    };
    const std::vector<Case> cases = {
        {"no answer: the PC times out and sends it again", std::nullopt, ""},
        {"a refusal byte other than 00", 0xFF, "FF"},
    };
    const Bytes image = TestImage(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedControllerV2 fresh;
        fresh.SetRole(Role::Loader);
        // With std::nullopt a refused segment gets no answer at all; with a value, that byte is
        // sent back.
        fresh.SetRefusalAnswer(c.refusal);
        fresh.Receive(Segment(image, 0));
        EXPECT_EQ(ToHex(fresh.TakeOutput()), "00");
        Bytes bad = Segment(image, 1);
        // Flipping the lowest bit of the sum byte is enough to make the checksum fail.
        bad.back() ^= 0x01;
        fresh.Receive(bad);
        EXPECT_EQ(ToHex(fresh.TakeOutput()), c.reply);
        EXPECT_EQ(fresh.ReceivedFirmware().size(), 272u) << "the bad segment is not kept";
        EXPECT_EQ(fresh.GetCounters().segmentsRefused, 1u);
        // The pause before the resend keeps the corrected segment from joining with the refused
        // bytes.
        clock.Advance(900);  // the PC's answer time
        fresh.Receive(Segment(image, 1));
        EXPECT_EQ(ToHex(fresh.TakeOutput()), "00");
        EXPECT_EQ(fresh.ReceivedFirmware(), image);
    }
}

TEST_F(LoaderTest, FailsTheChosenSegmentAsOftenAsToldThenTakesIt) {
    struct Case {
        const char* name;
        unsigned number;
        unsigned times;
        // Each entry is the number of writes it took for segment 1, 2 or 3 to get a 00.
        std::vector<int> attemptsPerSegment;  // writes until each segment is acknowledged
    };
    const std::vector<Case> cases = {
        {"second segment once", 2, 1, {1, 2, 1}},
        {"first segment three times: taken on the fourth attempt", 1, 3, {4, 1, 1}},
        {"a number beyond the image", 9, 1, {1, 1, 1}},
    };
    const Bytes image = TestImage(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedControllerV2 fresh;
        fresh.SetRole(Role::Loader);
        fresh.SetRefusalAnswer(0x01);
        // The segment number counts from 1: number 2 refers to image segment index 1. A number
        // beyond the 3-segment image never triggers a refusal.
        fresh.FailSegment(c.number, c.times);
        for (size_t s = 0; s < 3; ++s) {
            int attempts = 0;
            Bytes reply;
            // The loop stops at the first 00 reply. The cap of 10 attempts stops a segment that is
            // never taken, and the attempt count check then fails.
            while (reply != Bytes{0x00} && attempts < 10) {
                ++attempts;
                fresh.Receive(Segment(image, s));
                reply = fresh.TakeOutput();
                // A 01 refusal or a 00 acknowledgement is expected after every write, never
                // silence.
                ASSERT_EQ(reply.size(), 1u);
            }
            EXPECT_EQ(attempts, c.attemptsPerSegment[s]) << "segment " << s + 1;
        }
        EXPECT_EQ(fresh.ReceivedFirmware(), image);
        // Refusals are counted only when the chosen segment falls within the three that are sent.
        EXPECT_EQ(fresh.GetCounters().segmentsRefused, c.number <= 3 ? c.times : 0u);
    }
}

TEST_F(LoaderTest, TheIdentificationRequestStartsANewImage) {
    const Bytes image = TestImage(2);
    Exchange(kIdentificationRequest);
    Exchange(Segment(image, 0));
    Exchange(Segment(image, 1));
    // Two segments of 272 bytes each, 544 in total.
    EXPECT_EQ(sim.ReceivedFirmware().size(), 544u);
    // A probe or the update check leave the image alone; the identification request starts over.
    Exchange(kProbe);
    Exchange(kUpdateCheck);
    EXPECT_EQ(sim.ReceivedFirmware().size(), 544u);
    Exchange(kIdentificationRequest);
    // The identification request clears the collected image, so segment index 1 sent next becomes
    // its first 272 bytes.
    EXPECT_TRUE(sim.ReceivedFirmware().empty());
    EXPECT_EQ(ToHex(Exchange(Segment(image, 1))), "00");
    EXPECT_EQ(sim.ReceivedFirmware(), Bytes(image.begin() + 272, image.end()));
}

TEST_F(LoaderTest, APauseInsideASegmentDropsItsStart) {
    const Bytes image = TestImage(1);
    const Bytes segment = Segment(image, 0);
    sim.Receive(Bytes(segment.begin(), segment.begin() + 200));
    // A 100 ms pause inside the segment makes the loader drop the first 200 bytes.
    clock.Advance(100);
    sim.Receive(Bytes(segment.begin() + 200, segment.end()));  // taken as the start of another
    // The remaining 73 bytes are too short for a segment, so nothing is acknowledged.
    EXPECT_TRUE(sim.TakeOutput().empty());
    // A second pause drops those 73 bytes too, so the full segment that follows starts cleanly.
    clock.Advance(100);
    EXPECT_EQ(ToHex(Exchange(segment)), "00");
    EXPECT_EQ(sim.ReceivedFirmware(), image);
}

TEST_F(LoaderTest, AcknowledgementsKeepTheAnswerDelayAndLinePace) {
    // With an answer delay of 5 ms, the acknowledgement is held back until the clock has advanced
    // 5 ms.
    sim.SetAnswerDelay(5);
    sim.Receive(Segment(TestImage(1), 0));
    clock.Advance(4);
    EXPECT_TRUE(sim.TakeOutput().empty());
    clock.Advance(1);
    EXPECT_EQ(ToHex(sim.TakeOutput()), "00");
}

// The firmware starts after a quiet pause that follows a good segment; until then, and after
// a refused last segment, the loader answers.
TEST(LoaderStart, TheReceivedFirmwareStartsAfterAQuietPause) {
    struct Case {
        const char* name;
        bool lastSegmentGood;
        unsigned pauseMs;
        Role after;
    };
    // Only a pause of at least 1500 ms after a good last segment switches the loader to the
    // controller. A refused last segment keeps the loader even after 5 s.
    const std::vector<Case> cases = {
        {"pause just too short", true, 1499, Role::Loader},
        {"pause long enough", true, 1500, Role::Controller},
        {"the 2 s the PC waits before it looks again", true, 2100, Role::Controller},
        {"last segment refused", false, 5000, Role::Loader},
    };
    const Bytes image = TestImage(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ManualClock clock;
        SimulatedControllerV2 sim;
        sim.SetRole(Role::Loader);
        sim.Receive(Hex(kIdentificationRequest));
        // The 550 ms and 60 ms gaps separate the identification request and the segments on the
        // line.
        clock.Advance(550);
        sim.Receive(Segment(image, 0));
        Bytes last = Segment(image, 1);
        if (!c.lastSegmentGood) last.back() ^= 0xFF;
        clock.Advance(60);
        sim.Receive(last);
        // The segment replies are discarded so that only the probe's reply is checked below.
        sim.TakeOutput();
        clock.Advance(c.pauseMs);
        sim.Receive(Hex(kProbe));
        const Bytes reply = sim.TakeOutput();
        EXPECT_EQ(sim.GetRole(), c.after);
        ASSERT_GE(reply.size(), 4u);
        // Command 0C marks the controller's image frame; command 08 marks the loader's
        // identification.
        EXPECT_EQ(reply[3], c.after == Role::Controller ? 0x0C : 0x08);
        // The switch to the controller keeps the received image, whether it holds two segments or,
        // after a refused last one, only one.
        EXPECT_EQ(sim.ReceivedFirmware().size(), c.lastSegmentGood ? 544u : 272u) << "the image stays for checks";
    }
}

TEST(LoaderStart, WithoutASegmentTheLoaderStaysWhateverThePause) {
    platform::ManualClock clock;
    SimulatedControllerV2 sim;
    sim.SetRole(Role::Loader);
    sim.Receive(Hex(kIdentificationRequest));
    clock.Advance(60000);
    // The only output is the 20-byte identification frame. With no segment received, even a 60 s
    // pause does not start the controller.
    EXPECT_EQ(sim.TakeOutput().size(), 20u);
    EXPECT_EQ(sim.GetRole(), Role::Loader);
}

// The whole transfer against an operating controller: it answers the information-area read,
// hands over to its loader at the identification request, takes the image and comes back.
TEST(ControllerToLoader, IdentificationRequestHandsOverWhenSetAndTheControllerComesBack) {
    platform::ManualClock clock;
    SimulatedControllerV2 sim;
    // Without this setting, an operating controller does not hand over to its loader on the
    // identification request.
    sim.SetIdentificationStartsLoader(true);
    sim.Receive(Hex("F0 0C 00 FC"));
    // The controller answers with the default 1021-byte image in a 1026-byte frame.
    EXPECT_EQ(sim.TakeOutput().size(), 1026u);
    EXPECT_EQ(sim.GetRole(), Role::Controller);

    sim.Receive(Hex(kIdentificationRequest));
    EXPECT_EQ(ToHex(sim.TakeOutput()), kLoaderIdentification) << "the same identification, from either";
    EXPECT_EQ(sim.GetRole(), Role::Loader);

    const Bytes image = TestImage(3);
    clock.Advance(550);
    for (size_t s = 0; s < 3; ++s) {
        sim.Receive(Segment(image, s));
        EXPECT_EQ(ToHex(sim.TakeOutput()), "00");
        clock.Advance(60);
    }
    EXPECT_EQ(sim.ReceivedFirmware(), image);
    // 2100 ms is longer than the 1500 ms the switch back needs.
    clock.Advance(2100);
    sim.Receive(Hex(kProbe));
    const Bytes reply = sim.TakeOutput();
    ASSERT_EQ(reply.size(), 1026u);
    // The returning controller reports its own default firmware, 2.3, not anything taken from the
    // received image.
    EXPECT_EQ(ToHex(Bytes(reply.begin(), reply.begin() + 6)), "F0 04 02 0C 02 03");
    EXPECT_EQ(sim.GetRole(), Role::Controller);
}

TEST(ControllerToLoader, AnIdentificationRequestInsideAChunkHandsTheRestToTheLoader) {
    platform::ManualClock clock;
    SimulatedControllerV2 sim;
    sim.SetIdentificationStartsLoader(true);
    Bytes chunk = Hex(kIdentificationRequest);
    const Bytes segment = Segment(TestImage(1), 0);
    chunk.insert(chunk.end(), segment.begin(), segment.end());
    sim.Receive(chunk);
    const Bytes out = sim.TakeOutput();
    // 20 bytes of identification plus one 00 acknowledgement: the bytes after the request in the
    // same write go to the loader as a segment.
    ASSERT_EQ(out.size(), 21u);
    EXPECT_EQ(out.back(), 0x00);
    EXPECT_EQ(sim.ReceivedFirmware().size(), 272u);
}

}  // namespace
