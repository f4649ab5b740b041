// A recording there is no memory for is refused with the reader's message, and the program goes
// on: the next recording opens.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>

#include "ScopeTestKit.h"
#include "platform/Clock.h"
#include "scope/GuiOscyloskop.h"
#include "support/PlikiOscyloskopu.h"

namespace {

// Allocations of this many bytes or more fail while set.
std::atomic<std::size_t> gOdmowaOd{std::numeric_limits<std::size_t>::max()};

void* Przydziel(std::size_t n) {
    if (n >= gOdmowaOd.load(std::memory_order_relaxed)) throw std::bad_alloc();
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
    void TearDown() override { gOdmowaOd = std::numeric_limits<std::size_t>::max(); }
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

}  // namespace
