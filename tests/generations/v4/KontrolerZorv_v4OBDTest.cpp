// The generation-4 logic's OBD adapter services against the simulated controller and adapter,
// under a manual clock: trouble codes, freeze frames and the adapter firmware transfer.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "generations/v4/Zorv_v4.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "obd/OBD_PID.h"
#include "platform/Clock.h"
#include "StanowiskoKontroleraV4.h"
#include "support/EventCounter.h"
#include "support/SimulatedControllerPort.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testsupport::EventCounter;
using testsupport::SimulatedObdAdapter;

// An adapter request seen on the line, with the time it left.
struct Zapytanie {
    // Taken from byte 9 of a frame of at least 11 bytes whose second byte is 0x52; a shorter frame
    // with that second byte still counts as a request but records command 0 and no payload.
    unsigned char komenda;
    Bytes dane;  // the payload after the adapter command
    // The manual clock when Zbierz saw the write, which is after the tick's 20 ms advance, so it
    // can be up to one tick after the frame actually left.
    uint32_t czasMs;
};

// Each tick moves the manual clock 20 ms, runs one model pass and then scans the port's write log
// for adapter requests. The tests read timing, order and payload from zapytania rather than from
// raw frames.
class KontrolerV4OBD : public ::testing::Test {
protected:
    // The simulated controller gets its firmware version before the model is made and connects.
    // The logic receives the port as its update channel only after Connect, and one tick then lets
    // the first pass run.
    void SetUp() override {
        port->Controller().SetFirmwareVersion(4, 2);
        model = std::make_shared<TZorv_v4>(port, "");
        model->InitializeOnce(nullptr);
        logika = model->GetKontrolerV4();
        port->Open();
        model->Connect();
        logika->UstawKanalAktualizacji(port);
        Tyknij();
    }
    // The clock advances before the pass, so the pass sees the new time. With daneBiezace a
    // live-data request is queued ahead of the pass, and Zbierz then records whatever the pass
    // wrote; Tyknij(50) covers one simulated second.
    void Tyknij(int ile = 1) {
        for (int i = 0; i < ile; ++i) {
            clock.Advance(20);
            if (daneBiezace) model->OdswiezDaneBiezace();
            model->Process();
            Zbierz();
        }
    }
    // Ticks while the condition holds, at most ten simulated minutes.
    template <class F>
    void Dopoki(F warunek) {
        // 30000 ticks of 20 ms make the ten-minute bound. The extra tick after the loop lets the
        // model act once on the state that ended the condition, so writes such as the channel
        // close are collected.
        for (int i = 0; i < 30000 && warunek(); ++i) Tyknij();
        Tyknij();
    }
    // zebrane persists across calls, so each write in the log is examined exactly once. Clearing
    // zapytania therefore does not bring back earlier requests. The payload stops one byte short
    // of the frame's end, so an 11-byte frame gives an empty payload.
    void Zbierz() {
        const auto& w = port->Written();
        for (; zebrane < w.size(); ++zebrane) {
            const Bytes& r = w[zebrane];
            if (r.size() >= 11 && r[1] == 0x52)
                zapytania.push_back({r[9], Bytes(r.begin() + 10, r.end() - 1), clock.Now()});
            else if (r.size() >= 2 && r[1] == 0x52)
                zapytania.push_back({0, {}, clock.Now()});
        }
    }
    // Keeps repeats and order, so a retried request appears once per attempt; the ignition test
    // collapses adjacent repeats itself.
    std::vector<unsigned char> Komendy() const {
        std::vector<unsigned char> k;
        for (const Zapytanie& z : zapytania) k.push_back(z.komenda);
        return k;
    }
    // The freeze-frame requests: PID and frame index.
    std::vector<std::pair<int, int>> ZapytaniaRamek() const {
        std::vector<std::pair<int, int>> k;
        // Only command 0x31 with exactly two payload bytes counts: the first byte is the PID and
        // the second is the frame index.
        for (const Zapytanie& z : zapytania)
            if (z.komenda == 0x31 && z.dane.size() == 2) k.emplace_back(z.dane[0], z.dane[1]);
        return k;
    }
    std::vector<int> PIDy(size_t ramka) const {
        std::vector<int> p;
        // at() throws for a frame index past the logic's lists, so the test fails there instead of
        // reading out of range.
        for (const auto& opis : logika->PobierzListyPID().at(ramka)) p.push_back(opis->PobierzPID());
        return p;
    }
    SimulatedObdAdapter& Adapter() { return port->Controller().ObdAdapter(); }
    void Stacyjka(bool wlaczona) {
        // The controller reports the ignition in its live data: byte 1, bit 0.
        unsigned char& bajt = port->Controller().LiveData()[1];
        // Only bit 0 changes; the other live-data bits keep what the simulator holds.
        bajt = static_cast<unsigned char>(wlaczona ? bajt | 0x01 : bajt & ~0x01);
        const double oczekiwana = wlaczona ? 1.0 : 0.0;
        // Stays on for the rest of the test, because the ignition reaches parameter 1300 only
        // through the live data.
        daneBiezace = true;
        // At most 100 ticks, two simulated seconds, for a live-data answer to carry the new bit
        // into the decoded value.
        for (int i = 0; i < 100 && Wartosc(1300) != oczekiwana; ++i) Tyknij();
        ASSERT_EQ(Wartosc(1300), oczekiwana);
    }
    double Wartosc(int numer) {
        TVirtualZorvScalarParam* p = model->Skalar(numer);
        // Decoding right before the read makes the value follow the current raw bytes without
        // waiting for a model pass.
        p->Decode();
        return p->GetValue();
    }

