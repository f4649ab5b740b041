#pragma once
// The in-memory grid behind every map the user edits cell by cell: nX columns by nZ rows of
// points, each with a column coordinate X, a row coordinate Z and a value Y kept in range.
// Rectangular selection, setting and shifting the selected values (also with a smooth spread
// into the unselected neighbours), nearest-point lookup and change notifications.
//     TEditableMap mapa;
//     mapa.SetResolutionX(0, 25, 26);
//     mapa.SetResolutionZ(0, 6000, 13);
//     mapa.SetResolutionY(-50, 50);
//     for (int i = 0; i < 26 * 13; ++i) mapa.CreatePoint();  // row-major, owned by the map

#include <memory>
#include <vector>

#include "core/NotifyEventList.h"

class TEditableMap;

class TEditableMapPoint {
public:
    virtual ~TEditableMapPoint() = default;
    TEditableMapPoint(const TEditableMapPoint&) = delete;
    TEditableMapPoint& operator=(const TEditableMapPoint&) = delete;

    int GetIndex() const { return index_; }
    int GetColumn() const { return column_; }
    int GetRow() const { return row_; }
    void GetColumnRow(int& column, int& row) const {
        column = column_;
        row = row_;
    }

    void SetX(double x);
    void SetZ(double z);
    // Limited to the range; a value within 0.501 of zero becomes exactly 0. No event.
    void SetValue(double v);
    double GetX() const { return x_; }
    double GetValue() const { return y_; }
    double GetZ() const { return z_; }

    void Select() { selected_ = true; }
    void Unselect() { selected_ = false; }
    bool IsSelected() const { return selected_; }

    TNotifyEventList OnPointChanged;  // not fired by the point; kept for its users
    TNotifyEventList OnXChanged;
    TNotifyEventList OnZChanged;

private:
    friend class TEditableMap;
    explicit TEditableMapPoint(TEditableMap* owner);

    TEditableMap* owner_;
    int index_ = 0;
    int column_ = 0;
    int row_ = 0;
    bool selected_ = false;
    double x_ = 0, y_ = 0, z_ = 0;
    double valueMax_;
    double valueMin_;
};

class TEditableMap {
public:
    TEditableMap();
    virtual ~TEditableMap();
    TEditableMap(const TEditableMap&) = delete;
    TEditableMap& operator=(const TEditableMap&) = delete;

    // Only while the map has no points; otherwise EZorvBlad and nothing changes.
    virtual void SetResolutionX(double min, double max, int count);
    virtual void SetResolutionZ(double min, double max, int count);
    virtual void SetResolutionY(double min, double max);

    // The next point, at index column + row·nX; needs SetResolutionX and SetResolutionY first.
    TEditableMapPoint* CreatePoint();

    int GetColumnCount() const { return nX_; }
    int GetRowCount() const { return nZ_; }
    double GetValueMax() const { return yMax_; }
    double GetValueMin() const { return yMin_; }

    std::vector<TEditableMapPoint*> GetPoints() const;
    // std::out_of_range outside the list.
    TEditableMapPoint* GetPoint(int index) const;
    double GetValue(int index) const { return GetPoint(index)->GetValue(); }
    TEditableMapPoint* GetPointAt(int column, int row) const;
    // Within 0.001 on both coordinates, or null.
    TEditableMapPoint* FindPoint(double x, double z) const;
    // The nearest of the four points around (x, z); a coordinate below the grid counts as its
    // first column or row. std::out_of_range on an empty map.
    TEditableMapPoint* FindNearestPoint(double x, double z) const;
    double GetValueAt(double x, double z) const { return FindNearestPoint(x, z)->GetValue(); }

    std::vector<TEditableMapPoint*> GetSelectedPoints() const;
    void SelectRect(int column0, int row0, int column1, int row1);
    void ClearSelection();
    void SetSelectedValues(double v);
    void RaiseSelectedValues(double delta);
    void LowerSelectedValues(double delta);
    // The shift, then the unselected points up to two cells from the selection's border
    // follow by 1 − d/8 of it (d the squared distance to the nearest border cell).
    virtual void IncreaseSelectedValues(double delta);
    virtual void DecreaseSelectedValues(double delta);
    std::vector<TEditableMapPoint*> GetSelectionEdgePoints() const;
    std::vector<TEditableMapPoint*> GetSelectionOutline() const;
    std::vector<TEditableMapPoint*> GetNeighbours(double x, double z, int radius) const;

    double GetMaxX();
    double GetMaxZ();
    void FireChanged();

    TNotifyEventList OnSelectionChanged;
    TNotifyEventList OnValuesChanged;
    TNotifyEventList OnMapChanged;

protected:
    // Lists the point and returns its index.
    virtual int AddPoint(std::unique_ptr<TEditableMapPoint> point);

private:
    void OnPointMoved();
    void RebuildAxes();
    void Spread(double delta, int sign);
    void CheckNoPoints(const char* operation) const;
    void RecomputeExtent();

    double xMin_ = 0, xMax_ = 999999.0;
    double zMin_ = 0, zMax_ = 999999.0;
    double yMin_ = 0, yMax_ = 999999.0;
    int nX_ = 0;
    int nZ_ = 0;
    std::vector<std::unique_ptr<TEditableMapPoint>> points_;
    double largestX_ = 0, largestZ_ = 0;
    bool extentStale_ = true;
    std::vector<double> distinctX_;
    std::vector<double> distinctZ_;
};

// With reference values per column and percent-correction cells computed from the point
// values (cell = reference × (1 + value/100)), and a keyboard cursor that drives the selection.
class TEditableMap_v2 : public TEditableMap {
public:
    TEditableMap_v2();
    ~TEditableMap_v2() override = default;

    void SetResolutionX(double min, double max, int count) override;
    // nX values, else EZorvBlad and nothing changes.
    void SetReferencePoints(const std::vector<double>& refs);
    void RecomputeCells();
    double GetCell(int index) const { return cells_.at(static_cast<size_t>(index)); }
    double GetCellAt(double x, double z) const { return GetCell(FindNearestPoint(x, z)->GetIndex()); }
    const std::vector<double>& GetReferencePoints() const { return refs_; }

    void SetCursor(int column, int row);
    void SetCursorAt(double x, double z);
    void CursorLeft();
    void CursorRight();
    void CursorUp();
    void CursorDown();
    int GetCursorColumn() const { return cursorColumn_; }
    int GetCursorRow() const { return cursorRow_; }
    double GetCursorX() const;
    double GetCursorZ() const;
    void BeginExtendSelection() { extend_ = true; }
    void EndExtendSelection() { extend_ = false; }
    void UpdateSelection();

    // The step is cut at the first selected point it would take out of range.
    void IncreaseSelectedValues(double delta) override;
    void DecreaseSelectedValues(double delta) override;

    TNotifyEventList OnCellsChanged;

protected:
    int AddPoint(std::unique_ptr<TEditableMapPoint> point) override;

private:
    int cursorColumn_ = 0, cursorRow_ = 0;
    int anchorColumn_ = 0, anchorRow_ = 0;
    bool extend_ = false;
    std::vector<double> refs_;
    std::vector<double> cells_;
};
