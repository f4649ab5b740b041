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

// Generation-2 packet table (gen2/PakietyV2): extra answer time and quiet gaps per packet.
// A setting write or a short command is acknowledged by the controller straight away.
constexpr int Gen2AnswerMs = 50;
// Identification, settings read and write, information-area write, temperature map: the
// controller works through a block of its memory first, so it answers late.
constexpr int Gen2LongAnswerMs = 500;
// The live-data read has no second attempt, so it gets time instead of retries.
constexpr int Gen2LiveDataAnswerMs = 200;
// After a failed exchange the controller needs a moment to drop the rest of a broken frame.
constexpr int Gen2DelayAfterFailureMs = 100;
// The controller's gap between its answer and the next request it can take.
constexpr int Gen2DelayAfterAnswerMs = 20;
// Live data travel on their own sockets at a 100 ms pace; a quiet gap would only slow them.
constexpr int Gen2LiveDataDelayMs = 0;

}  // namespace timeouts
