// The rules that keep settings consistent, the presets, the choices that follow the
// controller, and the resets.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "StanowiskoKontroleraV2.h"
#include "core/VZPar_templateStringParams.h"

using testsupport::SimulatedControllerV2;
using testsupport::StanowiskoKontroleraV2;
using enum PakietV2;

namespace {

// Positions in the simulator's memory image.
constexpr size_t kLadowaczModel = 12 + 9;  // then type, board, cylinder variant
// The settings block follows the information area in the simulator's image, so settings offsets
// are taken from its end.
constexpr size_t kUstawienia = SimulatedControllerV2::kInfoAreaSize;
constexpr size_t kRodzajWtryskiwacza = kUstawienia + 24;
constexpr size_t kRodzajCzujnikaPoziomu = kUstawienia + 8;

// Every test in this fixture and in the fixtures derived from it starts after Polacz.
class RegulyTest : public ::testing::Test, public StanowiskoKontroleraV2 {
protected:
    void SetUp() override { Polacz(); }
};

// ---- Presets

struct PrzypadekPresetu {
    // rodzaj is the type code the user sends and oczekiwane holds the four values it should
    // preset, in the order the test reads them.
    int rodzaj;
    std::array<double, 4> oczekiwane;
};

class ProgiLEDTest : public RegulyTest, public ::testing::WithParamInterface<PrzypadekPresetu> {};

TEST_P(ProgiLEDTest, SensorTypeSentByTheUserPresetsTheThresholds) {
    const PrzypadekPresetu& p = GetParam();
    // Start from another row, so every value has to move.
    Par(160)->SetValue(p.rodzaj == 1 ? 0.0 : 1.0);
    // Sending the type presets thresholds 150 to 153, each checked to within 0.02; types 0 and 2,
    // and types 1 and 3, give the same values in reverse order.
    Par(160)->SetValue(p.rodzaj);
    const int progi[] = {150, 151, 152, 153};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Wartosc(progi[i]), p.oczekiwane[i], 0.02) << progi[i];
    // The presets are sent to the controller too, and the queue must finish without a loss.
    DoKonca();
    EXPECT_EQ(utraty.count, 0);
}

INSTANTIATE_TEST_SUITE_P(, ProgiLEDTest,
                         ::testing::Values(PrzypadekPresetu{0, {0.6, 1.2, 1.8, 2.4}},
                                           PrzypadekPresetu{1, {1.0, 2.0, 3.0, 4.0}},
                                           PrzypadekPresetu{2, {2.4, 1.8, 1.2, 0.6}},
                                           PrzypadekPresetu{3, {4.0, 3.0, 2.0, 1.0}}));

class WtryskiwaczTest : public RegulyTest, public ::testing::WithParamInterface<PrzypadekPresetu> {};

TEST_P(WtryskiwaczTest, InjectorTypeSentByTheUserPresetsFourSettings) {
    const PrzypadekPresetu& p = GetParam();
    // The value first set differs from the type under test, so the type under test is sent as a
    // change.
    Par(112)->SetValue(p.rodzaj == 0 ? 1.0 : 0.0);
    Par(112)->SetValue(p.rodzaj);
    // Steps: 0.1 ms, 0.1 ms, 0.392 %, 0.1 s.
    const int ustawienia[] = {111, 116, 119, 226};
    const double kroki[] = {0.1, 0.1, 0.392, 0.1};
    // Each tolerance is one step of that setting: 111 and 116 in 0.1 ms, 119 in 0.392 %, 226 in
    // 0.1 s.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Wartosc(ustawienia[i]), p.oczekiwane[i], kroki[i]) << ustawienia[i];
}

