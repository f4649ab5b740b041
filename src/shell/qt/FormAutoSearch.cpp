/*
 * Shows a fixed-size, stay-on-top search window driven by the application controller's events. A
 * search start shows it, a port change updates the port name, and a search end closes it. While it
 * is shown, a 200 ms timer steps the magnifier label along a path scaled to the label's width, and
 * the main window is disabled. The constructor adds handlers and the destructor removes the same
 * pairs, so no event reaches a destroyed window.
 */
#include "shell/qt/FormAutoSearch.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include "controls/qt/OknaProgramu.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/Lang.h"
#include "shell/RegulyOknaGlownego.h"
#include "shell/qt/AplikacjaGui.h"

namespace {

constexpr int kSzerokosc = 502;
constexpr int kWysokosc = 125;
constexpr int kSzerokoscEtykiety = 501;

// Draws a lens circle of diameter w - 6, inset by 3, and a handle below it. For 30 by 45 the lens
// spans 3 to 27, and the handle runs from y 28 to y 42 at x 15.
QPixmap Lupka(int w, int h) {
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int d = w - 6;
    p.setPen(QPen(QColor(40, 40, 40), 3));
    p.setBrush(QColor(200, 230, 255, 160));
    p.drawEllipse(3, 3, d, d);
    p.setPen(QPen(QColor(90, 60, 20), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(w / 2, d + 4, w / 2, h - 3);
    return pixmap;
}

void UstawCzcionke(QWidget* w) {
    QFont f = w->font();
    f.setPixelSize(17);
    w->setFont(f);
}

}  // namespace

// The fixed size together with the fixed-size hint stops resizing, and stay-on-top keeps the
// window above the disabled main window.
TFormAutoSearch::TFormAutoSearch(TAAplikacjaGui& aplikacja, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      aplikacja_(aplikacja) {
    setObjectName("FormAutoSearch");
    setFixedSize(kSzerokosc, kWysokosc);
    source_ = new TQOVirtualZorvSource(this);

    ImageLupka = new QLabel(this);
    ImageLupka->setObjectName("ImageLupka");
    ImageLupka->setGeometry(185, 50, 30, 45);
    ImageLupka->setPixmap(Lupka(30, 45));
    ImageLupka->setAttribute(Qt::WA_TranslucentBackground);

    QOZorvLabel1 = new TQOZorvLabel(this);
    QOZorvLabel1->setObjectName("QOZorvLabel1");
    QOZorvLabel1->setGeometry(0, 30, kSzerokoscEtykiety, 22);
    QOZorvLabel1->setAlignment(Qt::AlignCenter);
    UstawCzcionke(QOZorvLabel1);
    QOZorvLabel1->SetVirtualZorvSource(source_);
    QOZorvLabel1->SetLang(&LangTranslator);
    QOZorvLabel1->SetCaptionTranslate("2101");

    LabelPortName = new QLabel(this);
    LabelPortName->setObjectName("LabelPortName");
    LabelPortName->setGeometry(230, 65, 160, 20);
    LabelPortName->setTextFormat(Qt::PlainText);
    UstawCzcionke(LabelPortName);

    ButtonExit = new TQOZorvBitBtn(this);
    ButtonExit->setObjectName("ButtonExit");
    ButtonExit->setGeometry(403, 84, 90, 35);
    ButtonExit->SetVirtualZorvSource(source_);
    ButtonExit->SetLang(&LangTranslator);
    ButtonExit->SetCaptionTranslate("2110");
    ButtonExit->SetSendCommandOnClick(false);
    ButtonExit->OnClick = [this] { ButtonExitClick(); };

    // On each tick the magnifier moves one point along its path.
    TimerAnimate.setInterval(200);
    QObject::connect(&TimerAnimate, &QTimer::timeout, this, [this] { TimerAnimateTimer(); });

    aplikacja_.OnConnectedUpdateMode().Add(this, &TFormAutoSearch::OnSearchEvent);
    aplikacja_.OnConnected().Add(this, &TFormAutoSearch::OnSearchEvent);
    aplikacja_.OnSearchPortChanged().Add(this, &TFormAutoSearch::OnSearchEvent);
    aplikacja_.OnSearchStarted().Add(this, &TFormAutoSearch::Pokaz);
    aplikacja_.OnSearchFinished().Add(this, &TFormAutoSearch::Zamknij);
}

TFormAutoSearch::~TFormAutoSearch() {
    aplikacja_.OnConnectedUpdateMode().Remove(this, &TFormAutoSearch::OnSearchEvent);
    aplikacja_.OnConnected().Remove(this, &TFormAutoSearch::OnSearchEvent);
    aplikacja_.OnSearchPortChanged().Remove(this, &TFormAutoSearch::OnSearchEvent);
    aplikacja_.OnSearchStarted().Remove(this, &TFormAutoSearch::Pokaz);
    aplikacja_.OnSearchFinished().Remove(this, &TFormAutoSearch::Zamknij);
}

void TFormAutoSearch::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    source_->SetVirtualZorv(model_.get());
    source_->Initialize();
    setWindowTitle(QString::fromStdString(_LANG("2100")));
    wrapper_.SetControl(this);
}

void TFormAutoSearch::Pokaz() {
    // The main window takes no input while the search runs: minimised or covered, this window
    // would leave nothing on screen that does.
    BlokujeJakModalne(*this);
    // Centres the window on its screen's available area, but only when the window has a screen.
    if (QScreen* ekran = screen()) move(ekran->availableGeometry().center() - rect().center());
    if (isMinimized()) ZdejmijMinimalizacje();
    show();
}

void TFormAutoSearch::ZdejmijMinimalizacje() {
    // A search that ended while the window was minimised left it so. A window system's window
    // made for that state and then restored is mapped at once, before the window is shown with
    // its stay-on-top standing: the next window is made without it instead.
    QWindow* okno = windowHandle();
    if (okno) {
        if (okno->handle()) okno->destroy();
        okno->setWindowStates(okno->windowStates() & ~Qt::WindowMinimized);
    }
    // The widget's own state is cleared through overrideWindowState, which sends no state-change
    // event, so the coming show is not treated as a restore.
    overrideWindowState(windowState() & ~Qt::WindowMinimized);
}

void TFormAutoSearch::Zamknij() { close(); }

void TFormAutoSearch::ButtonExitClick() { wrapper_.CloseForm(); }

void TFormAutoSearch::FormShow() {
    // Scales against the label's design width of 501: at 501 pixels s is 1, and at 250 pixels it
    // is about 0.5. The computed points then become the magnifier's positions.
    const double s = QOZorvLabel1->width() / static_cast<double>(kSzerokoscEtykiety);
    sciezka_.clear();
    for (const TPunkt& p : RegulyOknaGlownego::SciezkaLupy(s)) sciezka_.emplace_back(p.x, p.y);
    ImageLupka->move(sciezka_.front());
    LabelPortName->clear();
    TimerAnimate.start();
    // With the main window disabled, FormMain::closeEvent ignores the window system's close
    // requests while this window is up.
    if (oknoGlowne_) oknoGlowne_->setEnabled(false);
}

void TFormAutoSearch::TimerAnimateTimer() {
    if (sciezka_.empty()) return;
    // The index wraps back to 0 if the path has shrunk since the last tick, then advances
    // cyclically: with 4 points it runs 0, 1, 2, 3, 0.
    if (indeks_ >= sciezka_.size()) indeks_ = 0;
    ImageLupka->move(sciezka_[indeks_]);
    indeks_ = (indeks_ + 1) % sciezka_.size();
}

void TFormAutoSearch::OnSearchEvent() {
    // While the search still runs, an event only updates the port name. Once the search has
    // stopped, for example after a connection, the search is ended and the window closes.
    if (aplikacja_.CzyAutoWyszukiwanie()) {
        LabelPortName->setText(QString::fromStdString(aplikacja_.GetNazwaPortu()));
        return;
    }
    aplikacja_.PrzerwijAutoWyszukiwanie();
    wrapper_.CloseForm();
}

void TFormAutoSearch::showEvent(QShowEvent* event) {
    // A restore keeps the port being tried on show.
    if (PokazanePrzezProgram(*event)) FormShow();
    QDialog::showEvent(event);
}

void TFormAutoSearch::reject() {
    // The search and the animation stop first, then the main window is re-enabled and
    // QDialog::reject hides this window. Only after that is the modal-style block taken in Pokaz
    // released.
    aplikacja_.PrzerwijAutoWyszukiwanie();
    TimerAnimate.stop();
    if (oknoGlowne_) oknoGlowne_->setEnabled(true);
    QDialog::reject();
    BlokujeJakModalne(*this, false);
}
