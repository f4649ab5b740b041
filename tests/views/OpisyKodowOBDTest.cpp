// The trouble-code texts: the code index, the line parser and the two shipped resources; the
// rows of the code grids and the freeze-frame grid.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "obd/OBD_PID.h"
#include "platform/TextCodec.h"
#include "support/FakeModel.h"
#include "views/OpisyKodowOBD.h"
#include "views/ParametrTestowy.h"
#include "views/WierszeOBD.h"

namespace {

// Splits only on CR LF. A final piece without CR LF is kept, and a resource ending in CR LF adds
// no empty last line.
std::vector<std::string> Linie(std::string_view zasob) {
    std::vector<std::string> linie;
    size_t p = 0;
    while (p < zasob.size()) {
        const size_t k = zasob.find("\r\n", p);
        if (k == std::string_view::npos) {
            linie.emplace_back(zasob.substr(p));
            break;
        }
        linie.emplace_back(zasob.substr(p, k - p));
        p = k + 2;
    }
    return linie;
}

// Builds the codes the resources must hold, in order. The four ranges hold 999 + 796 + 98 + 431 =
// 2324 codes, each formatted as a letter and four digits, such as P0001.
std::vector<std::string> KodyWKolejnosci() {
    std::vector<std::string> kody;
    struct Z {
        char l;
        int od, doo;
    };
    for (const Z z : {Z{'P', 1, 999}, Z{'P', 2000, 2795}, Z{'P', 3400, 3497}, Z{'U', 1, 431}})
        for (int n = z.od; n <= z.doo; ++n) {
            // One letter, four digits and the terminator fit in eight characters.
            char k[8];
            std::snprintf(k, sizeof k, "%c%04d", z.l, n);
            kody.emplace_back(k);
        }
    return kody;
}

}  // namespace

