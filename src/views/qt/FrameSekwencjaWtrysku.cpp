/*
 * Builds an 8 x 8 grid of tick cells on a painted background panel, with a numbered header row and
 * a numbered header column, and keeps it in step with a sequence logic object. The constructor
 * makes a 9 x 9 matrix of widgets, with the headers in column and row 0 and the tick cells
 * elsewhere, all sharing one set of four pictures, and then places them. SetVirtualZorv hands the
 * sequence and cylinder-count parameters to the logic. Process, SprawdzKompletnosc and cell clicks
 * each go through the logic and then Pokaz, which copies every cell's state onto its widget and
 * recolours the panel.
 */
#include "views/qt/FrameSekwencjaWtrysku.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "controls/qt/KontrolkaZorv.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "generations/v11/ParametryV11.h"
#include "generations/v11/VZPar_SekwencjaWtrysku.h"
#include "generations/v11/Zorv_v11.h"

namespace {

constexpr int kParIloscCylindrow = 48;
constexpr int kBok = 13;
const QColor kZolty(255, 255, 0);

// Empty box, ticked box, blank square, greyed square.
std::array<QPixmap, 4> Obrazki() {
    // Index order matters: a cell paints the picture at the index that Obrazek computes from its
    // state.
    std::array<QPixmap, 4> obrazki;
    for (int i = 0; i < 4; ++i) {
        QPixmap p(kBok, kBok);
        p.fill(Qt::white);
        QPainter g(&p);
        // Only pictures 0 and 1 get the outline, so picture 2 stays a plain white square.
        if (i < 2) {
            g.setPen(QColor(0x40, 0x40, 0x40));
            g.drawRect(0, 0, kBok - 1, kBok - 1);
        }
        if (i == 1) {
            g.setRenderHint(QPainter::Antialiasing);
            g.setPen(QPen(QColor(0, 0x80, 0), 2));
            g.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 9), QPoint(10, 3)}));
        }
        // The grey block is inset by 3 pixels on each side, so 13 - 6 gives a 7 x 7 block starting
        // at (3,3).
        if (i == 3) g.fillRect(3, 3, kBok - 6, kBok - 6, QColor(0xA0, 0xA0, 0xA0));
        // Ends painting before the pixmap is copied into the array, so the copy holds the finished
        // drawing.
        g.end();
        obrazki[static_cast<std::size_t>(i)] = p;
    }
    return obrazki;
}

QLabel* Numer(int n, const QColor& kolor, QWidget* parent) {
    auto* l = new QLabel(QString::number(n), parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, kolor);
    l->setPalette(p);
    // A fixed 16 x 16 size lets FrameResize centre the label by subtracting half of it, 8 pixels,
    // from its grid point.
    l->resize(16, 16);
    return l;
}

}  // namespace

// The cell is exactly the picture's size, so drawing one picture at (0,0) covers it.
TSekwencjaCheckBox::TSekwencjaCheckBox(QWidget* parent) : QWidget(parent) { setFixedSize(kBok, kBok); }

void TSekwencjaCheckBox::SetImageList(const std::array<QPixmap, 4>* lista) {
    lista_ = lista;
    update();
}

void TSekwencjaCheckBox::SetChecked(bool checked) {
    stan_.checked = checked;
    update();
}

void TSekwencjaCheckBox::SetMarked(bool marked) {
    stan_.marked = marked;
    update();
}

void TSekwencjaCheckBox::SetEnabled(bool enabled) {
    // Sets both Qt's enabled flag and the state used to pick the picture, so the look and the
    // click filter agree.
    setEnabled(enabled);
    stan_.enabled = enabled;
    update();
}

void TSekwencjaCheckBox::paintEvent(QPaintEvent*) {
    // A cell with no picture list paints nothing.
    if (!lista_) return;
    QPainter(this).drawPixmap(0, 0, lista_->at(static_cast<std::size_t>(Obrazek())));
}

void TSekwencjaCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    // Reacts only to a left-button release inside the cell while it is enabled, so a press dragged
    // off the cell does not count as a click.
    if (event->button() != Qt::LeftButton || !stan_.enabled || !rect().contains(event->position().toPoint())) return;
    if (OnClick) OnClick();
}

// Starts in the palette's button colour, the same colour Pokaz uses whenever the logic does not
// ask for yellow.
TPanelSekwencji::TPanelSekwencji(QWidget* parent) : QWidget(parent), kolor_(palette().color(QPalette::Button)) {}

void TPanelSekwencji::UstawKolor(const QColor& kolor) {
    kolor_ = kolor;
    update();
}

void TPanelSekwencji::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), kolor_);
    // The cell centres run from 2 x 20 = 40 to 9 x 20 = 180 pixels, so the grid's middle is 20 x
    // 5.5 = 110.
    const int srodek = static_cast<int>(TFrameSekwencjaWtrysku::kRozmiarKomorki * 5.5);
    // Each title uses the colour of its own axis numbers: green for the column numbers and blue
    // for the row numbers.
    RysujTytul(g, JakoTekst(_LANG("75_V1")), QColor(0, 0x80, 0), srodek, false);
    RysujTytul(g, JakoTekst(_LANG("75_V0")), QColor(0, 0, 0xFF), srodek, true);
}

QFont TPanelSekwencji::CzcionkaTytulu(const QString& tekst, bool pionowo) const {
    const int os = pionowo ? height() : width();
    QFont f = font();
    f.setBold(true);
    // A title longer than its side of the panel is drawn smaller, never cut.
    for (int krok = 0; krok < 8 && QFontMetrics(f).horizontalAdvance(tekst) > os; ++krok) {
        // Shrinks to 95% of the side in each step, for at most 8 steps. For example, a side of 200
        // pixels and a 250-pixel title give a scale of 0.76. Pixel-sized fonts are scaled by pixel
        // size instead and never go below 1.
        const double skala = 0.95 * os / QFontMetrics(f).horizontalAdvance(tekst);
        if (f.pointSizeF() > 0)
            f.setPointSizeF(f.pointSizeF() * skala);
        else
            f.setPixelSize(std::max(1, static_cast<int>(f.pixelSize() * skala)));
    }
    return f;
}

void TPanelSekwencji::RysujTytul(QPainter& g, const QString& tekst, const QColor& kolor, int srodek, bool pionowo) {
    const int os = pionowo ? height() : width();
    const QFont f = CzcionkaTytulu(tekst, pionowo);
    const QFontMetrics m(f);
    const int dlugosc = m.horizontalAdvance(tekst);
    const int poczatek = PoczatekTytuluOsi(srodek, dlugosc, os);
    g.save();
    g.setFont(f);
    g.setPen(kolor);
    if (pionowo) {
        // Read from the bottom up: the first letter stands at the lower end.
        g.translate(m.ascent(), poczatek + dlugosc);
        g.rotate(-90);
        g.drawText(0, 0, tekst);
    } else {
        g.drawText(poczatek, m.ascent(), tekst);
    }
    g.restore();
}

