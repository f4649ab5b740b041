#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/ZorvBlad.h"
#include "maps/EditableMap.h"

namespace {

struct Counter {
    int count = 0;
    void Hit() { ++count; }
    void Watch(TNotifyEventList& list) { list.Add(this, &Counter::Hit); }
};

// A grid of nX × nZ points at X = column, Z = 10·row, all holding `value`.
template <class Mapa>
void Fill(Mapa& mapa, int nX, int nZ, double yMin, double yMax, double value) {
    mapa.SetResolutionX(0, nX - 1, nX);
    mapa.SetResolutionZ(0, 10 * (nZ - 1), nZ);
    mapa.SetResolutionY(yMin, yMax);
    for (int i = 0; i < nX * nZ; ++i) {
        TEditableMapPoint* p = mapa.CreatePoint();
        p->SetX(p->GetColumn());
        p->SetZ(10.0 * p->GetRow());
        p->SetValue(value);
    }
}

TEST(EditableMapPoint, SetValueLimitsAndSnapsNearZero) {
    TEditableMap mapa;
    Fill(mapa, 1, 1, -50, 50, 0);
    TEditableMapPoint* p = mapa.GetPoint(0);
    struct Row {
        const char* name;
        double in, stored;
    } rows[] = {
        {"half becomes zero", 0.5, 0}, {"just past half stays", 0.501, 0.501}, {"minus half becomes zero", -0.5, 0},
        {"above the maximum", 70, 50}, {"below the minimum", -70, -50},        {"inside", 12.25, 12.25},
    };
    for (const Row& row : rows) {
        p->SetValue(row.in);
        EXPECT_DOUBLE_EQ(p->GetValue(), row.stored) << row.name;
    }
}

TEST(EditableMap, ResolutionIsFixedOncePointsExist) {
    TEditableMap mapa;
    Fill(mapa, 2, 2, 0, 10, 0);
    struct Row {
        const char* name;
        void (*call)(TEditableMap&);
        const char* text;
    } rows[] = {
        {"X", [](TEditableMap& m) { m.SetResolutionX(0, 5, 6); },
         "error! TEditableMap@SetResolutionX. You have points on map - you can't change resolution now"},
        {"Z", [](TEditableMap& m) { m.SetResolutionZ(0, 5, 6); },
         "error! TEditableMap@SetResolutionZ. You have points on map - you can't change resolution now"},
        {"Y", [](TEditableMap& m) { m.SetResolutionY(0, 5); },
         "error! TEditableMap@SetResolutionY. You have points on map - you can't change resolution now"},
    };
    for (const Row& row : rows) {
        try {
            row.call(mapa);
            ADD_FAILURE() << row.name;
        } catch (const EZorvBlad& e) {
            EXPECT_STREQ(e.what(), row.text);
        }
    }
    EXPECT_EQ(mapa.GetColumnCount(), 2);
    EXPECT_DOUBLE_EQ(mapa.GetValueMax(), 10);
    EXPECT_THROW(mapa.GetPoint(4), std::out_of_range);
    EXPECT_THROW(mapa.GetPoint(-1), std::out_of_range);
}

TEST(EditableMap, IncreaseSpreadsIntoTheNeighboursByDistance) {
    TEditableMap mapa;
    Fill(mapa, 9, 9, -100, 100, 10);
    mapa.SelectRect(4, 4, 4, 4);
    Counter values;
    values.Watch(mapa.OnValuesChanged);
    mapa.IncreaseSelectedValues(8);
    struct Row {
        const char* name;
        int dc, dr;
        double value;
    } rows[] = {
        {"the cell", 0, 0, 18},
        {"direct neighbour", 1, 0, 17},
        {"direct neighbour below", 0, -1, 17},
        {"diagonal", 1, 1, 16},
        {"two away in line", -2, 0, 14},
        {"knight's move", 2, 1, 13},
        {"corner of the square", 2, 2, 10},
        {"outside the square", 3, 0, 10},
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(mapa.GetPointAt(4 + row.dc, 4 + row.dr)->GetValue(), row.value) << row.name;
    EXPECT_EQ(values.count, 2);
}

TEST(EditableMap, ASelectionsInnerCellsAreNoSourceAndNothingSelectedStillFiresTwice) {
    TEditableMap mapa;
    Fill(mapa, 9, 9, -100, 100, 0);
    Counter values;
    values.Watch(mapa.OnValuesChanged);
    mapa.IncreaseSelectedValues(8);
    EXPECT_EQ(values.count, 2);
    EXPECT_DOUBLE_EQ(mapa.GetValue(40), 0);

    mapa.SelectRect(3, 3, 5, 5);
    EXPECT_EQ(mapa.GetSelectionEdgePoints().size(), 8u);
    mapa.DecreaseSelectedValues(8);
    EXPECT_DOUBLE_EQ(mapa.GetPointAt(4, 4)->GetValue(), -8);  // inner: only its own shift
    EXPECT_DOUBLE_EQ(mapa.GetPointAt(6, 4)->GetValue(), -7);
    EXPECT_DOUBLE_EQ(mapa.GetPointAt(7, 6)->GetValue(), -3);  // a knight's move from the corner (5, 5)
    EXPECT_DOUBLE_EQ(mapa.GetPointAt(7, 7)->GetValue(), 0);   // two away diagonally
}

TEST(EditableMap, NearestPoint) {
    TEditableMap mapa;
    Fill(mapa, 3, 3, 0, 100, 0);
    struct Row {
        const char* name;
        double x, z;
        int index;
    } rows[] = {
        {"on a point", 1, 10, 4},
        {"between two columns takes the lower index", 0.5, 0, 0},
        {"nearer the next row", 1.1, 17, 7},
        {"below the first column", -3, 10, 3},
        {"below the first row", 2, -40, 2},
        {"below both", -1, -1, 0},
        {"beyond the last", 9, 99, 8},
    };
    for (const Row& row : rows) EXPECT_EQ(mapa.FindNearestPoint(row.x, row.z)->GetIndex(), row.index) << row.name;
    EXPECT_EQ(mapa.FindPoint(1.0005, 10), mapa.GetPoint(1 + 3));
    EXPECT_EQ(mapa.FindPoint(1.01, 10), nullptr);

    TEditableMap pusta;
    pusta.SetResolutionX(0, 1, 2);
    EXPECT_THROW(pusta.FindNearestPoint(0, 0), std::out_of_range);
}

TEST(EditableMap, ExtentAndOutline) {
    TEditableMap mapa;
    Fill(mapa, 4, 3, 0, 100, 0);
    EXPECT_DOUBLE_EQ(mapa.GetMaxX(), 3);
    EXPECT_DOUBLE_EQ(mapa.GetMaxZ(), 20);
    mapa.GetPoint(0)->SetX(7);
    EXPECT_DOUBLE_EQ(mapa.GetMaxX(), 7);
    mapa.GetPoint(0)->SetX(0);

    mapa.SelectRect(1, 0, 2, 1);
    std::vector<int> outline;
    for (TEditableMapPoint* p : mapa.GetSelectionOutline()) outline.push_back(p->GetIndex());
    EXPECT_EQ(outline, (std::vector<int>{1, 5, 6, 2}));
    mapa.ClearSelection();
    EXPECT_TRUE(mapa.GetSelectionOutline().empty());
}

TEST(EditableMapV2, IncreaseIsCutAtTheFirstSelectedPointAtTheTop) {
    TEditableMap_v2 mapa;
    Fill(mapa, 3, 1, -50, 50, 0);
    mapa.GetPoint(0)->SetValue(45);
    mapa.GetPoint(1)->SetValue(48);
    mapa.GetPoint(2)->SetValue(10);
    mapa.SelectRect(0, 0, 2, 0);
    mapa.IncreaseSelectedValues(10);
    EXPECT_DOUBLE_EQ(mapa.GetValue(0), 50);
    EXPECT_DOUBLE_EQ(mapa.GetValue(1), 50);  // clamped
    EXPECT_DOUBLE_EQ(mapa.GetValue(2), 15);
    mapa.DecreaseSelectedValues(200);
    EXPECT_DOUBLE_EQ(mapa.GetValue(0), -50);
    EXPECT_DOUBLE_EQ(mapa.GetValue(2), -50);
}

TEST(EditableMapV2, CellsFollowTheReferenceAndTheValues) {
    TEditableMap_v2 mapa;
    Fill(mapa, 2, 2, -50, 50, 20);
    Counter cells;
    cells.Watch(mapa.OnCellsChanged);
    mapa.SetReferencePoints({10, 4});
    EXPECT_DOUBLE_EQ(mapa.GetCell(0), 12);
    EXPECT_DOUBLE_EQ(mapa.GetCell(3), 4.8);
    EXPECT_EQ(cells.count, 1);
    EXPECT_THROW(mapa.SetReferencePoints({1, 2, 3}), EZorvBlad);
    EXPECT_EQ(mapa.GetReferencePoints(), (std::vector<double>{10, 4}));
    mapa.SelectRect(0, 0, 0, 0);
    mapa.SetSelectedValues(-50);
    EXPECT_DOUBLE_EQ(mapa.GetCell(0), 5);
    EXPECT_DOUBLE_EQ(mapa.GetCellAt(0.1, 0.2), 5);
    EXPECT_THROW(mapa.GetCell(4), std::out_of_range);
}

TEST(EditableMapV2, CursorDrivesTheSelection) {
    TEditableMap_v2 mapa;
    Fill(mapa, 4, 4, 0, 100, 0);
    Counter selection;
    selection.Watch(mapa.OnSelectionChanged);
    mapa.CursorLeft();  // column 0: nothing
    mapa.CursorDown();
    EXPECT_EQ(selection.count, 0);
    mapa.SetCursor(1, 1);
    EXPECT_EQ(mapa.GetSelectedPoints().size(), 1u);
    mapa.BeginExtendSelection();
    mapa.CursorRight();
    mapa.CursorUp();
    EXPECT_EQ(mapa.GetSelectedPoints().size(), 4u);
    EXPECT_DOUBLE_EQ(mapa.GetCursorX(), 2);
    EXPECT_DOUBLE_EQ(mapa.GetCursorZ(), 20);
    mapa.EndExtendSelection();
    mapa.CursorRight();
    ASSERT_EQ(mapa.GetSelectedPoints().size(), 1u);
    EXPECT_EQ(mapa.GetSelectedPoints()[0]->GetIndex(), 3 + 2 * 4);
    mapa.SetCursorAt(-5, 31);
    EXPECT_EQ(mapa.GetCursorColumn(), 0);
    EXPECT_EQ(mapa.GetCursorRow(), 3);
}

}  // namespace
