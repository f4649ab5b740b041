// Settings files loaded through the application controller into a generation-8 and a
// generation-11 controller simulated on a pseudo-terminal, with the real RS232 port, the
// recogniser and the application's own timers: a damaged export is refused before any of it
// reaches the controller, whose learnt maps stay learnt; a whole one has the maps cleared
// before the settings are read, as always; a link that fails after that clearing is told as
// the link's failure.

#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/VZPar_template3DMap.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v7/KontrolerZorv_v7.h"
#include "generations/v7/Zorv_v7.h"
#include "platform/Clock.h"
#include "shell/AplikacjaTestKit.h"
#include "shell/KontrolerAplikacji.h"
#include "simulator/PtyController.h"
#include "simulator/PtyPumpThread.h"
#include "simulator/SimulatedControllerV2.h"
#include "support/TempDir.h"

namespace {

using Sim = testsupport::SimulatedControllerV2;

class SterownikNaPty {
public:
    explicit SterownikNaPty(unsigned char generacja) : pty_(Przygotuj(sim_, generacja)) {}
    const std::string& Sciezka() const { return pty_.SlavePath(); }

    // Runs on the pump's thread, where the controller may be touched, and waits until it has.
    void NaWatku(const std::function<void(Sim&)>& zadanie) {
        std::unique_lock<std::mutex> blokada(mutex_);
        zadanie_ = zadanie;
        gotowe_.wait(blokada, [this] { return !zadanie_; });
    }

private:
    static Sim& Przygotuj(Sim& sim, unsigned char generacja) {
        sim.SetFirmwareVersion(generacja, 3);
        // Both 3D maps learnt whole: what a clear would take from the controller.
        for (size_t k = 0; k < Sim::kMap3DCells; ++k) {
            sim.PetrolMap3D()[k] = static_cast<unsigned char>(30 + k % 40);
            sim.GasMap3D()[k] = static_cast<unsigned char>(35 + k % 40);
            sim.PetrolMap3DLearnt()[k] = true;
            sim.GasMap3DLearnt()[k] = true;
        }
        return sim;
    }
    void PrzedPrzebiegiem() {
        std::lock_guard<std::mutex> blokada(mutex_);
        if (!zadanie_) return;
        zadanie_(sim_);
        zadanie_ = nullptr;
        gotowe_.notify_all();
    }

