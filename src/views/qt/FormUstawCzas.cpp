/*
 * Builds the service interval dialog and splits its work. The form creates and lays out the
 * controls, while TGuiUstawCzas holds pointers to them and does the computing.
 * TFormUstawCzas::SetVirtualZorv hands the controls and labels to the gui before giving it the
 * model, which then refills the list, sets the per-hour text and looks up the three parameters.
 * Every key release in the list or the per-hour field, and every list index change, calls
 * Przelicz. Przelicz turns the two texts and the gas working time into wynik_ through
 * PrzeliczPrzeglad and shows the result in the H/M/S labels. The set button recomputes, writes
 * wynik_ into the controller's parameters and closes the form.
 */
#include "views/qt/FormUstawCzas.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QValidator>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/OknaProgramu.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "core/ValueUnits.h"

namespace {

constexpr int kParCzasPracyGazu = 601;
constexpr int kParCzasPrzegladu = 604;
constexpr int kParPrzegladWlaczony = 630;
// These are the slots of the service-time parameter that Ustaw writes hours, minutes and seconds
// into.
constexpr unsigned kWartoscGodzin = 3, kWartoscMinut = 2, kWartoscSekund = 1;
// kMaxOdleglosc bounds a typed distance in TLimitOdleglosci. kMaxNaGodzine is the per-hour field's
// maximum length.
constexpr int kMaxOdleglosc = 6;
constexpr int kMaxNaGodzine = 3;

// A key that types a character; navigation and editing keys type none.
bool Drukowalny(const QString& tekst) {
    // Only a one-character text counts. An empty text (arrows, Home), a control character such as
    // Backspace (0x08) or Delete (0x7F), or a longer input-method text is not printable, so the
    // filter lets it through.
    return tekst.size() == 1 && tekst.at(0).unicode() >= 0x20 && tekst.at(0).unicode() != 0x7F;
}

// A typed distance keeps to six characters. The list's first entry is a word that may be longer
// and must show whole: a length limit on the field would cut it, and the cut text would no
// longer be the entry. So only a longer text holding a digit is refused.
class TLimitOdleglosci : public QValidator {
public:
    using QValidator::QValidator;
    // For example, "123456" is acceptable and "1234567" is invalid, while a ten-letter entry with
    // no digit is acceptable.
    State validate(QString& tekst, int&) const override {
        if (tekst.size() <= kMaxOdleglosc) return Acceptable;
        for (const QChar c : tekst)
            if (c.isDigit()) return Invalid;
        return Acceptable;
    }
};

}  // namespace

// Key filters of the two fields and their recalculation on every key release.
class TGuiUstawCzas::TFiltr : public QObject {
public:
    explicit TFiltr(TGuiUstawCzas& gui) : gui_(gui) {}
    // The list's keys reach the list itself, which holds the focus for its text and hands them
    // to the text by hand, past any filter of the text's; the text gets them straight only when
    // sent to it.
    QObject* lista = nullptr;
    QObject* tekstListy = nullptr;
    QObject* edycja = nullptr;

protected:
    // Returns false for everything except a blocked printable key, so the watched control still
    // handles every event it is given.
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool wLiscie = watched == lista || watched == tekstListy;
        if (!wLiscie && watched != edycja) return false;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Before a key in the list, a per-hour text that toInt cannot read whole, such as
            // "5a", is cleared.
            if (wLiscie && gui_.EditKilometry) {
                bool ok = false;
                gui_.EditKilometry->text().toInt(&ok);
                if (!ok) gui_.EditKilometry->clear();
            }
            const QString tekst = key->text();
            // Returning true keeps the key from the control, so its text does not change. toLatin1
            // gives 0 for a character outside Latin-1, and that 0 is what CzyZnakPolaPrzegladu
            // judges.
            if (Drukowalny(tekst) && !CzyZnakPolaPrzegladu(tekst.at(0).toLatin1())) return true;
        } else if (event->type() == QEvent::KeyRelease) {
            // On release, the pressed key has already changed the text, so Przelicz reads the new
            // value.
            gui_.Przelicz();
        }
        return false;
    }

private:
    TGuiUstawCzas& gui_;
};

// The filter has no Qt parent; filtr_ owns it for the gui's whole life, so the connections made to
// it in PodlaczKontrolki last as long.
TGuiUstawCzas::TGuiUstawCzas() : filtr_(std::make_unique<TFiltr>(*this)) {}

TGuiUstawCzas::~TGuiUstawCzas() = default;

