#pragma once
// What a file dialog, a typed path or a recorder drive may hand a reader besides a regular
// file: things that are there but are no file (a FIFO, a socket, a device, a link to one), a
// folder, and a path gone meanwhile. A reader must judge each at once, never wait on it.
//     for (const auto& s : testsupport::SciezkiNiePlikow(dir, ".ust")) {
//         SCOPED_TRACE(s.przypadek);
//         EXPECT_TRUE(testsupport::BezCzekania(s.sciezka, [&] { reader.Load(s.sciezka); }));

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/Stream.h"
#include "support/TempDir.h"

namespace testsupport {

enum class RodzajNiePliku {
    NieZwykly,  // there, but no regular file and no folder
    Folder,
    Brak,  // nothing there
};

struct SciezkaNiePliku {
    const char* przypadek;
    std::string sciezka;
    RodzajNiePliku rodzaj;
};

// Made in `dir`, each named with the extension (".fpg"), but for the device itself.
inline std::vector<SciezkaNiePliku> SciezkiNiePlikow(const TempDir& dir, const std::string& rozszerzenie) {
    const std::string fifo = dir.File("fifo" + rozszerzenie);
    EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink(fifo, dir.File("lacze" + rozszerzenie));
    std::filesystem::create_symlink("/dev/zero", dir.File("zera" + rozszerzenie));
    std::filesystem::create_directory(dir.File("folder" + rozszerzenie));
    const std::string gniazdo = dir.File("gniazdo" + rozszerzenie);
    sockaddr_un adres{};
    adres.sun_family = AF_UNIX;
    EXPECT_LT(gniazdo.size(), sizeof adres.sun_path);
    std::strncpy(adres.sun_path, gniazdo.c_str(), sizeof adres.sun_path - 1);
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    EXPECT_EQ(::bind(s, reinterpret_cast<const sockaddr*>(&adres), sizeof adres), 0);
    ::close(s);
    return {
        {"a FIFO", fifo, RodzajNiePliku::NieZwykly},
        {"a link to a FIFO", dir.File("lacze" + rozszerzenie), RodzajNiePliku::NieZwykly},
        {"a device that never ends", "/dev/zero", RodzajNiePliku::NieZwykly},
        {"a link to a device that never ends", dir.File("zera" + rozszerzenie), RodzajNiePliku::NieZwykly},
        {"a socket", gniazdo, RodzajNiePliku::NieZwykly},
        {"a path that is gone", dir.File("brak" + rozszerzenie), RodzajNiePliku::Brak},
        {"a folder", dir.File("folder" + rozszerzenie), RodzajNiePliku::Folder},
    };
}

// Runs a read of this path; false when it has not ended within the limit. A read that opened a
// FIFO would wait for a writer, a write for a reader: both then come and go, so that it ends and
// the test goes on.
// One that reads a device without end is not waited for: the test program ends with a failure
// rather than hold the suite.
inline bool BezCzekania(const std::string& sciezka, const std::function<void()>& czytaj,
                        std::chrono::seconds limit = std::chrono::seconds(5)) {
    auto czytanie = std::async(std::launch::async, czytaj);
    if (czytanie.wait_for(limit) == std::future_status::ready) {
        czytanie.get();
        return true;
    }
    const int czytelnik = ::open(sciezka.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const int pisarz = ::open(sciezka.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (pisarz >= 0) ::close(pisarz);
    if (czytelnik >= 0) ::close(czytelnik);
    if (czytanie.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        std::fprintf(stderr, "FAIL: the read of %s never ended\n", sciezka.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    return false;
}

// What someone swaps in at the path once it has been judged a file, before it is opened.
inline void PodmienNaFifo(const std::string& sciezka) {
    std::filesystem::remove(sciezka);
    ASSERT_EQ(::mkfifo(sciezka.c_str(), 0600), 0);
}
inline void PodmienNaZera(const std::string& sciezka) {
    std::filesystem::remove(sciezka);
    std::filesystem::create_symlink("/dev/zero", sciezka);
}

struct PodmianaPrzedOtwarciem {
    explicit PodmianaPrzedOtwarciem(platform::ReadableFile::BeforeOpen podmien) {
        platform::ReadableFile::SetBeforeOpen(podmien);
    }
    ~PodmianaPrzedOtwarciem() { platform::ReadableFile::SetBeforeOpen(nullptr); }
};

// A file of `rozmiar` bytes that starts with `poczatek` and is holes after it: as long as a
// reader's bound demands without taking the disk.
inline void PlikRzadki(const std::string& sciezka, const std::vector<unsigned char>& poczatek, long long rozmiar) {
    WriteFileBytes(sciezka, poczatek);
    std::filesystem::resize_file(sciezka, static_cast<std::uintmax_t>(rozmiar));
}

}  // namespace testsupport
