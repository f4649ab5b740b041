#include "platform/ExceptionReport.h"

#include <cstdio>
#include <utility>

namespace platform {
namespace {

ExceptionReporter& Reporter() {
    static ExceptionReporter reporter;
    return reporter;
}

}  // namespace

ExceptionReporter SetExceptionReporter(ExceptionReporter reporter) {
    return std::exchange(Reporter(), std::move(reporter));
}

void ShowException(const std::string& message) {
    if (Reporter()) {
        // A copy: the box may install another reporter while it is open.
        ExceptionReporter reporter = Reporter();
        reporter(message);
        return;
    }
    std::fprintf(stderr, "%s\n", message.c_str());
}

}  // namespace platform
