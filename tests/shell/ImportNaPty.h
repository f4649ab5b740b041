#pragma once
// The application on its own timers, connected through the real RS232 port to a controller of
// one generation simulated on a pseudo-terminal, for the settings-import tests; and what a
// whole import asks of a generation-8 or later controller.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/VZPar_template3DMap.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v7/KontrolerZorv_v7.h"
#include "generations/v7/Zorv_v7.h"
#include "platform/Clock.h"
#include "shell/AplikacjaTestKit.h"
#include "shell/KontrolerAplikacji.h"
#include "simulator/PtyController.h"
#include "simulator/PtyPumpThread.h"
#include "simulator/SimulatedControllerV2.h"
#include "support/RecordingDialog.h"
#include "support/TempDir.h"

namespace {

using Sim = testsupport::SimulatedControllerV2;

class SterownikNaPty {
public:
    // A controller model of 0 keeps the image's own.
    explicit SterownikNaPty(unsigned char generacja, unsigned char model = 0)
        : pty_(Przygotuj(sim_, generacja, model)) {}
    const std::string& Sciezka() const { return pty_.SlavePath(); }

    // Runs on the pump's thread, where the controller may be touched, and waits until it has.
    void NaWatku(const std::function<void(Sim&)>& zadanie) {
        std::unique_lock<std::mutex> blokada(mutex_);
        zadanie_ = zadanie;
        gotowe_.wait(blokada, [this] { return !zadanie_; });
    }

private:
    static Sim& Przygotuj(Sim& sim, unsigned char generacja, unsigned char model) {
        sim.SetFirmwareVersion(generacja, 3);
        if (model != 0) {
            // The firmware's copy and the loader's; 6 and 7 carry the OBD adapter.
            sim.Image().at(9) = model;
            sim.Image().at(21) = model;
        }
        // Both 3D maps learnt whole: what a clear would take from the controller.
        for (size_t k = 0; k < Sim::kMap3DCells; ++k) {
            sim.PetrolMap3D()[k] = static_cast<unsigned char>(30 + k % 40);
            sim.GasMap3D()[k] = static_cast<unsigned char>(35 + k % 40);
            sim.PetrolMap3DLearnt()[k] = true;
            sim.GasMap3DLearnt()[k] = true;
        }
        // Collecting, it would learn a block with every live read it answers, and how many of
        // those the machine's pace lets in is no part of what the program did: here only the
        // program's own requests change what it has learnt.
        sim.SetCollecting3D(false, false);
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

inline size_t Nauczone(const std::array<bool, Sim::kMap3DCells>& komorki) {
    size_t n = 0;
    for (bool k : komorki) n += k ? 1 : 0;
    return n;
}

inline size_t WazneKomorki(TVZPar_template3DMap* mapa) {
    mapa->Decode();
    size_t n = 0;
    for (int c = 0; c < mapa->GetCellCount(); ++c) n += mapa->IsCellValid(c) ? 1 : 0;
    return n;
}

// The application on its own timers, connected to a controller of one generation simulated on a
// pseudo-terminal.
class AplikacjaNaPty : public ::testing::Test {
protected:
    void TearDown() override { Zakoncz(); }

    void Uruchom(int generacja, int modelSterownika = 0) {
        sterownik = std::make_unique<SterownikNaPty>(static_cast<unsigned char>(generacja),
                                                     static_cast<unsigned char>(modelSterownika));
        TSkladnikiKontrolera s;
        auto port = std::make_shared<TCommPort_RS232>();
        port->SetPortName(sterownik->Sciezka());
        s.portRS232 = port;
        s.portFTDI = std::make_shared<apptest::PortFTDITestowy>();
        app = std::make_unique<TKontrolerAplikacji>(std::move(s));
        auto m = std::make_unique<apptest::FakeMarka>();
        marka = m.get();
        app->SetKontrolerMarki(std::move(m));
        // Recognition gives each answer a bounded time: on a machine starved past it the
        // controller seems silent and the recognition fails, as it would for a user, who connects
        // again. So does the test, a few times at most.
        const auto polaczony = [this] {
            return app->GetStan() == TKontrolerAplikacji::StanPraca && marka->model && marka->model->IsConnected();
        };
        for (int proba = 0; proba < 3 && !polaczony(); ++proba) {
            if (proba > 0) app->Process();  // the failed recognition's disconnect
            app->Polacz();
            app->Process();
        }
        ASSERT_TRUE(polaczony());
        modelV2 = std::dynamic_pointer_cast<TZorv_v2>(marka->model);
        ASSERT_NE(modelV2, nullptr);
        modelV2->Skalar(1)->Decode();
        ASSERT_EQ(modelV2->Skalar(1)->GetValue(), generacja);
        if (generacja < 7) return;
        model = std::dynamic_pointer_cast<TZorv_v7>(modelV2);
        ASSERT_NE(model, nullptr);
        // The read-out after recognition brought both maps in.
        ASSERT_TRUE(Czekaj([&] { return WazneKomorki(model->MapaBenzyny3D()) == Sim::kMap3DCells; }, kNajdluzej));
    }
    void Zakoncz() {
        model.reset();
        modelV2.reset();
        app.reset();
        sterownik.reset();
    }

    // Only caps a hang: what the tests wait for does happen, however late the test gets the
    // processor.
    static constexpr unsigned kNajdluzej = 60000;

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
    // The texts of the boxes shown from the mark on.
    std::vector<std::string> Pokazane(size_t od) const {
        std::vector<std::string> teksty;
        for (size_t i = od; i < dialog.Shown().size(); ++i) teksty.push_back(dialog.Shown()[i].text);
        return teksty;
    }

    testsupport::ScopedRecordingDialog dialog;
    testsupport::TempDir katalog;
    std::unique_ptr<SterownikNaPty> sterownik;
    std::unique_ptr<TKontrolerAplikacji> app;
    apptest::FakeMarka* marka = nullptr;
    std::shared_ptr<TZorv_v2> modelV2;
    std::shared_ptr<TZorv_v7> model;
};

// What a whole import asks of the controller between the clearing of its maps and the write of
// the settings: the settings read, then what the read brings after it.
inline std::vector<std::string> OdczytyImportu(int generacja) {
    std::vector<std::string> odczyty = {
        "Pak_OdczytUstawien", "Pak_DostepneCharakterystykiWtr_Odczyt", "Pak_LicznikUruchomienAwaryjnych_Odczyt",
        "Pak_MapaGazu3D_Odczyt", "Pak_MapaBenzyny3D_Odczyt", "Pak_CisnieniaMapyAutoAdaptacji_Odczyt",
        // The simulated controller runs the 3D and QIV2 adaptations.
        "Pak_MapaBlokadAutoAdaptacji_Odczyt", "Pak_QIV2_MapaKorekcjiOL_Odczyt", "Pak_Sterownik_Odczyt121"};
    if (generacja >= 11)
        odczyty.insert(odczyty.end(), {"Pak_FlagiBajtowZarezerwowanych_Odczyt", "Pak_BledyIRamkaZamrozona_Odczyt"});
    return odczyty;
}

const std::vector<std::string> kKasowanie = {"Pak_KasujMapeBenzyny", "Pak_KasujMapeGazu"};

// What the program asks on occasions of its own, which may come among the import's steps: the
// live data on the refresh's pace, the LED thresholds once the live data first report the
// ignition on, and the cyclic RPM-correction map read.
const std::vector<std::string> kPozaImportem = {"Pak_DaneBiezace", "Pak_UstawieniaCentralki_Odczyt",
                                                "Pak_MapaKorekcjiOdObrotow_Odczyt"};

// The write of an import, in the order it leaves: the settings and both 3D maps; from generation
// 8 on the adaptation reset and (the simulated controller runs QIV2) the open-loop map, whose
// answer ends the import.
inline std::vector<std::string> ZapisImportu(int generacja) {
    std::vector<std::string> zapis = {"Pak_ZapiszUstawienia", "Pak_MapaGazu3D_Zapis", "Pak_MapaBenzyny3D_Zapis"};
    if (generacja >= 8) zapis.insert(zapis.end(), {"Pak_KasowanieAdaptacji", "Pak_QIV2_MapaKorekcjiOL"});
    return zapis;
}

inline std::vector<std::string> Razem(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ZerwanieImportu : public AplikacjaNaPty {
protected:
    // A good export of the connected controller, with nothing of before still on the line.
    std::string Eksport() {
        const std::string plik = katalog.File("eksport.ust");
        EXPECT_TRUE(app->ZapiszPlikUstawien(plik));
        modelV2->CzekajNaKolejke();
        return plik;
    }
    // An older 700-byte settings file: the tag, version 2, and in the bytes it uses codes that
    // the value lists know.
    std::string StaryPlik() {
        std::vector<unsigned char> b(700);
        for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 29 + 3);
        const std::string znacznik = "ZorvUstV2";
        b[0] = static_cast<unsigned char>(znacznik.size());
        for (size_t i = 0; i < znacznik.size(); ++i) b[1 + i] = static_cast<unsigned char>(znacznik[i]);
        b[10] = 0;
        b[11] = 2;
        b[12] = 0, b[13] = 3, b[22] = 2, b[23] = 2, b[24] = 4, b[25] = 4, b[41] = 1, b[324] = 1, b[698] = 0;
        const std::string plik = katalog.File("stary.ust");
        testsupport::WriteFileBytes(plik, b);
        // Nothing of the read-out after connecting still on the line.
        modelV2->CzekajNaKolejke();
        return plik;
    }

    // The controller's cyclic reads ask for some of what the import asks for, on a clock of their
    // own: one that comes in between the import's steps stands among them, or is the answer the
    // controller falls silent after. Whether one does is the machine's pace, so a run whose
    // outcome differs while a cyclic read went out is run again, a few times at most; a run
    // without one tells what the program did.
    static constexpr int kPrzebiegi = 3;
    int KrokCykliczny() const { return model ? model->GetKontrolerV7()->PobierzKrokOdczytuCyklicznego() : 0; }

    // A whole import on its own hears from the controller exactly the listed steps between the
    // clearing and the write, and then the listed write.
    void SprawdzKroki(int generacja) {
        const std::vector<std::string> zapis = ZapisImportu(generacja);
        for (int przebieg = 1;; ++przebieg) {
            Zakoncz();
            Uruchom(generacja);
            if (HasFatalFailure()) return;
            const int krok = KrokCykliczny();
            const std::string plik = Eksport();
            const size_t znacznik = Znacznik();
            app->WczytajPlikUstawien(plik);
            ASSERT_TRUE(Czekaj([&] { return !model->GetKontrolerV7()->CzyOczekiwanieNaZapisUstawien(); }, kNajdluzej));
            std::vector<std::string> wszystkie;
            sterownik->NaWatku([&](Sim& sim) {
                wszystkie.assign(sim.Log().begin() + static_cast<std::ptrdiff_t>(znacznik), sim.Log().end());
            });
            const auto kasowanie = std::find(wszystkie.begin(), wszystkie.end(), kKasowanie.back());
            ASSERT_NE(kasowanie, wszystkie.end());
            const auto poczatekZapisu = std::find(kasowanie, wszystkie.end(), zapis.front());
            ASSERT_NE(poczatekZapisu, wszystkie.end());
            std::vector<std::string> odczyty(kasowanie + 1, poczatekZapisu);
            std::erase_if(odczyty, [](const std::string& n) {
                return std::find(kPozaImportem.begin(), kPozaImportem.end(), n) != kPozaImportem.end();
            });
            const std::vector<std::string> zapisane =
                Slyszane(znacznik + static_cast<size_t>(poczatekZapisu - wszystkie.begin()), zapis);
            if (odczyty == OdczytyImportu(generacja) && zapisane == zapis) return;
            if (KrokCykliczny() != krok && przebieg < kPrzebiegi) continue;
            EXPECT_EQ(odczyty, OdczytyImportu(generacja));
            EXPECT_EQ(zapisane, zapis);
            return;
        }
    }

    // What a cut leaves: the boxes shown, whether the link is still up, which of the import's
    // steps the controller answered, and what it still has learnt.
    struct PoCieciu {
        std::vector<std::string> pokazane;
        bool polaczony = false;
        std::vector<std::string> slyszane;
        std::pair<size_t, size_t> nauczone;
        bool operator==(const PoCieciu&) const = default;
    };

    // The controller falls silent once it has answered the request named po (empty: before the
    // import's first request; one of the write's: partway through the write); the import of an
    // export (or of an older file) runs, and the program on its timers until the user has been
    // told. Checks that one box told it and what the controller answered meanwhile. The answer
    // to the write's last step ends the import: a link lost after it is told as any other.
    void Przetnij(int generacja, const std::string& po, bool starszy = false) {
        SCOPED_TRACE("generation " + std::to_string(generacja) + (starszy ? ", older file" : ", export") +
                     ", cut after " + (po.empty() ? "nothing" : po));
        const std::vector<std::string> zapis = ZapisImportu(generacja);
        PoCieciu oczekiwane;
        std::vector<std::string> kolejne;
        if (generacja < 7) {
            // Nothing cleared, nothing read: the lost link is told as such.
            kolejne = Razem({"Pak_OdczytUstawien"}, zapis);
            oczekiwane.pokazane = {"801"};
            oczekiwane.nauczone = {Sim::kMap3DCells, Sim::kMap3DCells};
        } else {
            kolejne = Razem(Razem(kKasowanie, OdczytyImportu(generacja)), zapis);
            const auto koniec = std::find(kolejne.begin(), kolejne.end(), po);
            ASSERT_NE(koniec, kolejne.end());
            // Once the controller has answered the settings block, the file may be in in part;
            // before that none of it is.
            const bool blokPrzyjety = koniec >= std::find(kolejne.begin(), kolejne.end(), zapis.front());
            oczekiwane.pokazane = {po == zapis.back() ? "801" : blokPrzyjety ? "90_V8" : "90_V7"};
            // Nothing answered after the cut; the clearing took the maps, as the message warns.
            oczekiwane.slyszane.assign(kolejne.begin(), koniec + 1);
            oczekiwane.nauczone = {0, 0};
        }
        for (int przebieg = 1;; ++przebieg) {
            PoCieciu wynik;
            bool cykliczny = false;
            JednoCiecie(generacja, po, starszy, kolejne, wynik, cykliczny);
            if (HasFatalFailure() || wynik == oczekiwane) return;
            if (cykliczny && przebieg < kPrzebiegi) continue;
            EXPECT_EQ(wynik.pokazane, oczekiwane.pokazane);
            EXPECT_EQ(wynik.polaczony, oczekiwane.polaczony);
            EXPECT_EQ(wynik.slyszane, oczekiwane.slyszane) << "the import's steps the controller answered";
            EXPECT_EQ(wynik.nauczone, oczekiwane.nauczone) << "the cells the controller still has learnt";
            return;
        }
    }
    void JednoCiecie(int generacja, const std::string& po, bool starszy, const std::vector<std::string>& kolejne,
                     PoCieciu& wynik, bool& cykliczny) {
        Zakoncz();
        Uruchom(generacja);
        if (HasFatalFailure()) return;
        // Taken before the file is made ready: a cyclic read that went out before is answered by
        // the time the mark is set.
        const int krok = KrokCykliczny();
        const std::string plik = starszy ? StaryPlik() : Eksport();
        sterownik->NaWatku([&](Sim& sim) {
            if (po.empty())
                sim.SetSilent(true);
            else
                sim.FallSilentAfter(po);
        });
        // A box is modal: the program's timers run while it is open.
        dialog.Presenter().whileOpen = [this] { app->Process(); };
        const size_t znacznik = Znacznik();
        const size_t komunikaty = dialog.Shown().size();
        app->WczytajPlikUstawien(plik);
        // A write that goes unanswered is given up after the import, on the link's own time.
        const bool powiedziano = Czekaj([&] { return dialog.Shown().size() > komunikaty; }, kNajdluzej);
        for (int i = 0; i < 3; ++i) app->Process();
        dialog.Presenter().whileOpen = nullptr;
        ASSERT_TRUE(powiedziano);
        cykliczny = KrokCykliczny() != krok;
        wynik = {Pokazane(komunikaty), modelV2->IsConnected(), Slyszane(znacznik, kolejne), NauczoneWSterowniku()};
    }
    // Each cut of a generation-8 or later import: after the clearing, after each step listed;
    // for an older file after each step of the write as well, its last included.
    void PrzetnijKazdyKrok(int generacja, bool starszy = false) {
        Przetnij(generacja, kKasowanie.back(), starszy);
        for (const std::string& odczyt : OdczytyImportu(generacja)) Przetnij(generacja, odczyt, starszy);
        if (starszy)
            for (const std::string& zapis : ZapisImportu(generacja)) Przetnij(generacja, zapis, starszy);
    }
};

}  // namespace
