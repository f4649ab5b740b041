// Recognition against the simulated controller behind a scripted port: every row of the
// outcome table, the probes on the wire, aborts at each of their checks, the running flag,
// and the factory with generations plugged in.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/VirtualZorvScalarParam.h"
#include "core/ZorvBlad.h"
#include "generations/v11/Zorv_v11.h"
#include "recognition/InicjalizatorWersji.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "platform/Clock.h"
#include "support/Hex.h"
#include "support/ScriptedPort.h"
#include "simulator/SimulatedControllerV2.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ScriptedPort;
using testsupport::SimulatedControllerV2;
using Role = SimulatedControllerV2::Role;

namespace {

// Returns scalar parameter `numer` of the model after decoding it from the model's image, or -1
// when the model has no such scalar. The tests read 41 and 42 as the major and minor version the
// model holds: a controller set to 10.7 reads 10 and 7.
double Wartosc(TZorv_v2& model, int numer) {
    TVirtualZorvScalarParam* parametr = model.Skalar(numer);
    if (!parametr) return -1;
    parametr->Decode();
    return parametr->GetValue();
}

// Generations plugged into a recogniser's factory by a test, each a generation-2 model standing
// in for its generation; generation 11 is its own model, whose reads take the longer or shorter
// image the simulated controller answers with.
struct Zastepcy {
    // One call of a plugged constructor: the generation it was plugged for, the variant flag it
    // was given, and whether a port came with it.
    struct Wywolanie {
        int generacja;
        bool wariant;
        bool zPortem;
    };
    // Shared by every instance; the constructor empties it, so each test sees only the calls made
    // during that test.
    static inline std::vector<Wywolanie> wywolania;

    // One function per generation, so each row of the table points at a function of its own.
    // Generation 11 builds its own model and hands the variant flag on as the shorter-image
    // setting; every other generation gets a generation-2 model.
    template <int G>
    static std::shared_ptr<TZorv_v2> Utworz(std::shared_ptr<TVirtualZorvCommPort> port, std::string plik, bool wariant) {
        wywolania.push_back({G, wariant, port != nullptr});
        if constexpr (G == 11) {
            auto model = std::make_shared<TZorv_v11>(std::move(port), std::move(plik));
            model->UstawKrotszyObrazUstawien(wariant);
            return model;
        }
        return std::make_shared<TZorv_v2>(std::move(port), std::move(plik));
    }
    // The generation-2 row's constructor records no call. This is why only building generation 2
    // leaves `wywolania` empty.
    static std::shared_ptr<TZorv_v2> Druga(std::shared_ptr<TVirtualZorvCommPort> port, std::string plik, bool) {
        return std::make_shared<TZorv_v2>(std::move(port), std::move(plik));
    }
    // Appends the row for `generacja` and hands the whole grown table to the recogniser again.
    // `generacja` must be 3 to 11, the generations `kTabela` has constructors for. For example,
    // `Podlacz(i, 10)` adds {10, &Utworz<10>} after {2, &Druga}.
    void Podlacz(TInicjalizatorWersji& inicjalizator, int generacja) {
        static const TKonstruktorModelu kTabela[] = {
            nullptr, nullptr, nullptr, &Utworz<3>, &Utworz<4>, &Utworz<5>, &Utworz<6>,
            &Utworz<7>, &Utworz<8>, &Utworz<9>, &Utworz<10>, &Utworz<11>};
        wiersze.push_back({generacja, kTabela[generacja]});
        inicjalizator.UstawFabryke(wiersze);
    }
    // Runs once per fixture, since each test constructs its own `Zastepcy`.
    Zastepcy() { wywolania.clear(); }
    // Starts with generation 2 only, the table the fixture's recogniser is built with.
    std::vector<WierszFabrykiModeli> wiersze{{2, &Druga}};
};

// A port whose switch to another line speed can run a test's hook (an abort at that moment).
class Port : public ScriptedPort {
public:
    // The base switches the rate first, so a hook that aborts sees the port already at the new
    // rate.
    void SetBaudRate(int baud) override {
        ScriptedPort::SetBaudRate(baud);
        if (onBaud) onBaud(baud);
    }
    // Empty unless a test sets it; then it runs on every switch of rate, including the one to
    // 9600.
    std::function<void(int)> onBaud;
};

class Rozpoznawanie : public testing::Test {
protected:
    // Stands in for the controller on the line. Each write is logged with the tick and the rate it
    // went out at, fed to the simulator, and whatever the simulator produced is queued at once as
    // the reply.
    Rozpoznawanie() {
        port->SetResponder([this](ScriptedPort& p, const Bytes& written) {
            zapisy.push_back({platform::GetTickCount(), p.GetBaud(), written});
            sim.Receive(written);
            p.Queue(sim.TakeOutput());
        });
    }