    platform::ManualClock clock;
    std::shared_ptr<testsupport::SimulatedControllerPort> port = std::make_shared<testsupport::SimulatedControllerPort>();
    std::shared_ptr<TZorv_v4> model;
    TKontrolerZorv_v4* logika = nullptr;
    // The number of port writes Zbierz has already scanned.
    size_t zebrane = 0;
    // The live data read at every tick, as the application reads them: the ignition comes
    // with them, and the traffic keeps the link.
    bool daneBiezace = false;
    std::vector<Zapytanie> zapytania;
};

// ---- Adapter search

TEST_F(KontrolerV4OBD, TheSearchFindsTheAdapterAndIdentifiesIt) {
    Stacyjka(true);
    Adapter().Identification() = {2, 7, 3};
    // The search starts inside this call, which is why the adapter reads busy before any tick has
    // run.
    logika->UstawTimeryMonitoraOBD(true);
    EXPECT_TRUE(logika->CzyAdapterOBDZajety());
    Dopoki([&] { return logika->CzyAdapterOBDZajety(); });
    EXPECT_TRUE(logika->CzyMonitorAdapteraOBDWlaczony());
    Tyknij(50);
    // The 50 ticks give the channel close a second to go out after the search ends.
    EXPECT_EQ(Komendy(), (std::vector<unsigned char>{0x40, 0x7E, 0x7D, 0x40})) << "open, presence, identify, close";
    EXPECT_EQ(Wartosc(2110), 2);
    EXPECT_EQ(Wartosc(2111), 7);
    EXPECT_EQ(Wartosc(2112), 3);
    // The dialog stops the search it started: an idle adapter is left as it was found.
    logika->UstawTimeryMonitoraOBD(false);
    // Six seconds, longer than the five-second beat of the presence request, so a renewed search
    // would have left a request here.
    Tyknij(300);
    EXPECT_TRUE(logika->CzyMonitorAdapteraOBDWlaczony());
    EXPECT_EQ(Komendy().size(), 4u) << "no presence request after the adapter answered";
}

TEST_F(KontrolerV4OBD, AnAdaptersRefusalOfThePresenceRequestCountsAsDetected) {
    Stacyjka(true);
    auto* p = port.get();
    // Only presence requests, command 0x7E at byte 9, get the canned refusal. Every other frame
    // goes on to the simulated controller, so the channel opening and the identification still run
    // normally.
    port->SetResponder([p](testsupport::ScriptedPort&, const Bytes& zapytanie) {
        if (zapytanie.size() >= 10 && zapytanie[1] == 0x52 && zapytanie[9] == 0x7E)
            p->Queue({0xF0, 0x00, 0x08, 0x52, 0x00, 0xFE, 0x81, 0xC9});  // 0x81: refused
        else
            p->Controller().Receive(zapytanie);
    });
    logika->UstawTimeryMonitoraOBD(true);
    Dopoki([&] { return logika->CzyAdapterOBDZajety(); });
    EXPECT_TRUE(logika->CzyMonitorAdapteraOBDWlaczony());
    Tyknij(50);
    EXPECT_EQ(Komendy(), (std::vector<unsigned char>{0x40, 0x7E, 0x7D, 0x40}));
}

