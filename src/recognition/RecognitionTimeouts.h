#pragma once
// Waits of the recognition. Milliseconds unless the name says otherwise; each with the reason
// for its value.

namespace timeouts {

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

// The controller answers each of the probe's writes with its whole memory image, back to back:
// after the first answer is taken, the others still take their bytes' line time (10 bits a
// byte: start, 8 data, stop), 1.6 s each for the largest image at 9600 baud. Recognition drops
// them before the model's first request, whose answer would otherwise wait behind them.
constexpr int RecognitionUartBitsPerByte = 10;

// Room on top of that line time for the controller's turn-around between answers.
constexpr int RecognitionRepeatedAnswersSlackMs = 200;

// The line has been silent this long once the last repeated answer is in: the controller
// missed a write, so no more answers come.
constexpr unsigned RecognitionLineSilentMs = 100;

// Pause between the drops while the repeated answers come in.
constexpr unsigned RecognitionDrainPauseMs = 5;

}  // namespace timeouts
