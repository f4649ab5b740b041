// The generation-8 logic on a model without a port: command 123 by firmware, the settings a
// controller offers by firmware, model code and brand, the reducer emptying pressure's lower
// bound, the presets, the defaults, the unknown injector codes and the new characteristics.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/VZPar_template1ByteFunkcjaOdwroconaParam.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VZPar_templateMultiBitParam.h"
#include "core/VZPar_templateStringParams.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v8/KontrolerZorv_v8.h"
#include "generations/v8/PakietyV8.h"
#include "generations/v8/Zorv_v8.h"
#include "link/RamkaV2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"

using testsupport::Bytes;
using testsupport::Hex;
using Model8 = testsupport::ModelOffline<TZorv_v8, TKontrolerZorv_v8>;

namespace {

// Gas injection-time limit 10.0 ms (raw 50), from 40 C, at 4000 rpm (raw 40).
void UstawLimit(Model8& m) {
    // Raw 50 at 0.2 ms per step is 10.0 ms, raw 40 is 40 C directly, and raw 40 at 100 rpm per
    // step is 4000 rpm. In hex these are 0x32, 0x28 and 0x28, as command 123 carries them.
    m.Bajt(2200, 50);
    m.Bajt(2201, 40);
    m.Bajt(2202, 40);
}

TEST(KontrolerV8, Command123IsBuiltByFirmwareAfterConnecting) {
    struct Case {
        const char* nazwa;
        int major, minor;
        const char* zapytanie;  // without the checksum
    };
    // The bytes after F0 7B grow with firmware: none on 8.5, limit and temperature on 8.6, all
    // three from 8.7 on, and major 9 takes the full form too.
    const std::vector<Case> cases = {
        {"8.5: the bare command", 8, 5, "F0 7B"},
        {"8.6: limit and temperature", 8, 6, "F0 7B 32 28"},
        {"8.7: all three", 8, 7, "F0 7B 32 28 28"},
        {"9.0: all three", 9, 0, "F0 7B 32 28 28"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model8 m(3, c.major, c.minor);
        UstawLimit(m);
        m.logika->RozpocznijOdczytPoPolaczeniu();
        Bytes oczekiwane = Hex(c.zapytanie);
        // The checksum is computed over the header and data and appended, so the whole query is
        // compared.
        oczekiwane.push_back(SumaKontrolnaV2(oczekiwane));
        EXPECT_EQ(m.Zapytanie(m.model.Pakiet(PakietV8::Pak_Sterownik_GasInjTimeLimit)), oczekiwane);
        // The values outlive the rebuild.
        EXPECT_EQ(m.Surowy(2200), 50);
        EXPECT_EQ(m.Surowy(2201), 40);
        EXPECT_EQ(m.Surowy(2202), 40);
    }
}

TEST(KontrolerV8, Command123IsBuiltOncePerConnection) {
    Model8 m(3, 8, 7);
    UstawLimit(m);
    m.logika->RozpocznijOdczytPoPolaczeniu();
    m.Par(41)->SetValue(8);
    m.Par(42)->SetValue(6);
    m.logika->RozpocznijOdczytPoPolaczeniu();
    // Six bytes are F0 7B, three values and the checksum: the 8.7 form from the first call. The
    // second call, made after 41 and 42 changed to 8 and 6, did not rebuild it.
    EXPECT_EQ(m.Zapytanie(m.model.Pakiet(PakietV8::Pak_Sterownik_GasInjTimeLimit)).size(), 6u);
}

TEST(KontrolerV8, SettingsOfferedByFirmwareModelCodeAndBrand) {
    struct Case {
        const char* nazwa;
        int kod, major, minor;
        bool qiv2;       // 821, 823, 827
        bool limit;      // 2200, 2201
        bool obroty;     // 2202
        bool zawor;      // 2205
        bool zaworZero;  // 2205 forced to 0
        double maxIntensywnosci;
    };
    // QIV2 settings follow the model code and are absent for code 6, and the limit comes with 8.6.
    // 2202 is active in the 8.8 and later cases. 2205 is active only in the 8.9 and 9.0 cases with
    // QIV2. The maximum of 1330 rises from 10 to 50 at 8.5.
    const std::vector<Case> cases = {
        {"8.4, code 3", 3, 8, 4, true, false, false, false, false, 10.0},
        {"8.5, code 3", 3, 8, 5, true, false, false, false, false, 50.0},
        {"8.6, code 3", 3, 8, 6, true, true, false, false, false, 50.0},
        {"8.9, code 3", 3, 8, 9, true, true, true, true, false, 50.0},
        {"8.9, code 6: no QIV2", 6, 8, 9, false, true, true, false, true, 50.0},
        {"8.8, code 6", 6, 8, 8, false, true, true, false, false, 50.0},
        {"9.0, code 2", 2, 9, 0, true, true, true, true, false, 50.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model8 m(c.kod, c.major, c.minor);
        for (int numer : {821, 823, 827}) EXPECT_EQ(m.Aktywny(numer), c.qiv2) << numer;
        EXPECT_EQ(m.Aktywny(2200), c.limit);
        EXPECT_EQ(m.Aktywny(2201), c.limit);
        EXPECT_EQ(m.Aktywny(2202), c.obroty);
        EXPECT_EQ(m.Aktywny(2205), c.zawor);
        m.Par(2205)->SetValue(1.0);
        // On 8.9 with code 6, setting 2205 to 1.0 reads back 0. On 8.8 with code 6 it keeps 1.0,
        // though it is inactive there as well.
        EXPECT_EQ(m.Wartosc(2205), c.zaworZero ? 0.0 : 1.0);
        EXPECT_DOUBLE_EQ(m.Par(1330)->GetMax(), c.maxIntensywnosci);
    }
}

TEST(KontrolerV8, LambdaProbeAndControlTypeLists) {
    struct Case {
        const char* nazwa;
        int kod;
        bool sondy;       // lambda types 3 (raw 0x80) and 4 (raw 3)
        bool sterowanie;  // 223 with its second type
    };
    const std::vector<Case> cases = {
        {"code 1", 1, true, false},
        {"code 3", 3, true, true},
        {"code 5", 5, false, true},
        {"unsupported (8)", 8, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model8 m(c.kod, 8, 9);
        auto* sonda = dynamic_cast<TVZPar_template1ByteCustomStringParam*>(m.model.Parametr(120));
        std::vector<unsigned char> kody;
        std::vector<double> wartosci;
        sonda->GetCodes(kody, wartosci);
        // Both raw codes, 0x80 and 3, must be in the list for the lambda types to count as
        // offered.
        const bool ma = std::find(kody.begin(), kody.end(), 0x80) != kody.end() && std::find(kody.begin(), kody.end(), 3) != kody.end();
        EXPECT_EQ(ma, c.sondy);
        if (c.sondy) {
            m.Bajt(120, 0x80);
            // Raw 0x80 shows type 3 and raw 3 shows type 4, so the raw code is not the type
            // number.
            EXPECT_EQ(m.Wartosc(120), 3.0);
            m.Bajt(120, 0x03);
            EXPECT_EQ(m.Wartosc(120), 4.0);
        }
        auto* sterowanie = dynamic_cast<TVZPar_template1ByteCustomStringParam*>(m.model.Parametr(223));
        sterowanie->GetCodes(kody, wartosci);
        // Code 1 lists only raw 0 for 223 and leaves it inactive. Codes 3 and 5 and the
        // unsupported 8 list both 0 and 1.
        EXPECT_EQ(kody, c.sterowanie ? (std::vector<unsigned char>{0, 1}) : (std::vector<unsigned char>{0}));
        EXPECT_EQ(m.Aktywny(223), c.sterowanie);
    }
}

TEST(KontrolerV8, EmptyingPressureStartsAtAQuarterAboveTheWorkingPressure) {
    struct Case {
        const char* nazwa;
        unsigned char robocze;  // 106 raw, 0.01 bar
        unsigned char oproznianie;  // 1320 raw, 1.5 + 0.01 bar
        double min, wartosc;
    };
    // The lower bound is the larger of 1.6 bar and 1.25 times the working pressure: 1.4 gives
    // 1.75, 1.0 gives 1.25 raised to 1.6, and 1.8 gives 2.25. Raw 10 is 1.6 bar and raw 50 is 2.0
    // bar, and a value below the bound is raised to it.
    const std::vector<Case> cases = {
        {"1.4 bar: 1.75 to 2.5, 1.6 raised", 140, 10, 1.75, 1.75},
        {"1.0 bar: 1.6 to 2.5", 100, 10, 1.6, 1.6},
        {"1.4 bar: 2.0 stays", 140, 50, 1.75, 2.0},
        {"1.8 bar: 2.25, 2.0 raised", 180, 50, 2.25, 2.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        Model8 m(3, 8, 9);
        m.Bajt(1320, c.oproznianie);
        // Marked as received from the controller; the bound is applied on the following Process.
        m.Odebrany(106, c.robocze);
        m.model.Process();
        EXPECT_NEAR(m.Par(1320)->GetMin(), c.min, 1e-9);
        EXPECT_NEAR(m.Par(1320)->GetMax(), 2.5, 1e-9);
        EXPECT_NEAR(m.Wartosc(1320), c.wartosc, 1e-9);
    }
}

TEST(KontrolerV8, InjectorTypes23To30PresetTheirTimes) {
    struct Case {
        double rodzaj;
        double t111, t116, t119, t226;
    };
    const std::vector<Case> cases = {
        {23, 0.0, 3.8, 35, 1.0}, {24, 0.0, 4.5, 30, 1.0}, {25, 0.9, 4.8, 50, 2.0}, {26, 0.9, 4.8, 50, 2.0},
        {27, 0.9, 4.8, 50, 2.0}, {28, 0.0, 2.5, 25, 1.0}, {29, 0.0, 3.0, 30, 1.0}, {30, 0.0, 3.8, 35, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rodzaj);
        Model8 m(3, 8, 9);
        m.Par(112)->SetValue(c.rodzaj);
        EXPECT_NEAR(m.Wartosc(111), c.t111, 1e-9);
        EXPECT_NEAR(m.Wartosc(116), c.t116, 1e-9);
        EXPECT_NEAR(m.Wartosc(119), c.t119, 0.2);  // the nearest step of 0.392
        EXPECT_NEAR(m.Wartosc(226), c.t226, 1e-9);
    }
    // A type read from the controller keeps the installer's times.
    Model8 m(3, 8, 9);
    m.Par(116)->SetValue(2.0);
    m.Odebrany(112, 24);
    m.model.Process();
    EXPECT_NEAR(m.Wartosc(116), 2.0, 1e-9);
}

TEST(KontrolerV8, LevelSensor13SetsItsLedThresholds) {
    Model8 m(3, 8, 9);
    // A list that holds sensor 13 (the controller's code 0x4B here), and the sensor chosen.
    dynamic_cast<TVZPar_templateMultiBitParam*>(m.model.Parametr(160))->AddCode(0x4B, 13.0);
    for (int bit = 0; bit < 8; ++bit) m.model.Parametr(160)->SetBitFromFlags(bit, 0x4B, static_cast<unsigned char>(1 << bit));
    ASSERT_EQ(m.Wartosc(160), 13.0);
    m.logika->UstawProgiLEDDlaCzujnikaPoziomu();
    // The thresholds expected on parameters 150 to 153 for sensor 13.
    const double progi[] = {0.0, 0.91, 1.7, 2.89};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(m.Wartosc(150 + i), progi[i], 0.011) << 150 + i;  // the nearest step of the threshold
}

TEST(KontrolerV8, DefaultsSwitchTheGasInjectionLimitOff) {
    Model8 m(3, 8, 9);
    UstawLimit(m);
    // The defaults switch 2200 off with raw 0 and keep 2201 at 40 C and 2202 at 4000 rpm.
    m.logika->UstawUstawieniaDomyslne();
    auto* limit = dynamic_cast<TVZPar_template1OffsetByteWithDisable*>(m.model.Parametr(2200));
    EXPECT_FALSE(limit->IsEnabled());
    EXPECT_EQ(m.Surowy(2200), 0);
    EXPECT_EQ(m.Wartosc(2201), 40);
    EXPECT_EQ(m.Wartosc(2202), 4000);
    limit->SetEnabled(true);
    EXPECT_NEAR(m.Wartosc(2200), 5.0, 1e-9) << "1.6 raised to the range";
}

TEST(KontrolerV8, DroppedInjectorCodesShowTheirSuccessorsWithoutAWrite) {
    struct Case {
        unsigned char kod;
        double wartosc;
    };
    // Raw 2 is shown as 0, and raws 4, 5, 10 and 14 as 27, while 3 and 24 stay as they are. The
    // raw byte takes the shown value, yet no send is pending.
    const std::vector<Case> cases = {{2, 0}, {4, 27}, {5, 27}, {10, 27}, {14, 27}, {3, 3}, {24, 24}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kod));
        Model8 m(3, 8, 9);
        // Raw 6 is set first, so each received code replaces a different value.
        m.Bajt(112, 6);
        m.Odebrany(112, c.kod);
        EXPECT_EQ(m.Wartosc(112), c.wartosc);
        EXPECT_EQ(m.Surowy(112), static_cast<int>(c.wartosc));
        EXPECT_FALSE(m.model.Parametr(112)->IsSendPending());
    }
    // A code no list ever held stays as the parameter shows it: its list's default, the raw
    // code untouched.
    Model8 m(3, 8, 9);
    m.Bajt(112, 6);
    m.Odebrany(112, 99);
    // The unknown code 99 shows the list's default of 0, while its raw byte stays 99.
    EXPECT_EQ(m.Wartosc(112), 0.0);
    EXPECT_EQ(m.Surowy(112), 99);
}

TEST(KontrolerV8, NewCharacteristicsFollowTheFlagsOfCommand118) {
    Model8 m(3, 8, 9);
    TVZTransmissionCombinedPacket_v2* p = m.model.Pakiet(PakietV8::Pak_DostepneCharakterystykiWtr_Odczyt);
    // Bit 0 of the first data byte marks type 0, and bit 7 of the fifth marks type 39 (4 * 8 + 7).
    const Bytes dane = Hex("01 00 00 00 80");
    // 0x76 is 118, the command whose answer is built here; the header carries the data length,
    // five.
    const auto naglowek = NaglowekOdpowiedziV2(0xF0, 0x76, static_cast<int>(dane.size()));
    Bytes odpowiedz(naglowek.begin(), naglowek.end());
    odpowiedz.insert(odpowiedz.end(), dane.begin(), dane.end());
    odpowiedz.push_back(SumaKontrolnaV2(odpowiedz));
    p->SetAnswer(odpowiedz);
    // The answer handler is run directly, since no port exchange takes place.
    m.model.OnOdpowiedzDostepnychCharakterystyk();
    // The range -1 to 40 also checks that indices outside the flags return false.
    for (int typ = -1; typ <= 40; ++typ) EXPECT_EQ(m.logika->CzyCharakterystykaNowa(typ), typ == 0 || typ == 39) << typ;
}

}  // namespace
