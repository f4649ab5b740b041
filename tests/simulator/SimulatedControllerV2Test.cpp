/*
 * Tests SimulatedControllerV2 in its default generation 2 by handing framed requests to Receive
 * and taking what it queued with TakeOutput, while a platform::ManualClock built before the
 * simulator drives every timed step. A packet table written from the protocol checks that each
 * request is recognised, framed, counted and logged by name, and that the simulator knows nothing
 * else. The other tests check reads against the memory image, the live frames' walk over the
 * learnt maps, and where each write lands in the settings block. They also cover what is dropped
 * unanswered, requests split or run together, the pause limit inside a request, and silent,
 * garbled, late and paced answers.
 */
#include "simulator/SimulatedControllerV2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/Clock.h"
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

// Settings byte k is image byte kSettings + k; for generation 2 that is 339 + k, so the 682-byte
// block ends the 1021-byte image.
constexpr size_t kSettings = SimulatedControllerV2::kInfoAreaSize;

class SimulatedControllerV2Test : public ::testing::Test {
protected:
    // Declared ahead of sim, so it is built before the simulator and destroyed after it.
    platform::ManualClock clock;
    SimulatedControllerV2 sim;

    // Returns everything queued so far, which after one whole request is its answer.
    Bytes Exchange(const Bytes& request) {
        sim.Receive(request);
        return sim.TakeOutput();
    }
    // Takes the payload without its sum and appends the sum.
    Bytes Exchange(const char* payloadHex) { return Exchange(Request(Hex(payloadHex))); }
};

// Every request of the controller's packet table: the payload starts (address, command and the
// fixed data bytes; the rest is filled with zeros up to the payload size) and the whole answer
// length. Written from the protocol table, independently of the simulator's own table.
struct PacketRow {
    const char* name;
    const char* payloadStart;
    // Bytes before the checksum: the fixed start padded with zeros.
    size_t payloadSize;
    // The whole answer: 4 header bytes, the data and the sum.
    size_t answerSize;
};
const std::vector<PacketRow> kPacketTable = {
    {"Pak_DaneBiezace", "F0 01 01", 3, 73},
    {"Pak_KoniecKalibracji", "F0 02", 7, 5},
    {"Pak_ZaworIWtryskiwacze", "F0 03", 4, 5},
    {"Pak_PrzerwanieKalibracji", "F0 05 00", 3, 1026},
    {"Pak_Identyfikacja", "F0 08 08", 3, 20},
    {"Pak_Silnik_IloscCylindrowNaCewke", "F0 0A", 3, 5},
    {"Pak_MapaMnoznika", "F0 0B", 258, 5},
    {"Pak_ObszarInfoStrona0", "F0 0C 00", 3, 1026},
    {"Pak_CzujnikPoziomuGazu", "F0 0D", 7, 5},
    {"Pak_Wtrysk_RodzajWtr", "F0 0E", 3, 5},
    {"Pak_ZaworLPG_ProgTemperaturyReduktora", "F0 0F", 3, 5},
    {"Pak_KasujBledy", "F0 10 00", 3, 5},
    {"Pak_CzujnikCisnienia_RodzajCzujnikaGazu", "F0 12", 3, 5},
    {"Pak_CzujnikTempReduktora_Rodzaj", "F0 13", 3, 5},
    {"Pak_Silnik_SilnySygnalObrotow", "F0 17", 3, 5},
    {"Pak_CzujnikTempGazu_Rodzaj", "F0 18", 3, 5},
    {"Pak_ParametryKalibracji", "F0 19", 5, 5},
    {"Pak_Silnik_IloscCylindrow", "F0 1B", 3, 5},
    {"Pak_ZapiszUstawienia", "F0 1A", 684, 5},
    {"Pak_ZaworLPG_MinimalneCisnienie", "F0 1E", 3, 5},
    {"Pak_ZaworLPG_CzasWylPrzyBledzieCisnienia", "F0 1F", 3, 5},
    {"Pak_PunktyMapyMnoznika", "F0 20", 12, 5},
    {"Pak_Silnik_SilnikTurbo", "F0 21", 3, 5},
    {"Pak_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom", "F0 22", 4, 5},
    {"Pak_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr", "F0 23", 3, 5},
    {"Pak_Wtrysk_CzasOtwarciaOrazZamknieciaWtr", "F0 24", 3, 5},
    {"Pak_StartKalibracji", "F0 25", 2, 5},
    {"Pak_OdczytUstawien", "F0 26", 2, 1026},
    {"Pak_CzujnikCisnienia_RodzajCzujnikaKolektora", "F0 27", 3, 5},
    {"Pak_Bledy_SygnalCiagly", "F0 28", 3, 5},
    {"Pak_Mapa_BlokujMape", "F0 29", 3, 5},
    {"Pak_KasujMapeGazu", "F0 2A 02", 3, 5},
    {"Pak_KasujMapeBenzyny", "F0 2A 01", 3, 5},
    {"Pak_Kalibracja_CisnienieRobocze", "F0 2B", 3, 5},
    {"Pak_Wtrysk_WtrBenzSterPlusem", "F0 2D", 3, 5},
    {"Pak_ZaworLPG_WylaczPrzyPierwszymBledCis", "F0 2E", 3, 5},
    {"Pak_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia", "F0 2F", 3, 5},
    {"Pak_Wtrysk_CzasRozpoczeciaOgraniczenia", "F0 30", 3, 5},
    {"Pak_CzujnikPoziomuGazu_SzybkiOdczyt", "F0 31", 3, 5},
    {"Pak_Butla_PaliwoCNG", "F0 33", 3, 5},
    {"Pak_Wtrysk_KorekcjeWtrGazowych", "F0 35", 10, 5},
    {"Pak_ZaworLPG_MinTemperaturaGazu", "F0 37", 3, 5},
    {"Pak_Wtrysk_WypelnienieOgraniczeniaWtr", "F0 38", 3, 5},
    {"Pak_Sonda_LambdaRodzaj", "F0 39", 3, 5},
    {"Pak_Silnik_ProgDetekcjiObrotow", "F0 3A", 3, 5},
    {"Pak_ZapisObszaruInfo", "F0 3B", 257, 260},
    {"Pak_Wtrysk_WtrBenzTypuRenix", "F0 3D", 3, 5},
    {"Pak_MapaKorekcjiOdObrotow", "F0 3E", 340, 5},
    {"Pak_MapaKorekcjiOdTemperatury", "F0 3F", 33, 5},
    {"Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz", "F0 40", 4, 5},
    {"Pak_ZaworLPG_MaxObrotyLPG", "F0 41", 4, 5},
    {"Pak_ZaworLPG_MinObrotyLPG", "F0 42", 4, 5},
    {"Pak_Wtrysk_RodzajSterowania", "F0 43", 3, 5},
    {"Pak_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania", "F0 44", 3, 5},
    {"Pak_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony", "F0 45", 3, 5},
};