TEST_F(KontrolerV4OBD, WithoutTheAdapterThePresenceIsAskedEveryFiveSecondsFor35Seconds) {
    Stacyjka(true);
    Adapter().SetPresent(false);
    const uint32_t start = clock.Now();
    logika->UstawTimeryMonitoraOBD(true);
    Dopoki([&] { return logika->CzyAdapterOBDZajety(); });
    const uint32_t koniec = clock.Now();
    // The search lasts at least 35 s and ends within the following second.
    EXPECT_GE(koniec - start, 35000u);
    EXPECT_LT(koniec - start, 36000u);
    EXPECT_FALSE(logika->CzyMonitorAdapteraOBDWlaczony());
    std::vector<uint32_t> obecnosc;
    for (const Zapytanie& z : zapytania)
        if (z.komenda == 0x7E) obecnosc.push_back(z.czasMs - start);
    // The first waits behind the channel opening's attempts; the rest leave on the 5 s beat,
    // the last at 35 s.
    ASSERT_GE(obecnosc.size(), 6u);
    // Each request after the first leaves within 100 ms after a multiple of 5000 ms from the
    // start; for example, 10030 % 5000 = 30 passes.
    for (size_t i = 1; i < obecnosc.size(); ++i) EXPECT_LT(obecnosc[i] % 5000, 100u) << "request " << i;
    EXPECT_GE(obecnosc.back(), 35000u);
    Tyknij(300);
    // The 300 ticks give the close six seconds to go out after the search gives up.
    EXPECT_EQ(Komendy().back(), 0x40) << "the channel is closed";
    const std::vector<unsigned char> komendy = Komendy();
    EXPECT_EQ(std::count(komendy.begin(), komendy.end(), 0x7D), 0) << "nothing to identify";
    // A missing adapter fails only the search: the controller link is kept.
    EXPECT_TRUE(model->IsConnected());
}

// The search ends at the next tick once the ignition is off, whether it was off from the
// start or goes off while the search runs.
TEST_F(KontrolerV4OBD, WithTheIgnitionOffTheSearchEndsAtTheNextTick) {
    struct Przypadek {
        const char* nazwa;
        int wylaczPoMs;  // -1: off from the start
        std::vector<unsigned char> komendy;
    };
    const std::vector<Przypadek> przypadki = {
        {"off from the start", -1, {0x40}},
        {"off after 7 s", 7000, {0x40, 0x7E, 0x40}},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        daneBiezace = true;
        Adapter().SetPresent(false);
        // Six seconds let the previous case's traffic end before its requests are cleared.
        Tyknij(300);
        zapytania.clear();
        Stacyjka(c.wylaczPoMs >= 0);
        logika->UstawTimeryMonitoraOBD(true);
        EXPECT_TRUE(logika->CzyAdapterOBDZajety());
        if (c.wylaczPoMs >= 0) {
            // 7000 / 20 = 350 ticks of searching with the ignition on.
            Tyknij(c.wylaczPoMs / 20);
            EXPECT_TRUE(logika->CzyAdapterOBDZajety());
            Stacyjka(false);  // ticks until the live data report it
        } else {
            Tyknij();
        }
        EXPECT_FALSE(logika->CzyAdapterOBDZajety());
        EXPECT_FALSE(logika->CzyMonitorAdapteraOBDWlaczony());
        Tyknij(500);
        // Each request's attempts count once: the adapter answers none.
        std::vector<unsigned char> komendy = Komendy();
        // std::unique drops adjacent repeats only. For example, {0x40, 0x40, 0x7E, 0x7E, 0x40}
        // becomes {0x40, 0x7E, 0x40}.
        komendy.erase(std::unique(komendy.begin(), komendy.end()), komendy.end());
        EXPECT_EQ(komendy, c.komendy);
    }
}

// ---- Trouble codes

