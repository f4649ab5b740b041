#include "maps/PowierzchniaKorekcji.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "maps/IndeksKoloru.h"
#include "support/ScopedDecimalSeparator.h"

namespace {

constexpr int N = mapy::kKolumnyKorekcji;
constexpr int K = N * mapy::kWierszeKorekcji;

// The levels of a grid of percentages, as the surface colours them.
std::vector<int> Poziomy(const std::vector<double>& procenty) {
    const std::vector<maps::TColor> skala(27, 0);
    std::vector<int> p;
    for (double v : procenty) p.push_back(maps::IndeksKoloru(skala, v, 50, -50) - 13);
    return p;
}

TEST(WygladzPoziomy, OneCellAmongZerosGivesASmallPatchAndRowZeroStaysWhite) {
    struct Row {
        const char* name;
        int cell;
        double value;
        std::vector<int> coloured;  // cells with a non-zero level after smoothing
    } rows[] = {
        {"+20 in the middle colours its cell, the one before it and the two below them", 5 * N + 10, 20,
         {5 * N + 9, 5 * N + 10, 6 * N + 9, 6 * N + 10}},
        {"+20 in row 0 colours only cells of row 1", 10, 20, {N + 9, N + 10}},
        {"nothing changed stays white", 0, 0, {}},
    };
    for (const Row& row : rows) {
        std::vector<double> procenty(K, 0.0);
        procenty[static_cast<size_t>(row.cell)] = row.value;
        const std::vector<int> g = mapy::WygladzPoziomy(Poziomy(procenty), N);
        std::vector<int> kolorowe;
        for (int i = 0; i < K; ++i)
            if (g[static_cast<size_t>(i)] != 0) kolorowe.push_back(i);
        std::vector<int> oczekiwane = row.coloured;
        std::sort(oczekiwane.begin(), oczekiwane.end());
        oczekiwane.erase(std::unique(oczekiwane.begin(), oczekiwane.end()), oczekiwane.end());
        EXPECT_EQ(kolorowe, oczekiwane) << row.name;
        for (int i = 0; i < N; ++i) EXPECT_EQ(g[static_cast<size_t>(i)], 0) << row.name << ": row 0 is white";
    }
}

TEST(WygladzPoziomy, AveragesRoundAwayFromWhiteBeyondAFifth) {
    struct Row {
        const char* name;
        std::vector<int> levels;  // one column pair over two rows: cells 0, 1 (row 0), 2, 3 (row 1)
        int expected;             // smoothed level of cell 2
    } rows[] = {
        {"quarter of one step up rounds up", {0, 0, 1, 0}, 1},
        {"quarter of one step down rounds down", {0, 0, -1, 0}, -1},
        {"a step up and a step down cancel", {1, 0, -1, 0}, 0},
        {"3 of 4 at level 4 give 3", {4, 4, 4, 0}, 3},
    };
    for (const Row& row : rows) EXPECT_EQ(mapy::WygladzPoziomy(row.levels, 2)[2], row.expected) << row.name;
}

TEST(ZamknijObrys, ClosedOnlyWhenItsEndsDoNotMeet) {
    struct Row {
        const char* name;
        std::vector<mapy::TPunktObrysu> outline;
        size_t size;
    } rows[] = {
        {"three points stay open", {{0, 0}, {0, 500}, {1, 500}}, 3},
        {"first two share x, last x differs: closed", {{0, 0}, {0, 500}, {1, 500}, {1, 0}}, 5},
        {"first two share z, last z differs: closed", {{0, 0}, {1, 0}, {1, 500}, {0, 500}}, 5},
        {"already back at the start's x", {{0, 0}, {0, 500}, {1, 500}, {0, 100}}, 4},
    };
    for (Row row : rows) {
        mapy::ZamknijObrys(row.outline);
        EXPECT_EQ(row.outline.size(), row.size) << row.name;
        if (row.size == 5) {
            EXPECT_EQ(row.outline.back().x, row.outline.front().x) << row.name;
            EXPECT_EQ(row.outline.back().z, row.outline.front().z) << row.name;
        }
    }
}

TEST(TekstyPowierzchni, MarksOfCursorSelectionMouseAndScale) {
    struct Row {
        const char* name;
        std::string text, expected;
    } rows[] = {
        {"mouse box", mapy::TekstPozycjiMyszy(12.5, 3000, 5), "12.5[ms] 3000[rpm] 5[%]"},
        {"mouse box truncates the percentage", mapy::TekstPozycjiMyszy(2, 500, -7.9), "2.0[ms] 500[rpm] -7[%]"},
        {"selection rounds the percentage", mapy::TekstZaznaczenia(12.5, 3000, 4.6), "12.5[ms] 3000[rpm] 5[%]"},
        {"live cursor", mapy::TekstKursora(0.25, 2999.6), "0.3[ms] 3000[rpm]"},
        {"inner scale point", mapy::TekstSkaliObrotow(3, 8, 3000), "  3000"},
        {"first scale point has none", mapy::TekstSkaliObrotow(0, 8, 0), ""},
        {"last scale point has none", mapy::TekstSkaliObrotow(7, 8, 6000), ""},
    };
    for (const Row& row : rows) EXPECT_EQ(row.text, row.expected) << row.name;
}

TEST(TekstyPowierzchni, WriteTheProgramsDecimalSeparator) {
    testsupport::ScopedDecimalSeparator comma(',');
    struct Row {
        const char* name;
        std::string text, expected;
    } rows[] = {
        {"mouse box", mapy::TekstPozycjiMyszy(12.5, 3000, 5), "12,5[ms] 3000[rpm] 5[%]"},
        {"selection", mapy::TekstZaznaczenia(2, 3000, 4.6), "2,0[ms] 3000[rpm] 5[%]"},
        {"live cursor", mapy::TekstKursora(0.25, 2999.6), "0,3[ms] 3000[rpm]"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.text, row.expected) << row.name;
}

TEST(OgraniczDoMapy, LiveValuesHoldToTheMapsEdges) {
    struct Row {
        const char* name;
        double v, max, expected;
    } rows[] = {
        {"inside", 12, 25, 12},
        {"beyond the last column", 30, 25, 25},
        {"below zero", -3, 25, 0},
        {"not a number", std::nan(""), 25, 0},
        {"infinite", INFINITY, 6000, 0},
    };
    for (const Row& row : rows) EXPECT_DOUBLE_EQ(mapy::OgraniczDoMapy(row.v, row.max), row.expected) << row.name;
}

TEST(NajblizszyNaroznik, TheHitCellsCornerNearestTheMouse) {
    // Corners on a screen grid of 10 pixels: point k at (10·(k % 4), 10·(k / 4)).
    auto polozenie = [](int k, double& x, double& y) {
        x = 10.0 * (k % 4);
        y = 10.0 * (k / 4);
    };
    struct Row {
        const char* name;
        int cell;
        double x, y;
        int expected;
    } rows[] = {
        {"no cell hit", -1, 5, 5, -1},
        {"near the first corner", 5, 11, 12, 5},
        {"near the right corner", 5, 19, 11, 6},
        {"near the lower corner", 5, 11, 19, 9},
        {"near the lower right corner", 5, 18, 18, 10},
        {"a tie takes the first", 5, 15, 15, 5},
        {"corners beyond the points are skipped", 15, 40, 40, 15},
    };
    for (const Row& row : rows) EXPECT_EQ(mapy::NajblizszyNaroznik(row.cell, 4, 16, polozenie, row.x, row.y), row.expected) << row.name;
}

}  // namespace
