// The model's three decoders over its real parameters: the length rules, where the answer
// bytes land, and that the registry's next pass turns them into values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelV2Testowy.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/UkladyOdpowiedziV2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "support/Hex.h"

using testsupport::Bytes;

namespace {

// Opens the image layout members to the test, as a later generation sees them.
class ModelZUkladem : public TZorv_v2 {
public:
    using TZorv_v2::TZorv_v2;
    std::vector<int> Uklad() const {
        return {PoczatekInfoOFirmware,           PoczatekInfoOBootloader, PoczatekNumeruSeryjnego, PoczatekLicznikow,
                PozycjaKoduPolaczeniaStartowego, PozycjaIlosciResetow,    PoczatekListyBledow,     PoczatekUstawien};
    }
};

// A block whose every byte differs from its neighbours.
Bytes Blok(size_t size, int ziarno) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<unsigned char>(i * 31 + static_cast<size_t>(ziarno));
    return b;
}

class DekoderyV2 : public ::testing::Test {
protected:
    DekoderyV2() { model.InitializeOnce(nullptr); }

    // Every image, bytes and bits, in number order: what a decode may change.
    std::vector<int> Obrazy() {
        std::vector<int> all;
        for (const ParametryV2::Row& row : ParametryV2::Rows()) {
            TVirtualZorvHardParameter* p = model.Parametr(row.number);
            if (!p) continue;
            for (int i = 0; i < p->GetByteCount(); ++i) all.push_back(p->GetByte(i));
            for (int i = 0; i < p->GetBitCount(); ++i) all.push_back(p->GetBit(i));
        }
        for (const ParametryV2::WorkingTimeCounter& c : ParametryV2::WorkingTimeCounters())
            for (int i = 0; i < 4; ++i) all.push_back(model.Licznik(c.convertedBy)->GetByte(i));
        return all;
    }
    double Wartosc(int numer) {
        model.Process();
        return model.Skalar(numer)->GetValue();
    }
    // An identification answer as the controller frames it.
    void Identyfikacja(const Bytes& dane) {
        Bytes answer = {0xF0, 0x00, static_cast<unsigned char>(dane.size() + 5), 0x08};
        answer.insert(answer.end(), dane.begin(), dane.end());
        unsigned sum = 0;
        for (unsigned char b : answer) sum += b;
        answer.push_back(static_cast<unsigned char>(sum));
        model.Pakiet(PakietV2::Pak_Identyfikacja)->SetAnswer(answer);
    }

    platform::ManualClock clock;
    ModelZUkladem model{nullptr, ""};
};

TEST_F(DekoderyV2, MemoryImageLengthRules) {
    const std::vector<int> przed = Obrazy();
    EXPECT_FALSE(model.DekodujOdpowiedz(Blok(1020, 5)));
    EXPECT_EQ(Obrazy(), przed);
    EXPECT_EQ(model.Uklad(), std::vector<int>(8, 0)) << "a refused block sets no layout";

    Bytes dluzszy = Blok(1021, 5);
    EXPECT_TRUE(model.DekodujOdpowiedz(dluzszy));
    const std::vector<int> po = Obrazy();
    EXPECT_NE(po, przed);
    dluzszy.push_back(0xAB);  // past the image: ignored
    EXPECT_TRUE(model.DekodujOdpowiedz(dluzszy));
    EXPECT_EQ(Obrazy(), po);
    EXPECT_EQ(model.Uklad(), (std::vector<int>{0, 12, 26, 42, 297, 298, 299, 339}));
}

