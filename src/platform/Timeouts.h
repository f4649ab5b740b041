#pragma once
// Every time-out, delay and pace of the program, in one place, each with the reason for its
// value. Milliseconds unless the name says otherwise.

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

}  // namespace timeouts
