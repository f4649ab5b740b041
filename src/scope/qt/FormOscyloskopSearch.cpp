#include "scope/qt/FormOscyloskopSearch.h"

#include <cstdint>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/qt/LiczbyProgramu.h"
#include "controls/qt/PostojListy.h"
#include "controls/qt/SiatkaBezSzukania.h"

#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "scope/GuiOscyloskop.h"

namespace {

constexpr int kWysokoscWiersza = 23;
constexpr int kWysokoscWyniku = 20;
// The condition columns' shares of the grid's width.
constexpr double kKolumny[] = {0.08, 0.60, 0.10, 0.19};

// A drop-down list as wide as its widest entry when it drops down: its entries change with
// another recording or language, so a width taken once would fit only the first filling.
class TListaRozwijana : public QComboBox {
public:
    using QComboBox::QComboBox;

    void showPopup() override {
        int najszerszy = 0;
        const QFontMetrics m(font());
        for (int i = 0; i < count(); ++i) najszerszy = std::max(najszerszy, m.horizontalAdvance(itemText(i)));
        view()->setMinimumWidth(najszerszy + 30);
        QComboBox::showPopup();
    }
};

// A condition cell is plain white under its field: the grid's current cell, selected when one of
// its fields takes the keyboard, would otherwise stay blue round the field after the keyboard has
// left the grid, as if the field still had it.
class TKomorkaWarunku : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex&) const override {
        painter->fillRect(option.rect, Qt::white);
    }
};

QPushButton* Przycisk(QWidget* rodzic, const char* nazwa, const char* znak) {
    auto* b = new QPushButton(QString::fromUtf8(znak), rodzic);
    b->setObjectName(nazwa);
    b->setFixedSize(46, 46);
    // Reached by Tab, as the program's other windows' buttons are; a click leaves the keyboard in
    // the row being edited, so that delete knows which one it is.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

}  // namespace

bool TFormOscyloskopSearch::TWiersz::CzyAktywny() const {
    return fokus || zaznaczenie->hasFocus() || kanal->hasFocus() || relacja->hasFocus() || wartosc->hasFocus();
}

TFormOscyloskopSearch::TFormOscyloskopSearch(TGuiOscyloskop& hub, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), hub_(hub) {
    setObjectName("FormOscyloskopSearch");
    setMinimumSize(650, 410);
    resize(650, 444);

    auto* uklad = new QHBoxLayout(this);
    auto* lewa = new QGridLayout();
    Label1 = new QLabel(this);
    ButtonAdd = Przycisk(this, "ButtonAdd", "+");
    ButtonDelete = Przycisk(this, "ButtonDelete", "\u2212");
    ButtonSearch = Przycisk(this, "ButtonSearch", "\u2315");
    auto* przyciski = new QHBoxLayout();
    przyciski->addWidget(Label1, 1);
    przyciski->addWidget(ButtonAdd);
    przyciski->addWidget(ButtonDelete);
    przyciski->addWidget(ButtonSearch);
    lewa->addLayout(przyciski, 0, 0, 1, 2);

    DrawGridWarunki = new QTableWidget(0, 4, this);
    DrawGridWarunki->setObjectName("DrawGridWarunki");
    DrawGridWarunki->horizontalHeader()->hide();
    DrawGridWarunki->verticalHeader()->hide();
    DrawGridWarunki->verticalHeader()->setDefaultSectionSize(kWysokoscWiersza);
    DrawGridWarunki->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DrawGridWarunki->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DrawGridWarunki->setStyleSheet("QTableWidget { background: white; }");
    DrawGridWarunki->setItemDelegate(new TKomorkaWarunku(DrawGridWarunki));
    // A condition's fields are Tab stops of their own, row by row; moving along the cells instead,
    // Tab would go round them for ever and never reach the radio buttons or the results.
    DrawGridWarunki->setTabKeyNavigation(false);
    // Its cells lie under those fields: holding the keyboard itself, the grid would show it nowhere.
    DrawGridWarunki->setFocusPolicy(Qt::NoFocus);
    lewa->addWidget(DrawGridWarunki, 1, 0, 1, 2);
    RadioButtonAND = new QRadioButton(this);
    RadioButtonAND->setObjectName("RadioButtonAND");
    RadioButtonAND->setChecked(true);
    RadioButtonOR = new QRadioButton(this);
    RadioButtonOR->setObjectName("RadioButtonOR");
    lewa->addWidget(RadioButtonAND, 2, 0);
    lewa->addWidget(RadioButtonOR, 2, 1);
    uklad->addLayout(lewa, 1);

    auto* prawa = new QVBoxLayout();
    ProgressBarSearch = new QProgressBar(this);
    ProgressBarSearch->setObjectName("ProgressBarSearch");
    ProgressBarSearch->setTextVisible(false);
    ProgressBarSearch->setFixedWidth(160);
    ProgressBarSearch->setVisible(false);
    StringGridWynik = new TSiatkaBezSzukania<QTableWidget>(1, 1, this);
    StringGridWynik->setObjectName("StringGridWynik");
    StringGridWynik->setFixedWidth(160);
    // The header is the grid's own, so that it stays in place over a long list of results.
    StringGridWynik->horizontalHeader()->setFixedHeight(kWysokoscWyniku);
    StringGridWynik->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StringGridWynik->horizontalHeader()->setSectionsClickable(false);
    StringGridWynik->verticalHeader()->hide();
    StringGridWynik->verticalHeader()->setDefaultSectionSize(kWysokoscWyniku);
    StringGridWynik->horizontalHeader()->setStretchLastSection(true);
    StringGridWynik->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGridWynik->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGridWynik->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control; the arrows move along the runs.
    StringGridWynik->setTabKeyNavigation(false);
    StringGridWynik->setCursor(Qt::PointingHandCursor);
    PostojTylkoZTrescia(StringGridWynik);
    prawa->addWidget(ProgressBarSearch);
    prawa->addWidget(StringGridWynik, 1);
    uklad->addLayout(prawa);

    QObject::connect(ButtonAdd, &QPushButton::clicked, this, [this] { ButtonAddClick(); });
    QObject::connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    QObject::connect(ButtonSearch, &QPushButton::clicked, this, [this] { ButtonSearchClick(); });
    // The list goes to a run whenever its selection moves, by the keys or the mouse, and on a
    // click on the run already selected (the chart may have been scrolled away from it since).
    QObject::connect(StringGridWynik, &QTableWidget::currentCellChanged, this,
                     [this](int wiersz, int, int poprzedni, int) {
                         if (wiersz != poprzedni) StringGridWynikClick();
                     });
    StringGridWynik->viewport()->installEventFilter(this);
    QObject::connect(StringGridWynik, &QTableWidget::cellClicked, this, [this](int wiersz, int) {
        if (wiersz == wierszPrzedKliknieciem_) StringGridWynikClick();
    });

    for (TOpiekunWykresu* o : hub_.Kanaly()) kanaly_.push_back(o);
    Tlumacz();
    WyczyscWyniki();
    ButtonAddClick();
}