TEST_F(KontrolerV4OBD, StoredAndPendingCodesAreReadAndTheCountIsUnknownBeforeAnyRun) {
    EventCounter koniec;
    koniec.Watch(logika->OnBledyOBDOdczytane);
    std::vector<std::string> kody;
    EXPECT_EQ(logika->PobierzIloscBledowOBD(), "??");
    EXPECT_FALSE(logika->PobierzBledyOBDZarejestrowane(kody));

    logika->OdswiezBledyOBD();
    Dopoki([&] { return koniec.count == 0; });
    EXPECT_EQ(koniec.count, 1);
    EXPECT_EQ(Komendy(), (std::vector<unsigned char>{0x40, 0x7D, 0x7D, 0x03, 0x07, 0x40}));
    ASSERT_TRUE(logika->PobierzBledyOBDZarejestrowane(kody));
    EXPECT_EQ(kody, (std::vector<std::string>{"P0133", "P0171"}));
    ASSERT_TRUE(logika->PobierzBledyOBDOczekujace(kody));
    EXPECT_EQ(kody, (std::vector<std::string>{"P0300"}));
    // The count is the stored list's size, two, written with two digits; the pending code is not
    // included.
    EXPECT_EQ(logika->PobierzIloscBledowOBD(), "02");
}

TEST_F(KontrolerV4OBD, ClearingRunsWithThreeOneSecondWaitsAndASecondStartIsIgnored) {
    EventCounter koniec;
    koniec.Watch(logika->OnBledyOBDOdczytane);
    logika->KasujBledyOBD();
    logika->OdswiezBledyOBD();  // ignored: the clearing run is under way
    Dopoki([&] { return koniec.count == 0; });
    // After the run ends, 200 more ticks, four seconds, show that the ignored second start left
    // nothing queued.
    Tyknij(200);
    EXPECT_EQ(koniec.count, 1);
    ASSERT_EQ(Komendy(), (std::vector<unsigned char>{0x40, 0x7D, 0x7D, 0x04, 0x03, 0x07, 0x40}));
    // Entries 3 and 4 of the list asserted above are 0x04 and 0x03, the clear and the first read
    // after it.
    EXPECT_GE(zapytania[4].czasMs - zapytania[3].czasMs, 3000u) << "the first read follows the clear by 3 s";
    std::vector<std::string> kody;
    ASSERT_TRUE(logika->PobierzBledyOBDZarejestrowane(kody));
    EXPECT_TRUE(kody.empty());
}

TEST_F(KontrolerV4OBD, WithoutTheAdapterTheRunFailsAndTheCountStaysUnknown) {
    Adapter().SetPresent(false);
    EventCounter koniec;
    koniec.Watch(logika->OnBledyOBDOdczytane);
    logika->OdswiezBledyOBD();
    Dopoki([&] { return koniec.count == 0; });
    EXPECT_EQ(koniec.count, 1);
    EXPECT_EQ(logika->PobierzIloscBledowOBD(), "??");
    EXPECT_TRUE(model->IsConnected());
}

// The error window waits for the end event to enable its commands again: a run that the
// queue refuses at once (here while adapter firmware goes out) must report its end too.
TEST_F(KontrolerV4OBD, ACodeRunRefusedAtOnceStillReportsItsEnd) {
    EventCounter koniec;
    koniec.Watch(logika->OnBledyOBDOdczytane);
    logika->RozpocznijAktualizacjeAdapteraOBD(Bytes(272 * 4, 7));
    // 283 bytes is the frame size the firmware test counts as one segment, so the upload is on the
    // line once such a frame is last.
    Dopoki([&] { return port->Written().empty() || port->Written().back().size() != 283; });
    ASSERT_TRUE(logika->CzyTrwaWysylanie());
    logika->OdswiezBledyOBD();
    // The end is reported inside OdswiezBledyOBD itself, before any tick, because the queue
    // refuses the run at once.
    EXPECT_EQ(koniec.count, 1);
    EXPECT_EQ(logika->PobierzIloscBledowOBD(), "??");
    Dopoki([&] { return logika->CzyTrwaWysylanie(); });
    // The end of the upload does not fire the code-run event a second time.
    EXPECT_EQ(koniec.count, 1);
}

// ---- Freeze frames

