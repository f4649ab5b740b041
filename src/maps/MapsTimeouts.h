#pragma once
// Timing of the map and curve editors.

namespace maps {

// Edits reach the controller this long after the last one, so that a run of key presses or
// a mouse drag costs one write of the whole curve or map instead of one per step.
inline constexpr int kZapisPoEdycjiMs = 1000;

}  // namespace maps