TFormOscyloskopSearch::~TFormOscyloskopSearch() = default;

void TFormOscyloskopSearch::Tlumacz() {
    setWindowTitle(QString::fromStdString(_LANG("1560")));
    Label1->setText(QString::fromStdString(_LANG("1561")));
    RadioButtonAND->setText(QString::fromStdString(_LANG("1562")));
    RadioButtonOR->setText(QString::fromStdString(_LANG("1563")));
    StringGridWynik->setHorizontalHeaderItem(0, new QTableWidgetItem(QString::fromStdString(_LANG("1565"))));
}

void TFormOscyloskopSearch::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    QOVirtualZorvSource1.SetVirtualZorv(model_.get());
    QOVirtualZorvSource1.Initialize();
    Tlumacz();
    for (TWiersz& w : wiersze_) WypelnijListy(w);
}

void TFormOscyloskopSearch::Process() { QOVirtualZorvSource1.Process(); }

void TFormOscyloskopSearch::SetLanguageFileName(const std::string&) { Tlumacz(); }

void TFormOscyloskopSearch::WypelnijListy(TWiersz& w) {
    w.warunek->WypelnijListy(ObslugaKanalow(model_.get()), kanaly_);
    Pokaz(w);
}

void TFormOscyloskopSearch::Pokaz(TWiersz& w) {
    const TWarunekSzukania& c = *w.warunek;
    const QSignalBlocker b1(w.kanal), b2(w.relacja), b3(w.wartosc);
    w.kanal->clear();
    for (const std::string& n : c.NazwyKanalow()) w.kanal->addItem(QString::fromStdString(n));
    w.kanal->setCurrentIndex(c.WybranyKanal());
    w.relacja->clear();
    for (const std::string& r : c.Relacje()) w.relacja->addItem(QString::fromStdString(r));
    w.relacja->setCurrentIndex(c.WybranaRelacja());
    w.wartosc->setDecimals(c.Dziesietne());
    w.wartosc->setSingleStep(c.Przyrost());
    // Equal ends leave the field unlimited.
    if (c.Min() == c.Max())
        w.wartosc->setRange(-1e9, 1e9);
    else
        w.wartosc->setRange(c.Min(), c.Max());
    w.wartosc->setValue(c.wartosc);
    w.zaznaczenie->setChecked(c.zaznaczony);
}

