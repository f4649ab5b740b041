// The firmware transfer of the generation-2 controller logic against the simulated controller,
// which runs its loader once the transfer has asked for its identification: segments and their
// acknowledgements, attempts, progress, abort, the requests that are refused, and the check of
// a loader found on another port.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StanowiskoKontroleraV2.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/ExceptionReport.h"
#include "support/Hex.h"
#include "support/ScopedLang.h"
#include "support/ScriptedPort.h"
#include "simulator/SimulatedControllerV2.h"

using testsupport::Bytes;
using testsupport::ScriptedPort;
using testsupport::SimulatedControllerV2;

namespace {

// Application ticks, with the live-data read every fifth as the application paces it, so that
// an idle link stays alive.
void Tyknij(testsupport::StanowiskoKontroleraV2& s, int ile = 1) {
    for (int i = 0; i < ile; ++i) {
        if (i % 5 == 0) s.model->OdswiezDaneBiezace();
        s.Tyknij();
    }
}

Bytes Obraz(size_t segmenty, unsigned char ziarno = 1) {
    Bytes b(segmenty * 272);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 31 + ziarno + i / 272);
    return b;
}

class WysylanieFirmware : public ::testing::Test {
protected:
    void SetUp() override {
        s.sim.SetIdentificationStartsLoader(true);
        s.Polacz();
        s.DaneBiezace();  // the connection code the live data carry
        ASSERT_TRUE(s.model->IsConnected());
    }

    TKontrolerZorv_v2& logika() { return *s.logika; }

    void Rozpocznij(const Bytes& obraz) {
        logika().CzyAktualizacjaDozwolona();
        logika().RozpocznijWysylanieFirmware(s.Wartosc(45), obraz);
    }

    // Ticks until the transfer has ended (at most two minutes of them); the progress seen.
    std::vector<double> DoKonca() {
        std::vector<double> postep;
        for (int i = 0; i < 6000 && logika().CzyWysylanieFirmwareWToku(); ++i) {
            Tyknij(s);
            if (postep.empty() || postep.back() != logika().PobierzPostepWysylaniaFirmware())
                postep.push_back(logika().PobierzPostepWysylaniaFirmware());
        }
        // The finish delay.
        Tyknij(s, 200);
        return postep;
    }

    size_t Segmenty() const {
        const auto& c = s.sim.GetCounters();
        return c.segmentsAccepted + c.segmentsRefused;
    }

    testsupport::StanowiskoKontroleraV2 s;
};

TEST_F(WysylanieFirmware, SendsEverySegmentThenLetsTheControllerBeRecognisedAgain) {
    const Bytes obraz = Obraz(3);
    Rozpocznij(obraz);
    ASSERT_TRUE(logika().CzyWysylanieFirmwareWToku());
    EXPECT_FALSE(logika().CzyWysylanieFirmwareBezczynne());
    EXPECT_EQ(logika().PobierzPostepWysylaniaFirmware(), 1.0);
    EXPECT_TRUE(s.model->GetKolejkaGlowna()->IsOffline());
    EXPECT_TRUE(s.model->GetKolejkaDodatkowa()->IsOffline());
    EXPECT_FALSE(s.model->OdswiezDaneBiezace()) << "no live data during a transfer";

    const std::vector<double> postep = DoKonca();
    EXPECT_EQ(s.sim.ReceivedFirmware(), obraz);
    EXPECT_EQ(s.sim.GetCounters().segmentsAccepted, 3u);
    EXPECT_TRUE(logika().CzyFirmwareWyslany());
    EXPECT_TRUE(logika().CzyWysylanieFirmwareBezczynne());
    EXPECT_EQ(postep, (std::vector<double>{1.0, 1.0 + 99.0 / 3, 1.0 + 2 * 99.0 / 3, 100.0}));
    EXPECT_EQ(logika().PobierzPostepWysylaniaFirmware(), 100.0);
    // The link watchdog took the long busy line for a working one.
    EXPECT_EQ(s.utraty.count, 0);
    // The model is disconnected, the line stays open for the next recognition.
    EXPECT_FALSE(s.model->IsConnected());
    EXPECT_TRUE(s.port->IsOpen());
    EXPECT_TRUE(s.model->GetKolejkaGlowna()->IsNormal());
    EXPECT_TRUE(s.model->GetKolejkaDodatkowa()->IsNormal());
}

