// The controller logic's view of the link: when it is declared lost, what keeps it alive,
// the connection-code check, the new-data flag and the working time since the last connection.

#include <gtest/gtest.h>

#include <string>

#include "StanowiskoKontroleraV2.h"

using testsupport::SimulatedControllerV2;
using testsupport::StanowiskoKontroleraV2;
using enum PakietV2;

namespace {

// Fixture that is both the gtest test and the controller stand, so test bodies reach model,
// logika, sim, port, clock and utraty directly; tests that must start without a link build their
// own StanowiskoKontroleraV2 instead.
class PolaczenieTest : public ::testing::Test, public StanowiskoKontroleraV2 {
protected:
    // Polacz runs before every test in this fixture and in the parameterised fixtures derived from
    // it, so each of them starts connected.
    void SetUp() override { Polacz(); }
};

TEST_F(PolaczenieTest, AFailedMainQueuePacketLosesTheLink) {
    ASSERT_TRUE(model->IsConnected());
    // From here every exchange with the simulator goes unanswered, so the settings read fails on
    // the main queue and that single failure is enough for one loss event.
    sim.SetSilent(true);
    Wyslij(Pak_OdczytUstawien);
    EXPECT_FALSE(model->Pakiet(Pak_OdczytUstawien)->WasSuccessful());
    EXPECT_EQ(utraty.count, 1);
    EXPECT_FALSE(model->IsConnected());
    EXPECT_FALSE(logika->CzyPolaczenieNawiazane());
}

// The stand here is never connected, so the queue's failure handler still closes the port, and the
// close count rises, but it raises no loss event.
TEST(PolaczenieBezLinii, AFailureWhileNotConnectedDisconnectsWithoutTheEvent) {
    StanowiskoKontroleraV2 s;
    const int zamkniecia = s.port->GetCloseCount();
    // The handler is called directly, with no packet sent, so nothing else can have closed the
    // port.
    s.model->GetQueue()->OnPacketFailure();
    EXPECT_EQ(s.utraty.count, 0);
    EXPECT_GT(s.port->GetCloseCount(), zamkniecia);
}

// The probe runs outside the main queue's loss rule: it succeeds, then fails into silence, and the
// link and the loss count stay as they were.
TEST_F(PolaczenieTest, TheProbePacketMayFailWithoutLosingTheLink) {
    TVZTransmissionCombinedPacket_v2* probny = logika->PobierzPakietProbny();
    ASSERT_NE(probny, nullptr);
    probny->Send();
    DoKonca();
    EXPECT_TRUE(probny->WasSuccessful());

    sim.SetSilent(true);
    probny->Send();
    DoKonca();
    EXPECT_FALSE(probny->WasSuccessful());
    EXPECT_EQ(utraty.count, 0);
    EXPECT_TRUE(model->IsConnected());
}

// The watchdog fires only when the time-out has passed and the tick counter is past 40; for
// example, a counter of 12 after the read gets 28 more ticks to reach 40 and stays connected, and
// tick 41 loses the link.
TEST_F(PolaczenieTest, WatchdogNeedsItsTimeAndMoreThanFortyTicks) {
    // The program stalled past the watchdog time: the ticks that follow still get their turn.
    const uint32_t poOdczycie = logika->PobierzLicznikTykniec();
    ASSERT_LT(poOdczycie, 40u);
    // 3001 ms is one millisecond past the three-second time-out that the last test restores, so
    // from here only the tick count holds the watchdog back.
    clock.Advance(3001);
    Tyknij(static_cast<int>(40 - poOdczycie));
    EXPECT_EQ(logika->PobierzLicznikTykniec(), 40u);
    EXPECT_EQ(utraty.count, 0);
    EXPECT_TRUE(model->IsConnected());

    Tyknij();
    EXPECT_EQ(utraty.count, 1);
    EXPECT_FALSE(model->IsConnected());
}

// At kTykMs per tick, 2900 ms stays under the three seconds and the next 200 ms bring the silence
// to 3100 ms, past it.
TEST_F(PolaczenieTest, SilenceOfThreeSecondsLosesTheLink) {
    Tyknij(2900 / kTykMs);
    EXPECT_EQ(utraty.count, 0);
    Tyknij(200 / kTykMs);
    EXPECT_EQ(utraty.count, 1);
}

// Time is already past the time-out and the counter is brought to 35; the probe sent into silence
// keeps the main queue busy, and the loop stops at the first loss or after 200 ticks.
TEST_F(PolaczenieTest, AnExchangeInFlightHoldsTheWatchdogBackUntilItEnds) {
    clock.Advance(3001);
    Tyknij(static_cast<int>(35 - logika->PobierzLicznikTykniec()));
    // The probe's failure itself does not count: only the silence after it does.
    sim.SetSilent(true);
    TVZTransmissionCombinedPacket_v2* probny = logika->PobierzPakietProbny();
    probny->Send();
    int tykniecia = 0;
    bool zakonczony = false;
    while (utraty.count == 0 && tykniecia < 200) {
        Tyknij();
        ++tykniecia;
        // The first tick with an idle main queue marks the end of the exchange; by then the
        // counter must be past 41, which shows that the busy queue held the watchdog back after
        // the tick limit was reached.
        if (!zakonczony && !model->GetKolejkaGlowna()->HasWork()) {
            zakonczony = true;
            EXPECT_GT(logika->PobierzLicznikTykniec(), 41u) << "the exchange should outlast the tick limit";
        }
        if (!zakonczony) {
            EXPECT_EQ(utraty.count, 0) << "lost while the probe was in flight";
        }
    }
    EXPECT_TRUE(zakonczony);
    EXPECT_FALSE(probny->WasSuccessful());
    EXPECT_EQ(utraty.count, 1);
}

// nazwa becomes the suffix of the test name and aktywnosc is the action run on the stand between
// the two silent stretches.
struct PrzypadekAktywnosci {
    const char* nazwa;
    void (*aktywnosc)(StanowiskoKontroleraV2& s);
};

class AktywnoscTest : public PolaczenieTest, public ::testing::WithParamInterface<PrzypadekAktywnosci> {};

// 2500 ms after the activity plus 600 ms gives 3100 ms, past the three-second time-out, while each
// 2500 ms stretch alone stays under it.
TEST_P(AktywnoscTest, RestartsTheWatchdog) {
    // Two and a half seconds of silence, the activity, then as much again: still connected.
    Tyknij(2500 / kTykMs);
    GetParam().aktywnosc(*this);
    Tyknij(2500 / kTykMs);
    EXPECT_EQ(utraty.count, 0);
    EXPECT_TRUE(model->IsConnected());
    // Without more activity the link is lost after its time.
    Tyknij(600 / kTykMs);
    EXPECT_EQ(utraty.count, 1);
}

// The suite prefix is empty and the name generator uses nazwa; a requeue on the main queue counts
// as activity just as a real answer does.
INSTANTIATE_TEST_SUITE_P(
    , AktywnoscTest,
    ::testing::Values(
        PrzypadekAktywnosci{"MainQueueAnswer", [](StanowiskoKontroleraV2& s) { s.Wyslij(Pak_OdczytUstawien); }},
        PrzypadekAktywnosci{"LiveDataAnswer", [](StanowiskoKontroleraV2& s) { s.DaneBiezace(); }},
        PrzypadekAktywnosci{"MainQueueRetry",
                            [](StanowiskoKontroleraV2& s) { s.model->GetQueue()->OnPacketRequeue(); }},
        PrzypadekAktywnosci{"AnswerAfterAGarbledOne",
                            [](StanowiskoKontroleraV2& s) {
                                // The first answer is garbled, so the settings read has to be sent
                                // again before an answer gets through.
                                s.sim.GarbleNextAnswers(1);
                                s.Wyslij(Pak_OdczytUstawien);
                            }}),
    [](const auto& param_info) { return std::string(param_info.param.nazwa); });

// The observer records the port's close count at the moment of the loss event; a count above the
// one taken before Unplug shows that the port was already closed when the application heard of the
// loss.
TEST_F(PolaczenieTest, APortClosedBehindTheModelLosesTheLink) {
    // The model lets go of the port first, then the application hears of it.
    struct Obserwator {
        StanowiskoKontroleraV2* s;
        int zamknieciaPrzyZdarzeniu = -1;
        void Wywolaj() { zamknieciaPrzyZdarzeniu = s->port->GetCloseCount(); }
    } obserwator{this};
    // Adds the observer's member function to the logic's loss event, so it runs whenever the loss
    // is raised.
    logika->OnUtrataPolaczenia.Add(&obserwator, &Obserwator::Wywolaj);
    const int zamkniecia = port->GetCloseCount();
    // The port goes away without the model's doing; a single tick is enough for the logic to
    // notice and raise the loss event.
    port->Unplug();
    Tyknij();
    EXPECT_EQ(utraty.count, 1);
    EXPECT_GT(obserwator.zamknieciaPrzyZdarzeniu, zamkniecia);
    // After the loss the test expects CheckConnection to return true.
    EXPECT_TRUE(model->CheckConnection());
}

// With a five-second time-out, 4800 ms of silence is not enough and 5200 ms is; the counts are
// taken first and checked only after the old value is back.
TEST_F(PolaczenieTest, AnotherLinkTimeOutAppliesToTheRunningWatchdog) {
    logika->UstawTimeoutPolaczenia(5);
    Tyknij(4800 / kTykMs);
    const int poCzasie = utraty.count;
    Tyknij(400 / kTykMs);
    const int poNowymCzasie = utraty.count;
    // Every logic object shares the time-out: put it back for the tests that follow.
    logika->UstawTimeoutPolaczenia(3);
    EXPECT_EQ(poCzasie, 0);
    EXPECT_EQ(poNowymCzasie, 1);
    EXPECT_EQ(TKontrolerZorv_v2::PobierzTimeoutPolaczenia(), 3);
}

// ---- Confirmations and the update channel

TEST_F(PolaczenieTest, AConfirmationAskedByTheMainQueueIsAnsweredYes) {
    // Counts the logic's OnConfirmationRequired events while the lambda-type packet, which needs a
    // confirmation, is sent.
    testsupport::EventCounter pytania;
    pytania.Watch(logika->OnConfirmationRequired);
    ASSERT_TRUE(model->Pakiet(Pak_Sonda_LambdaRodzaj)->IsConfirmRequired());
    // Setting parameter 120 sends Pak_Sonda_LambdaRodzaj; its confirmation is answered yes, so the
    // packet succeeds and updates stay allowed.
    Par(120)->SetValue(2.0);
    DoKonca();
    EXPECT_EQ(pytania.count, 1);
    EXPECT_TRUE(model->Pakiet(Pak_Sonda_LambdaRodzaj)->WasSuccessful());
    EXPECT_TRUE(logika->CzyAktualizacjaDozwolona());
}

TEST_F(PolaczenieTest, ChangingTheServiceTimeAsksForAConfirmation) {
    testsupport::EventCounter pytania;
    pytania.Watch(logika->OnConfirmationRequired);
    // A new value for parameter 604 asks for exactly one confirmation once the queue has run.
    Par(604)->SetValue(3600);
    DoKonca();
    EXPECT_EQ(pytania.count, 1);
}

// Counts the sockets its users hold.
class LiczacyPort : public testsupport::SimulatedControllerPort {
public:
    std::unique_ptr<TVirtualZorvCommPortSocket> CreateSocket() override {
        ++gniazda;
        return SimulatedControllerPort::CreateSocket();
    }
    void RemoveSocket(TVirtualZorvCommPortSocket* socket) override {
        --gniazda;
        SimulatedControllerPort::RemoveSocket(socket);
    }
    int gniazda = 0;
};

// The model takes its own sockets at initialisation (the modelu baseline); the first
// information-area read adds one for the logic, and a second read replaces it rather than adding
// another.
TEST(KanalAktualizacji, OneSocketPerLogicReplacedOnEveryInformationAreaAndGoneWithTheModel) {
    platform::ManualClock clock;
    auto port = std::make_shared<LiczacyPort>();
    auto model = std::make_shared<TZorv_v2>(port, "");
    model->InitializeOnce(nullptr);
    const int modelu = port->gniazda;
    port->Open();
    model->Connect();
    // Sends information page 0 and drives the model in 20 ms steps, at most 100 of them, until the
    // main queue is idle.
    auto odczyt = [&] {
        model->Pakiet(Pak_ObszarInfoStrona0)->Send();
        for (int i = 0; i < 100 && model->GetKolejkaGlowna()->HasWork(); ++i) {
            clock.Advance(20);
            model->Process();
        }
    };
    odczyt();
    EXPECT_EQ(port->gniazda, modelu + 1);
    EXPECT_TRUE(model->GetKontroler()->CzyPolaczenieNawiazane());
    odczyt();
    EXPECT_EQ(port->gniazda, modelu + 1);

    // A channel on another port takes the place of this one.
    auto inny = std::make_shared<LiczacyPort>();
    // A channel on another port takes the logic's socket off the first port and creates one on the
    // new port.
    model->GetKontroler()->UstawKanalAktualizacji(inny);
    EXPECT_EQ(port->gniazda, modelu);
    EXPECT_EQ(inny->gniazda, 1);
    // A null channel closes the update channel, so the link no longer counts as established until
    // the next information-area read opens a socket on the model's own port again.
    model->GetKontroler()->UstawKanalAktualizacji(nullptr);
    EXPECT_FALSE(model->GetKontroler()->CzyPolaczenieNawiazane());
    odczyt();
    EXPECT_EQ(port->gniazda, modelu + 1);

    // Destroying the model gives back its own sockets as well as the logic's.
    model.reset();
    EXPECT_EQ(port->gniazda, 0) << "the port serves the next model without leftovers";
}

// Without a port, opening the update channel still marks the link as established, leaves
// bootloader mode and creates no socket, so PobierzPort stays null.
TEST(KanalAktualizacji, AModelWithoutPortGetsNoSocketButCountsAsEstablished) {
    platform::ManualClock clock;
    auto model = std::make_shared<TZorv_v2>(nullptr, "");
    model->InitializeOnce(nullptr);
    TKontrolerZorv_v2* logika = model->GetKontroler();
    logika->UstawTrybBootloadera(true);
    logika->OtworzKanalAktualizacji();
    EXPECT_TRUE(logika->CzyPolaczenieNawiazane());
    EXPECT_FALSE(logika->CzyTrybBootloadera());
    EXPECT_EQ(logika->PobierzPort(), nullptr);
}

// ---- Connection code

struct PrzypadekKodu {
    const char* nazwa;
    unsigned char kodWDanych;
    bool wstrzymanyOdczyt;
    bool utrata;
};

class KodPolaczeniaTest : public PolaczenieTest, public ::testing::WithParamInterface<PrzypadekKodu> {};

// The start code 0x5A comes from the information area; a first live-data answer that carries it
// passes, then a different code loses the link unless the read hold is set.
TEST_P(KodPolaczeniaTest, LiveDataAnswerIsComparedWithTheStartCode) {
    const PrzypadekKodu& p = GetParam();
    ASSERT_EQ(sim.Image()[SimulatedControllerV2::kStartCodePos], 0x5A);
    DaneBiezace();
    ASSERT_EQ(utraty.count, 0);
    if (p.wstrzymanyOdczyt) logika->UstawFlageOdczytuWstrzymana();
    sim.LiveData()[0] = p.kodWDanych;
    DaneBiezace();
    EXPECT_EQ(utraty.count, p.utrata ? 1 : 0);
    EXPECT_EQ(model->IsConnected(), !p.utrata);
}

INSTANTIATE_TEST_SUITE_P(, KodPolaczeniaTest,
                         ::testing::Values(PrzypadekKodu{"SameCode", 0x5A, false, false},
                                           PrzypadekKodu{"ChangedCode", 0x5B, false, true},
                                           PrzypadekKodu{"ChangedCodeUnderReadHold", 0x5B, true, false}),
                         [](const auto& param_info) { return std::string(param_info.param.nazwa); });

// No information area is read here, so there is no start code, and two different codes in a row
// cause no loss while the new-data flag is set.
TEST(KodPolaczeniaBezStartu, LiveDataBeforeAnyInformationAreaAreNotCompared) {
    StanowiskoKontroleraV2 s;
    s.port->Open();
    s.model->Connect();
    s.sim.LiveData()[0] = 0x11;
    s.DaneBiezace();
    s.sim.LiveData()[0] = 0x12;
    s.DaneBiezace();
    EXPECT_EQ(s.utraty.count, 0);
    EXPECT_TRUE(s.model->IsConnected());
    EXPECT_TRUE(s.logika->CzyNoweDane());
}

// A later settings read takes the new start code 0x33, so live data carrying 0x33 no longer count
// as a changed code.
TEST_F(PolaczenieTest, TheStartCodeFollowsALaterSettingsRead) {
    sim.Image()[SimulatedControllerV2::kStartCodePos] = 0x33;
    sim.LiveData()[0] = 0x33;
    Wyslij(Pak_OdczytUstawien);
    DaneBiezace();
    EXPECT_EQ(utraty.count, 0);
}

// ---- New live data

TEST_F(PolaczenieTest, NewDataAreReportedAfterTheRegistryPassUntilCleared) {
    testsupport::EventCounter nowe;
    nowe.Watch(logika->OnNoweDane);
    ASSERT_TRUE(model->OdswiezDaneBiezace());
    // The queues alone: the answer arrives, the registry has not run yet.
    TVZTransmissionCombinedPacket_v2* dane = model->Pakiet(Pak_DaneBiezace);
    // Drives only the queues in 1 ms steps, at most 100 of them, while the extra queue has work,
    // so Process never runs here.
    for (int i = 0; i < 100 && model->GetKolejkaDodatkowa()->HasWork(); ++i) {
        clock.Advance(1);
        model->PrzetworzKolejki();
    }
    ASSERT_TRUE(dane->WasSuccessful());
    EXPECT_FALSE(logika->CzyNoweDane());
    logika->KasujNoweDane();  // too early: changes nothing

    model->Process();
    EXPECT_TRUE(logika->CzyNoweDane());
    EXPECT_EQ(nowe.count, 1);
    model->Process();
    EXPECT_EQ(nowe.count, 2) << "published on every pass while marked";

    logika->KasujNoweDane();
    EXPECT_FALSE(logika->CzyNoweDane());
    model->Process();
    EXPECT_EQ(nowe.count, 2);
}

// ---- Working time since the last PC connection

struct PrzypadekCzasu {
    // Each counter is written into the image as four little-endian bytes at 42, 46, 50 and 54
    // before connecting.
    const char* nazwa;
    uint32_t benzyna, benzynaDoPolaczenia, gaz, gazDoPolaczenia;  // half seconds, as stored
    int oczekiwane[6];  // petrol h, min, s; gas h, min, s
};

class CzasPracyTest : public ::testing::TestWithParam<PrzypadekCzasu>, public StanowiskoKontroleraV2 {};

// For example, 7200 half seconds is 3600 s and 1200 is 600 s, a difference of 3000 s, or 50 min;
// gas 144000 minus 3600 half seconds is 70200 s, or 19 h 30 min.
TEST_P(CzasPracyTest, DifferenceOfTheCountersSplitIntoHoursMinutesSeconds) {
    const PrzypadekCzasu& p = GetParam();
    // Writes v into the image at pos, low byte first.
    auto zapisz = [this](size_t pos, uint32_t v) {
        for (int i = 0; i < 4; ++i) sim.Image()[pos + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    zapisz(42, p.benzyna);
    zapisz(46, p.gaz);
    zapisz(50, p.benzynaDoPolaczenia);
    zapisz(54, p.gazDoPolaczenia);
    Polacz();
    int w[6] = {-1, -1, -1, -1, -1, -1};
    logika->PobierzCzasPracyBenzynyOdOstPol(w[0], w[1], w[2]);
    logika->PobierzCzasPracyGazuOdOstPol(w[3], w[4], w[5]);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(w[i], p.oczekiwane[i]) << "field " << i;

    // Unchanged counters keep the figures.
    Tyknij(10);
    int g = 0, m = 0, s = 0;
    logika->PobierzCzasPracyBenzynyOdOstPol(g, m, s);
    EXPECT_EQ(g, p.oczekiwane[0]);
}

INSTANTIATE_TEST_SUITE_P(
    , CzasPracyTest,
    ::testing::Values(
        // 1 h total, 10 min before: 50 min; gas 20 h, 30 min before: 19 h 30 min
        PrzypadekCzasu{"SimulatorCounters", 7200, 1200, 144000, 3600, {0, 50, 0, 19, 30, 0}},
        // 600 s total, 3725 s before: -3125 s, divided toward zero
        PrzypadekCzasu{"CounterBelowTheLastConnection", 1200, 7450, 2, 0, {0, -52, -5, 0, 0, 1}}),
    [](const auto& param_info) { return std::string(param_info.param.nazwa); });

}  // namespace
