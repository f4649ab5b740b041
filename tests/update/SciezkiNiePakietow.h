#pragma once
// What the load button's file dialog may hand an update window besides a package: things that
// are there but are no regular file, which the window tells it cannot read, and a path gone
// meanwhile or a folder, which it passes over without a word.
//     for (const auto& s : updatetest::SciezkiNiePakietow(dir)) {
//         EXPECT_TRUE(updatetest::BezCzekania(s.sciezka, [&] { logika.WczytajPakiet(s.sciezka); }));

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace updatetest {

struct SciezkaNiePakietu {
    const char* przypadek;
    std::string sciezka;
    bool zgloszona;  // told as a package that cannot be read
};

// Made in `dir`, but for the device.
inline std::vector<SciezkaNiePakietu> SciezkiNiePakietow(const testsupport::TempDir& dir) {
    const std::string fifo = dir.File("fifo.fpg");
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, dir.File("lacze.fpg"));
    std::filesystem::create_directory(dir.File("folder.fpg"));
    const std::string gniazdo = dir.File("gniazdo.fpg");
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    EXPECT_LT(gniazdo.size(), sizeof adres.sun_path);
    std::strncpy(adres.sun_path, gniazdo.c_str(), sizeof adres.sun_path - 1);
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&adres), sizeof adres), 0);
    ::close(s);
    return {
        {"a FIFO", fifo, true},
        {"a link to a FIFO", dir.File("lacze.fpg"), true},
        {"a device that never ends", "/dev/zero", true},
        {"a socket", gniazdo, true},
        {"a path that is gone", dir.File("brak.fpg"), false},
        {"a folder", dir.File("folder.fpg"), false},
    };
}

// Runs a load of this path; false when it has not ended in 10 s. A load that opened a FIFO
// would wait for a writer: one then comes and goes, so that it ends and the test goes on.
inline bool BezCzekania(const std::string& sciezka, const std::function<void()>& wczytaj) {
    auto wczytanie = std::async(std::launch::async, wczytaj);
    if (wczytanie.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
    const int pisarz = ::open(sciezka.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (pisarz >= 0) ::close(pisarz);
    wczytanie.wait();
    return false;
}

}  // namespace updatetest
