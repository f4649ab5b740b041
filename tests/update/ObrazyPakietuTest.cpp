// Packages of many valid images: each entry is within its limit, but a reader keeps what it
// lists, so what it may keep from one package is bounded as a whole; and packages of many
// entries of no kind, which are read and skipped, so what a reader inflates of one package is
// bounded as well. In a file of its own, so
// that the process's peak memory is these cases'.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ModelZLoaderem.h"
#include "OdczytPakietu.h"
#include "PakietyTestowe.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"
#include "update/CzytnikAktualizacjiAdapteraOBD.h"
#include "update/CzytnikAktualizacjiRejestratora.h"
#include "update/CzytnikAktualizacjiZorv.h"
#include "update/WpisAktualizacji.h"

#if defined(__SANITIZE_ADDRESS__)
#define OBRAZY_PAKIETU_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OBRAZY_PAKIETU_ASAN 1
#endif
#endif
#ifdef OBRAZY_PAKIETU_ASAN
// The sanitizer's allocator interface; not every compiler ships its header.
extern "C" {
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
}
#endif

// Test entries name only the fields a case changes; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using updatetest::Bytes;
using updatetest::kHasloTestowe;
using updatetest::ModelZLoaderem;

// How far the heap rose above where it stood when this was made, at its highest, in bytes.
// The address sanitizer keeps freed blocks resident in its quarantine, so there the resident
// size says nothing: its allocation hooks count the live bytes instead. Without it, freed images
// go back to the system and the process's peak resident size serves (a peak an earlier case set
// hides a later one's, so the sanitized run is the one that measures every case).
class SzczytSterty {
public:
    SzczytSterty() {
#ifdef OBRAZY_PAKIETU_ASAN
        static const int zainstalowane = __sanitizer_install_malloc_and_free_hooks(PoPrzydziale, PrzedZwolnieniem);
        (void)zainstalowane;
        zywe_ = 0;
        szczyt_ = 0;
        liczy_ = true;
#else
        przedKB_ = SzczytRssKB();
#endif
    }
    ~SzczytSterty() { Zatrzymaj(); }
    SzczytSterty(const SzczytSterty&) = delete;
    SzczytSterty& operator=(const SzczytSterty&) = delete;

    long long Przyrost() {
        Zatrzymaj();
#ifdef OBRAZY_PAKIETU_ASAN
        return szczyt_;
#else
        return (SzczytRssKB() - przedKB_) * 1024;
#endif
    }

private:
    void Zatrzymaj() {
#ifdef OBRAZY_PAKIETU_ASAN
        liczy_ = false;
#endif
    }

#ifdef OBRAZY_PAKIETU_ASAN
    static void PoPrzydziale(const volatile void*, std::size_t rozmiar) {
        if (!liczy_.load(std::memory_order_relaxed)) return;
        const long long teraz = zywe_.fetch_add(static_cast<long long>(rozmiar)) + static_cast<long long>(rozmiar);
        long long dotad = szczyt_.load();
        while (teraz > dotad && !szczyt_.compare_exchange_weak(dotad, teraz)) {
        }
    }
    static void PrzedZwolnieniem(const volatile void* wskaznik) {
        if (!liczy_.load(std::memory_order_relaxed)) return;
        zywe_ -= static_cast<long long>(__sanitizer_get_allocated_size(wskaznik));
    }

    static inline std::atomic<bool> liczy_{false};
    static inline std::atomic<long long> zywe_{0};
    static inline std::atomic<long long> szczyt_{0};
#else
    static long SzczytRssKB() {
        rusage uzycie{};
        getrusage(RUSAGE_SELF, &uzycie);
        return uzycie.ru_maxrss;
    }

    long przedKB_ = 0;
#endif
};

using updatetest::Czytaj;
using updatetest::Odczyt;

struct Rodzaj {
    const char* przypadek;
    Bytes najwiekszy;   // an entry of the largest image this kind may have
    Bytes najmniejszy;  // a small entry of the same kind
    std::function<Odczyt(const std::string&, TAVirtualZorv*)> czytaj;
};

std::vector<Rodzaj> Rodzaje() {
    return {
        {"controller images", updatetest::Sterownik({.obraz = Bytes(kNajdluzszyObraz, 0)}),
         updatetest::Sterownik({}), Czytaj<TCzytnikAktualizacjiZorv>},
        {"OBD-adapter images", updatetest::AdapterOBD({.obraz = Bytes(kNajdluzszyObraz, 0)}),
         updatetest::AdapterOBD({}), Czytaj<TCzytnikAktualizacjiAdapteraOBD>},
        {"recorder images", updatetest::Rejestrator({.reszta = Bytes(kNajdluzszyWpis - 41, 0)}),
         updatetest::Rejestrator({}), Czytaj<TCzytnikAktualizacjiRejestratora>},
    };
}

// What reading one package may raise the heap by: what the reader keeps from it, and room for
// the entry being read, its copies and the zip layer's buffers. A reader keeping every image
// of the 600-image package would take 600 MB.
constexpr long long kNajwiecejPrzyrostu = static_cast<long long>(kNajwiecejZPakietu) + (16 << 20);

