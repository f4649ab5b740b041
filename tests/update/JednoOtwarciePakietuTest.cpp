// A package is read once, whole: the zip library reads the very bytes whose shape was judged,
// never the file. A file put in the package's place, or the package changed in place or
// appended to, once those bytes were read (here: when the library is first handed a package)
// is never read, nor does its size stand for the package's; a FIFO in its place is not waited
// on.

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "KsztaltyPakietow.h"
#include "core/SerializacjaDanych.h"
#include "support/TempDir.h"
#include "update/CzytnikAktualizacjiZDysku.h"

namespace {

// Run once, when the zip library is next handed an archive to read.
std::function<void()> przyOtwarciu;

void PrzedOtwarciem() {
    if (const auto podmien = std::exchange(przyOtwarciu, nullptr)) podmien();
}

template <class Funkcja>
Funkcja Biblioteczna(const char* nazwa) {
    return reinterpret_cast<Funkcja>(dlsym(RTLD_NEXT, nazwa));
}

}  // namespace

// The library's openings, seen by this program first.
extern "C" zip_t* zip_open(const char* nazwa, int flagi, int* blad) {
    PrzedOtwarciem();
    static const auto otworz = Biblioteczna<zip_t* (*)(const char*, int, int*)>("zip_open");
    return otworz(nazwa, flagi, blad);
}

extern "C" zip_t* zip_open_from_source(zip_source_t* zrodlo, int flagi, zip_error_t* blad) {
    PrzedOtwarciem();
    static const auto otworz = Biblioteczna<zip_t* (*)(zip_source_t*, int, zip_error_t*)>("zip_open_from_source");
    return otworz(zrodlo, flagi, blad);
}

extern "C" zip_source_t* zip_source_filep_create(FILE* plik, zip_uint64_t od, zip_int64_t dlugosc, zip_error_t* blad) {
    PrzedOtwarciem();
    static const auto utworz =
        Biblioteczna<zip_source_t* (*)(FILE*, zip_uint64_t, zip_int64_t, zip_error_t*)>("zip_source_filep_create");
    return utworz(plik, od, dlugosc, blad);
}

extern "C" zip_source_t* zip_source_buffer_create(const void* dane, zip_uint64_t dlugosc, int zwolnij,
                                                  zip_error_t* blad) {
    PrzedOtwarciem();
    static const auto utworz =
        Biblioteczna<zip_source_t* (*)(const void*, zip_uint64_t, int, zip_error_t*)>("zip_source_buffer_create");
    return utworz(dane, dlugosc, zwolnij, blad);
}

namespace {

using Opening = TSerializacjaDanychZPlikuZip::Opening;

// The same file, its bytes written over from its start: no new file, no change of length.
void NadpiszNaMiejscu(const std::string& sciezka, const updatetest::Bytes& bajty) {
    std::fstream(sciezka, std::ios::in | std::ios::out | std::ios::binary)
        .write(reinterpret_cast<const char*>(bajty.data()), static_cast<std::streamsize>(bajty.size()));
}

void Dopisz(const std::string& sciezka, const updatetest::Bytes& bajty) {
    std::ofstream(sciezka, std::ios::binary | std::ios::app)
        .write(reinterpret_cast<const char*>(bajty.data()), static_cast<std::streamsize>(bajty.size()));
}

Opening OtworzSam(const std::string& sciezka) {
    TSerializacjaDanychZPlikuZip zip;
    zip.SetZipFile(sciezka, "");
    return zip.KeepOpenForReading(kGranicaKataloguPakietu);
}

class JednoOtwarciePakietu : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    const std::string pakiet = dir.File("pakiet.fpg");
    const std::string podmiana = dir.File("podmiana.fpg");

    void TearDown() override { przyOtwarciu = nullptr; }

    static std::vector<std::string> Nazwy(int ile, const std::function<std::string(int)>& nazwa) {
        std::vector<std::string> nazwy;
        for (int i = 0; i < ile; ++i) nazwy.push_back(nazwa(i));
        return nazwy;
    }
};

