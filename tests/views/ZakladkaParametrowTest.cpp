// The parameters tab's rules: the acceleration enleanment's encoding, the group heights, the
// tab captions' margin and the rules that tie rows to other parameters.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "views/ParametrTestowy.h"
#include "views/ZakladkaParametrow.h"

namespace Z = ZakladkaParametrow;

namespace {

// The cases fit value = 65 - position up to the middle (1 gives 64, 65 gives 0) and position + 63
// past it (66 gives 129, 129 gives 192); values 65 to 128 lie between the halves.
TEST(ZakladkaParametrowSuwak, PositionsWriteTheirValues) {
    const struct {
        const char* przypadek;
        int pozycja;
        int wartosc;
    } kPrzypadki[] = {
        {"left end: weakest side's strongest", 1, 64},
        {"middle: strength 0", 65, 0},
        {"right of the middle: strong side's 1", 66, 129},
        {"right end: strong side's strongest", 129, 192},
    };
    for (const auto& p : kPrzypadki) EXPECT_EQ(Z::WartoscZPozycji(p.pozycja), p.wartosc) << p.przypadek;
}

// Each value maps back to the position the test above writes it from, e.g. 192 to 129. The
// caption's sign follows the side: 1 to 64 show minus, 129 to 192 show plus, and 0 shows as minus
// 0 at the middle.
TEST(ZakladkaParametrowSuwak, ValuesShowTheirPercentageAndPosition) {
    const struct {
        const char* przypadek;
        double wartosc;
        const char* opis;
        int pozycja;
    } kPrzypadki[] = {
        {"weak 1", 1, "AE - 1 [%]", 64},
        {"weak 64", 64, "AE - 50 [%]", 1},
        {"strong 1", 129, "AE + 1 [%]", 66},
        {"strong 64", 192, "AE + 50 [%]", 129},
        {"zero", 0, "AE - 0 [%]", 65},
    };
    for (const auto& p : kPrzypadki) {
        EXPECT_EQ(Z::OpisZubozenia("AE", p.wartosc).value_or("none"), p.opis) << p.przypadek;
        EXPECT_EQ(Z::PozycjaZWartosci(p.wartosc).value_or(-1), p.pozycja) << p.przypadek;
    }
}

// Values between the two halves have neither a position nor a caption; the switched-off caption
// comes from a separate call and ends in a blank.
TEST(ZakladkaParametrowSuwak, ValuesTheViewNeverWritesChangeNothing) {
    for (double v : {65.0, 100.0, 128.0}) {
        EXPECT_FALSE(Z::PozycjaZWartosci(v)) << v;
        EXPECT_FALSE(Z::OpisZubozenia("AE", v)) << v;
    }
    EXPECT_EQ(Z::OpisZubozeniaWylaczonego("AE"), "AE - 0 [%] ");
}

// Showing the optional row adds 22 pixels to either group: 141 becomes 163 and 64 becomes 86.
TEST(ZakladkaParametrowWysokosci, GroupsFollowTheOptionalRows) {
    EXPECT_EQ(Z::WysokoscGrupyNaBenzyne(false), 141);
    EXPECT_EQ(Z::WysokoscGrupyNaBenzyne(true), 163);
    EXPECT_EQ(Z::WysokoscGrupyCzujnikow(false), 64);
    EXPECT_EQ(Z::WysokoscGrupyCzujnikow(true), 86);
}

// Only the Russian language file gets the two-space margin; an empty path gets none.
TEST(ZakladkaParametrowZakladki, RussianFileGetsTwoSpaces) {
    const struct {
        const char* plik;
        const char* margines;
    } kPrzypadki[] = {
        {"/opt/p/Lang/Russian.lng", "  "},
        {"/opt/p/Lang/English.lng", ""},
        {"", ""},
    };
    for (const auto& p : kPrzypadki) EXPECT_EQ(Z::MarginesZakladek(p.plik), p.margines) << p.plik;
}

// Only the value 1 locks switching; 0, 2 and a null parameter all leave it allowed.
TEST(ZakladkaParametrowReguly, GasOnlyLocksSwitching) {
    viewstest::Parametr jeden({1.0}), zero({0.0}), dwa({2.0});
    EXPECT_FALSE(Z::PrzelaczanieDozwolone(&jeden));
    EXPECT_TRUE(Z::PrzelaczanieDozwolone(&zero));
    EXPECT_TRUE(Z::PrzelaczanieDozwolone(&dwa));
    EXPECT_TRUE(Z::PrzelaczanieDozwolone(nullptr));
}

// Only a rounding of exactly 1 gives whole steps; 0.5 and 0 both fall back to two decimals and a
// step of 0.01.
TEST(ZakladkaParametrowReguly, FrequencyStepFollowsRounding) {
    const struct {
        double zaokraglenie;
        int dziesietne;
        double krok;
    } kPrzypadki[] = {{1.0, 0, 1.0}, {0.01, 2, 0.01}, {0.5, 2, 0.01}, {0.0, 2, 0.01}};
    for (const auto& p : kPrzypadki) {
        const Z::TKrokEdycji k = Z::KrokCzestotliwosci(p.zaokraglenie);
        EXPECT_EQ(k.dziesietne, p.dziesietne) << p.zaokraglenie;
        EXPECT_EQ(k.krok, p.krok) << p.zaokraglenie;
    }
}

TEST(ZakladkaParametrowReguly, CamshaftLambdaAndInjectorType) {
    EXPECT_TRUE(Z::RzedyWalka(0).cewka);
    EXPECT_FALSE(Z::RzedyWalka(0).impulsy);
    EXPECT_FALSE(Z::RzedyWalka(1).cewka);
    EXPECT_TRUE(Z::RzedyWalka(1).impulsy);
    // Only 1 and 2 ask before the lambda setting is taken; 1.5 shows that the check is on exact
    // values.
    for (double v : {1.0, 2.0}) EXPECT_TRUE(Z::LambdaWymagaPytania(v)) << v;
    for (double v : {0.0, 3.0, 1.5}) EXPECT_FALSE(Z::LambdaWymagaPytania(v)) << v;
    // A type is unknown when it is absent from the list, so an empty list leaves even 0 unknown.
    EXPECT_TRUE(Z::TypWtryskiwaczaNieznany({1, 2, 3}, 7));
    EXPECT_FALSE(Z::TypWtryskiwaczaNieznany({1, 2, 3}, 2));
    EXPECT_TRUE(Z::TypWtryskiwaczaNieznany({}, 0));
}

// Group names must be unique, each row must name a listed group, and panel names must be unique
// across all rows; the petrol top-up row is listed but set never to show.
TEST(ZakladkaParametrowTabela, EveryRowNamesAGroupAndAUniquePanel) {
    std::set<std::string> grupy, panele;
    for (const Z::TGrupa& g : Z::Grupy()) EXPECT_TRUE(grupy.insert(g.nazwa).second) << g.nazwa;
    for (const Z::TWiersz& w : Z::Wiersze()) {
        EXPECT_TRUE(grupy.count(w.grupa)) << w.panel;
        EXPECT_TRUE(panele.insert(w.panel).second) << w.panel;
    }
    ASSERT_TRUE(Z::Wiersz("PanelDolewanieBenzyny"));
    EXPECT_EQ(Z::Wiersz("PanelDolewanieBenzyny")->widocznosc, Z::EWidocznosc::Nigdy);
}

}  // namespace
