#pragma once
// The program's main window: the views as pages (parameters, auto-calibration, errors, maps,
// data recorder), the right-hand column, the status bar and the main menu. It translates its
// captions when a model arrives, shows the map tabs the controller supports and refreshes its
// bound controls on every tick. Pages whose view is not built yet stay empty.

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTabBar>
#include <functional>
#include <memory>
#include <vector>

#include "shell/qt/OknoAktualizacjiSterownika.h"
#include "controls/QOZorvLangTranslator.h"
#include "core/ZnacznikZmiany.h"
#include "shell/KolejnoscUstawien.h"
#include "shell/RegulyOknaGlownego.h"
#include "shell/qt/FormaZorv.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class TAAplikacjaGui;
class TAMenuPortow;
class TAWidokBledow;
class TGuiLanguageMenu;
class TGuiPanelStatusZorvVer;
class TGuiStatusPolaczenia;
class TQOVirtualZorvSource;
class TQOZorvBitBtn;
class TZorv_v2;

// The page control's tab row: the errors tab painted in the colour of what the errors view holds.
class TPasekStron : public QTabBar {
public:
    explicit TPasekStron(QWidget* parent = nullptr) : QTabBar(parent) {}
    // The tab painted in its own colour, and that colour (none: the tab row's own).
    void UstawKolorZakladki(int indeks, std::function<QColor()> kolor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int indeks_ = -1;
    std::function<QColor()> kolor_;
};

class TFormMain : public QMainWindow, public TAFormaZorv, public TAUstawieniaWidoku {
public:
    using ERodzaj = RegulyOknaGlownego::ERodzajZakladkiMapy;

    // Neither is owned; both outlive the window. programFolder with a trailing '/'.
    TFormMain(TAAplikacjaGui& aplikacja, TAMenuPortow* menuPortow, std::string katalogProgramu,
              QWidget* owner = nullptr);
    ~TFormMain() override;

