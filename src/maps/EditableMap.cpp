#include "maps/EditableMap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/ZorvBlad.h"

TEditableMapPoint::TEditableMapPoint(TEditableMap* owner)
    : owner_(owner), valueMax_(owner->GetValueMax()), valueMin_(owner->GetValueMin()) {}

void TEditableMapPoint::SetX(double x) {
    x_ = x;
    OnXChanged.Fire(nullptr);
}

void TEditableMapPoint::SetZ(double z) {
    z_ = z;
    OnZChanged.Fire(nullptr);
}

void TEditableMapPoint::SetValue(double v) {
    if (v >= valueMax_)
        v = valueMax_;
    else if (v <= valueMin_)
        v = valueMin_;
    if (v > -0.501 && v < 0.501) v = 0.0;
    y_ = v;
}

TEditableMap::TEditableMap() = default;

// The points go first: their event lists hold this map's handlers.
TEditableMap::~TEditableMap() { points_.clear(); }

void TEditableMap::CheckNoPoints(const char* operation) const {
    if (!points_.empty())
        throw EZorvBlad(std::string("error! TEditableMap@") + operation +
                        ". You have points on map - you can't change resolution now");
}

void TEditableMap::SetResolutionX(double min, double max, int count) {
    CheckNoPoints("SetResolutionX");
    xMin_ = min;
    xMax_ = max;
    nX_ = count;
}

void TEditableMap::SetResolutionZ(double min, double max, int count) {
    CheckNoPoints("SetResolutionZ");
    zMin_ = min;
    zMax_ = max;
    nZ_ = count;
}

void TEditableMap::SetResolutionY(double min, double max) {
    CheckNoPoints("SetResolutionY");
    yMin_ = min;
    yMax_ = max;
}

TEditableMapPoint* TEditableMap::CreatePoint() {
    // Without columns a point has no row to go to.
    if (nX_ <= 0) throw EZorvBlad("error! TEditableMap@CreatePoint. Set the resolution first");
    auto point = std::unique_ptr<TEditableMapPoint>(new TEditableMapPoint(this));
    TEditableMapPoint* raw = point.get();
    const int index = AddPoint(std::move(point));
    raw->index_ = index;
    raw->row_ = index / nX_;
    raw->column_ = index - nX_ * raw->row_;
    return raw;
}

int TEditableMap::AddPoint(std::unique_ptr<TEditableMapPoint> point) {
    point->OnXChanged.Add(this, &TEditableMap::OnPointMoved);
    point->OnXChanged.Add(this, &TEditableMap::RebuildAxes);
    point->OnZChanged.Add(this, &TEditableMap::OnPointMoved);
    point->OnZChanged.Add(this, &TEditableMap::RebuildAxes);
    points_.push_back(std::move(point));
    return static_cast<int>(points_.size()) - 1;
}

std::vector<TEditableMapPoint*> TEditableMap::GetPoints() const {
    std::vector<TEditableMapPoint*> all;
    all.reserve(points_.size());
    for (const auto& p : points_) all.push_back(p.get());
    return all;
}

TEditableMapPoint* TEditableMap::GetPoint(int index) const {
    if (index < 0) throw std::out_of_range("TEditableMap::GetPoint");
    return points_.at(static_cast<size_t>(index)).get();
}

TEditableMapPoint* TEditableMap::GetPointAt(int column, int row) const {
    if (column < 0 || column >= nX_ || row < 0 || row >= nZ_) return nullptr;
    const size_t index = static_cast<size_t>(column + row * nX_);
    return index < points_.size() ? points_[index].get() : nullptr;
}

TEditableMapPoint* TEditableMap::FindPoint(double x, double z) const {
    for (const auto& p : points_)
        if (std::fabs(p->x_ - x) <= 0.001 && std::fabs(p->z_ - z) <= 0.001) return p.get();
    return nullptr;
}

TEditableMapPoint* TEditableMap::FindNearestPoint(double x, double z) const {
    const auto notAbove = [](const std::vector<double>& axis, double v) {
        return static_cast<int>(std::count_if(axis.begin(), axis.end(), [v](double a) { return a <= v; }));
    };
    // Below the first column or row the first one serves.
    const int i = std::max(notAbove(distinctX_, x) - 1, 0);
    const int j = std::max(notAbove(distinctZ_, z) - 1, 0);
    const int r = nX_ * j + i;
    const int count = static_cast<int>(points_.size());
    TEditableMapPoint* best = GetPoint(r);
    const auto distance = [&](const TEditableMapPoint* p) {
        return (p->x_ - x) * (p->x_ - x) + (p->z_ - z) * (p->z_ - z);
    };
    double bestDistance = distance(best);
    for (int candidate : {r + 1, r + nX_, r + nX_ + 1}) {
        if (candidate >= count) continue;
        TEditableMapPoint* p = points_[static_cast<size_t>(candidate)].get();
        const double d = distance(p);
        if (d < bestDistance) best = p, bestDistance = d;
    }
    return best;
}

