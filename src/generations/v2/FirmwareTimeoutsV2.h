#pragma once
// Waits of the controller firmware transfer. Milliseconds unless the name says otherwise; each
// with the reason for its value.

namespace timeouts {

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

}  // namespace timeouts
