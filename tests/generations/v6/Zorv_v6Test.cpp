// The generation-6 model: lambda emulation and the OBD target trims on the wire and in the
// settings, the saturating threshold byte, the calibration answer and the longer settings
// request.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelZEmulacja.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v6/KontrolerZorv_v6.h"
#include "generations/v6/PakietyV6.h"
#include "generations/v6/UkladyOdpowiedziV6.h"
#include "generations/v6/VZPar_ProgEmulacjiSondyLambda.h"
#include "generations/v6/Zorv_v6.h"
#include "link/RamkaV2.h"

using testsupport::Bytes;
using testsupport::Hex;
using Model6 = testsupport::ModelOffline<TZorv_v6, TKontrolerZorv_v6>;

namespace {

// The step of the threshold's raw byte: raw 123 reads back as 123 × 0.0048828125 = 0.6005859375,
// and raw 255 as 1.2451171875.
constexpr double kKrok901 = 0.0048828125;

// 1.25 is 1.25 / 0.0048828125 = 256 steps, one past what a byte holds, so the expected raw 255
// shows the value is held at the top rather than wrapping to 0.
TEST(Zorv_v6, TheEmulationThresholdSaturatesInsteadOfWrapping) {
    struct Case {
        double wartosc;
        int surowy;
        double odczyt;
    };
    // 0.6 is 122.88 steps and is expected as 123, so the value goes to the nearest step; each
    // expected read-back is raw × step, not the value that was set.
    const std::vector<Case> cases = {{1.25, 255, 1.2451171875}, {0.6, 123, 0.6005859375}, {0.0, 0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wartosc);
        // A fresh parameter for each case, so no byte left by one case reaches the next.
        TVZPar_ProgEmulacjiSondyLambda p(nullptr, 0.0, 1.25, kKrok901);
        p.SetValue(c.wartosc);
        EXPECT_EQ(p.GetByte(0), c.surowy);
        // Encoded again from the value, as a model does when it takes the parameter.
        p.SetOwner(nullptr);
        // Encode must give the same byte as SetValue did, whether or not an owner is attached.
        p.Encode();
        EXPECT_EQ(p.GetByte(0), c.surowy);
        // The byte is written back before Decode so the read-back depends on the expected code
        // alone.
        p.SetByte(0, static_cast<unsigned char>(c.surowy));
        p.Decode();
        EXPECT_DOUBLE_EQ(p.GetValue(), c.odczyt);
    }
}

// The trims use 128 as zero and steps of 0.7812: raw 160 is (160 − 128) × 0.7812 = 24.9984, and
// raw 135 is 7 × 0.7812 = 5.4684.
TEST(Zorv_v6, TheTargetTrimsReadOnTheOBDTrimScale) {
    Model6 m;
    EXPECT_EQ(m.Wartosc(1), 6.0);
    const std::vector<std::pair<unsigned char, double>> cases = {{128, 0.0}, {160, 24.9984}, {135, 5.4684}};
    for (const auto& [surowy, wartosc] : cases) {
        m.Bajt(910, surowy);
        EXPECT_NEAR(m.Wartosc(910), wartosc, 1e-9) << int(surowy);
    }
    // 40 lies beyond the scale; whatever the setter does with it, the value read back must stay at
    // or under 25.
    m.Par(911)->SetValue(40.0);
    EXPECT_LE(m.Wartosc(911), 25.0);
}

// Each frame is F0, the command code (0x58 = 88, 0x59 = 89), the data, then a checksum that is the
// byte sum's low byte: F0 + 58 + 7B + 80 = 0x243, giving 43, and F0 + 59 + 80 + 87 = 0x250, giving
// 50.
TEST(Zorv_v6, Commands88And89CarryTheirBytes) {
    ModelZEmulacja m(6);
    m.Bajt(901, 0x7B);
    m.Par(900)->SetValue(1.0);
    m.Bajt(910, 0x80);
    m.Bajt(911, 0x87);
    const Bytes r88 = m.Zapytanie(m.model.Pakiet(PakietV6::Pak_Sonda_EmulacjaLambda));
    const Bytes r89 = m.Zapytanie(m.model.Pakiet(PakietV6::Pak_OBD_ZadanaKorekcjaWypadkowa));
    EXPECT_EQ(r88, Hex("F0 58 7B 80 43"));
    // Command 89 carries 910 then 911, the same raw bytes that were set.
    EXPECT_EQ(r89, Hex("F0 59 80 87 50"));
}

TEST(Zorv_v6, TheCalibrationAnswerBringsTheTargetTrims) {
    Model6 m;
    TVZTransmissionCombinedPacket_v2* p = m.model.Pakiet(PakietV2::Pak_KoniecKalibracji);
    EXPECT_EQ(p->GetAnswerDataLength(), DlugoscOdpowiedziKalibracjiV6);
    // A header whose last argument matches the two data bytes that follow; the checksum is then
    // taken over everything before it.
    const auto naglowek = NaglowekOdpowiedziV2(0xF0, 0x02, 2);
    Bytes odpowiedz(naglowek.begin(), naglowek.end());
    odpowiedz.insert(odpowiedz.end(), {0x80, 0x87});
    odpowiedz.push_back(SumaKontrolnaV2(odpowiedz));
    p->SetAnswer(odpowiedz);
    // The stored answer is decoded into 910 and 911: 0x80 reads 0, and 0x87 reads (135 − 128) ×
    // 0.7812 = 5.4684.
    m.model.OnOdpowiedzKalibracji();
    EXPECT_NEAR(m.Wartosc(910), 0.0, 1e-9);
    EXPECT_NEAR(m.Wartosc(911), 5.4684, 1e-9);
}

TEST(Zorv_v6, TheSettingsRequestIs1014BytesWithTheNewBytesInPlace) {
    ModelZEmulacja m(6);
    EXPECT_EQ(m.model.Pakiet(PakietV2::Pak_ObszarInfoStrona0)->GetAnswerDataLength(), RozmiarObrazuPamieciV6);
    m.Par(900)->SetValue(1.0);
    m.Bajt(730, 3);
    m.Bajt(901, 0x11);
    m.Bajt(910, 0x80);
    m.Bajt(911, 0x87);
    const Bytes zapis = m.Zapytanie(m.model.Pakiet(PakietV2::Pak_ZapiszUstawienia));
    // 1014 = 2 leading bytes (F0 and command 0x1A) + 1011 data bytes + 1 checksum, so data byte i
    // sits at index 2 + i.
    ASSERT_EQ(zapis.size(), 1014u);
    EXPECT_EQ(zapis[0], 0xF0);
    EXPECT_EQ(zapis[1], 0x1A);
    // Parameter 900 set to 1 lands as the top bit of data byte 291.
    EXPECT_EQ(zapis[2 + 291] & 0x80, 0x80);
    // Data bytes 1007 to 1010 carry 730, 901, 910 and 911, in that order.
    EXPECT_EQ(Bytes(zapis.begin() + 2 + 1007, zapis.begin() + 2 + 1011), Hex("03 11 80 87"));
    EXPECT_EQ(zapis.back(), SumaKontrolnaV2(Bytes(zapis.begin(), zapis.end() - 1)));
}

TEST(Zorv_v6, ASettingsAnswerSetsTheNewBytesOnlyWhenWhole) {
    for (int dlugosc : {RozmiarObrazuPamieciV6, RozmiarObrazuPamieciV6 - 1}) {
        SCOPED_TRACE(dlugosc);
        Model6 m;
        std::vector<unsigned char> dane(static_cast<size_t>(dlugosc), 0);
        // Settings start at offset 339 of the answer; 0x80 in settings byte 291 is 900's bit, as
        // in the request.
        dane[339 + 291] = 0x80;
        // The bound keeps the writes inside the shorter buffer, so in the short case the last of
        // the three bytes may be left out.
        for (int i = 0; i < 3 && 339 + 1008 + i < dlugosc; ++i)
            dane[static_cast<size_t>(339 + 1008 + i)] = static_cast<unsigned char>(0x81 + i);
        const bool caly = dlugosc == RozmiarObrazuPamieciV6;
        EXPECT_EQ(m.model.DekodujOdpowiedz(dane), caly);
        // 900's byte lies well inside the short buffer, yet it stays unset: an answer one byte
        // short is rejected whole.
        EXPECT_EQ(m.model.Parametr(900)->GetBit(0), caly ? 1 : 0);
        EXPECT_EQ(m.Surowy(901), caly ? 0x81 : 0);
        EXPECT_EQ(m.Surowy(910), caly ? 0x82 : 0);
        EXPECT_EQ(m.Surowy(911), caly ? 0x83 : 0);
    }
}

TEST(Zorv_v6, LiveByte69CarriesBothLoopFlags) {
    struct Case {
        unsigned char bajt;
        double otwarta, brakInfo;
    };
    // 0x40 sets 686 and 0x80 sets 687, so each bit of byte 69 maps to its own flag and 0xC0 sets
    // both.
    for (const Case& c : std::vector<Case>{{0xC0, 1, 1}, {0x80, 0, 1}, {0x40, 1, 0}}) {
        Model6 m;
        // A zeroed live frame of 81 bytes, so only byte 69 can move the two flags.
        std::vector<unsigned char> dane(81, 0);
        dane[69] = c.bajt;
        m.model.DekodujDaneBiezace(dane);
        EXPECT_EQ(m.Wartosc(686), c.otwarta) << int(c.bajt);
        EXPECT_EQ(m.Wartosc(687), c.brakInfo) << int(c.bajt);
    }
}

TEST(Zorv_v6, NewInjectorTypesAreListed) {
    const std::vector<std::pair<unsigned char, const char*>> cases = {
        {17, "VALTEK TYPE 30 BFC (2 Ohm)"}, {18, "VALTEK TYPE 30 BFC (3 Ohm)"}, {19, "QO-W01"}, {20, "QO-W01 BFC"}};
    for (const auto& [kod, tekst] : cases) {
        Model6 m;
        m.Bajt(112, kod);
        // The code reads back unchanged, and its text comes from the list of injector types.
        EXPECT_EQ(m.Wartosc(112), kod);
        EXPECT_EQ(m.Tekst(112), tekst);
    }
}

}  // namespace
