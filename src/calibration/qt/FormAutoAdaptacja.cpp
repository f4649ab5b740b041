/*
 * Builds and drives a non-modal, stay-on-top window for mixture-trim adaptation with an OBD mode
 * and a QIV2 mode, whose rows are parameter-bound controls that all read through one source,
 * zrodlo_. The widget tree is created once in Zbuduj. After that the window only shows what gui_
 * decides: gui_ produces a TStanAutoAdaptacji and PokazStan applies it, sizing the adaptation
 * group from the rows left visible and the window from the groups shown, then keeping the window
 * on screen. SetVirtualZorv, PoOtwarciuPliku and PoZamknieciuPliku switch between the live model
 * and a playback model, with odtwarzanie_ deciding whether a rebind happens. WczytajUstawienia and
 * ZapiszUstawienia keep the position, the size and the legends in an ini section.
 */
#include "calibration/qt/FormAutoAdaptacja.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMoveEvent>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "calibration/qt/LegendaWykresu.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvLabel.h"
#include "controls/qt/QOZorvRXSpinEdit.h"
#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v4/Zorv_v4.h"
#include "platform/MessageBox.h"
#include "link/VZTransmissionCombinedPacket_v2.h"

using namespace adaptacja;

namespace {

// The height a layout gives the widget.
int WysokoscWUkladzie(const QWidget* w) {
    // Clamps the size hint into the widget's own limits. A row fixed at 25 pixels has minimum and
    // maximum both 25, so it yields 25 whatever its hint says.
    return std::clamp(w->sizeHint().height(), w->minimumHeight(), w->maximumHeight());
}

// Unpacks an int holding red in the low byte, then green, then blue. For example, 0x00FF8040 gives
// red 64, green 128 and blue 255. Anything above the third byte is ignored.
QColor Kolor(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Paints the widget's window background in the colour. When auto-fill is already on with that same
// colour it returns early, so repeated refreshes do not replace the palette each time.
void Wypelnij(QWidget* w, const QColor& kolor) {
    if (w->autoFillBackground() && w->palette().color(QPalette::Window) == kolor) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kolor);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Base height of one mode-panel row; wiersz adds 4, so every row is 25 pixels tall unless it is
// given a height of its own.
constexpr int kWysokoscWiersza = 21;
// The fixed heights of the mode switch, the OBD data group and the status strip also feed
// WysokoscKlienta directly, so they must stay equal to the heights set in Zbuduj.
constexpr int kWysokoscWyboru = 46;
constexpr int kWysokoscDanychOBD = 203;
constexpr int kWysokoscStatusu = 22;
// Upper bound for any window width or height this form computes or reads from the ini file.
constexpr int kMaksKlienta = 1000;
// The question's second button (No) is the default.
constexpr int kDomyslnieNie = 0x100;

}  // namespace

// Picks the character placed between the minimum and maximum of the accepted ranges. A language
// file whose path contains one of these four names gets a plain hyphen, and every other file gets
// the sign below. The test is a substring match, so a path such as "dir/Greek.lng.bak" also
// matches.
std::string SeparatorZakresu(const std::string& plikJezyka) {
    for (const char* plik : {"Chinese.lng", "Greek.lng", "Russian.lng", "Thai.lng"})
        if (plikJezyka.find(plik) != std::string::npos) return "-";
    return "\xC3\xB7";  // the division sign (0xF7 of code page 1250)
}

// Moves a frame vertically onto a screen area, leaving the horizontal position untouched. Its
// height is cut to the screen's height first, so the two moves that follow can always succeed.
// Example: on a screen spanning 0 to 1039, a frame at top 900 with height 400 has bottom 1299, so
// it is moved up to top 640.
QRect ZmiescNaEkranie(const QRect& ramka, const QRect& ekran) {
    QRect r = ramka;
    if (r.height() > ekran.height()) r.setHeight(ekran.height());
    if (r.bottom() > ekran.bottom()) r.moveBottom(ekran.bottom());
    if (r.top() < ekran.top()) r.moveTop(ekran.top());
    return r;
}

// A top-level window flagged to stay on top, with minimize and close buttons. gui_ receives the
// connection event list it will listen to.
TFormAutoAdaptacja::TFormAutoAdaptacja(TNotifyEventList* onConnected, QWidget* owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      gui_(std::make_unique<TGuiAutoAdaptacja>(onConnected)) {
    setObjectName("FormAutoAdaptacja");
    setModal(false);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    // The source must exist before Zbuduj, because every parameter-bound control built there
    // attaches itself to it.
    zrodlo_ = new TQOVirtualZorvSource(this);
    Zbuduj();
    // gui_ gets the window only after the tree is complete, since it works on the built controls.
    gui_->UstawOkno(this);
    // The first height comes from the groups as built, before any state has been applied.
    resize(kSzerokosc, WysokoscKlienta());
    hide();
}

TFormAutoAdaptacja::~TFormAutoAdaptacja() {
    // The window pointer held by gui_ is cleared before gui_ and the model are released, in that
    // order.
    gui_->UstawOkno(nullptr);
    gui_.reset();
    model_.reset();
}

// Creates the whole widget tree. The window holds the mode switch on top and, below it, a scroll
// area. That area holds the adaptation group (with its OBD and QIV2 panels), the OBD data grid and
// the status strip. Along the way it fills the lists PokazStan later uses to show, hide and enable
// controls.
void TFormAutoAdaptacja::Zbuduj() {
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(2, 2, 2, 2);
    uklad->setSpacing(0);

    // A caption label of the pack with its key.
    auto etykieta = [this](QWidget* rodzic, const std::string& klucz, const std::string& podpowiedz = {}) {
        // The object name "Label" plus the key is what UstawTeksty searches for when it fits some
        // captions to a width. Labels made with an empty key all share the name "Label".
        auto* l = new TQOZorvLabel(rodzic);
        l->SetLang(&LangTranslator);
        l->SetVirtualZorvSource(zrodlo_);
        if (!klucz.empty()) l->SetCaptionTranslate(klucz);
        if (!podpowiedz.empty()) l->SetHintTranslate(podpowiedz);
        l->setObjectName(Q("Label" + klucz));
        return l;
    };
    auto wartosc = [this](QWidget* rodzic, int numer, const char* format) {
        // A read-only value of one parameter, shown with the given float format string and
        // right-aligned.
        auto* v = new TQOZorvLabelValue(rodzic);
        v->SetLang(&LangTranslator);
        v->SetVirtualZorvSource(zrodlo_);
        v->SetParameterNumber(numer);
        v->SetFloatFormat(format);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(44);
        return v;
    };
    auto spin = [this](QWidget* rodzic, int numer, int miejsca, double krok) {
        auto* s = new TQOZorvRXSpinEdit(rodzic);
        s->SetLang(&LangTranslator);
        s->SetVirtualZorvSource(zrodlo_);
        // A number of -1 leaves the spin unbound; the OBD threshold spin is bound only later in
        // PokazStan, from the state's progOBDParametr.
        if (numer > 0) s->SetParameterNumber(numer);
        s->setDecimals(miejsca);
        s->SetIncrement(krok);
        s->SetPageUpDownIncrement(10);
        s->setFixedWidth(70);
        return s;
    };
    auto pole = [this](QWidget* rodzic, int numer) {
        auto* c = new TQOZorvCheckBox(rodzic);
        c->SetLang(&LangTranslator);
        c->SetVirtualZorvSource(zrodlo_);
        c->SetParameterNumber(numer);
        // The check box counts as checked when its parameter's value is 1.
        c->SetOnValue(1);
        return c;
    };
    // One row of a mode panel; "hides" rows are pack panels that hide without their parameter.
    auto wiersz = [this](QWidget* rodzic, const char* nazwa, int ukrywaBez = -1) {
        QFrame* p;
        // With a positive parameter the row is a pack panel that disappears on its own when that
        // parameter is not available; without one it is a plain frame whose visibility only
        // PokazStan controls.
        if (ukrywaBez > 0) {
            auto* panel = new TQOZorvPanel(rodzic);
            panel->SetVirtualZorvSource(zrodlo_);
            panel->SetLang(&LangTranslator);
            panel->SetParameterNumber(ukrywaBez);
            panel->Regula().vzHideIfParamNotAvaible = true;
            p = panel;
        } else {
            p = new QFrame(rodzic);
        }
        p->setObjectName(nazwa);
        // Every row's height is fixed, which is what lets WysokoscWUkladzie read it back exactly
        // when the group is measured.
        p->setFixedHeight(kWysokoscWiersza + 4);
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(4, 0, 4, 0);
        h->setSpacing(4);
        return p;
    };
    auto jednostka = [](QWidget* rodzic, const char* tekst) {
        auto* l = new QLabel(QString::fromUtf8(tekst), rodzic);
        l->setMinimumWidth(34);
        return l;
    };

    // The adaptation switch and the two modes.
    GroupBoxWybor = new QGroupBox(this);
    GroupBoxWybor->setObjectName("GroupBoxWybor");
    GroupBoxWybor->setFixedHeight(kWysokoscWyboru);
    auto* wybor = new QHBoxLayout(GroupBoxWybor);
    wybor->setContentsMargins(8, 2, 8, 2);
    CheckBoxAdaptacjaWlaczona = new QCheckBox(GroupBoxWybor);
    CheckBoxAdaptacjaWlaczona->setObjectName("CheckBoxAdaptacjaWlaczona");
    auto* separator = new QFrame(GroupBoxWybor);
    separator->setFrameShape(QFrame::VLine);
    RadioButtonAdaptacjaOBD = new QRadioButton(GroupBoxWybor);
    RadioButtonAdaptacjaOBD->setObjectName("RadioButtonAdaptacjaOBD");
    RadioButtonAdaptacjaOBD->setChecked(true);
    RadioButtonAdaptacjaQIV2 = new QRadioButton(GroupBoxWybor);
    RadioButtonAdaptacjaQIV2->setObjectName("RadioButtonAdaptacjaQIV2");
    wybor->addWidget(CheckBoxAdaptacjaWlaczona);
    wybor->addWidget(separator);
    wybor->addWidget(RadioButtonAdaptacjaOBD);
    wybor->addWidget(RadioButtonAdaptacjaQIV2);
    wybor->addStretch(1);
    uklad->addWidget(GroupBoxWybor);
    // All three handlers return while PokazStan is applying a state, so they react only to the
    // user's own clicks. They call PokazStanOdNowa before handing the click to gui_.
    QObject::connect(CheckBoxAdaptacjaWlaczona, &QCheckBox::clicked, this, [this](bool zaznaczone) {
        if (stosowanie_) return;
        PokazStanOdNowa();
        gui_->OnKlikniecieWlaczona(zaznaczone);
    });
    QObject::connect(RadioButtonAdaptacjaOBD, &QRadioButton::clicked, this, [this] {
        if (stosowanie_) return;
        PokazStanOdNowa();
        gui_->OnKlikniecieTrybu(true);
    });
    QObject::connect(RadioButtonAdaptacjaQIV2, &QRadioButton::clicked, this, [this] {
        if (stosowanie_) return;
        PokazStanOdNowa();
        gui_->OnKlikniecieTrybu(false);
    });

    // On a screen too short for the whole window the panels scroll below the mode switch.
    auto* przewijanie = new QScrollArea(this);
    przewijanie->setObjectName("PrzewijaniePaneli");
    przewijanie->setFrameShape(QFrame::NoFrame);
    przewijanie->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    przewijanie->setWidgetResizable(true);
    PanelWithConstraints = new QWidget(this);
    PanelWithConstraints->setObjectName("PanelWithConstraints");
    PanelWithConstraints->setMinimumWidth(165);
    // The panel's minimum of 165 and maximum of kSzerokosc are the same bounds WysokoscKlienta
    // ignores but WczytajUstawienia applies, plus the window's margins, to a saved width.
    PanelWithConstraints->setMaximumWidth(kSzerokosc);
    auto* srodek = new QVBoxLayout(PanelWithConstraints);
    srodek->setContentsMargins(0, 0, 0, 0);
    srodek->setSpacing(0);
    przewijanie->setWidget(PanelWithConstraints);
    uklad->addWidget(przewijanie, 1);

    GroupBoxAdaptacja = new QGroupBox(PanelWithConstraints);
    GroupBoxAdaptacja->setObjectName("GroupBoxAdaptacja");
    auto* grupa = new QVBoxLayout(GroupBoxAdaptacja);
    grupa->setContentsMargins(2, 2, 2, 2);
    grupa->setSpacing(0);
    srodek->addWidget(GroupBoxAdaptacja);
    srodek->addStretch(1);

    // OBD mode: while the group is collapsed the rows below the trims are out of its view.
    PanelAdaptacjaOBD = new QWidget(GroupBoxAdaptacja);
    PanelAdaptacjaOBD->setObjectName("PanelAdaptacjaOBD");
    auto* obd = new QVBoxLayout(PanelAdaptacjaOBD);
    obd->setContentsMargins(0, 0, 0, 0);
    obd->setSpacing(0);
    // Both scroll bars are off, so this area only clips. When the group's height is set to cover
    // just the four trims, the remaining rows stay laid out but fall outside the visible part.
    auto* okienko = new QScrollArea(PanelAdaptacjaOBD);
    okienko->setFrameShape(QFrame::NoFrame);
    okienko->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    okienko->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    okienko->setWidgetResizable(true);
    auto* wierszeOBD = new QWidget;
    auto* listaOBD = new QVBoxLayout(wierszeOBD);
    listaOBD->setContentsMargins(0, 0, 0, 0);
    listaOBD->setSpacing(0);
    okienko->setWidget(wierszeOBD);
    obd->addWidget(okienko, 1);
    grupa->addWidget(PanelAdaptacjaOBD);

    struct TTrym {
        const char* panel;
        const char* klucz;
        int parametr;
        const char* legenda;
        int bank;
    };
    // Each entry gives the row's object name, the caption key, the value's parameter, the legend
    // name used for its check box, and the bank number appended to the caption.
    const TTrym trymy[] = {{"PanelSTFT_B1", "1911", 800, "STFT_B1", 1},
                           {"PanelLTFT_B1", "1912", 801, "LTFT_B1", 1},
                           {"PanelSTFT_B2", "1911", 803, "STFT_B2", 2},
                           {"PanelLTFT_B2", "1912", 804, "LTFT_B2", 2}};
    for (const TTrym& t : trymy) {
        QFrame* p = wiersz(wierszeOBD, t.panel);
        auto* nazwa = etykieta(p, "");
        // The key is stored as "key#bank", for example "1911#1", and UstawTeksty splits it at the
        // '#' to build the caption in the current language.
        kapcjeBankow_.push_back({nazwa, std::string(t.klucz) + "#" + std::to_string(t.bank)});
        auto* v = wartosc(p, t.parametr, "0.0;-0.0;0.0");
        auto* j = jednostka(p, "[%]");
        auto* maly = new QWidget(p);
        auto* h = new QHBoxLayout(maly);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        auto* kb = new QCheckBox(maly);
        kb->setObjectName(Q(std::string("CheckBox") + t.legenda));
        h->addWidget(kb);
        p->layout()->addWidget(maly);
        p->layout()->addWidget(nazwa);
        static_cast<QHBoxLayout*>(p->layout())->addStretch(1);
        p->layout()->addWidget(v);
        p->layout()->addWidget(j);
        // The caption, value and unit of each trim are enabled with the OBD controls and, when
        // those are on, also follow the loop flag.
        for (QWidget* w : {static_cast<QWidget*>(nazwa), static_cast<QWidget*>(v), static_cast<QWidget*>(j)}) {
            KontrolkiOBD.push_back(w);
            KontrolkiPetli.push_back(w);
        }
        listaOBD->addWidget(p);
        // These four rows alone make up the collapsed height of the OBD mode in
        // WysokoscGrupyAdaptacji.
        wierszeTrymow_.push_back(p);
    }
    struct TPoleWiersza {
        const char* panel;
        int parametr;
        const char* klucz;
        const char* podpowiedz;
    };
    for (const TPoleWiersza& w : {TPoleWiersza{"PanelOdwrotnaKorekcjaOBD", 1336, "1940", ""},
                                  TPoleWiersza{"PanelAdaptacjaPrzyPetliOtwartej", 1357, "1942", ""},
                                  TPoleWiersza{"PanelRedukcjaKorekcjiOBD", 2120, "1943", "1943_H"}}) {
        // Each of these rows hides without its own parameter and is also registered in wiersze_
        // under that number, which PokazStan uses to show or hide it by the state's row list.
        QFrame* p = wiersz(wierszeOBD, w.panel, w.parametr);
        auto* c = pole(p, w.parametr);
        c->SetCaptionTranslate(w.klucz);
        if (*w.podpowiedz) c->SetHintTranslate(w.podpowiedz);
        p->layout()->addWidget(c);
        wiersze_[w.parametr] = p;
        listaOBD->addWidget(p);
    }
    {
        QFrame* p = wiersz(wierszeOBD, "PanelProgWlaczeniaAdaptacjiOBD");
        // Kept so that PokazStan can show or hide this row with progOBDVisible, since it has no
        // parameter of its own to hide by.
        panelProguOBD_ = p;
        auto* nazwa = etykieta(p, "1922");
        RxSpinEditProgWlaczeniaAdaptacjiOBD = spin(p, -1, 0, 1);
        RxSpinEditProgWlaczeniaAdaptacjiOBD->setObjectName("RxSpinEditProgWlaczeniaAdaptacjiOBD");
        auto* j = jednostka(p, "[%]");
        p->layout()->addWidget(nazwa);
        static_cast<QHBoxLayout*>(p->layout())->addStretch(1);
        p->layout()->addWidget(RxSpinEditProgWlaczeniaAdaptacjiOBD);
        p->layout()->addWidget(j);
        for (QWidget* w : {static_cast<QWidget*>(nazwa), static_cast<QWidget*>(RxSpinEditProgWlaczeniaAdaptacjiOBD),
                           static_cast<QWidget*>(j)})
            KontrolkiPetli.push_back(w);
        listaOBD->addWidget(p);
    }
    {
        QFrame* p = wiersz(wierszeOBD, "PanelProgRPMWlaczeniaAdaptacjiOBD", 1324);
        auto* nazwa = etykieta(p, "1941");
        auto* s = spin(p, 1324, 0, 100);
        auto* j = jednostka(p, "[rpm]");
        p->layout()->addWidget(nazwa);
        static_cast<QHBoxLayout*>(p->layout())->addStretch(1);
        p->layout()->addWidget(s);
        p->layout()->addWidget(j);
        listaOBD->addWidget(p);
    }
    for (int bank : {1, 2}) {
        QFrame* p = wiersz(wierszeOBD, bank == 1 ? "PanelZadanaKorekcjaB1" : "PanelZadanaKorekcjaB2");
        auto* nazwa = etykieta(p, "");
        kapcjeBankow_.push_back({nazwa, "1923#" + std::to_string(bank)});
        // Bank 1 binds parameter 910 and bank 2 binds 911, with no decimals and a step of 1.
        auto* s = spin(p, bank == 1 ? 910 : 911, 0, 1);
        s->setObjectName(bank == 1 ? "RXSpinEditZadanaKorekcjaWypadkowa1" : "RXSpinEditZadanaKorekcjaWypadkowa2");
        auto* j = jednostka(p, "[%]");
        p->layout()->addWidget(nazwa);
        static_cast<QHBoxLayout*>(p->layout())->addStretch(1);
        p->layout()->addWidget(s);
        p->layout()->addWidget(j);
        for (QWidget* w : {static_cast<QWidget*>(nazwa), static_cast<QWidget*>(s), static_cast<QWidget*>(j)})
            KontrolkiPetli.push_back(w);
        wiersze_[bank == 1 ? 910 : 911] = p;
        listaOBD->addWidget(p);
    }
    for (int bank : {1, 2}) {
        QFrame* p = wiersz(wierszeOBD, bank == 1 ? "PanelAkceptowanyZakresB1" : "PanelAkceptowanyZakresB2");
        auto* nazwa = etykieta(p, "");
        kapcjeBankow_.push_back({nazwa, "1924#" + std::to_string(bank)});
        // Bank 1 shows parameters 914 and 915 as minimum and maximum, and bank 2 shows 916 and
        // 917. The label between them gets its text from SetLanguageFileName.
        auto* min = wartosc(p, bank == 1 ? 914 : 916, "0;-0;0");
        auto* sep = new QLabel(p);
        sep->setObjectName(bank == 1 ? "LabelSeparatorB1" : "LabelSeparatorB2");
        SeparatoryZakresu.push_back(sep);
        auto* max = wartosc(p, bank == 1 ? 915 : 917, "0;-0;0");
        min->setMinimumWidth(28);
        max->setMinimumWidth(28);
        auto* j = jednostka(p, "[%]");
        p->layout()->addWidget(nazwa);
        static_cast<QHBoxLayout*>(p->layout())->addStretch(1);
        for (QWidget* w : {static_cast<QWidget*>(min), static_cast<QWidget*>(sep), static_cast<QWidget*>(max),
                           static_cast<QWidget*>(j)})
            p->layout()->addWidget(w);
        for (QWidget* w : {static_cast<QWidget*>(nazwa), static_cast<QWidget*>(min), static_cast<QWidget*>(sep),
                           static_cast<QWidget*>(max), static_cast<QWidget*>(j)})
            KontrolkiPetli.push_back(w);
        wiersze_[bank == 1 ? 914 : 915] = p;
        listaOBD->addWidget(p);
    }
    {
        QFrame* p = wiersz(wierszeOBD, "PanelButtonKasujAdaptacje");
        p->setFixedHeight(34);
        BitBtnKasujAdaptacje = new TQOZorvBitBtn(p);
        BitBtnKasujAdaptacje->setObjectName("BitBtnKasujAdaptacje");
        // The button does not send a command on its own; its click goes to
        // BitBtnKasujAdaptacjeClick, which asks first.
        BitBtnKasujAdaptacje->SetSendCommandOnClick(false);
        BitBtnKasujAdaptacje->SetLang(&LangTranslator);
        BitBtnKasujAdaptacje->SetVirtualZorvSource(zrodlo_);
        BitBtnKasujAdaptacje->OnClick = [this] { BitBtnKasujAdaptacjeClick(); };
        p->layout()->addWidget(BitBtnKasujAdaptacje);
        KontrolkiPetli.push_back(BitBtnKasujAdaptacje);
        listaOBD->addWidget(p);
    }
    // Collects every row added so far, the trims included, before the stretch is appended. The
    // stretch has no widget, so it would be skipped anyway. These rows form the expanded OBD
    // height.
    for (int i = 0; i < listaOBD->count(); ++i)
        if (QWidget* w = listaOBD->itemAt(i)->widget()) wierszeOBD_.push_back(w);
    listaOBD->addStretch(1);
    panelButtonZaawansowane_ = new QWidget(PanelAdaptacjaOBD);
    panelButtonZaawansowane_->setObjectName("PanelButtonZaawansowane");
    auto* zaaw = new QHBoxLayout(panelButtonZaawansowane_);
    zaaw->setContentsMargins(0, 0, 0, 0);
    ButtonZaawansowane = new QToolButton(panelButtonZaawansowane_);
    ButtonZaawansowane->setObjectName("ButtonZaawansowane");
    ButtonZaawansowane->setFixedHeight(16);
    ButtonZaawansowane->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    zaaw->addWidget(ButtonZaawansowane);
    obd->addWidget(panelButtonZaawansowane_);
    // Expanding and collapsing is decided by gui_; the arrow and the group's height follow through
    // the next state passed to PokazStan.
    QObject::connect(ButtonZaawansowane, &QToolButton::clicked, this, [this] { gui_->OnKlikniecieZaawansowane(); });

    // Lambda mode.
    PanelAdaptacjaQIV2 = new QWidget(GroupBoxAdaptacja);
    PanelAdaptacjaQIV2->setObjectName("PanelAdaptacjaQIV2");
    auto* qiv2 = new QVBoxLayout(PanelAdaptacjaQIV2);
    qiv2->setContentsMargins(0, 0, 0, 0);
    qiv2->setSpacing(0);
    grupa->addWidget(PanelAdaptacjaQIV2);
    // Hidden until a state selects the QIV2 panel.
    PanelAdaptacjaQIV2->hide();
    {
        QFrame* p = wiersz(PanelAdaptacjaQIV2, "PanelQIV2_STFT");
        auto* maly = new QWidget(p);
        auto* h = new QHBoxLayout(maly);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        auto* kb = new QCheckBox(maly);
        kb->setObjectName("CheckBoxQIV2_STFT");
        h->addWidget(kb);
        LabelSTFT_QIV2 = etykieta(p, "1911", "1911_H");
        LabelSTFT_QIV2->setObjectName("LabelSTFT_QIV2");
        LabelRozgrzewanieSilnika = etykieta(p, "1916", "1916_H");
        LabelRozgrzewanieSilnika->setObjectName("LabelRozgrzewanieSilnika");
        // Shown in place of the STFT caption only while the state reports warming up.
        LabelRozgrzewanieSilnika->hide();
        ShapeQIV2PetlaOtwarta = new QLabel(p);
        ShapeQIV2PetlaOtwarta->setObjectName("ShapeQIV2PetlaOtwarta");
        ShapeQIV2PetlaOtwarta->setFixedSize(24, 16);
        ShapeQIV2PetlaOtwarta->setAlignment(Qt::AlignCenter);
        ShapeQIV2PetlaOtwarta->setFrameShape(QFrame::Box);
        auto* v = wartosc(p, 806, "0.0;-0.0;0.0");
        auto* j = jednostka(p, "[%]");
        for (QWidget* w : {static_cast<QWidget*>(maly), static_cast<QWidget*>(LabelSTFT_QIV2),
                           static_cast<QWidget*>(LabelRozgrzewanieSilnika)})
            p->layout()->addWidget(w);
        static_cast<QHBoxLayout*>(p->layout())->addStretch(1);
        for (QWidget* w : {static_cast<QWidget*>(ShapeQIV2PetlaOtwarta), static_cast<QWidget*>(v), static_cast<QWidget*>(j)})
            p->layout()->addWidget(w);
        qiv2->addWidget(p);
    }
    {
        QFrame* p = wiersz(PanelAdaptacjaQIV2, "PanelChwilowaOdchylkaQIV2");
        auto* maly = new QWidget(p);
        auto* h = new QHBoxLayout(maly);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        auto* kb = new QCheckBox(maly);
        kb->setObjectName("CheckBoxQIV2_Odchylka");
        h->addWidget(kb);
        auto* nazwa = etykieta(p, "1823", "1823_H");
        LabelValueIOdchylkaQIV2 = new QLabel(QStringLiteral("--"), p);
        LabelValueIOdchylkaQIV2->setObjectName("LabelValueIOdchylkaQIV2");
        LabelValueIOdchylkaQIV2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LabelValueIOdchylkaQIV2->setMinimumWidth(44);
        p->layout()->addWidget(maly);
        p->layout()->addWidget(nazwa);
        static_cast<QHBoxLayout*>(p->layout())->addStretch(1);
        p->layout()->addWidget(LabelValueIOdchylkaQIV2);
        p->layout()->addWidget(jednostka(p, "[%]"));
        qiv2->addWidget(p);
    }
    {
        QFrame* p = wiersz(PanelAdaptacjaQIV2, "PanelOdchylkaAktywujacaAdaptacjeQIV2", 1328);
        auto* nazwa = etykieta(p, "1820", "1820_H");
        auto* s = spin(p, 1328, 0, 1);
        s->setPrefix(QStringLiteral("+/- "));
        p->layout()->addWidget(nazwa);
        static_cast<QHBoxLayout*>(p->layout())->addStretch(1);
        p->layout()->addWidget(s);
        p->layout()->addWidget(jednostka(p, "[%]"));
        qiv2->addWidget(p);
    }
    {
        QFrame* p = wiersz(PanelAdaptacjaQIV2, "PanelProgMieszankiSondyLambda", 823);
        auto* nazwa = etykieta(p, "1825", "1825_H");
        EditProgMieszankiSondyLambda = spin(p, 823, 1, 0.1);
        EditProgMieszankiSondyLambda->setObjectName("EditProgMieszankiSondyLambda");
        p->layout()->addWidget(nazwa);
        static_cast<QHBoxLayout*>(p->layout())->addStretch(1);
        p->layout()->addWidget(EditProgMieszankiSondyLambda);
        p->layout()->addWidget(jednostka(p, "[V]"));
        qiv2->addWidget(p);
    }
    {
        QFrame* p = wiersz(PanelAdaptacjaQIV2, "PanelAsystentAdaptacjiQIV2", 813);
        CheckBoxAsystentAdaptacji = pole(p, 813);
        CheckBoxAsystentAdaptacji->setObjectName("CheckBoxAsystentAdaptacji");
        CheckBoxAsystentAdaptacji->SetCaptionTranslate("1824");
        CheckBoxAsystentAdaptacji->SetHintTranslate("1824_H");
        // Every value the check box sets is also passed to gui_.
        CheckBoxAsystentAdaptacji->Regula().vzOnValueSet = [this](bool&, double& nowa) { gui_->OnZmianaAsystenta(nowa); };
        p->layout()->addWidget(CheckBoxAsystentAdaptacji);
        qiv2->addWidget(p);
    }
    {
        QFrame* p = wiersz(PanelAdaptacjaQIV2, "PanelAutoStop", 825);
        auto* c = pole(p, 825);
        c->setObjectName("CheckBoxAutoStop");
        c->SetCaptionTranslate("1827");
        c->SetHintTranslate("1827_H");
        p->layout()->addWidget(c);
        qiv2->addWidget(p);
    }
    {
        QFrame* p = wiersz(PanelAdaptacjaQIV2, "PanelStanZebraniaMapyBenzynowej", 1328);
        auto* nazwa = etykieta(p, "1821", "1821_H");
        ShapeStanZebraniaMapy = new QFrame(p);
        ShapeStanZebraniaMapy->setObjectName("ShapeStanZebraniaMapy");
        ShapeStanZebraniaMapy->setFixedSize(16, 16);
        ShapeStanZebraniaMapy->setFrameShape(QFrame::Box);
        ButtonPokazStanZebraniaMapyBenz = new TQOZorvBitBtn(p);
        ButtonPokazStanZebraniaMapyBenz->setObjectName("ButtonPokazStanZebraniaMapyBenz");
        ButtonPokazStanZebraniaMapyBenz->SetSendCommandOnClick(false);
        ButtonPokazStanZebraniaMapyBenz->SetLang(&LangTranslator);
        ButtonPokazStanZebraniaMapyBenz->SetVirtualZorvSource(zrodlo_);
        ButtonPokazStanZebraniaMapyBenz->SetCaptionTranslate("1822");
        ButtonPokazStanZebraniaMapyBenz->OnClick = [this] {
            // The callback is optional; with none set, the click does nothing.
            if (gui_->PokazWarunkiZebrania) gui_->PokazWarunkiZebrania();
        };
        p->layout()->addWidget(nazwa);
        static_cast<QHBoxLayout*>(p->layout())->addStretch(1);
        p->layout()->addWidget(ShapeStanZebraniaMapy);
        p->layout()->addWidget(ButtonPokazStanZebraniaMapyBenz);
        qiv2->addWidget(p);
    }
    {
        QFrame* p = wiersz(PanelAdaptacjaQIV2, "PanelDzwiekiQIV2");
        p->setFixedHeight(46);
        p->layout()->addWidget(etykieta(p, "1830"));
        static_cast<QHBoxLayout*>(p->layout())->addStretch(1);
        const char* nazwy[] = {"ButtonAudio1", "ButtonAudio2", "ButtonAudio3", "ButtonAudio4"};
        const char* znaki[] = {"\xE2\x9C\x93", "\xE2\x97\x8E", "\xE2\x96\xBC", "\xE2\x96\xB2"};
        for (int i = 0; i < 4; ++i) {
            auto* b = new QToolButton(p);
            b->setObjectName(nazwy[i]);
            b->setFixedSize(40, 40);
            b->setText(QString::fromUtf8(znaki[i]));
            // The button's index is cast straight to the sound enum, so the four buttons are bound
            // to its values 0 to 3 in order.
            const auto dzwiek = static_cast<EDzwiekAdaptacji>(i);
            QObject::connect(b, &QToolButton::clicked, this, [this, dzwiek] { OdtworzDzwiek(dzwiek); });
            ButtonAudio[static_cast<size_t>(i)] = b;
            p->layout()->addWidget(b);
        }
        qiv2->addWidget(p);
    }
    // The QIV2 rows, taken before the stretch, are what its mode height adds up.
    for (int i = 0; i < qiv2->count(); ++i)
        if (QWidget* w = qiv2->itemAt(i)->widget()) wierszeQIV2_.push_back(w);
    qiv2->addStretch(1);

    // The ECU's data through the OBD adapter.
    GroupBoxDaneOBD = new QGroupBox(PanelWithConstraints);
    GroupBoxDaneOBD->setObjectName("GroupBoxDaneOBD");
    GroupBoxDaneOBD->setFixedHeight(kWysokoscDanychOBD);
    auto* dane = new QGridLayout(GroupBoxDaneOBD);
    dane->setContentsMargins(4, 2, 4, 2);
    dane->setVerticalSpacing(0);
    struct TDana {
        const char* legenda;  // "" without a curve
        const char* klucz;
        int bank;             // 0: the key's caption as is
        int parametr;
        const char* format;
        bool procent;
    };
    // Grid columns: 0 for the curve check box, 1 for the caption, 2 for the error button (first
    // row only), 3 for the value and 4 for the percent unit. The last two entries have no legend,
    // so they get no check box.
    const TDana dane_[] = {
        {"OBDLiczbaBledow", "1910", 0, 651, "0;-0;0", false},   {"OBD_STFT_B1", "1911", 1, 653, "0.0;-0.0;0.0", true},
        {"OBD_LTFT_B1", "1912", 1, 654, "0.0;-0.0;0.0", true},  {"OBDObroty", "1913", 0, 655, "0;-0;0", false},
        {"OBD_STFT_B2", "1911", 2, 660, "0.0;-0.0;0.0", true},  {"OBD_LTFT_B2", "1912", 2, 661, "0.0;-0.0;0.0", true},
        {"", "1914", 1, 665, "0.0;-0.0;0.0", true},             {"", "1914", 2, 666, "0.0;-0.0;0.0", true},
    };
    int r = 0;
    for (const TDana& d : dane_) {
        if (*d.legenda) {
            auto* panel = new QWidget(GroupBoxDaneOBD);
            auto* h = new QHBoxLayout(panel);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(2);
            auto* kb = new QCheckBox(panel);
            kb->setObjectName(Q(std::string("CheckBox") + d.legenda));
            h->addWidget(kb);
            dane->addWidget(panel, r, 0);
        }
        // With bank 0 the key is the caption itself; otherwise the caption starts empty and
        // UstawTeksty fills it with the bank number.
        auto* nazwa = etykieta(GroupBoxDaneOBD, d.bank ? "" : d.klucz);
        if (d.bank) kapcjeBankow_.push_back({nazwa, std::string(d.klucz) + "#" + std::to_string(d.bank)});
        auto* v = wartosc(GroupBoxDaneOBD, d.parametr, d.format);
        dane->addWidget(nazwa, r, 1);
        dane->addWidget(v, r, 3);
        KontrolkiOBD.push_back(nazwa);
        KontrolkiOBD.push_back(v);
        if (d.procent) {
            auto* j = jednostka(GroupBoxDaneOBD, "[%]");
            dane->addWidget(j, r, 4);
            KontrolkiOBD.push_back(j);
        }
        // The button that shows the OBD errors sits on the first row, beside the error count.
        if (r == 0) {
            ButtonPokarzBledyOBD = new TQOZorvBitBtn(GroupBoxDaneOBD);
            ButtonPokarzBledyOBD->setObjectName("ButtonPokarzBledyOBD");
            ButtonPokarzBledyOBD->SetSendCommandOnClick(false);
            ButtonPokarzBledyOBD->SetLang(&LangTranslator);
            ButtonPokarzBledyOBD->SetVirtualZorvSource(zrodlo_);
            ButtonPokarzBledyOBD->setFixedHeight(20);
            ButtonPokarzBledyOBD->OnClick = [this] { ButtonPokarzBledyOBDClick(); };
            dane->addWidget(ButtonPokarzBledyOBD, r, 2);
            KontrolkiOBD.push_back(ButtonPokarzBledyOBD);
        }
        ++r;
    }
    {
        // The loop row has no caption of its own: only the ECU's loop information (686) names
        // it, so without that parameter the row hides as the other rows without theirs do.
        auto* petla = new TQOZorvPanel(GroupBoxDaneOBD);
        petla->setObjectName("PanelPetlaOBD");
        petla->SetVirtualZorvSource(zrodlo_);
        petla->SetLang(&LangTranslator);
        petla->SetParameterNumber(686);
        petla->Regula().vzHideIfParamNotAvaible = true;
        auto* uklPetli = new QHBoxLayout(petla);
        uklPetli->setContentsMargins(0, 0, 0, 0);
        // The inner spacing copies the grid's, so the loop row, which spans all five columns,
        // lines up with the rows above.
        uklPetli->setSpacing(dane->horizontalSpacing());
        auto* panel = new QWidget(petla);
        auto* h = new QHBoxLayout(panel);
        h->setContentsMargins(0, 0, 0, 0);
        auto* kb = new QCheckBox(panel);
        kb->setObjectName("CheckBoxOBDPetlaZamknieta");
        h->addWidget(kb);
        LabelOBDPetlaOtwarta = new QLabel(petla);
        LabelOBDPetlaOtwarta->setObjectName("LabelOBDPetlaOtwarta");
        ShapeOBDPetlaOtwarta = new QLabel(petla);
        ShapeOBDPetlaOtwarta->setObjectName("ShapeOBDPetlaOtwarta");
        ShapeOBDPetlaOtwarta->setFixedSize(30, 16);
        ShapeOBDPetlaOtwarta->setAlignment(Qt::AlignCenter);
        ShapeOBDPetlaOtwarta->setFrameShape(QFrame::Box);
        uklPetli->addWidget(panel);
        uklPetli->addWidget(LabelOBDPetlaOtwarta, 1);
        uklPetli->addWidget(ShapeOBDPetlaOtwarta);
        dane->addWidget(petla, r, 0, 1, 5);
        KontrolkiOBD.push_back(LabelOBDPetlaOtwarta);
        KontrolkiPetli.push_back(LabelOBDPetlaOtwarta);
        KontrolkiPetli.push_back(ShapeOBDPetlaOtwarta);
    }
    // Only the caption column takes extra width.
    dane->setColumnStretch(1, 1);
    srodek->addWidget(GroupBoxDaneOBD);

    PanelStatus = new QFrame(PanelWithConstraints);
    PanelStatus->setObjectName("PanelStatus");
    PanelStatus->setFixedHeight(kWysokoscStatusu);
    auto* status = new QHBoxLayout(PanelStatus);
    status->setContentsMargins(2, 1, 2, 1);
    ShapeOBDNowaRamka = new QFrame(PanelStatus);
    ShapeOBDNowaRamka->setObjectName("ShapeOBDNowaRamka");
    ShapeOBDNowaRamka->setFixedSize(20, 20);
    ShapeOBDNowaRamka->setFrameShape(QFrame::Box);
    LabelStatus = new QLabel(PanelStatus);
    LabelStatus->setObjectName("LabelStatus");
    status->addWidget(ShapeOBDNowaRamka);
    status->addWidget(LabelStatus, 1);
    srodek->addWidget(PanelStatus);

    // The thirteen legends beside their check boxes.
    for (int i = 0; i < kLiczbaLegend; ++i) {
        const TWierszLegendy& w = TablicaLegend()[static_cast<size_t>(i)];
        // Each legend gets its name, kind, pattern and starting colour from the table row with the
        // same index.
        auto legenda = std::make_unique<TLegendaWykresu>();
        legenda->UstawNazwe(w.nazwa);
        legenda->UstawRodzaj(static_cast<int>(w.rodzaj));
        if (w.gesta) legenda->UstawWzorGesty();
        legenda->PodlaczDoFormularza(this);
        legenda->UstawKolorPoczatkowy(w.kolor);
        // The check box may be absent, in which case no tooltip is set.
        if (legenda->CheckBox()) legenda->CheckBox()->setToolTip(Q(_LANG("1910_H")));
        // legendy_ holds a plain pointer to every legend, whoever owns it.
        legendy_.push_back(legenda.get());
        // The panel of its check box owns it from now on.
        if (legenda->parent()) legenda.release();
        else wlasneLegendy_.push_back(std::move(legenda));
    }
    // The closed-loop marker shows in its legend's colour.
    legendy_[kLegendaPetli]->OnZmiana.Add(this, &TFormAutoAdaptacja::PoZmianieLegendyPetli);
}

// Returns the group box's fixed height for the given state.
int TFormAutoAdaptacja::WysokoscGrupyAdaptacji(const TStanAutoAdaptacji& s) const {
    // Whole rows and nothing below the last: collapsed, the OBD mode shows the controller's four
    // trims above the advanced button; expanded, every row the model has; the lambda mode every
    // row it has. A height fixed in advance cut a row under the button or left a band of nothing.
    const std::vector<QWidget*>& wiersze = s.panelQIV2 ? wierszeQIV2_ : s.strzalkaWGore ? wierszeOBD_ : wierszeTrymow_;
    int h = 0;
    for (const QWidget* w : wiersze)
        if (!w->isHidden()) h += WysokoscWUkladzie(w);
    if (!s.panelQIV2) h += WysokoscWUkladzie(panelButtonZaawansowane_);
    // The frame and the title, as the group box reserves them for itself, and its layout's margins.
    const QMargins ramka = GroupBoxAdaptacja->contentsMargins();
    const QMargins uklad = GroupBoxAdaptacja->layout()->contentsMargins();
    return h + ramka.top() + ramka.bottom() + uklad.top() + uklad.bottom();
}

// Adds the shown parts of the client area. The group contributes its current height, which
// PokazStan has just fixed, and the others contribute their constant heights. The extra 4 is the
// outer layout's margin of 2 at top and bottom. Example: 200 plus 203 plus 22 plus 46 plus 4 gives
// 475.
int TFormAutoAdaptacja::WysokoscKlienta() const {
    int h = 0;
    if (!GroupBoxAdaptacja->isHidden()) h += GroupBoxAdaptacja->height();
    if (!GroupBoxDaneOBD->isHidden()) h += kWysokoscDanychOBD;
    if (!PanelStatus->isHidden()) h += kWysokoscStatusu;
    return h + kWysokoscWyboru + 4;
}

// Applies one state to every widget. pokazany_ holds the last state applied, so an equal state
// returns at once. stosowanie_ is set for the whole run, which makes the mode handlers ignore
// clicks while they are being set.
void TFormAutoAdaptacja::PokazStan(const TStanAutoAdaptacji& s) {
    // Most refreshes change nothing here, and measuring the group box for its height is dear.
    if (pokazany_ == s) return;
    pokazany_ = s;
    stosowanie_ = true;
    CheckBoxAdaptacjaWlaczona->setChecked(s.adaptacjaWlaczona);
    RadioButtonAdaptacjaOBD->setEnabled(s.radioOBDAktywny);
    RadioButtonAdaptacjaQIV2->setEnabled(s.radioQIV2Aktywny);
    RadioButtonAdaptacjaOBD->setChecked(s.radioOBD);
    RadioButtonAdaptacjaQIV2->setChecked(s.radioQIV2);
    GroupBoxAdaptacja->setVisible(s.grupaAdaptacji);
    GroupBoxDaneOBD->setVisible(s.daneOBD);
    PanelStatus->setVisible(s.panelStatusu);
    PanelAdaptacjaOBD->setVisible(s.panelOBD);
    PanelAdaptacjaOBD->setEnabled(s.panelOBD);
    PanelAdaptacjaQIV2->setVisible(s.panelQIV2);
    PanelAdaptacjaQIV2->setEnabled(s.panelQIV2);
    ButtonZaawansowane->setArrowType(s.strzalkaWGore ? Qt::UpArrow : Qt::DownArrow);

    // The neutral colour is read from the current palette each time, which is why a palette change
    // in changeEvent leads back here.
    const QColor neutralny = palette().color(QPalette::Window);
    auto kolor = [&neutralny](int c) {
        // Two special values stand for the window colour and a light grey button background; any
        // other value is an int unpacked by Kolor.
        return c == kNeutralny ? neutralny : c == kTloPrzycisku ? QColor(240, 240, 240) : Kolor(c);
    };
    Wypelnij(ShapeOBDNowaRamka, kolor(s.kolorRamki));
    LabelStatus->setText(Q(s.status));
    Wypelnij(ShapeOBDPetlaOtwarta, kolor(s.kolorPetliOBD));
    ShapeOBDPetlaOtwarta->setText(Q(s.literaPetliOBD));
    LabelOBDPetlaOtwarta->setText(Q(s.napisPetliOBD));
    ShapeQIV2PetlaOtwarta->setVisible(s.petlaQIV2Widoczna);
    ShapeQIV2PetlaOtwarta->setText(Q(s.literaPetliQIV2));
    Wypelnij(ShapeQIV2PetlaOtwarta, kolor(s.kolorPetliQIV2));
    LabelSTFT_QIV2->setEnabled(!s.rozgrzewanie);
    ShapeQIV2PetlaOtwarta->setEnabled(!s.rozgrzewanie);
    LabelRozgrzewanieSilnika->setVisible(s.rozgrzewanie);
    Wypelnij(ShapeStanZebraniaMapy, kolor(s.kolorStanuMapy));
    LabelValueIOdchylkaQIV2->setText(Q(s.odchylka));

    panelProguOBD_->setVisible(s.progOBDWidoczny);
    // The threshold spin is rebound only when the state names a non-zero parameter that differs
    // from the one cached in its "parametr" property. SetVirtualZorv resets that property to 0, so
    // the first state after a model change always rebinds it.
    if (s.progOBDParametr && s.progOBDParametr != RxSpinEditProgWlaczeniaAdaptacjiOBD->property("parametr").toInt()) {
        RxSpinEditProgWlaczeniaAdaptacjiOBD->setProperty("parametr", s.progOBDParametr);
        RxSpinEditProgWlaczeniaAdaptacjiOBD->SetParameterNumber(s.progOBDParametr);
        RxSpinEditProgWlaczeniaAdaptacjiOBD->Initialize();
    }
    // The state's row list is indexed like kWierszeDostepne. An empty entry leaves its row as it
    // is, and a number with no row in wiersze_ is skipped.
    for (std::size_t i = 0; i < s.wiersze.size(); ++i) {
        if (!s.wiersze[i]) continue;
        const auto w = wiersze_.find(adaptacja::kWierszeDostepne[i]);
        if (w != wiersze_.end()) w->second->setVisible(*s.wiersze[i]);
    }
    // After the rows' visibility, which it depends on.
    GroupBoxAdaptacja->setFixedHeight(WysokoscGrupyAdaptacji(s));
    EditProgMieszankiSondyLambda->setEnabled(s.progMieszankiAktywny);
    // Enables or disables every OBD control at once. Loop controls are set only while OBD controls
    // are on; when they are off, those also listed in KontrolkiOBD end up disabled, and the rest
    // keep their last state.
    for (QWidget* w : KontrolkiOBD) w->setEnabled(s.kontrolkiOBD);
    if (s.kontrolkiOBD)
        for (QWidget* w : KontrolkiPetli) w->setEnabled(s.kontrolkiPetli);
    // Comes after the loop list, which also contains this spin, so its own rule overrides it:
    // enabled with progOBDAktywny unless OBD controls are on and the loop flag is off.
    RxSpinEditProgWlaczeniaAdaptacjiOBD->setEnabled(s.progOBDAktywny && (!s.kontrolkiOBD || s.kontrolkiPetli));
    for (size_t i = 0; i < legendy_.size(); ++i) legendy_[i]->SetEnabled(s.legendy[i]);

    if (s.widoczne != isVisible()) {
        if (s.widoczne)
            show();
        else
            hide();
    }
    // The width stays as it is; the height becomes the computed client height, capped at 1000,
    // before the frame is fitted to the screen.
    resize(width(), std::min(WysokoscKlienta(), kMaksKlienta));
    ZmiescNaEkranie();
    stosowanie_ = false;
}

// Keeps the whole frame within the screen's available area vertically. The height is cut by the
// amount the frame overhangs, because resize works on the client size while the frame includes the
// title bar. Example: a frame of 1100 fitted to 1040 shrinks the client area by 60.
void TFormAutoAdaptacja::ZmiescNaEkranie() {
    QScreen* ekran = screen();
    if (!ekran) return;
    const QRect ramka = frameGeometry();
    const QRect cel = ::ZmiescNaEkranie(ramka, ekran->availableGeometry());
    if (cel.height() < ramka.height()) resize(width(), height() - (ramka.height() - cel.height()));
    // A hidden window is placed when it is shown; moving it now would keep it from that.
    if (isVisible() && cel.topLeft() != ramka.topLeft()) move(cel.topLeft());
}

void TFormAutoAdaptacja::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Palette, font and style changes alter the colours and size hints PokazStan works from, and a
    // state change can restore a minimized window.
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::WindowStateChange:
            PokazStanOdNowa();
            break;
        default:
            break;
    }
}

