/*
 * Builds the LED settings dialog, a non-modal window that stays on top, together with the
 * TGuiUstawienieLED that drives it from a generation-8 model. The form lays out five TDiodaLED
 * circles, four masked threshold edits with their comparison signs, a voltage value and the
 * sensor-type list, then hands them to the gui. The gui's SetVirtualZorv looks up the parameters
 * and subscribes to the v8 controller's start and end of threshold reads. Process, called each
 * tick, recolours the diodes from the level, sets the signs from the sensor type and rewrites the
 * edits from the thresholds, acting through pytania_ only on changed parameters. Typed thresholds
 * go back through TFiltrProgow's key releases into OnEdycjaProgu. Showing and hiding the dialog
 * switch the fast-read parameter on and off.
 */
#include "views/qt/FormUstawienieLED.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/LiczbyProgramu.h"
#include "controls/qt/OknaProgramu.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvComboBox_2wer.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "generations/v2/VZPar_CzujnikPoziomuGazu_Rodzaj.h"
#include "generations/v8/KontrolerZorv_v8.h"
#include "generations/v8/Zorv_v8.h"
#include "platform/MessageBox.h"
#include "views/UstawienieLED.h"

namespace {

// There is one threshold parameter per edit, matched by index 0 to 3.
constexpr int kParProgi[4] = {150, 151, 152, 153};
constexpr int kParTypCzujnika = 160;
constexpr int kParNapiecie = 1090;
constexpr int kParSzybkiOdczyt = 1091;
constexpr int kParPoziom = 1100;

// One digit, the comma, two digits, each digit optional; a blank stands for a missing digit.
constexpr const char* kMaskaProgu = "0,00; ";

// Key releases in the threshold edits.
class TFiltrProgow : public QObject {
public:
    // i_ is the index of the edit. The filter's parent is that edit, so the filter is deleted with
    // it.
    TFiltrProgow(TGuiUstawienieLED& gui, int i, QObject* parent) : QObject(parent), gui_(gui), i_(i) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease) gui_.OnEdycjaProgu(i_);
        return false;
    }

private:
    TGuiUstawienieLED& gui_;
    int i_;
};

}  // namespace

TDiodaLED::TDiodaLED(QWidget* parent) : QWidget(parent), kolor_(Qt::black) { setFixedSize(30, 30); }

void TDiodaLED::UstawKolor(const QColor& kolor) {
    // Setting the same colour again does not schedule a repaint, which matters because Process
    // sets the colours whenever the level changes.
    if (kolor == kolor_) return;
    kolor_ = kolor;
    update();
}

void TDiodaLED::UstawObrys(const QColor& kolor) {
    obrys_ = kolor;
    update();
}

void TDiodaLED::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(obrys_);
    g.setBrush(kolor_);
    // Shrinking the rectangle by half a pixel keeps the antialiased outline inside the widget
    // instead of clipping it at the edges.
    g.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void TDiodaLED::mouseReleaseEvent(QMouseEvent* event) {
    // Like a button, a click counts only when the left button is released inside the circle and a
    // handler is set.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && OnClick) OnClick();
}

TGuiUstawienieLED::TGuiUstawienieLED() = default;

TGuiUstawienieLED::~TGuiUstawienieLED() {
    if (modelV8_ && modelV8_->GetKontrolerV8()) {
        modelV8_->GetKontrolerV8()->OnStartOdczytuProgowLED.Remove(this, &TGuiUstawienieLED::OnStartOdczytu);
        modelV8_->GetKontrolerV8()->OnKoniecOdczytuProgowLED.Remove(this, &TGuiUstawienieLED::OnKoniecOdczytu);
    }
}

