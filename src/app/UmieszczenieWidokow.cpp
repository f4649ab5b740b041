#include "app/UmieszczenieWidokow.h"

#include "app/StartProgramu.h"

#include <QObject>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "calibration/qt/AplikacjaKalibracjiZorv.h"
#include "calibration/qt/FormAutoAdaptacja.h"
#include "calibration/qt/LegendaWykresu.h"
#include "calibration/qt/OdtwarzaczDzwiekow.h"
#include "calibration/qt/FormMsgBoxMapaNieZebrana.h"
#include "calibration/qt/FormMsgBoxWyborOpcjiQIVPoAutoKalibracji.h"
#include "calibration/qt/FrameAutoKalibracja.h"
#include "maps/qt/FrameKorekcjaOdCisnienia.h"
#include "maps/qt/FrameKorekcjaOdObrotow.h"
#include "maps/qt/FrameKorekcjaOdTemperatury.h"
#include "maps/qt/FrameWykresMap.h"
#include "scope/GuiOscyloskop.h"
#include "scope/qt/FrameRejestrator.h"
#include "platform/IniFile.h"
#include "platform/ProgramVersion.h"
#include "generations/v2/Zorv_v2.h"
#include "shell/KontrolerAplikacji.h"
#include "shell/qt/FormMain.h"
#include "shell/qt/FormOpcjeProgramu.h"
#include "shell/qt/FormaZorv.h"
#include "shell/qt/KontrolerAplikacjiMarkiQO.h"
#include "platform/KatalogUstawien.h"
#include "update/CzytnikAktualizacjiZDysku.h"
#include "update/GuiAktualizacjaAdapteraOBD.h"
#include "update/SoftwareUpdateService.h"
#include "update/qt/BalloonTrayIcon.h"
#include "update/qt/FormAktualizacjaAdapteraOBD.h"
#include "update/qt/FormAktualizacjaRejestratora.h"
#include "update/qt/Przegladarka.h"
#include "update/ARejestratorFirmware.h"
#include "update/sterownik/AplikacjaAdapteraOBDZorv.h"
#include "views/AGuiOscyloskop.h"
#include "views/qt/FormInfoOSter.h"
#include "views/qt/FormUstawCzas.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "views/qt/FrameWskazniki.h"
#include "views/qt/FrameWskaznikiCzasuWtr.h"
#include "views/qt/GuiWskazniki.h"

namespace {

// A view as the brand controller's forms table sees it. It is a child of its view, so it goes
// with it; the brand controller forgets every form before the windows go.
template <class TWidok>
class TFormaWidoku : public QObject, public TAFormaZorv {
public:
    explicit TFormaWidoku(TWidok* widok) : QObject(widok), widok_(widok) {}

    QWidget* Okno() override { return widok_; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override {
        if (widok_) widok_->SetVirtualZorv(std::move(model));
    }
    void Process() override {
        if (widok_) widok_->Process();
    }
    void SetLanguageFileName(const std::string& plik) override {
        // A view without a translator of its own reads its texts through the program's.
        if constexpr (requires(TWidok& w) { w.LangTranslator.SetLanguageFileName(plik); })
            if (widok_) widok_->LangTranslator.SetLanguageFileName(plik);
    }

private:
    QPointer<TWidok> widok_;
};

template <class TWidok>
void Zarejestruj(TMiejscaWidokow& m, EForma forma, TWidok* widok) {
    m.marka.UstawForme(forma, new TFormaWidoku<TWidok>(widok));
}

// The indicators' "Indicator" section, at the indicators' place in the settings order.
class TUstawieniaWskaznikow : public QObject, public TAUstawieniaWidoku {
public:
    explicit TUstawieniaWskaznikow(TFrameWskazniki* frame) : QObject(frame), frame_(frame) {}
    void WczytajUstawienia(platform::TIniFile& ini) override {
        if (frame_) frame_->Gui().WczytajUstawienia(&ini);
    }
    void ZapiszUstawienia(platform::TIniFile& ini) override {
        if (frame_) frame_->Gui().ZapiszUstawienia(&ini);
    }

private:
    QPointer<TFrameWskazniki> frame_;
};

// The RPM-correction page as the forms table sees it; the map it edits is the map chart's.
class TFormaKorekcjiObrotow : public QObject, public TAFormaZorv, public TAUstawieniaWidoku {
public:
    explicit TFormaKorekcjiObrotow(TFrameKorekcjaOdObrotow* widok) : QObject(widok), widok_(widok) {}