TEST_F(KontrolerV4OBD, TheDefaultFrameIsExploredGroupByGroupAndItsValuesRead) {
    EventCounter koniec;
    koniec.Watch(logika->OnOdczytRamkiZamrozonejZakonczony);
    logika->OdczytajRamkeZamrozona();
    logika->OdczytajRamkeZamrozona();  // ignored: the read is under way
    Dopoki([&] { return logika->CzyTrwaOdczytRamkiZamrozonej(); });
    EXPECT_EQ(koniec.count, 1);
    ASSERT_TRUE(logika->CzyRamkaZamrozonaOdczytana());
    const std::vector<int> oczekiwane = {0x01, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0C, 0x0D, 0x0E,
                                         0x0F, 0x10, 0x11, 0x13, 0x15, 0x1C, 0x1F, 0x21};
    EXPECT_EQ(PIDy(0), oczekiwane);
    const auto r = ZapytaniaRamek();
    ASSERT_GE(r.size(), 3u);
    // Frame 0 is explored by groups 0x00 and 0x20 before frame 1's group 0x00 is asked.
    EXPECT_EQ(r[0], std::make_pair(0x00, 0));
    EXPECT_EQ(r[1], std::make_pair(0x20, 0)) << "D bit 0 announces the next group of the same frame";
    EXPECT_EQ(r[2], std::make_pair(0x00, 1));
    // Three group requests plus one value request for each of the 17 listed PIDs make 20.
    EXPECT_EQ(r.size(), 3 + oczekiwane.size()) << "one value request per listed PID";
    const auto& wartosci = logika->PobierzListyPID()[0];
    const Bytes& zapisane = Adapter().FreezeFrames()[0].pids.at(0x05);
    const auto temp = std::find_if(wartosci.begin(), wartosci.end(), [](auto& p) { return p->PobierzPID() == 0x05; });
    EXPECT_EQ((*temp)->PobierzNumerRamki(), 1);
    // The value is the stored byte minus 40; a byte of 0x50 (80) would give 40.0.
    EXPECT_EQ((*temp)->PobierzWartosc(), zapisane[0] - 40.0);
    Tyknij(50);
    // After the values are read, 50 ticks let the close go out.
    EXPECT_EQ(Komendy().back(), 0x40) << "the channel is closed";
}

struct KlatkaCase {
    const char* nazwa;
    std::vector<SimulatedObdAdapter::FreezeFrame> ramki;
    std::vector<std::vector<int>> listy;  // the non-empty frames' lists, frame by frame from 0
    // The number of requests whose PID is not a multiple of 0x20, which is the number of value
    // requests.
    size_t zapytaniaWartosci;
};


TEST_F(KontrolerV4OBD, FrameBitmapsGiveTheirListsAndTheReadReadsEveryListedValue) {
    const Bytes zero = {0, 0, 0, 0};
    std::vector<KlatkaCase> przypadki = {
        {"a zero bitmap ends at once with empty lists", {{1, {{0x00, zero}}}}, {{}}, 0},
        {"an empty group 1 leaves frame 0 empty", {{1, {{0x00, {0, 0, 0, 1}}, {0x20, zero}}}}, {{}}, 0},
        {"a frame with no PIDs hides none after it",
         {{1, {{0x00, {0, 0, 0, 1}}, {0x20, zero}}}, {2, {{0x00, {0x08, 0, 0, 0}}, {0x05, {0x50}}}}},
         {{}, {0x05}},
         1},
        {"support PIDs are never values and the exploration ends at 0xE0",
         {{1,
           {{0x00, {0, 0, 0, 1}}, {0x20, {0, 0, 0, 1}}, {0x40, {0, 0, 0, 1}}, {0x60, {0, 0, 0, 1}},
            {0x80, {0, 0, 0, 1}}, {0xA0, {0, 0, 0, 1}}, {0xC0, {0, 0, 0, 1}}, {0xE0, {0, 0, 0, 1}}}}},
         {{}},
         0},
    };
    for (const KlatkaCase& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Adapter().FreezeFrames() = c.ramki;
        zapytania.clear();
        logika->OdczytajRamkeZamrozona();
        Dopoki([&] { return logika->CzyTrwaOdczytRamkiZamrozonej(); });
        EXPECT_TRUE(logika->CzyRamkaZamrozonaOdczytana());
        for (size_t f = 0; f < c.listy.size(); ++f) EXPECT_EQ(PIDy(f), c.listy[f]) << "frame " << f;
        size_t wartosci = 0;
        auto r = ZapytaniaRamek();
        for (const auto& [pid, ramka] : r) {
            // A PID that is a multiple of 0x20 is a group request; anything else asks for a value.
            if (pid % 0x20 != 0) ++wartosci;
            EXPECT_LE(pid, 0xE0);
        }
        EXPECT_EQ(wartosci, c.zapytaniaWartosci);
        // A group past 0xE0 would wrap round to PID 0x00 and ask the frame again.
        std::sort(r.begin(), r.end());
        // After sorting, any (PID, frame) pair asked twice sits next to its copy, which
        // adjacent_find finds.
        EXPECT_TRUE(std::adjacent_find(r.begin(), r.end()) == r.end()) << "a PID of a frame asked twice";
    }
    // The value of the frame after the empty one was read.
    Adapter().FreezeFrames() = przypadki[2].ramki;
    logika->OdczytajRamkeZamrozona();
    Dopoki([&] { return logika->CzyTrwaOdczytRamkiZamrozonej(); });
    ASSERT_EQ(PIDy(1), std::vector<int>{0x05});
    // 0x50 - 40 = 40.0, read from frame 1, the frame after the empty one.
    EXPECT_EQ(logika->PobierzListyPID()[1][0]->PobierzWartosc(), 0x50 - 40.0);
}

