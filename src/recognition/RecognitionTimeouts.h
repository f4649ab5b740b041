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

}  // namespace timeouts