    QWidget* Okno() override { return widok_; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override {
        if (widok_) widok_->SetVirtualZorv(std::move(model));
    }
    void Process() override {
        if (widok_) widok_->Process();
    }
    void SetLanguageFileName(const std::string&) override {}
    void WczytajUstawienia(platform::TIniFile& ini) override {
        if (widok_) widok_->Gui().WczytajUstawienia(&ini);
    }
    void ZapiszUstawienia(platform::TIniFile& ini) override {
        if (widok_) widok_->Gui().ZapiszUstawienia(&ini);
    }

private:
    QPointer<TFrameKorekcjaOdObrotow> widok_;
};

// The recorder's "DataRecorder" section, at the recorder's place in the settings order.
class TUstawieniaRejestratora : public QObject, public TAUstawieniaWidoku {
public:
    explicit TUstawieniaRejestratora(TFrameRejestrator* frame) : QObject(frame), frame_(frame) {}
    void WczytajUstawienia(platform::TIniFile& ini) override {
        if (frame_) frame_->WczytajUstawienia(&ini);
    }
    void ZapiszUstawienia(platform::TIniFile& ini) override {
        if (frame_) frame_->ZapiszUstawienia(&ini);
    }

private:
    QPointer<TFrameRejestrator> frame_;
};

// The recorder frame as the recorder firmware window sees it. The window owns it: the window's
// logic reaches it until its very end, and the frame may go first.
class TRejestratorFirmwareRamki : public QObject, public TARejestratorFirmware {
public:
    TRejestratorFirmwareRamki(TFrameRejestrator* frame, QObject* okno) : QObject(okno), frame_(frame) {
        frame->OnRejestratorObecny.Add(this, &TRejestratorFirmwareRamki::Obecny);
        frame->OnRejestratorNieobecny.Add(this, &TRejestratorFirmwareRamki::Nieobecny);
    }
    ~TRejestratorFirmwareRamki() override {
        if (!frame_) return;
        frame_->OnRejestratorObecny.Remove(this, &TRejestratorFirmwareRamki::Obecny);
        frame_->OnRejestratorNieobecny.Remove(this, &TRejestratorFirmwareRamki::Nieobecny);
    }
    std::string PobierzWersjeFirmware() override { return frame_ ? frame_->PobierzWersjeFirmware() : std::string("-"); }
    bool WyslijFirmware(std::shared_ptr<TSerializacjaDanych> dane) override {
        return frame_ && frame_->WyslijFirmware(std::move(dane));
    }
    bool CzyTrwaAktualizacjaFirmware() override { return frame_ && frame_->CzyTrwaAktualizacjaFirmware(); }
    int PostepAktualizacjiFirmware() override { return frame_ ? frame_->PostepAktualizacjiFirmware() : 0; }
    void PodepnijObecnosc(const void* wlasciciel, std::function<void()> obecny, std::function<void()> nieobecny) override {
        odbiorcy_[wlasciciel] = {std::move(obecny), std::move(nieobecny)};
    }
    void OdepnijObecnosc(const void* wlasciciel) override { odbiorcy_.erase(wlasciciel); }

private:
    void Obecny() {
        for (const auto& [w, para] : Kopia())
            if (para.first) para.first();
    }
    void Nieobecny() {
        for (const auto& [w, para] : Kopia())
            if (para.second) para.second();
    }
    // A receiver may unhook itself while it is told.
    std::map<const void*, std::pair<std::function<void()>, std::function<void()>>> Kopia() const { return odbiorcy_; }