// Types 1, 6 and 7 preset the same four values.
INSTANTIATE_TEST_SUITE_P(, WtryskiwaczTest,
                         ::testing::Values(PrzypadekPresetu{0, {0.0, 0.0, 100.0, 0.1}},
                                           PrzypadekPresetu{1, {0.6, 3.0, 40.0, 1.0}},
                                           PrzypadekPresetu{2, {1.0, 0.0, 100.0, 2.0}},
                                           PrzypadekPresetu{3, {0.9, 4.8, 50.0, 2.0}},
                                           PrzypadekPresetu{4, {0.6, 4.5, 50.0, 2.0}},
                                           PrzypadekPresetu{5, {0.6, 5.0, 50.0, 2.0}},
                                           PrzypadekPresetu{6, {0.6, 3.0, 40.0, 1.0}},
                                           PrzypadekPresetu{7, {0.6, 3.0, 40.0, 1.0}},
                                           PrzypadekPresetu{8, {0.6, 3.0, 35.0, 2.0}},
                                           PrzypadekPresetu{9, {0.6, 4.5, 40.0, 1.0}},
                                           PrzypadekPresetu{10, {0.9, 4.5, 50.0, 2.0}},
                                           PrzypadekPresetu{11, {0.9, 4.5, 50.0, 2.0}}));