TEST_F(JednoOtwarciePakietu, AFilePutInThePackagesPlaceAfterItsShapeWasJudgedIsNotRead) {
    const auto nazwa = [](int i) { return "obraz" + std::to_string(i) + ".bin"; };
    const auto inna = [](int i) { return "podmiana" + std::to_string(i) + ".bin"; };
    testsupport::WriteFileBytes(pakiet, updatetest::Zbuduj({.rekordow = 3, .nazwa = nazwa}));
    // More records than a reader reads: a package the judgement would refuse.
    testsupport::WriteFileBytes(podmiana, updatetest::Zbuduj({.rekordow = 4097, .nazwa = inna}));
    przyOtwarciu = [&] { std::filesystem::rename(podmiana, pakiet); };

    TSerializacjaDanychZPlikuZip zip;
    zip.SetZipFile(pakiet, "");
    ASSERT_EQ(zip.KeepOpenForReading(kGranicaKataloguPakietu), Opening::Opened);
    EXPECT_FALSE(przyOtwarciu) << "the library was not asked to open the package";
    EXPECT_EQ(zip.GetFileNames(), (std::vector<std::string>{nazwa(0), nazwa(1), nazwa(2)}));
    std::vector<unsigned char> bajty;
    EXPECT_EQ(zip.LoadEntryAt(0, bajty, TSerializacjaDanychZPlikuZip::kNoEntryLimit),
              TSerializacjaDanychZPlikuZip::EntryRead::Read);
    EXPECT_EQ(bajty, updatetest::Sterownik({}));
}

