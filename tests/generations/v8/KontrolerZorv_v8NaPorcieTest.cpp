// The generation-8 logic with its model on a line to the simulated generation-8 controller,
// under the manual clock: the reads after the connection's settings read, the settings write
// and when an import counts as stored, the petrol-map check before 3D adaptation goes on (a
// Yes/No question through a recording dialog), the cyclic reads and the LED thresholds.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v8/KontrolerZorv_v8.h"
#include "generations/v8/Zorv_v8.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "support/EventCounter.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/SimulatedControllerPort.h"

namespace {

// Index in the simulator's image where the settings bytes begin: settings byte n sits at
// kUstawienia + n, so settings byte 1064 is image byte 1403.
constexpr size_t kUstawienia = 339;
// The simulator's identification: the model byte of the firmware record and of the loader's.
constexpr size_t kModelFirmware = 9;
constexpr size_t kModelLoadera = 21;

// The logic with its protected state reachable, as an import would leave it.
class LogikaTestowa : public TKontrolerZorv_v8 {
public:
    // Sets the protected flag as an import leaves it, so the next settings write is the one
    // reported through OnUstawieniaZapisane. The write test then expects the flag to be cleared.
    void OczekujNaZapisUstawien() { oczekiwanieNaZapisUstawien_ = true; }
    // The 5 s timer stays out of the way: the tests run the cyclic step themselves.
    void ZatrzymajOdczytCykliczny() { timerOdczytuCyklicznego_.SetEnabled(false); }
};

class ModelTestowy : public TZorv_v8 {
public:
    using TZorv_v8::TZorv_v8;
    void Initialize(TAInicjalizatorWersji* initialiser) override {
        // The test logic goes in before the base Initialize, so the dynamic_cast of GetKontrolerV8
        // to LogikaTestowa in Polacz succeeds. A logic that is already set is kept.
        if (!Kontroler) Kontroler = std::make_unique<LogikaTestowa>();
        TZorv_v8::Initialize(initialiser);
    }
};

class KontrolerV8NaPorcie : public ::testing::Test {
protected:
    // Defaults to firmware 8.9 and model code 3. The model byte is written to both the firmware
    // record and the loader record before the model exists. The model then connects, and
    // Pak_ObszarInfoStrona0 is sent and run until both queues are idle, which carries the reads
    // after connecting that the tests inspect.
    void Polacz(unsigned char minor = 9, unsigned char modelSterownika = 3) {
        sim.SetFirmwareVersion(8, minor);
        sim.Image()[kModelFirmware] = modelSterownika;
        sim.Image()[kModelLoadera] = modelSterownika;
        model = std::make_shared<ModelTestowy>(port, "");
        model->InitializeOnce(nullptr);
        logika = dynamic_cast<LogikaTestowa*>(model->GetKontrolerV8());
        ASSERT_NE(logika, nullptr);
        // Stopped before the port opens, so no timer-driven cyclic read lands in the logs the
        // tests compare. DoKonca can run up to a minute of clock time.
        logika->ZatrzymajOdczytCykliczny();
        port->Open();
        model->Connect();
        Wyslij(PakietV2::Pak_ObszarInfoStrona0);
        ASSERT_TRUE(model->IsConnected());
    }
    // Each tick moves the manual clock by 20 ms before one processing step.
    void Tyknij() {
        clock.Advance(20);
        model->Process();
    }
    void DoKonca() {
        // Runs at most 3000 ticks, 60 s of clock time, while either queue has work. One more tick
        // follows even if both queues were idle from the start.
        for (int i = 0; i < 3000 && (model->GetKolejkaGlowna()->HasWork() || model->GetKolejkaDodatkowa()->HasWork()); ++i)
            Tyknij();
        Tyknij();
    }
    void Wyslij(IdPakietu pakiet) {
        model->Pakiet(pakiet)->Send();
        DoKonca();
    }
    // Counts every request with this name that the simulator logged since it was created or last
    // reset.
    size_t Wyslane(const std::string& nazwa) const {
        return static_cast<size_t>(std::count(sim.Log().begin(), sim.Log().end(), nazwa));
    }
    // The requests answered from the given point of the log on.
    std::vector<std::string> Od(size_t poczatek) const {
        // poczatek must not exceed the log's size; callers take it from sim.Log().size() before
        // acting.
        return std::vector<std::string>(sim.Log().begin() + static_cast<long>(poczatek), sim.Log().end());
    }
    // Whether `kolejne` appear in this order in `log`, others between them allowed.
    static bool WKolejnosci(const std::vector<std::string>& log, const std::vector<std::string>& kolejne) {
        // Greedy: each name is searched for after the previous match, so a repeated name needs its
        // own later occurrence. For the log {A, X, B}, the order {A, B} holds and {B, A} does not.
        auto it = log.begin();
        for (const std::string& n : kolejne) {
            it = std::find(it, log.end(), n);
            if (it == log.end()) return false;
            ++it;
        }
        return true;
    }

