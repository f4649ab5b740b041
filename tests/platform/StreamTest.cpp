// Files named from outside: judged at their opening, never waited on, a bounded read refused
// before a byte of it is read.

#include <gtest/gtest.h>

#include <fcntl.h>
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

// Maps each kind of non-file path to the refusal ReadWholeFile must give: only an absent path
// reads as Missing, every other kind as NotAFile.
FileRefusal Odmowa(RodzajNiePliku rodzaj) {
    return rodzaj == RodzajNiePliku::Brak ? FileRefusal::Missing : FileRefusal::NotAFile;
}

TEST(PlikZZewnatrz, WhatIsNoRegularFileIsRefusedAtOnceByEveryReader) {
    testsupport::TempDir dir;
    for (const testsupport::SciezkaNiePliku& s : testsupport::SciezkiNiePlikow(dir, ".dat")) {
        SCOPED_TRACE(s.przypadek);
        // Seeded with one byte so the check after the readers can prove that no refusal touched
        // the buffer.
        std::vector<unsigned char> bajty{7};
        // Every reader runs inside BezCzekania, whose result must be true, so each refusal has to
        // come without waiting on the path.
        EXPECT_TRUE(testsupport::BezCzekania(s.sciezka, [&] {
            EXPECT_EQ(platform::ReadWholeFile(s.sciezka, bajty, 1 << 20).refusal, Odmowa(s.rodzaj));
            EXPECT_FALSE(platform::ReadFileBytes(s.sciezka, bajty));
            EXPECT_FALSE(platform::ReadFileBytes(s.sciezka, bajty, 16)) << "a head read too";
            EXPECT_THROW(platform::TFileStream(s.sciezka, platform::TFileStream::Mode::OpenRead),
                         platform::EFOpenError);
            platform::ReadableFile plik;
            EXPECT_FALSE(platform::ReadableFile::Open(s.sciezka, plik));
            // A failed Open leaves the ReadableFile holding descriptor -1, so nothing is left
            // open.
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
    // The bound alone decides: 4097 bytes against 4096 is refused while 4096 against 4096 is read,
    // and an empty file passes even a bound of 0.
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.przypadek);
        testsupport::PlikRzadki(plik, {1, 2, 3}, w.rozmiar);
        std::vector<unsigned char> bajty{7};
        const platform::FileReadResult wynik = platform::ReadWholeFile(plik, bajty, w.granica);
        EXPECT_EQ(wynik.refusal, w.odmowa);
        // On success the buffer holds exactly the file's length (4096 or 0 here); on refusal it
        // keeps its single seeded byte, so the length was judged before anything was read.
        EXPECT_EQ(bajty.size(), w.odmowa == FileRefusal::None ? static_cast<size_t>(w.rozmiar) : 1u);
    }
    // RefusalReason turns a result into its message; the result's second field is 0 here.
    EXPECT_EQ(platform::RefusalReason({FileRefusal::TooLarge, 0}), "File too large");
}

// A drive's own volume is a block device: taken where a caller takes one, refused as no file
// elsewhere, before the system is even asked to open it.
TEST(PlikZZewnatrz, ABlockDeviceIsTakenOnlyWhereTheCallerTakesOne) {
    std::string urzadzenie;
    // Takes the lexically smallest block device under /dev, so one machine always tests the same
    // device; an entry whose type cannot be read is passed over through the error_code.
    for (const auto& wpis : std::filesystem::directory_iterator("/dev")) {
        std::error_code blad;
        if (wpis.is_block_file(blad) && (urzadzenie.empty() || wpis.path().string() < urzadzenie))
            urzadzenie = wpis.path().string();
    }
    if (urzadzenie.empty())
        GTEST_SKIP() << "this machine shows no block device";
    SCOPED_TRACE(urzadzenie);
    platform::ReadableFile plik;
    // The two-argument Open refuses the device as NotAFile; only the overload given
    // FileKind::RegularOrBlockDevice may get past that judgement.
    EXPECT_EQ(platform::ReadableFile::Open(urzadzenie, plik).refusal, FileRefusal::NotAFile);
    // Opened, or refused by the system's rights: either way judged as what it is.
    EXPECT_NE(platform::ReadableFile::Open(urzadzenie, plik, platform::FileKind::RegularOrBlockDevice, O_RDONLY).refusal,
              FileRefusal::NotAFile);
}

TEST(PlikZZewnatrz, WhatIsSwappedInAfterTheJudgingIsRefusedAtOnce) {
    struct Podmiana {
        const char* przypadek;
        // A BeforeOpen hook that replaces the path with something else between the judging and the
        // opening.
        platform::ReadableFile::BeforeOpen podmien;
    } podmiany[] = {
        {"a FIFO", &testsupport::PodmienNaFifo},
        {"a link to a device that never ends", &testsupport::PodmienNaZera},
    };
    // Every opening a caller asks of it: a whole read, and what a recorder drive's volume and
    // its command file need.
    struct Otwarcie {
        const char* przypadek;
        platform::FileKind rodzaj;
        int dostep;
    } otwarcia[] = {
        {"a read", platform::FileKind::Regular, O_RDONLY},
        {"a volume's read", platform::FileKind::RegularOrBlockDevice, O_RDONLY},
        {"a volume's direct read", platform::FileKind::RegularOrBlockDevice, O_RDONLY | O_DIRECT},
        {"a synced write", platform::FileKind::Regular, O_WRONLY | O_SYNC},
    };
    testsupport::TempDir dir;
    const std::string plik = dir.File("a.dat");
    // A fresh regular file before every attempt, because the last swap left something else at the
    // path.
    auto NowyPlik = [&] {
        std::filesystem::remove(plik);
        testsupport::WriteFileBytes(plik, {1, 2, 3});
    };
    for (const Podmiana& p : podmiany) {
        SCOPED_TRACE(p.przypadek);
        testsupport::PodmianaPrzedOtwarciem podmiana(p.podmien);
        NowyPlik();
        std::vector<unsigned char> bajty{7};
        EXPECT_TRUE(testsupport::BezCzekania(plik, [&] {
            EXPECT_EQ(platform::ReadWholeFile(plik, bajty, 1 << 20).refusal, FileRefusal::NotAFile);
        }));
        EXPECT_EQ(bajty, std::vector<unsigned char>{7}) << "untouched";
        // The swap is met under every kind and access mode a caller uses, including O_DIRECT and
        // O_SYNC, so none of them lets the replaced object through.
        for (const Otwarcie& o : otwarcia) {
            SCOPED_TRACE(o.przypadek);
            NowyPlik();
            platform::ReadableFile otwarty;
            EXPECT_TRUE(testsupport::BezCzekania(plik, [&] {
                EXPECT_FALSE(platform::ReadableFile::Open(plik, otwarty, o.rodzaj, o.dostep));
            }));
            // A refused Open leaves the ReadableFile holding no descriptor.
            EXPECT_EQ(otwarty.Descriptor(), -1);
        }
    }
}

}  // namespace
