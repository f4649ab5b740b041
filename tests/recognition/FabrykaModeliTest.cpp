// The model factory: rows by generation, the model a model asks for by its version, and the
// rows a recogniser accepts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/PlikUstawienV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "platform/Clock.h"
#include "recognition/FabrykaModeli.h"
#include "recognition/InicjalizatorWersji.h"

namespace {

// Stands in for a later generation in the factory's rows.
class ModelTrzeciej : public TZorv_v2 {
public:
    using TZorv_v2::TZorv_v2;
};

// Row constructors for the test tables; they ignore the third argument, which the program's
// generation-11 row takes as the shorter-image flag.
std::shared_ptr<TZorv_v2> Druga(std::shared_ptr<TVirtualZorvCommPort> port, std::string plik, bool) {
    return std::make_shared<TZorv_v2>(std::move(port), std::move(plik));
}
// Builds a ModelTrzeciej, so dynamic_cast tells which row the factory used.
std::shared_ptr<TZorv_v2> Trzecia(std::shared_ptr<TVirtualZorvCommPort> port, std::string plik, bool) {
    return std::make_shared<ModelTrzeciej>(std::move(port), std::move(plik));
}

// The fixture starts with generation 2 alone; the wider table adds 3 for switching tables
// mid-test.
constexpr WierszFabrykiModeli kTylkoDruga[] = {{2, &Druga}};
constexpr WierszFabrykiModeli kDrugaITrzecia[] = {{2, &Druga}, {3, &Trzecia}};

// Every value check goes through here, so Process is always called before a scalar is read.
double Wartosc(TZorv_v2& model, int numer) {
    model.Process();
    return model.Skalar(numer)->GetValue();
}

class Fabryka : public ::testing::Test {
protected:
    platform::ManualClock clock;
    TInicjalizatorWersji inicjalizator{kTylkoDruga};
};

TEST_F(Fabryka, ModelForVersionAsksTheFactoryForTheGenerationOfParameterOne) {
    TZorv_v2 model(nullptr, "");
    // The initializer given to InitializeOnce is the one the controller then reports, and
    // UtworzModelDlaWersji reaches the factory rows through it.
    model.InitializeOnce(&inicjalizator);
    ASSERT_EQ(model.GetKontroler()->PobierzInicjalizator(), &inicjalizator);
    // The identification says generation 5; parameter 1 says 2.
    model.Skalar(56)->SetValue(5);
    // The factory follows parameter 1, not 56: the result is a new plain TZorv_v2, neither a
    // ModelTrzeciej nor the model that asked.
    std::shared_ptr<TZorv_v2> nowy = model.UtworzModelDlaWersji();
    ASSERT_NE(nowy, nullptr);
    EXPECT_EQ(dynamic_cast<ModelTrzeciej*>(nowy.get()), nullptr);
    EXPECT_NE(nowy.get(), &model);
    EXPECT_EQ(nowy->GetKontroler()->PobierzInicjalizator(), &inicjalizator) << "set up by the factory";

    model.Skalar(1)->SetValue(3);
    // With parameter 1 at 3 and no row for 3 the answer is null; once UstawFabryke installs the
    // wider table, the same call yields a ModelTrzeciej.
    EXPECT_EQ(model.UtworzModelDlaWersji(), nullptr) << "the rows have no generation 3";
    inicjalizator.UstawFabryke(kDrugaITrzecia);
    nowy = model.UtworzModelDlaWersji();
    ASSERT_NE(nowy, nullptr);
    EXPECT_NE(dynamic_cast<ModelTrzeciej*>(nowy.get()), nullptr);
}

TEST_F(Fabryka, FactoryBuildsTheGenerationsOfItsRowsAndNothingElse) {
    // Generations on both sides of the table's single row, plus 11, 12 and -1: only 2 yields a
    // model.
    for (int generacja : {0, 1, 2, 3, 11, 12, -1}) {
        SCOPED_TRACE(generacja);
        TInfoOFirmware info;
        info.MajorFirmwareVersion = generacja;
        info.ModelSterownika = 6;
        std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModel(info, nullptr, true);
        EXPECT_EQ(model != nullptr, generacja == 2);
        if (model) {
            // Scalar 30 reads back info.ModelSterownika (6), so UtworzModel passes the
            // identification into the model it builds.
            EXPECT_EQ(Wartosc(*model, 30), 6.0) << "handed the identification";
        }
    }
}

TEST_F(Fabryka, RowsWithoutGenerationTwoOrOutsideTheKnownGenerationsAreRefused) {
    constexpr WierszFabrykiModeli bezDrugiej[] = {{3, &Trzecia}};
    constexpr WierszFabrykiModeli dwunasta[] = {{2, &Druga}, {12, &Trzecia}};
    constexpr WierszFabrykiModeli pierwsza[] = {{1, &Druga}, {2, &Druga}};
    constexpr WierszFabrykiModeli pusty[] = {{2, &Druga}, {3, nullptr}};
    // Four tables are refused: one lacking generation 2, one reaching 12, one starting at 1, and
    // one with a null constructor; the constructor refuses the same way.
    EXPECT_THROW(inicjalizator.UstawFabryke(bezDrugiej), std::invalid_argument);
    EXPECT_THROW(inicjalizator.UstawFabryke(dwunasta), std::invalid_argument);
    EXPECT_THROW(inicjalizator.UstawFabryke(pierwsza), std::invalid_argument);
    EXPECT_THROW(inicjalizator.UstawFabryke(pusty), std::invalid_argument);
    EXPECT_THROW(TInicjalizatorWersji{bezDrugiej}, std::invalid_argument);

    TInfoOFirmware info;
    info.MajorFirmwareVersion = 2;
    EXPECT_NE(inicjalizator.UtworzModel(info, nullptr, false), nullptr) << "a refused table changes nothing";
}

TEST(FabrykaModeliProgramu, EveryRowIsAKnownGenerationOnceInOrderFromTwo) {
    std::vector<int> generacje;
    for (const WierszFabrykiModeli& wiersz : FabrykaModeli()) {
        ASSERT_NE(wiersz.utworz, nullptr);
        generacje.push_back(wiersz.generacja);
    }
    ASSERT_FALSE(generacje.empty());
    EXPECT_EQ(generacje.front(), 2);
    // Each generation must be one more than the one before, so no gap or duplicate passes.
    for (size_t i = 1; i < generacje.size(); ++i) EXPECT_EQ(generacje[i], generacje[i - 1] + 1);
    EXPECT_LE(generacje.back(), TAInicjalizatorWersji::kMaxGeneracja);
}

// The recogniser's flag reaches the generation-11 model before its registration lays the
// settings write out.
TEST(FabrykaModeliProgramu, GenerationElevenTakesTheShorterImageFlag) {
    platform::ManualClock clock;
    for (bool krotszy : {false, true}) {
        SCOPED_TRACE(krotszy);
        TKonstruktorModelu utworz = nullptr;
        // Takes the constructor from the program's own generation-11 row.
        for (const WierszFabrykiModeli& wiersz : FabrykaModeli())
            if (wiersz.generacja == 11) utworz = wiersz.utworz;
        ASSERT_NE(utworz, nullptr);
        std::shared_ptr<TZorv_v2> model = utworz(nullptr, "", krotszy);
        auto* v11 = dynamic_cast<TZorv_v11*>(model.get());
        ASSERT_NE(v11, nullptr);
        EXPECT_EQ(v11->CzyKrotszyObrazUstawien(), krotszy);
        // InitializeOnce comes after construction, once the flag is set: the info-area packet then
        // answers 1533 bytes with the shorter image and 1534 without it.
        model->InitializeOnce(nullptr);
        EXPECT_EQ(model->Pakiet(PakietV2::Pak_ObszarInfoStrona0)->GetAnswerDataLength(), krotszy ? 1533 : 1534);
    }
}

// With no controller the program binds its views to a generation-11 model with every
// parameter of that generation, built without the shorter image.
TEST(FabrykaModeliProgramu, DefaultAndOfflineModelsAreGenerationElevenInFull) {
    platform::ManualClock clock;
    TInicjalizatorWersji inicjalizator;
    for (bool offline : {false, true}) {
        SCOPED_TRACE(offline);
        std::shared_ptr<TZorv_v2> model = offline ? inicjalizator.UtworzModelOffline() : inicjalizator.UtworzModelDomyslny();
        auto* v11 = dynamic_cast<TZorv_v11*>(model.get());
        ASSERT_NE(v11, nullptr);
        EXPECT_EQ(model->GetPort(), nullptr);
        EXPECT_FALSE(v11->CzyKrotszyObrazUstawien());
        // Parameter 1, which the factory reads as the generation, holds 11 in both models.
        EXPECT_EQ(Wartosc(*model, 1), 11.0);
        TAVirtualZorvParamHandler* h = nullptr;
        EXPECT_FALSE(model->GetParamHandler(702, &h));
        EXPECT_FALSE(model->GetParamHandler(2206, &h)) << "work only on gas is for controllers of type 1";
        for (int numer : {703, 1514, 1538, 2208, 2209, 2210, 2240, 2247, 1601, 2999, 905, 2400, 2425, 2990, 2991, 3001,
                          3028, 3030, 3050, 3051, 3080, 3110, 3111, 3600, 3601}) {
            SCOPED_TRACE(numer);
            EXPECT_TRUE(model->GetParamHandler(numer, &h));
        }
        // The full settings write request is 1238 bytes, which pins the layout of the full image.
        EXPECT_EQ(model->Pakiet(PakietV2::Pak_ZapiszUstawienia)->GetRequest().size(), 1238u);
    }
    EXPECT_EQ(Wartosc(*inicjalizator.UtworzModelDomyslny(), 41), 11.0) << "the default model's firmware";
}

}  // namespace