void TGuiUstawCzas::PodlaczKontrolki(QDialog* form, QComboBox* lista, QPushButton* ustaw, QLineEdit* kilometry) {
    form_ = form;
    ComboBox1 = lista;
    EditKilometry = kilometry;
    // filtr_ only ever holds the TFiltr made in the constructor, so this cast is always valid.
    auto* filtr = static_cast<TFiltr*>(filtr_.get());
    // Handed over again on every model: the handlers must not pile up.
    for (QObject* o : {static_cast<QObject*>(lista), static_cast<QObject*>(ustaw)})
        if (o) QObject::disconnect(o, nullptr, filtr, nullptr);
    if (lista) {
        filtr->lista = lista;
        lista->installEventFilter(filtr);
        filtr->tekstListy = lista->lineEdit();
        if (lista->lineEdit()) lista->lineEdit()->installEventFilter(filtr);
        // SetVirtualZorv, Resetuj and Przelicz block the list's signals while they set its index,
        // so their changes do not re-enter Przelicz through this connection.
        QObject::connect(lista, &QComboBox::currentIndexChanged, filtr, [this] { Przelicz(); });
    }
    if (kilometry) {
        filtr->edycja = kilometry;
        kilometry->installEventFilter(filtr);
    }
    // The receiver is filtr, so the disconnect above removes this connection before it is made
    // again.
    if (ustaw) QObject::connect(ustaw, &QPushButton::clicked, filtr, [this] { Ustaw(); });
}

void TGuiUstawCzas::PodlaczEtykiety(QLabel* h, QLabel* m, QLabel* s) {
    LabelH = h;
    LabelM = m;
    LabelS = s;
}

void TGuiUstawCzas::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    pierwszyWpis_ = _LANG("1202");
    // The list entries, the default per-hour text and the unit label all come from the GUI's user
    // unit system.
    const TOdleglosciPrzegladu& odleglosci = OdleglosciPrzegladu(TValueUnits::getGuiUserUnitSystem());
    if (ComboBox1) {
        // With signals blocked, clearing and refilling the list does not call Przelicz on
        // half-built entries.
        const QSignalBlocker cisza(ComboBox1);
        ComboBox1->clear();
        ComboBox1->addItem(JakoTekst(pierwszyWpis_));
        for (const std::string& w : odleglosci.wpisy) ComboBox1->addItem(JakoTekst(w));
        ComboBox1->setCurrentIndex(0);
    }
    if (EditKilometry) EditKilometry->setText(JakoTekst(odleglosci.naGodzine));
    // Cleared first, so a parameter that the lookup leaves unset stays null instead of pointing
    // into the previous model. Every use checks for null.
    parCzasPracyGazu_ = parCzasPrzegladu_ = parPrzegladWlaczony_ = nullptr;
    if (model_) {
        model_->GetScalarParam(kParCzasPracyGazu, &parCzasPracyGazu_);
        model_->GetScalarParam(kParCzasPrzegladu, &parCzasPrzegladu_);
        model_->GetScalarParam(kParPrzegladWlaczony, &parPrzegladWlaczony_);
    }
}

void TGuiUstawCzas::PokazOkno() {
    // exec blocks until the form closes.
    if (form_) form_->exec();
}

