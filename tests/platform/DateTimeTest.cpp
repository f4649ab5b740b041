/*
 * Checks date and time encoding around TDateTime, whose value counts days with 1899-12-30 as day 0
 * and the time of day as the fraction. The date cases run as one parameterized suite that encodes,
 * compares the day count and decodes back. The time tests compose a date with a time and decode
 * both halves. The text tests change a global form with UstawFormatDatyCzasu, and the last also
 * changes the LC_TIME locale, so each puts the form back to "" (and the locale to C) before it
 * ends.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/DateTime.h"

using platform::TDateTime;

namespace {

// One date case; with day 0 at 1899-12-30, the 29th is -1 and 1900-01-01 is 2.
struct PrzypadekDaty {
    const char* nazwa;
    int rok, miesiac, dzien;
    // When poprawna is false, dni is not looked at.
    bool poprawna;
    double dni;  // the count when valid
};

class DataTest : public ::testing::TestWithParam<PrzypadekDaty> {};

TEST_P(DataTest, EncodeValidatesAndDecodeGivesTheDayBack) {
    const PrzypadekDaty& p = GetParam();
    // Seeded with -7 so that a refused date can be seen leaving the target untouched.
    TDateTime t(-7.0);
    ASSERT_EQ(platform::TryEncodeDate(p.rok, p.miesiac, p.dzien, t), p.poprawna);
    if (!p.poprawna) {
        EXPECT_EQ(t.Value(), -7.0) << "left unchanged";
        return;
    }
    EXPECT_EQ(t.Value(), p.dni);
    int r = 0, m = 0, d = 0;
    // Decoding must give back the same year, month and day, also for a negative count.
    platform::DecodeDate(t, r, m, d);
    EXPECT_EQ(r, p.rok);
    EXPECT_EQ(m, p.miesiac);
    EXPECT_EQ(d, p.dzien);
}

// The empty prefix and the lambda name each case by its nazwa.
INSTANTIATE_TEST_SUITE_P(, DataTest,
                         ::testing::Values(PrzypadekDaty{"DayZero", 1899, 12, 30, true, 0},
                                           PrzypadekDaty{"Year1900", 1900, 1, 1, true, 2},
                                           PrzypadekDaty{"Year1990", 1990, 1, 1, true, 32874},
                                           PrzypadekDaty{"May2009", 2009, 5, 21, true, 39954},
                                           PrzypadekDaty{"BeforeDayZero", 1899, 12, 29, true, -1},
                                           PrzypadekDaty{"LeapDay", 2012, 2, 29, true, 40968},
                                           PrzypadekDaty{"NoLeapDay", 2011, 2, 29, false, 0},
                                           PrzypadekDaty{"Month13", 2009, 13, 1, false, 0},
                                           PrzypadekDaty{"Month0", 2009, 0, 1, false, 0},
                                           PrzypadekDaty{"Day0", 2009, 5, 0, false, 0},
                                           PrzypadekDaty{"Day31OfApril", 2009, 4, 31, false, 0},
                                           PrzypadekDaty{"Year0", 0, 1, 1, false, 0},
                                           PrzypadekDaty{"Year10000", 10000, 1, 1, false, 0}),
                         [](const auto& param_info) { return std::string(param_info.param.nazwa); });

TEST(CzasTest, TimeOfDayIsTheFractionAndCountsForwardAlsoBeforeDayZero) {
    TDateTime t;
    // Each field one past its range is refused: hour 24, minute 60, second 60, millisecond 1000.
    EXPECT_FALSE(platform::TryEncodeTime(24, 0, 0, 0, t));
    EXPECT_FALSE(platform::TryEncodeTime(10, 60, 0, 0, t));
    EXPECT_FALSE(platform::TryEncodeTime(10, 0, 60, 0, t));
    EXPECT_FALSE(platform::TryEncodeTime(10, 0, 0, 1000, t));
    ASSERT_TRUE(platform::TryEncodeTime(6, 0, 0, 0, t));
    // Six hours is a quarter of a day.
    EXPECT_EQ(t.Value(), 0.25);

    TDateTime dzien;
    ASSERT_TRUE(platform::TryEncodeDate(1899, 12, 29, dzien));
    // 1899-12-29 is day -1, and adding 06:00 moves the value away from zero to -1.25, so the
    // fraction's size is the time of day whatever the sign.
    const TDateTime razem = platform::ComposeDateTime(dzien, t);
    EXPECT_EQ(razem.Value(), -1.25);
    int r = 0, m = 0, d = 0, g = 0, mi = 0, s = 0, ms = 0;
    platform::DecodeDate(razem, r, m, d);
    platform::DecodeTime(razem, g, mi, s, ms);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(g, 6);

    ASSERT_TRUE(platform::TryEncodeDate(2009, 5, 20, dzien));
    ASSERT_TRUE(platform::TryEncodeTime(23, 59, 59, 999, t));
    platform::DecodeTime(platform::ComposeDateTime(dzien, t), g, mi, s, ms);
    // Packing the fields into one number checks 23:59:59.999 in one comparison; any rounding up
    // toward the next day would show here.
    EXPECT_EQ(g * 10000000 + mi * 100000 + s * 1000 + ms, 235959999);
}

TEST(CzasTest, TextHoldsDateAndTime) {
    TDateTime dzien, godzina;
    ASSERT_TRUE(platform::TryEncodeDate(2009, 5, 20, dzien));
    ASSERT_TRUE(platform::TryEncodeTime(10, 30, 5, 0, godzina));
    // The tests run in the C locale.
    EXPECT_EQ(platform::DateTimeToStr(platform::ComposeDateTime(dzien, godzina)), "05/20/09 10:30:05");
}

// The chosen language gives the form; a form from a language file that asks for anything but
// the date's and time's numbers leaves the locale's.
TEST(CzasTest, TextFollowsTheLanguagesFormAndRefusesOtherConversions) {
    // Each row sets a form, then checks whether it was taken and what text it gives; a refused
    // form reads as the C locale's default.
    TDateTime dzien, godzina;
    ASSERT_TRUE(platform::TryEncodeDate(2026, 12, 13, dzien));
    ASSERT_TRUE(platform::TryEncodeTime(3, 8, 5, 0, godzina));
    const TDateTime chwila = platform::ComposeDateTime(dzien, godzina);
    const struct {
        const char* format;
        bool przyjety;
        const char* tekst;
    } rows[] = {
        {"%d.%m.%Y %H:%M:%S", true, "13.12.2026 03:08:05"},
        {"%m/%d/%Y %I:%M:%S %p", true, "12/13/2026 03:08:05 AM"},
        {"%y-%m-%d %%", true, "26-12-13 %"},
        {"", false, "12/13/26 03:08:05"},
        {"%d.%m.%Y %s", false, "12/13/26 03:08:05"},
        {"%n%d", false, "12/13/26 03:08:05"},
        {"%d.%m.%", false, "12/13/26 03:08:05"},
        {"DateTimeFormat -Err in transl.", false, "12/13/26 03:08:05"},
        {"%d\n%m", false, "12/13/26 03:08:05"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(platform::UstawFormatDatyCzasu(row.format), row.przyjety) << row.format;
        EXPECT_EQ(platform::DateTimeToStr(chwila), row.tekst) << row.format;
    }
    // Back to the locale's own form, so later tests see the default text.
    platform::UstawFormatDatyCzasu("");
}

// A language's 12-hour form has its mark in a system locale that has none (Polish, German):
// the morning's and the evening's times never read the same.
TEST(CzasTest, TheTwelveHourMarkIsWrittenWhateverTheSystemsLocale) {
    // The destructor restores the form and the C locale even when an ASSERT leaves the test early.
    struct Przywroc {
        ~Przywroc() {
            platform::UstawFormatDatyCzasu("");
            std::setlocale(LC_TIME, "C");
        }
    } przywroc;
    TDateTime dzien;
    ASSERT_TRUE(platform::TryEncodeDate(2026, 12, 13, dzien));
    // Midnight and noon both read as 12, and AM or PM tells them apart.
    const struct {
        int godzina;
        const char* tekst;
    } chwile[] = {{3, "03:08 AM"}, {15, "03:08 PM"}, {0, "12:08 AM"}, {12, "12:08 PM"}};
    ASSERT_TRUE(platform::UstawFormatDatyCzasu("%I:%M %p"));
    for (const char* lokalizacja : {"C", "pl_PL.UTF-8", "de_DE.UTF-8"}) {
        SCOPED_TRACE(lokalizacja);
        // Fails rather than skips when the locale is not installed.
        ASSERT_NE(std::setlocale(LC_TIME, lokalizacja), nullptr) << "the machine has the locale (locales-all)";
        for (const auto& c : chwile) {
            TDateTime czas;
            ASSERT_TRUE(platform::TryEncodeTime(c.godzina, 8, 0, 0, czas));
            EXPECT_EQ(platform::DateTimeToStr(platform::ComposeDateTime(dzien, czas)), c.tekst);
        }
    }
}

}  // namespace
