/*
 * Builds the main window in code: a page control with five pages and a custom tab row, and a
 * right-hand column for the indicators and switch panel. It also builds a status bar and a menu
 * bar whose texts stay empty until SetVirtualZorv translates them. A single oscilloscope widget
 * moves between the pages that show it, and map views registered by kind are shown or hidden in
 * Panel6 as the map tab changes. Process runs on each tick, settings go to and from an ini file,
 * and menu actions check the connection before opening the update, information or OBD windows.
 */
#include "shell/qt/FormMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleOptionTab>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "controls/qt/OknaProgramu.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "platform/IniFile.h"
#include "platform/ProgramVersion.h"
#include "shell/qt/AplikacjaGui.h"
#include "shell/qt/GuiLanguageMenu.h"
#include "shell/qt/GuiStatus.h"
#include "shell/qt/ZakladkiMap.h"

namespace {

// Parameter numbers queried from the model: engine running, OBD adapter type, and two whose
// availability decides whether the adaptation button appears.
constexpr int kParametrSilnikPracuje = 1301;
constexpr int kParametrTypAdapteraOBD = 2100;
constexpr int kParametrAdaptacji = 720;
constexpr int kParametrAdaptacji2 = 1232;
constexpr int kMinWysokoscMapy = 250;
constexpr int kMinWysokoscOscyloskopu = 100;
constexpr int kSzerokoscKolumny = 165;

QFrame* Panel(const char* nazwa, QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(nazwa);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
}

QColor Kolor(const TKolorRgb& k) { return QColor(k.r, k.g, k.b); }

// The page control with a tab row of its own.
class TPageControl : public QTabWidget {
public:
    explicit TPageControl(QWidget* parent) : QTabWidget(parent) {}
    void UstawPasek(QTabBar* pasek) { setTabBar(pasek); }
};

}  // namespace

// Stores which tab gets a coloured overlay and the function that gives the colour, then repaints.
// The function is called again on every paint.
void TPasekStron::UstawKolorZakladki(int indeks, std::function<QColor()> kolor) {
    indeks_ = indeks;
    kolor_ = std::move(kolor);
    update();
}

void TPasekStron::paintEvent(QPaintEvent* event) {
    QTabBar::paintEvent(event);
    // Nothing is drawn for an out-of-range index, a missing function or an invalid colour.
    // KolorZakladkiBledow returns an invalid colour for the ordinary state.
    if (indeks_ < 0 || indeks_ >= count() || !kolor_) return;
    const QColor kolor = kolor_();
    if (!kolor.isValid()) return;
    QPainter p(this);
    // The fill covers the tab, inset by 2 on three sides, and hides the normal caption, so the
    // text is drawn again on top. Ampersands are removed because they mark shortcuts in tab text.
    const QRect r = tabRect(indeks_).adjusted(2, 2, -2, 0);
    p.fillRect(r, kolor);
    const QString tekst = tabText(indeks_).remove('&');
    const QSize rozmiar = fontMetrics().size(Qt::TextSingleLine, tekst);
    // Centred, the halves truncated toward zero, clipped to the tab.
    const int x = r.left() + (r.width() - rozmiar.width()) / 2;
    const int y = r.top() + (r.height() - rozmiar.height()) / 2;
    // For a rectangle 100 wide and text 41 wide, x is left + 29. Wider text gets a negative
    // offset, and the clip cuts off both ends.
    p.setClipRect(r);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(QRect(x, y, rozmiar.width(), rozmiar.height()), Qt::TextSingleLine, tekst);
}

// The pages are built before the menu because ZbudujMenu reads the page pointers, and both come
// before the helpers, which take the menus and status panels. The window size comes from the
// logical DPI, above a fixed minimum.
TFormMain::TFormMain(TAAplikacjaGui& aplikacja, TAMenuPortow* menuPortow, std::string katalogProgramu, QWidget* owner)
    : QMainWindow(owner), aplikacja_(aplikacja), menuPortow_(menuPortow), katalog_(std::move(katalogProgramu)) {
    setObjectName("FormMain");
    OtworzAdres = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    source_ = new TQOVirtualZorvSource(this);
    setMinimumSize(RegulyOknaGlownego::kMinSzerokosc, RegulyOknaGlownego::kMinWysokosc);
    const RegulyOknaGlownego::TRozmiar rozmiar = RegulyOknaGlownego::RozmiarOkna(logicalDpiX());
    resize(rozmiar.szerokosc, rozmiar.wysokosc);

    ZbudujStrony();
    ZbudujMenu();

    menuJezykow_ = std::make_unique<TGuiLanguageMenu>(aplikacja_, katalog_, platform::GetFileVersion());
    panelWersji_ = std::make_unique<TGuiPanelStatusZorvVer>();
    statusPolaczenia_ = std::make_unique<TGuiStatusPolaczenia>(aplikacja_, menuPortow_);
    // Without a port menu, the connect and disconnect actions are left unconnected.
    if (menuPortow_) {
        menuPortow_->UstawMenu(MainMenuPort, MainMenuAutoWyszukiwanie);
        connect(MainMenuPolacz, &QAction::triggered, this, [this] { menuPortow_->Polacz(); });
        connect(MainMenuRozlacz, &QAction::triggered, this, [this] { menuPortow_->Rozlacz(); });
    }
    menuJezykow_->UstawMenu(MainMenuJezyk);
    panelWersji_->SetPanel(PanelStatus2);
    statusPolaczenia_->UstawKontrolki(PanelStatus1, PanelStatus1);

    setWindowTitle(QString::fromStdString(platform::GetFileDescription() + "  " + platform::GetFileVersion()));
}

