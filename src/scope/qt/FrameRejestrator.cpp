#include "scope/qt/FrameRejestrator.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

#include "controls/qt/PostojListy.h"
#include "controls/qt/SiatkaBezSzukania.h"
#include "core/Lang.h"
#include "platform/DateTime.h"
#include "platform/IniFile.h"

namespace {

constexpr const char* kSekcja = "DataRecorder";
constexpr const char* kKlucz = "Splitter1Position";
constexpr int kRodzajZnacznika = 4;
const QColor kZielony(0x00, 0x80, 0x00);
const QColor kGranatowy(0x00, 0x00, 0x80);
const QColor kWybrany(0xE1, 0xE1, 0xE1);
const QColor kOtwarty(0x80, 0xFF, 0x80);

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The arrow of a marker row: bent from the top left down and to the right.
QPixmap Strzalka() {
    QPixmap p(35, 15);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(Qt::black);
    g.setBrush(Qt::black);
    g.drawPolygon(QPolygon({QPoint(20, 2), QPoint(20, 12), QPoint(34, 7)}));
    g.drawPolyline(QPolygon({QPoint(0, 0), QPoint(0, 7), QPoint(25, 7)}));
    return p;
}

// Each cell as the list draws it: bold except the description, the selected row grey, the
// row open in the oscilloscope green, a marker's arrow instead of the value.
class RysowanieWiersza : public QStyledItemDelegate {
public:
    RysowanieWiersza(TGuiRejestrator& gui, QObject* parent) : QStyledItemDelegate(parent), gui_(gui), strzalka_(Strzalka()) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int wiersz = index.row() + 1;  // the header is the grid's row 0
        QColor tlo = Qt::white;
        if (wiersz == gui_.WierszWybrany) tlo = kWybrany;
        if (wiersz == gui_.WierszOtwarty) tlo = kOtwarty;
        p->save();
        p->fillRect(option.rect, tlo);
        const QRect r = option.rect.adjusted(1, 1, -1, -1);
        const size_t i = static_cast<size_t>(index.row());
        if (i < gui_.Wiersze.size()) {
            const TZdarzenieRekordu* z = gui_.Wiersze[i];
            if (index.column() == 2 && z->Rodzaj == kRodzajZnacznika && !z->Pierwsze) {
                p->drawPixmap(r.center().x(), r.top(), strzalka_);
            } else {
                QFont f = option.font;
                f.setBold(index.column() <= 2);
                p->setFont(f);
                p->setPen(Qt::black);
                p->drawText(r, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, index.data().toString());
            }
        }
        p->restore();
    }

private:
    TGuiRejestrator& gui_;
    QPixmap strzalka_;
};

}  // namespace

