#pragma once
// The chart's view of its box: value positions normalised to 0..1 on each axis (x left to
// right, y bottom to top, z front to back) onto the screen. Angles are in degrees as the views
// keep them: rotation 360 and elevation 360 look straight at the front, elevation 270 looks
// down from above; perspective 0 is parallel projection, 100 the strongest; zoom in percent.
// Without 3D the box is the flat plot rectangle.

namespace chart {

struct TRect {
    int left = 0, top = 0, width = 0, height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool Contains(double x, double y) const { return x >= left && x <= Right() && y >= top && y <= Bottom(); }
    bool operator==(const TRect&) const = default;
};

struct TView3D {
    bool view3D = false;
    double elevation = 360;
    double rotation = 360;
    double zoom = 100;
    double perspective = 0;
    bool operator==(const TView3D&) const = default;
};

struct TScreenPoint {
    double x = 0, y = 0;
    double depth = 0;  // larger is farther from the viewer
};

class TProjection {
public:
    TProjection() = default;
    // plot: the front rectangle of the box; depth: the box's depth in pixels.
    TProjection(const TRect& plot, double depth, const TView3D& view);

    TScreenPoint Project(double nx, double ny, double nz) const;
    const TRect& Plot() const { return plot_; }
    double Depth() const { return depth_; }
    bool Is3D() const { return view_.view3D; }

private:
    TRect plot_;
    double depth_ = 0;
    TView3D view_;
    double cosR_ = 1, sinR_ = 0, cosE_ = 1, sinE_ = 0;
    double distance_ = 0;  // viewer's distance for perspective; 0 for parallel
};

}  // namespace chart
