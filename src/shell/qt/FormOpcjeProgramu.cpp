/*
 * Keeps the program options dialog's 3D map settings and its gas/petrol switch key.
 * TFormOpcjeProgramu lays out the controls and hands them to TGuiOpcjeProgramu, which does the
 * work. Each change to the theme list or a check box is stored in a field and passed on to the 3D
 * view, if one is set. UstawWidok3D replays those stored values onto a view that arrives later.
 * The key edit's event filter turns key presses into the switch key, which goes to both the brand
 * controller and the edit's text, and all settings live in one ini section.
 */
#include "shell/qt/FormOpcjeProgramu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/Lang.h"
#include "platform/IniFile.h"
#include "shell/KontrolerAplikacjiMarki.h"
#include "shell/qt/KlawiszeQt.h"

namespace {

constexpr const char* kSekcja = "ProgramOptions";
constexpr const char* kDomyslnyOpisKlawisza = "` (192)";
constexpr const char* kKluczeSkorek[] = {"1661", "1662", "1663", "1664", "1665"};

QString Tekst(const char* klucz) { return QString::fromStdString(_LANG(klucz)); }

}  // namespace

TGuiOpcjeProgramu::TGuiOpcjeProgramu(Kontrolki kontrolki, TKontrolerAplikacjiMarki* marka)
    : k_(kontrolki), marka_(marka) {}

void TGuiOpcjeProgramu::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    // The connections are made only on the first model; connecting again would run each handler
    // once per model received.
    if (!podlaczone_) {
        podlaczone_ = true;
        QObject::connect(k_.ok, &QPushButton::clicked, this, [this] { ZamknijOkno(); });
        // A theme is picked by a click or by the keys that move along the list.
        QObject::connect(k_.skorki, &QListWidget::currentRowChanged, this, [this] { ZmienSkorke(); });
        QObject::connect(k_.kursorMapy, &QCheckBox::clicked, this, [this] { ZmienKursorMapy(); });
        QObject::connect(k_.kursorMyszki, &QCheckBox::clicked, this, [this] { ZmienKursorMyszki(); });
        QObject::connect(k_.legenda, &QCheckBox::clicked, this, [this] { ZmienLegende(); });
        k_.klawisz->installEventFilter(this);
    }
    QString tytul = Tekst("7");
    // Only the first '&' is removed, so a caption such as "Op&tions" becomes "Options".
    if (const qsizetype amp = tytul.indexOf('&'); amp >= 0) tytul.remove(amp, 1);
    k_.form->setWindowTitle(tytul);
    k_.ok->setText(Tekst("1303"));
    k_.kursorMapy->setText(Tekst("1650"));
    k_.kursorMyszki->setText(Tekst("1651"));
    k_.legenda->setText(Tekst("1652"));
    {
        // The same theme stays: nothing to load.
        const QSignalBlocker cisza(k_.skorki);
        const int wybrany = k_.skorki->currentRow();
        // Clearing the list resets its row, so the row read before the clear is put back
        // afterwards; a row of -1 (none chosen) stays none.
        k_.skorki->clear();
        for (const char* klucz : kKluczeSkorek) k_.skorki->addItem(Tekst(klucz));
        k_.skorki->setCurrentRow(wybrany);
    }
    model_ = std::move(model);
}

void TGuiOpcjeProgramu::ZamknijOkno() { k_.form->close(); }

// A null view only drops the old one. A new view gets every stored option, but gets a theme only
// once one has been picked.
void TGuiOpcjeProgramu::UstawWidok3D(std::shared_ptr<TAWidokMapy3D> widok) {
    widok3D_ = std::move(widok);
    if (!widok3D_) return;
    if (!skorka_.empty()) widok3D_->LoadTheme(skorka_);
    widok3D_->SetShowMapCursor(kursorMapy_);
    widok3D_->SetShowMouseCursor(kursorMyszki_);
    widok3D_->SetShowLegend(legenda_);
}