    platform::ManualClock clock;
    std::shared_ptr<testsupport::SimulatedControllerPort> port = std::make_shared<testsupport::SimulatedControllerPort>();
    // A reference to the port's controller: assigning a fresh SimulatedControllerV2 to it, as the
    // table-driven tests do, resets the controller the port answers with.
    testsupport::SimulatedControllerV2& sim = port->Controller();
    std::shared_ptr<ModelTestowy> model;
    LogikaTestowa* logika = nullptr;
};

TEST_F(KontrolerV8NaPorcie, TheSettingsReadIsFollowedByTheExtendedReads) {
    Polacz();
    EXPECT_TRUE(WKolejnosci(Od(0), {"Pak_ObszarInfoStrona1", "Pak_DostepneCharakterystykiWtr_Odczyt",
                                    "Pak_LicznikUruchomienAwaryjnych_Odczyt", "Pak_MapaGazu3D_Odczyt",
                                    "Pak_MapaBenzyny3D_Odczyt", "Pak_CisnieniaMapyAutoAdaptacji_Odczyt",
                                    "Pak_MapaBlokadAutoAdaptacji_Odczyt", "Pak_QIV2_MapaKorekcjiOL_Odczyt",
                                    "Pak_Sterownik_Odczyt121"}));
    // The simulator's characteristics: types 0, 23 to 30.
    for (int typ : {0, 23, 30}) EXPECT_TRUE(logika->CzyCharakterystykaNowa(typ)) << typ;
    EXPECT_FALSE(logika->CzyCharakterystykaNowa(1));
    // Byte 0 of parameter 828 holds 0x80 once the connection's reads are done.
    EXPECT_EQ(model->Parametr(828)->GetByte(0), 0x80);
    // Command 123 carries the three bytes of firmware 8.9 and reaches the controller.
    model->Skalar(2202)->SetValue(5000);
    DoKonca();
    // 5000 rpm at 100 rpm per raw step (4000 rpm is raw 40 in the rules tests) gives 50 in
    // settings byte 1064.
    EXPECT_EQ(sim.Image()[kUstawienia + 1064], 50);
    EXPECT_EQ(sim.Image()[kUstawienia + 1062], 0x32) << "the limit as it was";
}

TEST_F(KontrolerV8NaPorcie, TheSettingsWriteEndsWithTheAdaptationResetAndTheOpenLoopMap) {
    struct Case {
        const char* nazwa;
        unsigned char modelSterownika;
        std::vector<std::string> kolejne;
        const char* ostatni;
    };
    const std::vector<Case> cases = {
        {"QIV2 (model 3)", 3,
         {"Pak_ZapiszUstawienia", "Pak_MapaGazu3D_Zapis", "Pak_MapaBenzyny3D_Zapis", "Pak_KasowanieAdaptacji", "Pak_QIV2_MapaKorekcjiOL"},
         "Pak_QIV2_MapaKorekcjiOL"},
        {"no QIV2 (model 6)", 6,
         {"Pak_ZapiszUstawienia", "Pak_MapaGazu3D_Zapis", "Pak_MapaBenzyny3D_Zapis", "Pak_KasowanieAdaptacji"},
         "Pak_KasowanieAdaptacji"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        // Resets the controller through the reference, so each case starts from a fresh log and
        // image.
        sim = testsupport::SimulatedControllerV2();
        Polacz(9, c.modelSterownika);
        testsupport::EventCounter zapisane;
        zapisane.Watch(logika->OnUstawieniaZapisane);
        // What the controller had answered when the import counted as stored.
        struct Chwila {
            // Copies the simulator's log at the moment OnUstawieniaZapisane fires, to show which
            // packets had been answered by then.
            const testsupport::SimulatedControllerV2* sim;
            std::vector<std::string> log;
            void Zapamietaj() { log.assign(sim->Log().begin(), sim->Log().end()); }
        } chwila{&sim, {}};
        logika->OnUstawieniaZapisane.Add(&chwila, &Chwila::Zapamietaj);
        // Without this flag the write is not an import and OnUstawieniaZapisane is not expected to
        // fire, as the second write below shows.
        logika->OczekujNaZapisUstawien();
        const size_t poczatek = sim.Log().size();
        logika->ZapiszUstawieniaWSterowniku();
        DoKonca();
        const std::vector<std::string> log = Od(poczatek);
        EXPECT_TRUE(WKolejnosci(log, c.kolejne));
        EXPECT_NE(std::find(chwila.log.begin(), chwila.log.end(), std::string(c.ostatni)), chwila.log.end())
            << "stored only once the last packet of the write was";
        // The open-loop map packet is sent exactly when the controller's model code is 3.
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("Pak_QIV2_MapaKorekcjiOL")) > 0, c.modelSterownika == 3);
        EXPECT_EQ(zapisane.count, 1) << "the import ends once, with the last packet";
        EXPECT_FALSE(logika->CzyOczekiwanieNaZapisUstawien());
        // A later write is no import: nothing more reports one.
        logika->ZapiszUstawieniaWSterowniku();
        DoKonca();
        EXPECT_EQ(zapisane.count, 1);
    }
}

