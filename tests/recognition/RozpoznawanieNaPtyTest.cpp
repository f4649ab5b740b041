// Recognition through the real serial port on a pseudo-terminal, with the simulated controller
// on the other side: the kernel's tty layer in between, real time. The controller runs on a
// thread of its own, as it would in a device of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <thread>

#include "core/VirtualZorvScalarParam.h"
#include "recognition/InicjalizatorWersji.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "generations/v4/Zorv_v4.h"
#include "generations/v5/Zorv_v5.h"
#include "generations/v6/Zorv_v6.h"
#include "core/VZPar_template3DMap.h"
#include "generations/v7/Zorv_v7.h"
#include "generations/v8/Zorv_v8.h"
#include "generations/v11/PakietyV11.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v9/Zorv_v9.h"
#include "generations/v10/Zorv_v10.h"
#include "core/VZPar_templateStringParams.h"
#include "link/CommPort_RS232.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "obd/OBD_PID.h"
#include "platform/Clock.h"
#include "simulator/PtyController.h"
#include "simulator/PtyPumpThread.h"
#include "simulator/SimulatedControllerV2.h"
#include "support/EventCounter.h"

namespace {

// The loader reports firmware 10.2 and later while no operating firmware runs: a simulated
// generation 10 runs 10.1.
int MinorDla(int generacja) { return generacja == 10 ? 1 : 3; }

class SterownikNaPty {
public:
    // krotszyObraz: a generation-11 controller with the shorter settings image.
    // baud: answers paced as on the wire at that rate; 0, at once.
    explicit SterownikNaPty(unsigned char generacja, bool krotszyObraz = false, unsigned baud = 0)
        : pty_(Przygotuj(sim_, generacja, krotszyObraz, baud)) {}
    void Zatrzymaj() { pompa_.Stop(); }
    const std::string& Sciezka() const { return pty_.SlavePath(); }
    // Only once the thread has stopped.
    testsupport::SimulatedControllerV2& Sim() { return sim_; }

private:
    static testsupport::SimulatedControllerV2& Przygotuj(testsupport::SimulatedControllerV2& sim, unsigned char generacja,
                                                         bool krotszyObraz, unsigned baud) {
        sim.SetBaudRate(baud);
        sim.SetShorterImage(krotszyObraz);
        sim.SetFirmwareVersion(generacja, static_cast<unsigned char>(MinorDla(generacja)));
        // Engine speed 1234 rpm: the hundreds and the rest, high byte first.
        sim.LiveData()[38] = 12;
        sim.LiveData()[39] = 34;
        if (generacja == 11) {
            // Errors waiting: the gas pressure sensor's bit, a valid freeze frame at 3000 rpm.
            sim.FreezeFrame()[1] = 0x10;
            sim.FreezeFrame()[45] = 0x01;
            sim.FreezeFrame()[79] = 0x1E;
        }
        return sim;
    }
    testsupport::SimulatedControllerV2 sim_;
    testsupport::PtyController pty_;
    testsupport::PtyPumpThread pompa_{pty_};
};

double Wartosc(TZorv_v2& model, int numer) {
    TVirtualZorvScalarParam* parametr = model.Skalar(numer);
    parametr->Decode();
    return parametr->GetValue();
}

// Runs the model, asking for live data as the application does, until the first frame is
// decoded or the link gives the controller up by its own time-outs. The link judges whether
// the controller answers, not a deadline of the test's: a test process short of the processor
// on a busy machine only waits longer. A live read has no second attempt, so one that a
// starved controller thread answered too late is followed by the next, as the application's
// refresh sends one after another; a single read left the link with nothing to carry until
// its watchdog gave the controller up. The cap keeps a test that would hang from waiting for
// CTest's time-out.
void CzekajNaDaneBiezace(TZorv_v2& model) {
    constexpr uint32_t kNajdluzejMs = 60000;
    const uint32_t koniec = platform::GetTickCount() + kNajdluzejMs;
    while (!model.GetKontroler()->CzyNoweDane() && model.IsConnected() &&
           !platform::TickReached(platform::GetTickCount(), koniec)) {
        if (!model.GetKolejkaDodatkowa()->HasWork()) model.OdswiezDaneBiezace();
        model.Process();
        platform::Sleep(1);
    }
}

// Runs the model, reading live data meanwhile as the application does (the traffic keeps the
// link through the waits of the OBD services), until the condition holds or the link gives the
// controller up; the cap as above. Tells whether the condition holds.
bool CzekajZDanymiBiezacymi(TZorv_v2& model, const std::function<bool()>& warunek) {
    constexpr uint32_t kNajdluzejMs = 60000;
    const uint32_t koniec = platform::GetTickCount() + kNajdluzejMs;
    while (!warunek() && model.IsConnected() && !platform::TickReached(platform::GetTickCount(), koniec)) {
        if (!model.GetKolejkaDodatkowa()->HasWork()) model.OdswiezDaneBiezace();
        model.Process();
        platform::Sleep(1);
    }
    return warunek();
}

// Runs the model until its queue has carried every packet, each answered or given up by the
// link's own time-outs and retries, or until the link gives the controller up; the cap as above.
void CzekajNaPustaKolejke(TZorv_v2& model) {
    constexpr uint32_t kNajdluzejMs = 60000;
    auto bezczynna = [&] { return model.GetKolejkaGlowna()->IsEmpty() && !model.GetKolejkaGlowna()->IsBusy(); };
    const uint32_t koniec = platform::GetTickCount() + kNajdluzejMs;
    while (!bezczynna() && model.IsConnected() && !platform::TickReached(platform::GetTickCount(), koniec)) {
        model.Process();
        platform::Sleep(1);
    }
}

// Generations 2 and 3 share the tables; generations 4 to 10 answer with their longer ones.
class RozpoznawanieNaPty : public ::testing::TestWithParam<int> {};

TEST_P(RozpoznawanieNaPty, TheModelOfTheGenerationIsBuiltAndReadsTheControllerOut) {
    const int generacja = GetParam();
    auto sterownik = std::make_unique<SterownikNaPty>(static_cast<unsigned char>(generacja));
    auto port = std::make_shared<TCommPort_RS232>();
    port->SetPortName(sterownik->Sciezka());
    TInicjalizatorWersji inicjalizator;

    std::shared_ptr<TZorv_v2> model = inicjalizator.RozpoznajSterownik(port);
    ASSERT_TRUE(inicjalizator.CzyRozpoznano());
    ASSERT_EQ(model->GetPort(), port);
    EXPECT_TRUE(model->IsConnected());
    EXPECT_TRUE(model->GetKontroler()->CzyPolaczenieNawiazane());
    EXPECT_EQ(inicjalizator.PobierzWartoscRozpoznania(), generacja);
    EXPECT_EQ(dynamic_cast<TZorv_v3*>(model.get()) != nullptr, generacja >= 3);
    EXPECT_EQ(dynamic_cast<TZorv_v4*>(model.get()) != nullptr, generacja >= 4);
    EXPECT_EQ(dynamic_cast<TZorv_v5*>(model.get()) != nullptr, generacja >= 5);
    EXPECT_EQ(dynamic_cast<TZorv_v6*>(model.get()) != nullptr, generacja >= 6);
    EXPECT_EQ(dynamic_cast<TZorv_v7*>(model.get()) != nullptr, generacja >= 7);
    EXPECT_EQ(dynamic_cast<TZorv_v8*>(model.get()) != nullptr, generacja >= 8);
    EXPECT_EQ(dynamic_cast<TZorv_v9*>(model.get()) != nullptr, generacja >= 9);
    EXPECT_EQ(dynamic_cast<TZorv_v10*>(model.get()) != nullptr, generacja >= 10);
    EXPECT_EQ(Wartosc(*model, 1), generacja) << "the model's own generation";

    // The first read-out: the memory image the controller answered the probe with.
    EXPECT_EQ(Wartosc(*model, 41), generacja);
    EXPECT_EQ(Wartosc(*model, 42), MinorDla(generacja));
    EXPECT_EQ(Wartosc(*model, 30), 3);
    EXPECT_EQ(Wartosc(*model, 56), 1);
    EXPECT_EQ(Wartosc(*model, 48), 4);
    // The settings bytes of the later generations, as the simulator sets them.
    if (generacja == 5) {
        EXPECT_EQ(model->Parametr(730)->GetByte(0), 5);
    }
    if (generacja >= 6) {
        EXPECT_EQ(model->Parametr(730)->GetByte(0), 3);
        EXPECT_EQ(model->Parametr(901)->GetByte(0), 0x66);
        EXPECT_EQ(model->Parametr(910)->GetByte(0), 0x80);
        EXPECT_EQ(model->Parametr(911)->GetByte(0), 0x80);
    }
    if (generacja >= 7) {
        EXPECT_EQ(model->Parametr(1320)->GetByte(0), 10);
        EXPECT_EQ(model->Parametr(1355)->GetByte(0), 5);
        EXPECT_EQ(Wartosc(*model, 1232), 1);
    }
    if (generacja >= 9) {
        // The read-out asked for the highest injector type (30 in the simulator) before it
        // returned: types 31 and up are gone from the list, 30 stays.
        EXPECT_EQ(Wartosc(*model, 2301), 30);
        std::vector<unsigned char> kody;
        std::vector<double> wartosci;
        dynamic_cast<TVZPar_template1ByteCustomParam*>(model->Parametr(112))->GetCodes(kody, wartosci);
        ASSERT_FALSE(kody.empty());
        EXPECT_EQ(*std::max_element(kody.begin(), kody.end()), 30);
    }
    if (generacja >= 8) {
        // Generation 8's own layout from settings byte 1054 on.
        EXPECT_EQ(model->Parametr(823)->GetByte(0), 0x33);
        EXPECT_EQ(Wartosc(*model, 1402), 70);
        EXPECT_EQ(model->Parametr(2200)->GetByte(0), 50);
        EXPECT_EQ(Wartosc(*model, 2202), 4000);
        EXPECT_NEAR(Wartosc(*model, 194), 0.35, 1e-9);
        EXPECT_EQ(Wartosc(*model, 825), 1);
        EXPECT_EQ(Wartosc(*model, 1400), 1);
        EXPECT_EQ(Wartosc(*model, 2205), 0);
        EXPECT_NEAR(Wartosc(*model, 1217), 0.2, 1e-9);
    }

    // And the link goes on: live data come in over the same port and are decoded.
    CzekajNaDaneBiezace(*model);
    EXPECT_TRUE(model->GetKontroler()->CzyNoweDane());
    EXPECT_TRUE(model->IsConnected());
    sterownik.reset();  // the controller stops before anything else goes
    EXPECT_EQ(Wartosc(*model, 1030), 1234) << "live data decoded";
    if (generacja >= 4) {
        // The simulated car: OBD active, two stored codes, trims 140 and 120, 850 rpm.
        EXPECT_EQ(Wartosc(*model, 680), 1);
        EXPECT_EQ(Wartosc(*model, 651), 2);
        EXPECT_EQ(Wartosc(*model, 655), 850);
        EXPECT_EQ(model->Parametr(665)->GetByte(0), 131);
    }
    if (auto* v7 = dynamic_cast<TZorv_v7*>(model.get())) {
        // The first frames' blocks of both 3D maps, learnt as they were reported.
        TVZPar_template3DMap* gaz = v7->MapaGazu3D();
        gaz->Decode();
        EXPECT_TRUE(gaz->IsCellValid(0));
        EXPECT_NEAR(gaz->GetCellValue(0), 4.4, 1e-9);
    }
    if (generacja >= 8) {
        // The gas pressure sensor's error bit reads clear of error (raw 1) in the live frame.
        EXPECT_EQ(model->Parametr(1513)->GetBit(0), 1);
    }
}

// The OBD adapter's services end to end: the recognised generation-4 model reaches the car
// through the controller's relay, over the real port.
TEST(RozpoznawanieNaPtyOBD, CodesAreReadAndClearedAndTheFreezeFrameIsReadThroughTheRelay) {
    auto sterownik = std::make_unique<SterownikNaPty>(4);
    auto port = std::make_shared<TCommPort_RS232>();
    port->SetPortName(sterownik->Sciezka());
    TInicjalizatorWersji inicjalizator;
    std::shared_ptr<TZorv_v2> model = inicjalizator.RozpoznajSterownik(port);
    ASSERT_TRUE(inicjalizator.CzyRozpoznano());
    auto* v4 = dynamic_cast<TZorv_v4*>(model.get());
    ASSERT_NE(v4, nullptr);
    TKontrolerZorv_v4* logika = v4->GetKontrolerV4();

    auto czekaj = [&](const std::function<bool()>& warunek) { return CzekajZDanymiBiezacymi(*model, warunek); };
    testsupport::EventCounter przebiegi;
    przebiegi.Watch(logika->OnBledyOBDOdczytane);

    logika->OdswiezBledyOBD();
    ASSERT_TRUE(czekaj([&] { return przebiegi.count == 1; }));
    std::vector<std::string> kody;
    ASSERT_TRUE(logika->PobierzBledyOBDZarejestrowane(kody));
    EXPECT_EQ(kody, (std::vector<std::string>{"P0133", "P0171"}));
    ASSERT_TRUE(logika->PobierzBledyOBDOczekujace(kody));
    EXPECT_EQ(kody, (std::vector<std::string>{"P0300"}));
    EXPECT_EQ(logika->PobierzIloscBledowOBD(), "02");

    logika->KasujBledyOBD();
    ASSERT_TRUE(czekaj([&] { return przebiegi.count == 2; }));
    ASSERT_TRUE(model->IsConnected());
    ASSERT_TRUE(logika->PobierzBledyOBDZarejestrowane(kody));
    EXPECT_TRUE(kody.empty());
    ASSERT_TRUE(logika->PobierzBledyOBDOczekujace(kody));
    EXPECT_TRUE(kody.empty());

    logika->OdczytajRamkeZamrozona();
    ASSERT_TRUE(czekaj([&] { return !logika->CzyTrwaOdczytRamkiZamrozonej(); }));
    ASSERT_TRUE(logika->CzyRamkaZamrozonaOdczytana());
    const auto& listy = logika->PobierzListyPID();
    ASSERT_FALSE(listy.empty());
    std::vector<int> pidy;
    for (const auto& opis : listy[0]) pidy.push_back(opis->PobierzPID());
    EXPECT_EQ(pidy, (std::vector<int>{0x01, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x13,
                                      0x15, 0x1C, 0x1F, 0x21}));
    for (size_t f = 1; f < listy.size(); ++f) EXPECT_TRUE(listy[f].empty()) << "frame " << f;
    // The car stored the frame at 2100 rpm, 60 km/h and 83 C.
    auto wartosc = [&](int pid) {
        for (const auto& opis : listy[0])
            if (opis->PobierzPID() == pid) {
                EXPECT_EQ(opis->PobierzNumerRamki(), 1);
                return opis->PobierzWartosc();
            }
        return -1.0;
    };
    EXPECT_EQ(wartosc(0x0C), 2100);
    EXPECT_EQ(wartosc(0x0D), 60);
    EXPECT_EQ(wartosc(0x05), 83);
    EXPECT_TRUE(model->IsConnected());
    sterownik.reset();
}

// Generation 11, in both image lengths: the recogniser's flag reaches the model, whose reads
// and settings write the controller takes at their lengths; the information area and the
// settings image behind it at 299 are decoded, then the 78-byte live frame, and the errors the
// frame asks for come with command 130.
class RozpoznawanieNaPtyV11 : public ::testing::TestWithParam<bool> {};

TEST_P(RozpoznawanieNaPtyV11, TheGeneration11ModelIsBuiltWithTheControllersImageLength) {
    const bool krotszy = GetParam();
    auto sterownik = std::make_unique<SterownikNaPty>(11, krotszy);
    auto port = std::make_shared<TCommPort_RS232>();
    port->SetPortName(sterownik->Sciezka());
    TInicjalizatorWersji inicjalizator;

    std::shared_ptr<TZorv_v2> model = inicjalizator.RozpoznajSterownik(port);
    ASSERT_TRUE(inicjalizator.CzyRozpoznano());
    EXPECT_EQ(inicjalizator.PobierzWartoscRozpoznania(), 11);
    auto* v11 = dynamic_cast<TZorv_v11*>(model.get());
    ASSERT_NE(v11, nullptr);
    EXPECT_EQ(v11->CzyKrotszyObrazUstawien(), krotszy);
    EXPECT_EQ(model->Pakiet(PakietV2::Pak_OdczytUstawien)->GetAnswerDataLength(), krotszy ? 1533 : 1534);
    EXPECT_EQ(Wartosc(*model, 1), 11);
    EXPECT_EQ(Wartosc(*model, 41), 11);
    EXPECT_EQ(Wartosc(*model, 42), 3);
    EXPECT_EQ(Wartosc(*model, 30), 3);
    EXPECT_EQ(Wartosc(*model, 56), 1);
    EXPECT_EQ(Wartosc(*model, 48), 4);
    // The settings image at 299: generation 7's bytes the simulator sets, and generation 11's.
    EXPECT_EQ(model->Parametr(730)->GetByte(0), 3);
    EXPECT_EQ(model->Parametr(1320)->GetByte(0), 10);
    EXPECT_EQ(model->Parametr(2240)->GetByte(0), 0x88);
    EXPECT_EQ(model->Parametr(2240)->GetByte(2), 0xFA);

    // The read-out after connecting, then the settings written back whole and read again.
    TVZTransmissionCombinedPacket_v2* zapis = model->Pakiet(PakietV2::Pak_ZapiszUstawienia);
    zapis->SetConfirmationGranted(true);
    testsupport::EventCounter zapisany;
    zapisany.Watch(zapis->OnSuccess);
    testsupport::EventCounter odczytany;
    odczytany.Watch(model->Pakiet(PakietV2::Pak_OdczytUstawien)->OnSuccess);
    zapis->Send();
    model->Pakiet(PakietV2::Pak_OdczytUstawien)->Send();
    CzekajNaPustaKolejke(*model);
    EXPECT_EQ(zapisany.count, 1);
    EXPECT_EQ(odczytany.count, 1);
    EXPECT_TRUE(model->IsConnected());

    // Live data, then the errors they ask for.
    CzekajNaDaneBiezace(*model);
    EXPECT_TRUE(model->GetKontroler()->CzyNoweDane());
    EXPECT_EQ(Wartosc(*model, 1030), 1234) << "live data decoded";
    EXPECT_EQ(Wartosc(*model, 680), 1) << "the OBD state four bytes earlier than in generation 7";
    EXPECT_EQ(Wartosc(*model, 655), 850);
    EXPECT_EQ(Wartosc(*model, 2247), 0) << "no errors waiting";
    TVZTransmissionCombinedPacket_v2* bledy = model->Pakiet(PakietV11::Pak_BledyIRamkaZamrozona_Odczyt);
    testsupport::EventCounter odczytane;
    odczytane.Watch(bledy->OnSuccess);
    bledy->Send();
    CzekajNaPustaKolejke(*model);
    EXPECT_EQ(odczytane.count, 1);
    EXPECT_EQ(model->Parametr(1513)->GetBit(0), 1) << "the gas pressure sensor's bit as the controller holds it";
    EXPECT_EQ(Wartosc(*model, 2990), 1) << "the freeze frame is valid";
    EXPECT_EQ(Wartosc(*model, 3030), 3000);
    sterownik->Zatrzymaj();
    const testsupport::SimulatedControllerV2& sim = sterownik->Sim();
    EXPECT_EQ(sim.GetCounters().unknown, 0u) << "every request the model sent has its length";
    EXPECT_EQ(sim.GetCounters().badChecksum, 0u);
    auto ile = [&](const char* nazwa) { return std::count(sim.Log().begin(), sim.Log().end(), std::string(nazwa)); };
    EXPECT_EQ(ile("Pak_ZapiszUstawienia"), 1);
    EXPECT_EQ(ile("Pak_OdczytUstawien"), 1);
}

// At the wire's 9600 baud the controller answers each of the probe's writes with its whole
// image, 1.6 s each for the largest ones: the model's first requests must not be lost behind
// the repeated answers, and the first live frame comes in.
class RozpoznawanieNaPtyPrzy9600 : public ::testing::TestWithParam<int> {};

TEST_P(RozpoznawanieNaPtyPrzy9600, TheControllerIsRecognisedAndItsLiveDataComeIn) {
    const int generacja = GetParam();
    auto sterownik = std::make_unique<SterownikNaPty>(static_cast<unsigned char>(generacja), false, 9600);
    auto port = std::make_shared<TCommPort_RS232>();
    port->SetPortName(sterownik->Sciezka());
    TInicjalizatorWersji inicjalizator;

    std::shared_ptr<TZorv_v2> model = inicjalizator.RozpoznajSterownik(port);
    ASSERT_TRUE(inicjalizator.CzyRozpoznano());
    EXPECT_EQ(inicjalizator.PobierzWartoscRozpoznania(), generacja);
    ASSERT_TRUE(model->IsConnected());
    EXPECT_EQ(Wartosc(*model, 41), generacja);
    if (generacja >= 9) {
        EXPECT_EQ(Wartosc(*model, 2301), 30) << "the read-out's own request was answered";
    }

    CzekajNaDaneBiezace(*model);
    EXPECT_TRUE(model->GetKontroler()->CzyNoweDane());
    EXPECT_TRUE(model->IsConnected());
    sterownik.reset();
    EXPECT_EQ(Wartosc(*model, 1030), 1234) << "live data decoded";
}

INSTANTIATE_TEST_SUITE_P(Generacje, RozpoznawanieNaPtyPrzy9600, ::testing::Values(2, 8, 11),
                         [](const auto& param_info) { return "Generation" + std::to_string(param_info.param); });

INSTANTIATE_TEST_SUITE_P(Obrazy, RozpoznawanieNaPtyV11, ::testing::Bool(),
                         [](const auto& param_info) { return param_info.param ? std::string("Shorter") : std::string("Longer"); });

INSTANTIATE_TEST_SUITE_P(Generacje, RozpoznawanieNaPty, ::testing::Values(2, 3, 4, 5, 6, 7, 8, 9, 10),
                         [](const auto& param_info) { return "Generation" + std::to_string(param_info.param); });

}  // namespace
