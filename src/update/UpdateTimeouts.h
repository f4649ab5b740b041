#pragma once
// Waits and limits of the software-update check and its tray balloon. Milliseconds unless the
// name says otherwise; each with the reason for its value.

namespace timeouts {

// The check starts this long after the main window appears, so that it never competes with
// the program's start and a first connection to a controller.
constexpr int UpdateCheckDelayMs = 5000;

// The GUI thread looks for the check's result this often; the balloon may come a second late.
constexpr int UpdateResultPollMs = 1000;

// A download server that cannot be reached in this time is treated as absent: the check is a
// courtesy and must not keep a worker busy for the operating system's minutes-long default.
constexpr long UpdateConnectMs = 15000;

// The whole request, the version file being a few bytes; a server that trickles it slower is
// given up, and the program can still close at once (the abort does not wait for this).
constexpr long UpdateRequestMs = 30000;

// How long the balloon stays up before it counts as ignored and the icon goes.
constexpr int UpdateBalloonMs = 10000;

}  // namespace timeouts
