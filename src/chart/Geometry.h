#pragma once
// Small plane geometry of the hit tests.

#include "chart/Projection.h"

namespace chart {

// Distance of (x, y) from the segment a–b.
double SegmentDistance(const TScreenPoint& a, const TScreenPoint& b, double x, double y);
// (x, y) lies in the quad of four corners given around it (either direction), edges included.
bool InsideQuad(const TScreenPoint (&q)[4], double x, double y);

}  // namespace chart
