// A settings file saved from a controller and loaded straight back into it, on a line to the
// simulated controller of each generation: the settings write that ends the import must give
// the controller the settings image a plain settings write gives it, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "generations/v11/KontrolerZorv_v11.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v2/PakietyV2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "platform/Clock.h"
#include "support/SimulatedControllerPort.h"

namespace {

using Port = std::shared_ptr<testsupport::SimulatedControllerPort>;

struct Generacja {
    unsigned char numer, podwersja;
    std::function<std::shared_ptr<TZorv_v2>(Port)> utworz;
};

template <class Model>
std::shared_ptr<TZorv_v2> Utworz(Port port) {
    return std::make_shared<Model>(port, "");
}

// clang-format off
const std::vector<Generacja> kGeneracje = {
    {2,  0, &Utworz<TZorv_v2>},  {3,  0, &Utworz<TZorv_v3>},  {4,  0, &Utworz<TZorv_v4>},
    {5,  0, &Utworz<TZorv_v5>},  {6,  0, &Utworz<TZorv_v6>},  {7,  5, &Utworz<TZorv_v7>},
    {8,  9, &Utworz<TZorv_v8>},  {9,  0, &Utworz<TZorv_v9>},  {10, 1, &Utworz<TZorv_v10>},
    {11, 0, &Utworz<TZorv_v11>},
};
// clang-format on

// The model byte of the firmware's and of the loader's identification.
constexpr size_t kModelFirmware = 9;
constexpr size_t kModelLoadera = 21;
// The simulator's own controller, whose brand offers few of the later features (their ranges
// closed to 0..0), and one of model code 6, which offers most.
constexpr int kModelSymulatora = -1;
constexpr int kModelKod6 = 6;

// The settings image's positions whose bytes differ, with both bytes.
std::string Roznice(const std::vector<unsigned char>& przed, const std::vector<unsigned char>& po) {
    std::string opis;
    for (size_t k = 0; k < przed.size() && k < po.size(); ++k)
        if (przed[k] != po[k])
            opis += " [" + std::to_string(k) + "] " + std::to_string(przed[k]) + "->" + std::to_string(po[k]);
    return opis;
}

// The generation's model connected to its simulated controller of this model byte.
struct Stanowisko {
    Stanowisko(const Generacja& g, int modelSterownika) {
        sim.SetFirmwareVersion(g.numer, g.podwersja);
        if (modelSterownika != kModelSymulatora) {
            sim.Image()[kModelFirmware] = static_cast<unsigned char>(modelSterownika);
            sim.Image()[kModelLoadera] = static_cast<unsigned char>(modelSterownika);
        }
        model = g.utworz(port);
        model->InitializeOnce(nullptr);
        logika = model->GetKontroler();
        port->Open();
        model->Connect();
        model->Pakiet(PakietV2::Pak_ObszarInfoStrona0)->Send();
        model->CzekajNaKolejke();
    }
    std::vector<unsigned char> Ustawienia() {
        return std::vector<unsigned char>(sim.Settings(), sim.Image().data() + sim.Image().size());
    }
    long Zapisy() const { return std::count(sim.Log().begin(), sim.Log().end(), std::string("Pak_ZapiszUstawienia")); }
    // Saves the settings into a file, lets `zmien` change the controller, loads the file back.
    void TamIZPowrotem(const std::function<void()>& zmien = {}) {
        TSerializacjaDanych plik;
        logika->ZapiszUstawienia(&plik);
        plik.SetPosition(0);
        if (zmien) zmien();
        const long przedImportem = Zapisy();
        TInfoOFirmware id;
        ASSERT_EQ(logika->WczytajUstawienia(&plik, &id), 0);
        model->CzekajNaKolejke();
        ASSERT_EQ(Zapisy(), przedImportem + 1) << "the settings were written";
    }

    Port port = std::make_shared<testsupport::SimulatedControllerPort>();
    testsupport::SimulatedControllerV2& sim = port->Controller();
    std::shared_ptr<TZorv_v2> model;
    TKontrolerZorv_v2* logika = nullptr;
};

TEST(PlikUstawienTamIZPowrotem, TheImportWritesTheControllerNothingItDidNotHold) {
    platform::ManualClock clock;
    for (int modelSterownika : {kModelSymulatora, kModelKod6}) {
        for (const Generacja& g : kGeneracje) {
            SCOPED_TRACE("generation " + std::to_string(g.numer) + ", model " + std::to_string(modelSterownika));
            Stanowisko s(g, modelSterownika);
            ASSERT_TRUE(s.model->IsConnected());
            // What any settings write gives this controller (forced switches, values its brand
            // closes) is the baseline; a controller that offers them keeps its whole image.
            const std::vector<unsigned char> trzymane = s.Ustawienia();
            s.logika->ZapiszUstawieniaWSterowniku();
            s.model->CzekajNaKolejke();
            const std::vector<unsigned char> poZapisie = s.Ustawienia();
            if (modelSterownika == kModelKod6 && g.numer < 7) {
                EXPECT_EQ(Roznice(trzymane, poZapisie), "");
            }
            s.TamIZPowrotem();
            EXPECT_EQ(Roznice(poZapisie, s.Ustawienia()), "");
        }
    }
}

// Settings byte 1008, the lambda-emulation threshold, which the simulator's brand does not offer.
constexpr size_t kProgEmulacji = 1008;

TEST(PlikUstawienTamIZPowrotem, AValueTheBrandClosesThatTheControllerDoesNotHoldIsHeldToTheRange) {
    platform::ManualClock clock;
    for (const Generacja& g : kGeneracje) {
        if (g.numer < 6) continue;
        SCOPED_TRACE(static_cast<int>(g.numer));
        Stanowisko s(g, kModelSymulatora);
        ASSERT_EQ(s.sim.Settings()[kProgEmulacji], 102) << "the file will hold 102";
        s.TamIZPowrotem([&] { s.sim.Settings()[kProgEmulacji] = 50; });
        EXPECT_EQ(s.sim.Settings()[kProgEmulacji], 0);
    }
}

// Settings byte 941, the enleanment at half-sequence (702, on generation 11 703): raw × −0.7812
// + 100 percent, 0 to 50 % (raw 128 down to 64) where the brand offers it, as model code 6's
// does from generation 4 on.
constexpr size_t kZubozenie = 941;

TEST(PlikUstawienTamIZPowrotem, TheEnleanmentAtHalfSequenceIsHeldToItsPercentageRange) {
    platform::ManualClock clock;
    const struct {
        const char* przypadek;
        unsigned char wPliku, wSterowniku, zapisany;
    } kPrzypadki[] = {
        // clang-format off
        {"100 %, held to 50 %", 0, 128, 64},
        {"50.8 %, held to 50 %", 63, 128, 64},
        {"below 0 %, held to 0 %", 200, 128, 128},
        {"on at 17 % over off: the file's", 106, 128, 106},
        {"off over on: the file's", 128, 106, 128},
        // clang-format on
    };
    for (const Generacja& g : kGeneracje) {
        if (g.numer < 4) continue;
        for (const auto& p : kPrzypadki) {
            SCOPED_TRACE("generation " + std::to_string(g.numer) + ", " + p.przypadek);
            Stanowisko s(g, kModelKod6);
            s.sim.Settings()[kZubozenie] = p.wPliku;
            s.TamIZPowrotem([&] { s.sim.Settings()[kZubozenie] = p.wSterowniku; });
            EXPECT_EQ(s.sim.Settings()[kZubozenie], p.zapisany);
        }
    }
}

}  // namespace