    QWidget* Okno() override { return this; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override;
    void Process() override;
    void SetLanguageFileName(const std::string& plik) override { LangTranslator.SetLanguageFileName(plik); }
    void WczytajUstawienia(platform::TIniFile& ini) override;
    void ZapiszUstawienia(platform::TIniFile& ini) override;

    // The dialogs the menu opens; any may be missing.
    void UstawOkna(QDialog* aboutBox, QWidget* opcje) {
        aboutBox_ = aboutBox;
        opcje_ = opcje;
    }
    // The controller information window of the Help menu and the information button.
    void UstawOknoInformacji(QDialog* okno) { oknoInformacji_ = okno; }
    // The view a map tab of this kind shows in Panel6.
    void UstawWidokZakladkiMapy(ERodzaj rodzaj, QWidget* widok);
    // The controller firmware update window, when there is one.
    void UstawOknoAktualizacji(TAOknoAktualizacjiSterownika* okno) { oknoAktualizacji_ = okno; }
    // Opens the OBD adapter's update window, when there is one.
    void UstawOknoAdapteraOBD(std::function<void()> pokaz) { pokazAdapterOBD_ = std::move(pokaz); }
    // The errors view, when there is one: the errors tab shows its state.
    void UstawWidokBledow(TAWidokBledow* widok);
    // The oscilloscope frame, which follows the page shown; the recorder's panel for it, when
    // the recorder is built. Neither is owned.
    void UstawOscyloskop(QWidget* ramka, QWidget* panelRejestratora);
    TGuiLanguageMenu& MenuJezykow() { return *menuJezykow_; }
    TGuiStatusPolaczenia& StatusPolaczenia() { return *statusPolaczenia_; }

    // Changes the page as a click would, unless page changes are locked; false when refused.
    bool PrzelaczStrone(QWidget* strona);
    // While locked, the other pages' tabs are disabled and only the program changes pages.
    void UstawZmianeStrony(bool dozwolona);
    bool CzyZmianaStronyDozwolona() const { return zmianaStrony_; }

    // The map tabs for these corrections, the selection kept where it may be.
    void PrzebudujZakladkiMapy(const RegulyOknaGlownego::TKorekcje& korekcje);
    const std::vector<ERodzaj>& RodzajeZakladekMapy() const { return rodzaje_; }
    void TabControlMapyChange();
    void PokazStroneMapy();
    // The adaptation button's colour once the controller reports a change.
    void UstawKolorAdaptacji(bool zmieniono, bool wlaczona);
    // The errors tab's colour now (invalid: the tab row's own).
    QColor KolorZakladkiBledow() const;

    // The close query: false refuses the close.
    std::function<bool()> OnCloseQuery;
    // Asked before a map tab's view is shown; false keeps the previous tab (a page that
    // cannot be shown now).
    std::function<bool(ERodzaj)> OnPokazZakladkeMapy;

    // Menu handlers.
    void MainMenuProgramieClick();
    void MainMenuAktualizacjaZorvClick();
    void MainMenuAktualizacjaAdapteraOBDClick();
    void MainMenuOpcjeClick();
    void MainMenuDokumentacjaClick();
    void MainMenuInformacjaosterownikuClick();
    void MainMenuAutopowiadamianieClick();

    // Opens an address in the desktop's program for it; tests put a recorder here.
    std::function<bool(const QUrl&)> OtworzAdres;

    TQOZorvLangTranslator LangTranslator;

    QMenu* MainMenuPort = nullptr;
    QAction* MainMenuAutoWyszukiwanie = nullptr;
    QAction* MainMenuPolacz = nullptr;
    QAction* MainMenuRozlacz = nullptr;
    QMenu* MainMenuOkno = nullptr;
    QAction* MainMenuParametry = nullptr;
    QAction* MainMenuAutoKalibracja = nullptr;
    QAction* MainMenuBledy = nullptr;
    QAction* MainMenuMapa = nullptr;
    QAction* MainMenuRejestrator = nullptr;
    QMenu* MainMenuJezyk = nullptr;
    QMenu* MainMenuAktualizacja = nullptr;
    QAction* MainMenuAutopowiadamianie = nullptr;
    QAction* MainMenuAktualizacjaZorv = nullptr;
    QAction* MainMenuAktualizacjaAdapteraOBD = nullptr;
    QAction* MainMenuOpcje = nullptr;
    QAction* MainMenuDokumentacja = nullptr;
    QMenu* MainMenuHelp = nullptr;
    QAction* MainMenuInformacjaosterowniku = nullptr;
    QAction* MainMenuProgramie = nullptr;

    QTabWidget* PageControl1 = nullptr;
    TPasekStron* PasekStron = nullptr;
    QWidget* TabParametry = nullptr;
    QWidget* TabAutoKalibracja = nullptr;
    QWidget* TabBledy = nullptr;
    QWidget* TabMapa = nullptr;
    QWidget* TabRejestrator = nullptr;
    QWidget* Panel5 = nullptr;
    QWidget* PanelMapy = nullptr;
    QTabBar* TabControlMapy = nullptr;
    QFrame* Panel6 = nullptr;
    QSplitter* SplitterMapyIOsc = nullptr;
    QFrame* Panel9 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* PanelPrawy = nullptr;
    QFrame* PanelWskazniki = nullptr;
    QFrame* PanelStanuPracy = nullptr;
    QFrame* PanelCentralka = nullptr;
    QFrame* PanelStatus4 = nullptr;
    QPushButton* ButtonInfo = nullptr;
    TQOZorvBitBtn* ButtonAutoAdaptacja = nullptr;
    QLabel* PanelStatus1 = nullptr;
    QLabel* PanelStatus2 = nullptr;
    QLabel* PanelStatus3 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ZbudujMenu();
    void ZbudujStrony();
    void PageControl1Change();
    // The errors view rebuilt its lists: the errors tab takes its new colour.
    void OdswiezZakladki();

    TAAplikacjaGui& aplikacja_;
    TAMenuPortow* menuPortow_;
    std::string katalog_;
    std::shared_ptr<TAVirtualZorv> model_;
    TZorv_v2* v2_ = nullptr;
    // The adaptation switches' marks, left unasked while none can be set; kept per controller.
    TPytaniaOZmiany pytaniaAdaptacji_;
    const void* kontrolerAdaptacji_ = nullptr;
    TQOVirtualZorvSource* source_ = nullptr;
    std::vector<ERodzaj> rodzaje_;
    int poprzedniaZakladkaMapy_ = 0;
    bool zmianaStrony_ = true;
    QPointer<QDialog> aboutBox_;
    QPointer<QWidget> opcje_;
    QPointer<QDialog> oknoInformacji_;
    std::vector<std::pair<ERodzaj, QPointer<QWidget>>> widokiMapy_;
    RegulyOknaGlownego::TKorekcje korekcje_;
    TAOknoAktualizacjiSterownika* oknoAktualizacji_ = nullptr;
    std::function<void()> pokazAdapterOBD_;
    TAWidokBledow* widokBledow_ = nullptr;
    QPointer<QWidget> oscyloskop_;
    QPointer<QWidget> panelOscyloskopuRejestratora_;
    std::unique_ptr<TGuiLanguageMenu> menuJezykow_;
    std::unique_ptr<TGuiPanelStatusZorvVer> panelWersji_;
    std::unique_ptr<TGuiStatusPolaczenia> statusPolaczenia_;
};