class ObrazyPakietu : public ::testing::Test {
protected:
    ObrazyPakietu() : katalog(KatalogFirmware(dir.Path())) { std::filesystem::create_directories(katalog); }

    testsupport::ScopedLang lang{{"1031_1", "Cannot read the update package"},
                                 {"1031_L", "Too many or too large images in the update package"}};
    testsupport::ScopedRecordingDialog dialog;
    testsupport::TempDir dir;
    std::string katalog;
    ModelZLoaderem loader;
};

TEST_F(ObrazyPakietu, TheLargestImagesAreKeptUpToTheirLimitAndOneMoreMakesTheWholePackageBad) {
    ASSERT_EQ(kNajwiecejZPakietu % kNajdluzszyWpis, 0u);
    const int kMiesciSie = static_cast<int>(kNajwiecejZPakietu / kNajdluzszyWpis);
    for (const Rodzaj& rodzaj : Rodzaje()) {
        SCOPED_TRACE(rodzaj.przypadek);
        ASSERT_EQ(rodzaj.najwiekszy.size(), kNajdluzszyWpis);
        const std::string pakiet = dir.File(std::string(rodzaj.przypadek) + ".fpg");
        const size_t zgloszone = dialog.Shown().size();

        // As many of the largest as a package may keep: read whole, every one listed.
        updatetest::ZapiszPakietPowtorzen(pakiet, rodzaj.najwiekszy, kMiesciSie);
        {
            SzczytSterty szczyt;
            const Odczyt odczyt = rodzaj.czytaj(pakiet, &loader.model);
            EXPECT_TRUE(odczyt.czytany);
            EXPECT_EQ(odczyt.obrazow, kMiesciSie);
            EXPECT_LT(szczyt.Przyrost(), kNajwiecejPrzyrostu);
        }
        EXPECT_EQ(dialog.Shown().size(), zgloszone);

        // One small image more: the package is bad, told as one past its bound, and none of the
        // images taken before it stays offered for an upload.
        updatetest::ZapiszPakiet(pakiet, {{"maly.bin", rodzaj.najmniejszy}});
        {
            SzczytSterty szczyt;
            const Odczyt odczyt = rodzaj.czytaj(pakiet, &loader.model);
            EXPECT_FALSE(odczyt.czytany);
            EXPECT_EQ(odczyt.obrazow, 0);
            EXPECT_LT(szczyt.Przyrost(), kNajwiecejPrzyrostu);
        }
        ASSERT_EQ(dialog.Shown().size(), zgloszone + 1);
        EXPECT_EQ(dialog.Shown().back().text, "Too many or too large images in the update package");
        EXPECT_EQ(dialog.Shown().back().flags & 0xF, platform::MB_OK);
    }
}

// Small images count a share of the bound each, so that a package of many of them is not read,
// sorted and listed for minutes: as many as a package may keep are read whole, one more makes
// the package bad.
TEST_F(ObrazyPakietu, TheSmallestImagesAreKeptUpToTheirNumberAndOneMoreMakesTheWholePackageBad) {
    const int kMiesciSie = static_cast<int>(kNajwiecejObrazowZPakietu);
    for (const Rodzaj& rodzaj : Rodzaje()) {
        SCOPED_TRACE(rodzaj.przypadek);
        ASSERT_LT(rodzaj.najmniejszy.size(), kUdzialObrazu);
        const std::string pakiet = dir.File(std::string(rodzaj.przypadek) + ".fpg");
        const size_t zgloszone = dialog.Shown().size();

        updatetest::ZapiszPakietPowtorzen(pakiet, rodzaj.najmniejszy, kMiesciSie);
        Odczyt odczyt = rodzaj.czytaj(pakiet, &loader.model);
        EXPECT_TRUE(odczyt.czytany);
        EXPECT_EQ(odczyt.obrazow, kMiesciSie);
        EXPECT_EQ(dialog.Shown().size(), zgloszone);

        updatetest::ZapiszPakietPowtorzen(pakiet, rodzaj.najmniejszy, kMiesciSie + 1);
        odczyt = rodzaj.czytaj(pakiet, &loader.model);
        EXPECT_FALSE(odczyt.czytany);
        EXPECT_EQ(odczyt.obrazow, 0);
        ASSERT_EQ(dialog.Shown().size(), zgloszone + 1);
        EXPECT_EQ(dialog.Shown().back().text, "Too many or too large images in the update package");
    }
}

