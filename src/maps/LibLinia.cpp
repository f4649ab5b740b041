#include "maps/LibLinia.h"

#include <algorithm>
#include <cmath>

#include "core/ZorvBlad.h"

namespace {
const char* const kBladLinii = "Error in TLibLinia";
}

TLibLinia::~TLibLinia() {
    // Points that outlive their curve must not reach back into it.
    for (TLibPunktNaLinii* p : points_) p->line_ = nullptr;
}

void TLibLinia::SetResolutionX(int n, double x0, double x1) {
    // Fewer than two samples leave no step to divide by.
    if (n < 2) throw EZorvBlad(kBladLinii);
    x0_ = x0;
    x1_ = x1;
    count_ = n;
    dx_ = (x1 - x0) / (n - 1);
    values_.resize(static_cast<size_t>(n), 0.0);
    for (TLibPunktNaLinii* p : points_) p->SetLineSource(this);
}

void TLibLinia::SetResolutionY(int m, double yMin, double yMax) {
    if (m < 2) throw EZorvBlad(kBladLinii);
    yMin_ = yMin;
    yMax_ = yMax;
    dy_ = (yMax - yMin) / (m - 1);
    for (TLibPunktNaLinii* p : points_) p->SetLineSource(this);
}

void TLibLinia::AddPoint(TLibPunktNaLinii* p) {
    if (!p || std::find(points_.begin(), points_.end(), p) != points_.end()) return;
    points_.push_back(p);
    p->order_ = nextOrder_++;
    p->SetLineSource(this);
    p->OnValueIncreased.Add(this, &TLibLinia::OnPointChanged);
    p->OnValueChanged.Add(this, &TLibLinia::OnPointChanged);
}

void TLibLinia::RemovePoint(TLibPunktNaLinii* p) { std::erase(points_, p); }

int TLibLinia::XToIndex(double x) const { return static_cast<int>(std::floor((x - x0_) / dx_ + 0.5)); }

void TLibLinia::SetValues(const std::vector<double>& v) {
    if (v.size() != values_.size()) throw EZorvBlad(kBladLinii);
    for (size_t i = 0; i < v.size(); ++i) {
        double y = v[i];
        if (!(y >= yMin_)) y = yMin_;  // a NaN too
        if (y > yMax_) y = yMax_;
        values_[i] = y;
    }
    OnValuesChanged.Fire(this);
    OnValuesReplaced.Fire(this);
}

double TLibLinia::GetValueAtX(double x) const {
    const int k = XToIndex(x);
    // A grid x uses the segment that ends at it.
    int i = k - 1, j = k;
    if (k * dx_ + x0_ < x) i = k, j = k + 1;
    if (j > count_ - 1) i = count_ - 2, j = count_ - 1;
    if (i < 0) i = 0, j = 1;
    const double xi = i * dx_ + x0_, xj = j * dx_ + x0_;
    return values_[static_cast<size_t>(i)] +
           (x - xi) * (values_[static_cast<size_t>(j)] - values_[static_cast<size_t>(i)]) / (xj - xi);
}

void TLibLinia::Shift(double delta) {
    for (double& y : values_) y += delta;
    OnValuesChanged.Fire(this);
    OnValuesReplaced.Fire(this);
}

void TLibLinia::ShiftUp(unsigned k) {
    const double delta = k * dy_;
    if (std::all_of(values_.begin(), values_.end(), [&](double y) { return y + delta <= yMax_; })) Shift(delta);
}

void TLibLinia::ShiftDown(unsigned k) {
    const double delta = k * dy_;
    if (std::all_of(values_.begin(), values_.end(), [&](double y) { return y - delta >= yMin_; })) Shift(-delta);
}

void TLibLinia::SortPoints() {
    // Points resting at one place keep the order they were added in, so the editor's first
    // free point is the one placed next. Not by address: that follows the heap's history and
    // scrambled which stored slot a new point took.
    std::sort(points_.begin(), points_.end(), [](const TLibPunktNaLinii* a, const TLibPunktNaLinii* b) {
        if (a->x_ != b->x_) return a->x_ < b->x_;
        return a->order_ < b->order_;
    });
}

TLibPunktNaLinii* TLibLinia::GetPointAtX(double x) {
    const double g = XToIndex(x) * dx_ + x0_;
    for (TLibPunktNaLinii* p : points_)
        if (p->active_ && p->x_ == g) return p;
    return nullptr;
}

TLibPunktNaLinii* TLibLinia::GetLeftPoint(double x) {
    SortPoints();
    TLibPunktNaLinii* found = nullptr;
    for (TLibPunktNaLinii* p : points_)
        if (p->active_ && p->x_ < x) found = p;
    return found;
}

TLibPunktNaLinii* TLibLinia::GetRightPoint(double x) {
    SortPoints();
    for (TLibPunktNaLinii* p : points_)
        if (p->active_ && p->x_ > x) return p;
    return nullptr;
}

TLibPunktNaLinii* TLibLinia::GetNearestPoint(double x) {
    if (TLibPunktNaLinii* at = GetPointAtX(x)) return at;
    TLibPunktNaLinii* left = GetLeftPoint(x);
    TLibPunktNaLinii* right = GetRightPoint(x);
    if (!left || !right) return left ? left : right;
    return x - left->x_ < right->x_ - x ? left : right;
}

