#pragma once
// Tells whether entries came into or left a folder since it was last asked, without asking the
// file system each time: the kernel's change notes for the folder are read (never waited on),
// so a caller that looks on a timer costs one read of nothing while nothing changes.

#include <string>

namespace platform {

class TStraznikKatalogu {
public:
    explicit TStraznikKatalogu(const std::string& folder);
    ~TStraznikKatalogu();
    TStraznikKatalogu(const TStraznikKatalogu&) = delete;
    TStraznikKatalogu& operator=(const TStraznikKatalogu&) = delete;

    // True at the first question, after an entry was made, removed or renamed, and always where
    // the folder cannot be watched (the caller then looks every time, as without the watch).
    bool Zmiana();

private:
    int fd_ = -1;
    bool pierwsze_ = true;
};

}  // namespace platform
