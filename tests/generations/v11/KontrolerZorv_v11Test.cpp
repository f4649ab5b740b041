// The generation-11 logic: lambda emulation by brand, model code and board (905, 181 after a
// settings read, 182 after a write, the lambda-emulation bytes in the settings write and back),
// work only on gas by controller type, presets, the factory acceleration enleanment, the
// overall petrol time from 1601, the settings file's block, and on a line to the simulated
// controller under the manual clock the enleanment at half-sequence as read out, written back
// and carried through a settings file, and the error read-out.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VZPar_templateStringParams.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v11/KontrolerZorv_v11.h"
#include "generations/v11/PakietyV11.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v5/ModelOffline.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "support/EventCounter.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/SimulatedControllerPort.h"

using testsupport::Bytes;
using Model11 = testsupport::ModelOffline<TZorv_v11, TKontrolerZorv_v11>;

namespace {

constexpr size_t kObraz = 2;  // image byte k is request byte k + 2 of command 26
constexpr size_t kBajtyEmulacji = 308;

void Plytka(Model11& m, int plytka) {
    m.Par(47)->SetValue(plytka);
    m.logika->ZglosZmianeIdentyfikacji();
}

TEST(KontrolerV11, LambdaEmulationNeedsModelCodeOtherThan5AndBoard2) {
    struct Case {
        const char* nazwa;
        int kod, plytka;
        bool dostepna;
    };
    const std::vector<Case> cases = {
        {"code 6, board 2", 6, 2, true},
        {"code 1, board 2", 1, 2, true},
        {"code 5, board 2", 5, 2, false},
        {"code 6, board 0", 6, 0, false},
        {"code 6, board 9", 6, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model11 m(c.kod, 11, 0);
        Plytka(m, c.plytka);
        EXPECT_EQ(m.logika->CzyEmulacjaSondyLambdaDostepna(), c.dostepna);
        EXPECT_EQ(m.logika->CzyUkrycNajnizszyWierszObrotow(), c.dostepna);
        m.logika->RozpocznijOdczytPoPolaczeniu();
        EXPECT_EQ(m.Aktywny(905), c.dostepna);
    }
}

TEST(KontrolerV11, TheSettingsWriteCarriesTheLambdaEmulationBytesAndASettingsReadBringsThemBack) {
    for (bool dostepna : {false, true}) {
        SCOPED_TRACE(dostepna);
        Model11 m(6, 11, 0);
        const size_t dlugosc = m.Zapytanie(m.model.Pakiet(PakietV2::Pak_ZapiszUstawienia)).size();
        TVirtualZorvHardParameter* mapa = m.model.Parametr(1210);
        for (int k = 0; k < 27; ++k) mapa->SetByte(k, static_cast<unsigned char>(0xA0 + k));
        m.Par(1210)->Decode();
        for (int k = 0; k < 26; ++k) m.Bajt(2400 + k, static_cast<unsigned char>(0x40 + k));
        Plytka(m, dostepna ? 2 : 0);
        const Bytes zapytanie = m.Zapytanie(m.model.Pakiet(PakietV2::Pak_ZapiszUstawienia));
        ASSERT_EQ(zapytanie.size(), dlugosc) << "the request keeps its length";
        for (size_t k = 0; k < 26; ++k)
            EXPECT_EQ(zapytanie[kObraz + kBajtyEmulacji + k], dostepna ? 0x40 + k : 0xA0 + k) << k;
        EXPECT_EQ(zapytanie[kObraz + kBajtyEmulacji + 26], 0xA0 + 26) << "the map goes on after them";
        // Repeating the step changes nothing more.
        m.logika->ZglosZmianeIdentyfikacji();
        EXPECT_EQ(m.Zapytanie(m.model.Pakiet(PakietV2::Pak_ZapiszUstawienia)), zapytanie);

        // A settings read leaves the controller's bytes in 1210's first bytes: they go to 2400 on.
        for (int k = 0; k < 26; ++k) mapa->SetByte(k, static_cast<unsigned char>(0x10 + k));
        m.logika->OdczytajDaneRozszerzone();
        for (int k = 0; k < 26; ++k)
            EXPECT_EQ(m.model.Parametr(2400 + k)->GetByte(0), dostepna ? 0x10 + k : 0x40 + k) << k;
    }
}

TEST(KontrolerV11, WorkOnlyOnGasOnlyForControllerType1) {
    struct Case {
        const char* nazwa;
        int typ;
        bool aktywny;
        int wyslany;  // the bit that goes out after the controller reported 1
    };
    for (const Case& c : std::vector<Case>{{"type 1", 1, true, 1}, {"type 0", 0, false, 0}, {"type 2", 2, false, 0}}) {
        SCOPED_TRACE(c.nazwa);
        Model11 m(6, 11, 0);
        m.Par(46)->SetValue(c.typ);
        m.logika->ZglosZmianeIdentyfikacji();
        EXPECT_EQ(m.Aktywny(2206), c.aktywny);
        m.model.Parametr(2206)->SetBit(0, 1);
        m.Par(2206)->Decode();
        const Bytes zapytanie = m.Zapytanie(m.model.Pakiet(PakietV2::Pak_ZapiszUstawienia));
        EXPECT_EQ((zapytanie[kObraz + 1227] & 0x20) != 0, c.wyslany == 1);
    }
}

TEST(KontrolerV11, PresetsOfInjectorType44AndLevelSensor19) {
    Model11 m(6, 11, 0);
    dynamic_cast<TVZPar_template1ByteCustomParam*>(m.model.Parametr(112))->AddCode(44, 44.0);
    m.Par(111)->SetValue(0.9);
    m.Par(112)->SetValue(44);
    ASSERT_EQ(m.Wartosc(112), 44);
    EXPECT_NEAR(m.Wartosc(111), 0.0, 1e-9);
    EXPECT_NEAR(m.Wartosc(116), 4.7, 1e-9);
    EXPECT_NEAR(m.Wartosc(119), 40.0, 0.2);
    EXPECT_NEAR(m.Wartosc(226), 2.0, 1e-9);

    auto* czujnik = dynamic_cast<TVZPar_templateMultiBitStringParam*>(m.model.Parametr(160));
    ASSERT_NE(czujnik, nullptr);
    m.Par(160)->SetValue(19);
    ASSERT_EQ(m.Wartosc(160), 19);
    const double progi[] = {0.96, 1.42, 1.88, 2.4};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(m.Wartosc(150 + i), progi[i], 0.011) << 150 + i;
}

TEST(KontrolerV11, FactoryDefaultsSwitchTheAccelerationEnleanmentOffAt5) {
    Model11 m(6, 11, 0);
    auto* zubozenie = dynamic_cast<TVZPar_template1OffsetByteWithDisable*>(m.model.Parametr(2208));
    ASSERT_NE(zubozenie, nullptr);
    ASSERT_TRUE(zubozenie->IsEnabled());
    m.logika->UstawUstawieniaDomyslne();
    EXPECT_FALSE(zubozenie->IsEnabled());
    EXPECT_EQ(m.Surowy(2208), 0);
    zubozenie->SetEnabled(true);
    EXPECT_EQ(m.Wartosc(2208), 5.0);
}

TEST(KontrolerV11, OverallPetrolTimeComesFrom1601WhileHalfSequenceEnleanmentIsOn) {
    for (bool wlaczone : {true, false}) {
        SCOPED_TRACE(wlaczone);
        Model11 m(6, 11, 0);
        m.Par(703)->SetValue(wlaczone ? 1.0 : 0.0);
        ASSERT_EQ(m.Wartosc(703), wlaczone ? 1.0 : 0.0);
        m.model.Parametr(1601)->SetByte(0, 73);  // 7.3 ms
        m.Bajt(1002, 25);  // the first petrol time that is not zero
        m.logika->WyznaczOgolnyCzasWtryskuBenzyny();
        EXPECT_NEAR(m.Wartosc(1010), wlaczone ? 7.3 : 2.5, 1e-9);
    }
}

// ---- The settings file

constexpr size_t kBlok = 191;

TEST(PlikUstawienV11, TheBlockIsWrittenAfterGeneration10sAndReadBack) {
    Model11 m(6, 11, 0);
    const size_t bez = m.Plik().size();
    m.model.Parametr(2206)->SetBit(0, 1);
    m.model.Parametr(2208)->SetByte(0, 0x21);
    m.model.Parametr(2240)->SetByte(2, 0x33);
    m.model.Parametr(2425)->SetByte(0, 0x44);
    m.model.Parametr(905)->SetByte(155, 0x55);
    const Bytes plik = m.Plik();
    ASSERT_EQ(plik.size(), bez) << "the block is there either way";
    const size_t blok = plik.size() - kBlok;
    EXPECT_EQ(plik[blok + 0], 1);
    EXPECT_EQ(plik[blok + 1], 0x21);
    EXPECT_EQ(plik[blok + 8], 0x33);
    EXPECT_EQ(plik[blok + 34], 0x44);
    EXPECT_EQ(plik[blok + 190], 0x55);

    Model11 n(6, 11, 0);
    EXPECT_EQ(n.Wczytaj(plik, 11), 0);
    EXPECT_EQ(n.model.Parametr(2206)->GetBit(0), 1);
    EXPECT_EQ(n.Surowy(2208), 0x21);
    EXPECT_EQ(n.model.Parametr(2240)->GetByte(2), 0x33);
    EXPECT_EQ(n.Surowy(2425), 0x44);
    EXPECT_EQ(n.model.Parametr(905)->GetByte(155), 0x55);

    // A version-10 file has no such block.
    Model11 o(6, 11, 0);
    const Bytes dziesiata(plik.begin(), plik.end() - static_cast<long>(kBlok));
    testsupport::ScopedRecordingDialog dialog;
    EXPECT_EQ(o.Wczytaj(dziesiata, 10), 0);
    EXPECT_EQ(o.model.Parametr(2206)->GetBit(0), 0);
    EXPECT_TRUE(dialog.Shown().empty());
}

TEST(PlikUstawienV11, AFileEndingBeforeAGroupShowsTheMessageOnce) {
    Model11 m(6, 11, 0);
    m.model.Parametr(2206)->SetBit(0, 1);
    m.model.Parametr(2208)->SetByte(0, 0x21);
    const Bytes plik = m.Plik();
    struct Case {
        const char* nazwa;
        size_t bajty;  // of the block
        bool bit, zubozenie;
    };
    for (const Case& c : std::vector<Case>{{"ends before the block", 0, false, false}, {"ends after byte 0", 1, true, false},
                                           {"ends after byte 1", 2, true, true}}) {
        SCOPED_TRACE(c.nazwa);
        testsupport::ScopedLang lang{{"90_V2", "The file ends early"}};
        testsupport::ScopedRecordingDialog dialog;
        const Bytes krotszy(plik.begin(), plik.end() - static_cast<long>(kBlok - c.bajty));
        Model11 n(6, 11, 0);
        EXPECT_EQ(n.Wczytaj(krotszy, 11), 0);
        EXPECT_EQ(n.model.Parametr(2206)->GetBit(0), c.bit ? 1 : 0);
        EXPECT_EQ(n.Surowy(2208) == 0x21, c.zubozenie);
        ASSERT_EQ(dialog.Shown().size(), 1u);
        EXPECT_EQ(dialog.Shown()[0].text, "The file ends early");
    }
}

// A whole settings file found damaged partway through its records leaves the model's settings
// byte for byte as they were: nothing of the file stays to be sent later with the rest.
TEST(PlikUstawienV11, AFileDamagedPartwayLeavesTheModelAsItWas) {
    auto obrazModelu = [](Model11& m) {
        TSerializacjaDanych s;
        m.model.SaveAllParameters(&s);
        Bytes b(static_cast<size_t>(s.GetSize()));
        s.SetPosition(0);
        s.ReadBuffer(b.data(), static_cast<int>(b.size()));
        return b;
    };
    Model11 zrodlo(6, 11, 0);
    zrodlo.model.Parametr(2206)->SetBit(0, 1);
    zrodlo.model.Parametr(2208)->SetByte(0, 0x21);
    zrodlo.model.Parametr(405)->SetByte(7, 0x77);
    TSerializacjaDanych zapis;
    zrodlo.logika->ZapiszUstawienia(&zapis);
    Bytes plik(static_cast<size_t>(zapis.GetSize()));
    zapis.SetPosition(0);
    zapis.ReadBuffer(plik.data(), static_cast<int>(plik.size()));

    struct Case {
        const char* nazwa;
        std::function<Bytes(Bytes)> zmien;
    };
    const std::vector<Case> przypadki = {
        {"cut halfway", [](Bytes b) { return Bytes(b.begin(), b.begin() + static_cast<long>(b.size() / 2)); }},
        {"cut inside the multiplier map", [](Bytes b) { return Bytes(b.begin(), b.begin() + 700); }},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        testsupport::ScopedRecordingDialog dialog;
        Model11 cel(6, 11, 0);
        const Bytes przed = obrazModelu(cel);
        const Bytes uszkodzony = c.zmien(plik);
        TSerializacjaDanych s;
        s.WriteBuffer(uszkodzony.data(), static_cast<int>(uszkodzony.size()));
        s.SetPosition(0);
        TInfoOFirmware id{};
        EXPECT_EQ(cel.logika->WczytajUstawienia(&s, &id), 1);
        EXPECT_EQ(obrazModelu(cel), przed);
    }
}

TEST(PlikUstawienV11, RawBytesBeyondASettingsRangeAreHeldToItBeforeTheNextWrite) {
    Model11 m(6, 11, 0);
    Bytes plik = m.Plik();
    const size_t blok = plik.size() - kBlok;
    // 2400: one byte, raw 0xFF; 905's first cell likewise.
    plik[blok + 9] = 0xFF;
    plik[blok + 35] = 0xFF;
    Model11 n(6, 11, 0);
    n.Wczytaj(plik, 11);
    for (int numer : {2400, 905}) {
        SCOPED_TRACE(numer);
        TVirtualZorvScalarParam* p = n.Par(numer);
        p->Decode();
        EXPECT_LE(p->GetValueAt(0), p->GetMax());
        EXPECT_GE(p->GetValueAt(0), p->GetMin());
    }
}

// The enleanment at half-sequence is a switch over a percentage: a file's byte is held to the
// percentage range (0 to 50 %, raw 128 down to 64, where the brand offers it; 0 to 0 where it
// does not), not to the switch's 0 and 1: so it goes into the settings write and into a file
// saved again.
TEST(PlikUstawienV11, TheHalfSequenceEnleanmentOfAFileIsHeldToItsPercentageRange) {
    // Where a file keeps 703's byte: the one byte that changes with it.
    const auto plikZ = [](unsigned char bajt) {
        Model11 m(6, 11, 0);
        m.model.Parametr(703)->SetByte(0, bajt);
        return m.Plik();
    };
    const Bytes jeden = plikZ(1), dwa = plikZ(2);
    ASSERT_EQ(jeden.size(), dwa.size());
    const size_t pozycja =
        static_cast<size_t>(std::mismatch(jeden.begin(), jeden.end(), dwa.begin()).first - jeden.begin());
    ASSERT_EQ(Bytes(jeden.begin() + static_cast<long>(pozycja) + 1, jeden.end()),
              Bytes(dwa.begin() + static_cast<long>(pozycja) + 1, dwa.end()));

    const struct {
        int kod;  // 6 offers it, 1 does not
        unsigned char wPliku, trzymany;
    } kPrzypadki[] = {
        // clang-format off
        {6, 0, 64}, {6, 63, 64}, {6, 64, 64}, {6, 106, 106}, {6, 128, 128}, {6, 129, 128}, {6, 255, 128},
        {1, 0, 128}, {1, 106, 128}, {1, 128, 128},
        // clang-format on
    };
    for (const auto& p : kPrzypadki) {
        SCOPED_TRACE("code " + std::to_string(p.kod) + ", raw " + std::to_string(p.wPliku));
        Model11 m(p.kod, 11, 0);
        m.Wczytaj(plikZ(p.wPliku), 11);
        EXPECT_EQ(m.Surowy(703), p.trzymany);
        EXPECT_EQ(m.Plik().at(pozycja), p.trzymany) << "saved again";
        EXPECT_EQ(m.Zapytanie(m.model.Pakiet(PakietV2::Pak_ZapiszUstawienia))[kObraz + 941], p.trzymany);
        EXPECT_EQ(m.Wartosc(703), p.trzymany == 128 ? 0.0 : 1.0) << "the switch";
    }
}

// ---- The error read-out, on a line

class Stanowisko {
public:
    // `ustaw` sets the controller up once it has its generation-11 image.
    void Polacz(const std::function<void(testsupport::SimulatedControllerV2&)>& ustaw = {}) {
        sim.SetFirmwareVersion(11, 0);
        if (ustaw) ustaw(sim);
        model = std::make_shared<TZorv_v11>(port, "");
        model->InitializeOnce(nullptr);
        logika = model->GetKontrolerV11();
        ASSERT_NE(logika, nullptr);
        port->Open();
        model->Connect();
        model->Pakiet(PakietV2::Pak_ObszarInfoStrona0)->Send();
        model->CzekajNaKolejke();
        ASSERT_TRUE(model->IsConnected());
    }
    size_t Wyslane(const std::string& nazwa) const {
        return static_cast<size_t>(std::count(sim.Log().begin(), sim.Log().end(), nazwa));
    }
    // One live frame, then ticks of 20 ms for `ms`.
    void Ramka() {
        model->Pakiet(PakietV2::Pak_DaneBiezace)->Send();
        model->CzekajNaKolejke();
    }
    void Ticks(platform::ManualClock& clock, int ms) {
        for (int t = 0; t < ms; t += 20) {
            model->Process();
            clock.Advance(20);
        }
        model->CzekajNaKolejke();
    }

    std::shared_ptr<testsupport::SimulatedControllerPort> port = std::make_shared<testsupport::SimulatedControllerPort>();
    testsupport::SimulatedControllerV2& sim = port->Controller();
    std::shared_ptr<TZorv_v11> model;
    TKontrolerZorv_v11* logika = nullptr;
};

constexpr const char* k130 = "Pak_BledyIRamkaZamrozona_Odczyt";

double Wartosc(TZorv_v11& model, int numer) {
    model.Skalar(numer)->Decode();
    return model.Skalar(numer)->GetValue();
}

TEST(KontrolerV11NaPorcie, WithLambdaEmulation181FollowsASettingsReadAnd182ASettingsWrite) {
    platform::ManualClock clock;
    for (int plytka : {2, 0}) {
        SCOPED_TRACE(plytka);
        Stanowisko s;
        s.Polacz();
        s.model->Skalar(47)->SetValue(plytka);
        s.logika->ZglosZmianeIdentyfikacji();
        // The read-out after connecting has already asked once, on the simulator's board.
        const size_t flagi = s.Wyslane("Pak_FlagiBajtowZarezerwowanych_Odczyt");
        const size_t bledy = s.Wyslane(k130);
        const size_t mapa = s.Wyslane("Pak_Sonda_MapaEmulacji_Odczyt");
        const size_t ustawienia = s.Wyslane("Pak_UstawieniaEmulacjiLambda");
        s.logika->OdczytajDaneRozszerzone();
        s.model->CzekajNaKolejke();
        EXPECT_EQ(s.Wyslane("Pak_FlagiBajtowZarezerwowanych_Odczyt"), flagi + 1);
        EXPECT_EQ(s.Wyslane(k130), bledy + 1);
        EXPECT_EQ(s.Wyslane("Pak_Sonda_MapaEmulacji_Odczyt"), mapa + (plytka == 2 ? 1u : 0u));
        s.logika->ZapiszUstawieniaWSterowniku();
        s.model->CzekajNaKolejke();
        EXPECT_EQ(s.Wyslane("Pak_UstawieniaEmulacjiLambda"), ustawienia + (plytka == 2 ? 1u : 0u));
    }
}

// ---- The enleanment at half-sequence as the controller holds it (settings image byte 941)

constexpr size_t kZubozenieWObrazie = 941;

TEST(KontrolerV11NaPorcie, AReadOutShowsTheHalfSequenceEnleanmentAsTheControllerHoldsIt) {
    struct Case {
        unsigned char surowy;
        double wartosc;  // the switch: raw 128 is 0 %, off
    };
    for (const Case& c : std::vector<Case>{{128, 0.0}, {64, 1.0}}) {
        SCOPED_TRACE(static_cast<int>(c.surowy));
        Stanowisko s;
        s.Polacz([&](testsupport::SimulatedControllerV2& sim) { sim.Settings()[kZubozenieWObrazie] = c.surowy; });
        EXPECT_EQ(Wartosc(*s.model, 703), c.wartosc);

        // While it is off, the overall petrol time is the first petrol time that is not zero.
        const unsigned char czasy[] = {0, 25, 30, 30, 30, 30, 30, 30};  // 1001 to 1008, 0.1 ms
        for (int i = 0; i < 8; ++i) {
            s.model->Parametr(1001 + i)->SetByte(0, czasy[i]);
            s.model->Parametr(1001 + i)->SetByte(1, 0);
            s.model->Skalar(1001 + i)->Decode();
        }
        s.model->Parametr(1601)->SetByte(0, 73);
        s.model->Parametr(1601)->SetByte(1, 0);
        s.logika->WyznaczOgolnyCzasWtryskuBenzyny();
        EXPECT_NEAR(Wartosc(*s.model, 1010), c.wartosc == 1.0 ? 7.3 : 2.5, 1e-9);

        // A settings write gives the controller back the byte it holds.
        s.logika->ZapiszUstawieniaWSterowniku();
        s.model->CzekajNaKolejke();
        EXPECT_EQ(s.sim.Settings()[kZubozenieWObrazie], c.surowy);
    }
}

TEST(KontrolerV11NaPorcie, ASettingsFileSavedAndLoadedAgainWritesTheEnleanmentAsItWas) {
    Stanowisko s;
    s.Polacz();
    ASSERT_EQ(s.sim.Settings()[kZubozenieWObrazie], 128) << "the controller's enleanment is off";

    TSerializacjaDanych plik;
    s.logika->ZapiszUstawienia(&plik);
    plik.SetPosition(0);
    const size_t zapisy = s.Wyslane("Pak_ZapiszUstawienia");
    const size_t zubozenia = s.Wyslane("Pak_ZubozeniePrzyPolsekwencji");
    TInfoOFirmware id;
    ASSERT_EQ(s.logika->WczytajUstawienia(&plik, &id), 0);
    s.model->CzekajNaKolejke();
    ASSERT_EQ(s.Wyslane("Pak_ZapiszUstawienia"), zapisy + 1) << "the settings were written";
    EXPECT_EQ(s.Wyslane("Pak_ZubozeniePrzyPolsekwencji"), zubozenia) << "nothing of its own";

    EXPECT_EQ(s.sim.Settings()[kZubozenieWObrazie], 128) << "the file's enleanment, off";
    EXPECT_EQ(Wartosc(*s.model, 703), 0.0);
}

TEST(OdczytBledowV11, OneReadWhenTheFrameAsksThenNoneUntilASecondAfterIt) {
    platform::ManualClock clock;
    Stanowisko s;
    s.Polacz();
    s.sim.FreezeFrame()[1] = 0x10;
    s.sim.SetErrorsPending(true);
    clock.Advance(2000);  // past any pause a read after connecting started
    const size_t przed = s.Wyslane(k130);
    // The frame's own wait already runs the logic: the read goes out and is answered.
    s.Ramka();
    s.Ticks(clock, 100);
    EXPECT_EQ(s.Wyslane(k130), przed + 1);
    EXPECT_EQ(s.model->Parametr(1513)->GetBit(0), 1) << "the answer decoded";
    EXPECT_EQ(Wartosc(*s.model, 2247), 0.0) << "cleared once read";
    EXPECT_FALSE(s.logika->CzyOdczytBledowWToku());

    // The controller asks again at once: the read waits out the second.
    s.sim.SetErrorsPending(true);
    s.Ramka();
    s.Ticks(clock, 500);
    EXPECT_EQ(s.Wyslane(k130), przed + 1);
    s.Ticks(clock, 600);
    EXPECT_EQ(s.Wyslane(k130), przed + 2);
}

TEST(OdczytBledowV11, AFailedReadDoesNotStallTheReadOut) {
    platform::ManualClock clock;
    Stanowisko s;
    s.Polacz();
    clock.Advance(2000);
    s.sim.SetErrorsPending(true);
    s.sim.FailFreezeFrameReads(100);
    s.Ramka();
    s.Ticks(clock, 100);
    // The silent controller costs the link, but the read-out is not left waiting for a
    // success that may never come: the next connection's frames can ask again.
    EXPECT_FALSE(s.logika->CzyOdczytBledowWToku()) << "the failure ends the read";
    EXPECT_EQ(Wartosc(*s.model, 2247), 1.0) << "still asked for";

}

}  // namespace