    Sim sim_;
    testsupport::PtyController pty_;
    std::mutex mutex_;
    std::condition_variable gotowe_;
    std::function<void(Sim&)> zadanie_;
    testsupport::PtyPumpThread pompa_{pty_, 1, [this] { PrzedPrzebiegiem(); }};
};

size_t Nauczone(const std::array<bool, Sim::kMap3DCells>& komorki) {
    size_t n = 0;
    for (bool k : komorki) n += k ? 1 : 0;
    return n;
}

size_t WazneKomorki(TVZPar_template3DMap* mapa) {
    mapa->Decode();
    size_t n = 0;
    for (int c = 0; c < mapa->GetCellCount(); ++c) n += mapa->IsCellValid(c) ? 1 : 0;
    return n;
}

// Where the turbo flag (173) lies in an export: its one bit after the header, the thirteen
// identification records and the settings records before it.
size_t PozycjaTurbo(const std::vector<unsigned char>& plik) {
    size_t p = 11 + 51 + 1 + 1;
    auto rekord = [&] {
        int32_t bity = 0, bajty = 0;
        std::memcpy(&bity, &plik.at(p), 4);
        std::memcpy(&bajty, &plik.at(p + 4), 4);
        const size_t poczatek = p;
        p += 8 + static_cast<size_t>(bity) + static_cast<size_t>(bajty);
        return poczatek;
    };
    for (int i = 0; i < 13 + 8; ++i) rekord();  // identification, 101 to 153
    p += 10;                                    // 160 in its own form
    for (int i = 0; i < 4 + 3; ++i) rekord();   // 161 to 164, 222, 171, 172
    const size_t turbo = rekord();
    EXPECT_EQ(plik.at(turbo), 1) << "one bit";
    EXPECT_EQ(plik.at(turbo + 4), 0) << "no byte";
    return turbo + 8;
}

class ImportUstawienNaPty : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        sterownik = std::make_unique<SterownikNaPty>(static_cast<unsigned char>(GetParam()));
        TSkladnikiKontrolera s;
        auto port = std::make_shared<TCommPort_RS232>();
        port->SetPortName(sterownik->Sciezka());
        s.portRS232 = port;
        s.portFTDI = std::make_shared<apptest::PortFTDITestowy>();
        app = std::make_unique<TKontrolerAplikacji>(std::move(s));
        auto m = std::make_unique<apptest::FakeMarka>();
        marka = m.get();
        app->SetKontrolerMarki(std::move(m));
        app->Polacz();
        app->Process();
        ASSERT_EQ(app->GetStan(), TKontrolerAplikacji::StanPraca);
        model = std::dynamic_pointer_cast<TZorv_v7>(marka->model);
        ASSERT_NE(model, nullptr);
        model->Skalar(1)->Decode();
        ASSERT_EQ(model->Skalar(1)->GetValue(), GetParam());
        // The read-out after recognition brought both maps in.
        ASSERT_TRUE(Czekaj([&] { return WazneKomorki(model->MapaBenzyny3D()) == Sim::kMap3DCells; }, 3000));
    }
    void TearDown() override {
        app.reset();
        sterownik.reset();
    }

    // Lets the program run on its timers until the condition holds or the time is up.
    static bool Czekaj(const std::function<bool()>& warunek, unsigned ms) {
        const uint32_t koniec = platform::GetTickCount() + ms;
        while (!warunek()) {
            if (platform::TickReached(platform::GetTickCount(), koniec)) return false;
            platform::Sleep(1);
        }
        return true;
    }
    size_t Znacznik() {
        size_t n = 0;
        sterownik->NaWatku([&](Sim& sim) { n = sim.Log().size(); });
        return n;
    }
    // The requests the controller heard from the mark on, of the given names only.
    std::vector<std::string> Slyszane(size_t od, const std::vector<std::string>& nazwy) {
        std::vector<std::string> wynik;
        sterownik->NaWatku([&](Sim& sim) {
            for (size_t i = od; i < sim.Log().size(); ++i)
                for (const std::string& n : nazwy)
                    if (sim.Log()[i] == n) wynik.push_back(n);
        });
        return wynik;
    }
    Sim::Counters Liczniki() {
        Sim::Counters c;
        sterownik->NaWatku([&](Sim& sim) { c = sim.GetCounters(); });
        return c;
    }
    std::pair<size_t, size_t> NauczoneWSterowniku() {
        std::pair<size_t, size_t> n;
        sterownik->NaWatku([&](Sim& sim) { n = {Nauczone(sim.PetrolMap3DLearnt()), Nauczone(sim.GasMap3DLearnt())}; });
        return n;
    }

    testsupport::ScopedRecordingDialog dialog;
    testsupport::TempDir katalog;
    std::unique_ptr<SterownikNaPty> sterownik;
    std::unique_ptr<TKontrolerAplikacji> app;
    apptest::FakeMarka* marka = nullptr;
    std::shared_ptr<TZorv_v7> model;
};

const std::vector<std::string> kWysylaneImportem = {
    "Pak_KasujMapeBenzyny", "Pak_KasujMapeGazu",    "Pak_OdczytUstawien",
    "Pak_ZapiszUstawienia", "Pak_MapaGazu3D_Zapis", "Pak_MapaBenzyny3D_Zapis",
};