// The status text, opaque over its group's interior: its blink repaints the label alone, not
// the group box and every panel behind it. What lies behind it is rendered from the widgets
// under it once, and again only when the label, the window or their look changes; the label
// with its text is kept too, so that a blink only puts one of the two pictures on the screen.
class TNapisNaTle : public QLabel {
public:
    explicit TNapisNaTle(QWidget* parent) : QLabel(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

    // Hidden, the text leaves the ground behind it; the label keeps its place and size.
    void UstawTekstWidoczny(bool widoczny) {
        if (widoczny == tekstWidoczny_) return;
        tekstWidoczny_ = widoczny;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QWidget* okno = window();
        const QRect miejsce(mapTo(okno, QPoint(0, 0)), size());
        const Klucz klucz{miejsce, okno->size(), parentWidget()->palette().cacheKey(), style(), devicePixelRatioF()};
        if (!klucz_ || !(*klucz_ == klucz)) {
            tlo_ = QPixmap(size() * klucz.skala);
            tlo_.setDevicePixelRatio(klucz.skala);
            tlo_.fill(Qt::transparent);
            // As the window's paint puts it there: each widget from the window down to the
            // label's parent draws its own part, without its children. Rendering the window
            // whole would enter this label's paint again from inside itself, and Qt then drops
            // the painting under way.
            std::vector<QWidget*> przodkowie;
            for (QWidget* w = parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
                przodkowie.push_back(w);
            for (auto w = przodkowie.rbegin(); w != przodkowie.rend(); ++w)
                (*w)->render(&tlo_, QPoint(), QRegion(QRect(mapTo(*w, QPoint(0, 0)), size())),
                             (*w)->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
            klucz_ = klucz;
            kluczNapisu_.reset();
        }
        if (tekstWidoczny_) {
            const KluczNapisu kluczNapisu{text(), palette().cacheKey(), font().key()};
            if (!kluczNapisu_ || !(*kluczNapisu_ == kluczNapisu)) {
                // Drawn as the label draws plain text without a frame; the label itself cannot
                // be rendered from inside its own paint.
                napis_ = tlo_;
                QPainter p(&napis_);
                p.setFont(font());
                style()->drawItemText(&p, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                                      palette(), isEnabled(), text(), foregroundRole());
                kluczNapisu_ = kluczNapisu;
            }
        }
        QPainter(this).drawPixmap(0, 0, tekstWidoczny_ ? napis_ : tlo_);
    }

private:
    struct Klucz {
        QRect miejsce;  // in the window
        QSize okno;
        qint64 paleta;
        const QStyle* styl;
        qreal skala;
        bool operator==(const Klucz&) const = default;
    };
    struct KluczNapisu {
        QString tekst;
        qint64 paleta;
        QString czcionka;
        bool operator==(const KluczNapisu&) const = default;
    };
    std::optional<Klucz> klucz_;
    std::optional<KluczNapisu> kluczNapisu_;
    QPixmap tlo_;
    QPixmap napis_;
    bool tekstWidoczny_ = true;
};

namespace {

// The width a row's time needs in the program's date and time form: every field at two
// digits, a morning and an afternoon (a 12-hour form's mark differs), and the rows' own texts;
// the cell's one-pixel border and a little room beside the text come on top.
int SzerokoscCzasu(const QFont& czcionka, const std::vector<TZdarzenieRekordu*>& wiersze) {
    QFont gruba = czcionka;
    gruba.setBold(true);
    const QFontMetrics m(gruba);
    int najszerszy = 0;
    for (const int godzina : {8, 20}) {
        platform::TDateTime data, czas;
        if (!platform::TryEncodeDate(2088, 12, 28, data) || !platform::TryEncodeTime(godzina, 48, 58, 0, czas)) continue;
        const QString tekst = Q(platform::DateTimeToStr(platform::ComposeDateTime(data, czas)));
        najszerszy = std::max(najszerszy, m.horizontalAdvance(tekst));
    }
    for (const TZdarzenieRekordu* z : wiersze) najszerszy = std::max(najszerszy, m.horizontalAdvance(Q(z->TekstCzasu)));
    return najszerszy + 2 + 8;
}

}  // namespace

TFrameRejestrator::TFrameRejestrator(QWidget* parent, TNapedyRejestratora napedy)
    : QFrame(parent),
      gui_(std::make_unique<TGuiRejestrator>(std::move(napedy))),
      OnRejestratorObecny(gui_->OnRejestratorObecny),
      OnRejestratorNieobecny(gui_->OnRejestratorNieobecny),
      OnOtworzNagranie(gui_->OnOtworzNagranie),
      OnZamknijNagranie(gui_->OnZamknijNagranie),
      OnPrzejdzDoPozycji(gui_->OnPrzejdzDoPozycji) {
    setObjectName("FrameRejestrator");
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    SplitterMapyIOsc = new QSplitter(Qt::Vertical, this);
    SplitterMapyIOsc->setObjectName("SplitterMapyIOsc");
    SplitterMapyIOsc->setChildrenCollapsible(false);
    uklad->addWidget(SplitterMapyIOsc);

    PanelRejestrator = new QFrame(SplitterMapyIOsc);
    PanelRejestrator->setObjectName("PanelRejestrator");
    auto* gora = new QVBoxLayout(PanelRejestrator);
    gora->setContentsMargins(4, 4, 4, 4);

    auto* pasek = new QHBoxLayout();
    GroupBox1 = new QGroupBox(PanelRejestrator);
    GroupBox1->setObjectName("GroupBox1");
    // At least 80 high, more when the three lines and the title need it (UstawMinima).
    auto* status = new QGridLayout(GroupBox1);
    status->setVerticalSpacing(2);
    Label2 = new QLabel(GroupBox1);
    napisStatusu_ = new TNapisNaTle(GroupBox1);
    LabelStatus = napisStatusu_;
    LabelStatus->setObjectName("LabelStatus");
    Label3 = new QLabel(GroupBox1);
    LabelFirmware = new QLabel("-", GroupBox1);
    LabelFirmware->setObjectName("LabelFirmware");
    Label6 = new QLabel(GroupBox1);
    LabelData = new QLabel("-", GroupBox1);
    LabelData->setObjectName("LabelData");
    QFont gruba = LabelStatus->font();
    gruba.setBold(true);
    LabelStatus->setFont(gruba);
    status->addWidget(Label2, 0, 0);
    status->addWidget(LabelStatus, 0, 1);
    status->addWidget(Label3, 1, 0);
    status->addWidget(LabelFirmware, 1, 1);
    status->addWidget(Label6, 2, 0);
    status->addWidget(LabelData, 2, 1);
    status->setColumnStretch(1, 1);
    pasek->addWidget(GroupBox1, 1);

    GroupBox2 = new QGroupBox(PanelRejestrator);
    GroupBox2->setObjectName("GroupBox2");
    auto* tryby = new QHBoxLayout(GroupBox2);
    ButtonAuto = new QToolButton(GroupBox2);
    ButtonAuto->setObjectName("ButtonAuto");
    ButtonFolder = new QToolButton(GroupBox2);
    ButtonFolder->setObjectName("ButtonFolder");
    for (QToolButton* b : {ButtonAuto, ButtonFolder}) {
        b->setCheckable(true);
        b->setMinimumSize(64, 40);
        tryby->addWidget(b);
    }
    ButtonAuto->setText("Auto");
    ButtonFolder->setText("...");
    ButtonAuto->setChecked(true);
    tryby_ = new QButtonGroup(this);
    tryby_->setExclusive(true);
    tryby_->addButton(ButtonAuto);
    tryby_->addButton(ButtonFolder);
    pasek->addWidget(GroupBox2);
    ButtonAktualizacja = new QPushButton(PanelRejestrator);
    ButtonAktualizacja->setObjectName("ButtonAktualizacja");
    ButtonAktualizacja->setEnabled(false);
    pasek->addWidget(ButtonAktualizacja, 0, Qt::AlignVCenter);
    gora->addLayout(pasek);

    StringGrid = new TSiatkaBezSzukania<QTableWidget>(0, 4, PanelRejestrator);
    StringGrid->setObjectName("StringGrid");
    StringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control: moving along the cells, it would never leave the list.
    StringGrid->setTabKeyNavigation(false);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->verticalHeader()->hide();
    StringGrid->verticalHeader()->setDefaultSectionSize(16);
    StringGrid->horizontalHeader()->setStretchLastSection(true);
    QFont naglowek = StringGrid->horizontalHeader()->font();
    naglowek.setBold(true);
    StringGrid->horizontalHeader()->setFont(naglowek);
    StringGrid->setItemDelegate(new RysowanieWiersza(*gui_, StringGrid));
    StringGrid->installEventFilter(this);
    PostojTylkoZTrescia(StringGrid);
    gora->addWidget(StringGrid, 1);

    Panel1 = new QFrame(PanelRejestrator);
    Panel1->setObjectName("Panel1");
    auto* przyciski = new QHBoxLayout(Panel1);
    przyciski->setContentsMargins(0, 0, 0, 0);
    ButtonClear = new QPushButton(Panel1);
    ButtonClear->setObjectName("ButtonClear");
    ButtonOtworz = new QPushButton(Panel1);
    ButtonOtworz->setObjectName("ButtonOtworz");
    ButtonZamknij = new QPushButton(Panel1);
    ButtonZamknij->setObjectName("ButtonZamknij");
    przyciski->addWidget(ButtonClear);
    przyciski->addStretch(1);
    przyciski->addWidget(ButtonOtworz);
    przyciski->addWidget(ButtonZamknij);
    gora->addWidget(Panel1);

    PanelOscyloskop = new QFrame(SplitterMapyIOsc);
    PanelOscyloskop->setObjectName("PanelOscyloskop");
    PanelOscyloskop->setMinimumHeight(kMinWysokoscOscyloskopu);
    PanelOscyloskop->hide();
    SplitterMapyIOsc->addWidget(PanelRejestrator);
    SplitterMapyIOsc->addWidget(PanelOscyloskop);
    SplitterMapyIOsc->setStretchFactor(0, 0);
    SplitterMapyIOsc->setStretchFactor(1, 1);

    connect(ButtonAuto, &QToolButton::clicked, this, [this] { ButtonAutoClick(); });
    connect(ButtonFolder, &QToolButton::clicked, this, [this] { ButtonFolderClick(); });
    connect(ButtonAktualizacja, &QPushButton::clicked, this, [this] { ButtonAktualizacjaClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { gui_->ButtonClearClick(); });
    connect(ButtonOtworz, &QPushButton::clicked, this, [this] { gui_->ButtonOtworzClick(); });
    connect(ButtonZamknij, &QPushButton::clicked, this, [this] { gui_->ButtonZamknijClick(); });
    connect(StringGrid, &QTableWidget::currentCellChanged, this, [this](int wiersz, int, int, int) {
        if (!wSiatce_) gui_->WybierzWiersz(wiersz + 1);
    });
    connect(StringGrid, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (gui_->WierszWybrany > 0) gui_->ButtonOtworzClick();
    });

    connect(SplitterMapyIOsc, &QSplitter::splitterMoved, this, [this](int, int) {
        if (PanelOscyloskop->isVisibleTo(this)) wysokoscPanelu_ = SplitterMapyIOsc->sizes().at(0);
    });
    gui_->OnZmianaWidoku = [this] { Odswiez(); };
    Napisy();
    Odswiez();
}

TFrameRejestrator::~TFrameRejestrator() { gui_->OnZmianaWidoku = nullptr; }

void TFrameRejestrator::Napisy() {
    GroupBox1->setTitle(Q(_LANG("550")));
    Label2->setText(Q(_LANG("551") + ":"));
    Label3->setText(Q(_LANG("552") + ":"));
    Label6->setText(Q(_LANG("553") + ":"));
    ButtonAktualizacja->setText(Q(_LANG("555")));
    StringGrid->setHorizontalHeaderLabels({Q(_LANG("560")), Q(_LANG("561")), Q(_LANG("562")), Q(_LANG("563"))});
    ButtonOtworz->setText(Q(_LANG("565")));
    ButtonZamknij->setText(Q(_LANG("566")));
    ButtonClear->setText(Q(_LANG("568")));
    UstawMinima();
    // The date and time form follows the language.
    ZmierzCzas();
}

void TFrameRejestrator::ZmierzCzas() {
    const int szerokosc = SzerokoscCzasu(StringGrid->font(), gui_->Wiersze);
    if (szerokosc == szerokoscCzasu_) return;
    szerokoscCzasu_ = szerokosc;
    UstawKolumny();
}

void TFrameRejestrator::UstawMinima() {
    // A group given a fixed least height is cut when its title and lines need more: each keeps
    // what its contents need, and never less than 80.
    for (QGroupBox* g : {GroupBox1, GroupBox2}) g->setMinimumHeight(std::max(80, g->minimumSizeHint().height()));
    const int wiersze = kWidoczneWiersze * StringGrid->verticalHeader()->defaultSectionSize();
    StringGrid->setMinimumHeight(StringGrid->horizontalHeader()->sizeHint().height() + wiersze +
                                 2 * StringGrid->frameWidth());
    PanelRejestrator->setMinimumHeight(MinWysokoscPanelu());
    if (PanelOscyloskop->isVisibleTo(this) && WysokoscPanelu() < MinWysokoscPanelu())
        UstawWysokoscPanelu(MinWysokoscPanelu());
}

int TFrameRejestrator::MinWysokoscPanelu() const {
    return std::max(kMinWysokoscPanelu, PanelRejestrator->layout()->totalMinimumSize().height());
}

void TFrameRejestrator::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    Napisy();
    gui_->SetVirtualZorv(std::move(model));
}

void TFrameRejestrator::Pokaz() {
    gui_->Pokaz();
    UstawMinima();  // the style's fonts and margins are final once shown
    ZmierzCzas();
    FrameResize();
}

void TFrameRejestrator::Odswiez() {
    // Called on every tick and every blink: only what differs from what was last set is set,
    // so that a blink redraws the status text and nothing else, and an idle tick sets nothing.
    // Hidden, the page is brought up to date when it is shown again.
    if (pokazane_ && !isVisible()) {
        zalegle_ = true;
        return;
    }
    zalegle_ = false;
    const TGuiRejestrator& g = *gui_;
    Pokazane nowe{_LANG(g.KluczStatusu()), g.RejestratorObecny ? kZielony : kGranatowy,
                  g.TekstFirmware,         g.TekstDaty,
                  g.OtworzWlaczony,        g.ZamknijWlaczony,
                  g.ClearWlaczony,         g.AktualizacjaWlaczona};
    const Pokazane* stare = pokazane_ ? &*pokazane_ : nullptr;
    if (!stare || stare->status != nowe.status) LabelStatus->setText(Q(nowe.status));
    if (!stare || stare->kolor != nowe.kolor) {
        QPalette paleta = LabelStatus->palette();
        paleta.setColor(QPalette::WindowText, nowe.kolor);
        LabelStatus->setPalette(paleta);
    }
    // The blink leaves the label in the layout: hiding it would lay the page out anew and
    // redraw all of it three times a second.
    napisStatusu_->UstawTekstWidoczny(g.StatusWidoczny);
    if (!stare || stare->firmware != nowe.firmware) LabelFirmware->setText(Q(nowe.firmware));
    if (!stare || stare->data != nowe.data) LabelData->setText(Q(nowe.data));
    if (!stare || stare->otworz != nowe.otworz) ButtonOtworz->setEnabled(nowe.otworz);
    if (!stare || stare->zamknij != nowe.zamknij) ButtonZamknij->setEnabled(nowe.zamknij);
    if (!stare || stare->clear != nowe.clear) ButtonClear->setEnabled(nowe.clear);
    if (!stare || stare->aktualizacja != nowe.aktualizacja) ButtonAktualizacja->setEnabled(nowe.aktualizacja);
    pokazane_ = std::move(nowe);
    if (PanelOscyloskop->isVisibleTo(this) != g.PanelOscyloskopWidoczny) {
        PanelOscyloskop->setVisible(g.PanelOscyloskopWidoczny);
        if (g.PanelOscyloskopWidoczny) UstawWysokoscPanelu(WysokoscPanelu());
    }
    if (ButtonAuto->isChecked() != g.AutoWcisniety) (g.AutoWcisniety ? ButtonAuto : ButtonFolder)->setChecked(true);
    OdswiezSiatke();
}

void TFrameRejestrator::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    if (zalegle_) Odswiez();
}

void TFrameRejestrator::OdswiezSiatke() {
    const std::vector<TZdarzenieRekordu*>& wiersze = gui_->Wiersze;
    if (gui_->WersjaListy != pokazanaLista_) {
        wSiatce_ = true;
        pokazanaLista_ = gui_->WersjaListy;
        StringGrid->clearContents();
        StringGrid->setRowCount(static_cast<int>(wiersze.size()));
        for (int r = 0; r < static_cast<int>(wiersze.size()); ++r) {
            const TZdarzenieRekordu* z = wiersze[static_cast<size_t>(r)];
            const bool strzalka = z->Rodzaj == kRodzajZnacznika && !z->Pierwsze;
            const std::string teksty[4] = {z->TekstCzasu, z->Rekord->Nazwa, strzalka ? std::string() : z->Rekord->Wartosc,
                                           z->Opis};
            for (int k = 0; k < 4; ++k) StringGrid->setItem(r, k, new QTableWidgetItem(Q(teksty[k])));
        }
        if (gui_->WierszWybrany >= 1 && gui_->WierszWybrany <= static_cast<int>(wiersze.size()))
            StringGrid->setCurrentCell(gui_->WierszWybrany - 1, 0);
        wSiatce_ = false;
        ZmierzCzas();
    } else if (gui_->WierszWybrany == pokazanyWybrany_ && gui_->WierszOtwarty == pokazanyOtwarty_) {
        return;
    }
    // The rows' colours follow the selected and the open row.
    pokazanyWybrany_ = gui_->WierszWybrany;
    pokazanyOtwarty_ = gui_->WierszOtwarty;
    StringGrid->viewport()->update();
}

void TFrameRejestrator::ButtonAutoClick() { gui_->ButtonAutoClick(); }

void TFrameRejestrator::ButtonFolderClick() {
    const std::string folder =
        OnWybierzKatalog ? OnWybierzKatalog()
                         : QFileDialog::getExistingDirectory(this, "Pick a Directory").toStdString();
    gui_->WybranoKatalog(folder);
}

void TFrameRejestrator::ButtonAktualizacjaClick() {
    if (OnPokazAktualizacje) OnPokazAktualizacje();
}

void TFrameRejestrator::UstawWysokoscPanelu(int wysokosc) {
    wysokoscPanelu_ = wysokosc;
    if (!PanelOscyloskop->isVisibleTo(this)) return;
    const int razem = std::max(SplitterMapyIOsc->height(), wysokosc);
    SplitterMapyIOsc->setSizes({wysokosc, std::max(0, razem - wysokosc)});
}

void TFrameRejestrator::FrameResize() {
    UstawKolumny();
    // The oscilloscope keeps its smallest height below the list.
    if (height() - kMinWysokoscOscyloskopu < WysokoscPanelu())
        UstawWysokoscPanelu(std::max(height() - kMinWysokoscOscyloskopu, MinWysokoscPanelu()));
}

void TFrameRejestrator::UstawKolumny() {
    // The time column is wider than 140 when the date and time, as the locale writes them, need
    // more: a row's time wrapped to a second line would be cut off by the row's height.
    const int szerokosci[3] = {std::max(140, szerokoscCzasu_), 120, 80};
    for (int k = 0; k < 3; ++k) StringGrid->setColumnWidth(k, szerokosci[k]);
    const int reszta = StringGrid->viewport()->width() - StringGrid->columnCount() - 2 - szerokosci[0] -
                       szerokosci[1] - szerokosci[2];
    StringGrid->setColumnWidth(3, std::max(reszta, 40));
}

void TFrameRejestrator::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    FrameResize();
}

bool TFrameRejestrator::eventFilter(QObject* watched, QEvent* event) {
    if (watched == StringGrid && event->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent*>(event)->key();
        if (klawisz == Qt::Key_Delete) {
            gui_->UsunWybrany();
            return true;
        }
        if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) {
            gui_->ButtonOtworzClick();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TFrameRejestrator::WczytajUstawienia(platform::TIniFile* ini) {
    if (!ini) return;
    const int wysokosc = ini->ReadInteger(kSekcja, kKlucz, height() / 2);
    UstawWysokoscPanelu(std::max(wysokosc, MinWysokoscPanelu()));
}

void TFrameRejestrator::ZapiszUstawienia(platform::TIniFile* ini) {
    if (!ini) return;
    ini->WriteInteger(kSekcja, kKlucz, WysokoscPanelu());
}