// Moved or resized by the installer, the window is put back as before at the next refresh.
void TFormAutoAdaptacja::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    PokazStanOdNowa();
}

void TFormAutoAdaptacja::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PokazStanOdNowa();
}

void TFormAutoAdaptacja::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PokazStanOdNowa();
}

void TFormAutoAdaptacja::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    PokazStanOdNowa();
}

// Binds the form to a model, or to null. While playback is active (odtwarzanie_), the binding is
// left on the current model and only the texts and state are refreshed.
void TFormAutoAdaptacja::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    // Binding shows or hides the pack's rows, which the group box's height depends on.
    PokazStanOdNowa();
    if (!odtwarzanie_) {
        zrodlo_->SetVirtualZorv(model.get());
        zrodlo_->Initialize();
        model_ = std::move(model);
        // v2_ stays null for models of any other generation; UstawTeksty then shows no model name
        // in the group's title.
        v2_ = dynamic_cast<TZorv_v2*>(model_.get());
    }
    // Forces PokazStan to rebind the threshold spin to whatever parameter the new model's state
    // names.
    RxSpinEditProgWlaczeniaAdaptacjiOBD->setProperty("parametr", 0);
    // gui_ always gets model_, which is still the previous model when the rebinding above was
    // skipped.
    gui_->SetVirtualZorv(model_);
    UstawTeksty();
    // The group box's title, set only now, takes room above the rows.
    PokazStan(gui_->Stan());
}

