#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/VZPar_template3DMap.h"
#include "maps/ObliczeniaWykresuMap.h"

namespace {

TEST(ObliczeniaWykresuMap, DeviationOfASurfaceCellIsTakenAgainstGasAndHeldToFifty) {
    struct Row {
        const char* name;
        double benzyna, gaz, odchylka;
    } rows[] = {
        {"gas longer", 10, 12, 100.0 * 2 / 12},
        {"gas half: -100 held to -50", 10, 5, -50},
        {"equal", 7, 7, 0},
        {"gas three times: +66.7 held to 50", 10, 30, 50},
    };
    for (const Row& row : rows) EXPECT_NEAR(mapy::OdchylkaKomorki(row.benzyna, row.gaz), row.odchylka, 1e-9) << row.name;
    EXPECT_NEAR(mapy::OdchylkaKomorki(10, 12), 16.67, 0.005);
}

TEST(ObliczeniaWykresuMap, KeysMatchByTheirIntegerParts) {
    struct Row {
        const char* name;
        double a, b;
        bool zgodne;
    } rows[] = {{"3.2 and 3.7", 3.2, 3.7, true}, {"3.7 and 4.1", 3.7, 4.1, false}, {"100 and 100.9", 100, 100.9, true}};
    for (const Row& row : rows) EXPECT_EQ(mapy::KluczeZgodne(row.a, row.b), row.zgodne) << row.name;
}

TEST(ObliczeniaWykresuMap, DeviationPointsOfThePageArePetrolAgainstItself) {
    std::vector<double> X, Y;
    // Gas keys 20, 30.4, 50; petrol keys 10, 30.9, 40, 50 (petrol 0 at 50: no point).
    mapy::PolaczOdchylke({4, 6, 9}, {20, 30.4, 50}, {2, 5, 7, 0}, {10, 30.9, 40, 50}, X, Y);
    ASSERT_EQ(X.size(), 1u);
    EXPECT_DOUBLE_EQ(X[0], 5);
    EXPECT_DOUBLE_EQ(Y[0], (5.0 - 6.0) / 5.0 * 100);
}

TEST(ObliczeniaWykresuMap, APetrolAverageOfZeroMovesOnlyOneListOn) {
    struct Row {
        const char* name;
        std::vector<double> gaz, gazKlucze, benzyna, benzynaKlucze;
        std::vector<double> x, y;
    } rows[] = {
        {"petrol 0 at 3.0: the gas key 3.5 still meets petrol 3.7", {4}, {3.5}, {0, 5}, {3.0, 3.7}, {5}, {20}},
        {"two petrol zeros before the partner", {4}, {3.9}, {0, 0, 8}, {3.1, 3.2, 3.8}, {8}, {50}},
        {"petrol 0 at the gas key's own key: gas moves on", {4, 6}, {3.0, 4.0}, {0, 3}, {3.0, 4.0}, {3}, {-100}},
        {"petrol 0 and nothing after it", {4}, {3.5}, {0}, {3.0}, {}, {}},
    };
    for (const Row& r : rows) {
        std::vector<double> X, Y;
        mapy::PolaczOdchylke(r.gaz, r.gazKlucze, r.benzyna, r.benzynaKlucze, X, Y);
        EXPECT_EQ(X, r.x) << r.name;
        ASSERT_EQ(Y.size(), r.y.size()) << r.name;
        for (size_t k = 0; k < Y.size(); ++k) EXPECT_DOUBLE_EQ(Y[k], r.y[k]) << r.name;
    }
}

TEST(ObliczeniaWykresuMap, TooFewPointsDrawNoCurve) {
    struct Row {
        const char* name;
        std::vector<double> x, y;
        bool krzywa;
    } rows[] = {
        {"no points", {}, {}, false},
        {"three points: not the starting polynomial", {2, 4, 6}, {10, 20, 30}, false},
        {"a value that is not finite", {2, 4, 6, 8}, {10, std::numeric_limits<double>::infinity(), 30, 40}, false},
        {"four points", {2, 4, 6, 8}, {10, 20, 30, 40}, true},
    };
    for (const Row& row : rows) {
        std::vector<double> ox{1, 2}, oy{1, 2};
        EXPECT_EQ(mapy::AproksymujWielomianem(row.x, row.y, ox, oy, 0.1), row.krzywa) << row.name;
        if (!row.krzywa) {
            EXPECT_TRUE(ox.empty() && oy.empty()) << row.name;
        }
    }
}

TEST(ObliczeniaWykresuMap, ACubicThroughItsOwnPointsComesBack) {
    auto p = [](double x) { return 5 + 3 * x - 0.2 * x * x + 0.01 * x * x * x; };
    std::vector<double> x, y;
    for (double v = 2; v <= 12; v += 0.5) {
        x.push_back(v);
        y.push_back(p(v));
    }
    std::vector<double> ox, oy;
    ASSERT_TRUE(mapy::AproksymujWielomianem(x, y, ox, oy, 0.1));
    ASSERT_GE(ox.size(), 254u);
    EXPECT_LE(ox.size(), 255u);
    EXPECT_DOUBLE_EQ(ox[0], 0);
    EXPECT_NEAR(ox[50], 5.0, 1e-9);
    EXPECT_NEAR(oy[50], p(5.0), 1e-6);
    EXPECT_NEAR(oy[100], p(10.0), 1e-6);
}

TEST(ObliczeniaWykresuMap, TheDrawnPartOfAFitFollowsThePoints) {
    struct Row {
        const char* name;
        double xmin, xmax;
        int od, do_;
    } rows[] = {
        {"2.0 to 11.96 draws samples 20..119", 2.0, 11.96, 20, 120},
        {"past the grid ends at the last sample", 1.0, 40, 10, 254},
        {"nothing", 0, 0, 0, 0},
    };
    for (const Row& row : rows) {
        int od = -1, do_ = -1;
        mapy::ZakresIndeksow(row.xmin, row.xmax, 0.1, 255, od, do_);
        EXPECT_EQ(od, row.od) << row.name;
        EXPECT_EQ(do_, row.do_) << row.name;
    }
}

TEST(ObliczeniaWykresuMap, PointsOfOneKeyInARunAreAveraged) {
    std::vector<double> wartosci, klucze;
    // x ≤ 0 skipped; key 30 comes back later as a group of its own.
    mapy::UsrednijPunkty({2, 4, 0, 6, 3, 5}, {30, 30, 40, 40, 30, 30}, wartosci, klucze);
    ASSERT_EQ(klucze.size(), 3u);
    EXPECT_EQ(klucze, (std::vector<double>{30, 40, 30}));
    EXPECT_EQ(wartosci, (std::vector<double>{3, 6, 4}));
}

// 19 × 12 cells whose values the test sets; every cell with a value is collected.
class Mapa3D : public TVZPar_template3DMap {
public:
    Mapa3D() : TVZPar_template3DMap(4, 19, 12), wartosci(228, 0.0) {}
    double GetCellValue(int cell) override { return wartosci.at(static_cast<size_t>(cell)); }
    bool IsCellFilled(int cell) override { return wartosci.at(static_cast<size_t>(cell)) != 0; }
    double GetX(unsigned cell) override { return 20.0 + 10.0 * (cell % 19); }
    std::vector<double> wartosci;
};

TEST(ObliczeniaWykresuMap, AColumnOfA3DMapIsAveragedOverItsFirstElevenRows) {
    Mapa3D mapa;
    mapa.wartosci[0 * 19 + 2] = 4;
    mapa.wartosci[10 * 19 + 2] = 6;
    mapa.wartosci[11 * 19 + 2] = 100;  // the last row is left out
    mapa.wartosci[11 * 19 + 3] = 7;
    std::vector<double> wartosci, klucze;
    mapy::UsrednijMape3D(mapa, wartosci, klucze);
    ASSERT_EQ(klucze.size(), 19u);
    EXPECT_DOUBLE_EQ(klucze[2], 40);
    EXPECT_DOUBLE_EQ(wartosci[2], 5);
    EXPECT_DOUBLE_EQ(wartosci[3], 0) << "no collected cell in the first eleven rows";
}

TEST(ObliczeniaWykresuMap, CellsStillToCollectInsideTheWindow) {
    struct Row {
        const char* name;
        double x, lo, hi;
        bool zaznaczona;
    } rows[] = {
        {"inside", 50, 40, 70, true},
        {"the lower edge falls in the column", 35, 40, 70, true},
        {"beyond the window", 90, 40, 70, false},
        {"row with upper pressure 0", 50, 40, 0, false},
        {"inverted window", 50, 70, 40, false},
    };
    for (const Row& row : rows) EXPECT_EQ(mapy::CzyKomorkaWOknie(row.x, row.lo, row.hi, 10), row.zaznaczona) << row.name;
}

}  // namespace
