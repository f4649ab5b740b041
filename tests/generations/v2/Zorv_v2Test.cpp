// The generation-2 model itself: its queues and sockets, the set-up of an unconnected model,
// the rules of its read operations, language, settings records, demo settings and what a later generation's overrides receive.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ModelV2Testowy.h"
#include "core/SerializacjaDanych.h"
#include "core/VirtualZorvParamWithString.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "support/EventCounter.h"
#include "support/Hex.h"
#include "support/ScriptedPort.h"
#include "support/SimulatedControllerPort.h"
#include "support/TempDir.h"

using testsupport::Bytes;
using testsupport::Hex;
using testsupport::ScriptedPort;
using testsupport::ToHex;

namespace {

// A port that counts the sockets its clients create and give back.
class LiczacyPort : public ScriptedPort {
public:
    std::unique_ptr<TVirtualZorvCommPortSocket> CreateSocket() override {
        std::unique_ptr<TVirtualZorvCommPortSocket> s = ScriptedPort::CreateSocket();
        zywe.insert(s.get());
        return s;
    }
    void RemoveSocket(TVirtualZorvCommPortSocket* s) override {
        zywe.erase(s);
        ScriptedPort::RemoveSocket(s);
    }
    std::set<TVirtualZorvCommPortSocket*> zywe;
};

class KontrolerTestowy : public TKontrolerZorv_v2 {
public:
    bool CzyWysylanieFirmwareWToku() override { return wysylanieFirmware; }
    bool CzyNoweDane() override { return noweDane; }
    void KasujPolaczenieNawiazane() override {
        ++kasowania;
        TKontrolerZorv_v2::KasujPolaczenieNawiazane();
    }
    void Process() override { ++procesy; }
    void UstawInfoOFirmware(const TInfoOFirmware& info) override {
        identyfikacje.push_back(info);
        TKontrolerZorv_v2::UstawInfoOFirmware(info);
    }
    bool wysylanieFirmware = false;
    bool noweDane = false;
    int kasowania = 0;
    int procesy = 0;
    std::vector<TInfoOFirmware> identyfikacje;
};

class MarkaTestowa : public TKontrolerMarkiZorv_v2 {
public:
    explicit MarkaTestowa(std::set<char> kody) : kody_(std::move(kody)) {}
    bool CzyModelObslugiwany(char code) override { return kody_.count(code) > 0; }

private:
    std::set<char> kody_;
};

// A later generation: makes its own logic and brand policy before the model's set-up, and
// takes the information-area answers itself.
class ModelPozniejszy : public TZorv_v2 {
public:
    ModelPozniejszy(std::shared_ptr<TVirtualZorvCommPort> port, std::set<char> kody = {1, 3, 4, 5, 6, 7})
        : TZorv_v2(std::move(port), "") {
        Kontroler = std::make_unique<KontrolerTestowy>();
        KontrolerMarki = std::make_unique<MarkaTestowa>(std::move(kody));
    }
    void OnOdpowiedzObszaruInfo() override { ++odpowiedziObszaruInfo; }
    KontrolerTestowy& Logika() { return static_cast<KontrolerTestowy&>(*Kontroler); }
    int odpowiedziObszaruInfo = 0;
};

double Wartosc(TZorv_v2& model, int numer) {
    model.Process();
    return model.Skalar(numer)->GetValue();
}

TEST(ModelV2, TakesTwentyOneSocketsFromItsPortAndGivesThemBack) {
    platform::ManualClock clock;
    auto port = std::make_shared<LiczacyPort>();
    {
        TZorv_v2 model(port, "");
        EXPECT_EQ(port->zywe.size(), 1u + TZorv_v2::kGniazdaKolejkiDodatkowej);
    }
    // The port serves the next model: nothing of this one may stay on it.
    EXPECT_TRUE(port->zywe.empty());
}

TEST(ModelV2, UnconnectedModelGetsTheFirstIdentificationItsBrandServes) {
    struct Case {
        const char* name;
        std::set<char> served;
        int model, type, board, cylinders;  // parameters 30, 31, 32, 48
    };
    const std::vector<Case> cases = {
        {"generation-2 brand", {1, 3, 4, 5, 6, 7}, 3, 0, 0, 4},
        {"without 3", {1, 4, 6}, 5, 0, 0, 4},
        {"only 7 and 1", {1, 7}, 7, 0, 0, 4},
        {"only 1", {1}, 2, 0, 0, 4},
        {"none", {}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ManualClock clock;
        ModelPozniejszy model(nullptr, c.served);
        model.InitializeOnce(nullptr);
        ASSERT_EQ(model.Logika().identyfikacje.size(), 1u) << "the later generation's own logic is kept";
        const TInfoOFirmware& info = model.Logika().identyfikacje[0];
        EXPECT_EQ(info.ModelSterownika, c.model);
        EXPECT_EQ(info.TypSterownika, c.type);
        EXPECT_EQ(info.WersjaPlytki, c.board);
        EXPECT_EQ(info.WykonanieIloscCylindrow, c.cylinders);
        EXPECT_EQ(Wartosc(model, 30), c.model);
        EXPECT_EQ(Wartosc(model, 45), c.model);
        EXPECT_EQ(Wartosc(model, 48), c.cylinders);
    }
}

TEST(ModelV2, ModelWithoutPortWorksOffline) {
    modelv2::ModelOffline m;
    ASSERT_NE(m.model.GetKontroler(), nullptr);
    ASSERT_NE(m.model.GetKontrolerMarki(), nullptr);
    EXPECT_EQ(m.model.GetKontroler()->GetModel(), &m.model);
    EXPECT_EQ(m.model.GetKontrolerMarki()->GetModel(), &m.model);
    EXPECT_EQ(m.model.GetAdresSterownika(), 0xF0);
    // The first pass decodes the zero images; the kinds that put a default in place of an
    // unknown code write it, and a queue without a socket counts those writes as done.
    EXPECT_EQ(Wartosc(m.model, 1), 2.0);
    for (int i = 0; i < 20 && m.model.IsBusy(); ++i) m.model.Process();
    EXPECT_FALSE(m.model.IsBusy());
    EXPECT_FALSE(m.model.OdswiezDaneBiezace());
    // With no socket a read counts as done but brings nothing: that is no successful read.
    EXPECT_FALSE(m.model.OdczytajObszarInfoIZaczekaj());
    EXPECT_FALSE(m.model.OdczytajUstawieniaIZaczekaj());
    EXPECT_TRUE(m.model.Pakiet(PakietV2::Pak_ObszarInfoStrona0)->WasSuccessful());
}

class ModelV2NaPorcie : public ::testing::Test {
protected:
    void SetUp() override {
        port->Open();
        model.InitializeOnce(nullptr);
        ASSERT_EQ(model.Connect(), 0);
        model.GetKolejkaGlowna()->Confirm();  // what the controller logic does on the first ask
        // The first pass writes the defaults of the codes the zero images do not know.
        Takty(2000);
        ASSERT_FALSE(model.IsBusy());
        port->TakeWritten();
    }
    // Runs the model's tick for a while, as the application would.
    void Takty(int n) {
        for (int i = 0; i < n; ++i) {
            model.Process();
            clock.Advance(1);
        }
    }

    platform::ManualClock clock;
    std::shared_ptr<testsupport::SimulatedControllerPort> port = std::make_shared<testsupport::SimulatedControllerPort>();
    ModelPozniejszy model{port};
};

TEST_F(ModelV2NaPorcie, LiveDataRequestRules) {
    struct Case {
        const char* name;
        bool settingsWriteWaiting;
        bool firmwareUpload;
        bool portOpen;
        bool sent;
    };
    const std::vector<Case> cases = {
        {"idle and connected", false, false, true, true},
        {"a settings write waits on the main queue", true, false, true, false},
        {"a firmware upload runs", false, true, true, false},
        {"not connected", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Takty(1000);  // whatever the case before left on the line has ended
        model.GetKolejkaGlowna()->CancelAll();
        port->TakeWritten();
        if (!c.portOpen) port->Close();
        model.Logika().wysylanieFirmware = c.firmwareUpload;
        if (c.settingsWriteWaiting) model.Pakiet(PakietV2::Pak_ZapiszUstawienia)->Send();

        EXPECT_EQ(model.OdswiezDaneBiezace(), c.sent);
        EXPECT_EQ(model.GetKolejkaDodatkowa()->HasWork(), c.sent);
        model.PrzetworzKolejki();
        clock.Advance(1);
        model.PrzetworzKolejki();
        const std::string written = ToHex(port->TakeWritten());
        EXPECT_EQ(written.find("F0 01 01 F2") != std::string::npos, c.sent) << written;

        model.Logika().wysylanieFirmware = false;
        if (!c.portOpen) port->Open();
    }
}

// The pass that takes in an answer chooses no next request: the main queue hands the next one
// over in the model's next pass, which goes on the line in that tick; the order of the
// requests stays the queue's.
TEST_F(ModelV2NaPorcie, TheNextRequestIsHandedOverInThePassAfterTheAnswer) {
    struct Przebiegi {
        int biezacy = 0;
        int odpowiedzA = -1;
        int wyslanieB = -1;
        void OdpowiedzA() { odpowiedzA = biezacy; }
        void WyslanieB() { wyslanieB = biezacy; }
    } przebiegi;
    TVZTransmissionCombinedPacket_v2* a = model.Pakiet(PakietV2::Pak_Identyfikacja);
    TVZTransmissionCombinedPacket_v2* b = model.Pakiet(PakietV2::Pak_ObszarInfoStrona0);
    a->OnSuccess.Add(&przebiegi, &Przebiegi::OdpowiedzA);
    b->OnTransmit.Add(&przebiegi, &Przebiegi::WyslanieB);
    a->Send();
    b->Send();
    // The application's tick: a model pass every 20 ms; the port runs on its own between them.
    std::vector<std::pair<unsigned char, uint32_t>> zapisy;  // command and tick of each write
    size_t widziane = port->Written().size();
    uint32_t przebiegB = 0;
    for (; przebiegi.biezacy < 20 && zapisy.size() < 2; ++przebiegi.biezacy) {
        model.Process();
        if (przebiegi.wyslanieB == przebiegi.biezacy) przebiegB = platform::GetTickCount();
        for (int ms = 0; ms < 20; ++ms) {
            clock.Advance(1);
            for (; widziane < port->Written().size(); ++widziane)
                if (port->Written()[widziane].size() >= 2)
                    zapisy.emplace_back(port->Written()[widziane][1], platform::GetTickCount());
        }
    }
    a->OnSuccess.Remove(&przebiegi, &Przebiegi::OdpowiedzA);
    b->OnTransmit.Remove(&przebiegi, &Przebiegi::WyslanieB);
    ASSERT_GE(przebiegi.odpowiedzA, 0);
    EXPECT_EQ(przebiegi.wyslanieB, przebiegi.odpowiedzA + 1) << "handed over in the next pass, not the answer's";
    ASSERT_EQ(zapisy.size(), 2u);
    EXPECT_EQ(zapisy[0].first, 0x08);
    EXPECT_EQ(zapisy[1].first, 0x0C);
    EXPECT_LT(zapisy[1].second - przebiegB, 20u) << "on the line within that tick";
}

TEST_F(ModelV2NaPorcie, SettingsReadIsRefusedWhileTheLogicHoldsReads) {
    model.Logika().UstawFlageOdczytuWstrzymana();
    const size_t przed = port->Controller().Log().size();
    EXPECT_FALSE(model.OdczytajUstawieniaIZaczekaj());
    EXPECT_FALSE(model.IsBusy());
    Takty(10);
    EXPECT_EQ(port->Controller().Log().size(), przed) << "nothing was asked of the controller";
}

TEST_F(ModelV2NaPorcie, DisconnectEmptiesBothQueuesAndTellsTheLogic) {
    testsupport::EventCounter porazki;
    porazki.Watch(model.Pakiet(PakietV2::Pak_ZapiszUstawienia)->OnFailure);
    model.Pakiet(PakietV2::Pak_ZapiszUstawienia)->Send();
    EXPECT_EQ(model.Disconnect(), 0);
    EXPECT_EQ(porazki.count, 1) << "a waiting packet fails";
    EXPECT_EQ(model.Logika().kasowania, 1);
    EXPECT_FALSE(model.IsConnected());
    EXPECT_FALSE(model.GetKolejkaGlowna()->HasWork());
    EXPECT_FALSE(model.OdswiezDaneBiezace());
    EXPECT_FALSE(model.GetKolejkaDodatkowa()->HasWork());
}

// The link is lost while the user is asked about a write (the question's event loop runs the
// logic's link watchdog): the write fails, it is not reported as stored.
TEST_F(ModelV2NaPorcie, AWriteAskedAboutWhileTheLinkIsLostFails) {
    struct Rozlaczajacy {
        TZorv_v2* model;
        void Pytanie() { model->Disconnect(); }
    } rozlaczajacy{&model};
    model.GetKolejkaGlowna()->OnConfirmationRequired.Add(&rozlaczajacy, &Rozlaczajacy::Pytanie);
    model.GetKolejkaGlowna()->AskForConfirmation();
    testsupport::EventCounter porazki, sukcesy;
    TVZTransmissionCombinedPacket_v2* zapis = model.Pakiet(PakietV2::Pak_ZapiszUstawienia);
    porazki.Watch(zapis->OnFailure);
    sukcesy.Watch(zapis->OnSuccess);
    zapis->Send();
    model.PrzetworzKolejki();
    EXPECT_EQ(porazki.count, 1);
    EXPECT_EQ(sukcesy.count, 0);
    EXPECT_FALSE(model.IsConnected());
    EXPECT_TRUE(port->TakeWritten().empty());
}

TEST_F(ModelV2NaPorcie, LoadedRecordsReachAConnectedControllerAsOneSettingsWrite) {
    TSerializacjaDanych zapis;
    model.SaveParameters(&zapis, {107, 108});
    for (bool polaczony : {false, true}) {
        SCOPED_TRACE(polaczony ? "connected" : "offline");
        if (!polaczony) port->Close();
        port->TakeWritten();
        port->Controller().Settings()[19] = 50;  // the controller holds 0.5 bar
        model.Parametr(107)->SetByte(0, 50);    // and the model has read it
        EXPECT_DOUBLE_EQ(Wartosc(model, 107), 0.5);
        zapis.SetPosition(0);
        model.LoadParameters(&zapis);
        Takty(300);
        EXPECT_DOUBLE_EQ(model.Skalar(107)->GetValue(), 0.0) << "the record's value";
        if (polaczony) {
            EXPECT_EQ(port->Controller().Settings()[19], 0) << "the controller got the loaded value, not its own";
        }
        const Bytes written = port->TakeWritten();
        // Only the settings block when connected: F0 1A, then 682 data bytes and the sum.
        EXPECT_EQ(written.size(), polaczony ? 685u : 0u) << ToHex(written);
        if (polaczony) {
            EXPECT_EQ(ToHex(Bytes(written.begin(), written.begin() + 2)), "F0 1A");
        }
        port->Open();
    }
}

TEST(ModelV2, LanguageChangeKeepsTheTwoSensorTextsThatCarryATranslatedWord) {
    platform::ManualClock clock;
    testsupport::TempDir dir;
    testsupport::WriteFileBytes(dir.File("Jezyk.lng"), Hex("50 61 72 43 75 73 74 6F 6D 31 3D 77 6C 61 73 6E 79 0A"));
    TZorv_v2 model(nullptr, "");
    model.InitializeOnce(nullptr);
    model.SetLanguageFileName(dir.File("Jezyk.lng"));  // ParCustom1=wlasny
    auto text = [&](int numer) {
        TAVirtualZorvParamWithString* p = nullptr;
        EXPECT_TRUE(model.GetParamWithString(numer, &p));
        return p ? p->GetTextForValue(1.0) : std::string();
    };
    EXPECT_EQ(text(161), "CT-04-2K wlasny");
    EXPECT_EQ(text(162), "CT-02-2K wlasny");
    EXPECT_EQ(model.Translate("ParCustom1"), "wlasny");
}

TEST(ModelV2, DemoSettingsOfGeneration2AreTheTagAlone) {
    modelv2::ModelOffline m;
    TSerializacjaDanych demo;
    m.model.ZapiszUstawieniaDemo(&demo);
    ASSERT_EQ(demo.GetSize(), 31);
    demo.SetPosition(0);
    EXPECT_EQ(demo.ReadShortString(30), "UstawieniaDemo_v2");

    const double przed = Wartosc(m.model, 107);
    demo.SetPosition(0);
    EXPECT_TRUE(m.model.WczytajUstawieniaDemo(&demo));
    EXPECT_EQ(Wartosc(m.model, 107), przed);

    TSerializacjaDanych inne;
    inne.WriteShortString("ZorvUstV2", 30);
    inne.WriteInt(107);
    inne.SetPosition(0);
    EXPECT_FALSE(m.model.WczytajUstawieniaDemo(&inne));
    EXPECT_EQ(inne.GetPosition(), 31) << "nothing past the tag is read";
}

TEST(ModelV2, ALaterGenerationReceivesTheAnswersThroughItsOverrides) {
    platform::ManualClock clock;
    ModelPozniejszy model(nullptr);
    model.InitializeOnce(nullptr);
    Bytes answer = Hex("F0 04 02 0C");
    answer.resize(1025, 0);
    unsigned sum = 0;
    for (unsigned char b : answer) sum += b;
    answer.push_back(static_cast<unsigned char>(sum));
    model.Pakiet(PakietV2::Pak_ObszarInfoStrona0)->SetAnswer(answer);
    EXPECT_EQ(model.odpowiedziObszaruInfo, 1);
}

TEST(ModelV2, StepAfterRecognitionReportsTheLogicsNewData) {
    platform::ManualClock clock;
    ModelPozniejszy model(nullptr);
    model.InitializeOnce(nullptr);
    for (bool nowe : {false, true}) {
        model.Logika().noweDane = nowe;
        model.Logika().wysylanieFirmware = true;
        EXPECT_EQ(model.PoRozpoznaniu(), nowe);
        EXPECT_FALSE(model.GetKolejkaDodatkowa()->HasWork());
    }
}

TEST(ModelV2, ProcessAndRefreshRunTheLogicOnceItExists) {
    platform::ManualClock clock;
    // Before the set-up there are no packets and no logic: the operations do nothing.
    TZorv_v2 bezLogiki(nullptr, "");
    bezLogiki.Process();
    bezLogiki.RefreshParameters();
    EXPECT_FALSE(bezLogiki.OdswiezDaneBiezace());
    EXPECT_FALSE(bezLogiki.OdczytajObszarInfoIZaczekaj());
    EXPECT_FALSE(bezLogiki.OdczytajUstawieniaIZaczekaj());
    EXPECT_FALSE(bezLogiki.DekodujOdpowiedz(Bytes(1021, 0)));
    EXPECT_FALSE(bezLogiki.PoRozpoznaniu());

    ModelPozniejszy model(nullptr);
    model.InitializeOnce(nullptr);
    const int przed = model.Logika().procesy;
    model.Process();
    model.RefreshParameters();
    model.PrzetworzKolejki();
    EXPECT_EQ(model.Logika().procesy, przed + 2);
}

}  // namespace
