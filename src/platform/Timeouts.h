#pragma once
// Every time-out, delay and pace of the program, in one place, each with the reason for its
// value. Milliseconds unless the name says otherwise.

namespace timeouts {

}  // namespace timeouts
