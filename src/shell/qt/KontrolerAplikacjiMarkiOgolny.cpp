/*
 * Ties the program's forms to the application. Forms are registered by EForma in formy_. The
 * controller hands each of them the model, the periodic refresh and the language file, in the
 * orders KolejnoscWg reads from the form table. Initialize must follow registration: it opens the
 * ini file and settings order, registers windows with the control changer and installs the
 * application-wide key filter. PokazOknoGlowne then reads settings, shows the main window and
 * connects. OdlaczFormy clears every form pointer the other methods rely on.
 */
#include "shell/qt/OknoAktualizacjiSterownika.h"
#include "shell/qt/KontrolerAplikacjiMarkiOgolny.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

#include "controls/qt/DialogPlikow.h"
#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/KodowanieJezyka.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v2/Zorv_v2.h"
#include "platform/IniFile.h"
#include "platform/KatalogUstawien.h"
#include "platform/ProgramVersion.h"
#include "shell/GuiCustomDialogBox.h"
#include "shell/RegulyOknaGlownego.h"
#include "shell/qt/AplikacjaGui.h"
#include "shell/qt/FormAboutBox.h"
#include "shell/qt/FormMain.h"
#include "shell/qt/FormOpcjeProgramu.h"
#include "shell/qt/FormaZorv.h"
#include "shell/qt/GuiLanguageMenu.h"
#include "shell/qt/KlawiszeQt.h"
#include "shell/qt/MyHintWindow.h"
#include "views/AGuiOscyloskop.h"

TKontrolerAplikacjiMarkiOgolny::TKontrolerAplikacjiMarkiOgolny(TAAplikacjaGui& aplikacja, std::string katalogProgramu)
    : aplikacja_(aplikacja),
      katalog_(std::move(katalogProgramu)),
      // A generation-11 controller that uses a reserved byte asks for the message.
      customDialog_(std::make_unique<TGuiCustomDialogBox>([](TZorv_v11& model) { return &model.OnCustomDialog; })) {
    // Every hint of every window: 800 ms before it shows, 8 s shown, wrapped.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) podpowiedzi_ = new TMyHintWindow(app);
}

TKontrolerAplikacjiMarkiOgolny::~TKontrolerAplikacjiMarkiOgolny() {
    // The filter Initialize installed comes off first. The hint window is deleted here; data() is
    // null if it is already gone.
    if (qApp) qApp->removeEventFilter(this);
    delete podpowiedzi_.data();
}

TMyHintWindow* TKontrolerAplikacjiMarkiOgolny::OknoPodpowiedzi() const { return podpowiedzi_.data(); }

void TKontrolerAplikacjiMarkiOgolny::UstawForme(EForma forma, TAFormaZorv* okno) {
    // The enum value is the slot, so registering again replaces the form and nullptr clears it.
    formy_[static_cast<std::size_t>(forma)] = okno;
}

void TKontrolerAplikacjiMarkiOgolny::UstawOknoGlowne(TFormMain* okno) {
    oknoGlowne_ = okno;
    UstawForme(EForma::FormMain, okno);
}

void TKontrolerAplikacjiMarkiOgolny::UstawAboutBox(TFormAboutBox* okno) {
    aboutBox_ = okno;
    UstawForme(EForma::AboutBox, okno);
}

void TKontrolerAplikacjiMarkiOgolny::UstawOpcje(TFormOpcjeProgramu* okno) {
    opcje_ = okno;
    UstawForme(EForma::OpcjeProgramu, okno);
}

void TKontrolerAplikacjiMarkiOgolny::OdlaczFormy() {
    // Besides the pointers, the main window's close query is emptied so it no longer calls back
    // into this controller, and the stored settings views are reset.
    formy_.fill(nullptr);
    if (oknoGlowne_) oknoGlowne_->OnCloseQuery = {};
    oknoGlowne_ = nullptr;
    aboutBox_ = nullptr;
    opcje_ = nullptr;
    menuPortow_ = nullptr;
    widokiUstawien_ = {};
}

std::string TKontrolerAplikacjiMarkiOgolny::GetKatalogUstawien() {
    return platform::GetKatalogUstawien(GetNazwaKataloguUstawien(), katalog_);
}

void TKontrolerAplikacjiMarkiOgolny::OtworzIni() {
    // The ini file is named after the program's file version and lies in the settings folder found
    // from GetNazwaKataloguUstawien() and the program folder.
    ini_ = std::make_unique<platform::TIniFile>(GetKatalogUstawien() +
                                                platform::NazwaPlikuUstawien(platform::GetFileVersion()));
    // kolejnosc_ is built on *ini_, so it comes second. WczytajUstawienia and ZapiszUstawienia do
    // nothing until it exists.
    kolejnosc_ = std::make_unique<TKolejnoscUstawien>(*ini_, katalog_, *this);
}