// Entries of no kind are skipped, but read all the same: what a reader inflates of one package
// is bounded in all. A package of some ten kilobytes whose entries are each a megabyte of zeros
// is read up to that bound; past it the package is bad, and the image read before stays offered
// for no upload.
TEST_F(ObrazyPakietu, WhatAPackageInflatesInAllIsBoundedAndPastItThePackageIsBad) {
    ASSERT_EQ(kNajwiecejWypakowanegoZPakietu % kNajdluzszyWpis, 0u);
    const int kMiesciSie = static_cast<int>(kNajwiecejWypakowanegoZPakietu / kNajdluzszyWpis);
    const Bytes najwiekszy(kNajdluzszyWpis, 0);
    const std::string pakiet = dir.File("zera.fpg");

    updatetest::ZapiszPakietPowtorzen(pakiet, najwiekszy, kMiesciSie);
    ASSERT_LT(std::filesystem::file_size(pakiet), 1u << 20);
    EXPECT_TRUE(Czytaj<TCzytnikAktualizacjiZorv>(pakiet, &loader.model).czytany) << "up to the bound";
    EXPECT_TRUE(dialog.Shown().empty());

    for (const Rodzaj& rodzaj : Rodzaje()) {
        SCOPED_TRACE(rodzaj.przypadek);
        // With an image before them, the largest entries reach past the bound.
        updatetest::ZapiszPakietPowtorzen(pakiet, najwiekszy, kMiesciSie, {{"obraz.bin", rodzaj.najmniejszy}});
        const size_t zgloszone = dialog.Shown().size();
        const Odczyt odczyt = rodzaj.czytaj(pakiet, &loader.model);
        EXPECT_FALSE(odczyt.czytany);
        EXPECT_EQ(odczyt.obrazow, 0) << "the image before them is not listed";
        ASSERT_EQ(dialog.Shown().size(), zgloszone + 1);
        EXPECT_EQ(dialog.Shown().back().text, "Too many or too large images in the update package");
    }
}

// A scan reads without a word; afterwards it tells why it gave a package up, so that the window
// can tell the user about the package the user picked.
TEST_F(ObrazyPakietu, AScanTellsWhyItGaveAPackageUp) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> zapisz;
        const char* klucz;  // nullptr: still among the packages
    };
    const updatetest::Bytes maly = updatetest::Sterownik({});
    const Case cases[] = {
        {"a good package",
         [&](const std::string& p) {
             updatetest::ZapiszPakiet(p, {{"a.bin", maly}});
         },
         nullptr},
        {"past the number of images",
         [&](const std::string& p) {
             updatetest::ZapiszPakietPowtorzen(p, maly, static_cast<int>(kNajwiecejObrazowZPakietu) + 1);
         },
         "1031_L"},
        {"entries sharing one stream of empty blocks",
         [&](const std::string& p) {
             updatetest::ZapiszPakiet(p, {{"a.bin", maly}});
             updatetest::DopiszPusteBloki(p, 64 << 10, 16, true);
         },
         "1031_L"},
        {"an entry under another password",
         [&](const std::string& p) {
             updatetest::ZapiszPakiet(p, {{"a.bin", maly}}, "another-password");
         },
         "1031_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pakiet = dir.File("wybrany.fpg");
        std::filesystem::remove(pakiet);
        c.zapisz(pakiet);
        TCzytnikAktualizacjiZorv czytnik(kHasloTestowe);
        ASSERT_TRUE(czytnik.OtworzArchiwum(pakiet));
        czytnik.PrzeszukajWszystko(&loader.model);
        const char* klucz = czytnik.KluczOdrzucenia(pakiet);
        EXPECT_EQ(klucz ? std::string(klucz) : "kept", c.klucz ? std::string(c.klucz) : "kept");
        EXPECT_TRUE(dialog.Shown().empty()) << "a scan is quiet";
    }
}

// The package of the report: well under a megabyte, it holds 600 valid controller images of a
// million zeros each. Read by hand it is bad; a scan of the package folder drops it without a
// word. The heap stays far from the 600 MB its images come to.
TEST_F(ObrazyPakietu, ASmallPackageOf600LargestImagesIsRefusedWithinTheLimit) {
    const std::string pakiet = katalog + "zera.fpg";
    updatetest::ZapiszPakietPowtorzen(pakiet, updatetest::Sterownik({.obraz = Bytes(kNajdluzszyObraz, 0)}), 600);
    ASSERT_LT(std::filesystem::file_size(pakiet), 1u << 20);

    SzczytSterty szczyt;
    TCzytnikAktualizacjiZorv czytnik(kHasloTestowe);
    ASSERT_TRUE(czytnik.OtworzArchiwum(pakiet));
    EXPECT_FALSE(czytnik.CzytajWpis(&loader.model));
    EXPECT_EQ(dialog.Shown().size(), 1u);

    czytnik.UstawMaskePlikow("*.fpg");
    czytnik.PrzeszukajKatalog(katalog);
    czytnik.PrzeszukajWszystko(&loader.model);
    EXPECT_TRUE(czytnik.PobierzArchiwa().empty());
    EXPECT_EQ(czytnik.PobierzIloscAktualizacji(), 0) << "no image of it offered";
    EXPECT_EQ(dialog.Shown().size(), 1u);
    const long long przyrost = szczyt.Przyrost();
    EXPECT_LT(przyrost, kNajwiecejPrzyrostu) << "peak grew by " << przyrost / 1024 << " KB";
}

}  // namespace