// The settings-file bound: every generation's file, in either settings image, and with the
// model codes of every brand table, stays well inside it (a sixteenth), so a real file is never
// refused for its length.
TEST(PlikUstawienKazdejGeneracji, FitsWellInsideTheBound) {
    platform::ManualClock clock;
    TInicjalizatorWersji inicjalizator;
    int64_t najdluzszy = 0;
    // Each row is serialised under both image flags and model codes 1, 6 and 7, so n rows give 6n
    // files, and the longest length is kept.
    for (const WierszFabrykiModeli& w : FabrykaModeli())
        for (const bool krotszy : {false, true})
            for (const int kodModelu : {1, 6, 7}) {
                SCOPED_TRACE("generation " + std::to_string(w.generacja) + " model " + std::to_string(kodModelu));
                TInfoOFirmware info;
                info.MajorFirmwareVersion = w.generacja;
                info.ModelSterownika = kodModelu;
                std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModel(info, nullptr, krotszy);
                ASSERT_NE(model, nullptr);
                TSerializacjaDanych plik;
                model->ZapiszPlikUstawien(&plik);
                najdluzszy = std::max(najdluzszy, plik.GetSize());
            }
    // More than 1000 bytes shows the files were really written. The longest times 16 must then fit
    // kNajdluzszyPlik, e.g. a 1500-byte file needs a bound of at least 24000.
    EXPECT_GT(najdluzszy, 1000);
    EXPECT_LE(najdluzszy * 16, PlikUstawienV2::kNajdluzszyPlik) << "the longest is " << najdluzszy << " bytes";
}