TEST_F(WysylanieFirmware, SegmentsOfAllOnesCarryTheirSum) {
    // 272 × 0xFF sums to 0xF0; the loader refuses a segment whose sum is wrong.
    const Bytes obraz(2 * 272, 0xFF);
    Rozpocznij(obraz);
    DoKonca();
    EXPECT_EQ(s.sim.ReceivedFirmware(), obraz);
    EXPECT_EQ(s.sim.GetCounters().segmentsRefused, 0u);
    EXPECT_TRUE(logika().CzyFirmwareWyslany());
}

struct Proby {
    std::string nazwa;
    unsigned segment, razy;
    std::optional<unsigned char> odmowa;  // the loader's answer to a refused segment
    bool udane;
};

class WysylanieFirmwareProby : public WysylanieFirmware, public ::testing::WithParamInterface<Proby> {};

TEST_P(WysylanieFirmwareProby, ASegmentIsSentAtMostFourTimes) {
    const Proby& p = GetParam();
    s.sim.FailSegment(p.segment, p.razy);
    s.sim.SetRefusalAnswer(p.odmowa);
    const Bytes obraz = Obraz(3);
    Rozpocznij(obraz);
    DoKonca();
    EXPECT_EQ(logika().CzyFirmwareWyslany(), p.udane);
    EXPECT_EQ(s.sim.GetCounters().segmentsRefused, std::min(p.razy, 4u));
    const size_t przyjete = p.udane ? 3 : p.segment - 1;
    EXPECT_EQ(s.sim.ReceivedFirmware(), Bytes(obraz.begin(), obraz.begin() + przyjete * 272));
    EXPECT_TRUE(logika().CzyWysylanieFirmwareBezczynne());
    EXPECT_FALSE(s.model->IsConnected()) << "disconnected after a failed transfer too";
}

INSTANTIATE_TEST_SUITE_P(
    Proby, WysylanieFirmwareProby,
    ::testing::Values(Proby{"unanswered_three_times", 2, 3, std::nullopt, true},
                      Proby{"answered_wrongly_three_times", 1, 3, 0x01, true},
                      Proby{"unanswered_four_times", 2, 4, std::nullopt, false},
                      Proby{"answered_wrongly_four_times", 3, 4, 0xFF, false}),
    [](const auto& param_info) { return param_info.param.nazwa; });

TEST_F(WysylanieFirmware, AnAbortFinishesAfterTheDelayAndRefusesNewRequestsUntilThen) {
    const Bytes obraz = Obraz(4);
    Rozpocznij(obraz);
    for (int i = 0; i < 500 && s.sim.GetCounters().segmentsAccepted < 1; ++i) Tyknij(s);
    ASSERT_EQ(s.sim.GetCounters().segmentsAccepted, 1u);
    Tyknij(s, 3);
    ASSERT_GT(logika().PobierzPostepWysylaniaFirmware(), 1.0);

    logika().PrzerwijWysylanieFirmware();
    EXPECT_FALSE(logika().CzyWysylanieFirmwareWToku());
    EXPECT_EQ(logika().PobierzPostepWysylaniaFirmware(), 1.0);
    EXPECT_FALSE(logika().CzyFirmwareWyslany());
    const size_t wyslane = Segmenty();
    Tyknij(s, 10);
    EXPECT_LE(Segmenty(), wyslane + 1) << "at most the segment in flight ends";

    // Still finishing: refused.
    Rozpocznij(obraz);
    EXPECT_FALSE(logika().CzyWysylanieFirmwareWToku());
    Tyknij(s, 100);  // past the finish delay
    EXPECT_FALSE(s.model->IsConnected());
    EXPECT_TRUE(s.port->IsOpen());

    // The loader still waits on the line; told so, the logic sends the image anew.
    s.sim.SetRole(SimulatedControllerV2::Role::Loader);
    logika().UstawTrybBootloadera(true);
    Rozpocznij(obraz);
    ASSERT_TRUE(logika().CzyWysylanieFirmwareWToku());
    DoKonca();
    EXPECT_TRUE(logika().CzyFirmwareWyslany());
    EXPECT_EQ(s.sim.ReceivedFirmware(), obraz);
}

TEST_F(WysylanieFirmware, AnAbortWhileIdleChangesNothing) {
    logika().PrzerwijWysylanieFirmware();
    EXPECT_TRUE(logika().CzyWysylanieFirmwareBezczynne());
    EXPECT_EQ(logika().PobierzPostepWysylaniaFirmware(), 1.0) << "no transfer yet: nothing to divide by";
    Tyknij(s, 200);
    EXPECT_TRUE(s.model->IsConnected());
}