TFormMain::~TFormMain() = default;

void TFormMain::ZbudujStrony() {
    auto* panel11 = new QWidget(this);
    panel11->setObjectName("Panel11");
    setCentralWidget(panel11);
    auto* uklad = new QHBoxLayout(panel11);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    auto* panel10 = new QWidget(panel11);
    panel10->setObjectName("Panel10");
    auto* uklad10 = new QVBoxLayout(panel10);
    uklad10->setContentsMargins(0, 0, 0, 0);
    // The custom tab row is installed before any tab is added, because QTabWidget accepts a new
    // tab bar only then.
    auto* pageControl = new TPageControl(panel10);
    PageControl1 = pageControl;
    PageControl1->setObjectName("PageControl1");
    PasekStron = new TPasekStron(PageControl1);
    PasekStron->setObjectName("PasekStron");
    pageControl->UstawPasek(PasekStron);
    PageControl1->setMinimumWidth(625);
    uklad10->addWidget(PageControl1);
    uklad->addWidget(panel10, 1);

    // Pages are created without a parent; addTab later reparents them into the page control.
    TabParametry = new QWidget();
    TabParametry->setObjectName("TabParametry");
    (new QVBoxLayout(TabParametry))->addWidget(Panel("PanelTabParametry", TabParametry));

    TabAutoKalibracja = new QWidget();
    TabAutoKalibracja->setObjectName("TabAutoKalibracja");
    auto* ukladKal = new QVBoxLayout(TabAutoKalibracja);
    QFrame* panel2 = Panel("Panel2", TabAutoKalibracja);
    panel2->setMinimumHeight(140);
    panel2->setFixedHeight(140);
    ukladKal->addWidget(panel2);
    Panel3 = Panel("Panel3", TabAutoKalibracja);
    ukladKal->addWidget(Panel3, 1);

    TabBledy = new QWidget();
    TabBledy->setObjectName("TabBledy");
    (new QVBoxLayout(TabBledy))->addWidget(Panel("Panel4", TabBledy));

    TabMapa = new QWidget();
    TabMapa->setObjectName("TabMapa");
    auto* ukladMapy = new QVBoxLayout(TabMapa);
    Panel5 = new QWidget(TabMapa);
    Panel5->setObjectName("Panel5");
    ukladMapy->addWidget(Panel5);
    auto* uklad5 = new QVBoxLayout(Panel5);
    uklad5->setContentsMargins(0, 0, 0, 0);
    SplitterMapyIOsc = new QSplitter(Qt::Vertical, Panel5);
    SplitterMapyIOsc->setObjectName("SplitterMapyIOsc");
    SplitterMapyIOsc->setChildrenCollapsible(false);
    uklad5->addWidget(SplitterMapyIOsc);
    // The map tabs stand on the right of the chart, in one row.
    PanelMapy = new QWidget(SplitterMapyIOsc);
    PanelMapy->setObjectName("TabControlMapyPanel");
    PanelMapy->setMinimumHeight(kMinWysokoscMapy);
    auto* ukladZakladek = new QHBoxLayout(PanelMapy);
    ukladZakladek->setContentsMargins(0, 0, 0, 0);
    ukladZakladek->setSpacing(0);
    Panel6 = Panel("Panel6", PanelMapy);
    TabControlMapy = new TZakladkiMap(PanelMapy);
    TabControlMapy->setObjectName("TabControlMapy");
    ukladZakladek->addWidget(Panel6, 1);
    // The map tab row sits at the top at its own width, and Panel6 takes the remaining space.
    ukladZakladek->addWidget(TabControlMapy, 0, Qt::AlignTop);
    Panel9 = Panel("Panel9", SplitterMapyIOsc);
    Panel9->setMinimumHeight(kMinWysokoscOscyloskopu);
    SplitterMapyIOsc->addWidget(PanelMapy);
    SplitterMapyIOsc->addWidget(Panel9);
    // Callers that change tabs from code block this signal and call TabControlMapyChange once
    // themselves, so each change is handled a single time.
    connect(TabControlMapy, &QTabBar::currentChanged, this, [this] { TabControlMapyChange(); });

    TabRejestrator = new QWidget();
    TabRejestrator->setObjectName("TabRejestrator");
    (new QVBoxLayout(TabRejestrator))->addWidget(Panel("PanelRejestrator", TabRejestrator));

    for (QWidget* strona : {TabParametry, TabAutoKalibracja, TabBledy, TabMapa, TabRejestrator})
        PageControl1->addTab(strona, QString());
    // The index is taken after the tabs exist. Before that, indexOf would return -1 and paintEvent
    // would skip the overlay.
    PasekStron->UstawKolorZakladki(PageControl1->indexOf(TabBledy), [this] { return KolorZakladkiBledow(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

    // The information and adaptation buttons on the tab row, on the right.
    auto* rog = new QWidget(PageControl1);
    auto* ukladRogu = new QHBoxLayout(rog);
    ukladRogu->setContentsMargins(0, 0, 2, 0);
    ButtonAutoAdaptacja = new TQOZorvBitBtn(rog);
    ButtonAutoAdaptacja->setObjectName("ButtonAutoAdaptacja");
    ButtonAutoAdaptacja->setFixedSize(136, 30);
    ButtonAutoAdaptacja->SetVirtualZorvSource(source_);
    ButtonAutoAdaptacja->SetLang(&LangTranslator);
    ButtonAutoAdaptacja->SetCaptionTranslate("1800");
    ButtonAutoAdaptacja->SetSendCommandOnClick(false);
    ButtonAutoAdaptacja->OnClick = [] {};
    // The button stays hidden until SetVirtualZorv finds the adaptation parameters, and Process
    // does nothing while it is hidden.
    ButtonAutoAdaptacja->setVisible(false);
    ButtonInfo = new QPushButton("i", rog);
    ButtonInfo->setObjectName("ButtonInfo");
    ButtonInfo->setFixedSize(30, 30);
    connect(ButtonInfo, &QPushButton::clicked, this, [this] { MainMenuInformacjaosterownikuClick(); });
    ukladRogu->addWidget(ButtonAutoAdaptacja);
    ukladRogu->addWidget(ButtonInfo);
    PageControl1->setCornerWidget(rog, Qt::TopRightCorner);

    PanelPrawy = Panel("PanelPrawy", panel11);
    PanelPrawy->setFixedWidth(kSzerokoscKolumny);
    auto* ukladPrawy = new QVBoxLayout(PanelPrawy);
    ukladPrawy->setContentsMargins(0, 0, 0, 0);
    ukladPrawy->setSpacing(0);
    PanelWskazniki = Panel("PanelWskazniki", PanelPrawy);
    PanelStanuPracy = Panel("PanelStanuPracy", PanelPrawy);
    PanelStanuPracy->setFixedHeight(100);
    auto* ukladStanu = new QVBoxLayout(PanelStanuPracy);
    ukladStanu->setContentsMargins(0, 0, 0, 0);
    ukladStanu->setSpacing(0);
    PanelCentralka = Panel("PanelCentralka", PanelStanuPracy);
    PanelStatus4 = Panel("PanelStatus4", PanelStanuPracy);
    PanelStatus4->setFixedHeight(20);
    ukladStanu->addWidget(PanelCentralka, 1);
    ukladStanu->addWidget(PanelStatus4);
    ukladPrawy->addWidget(PanelWskazniki, 1);
    ukladPrawy->addWidget(PanelStanuPracy);
    uklad->addWidget(PanelPrawy);

    // The status bar: connection, controller version, the rest.
    PanelStatus1 = new QLabel(this);
    PanelStatus1->setObjectName("PanelStatus1");
    PanelStatus1->setFixedWidth(140);
    PanelStatus1->setAlignment(Qt::AlignCenter);
    PanelStatus1->setCursor(Qt::PointingHandCursor);
    PanelStatus2 = new QLabel(this);
    PanelStatus2->setObjectName("PanelStatus2");
    // 350 at least, wider when the firmware description needs it.
    PanelStatus2->setMinimumWidth(350);
    PanelStatus3 = new QLabel(this);
    PanelStatus3->setObjectName("PanelStatus3");
    // Plain text keeps status strings from being read as markup.
    for (QLabel* l : {PanelStatus1, PanelStatus2, PanelStatus3}) {
        l->setTextFormat(Qt::PlainText);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    statusBar()->setObjectName("Panel12");
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(PanelStatus1);
    statusBar()->addWidget(PanelStatus2);
    statusBar()->addWidget(PanelStatus3, 1);
}

void TFormMain::ZbudujMenu() {
    QMenuBar* pasek = menuBar();
    MainMenuPort = pasek->addMenu(QString());
    MainMenuPort->setObjectName("MainMenuPort");
    MainMenuAutoWyszukiwanie = MainMenuPort->addAction(QString());
    MainMenuAutoWyszukiwanie->setObjectName("MainMenuAutoWyszukiwanie");
    MainMenuAutoWyszukiwanie->setCheckable(true);
    MainMenuAutoWyszukiwanie->setChecked(true);
    MainMenuPort->addSeparator();
    MainMenuPolacz = MainMenuPort->addAction(QString());
    MainMenuRozlacz = MainMenuPort->addAction(QString());
    MainMenuPort->addSeparator();

    MainMenuOkno = pasek->addMenu(QString());
    // Each Window menu action switches to its page through PrzelaczStrone, so the switch is
    // refused while page changes are disabled.
    const std::pair<QAction**, QWidget*> strony[] = {
        {&MainMenuParametry, TabParametry}, {&MainMenuAutoKalibracja, TabAutoKalibracja}, {&MainMenuBledy, TabBledy},
        {&MainMenuMapa, TabMapa},           {&MainMenuRejestrator, TabRejestrator},
    };
    for (const auto& [akcja, strona] : strony) {
        *akcja = MainMenuOkno->addAction(QString());
        // The page is copied to a local because a C++17 lambda cannot capture a structured
        // binding.
        QWidget* s = strona;
        connect(*akcja, &QAction::triggered, this, [this, s] { PrzelaczStrone(s); });
    }

    MainMenuJezyk = pasek->addMenu(QString());
    MainMenuJezyk->setObjectName("MainMenuJezyk");

    MainMenuAktualizacja = pasek->addMenu(QString());
    MainMenuAutopowiadamianie = MainMenuAktualizacja->addAction(QString());
    MainMenuAutopowiadamianie->setCheckable(true);
    MainMenuAutopowiadamianie->setChecked(true);
    connect(MainMenuAutopowiadamianie, &QAction::triggered, this, [this] { MainMenuAutopowiadamianieClick(); });
    MainMenuAktualizacja->addSeparator();
    MainMenuAktualizacjaZorv = MainMenuAktualizacja->addAction(QString());
    connect(MainMenuAktualizacjaZorv, &QAction::triggered, this, [this] { MainMenuAktualizacjaZorvClick(); });
    MainMenuAktualizacjaAdapteraOBD = MainMenuAktualizacja->addAction(QString());
    connect(MainMenuAktualizacjaAdapteraOBD, &QAction::triggered, this,
            [this] { MainMenuAktualizacjaAdapteraOBDClick(); });

    MainMenuOpcje = pasek->addAction(QString());
    connect(MainMenuOpcje, &QAction::triggered, this, [this] { MainMenuOpcjeClick(); });
    MainMenuDokumentacja = pasek->addAction(QString());
    connect(MainMenuDokumentacja, &QAction::triggered, this, [this] { MainMenuDokumentacjaClick(); });

    MainMenuHelp = pasek->addMenu(QString());
    MainMenuInformacjaosterowniku = MainMenuHelp->addAction(QString());
    connect(MainMenuInformacjaosterowniku, &QAction::triggered, this, [this] { MainMenuInformacjaosterownikuClick(); });
    MainMenuProgramie = MainMenuHelp->addAction(QString());
    connect(MainMenuProgramie, &QAction::triggered, this, [this] { MainMenuProgramieClick(); });
}

void TFormMain::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    source_->SetVirtualZorv(model_.get());
    // This is null for any model that is not TZorv_v2. The correction flags, the model name and
    // the adaptation checks below then fall back to defaults.
    v2_ = dynamic_cast<TZorv_v2*>(model_.get());
    // Zapomnij is called for each new model, just as Process calls it when the controller changes.
    pytaniaAdaptacji_.Zapomnij();
    PanelStanuPracy->setFixedHeight(100);
    // The column's design width, or what the indicators placed in it need in this font.
    PanelPrawy->setFixedWidth(std::max(kSzerokoscKolumny, PanelWskazniki->minimumSizeHint().width()));

    auto tekst = [this](const char* klucz) { return QString::fromStdString(LangTranslator.Translate(klucz)); };
    const std::pair<QWidget*, const char*> strony[] = {
        {TabParametry, "10"}, {TabAutoKalibracja, "200"}, {TabBledy, "300"}, {TabMapa, "400"}, {TabRejestrator, "550"},
    };
    for (const auto& [strona, klucz] : strony) PageControl1->setTabText(PageControl1->indexOf(strona), tekst(klucz));

    // Without a v2 controller the corrections stay default-constructed, and the map tab row is
    // rebuilt from them.
    RegulyOknaGlownego::TKorekcje korekcje;
    if (v2_ && v2_->GetKontroler()) {
        korekcje.temperatura = v2_->GetKontroler()->CzyKorekcjaOdTemperatury();
        korekcje.obroty = v2_->GetKontroler()->CzyKorekcjaOdObrotow();
        korekcje.cisnienie = v2_->GetKontroler()->CzyKorekcjaOdCisnienia();
    }
    PrzebudujZakladkiMapy(korekcje);

    // The button shows only when there is a model and RegulyOknaGlownego::CzyPrzyciskAdaptacji
    // accepts the availability of both adaptation parameters.
    ButtonAutoAdaptacja->setVisible(
        model_ && RegulyOknaGlownego::CzyPrzyciskAdaptacji(model_->IsParamAvailable(kParametrAdaptacji),
                                                           model_->IsParamAvailable(kParametrAdaptacji2)));

    const std::pair<QMenu*, const char*> menu[] = {
        {MainMenuPort, "1"}, {MainMenuOkno, "2"}, {MainMenuJezyk, "3"}, {MainMenuAktualizacja, "4"}, {MainMenuHelp, "6"},
    };
    for (const auto& [m, klucz] : menu) m->setTitle(tekst(klucz));
    const std::pair<QAction*, const char*> akcje[] = {
        {MainMenuPolacz, "1_V1"},       {MainMenuRozlacz, "1_V2"},
        {MainMenuParametry, "2_V1"},    {MainMenuAutoKalibracja, "2_V2"},
        {MainMenuBledy, "2_V3"},        {MainMenuMapa, "2_V4"},
        {MainMenuRejestrator, "2_V5"},  {MainMenuAutopowiadamianie, "1034"},
        {MainMenuDokumentacja, "5"},    {MainMenuInformacjaosterowniku, "6_V1"},
        {MainMenuProgramie, "6_V2"},    {MainMenuOpcje, "7"},
    };
    for (const auto& [a, klucz] : akcje) a->setText(tekst(klucz));
    MainMenuAktualizacjaZorv->setText(
        v2_ && v2_->GetKontroler() ? QString::fromStdString(v2_->GetKontroler()->PobierzNazweModelu()) : QString());

    TAVirtualZorvParamWithString* adapter = nullptr;
    // The adapter item appears only if the type parameter exists. Its number is read only when the
    // parameter is also scalar; otherwise 0 is used to look up the text.
    if (model_ && model_->GetParamWithString(kParametrTypAdapteraOBD, &adapter) && adapter) {
        double wartosc = 0;
        if (auto* skalar = dynamic_cast<TAVirtualZorvScalarParam*>(adapter)) wartosc = skalar->GetValue();
        MainMenuAktualizacjaAdapteraOBD->setText(QString::fromStdString(adapter->GetTextForValue(wartosc)));
        MainMenuAktualizacjaAdapteraOBD->setVisible(true);
    } else {
        MainMenuAktualizacjaAdapteraOBD->setText("???");
        MainMenuAktualizacjaAdapteraOBD->setVisible(false);
    }
    PanelStatus3->clear();

    // The helpers receive the same model, and the source is initialised last, after the texts and
    // visibility above are set.
    if (menuPortow_) menuPortow_->SetVirtualZorv(model_);
    panelWersji_->SetVirtualZorv(model_);
    statusPolaczenia_->SetVirtualZorv(model_);
    source_->Initialize();
}

void TFormMain::PrzebudujZakladkiMapy(const RegulyOknaGlownego::TKorekcje& korekcje) {
    // korekcje_ is stored first because TabControlMapyChange, called at the end, uses it to decide
    // whether a correction view may show.
    korekcje_ = korekcje;
    const std::vector<TZakladkaMapy> zakladki = RegulyOknaGlownego::ZakladkiMapy(korekcje);
    // The tab to select is computed from the old current index, before the tabs are removed.
    const int wybrana =
        RegulyOknaGlownego::WybranaZakladkaPoPrzebudowie(TabControlMapy->currentIndex(), korekcje, zakladki.size());
    {
        // With signals blocked, removing and adding tabs does not run TabControlMapyChange for
        // each intermediate index. rodzaje_ runs parallel to the tabs, holding one kind per tab.
        const QSignalBlocker blokada(TabControlMapy);
        while (TabControlMapy->count() > 0) TabControlMapy->removeTab(0);
        rodzaje_.clear();
        for (const TZakladkaMapy& z : zakladki) {
            TabControlMapy->addTab(QString::fromStdString(LangTranslator.Translate(z.klucz)));
            rodzaje_.push_back(z.rodzaj);
        }
        TabControlMapy->setCurrentIndex(wybrana);
    }
    // The tabs' own width beside a view that takes all it can.
    TabControlMapy->setFixedWidth(TabControlMapy->sizeHint().width());
    TabControlMapyChange();
}

void TFormMain::UstawWidokZakladkiMapy(ERodzaj rodzaj, QWidget* widok) {
    // Panel6 gets its layout on first use. A view already in the layout is not added twice, and
    // every newly added view starts hidden.
    if (!Panel6->layout()) {
        auto* uklad = new QVBoxLayout(Panel6);
        uklad->setContentsMargins(0, 0, 0, 0);
    }
    if (widok && Panel6->layout()->indexOf(widok) < 0) {
        Panel6->layout()->addWidget(widok);
        widok->hide();
    }
    // Every call adds an entry, even for a null view or a kind already listed. When several views
    // share a kind, the last one listed is shown.
    widokiMapy_.emplace_back(rodzaj, widok);
    TabControlMapyChange();
}

void TFormMain::TabControlMapyChange() {
    // Each kind shows its own view in Panel6, a correction only while the controller has it;
    // a kind whose view is not built leaves the panel empty.
    PanelMapy->setMinimumHeight(kMinWysokoscMapy);
    int indeks = TabControlMapy->currentIndex();
    // If OnPokazZakladkeMapy refuses the chosen kind and the choice is a different tab from
    // before, the selection returns to the previous tab without re-entering this handler. The
    // callback is then told the kind now shown.
    if (OnPokazZakladkeMapy && indeks >= 0 && static_cast<std::size_t>(indeks) < rodzaje_.size() &&
        !OnPokazZakladkeMapy(rodzaje_[static_cast<std::size_t>(indeks)]) && indeks != poprzedniaZakladkaMapy_) {
        const QSignalBlocker blokada(TabControlMapy);
        TabControlMapy->setCurrentIndex(poprzedniaZakladkaMapy_);
        indeks = TabControlMapy->currentIndex();
        if (indeks >= 0 && static_cast<std::size_t>(indeks) < rodzaje_.size())
            OnPokazZakladkeMapy(rodzaje_[static_cast<std::size_t>(indeks)]);
    }
    QWidget* pokaz = nullptr;
    if (indeks >= 0 && static_cast<std::size_t>(indeks) < rodzaje_.size()) {
        const ERodzaj rodzaj = rodzaje_[static_cast<std::size_t>(indeks)];
        // For example, a temperature-correction tab chosen while korekcje_.temperatura is false
        // finds no view, so Panel6 shows nothing.
        const bool dostepny = (rodzaj != ERodzaj::KorekcjaTemperatury || korekcje_.temperatura) &&
                              (rodzaj != ERodzaj::KorekcjaObrotow || korekcje_.obroty) &&
                              (rodzaj != ERodzaj::KorekcjaCisnienia || korekcje_.cisnienie);
        for (const auto& [r, widok] : widokiMapy_)
            if (r == rodzaj && widok && dostepny) pokaz = widok;
    }
    for (const auto& [r, widok] : widokiMapy_)
        if (widok && widok != pokaz) widok->hide();
    if (pokaz) pokaz->show();
    // Remembered so that the next refusal can return here. It is -1 when no tab is selected.
    poprzedniaZakladkaMapy_ = indeks;
}

// The page switch is skipped while page changes are disabled, but the first tab of kind Mapa is
// still selected without the signal, and the views are updated once.
void TFormMain::PokazStroneMapy() {
    PrzelaczStrone(TabMapa);
    for (std::size_t i = 0; i < rodzaje_.size(); ++i)
        if (rodzaje_[i] == ERodzaj::Mapa) {
            const QSignalBlocker blokada(TabControlMapy);
            TabControlMapy->setCurrentIndex(static_cast<int>(i));
            break;
        }
    TabControlMapyChange();
}

void TFormMain::Process() {
    // The source refreshes its bound controls on every call, before the adaptation check.
    source_->Process();
    // The button's own visibility, not whether the window is on screen yet: a mark raised and
    // cleared by a tick before the window shows would otherwise never be seen.
    if (ButtonAutoAdaptacja->isHidden() || !v2_ || !v2_->GetKontroler()) return;
    TKontrolerZorv_v2* kontroler = v2_->GetKontroler();
    // A different controller instance resets the remembered state before anything is asked.
    if (kontroler != kontrolerAdaptacji_) {
        kontrolerAdaptacji_ = kontroler;
        pytaniaAdaptacji_.Zapomnij();
    }
    // The colour is taken only when a switch's mark is set; the switches are read only then.
    pytaniaAdaptacji_.Poczatek();
    if (pytaniaAdaptacji_.Zapytaj([kontroler] { return kontroler->CzyZmienionoAdaptacje(); }))
        UstawKolorAdaptacji(true, kontroler->CzyAdaptacjaWlaczona());
    pytaniaAdaptacji_.Koniec();
}

void TFormMain::UstawKolorAdaptacji(bool zmieniono, bool wlaczona) {
    // Only a change recolours the caption. The colour then depends on whether adaptation is
    // switched on.
    if (!zmieniono) return;
    QPalette paleta = ButtonAutoAdaptacja->palette();
    paleta.setColor(QPalette::ButtonText, Kolor(RegulyOknaGlownego::KolorAdaptacji(wlaczona)));
    ButtonAutoAdaptacja->setPalette(paleta);
}

void TFormMain::UstawWidokBledow(TAWidokBledow* widok) {
    widokBledow_ = widok;
    // The tab row is repainted now and again on each OnZmiana of the view, so the error tab's
    // colour follows the view.
    if (widok) widok->OnZmiana.Add(this, &TFormMain::OdswiezZakladki);
    PasekStron->update();
}

QColor TFormMain::KolorZakladkiBledow() const {
    if (!widokBledow_) return {};
    const auto kolor =
        RegulyOknaGlownego::KolorZakladkiBledow(widokBledow_->CzySaKomunikaty(), widokBledow_->CzySaBledyAktualne());
    // An invalid QColor means no overlay, so in the ordinary state the tab keeps the style's
    // drawing.
    if (kolor == RegulyOknaGlownego::EKolorZakladkiBledow::Zwykly) return {};
    return Kolor(RegulyOknaGlownego::Rgb(kolor));
}

bool TFormMain::PrzelaczStrone(QWidget* strona) {
    // Returns false and changes nothing while page changes are disabled.
    if (!zmianaStrony_) return false;
    if (PageControl1->currentWidget() != strona) PageControl1->setCurrentWidget(strona);
    else PageControl1Change();
    return true;
}

void TFormMain::UstawZmianeStrony(bool dozwolona) {
    zmianaStrony_ = dozwolona;
    // When changes are disabled, only the current tab stays enabled, so the user cannot leave it.
    // Enabling changes makes every tab enabled again.
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabEnabled(i, dozwolona || i == PageControl1->currentIndex());
}

void TFormMain::UstawOscyloskop(QWidget* ramka, QWidget* panelRejestratora) {
    oscyloskop_ = ramka;
    panelOscyloskopuRejestratora_ = panelRejestratora;
    // Placing it at once puts the oscilloscope on the page already shown.
    PageControl1Change();
}

void TFormMain::PageControl1Change() {
    // One oscilloscope serves three pages: it moves to the one shown; other pages leave it.
    if (!oscyloskop_) return;
    QWidget* strona = PageControl1->currentWidget();
    // For example, on TabMapa the target is Panel9. On TabParametry or TabBledy there is no
    // target, and the oscilloscope stays where it was.
    QWidget* cel = strona == TabAutoKalibracja ? Panel3
                   : strona == TabMapa         ? Panel9
                   : strona == TabRejestrator  ? panelOscyloskopuRejestratora_.data()
                                               : nullptr;
    if (!cel) return;
    if (!cel->layout()) {
        auto* uklad = new QVBoxLayout(cel);
        uklad->setContentsMargins(0, 0, 0, 0);
        uklad->setSpacing(0);
    }
    // Adding the widget to another panel's layout reparents it away from its previous page.
    if (oscyloskop_->parentWidget() != cel) cel->layout()->addWidget(oscyloskop_);
    oscyloskop_->show();
}

void TFormMain::WczytajUstawienia(platform::TIniFile& ini) {
    const int wysokoscStrony = Panel5->height();
    // The stored map height is capped at 100 below the page height and defaults to 70 % of it. For
    // a 500-high page the default gives sizes 350 and 150, and a stored 600 becomes 400 and 100.
    const int wysokosc =
        std::min(wysokoscStrony - 100, ini.ReadInteger("Main", "Splitter2Position", static_cast<int>(wysokoscStrony * 0.7)));
    // Both sizes are floored at 0 when the page is under 100 high.
    SplitterMapyIOsc->setSizes({std::max(0, wysokosc), std::max(0, wysokoscStrony - wysokosc)});
    MainMenuAutopowiadamianie->setChecked(ini.ReadBool("ProgramOptions", "AlertAboutNewVersion", true));
    // setChecked does not emit triggered, so the handler is called directly to pass the loaded
    // choice to the update window.
    MainMenuAutopowiadamianieClick();
}

void TFormMain::ZapiszUstawienia(platform::TIniFile& ini) {
    // The map panel's height is what WczytajUstawienia reads back as the splitter's first size.
    ini.WriteInteger("Main", "Splitter2Position", PanelMapy->height());
    ini.WriteBool("ProgramOptions", "AlertAboutNewVersion", MainMenuAutopowiadamianie->isChecked());
}

void TFormMain::MainMenuProgramieClick() {
    // Shown modally, and only when an about box has been set.
    if (aboutBox_) aboutBox_->exec();
}

void TFormMain::MainMenuAutopowiadamianieClick() {
    // Does nothing until an update window has been set.
    if (oknoAktualizacji_) oknoAktualizacji_->UstawAutopowiadamianie(MainMenuAutopowiadamianie->isChecked());
}

void TFormMain::MainMenuAktualizacjaZorvClick() {
    if (!model_ || !model_->IsConnected()) {
        // Without a model or a connection, only a warning is shown.
        GetDialogBox()->Show(TDialogBox::mkWarning, LangTranslator.Translate("801"), platform::MB_OK);
        return;
    }
    TAVirtualZorvScalarParam* silnik = nullptr;
    // A missing engine parameter does not block the update. Only a nonzero value does, and it
    // shows a notice instead of the window.
    if (model_->GetScalarParam(kParametrSilnikPracuje, &silnik) && silnik && silnik->GetValue() != 0) {
        GetDialogBox()->Show(TDialogBox::mkInformation, LangTranslator.Translate("1000_1"), platform::MB_OK);
        return;
    }
    if (oknoAktualizacji_) oknoAktualizacji_->PokazOkno();
}

void TFormMain::MainMenuAktualizacjaAdapteraOBDClick() {
    if (!model_ || !model_->IsConnected())
        GetDialogBox()->Show(TDialogBox::mkWarning, LangTranslator.Translate("801"), platform::MB_OK);
    else if (pokazAdapterOBD_)
        pokazAdapterOBD_();
}

void TFormMain::MainMenuOpcjeClick() {
    if (!opcje_) return;
    opcje_->show();
    opcje_->raise();
}

void TFormMain::MainMenuDokumentacjaClick() {
    // The documentation folder, as a file address: nothing of it reaches a command line.
    const std::string katalog = katalog_ + "Docs";
    // An opener that starts counts as done whatever it then finds: a missing folder is told
    // here, before it is handed on.
    std::error_code blad;
    // The error_code form of is_directory does not throw. On failure it returns false, and the
    // warning below is shown.
    if (std::filesystem::is_directory(katalog, blad) && OtworzAdres &&
        OtworzAdres(QUrl::fromLocalFile(QString::fromStdString(katalog))))
        return;
    // The folder path replaces %s in the next message shown.
    GetDialogBox()->ReplaceInNextShow("%s", katalog);
    GetDialogBox()->Show(TDialogBox::mkWarning, LangTranslator.Translate("5_V1"), platform::MB_OK);
}

void TFormMain::MainMenuInformacjaosterownikuClick() {
    // Without a connection nothing.
    if (oknoInformacji_ && model_ && model_->IsConnected()) oknoInformacji_->exec();
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // Disabled, it is held by a window that waits for an answer (the map notice, the adaptation
    // choice, the port search window): the window system's close goes unanswered, as Qt refuses
    // it under a modal window, and the program goes on with that window still asking.
    if (event->spontaneous() && !isEnabled()) {
        event->ignore();
        return;
    }
    // OnCloseQuery can veto the close. When it is not set, the close goes ahead.
    if (OnCloseQuery && !OnCloseQuery()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // The program ends with its main window. Qt's own quit after the last window is a posted event
    // that any window shown before it arrives cancels (a notice of a refresh still running), and
    // it is lost altogether while the start has not reached the main loop yet: the request is
    // kept by the application controller instead, for the start and the loop to honour.
    if (event->isAccepted()) aplikacja_.ZakonczProgram(0);
}

void TFormMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only a show by the program, not a restore, resets the window to the parameters page and the
    // first map tab.
    if (!PokazanePrzezProgram(*event)) return;
    PrzelaczStrone(TabParametry);
    if (TabControlMapy->count() > 0) TabControlMapy->setCurrentIndex(0);
}

// Repaints the tab row so that KolorZakladkiBledow is asked again.
void TFormMain::OdswiezZakladki() { PasekStron->update(); }