TEST_P(ImportUstawienNaPty, ADamagedExportSendsNothingAndTheWholeOneClearsTheMapsBeforeTheRead) {
    const std::string plikEksportu = katalog.File("eksport.ust");
    ASSERT_TRUE(app->ZapiszPlikUstawien(plikEksportu));
    const std::vector<unsigned char> eksport = testsupport::ReadFileBytes(plikEksportu);
    const size_t turbo = PozycjaTurbo(eksport);

    struct Case {
        const char* name;
        size_t rozmiar;  // the bytes kept
        bool innyTurbo;
    };
    // 700 bytes end inside the settings records; 60 bytes short end inside the last generation's
    // own part (the QIV2 map of generation 8, the lambda-emulation map of generation 11), after
    // the generation-7 part that runs the turbo comparison.
    const std::vector<Case> cases = {
        {"cut inside the records", 700, false},
        {"cut inside the records, another turbo flag", 700, true},
        {"cut inside the later generation's part", eksport.size() - 60, false},
        {"cut inside the later generation's part, another turbo flag", eksport.size() - 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> plik(eksport.begin(), eksport.begin() + static_cast<std::ptrdiff_t>(c.rozmiar));
        if (c.innyTurbo) plik.at(turbo) ^= 1;
        const std::string sciezka = katalog.File("uciety.ust");
        testsupport::WriteFileBytes(sciezka, plik);

        const size_t znacznik = Znacznik();
        const Sim::Counters przed = Liczniki();
        const size_t komunikaty = dialog.Shown().size();
        app->WczytajPlikUstawien(sciezka);
        ASSERT_EQ(dialog.Shown().size(), komunikaty + 1);
        EXPECT_EQ(dialog.Shown().back().text, "90_V2\n90_V6");
        // Whatever had been queued would have gone out by now, among the live reads.
        Czekaj([] { return false; }, 400);
        EXPECT_EQ(Slyszane(znacznik, kWysylaneImportem), std::vector<std::string>{});
        const Sim::Counters po = Liczniki();
        EXPECT_EQ(po.unknown, przed.unknown) << "no request the controller could not tell";
        EXPECT_EQ(po.badChecksum, przed.badChecksum);
        EXPECT_GT(po.answered, przed.answered) << "the live reads went on";
        EXPECT_EQ(NauczoneWSterowniku(), std::make_pair(Sim::kMap3DCells, Sim::kMap3DCells));
        EXPECT_EQ(WazneKomorki(model->MapaBenzyny3D()), Sim::kMap3DCells) << "the program's copy";
        EXPECT_EQ(WazneKomorki(model->MapaGazu3D()), Sim::kMap3DCells) << "the program's copy";
        EXPECT_FALSE(model->GetKontrolerV7()->CzyOczekiwanieNaZapisUstawien());
    }

    // The whole export loads: both maps cleared, then the settings read, then the write.
    const size_t znacznik = Znacznik();
    const size_t komunikaty = dialog.Shown().size();
    app->WczytajPlikUstawien(plikEksportu);
    EXPECT_EQ(dialog.Shown().size(), komunikaty);
    ASSERT_TRUE(Czekaj([&] { return !model->GetKontrolerV7()->CzyOczekiwanieNaZapisUstawien(); }, 5000));
    EXPECT_EQ(Slyszane(znacznik, kWysylaneImportem), kWysylaneImportem);
}

// A good file, but the controller stops answering right after the clear pair: the settings
// read fails, nothing is written, and the user is told that the link failed and that the
// learnt maps may be gone (they are), not that the file was damaged.
TEST_P(ImportUstawienNaPty, ALinkCutAfterTheClearPairIsToldAsTheLinksFailure) {
    const std::string plikEksportu = katalog.File("eksport.ust");
    ASSERT_TRUE(app->ZapiszPlikUstawien(plikEksportu));
    sterownik->NaWatku([](Sim& sim) { sim.FallSilentAfter("Pak_KasujMapeGazu"); });
    const size_t znacznik = Znacznik();
    const size_t komunikaty = dialog.Shown().size();
    app->WczytajPlikUstawien(plikEksportu);
    // The lost link's own "801" may come first, as for any link that fails.
    std::vector<std::string> teksty;
    for (size_t i = komunikaty; i < dialog.Shown().size(); ++i) teksty.push_back(dialog.Shown()[i].text);
    ASSERT_FALSE(teksty.empty());
    EXPECT_EQ(teksty.back(), "90_V7");
    for (const std::string& t : teksty) EXPECT_TRUE(t == "801" || t == "90_V7") << t << ": not the file's fault";
    EXPECT_EQ(Slyszane(znacznik, kWysylaneImportem),
              (std::vector<std::string>{"Pak_KasujMapeBenzyny", "Pak_KasujMapeGazu"}));
    EXPECT_EQ(NauczoneWSterowniku(), std::make_pair(size_t{0}, size_t{0})) << "what the message warns of";
    EXPECT_FALSE(model->GetKontrolerV7()->CzyOczekiwanieNaZapisUstawien()) << "no write waits";
}

INSTANTIATE_TEST_SUITE_P(Generacje, ImportUstawienNaPty, ::testing::Values(8, 11),
                         [](const ::testing::TestParamInfo<int>& p) { return "Generation" + std::to_string(p.param); });

}  // namespace