// Sets every caption in the current language. It has to run after a model is bound, because the
// group's title includes the controller's model name when there is one.
void TFormAutoAdaptacja::UstawTeksty() {
    PokazStanOdNowa();
    ButtonPokarzBledyOBD->setText(Q(_LANG("1910_1")));
    BitBtnKasujAdaptacje->setText(Q(_LANG("1921")));
    const std::string bank = _LANG("1915_2");
    for (const auto& [label, klucz] : kapcjeBankow_) {
        // Every key stored in Zbuduj has exactly one '#'. Example: "1924#2" gives the base "1924"
        // and the digit "2", so the caption reads as the translated base, a space, the translated
        // bank word, then "2".
        const auto hash = klucz.find('#');
        const std::string baza = klucz.substr(0, hash);
        const std::string cyfra = klucz.substr(hash + 1);
        label->setText(Q(_LANG(baza) + " " + bank + cyfra));
        // Only the STFT and LTFT captions get a tooltip, built from the base key's "_H" text plus
        // the same bank suffix.
        if (baza == "1911" || baza == "1912") label->setToolTip(Q(_LANG(baza + "_H") + " " + bank + cyfra));
    }
    std::string nazwaModelu;
    if (v2_ && v2_->GetKontroler()) nazwaModelu = v2_->GetKontroler()->PobierzNazweModelu();
    GroupBoxAdaptacja->setTitle(Q(_LANG("1815") + " " + nazwaModelu));
    setWindowTitle(Q(_LANG("1800")));
    GroupBoxWybor->setTitle(Q(_LANG("1800")));
    CheckBoxAdaptacjaWlaczona->setText(Q(_LANG("1810")));
    RadioButtonAdaptacjaOBD->setText(Q(_LANG("1811")));
    RadioButtonAdaptacjaQIV2->setText(Q(_LANG("1812")));
    const char* podpowiedzi[] = {"1834", "1833", "1832", "1831"};
    // Button i gets the tooltip key at index i, so the keys run in the reverse order of the
    // buttons.
    for (size_t i = 0; i < ButtonAudio.size(); ++i) ButtonAudio[i]->setToolTip(Q(_LANG(podpowiedzi[i])));
    // Finds the four captions by the names etykieta gave them and fits each to its fixed width.
    for (QLabel* l : findChildren<QLabel*>()) {
        const QString n = l->objectName();
        if (n == "Label1922" || n == "Label1821" || n == "Label1941" || n == "Label1825") DopasujCaptionDoRozmiaru(l);
    }
}

