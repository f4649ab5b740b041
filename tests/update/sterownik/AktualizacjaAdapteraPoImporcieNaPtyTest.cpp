// The OBD adapter's update started at once after a settings import, through the update's logic
// and the program's application controller, against a generation-8 controller of model 6 (it
// carries the adapter) simulated on a pseudo-terminal: the import's write, still queued when
// the update starts, goes out whole before the adapter hears of the update, the import ends as
// it tells, and then the image goes out; a link lost while the update waits for the write ends
// the update before it has taken anything.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "PakietyTestowe.h"
#include "StanowiskoAdapteraOBD.h"
#include "shell/ImportNaPty.h"
#include "support/EventCounter.h"
#include "update/CzytnikAktualizacjiZDysku.h"
#include "update/GuiAktualizacjaAdapteraOBD.h"
#include "update/sterownik/AdapterOBDZorv.h"
#include "update/sterownik/AplikacjaAdapteraOBDZorv.h"

namespace {

// The adapter's requests that start an update, as the controller names them.
const std::vector<std::string> kStartAktualizacji = {"adapter: 1-Wire channel", "adapter: update start"};

// An import's write to a generation-8 controller of model 6, which runs no QIV2 adaptation: the
// adaptation reset ends it.
const std::vector<std::string> kZapis = {"Pak_ZapiszUstawienia", "Pak_MapaGazu3D_Zapis", "Pak_MapaBenzyny3D_Zapis",
                                         "Pak_KasowanieAdaptacji"};
// The gas valve closed by the update's start.
const std::string kZawor = "Pak_ZaworIWtryskiwacze";

class AktualizacjaAdapteraPoImporcie : public ZerwanieImportu {
protected:
    void SetUp() override {
        obraz.resize(272 * 2);
        for (size_t i = 0; i < obraz.size(); ++i) obraz[i] = static_cast<unsigned char>(i * 11 + 5);
        std::filesystem::create_directories(fw);
        updatetest::WpisAdaptera wpis;
        wpis.major = 1;
        wpis.minor = 6;
        wpis.obraz = obraz;
        updatetest::ZapiszPakiet(fw + "a.fpg", {{"obd.bin", updatetest::AdapterOBD(wpis)}});
        Uruchom(8, 6);
        if (HasFatalFailure()) return;
        uslugi = std::make_unique<TAplikacjaAdapteraOBDZorv>(*app);
        gui = std::make_unique<TGuiAktualizacjaAdapteraOBD>(*uslugi, fw, [] { return updatetest::kHasloTestowe; });
        okno = std::make_unique<adaptertest::Okno>(*gui);
        gui->UstawWidok(okno.get());
        gui->SetVirtualZorv(TAdapterOBDZorv::Z(modelV2));
        gui->OdswiezListe();
        ASSERT_EQ(gui->WierszeAktualizacji(), 2);
        // A box is modal: the program's timers run while it is open.
        dialog.Presenter().whileOpen = [this] { app->Process(); };
    }
    void TearDown() override {
        dialog.Presenter().whileOpen = nullptr;
        gui.reset();
        okno.reset();
        uslugi.reset();
        ZerwanieImportu::TearDown();
    }

    // The program on its timers, the window's close carried out as its dialog does, until the
    // condition holds or the time is up.
    bool CzekajZOknem(const std::function<bool()>& warunek, unsigned ms) {
        return Czekaj(
            [&] {
                if (okno->zamkniecieZadane) okno->ZamknijTeraz();
                return warunek();
            },
            ms);
    }
    // Where a request of one of the names is first heard after the mark; the log's end if never.
    std::ptrdiff_t Pierwszy(const std::vector<std::string>& log, const std::vector<std::string>& nazwy) const {
        return std::find_first_of(log.begin(), log.end(), nazwy.begin(), nazwy.end()) - log.begin();
    }
    std::vector<std::string> LogOd(size_t od) {
        std::vector<std::string> log;
        sterownik->NaWatku(
            [&](Sim& sim) { log.assign(sim.Log().begin() + static_cast<std::ptrdiff_t>(od), sim.Log().end()); });
        return log;
    }

