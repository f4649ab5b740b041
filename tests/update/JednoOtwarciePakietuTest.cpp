// A package is opened once: the zip library reads the very file whose shape was judged. A file
// put in the package's place in between (here: at the moment the library is asked to open an
// archive) is never read, nor does its size stand for the package's.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "KsztaltyPakietow.h"
#include "core/SerializacjaDanych.h"
#include "support/TempDir.h"
#include "update/CzytnikAktualizacjiZDysku.h"

namespace {

// Run once, when the zip library is next asked to open an archive.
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

namespace {

using Opening = TSerializacjaDanychZPlikuZip::Opening;

class JednoOtwarciePakietu : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    const std::string pakiet = dir.File("pakiet.fpg");
    const std::string podmiana = dir.File("podmiana.fpg");

    void TearDown() override { przyOtwarciu = nullptr; }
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
