#pragma once
// Time-outs and paces of the OBD adapter's packets, its 1-Wire runner and its bulk transfer.
// Milliseconds unless the name says otherwise; each with the reason for its value.

namespace timeouts {

// An adapter request travels controller -> 1-Wire -> adapter -> the car's OBD bus and back;
// the car's engine computer alone may take some hundred milliseconds to answer.
constexpr int AdapterAnswerMs = 1000;

// A sleeping adapter does not answer at all: short tries, repeated, catch the moment it wakes.
constexpr int AdapterWakeUpAnswerMs = 250;

// The adapter erases its program memory before it acknowledges the start of an update.
constexpr int AdapterUpdateStartAnswerMs = 30000;

// The adapter is told this share of the PC's wait (4/5), so that it gives up on the car and
// the controller answers before the PC's own deadline has passed.
constexpr int AdapterTimeoutShareNumerator = 4;
constexpr int AdapterTimeoutShareDenominator = 5;

// A waiting slot of the 1-Wire runner: after codes were cleared the car's engine computer
// needs a moment before it reports its code lists again. Seconds.
constexpr double OneWireWaitSeconds = 1.0;

// Bulk transfer to the adapter: it writes each segment to its program memory before it
// takes the next one, and answers only after that write.
constexpr int OneWireSegmentIntervalMs = 1100;
constexpr int OneWireSegmentExtraAnswerMs = 700;

}  // namespace timeouts
