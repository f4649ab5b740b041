#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "core/ZorvBlad.h"
#include "maps/LibLinia.h"

namespace {

struct Counter {
    int count = 0;
    void Hit() { ++count; }
    void Watch(TNotifyEventList& list) { list.Add(this, &Counter::Hit); }
};

// A curve of 11 samples over 0..10 (dx 1), values 0..10 in 11 steps (dy 1), with four points
// resting outside the grid. The points die before the curve.
class Linia : public testing::Test {
protected:
    Linia() {
        linia.SetResolutionX(11, 0, 10);
        linia.SetResolutionY(11, 0, 10);
        for (auto& p : punkty) {
            p = std::make_unique<TLibPunktNaLinii>();
            p->SetDefaultPosition(-5, -5);
            linia.AddPoint(p.get());
        }
    }
    void SetSamples(std::vector<double> v) { linia.SetValues(v); }

    TLibLinia linia;
    std::unique_ptr<TLibPunktNaLinii> punkty[4];
};

TEST(LiniaSiatka, XToIndexRoundsHalvesUp) {
    TLibLinia linia;
    linia.SetResolutionX(26, -30, 95);
    linia.SetResolutionY(100, -50, 50);
    EXPECT_DOUBLE_EQ(linia.GetDX(), 5.0);
    EXPECT_DOUBLE_EQ(linia.GetDY(), 100.0 / 99.0);
    struct Row {
        const char* name;
        double x;
        int index;
    } rows[] = {
        {"first sample", -30, 0},
        {"half a step rounds up", -30 + 2.5, 1},
        {"just below half a step", -30 + 2.49, 0},
        {"last sample", 95, 25},
        {"beyond the end", 110, 28},
        {"below the start", -40, -2},
    };
    for (const Row& row : rows) EXPECT_EQ(linia.XToIndex(row.x), row.index) << row.name;
}

TEST(LiniaSiatka, TooFewSamplesOrStepsAreRefused) {
    TLibLinia linia;
    EXPECT_THROW(linia.SetResolutionX(1, 0, 10), EZorvBlad);
    EXPECT_THROW(linia.SetResolutionY(1, 0, 10), EZorvBlad);
}

TEST_F(Linia, ValueAtXAtBetweenAndOutsideTheGrid) {
    SetSamples({0, 2, 4, 6, 8, 10, 9, 8, 7, 6, 5});
    struct Row {
        const char* name;
        double x, value;
    } rows[] = {
        {"at x0", 0, 0},          {"at a grid x inside", 3, 6},      {"between two samples", 4.5, 9},
        {"at the last x", 10, 5}, {"extrapolated left", -1, -2},     {"extrapolated right", 12, 3},
        {"at the turn", 5, 10},   {"just after the turn", 5.5, 9.5},
    };
    for (const Row& row : rows) EXPECT_DOUBLE_EQ(linia.GetValueAtX(row.x), row.value) << row.name;
}

TEST_F(Linia, SetValuesOfAWrongSizeRaisesAndChangesNothing) {
    SetSamples({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    punkty[0]->PlaceAtX(2);
    Counter changed;
    changed.Watch(linia.OnValuesChanged);
    for (size_t size : {10u, 12u, 0u}) {
        try {
            linia.SetValues(std::vector<double>(size, 5.0));
            ADD_FAILURE() << size << " values were taken";
        } catch (const EZorvBlad& e) {
            EXPECT_STREQ(e.what(), "Error in TLibLinia");
        }
    }
    EXPECT_EQ(linia.GetValues(), std::vector<double>(11, 1.0));
    EXPECT_DOUBLE_EQ(punkty[0]->GetY(), 1.0);
    EXPECT_EQ(changed.count, 0);
}

TEST_F(Linia, SetValuesClampsToTheRangeAndTheActivePointsResnap) {
    punkty[0]->PlaceAtX(1);
    Counter changed, pointChanged;
    changed.Watch(linia.OnValuesChanged);
    pointChanged.Watch(punkty[0]->OnChanged);
    SetSamples({-3, 12, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_DOUBLE_EQ(linia.GetValue(0), 0.0);
    EXPECT_DOUBLE_EQ(linia.GetValue(1), 10.0);
    EXPECT_DOUBLE_EQ(punkty[0]->GetY(), 10.0);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(pointChanged.count, 1);
    EXPECT_THROW(linia.GetValue(11), std::out_of_range);
}

TEST_F(Linia, ShiftOnlyWhenEverySampleStaysInRange) {
    struct Row {
        const char* name;
        bool up;
        double highest, lowest;
        bool shifts;
    } rows[] = {
        {"up 3 within 3 steps of the top", true, 7.5, 0, false},
        {"up 3 exactly to the top", true, 7, 0, true},
        {"down 3 within 3 steps of the bottom", false, 10, 2.5, false},
        {"down 3 exactly to the bottom", false, 10, 3, true},
    };
    for (const Row& row : rows) {
        std::vector<double> v(11, 5.0);
        v[2] = row.highest;
        v[7] = row.lowest;
        SetSamples(v);
        Counter changed, replaced;
        changed.Watch(linia.OnValuesChanged);
        replaced.Watch(linia.OnValuesReplaced);
        if (row.up)
            linia.ShiftUp(3);
        else
            linia.ShiftDown(3);
        const double delta = row.shifts ? (row.up ? 3 : -3) : 0;
        EXPECT_DOUBLE_EQ(linia.GetValue(2), row.highest + delta) << row.name;
        EXPECT_DOUBLE_EQ(linia.GetValue(0), 5 + delta) << row.name;
        EXPECT_EQ(changed.count, row.shifts ? 1 : 0) << row.name;
        EXPECT_EQ(replaced.count, row.shifts ? 1 : 0) << row.name;
        linia.OnValuesChanged.Remove(&changed, &Counter::Hit);
        linia.OnValuesReplaced.Remove(&replaced, &Counter::Hit);
    }
}

TEST_F(Linia, PlacingPoints) {
    EXPECT_TRUE(punkty[0]->PlaceAtX(0));
    EXPECT_TRUE(punkty[1]->PlaceAtX(10));
    struct Row {
        const char* name;
        int point;
        double x;
        bool placed;
        double xAfter;
    } rows[] = {
        {"outside the grid", 2, 10.5, false, -5},
        {"where an active point sits", 2, 0, false, -5},
        {"on a free place, snapped to the grid", 2, 4.4, true, 4},
        {"an active point to a new place", 2, 7, true, 7},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(punkty[row.point]->PlaceAtX(row.x), row.placed) << row.name;
        EXPECT_DOUBLE_EQ(punkty[row.point]->GetX(), row.xAfter) << row.name;
    }
    EXPECT_EQ(punkty[0]->GetRightNeighbour(), punkty[2].get());
    EXPECT_EQ(punkty[1]->GetLeftNeighbour(), punkty[2].get());

    TLibPunktNaLinii wolny;
    EXPECT_THROW(wolny.PlaceAtX(1), EZorvBlad);
}

TEST_F(Linia, PlacingAtItsOwnPlaceOnlyAnnouncesTheChange) {
    punkty[0]->PlaceAtX(3);
    Counter changed, placed;
    changed.Watch(punkty[0]->OnChanged);
    placed.Watch(punkty[0]->OnPlaced);
    EXPECT_FALSE(punkty[0]->PlaceAtX(3));
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(placed.count, 0);
}

TEST_F(Linia, MoveLeftStopsOneStepFromTheNeighbourAndFiresOnce) {
    SetSamples({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    punkty[0]->PlaceAtX(2);
    punkty[1]->PlaceAtX(5);
    punkty[2]->PlaceAtX(10);
    Counter movedLeft, changed, curve;
    movedLeft.Watch(punkty[1]->OnMovedLeft);
    changed.Watch(punkty[1]->OnChanged);
    curve.Watch(linia.OnValuesChanged);
    punkty[1]->MoveLeft(10);
    EXPECT_DOUBLE_EQ(punkty[1]->GetX(), 3.0);
    EXPECT_DOUBLE_EQ(punkty[1]->GetY(), 3.0);
    EXPECT_EQ(movedLeft.count, 1);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(curve.count, 0);  // sideways leaves the samples
    punkty[1]->MoveRight(10);
    EXPECT_DOUBLE_EQ(punkty[1]->GetX(), 9.0);
}

TEST_F(Linia, EndPointsNeitherSlideNorLeave) {
    punkty[0]->PlaceAtX(0);
    punkty[1]->PlaceAtX(10);
    Counter changed;
    changed.Watch(punkty[0]->OnChanged);
    punkty[0]->MoveRight(2);
    punkty[0]->Deactivate();
    EXPECT_DOUBLE_EQ(punkty[0]->GetX(), 0.0);
    EXPECT_TRUE(punkty[0]->IsActive());
    EXPECT_EQ(changed.count, 0);
}

TEST_F(Linia, MoveUpRefillsLinearlyToBothNeighboursAndStopsAtTheTop) {
    punkty[0]->PlaceAtX(0);
    punkty[1]->PlaceAtX(4);
    punkty[2]->PlaceAtX(10);
    punkty[1]->MoveUp(4);
    const double expected[] = {0, 1, 2, 3, 4, 4 - 4.0 / 6, 4 - 8.0 / 6, 2, 4 - 16.0 / 6, 4 - 20.0 / 6, 0};
    for (int i = 0; i < 11; ++i) EXPECT_NEAR(linia.GetValue(i), expected[i], 1e-12) << i;
    punkty[1]->MoveUp(20);
    EXPECT_DOUBLE_EQ(punkty[1]->GetY(), 10.0);
    EXPECT_DOUBLE_EQ(linia.GetValue(4), 10.0);
}

TEST_F(Linia, SetYTakesTheMiddleOfItsStepAndRaisesOrChanges) {
    punkty[0]->PlaceAtX(0);
    punkty[1]->PlaceAtX(10);
    Counter increased, changed;
    increased.Watch(punkty[0]->OnValueIncreased);
    changed.Watch(punkty[0]->OnValueChanged);
    punkty[0]->SetY(3.2);
    EXPECT_DOUBLE_EQ(punkty[0]->GetY(), 3.5);
    punkty[0]->SetY(1.0);
    EXPECT_DOUBLE_EQ(punkty[0]->GetY(), 1.5);
    punkty[0]->SetY(11);  // out of range: refused
    EXPECT_DOUBLE_EQ(punkty[0]->GetY(), 1.5);
    EXPECT_EQ(increased.count, 1);
    EXPECT_EQ(changed.count, 1);
    EXPECT_DOUBLE_EQ(linia.GetValue(0), 1.5);
}

TEST_F(Linia, SearchesSeeOnlyActivePoints) {
    punkty[0]->PlaceAtX(2);
    punkty[1]->PlaceAtX(6);
    struct Row {
        const char* name;
        double x;
        int nearest;  // -1 none
    } rows[] = {
        {"right of the last point", 9, 1},
        {"left of the first point", 0, 0},
        {"exactly midway takes the right", 4, 1},
        {"nearer the left", 3.9, 0},
        {"at a point", 6, 1},
    };
    for (const Row& row : rows) {
        TLibPunktNaLinii* found = linia.GetNearestPoint(row.x);
        EXPECT_EQ(found, row.nearest < 0 ? nullptr : punkty[row.nearest].get()) << row.name;
    }
    EXPECT_EQ(linia.GetPointAtX(-5), nullptr);  // the resting points do not count
    EXPECT_EQ(linia.GetLeftPoint(2), nullptr);
    EXPECT_EQ(linia.GetRightPoint(6), nullptr);
}

TEST_F(Linia, PlaceFreePointFiresOnceAndReturnsThePoint) {
    Counter placed;
    placed.Watch(linia.OnPointPlaced);
    for (int i = 0; i < 4; ++i) EXPECT_NE(linia.PlaceFreePointAtX(i * 2), nullptr);
    EXPECT_EQ(linia.PlaceFreePointAtX(9), nullptr);  // none left
    EXPECT_EQ(placed.count, 4);
}

TEST_F(Linia, DeactivateReturnsToRestAndLinksTheNeighbours) {
    punkty[0]->PlaceAtX(0);
    punkty[1]->PlaceAtX(5);
    punkty[2]->PlaceAtX(10);
    punkty[1]->Deactivate();
    EXPECT_FALSE(punkty[1]->IsActive());
    EXPECT_DOUBLE_EQ(punkty[1]->GetX(), -5);
    EXPECT_EQ(punkty[0]->GetRightNeighbour(), punkty[2].get());
    EXPECT_EQ(punkty[2]->GetLeftNeighbour(), punkty[0].get());
}

// The editors write their break points slot by slot in the order they made them: which free
// point is placed must not follow the points' addresses (which the heap's history decides).
TEST(LiniaPunkty, FreePointsAreTakenInTheOrderAddedWhateverTheirAddresses) {
    TLibLinia linia;
    linia.SetResolutionX(11, 0, 10);
    linia.SetResolutionY(11, 0, 10);
    TLibPunktNaLinii p[4];  // addresses rise with the index; added the other way round
    for (int i = 3; i >= 0; --i) {
        p[i].SetDefaultPosition(-5, -5);
        linia.AddPoint(&p[i]);
    }
    EXPECT_EQ(linia.PlaceFreePointAtX(0), &p[3]);
    EXPECT_EQ(linia.PlaceFreePointAtX(4), &p[2]);
    EXPECT_EQ(linia.PlaceFreePointAtX(6), &p[1]);
    EXPECT_EQ(linia.PlaceFreePointAtX(10), &p[0]);
    // Back at rest, the points take their turns again in the order added.
    p[1].Deactivate();
    p[2].Deactivate();
    EXPECT_EQ(linia.PlaceFreePointAtX(5), &p[2]);
    EXPECT_EQ(linia.PlaceFreePointAtX(2), &p[1]);
}

TEST(LiniaPunkty, AddingTwiceListsOnceAndAPointMayDieFirstOrLast) {
    auto linia = std::make_unique<TLibLinia>();
    linia->SetResolutionX(5, 0, 4);
    linia->SetResolutionY(5, 0, 4);
    auto a = std::make_unique<TLibPunktNaLinii>();
    auto b = std::make_unique<TLibPunktNaLinii>();
    linia->AddPoint(a.get());
    linia->AddPoint(a.get());
    linia->AddPoint(b.get());
    a->PlaceAtX(0);
    EXPECT_EQ(linia->PlaceFreePointAtX(2), b.get());  // a listed once: b is the only free one
    b.reset();
    linia->SetValues({1, 1, 1, 1, 1});  // the dead point no longer listens
    EXPECT_DOUBLE_EQ(a->GetY(), 1.0);
    linia.reset();
    EXPECT_EQ(a->GetLineSource(), nullptr);
}

}  // namespace