void TGuiUstawienieLED::PodlaczFormularz(QDialog* form, TQOZorvComboBox_2wer* typCzujnika, QPushButton* zamknij) {
    // The thresholds read their comma themselves: the program's number formatting is left alone.
    form_ = form;
    typCzujnika_ = typCzujnika;
    if (typCzujnika_) {
        // The list checks this rule before a value is set. PotwierdzTyp can veto the value through
        // pozwolenie.
        typCzujnika_->Regula().vzOnValueSet = [this](bool& pozwolenie, double& wartosc) {
            PotwierdzTyp(pozwolenie, wartosc);
        };
        typCzujnika_->SetParameterNumber(kParTypCzujnika);
    }
    if (zamknij && form_) QObject::connect(zamknij, &QPushButton::clicked, form_, &QDialog::close);
}

void TGuiUstawienieLED::PodlaczDiody(const std::array<TDiodaLED*, 5>& diody) { diody_ = diody; }

void TGuiUstawienieLED::PodlaczProgi(const std::array<QLineEdit*, 4>& progi) {
    progi_ = progi;
    for (int i = 0; i < 4; ++i)
        if (QLineEdit* e = progi_[static_cast<std::size_t>(i)]) {
            // PrzyjmujSeparator lets the mask's comma be typed.
            e->installEventFilter(new TFiltrProgow(*this, i, e));
            PrzyjmujSeparator(e, QLatin1Char(','));  // the mask's own comma
            const auto k = static_cast<std::size_t>(i);
            // Only the user's own edits: a rewrite from the threshold does not count.
            QObject::connect(e, &QLineEdit::textEdited, e, [this, k] { wpisaneProgi_[k] = progiDoZapisu_[k] = true; });
        }
}

void TGuiUstawienieLED::PodlaczZnaki(const std::array<QLabel*, 4>& znaki) {
    znaki_ = znaki;
    // No sign is counted as shown, so the next Process writes one to every label.
    pokazanyZnak_ = nullptr;
}

void TGuiUstawienieLED::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    if (modelV8_ && modelV8_->GetKontrolerV8()) {
        modelV8_->GetKontrolerV8()->OnStartOdczytuProgowLED.Remove(this, &TGuiUstawienieLED::OnStartOdczytu);
        modelV8_->GetKontrolerV8()->OnKoniecOdczytuProgowLED.Remove(this, &TGuiUstawienieLED::OnKoniecOdczytu);
    }
    model_ = std::move(model);
    modelV8_ = dynamic_cast<TZorv_v8*>(model_.get());
    if (modelV8_ && modelV8_->GetKontrolerV8()) {
        modelV8_->GetKontrolerV8()->OnStartOdczytuProgowLED.Add(this, &TGuiUstawienieLED::OnStartOdczytu);
        modelV8_->GetKontrolerV8()->OnKoniecOdczytuProgowLED.Add(this, &TGuiUstawienieLED::OnKoniecOdczytu);
    }
    // Edits hidden by a read under the old model are shown again.
    for (QLineEdit* e : progi_)
        if (e) {
            e->show();
            UstawPodpowiedz(e, _LANG("85_H"));
        }
    // The parameters are cleared and the change tracker forgets them, so nothing from the previous
    // model is compared or written.
    parProgi_ = {};
    pytania_.Zapomnij();
    parTyp_ = nullptr;
    parPoziom_ = parSzybkiOdczyt_ = nullptr;
    if (model_) {
        model_->GetScalarParam(kParSzybkiOdczyt, &parSzybkiOdczyt_);
        for (std::size_t i = 0; i < 4; ++i) model_->GetScalarParam(kParProgi[i], &parProgi_[i]);
        TAVirtualZorvParamHandler* typ = nullptr;
        // Only a handler of the sensor-type class is kept. Any other handler leaves parTyp_ null,
        // and the signs are then left as they are.
        if (model_->GetParamHandler(kParTypCzujnika, &typ)) parTyp_ = dynamic_cast<TVZPar_CzujnikPoziomuGazu_Rodzaj*>(typ);
        model_->GetScalarParam(kParPoziom, &parPoziom_);
    }
    // The off colour is the panel's background. With the form's palette, that is the dark 0x30
    // grey.
    if (diody_[0] && diody_[0]->parentWidget())
        kolorZgaszonej_ = diody_[0]->parentWidget()->palette().color(diody_[0]->parentWidget()->backgroundRole());
}

