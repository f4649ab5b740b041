// Files named from outside: judged at their opening, never waited on, a bounded read refused
// before a byte of it is read.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Stream.h"
#include "support/SciezkiNiePlikow.h"
#include "support/TempDir.h"

namespace {

using platform::FileRefusal;
using testsupport::RodzajNiePliku;

FileRefusal Odmowa(RodzajNiePliku rodzaj) {
    return rodzaj == RodzajNiePliku::Brak ? FileRefusal::Missing : FileRefusal::NotAFile;
}

TEST(PlikZZewnatrz, WhatIsNoRegularFileIsRefusedAtOnceByEveryReader) {
    testsupport::TempDir dir;
    for (const testsupport::SciezkaNiePliku& s : testsupport::SciezkiNiePlikow(dir, ".dat")) {
        SCOPED_TRACE(s.przypadek);
        std::vector<unsigned char> bajty{7};
        EXPECT_TRUE(testsupport::BezCzekania(s.sciezka, [&] {
            EXPECT_EQ(platform::ReadWholeFile(s.sciezka, bajty, 1 << 20).refusal, Odmowa(s.rodzaj));
            EXPECT_FALSE(platform::ReadFileBytes(s.sciezka, bajty));
            EXPECT_FALSE(platform::ReadFileBytes(s.sciezka, bajty, 16)) << "a head read too";
            EXPECT_THROW(platform::TFileStream(s.sciezka, platform::TFileStream::Mode::OpenRead),
                         platform::EFOpenError);
            platform::ReadableFile plik;
            EXPECT_FALSE(platform::ReadableFile::Open(s.sciezka, plik));
            EXPECT_EQ(plik.Descriptor(), -1);
        }));
        EXPECT_EQ(bajty, std::vector<unsigned char>{7}) << "untouched";
    }
}

TEST(PlikZZewnatrz, AFileLongerThanTheBoundIsRefusedUnreadAndOneAtTheBoundIsRead) {
    testsupport::TempDir dir;
    const std::string plik = dir.File("a.dat");
    struct Wiersz {
        const char* przypadek;
        long long rozmiar;
        long long granica;
        FileRefusal odmowa;
    } wiersze[] = {
        {"at the bound", 4096, 4096, FileRefusal::None},
        {"one byte past it", 4097, 4096, FileRefusal::TooLarge},
        {"empty", 0, 0, FileRefusal::None},
        {"2 GB against a small bound", 2LL << 30, 65536, FileRefusal::TooLarge},
    };
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.przypadek);
        testsupport::PlikRzadki(plik, {1, 2, 3}, w.rozmiar);
        std::vector<unsigned char> bajty{7};
        const platform::FileReadResult wynik = platform::ReadWholeFile(plik, bajty, w.granica);
        EXPECT_EQ(wynik.refusal, w.odmowa);
        EXPECT_EQ(bajty.size(), w.odmowa == FileRefusal::None ? static_cast<size_t>(w.rozmiar) : 1u);
    }
    EXPECT_EQ(platform::RefusalReason({FileRefusal::TooLarge, 0}), "File too large");
}

// What someone swaps in at the path once it has been judged a file, before it is opened.
void PodmienNaFifo(const std::string& sciezka) {
    std::filesystem::remove(sciezka);
    ASSERT_EQ(::mkfifo(sciezka.c_str(), 0600), 0);
}
void PodmienNaZera(const std::string& sciezka) {
    std::filesystem::remove(sciezka);
    std::filesystem::create_symlink("/dev/zero", sciezka);
}

struct PodmianaPrzedOtwarciem {
    explicit PodmianaPrzedOtwarciem(platform::ReadableFile::BeforeOpen podmien) {
        platform::ReadableFile::SetBeforeOpen(podmien);
    }
    ~PodmianaPrzedOtwarciem() { platform::ReadableFile::SetBeforeOpen(nullptr); }
};

TEST(PlikZZewnatrz, WhatIsSwappedInAfterTheJudgingIsRefusedAtOnce) {
    struct Wiersz {
        const char* przypadek;
        platform::ReadableFile::BeforeOpen podmien;
    } wiersze[] = {
        {"a FIFO", &PodmienNaFifo},
        {"a link to a device that never ends", &PodmienNaZera},
    };
    testsupport::TempDir dir;
    const std::string plik = dir.File("a.dat");
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.przypadek);
        std::filesystem::remove(plik);
        testsupport::WriteFileBytes(plik, {1, 2, 3});
        std::vector<unsigned char> bajty{7};
        PodmianaPrzedOtwarciem podmiana(w.podmien);
        EXPECT_TRUE(testsupport::BezCzekania(plik, [&] {
            EXPECT_EQ(platform::ReadWholeFile(plik, bajty, 1 << 20).refusal, FileRefusal::NotAFile);
        }));
        EXPECT_EQ(bajty, std::vector<unsigned char>{7}) << "untouched";
    }
}

}  // namespace
