// The simulated controller as a generation-4 controller: its longer reads and live data, the
// added commands and the OBD adapter behind the relay command, checked against lengths and
// positions written here from the protocol, independently of the simulator's tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "simulator/SimulatedControllerV2.h"
#include "RamkiTestowe.h"
#include "support/Hex.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::SimulatedControllerV2;
using testsupport::ToHex;

namespace {

using simtest::AnswerData;
using simtest::Request;
using simtest::Sum;

// The image is this 339-byte information area followed by the settings. In generation 4 that is
// 339 + 1007 = 1346 bytes, and in generation 2 it is 339 + 682 = 1021. For example, settings byte
// 682 lands at image byte 1021.
constexpr size_t kSettings = 339;  // settings byte k is image and read-answer data byte 339 + k

// Firmware 4.3 selects the generation-4 tables, and the first two read-answer bytes then show "04
// 03". Each call returns its own simulator, so tests that need untouched state start from one of
// these.
SimulatedControllerV2 Generation4() {
    SimulatedControllerV2 sim;
    sim.SetFirmwareVersion(4, 3);
    return sim;
}

class SimulatedControllerV4Test : public ::testing::Test {
protected:
    platform::ManualClock clock;
    SimulatedControllerV2 sim = Generation4();

    // Sends the bytes exactly as given and drains everything the simulator produced. An empty
    // result means the request was dropped, which the tests pair with a rise in the unknown
    // counter.
    Bytes Exchange(const Bytes& request) {
        sim.Receive(request);
        return sim.TakeOutput();
    }
    // Takes only the payload, beginning with F0 and the command; Request builds the frame around
    // it.
    Bytes Exchange(const char* payloadHex) { return Exchange(Request(Hex(payloadHex))); }
};

// The requests generation 4 adds or changes, and one it keeps: payload start (the rest zeros up
// to the payload size) and the whole answer length.
struct PacketRow {
    const char* name;
    const char* payloadStart;
    size_t payloadSize;
    size_t answerSize;
};
// Answers are their data plus 5 frame bytes: 1346 + 5 = 1351 for the reads and 81 + 5 = 86 for
// live data. The settings write carries 2 + 1007 = 1009 payload bytes.
const std::vector<PacketRow> kChangedPackets = {
    {"Pak_DaneBiezace", "F0 01 01", 3, 86},
    {"Pak_PrzerwanieKalibracji", "F0 05 00", 3, 1351},
    {"Pak_ObszarInfoStrona0", "F0 0C 00", 3, 1351},
    {"Pak_ObszarInfoStrona1", "F0 0C 01", 3, 1351},
    {"Pak_ZapiszUstawienia", "F0 1A", 1009, 5},
    {"Pak_OdczytUstawien", "F0 26", 2, 1351},
};
// Block writes carry 2 + n bytes: 258 for the 256-entry time axis and 63 for the 61-entry speed
// axis. Other answers have no data (5 bytes), except 121 = 116 + 5 and 7 = the two bytes "00 FE" +
// 5.
const std::vector<PacketRow> kAddedPackets = {
    {"Pak_ProgObcinaniaDotryskow", "F0 46", 3, 5},
    {"Pak_ZubozeniePoRozruchu", "F0 47", 3, 5},
    {"Pak_TabAdrMapyKorekcjiWtr", "F0 48", 258, 5},
    {"Pak_MaxObciazenieNaGazie", "F0 49", 3, 5},
    {"Pak_ZubozeniePrzyPolsekwencji", "F0 4A", 3, 5},
    {"Pak_TabAdrMapyKorekcjiObr", "F0 4B", 63, 5},
    {"Pak_StanFiltruObrotow_Wlaczony", "F0 4C", 3, 5},
    {"Pak_Sterownik_StanAdaptacji_Wlaczony", "F0 4D", 3, 5},
    {"Pak_ZubozenieOdNaglegoSpadkuMocy", "F0 4E", 3, 5},
    {"Pak_KasowanieAdaptacji", "F0 4F FF", 3, 121},  // the cleared correction map: 6 + 2 x 55 bytes
    {"Pak_MapaKorekcjaOdTempRedWlaczona", "F0 50", 3, 5},
    {"Pak_Wtrysk_WtryskiwaczeGazoweBank", "F0 51", 3, 5},
    {"Pak_AdapterOBD", "F0 52 06 00 00 01 20 03 00 7E", 10, 7},  // adapter presence
    {"Pak_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy", "F0 53", 4, 5},
};

TEST_F(SimulatedControllerV4Test, AnswersTheChangedAndAddedRequestsInTheirFrames) {
    std::vector<PacketRow> rows = kChangedPackets;
    rows.insert(rows.end(), kAddedPackets.begin(), kAddedPackets.end());
    // A generation-2 command with an unchanged frame, included to show that generation 4 still
    // answers it.
    rows.push_back({"Pak_Silnik_IloscCylindrowNaCewke", "F0 0A", 3, 5});  // kept from generation 2
    for (const PacketRow& row : rows) {
        SCOPED_TRACE(row.name);
        Bytes payload = Hex(row.payloadStart);
        // Pads with zeros up to the full payload size, so every request has the exact length its
        // command expects.
        payload.resize(row.payloadSize, 0x00);
        const Bytes answer = Exchange(Request(payload));
        ASSERT_EQ(answer.size(), row.answerSize);
        // The command byte is payload[1]; the returned data is not needed here.
        AnswerData(answer, payload[1]);
    }
    // Each row must be counted as answered exactly once, with none rejected as unknown or for a
    // bad checksum.
    EXPECT_EQ(sim.GetCounters().answered, rows.size());
    EXPECT_EQ(sim.GetCounters().unknown + sim.GetCounters().badChecksum, 0u);
}

TEST_F(SimulatedControllerV4Test, KnowsGeneration2sRequestsAndTheAddedOnes) {
    // Multisets keep duplicates, so a request listed twice would also make the sets differ.
    std::multiset<std::string> expected, known;
    for (const auto& request : SimulatedControllerV2::Requests()) expected.insert(request.name);
    expected.insert("Pak_ObszarInfoStrona1");
    for (const PacketRow& row : kAddedPackets) expected.insert(row.name);
    for (const auto& request : SimulatedControllerV2::Requests(4)) known.insert(request.name);
    EXPECT_EQ(known, expected);
}

TEST_F(SimulatedControllerV4Test, SwitchingGenerationResizesTheMemoryAndKeepsGeneration2sPart) {
    SimulatedControllerV2 plain;
    EXPECT_EQ(plain.Tables(), 2u);
    EXPECT_EQ(sim.Tables(), 4u);
    ASSERT_EQ(sim.Image().size(), 1346u);
    ASSERT_EQ(sim.LiveData().size(), 81u);
    // The information area and the generation-2 settings are those of generation 2.
    EXPECT_TRUE(std::equal(plain.Image().begin() + 2, plain.Image().end(), sim.Image().begin() + 2));
    EXPECT_TRUE(std::equal(plain.LiveData().begin(), plain.LiveData().end(), sim.LiveData().begin()));

    // Marks settings byte 0 so the test can check it survives the switch back to generation 2 (81
    // to 68 live bytes, 1346 to 1021 image bytes).
    sim.Settings()[0] = 0x07;
    sim.SetFirmwareVersion(2, 3);
    EXPECT_EQ(sim.Image().size(), 1021u);
    EXPECT_EQ(sim.LiveData().size(), 68u);
    EXPECT_EQ(sim.Settings()[0], 0x07);
    // Command 70 is 0x46, so after the switch it must be dropped and counted as unknown.
    EXPECT_TRUE(Exchange("F0 46 14").empty()) << "generation 2 has no command 70";
    EXPECT_EQ(sim.GetCounters().unknown, 1u);

    // Generations the simulator has no tables of answer with generation 2's.
    for (unsigned char generation : {3, 12}) {
        SCOPED_TRACE(static_cast<int>(generation));
        sim.SetFirmwareVersion(generation, 0);
        EXPECT_EQ(sim.Image().size(), 1021u);
        // A whole generation-2 read answer: 1021 data bytes + 5 = 1026.
        EXPECT_EQ(Exchange("F0 0C 00").size(), 1026u);
    }
}

TEST_F(SimulatedControllerV4Test, ReadsCarryTheSettingsImageAfterTheInformationArea) {
    // Settings byte, value, and the answer data byte it must appear at.
    struct Place {
        const char* name;
        size_t setting;
        unsigned char value;
        size_t answerByte;
    };
    // Each answer byte is kSettings + setting, for example 339 + 8 = 347 and 339 + 1006 = 1345.
    // The last is the final byte of the 1346-byte image.
    const std::vector<Place> places = {
        {"level sensor kind, all eight bits", 8, 0x21, 347},
        {"flags with the three generation-4 bits", 291, 0x70, 630},
        {"last generation-2 byte", 681, 0x1F, 1020},
        {"first generation-4 byte", 682, 0x2A, 1021},
        {"injector banks", 1004, 0x01, 1343},
        {"lean-out duration, low byte", 1005, 0x34, 1344},
        {"lean-out duration, high byte", 1006, 0x12, 1345},
    };
    for (const Place& p : places) sim.Settings()[p.setting] = p.value;
    const Bytes image(sim.Image().begin(), sim.Image().end());
    // All four reads must return the same whole image, not just their own part of it.
    for (const char* read : {"F0 0C 00", "F0 0C 01", "F0 26", "F0 05 00"}) {
        SCOPED_TRACE(read);
        const Bytes data = AnswerData(Exchange(read), Hex(read)[1]);
        ASSERT_EQ(data.size(), 1346u);
        EXPECT_EQ(data, image);
        EXPECT_EQ(ToHex(Bytes(data.begin(), data.begin() + 2)), "04 03") << "firmware 4.3";
        for (const Place& p : places) EXPECT_EQ(data[p.answerByte], p.value) << p.name;
    }
}

TEST_F(SimulatedControllerV4Test, DefaultsOfTheAddedSettingsStayInTheirRanges) {
    const unsigned char* s = sim.Settings();
    // The added settings' value limits, with positions taken from the layout used by the command
    // tests below.
    EXPECT_LE(s[682], 50) << "cut-off threshold, 0 to 5.0 in tenths";
    EXPECT_LE(s[940], 100) << "maximum load on gas, %";
    for (size_t i = 684; i < 940; ++i) EXPECT_LE(s[i], 25) << "time axis entry " << i;
    // 61 entries, 942 to 1002, each at most 12 x 13 = 156.
    for (size_t i = 942; i < 1003; ++i) EXPECT_LE(s[i], 12 * 13) << "speed axis entry " << i;
    // Bytes 1005 and 1006 form one value, low byte first.
    EXPECT_LE(s[1005] + 256 * s[1006], 65000) << "lean-out duration, at most 650000 in tens";
}

TEST_F(SimulatedControllerV4Test, SettingsWriteTakesThe1007ByteImage) {
    // Only the 339-byte information area, which the write must leave as it is.
    const Bytes before(sim.Image().begin(), sim.Image().begin() + kSettings);
    Bytes block = {0xF0, 0x1A};
    // The values run 255 down to 5 and repeat every 251 bytes, so a block stored shifted by fewer
    // than 251 bytes would not match.
    for (size_t i = 0; i < 1007; ++i) block.push_back(static_cast<unsigned char>(255 - i % 251));
    // A 5-byte answer with no data confirms that the whole 1009-byte payload was accepted.
    EXPECT_EQ(ToHex(Exchange(Request(block))), "F0 00 05 1A 0F");
    const Bytes data = AnswerData(Exchange("F0 26"), 0x26);
    ASSERT_EQ(data.size(), 1346u);
    EXPECT_TRUE(std::equal(block.begin() + 2, block.end(), data.begin() + kSettings));
    EXPECT_TRUE(std::equal(before.begin(), before.end(), data.begin())) << "the information area stays";
}

TEST_F(SimulatedControllerV4Test, AddedCommandsStoreTheirSettingsBytes) {
    struct Case {
        const char* name;
        Bytes payload;
        std::vector<std::pair<size_t, unsigned char>> settings;
    };
    // Read before any command runs, so the three flag cases expect exactly one bit set on top of
    // the default: 0x10, 0x20 or 0x40.
    const unsigned char flags = sim.Settings()[291];
    auto B = [](int byte) { return static_cast<unsigned char>(byte); };
    // The value i * 3 + 1 wraps in unsigned char, for example i = 255 gives 766 - 512 = 254.
    // BlockBytes must wrap the same way.
    auto Block = [](unsigned char command, size_t size) {
        Bytes payload = {0xF0, command};
        for (size_t i = 0; i < size; ++i) payload.push_back(static_cast<unsigned char>(i * 3 + 1));
        return payload;
    };
    auto BlockBytes = [](size_t start, size_t size) {
        std::vector<std::pair<size_t, unsigned char>> bytes;
        for (size_t i = 0; i < size; ++i) bytes.emplace_back(start + i, static_cast<unsigned char>(i * 3 + 1));
        return bytes;
    };
    const std::vector<Case> cases = {
        {"70 cut-off threshold", Hex("F0 46 1E"), {{682, 0x1E}}},
        {"71 lean-out after start", Hex("F0 47 64"), {{683, 0x64}}},
        {"72 time axis of the correction map", Block(0x48, 256), BlockBytes(684, 256)},
        {"73 maximum load on gas", Hex("F0 49 50"), {{940, 0x50}}},
        {"74 lean-out at half-sequential injection", Hex("F0 4A 40"), {{941, 0x40}}},
        {"75 speed axis of the correction map", Block(0x4B, 61), BlockBytes(942, 61)},
        {"76 engine-speed filter", Hex("F0 4C 01"), {{291, B(flags | 0x10)}}},
        {"77 adaptation", Hex("F0 4D 01"), {{291, B(flags | 0x20)}}},
        {"78 lean-out after a power drop", Hex("F0 4E 90"), {{1003, 0x90}}},
        {"80 reducer-temperature correction map", Hex("F0 50 01"), {{291, B(flags | 0x40)}}},
        {"81 injector banks", Hex("F0 51 A5"), {{1004, 0xA5}}},
        {"83 lean-out duration, low byte first", Hex("F0 53 2C 01"), {{1005, 0x2C}, {1006, 0x01}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh simulator per case, so the bytes one case writes cannot show up in another
        // case's image comparison.
        SimulatedControllerV2 fresh = Generation4();
        Bytes expected = fresh.Image();
        // Settings positions are offset by kSettings to give image positions, for example setting
        // 1005 becomes image byte 1344.
        for (const auto& [pos, value] : c.settings) expected[kSettings + pos] = value;
        fresh.Receive(Request(c.payload));
        const Bytes answer = fresh.TakeOutput();
        EXPECT_EQ(answer.size(), 5u);
        AnswerData(answer, c.payload[1]);
        // Compares the whole image, so a command that also wrote a neighbouring byte would fail.
        EXPECT_TRUE(fresh.Image() == expected) << "only the named bytes change";
    }
}

TEST_F(SimulatedControllerV4Test, AdaptationResetAnswersWithTheClearedCorrectionMap) {
    const Bytes image = sim.Image();
    // Sent as given rather than through Request.
    const Bytes answer = Exchange(Hex("F0 4F FF 3E"));
    const Bytes data = AnswerData(answer, 0x4F);
    // 6 axis bytes, then 11 x 5 = 55 cells for each of the two banks.
    ASSERT_EQ(data.size(), 6u + 2 * 55);
    // 1000 to 6000 rpm by 500 and pressure 20 to 100 by 20: 11 x 5 cells a bank, all at 0 %.
    EXPECT_EQ(ToHex(Bytes(data.begin(), data.begin() + 6)), "0A 3C 05 14 64 14");
    EXPECT_TRUE(std::all_of(data.begin() + 6, data.end(), [](unsigned char b) { return b == 0x80; }));
    // The reset only answers with the map; it does not change the stored image.
    EXPECT_EQ(sim.Image(), image);
    // Only the byte FF asks for the reset.
    EXPECT_TRUE(Exchange("F0 4F 00").empty());
    EXPECT_EQ(sim.GetCounters().unknown, 1u);
}

TEST_F(SimulatedControllerV4Test, LiveDataAdd13BytesOfLoadAndOBD) {
    SimulatedControllerV2 plain;
    plain.Receive(Request(Hex("F0 01 01")));
    const Bytes generation2 = AnswerData(plain.TakeOutput(), 0x01);
    const Bytes answer = Exchange("F0 01 01");
    ASSERT_EQ(answer.size(), 86u);
    // 0x56 is the whole answer length, 86.
    EXPECT_EQ(ToHex(Bytes(answer.begin(), answer.begin() + 4)), "F0 00 56 01");
    const Bytes live = AnswerData(answer, 0x01);
    EXPECT_TRUE(std::equal(generation2.begin(), generation2.end(), live.begin())) << "bytes 0 to 67 as generation 2";
    // Load 35 %; OBD active; lamp off, 2 stored codes; car trims 140 120 128 135; 850 rpm in
    // quarters, low byte first; the controller's trims.
    EXPECT_EQ(ToHex(Bytes(live.begin() + 68, live.end())), "23 01 02 8C 78 80 87 48 0D 82 7E 81 7F");
    // 0x0D48 = 3400 = 850 x 4.
    EXPECT_EQ(live[75] + 256 * live[76], 850 * 4);
}

// Adapter requests relayed by command 0x52: the request without its checksum, and the answer
// data (the adapter byte, the command with bit 7 set, then the adapter's data).
TEST_F(SimulatedControllerV4Test, AdapterBehindTheRelayAnswersItsRequests) {
    struct Case {
        const char* name;
        const char* request;
        const char* answerData;
    };
    // After 0x52, two bytes give the length of the rest, low byte first: 06 00 is followed by 6
    // bytes, 08 00 by 8. In the answers each code takes two bytes after a count, for example P0133
    // as 01 33.
    const std::vector<Case> cases = {
        {"identification", "F0 52 06 00 00 01 20 03 00 7D", "00 FD 01 05 02"},
        {"wake-up, 250 ms", "F0 52 06 00 00 01 C8 00 00 7D", "00 FD 01 05 02"},
        {"presence", "F0 52 06 00 00 01 20 03 00 7E", "00 FE"},
        {"channel open", "F0 52 06 00 00 01 20 03 01 40", "00 C0"},
        {"channel close", "F0 52 06 00 00 01 20 03 00 40", "00 C0"},
        {"stored codes: P0133, P0171", "F0 52 06 00 00 01 20 03 00 03", "00 83 02 01 33 01 71"},
        {"pending codes: P0300", "F0 52 06 00 00 01 20 03 00 07", "00 87 01 03 00"},
        {"freeze frame: rpm of frame 0", "F0 52 08 00 00 01 20 03 00 31 0C 00", "00 B1 01 20 D0"},
        {"freeze frame: a frame the car did not store", "F0 52 08 00 00 01 20 03 00 31 0C 01", "00 B1 83"},
        {"firmware sub-command: refused", "F0 52 06 00 11 01 20 03 00 7D", "00 FD 81"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes answer = Exchange(c.request);
        EXPECT_EQ(ToHex(AnswerData(answer, 0x52)), c.answerData);
    }
    // The refused sub-command is the last case, so its log entry is the newest.
    EXPECT_EQ(sim.Log().back(), "adapter: refusal");
    // The protocol's own request example, checksum included.
    EXPECT_EQ(Exchange(Hex("F0 52 08 00 00 01 20 03 00 31 0C 00 AB")).size(), 10u);
}

TEST_F(SimulatedControllerV4Test, ClearingTheCarsCodesEmptiesBothListsAndTheLiveCount) {
    // The first six answer bytes as hex take 6 x 3 - 1 = 17 characters. Command 04 comes back as
    // 84 in a 7-byte answer.
    EXPECT_EQ(ToHex(Exchange("F0 52 06 00 00 01 20 03 00 04")).substr(0, 17), "F0 00 07 52 00 84");
    // The fixture's simulator keeps its state between exchanges, so these reads see the cleared
    // lists.
    EXPECT_EQ(ToHex(AnswerData(Exchange("F0 52 06 00 00 01 20 03 00 03"), 0x52)), "00 83 00");
    EXPECT_EQ(ToHex(AnswerData(Exchange("F0 52 06 00 00 01 20 03 00 07"), 0x52)), "00 87 00");
    // Live byte 70 held 02 (two stored codes) before the clear.
    EXPECT_EQ(AnswerData(Exchange("F0 01 01"), 0x01)[70], 0x00);
}

TEST_F(SimulatedControllerV4Test, RelayRequestsOfImpossibleLengthAreDropped) {
    struct Case {
        const char* name;
        const char* bytes;
    };
    // 05 00 is one byte shorter than the 06 00 a bare adapter command needs, and FF FF (65535) is
    // longer than any adapter request.
    const std::vector<Case> cases = {
        {"length short of the adapter command", "F0 52 05 00 00 01 20 03 00 7D 00"},
        {"length beyond any adapter request", "F0 52 FF FF 00 01 20 03 00 7D 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedControllerV2 fresh = Generation4();
        // Raw bytes, not built through Request.
        fresh.Receive(Hex(c.bytes));
        EXPECT_TRUE(fresh.TakeOutput().empty());
        EXPECT_EQ(fresh.GetCounters().unknown, 1u);
        // A well-formed presence request right after the drop must still get its 7-byte answer.
        fresh.Receive(Request(Hex("F0 52 06 00 00 01 20 03 00 7E")));
        EXPECT_EQ(fresh.TakeOutput().size(), 7u) << "ready for the next request";
    }
}

}  // namespace
