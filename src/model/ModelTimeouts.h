#pragma once
// Waits of the model base. Milliseconds unless the name says otherwise; each with the reason
// for its value.

namespace timeouts {

// A generation model's socket keeps the line quiet this long after one of its exchanges
// failed, so a controller that lost the thread has finished talking before the next request.
constexpr int ModelDelayAfterFailureMs = 500;

}  // namespace timeouts