void TKontrolerAplikacjiMarkiOgolny::Initialize() {
    OtworzIni();
    std::vector<QWidget*> lista;
    // The main window comes first, then every other registered form's window in the table's
    // control-changer order; empty slots are skipped.
    if (oknoGlowne_) lista.push_back(oknoGlowne_);
    for (EForma forma : KolejnoscWg(&TWierszFormy::zmieniacz))
        if (forma != EForma::FormMain)
            if (TAFormaZorv* okno = Forma(forma)) lista.push_back(okno->Okno());
    zmieniacz_.AddList(lista);
    // The snapshot is taken while the main window's entry is still in the list.
    zmieniacz_.TakeSnapshot();
    // The main window's own controls stay registered; only its own entry goes.
    if (oknoGlowne_) zmieniacz_.Remove(oknoGlowne_);
    zmieniacz_.SetDoubleBuffered();
    // The scale comes from the primary screen's width; with no screen, skala_ keeps its value.
    if (QScreen* ekran = QGuiApplication::primaryScreen()) UstawSkaleEkranu(ekran->geometry().width());
    if (oknoGlowne_) oknoGlowne_->OnCloseQuery = [this] { return FormMainCloseQuery(); };
    // From here on, every key press in the application passes through eventFilter.
    if (qApp) qApp->installEventFilter(this);
}

void TKontrolerAplikacjiMarkiOgolny::UstawSkaleEkranu(int szerokoscEkranu) {
    skala_ = RegulyOknaGlownego::SkalaEkranu(szerokoscEkranu);
}

void TKontrolerAplikacjiMarkiOgolny::PokazOknoGlowne() {
    // An end asked for while events ran (the main window closed as soon as it showed, an
    // exception's end) takes the rest of the start with it: no window, no search.
    const auto dalej = [this] {
        QApplication::processEvents();
        return !aplikacja_.CzyKoniecProgramu();
    };
    // Settings are read once before the window is shown and once after it is shown. The port menu
    // connects only after the second read, and only if the program was not ended meanwhile.
    aplikacja_.WczytajUstawienia();
    if (!dalej()) return;
    if (oknoGlowne_) {
        // stanOkna_ as it stands after the first read picks how the window shows: 1 minimized, 2
        // maximized to the screen's available area, anything else normal.
        switch (stanOkna_) {
        case 1: oknoGlowne_->showMinimized(); break;
        case 2:
            // Without a window manager nobody else would give the window the screen.
            if (QScreen* ekran = oknoGlowne_->screen()) oknoGlowne_->setGeometry(ekran->availableGeometry());
            oknoGlowne_->showMaximized();
            break;
        default: oknoGlowne_->showNormal(); break;
        }
    }
    if (!dalej()) return;
    aplikacja_.WczytajUstawienia();
    if (!dalej()) return;
    if (menuPortow_) menuPortow_->Polacz();
}

void TKontrolerAplikacjiMarkiOgolny::PokazAktualizacjeSterownika(std::shared_ptr<TAVirtualZorv> model) {
    // Only a registered update form that implements TAOknoAktualizacjiSterownika is shown;
    // otherwise nothing happens.
    auto* okno = dynamic_cast<TAOknoAktualizacjiSterownika*>(Forma(EForma::AktualizacjaSter));
    if (!okno) return;
    okno->SetVirtualZorv(std::move(model));
    okno->PokazOkno();
}

void TKontrolerAplikacjiMarkiOgolny::PrzypomnijOPrzegladzie() {
    // Only a Yes opens the time-setting form, modally, and only when that form's window is a
    // QDialog.
    if (GetDialogBox()->Show(TDialogBox::mkQuestion, Translate("820"), platform::MB_YESNO) != platform::IDYES) return;
    if (TAFormaZorv* okno = Forma(EForma::UstawCzas))
        if (auto* dialog = qobject_cast<QDialog*>(okno->Okno())) dialog->exec();
}

void TKontrolerAplikacjiMarkiOgolny::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    // v2_ is null for any model other than generation 2; PrzelaczZawor relies on that.
    model_ = model;
    v2_ = dynamic_cast<TZorv_v2*>(model.get());
    // The language menu gets the model first, then each form whose table row asks for it, then the
    // custom dialog.
    if (oknoGlowne_) oknoGlowne_->MenuJezykow().SetVirtualZorv(model);
    for (const TWierszFormy& w : TablicaForm())
        if (w.model)
            if (TAFormaZorv* okno = Forma(w.forma)) okno->SetVirtualZorv(model);
    customDialog_->SetVirtualZorv(model);
}