// The source updates the bound controls first; gui_ then works out the state from the same
// refreshed data.
void TFormAutoAdaptacja::Process() {
    zrodlo_->Process();
    gui_->Process();
}

// Shows and restores the window even when it is already open or minimized, fits it to the screen
// and brings it to the front.
void TFormAutoAdaptacja::Pokaz() {
    const bool byloWidoczne = isVisible();
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    ZmiescNaEkranie();
    raise();
    // The window the user asked for takes the keyboard, never from another application. One
    // shown anew gets it from the window manager as it is mapped; asked for here, it would be
    // taken only then, from whatever window showed meanwhile.
    if (byloWidoczne && QGuiApplication::applicationState() == Qt::ApplicationActive) activateWindow();
}

void TFormAutoAdaptacja::SetLanguageFileName(const std::string& plik) {
    // The OBD error callback is told first, then the form's own translator takes the new file.
    if (JezykBledowOBD) JezykBledowOBD(plik);
    LangTranslator.SetLanguageFileName(plik);
    PokazStanOdNowa();
    // Every range separator gets the same text, chosen by the file name.
    const QString separator = Q(SeparatorZakresu(plik));
    for (QLabel* s : SeparatoryZakresu) s->setText(separator);
}

void TFormAutoAdaptacja::ButtonPokarzBledyOBDClick() {
    if (PokazBledyOBD) PokazBledyOBD();
}