TFrameSekwencjaWtrysku::TFrameSekwencjaWtrysku(QWidget* parent) : QWidget(parent), ImageList1(Obrazki()) {
    setObjectName("FrameSekwencjaWtrysku");
    GroupBox = new QGroupBox(this);
    auto* uklad = new QVBoxLayout(GroupBox);
    // The grid's last row needs all of the group's height below its title.
    uklad->setContentsMargins(0, 0, 0, 0);
    Draw3D = new TPanelSekwencji(GroupBox);
    uklad->addWidget(Draw3D);
    // c is the column and r is the row. Header widgets go in column 0 and row 0, with an empty
    // label at the corner. Tick cells are stored at (c-1, r-1) in komorki_.
    for (int c = 0; c <= 8; ++c)
        for (int r = 0; r <= 8; ++r) {
            QWidget* w = nullptr;
            if (c == 0 && r == 0) {
                w = new QLabel(Draw3D);
            } else if (r == 0) {
                w = Numer(c, QColor(0, 0x80, 0), Draw3D);
            } else if (c == 0) {
                w = Numer(r, QColor(0, 0, 0xFF), Draw3D);
            } else {
                auto* k = new TSekwencjaCheckBox(Draw3D);
                k->SetImageList(&ImageList1);
                // Captures c and r by value, so each cell reports its own 1-based coordinates.
                k->OnClick = [this, c, r] { SekwencjaCheckBoxClick(c, r); };
                komorki_[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r - 1)] = k;
                w = k;
            }
            siatka_[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = w;
        }
    FrameResize();
    // Stays hidden until SetVirtualZorv receives a generation-11 model.
    hide();
}

TFrameSekwencjaWtrysku::~TFrameSekwencjaWtrysku() = default;

void TFrameSekwencjaWtrysku::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    // The cast gives null for any other model type, which hides the frame and makes Process return
    // false.
    model_ = std::dynamic_pointer_cast<TZorv_v11>(model);
    setVisible(model_ != nullptr);
    GroupBox->setTitle(JakoTekst(_LANG("75")));
    TAVirtualZorvScalarParam* ilosc = nullptr;
    TAVirtualZorvScalarParam* sekwencja = nullptr;
    // The cylinder count is read from any model, but the sequence is read only from a
    // generation-11 one. The logic can therefore receive a null sequence pointer.
    if (model) model->GetScalarParam(kParIloscCylindrow, &ilosc);
    if (model_) model_->GetScalarParam(ParametryV11::kSekwencjaWtrysku, &sekwencja);
    logika_.Podlacz(dynamic_cast<TVZPar_SekwencjaWtrysku*>(sekwencja), ilosc);
}

bool TFrameSekwencjaWtrysku::Process() {
    // The cells are redrawn only when the logic reports something to show.
    if (!model_ || !logika_.Process()) return false;
    Pokaz();
    return true;
}

bool TFrameSekwencjaWtrysku::SprawdzKompletnosc() {
    // Redraws even though it only returns the logic's result, so the cells show whatever state the
    // check leaves in the grid.
    const bool niekompletna = logika_.SprawdzKompletnosc();
    Pokaz();
    return niekompletna;
}

void TFrameSekwencjaWtrysku::SekwencjaCheckBoxClick(int c, int r) {
    // The logic decides what the click changes; the view only redraws afterwards.
    logika_.Klik(c, r);
    Pokaz();
}

void TFrameSekwencjaWtrysku::Pokaz() {
    const TSiatkaSekwencji& s = logika_.Siatka();
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r) {
            const TKomorkaSekwencji& k = s.Komorka(c, r);
            TSekwencjaCheckBox* w = Komorka(c, r);
            w->SetChecked(k.checked);
            w->SetMarked(k.marked);
            w->SetEnabled(k.enabled);
        }
    Draw3D->UstawKolor(logika_.Zolta() ? kZolty : palette().color(QPalette::Button));
}

void TFrameSekwencjaWtrysku::FrameResize() {
    const int k = kRozmiarKomorki;
    // The group is 10 cells wide (200 pixels) and 10 cells plus 10 pixels high (210 pixels).
    GroupBox->setGeometry(0, 0, 10 * k, 10 * k + 10);
    resize(GroupBox->size());
    for (int c = 0; c <= 8; ++c)
        for (int r = 0; r <= 8; ++r) {
            QWidget* w = siatka_[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
            // Centres each widget on (c*20+20, r*20+20). For example, cell (1,1) is 13 pixels
            // wide, so it centres on (40,40) with its top-left at (34,34).
            w->move(c * k + k - w->width() / 2, r * k + k - w->height() / 2);
        }
}
