// Identification of the connected controller: model code, the step after a connection,
// serial number and production date, firmware description.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StanowiskoKontroleraV2.h"
#include "core/Lang.h"
#include "core/VirtZorvLangTranslator.h"
#include "platform/DateTime.h"
#include "platform/ExceptionReport.h"
#include "support/ScopedLang.h"

using testsupport::SimulatedControllerV2;
using testsupport::StanowiskoKontroleraV2;
using enum PakietV2;

namespace {

// Positions in the simulator's information area.
constexpr size_t kFirmware = 0;    // major, minor, day, month, year (2), hour, minute, second, model, type, board
// UstawSprzet writes the model, type, board and cylinder variant at these offsets.
constexpr size_t kBootloader = 12; // ... model at +9, type +10, board +11, cylinder variant +12
// Sixteen serial-number bytes start here; NumerSeryjnyTest copies its cases over them.
constexpr size_t kNumerSeryjny = 26;

// An invalid date fails the test and returns the TDateTime left as it was default-constructed.
platform::TDateTime Data(int y, int m, int d) {
    platform::TDateTime t;
    EXPECT_TRUE(platform::TryEncodeDate(y, m, d, t));
    return t;
}

// ---- Model code table

struct PrzypadekKodu {
    const char* nazwa;
    int typ, model, plytka;
    // kod is the model code that WyznaczKodModelu is expected to return.
    unsigned char kod;
};

class KodModeluTest : public ::testing::TestWithParam<PrzypadekKodu> {};

TEST_P(KodModeluTest, FromTypeModelAndBoard) {
    const PrzypadekKodu& p = GetParam();
    TKontrolerZorv_v2 logika;
    TInfoOFirmware info;
    info.TypSterownika = p.typ;
    info.ModelSterownika = p.model;
    info.WersjaPlytki = p.plytka;
    // The code depends only on type, model and board; a fresh logic object with no connection is
    // enough.
    EXPECT_EQ(logika.WyznaczKodModelu(info), p.kod);
}

// Example: for type 0 model 1, only boards 9, 10 and 12 give code 2, while boards 8 and 13 give 1.
// Type 1 keeps codes only for models 6 and 7, type 2 model 6 gives 0, and models 9 and 0 give 0.
INSTANTIATE_TEST_SUITE_P(, KodModeluTest,
                         ::testing::Values(PrzypadekKodu{"Model1Board9", 0, 1, 9, 2},
                                           PrzypadekKodu{"Model1Board10", 0, 1, 10, 2},
                                           PrzypadekKodu{"Model1Board12", 0, 1, 12, 2},
                                           PrzypadekKodu{"Model1Board8", 0, 1, 8, 1},
                                           PrzypadekKodu{"Model1Board13", 0, 1, 13, 1},
                                           PrzypadekKodu{"Model2", 0, 2, 10, 1},
                                           PrzypadekKodu{"Model3", 0, 3, 0, 3},
                                           PrzypadekKodu{"Model4", 0, 4, 7, 3},
                                           PrzypadekKodu{"Model5", 0, 5, 0, 4},
                                           PrzypadekKodu{"Model6", 0, 6, 0, 6},
                                           PrzypadekKodu{"Model7", 0, 7, 0, 7},
                                           PrzypadekKodu{"Model8", 0, 8, 0, 5},
                                           PrzypadekKodu{"Model9", 0, 9, 0, 0},
                                           PrzypadekKodu{"Model0", 0, 0, 0, 0},
                                           PrzypadekKodu{"Type1Model6", 1, 6, 0, 6},
                                           PrzypadekKodu{"Type1Model7", 1, 7, 0, 7},
                                           PrzypadekKodu{"Type1Model3", 1, 3, 0, 0},
                                           PrzypadekKodu{"Type1Model1", 1, 1, 10, 0},
                                           PrzypadekKodu{"Type2Model6", 2, 6, 0, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.nazwa); });

// ---- The controller's identification through the information area

class IdentyfikacjaTest : public ::testing::Test, public StanowiskoKontroleraV2 {
protected:
    // This runs before Polacz, so the connection reads these bytes from the simulator's
    // information area.
    void UstawSprzet(int modelSterownika, int typ, int plytka, int cylindry) {
        sim.Image()[kBootloader + 9] = static_cast<unsigned char>(modelSterownika);
        sim.Image()[kBootloader + 10] = static_cast<unsigned char>(typ);
        sim.Image()[kBootloader + 11] = static_cast<unsigned char>(plytka);
        sim.Image()[kBootloader + 12] = static_cast<unsigned char>(cylindry);
    }
};

TEST_F(IdentyfikacjaTest, ModelCodeFollowsTheLoadersIdentification) {
    // Type 0, model 1, board 10 give model code 2 according to the table above.
    UstawSprzet(1, 0, 10, 6);
    Polacz();
    const TInfoOFirmware info = logika->PobierzIdentyfikacjeSprzetu();
    EXPECT_EQ(info.ModelSterownika, 1);
    EXPECT_EQ(info.TypSterownika, 0);
    EXPECT_EQ(info.WersjaPlytki, 10);
    EXPECT_EQ(info.WykonanieIloscCylindrow, 6);
    // The version comes from the loader's part of the area, not from the firmware's part.
    EXPECT_EQ(info.MajorFirmwareVersion, 1);  // the loader's own version
    EXPECT_EQ(info.MinorFirmwareVersion, 2);
    EXPECT_EQ(logika->PobierzKodModelu(), 2);
}

TEST_F(IdentyfikacjaTest, AControllerTheBrandDoesNotServeIsDisconnectedAfterTheReadOut) {
    // Code 2 is known but not served by the brand, so the read-out ends in a disconnection that
    // utraty does not count as a lost link.
    UstawSprzet(1, 0, 10, 4);  // code 2: known, but not served
    Polacz();
    EXPECT_FALSE(model->IsConnected());
    EXPECT_EQ(utraty.count, 0) << "the application sees the disconnection, not a lost link";
}

TEST_F(IdentyfikacjaTest, TheStepAfterTheConnectionRunsOnce) {
    // The simulator's default image identifies model 3.
    Polacz();  // model 3: served
    ASSERT_TRUE(model->IsConnected());
    // An identification that the brand would refuse arrives later: the step does not repeat.
    UstawSprzet(9, 0, 0, 4);
    // Re-sending information page 0 updates the code to 0 (model 9), but the post-connection step
    // that would disconnect does not run again.
    Wyslij(Pak_ObszarInfoStrona0);
    EXPECT_EQ(logika->PobierzKodModelu(), 0);
    EXPECT_TRUE(model->IsConnected());
}

TEST_F(IdentyfikacjaTest, MarkedUnsupportedOnlyWhileNotConnected) {
    testsupport::EventCounter zmiany;
    zmiany.Watch(logika->OnZmianaIdentyfikacji);
    Polacz();
    const int poPolaczeniu = zmiany.count;
    // While connected, marking the model unsupported changes neither the code nor the event count.
    logika->OznaczModelNieobslugiwany();
    EXPECT_EQ(logika->PobierzKodModelu(), 3);
    EXPECT_EQ(zmiany.count, poPolaczeniu);

    model->Disconnect();
    logika->OznaczModelNieobslugiwany();
    // Once disconnected, the code becomes 8 and OnZmianaIdentyfikacji fires once.
    EXPECT_EQ(logika->PobierzKodModelu(), 8);
    EXPECT_EQ(zmiany.count, poPolaczeniu + 1);
}

TEST(IdentyfikacjaOffline, AnOfflineModelTakesOnlyAnIdentificationTheBrandServes) {
    StanowiskoKontroleraV2 s;  // never connected
    TInfoOFirmware info;
    info.ModelSterownika = 5;  // code 4
    info.WykonanieIloscCylindrow = 6;
    s.logika->UstawInfoOFirmware(info);
    // Model 5 is written to both numbers 30 and 45, and the cylinder variant 6 goes to number 48.
    for (int numer : {30, 45}) EXPECT_EQ(s.Wartosc(numer), 5.0) << numer;
    EXPECT_EQ(s.Wartosc(48), 6.0);
    EXPECT_EQ(s.logika->PobierzKodModelu(), 4);

    info.TypSterownika = 1;
    info.ModelSterownika = 3;  // code 0: refused
    // Type 1 model 3 gives code 0, so the identification is refused and number 45 and the code
    // keep their earlier values.
    s.logika->UstawInfoOFirmware(info);
    EXPECT_EQ(s.Wartosc(45), 5.0);
    EXPECT_EQ(s.logika->PobierzKodModelu(), 4);
}

TEST_F(IdentyfikacjaTest, AConnectedModelKeepsTheControllersIdentification) {
    Polacz();
    TInfoOFirmware info;
    info.ModelSterownika = 5;
    // While connected, the offline setting is ignored and number 45 keeps 3 from the controller.
    logika->UstawInfoOFirmware(info);
    EXPECT_EQ(Wartosc(45), 3.0);
}

// ---- Serial number and production date

struct PrzypadekNumeru {
    const char* nazwa;
    std::vector<unsigned char> bajty;  // 16
    const char* tekst;
    int rok, miesiac, dzien;
};

class NumerSeryjnyTest : public ::testing::TestWithParam<PrzypadekNumeru>, public StanowiskoKontroleraV2 {};

// The bytes are copied before Polacz, so the connection reads this serial number.
TEST_P(NumerSeryjnyTest, HexTextAndProductionDate) {
    const PrzypadekNumeru& p = GetParam();
    std::copy(p.bajty.begin(), p.bajty.end(), sim.Image().begin() + kNumerSeryjny);
    Polacz();
    EXPECT_EQ(logika->PobierzNumerSeryjny(), p.tekst);
    EXPECT_EQ(logika->PobierzDateZNumeruSeryjnego(), Data(p.rok, p.miesiac, p.dzien));
}

// The text is hex of the first eight bytes, followed by the rest up to the first 0xFF after them.
// The date is BCD bytes 2..4: 0x09 0x05 0x21 gives 2009-05-21, and an invalid date gives
// 1900-01-01.
INSTANTIATE_TEST_SUITE_P(
    , NumerSeryjnyTest,
    ::testing::Values(
        PrzypadekNumeru{"EndsAtThe255AfterEightBytes",
                        {0x12, 0x34, 0x09, 0x05, 0x21, 0xAB, 0x00, 0xC4, 0xFF, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07},
                        "1234090521AB00C4", 2009, 5, 21},
        PrzypadekNumeru{"A255InTheFirstEightCounts",
                        {0xFF, 0x34, 0x09, 0x05, 0x21, 0xFF, 0x00, 0x01, 0x02, 0xFF, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07},
                        "FF34090521FF000102", 2009, 5, 21},
        PrzypadekNumeru{"No255AllSixteen",
                        {0x00, 0x01, 0x12, 0x12, 0x31, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F},
                        "000112123105060708090A0B0C0D0E0F", 2012, 12, 31},
        PrzypadekNumeru{"Month13IsNoDate",
                        {0x12, 0x34, 0x09, 0x13, 0x21, 0x00, 0x00, 0x00, 0xFF, 0, 0, 0, 0, 0, 0, 0},
                        "1234091321000000", 1900, 1, 1},
        PrzypadekNumeru{"February30IsNoDate",
                        {0x12, 0x34, 0x11, 0x02, 0x30, 0x00, 0x00, 0x00, 0xFF, 0, 0, 0, 0, 0, 0, 0},
                        "1234110230000000", 1900, 1, 1}),
    [](const auto& param_info) { return std::string(param_info.param.nazwa); });

// Computes high nibble × 10 + low nibble with no digit check, so 0xAB gives 10 × 10 + 11 = 111.
TEST(BCD, TwoDigitsUnchecked) {
    TKontrolerZorv_v2 logika;
    EXPECT_EQ(logika.BCDNaInt(0x21), 21);
    EXPECT_EQ(logika.BCDNaInt(0x09), 9);
    EXPECT_EQ(logika.BCDNaInt(0x99), 99);
    EXPECT_EQ(logika.BCDNaInt(0xAB), 111);
}

// ---- Firmware description

class OpisFirmwareTest : public ::testing::Test, public StanowiskoKontroleraV2 {
protected:
    void SetUp() override {
        // Captures reported messages instead of letting them reach the default reporter; TearDown
        // puts the previous reporter back.
        previous_ = platform::SetExceptionReporter([this](const std::string& m) { zgloszone.push_back(m); });
    }
    void TearDown() override { platform::SetExceptionReporter(previous_); }