TEST_F(SimulatedControllerV2Test, AnswersEveryRequestOfThePacketTableInItsFrame) {
    for (const PacketRow& row : kPacketTable) {
        SCOPED_TRACE(row.name);
        Bytes payload = Hex(row.payloadStart);
        // A row such as F0 02 with size 7 gets five zero data bytes before Request adds the sum.
        payload.resize(row.payloadSize, 0x00);
        const Bytes answer = Exchange(Request(payload));
        ASSERT_EQ(answer.size(), row.answerSize);
        // Its result is dropped; the frame checks it makes through EXPECT are what counts.
        AnswerData(answer, payload[1]);
        // The simulator logs each answered request under the same name as the table row.
        EXPECT_EQ(sim.Log().back(), row.name);
    }
    // Each row gave exactly one answer, and nothing was counted as unknown or damaged.
    EXPECT_EQ(sim.GetCounters().answered, kPacketTable.size());
    EXPECT_EQ(sim.GetCounters().unknown + sim.GetCounters().badChecksum, 0u);
}

TEST_F(SimulatedControllerV2Test, KnowsNoRequestOutsideThePacketTable) {
    // The main queue's live-data read sends the very bytes of the second queue's: one row.
    std::multiset<std::string> expected, known;
    // A multiset counts duplicates, so a name listed twice by Requests() would differ from the
    // table.
    for (const PacketRow& row : kPacketTable) expected.insert(row.name);
    for (const auto& request : SimulatedControllerV2::Requests()) known.insert(request.name);
    EXPECT_EQ(known, expected);
}

