/*
 * Checks the adapter packets at three levels: the exact request bytes, how an answer is judged and
 * split into data, trouble codes or a freeze frame, and whole exchanges sent through a link queue
 * to a scripted line. Requests are compared as hex strings, so a change to the header layout, the
 * time-out scaling or the checksum shows up as a byte difference. In the exchange tests a callback
 * builds each answer from the request, so one script can serve the companion packets and the main
 * packet. The last group checks that the role-indexed packet set gives a packet for every role.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ObdTestKit.h"
#include "link/LinkTestKit.h"
#include "obd/PakietyAdapteraOBD.h"
#include "obd/VZAdapterOBDPacket.h"
#include "obd/VZAdapterOBDPacketPobierzRamkeZamrozona.h"
#include "obd/VZAdapterOBDPacketPobierzUsterki.h"

using namespace obdtest;
using TRola = TPakietyAdapteraOBD::TRola;

namespace {

// ---- requests

TEST(AdapterRequest, HeaderLengthTimeOutAndChecksum) {
    // The first argument is the queue; no queue is needed just to build requests. The date becomes
    // the update-start payload below: 0F 03 07 E8 are 15, 3 and 2024, high byte first.
    const TPakietyAdapteraOBD set(nullptr, 2024, 3, 15);
    struct Case {
        const char* name;
        std::function<std::vector<unsigned char>()> request;
        const char* bytes;
    };
    // The expected bytes give this layout: F0 52, L, 00, sub-command, 01, time-out low and high
    // byte, channel flag, command, payload, then a checksum equal to the low byte of the sum of
    // all earlier bytes. L is 6 plus the payload length, so a request is L + 5 bytes. For clear
    // DTCs, F0+52+06+01+20+03+04 = 0x170, so the checksum is 70.
    const std::vector<Case> cases = {
        {"clear DTCs", [&] { return set.Pakiet(TRola::KasujUsterki)->GetRequest(); },
         "F0 52 06 00 00 01 20 03 00 04 70"},
        {"channel open: channel flag in byte 8", [&] { return set.Pakiet(TRola::OtworzKanal)->GetRequest(); },
         "F0 52 06 00 00 01 20 03 01 40 AD"},
        {"channel close", [&] { return set.Pakiet(TRola::ZamknijKanal)->GetRequest(); },
         "F0 52 06 00 00 01 20 03 00 40 AC"},
        {"wake-up: 250 ms tell the adapter 200", [&] { return set.Pakiet(TRola::Budzenie)->GetRequest(); },
         "F0 52 06 00 00 01 C8 00 00 7D 8E"},
        {"update start: 30000 ms, the date as payload, counted in L",
         [&] { return set.Pakiet(TRola::StartAktualizacji)->GetRequest(); },
         "F0 52 0B 00 00 01 C0 5D 00 7F 04 0F 03 07 E8 EF"},
        {"freeze frame: PID and frame index after the header, counted in L",
         [] {
             // PID and frame index make two payload bytes, so L is 08. The sum is 0x1AB, so the
             // checksum is AB.
             TVZAdapterOBDPacketPobierzRamkeZamrozona p(nullptr, 10, false);
             p.Command = 0x31;
             p.PID = 0x0C;
             p.IndeksRamki = 0;
             p.AddEndMarker();
             return p.GetRequest();
         },
         "F0 52 08 00 00 01 20 03 00 31 0C 00 AB"},
        {"header template: every default",
         [] {
             // A default packet has command 00 and time-out field 20 03, which is 800, four fifths
             // of 1000 ms.
             TVZAdapterOBDPacket p;
             p.AddEndMarker();
             return p.GetRequest();
         },
         "F0 52 06 00 00 01 20 03 00 00 6C"},
        {"sub-command in byte 4",
         [] {
             TVZAdapterOBDPacket p;
             p.SubCommand = 0x11;
             p.Command = 0x7D;
             p.AddEndMarker();
             return p.GetRequest();
         },
         "F0 52 06 00 11 01 20 03 00 7D FA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToHex(c.request()), c.bytes);
    }
}

// The field is timeoutMs * 4 / 5, truncated, low byte first. 30000 gives 24000 = 0x5DC0, sent as
// C0 5D. 1004 gives 803.2, cut to 803 = 0x323. 1001 and 1000 both give 800.
TEST(AdapterRequest, TimeOutFieldIsFourFifthsTruncatedLowByteFirst) {
    struct Case {
        int timeoutMs;
        const char* field;
    };
    const std::vector<Case> cases = {
        {1000, "20 03"}, {250, "C8 00"}, {30000, "C0 5D"}, {1001, "20 03"}, {1004, "23 03"}, {0, "00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeoutMs);
        TVZAdapterOBDPacket p;
        p.SetTimeout(c.timeoutMs);
        std::vector<unsigned char> header = {0x99};
        p.BuildHeader(header);
        ASSERT_EQ(header.size(), 10u) << "the header replaces what the vector held";
        // In the 10-byte header, bytes 6 and 7 hold the time-out.
        EXPECT_EQ(ToHex({header[6], header[7]}), c.field);
    }
}

TEST(AdapterRequest, ChannelFlagIsOnlyForOne) {
    TVZAdapterOBDPacket p;
    // The same packet is reused, so setting 0 after 1 must clear the flag, and 2 must not set it.
    for (const auto& [flag, on] : std::vector<std::pair<unsigned char, bool>>{{1, true}, {0, false}, {2, false}}) {
        p.SetChannelFlag(flag);
        EXPECT_EQ(p.ChannelFlag, on) << int(flag);
    }
}

// An answer is four header bytes, the adapter byte, the command echo, the data and a checksum, so
// 3 data bytes make 10. The expected header carries that length in its third byte and the relay
// marker 52 in its fourth.
TEST(AdapterRequest, AnswerLengthCountsTheTwoAdapterBytes) {
    TVZAdapterOBDPacket p;
    p.SetAnswerDataLength(3);
    p.Command = 0x7D;
    p.AddEndMarker();
    EXPECT_EQ(p.GetAnswerDataLength(), 3);
    EXPECT_EQ(p.GetAnswerLength(), 10);
    EXPECT_EQ(ToHex(p.GetExpectedHeader()), "F0 00 0A 52");
}

// ---- answers

TEST(AdapterAnswerRules, CheckWasSuccessfulAndData) {
    struct Case {
        const char* name;
        bool variable;
        int dataLength;
        unsigned char command;
        std::string answer;
        bool good;
        bool successful;
        const char* data;
    };
    // The cases fix these rules. The echo must be the command with bit 7 set (04 answered as 84),
    // byte 3 must be 52, and the length must match unless the packet is variable length. The last
    // byte must be the low byte of the sum, while the adapter byte is not checked. A 6-byte answer
    // has no echo and still passes. Only a single data byte of 81 or 83 is a refusal: the answer
    // is well formed but not successful.
    const std::vector<Case> cases = {
        {"clear answer: 7 bytes, no data", false, 0, 0x04, AdapterAnswer(0x04, ""), true, true, ""},
        {"clear answer with another adapter byte", false, 0, 0x04, AdapterAnswer(0x04, "", 0x5A), true, true, ""},
        {"clear answer without bit 7 on the command", false, 0, 0x04, "F0 00 07 52 00 04 4D", false, false, ""},
        {"answer to another command", false, 0, 0x04, AdapterAnswer(0x03, ""), false, false, ""},
        {"8 bytes where 7 are expected", false, 0, 0x04, AdapterAnswer(0x04, "81"), false, false, ""},
        {"not relayed (byte 3 is not 52)", false, 0, 0x04, "F0 00 07 53 00 84 CE", false, false, ""},
        {"bad checksum", false, 0, 0x04, "F0 00 07 52 00 84 00", false, false, ""},
        {"refusal 81", true, 0, 0x03, AdapterAnswer(0x03, "81"), true, false, "81"},
        {"refusal 83", true, 0, 0x03, AdapterAnswer(0x03, "83"), true, false, "83"},
        {"82 is no refusal", true, 0, 0x03, AdapterAnswer(0x03, "82"), true, true, "82"},
        {"81 among more data is data", true, 0, 0x03, AdapterAnswer(0x03, "81 00"), true, true, "81 00"},
        {"fixed length of 1 refused", false, 1, 0x7F, AdapterAnswer(0x7F, "81"), true, false, "81"},
        {"6 bytes: no command to compare", true, 0, 0x03, "F0 00 06 52 00 48", true, true, ""},
        {"codes", true, 0, 0x03, AdapterAnswer(0x03, "01 01 33"), true, true, "01 01 33"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVZAdapterOBDPacket p(nullptr, 10, false);
        p.Command = c.command;
        p.SetVariableLength(c.variable);
        p.SetAnswerDataLength(c.dataLength);
        p.AddEndMarker();
        EXPECT_EQ(p.CheckAnswer(Hex(c.answer)), c.good);
        // Success and data are read only from answers that pass the check.
        if (!c.good) continue;
        p.SetAnswer(Hex(c.answer));
        EXPECT_EQ(p.WasSuccessful(), c.successful);
        EXPECT_EQ(ToHex(p.GetAnswerData()), c.data);
    }
}

TEST(AdapterAnswerRules, TroubleCodesFollowJ2012) {
    struct Case {
        const char* name;
        const char* data;
        std::vector<std::string> codes;
        const char* count;
    };
    const std::vector<Case> cases = {
        {"two codes, powertrain and network", "02 01 33 C1 00", {"P0133", "U0100"}, "02"},
        {"the highest powertrain code", "01 3F FF", {"P3FFF"}, "01"},
        {"chassis", "01 40 01", {"C0001"}, "01"},
        {"body", "01 80 01", {"B0001"}, "01"},
        {"count as two hexadecimal digits", "0A 01 33", {"P0133"}, "0A"},
        {"an all-zero pair is skipped", "02 00 00 01 33", {"P0133"}, "02"},
        {"a trailing odd byte is ignored", "02 01 33 C1", {"P0133"}, "02"},
        {"no codes", "00", {}, "???"},
        {"only zero pairs", "03 00 00 00 00", {}, "???"},
        {"no complete pair", "01 01", {}, "???"},
        {"no data at all", "", {}, "???"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVZAdapterOBDPacketPobierzUsterki p(nullptr, 10, false);
        p.Command = 0x03;
        p.SetVariableLength(true);
        p.AddEndMarker();
        p.SetAnswer(Hex(AdapterAnswer(0x03, c.data)));
        EXPECT_EQ(p.PobierzKody(), c.codes);
        EXPECT_EQ(p.PobierzIloscTekst(), c.count);
    }
}

TEST(AdapterAnswerRules, FreezeFrameNumberAndPidData) {
    struct Case {
        const char* name;
        std::string answer;
        int frame;
        const char* pidData;
    };
    // The first data byte is the frame number and the rest is PID data. A lone 82 means no stored
    // frame and reads as frame 0. Every case here, even a 6-byte answer, counts as successful.
    const std::vector<Case> cases = {
        {"frame and two data bytes", AdapterAnswer(0x31, "03 1A F8"), 3, "1A F8"},
        {"frame only", AdapterAnswer(0x31, "05"), 5, ""},
        {"82: no frame stored", AdapterAnswer(0x31, "82"), 0, ""},
        {"no data", AdapterAnswer(0x31, ""), 0, ""},
        {"shorter than an adapter answer", "F0 00 06 52 00 48", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVZAdapterOBDPacketPobierzRamkeZamrozona p(nullptr, 10, false);
        p.Command = 0x31;
        p.SetVariableLength(true);
        p.AddEndMarker();
        p.SetAnswer(Hex(c.answer));
        EXPECT_TRUE(p.WasSuccessful());
        EXPECT_EQ(p.PobierzNumerRamki(), c.frame);
        EXPECT_EQ(ToHex(p.PobierzDanePID()), c.pidData);
    }
}

// ---- exchanges through the queue

class AdapterExchange : public testing::Test {
protected:
    // Each test gets its own scripted line and a packet set bound to that line's queue, so Send
    // goes through the queue.
    AdapterExchange() : line(100000), set(&line.queue, 2024, 3, 15) {}

    linktest::Line<> line;
    TPakietyAdapteraOBD set;
};

TEST_F(AdapterExchange, ARefusalFiresTheSuccessEventButIsNoSuccess) {
    // The success event fires for a refusal because a refusal is a complete answer, so callers
    // must still check WasSuccessful. The set returns the same packet on the next turn, which is
    // why the watches are removed at the end of each turn.
    for (const char* refusal : {"81", "83"}) {
        SCOPED_TRACE(refusal);
        const auto packet = set.Pakiet(TRola::UsterkiZapisane);
        linktest::Watch success, failure;
        success.On(packet->OnSuccess);
        failure.On(packet->OnFailure);
        line.port.TakeWritten();
        line.AnswerWith([&](const std::string&) { return AdapterAnswer(0x03, refusal); });
        packet->Send();
        line.Run();
        EXPECT_EQ(line.Requests().size(), 1u) << "a refusal is an answer: no second attempt";
        EXPECT_EQ(success.count, 1);
        EXPECT_EQ(failure.count, 0);
        EXPECT_FALSE(packet->WasSuccessful());
        packet->OnSuccess.Remove(&success, &linktest::Watch::Hit);
        packet->OnFailure.Remove(&failure, &linktest::Watch::Hit);
    }
}

// A lone 82 is not a refusal, so the packet goes out once, succeeds and reports frame 0.
TEST_F(AdapterExchange, NoFreezeFrameIsASuccessWithFrameNumber0) {
    TVZAdapterOBDPacketPobierzRamkeZamrozona packet(&line.queue, 10, false);
    packet.Command = 0x31;
    packet.SetVariableLength(true);
    packet.PID = 0x0C;
    packet.AddEndMarker();
    line.AnswerWith([](const std::string&) { return AdapterAnswer(0x31, "82"); });
    packet.Send();
    line.Run();
    EXPECT_EQ(line.Requests(), (std::vector<std::string>{"F0 52 08 00 00 01 20 03 00 31 0C 00 AB"}));
    EXPECT_TRUE(packet.WasSuccessful());
    EXPECT_EQ(packet.PobierzNumerRamki(), 0);
}

// An answer built for command 07 fails the check for command 03. The packet is sent three times,
// and the failure event fires once, after the last try.
TEST_F(AdapterExchange, AWrongEchoIsAFailedAttempt) {
    const auto packet = set.Pakiet(TRola::UsterkiZapisane);
    linktest::Watch failure;
    failure.On(packet->OnFailure);
    line.AnswerWith([](const std::string&) { return AdapterAnswer(0x07, "01 01 33"); });
    packet->Send();
    line.Run();
    EXPECT_EQ(line.Requests().size(), 3u) << "its three attempts";
    EXPECT_EQ(failure.count, 1);
    EXPECT_FALSE(packet->WasSuccessful());
}

TEST_F(AdapterExchange, ASilentAdapterGetsTwelveWakeUpsOf250Ms) {
    const auto packet = set.Pakiet(TRola::Budzenie);
    linktest::Watch failure;
    failure.On(packet->OnFailure);
    packet->Send();
    const uint64_t took = line.Run();
    // The wake-up is sent twelve times, not the three tries of the trouble-code packet, and the
    // failure event fires once at the end.
    EXPECT_EQ(line.Requests(), std::vector<std::string>(12, "F0 52 06 00 00 01 C8 00 00 7D 8E"));
    EXPECT_EQ(failure.count, 1);
    // Each try waits 250 ms on top of the engine's own first-byte time (500 ms and the
    // request's line time), then the quiet gap after a failure.
    EXPECT_GE(took, 12u * 750);
    EXPECT_LE(took, 12u * 900);
}

// The request is encoded at send time. Command 05 and flag 1, set after AddEndMarker, turn the
// clear-DTC sum 0x170 into 0x172, so the checksum is 72.
TEST_F(AdapterExchange, MembersChangedAfterTheEndMarkerReachTheWire) {
    const auto packet = set.Pakiet(TRola::KasujUsterki);
    packet->Command = 0x05;
    packet->SetChannelFlag(1);
    line.AnswerWith([](const std::string&) { return AdapterAnswer(0x05, ""); });
    packet->Send();
    line.Run();
    EXPECT_EQ(line.Requests(), (std::vector<std::string>{"F0 52 06 00 00 01 20 03 01 05 72"}));
    EXPECT_TRUE(packet->WasSuccessful());
}

// The preceding packet, the main packet and the following packet go out in that order, each
// answered by its own branch of the script, and all three must succeed.
TEST_F(AdapterExchange, CompanionsGoBeforeAndAfterInThatOrder) {
    auto before = std::make_shared<TVZTransmissionCombinedPacket_v2>(&line.queue, 10, false);
    auto after = std::make_shared<TVZTransmissionCombinedPacket_v2>(&line.queue, 10, false);
    linktest::Describe(*before, "F0 1E", 0);
    linktest::Describe(*after, "F0 1F", 0);
    const auto packet = set.Pakiet(TRola::KasujUsterki);
    packet->SetPrecedingPacket(before);
    packet->SetFollowingPacket(after);
    // A companion request is its two bytes plus a sum byte: F0+1E = 0x10E, sent as 0E.
    line.AnswerWith([](const std::string& r) {
        if (r == "F0 1E 0E") return std::string("F0 00 05 1E 13");
        if (r == "F0 1F 0F") return std::string("F0 00 05 1F 14");
        return AdapterAnswer(0x04, "");
    });
    packet->Send();
    line.Run();
    EXPECT_EQ(line.Requests(),
              (std::vector<std::string>{"F0 1E 0E", "F0 52 06 00 00 01 20 03 00 04 70", "F0 1F 0F"}));
    EXPECT_TRUE(before->WasSuccessful());
    EXPECT_TRUE(packet->WasSuccessful());
    EXPECT_TRUE(after->WasSuccessful());
}

// ---- the model's set

TEST(AdapterPacketSet, EveryRoleHasItsPacketAndTheCodeListsTheirClass) {
    const TPakietyAdapteraOBD set(nullptr, 2024, 3, 15);
    // Only the two trouble-code roles and the two channel roles give a code-list packet; every
    // other role must give nullptr from PakietUsterek.
    const std::vector<TRola> codeLists = {TRola::UsterkiZapisane, TRola::UsterkiOczekujace, TRola::OtworzKanal,
                                          TRola::ZamknijKanal};
    // The roles are visited by casting 0 to kLiczbaRol - 1 to TRola.
    for (int r = 0; r < TPakietyAdapteraOBD::kLiczbaRol; ++r) {
        SCOPED_TRACE(r);
        const auto role = static_cast<TRola>(r);
        ASSERT_NE(set.Pakiet(role), nullptr);
        const bool listsCodes = std::find(codeLists.begin(), codeLists.end(), role) != codeLists.end();
        EXPECT_EQ(set.PakietUsterek(role) != nullptr, listsCodes);
    }
}

TEST(AdapterPacketSet, OnlyTheChannelPacketsQueueTwiceInARow) {
    linktest::Line<> line(100000);
    TPakietyAdapteraOBD set(&line.queue, 2024, 3, 15);
    // A second Send of a packet that is already waiting adds no entry, except for channel open and
    // close, which queue twice. CancelAll empties the queue so each role counts from zero.
    for (const auto& [role, entries] : std::vector<std::pair<TRola, size_t>>{
             {TRola::OtworzKanal, 2}, {TRola::ZamknijKanal, 2}, {TRola::Budzenie, 1}, {TRola::KasujUsterki, 1}}) {
        SCOPED_TRACE(static_cast<int>(role));
        set.Pakiet(role)->Send();
        set.Pakiet(role)->Send();
        EXPECT_EQ(line.queue.GetWaitingCount(), entries);
        line.queue.CancelAll();
    }
}

TEST(AdapterPacketSet, TheOwnersPacketsAreTheSetsOwn) {
    TPakietyAdapteraOBD set(nullptr, 2024, 3, 15);
    // The owner getters must return the very packets held under these roles; the pointers are
    // compared.
    EXPECT_EQ(set.GetChannelOpenPacket(), set.Pakiet(TRola::OtworzKanal));
    EXPECT_EQ(set.GetWakeUpPacket(), set.Pakiet(TRola::Budzenie));
    EXPECT_EQ(set.GetChannelClosePacket(), set.Pakiet(TRola::ZamknijKanal));
}

}  // namespace