    // Day goes at +2, month at +3, year big-endian at +4 and +5, hour at +6; minute and second
    // stay as the image has them, which is 30 and 0 here.
    void UstawCzasKompilacji(int rok, int miesiac, int dzien, int godzina) {
        sim.Image()[kFirmware + 2] = static_cast<unsigned char>(dzien);
        sim.Image()[kFirmware + 3] = static_cast<unsigned char>(miesiac);
        sim.Image()[kFirmware + 4] = static_cast<unsigned char>(rok >> 8);
        sim.Image()[kFirmware + 5] = static_cast<unsigned char>(rok);
        sim.Image()[kFirmware + 6] = static_cast<unsigned char>(godzina);
    }

    // "710" labels the firmware version, and "710_1" formats the bad-stamp report with the raw
    // stamp in %s.
    testsupport::ScopedLang lang{{"710", "Firmware"}, {"710_1", "Bad compile time: %s"}};
    std::vector<std::string> zgloszone;

private:
    platform::ExceptionReporter previous_;
};

TEST_F(OpisFirmwareTest, NameVersionIdentificationAndCompileTime) {
    sim.Image()[kFirmware + 11] = 10;  // board
    Polacz();
    platform::TDateTime godzina;
    ASSERT_TRUE(platform::TryEncodeTime(10, 30, 0, 0, godzina));
    // Version 2.3 is major.minor, 3.0.10 is model.type.board, and the image's stamp is 2009-05-20
    // 10:30.
    const std::string oczekiwany = logika->PobierzNazweWyswietlana() + "   Firmware 2.3  3.0.10    " +
                                   platform::DateTimeToStr(platform::ComposeDateTime(Data(2009, 5, 20), godzina));
    EXPECT_EQ(logika->PobierzOpisFirmware(), oczekiwany);
    EXPECT_TRUE(zgloszone.empty());
}

// The status bar's firmware text as the language files make it: "710" labels the version, and
// a controller without a compile year gets a sentence of its own, in either language.
TEST_F(OpisFirmwareTest, ReadsRightWithAndWithoutACompileYearInBothLanguages) {
    struct Row {
        const char* nazwa;
        const char* plik;
        int rok;
        const char* tekst;  // after the display name and three spaces, when there is a year
    } rows[] = {
        {"English, compiled 2009", "English.lng", 2009, "firmware 2.3  3.0.10    "},
        {"English, no compile year", "English.lng", 0, "no firmware information"},
        {"Polish, compiled 2009", "Polish.lng", 2009, "oprogramowanie 2.3  3.0.10    "},
        {"Polish, no compile year", "Polish.lng", 0, "brak informacji o oprogramowaniu"},
    };
    platform::TDateTime godzina;
    ASSERT_TRUE(platform::TryEncodeTime(10, 30, 0, 0, godzina));
    sim.Image()[kFirmware + 11] = 10;  // board
    Polacz();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nazwa);
        // Each row loads a real language file and installs its Translate; the previous translator
        // is restored at the end of the row.
        auto plik = std::make_shared<TVirtZorvLangTranslator>(std::string(ZORV_LANG_DIR) + "/" + row.plik);
        const TLangTranslator poprzedni = SetLangTranslator([plik](const std::string& klucz) { return plik->Translate(klucz); });
        UstawCzasKompilacji(row.rok, 5, 20, 10);
        // Re-sending page 0 makes the logic read the new compile stamp.
        Wyslij(Pak_ObszarInfoStrona0);
        // With year 0 the whole description is the language file's sentence, without the display
        // name.
        const std::string oczekiwany =
            row.rok == 0 ? std::string(row.tekst)
                         : logika->PobierzNazweWyswietlana() + "   " + row.tekst +
                               platform::DateTimeToStr(platform::ComposeDateTime(Data(row.rok, 5, 20), godzina));
        EXPECT_EQ(logika->PobierzOpisFirmware(), oczekiwany);
        SetLangTranslator(poprzedni);
    }
    EXPECT_TRUE(zgloszone.empty());
}