    // The window's Update pressed right after the import of an export has taken the file: its
    // write is still queued.
    void ImportIAktualizacja() {
        const std::string plik = Eksport();
        logika = model->GetKontrolerV7();
        zapisane.Watch(logika->OnUstawieniaZapisane);
        znacznik = Znacznik();
        komunikaty = dialog.Shown().size();
        app->WczytajPlikUstawien(plik);
        ASSERT_TRUE(logika->CzyOczekiwanieNaZapisUstawien()) << "the write is under way";
        // Each answer takes a line's time from here, as a real controller's does: what is left of
        // the write, and the valve's, outlasts the start's pause whatever the machine's pace.
        sterownik->NaWatku([](Sim& sim) { sim.SetAnswerDelay(200); });
        okno->widoczne = true;
        gui->ButtonAktualizujClick();
        ASSERT_TRUE(gui->CzyTimerPostepu());
    }

    testsupport::TempDir fwKatalog;
    std::string fw = KatalogFirmware(fwKatalog.Path());
    std::vector<unsigned char> obraz;
    std::unique_ptr<TAplikacjaAdapteraOBDZorv> uslugi;
    std::unique_ptr<TGuiAktualizacjaAdapteraOBD> gui;
    std::unique_ptr<adaptertest::Okno> okno;
    TKontrolerZorv_v7* logika = nullptr;
    testsupport::EventCounter zapisane;
    size_t znacznik = 0;
    size_t komunikaty = 0;
};

TEST_F(AktualizacjaAdapteraPoImporcie, TheImportsWholeWriteGoesOutAndEndsThenTheUpdateRuns) {
    ImportIAktualizacja();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(CzekajZOknem([&] { return !gui->CzyWysylanie(); }, 60000));

    const std::vector<std::string> log = LogOd(znacznik);
    EXPECT_EQ(Slyszane(znacznik, kZapis), kZapis) << "the whole write, in its order";
    const std::ptrdiff_t start = Pierwszy(log, kStartAktualizacji);
    for (const std::string& n : Razem(kZapis, {kZawor})) {
        SCOPED_TRACE(n);
        const auto ostatni = std::find(log.rbegin(), log.rend(), n);
        ASSERT_NE(ostatni, log.rend());
        EXPECT_LT(log.rend() - ostatni - 1, start) << "before the adapter hears of the update";
    }
    // The import ended, and said so once; no box says it failed.
    EXPECT_FALSE(logika->CzyOczekiwanieNaZapisUstawien());
    EXPECT_EQ(zapisane.count, 1);
    EXPECT_EQ(Pokazane(komunikaty), std::vector<std::string>{"1031_3"});
    std::vector<unsigned char> odebrane;
    sterownik->NaWatku([&](Sim& sim) { odebrane = sim.ObdAdapter().ReceivedFirmware(); });
    EXPECT_EQ(odebrane, obraz);
    EXPECT_TRUE(modelV2->IsConnected());
    EXPECT_TRUE(modelV2->GetKolejkaGlowna()->IsNormal());
}

TEST_F(AktualizacjaAdapteraPoImporcie, ALinkLostWhileTheWriteGoesOutEndsTheUpdateBeforeItTakesAnything) {
    sterownik->NaWatku([](Sim& sim) { sim.FallSilentAfter("Pak_ZapiszUstawienia"); });
    ImportIAktualizacja();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(CzekajZOknem([&] { return !gui->CzyWysylanie(); }, 60000));
    for (int i = 0; i < 3; ++i) app->Process();

    EXPECT_FALSE(modelV2->IsConnected());
    EXPECT_FALSE(logika->CzyTrwaWysylanie());
    EXPECT_EQ(Pierwszy(LogOd(znacznik), kStartAktualizacji), static_cast<std::ptrdiff_t>(LogOd(znacznik).size()))
        << "the adapter heard nothing of the update";
    // The lost link is told as the import's (the settings block was answered: the file may be
    // in in part), and the update as failed.
    const std::vector<std::string> pokazane = Pokazane(komunikaty);
    EXPECT_EQ(std::count(pokazane.begin(), pokazane.end(), "90_V8"), 1);
    EXPECT_EQ(std::count(pokazane.begin(), pokazane.end(), "1031_4"), 1);
    EXPECT_EQ(zapisane.count, 0);
    EXPECT_FALSE(gui->CzyTimerPostepu());
    EXPECT_TRUE(modelV2->GetKolejkaGlowna()->IsNormal());
}

}  // namespace