void TGuiUstawCzas::Resetuj() {
    if (ComboBox1) {
        const QSignalBlocker cisza(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    if (LabelH) LabelH->setText("--- H");
    if (LabelM) LabelM->setText("--- M");
    if (LabelS) LabelS->setText("--- S");
}

void TGuiUstawCzas::Przelicz() {
    if (!ComboBox1 || !EditKilometry) return;
    // When there is no gas working-time parameter, a working time of 0 is used.
    const double gaz = parCzasPracyGazu_ ? parCzasPracyGazu_->GetValueAt(0) : 0.0;
    const auto p = PrzeliczPrzeglad(ComboBox1->currentText().toStdString(), pierwszyWpis_,
                                    EditKilometry->text().toStdString(), gaz);
    // When PrzeliczPrzeglad gives no result, wynik_ and the labels keep their previous values.
    if (!p) return;
    wynik_ = p->wynik;
    // The list goes back to the first entry, with its signals blocked so that setting the index
    // does not start another Przelicz.
    if (p->powrotDoPierwszego) {
        const QSignalBlocker cisza(ComboBox1);
        ComboBox1->setCurrentIndex(0);
        ComboBox1->setEditText(JakoTekst(pierwszyWpis_));
    }
    const auto teksty = TekstyWynikuPrzegladu(wynik_);
    if (LabelH) LabelH->setText(JakoTekst(teksty[0]));
    if (LabelM) LabelM->setText(JakoTekst(teksty[1]));
    if (LabelS) LabelS->setText(JakoTekst(teksty[2]));
}

void TGuiUstawCzas::Ustaw() {
    // Recomputing first makes the written value match the texts shown. If that gives no result,
    // the previous wynik_ is written.
    Przelicz();
    if (parCzasPrzegladu_) {
        parCzasPrzegladu_->SetValueAt(kWartoscGodzin, wynik_.godziny);
        parCzasPrzegladu_->SetValueAt(kWartoscMinut, wynik_.minuty);
        parCzasPrzegladu_->SetValueAt(kWartoscSekund, wynik_.sekundy);
    }
    // The switch is written as 1.0 or 0.0 from wynik_.wazny.
    if (parPrzegladWlaczony_) parPrzegladWlaczony_->SetValue(wynik_.wazny ? 1.0 : 0.0);
    if (form_) form_->close();
}

TFormUstawCzas::TFormUstawCzas(QWidget* parent) : QDialog(parent), gui_(std::make_unique<TGuiUstawCzas>()) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    resize(402, 100);
    // zrodlo_ feeds the two captions. It gets its model in SetVirtualZorv.
    zrodlo_ = new TQOVirtualZorvSource(this);
    auto* siatka = new QGridLayout(this);
    auto podpis = [&](const char* klucz) {
        auto* l = new TQOZorvLabel(this);
        l->SetVirtualZorvSource(zrodlo_);
        l->SetLang(&LangTranslator);
        l->SetCaptionTranslate(klucz);
        return l;
    };
    siatka->addWidget(podpis("1201"), 0, 0);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    // Typed text stays in the edit and is never added to the list as an entry.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setValidator(new TLimitOdleglosci(ComboBox1));
    siatka->addWidget(ComboBox1, 0, 1, 1, 2);
    LabelKilometer1 = new QLabel("km", this);
    LabelKilometer1->setTextFormat(Qt::PlainText);
    siatka->addWidget(LabelKilometer1, 0, 3);

    auto* godzina = new QLabel("1 h =", this);
    siatka->addWidget(godzina, 1, 0, Qt::AlignRight);
    // Starts at 50. The gui's SetVirtualZorv replaces it with the unit system's default.
    EditKilometry = new QLineEdit("50", this);
    EditKilometry->setMaxLength(kMaxNaGodzine);
    siatka->addWidget(EditKilometry, 1, 1, 1, 2);
    LabelKilometer2 = new QLabel("km", this);
    LabelKilometer2->setTextFormat(Qt::PlainText);
    siatka->addWidget(LabelKilometer2, 1, 3);

    siatka->addWidget(podpis("1203"), 2, 0);
    auto* wynik = new QHBoxLayout;
    LabelH = new QLabel("--- H", this);
    LabelM = new QLabel("--- M", this);
    LabelS = new QLabel("--- S", this);
    for (QLabel* l : {LabelH, LabelM, LabelS}) {
        l->setTextFormat(Qt::PlainText);
        wynik->addWidget(l);
    }
    siatka->addLayout(wynik, 2, 1, 1, 3);

    UstawButton = new QPushButton(this);
    siatka->addWidget(UstawButton, 3, 1, 1, 2);
}

TFormUstawCzas::~TFormUstawCzas() = default;

void TFormUstawCzas::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = model;
    zrodlo_->SetVirtualZorv(model_.get());
    zrodlo_->Initialize();
    setWindowTitle(JakoTekst(_LANG("1200")));
    UstawButton->setText(JakoTekst(_LANG("1204")));
    // The controls are handed over before the gui's SetVirtualZorv, which fills them through the
    // pointers given here. model_ keeps its own copy before model is moved on.
    gui_->PodlaczKontrolki(this, ComboBox1, UstawButton, EditKilometry);
    gui_->PodlaczEtykiety(LabelH, LabelM, LabelS);
    gui_->SetVirtualZorv(std::move(model));
    const QString jednostka =
        JakoTekst(OdleglosciPrzegladu(TValueUnits::getGuiUserUnitSystem()).jednostka);
    LabelKilometer1->setText(jednostka);
    LabelKilometer2->setText(jednostka);
}

void TFormUstawCzas::showEvent(QShowEvent* event) {
    // Resets before the base show, so the window first appears with the first entry and empty
    // result labels.
    if (PokazanePrzezProgram(*event)) gui_->Resetuj();
    QDialog::showEvent(event);
}
