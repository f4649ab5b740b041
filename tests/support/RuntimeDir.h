#pragma once
// The session folder ($XDG_RUNTIME_DIR), where the program's single-instance lock lives: one of
// the test's own for as long as it lasts, never the desktop session's, where a copy of the
// program a person has open holds that lock. The variable is put back as it was.

#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace testsupport {

class RuntimeDir {
public:
    RuntimeDir() {
        const char* stary = std::getenv("XDG_RUNTIME_DIR");
        if (stary) stary_ = stary, byl_ = true;
        ::setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
    }
    ~RuntimeDir() {
        if (byl_)
            ::setenv("XDG_RUNTIME_DIR", stary_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }
    RuntimeDir(const RuntimeDir&) = delete;
    RuntimeDir& operator=(const RuntimeDir&) = delete;
    const std::string& Path() const { return dir_.Path(); }

private:
    testsupport::TempDir dir_;
    std::string stary_;
    bool byl_ = false;
};

}  // namespace testsupport