void TFormOscyloskopSearch::ButtonAddClick() {
    TWiersz w;
    w.warunek = std::make_shared<TWarunekSzukania>();
    w.zaznaczenie = new QCheckBox(DrawGridWarunki);
    w.zaznaczenie->setStyleSheet("QCheckBox { margin-left: 5px; }");
    w.kanal = new TListaRozwijana(DrawGridWarunki);
    w.kanal->setMaxVisibleItems(40);
    w.relacja = new TListaRozwijana(DrawGridWarunki);
    w.wartosc = new QDoubleSpinBox(DrawGridWarunki);
    w.wartosc->setDecimals(2);
    w.wartosc->setSingleStep(0.1);
    w.wartosc->setRange(-10000, 10000);
    PrzyjmujSeparator(w.wartosc);
    for (QWidget* k : std::initializer_list<QWidget*>{w.zaznaczenie, w.kanal, w.relacja, w.wartosc}) k->installEventFilter(this);
    const std::shared_ptr<TWarunekSzukania> warunek = w.warunek;
    QCheckBox* zaznaczenie = w.zaznaczenie;
    QComboBox* kanal = w.kanal;
    QComboBox* relacja = w.relacja;
    QDoubleSpinBox* wartosc = w.wartosc;
    QObject::connect(zaznaczenie, &QCheckBox::toggled, this, [warunek](bool on) { warunek->zaznaczony = on; });
    QObject::connect(relacja, &QComboBox::currentIndexChanged, this, [warunek](int i) { warunek->WybierzRelacje(i); });
    QObject::connect(wartosc, &QDoubleSpinBox::valueChanged, this, [warunek](double v) { warunek->wartosc = v; });
    QObject::connect(kanal, &QComboBox::currentIndexChanged, this, [this, warunek](int i) {
        warunek->WybierzKanal(i);
        for (TWiersz& r : wiersze_)
            if (r.warunek == warunek) Pokaz(r);
    });
    const int n = DrawGridWarunki->rowCount();
    DrawGridWarunki->setRowCount(std::max(1, n + 1));
    wiersze_.push_back(w);
    WypelnijListy(wiersze_.back());
    Przenumeruj();
    update();
}

void TFormOscyloskopSearch::ButtonDeleteClick() {
    int usuwany = -1;
    const int wybrany = DrawGridWarunki->currentRow();
    if (wybrany >= 0 && wybrany < static_cast<int>(wiersze_.size())) {
        for (size_t i = 0; i < wiersze_.size(); ++i)
            if (wiersze_[i].CzyAktywny()) usuwany = static_cast<int>(i);
        // Reached by Tab, delete holds the keyboard itself: the grid's current row is the one
        // whose field had it last.
        if (usuwany < 0 && ButtonDelete->hasFocus()) usuwany = wybrany;
        if (usuwany < 0) {
            // Only a selection over more than one cell names a row.
            const auto zakresy = DrawGridWarunki->selectedRanges();
            if (!zakresy.isEmpty() && zakresy.front().columnCount() > 1) usuwany = wybrany;
        }
    }
    if (usuwany < 0) return;
    DrawGridWarunki->removeRow(usuwany);
    wiersze_.erase(wiersze_.begin() + usuwany);
    DrawGridWarunki->setRowCount(std::max(1, static_cast<int>(wiersze_.size())));
    Przenumeruj();
}

void TFormOscyloskopSearch::Przenumeruj() {
    for (size_t i = 0; i < wiersze_.size(); ++i) {
        const int r = static_cast<int>(i);
        TWiersz& w = wiersze_[i];
        // The grid owns what lies in its cells: a widget moved to a new row is taken out first.
        for (int k = 0; k < 4; ++k)
            if (QWidget* c = DrawGridWarunki->cellWidget(r, k)) c->setParent(DrawGridWarunki);
        DrawGridWarunki->setCellWidget(r, 0, w.zaznaczenie);
        DrawGridWarunki->setCellWidget(r, 1, w.kanal);
        DrawGridWarunki->setCellWidget(r, 2, w.relacja);
        DrawGridWarunki->setCellWidget(r, 3, w.wartosc);
    }
}

void TFormOscyloskopSearch::WyczyscWyniki() {
    liczbaWynikow_ = 0;
    StringGridWynik->setRowCount(1);
    StringGridWynik->setItem(0, 0, new QTableWidgetItem(QString()));
}

