// The generation-6 logic: the acceptable trim ranges, the step of the second lambda voltage,
// lambda emulation both ways, the presets, the factory defaults and the settings-file block.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelZEmulacja.h"
#include "core/VZPar_template1ByteParam.h"
#include "core/VZPar_templateMultiBitParam.h"
#include "core/VZPar_templateStringParams.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v6/KontrolerZorv_v6.h"
#include "generations/v6/Zorv_v6.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"

using testsupport::Bytes;
using Model6 = testsupport::ModelOffline<TZorv_v6, TKontrolerZorv_v6>;

namespace {

// Checks the generation-6 controller logic on offline models, with ModelZEmulacja standing in
// where a controller offers lambda emulation. The trim ranges 914 to 917 follow the target trims
// 910 and 911 and the threshold 730. They are recomputed during Process whenever a raw byte set
// through Odebrany changes. Other tests cover the threshold capped at 3, the step of the second
// lambda voltage 1041, the emulation switch 900 and probe type 120, the injector and level-sensor
// presets and the defaults. The settings file must end with eight bytes that only a version-6 read
// takes.
TEST(ZakresyTrymowV6, FollowTheTargetTrimAndTheThreshold) {
    struct Case {
        const char* nazwa;
        unsigned char zadany, prog;
        double min, max;
    };
    // A raw target of 135 is 7 × 0.7812 = 5.4684, and a raw threshold of 3 is 2.3436. Far-off
    // targets give a range held at ±30.
    const std::vector<Case> cases = {
        {"target 5.4684, threshold 2.3436", 135, 3, 3, 7},    {"target 0, threshold 0", 128, 0, 0, 0},
        {"target 24.9984, threshold 2.3436", 160, 3, 23, 27}, {"target far above: held at 30", 255, 3, 30, 30},
        {"target far below: held at -30", 0, 3, -30, -30},
    };
    struct Bank {
        int zadany, min, max;
    };
    // Each bank pairs a target trim with its minimum and maximum: 910 with 914 and 915, and 911
    // with 916 and 917.
    for (const Bank b : {Bank{910, 914, 915}, Bank{911, 916, 917}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.nazwa) + ", bank of " + std::to_string(b.zadany));
            Model6 m;
            m.Odebrany(730, c.prog);
            m.Odebrany(b.zadany, c.zadany);
            m.model.Process();
            EXPECT_EQ(m.Wartosc(b.min), c.min);
            EXPECT_EQ(m.Wartosc(b.max), c.max);
        }
    }
}

TEST(ZakresyTrymowV6, AChangeOfTheThresholdAloneRecomputesAllFour) {
    Model6 m;
    m.Odebrany(910, 135);
    m.Odebrany(911, 135);
    m.Odebrany(730, 3);
    m.model.Process();
    m.model.Process();
    // Only the threshold changes here, yet all four ranges must collapse onto the target truncated
    // to 5.
    m.Odebrany(730, 0);
    m.model.Process();
    for (int n : {914, 915, 916, 917}) EXPECT_EQ(m.Wartosc(n), 5.0) << n;
}

TEST(ProgAdaptacjiV6, TheThresholdIsOfferedUpTo3) {
    Model6 m(6, 6, 0);
    EXPECT_TRUE(m.Aktywny(730));
    EXPECT_EQ(m.Par(730)->GetMax(), 3.0);
    // Generation 6 caps 730 at 3, so a request for 15 is held to 3.
    m.Par(730)->SetValue(15.0);
    EXPECT_EQ(m.Par(730)->GetValue(), 3.0);
}

TEST(DrugaSondaV6, WithoutEmulationTheStepFollowsTheModelCode) {
    for (int kod : {5, 6, 1}) {
        Model6 m(kod);
        m.model.Process();
        // With code 5 the parameter's activity is not checked, and its step is 0.
        EXPECT_EQ(m.model.Parametr(1041)->IsActive() || kod == 5, true);
        EXPECT_EQ(dynamic_cast<TVZPar_template1ByteParam*>(m.model.Parametr(1041))->GetStep(), kod == 5 ? 0.0 : 0.0196)
            << kod;
    }
}

TEST(EmulacjaLambdaV6, Generation6HidesItAndHoldsTheSwitchOff) {
    Model6 m(6);
    EXPECT_FALSE(m.logika->CzyEmulacjaSondyLambdaDostepna());
    EXPECT_FALSE(m.Aktywny(900));
    EXPECT_FALSE(m.Aktywny(901));
    EXPECT_EQ(m.Par(901)->GetMax(), 0.0);
    // With emulation unavailable the switch is held off, so the 1.0 reads back as 0.
    m.Par(900)->SetValue(1.0);
    EXPECT_EQ(m.Wartosc(900), 0.0);
}

TEST(EmulacjaLambdaV6, WhereOfferedTheSwitchIsFreeAndTheProbeTypeIsTheFirstOnly) {
    ModelZEmulacja m(6);
    EXPECT_TRUE(m.Aktywny(900));
    EXPECT_TRUE(m.Aktywny(901));
    EXPECT_EQ(m.Par(901)->GetMax(), 1.25);
    EXPECT_FALSE(m.model.Pakiet(PakietV2::Pak_Sonda_LambdaRodzaj)->IsConfirmRequired());
    m.Par(900)->SetValue(1.0);
    EXPECT_EQ(m.Wartosc(900), 1.0);
    std::vector<unsigned char> kody;
    std::vector<double> wartosci;
    // Where emulation is offered, the probe-type list keeps only code 0.
    dynamic_cast<TVZPar_template1ByteCustomStringParam*>(m.model.Parametr(120))->GetCodes(kody, wartosci);
    EXPECT_EQ(kody, std::vector<unsigned char>{0});
}