// Asks a yes or no question with No as the default. Only a Yes answer, with a v4 model that
// provides the packet, sends the request to clear the adaptation; anything else does nothing.
void TFormAutoAdaptacja::BitBtnKasujAdaptacjeClick() {
    const int odpowiedz = GetDialogBox()->Show(TDialogBox::mkQuestion, _LANG("1921_1"),
                                               platform::MB_YESNO | kDomyslnieNie);
    if (odpowiedz != platform::IDYES) return;
    auto* v4 = dynamic_cast<TZorv_v4*>(model_.get());
    if (!v4) return;
    if (TVZTransmissionCombinedPacket_v2* pakiet = v4->Pakiet(PakietV4::Pak_KasujAdaptacje)) pakiet->Send();
}

void TFormAutoAdaptacja::OdtworzDzwiek(EDzwiekAdaptacji dzwiek) {
    if (odtwarzacz_) odtwarzacz_->Odtworz(dzwiek);
}

// Fits a caption to a fixed 280 by 16 box, trying 10 point and then 8 point. Example: a text 300
// pixels wide at 10 point and about 240 at 8 point stays in the box at 8 point. Only a text that
// is still 281 pixels or more loses the fixed size and takes its own.
void TFormAutoAdaptacja::DopasujCaptionDoRozmiaru(QLabel* label) {
    label->setWordWrap(false);
    QFont f = label->font();
    f.setPointSize(10);
    label->setFont(f);
    label->setFixedSize(280, 16);
    if (QFontMetrics(f).horizontalAdvance(label->text()) >= 281) {
        f.setPointSize(8);
        label->setFont(f);
        // Still too long: the label takes the width its text needs.
        if (QFontMetrics(f).horizontalAdvance(label->text()) >= 281) {
            label->setMinimumSize(0, 0);
            label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            label->adjustSize();
        }
    }
}

