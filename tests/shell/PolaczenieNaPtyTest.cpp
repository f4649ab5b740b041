// The application controller with the program's recogniser and the real RS232 port, against the
// simulated controller on a pseudo-terminal: the kernel's tty layer in between, real time, the
// application's own timers. The controller runs on a thread of its own. The checks count what
// happened, never how fast: the waits only cap a hang. The connection's speed is the figure of
// bench/polaczenie.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/Zorv_v2.h"
#include "platform/Clock.h"
#include "shell/AplikacjaTestKit.h"
#include "shell/KontrolerAplikacji.h"
#include "simulator/PtyController.h"
#include "simulator/PtyPumpThread.h"
#include "simulator/SimulatedControllerV2.h"

namespace {

using apptest::Log;

class SterownikNaPty {
public:
    explicit SterownikNaPty(unsigned baud) : pty_(Przygotuj(sim_, baud)) {}
    const std::string& Sciezka() const { return pty_.SlavePath(); }
    // The controller neither hears nor answers from now on (the cable pulled).
    void Milcz() { milcz_ = true; }
    // An answer was still going out at the controller's last pass.
    bool Wysyla() const { return wysyla_; }

private:
    static testsupport::SimulatedControllerV2& Przygotuj(testsupport::SimulatedControllerV2& sim, unsigned baud) {
        sim.SetBaudRate(baud);
        return sim;
    }
    // On the pump's thread, where the controller may be touched.
    void PrzedPrzebiegiem() {
        if (milcz_ && !sim_milczy_) {
            sim_.SetSilent(true);
            sim_milczy_ = true;
        }
        wysyla_ = sim_.IsSending();
    }
    testsupport::SimulatedControllerV2 sim_;
    testsupport::PtyController pty_;
    std::atomic<bool> milcz_{false};
    std::atomic<bool> wysyla_{false};
    bool sim_milczy_ = false;
    testsupport::PtyPumpThread pompa_{pty_, 1, [this] { PrzedPrzebiegiem(); }};
};

// Generation 2's live-data request on the wire, and the length of its answer (68 data bytes
// in a frame of five).
bool CzyOdczytBiezacych(const unsigned char* data, int ile) {
    return ile == 4 && data[0] == 0xF0 && data[1] == 0x01 && data[2] == 0x01;
}
constexpr size_t kOdpowiedzBiezacych = 73;

// The RS232 port, noting for each live-data request it writes what had happened by then: the
// refresh timer's ticks, the bytes taken off the line, whether any byte still waited to be read
// or the controller was still sending.
class PortPodgladany : public TCommPort_RS232 {
public:
    struct Zapytanie {
        int tykniecia;
        size_t odebrane;
        bool liniaPusta;
        bool sterownikWysylal;
    };
    int Write(const unsigned char* data, int ile) override {
        if (CzyOdczytBiezacych(data, ile))
            zapytania.push_back({tykniecia, odebrane, GetReceiveBuffer().empty() && BytesAvailable() <= 0,
                                 sterownikWysyla && sterownikWysyla()});
        return TCommPort_RS232::Write(data, ile);
    }
    int Read(unsigned char* bufor, int ile) override {
        const int n = TCommPort_RS232::Read(bufor, ile);
        if (n > 0) odebrane += static_cast<size_t>(n);
        return n;
    }