TLibPunktNaLinii* TLibLinia::PlaceFreePointAtX(double x) {
    // PlaceAtX sorts the list under this walk: walk a copy.
    const std::vector<TLibPunktNaLinii*> candidates = points_;
    for (TLibPunktNaLinii* p : candidates) {
        if (p->active_ || !p->PlaceAtX(x)) continue;
        OnPointPlaced.Fire(nullptr);
        return p;
    }
    return nullptr;
}

void TLibLinia::FillLinear(const TLibPunktNaLinii& a, const TLibPunktNaLinii& b) {
    const int i0 = XToIndex(a.x_), i1 = XToIndex(b.x_);
    if (i0 == i1) return;
    const double step = (b.y_ - a.y_) / (i1 - i0);
    double v = a.y_;
    for (int i = i0; i <= i1; ++i) {
        if (i >= 0 && i < count_) values_[static_cast<size_t>(i)] = v;
        v += step;
    }
}

void TLibLinia::OnPointChanged(platform::TObject* Sender) {
    auto* p = dynamic_cast<TLibPunktNaLinii*>(Sender);
    if (!p) return;
    SortPoints();
    if (TLibPunktNaLinii* left = GetLeftPoint(p->x_)) FillLinear(*left, *p);
    if (TLibPunktNaLinii* right = GetRightPoint(p->x_)) FillLinear(*p, *right);
    OnValuesChanged.Fire(this);
}

TLibPunktNaLinii::~TLibPunktNaLinii() {
    if (active_) LeaveChain();
    if (line_) {
        line_->OnValuesReplaced.Remove(this, &TLibPunktNaLinii::OnLineChanged);
        line_->RemovePoint(this);
    }
}

void TLibPunktNaLinii::SetLineSource(TLibLinia* l) {
    if (line_ && line_ != l) line_->OnValuesReplaced.Remove(this, &TLibPunktNaLinii::OnLineChanged);
    line_ = l;
    if (!l) return;
    xMin_ = l->GetXMin();
    xMax_ = l->GetXMax();
    dx_ = l->GetDX();
    dy_ = l->GetDY();
    l->OnValuesReplaced.Add(this, &TLibPunktNaLinii::OnLineChanged);
}

void TLibPunktNaLinii::SetDefaultPosition(double x, double y) {
    restX_ = x;
    restY_ = y;
    if (!active_) x_ = x, y_ = y;
}

void TLibPunktNaLinii::SnapToX(double x) {
    if (!active_ || !line_ || x < xMin_ || x > xMax_) return;
    const int i = line_->XToIndex(x);
    x_ = i * dx_ + xMin_;
    y_ = line_->GetValue(i);
}

void TLibPunktNaLinii::SetY(double y) {
    if (!active_ || !line_ || y < line_->GetYMin() || y > line_->GetYMax()) return;
    const double old = y_;
    y_ = (std::floor(y / dy_) + 0.5) * dy_;
    if (y_ > old)
        OnValueIncreased.Fire(this);
    else
        OnValueChanged.Fire(this);
}

void TLibPunktNaLinii::LeaveChain() {
    if (left_) left_->right_ = right_;
    if (right_) right_->left_ = left_;
    left_ = right_ = nullptr;
}

bool TLibPunktNaLinii::PlaceAtX(double x) {
    if (!line_) throw EZorvBlad("Error! TLibPunktNaLinii. You didnt use SetLineSource()");
    if (x < xMin_ || x > xMax_) return false;
    if (TLibPunktNaLinii* there = line_->GetPointAtX(x)) {
        if (there == this) OnChanged.Fire(this);
        return false;
    }
    active_ = false;
    LeaveChain();
    left_ = line_->GetLeftPoint(x);
    right_ = line_->GetRightPoint(x);
    if (left_) left_->right_ = this;
    if (right_) right_->left_ = this;
    active_ = true;
    SnapToX(x);
    OnPlaced.Fire(nullptr);
    OnChanged.Fire(this);
    return true;
}

void TLibPunktNaLinii::Deactivate() {
    if (!left_ || !right_) return;
    x_ = restX_;
    y_ = restY_;
    active_ = false;
    LeaveChain();
    OnDeactivated.Fire(nullptr);
    OnChanged.Fire(this);
}

void TLibPunktNaLinii::MoveLeft(unsigned k) {
    if (!active_ || !left_ || !right_) return;
    for (unsigned s = 0; s < k; ++s)
        if (left_->x_ < x_ - 1.5 * dx_) SnapToX(x_ - dx_);
    OnMovedLeft.Fire(this);
    OnChanged.Fire(this);
}

void TLibPunktNaLinii::MoveRight(unsigned k) {
    if (!active_ || !left_ || !right_) return;
    for (unsigned s = 0; s < k; ++s)
        if (right_->x_ > x_ + 1.5 * dx_) SnapToX(x_ + dx_);
    OnMovedRight.Fire(this);
    OnChanged.Fire(this);
}

void TLibPunktNaLinii::MoveUp(unsigned k) {
    if (!active_ || !line_) return;
    const double y = y_ + k * dy_;
    y_ = y >= line_->GetYMax() ? line_->GetYMax() : y;
    OnValueChanged.Fire(this);
    OnChanged.Fire(this);
}

void TLibPunktNaLinii::MoveDown(unsigned k) {
    if (!active_ || !line_) return;
    const double y = y_ - k * dy_;
    y_ = y <= line_->GetYMin() ? line_->GetYMin() : y;
    OnValueChanged.Fire(this);
    OnChanged.Fire(this);
}

void TLibPunktNaLinii::OnLineChanged() {
    SnapToX(x_);
    OnChanged.Fire(this);
}