// Binds the playback model when the callback gives one, and otherwise the current model again. The
// flag is cleared first so that SetVirtualZorv does rebind. It is set afterwards, which freezes
// the binding for the rest of playback and makes cursor moves trigger a refresh.
void TFormAutoAdaptacja::PoOtwarciuPliku() {
    gui_->PoOtwarciuPliku();
    std::shared_ptr<TAVirtualZorv> odtwarzanie = ModelOdtwarzania ? ModelOdtwarzania() : nullptr;
    odtwarzanie_ = false;
    SetVirtualZorv(odtwarzanie ? odtwarzanie : model_);
    Process();
    gui_->AktualizujTryb();
    odtwarzanie_ = true;
}

void TFormAutoAdaptacja::PoDanychAdaptacji() { gui_->PoDanychAdaptacji(); }

// Leaves playback and binds the live model from the callback, or null without one. A bound model
// has its parameters refreshed before the single Process call.
void TFormAutoAdaptacja::PoZamknieciuPliku() {
    gui_->PoZamknieciuPliku();
    odtwarzanie_ = false;
    SetVirtualZorv(ModelBiezacy ? ModelBiezacy() : nullptr);
    gui_->PoZamknieciuPliku();
    if (model_) model_->RefreshParameters();
    Process();
}

void TFormAutoAdaptacja::PoZmianieLegendyPetli() {
    // Hands the loop legend's new colour to gui_, which uses it for the closed-loop marker.
    gui_->UstawKolorLegendyPetli(legendy_[kLegendaPetli]->PobierzKolor());
}