TEST_F(OpisFirmwareTest, AnInvalidCompileTimeIsReportedOnceAndShownAs1990) {
    UstawCzasKompilacji(2009, 13, 20, 10);
    Polacz();
    const std::string opis = logika->PobierzOpisFirmware();
    // Repeated calls with the same bad stamp do not report it again.
    logika->PobierzOpisFirmware();
    logika->PobierzOpisFirmware();
    ASSERT_EQ(zgloszone.size(), 1u);
    // The text comes from the language table, with the stamp as the controller sent it.
    EXPECT_EQ(zgloszone[0], "Bad compile time: 2009-13-20 10:30:00");
    // An invalid stamp is shown as 1990-01-01 at the end of the description.
    const std::string koniec = "    " + platform::DateTimeToStr(Data(1990, 1, 1));
    EXPECT_EQ(opis.substr(opis.size() - koniec.size()), koniec);

    // Another bad stamp is news again.
    UstawCzasKompilacji(2009, 5, 20, 25);
    Wyslij(Pak_ObszarInfoStrona0);
    logika->PobierzOpisFirmware();
    logika->PobierzOpisFirmware();
    EXPECT_EQ(zgloszone.size(), 2u);
}

// ---- Default language

struct PrzypadekMarki {
    double marka;
    bool angielski;
};

class JezykTest : public ::testing::TestWithParam<PrzypadekMarki>, public StanowiskoKontroleraV2 {};

TEST_P(JezykTest, EnglishForThreeBrandCodes) {
    // The brand code is parameter 640; only 13, 16 and 17 make English the default language.
    Par(640)->SetValue(GetParam().marka);
    EXPECT_EQ(logika->CzyJezykDomyslnyAngielski(), GetParam().angielski);
}

INSTANTIATE_TEST_SUITE_P(, JezykTest,
                         ::testing::Values(PrzypadekMarki{13, true}, PrzypadekMarki{16, true},
                                           PrzypadekMarki{17, true}, PrzypadekMarki{1, false},
                                           PrzypadekMarki{14, false}, PrzypadekMarki{0, false}));

}  // namespace
