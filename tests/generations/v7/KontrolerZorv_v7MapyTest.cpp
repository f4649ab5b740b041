// The 3D adaptation maps in the generation-7 logic, on a model without a port: the cell of the
// operating point, the deviation of the petrol time from the learnt petrol map, the curves
// condensed from the maps, the pressure axis by the turbo flag, and the program's copy
// cleared as the clear commands go out.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/VZPar_template3DMap.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v5/ModelOffline.h"
#include "generations/v7/KontrolerZorv_v7.h"
#include "generations/v7/Zorv_v7.h"
#include "link/VZTransmissionCombinedPacket_v2.h"

using Model7 = testsupport::ModelOffline<TZorv_v7, TKontrolerZorv_v7>;

namespace {

// Cells are numbered column + row × 19, so column 5 of row 1 is cell 24.
constexpr int kKolumny = 19;
// 29 bytes hold 232 validity bits, one per cell, and the raw times follow them, one byte per cell.
constexpr int kBajtyWaznosci = 29;

// Cells the controller learnt: (column, row) with the raw time in 0.1 ms, written into the
// map's image and decoded.
struct Komorka {
    int kolumna, wiersz;
    unsigned char czas;
};
// For cell 24 this sets bit 0 of byte 3 and writes the time at byte 29 + 24 = 53. Bits are only
// ever added here, so cells from earlier calls stay learnt, and a repeated cell just takes the
// later time.
void Naucz(TZorv_v7& model, int numer, const std::vector<Komorka>& komorki) {
    TVirtualZorvHardParameter* obraz = model.Parametr(numer);
    for (const Komorka& k : komorki) {
        const int c = k.kolumna + k.wiersz * kKolumny;
        obraz->SetByte(c / 8, static_cast<unsigned char>(obraz->GetByte(c / 8) | (1 << (c % 8))));
        obraz->SetByte(kBajtyWaznosci + c, k.czas);
    }
    // One Decode after all the cells, so the map's values reflect the whole list; an empty list
    // only decodes.
    obraz->Decode();
}

TEST(Mapy3DV7, TheOperatingPointLandsInItsCell) {
    struct Case {
        const char* name;
        double cisnienie, obroty;
        bool turbo;
        int kolumna, wiersz;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"0.35 bar on the grid line of 35 kPa", 0.35, 740,  false, 5,  0},
        {"0.09 bar below the first column",     0.09, 740,  false, 0,  0},
        {"1.20 bar beyond the last column",     1.20, 740,  false, 18, 0},
        {"6500 rpm beyond the last row",        0.35, 6500, false, 5,  11},
        {"1000 rpm on a row's line",            0.35, 1000, false, 5,  1},
        {"turbo: 0.35 bar between 30 and 40",   0.35, 740,  true,  1,  0},
        {"turbo: 1.20 bar on 120 kPa",          1.20, 740,  true,  10, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model7 m(3, 7, 5);
        // The turbo flag picks the pressure axis, and the axis is rebuilt by the tick that
        // follows.
        m.Par(173)->SetValue(c.turbo ? 1.0 : 0.0);
        m.model.Process();
        // Off turbo the axis starts at 10 kPa in steps of 5, so 35 kPa gives (35 − 10) / 5 = 5. On
        // turbo it starts at 20 in steps of 10, so 35 gives 1.5, which falls to column 1. Values
        // below the axis clamp to 0, and values beyond it clamp to 18.
        m.Par(1051)->SetValue(c.cisnienie);
        m.Par(1030)->SetValue(c.obroty);
        int kolumna = -1, wiersz = -1;
        m.logika->WyznaczKomorkeMapy3D(kolumna, wiersz);
        EXPECT_EQ(kolumna, c.kolumna);
        EXPECT_EQ(wiersz, c.wiersz);
    }
}

TEST(Mapy3DV7, TheDeviationFromTheLearntPetrolMapOnlyOnGas) {
    struct Case {
        const char* name;
        double zawor;
        unsigned char komorka;  // 0.1 ms; 0: the cell was not learnt
        double czas;            // 1001, and so 1010
        double odchylka, poprawna;
    };
    const std::vector<Case> cases = {
        {"on gas, 4.4 ms against 4.0 ms", 1, 40, 4.4, 10, 1},
        {"on gas, 3.6 ms against 4.0 ms", 1, 40, 3.6, -10, 1},
        {"on petrol", 0, 40, 4.4, 0, 0},
        {"on gas, the cell not learnt", 1, 0, 4.4, 0, 0},
        {"on gas, no petrol time", 1, 40, 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model7 m(3, 7, 5);
        // Nonzero starting values, so the cases expecting 0 show an actual reset and not an
        // untouched default.
        m.Par(807)->SetValue(55);
        m.Par(808)->SetValue(1);
        if (c.komorka) Naucz(m.model, 1220, {{5, 1, c.komorka}});
        // 35 kPa and 1000 rpm land in cell (5, 1), the one that is learnt.
        m.Par(1051)->SetValue(0.35);
        m.Par(1030)->SetValue(1000);
        m.Par(1310)->SetValue(c.zawor);
        // The deviation is (4.4 − 4.0) / 4.0 × 100 = 10 against the learnt 40 × 0.1 ms. On petrol,
        // with an unlearnt cell or with a zero petrol time, both outputs are 0, while 1010 mirrors
        // 1001 in every case.
        m.Par(1001)->SetValue(c.czas);
        m.logika->PrzeliczCzasWtryskuBenzyny();
        EXPECT_NEAR(m.Wartosc(1010), c.czas, 1e-9);
        EXPECT_NEAR(m.Wartosc(807), c.odchylka, 1e-9);
        EXPECT_EQ(m.Wartosc(808), c.poprawna);
    }
}

TEST(Mapy3DV7, AnUnsupportedModelGetsNoDeviation) {
    // The same inputs as the gas case at 4.4 ms, but with model code 8: the flag stays 0.
    Model7 m(8, 7, 5);
    Naucz(m.model, 1220, {{5, 1, 40}});
    m.Par(1051)->SetValue(0.35);
    m.Par(1030)->SetValue(1000);
    m.Par(1310)->SetValue(1);
    m.Par(1001)->SetValue(4.4);
    m.logika->PrzeliczCzasWtryskuBenzyny();
    EXPECT_EQ(m.Wartosc(808), 0);
}

// The curve of a map as the views fetch it: X the time, Y the pressure.
std::pair<std::vector<double>, std::vector<double>> KrzywaBenzyny(Model7& m) {
    std::vector<double> x, y;
    m.logika->PobierzMapeBenzyny(x, y);
    return {x, y};
}

TEST(Mapy3DV7, AMapIsCondensedIntoItsCurve) {
    Model7 m(3, 7, 5);
    // Two cells of 2.3 ms at 40 and 50 kPa, one of 5.0 ms at 10 kPa, rows apart.
    Naucz(m.model, 1220, {{6, 0, 23}, {8, 3, 23}, {0, 11, 50}});
    m.logika->AktualizujMapy();
    const auto [x, y] = KrzywaBenzyny(m);
    // One entry per raw time byte: x[b] is b × 0.1 ms, and y[b] is the mean pressure of the cells
    // with that time, (40 + 50) / 2 = 45 for b = 23. The rows play no part.
    ASSERT_EQ(x.size(), 256u);
    ASSERT_EQ(y.size(), 256u);
    EXPECT_NEAR(x[23], 2.3, 1e-9);
    EXPECT_NEAR(y[23], 45.0, 1e-9);
    EXPECT_NEAR(x[50], 5.0, 1e-9);
    EXPECT_NEAR(y[50], 10.0, 1e-9);
    for (size_t b = 0; b < 256; ++b) {
        if (b == 23 || b == 50) continue;
        ASSERT_EQ(x[b], 0.0) << b;
        ASSERT_EQ(y[b], 0.0) << b;
    }
    EXPECT_TRUE(m.logika->CzyMapaBenzynyZmieniona());
    // Only two distinct times are present, below the five the next test needs.
    EXPECT_FALSE(m.logika->CzyMapaBenzynyDoAproksymacji());
}

TEST(Mapy3DV7, ACurveIsApproximableFromFivePoints) {
    struct Case {
        const char* name;
        std::vector<Komorka> komorki;
        bool doAproksymacji;
    };
    const std::vector<Case> cases = {
        {"no valid cell", {}, false},
        {"four distinct times", {{0, 0, 10}, {1, 0, 20}, {2, 0, 30}, {3, 0, 40}, {4, 0, 40}}, false},
        {"five distinct times", {{0, 0, 10}, {1, 0, 20}, {2, 0, 30}, {3, 0, 40}, {4, 0, 50}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model7 m(3, 7, 5);
        Naucz(m.model, 1221, c.komorki);
        // Decoded again even without a cell, as a read of an empty map is.
        if (c.komorki.empty()) Naucz(m.model, 1221, {{0, 0, 0}});
        m.logika->AktualizujMapy();
        EXPECT_EQ(m.logika->CzyMapaGazuDoAproksymacji(), c.doAproksymacji);
        EXPECT_FALSE(m.logika->CzyMapaBenzynyDoAproksymacji()) << "the petrol map is its own";
    }
}

TEST(Mapy3DV7, AMapFilledBlockByBlockIsCondensedOnlyWhenTheBlocksStartOver) {
    Model7 m(3, 7, 5);
    TVZPar_template3DMap* mapa = m.model.MapaBenzyny3D();
    // With the block start at 3 the map counts as still being filled, so five distinct times give
    // no approximable curve yet.
    mapa->SetBlockStart(3);
    Naucz(m.model, 1220, {{0, 0, 10}, {1, 0, 20}, {2, 0, 30}, {3, 0, 40}, {4, 0, 50}});
    m.logika->AktualizujMapy();
    EXPECT_FALSE(m.logika->CzyMapaBenzynyDoAproksymacji());
    // Back at block 0 the update condenses again; the five cells from the first call are still
    // marked, since Naucz only adds bits.
    mapa->SetBlockStart(0);
    Naucz(m.model, 1220, {{5, 0, 60}});
    m.logika->AktualizujMapy();
    EXPECT_TRUE(m.logika->CzyMapaBenzynyDoAproksymacji());
}

TEST(Mapy3DV7, ThePressureAxisFollowsTheTurboFlag) {
    Model7 m(3, 7, 5);
    m.Par(173)->SetValue(1.0);
    m.model.Process();
    for (TVZPar_template3DMap* mapa : {m.model.MapaBenzyny3D(), m.model.MapaGazu3D()}) {
        // Turbo: origin 20 and step 10, so the last column, 18, is 20 + 18 × 10 = 200 kPa.
        EXPECT_EQ(mapa->GetOriginX(), 20);
        EXPECT_EQ(mapa->GetStepX(), 10);
        EXPECT_EQ(mapa->GetX(18), 200);
    }
    m.Par(173)->SetValue(0.0);
    m.model.Process();
    for (TVZPar_template3DMap* mapa : {m.model.MapaBenzyny3D(), m.model.MapaGazu3D()}) {
        // Off turbo: origin 10 and step 5, which puts column 18 at 100 kPa; both maps follow the
        // flag.
        EXPECT_EQ(mapa->GetOriginX(), 10);
        EXPECT_EQ(mapa->GetStepX(), 5);
    }
}

TEST(Mapy3DV7, TheProgramsCopyIsClearedAsTheClearCommandGoesOut) {
    struct Case {
        const char* name;
        PakietV2 pakiet;
        int wyczyszczona, zostaje;
    };
    const std::vector<Case> cases = {
        {"petrol", PakietV2::Pak_KasujMapeBenzyny, 1220, 1221},
        {"gas", PakietV2::Pak_KasujMapeGazu, 1221, 1220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Model7 m(3, 7, 5);
        Naucz(m.model, 1220, {{2, 2, 30}});
        Naucz(m.model, 1221, {{2, 2, 30}});
        // Only the transmit hook runs, with no answer from any controller, yet the program's copy
        // is cleared already.
        m.model.Pakiet(c.pakiet)->OnTransmit();
        // Cell (2, 2) is 2 + 2 × 19 = 40.
        const int c22 = 2 + 2 * kKolumny;
        auto* wyczyszczona = dynamic_cast<TVZPar_template3DMap*>(m.model.Parametr(c.wyczyszczona));
        auto* zostaje = dynamic_cast<TVZPar_template3DMap*>(m.model.Parametr(c.zostaje));
        EXPECT_FALSE(wyczyszczona->IsCellValid(c22));
        EXPECT_EQ(wyczyszczona->GetCellValue(c22), 0.0);
        // The other map keeps its learnt cell.
        EXPECT_TRUE(zostaje->IsCellValid(c22));
    }
}

TEST(Mapy3DV7, TheOperatingPointChangesWithSpeedPressureOrTurbo) {
    struct Case {
        int numer;
        bool bit;
    };
    for (const Case& c : {Case{1030, false}, Case{1051, false}, Case{173, true}}) {
        SCOPED_TRACE(c.numer);
        Model7 m(3, 7, 5);
        // Two ticks settle the starting point, so the flag reads false before any input changes.
        m.model.Process();
        m.model.Process();
        EXPECT_FALSE(m.logika->CzyZmienionyPunktPracy());
        // As the live frame brings it.
        if (c.bit)
            m.model.Parametr(c.numer)->SetBit(0, 1);
        else
            m.Odebrany(c.numer, 1);
        m.model.Process();
        EXPECT_TRUE(m.logika->CzyZmienionyPunktPracy());
    }
}

}  // namespace
