#pragma once
// Time-outs, quiet gaps and paces of the link: the port engine, the RS232 and FTDI ports, the
// generation-2 packet's defaults and the port search. Milliseconds unless the name says
// otherwise; each with the reason for its value.

namespace timeouts {

// Generation-2 packet table (gen2/PakietyV2): extra answer time and quiet gaps per packet;
// the generation-2 packet (link) starts with the ordinary ones.
// A setting write or a short command is acknowledged by the controller straight away.
constexpr int Gen2AnswerMs = 50;

// After a failed exchange the controller needs a moment to drop the rest of a broken frame.
constexpr int Gen2DelayAfterFailureMs = 100;

// The controller's gap between its answer and the next request it can take.
constexpr int Gen2DelayAfterAnswerMs = 20;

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

// Added to every generation-2 packet's time-out: room for a slower line or converter; none
// is needed with the controllers known so far.
constexpr int LinkAdditionalHardwareResponseMs = 0;

// An instruction goes out at most this long after its companion's success, while the
// connection state checked with that exchange still holds; later it starts over.
constexpr unsigned LinkInstructionWindowMs = 200;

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

// Closing waits so that the converter can be opened again at once.
constexpr unsigned FtdiCloseWaitMs = 100;

// A write may block this long while the converter drains.
constexpr int FtdiWriteTimeoutMs = 1500;

// Converter's latency timer: short enough for the 1 ms engine to see answers soon.
constexpr int FtdiLatencyTimerMs = 16;

// A search try starts from a one-shot timer at the next turn of the event loop.
constexpr int AutoSearchTriggerMs = 1;

}  // namespace timeouts