    std::shared_ptr<TZorv_v2> Rozpoznaj() { return inicjalizator.RozpoznajSterownik(port); }

    // The default model has no port, is not connected and reads 11 and 0 at 41 and 42. A model
    // built from a reply carries the controller's own version there instead.
    bool CzyDomyslny(TZorv_v2& model) {
        return !model.GetPort() && !model.IsConnected() && Wartosc(model, 41) == 11.0 && Wartosc(model, 42) == 0.0;
    }

    // One write on the line, kept so tests can check bytes, rates and the time between writes.
    struct Zapis {
        uint32_t tick;
        int baud;
        Bytes bytes;
    };

    // Ticks start at 100000; the tests only compare differences between ticks.
    platform::ManualClock clock{100000};
    Zastepcy zastepcy;
    SimulatedControllerV2 sim;
    std::shared_ptr<Port> port = std::make_shared<Port>();
    // Declared after `zastepcy`, so its table holds the generation-2 row when the recogniser is
    // built from it.
    TInicjalizatorWersji inicjalizator{zastepcy.wiersze};
    std::vector<Zapis> zapisy;
};

// ---- The outcome table

enum class Model {
    Polaczony,      // the factory's model of the controller's generation, connected on the port
    BezPortu,       // a generation-2 model without a port that is not the default one
    Domyslny,       // the default model
};

// One row of the outcome table: how the simulator is set up, what is plugged in, and every flag,
// value and port state expected afterwards.
struct Przypadek {
    const char* name;
    std::function<void(SimulatedControllerV2&)> ustaw;
    std::vector<int> generacje;  // generations plugged in besides 2
    // Flags afterwards: recognised, loader, newer, other device, other family, generation 10.4.
    bool rozpoznano, bootloader, nowszy, inne, innaRodzina, wyjatek10;
    // The value the recogniser reports: the reported major version, 17 for the other device, 0 for
    // a loader of generation 2, the other family and silence.
    int wartosc;
    Model model;
    // Whether recognition left the port open.
    bool portOtwarty;
    // The port's rate afterwards; 57600 in the rows where the second probe went out.
    int baud;
};

class TabelaRozpoznania : public Rozpoznawanie, public testing::WithParamInterface<Przypadek> {};

// Sets up the simulator and plugs the row's generations into the factory before recognising, then
// checks that every flag matches the row.
TEST_P(TabelaRozpoznania, EachReplyGivesItsOutcome) {
    const Przypadek& c = GetParam();
    c.ustaw(sim);
    // Plugging after the fixture is built replaces the recogniser's factory with the grown table.
    for (int g : c.generacje) zastepcy.Podlacz(inicjalizator, g);
    std::shared_ptr<TZorv_v2> model = Rozpoznaj();

    ASSERT_NE(model, nullptr);
    EXPECT_EQ(inicjalizator.PobierzModel(), model);
    EXPECT_FALSE(inicjalizator.CzyRozpoznawanieTrwa());
    EXPECT_FALSE(inicjalizator.CzyPrzerwano());
    EXPECT_FALSE(inicjalizator.CzyBladPortu());
    EXPECT_EQ(inicjalizator.CzyRozpoznano(), c.rozpoznano);
    EXPECT_EQ(inicjalizator.CzyRozpoznanoBootloader(), c.bootloader);
    EXPECT_EQ(inicjalizator.CzySterownikNowszy(), c.nowszy);
    EXPECT_EQ(inicjalizator.CzyInneUrzadzenie(), c.inne);
    EXPECT_EQ(inicjalizator.CzyInnaRodzina(), c.innaRodzina);
    EXPECT_EQ(inicjalizator.CzyWyjatekGeneracji10(), c.wyjatek10);
    EXPECT_EQ(inicjalizator.PobierzWartoscRozpoznania(), c.wartosc);
    EXPECT_EQ(port->IsOpen(), c.portOtwarty);
    EXPECT_EQ(port->GetBaud(), c.baud);
    // Listeners still waiting on the port afterwards would take bytes meant for the model.
    EXPECT_EQ(port->GetWaitingCount(), 0u) << "the listeners left the port";

    // A connected model uses the recogniser's own port. A model without a port must still differ
    // from the default one, since it carries the controller's reply.
    switch (c.model) {
        case Model::Polaczony:
            EXPECT_EQ(model->GetPort(), port);
            EXPECT_TRUE(model->IsConnected());
            break;
        case Model::BezPortu:
            EXPECT_EQ(model->GetPort(), nullptr);
            EXPECT_FALSE(CzyDomyslny(*model));
            break;
        case Model::Domyslny:
            EXPECT_TRUE(CzyDomyslny(*model));
            break;
    }
}

// The simulator answers with the image of the generation this version belongs to.
auto Sterownik(int major, int minor) {
    return [=](SimulatedControllerV2& s) { s.SetFirmwareVersion(static_cast<unsigned char>(major), static_cast<unsigned char>(minor)); };
}
// A controller that reports this version with generation 2's image, the size the stand-ins
// (generation-2 models) read: the simulator answers generations 9 and 10 with their own.
auto ZObrazemDrugiej(int major, int minor) {
    // Version 2.3 gives generation 2's image length; bytes 0 and 1 then carry the version to
    // report. For example, (9, 2) gives a generation-2-sized image starting 9, 2.
    return [=](SimulatedControllerV2& s) {
        s.SetFirmwareVersion(2, 3);
        s.Image()[0] = static_cast<unsigned char>(major);
        s.Image()[1] = static_cast<unsigned char>(minor);
    };
}
auto Rola(Role role) {
    return [=](SimulatedControllerV2& s) { s.SetRole(role); };
}

// Rows 10.4, 10.255 and 8.1 are loader versions: each gives a connected model of its plugged
// generation, and only 10.4 sets the generation-10 flag. Generations 1 and 3 with nothing plugged,
// the other device and silence all close the port and give the default model. Silence ends at
// 57600 because the second probe ran.
INSTANTIATE_TEST_SUITE_P(
    Wyniki, TabelaRozpoznania,
    testing::Values(
        //         name                               set-up                        plugged  rec    load   newer  other  fam    10.4   value model            open   baud
        Przypadek{"OperatingGeneration2",            Sterownik(2, 3),              {},      true,  false, false, false, false, false, 2,  Model::Polaczony, true,  9600},
        Przypadek{"OperatingGeneration11Plugged",    Sterownik(11, 1),             {11},    true,  false, false, false, false, false, 11, Model::Polaczony, true,  9600},
        Przypadek{"ControllerInItsLoader",           Rola(Role::Loader),           {},      false, true,  false, false, false, false, 0,  Model::BezPortu,  true,  9600},
        Przypadek{"LoaderVersion10_4",               Sterownik(10, 4),             {10},    false, true,  false, false, false, true,  10, Model::Polaczony, true,  9600},
        Przypadek{"LoaderVersion10_255",             Sterownik(10, 255),           {10},    false, true,  false, false, false, false, 10, Model::Polaczony, true,  9600},
        Przypadek{"LoaderVersion8_1",                Sterownik(8, 1),              {8},     false, true,  false, false, false, false, 8,  Model::Polaczony, true,  9600},
        Przypadek{"Operating9_2",                    ZObrazemDrugiej(9, 2),        {9},     true,  false, false, false, false, false, 9,  Model::Polaczony, true,  9600},
        Przypadek{"Operating10_1",                   ZObrazemDrugiej(10, 1),       {10},    true,  false, false, false, false, false, 10, Model::Polaczony, true,  9600},
        Przypadek{"NewerGeneration12",               Sterownik(12, 0),             {},      false, false, true,  false, false, false, 12, Model::BezPortu,  true,  9600},
        Przypadek{"Generation1HasNoModel",           Sterownik(1, 0),              {},      false, false, false, false, false, false, 1,  Model::Domyslny, false, 9600},
        Przypadek{"Generation3NotPluggedIn",         Sterownik(3, 0),              {},      false, false, false, false, false, false, 3,  Model::Domyslny, false, 9600},
        Przypadek{"OtherDeviceOfTheFamily",          Rola(Role::OtherDevice),      {},      false, false, false, true,  false, false, 17, Model::Domyslny, false, 9600},
        Przypadek{"OtherModelLineAt57600",           Rola(Role::OtherFamily),      {},      false, false, false, false, true,  false, 0,  Model::Domyslny, true,  57600},
        Przypadek{"NothingAnswers",                  [](SimulatedControllerV2& s) { s.SetSilent(true); }, {},
                                                                                            false, false, false, false, false, false, 0,  Model::Domyslny, false, 57600}),
    [](const testing::TestParamInfo<Przypadek>& param_info) { return param_info.param.name; });

// The probe's reply is the model's first read-out: version 2.3 at 41 and 42, and the loader block
// at 48.
TEST_F(Rozpoznawanie, TheOperatingControllersAnswerIsTheModelsFirstReadOut) {
    std::shared_ptr<TZorv_v2> model = Rozpoznaj();
    ASSERT_TRUE(inicjalizator.CzyRozpoznano());
    EXPECT_EQ(Wartosc(*model, 41), 2);
    EXPECT_EQ(Wartosc(*model, 42), 3);
    EXPECT_EQ(Wartosc(*model, 30), 3);
    EXPECT_EQ(Wartosc(*model, 48), 4) << "the loader block of the image";
    TKontrolerZorv_v2& kontroler = *model->GetKontroler();
    EXPECT_TRUE(kontroler.CzyPolaczenieNawiazane());
    EXPECT_FALSE(kontroler.CzyTrybBootloadera());
    EXPECT_FALSE(kontroler.CzyFlagaOdczytuWstrzymana());
    // The model's controller keeps a pointer back to the recogniser that built it.
    EXPECT_EQ(kontroler.PobierzInicjalizator(), &inicjalizator);
    EXPECT_EQ(inicjalizator.PobierzWartoscRozpoznania(), 2);
    // Nothing but the probes went out: the answer to the probe was the read-out.
    for (const Zapis& z : zapisy) EXPECT_EQ(z.bytes, Hex("F0 0C 00 FC AA 0C 00 B6"));
}

// A loader's answer is decoded into a model with no port; the scalars 45, 48, 56 and 57 come from
// the loader's reply.
TEST_F(Rozpoznawanie, ALoaderHandsItsIdentificationToAModelWithoutAPort) {
    sim.SetRole(Role::Loader);
    std::shared_ptr<TZorv_v2> model = Rozpoznaj();
    ASSERT_TRUE(inicjalizator.CzyRozpoznanoBootloader());
    EXPECT_EQ(Wartosc(*model, 45), 3);
    EXPECT_EQ(Wartosc(*model, 48), 4);
    EXPECT_EQ(Wartosc(*model, 56), 1);
    EXPECT_EQ(Wartosc(*model, 57), 2);
    TKontrolerZorv_v2& kontroler = *model->GetKontroler();
    EXPECT_TRUE(kontroler.CzyTrybBootloadera());
    EXPECT_TRUE(kontroler.CzyPolaczenieNawiazane()) << "the port became its upload channel";
}

// With generation 10 plugged, 10.7 is treated like the loader versions in the table. The model is
// connected, in loader mode, with its read flag held, and carries the version from the image.
TEST_F(Rozpoznawanie, ALoaderVersionOfTheTableHoldsReadsAndDecodesTheImage) {
    zastepcy.Podlacz(inicjalizator, 10);
    sim.SetFirmwareVersion(10, 7);
    std::shared_ptr<TZorv_v2> model = Rozpoznaj();
    ASSERT_TRUE(inicjalizator.CzyRozpoznanoBootloader());
    EXPECT_EQ(Wartosc(*model, 41), 10);
    EXPECT_EQ(Wartosc(*model, 42), 7);
    TKontrolerZorv_v2& kontroler = *model->GetKontroler();
    EXPECT_TRUE(kontroler.CzyTrybBootloadera());
    EXPECT_TRUE(kontroler.CzyFlagaOdczytuWstrzymana());
}

// With nothing answering, both probes run out: three writes each, the first at 9600 and the second
// at 57600.
TEST_F(Rozpoznawanie, ProbesGoOutThreeTimes50msApartAtTheirRates) {
    sim.SetSilent(true);
    Rozpoznaj();
    ASSERT_EQ(zapisy.size(), 6u);
    const Bytes first = Hex("F0 0C 00 FC AA 0C 00 B6");
    const Bytes second = Hex("AC 00 00 04 00 00 AB 5B");
    for (size_t i = 0; i < zapisy.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(zapisy[i].bytes, i < 3 ? first : second);
        EXPECT_EQ(zapisy[i].baud, i < 3 ? 9600 : 57600);
        // Indexes 0 and 3 start a probe; the gap before index 3 is checked separately below.
        if (i % 3 > 0) {
            EXPECT_EQ(zapisy[i].tick - zapisy[i - 1].tick, 50u);
        }
    }
    // Between the two probes the listeners wait out their own time (200 ms extra on the
    // engine's first-byte time); no longer.
    const uint32_t gap = zapisy[3].tick - zapisy[2].tick;
    EXPECT_GE(gap, 600u);
    EXPECT_LE(gap, 720u);
}

// The test's own open counts as one, so two opens mean recognition closed the port once and opened
// it once more.
TEST_F(Rozpoznawanie, AnOpenPortIsClosedAndReopenedAt9600) {
    port->Open();
    port->SetBaudRate(57600);
    Rozpoznaj();
    EXPECT_EQ(port->GetCloseCount(), 1);
    EXPECT_EQ(port->GetOpenCount(), 2);
    EXPECT_EQ(zapisy.front().baud, 9600);
}

// Both attempts to open fail, so nothing is written and the default model comes back with the port
// error flag set.
TEST_F(Rozpoznawanie, APortThatWillNotOpenIsTriedTwice) {
    port->SetOpenable(false);
    std::shared_ptr<TZorv_v2> model = Rozpoznaj();
    EXPECT_TRUE(inicjalizator.CzyBladPortu());
    EXPECT_FALSE(inicjalizator.CzyRozpoznano());
    EXPECT_EQ(port->GetOpenCount(), 2);
    EXPECT_GE(port->GetCloseCount(), 1);
    EXPECT_TRUE(zapisy.empty());
    EXPECT_TRUE(CzyDomyslny(*model));
}

// Fourteen info bytes make a 19-byte frame. That is one short of another device, so recognition
// goes on to the second probe.
TEST_F(Rozpoznawanie, NineteenBytesFromAddressAAAreNoDevice) {
    sim.SetRole(Role::OtherDevice);
    sim.OtherDeviceInfo().resize(14);  // a frame of 19 bytes
    Rozpoznaj();
    EXPECT_FALSE(inicjalizator.CzyInneUrzadzenie());
    EXPECT_EQ(zapisy.size(), 6u) << "the second probe was tried";
}

// Fifteen info bytes make the 20-byte frame, which stops recognition after the first probe's three
// writes.
TEST_F(Rozpoznawanie, TwentyBytesFromAddressAAAreAnotherDevice) {
    sim.SetRole(Role::OtherDevice);
    sim.OtherDeviceInfo().resize(15);
    Rozpoznaj();
    EXPECT_TRUE(inicjalizator.CzyInneUrzadzenie());
    EXPECT_EQ(zapisy.size(), 3u);
}

// ---- Aborts

struct Przerwanie {
    const char* name;
    // Every row uses the operating controller, made silent in the test so no reply ends
    // recognition before the abort.
    Role role;
    unsigned poMs;         // an abort this long after recognition began (0: none by time)
    bool przyZmianieBaud;  // an abort when the port switches to 57600
    bool portOtwarty;      // afterwards
    size_t zapisy;         // probe writes made
};

// Runs recognition with an abort arranged by time or at the switch of rate, for each row below.
class Przerwania : public Rozpoznawanie, public testing::WithParamInterface<Przerwanie> {};

TEST_P(Przerwania, AnAbortEndsAtTheNextCheckWithTheDefaultModel) {
    const Przerwanie& c = GetParam();
    sim.SetRole(c.role);
    if (c.role == Role::Controller) sim.SetSilent(true);
    // The timer fires `poMs` after it is armed and disables itself, so the abort comes once.
    platform::TTimer timer(c.poMs);
    timer.OnTimer = [&] {
        timer.SetEnabled(false);
        inicjalizator.PrzerwijRozpoznawanie();
    };
    // A zero time arms nothing, leaving only the abort at the switch of rate.
    if (c.poMs) timer.SetEnabled(true);
    // The hook ignores the switch to 9600 and aborts only on the switch to 57600.
    if (c.przyZmianieBaud)
        port->onBaud = [&](int baud) {
            if (baud == 57600) inicjalizator.PrzerwijRozpoznawanie();
        };

    std::shared_ptr<TZorv_v2> model = Rozpoznaj();
    EXPECT_TRUE(inicjalizator.CzyPrzerwano());
    EXPECT_FALSE(inicjalizator.CzyRozpoznawanieTrwa());
    EXPECT_FALSE(inicjalizator.CzyRozpoznano());
    EXPECT_TRUE(CzyDomyslny(*model));
    EXPECT_EQ(port->IsOpen(), c.portOtwarty);
    EXPECT_EQ(zapisy.size(), c.zapisy);
}

// Only the abort at the switch to 57600 leaves the port open. At 900 ms the second probe's three
// writes have already gone out.
INSTANTIATE_TEST_SUITE_P(
    Kontrole, Przerwania,
    testing::Values(
        // The port takes a moment to open (the engine's own quiet gap): the first write is at 0.
        Przerwanie{"DuringTheProbePauses", Role::Controller, 60, false, false, 3},
        Przerwanie{"WhileTheListenersWait", Role::Controller, 300, false, false, 3},
        Przerwanie{"AtTheSwitchTo57600", Role::Controller, 0, true, true, 3},
        Przerwanie{"WhileTheSecondListenerWaits", Role::Controller, 900, false, false, 6}),
    [](const testing::TestParamInfo<Przerwanie>& param_info) { return param_info.param.name; });

// Starting recognition clears an abort requested beforehand, so it runs to the end.
TEST_F(Rozpoznawanie, AnAbortBeforeRecognitionIsForgottenWhenItStarts) {
    inicjalizator.PrzerwijRozpoznawanie();
    Rozpoznaj();
    EXPECT_FALSE(inicjalizator.CzyPrzerwano());
    EXPECT_TRUE(inicjalizator.CzyRozpoznano());
}

// ---- The running flag

TEST_F(Rozpoznawanie, ASecondRecognitionWhileOneRunsIsRefused) {
    std::vector<std::string> refused;
    // Fires 100 ms in, while recognition is still waiting. The nested call must throw and leave
    // the running recognition untouched.
    platform::TTimer timer(100);
    timer.OnTimer = [&] {
        timer.SetEnabled(false);
        EXPECT_TRUE(inicjalizator.CzyRozpoznawanieTrwa());
        try {
            inicjalizator.RozpoznajSterownik(port);
        } catch (const EZorvBlad& e) {
            refused.push_back(e.what());
        }
    };
    timer.SetEnabled(true);
    Rozpoznaj();
    EXPECT_EQ(refused, std::vector<std::string>{"Abort last recognise first."});
    EXPECT_TRUE(inicjalizator.CzyRozpoznano()) << "the running one went on";
}

// The responder throws out of the write. The exception leaves the recogniser, yet the running flag
// is cleared, so the next call is accepted and succeeds.
TEST_F(Rozpoznawanie, AFaultInsideRecognitionLeavesItNotRunning) {
    bool fault = true;
    port->SetResponder([&](ScriptedPort& p, const Bytes& written) {
        if (fault) throw std::runtime_error("line gone");
        sim.Receive(written);
        p.Queue(sim.TakeOutput());
    });
    EXPECT_THROW(Rozpoznaj(), std::runtime_error);
    EXPECT_FALSE(inicjalizator.CzyRozpoznawanieTrwa());
    fault = false;
    Rozpoznaj();
    EXPECT_TRUE(inicjalizator.CzyRozpoznano());
}

// A null port is reported as a port error, and the default model comes back.
TEST_F(Rozpoznawanie, AnEmptyPortIsAPortError) {
    std::shared_ptr<TZorv_v2> model = inicjalizator.RozpoznajSterownik(nullptr);
    EXPECT_TRUE(inicjalizator.CzyBladPortu());
    EXPECT_TRUE(CzyDomyslny(*model));
}

// Three recognitions in a row: a shorter-image generation 11, then 10.4, then a longer-image
// generation 11. The third must clear the 10.4 flag and build generation 11 without the variant.
TEST_F(Rozpoznawanie, FlagsOfTheLastRecognitionDoNotCarryOver) {
    zastepcy.Podlacz(inicjalizator, 10);
    zastepcy.Podlacz(inicjalizator, 11);
    sim.SetShorterImage(true);  // board version 2: byte 15 of the answer marks the generation-11 variant
    sim.SetFirmwareVersion(11, 0);
    // Byte 11 of the image is the board version; 2 here selects the shorter image.
    ASSERT_EQ(sim.Image()[11], 2);
    Rozpoznaj();
    ASSERT_TRUE(inicjalizator.CzyRozpoznano());
    sim.SetFirmwareVersion(10, 4);
    Rozpoznaj();
    ASSERT_TRUE(inicjalizator.CzyWyjatekGeneracji10());

    sim.SetShorterImage(false);
    sim.SetFirmwareVersion(11, 0);
    ASSERT_EQ(sim.Image()[11], 0);
    Rozpoznaj();
    EXPECT_FALSE(inicjalizator.CzyWyjatekGeneracji10());
    ASSERT_TRUE(inicjalizator.CzyRozpoznano());
    std::vector<bool> wariantyGeneracji11;
    // Only calls with a port come from recognition; default and offline models are built without
    // one.
    for (const auto& w : Zastepcy::wywolania)
        if (w.generacja == 11 && w.zPortem) wariantyGeneracji11.push_back(w.wariant);
    EXPECT_EQ(wariantyGeneracji11, (std::vector<bool>{true, false}));
}

// Whether the answers to all three writes of the probe came in: only then has the line nothing
// more of the probe on its way, and the application need not wait for it to fall silent.
struct Powtorzenia {
    const char* name;
    int odpowiedziNaZapisy;  // how many of the probe's writes the controller answers
    // Whether the flag is expected set afterwards.
    bool odebrane;
};

class PowtorzoneOdpowiedzi : public Rozpoznawanie, public testing::WithParamInterface<Powtorzenia> {};

TEST_P(PowtorzoneOdpowiedzi, AreReportedAllInOnlyWhenEveryWriteWasAnswered) {
    // On the wire each image takes about a second: the answers to the later writes come after
    // the listeners for the other replies have given up (their first byte is due 0.7 s on).
    constexpr unsigned kPoNasluchu = 720;
    // Counts every write, including the probes of the second recognition below.
    int zapisySondy = 0;
    port->SetResponder([&](ScriptedPort& p, const Bytes& written) {
        sim.Receive(written);
        const Bytes odpowiedz = sim.TakeOutput();
        // The reply is taken from the simulator even when withheld, so it cannot pile up into the
        // output for a later write.
        if (++zapisySondy > GetParam().odpowiedziNaZapisy) return;
        // The first answer comes at once and ends recognition. Later answers come 720 ms on, after
        // the listeners have given up.
        if (zapisySondy == 1)
            p.Queue(odpowiedz);
        else
            p.QueueAfter(kPoNasluchu, odpowiedz);
    });
    Rozpoznaj();
    ASSERT_TRUE(inicjalizator.CzyRozpoznano());
    EXPECT_EQ(inicjalizator.CzyPowtorzoneOdpowiedziOdebrane(), GetParam().odebrane);

    // A silent second run must clear the flag the first run may have set.
    sim.SetSilent(true);
    Rozpoznaj();
    EXPECT_FALSE(inicjalizator.CzyPowtorzoneOdpowiedziOdebrane()) << "nothing carries over";
}

INSTANTIATE_TEST_SUITE_P(Wiersze, PowtorzoneOdpowiedzi,
                         testing::Values(Powtorzenia{"EveryWriteAnswered", 3, true},
                                         Powtorzenia{"AWriteMissed", 2, false},
                                         Powtorzenia{"OnlyTheFirstAnswered", 1, false}),
                         [](const testing::TestParamInfo<Powtorzenia>& i) { return std::string(i.param.name); });

// ---- Decoding and the factory

TEST_F(Rozpoznawanie, DecodingTakesVersionModelTypeAndBoard) {
    // Image bytes 0 and 1 carry the version, byte 9 the model, byte 10 the type and byte 11 the
    // board.
    sim.SetFirmwareVersion(7, 9);
    sim.Image()[9] = 6;
    sim.Image()[10] = 1;
    sim.Image()[11] = 10;
    // Four header bytes, then the image, then one checksum byte.
    Bytes answer = {0xF0, 0x04, 0x02, 0x0C};
    answer.insert(answer.end(), sim.Image().begin(), sim.Image().end());
    answer.push_back(0);  // the checksum is not looked at

    // Decoding writes only the fields it reads; preset fields such as the year must survive.
    TInfoOFirmware info;
    info.WykonanieIloscCylindrow = 6;
    info.Rok = 2001;
    ASSERT_TRUE(inicjalizator.DekodujInfoOFirmware(answer, &info));
    EXPECT_EQ(info.MajorFirmwareVersion, 7);
    EXPECT_EQ(info.MinorFirmwareVersion, 9);
    EXPECT_EQ(info.ModelSterownika, 6);
    EXPECT_EQ(info.TypSterownika, 1);
    EXPECT_EQ(info.WersjaPlytki, 10);
    EXPECT_EQ(info.WykonanieIloscCylindrow, 6) << "the other fields stay";
    EXPECT_EQ(info.Rok, 2001);

    // 0x08 in byte 3 is not an information-area answer, so decoding refuses it.
    answer[3] = 0x08;
    EXPECT_FALSE(inicjalizator.DekodujInfoOFirmware(answer, &info)) << "not an information-area answer";
    answer[3] = 0x0C;
    // Major version 12 makes decoding return false and set the newer-controller flag, yet the
    // version is still stored.
    answer[4] = 12;
    EXPECT_FALSE(inicjalizator.DekodujInfoOFirmware(answer, &info));
    EXPECT_TRUE(inicjalizator.CzySterownikNowszy());
    EXPECT_EQ(info.MajorFirmwareVersion, 12);

    // Ten bytes hold only six image bytes, so byte 9, the model, is missing and reads as 0.
    Bytes shortAnswer(answer.begin(), answer.begin() + 10);  // missing bytes count as 0
    shortAnswer[4] = 2;
    EXPECT_TRUE(inicjalizator.DekodujInfoOFirmware(shortAnswer, &info));
    EXPECT_EQ(info.ModelSterownika, 0);
}

// The factory builds only plugged generations: 2 and 5 here. Generation 11 still counts as
// supported and as the highest, though it is not plugged in this test.
TEST_F(Rozpoznawanie, TheFactoryBuildsWhatIsPluggedIn) {
    zastepcy.Podlacz(inicjalizator, 5);
    for (int generacja : {-1, 0, 1, 2, 3, 5, 11, 12}) {
        SCOPED_TRACE(generacja);
        TInfoOFirmware info;
        info.MajorFirmwareVersion = generacja;
        std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModel(info, port, false);
        EXPECT_EQ(model != nullptr, generacja == 2 || generacja == 5);
        if (model) {
            EXPECT_EQ(model->GetPort(), port);
        }
    }
    EXPECT_TRUE(inicjalizator.CzyGeneracjaObslugiwana(11));
    EXPECT_FALSE(inicjalizator.CzyGeneracjaObslugiwana(12));
    EXPECT_EQ(inicjalizator.PobierzMaxGeneracje(), 11);
}

// With only generation 2 plugged, the default is built by `Druga`, which records no call. After
// plugging 7 and 11, both the default and the offline model come from generation 11, with no
// variant and no port.
TEST_F(Rozpoznawanie, DefaultAndOfflineModelsAreOfTheNewestGenerationPluggedIn) {
    std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModelDomyslny();
    EXPECT_TRUE(CzyDomyslny(*model));
    EXPECT_TRUE(Zastepcy::wywolania.empty()) << "generation 2 while nothing else is plugged in";

    zastepcy.Podlacz(inicjalizator, 7);
    zastepcy.Podlacz(inicjalizator, 11);
    model = inicjalizator.UtworzModelDomyslny();
    EXPECT_TRUE(CzyDomyslny(*model));
    model = inicjalizator.UtworzModelOffline();
    EXPECT_EQ(model->GetPort(), nullptr);
    ASSERT_EQ(Zastepcy::wywolania.size(), 2u);
    for (const auto& w : Zastepcy::wywolania) {
        EXPECT_EQ(w.generacja, 11);
        EXPECT_FALSE(w.wariant);
        EXPECT_FALSE(w.zPortem);
    }
}

}  // namespace