    std::function<bool()> sterownikWysyla;
    int tykniecia = 0;
    size_t odebrane = 0;
    std::vector<Zapytanie> zapytania;
};

// Only caps a hang: what the tests wait for does happen, however late the test gets the processor.
constexpr unsigned kNajdluzej = 60000;

// The RS232 port with a device list of the test's choosing.
class PortZLista : public TCommPort_RS232 {
public:
    std::vector<std::string> nazwy;
    std::vector<std::string> GetPortNames() override { return nazwy; }
    std::vector<std::string> GetPortDescriptions() override { return std::vector<std::string>(nazwy.size()); }
};

struct Aplikacja {
    explicit Aplikacja(std::shared_ptr<TCommPort_RS232> port) : rs(std::move(port)) {
        TSkladnikiKontrolera s;
        s.portRS232 = rs;
        s.portFTDI = std::make_shared<apptest::PortFTDITestowy>();
        app = std::make_unique<TKontrolerAplikacji>(std::move(s));
        auto m = std::make_unique<apptest::FakeMarka>(&log);
        marka = m.get();
        marka->naPrzekazanie = [this](std::shared_ptr<TAVirtualZorv>) { stany.push_back(app->GetStan()); };
        app->SetKontrolerMarki(std::move(m));
        dialog.Presenter().whileOpen = [this] { log.push_back("msg:" + dialog.Shown().back().text); };
        app->OnConnecting.Add(this, &Aplikacja::Laczenie);
        app->OnConnected.Add(this, &Aplikacja::Polaczono);
        app->OnDisconnected.Add(this, &Aplikacja::Rozlaczono);
    }
    void Laczenie() {
        log.push_back("OnConnecting");
        stany.push_back(app->GetStan());
    }
    void Polaczono() { log.push_back("OnConnected"); }
    void Rozlaczono() { log.push_back("OnDisconnected"); }
    // The refresh timer's ticks are counted on the port, the program's own handler still run.
    void LiczTykniecia(PortPodgladany& port) {
        auto& timer = const_cast<platform::TTimer&>(app->GetTimerOdswiezania());
        timer.OnTimer = [&port, wlasny = timer.OnTimer] {
            ++port.tykniecia;
            wlasny();
        };
    }

    // Lets the program run on its timers until the condition holds or the time is up.
    bool Czekaj(const std::function<bool()>& warunek, unsigned ms, unsigned krok = 1) {
        const uint32_t koniec = platform::GetTickCount() + ms;
        while (!warunek()) {
            if (platform::TickReached(platform::GetTickCount(), koniec)) return false;
            if (krok <= 1) {
                platform::Sleep(1);
            } else {
                // A busy window: the event loop gets a turn only now and then.
                std::this_thread::sleep_for(std::chrono::milliseconds(krok));
                platform::ProcessMessages();
            }
        }
        return true;
    }

    testsupport::ScopedRecordingDialog dialog;
    Log log;
    std::vector<int> stany;
    std::shared_ptr<TCommPort_RS232> rs;
    apptest::FakeMarka* marka = nullptr;
    std::unique_ptr<TKontrolerAplikacji> app;
};

TEST(PolaczenieNaPty, ConnectRecognisesTheControllerAndLiveReadsFollow) {
    SterownikNaPty sterownik(0);
    auto port = std::make_shared<PortPodgladany>();
    port->SetPortName(sterownik.Sciezka());
    Aplikacja a(port);
    a.app->Polacz();
    a.app->Process();
    EXPECT_EQ(a.stany, (std::vector<int>{TKontrolerAplikacji::StanRozpoznawanie, TKontrolerAplikacji::StanOcena}));
    EXPECT_EQ(a.app->GetStan(), TKontrolerAplikacji::StanPraca);
    EXPECT_EQ(a.log, (Log{"OnConnecting", "OnConnected"}));
    auto model = std::dynamic_pointer_cast<TZorv_v2>(a.marka->model);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->IsConnected());
    EXPECT_EQ(model->Skalar(1)->GetValue(), 2) << "the generation-2 model";

    // The live reads keep coming, ten a second: each on a refresh tick of its own, each once
    // the previous one's answer is in, and every answer decoded.
    const platform::TTimer& odswiezanie = a.app->GetTimerOdswiezania();
    EXPECT_TRUE(odswiezanie.GetEnabled());
    EXPECT_EQ(odswiezanie.GetInterval(), 100u);
    a.LiczTykniecia(*port);
    constexpr size_t kOdczytow = 20;
    ASSERT_TRUE(
        a.Czekaj([&] { return port->zapytania.size() > kOdczytow && a.marka->noweDane >= int(kOdczytow); }, kNajdluzej))
        << port->zapytania.size() << " live requests, " << a.marka->noweDane << " decoded";
    const auto& z = port->zapytania;
    EXPECT_GE(z[0].tykniecia, 1) << "the first live read went before the refresh timer ticked";
    for (size_t i = 1; i <= kOdczytow; ++i) {
        EXPECT_GT(z[i].tykniecia, z[i - 1].tykniecia)
            << "live reads " << i - 1 << " and " << i << " on one refresh tick";
        EXPECT_EQ(z[i].odebrane - z[i - 1].odebrane, kOdpowiedzBiezacych)
            << "live read " << i << " did not follow the whole answer to the one before";
    }
    EXPECT_TRUE(a.dialog.Shown().empty());
}

