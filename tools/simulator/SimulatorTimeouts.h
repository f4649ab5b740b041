#pragma once
// The simulated controller's own waits. Milliseconds unless the name says otherwise; each with
// the reason for its value.

namespace timeouts {

// Simulated controller (tests/support, tools/zorvsim)
// A request left incomplete this long is dropped, so that the next request starts clean; far
// below the link's retry pause, far above the gaps inside one request written at once.
constexpr unsigned SimulatorRequestGapMs = 100;

// While an answer is held back or paced, the simulator tool waits at most this long for
// request bytes per turn, so the answer still leaves on time (the tick is 1 ms).
constexpr unsigned SimulatorPumpWaitMs = 1;

// With nothing to send it waits for requests this long at most: the longest a stop signal
// that comes just before the wait can go unnoticed.
constexpr unsigned SimulatorIdleWaitMs = 200;

// The simulated loader starts the received firmware after this long without a byte following
// a good segment: longer than the PC waits before it sends again a segment that got no answer
// (about 0.9 s at 9600 baud), shorter than the 2 s it waits after the last segment before it
// looks for the controller again.
constexpr unsigned SimulatorLoaderStartMs = 1500;

}  // namespace timeouts