TEST_F(KontrolerV4OBD, FiftyAnsweringFramesAreExploredWithoutAFiftyFirst) {
    std::vector<SimulatedObdAdapter::FreezeFrame> ramki;
    // Each of the 60 frames lists PID 0x05 alone, with the same bitmap as the third bitmap case,
    // so every frame answers.
    for (int f = 0; f < 60; ++f)
        ramki.push_back({static_cast<unsigned char>(f + 1), {{0x00, {0x08, 0, 0, 0}}, {0x05, {0x41}}}});
    Adapter().FreezeFrames() = ramki;
    logika->OdczytajRamkeZamrozona();
    Dopoki([&] { return logika->CzyTrwaOdczytRamkiZamrozonej(); });
    ASSERT_TRUE(logika->CzyRamkaZamrozonaOdczytana());
    int najwyzsza = 0;
    for (const auto& [pid, ramka] : ZapytaniaRamek()) najwyzsza = std::max(najwyzsza, ramka);
    // Frame indices 0 to 49 are asked, 50 frames in all, though the adapter holds 60.
    EXPECT_EQ(najwyzsza, 49);
    EXPECT_EQ(logika->PobierzListyPID().size(), 50u);
    // The frame number is one above its index: index 49 reports 50.
    EXPECT_EQ(logika->PobierzListyPID()[49][0]->PobierzNumerRamki(), 50);
}

// ---- Adapter firmware

TEST_F(KontrolerV4OBD, AnImageGoesOutInFramesOfTheSegmentAndItsChecksum) {
    // Two fill bytes, each paired with the checksum byte expected at the end of both of its
    // frames.
    for (const auto& [bajt, suma] : {std::pair<unsigned char, unsigned char>{0x00, 0x0D}, {0xFF, 0xFD}}) {
        SCOPED_TRACE(static_cast<int>(bajt));
        const size_t poczatek = port->Written().size();
        // 544 bytes are two segments of 272, hence two 283-byte frames.
        logika->RozpocznijAktualizacjeAdapteraOBD(Bytes(544, bajt));
        EXPECT_TRUE(logika->CzyTrwaWysylanie());
        Dopoki([&] { return logika->CzyTrwaWysylanie(); });
        EXPECT_TRUE(logika->CzyAktualizacjaUdana());
        EXPECT_EQ(logika->PobierzPostepAktualizacji(), 100.0);
        EXPECT_EQ(Adapter().ReceivedFirmware(), Bytes(544, bajt));
        std::vector<Bytes> ramki;
        for (size_t i = poczatek; i < port->Written().size(); ++i)
            if (port->Written()[i].size() == 283) ramki.push_back(port->Written()[i]);
        ASSERT_EQ(ramki.size(), 2u);
        for (const Bytes& r : ramki) {
            EXPECT_EQ(Bytes(r.begin(), r.begin() + 10), (Bytes{0xF0, 0x52, 0x16, 0x01, 0x11, 0x01, 0x20, 0x03, 0x00, 0x7F}));
            EXPECT_EQ(r.back(), suma);
        }
        // Both queues are back in normal mode after the upload.
        EXPECT_TRUE(model->GetKolejkaGlowna()->IsNormal());
        EXPECT_TRUE(model->GetKolejkaDodatkowa()->IsNormal());
    }
}

