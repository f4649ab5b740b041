// A recording there is no memory for is refused with the reader's message, and the program goes
// on: the next recording opens.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

#include "ScopeTestKit.h"
#include "platform/Clock.h"
#include "scope/CzytnikPlikuOscyloskopu.h"
#include "scope/GuiOscyloskop.h"
#include "support/PlikiOscyloskopu.h"

namespace {

// Allocations of this many bytes or more fail while set.
std::atomic<std::size_t> gOdmowaOd{std::numeric_limits<std::size_t>::max()};
// Above 0: the allocation that counts it down to 0 fails, the others go through.
std::atomic<long> gDoOdmowy{0};

void* Przydziel(std::size_t n) {
    if (n >= gOdmowaOd.load(std::memory_order_relaxed)) throw std::bad_alloc();
    if (gDoOdmowy.load(std::memory_order_relaxed) > 0 && gDoOdmowy.fetch_sub(1) == 1) throw std::bad_alloc();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t n) { return Przydziel(n); }
void* operator new[](std::size_t n) { return Przydziel(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace testsupport;

class BrakPamieci : public ::testing::Test, protected scopetest::ZestawPlikow {
protected:
    void TearDown() override {
        gOdmowaOd = std::numeric_limits<std::size_t>::max();
        gDoOdmowy = 0;
    }
    platform::ManualClock clock;
    TGuiOscyloskop hub;
};

TEST_F(BrakPamieci, ARecordingWithoutMemoryIsRefusedAndTheProgramGoesOn) {
    constexpr int kRekordy = 100000;
    Bytes plik = NaglowekZorvOscV2(14, 11);
    const Bytes rekord = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
    for (int i = 0; i < kRekordy; ++i) plik.insert(plik.end(), rekord.begin(), rekord.end());
    const std::string sciezka = Zapisz("long.osc", plik);

    // Nothing as long as a byte a sample can be had.
    gOdmowaOd = kRekordy;
    bool otwarty = true;
    EXPECT_NO_THROW(otwarty = hub.OtworzPlik(sciezka));
    gOdmowaOd = std::numeric_limits<std::size_t>::max();
    EXPECT_FALSE(otwarty);
    EXPECT_EQ(Komunikaty(), std::vector<std::string>{"806 " + sciezka + "\nCannot allocate memory"});
    EXPECT_FALSE(hub.CzyPlikOtwarty());
    EXPECT_TRUE(hub.CzyWolny());
    EXPECT_TRUE(wyjatki.pokazane.empty());

    ASSERT_TRUE(hub.OtworzPlik(sciezka)) << "with memory it opens";
    EXPECT_EQ(hub.PobierzLiczbeProbek(), kRekordy);
}

// Wherever the reader runs out of memory (the head, the bytes' keeper, the channels, the
// title), it says so: never that the file is damaged, and nothing of it escapes.
TEST_F(BrakPamieci, NoMemoryAtAnyStepOfTheReaderIsToldAsNoMemory) {
    Bytes plik = NaglowekZorvOscV2(14, 11);
    const Bytes rekord = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
    for (int i = 0; i < 3; ++i) plik.insert(plik.end(), rekord.begin(), rekord.end());
    const std::string sciezka = Zapisz("short.osc", plik);
    const std::vector<std::string> brakPamieci{"806 " + sciezka + "\nCannot allocate memory"};
    for (long krok = 1;; ++krok) {
        SCOPED_TRACE("allocation " + std::to_string(krok) + " fails");
        auto czytnik = std::make_unique<TCzytnikPlikuOscyloskopu>();
        dialog.Presenter().shown.clear();
        gDoOdmowy = krok;
        bool otwarty = false;
        EXPECT_NO_THROW(otwarty = czytnik->OtworzPlik(sciezka));
        const bool odmowa = gDoOdmowy.exchange(0) <= 0;
        if (!odmowa) {
            // Every step had its memory: the file is sound.
            EXPECT_TRUE(otwarty);
            EXPECT_TRUE(Komunikaty().empty());
            ASSERT_GT(krok, 5) << "the reading allocates at several steps";
            break;
        }
        if (otwarty) {
            EXPECT_TRUE(Komunikaty().empty());
            EXPECT_NE(czytnik->PobierzStrukture(), nullptr);
        } else {
            EXPECT_EQ(Komunikaty(), brakPamieci);
            EXPECT_EQ(czytnik->PobierzStrukture(), nullptr);
        }
        ASSERT_LT(krok, 100000);
    }
}

}  // namespace
