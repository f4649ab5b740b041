// Recognition through the real serial port on a pseudo-terminal, with the simulated controller
// on the other side: the kernel's tty layer in between, real time. The controller runs on a
// thread of its own, as it would in a device of its own.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "core/VirtualZorvScalarParam.h"
#include "recognition/InicjalizatorWersji.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/CommPort_RS232.h"
#include "platform/Clock.h"
#include "simulator/PtyController.h"
#include "simulator/SimulatedControllerV2.h"

namespace {

class SterownikNaPty {
public:
    SterownikNaPty() : pty_(sim_), watek_([this] {
          while (!stop_) {
              pty_.Wait(1);
              pty_.Pump();
          }
      }) {}
    ~SterownikNaPty() {
        stop_ = true;
        watek_.join();
    }
    const std::string& Sciezka() const { return pty_.SlavePath(); }
    // Only once the thread has stopped.
    testsupport::SimulatedControllerV2& Sim() { return sim_; }

private:
    testsupport::SimulatedControllerV2 sim_;
    testsupport::PtyController pty_;
    std::atomic<bool> stop_{false};
    std::thread watek_;
};

double Wartosc(TZorv_v2& model, int numer) {
    TVirtualZorvScalarParam* parametr = model.Skalar(numer);
    parametr->Decode();
    return parametr->GetValue();
}

TEST(RozpoznawanieNaPty, TheGeneration2ModelIsBuiltAndReadsTheControllerOut) {
    auto sterownik = std::make_unique<SterownikNaPty>();
    auto port = std::make_shared<TCommPort_RS232>();
    port->SetPortName(sterownik->Sciezka());
    TInicjalizatorWersji inicjalizator;

    std::shared_ptr<TZorv_v2> model = inicjalizator.RozpoznajSterownik(port);
    ASSERT_TRUE(inicjalizator.CzyRozpoznano());
    ASSERT_EQ(model->GetPort(), port);
    EXPECT_TRUE(model->IsConnected());
    EXPECT_TRUE(model->GetKontroler()->CzyPolaczenieNawiazane());
    EXPECT_EQ(inicjalizator.PobierzWartoscRozpoznania(), 2);

    // The first read-out: the memory image the controller answered the probe with.
    EXPECT_EQ(Wartosc(*model, 41), 2);
    EXPECT_EQ(Wartosc(*model, 42), 3);
    EXPECT_EQ(Wartosc(*model, 30), 3);
    EXPECT_EQ(Wartosc(*model, 56), 1);
    EXPECT_EQ(Wartosc(*model, 48), 4);

    // And the link goes on: live data come in over the same port.
    bool wyslano = false;
    const uint32_t koniec = platform::GetTickCount() + 3000;
    while (!model->GetKontroler()->CzyNoweDane() && !platform::TickReached(platform::GetTickCount(), koniec)) {
        if (!wyslano) wyslano = model->OdswiezDaneBiezace();
        model->Process();
        platform::Sleep(1);
    }
    EXPECT_TRUE(model->GetKontroler()->CzyNoweDane());
    EXPECT_TRUE(model->IsConnected());

    sterownik.reset();  // the controller stops before anything else goes
}

}  // namespace