TEST_F(KontrolerV8NaPorcie, ThePetrolMapIsCheckedBefore3DAdaptationGoesOn) {
    struct Case {
        const char* nazwa;
        unsigned char minor;
        bool niewazna;  // 831 in the controller
        int odpowiedz;  // the user's answer
        bool pytanie, kasowanie, wlaczona;
        double adaptacja;  // 1232 afterwards
    };
    const std::vector<Case> cases = {
        {"invalid map, yes: cleared and on", 9, true, platform::IDYES, true, true, true, 1.0},
        {"invalid map, no: back off", 9, true, platform::IDNO, true, false, false, 0.0},
        {"valid map: on at once", 9, false, platform::IDYES, false, false, true, 1.0},
        {"firmware 8.4: no check", 4, true, platform::IDNO, false, false, true, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        sim = testsupport::SimulatedControllerV2();
        testsupport::ScopedLang lang{{"1894", "The petrol map is invalid. Clear it?"}};
        testsupport::ScopedRecordingDialog dialog;
        dialog.Presenter().answer = c.odpowiedz;
        Polacz(c.minor);
        // Settings byte 1227 in the image. Bit 0x08 there is what the case table calls 831: it is
        // set for an invalid map and cleared otherwise, with the other bits kept.
        unsigned char& flagi = sim.Image()[kUstawienia + 1227];
        flagi = static_cast<unsigned char>(c.niewazna ? (flagi | 0x08) : (flagi & ~0x08));
        testsupport::EventCounter wlaczona;
        wlaczona.Watch(logika->OnWlaczenieAdaptacji3D);
        const size_t poczatek = sim.Log().size();
        model->Skalar(1232)->SetValue(1.0);
        DoKonca();
        const std::vector<std::string> log = Od(poczatek);
        // From 8.5 on, the configuration flags are read once before deciding. 8.4 reads none and
        // turns adaptation on without asking, even with the bit set.
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("Pak_FlagiKonfiguracji_Odczyt")), c.minor >= 5 ? 1 : 0);
        // ASSERT stops the case before Shown() is indexed when the count is wrong.
        ASSERT_EQ(dialog.Shown().size(), c.pytanie ? 1u : 0u);
        if (c.pytanie) {
            EXPECT_EQ(dialog.Shown()[0].text, "The petrol map is invalid. Clear it?");
            // The low four bits of the flags hold the button set, which must be Yes/No.
            EXPECT_EQ(dialog.Shown()[0].flags & 0xF, platform::MB_YESNO);
        }
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("Pak_KasujMapeBenzyny")), c.kasowanie ? 1 : 0);
        EXPECT_EQ(wlaczona.count, c.wlaczona ? 1 : 0);
        // Decoded again, so the value checked is the one the parameter's bytes hold after the
        // exchange.
        model->Skalar(1232)->Decode();
        EXPECT_EQ(model->Skalar(1232)->GetValue(), c.adaptacja);
        // Bit 0 of settings byte 1054 in the image matches the adaptation value: 1 when it is on,
        // 0 when the user answered No.
        EXPECT_EQ(sim.Image()[kUstawienia + 1054] & 0x01, c.adaptacja == 1.0 ? 1 : 0) << "as the controller holds it";
    }
}