void TKontrolerAplikacjiMarkiOgolny::Process() {
    // The table is fixed: its order is worked out once, not on every tick.
    static const std::vector<EForma> kolejnosc = KolejnoscWg(&TWierszFormy::odswiezanie);
    for (EForma forma : kolejnosc)
        if (TAFormaZorv* okno = Forma(forma)) okno->Process();
    customDialog_->Process();
}

unsigned char TKontrolerAplikacjiMarkiOgolny::GetCharsetJezyka() {
    return CharsetJezyka(translator_.vzLanguageFileName());
}

void TKontrolerAplikacjiMarkiOgolny::SetLanguageFileName(const std::string& plik) {
    // The translator must change first: GetCharsetJezyka below reads the file name it now holds.
    // The forms follow in the table's language order, then the charset, the units and the Qt
    // translations.
    translator_.SetLanguageFileName(plik);
    for (EForma forma : KolejnoscWg(&TWierszFormy::jezyk))
        if (TAFormaZorv* okno = Forma(forma)) okno->SetLanguageFileName(plik);
    zmieniacz_.SetCharset(GetCharsetJezyka());
    UstawJednostkiJezyka(plik);
    tlumaczeniaQt_.UstawPlikJezyka(plik);
}

TWidokiUstawien TKontrolerAplikacjiMarkiOgolny::Widoki() {
    // The stored views are copied, with the port menu, options logic and main window filled in at
    // call time. Pointers cleared by OdlaczFormy therefore come through as null.
    TWidokiUstawien widoki = widokiUstawien_;
    widoki.portMenu = menuPortow_;
    widoki.opcjeProgramu = opcje_ ? &opcje_->Gui() : nullptr;
    widoki.oknoGlowne = oknoGlowne_;
    return widoki;
}

void TKontrolerAplikacjiMarkiOgolny::WczytajUstawienia() {
    if (!kolejnosc_) return;
    kolejnosc_->WczytajUstawienia(Widoki());
}

void TKontrolerAplikacjiMarkiOgolny::ZapiszUstawienia() {
    if (!kolejnosc_) return;
    kolejnosc_->ZapiszUstawienia(Widoki());
}

std::string TKontrolerAplikacjiMarkiOgolny::GetPlikJezyka() { return aplikacja_.GetPlikJezyka(); }
void TKontrolerAplikacjiMarkiOgolny::SetPlikJezyka(const std::string& path) { aplikacja_.SetPlikJezyka(path); }

int TKontrolerAplikacjiMarkiOgolny::GetStanOkna() {
    // A hidden or absent main window gives back the stored state. A visible one reports 1
    // minimized, 2 maximized, otherwise 0.
    if (!oknoGlowne_ || !oknoGlowne_->isVisible()) return stanOkna_;
    if (oknoGlowne_->isMinimized()) return 1;
    if (oknoGlowne_->isMaximized()) return 2;
    return 0;
}