void TFormOscyloskopSearch::ButtonSearchClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    hub_.WyczyscZaznaczenie();
    poczatkiPrzebiegow_.clear();
    trybAND_ = RadioButtonAND->isChecked();
    const int n = hub_.PobierzLiczbeProbek();
    WyczyscWyniki();
    ProgressBarSearch->setVisible(true);
    ProgressBarSearch->setRange(0, n);
    ProgressBarSearch->setValue(0);
    std::vector<std::shared_ptr<TWarunekSzukania>> warunki;
    for (const TWiersz& w : wiersze_) warunki.push_back(w.warunek);
    // Painted once per percent: a repaint costs more than many samples.
    int procent = 0;
    const std::vector<TPrzebieg> przebiegi = ZnajdzPrzebiegi(hub_, warunki, trybAND_, [&](int i) {
        const int teraz = n > 0 ? static_cast<int>(static_cast<int64_t>(i) * 100 / n) : 0;
        if (teraz == procent) return;
        procent = teraz;
        ProgressBarSearch->setValue(i);
        ProgressBarSearch->repaint();
    });
    for (const TPrzebieg& p : przebiegi) {
        ++liczbaWynikow_;
        StringGridWynik->setRowCount(std::max(1, liczbaWynikow_));
        StringGridWynik->setItem(liczbaWynikow_ - 1, 0,
                                 new QTableWidgetItem(QString("%1 - %2").arg(p.poczatek).arg(p.koniec)));
        hub_.ZaznaczZakres(p.poczatek, p.koniec);
        poczatkiPrzebiegow_.push_back(p.poczatek);
    }
    ProgressBarSearch->setValue(n);
    if (liczbaWynikow_ > 0) WybierzWynik(0);
    StringGridWynikClick();
    QApplication::restoreOverrideCursor();
}

void TFormOscyloskopSearch::StringGridWynikClick() {
    // The header is the grid's own: row r is result r.
    const int r = StringGridWynik->currentRow();
    if (liczbaWynikow_ < 1 || r < 0 || r >= static_cast<int>(poczatkiPrzebiegow_.size())) return;
    hub_.PrzejdzDoPozycji(poczatkiPrzebiegow_[static_cast<size_t>(r)]);
}

void TFormOscyloskopSearch::WybierzWynik(int wiersz) {
    // The callers go to the run themselves, also when the selection stays where it was.
    const QSignalBlocker cicho(StringGridWynik);
    StringGridWynik->setCurrentCell(wiersz, 0);
}

void TFormOscyloskopSearch::PoprzedniWynik() {
    const int r = StringGridWynik->currentRow();
    if (r > 0) WybierzWynik(r - 1);
    StringGridWynikClick();
}

void TFormOscyloskopSearch::NastepnyWynik() {
    const int r = StringGridWynik->currentRow();
    if (r < liczbaWynikow_ - 1) WybierzWynik(std::max(0, r + 1));
    StringGridWynikClick();
}

void TFormOscyloskopSearch::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void TFormOscyloskopSearch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!wysrodkowany_) {
        wysrodkowany_ = true;
        if (const QScreen* ekran = screen()) {
            QRect r = frameGeometry();
            r.moveCenter(ekran->availableGeometry().center());
            move(r.topLeft());
        }
    }
    FormResize();
}

void TFormOscyloskopSearch::FormResize() {
    StringGridWynik->setColumnWidth(0, StringGridWynik->viewport()->width());
    const int szerokosc = DrawGridWarunki->viewport()->width();
    for (int k = 0; k < 4; ++k) DrawGridWarunki->setColumnWidth(k, static_cast<int>(szerokosc * kKolumny[k]));
}

bool TFormOscyloskopSearch::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    if (obiekt == StringGridWynik->viewport()) {
        if (zdarzenie->type() == QEvent::MouseButtonPress || zdarzenie->type() == QEvent::MouseButtonDblClick)
            wierszPrzedKliknieciem_ = StringGridWynik->currentRow();
        return QWidget::eventFilter(obiekt, zdarzenie);
    }
    for (TWiersz& w : wiersze_) {
        if (obiekt != w.zaznaczenie && obiekt != w.kanal && obiekt != w.relacja && obiekt != w.wartosc) continue;
        if (zdarzenie->type() == QEvent::FocusIn) w.fokus = true;
        if (zdarzenie->type() == QEvent::FocusOut) w.fokus = false;
        if (obiekt == w.wartosc && zdarzenie->type() == QEvent::KeyPress) {
            const int klawisz = static_cast<QKeyEvent*>(zdarzenie)->key();
            if (klawisz == Qt::Key_PageUp || klawisz == Qt::Key_PageDown) {
                w.warunek->wartosc = w.wartosc->value();
                w.warunek->KlawiszWartosci(klawisz == Qt::Key_PageUp);
                w.wartosc->setValue(w.warunek->wartosc);
                return true;
            }
        }
        break;
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}
