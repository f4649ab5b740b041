/*
 * Watches one folder through an inotify descriptor opened non-blocking. The constructor sets the
 * watch; Zmiana drains every note waiting and reports whether any came. A failure at either stage
 * closes the descriptor, so each later question answers true.
 */
#include "platform/StraznikKatalogu.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

TStraznikKatalogu::TStraznikKatalogu(const std::string& folder) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    constexpr uint32_t kZmiany = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
    if (::inotify_add_watch(fd_, folder.c_str(), kZmiany | IN_ONLYDIR) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

TStraznikKatalogu::~TStraznikKatalogu() {
    if (fd_ >= 0) ::close(fd_);
}

bool TStraznikKatalogu::Zmiana() {
    if (fd_ < 0) return true;
    // The first question answers true with no notes at all, so the caller makes its initial look.
    bool zmiana = pierwsze_;
    pierwsze_ = false;
    alignas(inotify_event) char bufor[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, bufor, sizeof bufor);
        if (n > 0) {
            zmiana = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Nothing more to read (EAGAIN), or the notes cannot be read: then look every time.
        if (n < 0 && errno != EAGAIN) {
            ::close(fd_);
            fd_ = -1;
            return true;
        }
        return zmiana;
    }
}

}  // namespace platform