    QPointer<TFrameRejestrator> frame_;
    std::map<const void*, std::pair<std::function<void()>, std::function<void()>>> odbiorcy_;
};

// The program's oscilloscope hub.
TGuiOscyloskop* HubOscyloskopu() { return dynamic_cast<TGuiOscyloskop*>(GuiOscyloskop().get()); }


void Wstaw(QWidget* panel, QWidget* widok) {
    if (!panel->layout()) {
        auto* uklad = new QVBoxLayout(panel);
        uklad->setContentsMargins(0, 0, 0, 0);
        uklad->setSpacing(0);
    }
    // A frame may have put itself into its parent's layout already.
    if (panel->layout()->indexOf(widok) < 0) panel->layout()->addWidget(widok);
    widok->show();
}

}  // namespace

void UmiescWskazniki(TMiejscaWidokow& m) {
    TKontrolerAplikacji& aplikacja = m.aplikacja;
    const TModelAplikacji modelAplikacji = [&aplikacja]() -> std::shared_ptr<TAVirtualZorv> {
        return aplikacja.GetVirtualZorv();
    };
    auto* wskazniki = new TFrameWskazniki(m.formMain.PanelWskazniki, GuiOscyloskop(), modelAplikacji);
    Wstaw(m.formMain.PanelWskazniki, wskazniki);
    // Its boxes go to the indicators' logic before any model arrives.
    auto* czasy = new TFrameWskaznikiCzasuWtr(wskazniki->PanelCzasWtr, wskazniki->Gui(), GuiOscyloskop(), modelAplikacji);
    Wstaw(wskazniki->PanelCzasWtr, czasy);
    // The brand controller locks it with the menus during a calibration, by this name.
    wskazniki->GroupBoxAktyWtr->setObjectName("GroupBoxAktyWtr");
    Zarejestruj(m, EForma::FrameWskazniki, wskazniki);
    Zarejestruj(m, EForma::FrameWskaznikiCzasuWtr, czasy);
    m.marka.UstawWidokUstawien(&TWidokiUstawien::wskazniki, new TUstawieniaWskaznikow(wskazniki));

    auto* ustawCzas = new TFormUstawCzas(&m.formMain);
    auto* info = new TFormInfoOSter(&m.formMain, &aplikacja.OnConnected, ustawCzas);
    Zarejestruj(m, EForma::InfoOSter, info);
    Zarejestruj(m, EForma::UstawCzas, ustawCzas);
    m.formMain.UstawOknoInformacji(info);
}

void UmiescKorekcjeTemperatury(TMiejscaWidokow& m) {
    auto* korekcja = new TFrameKorekcjaOdTemperatury(m.formMain.Panel6);
    m.formMain.UstawWidokZakladkiMapy(TFormMain::ERodzaj::KorekcjaTemperatury, korekcja);
    Zarejestruj(m, EForma::FrameKorekcjaOdTemperatury, korekcja);
}

void UmiescKorekcjeCisnienia(TMiejscaWidokow& m) {
    auto* korekcja = new TFrameKorekcjaOdCisnienia(m.formMain.Panel6);
    m.formMain.UstawWidokZakladkiMapy(TFormMain::ERodzaj::KorekcjaCisnienia, korekcja);
    Zarejestruj(m, EForma::FrameKorekcjaOdCisnienia, korekcja);
}

void UmiescKorekcjeObrotow(TMiejscaWidokow& m) {
    // The grid edits the map chart's correction map, looked up when it is needed.
    auto* korekcja = new TFrameKorekcjaOdObrotow(
        m.formMain.Panel6, [] { return GuiWykresMap() ? GuiWykresMap()->PobierzMapeKorekcji() : nullptr; },
        &m.aplikacja.OnConnected);
    m.formMain.UstawWidokZakladkiMapy(TFormMain::ERodzaj::KorekcjaObrotow, korekcja);
    auto* forma = new TFormaKorekcjiObrotow(korekcja);
    m.marka.UstawForme(EForma::FrameKorekcjaOdObrotow, forma);
    m.marka.UstawWidokUstawien(&TWidokiUstawien::korekcjaOdObrotow, forma);
}

namespace {

// The map chart's "Map3D" section, at its place in the settings order.
class TUstawieniaWykresuMap : public QObject, public TAUstawieniaWidoku {
public:
    explicit TUstawieniaWykresuMap(TFrameWykresMap* frame) : QObject(frame), frame_(frame) {}
    void WczytajUstawienia(platform::TIniFile& ini) override {
        if (frame_) frame_->Gui().WczytajUstawienia(&ini);
    }
    void ZapiszUstawienia(platform::TIniFile& ini) override {
        if (frame_) frame_->Gui().ZapiszUstawienia(&ini);
    }

private:
    QPointer<TFrameWykresMap> frame_;
};

// The map chart as the forms table sees it; the maps are handed to the oscilloscope's
// recordings from the first model on.
class TFormaWykresuMap : public TFormaWidoku<TFrameWykresMap> {
public:
    TFormaWykresuMap(TFrameWykresMap* frame, TFormMain& okno, TKontrolerAplikacji& aplikacja)
        : TFormaWidoku(frame), okno_(&okno) {
        frame->Gui().OnPokazMape.Add(this, &TFormaWykresuMap::PokazMape);
        // An edit of the curve reaches the queue at once; a step already running ignores it.
        frame->Gui().OnKrokAplikacji = [&aplikacja] { aplikacja.Process(); };
    }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override {
        if (auto* hub = dynamic_cast<TGuiOscyloskop*>(GuiOscyloskop().get()); hub && !hub->OnKopiujMapy) {
            hub->OnKopiujMapy = [](TStrukturaPlikuOscyloskopu& zapis) {
                auto* v2 = dynamic_cast<TStrukturaPlikuOscyloskopu_ZorvOscV2_v2*>(&zapis);
                if (v2 && GuiWykresMap()) GuiWykresMap()->ZapiszDoPlikuOscyloskopu(v2);
            };
            hub->OnWczytajMapy = [](const TStrukturaPlikuOscyloskopu& plik) {
                if (GuiWykresMap()) GuiWykresMap()->WczytajZPlikuOscyloskopu(&plik);
            };
            hub->OnPrzywrocWidokModelu = [] {
                if (GuiWykresMap()) GuiWykresMap()->PrzywrocWidokModelu();
            };
        }
        TFormaWidoku::SetVirtualZorv(std::move(model));
    }

private:
    void PokazMape() {
        if (okno_) okno_->PokazStroneMapy();
    }
    QPointer<TFormMain> okno_;
};

}  // namespace

void UmiescWykresMap(TMiejscaWidokow& m) {
    auto* wykres = new TFrameWykresMap(m.formMain.Panel6);
    m.formMain.UstawWidokZakladkiMapy(TFormMain::ERodzaj::Mapa, wykres);
    m.formMain.UstawWidokZakladkiMapy(TFormMain::ERodzaj::Odchylka, wykres);
    m.formMain.OnPokazZakladkeMapy = [frame = QPointer<TFrameWykresMap>(wykres)](TFormMain::ERodzaj rodzaj) {
        if (!frame) return true;
        if (rodzaj == TFormMain::ERodzaj::Odchylka) return frame->Gui().PokazOdchylke();
        if (rodzaj == TFormMain::ERodzaj::Mapa) frame->Gui().PokazMape();
        return true;
    };
    m.marka.UstawForme(EForma::FrameWykresMap, new TFormaWykresuMap(wykres, m.formMain, m.aplikacja));
    m.marka.UstawWidokUstawien(&TWidokiUstawien::wykresMap, new TUstawieniaWykresuMap(wykres));
}

namespace {

// The map chart's 3D view as the options window acts on it; nothing once the chart is gone.
class TWidokMapy3D : public TAWidokMapy3D {
public:
    explicit TWidokMapy3D(TFrameWykresMap* frame) : frame_(frame) {}
    void LoadTheme(const std::string& zasob) override {
        if (T3DViewChanger* z = Zmieniacz()) z->LoadTheme(zasob);
    }
    void SetShowMapCursor(bool show) override {
        if (T3DViewChanger* z = Zmieniacz()) z->SetShowMapCursor(show);
    }
    void SetShowMouseCursor(bool show) override {
        if (T3DViewChanger* z = Zmieniacz()) z->SetShowMouseCursor(show);
    }
    void SetShowLegend(bool show) override {
        if (T3DViewChanger* z = Zmieniacz()) z->SetShowLegend(show);
    }

private:
    T3DViewChanger* Zmieniacz() { return frame_ ? frame_->Gui().ZmieniaczWidoku3D.get() : nullptr; }
    QPointer<TFrameWykresMap> frame_;
};

}  // namespace

void UmiescOpcjeWidoku3D(TMiejscaWidokow& m) {
    TAFormaZorv* wykres = m.marka.Forma(EForma::FrameWykresMap);
    auto* frame = wykres ? dynamic_cast<TFrameWykresMap*>(wykres->Okno()) : nullptr;
    if (!frame || !m.program.opcje) return;
    m.program.opcje->Gui().UstawWidok3D(std::make_shared<TWidokMapy3D>(frame));
}

void UmiescRejestrator(TMiejscaWidokow& m) {
    TFormMain& okno = m.formMain;
    QWidget* panel = okno.TabRejestrator->findChild<QFrame*>("PanelRejestrator");
    auto* rejestrator = new TFrameRejestrator(panel);
    Wstaw(panel, rejestrator);
    Zarejestruj(m, EForma::FrameRejestrator, rejestrator);
    m.marka.UstawWidokUstawien(&TWidokiUstawien::rejestrator, new TUstawieniaRejestratora(rejestrator));
    // A recording picked in the list plays in the oscilloscope.
    rejestrator->OnOtworzNagranie = [](const std::string& sciezka) {
        TGuiOscyloskop* hub = HubOscyloskopu();
        return hub && hub->OtworzPlik(sciezka);
    };
    rejestrator->OnZamknijNagranie = [] {
        if (TGuiOscyloskop* hub = HubOscyloskopu()) hub->ZamknijPlik();
    };
    rejestrator->OnPrzejdzDoPozycji = [](double pozycja) {
        if (TGuiOscyloskop* hub = HubOscyloskopu()) hub->PrzejdzDoPozycji(pozycja);
    };
    // The recorder firmware window works on this frame's drive.
    if (auto* okno_aktualizacji = dynamic_cast<TFormAktualizacjaRejestratora*>(m.marka.Forma(EForma::AktualizacjaRejestratora))) {
        okno_aktualizacji->UstawRejestrator(new TRejestratorFirmwareRamki(rejestrator, okno_aktualizacji));
        rejestrator->OnPokazAktualizacje = [okno_ = QPointer<TFormAktualizacjaRejestratora>(okno_aktualizacji)] {
            if (okno_) okno_->PokazOkno();
        };
    }
    // The main window moves the oscilloscope into the frame's lower panel on this page.
    QObject::connect(okno.PageControl1, &QTabWidget::currentChanged, rejestrator, [&okno, rejestrator](int) {
        const bool naRejestratorze = okno.PageControl1->currentWidget() == okno.TabRejestrator;
        if (naRejestratorze)
            rejestrator->Pokaz();
        else
            rejestrator->Ukryj();
    });
}

// The calibration's view of the application; made after the views that use it, so that, as a
// later child of the main window, it goes after them.
class TUchwytAplikacjiKalibracji : public QObject {
public:
    TUchwytAplikacjiKalibracji(QObject* okno, TKontrolerAplikacji& aplikacja) : QObject(okno), aplikacja_(aplikacja) {}
    TAplikacjaKalibracjiZorv& Aplikacja() { return aplikacja_; }

private:
    TAplikacjaKalibracjiZorv aplikacja_;
};

void UmiescAutoKalibracje(TMiejscaWidokow& m) {
    auto uchwyt = std::make_unique<TUchwytAplikacjiKalibracji>(nullptr, m.aplikacja);
    QWidget* panel = m.formMain.TabAutoKalibracja->findChild<QWidget*>("Panel2");
    auto* frame = new TFrameAutoKalibracja(panel, &uchwyt->Aplikacja());
    Wstaw(panel, frame);
    auto* mapa = new TFormMsgBoxMapaNieZebrana(&m.formMain, &uchwyt->Aplikacja());
    auto* wybor = new TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji(&m.formMain, &uchwyt->Aplikacja(), frame->GuiWspolne());
    uchwyt.release()->setParent(&m.formMain);
    // The fixed multiplier and the notice's link come from the map chart.
    frame->PobierzPunktyMnoznika = [] {
        return GuiWykresMap() ? GuiWykresMap()->PobierzPunktyMnoznika() : std::vector<TLibPunktNaLinii*>();
    };
    mapa->PokazMapeWarunkowZebrania = [] {
        if (GuiWykresMap()) GuiWykresMap()->PokazMapeWarunkowZebrania();
    };
    Zarejestruj(m, EForma::FrameAutoKalibracja, frame);
    Zarejestruj(m, EForma::MsgBoxMapaNieZebrana, mapa);
    Zarejestruj(m, EForma::MsgBoxWyborOpcjiQIVPoAutoKalibracji, wybor);
}

void UmiescUslugeAktualizacji(TMiejscaWidokow& m) {
    m.marka.UstawFabrykeUslugiAktualizacji([](const TTekstyUslugiAktualizacji& t) -> std::shared_ptr<void> {
        TUstawieniaSprawdzaniaWersji ustawienia{t.nazwaProduktu, t.adresPobierania, t.plikWersji, t.prefiksInstalatora};
        // The program's own version is the build's, never unknown.
        return std::make_shared<TSoftwareUpdateService>(
            std::move(ustawienia), TSoftwareUpdateService::RozbierzWersje(platform::GetFileVersion()),
            std::make_shared<TBalloonTrayIcon>(), OtworzWPrzegladarce);
    });
}

void UmiescOknaAktualizacjiAdapteraIRejestratora(TMiejscaWidokow& m) {
    const std::string katalog = KatalogFirmware(platform::GetKatalogProgramu());
    // The package password is a program setting, read when packages are first opened.
    TKontrolerAplikacjiMarkiQO* marka = &m.marka;
    auto haslo = [marka] {
        return marka->Ini() ? marka->Ini()->ReadString("ProgramOptions", "PackagePassword", "") : std::string();
    };
    auto uslugi = std::make_unique<TAplikacjaAdapteraOBDZorv>(m.aplikacja);
    auto* adapter = new TFormAktualizacjaAdapteraOBD(*uslugi, katalog, haslo, &m.formMain);
    uslugi->Podlacz(adapter->Logika());
    adapter->PrzejmijAplikacje(std::move(uslugi));
    m.marka.UstawForme(EForma::AktualizacjaAdapteraOBD, adapter);
    m.formMain.UstawOknoAdapteraOBD([okno = QPointer<TFormAktualizacjaAdapteraOBD>(adapter)] {
        if (okno) okno->PokazOkno();
    });
    // The recorder frame hands itself over and opens the window from its update button.
    auto* rejestrator = new TFormAktualizacjaRejestratora(katalog, haslo, &m.formMain);
    m.marka.UstawForme(EForma::AktualizacjaRejestratora, rejestrator);
}

namespace {

// A curve of the oscilloscope as a legend drives it; the hub's series is looked up at each call,
// as the oscilloscope frame may hand the hub new series.
class TSeriaKanalu : public TASeriaLegendy {
public:
    TSeriaKanalu(std::weak_ptr<TAGuiOscyloskop> hub, EKanal kanal) : hub_(std::move(hub)), kanal_(kanal) {}
    void UstawAktywna(bool aktywna) override {
        if (TASeriaWykresu* s = Seria()) s->UstawAktywna(aktywna);
    }
    void UstawKolor(int kolor) override {
        if (TASeriaWykresu* s = Seria()) s->UstawKolor(static_cast<TKolorSerii>(kolor));
    }

private:
    TASeriaWykresu* Seria() {
        auto* hub = dynamic_cast<TGuiOscyloskop*>(hub_.lock().get());
        return hub ? hub->Opiekun(kanal_).Seria() : nullptr;
    }
    std::weak_ptr<TAGuiOscyloskop> hub_;
    EKanal kanal_;
};

// The auto-adaptation window as the forms table and the settings order see it; it follows the
// oscilloscope's recordings and leaves the hub's events when it goes.
class TFormaAutoAdaptacji : public QObject, public TAFormaZorv, public TAUstawieniaWidoku {
public:
    TFormaAutoAdaptacji(TFormAutoAdaptacja* okno, std::shared_ptr<TAGuiOscyloskop> hub)
        : QObject(okno), okno_(okno), hub_(hub) {
        if (!hub) return;
        hub->OnOtwarciePliku.Add(okno, &TFormAutoAdaptacja::PoOtwarciuPliku);
        hub->OnZamknieciePliku.Add(okno, &TFormAutoAdaptacja::PoZamknieciuPliku);
        hub->OnZmianaKursora.Add(okno, &TFormAutoAdaptacja::PoZmianieKursora);
        if (auto* pelny = dynamic_cast<TGuiOscyloskop*>(hub.get()))
            pelny->OnDaneAdaptacji.Add(okno, &TFormAutoAdaptacja::PoDanychAdaptacji);
    }
    ~TFormaAutoAdaptacji() override {
        const std::shared_ptr<TAGuiOscyloskop> hub = hub_.lock();
        if (!hub) return;
        hub->OnOtwarciePliku.Remove(TNotifyPlainEvent(okno_, &TFormAutoAdaptacja::PoOtwarciuPliku));
        hub->OnZamknieciePliku.Remove(TNotifyPlainEvent(okno_, &TFormAutoAdaptacja::PoZamknieciuPliku));
        hub->OnZmianaKursora.Remove(TNotifyPlainEvent(okno_, &TFormAutoAdaptacja::PoZmianieKursora));
        if (auto* pelny = dynamic_cast<TGuiOscyloskop*>(hub.get()))
            pelny->OnDaneAdaptacji.Remove(TNotifyPlainEvent(okno_, &TFormAutoAdaptacja::PoDanychAdaptacji));
    }

