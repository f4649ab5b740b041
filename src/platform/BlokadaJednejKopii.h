#pragma once
// Keeps a second copy of the program out: a lock file held with flock for the life of the
// object. The kernel drops the lock when the holder ends, however it ends.
//     platform::TBlokadaJednejKopii lock(platform::PlikBlokadyJednejKopii("QO", settingsFolder));
//     if (lock.Stan() == platform::TBlokadaJednejKopii::Zajeta) { /* "840", end */ }

#include <string>

namespace platform {

// $XDG_RUNTIME_DIR (else the settings folder) + brand + " Gas program".
std::string PlikBlokadyJednejKopii(const std::string& brandName, const std::string& settingsFolder);

class TBlokadaJednejKopii {
public:
    enum EStan {
        Przejeta,     // this copy holds the lock
        Zajeta,       // another copy holds it: this one is the second
        Niedostepna,  // the lock file could not be used (reported on standard error); start goes on
    };

    explicit TBlokadaJednejKopii(const std::string& path);
    ~TBlokadaJednejKopii();
    TBlokadaJednejKopii(const TBlokadaJednejKopii&) = delete;
    TBlokadaJednejKopii& operator=(const TBlokadaJednejKopii&) = delete;

    EStan Stan() const { return stan_; }

private:
    int fd_ = -1;
    EStan stan_ = Niedostepna;
};

}  // namespace platform