std::vector<TEditableMapPoint*> TEditableMap::GetSelectedPoints() const {
    std::vector<TEditableMapPoint*> selected;
    for (const auto& p : points_)
        if (p->selected_) selected.push_back(p.get());
    return selected;
}

void TEditableMap::SelectRect(int column0, int row0, int column1, int row1) {
    for (const auto& p : points_)
        if (p->column_ >= column0 && p->column_ <= column1 && p->row_ >= row0 && p->row_ <= row1) p->selected_ = true;
    OnSelectionChanged.Fire(nullptr);
}

void TEditableMap::ClearSelection() {
    for (const auto& p : points_) p->selected_ = false;
    OnSelectionChanged.Fire(nullptr);
}

void TEditableMap::SetSelectedValues(double v) {
    for (TEditableMapPoint* p : GetSelectedPoints()) p->SetValue(v);
    OnValuesChanged.Fire(nullptr);
}

void TEditableMap::RaiseSelectedValues(double delta) {
    for (TEditableMapPoint* p : GetSelectedPoints()) p->SetValue(p->y_ + delta);
    OnValuesChanged.Fire(nullptr);
}

void TEditableMap::LowerSelectedValues(double delta) {
    for (TEditableMapPoint* p : GetSelectedPoints()) p->SetValue(p->y_ - delta);
    OnValuesChanged.Fire(nullptr);
}

void TEditableMap::Spread(double delta, int sign) {
    constexpr int R = 2;
    struct Para {
        TEditableMapPoint* q;
        int d;
    };
    std::vector<Para> pairs;
    for (TEditableMapPoint* source : GetSelectionEdgePoints()) {
        for (TEditableMapPoint* q : GetNeighbours(source->x_, source->z_, R)) {
            if (q->selected_) continue;
            const int dc = source->column_ - q->column_, dr = source->row_ - q->row_;
            pairs.push_back({q, dc * dc + dr * dr});
        }
    }
    // Each unselected point moves once, by the share of its nearest source.
    while (!pairs.empty()) {
        Para first = pairs.front();
        pairs.erase(pairs.begin());
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->q != first.q) {
                ++it;
                continue;
            }
            if (it->d < first.d) first.d = it->d;
            it = pairs.erase(it);
        }
        const double change = delta - delta * (static_cast<double>(first.d) / (R * R * 2));
        first.q->SetValue(first.q->y_ + sign * change);
    }
    OnValuesChanged.Fire(nullptr);
}

void TEditableMap::IncreaseSelectedValues(double delta) {
    RaiseSelectedValues(delta);
    Spread(delta, +1);
}

void TEditableMap::DecreaseSelectedValues(double delta) {
    LowerSelectedValues(delta);
    Spread(delta, -1);
}

std::vector<TEditableMapPoint*> TEditableMap::GetSelectionEdgePoints() const {
    const std::vector<TEditableMapPoint*> selected = GetSelectedPoints();
    int minColumn = nX_, maxColumn = -1, minRow = nZ_, maxRow = -1;
    for (const TEditableMapPoint* p : selected) {
        minColumn = std::min(minColumn, p->column_);
        maxColumn = std::max(maxColumn, p->column_);
        minRow = std::min(minRow, p->row_);
        maxRow = std::max(maxRow, p->row_);
    }
    std::vector<TEditableMapPoint*> edge;
    for (TEditableMapPoint* p : selected)
        if (p->column_ == minColumn || p->column_ == maxColumn || p->row_ == minRow || p->row_ == maxRow)
            edge.push_back(p);
    return edge;
}

std::vector<TEditableMapPoint*> TEditableMap::GetSelectionOutline() const {
    std::vector<TEditableMapPoint*> rest = GetSelectionEdgePoints();
    std::vector<TEditableMapPoint*> path;
    if (rest.empty()) return path;
    TEditableMapPoint* current = rest.front();
    const size_t n = rest.size();
    for (size_t step = 0; step < n; ++step) {
        path.push_back(current);
        std::erase(rest, current);
        const TEditableMapPoint* from = current;
        int bound = 10000000;
        for (TEditableMapPoint* p : rest) {
            const int dc = p->column_ - from->column_, dr = p->row_ - from->row_;
            const int d = dc * dc + dr * dr;
            if (d <= bound) bound = d, current = p;  // a later point of equal distance wins
        }
    }
    return path;
}

std::vector<TEditableMapPoint*> TEditableMap::GetNeighbours(double x, double z, int radius) const {
    std::vector<TEditableMapPoint*> found;
    const TEditableMapPoint* centre = FindPoint(x, z);
    if (!centre) return found;
    for (int c = centre->column_ - radius; c <= centre->column_ + radius; ++c)
        for (int r = centre->row_ - radius; r <= centre->row_ + radius; ++r)
            if (TEditableMapPoint* p = GetPointAt(c, r)) found.push_back(p);
    return found;
}