// Types that come in with a settings read are decoded (160 reads 2, 112 reads 8) but preset
// nothing; only a type sent by the user moves the thresholds and the injector settings.
TEST_F(RegulyTest, TypesDecodedFromTheControllerPresetNothing) {
    const double przed[] = {Wartosc(150), Wartosc(153), Wartosc(111), Wartosc(119)};
    sim.Image()[kRodzajCzujnikaPoziomu] = 2;
    sim.Image()[kRodzajWtryskiwacza] = 8;
    Wyslij(Pak_OdczytUstawien);
    ASSERT_EQ(Wartosc(160), 2.0);
    ASSERT_EQ(Wartosc(112), 8.0);
    const double po[] = {Wartosc(150), Wartosc(153), Wartosc(111), Wartosc(119)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(po[i], przed[i]) << i;
}

// 106 is the working pressure and 107 the minimum; each assignment is adjusted so that the working
// pressure never drops below the minimum.
TEST_F(RegulyTest, WorkingAndMinimumPressureHoldEachOther) {
    Par(106)->SetValue(2.0);
    Par(107)->SetValue(1.2);
    ASSERT_NEAR(Wartosc(107), 1.2, 0.005);
    // The working pressure is raised to the minimum...
    Par(106)->SetValue(0.9);
    EXPECT_NEAR(Wartosc(106), 1.2, 0.005);
    // ...and the minimum lowered to the working pressure.
    Par(107)->SetValue(1.5);
    EXPECT_NEAR(Wartosc(107), 1.2, 0.005);
    EXPECT_NEAR(Wartosc(106), 1.2, 0.005);
    DoKonca();
    // Settings byte 15 carries the working pressure, here 1.2 stored as 120.
    EXPECT_EQ(sim.Settings()[15], 120) << "the controller got the raised working pressure";
}

// ---- Overall petrol injection time

struct PrzypadekCzasuWtrysku {
    const char* nazwa;
    // Each time goes into the live data as two bytes, low byte at 6 + 2i and high byte at 7 + 2i.
    std::array<unsigned, 8> surowe;  // live data, 0.1 ms
    double ogolny;
};

class CzasWtryskuTest : public RegulyTest, public ::testing::WithParamInterface<PrzypadekCzasuWtrysku> {};

// The overall time is the first non-zero cylinder time times 0.1 ms: in ThirdCylinder the first
// non-zero raw value is 32, so the result is 3.2, and all zeros give 0.
TEST_P(CzasWtryskuTest, FirstPetrolTimeThatIsNotZero) {
    const PrzypadekCzasuWtrysku& p = GetParam();
    for (size_t i = 0; i < 8; ++i) {
        sim.LiveData()[6 + 2 * i] = static_cast<unsigned char>(p.surowe[i]);
        sim.LiveData()[7 + 2 * i] = static_cast<unsigned char>(p.surowe[i] >> 8);
    }
    DaneBiezace();
    EXPECT_NEAR(Wartosc(1010), p.ogolny, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(, CzasWtryskuTest,
                         ::testing::Values(PrzypadekCzasuWtrysku{"AllZero", {0, 0, 0, 0, 0, 0, 0, 0}, 0.0},
                                           PrzypadekCzasuWtrysku{"FirstCylinder", {15, 32, 0, 0, 0, 0, 0, 0}, 1.5},
                                           PrzypadekCzasuWtrysku{"ThirdCylinder", {0, 0, 32, 20, 0, 0, 0, 7}, 3.2},
                                           PrzypadekCzasuWtrysku{"LastCylinder", {0, 0, 0, 0, 0, 0, 0, 7}, 0.7}),
                         [](const auto& param_info) { return std::string(param_info.param.nazwa); });

// ---- Cylinder choices

struct PrzypadekCylindrow {
    int wariant;
    std::vector<double> cylindry;
    std::vector<double> naCewke;
    // domyslna is only checked for variants that offer choices.
    double domyslna;  // shown for a code the list does not have
};

class CylindryTest : public ::testing::TestWithParam<PrzypadekCylindrow>, public StanowiskoKontroleraV2 {
protected:
    // Reads the codes and values of a one-byte custom-string parameter, returns the values, stores
    // the number of texts through teksty, which must not be null, and checks that the texted
    // values equal the coded ones.
    std::vector<double> Wartosci(int numer, size_t* teksty) {
        std::vector<unsigned char> kody;
        std::vector<double> wartosci;
        auto* p = dynamic_cast<TVZPar_template1ByteCustomStringParam*>(model->Parametr(numer));
        p->GetCodes(kody, wartosci);
        std::vector<double> v;
        std::vector<std::string> t;
        p->GetValuesAndTexts(v, t);
        *teksty = t.size();
        EXPECT_EQ(v, wartosci) << "every offered value has its text";
        return wartosci;
    }
};

TEST_P(CylindryTest, ChoicesUpToTheCylinderVariant) {
    const PrzypadekCylindrow& p = GetParam();
    // The cylinder-variant byte sits three bytes after the model byte, and is set before
    // connecting so the first read decodes it.
    sim.Image()[kLadowaczModel + 3] = static_cast<unsigned char>(p.wariant);
    sim.Settings()[1] = 0x09;  // a number-of-cylinders code no variant offers
    Polacz();
    size_t teksty = 0;
    EXPECT_EQ(Wartosci(102, &teksty), p.cylindry);
    EXPECT_EQ(Wartosci(101, &teksty), p.naCewke);
    // Variant 3 offers no choices, so only the other variants check the shown default.
    if (!p.cylindry.empty()) {
        EXPECT_EQ(Wartosc(102), p.domyslna);
    }
}

// Variant 8 offers cylinders 1 to 8, but its per-coil list skips 7.
INSTANTIATE_TEST_SUITE_P(, CylindryTest,
                         ::testing::Values(PrzypadekCylindrow{3, {}, {}, 0.0},
                                           PrzypadekCylindrow{4, {1, 2, 3, 4}, {1, 2, 3, 4}, 4.0},
                                           PrzypadekCylindrow{6, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, 6.0},
                                           PrzypadekCylindrow{8, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 8}, 8.0}),
                         [](const auto& param_info) { return "Variant" + std::to_string(param_info.param.wariant); });

TEST_F(RegulyTest, ACylinderVariantSentByTheUserRebuildsTheChoices) {
    // Sending variant 5 by hand rebuilds the cylinder choices as 1 to 5 without a new read.
    Par(48)->SetValue(5);
    std::vector<unsigned char> kody;
    std::vector<double> wartosci;
    dynamic_cast<TVZPar_template1ByteCustomStringParam*>(model->Parametr(102))->GetCodes(kody, wartosci);
    EXPECT_EQ(wartosci, (std::vector<double>{1, 2, 3, 4, 5}));
}

// ---- Availability by model code

struct PrzypadekWariantu {
    const char* nazwa;
    // model is the value written to parameter 45 and plytka the board written to 47; the booleans
    // give the expected availability of the parameters named in each field.
    int model, plytka;
    bool progObrotow121, silnySygnal171, lambda120, renix170, plus177, sonda1041, sterowanie223, podgrzewacz224;
    std::vector<double> lambdy;    // choices of 120
    std::vector<double> czujniki;  // choices of 160
    std::vector<double> sterowania;  // choices of 223
};

class WariantTest : public ::testing::TestWithParam<PrzypadekWariantu>, public StanowiskoKontroleraV2 {};

// Returns an empty list when the parameter is not a TVZPar_template1ByteCustomParam.
std::vector<double> WartosciKodow(TVirtualZorvHardParameter* p) {
    std::vector<unsigned char> kody;
    std::vector<double> wartosci;
    if (auto* lista = dynamic_cast<TVZPar_template1ByteCustomParam*>(p)) lista->GetCodes(kody, wartosci);
    return wartosci;
}

// Assumes the parameter has texts; the result of the cast is not checked.
std::vector<double> WartosciTekstow(TVirtualZorvHardParameter* p) {
    std::vector<double> wartosci;
    std::vector<std::string> teksty;
    dynamic_cast<TVirtualZorvParamWithString*>(p)->GetValuesAndTexts(wartosci, teksty);
    return wartosci;
}

// The expected values come from parameters 45, 46 and 47 and from the identification event, with
// no read from the controller involved.
TEST_P(WariantTest, AvailabilityAndChoicesFollowTheModelCode) {
    const PrzypadekWariantu& p = GetParam();
    // Set as the controller's own decoded identification would be; the logic reacts to the
    // identification event.
    Par(45)->SetValue(p.model);
    Par(46)->SetValue(0);
    Par(47)->SetValue(p.plytka);
    logika->ZglosZmianeIdentyfikacji();

    EXPECT_EQ(model->IsParamAvailable(121), p.progObrotow121);
    EXPECT_EQ(model->IsParamAvailable(171), p.silnySygnal171);
    EXPECT_EQ(model->IsParamAvailable(120), p.lambda120);
    EXPECT_EQ(model->IsParamAvailable(119), p.lambda120);
    EXPECT_EQ(model->IsParamAvailable(170), p.renix170);
    EXPECT_EQ(model->IsParamAvailable(177), p.plus177);
    EXPECT_EQ(model->IsParamAvailable(1041), p.sonda1041);
    EXPECT_EQ(model->IsParamAvailable(223), p.sterowanie223);
    EXPECT_EQ(model->IsParamAvailable(224), p.podgrzewacz224);
    EXPECT_EQ(WartosciKodow(model->Parametr(120)), p.lambdy);
    EXPECT_EQ(WartosciTekstow(model->Parametr(120)), p.lambdy);
    EXPECT_EQ(WartosciTekstow(model->Parametr(160)), p.czujniki);
    EXPECT_EQ(WartosciKodow(model->Parametr(223)), p.sterowania);
    // The lambda-type packet asks for a confirmation exactly when parameter 120 offers three
    // choices.
    EXPECT_EQ(model->Pakiet(Pak_Sonda_LambdaRodzaj)->IsConfirmRequired(), p.lambdy.size() == 3);
}

// Each name gives the model code and the first number the value written to 45 that yields it, as
// value 8 gives code 5 in the stand-alone test below; board 1 brings back level-sensor choices 0
// and 2 for code 0.
INSTANTIATE_TEST_SUITE_P(
    , WariantTest,
    ::testing::Values(
        PrzypadekWariantu{"Code3", 3, 0, true, false, true, true, true, true, true, true, {0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2}},
        PrzypadekWariantu{"Code1", 2, 0, false, true, false, false, true, true, false, true, {0, 1, 2}, {0, 1, 2, 3}, {0}},
        PrzypadekWariantu{"Code5", 8, 0, true, false, true, false, false, false, true, true, {0}, {1, 3}, {0, 1, 2}},
        PrzypadekWariantu{"Code0Board0", 9, 0, false, true, false, false, false, false, false, false, {0}, {1, 3}, {0}},
        PrzypadekWariantu{"Code0Board1", 9, 1, false, true, false, false, false, false, false, false, {0}, {0, 1, 2, 3}, {0}}),
    [](const auto& param_info) { return std::string(param_info.param.nazwa); });

// Moving from code 0 on board 0 to model 3 brings back the missing level-sensor choices 0 and 2,
// appended after 1 and 3 instead of in order.
TEST(WariantPozniej, LevelSensorChoicesComeBackAtTheEndOfTheList) {
    StanowiskoKontroleraV2 s;
    s.Par(45)->SetValue(9);
    s.Par(47)->SetValue(0);
    s.logika->ZglosZmianeIdentyfikacji();
    ASSERT_EQ(WartosciTekstow(s.model->Parametr(160)), (std::vector<double>{1, 3}));
    s.Par(45)->SetValue(3);
    s.logika->ZglosZmianeIdentyfikacji();
    EXPECT_EQ(WartosciTekstow(s.model->Parametr(160)), (std::vector<double>{1, 3, 0, 2}));
}

// Code 5 does not make 177 available; the controller reports bit 0x80 of settings byte 13 set and
// the view shows 1, yet sending 1 leaves the bit cleared in the controller and the view at 0.
TEST(WariantSterownika, AModelWithoutPlusDrivenInjectorsKeepsThatSwitchOff) {
    StanowiskoKontroleraV2 s;
    s.sim.Image()[kLadowaczModel] = 8;  // code 5
    s.sim.Settings()[13] |= 0x80;       // the controller reports the switch on
    s.Polacz();
    ASSERT_EQ(s.logika->PobierzKodModelu(), 5);
    ASSERT_EQ(s.Wartosc(177), 1.0);
    s.Par(177)->SetValue(1.0);
    s.DoKonca();
    EXPECT_EQ(s.sim.Settings()[13] & 0x80, 0);
    EXPECT_EQ(s.Wartosc(177), 0.0);
}

// ---- Factory defaults

TEST_F(RegulyTest, FactoryDefaultsReachNothingAndLeaveThePresetsTheyTrigger) {
    const size_t zapisy = port->Written().size();
    logika->UstawUstawieniaDomyslne();
    DoKonca();
    EXPECT_EQ(port->Written().size(), zapisy) << "nothing was sent to the controller";
    EXPECT_TRUE(model->GetQueue()->IsNormal());

    // The level-sensor type 0 of a later step presets the thresholds set before it.
    const int progi[] = {150, 151, 152, 153};
    const double led[] = {0.6, 1.2, 1.8, 2.4};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Wartosc(progi[i]), led[i], 0.02) << progi[i];
    // Injector type 3 presets 111, 116, 119 and 226; later steps set three of them again.
    EXPECT_EQ(Wartosc(112), 3.0);
    EXPECT_NEAR(Wartosc(111), 0.9, 0.05);
    EXPECT_EQ(Wartosc(116), 0.0);
    EXPECT_EQ(Wartosc(119), 0.0);
    EXPECT_NEAR(Wartosc(226), 2.0, 0.05);
    EXPECT_EQ(Wartosc(109), 3.0) << "set twice, the second value stays";
    EXPECT_NEAR(Wartosc(106), 1.0, 0.005);
    EXPECT_NEAR(Wartosc(107), 0.6, 0.005);
    EXPECT_EQ(Wartosc(102), 4.0);
    EXPECT_EQ(Wartosc(171), 1.0);
    // Points 0, 51, 102, 153, 204 and 255 of map 405 are each checked to be close to 1.0.
    for (int i = 0; i < 256; i += 51) EXPECT_NEAR(Par(405)->GetValueAt(i), 1.0, 0.01) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Par(1215)->GetValueAt(i), -128.0) << i;
    // The tolerance 0.79 allows for the step of the correction map, as in the clearing test below.
    EXPECT_NEAR(Par(1210)->GetValueAt(337), 0.0, 0.79);
    for (int numer : {1500, 1511, 1521, 1528}) EXPECT_EQ(Wartosc(numer), 0.0) << numer;
}