void TGuiUstawienieLED::PokazOkno() {
    if (!form_) return;
    form_->show();
    // raise brings a window that is already open to the front.
    form_->raise();
}

void TGuiUstawienieLED::PokazProgi(bool takzeZFokusem) {
    for (std::size_t i = 0; i < 4; ++i) {
        // A key is written when it comes up: a rewrite from the parameter between its press
        // and its release would take it away, so the edit being typed into waits. One merely
        // holding the focus shows what the controller holds.
        if (!takzeZFokusem && wpisaneProgi_[i] && progi_[i] && progi_[i]->hasFocus())
            zalegleProgi_[i] = true;
        else
            PokazProg(i);
    }
}

void TGuiUstawienieLED::PokazProg(std::size_t i) {
    // All three flags of this edit are reset, because it now shows the controller's value.
    zalegleProgi_[i] = wpisaneProgi_[i] = progiDoZapisu_[i] = false;
    QLineEdit* e = progi_[i];
    if (!e || !parProgi_[i]) return;
    // The cursor and any selection are saved and restored so that a rewrite does not move the
    // caret of an edit that is in use. For example, a two-character selection from position 1 is
    // selected again.
    const int kursor = e->cursorPosition();
    const int start = e->selectionStart();
    const int dlugosc = e->selectedText().size();
    e->setText(JakoTekst(TekstProgu(parProgi_[i]->GetValueAt(0))));
    // This is what OnEdycjaProgu compares against, taken as displayed, with the mask's blanks.
    tekstyProgow_[i] = e->displayText();
    if (start >= 0 && dlugosc > 0)
        e->setSelection(start, dlugosc);
    else
        e->setCursorPosition(kursor);
}

void TGuiUstawienieLED::OnPokazanie() {
    if (parSzybkiOdczyt_) parSzybkiOdczyt_->SetValue(1.0);
    // The argument true rewrites every edit, including one that has focus.
    PokazProgi(true);
}

void TGuiUstawienieLED::OnZamkniecie() {
    if (parSzybkiOdczyt_) parSzybkiOdczyt_->SetValue(0.0);
}

void TGuiUstawienieLED::OnEdycjaProgu(int i) {
    const auto k = static_cast<std::size_t>(i);
    // An index out of range, or an edit or parameter that is not bound, is ignored.
    if (k >= 4 || !progi_[k] || !parProgi_[k]) return;
    const QString tekst = progi_[k]->displayText();
    // Written once: a later key that changes nothing must not bring this text back over what
    // the controller has reported since.
    if (!progiDoZapisu_[k] && tekst == tekstyProgow_[k]) return;
    // After a write, tekstyProgow_ equals the edit's text, so a later arrow key release returns at
    // the check above.
    progiDoZapisu_[k] = false;
    tekstyProgow_[k] = tekst;
    // The text with its blanks: a missing digit is a 0.
    if (const auto wartosc = WartoscProgu(tekst.toStdString())) parProgi_[k]->SetValueAt(0, *wartosc);
}

void TGuiUstawienieLED::PotwierdzTyp(bool& pozwolenie, double& nowaWartosc) {
    // Allowed by default. Only when PotwierdzenieTypuCzujnika returns a key is a warning shown,
    // and Cancel vetoes the change.
    pozwolenie = true;
    const auto klucz = PotwierdzenieTypuCzujnika(nowaWartosc);
    if (!klucz) return;
    const int wynik = GetDialogBox()->Show(TDialogBox::mkWarning, _LANG(*klucz), platform::MB_OKCANCEL);
    if (wynik == platform::IDCANCEL) pozwolenie = false;
}