void TEditableMap::RecomputeExtent() {
    if (!extentStale_) return;
    largestX_ = 0;
    largestZ_ = 0;
    for (const auto& p : points_) {
        largestX_ = std::max(largestX_, p->x_);
        largestZ_ = std::max(largestZ_, p->z_);
    }
    extentStale_ = false;
}

double TEditableMap::GetMaxX() {
    RecomputeExtent();
    return largestX_;
}

double TEditableMap::GetMaxZ() {
    RecomputeExtent();
    return largestZ_;
}

void TEditableMap::FireChanged() {
    OnSelectionChanged.Fire(nullptr);
    OnValuesChanged.Fire(nullptr);
    OnMapChanged.Fire(nullptr);
}

void TEditableMap::OnPointMoved() { extentStale_ = true; }

void TEditableMap::RebuildAxes() {
    distinctX_.clear();
    distinctZ_.clear();
    const auto addDistinct = [](std::vector<double>& axis, double v) {
        for (double a : axis)
            if (std::fabs(a - v) <= 0.001) return;
        axis.push_back(v);
    };
    for (const auto& p : points_) {
        addDistinct(distinctX_, p->x_);
        addDistinct(distinctZ_, p->z_);
    }
    std::sort(distinctX_.begin(), distinctX_.end());
    std::sort(distinctZ_.begin(), distinctZ_.end());
}

TEditableMap_v2::TEditableMap_v2() { OnValuesChanged.Add(this, &TEditableMap_v2::RecomputeCells); }

void TEditableMap_v2::SetResolutionX(double min, double max, int count) {
    TEditableMap::SetResolutionX(min, max, count);
    refs_.resize(static_cast<size_t>(std::max(count, 0)), 0.0);
}

int TEditableMap_v2::AddPoint(std::unique_ptr<TEditableMapPoint> point) {
    cells_.push_back(0.0);
    return TEditableMap::AddPoint(std::move(point));
}

void TEditableMap_v2::SetReferencePoints(const std::vector<double>& refs) {
    if (static_cast<int>(refs.size()) != GetColumnCount()) throw EZorvBlad("error! TEditableMap_v2@SetReferencePoints");
    refs_ = refs;
    RecomputeCells();
}

void TEditableMap_v2::RecomputeCells() {
    const int nX = GetColumnCount();
    const int count = static_cast<int>(cells_.size());
    // Only the points that exist: a map still being filled has none beyond them.
    for (int i = 0; i < count && nX > 0; ++i) {
        const double ref = refs_[static_cast<size_t>(i % nX)];
        cells_[static_cast<size_t>(i)] = ref + ref * (0.01 * GetValue(i));
    }
    OnCellsChanged.Fire(nullptr);
}

void TEditableMap_v2::SetCursor(int column, int row) {
    cursorColumn_ = column;
    cursorRow_ = row;
    UpdateSelection();
}

void TEditableMap_v2::SetCursorAt(double x, double z) {
    const TEditableMapPoint* p = FindNearestPoint(x, z);
    SetCursor(p->GetColumn(), p->GetRow());
}

void TEditableMap_v2::CursorLeft() {
    if (cursorColumn_ <= 0) return;
    --cursorColumn_;
    UpdateSelection();
}

void TEditableMap_v2::CursorRight() {
    if (cursorColumn_ >= GetColumnCount() - 1) return;
    ++cursorColumn_;
    UpdateSelection();
}

void TEditableMap_v2::CursorUp() {
    if (cursorRow_ >= GetRowCount() - 1) return;
    ++cursorRow_;
    UpdateSelection();
}

void TEditableMap_v2::CursorDown() {
    if (cursorRow_ <= 0) return;
    --cursorRow_;
    UpdateSelection();
}

double TEditableMap_v2::GetCursorX() const { return GetPoint(cursorRow_ * GetColumnCount() + cursorColumn_)->GetX(); }

double TEditableMap_v2::GetCursorZ() const { return GetPoint(cursorRow_ * GetColumnCount() + cursorColumn_)->GetZ(); }

void TEditableMap_v2::UpdateSelection() {
    if (!extend_) anchorColumn_ = cursorColumn_, anchorRow_ = cursorRow_;
    ClearSelection();
    SelectRect(std::min(cursorColumn_, anchorColumn_), std::min(cursorRow_, anchorRow_),
               std::max(cursorColumn_, anchorColumn_), std::max(cursorRow_, anchorRow_));
}

void TEditableMap_v2::IncreaseSelectedValues(double delta) {
    for (const TEditableMapPoint* p : GetSelectedPoints()) {
        if (p->GetValue() + delta <= GetValueMax()) continue;
        const double headroom = GetValueMax() - p->GetValue();
        if (headroom < 99999.0) delta = headroom;
        break;
    }
    TEditableMap::IncreaseSelectedValues(delta);
}

void TEditableMap_v2::DecreaseSelectedValues(double delta) {
    for (const TEditableMapPoint* p : GetSelectedPoints()) {
        if (p->GetValue() - delta >= GetValueMin()) continue;
        delta = p->GetValue() - GetValueMin();
        break;
    }
    TEditableMap::DecreaseSelectedValues(delta);
}