void TFormAutoAdaptacja::PoZmianieKursora() {
    // Cursor moves matter only during playback, where the data shown depends on the cursor's
    // position.
    if (odtwarzanie_) Process();
}

// Without both a saved Left and a saved Top, the window is centred on its screen; otherwise the
// saved values are used.
void TFormAutoAdaptacja::WczytajUstawienia(const platform::TIniFile& ini) {
    const bool miejsce = ini.ReadString(kSekcja, "Left", "").size() && ini.ReadString(kSekcja, "Top", "").size();
    int left = x(), top = y();
    if (!miejsce && screen()) {
        const QRect ekran = screen()->availableGeometry();
        left = ekran.x() + (ekran.width() - width()) / 2;
        top = ekran.y() + (ekran.height() - height()) / 2;
    }
    left = ini.ReadInteger(kSekcja, "Left", left);
    top = ini.ReadInteger(kSekcja, "Top", top);
    // Saved sizes are capped at 1000, and the same cap is the default when a key is missing.
    const int szerokosc = std::min(ini.ReadInteger(kSekcja, "ClientWidth", kMaksKlienta), kMaksKlienta);
    const int wysokosc = std::min(ini.ReadInteger(kSekcja, "ClientHeight", kMaksKlienta), kMaksKlienta);
    PokazStanOdNowa();
    move(left, top);
    // The client panel's width limits bound the requested width.
    resize(std::clamp(szerokosc, 165 + 4, kSzerokosc + 4), wysokosc);
    // The saved height serves only until this line: the height is recomputed from the groups
    // shown, as PokazStan does.
    resize(width(), std::min(WysokoscKlienta(), kMaksKlienta));
    ZmiescNaEkranie();
    for (TLegendaWykresu* l : legendy_) l->WczytajUstawienia(kSekcja, ini);
}

// Writes the position and size. A left edge beyond the main window's width, when that width is
// known, is pulled back so the form ends at that edge; for example, 2500 with a main window 1920
// wide and a form 300 wide becomes 1620. A negative result is stored as 0.
void TFormAutoAdaptacja::ZapiszUstawienia(platform::TIniFile& ini) {
    int left = x();
    const int glowne = SzerokoscOknaGlownego ? SzerokoscOknaGlownego() : 0;
    if (glowne > 0 && left > glowne) left = glowne - width();
    left = std::max(left, 0);
    ini.WriteInteger(kSekcja, "Left", left);
    ini.WriteInteger(kSekcja, "Top", y());
    ini.WriteInteger(kSekcja, "Width", width());
    ini.WriteInteger(kSekcja, "Height", height());
    // The size is read back from these two; without them the window never kept its size.
    ini.WriteInteger(kSekcja, "ClientWidth", width());
    ini.WriteInteger(kSekcja, "ClientHeight", height());
    for (TLegendaWykresu* l : legendy_) l->ZapiszUstawienia(kSekcja, ini);
}