// The byte-exact examples of the protocol.
TEST_F(SimulatedControllerV2Test, ProtocolExamplesGiveTheirExactHeaders) {
    struct Case {
        const char* name;
        const char* request;
        const char* header;
        size_t size;
    };
    // Each request carries its true sum: F0 + 08 + 08 = 0x100 leaves 00, and the header's second
    // and third bytes give the whole length, 00 14 = 20.
    const std::vector<Case> cases = {
        {"live data", "F0 01 01 F2", "F0 00 49 01", 73},
        {"identification, checksum wraps to 00", "F0 08 08 00", "F0 00 14 08", 20},
        {"settings", "F0 26 16", "F0 04 02 26", 1026},
        {"information area", "F0 0C 00 FC", "F0 04 02 0C", 1026},
        {"clear gas map", "F0 2A 02 1C", "F0 00 05 2A", 5},
        {"clear petrol map", "F0 2A 01 1B", "F0 00 05 2A", 5},
        {"clear errors", "F0 10 00 00", "F0 00 05 10", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes answer = Exchange(Hex(c.request));
        ASSERT_EQ(answer.size(), c.size);
        EXPECT_EQ(ToHex(Bytes(answer.begin(), answer.begin() + 4)), c.header);
        EXPECT_EQ(answer.back(), Sum(answer, answer.size() - 1));
    }
    // A write's acknowledgement in full: F0 + 00 + 05 + 0A = FF.
    EXPECT_EQ(ToHex(Exchange("F0 0A 01")), "F0 00 05 0A FF");
}

TEST_F(SimulatedControllerV2Test, ReadsAnswerTheControllersMemory) {
    const auto& image = sim.Image();
    EXPECT_EQ(image[0], 2) << "firmware major version is the generation";
    EXPECT_EQ(sim.LiveData()[0], image[SimulatedControllerV2::kStartCodePos]) << "connection code as at start";
    // The identification repeats the image's loader block.
    EXPECT_TRUE(std::equal(image.begin() + 12, image.begin() + 26, sim.Identification().begin()));

    // A copy as Bytes, compared with the data AnswerData cuts out of each answer.
    const Bytes imageBytes(image.begin(), image.end());
    // The information-area read, the settings read and the calibration abort all carry the whole
    // image.
    EXPECT_EQ(AnswerData(Exchange("F0 0C 00"), 0x0C), imageBytes);
    EXPECT_EQ(AnswerData(Exchange("F0 26"), 0x26), imageBytes);
    EXPECT_EQ(AnswerData(Exchange("F0 05 00"), 0x05), imageBytes);
    EXPECT_EQ(AnswerData(Exchange("F0 08 08"), 0x08), Bytes(sim.Identification().begin(), sim.Identification().end()));
    const Bytes live = AnswerData(Exchange("F0 01 01"), 0x01);
    EXPECT_EQ(live, Bytes(sim.LiveData().begin(), sim.LiveData().end()));
}

// Generations 2 to 6 report their learnt maps five points a frame behind a one-byte offset
// that steps by five and wraps: 256 frames carry every offset once, and the passes after the
// first begin at points 4, 3, 2, 1 and then 0 again, each after a frame whose offset (251 to
// 255) carries no points. A pass that begins at 1 to 4 is how the PC learns that one began.
TEST(SimulatedControllerMapWalk, LiveDataWalkTheLearntMapsFivePointsAtATime) {
    for (unsigned char generation : {2, 4, 5, 6}) {
        SCOPED_TRACE("generation " + std::to_string(generation));
        platform::ManualClock clock;
        SimulatedControllerV2 sim;
        sim.SetFirmwareVersion(generation, 3);
        std::set<unsigned> offsets;
        std::vector<unsigned> passStarts;
        bool passEnded = false;
        // 257 frames: the first 256 show each offset once, and the last, back at offset 0, records
        // the fifth pass start.
        for (int frame = 0; frame <= 256; ++frame) {
            sim.Receive(Request(Hex("F0 01 01")));
            const Bytes live = AnswerData(sim.TakeOutput(), 0x01);
            ASSERT_EQ(live.size(), generation == 2 ? 68u : 81u);
            // The offset is live byte 56; five petrol points follow at 57 to 61 and five gas
            // points at 62 to 66.
            const unsigned offset = live[56];
            if (frame == 0) {
                EXPECT_EQ(offset, 0u) << "the first pass from the maps' start";
            }
            // Frame 256 repeats offset 0, so it stays out of the uniqueness check.
            if (frame < 256) {
                EXPECT_TRUE(offsets.insert(offset).second) << "offset " << offset << " twice";
            }
            if (passEnded) passStarts.push_back(offset);
            // A pass runs 0, 5, …, 250; then 255 carries no points, and 255 + 5 = 260 wraps to 4,
            // where the next pass starts.
            passEnded = offset > 250;
            if (passEnded) continue;
            for (size_t i = 0; i < 5; ++i) {
                EXPECT_EQ(live[57 + i], sim.PetrolMap()[offset + i]) << "offset " << offset;
                EXPECT_EQ(live[62 + i], sim.GasMap()[offset + i]) << "offset " << offset;
            }
        }
        EXPECT_EQ(offsets.size(), 256u);
        EXPECT_EQ(passStarts, (std::vector<unsigned>{4, 3, 2, 1, 0}));
    }
}

// Each write: its request, and the settings-block bytes it must leave (position, value).
TEST_F(SimulatedControllerV2Test, WritesChangeTheSettingsAndAreAcknowledged) {
    struct Case {
        const char* name;
        const char* payload;
        std::vector<std::pair<size_t, unsigned char>> block;
    };
    // Defaults read from the fixture's simulator; each case's fresh simulator is taken to start
    // with the same two bytes.
    const unsigned char flags = sim.Settings()[13];
    const unsigned char flags2 = sim.Settings()[291];
    // Brings an int-valued OR back to a byte for the expected block.
    auto B = [](int byte) { return static_cast<unsigned char>(byte); };
    // Calibration values store only 1E and 78; the middle 03 becomes CalibrationHysteresis, as
    // CommandsActOnTheController checks.
    const std::vector<Case> cases = {
        {"cylinders a coil", "F0 0A 05", {{0, 0x05}}},
        {"cylinders", "F0 1B 02", {{1, 0x02}}},
        {"switch-over speed, high byte first", "F0 40 12 34", {{2, 0x12}, {677, 0x34}}},
        {"maximum speed", "F0 41 3F 07", {{3, 0x3F}, {678, 0x07}}},
        {"minimum speed", "F0 42 0B 2C", {{303, 0x0B}, {679, 0x2C}}},
        {"switch-over delay, high byte far behind", "F0 22 01 F4", {{294, 0x01}, {21, 0xF4}}},
        {"level sensor and LEDs", "F0 0D 0A 0B 0C 0D 03", {{4, 0x0A}, {5, 0x0B}, {6, 0x0C}, {7, 0x0D}, {8, 0x03}}},
        {"reducer temperature threshold", "F0 0F 28", {{14, 0x28}}},
        {"working pressure", "F0 2B 6E", {{15, 0x6E}}},
        {"injector type", "F0 0E 07", {{24, 0x07}}},
        {"minimum pressure", "F0 1E 50", {{19, 0x50}}},
        {"switch-off delay", "F0 1F 64", {{20, 0x64}}},
        {"switching interval", "F0 23 09", {{22, 0x09}}},
        {"open and close time", "F0 24 11", {{23, 0x11}}},
        {"reducer sensor", "F0 13 02", {{9, 0x02}}},
        {"gas temperature sensor", "F0 18 03", {{10, 0x03}}},
        {"gas pressure sensor", "F0 12 05", {{11, 0x05}}},
        {"manifold sensor", "F0 27 06", {{12, 0x06}}},
        {"strong rpm signal", "F0 17 01", {{13, B(flags | 0x02)}}},
        {"turbo", "F0 21 01", {{13, B(flags | 0x08)}}},
        {"continuous signal", "F0 28 01", {{13, B(flags | 0x20)}}},
        {"map lock", "F0 29 01", {{13, B(flags | 0x40)}}},
        {"petrol injectors by plus", "F0 2D 01", {{13, B(flags | 0x80)}}},
        {"off at the first pressure error", "F0 2E 01", {{291, B(flags2 | 0x01)}}},
        {"CNG", "F0 33 01", {{291, B(flags2 | 0x02)}}},
        {"Renix injectors", "F0 3D 01", {{291, B(flags2 | 0x04)}}},
        {"injector heater", "F0 45 01", {{291, B(flags2 | 0x08)}}},
        {"successive switch-off delay", "F0 2F 0C", {{292, 0x0C}}},
        {"limitation start", "F0 30 0D", {{293, 0x0D}}},
        {"minimum gas temperature", "F0 37 F1", {{304, 0xF1}}},
        {"limitation fill", "F0 38 99", {{305, 0x99}}},
        {"lambda kind", "F0 39 02", {{306, 0x02}}},
        {"rpm detection threshold", "F0 3A 44", {{307, 0x44}}},
        {"control kind", "F0 43 01", {{680, 0x01}}},
        {"heating time", "F0 44 1F", {{681, 0x1F}}},
        {"injector corrections", "F0 35 81 82 83 84 85 86 87 88",
         {{295, 0x81}, {296, 0x82}, {297, 0x83}, {298, 0x84}, {299, 0x85}, {300, 0x86}, {301, 0x87}, {302, 0x88}}},
        {"multiplier map points", "F0 20 01 02 03 04 05 06 07 08 09 0A",
         {{25, 1}, {26, 2}, {27, 3}, {28, 4}, {29, 5}, {30, 6}, {31, 7}, {32, 8}, {33, 9}, {34, 10}}},
        {"calibration end with its results", "F0 02 11 22 33 44 55",
         {{15, 0x11}, {16, 0x22}, {17, 0x33}, {18, 0x44}, {19, 0x55}}},
        {"calibration values", "F0 19 1E 03 78", {{16, 0x1E}, {17, 0x78}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new simulator per case, so an earlier write cannot hide a write that changes too much.
        SimulatedControllerV2 fresh;
        auto expected = fresh.Image();
        for (const auto& [pos, value] : c.block) expected[kSettings + pos] = value;
        fresh.Receive(Request(Hex(c.payload)));
        const Bytes answer = fresh.TakeOutput();
        EXPECT_EQ(answer.size(), 5u);
        AnswerData(answer, Hex(c.payload)[1]);
        // The whole image is compared, so a stray byte anywhere fails the case.
        EXPECT_TRUE(fresh.Image() == expected) << "only the named bytes change";
    }
}

TEST_F(SimulatedControllerV2Test, BitWritesClearTheirBitOnly) {
    sim.Settings()[13] = 0xFF;
    sim.Settings()[291] = 0x0F;
    // Writing 00 clears bit 0x20 of byte 13 (0xFF to 0xDF), and F0 3D 00 clears bit 0x04 of byte
    // 291 (0x0F to 0x0B).
    Exchange("F0 28 00");
    Exchange("F0 3D 00");
    EXPECT_EQ(sim.Settings()[13], 0xDF);
    EXPECT_EQ(sim.Settings()[291], 0x0B);
    // A bit write with other bits set is not a request of this controller.
    EXPECT_TRUE(Exchange("F0 28 03").empty());
    EXPECT_EQ(sim.Settings()[13], 0xDF);
}

TEST_F(SimulatedControllerV2Test, BlockWritesReplaceTheirWholeRange) {
    struct Case {
        const char* name;
        unsigned char command;
        size_t pos;
        size_t size;
    };
    // Each size is the packet-table payload less F0 and the command: 684 − 2 = 682, 258 − 2 = 256,
    // 340 − 2 = 338, 33 − 2 = 31.
    const std::vector<Case> cases = {
        {"all settings", 0x1A, 0, 682},
        {"multiplier map", 0x0B, 35, 256},
        {"rpm correction map", 0x3E, 308, 338},
        {"temperature correction map and anchors", 0x3F, 646, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedControllerV2 fresh;
        auto expected = fresh.Image();
        Bytes payload = {0xF0, c.command};
        for (size_t i = 0; i < c.size; ++i) {
            // i * 7 + 3 gives neighbouring bytes different values, so a range written one place
            // off fails.
            payload.push_back(static_cast<unsigned char>(i * 7 + 3));
            expected[kSettings + c.pos + i] = payload.back();
        }
        fresh.Receive(Request(payload));
        EXPECT_EQ(fresh.TakeOutput().size(), 5u);
        EXPECT_TRUE(fresh.Image() == expected);
    }
    // What was written is what the settings read gives back.
    Bytes block = {0xF0, 0x1A};
    for (size_t i = 0; i < 682; ++i) block.push_back(static_cast<unsigned char>(255 - i % 251));
    Exchange(Request(block));
    const Bytes image = AnswerData(Exchange("F0 26"), 0x26);
    // 1021 = 339 bytes ahead of the settings plus the 682 written.
    ASSERT_EQ(image.size(), 1021u);
    EXPECT_TRUE(std::equal(block.begin() + 2, block.end(), image.begin() + kSettings));
}

TEST_F(SimulatedControllerV2Test, InformationAreaWriteStoresRecordsAndAnswersThem) {
    Bytes payload = {0xF0, 0x3B};
    // 143 bytes from 0x40 up, then zeros to 257 bytes: F0 3B and 255 data bytes.
    for (size_t i = 0; i < 143; ++i) payload.push_back(static_cast<unsigned char>(0x40 + i));
    payload.resize(257, 0x00);  // padding
    const Bytes answer = Exchange(Request(payload));
    // 4 header bytes, the 255 data bytes echoed and the sum make 260, which the header's 01 04
    // states.
    ASSERT_EQ(answer.size(), 260u);
    EXPECT_EQ(ToHex(Bytes(answer.begin(), answer.begin() + 4)), "F0 01 04 3B");
    const Bytes data = AnswerData(answer, 0x3B);
    EXPECT_TRUE(std::equal(payload.begin() + 2, payload.end(), data.begin()));
    EXPECT_TRUE(std::equal(payload.begin() + 2, payload.end(), sim.Image().begin() + 42));
    // The 255 bytes fill image bytes 42 to 296 and stop just short of byte 297.
    EXPECT_EQ(sim.Image()[297], 0x5A) << "the start connection code stays";
    // Byte 184 is 42 + 142, the last of the 143 non-zero bytes.
    EXPECT_EQ(sim.Image()[184], 0x40 + 142) << "brand code";
}

TEST_F(SimulatedControllerV2Test, CommandsActOnTheController) {
    // Errors: a cleared bit is an active error; clearing sets them all.
    sim.LiveData()[46] = 0x00;
    sim.LiveData()[47] = 0x00;
    sim.LiveData()[48] = 0x7E;
    EXPECT_EQ(Exchange("F0 10 00").size(), 5u);
    const Bytes live = AnswerData(Exchange("F0 01 01"), 0x01);
    // 0x00 at 46 becomes 0xFF, byte 47 only gains its low four bits (0x00 | 0x0F = 0x0F), and 0x7E
    // at 48 ends as 0xFF.
    EXPECT_EQ(ToHex(Bytes(live.begin() + 46, live.begin() + 49)), "FF 0F FF");

    // Valve, in-sync switching and injector activity.
    const unsigned char flags = sim.Settings()[13];
    // F0 03 with 02 sets bit 0x04 of settings byte 13, clears the valve bit of live byte 2 and
    // puts its last byte, A5, in live byte 4; 01 00 undoes the first two.
    EXPECT_EQ(Exchange("F0 03 02 A5").size(), 5u);
    EXPECT_EQ(sim.Settings()[13], flags | 0x04);
    EXPECT_EQ(sim.LiveData()[2] & 0x01, 0) << "valve closed";
    EXPECT_EQ(sim.LiveData()[4], 0xA5);
    Exchange("F0 03 01 00");
    EXPECT_EQ(sim.Settings()[13], flags);
    EXPECT_EQ(sim.LiveData()[2] & 0x01, 1);

    // Calibration: start, values, abort (answered with the memory image).
    Exchange("F0 25");
    EXPECT_TRUE(sim.IsCalibrating());
    Exchange("F0 19 1E 03 78");
    EXPECT_EQ(sim.CalibrationHysteresis(), 3);
    // Aborting calibration answers with the 1021-byte image and ends it; the calibration end with
    // its five results ends it too.
    EXPECT_EQ(AnswerData(Exchange("F0 05 00"), 0x05).size(), 1021u);
    EXPECT_FALSE(sim.IsCalibrating());
    Exchange("F0 25");
    Exchange("F0 02 64 1E 78 19 3C");
    EXPECT_FALSE(sim.IsCalibrating());

    Exchange("F0 31 01");
    EXPECT_TRUE(sim.FastLevelReading());
}

TEST_F(SimulatedControllerV2Test, ClearingAMapEmptiesItAndItsReports) {
    struct Case {
        const char* name;
        const char* request;
        bool petrolCleared;
        bool gasCleared;
        unsigned char flags;
    };
    const std::vector<Case> cases = {
        {"petrol", "F0 2A 01", true, false, 0x02},
        {"gas", "F0 2A 02", false, true, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedControllerV2 fresh;
        fresh.Receive(Request(Hex(c.request)));
        EXPECT_EQ(fresh.TakeOutput().size(), 5u);
        fresh.Receive(Request(Hex("F0 01 01")));
        const Bytes live = AnswerData(fresh.TakeOutput(), 0x01);
        // A fresh simulator's first live frame is at offset 0, so bytes 61 and 66 carry point 4 of
        // the petrol and gas maps; only the cleared map shows zero there.
        EXPECT_EQ(live[57 + 4] == 0, c.petrolCleared);
        EXPECT_EQ(live[62 + 4] == 0, c.gasCleared);
        // Live byte 67 reads 0x02 after the petrol map is cleared and 0x01 after the gas map is
        // cleared.
        EXPECT_EQ(live[67], c.flags);
    }
}

TEST_F(SimulatedControllerV2Test, UnansweredRequestsLeaveTheControllerReadyForTheNext) {
    struct Case {
        const char* name;
        const char* bytes;
        unsigned badChecksum;
        unsigned unknown;
    };
    const std::vector<Case> cases = {
        {"bad checksum", "F0 01 01 F3", 1, 0},
        {"bad checksum of a write", "F0 0A 05 00", 1, 0},
        {"bad checksum, a request inside its data", "F0 0D F0 0A 05 FF 00 00", 1, 0},
        {"unknown command", "F0 04 00 F4", 0, 1},
        {"read with other data", "F0 0C 01 FD", 0, 1},
        {"clear maps with both bits", "F0 2A 03 1D", 0, 1},
        {"another device's address", "AA 0C 00 B6", 0, 0},
        {"noise", "00 13 37", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatedControllerV2 fresh;
        const auto image = fresh.Image();
        fresh.Receive(Hex(c.bytes));
        EXPECT_TRUE(fresh.TakeOutput().empty());
        // The embedded F0 0A 05 FF is a whole valid write, yet the damaged frame around it is
        // dropped whole and the write is not done: F0 + 0D + F0 + 0A + 05 + FF + 00 = 0x2F3, sum
        // F3, not 00.
        EXPECT_TRUE(fresh.Image() == image);
        EXPECT_EQ(fresh.GetCounters().badChecksum, c.badChecksum);
        // F0 04 00 F4 and F0 2A 03 1D carry right sums, so they count as unknown; a foreign
        // address or noise counts as neither.
        EXPECT_EQ(fresh.GetCounters().unknown, c.unknown);
        // Whatever came before, the next whole request is answered: F0 + 08 + 08 wraps to 00, and
        // the answer is 20 bytes.
        fresh.Receive(Hex("F0 08 08 00"));
        EXPECT_EQ(fresh.TakeOutput().size(), 20u);
    }
}

TEST_F(SimulatedControllerV2Test, RecognitionProbeIsAnsweredOncePerControllerFrame) {
    // The probe asks this controller and another device at once, three times over.
    const Bytes probe = Hex("F0 0C 00 FC AA 0C 00 B6");
    // Each round is the controller's frame F0 0C 00 FC followed by a foreign AA frame; only the
    // first gets the 1026-byte answer.
    for (int i = 0; i < 3; ++i) sim.Receive(probe);
    const Bytes out = sim.TakeOutput();
    ASSERT_EQ(out.size(), 3 * 1026u);
    // Each 1026-byte slice must be a whole answer to 0C, so no answer is split or doubled.
    for (int i = 0; i < 3; ++i) AnswerData(Bytes(out.begin() + i * 1026, out.begin() + (i + 1) * 1026), 0x0C);
}

TEST_F(SimulatedControllerV2Test, RequestsInPiecesAndTogether) {
    // One byte at a time: the answer comes with the last byte only.
    const Bytes live = Hex("F0 01 01 F2");
    for (size_t i = 0; i + 1 < live.size(); ++i) {
        sim.Receive(&live[i], 1);
        EXPECT_TRUE(sim.TakeOutput().empty());
    }
    // The fourth byte completes F0 01 01 F2 and releases the 73-byte answer.
    sim.Receive(&live.back(), 1);
    EXPECT_EQ(sim.TakeOutput().size(), 73u);

    // Three requests in one chunk, the last cut short, then its rest with another request.
    Bytes chunk = Hex("F0 0A 05 FF F0 08 08 00 F0 40 12");
    // F0 0A 05 FF and F0 08 08 00 are whole and answered with 5 + 20 bytes; F0 40 12 waits for its
    // rest.
    sim.Receive(chunk);
    Bytes out = sim.TakeOutput();
    ASSERT_EQ(out.size(), 5u + 20u);
    EXPECT_EQ(out[3], 0x0A);
    EXPECT_EQ(out[5 + 3], 0x08);
    // 34 76 ends the switch-over write (F0 + 40 + 12 + 34 = 0x176, sum 76), then F0 26 16 reads
    // the settings.
    sim.Receive(Hex("34 76 F0 26 16"));
    out = sim.TakeOutput();
    ASSERT_EQ(out.size(), 5u + 1026u);
    EXPECT_EQ(out[3], 0x40);
    EXPECT_EQ(out[5 + 3], 0x26);
    EXPECT_EQ(sim.Settings()[2], 0x12);
    EXPECT_EQ(sim.Settings()[677], 0x34);
}

TEST_F(SimulatedControllerV2Test, APauseInsideARequestDropsItsStart) {
    sim.Receive(Hex("F0 1E"));
    // A 99 ms gap keeps the request; the 100 ms gap after it drops F0 1E 50.
    clock.Advance(99);
    sim.Receive(Hex("50"));
    clock.Advance(100);
    sim.Receive(Hex("5E"));  // too late: taken as the start of something else
    EXPECT_TRUE(sim.TakeOutput().empty());
    // Byte 19 keeps its default 0x3C; the whole request sent at once sets it to 0x50.
    EXPECT_EQ(sim.Settings()[19], 0x3C);
    sim.Receive(Hex("F0 1E 50 5E"));
    EXPECT_EQ(sim.TakeOutput().size(), 5u);
    EXPECT_EQ(sim.Settings()[19], 0x50);
}

TEST_F(SimulatedControllerV2Test, SilentControllerNeitherHearsNorAnswers) {
    sim.SetSilent(true);
    // The write is not carried out either: byte 0 stays 0.
    EXPECT_TRUE(Exchange("F0 0A 05").empty());
    EXPECT_EQ(sim.Settings()[0], 0x00);
    sim.SetSilent(false);
    EXPECT_EQ(Exchange("F0 0A 05").size(), 5u);
    EXPECT_EQ(sim.Settings()[0], 0x05);
}

TEST_F(SimulatedControllerV2Test, GarbledAnswersCarryAWrongChecksumButTheirEffectHolds) {
    // Only the next two answers are garbled; the third answer's sum is right again.
    sim.GarbleNextAnswers(2);
    for (const char* request : {"F0 0A 05", "F0 1B 02"}) {
        const Bytes answer = Exchange(request);
        ASSERT_EQ(answer.size(), 5u);
        EXPECT_NE(answer.back(), Sum(answer, 4));
    }
    EXPECT_EQ(sim.Settings()[0], 0x05);
    EXPECT_EQ(sim.Settings()[1], 0x02);
    const Bytes answer = Exchange("F0 0A 05");
    EXPECT_EQ(answer.back(), Sum(answer, 4));
}

TEST_F(SimulatedControllerV2Test, LateAnswersComeWholeWhenDue) {
    // Answers wait 30 ms after their request, so both leave together at 30 ms, 73 + 5 bytes.
    sim.SetAnswerDelay(30);
    sim.Receive(Request(Hex("F0 01 01")));
    sim.Receive(Request(Hex("F0 0A 05")));
    EXPECT_TRUE(sim.IsSending());
    clock.Advance(29);
    EXPECT_EQ(sim.Available(), 0u);
    EXPECT_EQ(sim.Settings()[0], 0x05) << "the write is done at once; only its answer waits";
    clock.Advance(1);
    EXPECT_EQ(sim.TakeOutput().size(), 73u + 5u);
    EXPECT_FALSE(sim.IsSending());
}

TEST_F(SimulatedControllerV2Test, PacedAnswersLeaveAtTheLinesRate) {
    // 9600 baud: 960 bytes a second, a byte every 1.0417 ms, released when its last bit is out.
    struct Step {
        unsigned atMs;
        size_t released;
    };
    sim.SetBaudRate(9600);
    sim.Receive(Request(Hex("F0 01 01")));
    sim.Receive(Request(Hex("F0 01 01")));  // a second answer queues behind the first
    // At 9600 baud byte n is released at n × 1.0417 ms: 2 ms gives 1, 76 ms gives 72, 77 ms gives
    // 73; the second answer follows straight on, 146 in all by 153 ms.
    const std::vector<Step> steps = {{0, 0}, {1, 0}, {2, 1}, {10, 9}, {76, 72}, {77, 73}, {152, 145}, {153, 146}, {500, 146}};
    size_t total = 0;
    for (const Step& step : steps) {
        clock.Set(step.atMs);
        total += sim.TakeOutput().size();
        EXPECT_EQ(total, step.released) << "at " << step.atMs << " ms";
    }
    // An idle line starts the next answer when it is due, late answers paced after their delay.
    sim.SetAnswerDelay(100);
    // Received at 500 ms with a 100 ms delay: by 605 ms, 5 / 1.0417 gives 4 bytes, and by 606 ms
    // the fifth.
    sim.Receive(Request(Hex("F0 0A 05")));  // due at 600
    clock.Set(605);
    EXPECT_EQ(sim.TakeOutput().size(), 4u);
    clock.Set(606);
    EXPECT_EQ(sim.TakeOutput().size(), 1u);
}

}  // namespace
