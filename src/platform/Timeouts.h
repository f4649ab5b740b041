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
// The simulated loader starts the received firmware after this long without a byte following
// a good segment: longer than the PC waits before it sends again a segment that got no answer
// (about 0.9 s at 9600 baud), shorter than the 2 s it waits after the last segment before it
// looks for the controller again.
constexpr unsigned SimulatorLoaderStartMs = 1500;

// Generation-2 packet table (gen2/PakietyV2): extra answer time and quiet gaps per packet;
// the generation-2 packet (link) starts with the ordinary ones.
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

// ---- Generation-2 model
// The model's blocking reads poll the port between passes this often: the answer's bytes are
// seen within a millisecond, and the wait yields the processor instead of spinning.
constexpr unsigned Gen2WaitPollMs = 1;

// ---- Link: port engine and sockets
// The engine runs as often as the event loop allows, so answer bytes are seen soon after they arrive.
constexpr unsigned LinkEngineTimerMs = 1;
// Part of every first-byte deadline: the controller's own reaction time before it answers.
constexpr int LinkBaseAnswerTimeoutMs = 500;
// Slack for a request to leave the driver, on top of the line time of its bytes.
constexpr int LinkWriteDeadlineMs = 300;
// Added to the provisional complete deadline so that only the first-byte deadline counts until the header arrives.
constexpr int LinkProvisionalCompleteMs = 9999;
// Once the header matched: room beyond the line time of the rest of the answer.
constexpr int LinkClaimedCompleteMs = 200;
// Line stays quiet this long past the provisional complete deadline of a written exchange.
constexpr int LinkQuietAfterDeadlineMs = 50;
// Line times in the deadlines are stretched by these factors (request, provisional answer, claimed answer).
constexpr double LinkRequestLineTimeFactor = 1.1;
constexpr double LinkProvisionalAnswerLineTimeFactor = 1.5;
constexpr double LinkClaimedAnswerLineTimeFactor = 2.0;
// Default quiet time after a failed exchange: lets a confused controller drop what it was sending.
constexpr int LinkDelayAfterFailureMs = 50;
// Default quiet time after a complete answer: the controller needs a moment before the next request.
constexpr int LinkDelayAfterAnswerMs = 20;
// While the driver takes no bytes of a request the write loop yields instead of spinning.
constexpr unsigned LinkWriteRetryPauseMs = 1;

// ---- Link: packets and queues
// Added to every generation-2 packet's time-out: room for a slower line or converter; none
// is needed with the controllers known so far.
constexpr int LinkAdditionalHardwareResponseMs = 0;
// An instruction goes out at most this long after its companion's success, while the
// connection state checked with that exchange still holds; later it starts over.
constexpr unsigned LinkInstructionWindowMs = 200;

// ---- Model base
// A generation model's socket keeps the line quiet this long after one of its exchanges
// failed, so a controller that lost the thread has finished talking before the next request.
constexpr int ModelDelayAfterFailureMs = 500;

// ---- Link: RS232 port
// Closing waits so that the device can be opened again at once (drivers release it late).
constexpr unsigned Rs232CloseWaitMs = 500;
// After the line is set up, lets it settle before stray bytes are discarded.
constexpr unsigned Rs232OpenSettleMs = 50;
// Line time-outs applied by Open: reads return what is there, writes may take 10 ms a byte plus 1.
constexpr int Rs232ReadIntervalMs = 1;
constexpr int Rs232ReadMultiplierMs = 0;
constexpr int Rs232ReadConstantMs = 1;
constexpr int Rs232WriteMultiplierMs = 10;
constexpr int Rs232WriteConstantMs = 1;

// ---- Link: FTDI port
// Closing waits so that the converter can be opened again at once.
constexpr unsigned FtdiCloseWaitMs = 100;
// A write may block this long while the converter drains.
constexpr int FtdiWriteTimeoutMs = 1500;
// Converter's latency timer: short enough for the 1 ms engine to see answers soon.
constexpr int FtdiLatencyTimerMs = 16;

// ---- Recognition and the port search
// The probe goes out three times this far apart, so that a controller that missed one (still
// starting up, or taking noise for a request) hears the next.
constexpr unsigned RecognitionProbePauseMs = 50;
// The listeners wait this long on top of the engine's first-byte time: the controller reads
// its whole memory before it answers the probe.
constexpr int RecognitionExtraAnswerMs = 200;
// Recognition writes its probes itself, so the listeners' quiet gaps need only keep the next
// exchange off the tail of a reply.
constexpr int RecognitionDelayAfterFailureMs = 10;
constexpr int RecognitionDelayAfterAnswerMs = 10;
// A search try starts from a one-shot timer at the next turn of the event loop.
constexpr int AutoSearchTriggerMs = 1;

// ---- Controller firmware transfer (generation-2 controller logic)
// The loader writes each segment into its flash before it acknowledges it with one byte.
constexpr int FirmwareSegmentAnswerMs = 100;
// From the preparation to the first segment: the loader, just identified, readies its flash.
constexpr unsigned FirmwareStartDelayMs = 550;
// After the last exchange, before the controller is looked for again: the loader starts the
// new firmware only after a pause without bytes on the line.
constexpr unsigned FirmwareFinishDelayMs = 2000;
// Before the image is taken: the controller finishes what the last queue passes asked of it.
constexpr unsigned FirmwarePauseBeforeImageMs = 500;
// After the last disconnect: the line settles before the application recognises again.
constexpr unsigned FirmwarePauseAfterDisconnectMs = 100;
// The identification check on another port: the loader answers it only after a while.
constexpr int FirmwareChannelCheckAnswerMs = 500;

// ---- Generation-2 controller logic: link watchdog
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
