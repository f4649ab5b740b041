// The controller information's formats and event rows, as tables of cases.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/FakeModel.h"
#include "views/InformacjeSterownika.h"
#include "views/ParametrTestowy.h"

namespace {
// The placeholders, escaped so that no question-mark pair forms a trigraph.
const std::string kBrakDaty = "?\?\?\?-\?\?-\?\?";
const std::string kBrakCzasu = "?\?-\?\?-\?\?";
const std::string kBrakId = "?\?\?\?-\?\?\?\?";
}  // namespace

// Shares are percentages rounded half up. A non-zero share under 1% still shows 1, and the other
// side shows 99 instead of 100. With no time at all, gas gets the full 100.
TEST(InformacjeSterownika, SharesOfTheWorkingTime) {
    struct Row {
        const char* name;
        double petrol, gas;
        const char* petrolText;
        const char* gasText;
    } rows[] = {
        {"a little petrol still shows 1", 10, 99990, "1[%]", "99[%]"},
        {"a little gas still shows 1", 99990, 10, "99[%]", "1[%]"},
        {"nothing at all", 0, 0, "0[%]", "100[%]"},
        {"rounded half up", 37, 63, "37[%]", "63[%]"},
        {"petrol only", 500, 0, "100[%]", "0[%]"},
        {"gas only", 0, 500, "0[%]", "100[%]"},
        {"one half", 5, 5, "50[%]", "50[%]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto u = UdzialyCzasuPracy(r.petrol, r.gas);
        EXPECT_EQ(TekstUdzialu(u.benzyna), r.petrolText);
        EXPECT_EQ(TekstUdzialu(u.gaz), r.gasText);
    }
}

// Bytes are shown as two upper-case hex digits each and stop at the first 255. At most sixteen
// bytes are shown, so twenty 0x11 bytes give 32 characters.
TEST(InformacjeSterownika, SerialNumber) {
    struct Row {
        const char* name;
        std::vector<double> bytes;
        const char* shown;
    } rows[] = {
        {"stops at the first 255", {0x12, 0x34, 0xFF, 0x56}, "1234"},
        {"upper case, two digits each", {0x0A, 0xBC, 0x01}, "0ABC01"},
        {"255 first: empty", {0xFF, 0x12}, ""},
        {"no bytes", {}, ""},
        {"no more than sixteen", std::vector<double>(20, 0x11), "11111111111111111111111111111111"},
    };
    for (const Row& r : rows) EXPECT_EQ(NumerSeryjny(r.bytes), r.shown) << r.name;
}

// The date and time are checked separately, so a bad time still shows the date. The identifier
// prints the id bytes in reverse order in two groups: 1,2,3,4 gives 0403-0201. A zero id byte
// gives the placeholder, and an all-zero date blanks the whole row.
TEST(InformacjeSterownika, RecordedEvent) {
    struct Row {
        const char* name;
        std::vector<double> values;  // year, month, day, hour, minute, second, id bytes 6..9
        TWpisRejestru shown;
    } rows[] = {
        {"plain", {24, 3, 7, 9, 5, 1, 1, 2, 3, 4}, {"24-03-07", "09:05:01", "0403-0201"}},
        {"identifier in upper case hex", {24, 3, 7, 9, 5, 1, 0xAB, 0xCD, 0xEF, 0x10}, {"24-03-07", "09:05:01", "10EF-CDAB"}},
        {"a zero identifier byte", {24, 3, 7, 9, 5, 1, 1, 0, 3, 4}, {"24-03-07", "09:05:01", kBrakId}},
        {"hour 24 shows", {24, 3, 7, 24, 0, 0, 1, 2, 3, 4}, {"24-03-07", "24:00:00", "0403-0201"}},
        {"hour 25", {24, 3, 7, 25, 0, 0, 1, 2, 3, 4}, {"24-03-07", kBrakCzasu, "0403-0201"}},
        {"minute 60", {24, 3, 7, 1, 60, 0, 1, 2, 3, 4}, {"24-03-07", kBrakCzasu, "0403-0201"}},
        {"second 60", {24, 3, 7, 1, 0, 60, 1, 2, 3, 4}, {"24-03-07", kBrakCzasu, "0403-0201"}},
        {"day 32", {24, 3, 32, 1, 2, 3, 1, 2, 3, 4}, {kBrakDaty, "01:02:03", "0403-0201"}},
        {"month 13", {24, 13, 1, 1, 2, 3, 1, 2, 3, 4}, {kBrakDaty, "01:02:03", "0403-0201"}},
        {"day 31 and month 12 show", {24, 12, 31, 23, 59, 59, 1, 2, 3, 4}, {"24-12-31", "23:59:59", "0403-0201"}},
        {"all-zero date leaves the row blank", {0, 0, 0, 9, 5, 1, 1, 2, 3, 4}, {"", "", ""}},
    };
    for (const Row& r : rows) EXPECT_EQ(WpisRejestru(r.values), r.shown) << r.name;
}

// Only all three values at zero give empty texts. A single non-zero value shows all three numbers.
TEST(InformacjeSterownika, TimeTextsEmptyWhenAllZero) {
    EXPECT_EQ(TekstyCzasu(0, 0, 0), (std::array<std::string, 3>{"", "", ""}));
    EXPECT_EQ(TekstyCzasu(0, 0, 5), (std::array<std::string, 3>{"0", "0", "5"}));
    EXPECT_EQ(TekstyCzasu(1200, 1, 0), (std::array<std::string, 3>{"1200", "1", "0"}));
}

// The value 1 in parameter 631 makes rows 1 and 2 show question marks, while rows 3 and 4 are
// read. Rows whose parameter is not in the model, and row numbers outside 1..9, give no row.
TEST(InformacjeSterownika, RowsFromTheModel) {
    testsupport::FakeModel model;
    const std::vector<double> record{24, 3, 7, 9, 5, 1, 1, 2, 3, 4};
    viewstest::Parametr p612(record), p614(record), p613(record), p620(record), blad({1.0});
    model.Put(612, &p612);
    model.Put(614, &p614);
    model.Put(613, &p613);
    model.Put(620, &p620);
    model.Put(631, &blad);

    const TWpisRejestru odczytany{"24-03-07", "09:05:01", "0403-0201"};
    const TWpisRejestru nieczytelny{"???", "???", "???"};
    struct Row {
        const char* name;
        int row;
        std::optional<TWpisRejestru> shown;
    } rows[] = {
        {"first connection unreadable after an information-area error", 1, nieczytelny},
        {"first change unreadable after an information-area error", 2, nieczytelny},
        {"last connection still read", 3, odczytany},
        {"change 1", 4, odczytany},
        {"change 2 missing: skipped", 5, std::nullopt},
        {"unidentified change missing: skipped", 9, std::nullopt},
        {"no row 0", 0, std::nullopt},
        {"no row 10", 10, std::nullopt},
    };
    for (const Row& r : rows) EXPECT_EQ(WierszRejestru(model, r.row), r.shown) << r.name;

    // Clearing the error value makes row 1 read normally again.
    blad.values[0] = 0.0;
    EXPECT_EQ(WierszRejestru(model, 1), odczytany);
}

// Rows 1..9 come from kRejestr in this order of parameter and text key. The colours below depend
// on the message kind, and an unidentified change is coloured only when it has a date.
TEST(InformacjeSterownika, RowTableAndColours) {
    const int params[] = {612, 614, 613, 620, 621, 622, 623, 624, 615};
    const char* keys[] = {"1151", "1152", "1150", "1154", "1155", "1156", "1157", "1158", "1153"};
    for (int i = 0; i < kWierszeRejestru; ++i) {
        EXPECT_EQ(kRejestr[i].parametr, params[i]);
        EXPECT_STREQ(kRejestr[i].klucz, keys[i]);
    }
    struct Row {
        const char* name;
        EtypKomunikatu kind;
        const char* date;
        std::optional<TColor> colour;
    } rows[] = {
        {"none", tkBrak, "24-01-01", std::nullopt},
        {"last connection green", tkOstatniePolaczenie, "", 0x008000u},
        {"first connection navy", tkPierwszePolaczenie, "", 0x800000u},
        {"first change navy", tkPierwszaZmiana, "", 0x800000u},
        {"unidentified change red with a date", tkNieznanaZmiana, "24-01-01", 0x0000FFu},
        {"unidentified change without a date: none", tkNieznanaZmiana, "", std::nullopt},
        {"change blue", tkZmiana, "", 0xFF0000u},
    };
    // The kind tkBrak is never coloured, even with a date.
    for (const Row& r : rows) EXPECT_EQ(KolorWiersza(r.kind, r.date), r.colour) << r.name;
}
