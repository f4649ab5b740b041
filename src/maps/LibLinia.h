#pragma once
// A curve of equally spaced samples shaped through control points that sit on it. Moving a
// point up or down redraws the curve as straight lines to its active neighbours; moving it
// sideways slides it along the curve and leaves the samples alone.
//     TLibLinia linia;
//     linia.SetResolutionX(26, -30, 95);
//     linia.SetResolutionY(100, -50, 50);
//     TLibPunktNaLinii punkt;  // the editor owns its points and destroys them before the curve
//     linia.AddPoint(&punkt);
//     punkt.PlaceAtX(20);

#include <vector>

#include "core/NotifyEventList.h"
#include "platform/Object.h"

class TLibPunktNaLinii;

class TLibLinia : public platform::TObject {
public:
    TLibLinia() = default;
    ~TLibLinia() override;
    TLibLinia(const TLibLinia&) = delete;
    TLibLinia& operator=(const TLibLinia&) = delete;

    // n ≥ 2 samples from x0 to x1 (existing samples are kept); the points take the new grid.
    void SetResolutionX(int n, double x0, double x1);
    // m ≥ 2 value steps from yMin to yMax.
    void SetResolutionY(int m, double yMin, double yMax);

    // The curve does not own its points; adding one twice lists it once.
    void AddPoint(TLibPunktNaLinii* p);
    void RemovePoint(TLibPunktNaLinii* p);

    double GetXMin() const { return x0_; }
    double GetXMax() const { return x1_; }
    double GetYMin() const { return yMin_; }
    double GetYMax() const { return yMax_; }
    int GetCount() const { return count_; }
    double GetDX() const { return dx_; }
    double GetDY() const { return dy_; }

    double IndexToX(unsigned i) const { return i * dx_ + x0_; }
    // The nearest sample; halves round up.
    int XToIndex(double x) const;
    // std::out_of_range outside the samples.
    double GetValue(int i) const { return values_.at(static_cast<size_t>(i)); }
    const std::vector<double>& GetValues() const { return values_; }
    // A vector of another size raises EZorvBlad("Error in TLibLinia") and changes nothing;
    // values outside the range are stored at its bound.
    void SetValues(const std::vector<double>& v);
    // Interpolated inside the grid, extrapolated along the first or last segment outside it.
    double GetValueAtX(double x) const;
    // The whole curve by k value steps, only when every sample stays in range.
    void ShiftUp(unsigned k);
    void ShiftDown(unsigned k);

    // Only active points count in the searches.
    TLibPunktNaLinii* GetPointAtX(double x);
    TLibPunktNaLinii* GetLeftPoint(double x);
    TLibPunktNaLinii* GetRightPoint(double x);
    TLibPunktNaLinii* GetNearestPoint(double x);
    // The first inactive point (by place, then in the order added) that can be placed at x, or null.
    TLibPunktNaLinii* PlaceFreePointAtX(double x);

    // Refills the curve around the point that changed its value.
    void OnPointChanged(platform::TObject* Sender);

    TNotifyEventList OnPointPlaced;     // null sender
    TNotifyEventList OnValuesChanged;   // the curve as sender
    TNotifyEventList OnValuesReplaced;  // the curve as sender; the points re-snap

private:
    void SortPoints();
    void FillLinear(const TLibPunktNaLinii& a, const TLibPunktNaLinii& b);
    void Shift(double delta);

    double x0_ = 0, x1_ = 0, yMin_ = 0, yMax_ = 0;
    int count_ = 0;
    double dx_ = 0, dy_ = 0;
    unsigned nextOrder_ = 0;
    std::vector<TLibPunktNaLinii*> points_;
    std::vector<double> values_;
};

// A control point of one curve. Active while it sits on the curve's grid; inactive points
// rest at a place of the editor's choosing (SetDefaultPosition).
class TLibPunktNaLinii : public platform::TObject {
public:
    TLibPunktNaLinii() = default;
    // Leaves its curve's list and chain.
    ~TLibPunktNaLinii() override;
    TLibPunktNaLinii(const TLibPunktNaLinii&) = delete;
    TLibPunktNaLinii& operator=(const TLibPunktNaLinii&) = delete;

    // Attaches the point to the curve's grid; does not activate it.
    void SetLineSource(TLibLinia* l);
    TLibLinia* GetLineSource() const { return line_; }
    double GetX() const { return x_; }
    double GetY() const { return y_; }
    bool IsActive() const { return active_; }
    TLibPunktNaLinii* GetLeftNeighbour() const { return left_; }
    TLibPunktNaLinii* GetRightNeighbour() const { return right_; }
    void SetLeftNeighbour(TLibPunktNaLinii* p) { left_ = p; }
    void SetRightNeighbour(TLibPunktNaLinii* p) { right_ = p; }

    void SetDefaultPosition(double x, double y);
    // On the grid nearest x with the curve's value there; fires nothing.
    void SnapToX(double x);
    // To the middle of the value step that holds y; the curve refills.
    void SetY(double y);
    // False outside the grid or where an active point sits; without a curve raises
    // EZorvBlad("Error! TLibPunktNaLinii. You didnt use SetLineSource()").
    bool PlaceAtX(double x);
    // Refused for the first and the last active point.
    void Deactivate();
    // Sideways moves keep one free grid step to the neighbour and leave the curve alone.
    void MoveLeft(unsigned k);
    void MoveRight(unsigned k);
    void MoveUp(unsigned k);
    void MoveDown(unsigned k);

    void OnLineChanged();

    TNotifyEventList OnMovedLeft;
    TNotifyEventList OnMovedRight;
    TNotifyEventList OnValueIncreased;
    TNotifyEventList OnValueChanged;
    TNotifyEventList OnDeactivated;  // null sender
    TNotifyEventList OnPlaced;       // null sender
    TNotifyEventList OnChanged;

private:
    friend class TLibLinia;
    void LeaveChain();

    double x_ = 0, y_ = 0;
    double dx_ = 0, dy_ = 0;
    double restX_ = 0, restY_ = 0;
    double xMin_ = 0, xMax_ = 0;
    TLibPunktNaLinii* left_ = nullptr;
    TLibPunktNaLinii* right_ = nullptr;
    TLibLinia* line_ = nullptr;
    unsigned order_ = 0;  // when it was added to its curve: breaks ties in the curve's order
    bool active_ = false;
};
