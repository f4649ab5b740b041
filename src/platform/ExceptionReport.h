#pragma once
// The event loop's exception box: where a fault caught at the top of a timer handler or a
// driver call is shown to the user. The dialog layer installs the box; until then, and in
// tools, the text goes to the standard error stream.

#include <functional>
#include <string>

namespace platform {

// Shows the message and returns when the user has closed it. A modal box lets the event
// loop run meanwhile, so a reporter may re-enter timers (their handlers guard themselves).
using ExceptionReporter = std::function<void(const std::string& message)>;

// Installs the reporter (an empty one restores the standard error stream) and returns the
// previous one, so tests can put it back.
ExceptionReporter SetExceptionReporter(ExceptionReporter reporter);
void ShowException(const std::string& message);

}  // namespace platform