TEST_F(DekoderyV2, MemoryImagePlacesAndValues) {
    Bytes blok(1021, 0);
    blok[0] = 2;                              // 41 major version
    blok[4] = 0x07, blok[5] = 0xE5;           // 35 year, high byte first
    blok[26] = 0x12, blok[41] = 0x99;         // 13 serial number, first and last byte
    blok[42] = 0x20, blok[43] = 0x1C;         // counter of 600: 7200 half seconds, low first
    blok[183] = 0x02;                         // 631 set, 630 clear
    blok[297] = 0x5A;                         // 21 start connection code
    blok[339 + 19] = 150;                     // 107 minimal pressure
    blok[339 + 21] = 0x34, blok[339 + 294] = 0x12;  // 109: low byte, high byte
    blok[347] = 0xFF;                         // 160: only its two low bits are the controller's
    for (int b = 2; b < 8; ++b) model.Parametr(160)->SetBit(b, 1);
    ASSERT_TRUE(model.DekodujOdpowiedz(blok));

    EXPECT_EQ(Wartosc(41), 2.0);
    EXPECT_EQ(model.Parametr(35)->GetByte(1), 0x07);
    EXPECT_EQ(model.Parametr(35)->GetByte(0), 0xE5);
    EXPECT_EQ(Wartosc(35), 2021.0);
    EXPECT_EQ(model.Parametr(13)->GetByte(0), 0x12);
    EXPECT_EQ(model.Parametr(13)->GetByte(15), 0x99);
    EXPECT_EQ(model.Licznik(600)->GetByte(0), 0x20);
    EXPECT_EQ(model.Licznik(600)->GetByte(1), 0x1C);
    EXPECT_EQ(model.Parametr(631)->GetBit(0), 1);
    EXPECT_EQ(model.Parametr(630)->GetBit(0), 0);
    EXPECT_EQ(Wartosc(21), 0x5A);
    EXPECT_DOUBLE_EQ(Wartosc(107), 1.5);
    EXPECT_EQ(model.Parametr(109)->GetByte(0), 0x34);
    EXPECT_EQ(model.Parametr(109)->GetByte(1), 0x12);
    TVirtualZorvHardParameter* czujnik = model.Parametr(160);
    EXPECT_EQ(czujnik->GetBit(0), 1);
    EXPECT_EQ(czujnik->GetBit(1), 1);
    for (int b = 2; b < 8; ++b) EXPECT_EQ(czujnik->GetBit(b), 0) << "bit " << b;
}

TEST_F(DekoderyV2, UndecodedBytesMayHoldAnything) {
    Bytes blok = Blok(1021, 9);
    ASSERT_TRUE(model.DekodujOdpowiedz(blok));
    const std::vector<int> przed = Obrazy();
    for (int i = 185; i <= 296; ++i) blok[static_cast<size_t>(i)] ^= 0xFF;
    ASSERT_TRUE(model.DekodujOdpowiedz(blok));
    EXPECT_EQ(Obrazy(), przed);

    Bytes dane = Blok(68, 3);
    model.DekodujDaneBiezace(dane);
    const std::vector<int> biezace = Obrazy();
    dane[5] ^= 0xFF;
    dane[49] ^= 0xFF;
    model.DekodujDaneBiezace(dane);
    EXPECT_EQ(Obrazy(), biezace);
}