void TGuiOpcjeProgramu::ZmienSkorke() {
    skorka_ = RegulyOknaGlownego::NazwaSkorki(k_.skorki->currentRow());
    // No row chosen: no theme is loaded.
    if (widok3D_ && !skorka_.empty()) widok3D_->LoadTheme(skorka_);
}

void TGuiOpcjeProgramu::ZmienKursorMapy() {
    kursorMapy_ = k_.kursorMapy->isChecked();
    if (widok3D_) widok3D_->SetShowMapCursor(kursorMapy_);
}

void TGuiOpcjeProgramu::ZmienKursorMyszki() {
    kursorMyszki_ = k_.kursorMyszki->isChecked();
    if (widok3D_) widok3D_->SetShowMouseCursor(kursorMyszki_);
}

void TGuiOpcjeProgramu::ZmienLegende() {
    legenda_ = k_.legenda->isChecked();
    if (widok3D_) widok3D_->SetShowLegend(legenda_);
}

void TGuiOpcjeProgramu::UstawKlawisz(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mod = event.modifiers();
    // strony_ holds which side of each modifier the filter last saw pressed, while the held flags
    // come from this event.
    TModyfikatory m = strony_;
    m.shift = mod.testFlag(Qt::ShiftModifier);
    m.ctrl = mod.testFlag(Qt::ControlModifier);
    m.alt = mod.testFlag(Qt::AltModifier);
    // A modifier's own press counts it as held, whatever the flags say of the moment before.
    m.shift = m.shift || event.key() == Qt::Key_Shift;
    m.ctrl = m.ctrl || event.key() == Qt::Key_Control;
    m.alt = m.alt || event.key() == Qt::Key_Alt || event.key() == Qt::Key_AltGr;
    const std::uint16_t kod = RegulyOknaGlownego::KlawiszZeStrona(KodZdarzenia(event), m);
    // A code of zero is a key this edit cannot take, so the text and the switch key stay as they
    // were.
    if (kod == 0) return;
    // The name of the key the code stands for, so a sided modifier reads as the modifier.
    int qtKey = event.key();
    // Codes 160 to 165 are treated in pairs as Shift, Control and Alt. For example, 163 is below
    // 164 but not below 162, so it reads as Control.
    if (kod >= 160 && kod <= 165) qtKey = kod < 162 ? Qt::Key_Shift : kod < 164 ? Qt::Key_Control : Qt::Key_Alt;
    const std::string nazwa = NazwaKlawisza(qtKey).toStdString();
    k_.klawisz->setText(QString::fromStdString(RegulyOknaGlownego::OpisKlawisza(nazwa, kod)));
    // With no brand controller, only the edit's text changes.
    if (marka_) marka_->SetGasPetrolSwitchKey(kod);
}