// A handler on parameter 160's OnSent throws partway through the defaults; the exception comes out
// of UstawUstawieniaDomyslne, yet the queue is back to normal.
TEST_F(RegulyTest, FactoryDefaultsPutTheQueueBackOnlineAfterAFailure) {
    struct Przerywacz {
        void Rzuc() { throw std::runtime_error("handler failed"); }
    } przerywacz;
    Par(160)->OnSent.Add(&przerywacz, &Przerywacz::Rzuc);
    EXPECT_THROW(logika->UstawUstawieniaDomyslne(), std::runtime_error);
    EXPECT_TRUE(model->GetQueue()->IsNormal());
    Par(160)->OnSent.Remove(&przerywacz, &Przerywacz::Rzuc);

    // A setting made afterwards really goes to the controller.
    sim.Image()[kUstawienia + 2] = 0;
    Par(103)->SetValue(1500);
    DoKonca();
    EXPECT_TRUE(model->Pakiet(Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz)->WasSuccessful());
    EXPECT_NE(sim.Image()[kUstawienia + 2], 0);
}

// ---- Resets

TEST_F(RegulyTest, ClearingTheErrorsSendsTheClearCommand) {
    // Only log entries after this mark are counted, so the one clear command comes from KasujBledy
    // alone.
    const size_t przed = sim.Log().size();
    logika->KasujBledy();
    DoKonca();
    ASSERT_GT(sim.Log().size(), przed);
    EXPECT_EQ(std::count(sim.Log().begin() + static_cast<std::ptrdiff_t>(przed), sim.Log().end(), "Pak_KasujBledy"), 1);
    EXPECT_TRUE(model->Pakiet(Pak_KasujBledy)->WasSuccessful());
}

