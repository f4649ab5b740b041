/*
 * Point-to-segment distance and a point-in-quad test for hit tests. InsideQuad falls back on
 * SegmentDistance, so a point within half a pixel of an edge also counts as inside.
 */
#include "chart/Geometry.h"

#include <algorithm>
#include <cmath>

namespace chart {

double SegmentDistance(const TScreenPoint& a, const TScreenPoint& b, double x, double y) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is where (x, y) projects onto the line, clamped to the segment; a zero-length segment
    // measures from a. Example: a=(0,0), b=(10,0), point (5,3): t=0.5, distance 3.
    const double t = length2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

bool InsideQuad(const TScreenPoint (&q)[4], double x, double y) {
    // Crossing count: works for the concave quads a steep view can make too.
    bool inside = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        // The division only runs when the two y tests differ, so the edge is never horizontal
        // there.
        if ((q[i].y > y) != (q[j].y > y) && x < (q[j].x - q[i].x) * (y - q[i].y) / (q[j].y - q[i].y) + q[i].x)
            inside = !inside;
    }
    if (inside) return true;
    for (int i = 0, j = 3; i < 4; j = i++)
        if (SegmentDistance(q[j], q[i], x, y) < 0.5) return true;
    return false;
}

}  // namespace chart