bool TGuiOpcjeProgramu::eventFilter(QObject* watched, QEvent* event) {
    // A Shift pressed in an earlier stay in the edit is no Shift+Tab's: the key it took stays.
    if (watched == k_.klawisz && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        przedShiftem_.reset();
    if (watched == k_.klawisz && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto& klawisz = static_cast<const QKeyEvent&>(*event);
        // Enter presses OK, the window's one button, and is never the key: as the switch key
        // every later Enter in the main window, a parameter's among them, would switch the fuel.
        if (klawisz.key() == Qt::Key_Return || klawisz.key() == Qt::Key_Enter) {
            // Auto-repeats and the release are swallowed as well, so holding Enter clicks OK only
            // once.
            if (event->type() == QEvent::KeyPress && !klawisz.isAutoRepeat()) k_.ok->click();
            return true;
        }
        // Tab and Shift+Tab move the focus, as in every field of the window: never the key.
        if (klawisz.key() == Qt::Key_Tab || klawisz.key() == Qt::Key_Backtab) {
            // The Shift press of a Shift+Tab already made Shift the key, so the key and text saved
            // before that press are put back.
            if (event->type() == QEvent::KeyPress && klawisz.key() == Qt::Key_Backtab && przedShiftem_) {
                k_.klawisz->setText(przedShiftem_->opis);
                if (marka_) marka_->SetGasPetrolSwitchKey(przedShiftem_->kod);
            }
            if (event->type() == QEvent::KeyPress) przedShiftem_.reset();
            // Returning false lets the window move the focus as usual.
            return false;
        }
        // A press records which side of Shift (1), Ctrl (2) or Alt (3) went down, and a release
        // sets that side back to unknown.
        const TStronaModyfikatora s = RegulyOknaGlownego::StronaZSymbolu(klawisz.nativeVirtualKey());
        const EStrona strona = event->type() == QEvent::KeyPress ? s.strona : EStrona::Nieznana;
        if (s.ktory == 1) strony_.stronaShift = strona;
        if (s.ktory == 2) strony_.stronaCtrl = strona;
        if (s.ktory == 3) strony_.stronaAlt = strona;
        if (event->type() == QEvent::KeyPress) {
            // Only a fresh Shift press saves the current key for a Tab that may follow; any other
            // press forgets the saved key.
            if (klawisz.key() != Qt::Key_Shift)
                przedShiftem_.reset();
            else if (!klawisz.isAutoRepeat())
                przedShiftem_ =
                    TPrzedShiftem{marka_ ? marka_->GetGasPetrolSwitchKey() : std::uint16_t{0}, k_.klawisz->text()};
            UstawKlawisz(klawisz);
            // Escape is the key here like any other; the window would close on it.
            if (klawisz.key() == Qt::Key_Escape) return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The row is set with signals blocked, so the theme is applied only by the explicit call after it.
// setChecked emits no clicked signal, so each check box handler is called by hand. The key is
// restored as text only; no code reaches the brand controller here.
void TGuiOpcjeProgramu::WczytajUstawienia(platform::TIniFile& ini) {
    {
        const QSignalBlocker cisza(k_.skorki);
        k_.skorki->setCurrentRow(RegulyOknaGlownego::IndeksSkorki(ini.ReadInteger(kSekcja, "ThemeId", 0)));
    }
    ZmienSkorke();
    k_.kursorMapy->setChecked(ini.ReadBool(kSekcja, "ShowMapCursor", false));
    ZmienKursorMapy();
    k_.kursorMyszki->setChecked(ini.ReadBool(kSekcja, "ShowMouseCursor", true));
    ZmienKursorMyszki();
    k_.legenda->setChecked(ini.ReadBool(kSekcja, "ShowLegend", true));
    ZmienLegende();
    k_.klawisz->setText(
        QString::fromStdString(ini.ReadString(kSekcja, "GasPetrolSwitchKey_String", kDomyslnyOpisKlawisza)));
}

void TGuiOpcjeProgramu::ZapiszUstawienia(platform::TIniFile& ini) {
    // currentRow is -1 when no theme is selected, and that value is what gets written.
    ini.WriteInteger(kSekcja, "ThemeId", k_.skorki->currentRow());
    ini.WriteBool(kSekcja, "ShowMapCursor", k_.kursorMapy->isChecked());
    ini.WriteBool(kSekcja, "ShowMouseCursor", k_.kursorMyszki->isChecked());
    ini.WriteBool(kSekcja, "ShowLegend", k_.legenda->isChecked());
    ini.WriteString(kSekcja, "GasPetrolSwitchKey_String", k_.klawisz->text().toStdString());
}

TFormOpcjeProgramu::TFormOpcjeProgramu(TKontrolerAplikacjiMarki* marka, QWidget* owner) : QDialog(owner) {
    setObjectName("FormOpcjeProgramu");
    auto* uklad = new QVBoxLayout(this);
    GroupBoxMapa3D = new QGroupBox(this);
    GroupBoxMapa3D->setObjectName("GroupBoxMapa3D");
    auto* ukladMapy = new QHBoxLayout(GroupBoxMapa3D);
    GroupBox1 = new QGroupBox(GroupBoxMapa3D);
    GroupBox1->setObjectName("GroupBox1");
    auto* ukladSkorek = new QVBoxLayout(GroupBox1);
    ListaSkorek = new QListWidget(GroupBox1);
    ListaSkorek->setObjectName("ListaSkorek");
    // These are placeholder captions, replaced with translated text when SetVirtualZorv runs.
    for (const char* s : {"$Klasyczny", "$Klasyczny z siatka", "$Klasyczny szary", "$Czarny", "$Bardzo czarny"})
        ListaSkorek->addItem(s);
    ukladSkorek->addWidget(ListaSkorek);
    ukladMapy->addWidget(GroupBox1);
    auto* ukladPol = new QVBoxLayout();
    // Made in the order they stand, which Tab follows.
    CheckBoxPozycjaNadKursoremMapy = new QCheckBox(GroupBoxMapa3D);
    CheckBoxPozycjaPodKursoremMyszki = new QCheckBox(GroupBoxMapa3D);
    CheckBoxPokarzLegende = new QCheckBox(GroupBoxMapa3D);
    for (QCheckBox* c : {CheckBoxPozycjaNadKursoremMapy, CheckBoxPozycjaPodKursoremMyszki, CheckBoxPokarzLegende})
        ukladPol->addWidget(c);
    ukladPol->addStretch();
    ukladMapy->addLayout(ukladPol);
    uklad->addWidget(GroupBoxMapa3D);

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setObjectName("GroupBox2");
    auto* ukladKlawisza = new QVBoxLayout(GroupBox2);
    QOZorvLabel1 = new QLabel(GroupBox2);
    QOZorvLabel1->setTextFormat(Qt::PlainText);
    EditKlawiszPrzelaczeniaGazBenzyna = new QLineEdit(GroupBox2);
    EditKlawiszPrzelaczeniaGazBenzyna->setObjectName("EditKlawiszPrzelaczeniaGazBenzyna");
    // Because the edit is read-only, its text changes only through UstawKlawisz, the Shift+Tab
    // restore and the loaded settings.
    EditKlawiszPrzelaczeniaGazBenzyna->setReadOnly(true);
    ukladKlawisza->addWidget(QOZorvLabel1);
    ukladKlawisza->addWidget(EditKlawiszPrzelaczeniaGazBenzyna);
    uklad->addWidget(GroupBox2);

    auto* panel1 = new QHBoxLayout();
    panel1->addStretch();
    BitBtnOK = new QPushButton(this);
    BitBtnOK->setObjectName("BitBtnOK");
    panel1->addWidget(BitBtnOK);
    uklad->addLayout(panel1);

    // The controls are handed over in the order Kontrolki declares them. The dialog owns the
    // controls, and gui_ only uses them.
    gui_ = std::make_unique<TGuiOpcjeProgramu>(
        TGuiOpcjeProgramu::Kontrolki{this, BitBtnOK, ListaSkorek, CheckBoxPozycjaNadKursoremMapy,
                                     CheckBoxPozycjaPodKursoremMyszki, CheckBoxPokarzLegende,
                                     EditKlawiszPrzelaczeniaGazBenzyna},
        marka);
}

TFormOpcjeProgramu::~TFormOpcjeProgramu() = default;

// gui_ translates the button, check boxes and theme names, and the group captions and label are
// set here after it.
void TFormOpcjeProgramu::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    gui_->SetVirtualZorv(std::move(model));
    GroupBox1->setTitle(Tekst("1660"));
    GroupBoxMapa3D->setTitle(Tekst("425_V1"));
    GroupBox2->setTitle(Tekst("1670"));
    QOZorvLabel1->setText(Tekst("1671"));
}