// The expected indexes are the number plus a base per letter: P 0, C 10000, B 20000, U 30000. Thus
// U0100 gives 30100. A wrong length, a non-digit, a sign, or a lower-case or unknown letter gives
// -1.
TEST(OpisyKodowOBD, CodeIndex) {
    struct Row {
        const char* name;
        const char* kod;
        int indeks;
    } rows[] = {
        {"P0133", "P0133", 133},       {"U0100", "U0100", 30100},   {"C base", "C0001", 10001},
        {"B base", "B9999", 29999},    {"a letter digit", "P0A00", -1}, {"short", "P013", -1},
        {"long", "P01334", -1},        {"unknown letter", "X0133", -1}, {"lower case", "p0133", -1},
        {"sign", "P-133", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(IndeksOpisuKodu(r.kod), r.indeks);
    }
}

// Fields sit in single quotes and are separated by semicolons. A third field joins the second with
// ", ", and the closing semicolon is optional. A line with fewer than two fields adds nothing, so
// Opis gives empty text. CR, LF or CR LF each end a line.
TEST(OpisyKodowOBD, LineParser) {
    struct Row {
        const char* name;
        std::string zasob;
        const char* kod;
        std::string opis;
    } rows[] = {
        {"two fields", "'P0001';'Fuel';\r\n", "P0001", "Fuel"},
        {"three fields join with a comma", "'P0130';'O2 Sensor';'Bank 1'\r\n", "P0130", "O2 Sensor, Bank 1"},
        {"a Polish line without its closing semicolon", "'P0002';'Brak opisu'\r\n", "P0002", "Brak opisu"},
        {"a single field is skipped", "'P0003'\r\n", "P0003", ""},
        {"a short line is skipped", "';\r\n", "P0004", ""},
        {"an empty text field", "'P0005';\r\n", "P0005", ""},
        {"a code of other letters indexes nothing", "'P0A00';'x';\r\n", "P0A00", ""},
        {"LF and CR end lines too", "'P0006';'a';\n'P0007';'b';\r'P0008';'c';", "P0008", "c"},
        {"the last line may lack its end", "'P0009';'last';", "P0009", "last"},
        {"Windows-1250 text becomes UTF-8", "'P0010';'\xA3\xB9ka';\r\n", "P0010", "Łąka"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TOpisyKodowOBD opisy;
        opisy.Wczytaj(r.zasob);
        EXPECT_EQ(opisy.Opis(r.kod), r.opis);
    }
}

// Only a file named Polish.lng, in any directory, selects the Polish resource. Any other name, or
// none, gives English.
TEST(OpisyKodowOBD, ResourceByLanguageFile) {
    struct Row {
        const char* name;
        const char* plik;
        const char* zasob;
    } rows[] = {
        {"Polish", "/opt/p/Lang/Polish.lng", "kodyOBD_pl"},
        {"English", "Lang/English.lng", "kodyOBD_en"},
        {"any other language", "Lang/USA.lng", "kodyOBD_en"},
        {"no file", "", "kodyOBD_en"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(NazwaZasobuKodow(r.plik), r.zasob);
    }
    // Resource names match regardless of case. An unknown name gives an empty view.
    EXPECT_FALSE(ZasobKodowOBD("KODYOBD_PL").empty()) << "names match without regard to case";
    EXPECT_TRUE(ZasobKodowOBD("kodyOBD_de").empty());
}

// Both resources must hold exactly the 2324 codes, one per CR LF line, in the order
// KodyWKolejnosci gives. Each line must have a non-empty text.
TEST(OpisyKodowOBD, ShippedResourcesHoldEveryCodeInOrder) {
    const std::vector<std::string> kody = KodyWKolejnosci();
    ASSERT_EQ(kody.size(), 2324u);
    for (const char* nazwa : {"kodyOBD_en", "kodyOBD_pl"}) {
        SCOPED_TRACE(nazwa);
        const std::string_view zasob = ZasobKodowOBD(nazwa);
        ASSERT_GE(zasob.size(), 2u);
        EXPECT_EQ(zasob.substr(zasob.size() - 2), "\r\n") << "the last line ends with CR LF";
        const std::vector<std::string> linie = Linie(zasob);
        ASSERT_EQ(linie.size(), kody.size());
        TOpisyKodowOBD opisy;
        opisy.Wczytaj(zasob);
        for (size_t i = 0; i < kody.size(); ++i) {
            // The nine characters are the quote, the five-character code, the quote, the semicolon
            // and the opening quote of the text, as in 'P0001';'.
            ASSERT_EQ(linie[i].substr(0, 9), "'" + kody[i] + "';'") << linie[i];
            ASSERT_EQ(linie[i].substr(linie[i].size() - 2), "';") << linie[i];
            ASSERT_FALSE(opisy.Opis(kody[i]).empty()) << kody[i];
        }
    }
    // Valid Windows-1250: every byte converts, none becomes the replacement character.
    const std::string utf8 = platform::ToUtf8(ZasobKodowOBD("kodyOBD_pl"), "WINDOWS-1250");
    EXPECT_EQ(utf8.find("\xEF\xBF\xBD"), std::string::npos);
    TOpisyKodowOBD en, pl;
    en.Wczytaj(ZasobKodowOBD("kodyOBD_en"));
    pl.Wczytaj(ZasobKodowOBD("kodyOBD_pl"));
    EXPECT_EQ(en.Opis("P0301"), "Cylinder 1 Misfire Detected");
    EXPECT_EQ(pl.Opis("P0301"), "Wykryto wypadanie zapłonów w cylindrze 1");
}

TEST(WierszeOBD, CodeRows) {
    TOpisyKodowOBD opisy;
    opisy.Wczytaj("'P0133';'Slow';\r\n");
    std::vector<std::string> kody;
    // The other nineteen codes, P0A00 to P0A09, have no index, yet each still gets a row with
    // empty text.
    for (int i = 0; i < 20; ++i) kody.push_back(i == 7 ? "P0133" : "P0A0" + std::to_string(i % 10));
    const std::vector<TWierszKodu> wiersze = WierszeKodowOBD(kody, "20", opisy);
    ASSERT_EQ(wiersze.size(), 20u) << "all 20 codes have a row";
    // Each row carries the value passed in with an h suffix, the code, and its text.
    EXPECT_EQ(wiersze[7], (TWierszKodu{"20h", "P0133", "Slow"}));
    EXPECT_EQ(wiersze[19], (TWierszKodu{"20h", "P0A09", ""}));
}

// The test expects a question before clearing only when parameter 1030 exists and is non-zero. A
// null model asks nothing.
TEST(WierszeOBD, ClearingAsksOnlyWhileTheEngineRuns) {
    struct Row {
        const char* name;
        bool zObrotami;
        double obroty;
        bool pyta;
    } rows[] = {
        {"engine stopped asks nothing", true, 0, false},
        {"engine running asks", true, 750, true},
        {"no speed parameter asks nothing", false, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testsupport::FakeModel model;
        viewstest::Parametr obroty({r.obroty});
        if (r.zObrotami) model.Put(1030, &obroty);
        EXPECT_EQ(PytacPrzedKasowaniemKodow(&model), r.pyta);
    }
    EXPECT_FALSE(PytacPrzedKasowaniemKodow(nullptr));
}

TEST(WierszeOBD, FreezeFrameRows) {
    const auto pid = [](unsigned char numer, unsigned char ramka, std::vector<unsigned char> dane) {
        auto p = std::make_shared<TOBD_PID>();
        p->UstawPID(numer);
        p->UstawNumerRamki(ramka);
        p->UstawDane(std::move(dane));
        return p;
    };
    // Two frames: the first holds three PIDs, the last of them, 0x14, with two data bytes. The
    // second holds two PIDs.
    const std::vector<std::vector<std::shared_ptr<TOBD_PID>>> ramki{
        {pid(0x0C, 0x0A, {0x0B, 0xB8}), pid(0x05, 0x0A, {0x5A}), pid(0x14, 0x0A, {0x5A, 0x80})},
        {pid(0x0D, 0x01, {0x32}), pid(0x0C, 0x01, {0x00, 0x00})},
    };
    const std::vector<TWierszRamki> wiersze = WierszeRamkiZamrozonej(ramki, "English.lng");
    ASSERT_EQ(wiersze.size(), 5u) << "rows 1 to 5 of a 7-row grid";
    // Column 0 is the position of the frame in the outer vector, so the rows read 0, 0, 0, 1, 1.
    const std::vector<std::string> pozycje{wiersze[0][0], wiersze[1][0], wiersze[2][0], wiersze[3][0], wiersze[4][0]};
    EXPECT_EQ(pozycje, (std::vector<std::string>{"0", "0", "0", "1", "1"}));
    // Column 1 is the frame number and column 2 the PID number, each in upper-case hex with an h
    // suffix.
    EXPECT_EQ(wiersze[0][1], "0Ah");
    EXPECT_EQ(wiersze[0][2], "0Ch");
    EXPECT_EQ(wiersze[0][3], ramki[0][0]->PobierzNazweAng());
    // Columns 4 and 5 hold two lines each for the two-value PID 0x14.
    EXPECT_NE(wiersze[2][4].find('\n'), std::string::npos) << "a two-value PID shows two lines";
    EXPECT_NE(wiersze[2][5].find('\n'), std::string::npos);
    const std::vector<TWierszRamki> polskie = WierszeRamkiZamrozonej(ramki, "Polish.lng");
    // The name column follows the language file: the English name for English.lng, the Polish name
    // for Polish.lng.
    EXPECT_EQ(polskie[0][3], ramki[0][0]->PobierzNazwePl());
}
