#pragma once
// The program's decimal separator for a test; the previous one again when it goes.
//     testsupport::ScopedDecimalSeparator comma(',');

#include "core/FormatFloat.h"

namespace testsupport {

class ScopedDecimalSeparator {
public:
    explicit ScopedDecimalSeparator(char separator) : previous_(DecimalSeparator()) { SetDecimalSeparator(separator); }
    ~ScopedDecimalSeparator() { SetDecimalSeparator(previous_); }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

private:
    char previous_;
};

}  // namespace testsupport
