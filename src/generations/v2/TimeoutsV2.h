#pragma once
// Time-outs and gaps of the generation-2 packet table, model and controller logic.
// Milliseconds unless the name says otherwise; each with the reason for its value.

namespace timeouts {

// Identification, settings read and write, information-area write, temperature map: the
// controller works through a block of its memory first, so it answers late.
constexpr int Gen2LongAnswerMs = 500;

// The live-data read has no second attempt, so it gets time instead of retries.
constexpr int Gen2LiveDataAnswerMs = 200;

// Live data travel on their own sockets at a 100 ms pace; a quiet gap would only slow them.
constexpr int Gen2LiveDataDelayMs = 0;

// The model's blocking reads poll the port between passes this often: the answer's bytes are
// seen within a millisecond, and the wait yields the processor instead of spinning.
constexpr unsigned Gen2WaitPollMs = 1;

// Queues silent this long with a connected model mean the controller is gone: every answer,
// and every retry, restarts it, so it only has to outlast the slowest single wait for an
// answer (about 1 s) with room to spare; short enough that a pulled cable shows at once.
// Seconds; the application may change it.
constexpr int LinkLostAfterSilenceSeconds = 3;

// ...and at least this many 20 ms application ticks (0.8 s) must have passed as well, so
// that a program stalled longer than the watchdog (a modal box, a blocking wait) gets a few
// ticks to hear the answers that came meanwhile before the link counts as lost.
constexpr unsigned LinkLostMinTicks = 40;

}  // namespace timeouts
