/*
 * Builds the three-page parameter tab from static tables of groups and rows in ZakladkaParametrow,
 * then hands the named controls to a TGuiFrameParametry that holds the tab's logic. The
 * constructor builds every page once and binds each control to one shared virtual controller
 * source and one language translator. SetVirtualZorv looks the controls up by the object names set
 * during the build and gives them to the gui. It then binds the model to the source, rearranges
 * list rows, and shows or hides rows and groups according to the parameters the model offers,
 * before setting the translated tab captions. Process then drives the source and the gui on each
 * cycle.
 */
#include "views/qt/FrameTabParametry.h"

#include <QBoxLayout>
#include <algorithm>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QStackedLayout>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvComboBox_2wer.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvLabel.h"
#include "controls/qt/QOZorvRXSpinEdit.h"
#include "core/AVirtualZorv.h"
#include "views/qt/GuiFrameParametry.h"

namespace Z = ZakladkaParametrow;

namespace {

constexpr int kMinSzerokosc = 620;
constexpr int kMinWysokosc = 477;
constexpr int kPasekPrzyciskow = 48;
constexpr int kSzerokoscEdycji = 90;
constexpr int kSzerokoscListy = 150;
constexpr int kSzerokoscJednostki = 40;
constexpr int kSzerokoscKolumny = 345;
constexpr int kSzerokoscSuwaka = 260;
// Step used by the spin edits for Page Up and Page Down.
constexpr double kPageUpDown = 10;
constexpr int kRozwijaneTypy = 16;
constexpr int kRozwijaneCzujniki = 20;

// The closed injector list: an unlisted type shows the mark, navy on white, instead of an item.
class TComboBoxRodzajWtr : public TQOZorvComboBox_2wer {
public:
    using TQOZorvComboBox_2wer::TQOZorvComboBox_2wer;
    // Set in PrzekazKontrolki from the gui. A value means that text is painted in the edit field
    // instead of the current item; nullopt means normal painting.
    std::function<std::optional<QString>()> Oznaczenie;
    // The mark's text in the current language, whether or not it is shown.
    std::function<QString()> TekstOznaczenia;

protected:
    // Appends the mark's text to the field texts whenever the callback is set, even while the mark
    // is not shown.
    QStringList TekstyPola() const override {
        QStringList teksty = TQOZorvComboBox_2wer::TekstyPola();
        if (TekstOznaczenia) teksty << TekstOznaczenia();
        return teksty;
    }
    void paintEvent(QPaintEvent* event) override {
        const std::optional<QString> znak = Oznaczenie ? Oznaczenie() : std::nullopt;
        if (!znak) {
            TQOZorvComboBox_2wer::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox opcje;
        initStyleOption(&opcje);
        // Clears the item text so the style draws only the frame and the arrow. The field is then
        // blanked white and the mark is written over it.
        opcje.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, opcje);
        const QRect pole = style()->subControlRect(QStyle::CC_ComboBox, &opcje, QStyle::SC_ComboBoxEditField, this);
        painter.fillRect(pole, Qt::white);
        painter.setPen(QColor(0x00, 0x00, 0x80));
        // Drawn one pixel lower, top-aligned, on a single line.
        painter.drawText(pole.adjusted(0, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, *znak);
    }
};

// The room above a group's first row counts from the group's top edge; the group box keeps
// its caption's own room in its contents margins, so the layout adds only the rest.
void UstawNaglowek(QWidget* grupa) {
    // The naglowek property is set in ZbudujStrone: 24 for a captioned box, the sensor constant
    // for GroupBoxSensors, and 0 for an uncaptioned widget.
    const int naglowek = grupa->property("naglowek").toInt();
    const QMargins wlasne = grupa->contentsMargins();
    // For example, naglowek 24 with box margins of 18 on top and 2 at the bottom gives a top
    // margin of 4. The result is clamped at 0, and a widget with no caption gets 0.
    const int gora = naglowek > 0 ? std::max(0, naglowek - wlasne.top() - wlasne.bottom()) : 0;
    // Called at build time and again in SetVirtualZorv, so it recomputes from whatever margins the
    // box has at that moment.
    grupa->layout()->setContentsMargins(4, gora, 4, 0);
}

// A list too wide to stand beside its label in its group goes under it, the row twice as high.
void UlozWierszListy(QWidget* panel, int wysokosc) {
    auto* rzad = qobject_cast<QBoxLayout*>(panel->layout());
    auto* etykieta = panel->findChild<QLabel*>();
    auto* lista = panel->findChild<TQOZorvComboBox_2wer*>();
    QWidget* grupa = panel->parentWidget();
    // Leaves the row untouched if any piece is missing: the box layout, the label, the list, the
    // parent group or the group's layout.
    if (!rzad || !etykieta || !lista || !grupa || !grupa->layout()) return;
    const QMargins ramka = grupa->contentsMargins();
    const QMargins uklad = grupa->layout()->contentsMargins();
    // The room is the 345-pixel column minus the group's frame margins and layout margins on both
    // sides. For example, margins of 2+2 and 4+4 leave 333 pixels.
    const int miejsce = kSzerokoscKolumny - ramka.left() - ramka.right() - uklad.left() - uklad.right();
    const bool obok = etykieta->minimumSizeHint().width() + rzad->spacing() + lista->minimumWidth() <= miejsce;
    rzad->setDirection(obok ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // The label takes the row's spare width; stretched upright it would ask the column for height.
    rzad->setStretchFactor(etykieta, obok ? 1 : 0);
    // When the list sits under its label, it is pushed to the right edge.
    rzad->setAlignment(lista, obok ? Qt::Alignment() : Qt::AlignRight);
    panel->setFixedHeight(obok ? wysokosc : 2 * wysokosc);
}

QLabel* EtykietaZwykla(const QString& tekst, QWidget* rodzic) {
    auto* l = new QLabel(tekst, rodzic);
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace

TFrameTabParametry::TFrameTabParametry(QWidget* parent, TAUslugiZakladkiParametrow& uslugi)
    : QWidget(parent), uslugi_(uslugi) {
    QOVirtualZorvSource1 = new TQOVirtualZorvSource(this);
    // Adds itself to the parent's layout only if the parent has one.
    if (parent && parent->layout()) parent->layout()->addWidget(this);
    setMinimumSize(kMinSzerokosc, kMinWysokosc);
    Zbuduj();
    PageControl1->setCurrentWidget(TabParametrySamochodu);
    // The new gui is stored through GuiFrameParametry() and also kept in gui_, which
    // PrzekazKontrolki, SetVirtualZorv and Process use.
    GuiFrameParametry() = std::make_shared<TGuiFrameParametry>(&uslugi_);
    gui_ = GuiFrameParametry();
}

TFrameTabParametry::~TFrameTabParametry() = default;

// The colour depends only on the page index. Any index past 1 is black.
QColor TFrameTabParametry::KolorZakladki(int strona) {
    switch (strona) {
        case 0: return QColor(0x00, 0x00, 0x80);  // navy
        case 1: return QColor(0x00, 0x80, 0x00);  // green
        default: return QColor(0x00, 0x00, 0x00);
    }
}

void TFrameTabParametry::Zbuduj() {
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    uklad->addWidget(PageControl1);
    TabParametrySamochodu = ZbudujStrone(Z::EStrona::Samochod);
    TabParametrySamochodu->setObjectName("TabParametrySamochodu");
    TabUstSterownikaGazu = ZbudujStrone(Z::EStrona::SterownikGazu);
    TabUstSterownikaGazu->setObjectName("TabUstSterownikaGazu");
    TabZaawansowane = ZbudujStrone(Z::EStrona::Zaawansowane);
    TabZaawansowane->setObjectName("TabZaawansowane");
    for (int i = 0; i < PageControl1->count(); ++i) PageControl1->tabBar()->setTabTextColor(i, KolorZakladki(i));
}

QWidget* TFrameTabParametry::ZbudujStrone(Z::EStrona strona) {
    auto* strona_ = new QWidget;
    PageControl1->addTab(strona_, QString());
    auto* pionowy = new QVBoxLayout(strona_);
    pionowy->setContentsMargins(4, 4, 4, 0);
    auto* kolumny = new QHBoxLayout;
    // The columns take all the spare height, so the button bar stays at the foot of the page.
    pionowy->addLayout(kolumny, 1);
    std::array<QVBoxLayout*, 3> kolumna{};
    for (auto& k : kolumna) {
        k = new QVBoxLayout;
        k->setSpacing(4);
        kolumny->addLayout(k);
    }
    // The trailing stretch keeps the columns packed to the left.
    kolumny->addStretch();
    // Marks which of the three columns received a group. Only those columns get the width-holding
    // widget below.
    std::array<bool, 3> zajeta{};

    for (const Z::TGrupa& g : Z::Grupy()) {
        if (g.strona != strona) continue;
        QWidget* grupa = nullptr;
        int naglowek = 0;
        // Groups with a caption key become captioned boxes; groups without one become plain
        // widgets with no header room.
        if (g.klucz) {
            auto* box = new TQOZorvGroupBox(strona_);
            box->SetVirtualZorvSource(QOVirtualZorvSource1);
            box->SetLang(&LangTranslator);
            box->SetCaptionTranslate(g.klucz);
            if (g.podpowiedz) box->SetHintTranslate(g.podpowiedz);
            grupa = box;
            naglowek = std::string(g.nazwa) == "GroupBoxSensors" ? Z::kNaglowekCzujnikow : 24;
        } else {
            grupa = new QWidget(strona_);
        }
        grupa->setObjectName(g.nazwa);
        grupa->setFixedWidth(kSzerokoscKolumny);
        grupa->setProperty("naglowek", naglowek);
        auto* wiersze = new QVBoxLayout(grupa);
        // Must run after the layout is created, because UstawNaglowek sets that layout's margins.
        UstawNaglowek(grupa);
        wiersze->setSpacing(0);
        wiersze->setAlignment(Qt::AlignTop);
        for (const Z::TWiersz& w : Z::Wiersze())
            if (g.nazwa == std::string(w.grupa)) ZbudujWiersz(grupa, w);
        kolumna[static_cast<std::size_t>(g.kolumna)]->addWidget(grupa);
        zajeta[static_cast<std::size_t>(g.kolumna)] = true;
    }
    // A column keeps its width and its spacing while all its groups are hidden, so the next one
    // stays in place: a spacer would be taken for an empty column, without the spacing.
    for (std::size_t k = 0; k < kolumna.size(); ++k) {
        // The stretch goes first, so the zero-height width holder sits at the column's foot.
        kolumna[k]->addStretch();
        if (!zajeta[k]) continue;
        auto* miara = new QWidget(strona_);
        // Zero height but a fixed width of 345 pixels, so the column keeps its width when all its
        // groups are hidden.
        miara->setFixedSize(kSzerokoscKolumny, 0);
        kolumna[k]->addWidget(miara);
    }

    // The same three buttons at the foot of every page.
    auto* pasek = new QWidget(strona_);
    pasek->setFixedHeight(kPasekPrzyciskow);
    auto* przyciski = new QHBoxLayout(pasek);
    // The name suffix is the page's enum value plus 1. PrzekazKontrolki looks the buttons up with
    // suffixes 1 to 3.
    const int i = static_cast<int>(strona) + 1;
    const struct {
        const char* nazwa;
        const char* klucz;
    } kPrzyciski[] = {{"ButtonOdczytUstawien_", "90"}, {"ButtonZapisUstawien_", "91"}, {"ButtonUstawieniaFabryczne_", "92"}};
    for (const auto& p : kPrzyciski) {
        auto* b = new TQOZorvBitBtn(pasek);
        b->setObjectName(QString(p.nazwa) + QString::number(i));
        b->SetVirtualZorvSource(QOVirtualZorvSource1);
        b->SetLang(&LangTranslator);
        b->SetCaptionTranslate(p.klucz);
        // The hint key is the caption key followed by "_H".
        b->SetHintTranslate(std::string(p.klucz) + "_H");
        przyciski->addWidget(b);
    }
    przyciski->addStretch();
    pionowy->addWidget(pasek);
    return strona_;
}

void TFrameTabParametry::ZbudujWiersz(QWidget* grupa, const Z::TWiersz& w) {
    // Each table row becomes a fixed-height panel with a horizontal layout; the row's kind decides
    // what goes into it.
    auto* panel = new TQOZorvPanel(grupa);
    panel->setObjectName(w.panel);
    panel->setFrameShape(QFrame::NoFrame);
    panel->SetVirtualZorvSource(QOVirtualZorvSource1);
    panel->SetLang(&LangTranslator);
    // These rows hide themselves through the panel's rule when the parameter is missing. Other
    // visibility rules are applied in SetVirtualZorv.
    if (w.widocznosc == Z::EWidocznosc::UkryjBezParametru) {
        panel->Regula().vzHideIfParamNotAvaible = true;
        panel->SetParameterNumber(w.parametr);
    }
    panel->setFixedHeight(w.wysokosc);
    grupa->layout()->addWidget(panel);
    auto* rzad = new QHBoxLayout(panel);
    rzad->setContentsMargins(0, 0, 0, 0);
    rzad->setSpacing(4);
    // One hint key is shared by the row's label and its edit and list controls; a check box row
    // gets it only when the key is not empty.
    const std::string podpowiedz = Z::KluczPodpowiedzi(w);

    const auto etykieta = [&](const char* klucz) {
        auto* l = new TQOZorvLabel(panel);
        l->SetVirtualZorvSource(QOVirtualZorvSource1);
        l->SetLang(&LangTranslator);
        l->SetCaptionTranslate(klucz);
        l->SetHintTranslate(podpowiedz);
        // The label takes the spare width, pushing the controls to the right.
        rzad->addWidget(l, 1);
        return l;
    };
    const auto liczba = [&](const char* nazwa, int parametr, QWidget* rodzic) {
        auto* e = new TQOZorvRXSpinEdit(rodzic);
        if (nazwa) e->setObjectName(nazwa);
        e->setFixedWidth(kSzerokoscEdycji);
        e->SetLang(&LangTranslator);
        e->SetHintTranslate(podpowiedz);
        e->setDecimals(w.dziesietne);
        e->SetPageUpDownIncrement(kPageUpDown);
        // The step and the maximum are applied only when positive, so a 0 in the table keeps the
        // control's defaults.
        if (w.krok > 0) e->SetIncrement(w.krok);
        if (w.maks > 0) e->SetMaxValue(w.maks);
        // Without typing the value changes only by the buttons and keys.
        if (auto* pole = e->findChild<QLineEdit*>()) pole->setReadOnly(!w.wpisywanie);
        // A parameter of 0 leaves the edit unbound from the source. LiczbaLogiki and PoleILiczba
        // rows pass 0.
        if (parametr > 0) {
            e->SetVirtualZorvSource(QOVirtualZorvSource1);
            e->SetIncrementByZorv(w.krokWgParametru);
            e->SetParameterNumber(parametr);
        }
        return e;
    };
    const auto lista = [&](const char* nazwa, int parametr, QWidget* rodzic) {
        // Only the PanelRodzajWtr row gets the marking combo box. PrzekazKontrolki finds it again
        // with dynamic_cast.
        const bool rodzajWtr = std::string(w.panel) == "PanelRodzajWtr";
        TQOZorvComboBox_2wer* c = rodzajWtr ? new TComboBoxRodzajWtr(rodzic) : new TQOZorvComboBox_2wer(rodzic);
        if (nazwa) c->setObjectName(nazwa);
        // The injector types are many and listed by name; the sensors' lists are long too.
        if (rodzajWtr) {
            c->SetSorted(true);
            c->setMaxVisibleItems(kRozwijaneTypy);
        } else if (std::string(w.grupa) == "GroupBoxSensors") {
            c->setMaxVisibleItems(kRozwijaneCzujniki);
        }
        c->SetWidth(kSzerokoscListy);
        // A fixed policy keeps the 150-pixel width that UlozWierszListy counts on when it measures
        // the row.
        c->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        c->SetVirtualZorvSource(QOVirtualZorvSource1);
        c->SetLang(&LangTranslator);
        c->SetHintTranslate(podpowiedz);
        c->SetParameterNumber(parametr);
        return c;
    };
    const auto jednostka = [&] {
        if (!w.jednostka) return;
        // A unit starting with '[' is shown as literal text; any other unit is used as a
        // translation key.
        if (w.jednostka[0] == '[') {
            rzad->addWidget(EtykietaZwykla(w.jednostka, panel));
        } else {
            auto* l = new TQOZorvLabel(panel);
            l->SetVirtualZorvSource(QOVirtualZorvSource1);
            l->SetLang(&LangTranslator);
            l->SetCaptionTranslate(w.jednostka);
            rzad->addWidget(l);
        }
    };
    const auto odstepJednostki = [&] {
        // A row without a unit gets 40 pixels of space instead.
        if (!w.jednostka) rzad->addSpacing(kSzerokoscJednostki);
    };

    switch (w.rodzaj) {
        case Z::ERodzaj::Lista:
            etykieta(w.klucz);
            rzad->addWidget(lista(w.nazwa, w.parametr, panel));
            break;
        case Z::ERodzaj::Pole: {
            auto* box = new TQOZorvCheckBox(panel);
            if (w.nazwa) box->setObjectName(w.nazwa);
            box->SetVirtualZorvSource(QOVirtualZorvSource1);
            box->SetLang(&LangTranslator);
            box->SetCaptionTranslate(w.klucz);
            if (!podpowiedz.empty()) box->SetHintTranslate(podpowiedz);
            box->SetOnValue(w.wartoscWlaczona);
            // The off value is 1 when the on value is 0, and 0 otherwise. For example, on 2 gives
            // off 0.
            box->SetOffValue(w.wartoscWlaczona == 0.0 ? 1.0 : 0.0);
            box->SetParameterNumber(w.parametr);
            rzad->addWidget(box, 1);
            break;
        }
        case Z::ERodzaj::Radio: {
            auto* radio = new TQOZorvRadioButton(panel);
            radio->SetVirtualZorvSource(QOVirtualZorvSource1);
            radio->SetLang(&LangTranslator);
            radio->SetCaptionTranslate(w.klucz);
            radio->SetOnValue(w.wartoscWlaczona);
            radio->SetOffValue(w.wartoscWlaczona == 0.0 ? 1.0 : 0.0);
            radio->SetParameterNumber(w.parametr);
            rzad->addWidget(radio, 1);
            break;
        }
        case Z::ERodzaj::Liczba:
        case Z::ERodzaj::LiczbaLogiki:
            etykieta(w.klucz);
            rzad->addWidget(liczba(w.nazwa, w.rodzaj == Z::ERodzaj::Liczba ? w.parametr : 0, panel));
            jednostka();
            odstepJednostki();
            break;
        case Z::ERodzaj::PoleILiczba: {
            // A plain check box bound to no parameter, under the row's second name.
            auto* box = new QCheckBox(panel);
            box->setObjectName(w.nazwa2);
            rzad->addWidget(box);
            etykieta(w.klucz);
            rzad->addWidget(liczba(w.nazwa, 0, panel));
            jednostka();
            odstepJednostki();
            break;
        }
        case Z::ERodzaj::Wartosc:
        case Z::ERodzaj::WartoscIPrzycisk: {
            etykieta(w.klucz);
            auto* v = new TQOZorvLabelValue(panel);
            v->SetVirtualZorvSource(QOVirtualZorvSource1);
            v->SetLang(&LangTranslator);
            v->SetFloatFormat("0;-0;0");
            v->SetParameterNumber(w.parametr);
            rzad->addWidget(v);
            if (w.rodzaj == Z::ERodzaj::WartoscIPrzycisk) {
                auto* b = new TQOZorvBitBtn(panel);
                b->setObjectName(w.nazwa2);
                b->SetVirtualZorvSource(QOVirtualZorvSource1);
                b->SetLang(&LangTranslator);
                b->SetCaptionTranslate(w.klucz2);
                rzad->addWidget(b);
            }
            break;
        }
        case Z::ERodzaj::Przycisk: {
            auto* b = new TQOZorvBitBtn(panel);
            b->setObjectName(w.nazwa);
            b->SetVirtualZorvSource(QOVirtualZorvSource1);
            b->SetLang(&LangTranslator);
            b->SetCaptionTranslate(w.klucz);
            rzad->addWidget(b, 1);
            break;
        }
        case Z::ERodzaj::Etykieta:
            etykieta(w.klucz);
            break;
        case Z::ERodzaj::SygnalObrotow: {
            etykieta(w.klucz);
            // Both controls in one place; each shows while its parameter is there.
            auto* miejsce = new QWidget(panel);
            miejsce->setObjectName("MiejsceSygnaluObrotow");
            miejsce->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            auto* stos = new QStackedLayout(miejsce);
            // StackAll shows both controls on top of each other. SetVirtualZorv decides which of
            // them is visible.
            stos->setStackingMode(QStackedLayout::StackAll);
            stos->setContentsMargins(0, 0, 0, 0);
            stos->addWidget(lista(w.nazwa, w.parametr, miejsce));
            TQOZorvRXSpinEdit* e = liczba(w.nazwa2, w.parametr2, miejsce);
            // As wide as the list beside it, which grows to its longest text.
            e->setMinimumWidth(kSzerokoscListy);
            // No upper limit, so the edit can grow along with the list.
            e->setMaximumWidth(QWIDGETSIZE_MAX);
            stos->addWidget(e);
            rzad->addWidget(miejsce);
            jednostka();
            break;
        }
        case Z::ERodzaj::Suwak: {
            // Laid out by the logic once a model with the parameter arrives.
            panel->setFixedHeight(0);
            panel->hide();
            // The logic's positions count from under the caption; the group grows to hold them.
            auto* box = new TGroupBoxObszaru(grupa);
            box->setObjectName("AccelEnleanment_GroupBox");
            box->setFixedWidth(kSzerokoscSuwaka);
            box->setMinimumHeight(w.wysokosc);
            box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            grupa->layout()->addWidget(box);
            QWidget* obszar = box->Obszar();
            (new QCheckBox(obszar))->setObjectName("AccelEnleanment_CheckBox");
            EtykietaZwykla(QString(), obszar)->setObjectName("AccelEnleanment_MinLabel");
            EtykietaZwykla(QString(), obszar)->setObjectName("AccelEnleanment_MaxLabel");
            (new QSlider(Qt::Horizontal, obszar))->setObjectName("AccelEnleanment_TrackBar");
            break;
        }
    }
}

template <class T>
T* TFrameTabParametry::Kontrolka(const char* nazwa) const {
    // Searches all descendants by object name and returns null when nothing matches.
    return findChild<T*>(nazwa);
}

void TFrameTabParametry::UstawOkna(QWidget* ustawieniaLED, QWidget* korekcjeWtr) {
    // PrzekazKontrolki copies both windows into the gui, so call this before SetVirtualZorv.
    oknoLED_ = ustawieniaLED;
    oknoKorekcji_ = korekcjeWtr;
}

void TFrameTabParametry::PrzekazKontrolki() {
    // Any lookup below gives null when that row was not built, so the gui receives null for it.
    TGuiFrameParametry& g = *gui_;
    g.ComboBoxLambdaType = Kontrolka<TQOZorvComboBox_2wer>("ComboBoxLambdaType");
    g.ComboBoxRodzajWtr = Kontrolka<TQOZorvComboBox_2wer>("ComboBoxRodzajWtr");
    g.CheckBoxOproznianieCisnienia = Kontrolka<QCheckBox>("CheckBoxOproznianieCisnienia");
    g.RXSpinEditOproznianieCisnienia_Prog = Kontrolka<TQOZorvRXSpinEdit>("RXSpinEditOproznianieCisnienia_Prog");
    g.RXSpinEditOproznianieCisnienia_Intensywnosc =
        Kontrolka<TQOZorvRXSpinEdit>("RXSpinEditOproznianieCisnienia_Intensywnosc");
    g.CheckBoxDopuszczalneUruchomieniaAwaryjne = Kontrolka<QCheckBox>("CheckBoxDopuszczalneUruchomieniaAwaryjne");
    g.RXSpinEditDopuszczalneUruchomieniaAwaryjne =
        Kontrolka<TQOZorvRXSpinEdit>("RXSpinEditDopuszczalneUruchomieniaAwaryjne");
    g.PanelLiczbaCylNaCewke = Kontrolka<QWidget>("PanelLiczbaCylNaCewke");
    g.PanelLiczbaImpulsowNaObrot = Kontrolka<QWidget>("PanelLiczbaImpulsowNaObrot");
    g.CheckBoxZubozanie = Kontrolka<QCheckBox>("CheckBoxZubozanie");
    g.CheckBoxZubozanie_ProgTempRed = Kontrolka<QCheckBox>("CheckBoxZubozanie_ProgTempRed");
    g.RXSpinEditZubozanie_MaxCzasWtr = Kontrolka<TQOZorvRXSpinEdit>("RXSpinEditZubozanie_MaxCzasWtr");
    g.RXSpinEditZubozanie_ProgTempRed = Kontrolka<TQOZorvRXSpinEdit>("RXSpinEditZubozanie_ProgTempRed");
    g.RXSpinEditZubozanie_MaxObroty = Kontrolka<TQOZorvRXSpinEdit>("RXSpinEditZubozanie_MaxObroty");
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        g.ButtonOdczytUstawien_[static_cast<std::size_t>(i)] = findChild<QAbstractButton*>("ButtonOdczytUstawien_" + n);
        g.ButtonZapisUstawien_[static_cast<std::size_t>(i)] = findChild<QAbstractButton*>("ButtonZapisUstawien_" + n);
        g.ButtonUstawieniaFabryczne_[static_cast<std::size_t>(i)] =
            findChild<QAbstractButton*>("ButtonUstawieniaFabryczne_" + n);
    }
    g.ButtonKasujWykonaneUruchAwaryjne = Kontrolka<QAbstractButton>("ButtonKasujWykonaneUruchAwaryjne");
    g.ButtonWskaznikPoziomuGazu = Kontrolka<QAbstractButton>("ButtonWskaznikPoziomuGazu");
    g.ButtonKorekcjeWtr = Kontrolka<QAbstractButton>("ButtonKorekcjeWtr");
    const char* naGaz[] = {"SpinEditNaGazTemp", "SpinEditNaGazProg", "SpinEditNaGazCzas", "SpinEditNaGazPrzelaczanie"};
    const char* naBenz[] = {"SpinEditNaBenzTemp", "SpinEditNaBenzMinObroty", "SpinEditNaBenzMaxObroty",
                            "SpinEditNaBenzObciazenie"};
    for (std::size_t i = 0; i < 4; ++i) {
        g.SpinEditNaGaz[i] = Kontrolka<QWidget>(naGaz[i]);
        g.SpinEditNaBenz[i] = Kontrolka<QWidget>(naBenz[i]);
    }
    g.CheckBoxNaGazCieplyStart = Kontrolka<QWidget>("CheckBoxNaGazCieplyStart");
    g.CheckBoxNaBenzPrzyPierwszym = Kontrolka<QWidget>("CheckBoxNaBenzPrzyPierwszym");
    g.AccelEnleanment_GroupBox = Kontrolka<QGroupBox>("AccelEnleanment_GroupBox");
    g.AccelEnleanment_CheckBox = Kontrolka<QCheckBox>("AccelEnleanment_CheckBox");
    g.AccelEnleanment_MinLabel = Kontrolka<QLabel>("AccelEnleanment_MinLabel");
    g.AccelEnleanment_MaxLabel = Kontrolka<QLabel>("AccelEnleanment_MaxLabel");
    g.AccelEnleanment_TrackBar = Kontrolka<QSlider>("AccelEnleanment_TrackBar");
    g.OknoUstawieniaLED = oknoLED_;
    g.OknoKorekcjiWtr = oknoKorekcji_;
    // The mark callback holds gui_ by shared pointer, so the gui stays alive as long as the combo
    // box keeps the callback. The text callback captures this.
    if (auto* combo = dynamic_cast<TComboBoxRodzajWtr*>(g.ComboBoxRodzajWtr.data())) {
        combo->Oznaczenie = [g = gui_] { return g->OznaczenieNieznanegoTypu(); };
        combo->TekstOznaczenia = [this] { return JakoTekst(uslugi_.Tekst("61_V1")); };
    }
}

void TFrameTabParametry::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    // Runs on every SetVirtualZorv, so the gui gets its controls before it gets the model.
    PrzekazKontrolki();
    gui_->UstawUslugi(&uslugi_);
    gui_->SetVirtualZorv(model);
    model_ = std::move(model);
    TAVirtualZorv* m = model_.get();
    QOVirtualZorvSource1->SetVirtualZorv(m);
    // Initialized only after the model is set on the source.
    QOVirtualZorvSource1->Initialize();
    // With no model, every parameter counts as unavailable, so rows shown by model and groups with
    // ukryjBez are hidden.
    const auto dostepny = [m](int numer) { return m && m->IsParamAvailable(numer); };
    // List rows are laid out again on every call.
    for (const Z::TWiersz& w : Z::Wiersze())
        if (w.rodzaj == Z::ERodzaj::Lista)
            if (QWidget* panel = Kontrolka<QWidget>(w.panel)) UlozWierszListy(panel, w.wysokosc);

    // Rows and groups the frame shows by what the controller offers.
    for (const Z::TWiersz& w : Z::Wiersze()) {
        QWidget* panel = Kontrolka<QWidget>(w.panel);
        if (w.rodzaj == Z::ERodzaj::SygnalObrotow) {
            // The list and the edit are shown independently, each by its own parameter.
            if (auto* c = Kontrolka<QWidget>(w.nazwa)) c->setVisible(dostepny(w.parametr));
            if (auto* e = Kontrolka<QWidget>(w.nazwa2)) e->setVisible(dostepny(w.parametr2));
        } else if (panel && w.widocznosc == Z::EWidocznosc::WgModelu) {
            panel->setVisible(dostepny(w.parametr));
        } else if (panel && w.widocznosc == Z::EWidocznosc::Nigdy) {
            panel->setVisible(false);
        }
    }
    for (const Z::TGrupa& g : Z::Grupy())
        if (g.ukryjBez)
            if (auto* grupa = Kontrolka<QWidget>(g.nazwa)) grupa->setVisible(dostepny(g.ukryjBez));
    for (const Z::TGrupa& g : Z::Grupy())
        if (auto* grupa = Kontrolka<QWidget>(g.nazwa)) UstawNaglowek(grupa);
    if (auto* g = Kontrolka<QWidget>("GroupBoxPrzelaczenieNaBenzyne"))
        g->setFixedHeight(Z::WysokoscGrupyNaBenzyne(dostepny(710)));
    if (auto* g = Kontrolka<QWidget>("GroupBoxSensors")) g->setFixedHeight(Z::WysokoscGrupyCzujnikow(dostepny(164)));

    // The margin string is taken from the language file and padded onto both sides of each tab
    // caption.
    const std::string margines = Z::MarginesZakladek(uslugi_.PlikJezyka());
    const char* klucze[] = {"11", "30", "100"};
    for (int i = 0; i < 3; ++i) {
        // The tab row takes '&' as a mnemonic; the translation is shown as it is.
        const QString tekst = JakoTekst(margines + uslugi_.Tekst(klucze[i]) + margines).replace("&", "&&");
        PageControl1->setTabText(i, tekst);
        // The colour is set again together with the caption.
        PageControl1->tabBar()->setTabTextColor(i, KolorZakladki(i));
    }
    // The hint is set again from the service's current text whenever that check box exists.
    if (gui_->CheckBoxZubozanie) UstawPodpowiedz(gui_->CheckBoxZubozanie, uslugi_.Tekst("110_H"));
}

void TFrameTabParametry::SetLanguageFileName(const std::string& plik) {
    LangTranslator.SetLanguageFileName(plik);
    // The translator is updated first; the gui is told afterwards, and only if it exists.
    if (gui_) gui_->SetLanguageFileName();
}

void TFrameTabParametry::Process() {
    // The source is processed before the gui in each cycle.
    QOVirtualZorvSource1->Process();
    gui_->Process();
}
