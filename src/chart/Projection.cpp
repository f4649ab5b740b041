/*
 * Projects normalised box positions onto the screen. The constructor works out the sines, cosines
 * and perspective distance once per view, so Project only has to rotate and scale each point. It
 * turns the point about the vertical axis, then tips it about the horizontal one. Perspective
 * shrinks points by their depth after the turn.
 */
#include "chart/Projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace chart {

TProjection::TProjection(const TRect& plot, double depth, const TView3D& view)
    : plot_(plot), depth_(depth), view_(view) {
    // The default angle of 360 degrees becomes a zero angle, giving no turn and no tip.
    const double r = (view.rotation - 360) * std::numbers::pi / 180;
    const double e = (view.elevation - 360) * std::numbers::pi / 180;
    cosR_ = std::cos(r);
    sinR_ = std::sin(r);
    cosE_ = std::cos(e);
    sinE_ = std::sin(e);
    const double size = std::max({static_cast<double>(plot.width), static_cast<double>(plot.height), depth});
    const double strength = std::clamp(view.perspective, 0.0, 100.0) / 100;
    // The viewer stands further off for larger boxes and weaker perspective. Example: largest side
    // 400, perspective 50 gives a distance of 1200. Perspective 0 gives 0, which switches
    // perspective off.
    distance_ = strength > 0 ? size * 1.5 / strength : 0;
}

TScreenPoint TProjection::Project(double nx, double ny, double nz) const {
    // Flat view: y is flipped because screen y grows downward, and nz is passed through as the
    // depth.
    if (!view_.view3D) return {plot_.left + nx * plot_.width, plot_.Bottom() - ny * plot_.height, nz};
    const double x = (nx - 0.5) * plot_.width;
    const double y = (ny - 0.5) * plot_.height;
    const double z = (nz - 0.5) * depth_;
    // Turn about the vertical axis, then tip about the horizontal one.
    const double x1 = x * cosR_ + z * sinR_;
    const double z1 = -x * sinR_ + z * cosR_;
    const double y2 = y * cosE_ - z1 * sinE_;
    const double z2 = y * sinE_ + z1 * cosE_;
    double scale = view_.zoom / 100;
    // Nearer points (negative z2) grow and farther ones shrink. The divisor never drops below 5%
    // of the distance, so points at or behind the viewer neither divide by zero nor flip.
    if (distance_ > 0) scale *= distance_ / std::max(distance_ + z2, distance_ * 0.05);
    const double cx = plot_.left + plot_.width / 2.0, cy = plot_.top + plot_.height / 2.0;
    // z2 is returned as the depth, so callers can compare which of two points lies nearer.
    return {cx + x1 * scale, cy - y2 * scale, z2};
}

}  // namespace chart
