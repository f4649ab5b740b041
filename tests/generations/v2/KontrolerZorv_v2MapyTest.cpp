// The petrol and gas curves assembled from the five-point blocks the live data carry.

#include <gtest/gtest.h>

#include <vector>

#include "StanowiskoKontroleraV2.h"

using testsupport::StanowiskoKontroleraV2;

namespace {

class MapyTest : public ::testing::Test, public StanowiskoKontroleraV2 {
protected:
    // One block of the petrol map update (1200) as the controller would report it.
    void BlokBenzyny(unsigned char przesuniecie, unsigned char wartosc) {
        TVirtualZorvHardParameter* p = model->Parametr(1200);
        p->SetByte(0, przesuniecie);
        for (int i = 1; i <= 5; ++i) p->SetByte(i, static_cast<unsigned char>(wartosc + i));
        model->Process();
    }
};

TEST_F(MapyTest, CurvesAreAssembledFromPartialReports) {
    Polacz();
    // The simulator reports five points of each map per answer, from offset 0 to 250.
    for (int i = 0; i < 51; ++i) DaneBiezace();
    std::vector<double> benzyna, pozycjeB, gaz, pozycjeG;
    logika->PobierzMapeBenzyny(benzyna, pozycjeB);
    logika->PobierzMapeGazu(gaz, pozycjeG);
    ASSERT_EQ(benzyna.size(), 256u);
    ASSERT_EQ(gaz.size(), 256u);
    for (size_t k = 0; k < 255; ++k) {
        EXPECT_NEAR(benzyna[k], sim.PetrolMap()[k] * 0.1, 1e-9) << k;
        EXPECT_NEAR(gaz[k], sim.GasMap()[k] * 0.1, 1e-9) << k;
        EXPECT_EQ(pozycjeB[k], static_cast<double>(k));
        EXPECT_EQ(pozycjeG[k], static_cast<double>(k));
    }
    EXPECT_EQ(benzyna[255], 0.0) << "no block reaches the last point";
    EXPECT_TRUE(logika->CzyMapaBenzynyDoAproksymacji());
    EXPECT_TRUE(logika->CzyMapaGazuDoAproksymacji());
}

TEST_F(MapyTest, ANewPassIsReportedUntilAViewFetchedTheMap) {
    // Both maps count as changed from the start.
    EXPECT_TRUE(logika->CzyMapaBenzynyZmieniona());
    EXPECT_TRUE(logika->CzyMapaGazuZmieniona());
    std::vector<double> wartosci, pozycje;
    logika->PobierzMapeBenzyny(wartosci, pozycje);
    EXPECT_TRUE(logika->CzyMapaBenzynyZmieniona()) << "cleared at the end of the tick";
    model->Process();
    EXPECT_FALSE(logika->CzyMapaBenzynyZmieniona());
    EXPECT_TRUE(logika->CzyMapaGazuZmieniona());

    // A block at offset 0 fills entries 0 to 4 but starts no pass.
    BlokBenzyny(0, 10);
    EXPECT_FALSE(logika->CzyMapaBenzynyZmieniona());
    // One at offset 3 fills 3 to 7 and does.
    BlokBenzyny(3, 20);
    EXPECT_TRUE(logika->CzyMapaBenzynyZmieniona());

    std::vector<double> pobrane, pozycjePobrane;
    logika->PobierzMapeBenzyny(pobrane, pozycjePobrane);
    const std::vector<double> oczekiwane = {1.1, 1.2, 1.3, 2.1, 2.2, 2.3, 2.4, 2.5, 0.0};
    for (size_t k = 0; k < oczekiwane.size(); ++k) EXPECT_NEAR(pobrane[k], oczekiwane[k], 1e-9) << k;
    EXPECT_EQ(pozycjePobrane[7], 7.0);

    model->Process();
    EXPECT_FALSE(logika->CzyMapaBenzynyZmieniona());

    // A later pass is news again; the curve fetched before is a copy and stays as it was.
    BlokBenzyny(4, 40);
    EXPECT_TRUE(logika->CzyMapaBenzynyZmieniona());
    EXPECT_NEAR(pobrane[4], 2.2, 1e-9);
}

// The simulated controller's frames as the logic takes them: a view that fetches each map when
// told of a new pass hears of one each time the walk comes round at points 1 to 4 (four times
// in its 256 frames), and the first such pass brings the whole learnt map.
TEST_F(MapyTest, TheSimulatedControllersWalkBeginsNewPasses) {
    Polacz();
    std::vector<double> benzyna, pozycjeB, gaz, pozycjeG;
    // The fetch of a view at the connection takes the news of the start.
    logika->PobierzMapeBenzyny(benzyna, pozycjeB);
    logika->PobierzMapeGazu(gaz, pozycjeG);
    Tyknij();
    ASSERT_FALSE(logika->CzyMapaBenzynyZmieniona());
    ASSERT_FALSE(logika->CzyMapaGazuZmieniona());
    int przebiegiBenzyny = 0, przebiegiGazu = 0;
    for (int ramka = 0; ramka < 256; ++ramka) {
        DaneBiezace();
        const bool nowaBenzyna = logika->CzyMapaBenzynyZmieniona();
        if (nowaBenzyna) {
            ++przebiegiBenzyny;
            logika->PobierzMapeBenzyny(benzyna, pozycjeB);
        }
        if (logika->CzyMapaGazuZmieniona()) {
            ++przebiegiGazu;
            logika->PobierzMapeGazu(gaz, pozycjeG);
        }
        Tyknij();
        if (!nowaBenzyna || przebiegiBenzyny != 1) continue;
        // The first new pass is told at its first block, right after the first pass (51 blocks
        // and the one without points), which is all in.
        EXPECT_EQ(ramka, 52);
        EXPECT_EQ(przebiegiGazu, 1);
        for (size_t k = 0; k < 255; ++k) {
            EXPECT_NEAR(benzyna[k], sim.PetrolMap()[k] * 0.1, 1e-9) << k;
            EXPECT_NEAR(gaz[k], sim.GasMap()[k] * 0.1, 1e-9) << k;
        }
    }
    EXPECT_EQ(przebiegiBenzyny, 4);
    EXPECT_EQ(przebiegiGazu, 4);
}

TEST_F(MapyTest, ApproximationFlagsFollowTheLiveData) {
    Polacz();
    sim.LiveData()[67] = 0x01;
    DaneBiezace();
    EXPECT_TRUE(logika->CzyMapaBenzynyDoAproksymacji());
    EXPECT_FALSE(logika->CzyMapaGazuDoAproksymacji());
    sim.LiveData()[67] = 0x02;
    DaneBiezace();
    EXPECT_FALSE(logika->CzyMapaBenzynyDoAproksymacji());
    EXPECT_TRUE(logika->CzyMapaGazuDoAproksymacji());
}

}  // namespace