TEST_F(KontrolerV8NaPorcie, TheCyclicStepReadsMapsPressuresAndLocksInTurn) {
    struct Case {
        const char* nazwa;
        double adaptacja3D;
        std::vector<const char*> kroki;  // the read of each tick, "" for none
    };
    // With 3D adaptation on, the reads cycle through map, pressures and locks with period three.
    // With it off, only the pressures are read, every second tick, with nothing in between.
    const std::vector<Case> cases = {
        {"3D adaptation on", 1.0,
         {"Pak_MapaKorekcjiOdObrotow_Odczyt", "Pak_CisnieniaMapyAutoAdaptacji_Odczyt", "Pak_MapaBlokadAutoAdaptacji_Odczyt",
          "Pak_MapaKorekcjiOdObrotow_Odczyt"}},
        {"3D adaptation off", 0.0,
         {"Pak_CisnieniaMapyAutoAdaptacji_Odczyt", "", "Pak_CisnieniaMapyAutoAdaptacji_Odczyt", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        sim = testsupport::SimulatedControllerV2();
        Polacz();
        if (c.adaptacja3D == 0.0) {
            // Turned off over the port before the ticks, so the cyclic step sees adaptation off.
            model->Skalar(1232)->SetValue(0.0);
            DoKonca();
        }
        for (size_t t = 0; t < c.kroki.size(); ++t) {
            SCOPED_TRACE(t);
            const size_t poczatek = sim.Log().size();
            // Called directly because the timer was stopped in Polacz. Each call runs to idle, so
            // the requests of one tick are counted alone.
            logika->OnTimerOdczytuCyklicznego();
            DoKonca();
            const std::vector<std::string> log = Od(poczatek);
            const std::string oczekiwany = c.kroki[t];
            // Exactly one request per tick, or none.
            EXPECT_EQ(log, oczekiwany.empty() ? std::vector<std::string>{} : std::vector<std::string>{oczekiwany});
        }
    }
}

TEST_F(KontrolerV8NaPorcie, LedThresholdsAreReadOnAFastLevelReadingAndWhenTheIgnitionComesOn) {
    Polacz();
    testsupport::EventCounter start, koniec;
    start.Watch(logika->OnStartOdczytuProgowLED);
    koniec.Watch(logika->OnKoniecOdczytuProgowLED);
    const size_t przed = Wyslane("Pak_UstawieniaCentralki_Odczyt");
    // Setting 1091 to 1 brings one Pak_UstawieniaCentralki_Odczyt read, framed by one start event
    // and one end event.
    model->Skalar(1091)->SetValue(1.0);
    DoKonca();
    EXPECT_EQ(Wyslane("Pak_UstawieniaCentralki_Odczyt"), przed + 1);
    EXPECT_EQ(start.count, 1);
    EXPECT_EQ(koniec.count, 1);

    // Ignition off, then on: the next frame after it brings a read.
    sim.LiveData()[1] &= static_cast<unsigned char>(~0x01);
    // After bit 0 of live byte 1 is cleared, a live-data refresh lets the logic see the ignition
    // off before it comes on. The count taken below includes any read made at switch-off.
    model->OdswiezDaneBiezace();
    DoKonca();
    const size_t wylaczona = Wyslane("Pak_UstawieniaCentralki_Odczyt");
    sim.LiveData()[1] |= 0x01;
    model->OdswiezDaneBiezace();
    DoKonca();
    // Only the off-to-on change adds a read: one more than the count with the ignition off.
    EXPECT_EQ(Wyslane("Pak_UstawieniaCentralki_Odczyt"), wylaczona + 1);
    // Every start of a threshold read is matched by its end.
    EXPECT_EQ(koniec.count, start.count);
}

}  // namespace