// The package changed in place (the same file, as long) once its bytes were read: what the
// library lists and reads is what was judged, not what the file holds by then, be it a package
// the judgement refuses.
TEST_F(JednoOtwarciePakietu, APackageRewrittenInPlaceOnceReadIsListedAsJudged) {
    const auto nazwa = [](int i) { return "obraz" + std::to_string(i) + ".bin"; };
    const auto inna = [](int i) { return "zmiana" + std::to_string(i) + ".bin"; };
    struct Case {
        const char* name;
        updatetest::Uklad zmiana;  // what the file holds once the package was read
        Opening sama;              // that, opened alone
    };
    const Case cases[] = {
        {"17 extra fields in each entry's own header",
         {.rekordow = 3, .nazwa = inna, .polLokalnych = 17},
         Opening::TooLarge},
        {"64 end records over a directory whose last header is none",
         {.rekordow = 2048, .nazwa = inna, .ostatniBezNaglowka = true, .koncow = 64},
         Opening::Damaged},
        {"the same shape under other names", {.rekordow = 3, .nazwa = inna}, Opening::Opened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const updatetest::Bytes zmiana = updatetest::Zbuduj(c.zmiana);
        testsupport::WriteFileBytes(podmiana, zmiana);
        EXPECT_EQ(OtworzSam(podmiana), c.sama);
        // As long as the change: its comment makes up the difference.
        updatetest::Uklad uklad{.rekordow = c.zmiana.rekordow, .nazwa = nazwa};
        uklad.komentarz = static_cast<int>(zmiana.size()) - static_cast<int>(updatetest::Zbuduj(uklad).size());
        ASSERT_GE(uklad.komentarz, 0);
        ASSERT_LE(uklad.komentarz, 0xFFFF);
        testsupport::WriteFileBytes(pakiet, updatetest::Zbuduj(uklad));
        ASSERT_EQ(std::filesystem::file_size(pakiet), zmiana.size());
        przyOtwarciu = [&] { NadpiszNaMiejscu(pakiet, zmiana); };

        TSerializacjaDanychZPlikuZip zip;
        zip.SetZipFile(pakiet, "");
        EXPECT_EQ(zip.KeepOpenForReading(kGranicaKataloguPakietu), Opening::Opened);
        EXPECT_FALSE(przyOtwarciu) << "the library was not handed the package";
        EXPECT_EQ(testsupport::ReadFileBytes(pakiet), zmiana) << "the file was not changed";
        EXPECT_EQ(zip.GetFileNames(), Nazwy(c.zmiana.rekordow, nazwa));
        std::vector<unsigned char> bajty;
        EXPECT_EQ(zip.LoadEntryAt(0, bajty, TSerializacjaDanychZPlikuZip::kNoEntryLimit),
                  TSerializacjaDanychZPlikuZip::EntryRead::Read);
        EXPECT_EQ(bajty, updatetest::Sterownik({}));
    }
}

// Records and a new end record appended once the package was read are not listed, though the
// file's new end points at them: past what a reader reads, they were never judged.
TEST_F(JednoOtwarciePakietu, RecordsAppendedOnceThePackageWasReadAreNotListed) {
    const updatetest::Bytes bajty = updatetest::Zbuduj({.rekordow = 1});
    testsupport::WriteFileBytes(pakiet, bajty);
    const auto inna = [](int i) { return "dopisany" + std::to_string(i) + ".bin"; };
    const updatetest::Bytes dopisane =
        updatetest::Zbuduj({.rekordow = 5000, .nazwa = inna, .przesuniecie = bajty.size()});
    przyOtwarciu = [&] { Dopisz(pakiet, dopisane); };

    TSerializacjaDanychZPlikuZip zip;
    zip.SetZipFile(pakiet, "");
    ASSERT_EQ(zip.KeepOpenForReading(kGranicaKataloguPakietu), Opening::Opened);
    EXPECT_FALSE(przyOtwarciu) << "the library was not handed the package";
    EXPECT_EQ(OtworzSam(pakiet), Opening::TooLarge) << "the file as it grew";
    EXPECT_EQ(zip.GetFileNames(), (std::vector<std::string>{"wpis0.bin"}));
    EXPECT_FALSE(zip.StoredSizesPassFileSize({bajty.size()}));
    EXPECT_TRUE(zip.StoredSizesPassFileSize({bajty.size() + 1}));
}

// A FIFO put in the package's place once it was named (after the reader found a regular file
// there) is refused at once: nothing waits for a writer that may never come.
TEST_F(JednoOtwarciePakietu, AFifoInThePackagesPlaceIsRefusedWithoutWaiting) {
    struct Case {
        const char* name;
        bool lacze;  // a symbolic link to the FIFO is put there
    };
    for (const Case& c : {Case{"a FIFO", false}, Case{"a link to a FIFO", true}}) {
        SCOPED_TRACE(c.name);
        const std::string fifo = dir.File("fifo");
        for (const std::string& sciezka : {fifo, pakiet}) std::filesystem::remove(sciezka);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        testsupport::WriteFileBytes(pakiet, updatetest::Zbuduj({}));
        TSerializacjaDanychZPlikuZip zip;
        zip.SetZipFile(pakiet, "");
        if (c.lacze) {
            std::filesystem::create_symlink(fifo, podmiana);
            std::filesystem::rename(podmiana, pakiet);
        } else {
            std::filesystem::rename(fifo, pakiet);
        }
        auto otwarcie = std::async(std::launch::async, [&] { return zip.KeepOpenForReading(kGranicaKataloguPakietu); });
        if (otwarcie.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
            ADD_FAILURE() << "the opening waits for a writer";
            // The writer it waits for, so that it ends.
            ::close(::open(pakiet.c_str(), O_WRONLY | O_CLOEXEC));
        }
        EXPECT_EQ(otwarcie.get(), Opening::Failed);
    }
}

// The readers weigh the entries' compressed data against the size of the file they read.
TEST_F(JednoOtwarciePakietu, TheStoredSizesAreWeighedAgainstTheFileThatWasOpened) {
    const updatetest::Bytes bajty = updatetest::Zbuduj({.rekordow = 3});
    testsupport::WriteFileBytes(pakiet, bajty);
    testsupport::WriteFileBytes(podmiana, updatetest::Bytes(10 * bajty.size(), 0));

    TSerializacjaDanychZPlikuZip zip;
    zip.SetZipFile(pakiet, "");
    ASSERT_EQ(zip.KeepOpenForReading(kGranicaKataloguPakietu), Opening::Opened);
    std::filesystem::rename(podmiana, pakiet);
    EXPECT_FALSE(zip.StoredSizesPassFileSize({bajty.size()}));
    EXPECT_TRUE(zip.StoredSizesPassFileSize({bajty.size() + 1}));
}

}  // namespace