    QWidget* Okno() override { return okno_; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override { okno_->SetVirtualZorv(std::move(model)); }
    void Process() override { okno_->Process(); }
    void SetLanguageFileName(const std::string& plik) override { okno_->SetLanguageFileName(plik); }
    void WczytajUstawienia(platform::TIniFile& ini) override { okno_->WczytajUstawienia(ini); }
    void ZapiszUstawienia(platform::TIniFile& ini) override { okno_->ZapiszUstawienia(ini); }

    // The curves of the window's legends.
    std::vector<std::unique_ptr<TSeriaKanalu>> serie;

private:
    TFormAutoAdaptacja* okno_;
    std::weak_ptr<TAGuiOscyloskop> hub_;
};

}  // namespace

void UmiescAutoAdaptacje(TMiejscaWidokow& m) {
    // Not owned by the main window, so that it stays up when the main window is minimised; the
    // program makes it go before the main window.
    auto* okno = new TFormAutoAdaptacja(&m.aplikacja.OnConnected, nullptr);
    // The program ends when its main window closes, whatever else is open then.
    okno->setAttribute(Qt::WA_QuitOnClose, false);
    m.program.oknaBezWlasciciela.push_back(okno);
    std::shared_ptr<TAGuiOscyloskop> hub = GuiOscyloskop();
    auto* pelny = dynamic_cast<TGuiOscyloskop*>(hub.get());

    auto* forma = new TFormaAutoAdaptacji(okno, hub);
    for (int i = 0; i < adaptacja::kLiczbaLegend; ++i) {
        const adaptacja::TWierszLegendy& w = adaptacja::TablicaLegend()[static_cast<size_t>(i)];
        const EKanal kanal = static_cast<EKanal>(static_cast<int>(w.qiv2 ? EKanal::QIV2_0 : EKanal::OBD0) + w.kanal);
        forma->serie.push_back(std::make_unique<TSeriaKanalu>(hub, kanal));
        okno->Legenda(i).UstawSerie(forma->serie.back().get());
    }
    TKontrolerAplikacji* aplikacja = &m.aplikacja;
    okno->ModelOdtwarzania = [hub] { return hub ? hub->PobierzModelOdtwarzania() : nullptr; };
    okno->ModelBiezacy = [aplikacja] { return aplikacja->GetVirtualZorv(); };
    okno->Gui().CzyPlikOtwarty = [pelny] { return pelny && pelny->CzyPlikOtwarty(); };
    okno->Gui().PokazWarunkiZebrania = [] {
        if (GuiWykresMap()) GuiWykresMap()->PokazMapeWarunkowZebrania();
    };
    TFormMsgBoxMapaNieZebrana* mapa = nullptr;
    if (TAFormaZorv* f = m.marka.Forma(EForma::MsgBoxMapaNieZebrana)) mapa = dynamic_cast<TFormMsgBoxMapaNieZebrana*>(f->Okno());
    QPointer<TFormMsgBoxMapaNieZebrana> notatka(mapa);
    okno->Gui().PokazTekstMapy = [notatka](const std::string& t) {
        if (notatka) notatka->PokazTekst(t);
    };
    okno->Gui().PokazStanMapy = [notatka] {
        if (notatka) notatka->PokazStanMapy();
    };
    // The OBD error window, which opens the frozen frame in turn.
    TAFormaZorv* bledy = m.marka.Forma(EForma::BledyOBD);
    QPointer<QWidget> oknoBledow(bledy ? bledy->Okno() : nullptr);
    if (oknoBledow) {
        okno->PokazBledyOBD = [oknoBledow] {
            if (oknoBledow) oknoBledow->show();
        };
        okno->JezykBledowOBD = [bledy, oknoBledow](const std::string& plik) {
            if (oknoBledow) bledy->SetLanguageFileName(plik);
        };
    }
    QPointer<TFormMain> glowne(&m.formMain);
    okno->SzerokoscOknaGlownego = [glowne] { return glowne ? glowne->width() : 0; };
    okno->UstawOdtwarzacz(UtworzOdtwarzaczDzwiekow());
    m.marka.UstawForme(EForma::AutoAdaptacja, forma);
    m.marka.UstawWidokUstawien(&TWidokiUstawien::autoAdaptacja, forma);
    m.formMain.ButtonAutoAdaptacja->OnClick = [okno = QPointer<TFormAutoAdaptacja>(okno)] {
        if (okno) okno->Pokaz();
    };
}