TEST(EmulacjaLambdaV6, TheSecondProbeReadsOnlyWithEmulationOnAndTheValveOpen) {
    struct Krok {
        const char* nazwa;
        double emulacja, zawor, krok;
    };
    const std::vector<Krok> kroki = {
        {"emulation on, valve open", 1, 1, 0.0196}, {"valve closed", 1, 0, 0.0},
        {"valve open again", 1, 1, 0.0196},         {"emulation off", 0, 1, 0.0},
        {"emulation off, valve closed", 0, 0, 0.0},
    };
    ModelZEmulacja m(6);
    auto* lambda2 = dynamic_cast<TVZPar_template1ByteParam*>(m.model.Parametr(1041));
    // The steps run in order on one model. Each Process must switch the step back on or off,
    // depending on bit 0 of 1310 and the switch 900.
    for (const Krok& k : kroki) {
        SCOPED_TRACE(k.nazwa);
        m.Par(900)->SetValue(k.emulacja);
        m.model.Parametr(1310)->SetBit(0, static_cast<unsigned char>(k.zawor));
        m.model.Process();
        EXPECT_EQ(lambda2->GetStep(), k.krok);
    }
}

TEST(PresetyV6, InjectorTypesSetByTheUserPresetTheirTimes) {
    struct Case {
        double typ;
        double czasy[4];
    };
    const std::vector<Case> cases = {
        {17, {0.6, 4.5, 40, 1.0}}, {18, {0.9, 4.8, 50, 2.0}}, {19, {1.0, 5.0, 40, 2.0}}, {20, {1.0, 5.0, 40, 2.0}}};
    const int numery[] = {111, 116, 119, 226};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typ);
        Model6 m;
        m.Par(112)->SetValue(c.typ);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(m.Wartosc(numery[i]), c.czasy[i], 0.2) << numery[i];  // 119 steps by 0.392
    }
}

TEST(PresetyV6, LevelSensorType12SetsItsLedThresholdsWhenHeld) {
    Model6 m;
    // No list of this generation carries the value 12; a controller's list that does is
    // stood for by a code added here.
    dynamic_cast<TVZPar_templateMultiBitParam*>(m.model.Parametr(160))->AddCode(99, 12.0);
    m.Par(160)->SetValue(12.0);
    ASSERT_EQ(m.Wartosc(160), 12.0);
    const double progi[] = {1.3, 2.1, 2.9, 3.7};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(m.Wartosc(150 + i), progi[i], 0.03) << 150 + i;
}

TEST(DomyslneV6, TheNewParametersGoTo0AndTheThresholdTo3) {
    // Code 8 goes through OznaczModelNieobslugiwany, yet its defaults must still apply.
    for (int kod : {6, 7, 8}) {
        SCOPED_TRACE(kod);
        Model6 m(kod);
        // 910 and 911 are set to 140 first, so the defaults must actually reset them.
        for (int n : {910, 911}) m.Bajt(n, 140);
        m.logika->UstawUstawieniaDomyslne();
        EXPECT_EQ(m.Par(730)->GetValue(), 3.0);
        for (int n : {687, 900, 901, 910, 911, 914, 915, 916, 917}) EXPECT_NEAR(m.Wartosc(n), 0.0, 1e-9) << n;
        EXPECT_FALSE(m.model.GetKolejkaGlowna()->HasWork());
    }
}

TEST(PlikUstawienV6, TheEightBytesCloseTheFileAndReadBackFromVersion6) {
    ModelZEmulacja zrodlo(6);
    zrodlo.Par(900)->SetValue(1.0);
    const std::vector<std::pair<int, unsigned char>> bajty = {{901, 0x40}, {914, 0x7D}, {915, 0x83}, {916, 0x7C},
                                                              {917, 0x84}, {910, 0x85}, {911, 0x7A}};
    for (const auto& [n, b] : bajty) zrodlo.Bajt(n, b);
    const Bytes plik = zrodlo.Plik();
    ASSERT_GE(plik.size(), 8u);
    // The block holds bit 0 of 900 followed by 901, 914, 915, 916, 917, 910 and 911, in that
    // order, which is not numeric order.
    EXPECT_EQ(Bytes(plik.end() - 8, plik.end()), testsupport::Hex("01 40 7D 83 7C 84 85 7A"));

    ModelZEmulacja cel(6);
    EXPECT_EQ(cel.Wczytaj(plik, 6), 0);
    EXPECT_EQ(cel.model.Parametr(900)->GetBit(0), 1);
    for (const auto& [n, b] : bajty) EXPECT_EQ(cel.Surowy(n), b) << n;

    // A generation-5 file ends before the block: the parameters stay as they were.
    ModelZEmulacja stary(6);
    // A version-5 read of the file without its last eight bytes takes it whole and leaves 910 at
    // 0.
    EXPECT_EQ(stary.Wczytaj(Bytes(plik.begin(), plik.end() - 8), 5), 0);
    EXPECT_EQ(stary.Surowy(910), 0);
}

}  // namespace