void TGuiUstawienieLED::OnStartOdczytu() {
    // Hiding the edit being typed into would hand its focus, and the next keys, to another
    // control.
    for (QLineEdit* e : progi_)
        if (e && !e->hasFocus()) e->hide();
}

// The edits are shown again at the end of the next Process, not from inside the controller's
// event.
void TGuiUstawienieLED::OnKoniecOdczytu() { pokazProgi_ = true; }

void TGuiUstawienieLED::Process() {
    // Poczatek and Koniec bracket every Zmieniony question of this tick.
    pytania_.Poczatek();
    const auto zmieniony = [this](TAVirtualZorvParamHandler* p) { return pytania_.Zmieniony(p); };
    if (zmieniony(parPoziom_)) {
        // A null colour entry shows the diode as off.
        const auto kolory = KoloryDiodPoziomu(parPoziom_->GetValueAt(0));
        for (std::size_t i = 0; i < diody_.size(); ++i)
            if (diody_[i]) diody_[i]->UstawKolor(kolory[i] ? KolorQt(*kolory[i]) : kolorZgaszonej_);
    }
    if (parTyp_) {
        // Asked on every tick: the two signs are made once, and set only when the other one
        // was shown (nothing else writes these labels).
        static const QString kWiekszy = QString::fromUtf8(ZnakProgu(true));
        static const QString kMniejszy = QString::fromUtf8(ZnakProgu(false));
        const QString& znak = parTyp_->CzyProgWiekszy() ? kWiekszy : kMniejszy;
        // Comparing addresses is enough, because znak always refers to one of the two statics.
        if (&znak != pokazanyZnak_) {
            pokazanyZnak_ = &znak;
            for (QLabel* l : znaki_)
                if (l) l->setText(znak);
        }
    }
    bool progiZmienione = false;
    for (TAVirtualZorvScalarParam* p : parProgi_) progiZmienione = progiZmienione || zmieniony(p);
    if (progiZmienione) PokazProgi(false);
    // The edit the focus has left shows its threshold again, as it stands.
    for (std::size_t i = 0; i < 4; ++i)
        if ((zalegleProgi_[i] || wpisaneProgi_[i]) && !(progi_[i] && progi_[i]->hasFocus())) PokazProg(i);
    pytania_.Koniec();
    // This comes after pytania_.Koniec. It shows every edit, including those OnStartOdczytu hid.
    if (pokazProgi_) {
        pokazProgi_ = false;
        for (QLineEdit* e : progi_)
            if (e) e->show();
    }
}