TEST_F(KontrolerV4OBD, ARefusedImageChangesNothingAndClearsTheLastSuccess) {
    // A single 272-byte segment succeeds first, so the refusals below have a success to clear.
    logika->RozpocznijAktualizacjeAdapteraOBD(Bytes(272, 1));
    Dopoki([&] { return logika->CzyTrwaWysylanie(); });
    ASSERT_TRUE(logika->CzyAktualizacjaUdana());
    Tyknij(50);
    // An image of 545 bytes and an empty image are each refused at the start call.
    for (const size_t rozmiar : {size_t{545}, size_t{0}}) {
        SCOPED_TRACE(rozmiar);
        const size_t wyslane = port->Written().size();
        logika->RozpocznijAktualizacjeAdapteraOBD(Bytes(rozmiar, 1));
        EXPECT_FALSE(logika->CzyAktualizacjaUdana());
        EXPECT_FALSE(logika->CzyTrwaWysylanie());
        Tyknij(100);
        EXPECT_EQ(port->Written().size(), wyslane) << "nothing sent: the gas valve untouched";
    }
}

TEST_F(KontrolerV4OBD, AWrongAcknowledgementEndsTheUploadAndEditsAreRefusedMeanwhile) {
    // The simulated adapter refuses segment 1 of the three-segment image.
    Adapter().FailSegment(1, SimulatedObdAdapter::SegmentFault::Refused);
    logika->RozpocznijAktualizacjeAdapteraOBD(Bytes(272 * 3, 7));
    auto* pakiet = model->Pakiet(PakietV2::Pak_ObszarInfoStrona0);
    bool sprawdzone = false;
    Dopoki([&] {
        // Once the first segment frame is on the line, an information-area read is queued and run
        // for one tick. It must not be reported successful while segments go out.
        if (!sprawdzone && port->Written().size() && port->Written().back().size() == 283) {
            pakiet->Send();
            Tyknij();
            EXPECT_FALSE(pakiet->WasSuccessful()) << "not reported as sent while the segments go out";
            sprawdzone = true;
        }
        return logika->CzyTrwaWysylanie();
    });
    EXPECT_TRUE(sprawdzone);
    EXPECT_FALSE(logika->CzyAktualizacjaUdana());
    EXPECT_EQ(Adapter().SegmentsAcknowledged(), 0u);
    // Fewer than three segments were answered, so the upload stopped at the refusal instead of
    // sending the rest.
    EXPECT_LT(Adapter().SegmentsRefused() + Adapter().SegmentsAcknowledged(), 3u) << "stopped at once";
    EXPECT_TRUE(model->GetKolejkaGlowna()->IsNormal());
    EXPECT_TRUE(model->IsConnected());
}