TEST(PolaczenieNaPty, AControllerFallingSilentIsReportedAndTheMachineGoesBackToRun) {
    SterownikNaPty sterownik(0);
    auto port = std::make_shared<TCommPort_RS232>();
    port->SetPortName(sterownik.Sciezka());
    Aplikacja a(port);
    a.app->Polacz();
    a.app->Process();
    ASSERT_TRUE(a.Czekaj([&] { return a.marka->noweDane > 0; }, kNajdluzej));
    a.log.clear();
    sterownik.Milcz();
    ASSERT_TRUE(a.Czekaj([&] { return !a.dialog.Shown().empty(); }, kNajdluzej));
    EXPECT_EQ(a.dialog.Shown()[0].text, "801");
    ASSERT_TRUE(a.Czekaj([&] { return a.log.size() >= 3; }, kNajdluzej));
    EXPECT_EQ(a.log, (Log{"OnDisconnected", "msg:801", "OnDisconnected"}));
    EXPECT_EQ(a.app->GetStan(), TKontrolerAplikacji::StanPraca);
    EXPECT_FALSE(a.app->GetVirtualZorv()->IsConnected());
}

TEST(PolaczenieNaPty, TheSearchFindsTheControllerBehindADeviceList) {
    SterownikNaPty sterownik(0);
    auto port = std::make_shared<PortZLista>();
    port->nazwy = {"/dev/zorv-no-such-port", sterownik.Sciezka()};
    Aplikacja a(port);
    a.app->AutoWyszukiwanie();
    a.app->Process();
    EXPECT_EQ(a.app->GetStan(), TKontrolerAplikacji::StanOcena);
    EXPECT_EQ(a.app->GetNazwaPortu(), sterownik.Sciezka());
    ASSERT_TRUE(a.Czekaj([&] { return a.app->GetStan() == TKontrolerAplikacji::StanPraca && a.marka->noweDane > 0; },
                         kNajdluzej));
    EXPECT_TRUE(a.app->GetVirtualZorv()->IsConnected());
    EXPECT_TRUE(a.dialog.Shown().empty());
}

// The controller answers all three probes at the line's pace; the program's event loop gets a
// turn only every 15 ms. The replies to the later probes must not hold up the live data: they
// are off the line before the first live request goes, so that request's answer is the next
// thing read and is not waited for behind them.
TEST(PolaczenieNaPty, RepliesToTheRepeatedProbesDoNotHoldUpTheLiveData) {
    SterownikNaPty sterownik(9600);
    auto port = std::make_shared<PortPodgladany>();
    port->SetPortName(sterownik.Sciezka());
    port->sterownikWysyla = [&] { return sterownik.Wysyla(); };
    Aplikacja a(port);
    a.app->Polacz();
    a.app->Process();
    ASSERT_EQ(a.app->GetStan(), TKontrolerAplikacji::StanPraca);
    EXPECT_TRUE(a.app->GetCommPort()->GetReceiveBuffer().empty());
    const size_t poPrzejeciu = port->odebrane;
    const auto& z = port->zapytania;
    ASSERT_TRUE(a.Czekaj([&] { return !z.empty(); }, kNajdluzej, 15)) << "no live read went";
    EXPECT_FALSE(z[0].sterownikWysylal) << "the controller was still answering the probes";
    EXPECT_TRUE(z[0].liniaPusta) << "probe replies were still waiting when the first live read went";
    EXPECT_EQ(z[0].odebrane, poPrzejeciu) << "bytes came in after the hand-over and before the first live read";
    // A lost link ends the wait too: it is what replies left in the way bring.
    ASSERT_TRUE(a.Czekaj([&] { return (z.size() >= 2 && a.marka->noweDane > 0) || !a.dialog.Shown().empty(); },
                         kNajdluzej, 15));
    EXPECT_TRUE(a.dialog.Shown().empty()) << a.dialog.Shown()[0].text;
    ASSERT_GE(z.size(), 2u);
    EXPECT_EQ(z[1].odebrane - z[0].odebrane, kOdpowiedzBiezacych)
        << "more than the first live answer was read before the second live read";
    EXPECT_TRUE(a.app->GetVirtualZorv()->IsConnected());
}

}  // namespace