TEST_F(DekoderyV2, LiveData) {
    const std::vector<int> przed = Obrazy();
    Bytes dane(68, 0);
    dane[38] = 0x03, dane[39] = 0xE8;
    model.DekodujDaneBiezace(Bytes(dane.begin(), dane.end() - 1));
    EXPECT_EQ(Obrazy(), przed) << "a block of 67 bytes is ignored";

    dane[0] = 0x5A;                   // 20 connection code
    dane[6] = 0x10, dane[7] = 0x02;   // 1001 first petrol injection time: byte 0 first
    dane[40] = 0x01, dane[41] = 0x02; // 1050 gas pressure: byte 1 first
    dane[46] = 0x01;                  // 1500 set, 1501..1507 clear
    dane[56] = 0x77;                  // byte 0 of both map updates
    dane[57] = 0x11, dane[62] = 0x22; // their byte 1
    model.DekodujDaneBiezace(dane);

    TVirtualZorvHardParameter* obroty = model.Parametr(1030);
    EXPECT_EQ(obroty->GetByte(1), 0x03);
    EXPECT_EQ(obroty->GetByte(0), 0xE8);
    EXPECT_DOUBLE_EQ(Wartosc(1030), 3 * 100 + 0xE8);
    EXPECT_EQ(Wartosc(20), 0x5A);
    EXPECT_EQ(model.Parametr(1001)->GetByte(0), 0x10);
    EXPECT_EQ(model.Parametr(1001)->GetByte(1), 0x02);
    EXPECT_EQ(model.Parametr(1050)->GetByte(1), 0x01);
    EXPECT_EQ(model.Parametr(1050)->GetByte(0), 0x02);
    EXPECT_EQ(model.Parametr(1500)->GetBit(0), 1);
    EXPECT_EQ(model.Parametr(1501)->GetBit(0), 0);
    EXPECT_EQ(model.Parametr(1200)->GetByte(0), 0x77);
    EXPECT_EQ(model.Parametr(1202)->GetByte(0), 0x77);
    EXPECT_EQ(model.Parametr(1200)->GetByte(1), 0x11);
    EXPECT_EQ(model.Parametr(1202)->GetByte(1), 0x22);
}

TEST_F(DekoderyV2, IdentificationOfExactly15Bytes) {
    const Bytes id = {10, 3, 21, 5, 0x07, 0xD9, 13, 45, 30, 6, 1, 2, 8, 4, 0xEE};
    const std::vector<int> przed = Obrazy();
    for (size_t size : {14u, 16u}) {
        Bytes inny = id;
        inny.resize(size, 0x55);
        Identyfikacja(inny);
        EXPECT_EQ(Obrazy(), przed) << size << " bytes";
    }

    Identyfikacja(id);
    const std::vector<std::pair<int, double>> wartosci = {
        {56, 10}, {57, 3}, {52, 21}, {51, 5}, {50, 2009}, {53, 13}, {54, 45}, {55, 30}, {45, 6}, {46, 1}, {47, 2},
        {48, 8},  {58, 4},
    };
    for (const auto& [numer, wartosc] : wartosci) EXPECT_EQ(Wartosc(numer), wartosc) << numer;

    // The memory image's bootloader block holds the same thirteen fields in the same order.
    ModelZUkladem drugi(nullptr, "");
    drugi.InitializeOnce(nullptr);
    Bytes blok(1021, 0);
    std::copy(id.begin(), id.end() - 1, blok.begin() + 12);
    ASSERT_TRUE(drugi.DekodujOdpowiedz(blok));
    drugi.Process();
    for (const auto& [numer, wartosc] : wartosci) EXPECT_EQ(drugi.Skalar(numer)->GetValue(), wartosc) << numer;
}

TEST_F(DekoderyV2, AnImageBeingEditedKeepsTheEdit) {
    // The controller logic grants the confirmation that settings writes ask for.
    model.GetKolejkaGlowna()->Confirm();
    // The minimum pressure may not exceed the working pressure; that write, and what the
    // first pass writes back, end first.
    model.Skalar(106)->SetValue(2.5);
    for (int i = 0; i < 10 && model.GetKolejkaGlowna()->HasWork(); ++i) model.Process();
    TVirtualZorvScalarParam* cisnienie = model.Skalar(107);
    cisnienie->SetValue(2.0);  // offline: the write counts as done at the next queue pass
    Bytes blok(1021, 0);
    blok[339 + 19] = 50;
    ASSERT_TRUE(model.DekodujOdpowiedz(blok));
    EXPECT_EQ(model.Parametr(107)->GetByte(0), 200);
    model.Process();  // the write ends; the next read is taken
    EXPECT_DOUBLE_EQ(cisnienie->GetValue(), 2.0);
    ASSERT_TRUE(model.DekodujOdpowiedz(blok));
    EXPECT_DOUBLE_EQ(Wartosc(107), 0.5);
}

}  // namespace