void TKontrolerAplikacjiMarkiOgolny::SetStanOkna(int state) {
    stanOkna_ = state;
    // The state is always stored, but applied at once only to a visible main window; otherwise
    // PokazOknoGlowne uses it when the window is shown.
    if (!oknoGlowne_ || !oknoGlowne_->isVisible()) return;
    oknoGlowne_->setWindowState(state == 1 ? Qt::WindowMinimized : state == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
}

bool TKontrolerAplikacjiMarkiOgolny::CzyOknoGlowneWidoczne() { return oknoGlowne_ && oknoGlowne_->isVisible(); }

// Empty without an about box.
std::string TKontrolerAplikacjiMarkiOgolny::GetAdresWWW() { return aboutBox_ ? aboutBox_->GetAdresWWW() : std::string(); }

void TKontrolerAplikacjiMarkiOgolny::UstawMenu(bool wlaczone) {
    if (!oknoGlowne_) return;
    TFormMain& f = *oknoGlowne_;
    // These five menus are locked through their menu-bar actions, so their titles grey out as
    // well.
    for (QMenu* menu : {f.MainMenuPort, f.MainMenuOkno, f.MainMenuJezyk, f.MainMenuAktualizacja, f.MainMenuHelp})
        menu->menuAction()->setEnabled(wlaczone);
    f.MainMenuOpcje->setEnabled(wlaczone);
    f.MainMenuDokumentacja->setEnabled(wlaczone);
    f.UstawZmianeStrony(wlaczone);
    f.ButtonInfo->setEnabled(wlaczone);
    f.PanelStatus1->setEnabled(wlaczone);
    for (EForma forma : {EForma::FrameCentralka, EForma::AutoAdaptacja, EForma::KorekcjeWtr})
        if (TAFormaZorv* okno = Forma(forma)) okno->Okno()->setEnabled(wlaczone);
    // The indicators' injector boxes are locked with the menus.
    if (TAFormaZorv* wskazniki = Forma(EForma::FrameWskazniki))
        if (QWidget* akty = wskazniki->Okno() ? wskazniki->Okno()->findChild<QWidget*>("GroupBoxAktyWtr") : nullptr)
            akty->setEnabled(wlaczone);
}

std::optional<QString> TKontrolerAplikacjiMarkiOgolny::ZapytajOPlik(bool zapis, const QString& filtr) {
    // Opens in the folder of the last picked file.
    QFileDialog dialog(oknoGlowne_, QString(), katalogDialogow_, filtr);
    PrzygotujDialogPlikow(dialog);
    dialog.setAcceptMode(zapis ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(zapis ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without a suffix gets .ust.
    dialog.setDefaultSuffix("ust");
    // Cancel or an empty selection gives nullopt; otherwise the first selected file is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

void TKontrolerAplikacjiMarkiOgolny::WczytajUstawieniaZPliku() {
    const auto plik = ZapytajOPlik(false, QString::fromStdString(RegulyOknaGlownego::FiltrDialogu(Translate("90_V1"))));
    if (!plik) return;
    // The folder is remembered before loading, for the next dialog.
    katalogDialogow_ = QFileInfo(*plik).absolutePath();
    // The wait cursor is set and the window repainted, and events run once so both show before the
    // blocking load.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (oknoGlowne_) oknoGlowne_->repaint();
    QApplication::processEvents();
    aplikacja_.WczytajPlikUstawien(plik->toStdString());
    QApplication::restoreOverrideCursor();
}

void TKontrolerAplikacjiMarkiOgolny::ZapiszUstawieniaDoPliku() {
    // Same steps as loading, with a save dialog that may name a new file and with
    // ZapiszPlikUstawien.
    const auto plik = ZapytajOPlik(true, QString::fromStdString(RegulyOknaGlownego::FiltrDialogu(Translate("91_V1"))));
    if (!plik) return;
    katalogDialogow_ = QFileInfo(*plik).absolutePath();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (oknoGlowne_) oknoGlowne_->repaint();
    QApplication::processEvents();
    aplikacja_.ZapiszPlikUstawien(plik->toStdString());
    QApplication::restoreOverrideCursor();
}

void TKontrolerAplikacjiMarkiOgolny::OnUspienie() {
    // Sleep hides the main window, and waking shows it again.
    if (oknoGlowne_) oknoGlowne_->hide();
}

void TKontrolerAplikacjiMarkiOgolny::OnWybudzenie() {
    if (oknoGlowne_) oknoGlowne_->show();
}

bool TKontrolerAplikacjiMarkiOgolny::FormMainCloseQuery() {
    // Both closing handlers run first. If blokadaZamkniecia_ is set by then, it refuses this one
    // close and is cleared, so the next close is judged afresh.
    OnClosing(nullptr);
    aplikacja_.OnClosing()(nullptr);
    if (blokadaZamkniecia_) {
        blokadaZamkniecia_ = false;
        return false;
    }
    return true;
}

void TKontrolerAplikacjiMarkiOgolny::FormMainKeyDown(std::uint16_t klawisz) {
    // Acts only on the key stored in klawisz_, and only when a model is set.
    if (klawisz == klawisz_ && model_) PrzelaczZawor();
}

void TKontrolerAplikacjiMarkiOgolny::PrzelaczZawor() {
    // Needs a generation-2 model with a controller; otherwise the key does nothing.
    if (v2_ && v2_->GetKontroler()) v2_->GetKontroler()->PrzelaczZaworLPG();
}

bool TKontrolerAplikacjiMarkiOgolny::eventFilter(QObject* watched, QEvent* event) {
    // A key is seen once, where it is first delivered: at the main window's focused control, or
    // at the window itself when nothing in it has the focus. It is never swallowed.
    if (event->type() == QEvent::KeyPress && oknoGlowne_) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == oknoGlowne_) {
            QWidget* fokus = QApplication::focusWidget();
            // Example: typing in a line edit of the main window may reach the filter at the edit
            // and again at its parents as the event propagates; only the delivery at the edit
            // counts. With nothing focused in the window, only the delivery at the main window
            // counts.
            const bool pierwszy = fokus && fokus->window() == oknoGlowne_ ? widget == fokus : widget == oknoGlowne_;
            if (pierwszy) FormMainKeyDown(KodZdarzenia(static_cast<const QKeyEvent&>(*event)));
        }
    }
    return QObject::eventFilter(watched, event);
}

void TKontrolerAplikacjiMarkiOgolny::NoweDaneSterownika() {
    // Each new set of controller data adds one sample to the oscilloscope hub, if there is one.
    if (const std::shared_ptr<TAGuiOscyloskop>& hub = GuiOscyloskop()) hub->DodajProbke();
}