TFormUstawienieLED::TFormUstawienieLED(QWidget* parent)
    : QDialog(parent), gui_(std::make_unique<TGuiUstawienieLED>()) {
    setObjectName("FormUstawienieLED");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(false);
    setFixedSize(451, 209);
    zrodlo_ = new TQOVirtualZorvSource(this);
    auto podpis = [&](const char* klucz, int x, int y) {
        auto* l = new TQOZorvLabel(this);
        l->SetVirtualZorvSource(zrodlo_);
        l->SetLang(&LangTranslator);
        l->SetCaptionTranslate(klucz);
        l->move(x, y);
        return l;
    };

    PanelDiod = new QWidget(this);
    PanelDiod->setGeometry(10, 10, 431, 95);
    PanelDiod->setAutoFillBackground(true);
    QPalette tlo = PanelDiod->palette();
    // The diodes, signs and edits sit on this dark panel, and kolorZgaszonej_ is taken from its
    // background.
    tlo.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    tlo.setColor(QPalette::WindowText, Qt::white);
    tlo.setColor(QPalette::Base, QColor(0x30, 0x30, 0x30));
    tlo.setColor(QPalette::Text, Qt::white);
    PanelDiod->setPalette(tlo);
    for (int i = 0; i < 5; ++i) {
        auto* d = new TDiodaLED(PanelDiod);
        d->setObjectName(QString("Shape%1").arg(i + 1));
        // Diode i spans x 30+70i to 60+70i. The sign at 52+70i and the edit at 64+70i sit below
        // and just right of it; for i = 0 they span 52-64 and 64-100.
        d->move(30 + i * 70, 12);
        d->UstawObrys(Qt::white);
        Shape[static_cast<std::size_t>(i)] = d;
    }
    for (int i = 0; i < 4; ++i) {
        auto* znak = new QLabel(">", PanelDiod);
        znak->setObjectName(QString("LabelZnak%1").arg(i + 1));
        znak->setTextFormat(Qt::PlainText);
        znak->setGeometry(52 + i * 70, 55, 12, 20);
        auto* e = new QLineEdit(PanelDiod);
        e->setObjectName(QString("MaskEdit%1").arg(i + 1));
        e->setInputMask(kMaskaProgu);
        e->setFrame(false);
        e->setGeometry(64 + i * 70, 55, 36, 20);
        LabelZnak[static_cast<std::size_t>(i)] = znak;
        MaskEdit[static_cast<std::size_t>(i)] = e;
    }
    auto* wolty = new QLabel("[V]", PanelDiod);
    wolty->setTextFormat(Qt::PlainText);
    wolty->move(392, 57);

    podpis("82", 10, 118);
    auto* napiecie = new TQOZorvLabelValue(this);
    napiecie->SetVirtualZorvSource(zrodlo_);
    napiecie->SetLang(&LangTranslator);
    napiecie->SetParameterNumber(kParNapiecie);
    // Two decimals, with the minus sign kept for negative values.
    napiecie->SetFloatFormat("0.00;-0.00;0.00");
    napiecie->SetHintTranslate("82_H");
    napiecie->setGeometry(200, 118, 50, 18);
    auto* jednostka = new QLabel("[V]", this);
    jednostka->setTextFormat(Qt::PlainText);
    jednostka->move(255, 118);

    podpis("83", 10, 148);
    CheckBoxTypCzujnika = new TQOZorvComboBox_2wer(this);
    CheckBoxTypCzujnika->SetVirtualZorvSource(zrodlo_);
    CheckBoxTypCzujnika->SetLang(&LangTranslator);
    CheckBoxTypCzujnika->SetHintTranslate("83_H");
    CheckBoxTypCzujnika->setMaxVisibleItems(16);
    CheckBoxTypCzujnika->setGeometry(200, 144, 241, 24);

    ButtonClose = new QPushButton(this);
    ButtonClose->setGeometry(351, 176, 90, 25);

    // The controls are handed over only after all of them exist. PodlaczFormularz also binds the
    // list to its parameter number.
    gui_->PodlaczFormularz(this, CheckBoxTypCzujnika, ButtonClose);
    gui_->PodlaczDiody(Shape);
    gui_->PodlaczProgi(MaskEdit);
    gui_->PodlaczZnaki(LabelZnak);
}

TFormUstawienieLED::~TFormUstawienieLED() = default;

void TFormUstawienieLED::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = model;
    zrodlo_->SetVirtualZorv(model_.get());
    zrodlo_->Initialize();
    setWindowTitle(JakoTekst(_LANG("81")));
    ButtonClose->setText(JakoTekst(_LANG("84")));
    // The gui gets the model after zrodlo_ has been initialized with it.
    gui_->SetVirtualZorv(std::move(model));
}

void TFormUstawienieLED::Process() {
    // zrodlo_ updates the bound captions and values before the gui reads the parameters.
    zrodlo_->Process();
    gui_->Process();
}

void TFormUstawienieLED::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base show, and only for a show that PokazanePrzezProgram accepts.
    if (PokazanePrzezProgram(*event)) gui_->OnPokazanie();
}

void TFormUstawienieLED::hideEvent(QHideEvent* event) {
    // Every way the dialog goes (its button, the title bar, Escape) ends the fast reading.
    if (UkrytePrzezProgram(*event)) gui_->OnZamkniecie();
    QDialog::hideEvent(event);
}