TEST_F(RegulyTest, TheRpmCorrectionMapIsClearedWithOneWrite) {
    // Settings bytes 308 to 645 are filled with distinct values 0 to 337, so a map cleared point
    // by point could not leave them all equal.
    for (size_t i = 0; i < 338; ++i) sim.Settings()[308 + i] = static_cast<unsigned char>(i);
    Wyslij(Pak_OdczytUstawien);
    const size_t przed = sim.Log().size();
    logika->KasujMapeKorekcjiOdObrotow();
    // Clearing puts exactly one packet in the queue, and the whole 338-point map goes out in that
    // one write.
    EXPECT_EQ(model->GetQueue()->GetWaitingCount(), 1u);
    DoKonca();
    EXPECT_EQ(std::count(sim.Log().begin() + static_cast<std::ptrdiff_t>(przed), sim.Log().end(),
                         "Pak_MapaKorekcjiOdObrotow"),
              1);
    TVirtualZorvScalarParam* mapa = Par(1210);
    for (unsigned i = 0; i < 338; ++i) EXPECT_NEAR(mapa->GetValueAt(i), 0.0, 0.79) << i;
    // After the write every byte equals the first one.
    for (size_t i = 1; i < 338; ++i) EXPECT_EQ(sim.Settings()[308 + i], sim.Settings()[308]) << i;
}

TEST(Zawor, TheGasKeyTogglesTheValve) {
    // Each toggle flips 1310 between 0 and 1 and fires OnSent once, so two toggles give two sends.
    StanowiskoKontroleraV2 s;  // offline: the switch shows what was set
    s.Par(1310)->SetValue(0.0);
    testsupport::EventCounter wyslane;
    wyslane.Watch(s.Par(1310)->OnSent);
    s.logika->PrzelaczZaworLPG();
    EXPECT_EQ(s.Wartosc(1310), 1.0);
    s.logika->PrzelaczZaworLPG();
    EXPECT_EQ(s.Wartosc(1310), 0.0);
    EXPECT_EQ(wyslane.count, 2);
}

TEST_F(RegulyTest, EditLocksAreCleared) {
    // With the simulator silent, the send of 103 never completes and its edit lock stays on until
    // KasujBlokadyEdycji releases it.
    sim.SetSilent(true);
    Par(103)->SetValue(2000);
    auto* p = model->Parametr(103);
    ASSERT_TRUE(p->IsEditLocked());
    logika->KasujBlokadyEdycji();
    EXPECT_FALSE(p->IsEditLocked());
}

}  // namespace