TEST_F(WysylanieFirmware, RequestsThatCannotBeServedAreRefusedBeforeAnySegment) {
    struct Odmowa {
        const char* nazwa;
        Bytes obraz;
        double model;  // relative to the loader's model
        bool rozlacz;
    };
    const std::vector<Odmowa> odmowy = {
        {"empty image", {}, 0, false},
        {"273 bytes", Bytes(273, 0x11), 0, false},
        {"one byte short", Bytes(271, 0x11), 0, false},
        {"image for another controller model", Obraz(1), 1, false},
        {"not connected and not in the loader", Obraz(1), 0, true},
    };
    for (const Odmowa& o : odmowy) {
        SCOPED_TRACE(o.nazwa);
        testsupport::StanowiskoKontroleraV2 t;
        t.sim.SetIdentificationStartsLoader(true);
        t.Polacz();
        if (o.rozlacz) t.model->Disconnect();
        t.logika->CzyAktualizacjaDozwolona();
        t.logika->RozpocznijWysylanieFirmware(t.Wartosc(45) + o.model, o.obraz);
        EXPECT_FALSE(t.logika->CzyWysylanieFirmwareWToku());
        EXPECT_TRUE(t.logika->CzyWysylanieFirmwareBezczynne());
        Tyknij(t, 300);
        EXPECT_EQ(t.sim.GetCounters().segmentsAccepted + t.sim.GetCounters().segmentsRefused, 0u);
        EXPECT_EQ(t.model->IsConnected(), !o.rozlacz);
        EXPECT_TRUE(t.model->GetKolejkaGlowna()->IsNormal());
    }
}

// The loader found on another port than the one the model talks through.
class FirmwareNaInnymPorcie : public WysylanieFirmware {
protected:
    void SetUp() override {
        WysylanieFirmware::SetUp();
        loader.SetRole(SimulatedControllerV2::Role::Loader);
        port2->SetResponder([this](ScriptedPort& p, const Bytes& written) {
            loader.Receive(written);
            p.Queue(loader.TakeOutput());
        });
        port2->Open();
        // As recognition leaves a controller it found in its loader on another port.
        logika().UstawKanalAktualizacji(port2);
        logika().UstawTrybBootloadera(true);
    }

    SimulatedControllerV2 loader;
    std::shared_ptr<ScriptedPort> port2 = std::make_shared<ScriptedPort>();
};

TEST_F(FirmwareNaInnymPorcie, TheLoaderThereIsCheckedThenReceivesTheImage) {
    const Bytes obraz = Obraz(2);
    Rozpocznij(obraz);
    ASSERT_TRUE(logika().CzyWysylanieFirmwareWToku());
    DoKonca();
    EXPECT_EQ(loader.ReceivedFirmware(), obraz);
    EXPECT_TRUE(s.sim.ReceivedFirmware().empty());
    EXPECT_TRUE(logika().CzyFirmwareWyslany());
}

// The controller still runs its program, so its identification is read before the transfer;
// when that read fails, nothing goes on from an identification read earlier.
TEST_F(FirmwareNaInnymPorcie, AFailedIdentificationReadStopsTheStartWithAMessage) {
    testsupport::ScopedLang lang(
        {{"1031_8", "Firmware update not started: the controller's identification could not be read"}});
    logika().UstawTrybBootloadera(false);
    s.port->SetResponder([this](ScriptedPort&, const Bytes& zadanie) {
        if (zadanie.size() > 1 && zadanie[1] == 0x0C) return;  // the information area goes unanswered
        s.sim.Receive(zadanie);
    });
    std::vector<std::string> zgloszone;
    auto poprzedni = platform::SetExceptionReporter([&](const std::string& m) { zgloszone.push_back(m); });
    Rozpocznij(Obraz(2));
    platform::SetExceptionReporter(poprzedni);
    EXPECT_FALSE(logika().CzyWysylanieFirmwareWToku());
    Tyknij(s, 300);
    EXPECT_EQ(loader.GetCounters().segmentsAccepted + loader.GetCounters().segmentsRefused, 0u);
    EXPECT_EQ(zgloszone,
              std::vector<std::string>{"Firmware update not started: the controller's identification could not be read"});
}

TEST_F(FirmwareNaInnymPorcie, ALoaderOfAnotherControllerModelIsRefused) {
    loader.Identification()[9] = static_cast<unsigned char>(s.Wartosc(45) + 1);
    Rozpocznij(Obraz(2));
    EXPECT_FALSE(logika().CzyWysylanieFirmwareWToku());
    Tyknij(s, 300);
    EXPECT_EQ(loader.GetCounters().segmentsAccepted + loader.GetCounters().segmentsRefused, 0u);
}

}  // namespace
