#pragma once
// Waits of the application controller. Milliseconds; each with the reason for its value.

namespace timeouts {

// Recognition writes its probe three times and decides on the first reply; the controller
// answers the other two as well. The line counts as done with them once it has been quiet this
// long: longer than the pause between the probes, so a reply still to come is not taken for
// silence.
constexpr unsigned ShellStaleReplyQuietMs = 100;

// The most the hand-over waits for those replies: two memory images of the longest generation
// take about 3 s at 9600 baud.
constexpr unsigned ShellStaleReplyLimitMs = 3500;

}  // namespace timeouts