// Writes still queued when the update starts (an import's, say) go out whole before the
// adapter hears of the update, however long the line takes; a start aborted while it waits
// takes nothing from the queue.
TEST_F(KontrolerV4OBD, TheStartWaitsForTheMainQueuesWritesAndAnAbortMeanwhileCancelsNothing) {
    constexpr unsigned char kZapisUstawien = 0x1A;
    // Two answers outlast the start's pause.
    port->Controller().SetAnswerDelay(300);
    for (const bool przerwij : {false, true}) {
        SCOPED_TRACE(przerwij ? "aborted at once" : "left to run");
        std::vector<TVZTransmissionCombinedPacket_v2*> zapisy = {model->Pakiet(PakietV2::Pak_ZapiszUstawienia),
                                                                 model->Pakiet(PakietV2::Pak_ZaworIWtryskiwacze)};
        std::vector<EventCounter> udane(zapisy.size()), nieudane(zapisy.size());
        for (size_t i = 0; i < zapisy.size(); ++i) {
            udane[i].Watch(zapisy[i]->OnSuccess);
            nieudane[i].Watch(zapisy[i]->OnFailure);
        }
        const size_t poczatek = port->Written().size();
        zapytania.clear();
        for (TVZTransmissionCombinedPacket_v2* z : zapisy) z->Send();
        logika->RozpocznijAktualizacjeAdapteraOBD(Bytes(272 * 2, 4));
        if (przerwij) {
            // The abort comes right after the start, while the queued writes are still waiting on
            // the main queue.
            logika->PrzerwijAktualizacjeAdapteraOBD();
            EXPECT_FALSE(logika->CzyTrwaWysylanie());
            Tyknij(200);
        } else {
            Dopoki([&] { return logika->CzyTrwaWysylanie(); });
        }
        for (size_t i = 0; i < zapisy.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(udane[i].count, 1) << "the write went out";
            EXPECT_EQ(nieudane[i].count, 0) << "and was not cancelled";
            // The counters die with this iteration while the packets live on, so their handlers
            // are removed before the next round.
            zapisy[i]->OnSuccess.Remove(&udane[i], &EventCounter::Hit);
            zapisy[i]->OnFailure.Remove(&nieudane[i], &EventCounter::Hit);
        }
        EXPECT_EQ(logika->CzyAktualizacjaUdana(), !przerwij);
        // The settings write left before the adapter's first request.
        const auto& w = port->Written();
        // Returns the index of the first write since poczatek whose second byte is the command, or
        // w.size() when there is none.
        const auto pierwszy = [&](unsigned char komenda) {
            return std::find_if(w.begin() + static_cast<std::ptrdiff_t>(poczatek), w.end(),
                                [&](const Bytes& r) { return r.size() > 1 && r[1] == komenda; }) -
                   w.begin();
        };
        EXPECT_LT(pierwszy(kZapisUstawien), static_cast<std::ptrdiff_t>(w.size()));
        if (przerwij)
            EXPECT_TRUE(zapytania.empty()) << "the adapter heard nothing";
        else
            EXPECT_LT(pierwszy(kZapisUstawien), pierwszy(TVZAdapterOBDPacket::kRelayCommand));
        Tyknij(50);
    }
}

// Sets the segment counters directly, so the progress formula can be checked without an upload.
class PostepV4 : public TKontrolerZorv_v4 {
public:
    double Postep(int wyslane, int liczba) {
        wyslaneSegmentyAdaptera_ = wyslane;
        liczbaSegmentowAdaptera_ = liczba;
        return PobierzPostepAktualizacji();
    }
};

TEST(KontrolerV4Postep, ProgressRunsFromOneToAHundred) {
    PostepV4 k;
    // 25.75 matches 1 + 99 × 50 / 200. A zero segment count gives 1 rather than a division by
    // zero.
    EXPECT_EQ(k.Postep(50, 200), 25.75);
    EXPECT_EQ(k.Postep(0, 200), 1.0);
    EXPECT_EQ(k.Postep(0, 0), 1.0);
    // Aborting a logic that never started an upload still leaves no success reported.
    k.PrzerwijAktualizacjeAdapteraOBD();
    EXPECT_FALSE(k.CzyAktualizacjaUdana());
}

}  // namespace

namespace {

// The queue refuses the identification at once (it is held in reject mode, as while firmware
// goes out): the adapter must not read busy for ever.
TEST(MonitorAdapteraV4, AnIdentificationRefusedAtOnceStillEnds) {
    testsupport::ModelV4Offline m(6);
    // Reject mode is held only while the monitor is switched on, so its identification is refused
    // at once. Normal mode returns before the three 20 ms passes.
    m.model.GetKolejkaGlowna()->SetModeReject();
    m.logika->WlaczMonitorAdapteraOBD();
    m.model.GetKolejkaGlowna()->SetModeNormal();
    for (int i = 0; i < 3; ++i) {
        m.clock.Advance(20);
        m.model.Process();
    }
    EXPECT_TRUE(m.logika->CzyMonitorAdapteraOBDWlaczony());
    EXPECT_FALSE(m.logika->CzyAdapterOBDZajety());
}

}  // namespace
