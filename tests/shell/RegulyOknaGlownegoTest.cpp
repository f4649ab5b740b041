/*
 * These tests cover the main window's pure rules. The rules take plain values and return sizes,
 * tab lists, colours, key codes, theme ids, dialog filters and messages, with no window involved.
 * The rules covered are screen scale and first window size, which map tabs exist and which stays
 * selected after a rebuild, the colours of the error tab and the connection panel, the adaptation
 * button, the magnifier's path, sided modifier keys, theme ids, file dialog filters and the
 * missing-file message. Each test runs a table of rows and streams the row's name so that a
 * failure points to its row.
 */
#include "shell/RegulyOknaGlownego.h"

#include <gtest/gtest.h>

namespace R = RegulyOknaGlownego;
using K = R::ERodzajZakladkiMapy;

namespace {

// The scale is width / 800, held at least at 1. For example, 1920 / 800 = 2.4 and 1024 / 800 =
// 1.28, while 640 gives 1.0 rather than 0.8.
TEST(RegulyOknaGlownegoTest, TheScreenScaleIsTheWidthAgainst800NeverBelowOne) {
    struct Row {
        const char* name;
        int width;
        double scale;
    } rows[] = {
        {"narrower than 800", 640, 1.0}, {"exactly 800", 800, 1.0}, {"full HD", 1920, 2.4}, {"1024", 1024, 1.28},
    };
    for (const Row& row : rows) EXPECT_DOUBLE_EQ(R::SkalaEkranu(row.width), row.scale) << row.name;
}

// The size grows with dpi against 96 dpi. At 120 dpi, 1.25 times 800 × 590 gives 1000 × 737.5, and
// the fraction is dropped. Each side is then raised to at least 800 × 592.
TEST(RegulyOknaGlownegoTest, TheWindowsFirstSizeFollowsTheResolutionWithinItsMinimum) {
    struct Row {
        const char* name;
        int dpi;
        R::TRozmiar size;
    } rows[] = {
        {"120 dpi", 120, {1000, 737}},
        {"96 dpi: 590 raised to the minimum 592", 96, {800, 592}},
        {"72 dpi: both at their minimum", 72, {800, 592}},
        {"144 dpi", 144, {1200, 885}},
    };
    for (const Row& row : rows) EXPECT_EQ(R::RozmiarOkna(row.dpi), row.size) << row.name;
}

// The three correction flags are, in order, temperature, RPM and pressure, as the row names show.
// The map and deviation tabs are always there. The pressure tab ("475") always comes last, after
// RPM ("480"), even though its key is smaller.
TEST(RegulyOknaGlownegoTest, MapTabsFollowTheControllersCorrections) {
    struct Row {
        const char* name;
        R::TKorekcje corrections;
        std::vector<std::string> keys;
        std::vector<K> kinds;
    } rows[] = {
        {"all corrections", {true, true, true}, {"410", "440", "470", "480", "475"},
         {K::Mapa, K::Odchylka, K::KorekcjaTemperatury, K::KorekcjaObrotow, K::KorekcjaCisnienia}},
        {"no temperature correction: RPM third", {false, true, true}, {"410", "440", "480", "475"},
         {K::Mapa, K::Odchylka, K::KorekcjaObrotow, K::KorekcjaCisnienia}},
        {"none", {}, {"410", "440"}, {K::Mapa, K::Odchylka}},
    };
    for (const Row& row : rows) {
        std::vector<std::string> keys;
        std::vector<K> kinds;
        for (const TZakladkaMapy& t : R::ZakladkiMapy(row.corrections)) {
            keys.push_back(t.klucz);
            kinds.push_back(t.rodzaj);
        }
        EXPECT_EQ(keys, row.keys) << row.name;
        EXPECT_EQ(kinds, row.kinds) << row.name;
    }
}

// The rows show that an index can stay even when the tab at that place changes kind: tab 3 was RPM
// and becomes pressure once temperature goes. Index 1 always stays, while an index past the
// rebuilt set, or -1, falls back to 0.
TEST(RegulyOknaGlownegoTest, TheSelectedMapTabSurvivesARebuildWhereItMay) {
    struct Row {
        const char* name;
        int before;
        R::TKorekcje corrections;
        int after;
    } rows[] = {
        {"tab 2 without temperature correction", 2, {false, true, true}, 0},
        {"tab 3 without temperature but with RPM and pressure", 3, {false, true, true}, 3},
        {"tab 3 without RPM correction", 3, {true, false, true}, 0},
        {"tab 4 without pressure correction", 4, {true, true, false}, 0},
        {"tab 4 beyond the rebuilt set", 4, {false, true, true}, 0},
        {"the deviation tab stays", 1, {}, 1},
        {"nothing selected", -1, {true, true, true}, 0},
    };
    for (const Row& row : rows) {
        const std::size_t count = R::ZakladkiMapy(row.corrections).size();
        EXPECT_EQ(R::WybranaZakladkaPoPrzebudowie(row.before, row.corrections, count), row.after) << row.name;
    }
}

TEST(RegulyOknaGlownegoTest, TheErrorsTabIsRedOverOlive) {
    struct Row {
        const char* name;
        bool messages, current;
        R::EKolorZakladkiBledow colour;
        TKolorRgb rgb;
    } rows[] = {
        {"nothing", false, false, R::EKolorZakladkiBledow::Zwykly, {}},
        {"messages only", true, false, R::EKolorZakladkiBledow::Oliwkowy, {128, 128, 0}},
        {"current errors", false, true, R::EKolorZakladkiBledow::Czerwony, {255, 0, 0}},
        {"both: red wins", true, true, R::EKolorZakladkiBledow::Czerwony, {255, 0, 0}},
    };
    for (const Row& row : rows) {
        // Current errors take precedence over mere messages, and Zwykly maps to a
        // default-constructed colour.
        EXPECT_EQ(R::KolorZakladkiBledow(row.messages, row.current), row.colour) << row.name;
        EXPECT_EQ(R::Rgb(row.colour), row.rgb) << row.name;
    }
}

TEST(RegulyOknaGlownegoTest, TheConnectionPanelShowsEachState) {
    struct Row {
        const char* name;
        int state;
        std::string key;
        bool plain;
        TKolorRgb rgb;
    } rows[] = {
        {"disconnected", 0, "700_2", false, {255, 0, 0}},
        {"connecting", 1, "700_3", false, {255, 255, 0}},
        {"connected", 2, "700_1", true, {}},
    };
    // Only the connected state keeps its plain colour, so the RGB value is checked only for the
    // other two states.
    for (const Row& row : rows) {
        const TWygladStatusu w = R::WygladStatusu(row.state);
        EXPECT_EQ(w.klucz, row.key) << row.name;
        EXPECT_EQ(w.kolorZwykly, row.plain) << row.name;
        if (!row.plain) {
            EXPECT_EQ(w.kolor, row.rgb) << row.name;
        }
    }
}

TEST(RegulyOknaGlownegoTest, TheAdaptationButtonIsThereForParameter720Or1232) {
    struct Row {
        const char* name;
        bool p720, p1232, visible;
    } rows[] = {
        {"neither", false, false, false},
        {"720", true, false, true},
        {"1232", false, true, true},
        {"both", true, true, true},
    };
    // Either parameter alone is enough to show the button.
    for (const Row& row : rows) EXPECT_EQ(R::CzyPrzyciskAdaptacji(row.p720, row.p1232), row.visible) << row.name;
    EXPECT_EQ(R::KolorAdaptacji(true), (TKolorRgb{0, 128, 0}));
    EXPECT_EQ(R::KolorAdaptacji(false), (TKolorRgb{0, 0, 255}));
}

TEST(RegulyOknaGlownegoTest, TheMagnifierWalksItsPathFromItsScaledPlace) {
    struct Row {
        const char* name;
        double scale;
        std::vector<TPunkt> path;
    } rows[] = {
        {"design width", 1.0, {{185, 50}, {188, 53}, {191, 56}, {188, 59}, {182, 56}}},
        {"twice as wide", 2.0, {{370, 100}, {376, 106}, {382, 112}, {376, 118}, {364, 112}}},
        {"each coordinate truncated", 1.5, {{277, 75}, {281, 79}, {286, 84}, {281, 88}, {272, 84}}},
    };
    // The scaled start is (185 × 1.5, 50 × 1.5) = (277.5, 75), shown as (277, 75).
    for (const Row& row : rows) EXPECT_EQ(R::SciezkaLupy(row.scale), row.path) << row.name;
}

// TModyfikatory lists Shift, Ctrl and Alt held, then each one's remembered side. A held key
// replaces the code by its sided code, and an unknown side counts as left. With Shift and Alt
// held, Alt's code is returned; with Shift and Ctrl held, Ctrl's code is returned. A side with no
// held flag changes nothing.
TEST(RegulyOknaGlownegoTest, HeldModifiersReplaceTheKeyByTheirSidedCodes) {
    using S = EStrona;
    struct Row {
        const char* name;
        std::uint16_t key;
        TModyfikatory mod;
        std::uint16_t result;
    } rows[] = {
        {"a key alone", 192, {}, 192},
        {"right Ctrl", 65, {false, true, false, S::Nieznana, S::Prawa, S::Nieznana}, 163},
        {"left Ctrl", 65, {false, true, false, S::Nieznana, S::Lewa, S::Nieznana}, 162},
        {"Ctrl of no known side counts as left", 65, {false, true, false}, 162},
        {"right Shift", 65, {true, false, false, S::Prawa, S::Nieznana, S::Nieznana}, 161},
        {"Shift and right Alt: Alt is last", 65, {true, false, true, S::Lewa, S::Nieznana, S::Prawa}, 165},
        {"Shift and Ctrl: Ctrl wins", 65, {true, true, false, S::Prawa, S::Lewa, S::Nieznana}, 162},
        {"a side remembered but the key not held", 65, {false, false, false, S::Prawa, S::Prawa, S::Prawa}, 65},
    };
    for (const Row& row : rows) EXPECT_EQ(R::KlawiszZeStrona(row.key, row.mod), row.result) << row.name;
}

TEST(RegulyOknaGlownegoTest, ModifierSidesComeFromTheirKeySymbols) {
    struct Row {
        const char* name;
        unsigned symbol;
        int which;
        EStrona side;
    } rows[] = {
        {"Shift_L", 0xffe1, 1, EStrona::Lewa},   {"Shift_R", 0xffe2, 1, EStrona::Prawa},
        {"Control_L", 0xffe3, 2, EStrona::Lewa}, {"Control_R", 0xffe4, 2, EStrona::Prawa},
        {"Alt_L", 0xffe9, 3, EStrona::Lewa},     {"Alt_R", 0xffea, 3, EStrona::Prawa},
        {"a letter", 0x61, 0, EStrona::Nieznana},
    };
    // ktory is 1 for Shift, 2 for Ctrl, 3 for Alt and 0 for any other symbol, and the side is
    // Nieznana for other symbols.
    for (const Row& row : rows) {
        const TStronaModyfikatora s = R::StronaZSymbolu(row.symbol);
        EXPECT_EQ(s.ktory, row.which) << row.name;
        EXPECT_EQ(s.strona, row.side) << row.name;
    }
    // The description puts the key's code in parentheses after its text.
    EXPECT_EQ(R::OpisKlawisza("`", 192), "` (192)");
}

TEST(RegulyOknaGlownegoTest, ThemeIdsOutsideTheListSelectNone) {
    struct Row {
        const char* name;
        int id, index;
        std::string resource;
    } rows[] = {
        {"first", 0, 0, "THEME_0"}, {"last", 4, 4, "THEME_4"}, {"7", 7, -1, ""}, {"negative", -1, -1, ""},
    };
    // Only ids 0 to 4 pick a theme, named "THEME_" followed by the index. Any other id gives -1,
    // and index -1 gives an empty resource name.
    for (const Row& row : rows) {
        EXPECT_EQ(R::IndeksSkorki(row.id), row.index) << row.name;
        EXPECT_EQ(R::NazwaSkorki(R::IndeksSkorki(row.id)), row.resource) << row.name;
    }
}

TEST(RegulyOknaGlownegoTest, LanguageFileFiltersBecomeQtFiltersOrAllFiles) {
    struct Row {
        const char* name;
        std::string filter;
        std::string qt;
    } rows[] = {
        {"description with its pattern", "Settings files (*.ust)|*.ust", "Settings files (*.ust)"},
        {"description without it", "Settings|*.ust", "Settings (*.ust)"},
        {"two pairs", "Settings (*.ust)|*.ust|All|*.*", "Settings (*.ust);;All (*.*)"},
        {"several patterns", "Files|*.ust;*.txt", "Files (*.ust *.txt)"},
        {"no pattern", "Settings files", R::kFiltrWszystkichPlikow},
        {"an empty pattern", "Settings|", R::kFiltrWszystkichPlikow},
        {"an empty description", "|*.ust", R::kFiltrWszystkichPlikow},
        {"odd parts", "a|*.ust|b", R::kFiltrWszystkichPlikow},
        {"a pattern with a path", "a|../*.ust", R::kFiltrWszystkichPlikow},
        {"a pattern with a parenthesis", "a|*.ust)", R::kFiltrWszystkichPlikow},
        {"a missing key's text", "90_V1 -Err in transl.", R::kFiltrWszystkichPlikow},
    };
    // Filters are "description|patterns" pairs joined by "|". Each pair becomes "description
    // (patterns)", with ";" inside the patterns turned into spaces, and the pairs are joined by
    // ";;". A description that already ends with its patterns in parentheses is kept as it is. Any
    // empty part, an odd number of parts, or a pattern holding a path or a parenthesis gives
    // kFiltrWszystkichPlikow instead.
    for (const Row& row : rows) EXPECT_EQ(R::FiltrDialogu(row.filter), row.qt) << row.name;
}

TEST(RegulyOknaGlownegoTest, AMissingRequiredFileIsNamedInBothLanguages) {
    // The same path appears in both sentences, English first, with the two separated by "\n \n".
    EXPECT_EQ(R::KomunikatBrakujacegoPliku("/opt/q/Lang/Polish.lng"),
              "File '/opt/q/Lang/Polish.lng' not found. Reinstall program!\n \n"
              "Nieznaleziono pliku '/opt/q/Lang/Polish.lng'. Zainstaluj program ponownie!");
}

}  // namespace
