// The generation-4 logic on the link: a controller whose OBD adapter keeps silent stays
// connected, a controller that keeps silent does not; and what the logic's tick keeps in order.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "StanowiskoKontroleraV4.h"
#include "obd/VZAdapterOBDPacket.h"

using testsupport::ModelV4Offline;
using testsupport::StanowiskoKontroleraV4;
using TRola = TPakietyAdapteraOBD::TRola;

namespace {

// The fixture is also the test bench, so each test reaches model, logika, sterownik, utraty,
// Wyslij and Tyknij directly. SetUp calls Polacz, so every test starts from a connected controller
// with no loss counted yet.
class PolaczenieV4Test : public ::testing::Test, public StanowiskoKontroleraV4 {
protected:
    void SetUp() override { Polacz(); }
};

// Connecting is expected to read model code 6 and to complete the info-area page 0 request,
// without a single loss of the link.
TEST_F(PolaczenieV4Test, AGeneration4ControllerConnectsWithItsModelCode) {
    EXPECT_TRUE(model->IsConnected());
    EXPECT_EQ(logika->PobierzKodModelu(), 6);
    EXPECT_TRUE(model->Pakiet(PakietV2::Pak_ObszarInfoStrona0)->WasSuccessful());
    EXPECT_EQ(utraty.count, 0);
}

TEST_F(PolaczenieV4Test, AFailedAdapterRequestKeepsTheLink) {
    // The three adapter roles are sent one after another against the same link. SCOPED_TRACE
    // labels any failure with the role's integer value.
    for (TRola rola : {TRola::Obecnosc, TRola::Identyfikacja, TRola::UsterkiZapisane}) {
        SCOPED_TRACE(static_cast<int>(rola));
        // The shared_ptr keeps the packet alive through Wyslij and the checks that read its result
        // afterwards.
        std::shared_ptr<TVZAdapterOBDPacket> pakiet = model->PakietAdaptera(rola);
        Wyslij(pakiet.get());
        // The adapter request fails, yet the loss counter stays at 0 and the model stays
        // connected.
        EXPECT_FALSE(pakiet->WasSuccessful());
        EXPECT_EQ(utraty.count, 0);
        EXPECT_TRUE(model->IsConnected());
    }
    // The controller itself still answers.
    Wyslij(model->Pakiet(PakietV2::Pak_OdczytUstawien));
    // After three adapter failures, a main-queue packet still succeeds.
    EXPECT_TRUE(model->Pakiet(PakietV2::Pak_OdczytUstawien)->WasSuccessful());
    EXPECT_TRUE(model->IsConnected());
}

TEST_F(PolaczenieV4Test, AFailedAdapterRequestCountsAsLifeOfTheLink) {
    // Two and a half seconds of silence, then the adapter's failure: the watchdog starts anew.
    Tyknij(2500 / kTykMs);
    // Integer division rounds the number of ticks down when kTykMs does not divide 2500.
    Wyslij(model->PakietAdaptera(TRola::Obecnosc).get());
    Tyknij(2500 / kTykMs);
    // 5000 ms have passed since the start, but only 2500 ms since the adapter's failure. No loss
    // is counted, because the failure reset the silence.
    EXPECT_EQ(utraty.count, 0);
    Tyknij(1000 / kTykMs);
    // 3500 ms after the failure the watchdog fires once, so its limit lies between 2500 and 3500
    // ms of silence.
    EXPECT_EQ(utraty.count, 1);
}

TEST_F(PolaczenieV4Test, AFailedMainQueueRequestLosesTheLink) {
    // With the controller stub silent, one failed main-queue request is enough: exactly one loss
    // is counted and the model disconnects.
    sterownik.milczy = true;
    Wyslij(model->Pakiet(PakietV2::Pak_OdczytUstawien));
    EXPECT_FALSE(model->Pakiet(PakietV2::Pak_OdczytUstawien)->WasSuccessful());
    EXPECT_EQ(utraty.count, 1);
    EXPECT_FALSE(model->IsConnected());
}

// ---- The tick

TEST(TaktV4, AnEntry0OfTheTimeTableOtherThan0IsPutBack) {
    ModelV4Offline m;
    // Entries 0 and 1 get the same value, so only the tick's different treatment of entry 0 can
    // tell them apart.
    m.Par(705)->SetValueAt(0, 3.0);
    m.Par(705)->SetValueAt(1, 3.0);
    m.model.Process();
    EXPECT_EQ(m.Wartosc(705), 0.0);
    EXPECT_EQ(m.Par(705)->GetValueAt(1), 3.0);
}

TEST(TaktV4, AdaptationIsSwitchedOnlyOnACalibratedController) {
    struct Case {
        const char* name;
        double skalibrowany;
        double adaptacjaPoTakcie;
    };
    const std::vector<Case> cases = {
        {"not calibrated: undone at the next tick", 0.0, 0.0},
        {"calibrated: stays on", 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelV4Offline m;
        // The first Process lets the tick see parameter 174 before adaptation is switched on.
        m.Par(174)->SetValue(c.skalibrowany);
        m.model.Process();
        m.Par(720)->SetValue(1.0);
        // Setting 720 turns adaptation on at once, before any tick. The second Process then
        // decides whether it stays on.
        EXPECT_TRUE(m.logika->CzyAdaptacjaWlaczona());
        m.model.Process();
        EXPECT_EQ(m.Wartosc(720), c.adaptacjaPoTakcie);
        EXPECT_EQ(m.logika->CzyAdaptacjaWlaczona(), c.adaptacjaPoTakcie == 1.0);
    }
}

TEST(TaktV4, ATrimSetInTheCycleGivesItsBanksCombinedTrim) {
    struct Case {
        const char* name;
        int krotki, dlugi, wynik;
        unsigned char surowyKrotki, surowyDlugi, surowyWynik;
    };
    const std::vector<Case> cases = {
        {"bank 1 at 0 %", 653, 654, 665, 128, 128, 128},
        {"bank 1 +25 % and -25 %", 653, 654, 665, 160, 96, 120},
        {"bank 2 +25 % and -25 %", 660, 661, 666, 160, 96, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelV4Offline m;
        m.model.Process();
        // Values whose raw bytes are exact: raw × 0.7812 − 99.9936.
        m.Par(c.krotki)->SetValue(c.surowyKrotki * 0.7812 - 99.9936);
        m.Par(c.dlugi)->SetValue(c.surowyDlugi * 0.7812 - 99.9936);
        // These ASSERTs stop the case early if the chosen values do not encode to the intended
        // bytes. A failure at the final check is then down to the logic alone.
        ASSERT_EQ(m.model.Parametr(c.krotki)->GetByte(0), c.surowyKrotki);
        ASSERT_EQ(m.model.Parametr(c.dlugi)->GetByte(0), c.surowyDlugi);
        // Only the logic's Process runs here, not the whole model's.
        m.logika->Process();
        EXPECT_EQ(m.model.Parametr(c.wynik)->GetByte(0), c.surowyWynik);
    }
}

// Starts the adapter search the way the adapter detection does, and counts its stops.
class LogikaZWyszukiwaniem : public TKontrolerZorv_v4 {
public:
    // This sets up the same state as the adapter detection. The clock test below shows the
    // presence timer's 5 as 5000 ms and the search timer's 35 as 35000 ms.
    void Szukaj() {
        wyszukiwanieAdaptera_ = true;
        timerObecnosciAdaptera_.SetTime(5);
        timerObecnosciAdaptera_.Start();
        timerWyszukiwaniaAdaptera_.SetTime(35);
        timerWyszukiwaniaAdaptera_.Start();
    }
    // Besides counting, the override clears the search flag, so the search stops after the first
    // stop.
    void ZatrzymajMonitorAdapteraOBD() override {
        ++zatrzymania;
        wyszukiwanieAdaptera_ = false;
    }
    // Offline every presence request succeeds at once; the tick's timing is what counts here,
    // so an answer does not end the search.
    void WlaczMonitorAdapteraOBD() override {}
    int zatrzymania = 0;
};

class ModelZWyszukiwaniem : public TZorv_v4 {
public:
    ModelZWyszukiwaniem() : TZorv_v4(nullptr, "") {}
    // Kontroler is replaced before the base Initialize runs, so the base initialisation works on
    // LogikaZWyszukiwaniem.
    void Initialize(TAInicjalizatorWersji* initialiser) override {
        Kontroler = std::make_unique<LogikaZWyszukiwaniem>();
        TZorv_v4::Initialize(initialiser);
    }
    // The static_cast holds only after Initialize has installed LogikaZWyszukiwaniem.
    LogikaZWyszukiwaniem* Logika() { return static_cast<LogikaZWyszukiwaniem*>(Kontroler.get()); }
};

TEST(TaktV4, TheAdapterSearchAsksEveryFiveSecondsWhileTheIgnitionIsOnForAtMost35) {
    platform::ManualClock clock;
    ModelZWyszukiwaniem model;
    model.InitializeOnce(nullptr);
    testsupport::EventCounter obecnosci;
    obecnosci.Watch(model.PakietAdaptera(TRola::Obecnosc)->OnSuccess);
    // Parameter 1300 set to 1.0 keeps the search running until its 35 s timer ends.
    model.Skalar(1300)->SetValue(1.0);
    model.Logika()->Szukaj();
    // The loop advances the clock in 20 ms steps and processes the model after each step, until
    // the clock reaches ms.
    auto tyknijDo = [&](uint32_t ms) {
        while (clock.Now() < ms) {
            clock.Advance(20);
            model.Process();
        }
    };
    tyknijDo(4980);
    EXPECT_EQ(obecnosci.count, 0);
    tyknijDo(5020);
    EXPECT_EQ(obecnosci.count, 1);
    tyknijDo(34980);
    // The presence request goes out at 5, 10, 15, 20, 25 and 30 s, which is six times before 34980
    // ms.
    EXPECT_EQ(obecnosci.count, 6);
    EXPECT_EQ(model.Logika()->zatrzymania, 0);
    tyknijDo(35020);
    // The stop comes between 34980 and 35020 ms, at the end of the 35 s search timer.
    EXPECT_EQ(model.Logika()->zatrzymania, 1);
}

TEST(TaktV4, TheAdapterSearchEndsAtTheNextTickWithTheIgnitionOff) {
    platform::ManualClock clock;
    ModelZWyszukiwaniem model;
    model.InitializeOnce(nullptr);
    // With 1300 at 0.0, a single 20 ms tick is enough to stop the search, long before either timer
    // ends.
    model.Skalar(1300)->SetValue(0.0);
    model.Logika()->Szukaj();
    clock.Advance(20);
    model.Process();
    EXPECT_EQ(model.Logika()->zatrzymania, 1);
}

}  // namespace
