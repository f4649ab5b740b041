/*
 * Fills the controller information view from a generation 2 model. SetVirtualZorv binds the model
 * and looks up the service-time and serial-number parameters. It then writes the serial number,
 * rescales the grid from the size recorded by PodlaczTabele, and writes the header and row titles.
 * Process is called repeatedly: it shows the service time whenever its mark reports a change, and
 * once after each connection event it reads the petrol and gas times from the controller and fills
 * the grid's data columns. The row kinds recorded by WypelnijTabele reach the drawing delegate
 * through RodzajWiersza, so PodlaczTabele must come before SetVirtualZorv for any rescaling to
 * happen.
 */
#include "views/qt/GuiInfoOSter.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <cmath>
#include <stdexcept>

#include "controls/qt/KontrolkaZorv.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "core/NotifyEventList.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"

namespace {

// Parameter ids looked up in SetVirtualZorv.
constexpr int kParNumerSeryjny = 13;
constexpr int kParCzasPrzegladu = 604;
constexpr int kKolumny = 4;
constexpr int kWiersze = 10;
// Share of the design width for each column; columns 0 to 2 get their share, and column 3 is given
// whatever remains of the current width.
constexpr double kUdzialKolumn[kKolumny] = {0.46, 0.2, 0.16, 0.19};

// Returns the cell at (r, c), creating it on first use with only Qt::ItemIsEnabled, so it can be
// neither selected nor edited; the grid takes ownership of the new item, and callers never get
// null.
QTableWidgetItem* Komorka(QTableWidget* grid, int r, int c) {
    QTableWidgetItem* item = grid->item(r, c);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        grid->setItem(r, c, item);
    }
    return item;
}

// Draws the header row and each data row in its kind's colour; the text always centred.
class TRysowanieTabeli : public QStyledItemDelegate {
public:
    TRysowanieTabeli(const TGuiInfoOSter& gui, QObject* parent) : QStyledItemDelegate(parent), gui_(gui) {}

    // Row 0 is drawn inset by one pixel, bold, on the button colour. Other rows pass their kind
    // and their column 1 text to KolorWiersza. When a colour comes back, column 0 gets white text
    // on that colour and the other columns get that colour on white; otherwise the palette's base
    // and text colours are used.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Sound only because PodlaczTabele creates the delegate with the grid as its parent.
        const auto* grid = static_cast<const QTableWidget*>(parent());
        const QString tekst = index.data().toString();
        QRect rect = option.rect;
        QColor tlo = grid->palette().color(QPalette::Base);
        QColor pioro = grid->palette().color(QPalette::Text);
        QFont font = option.font;
        if (index.row() == 0) {
            rect.adjust(1, 1, -1, -1);
            tlo = grid->palette().color(QPalette::Button);
            font.setBold(true);
        } else {
            const QModelIndex data = index.sibling(index.row(), 1);
            const auto kolor = KolorWiersza(gui_.RodzajWiersza(index.row()), data.data().toString().toStdString());
            if (kolor && index.column() == 0) {
                tlo = KolorQt(*kolor);
                pioro = Qt::white;
            } else if (kolor) {
                tlo = Qt::white;
                pioro = KolorQt(*kolor);
            }
        }
        // save/restore keeps this cell's pen and font from carrying over to other cells painted
        // with the same painter.
        painter->save();
        painter->fillRect(rect, tlo);
        painter->setPen(pioro);
        painter->setFont(font);
        painter->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, tekst);
        painter->restore();
    }

private:
    // Held by reference, so the TGuiInfoOSter must outlive every paint of the grid using this
    // delegate.
    const TGuiInfoOSter& gui_;
};

}  // namespace

// The handler only sets polaczono_, and the next Process does the work.
TGuiInfoOSter::TGuiInfoOSter(TNotifyEventList* onConnected) : onConnected_(onConnected) {
    if (onConnected_) onConnected_->Add(this, &TGuiInfoOSter::OnPolaczono);
}

TGuiInfoOSter::~TGuiInfoOSter() {
    // Removed with the same object and method pair that was added, so the list keeps no handler
    // into a destroyed object.
    if (onConnected_) onConnected_->Remove(this, &TGuiInfoOSter::OnPolaczono);
}

// Each array is kept as {h, m, s}; any label may be null, and PokazCzas skips null ones.
void TGuiInfoOSter::PodlaczEtykietyCzasuBenzyny(QLabel* h, QLabel* m, QLabel* s) { czasBenzyny_ = {h, m, s}; }
void TGuiInfoOSter::PodlaczEtykietyCzasuGazu(QLabel* h, QLabel* m, QLabel* s) { czasGazu_ = {h, m, s}; }
void TGuiInfoOSter::PodlaczEtykietyCzasuPrzegladu(QLabel* h, QLabel* m, QLabel* s) { czasPrzegladu_ = {h, m, s}; }
void TGuiInfoOSter::PodlaczEtykieteNumeru(QLabel* label) { numer_ = label; }

// A null grid is stored and nothing else happens. The width and row height taken here are the
// design values that SetVirtualZorv scales from.
void TGuiInfoOSter::PodlaczTabele(QTableWidget* grid) {
    grid_ = grid;
    if (!grid_) return;
    grid_->setColumnCount(kKolumny);
    grid_->setRowCount(kWiersze);
    // Parented to the grid, so Qt deletes the delegate with it.
    grid_->setItemDelegate(new TRysowanieTabeli(*this, grid_));
    szerokoscProjektu_ = grid_->width();
    wysokoscWierszaProjektu_ = grid_->verticalHeader()->defaultSectionSize();
}

EtypKomunikatu TGuiInfoOSter::RodzajWiersza(int row) const {
    // Rows outside 0 to 9 give tkBrak; rows not yet written by WypelnijTabele hold the
    // value-initialised enum.
    return row >= 0 && row < kWiersze ? rodzaje_[static_cast<size_t>(row)] : tkBrak;
}

void TGuiInfoOSter::OnPolaczono() { polaczono_ = true; }

void TGuiInfoOSter::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    pytania_.Zapomnij();
    parCzasPrzegladu_ = nullptr;
    TAVirtualZorvScalarParam* numer = nullptr;
    if (model_) {
        // Both pointers start out null, so with no model, or no such parameter written, they stay
        // null.
        model_->GetScalarParam(kParCzasPrzegladu, &parCzasPrzegladu_);
        model_->GetScalarParam(kParNumerSeryjny, &numer);
    }
    if (numer_) {
        std::vector<double> bajty;
        // The serial number is built from every value of the parameter, in order; without the
        // parameter it is built from an empty vector.
        if (numer)
            for (int i = 0; i < numer->GetValueCount(); ++i) bajty.push_back(numer->GetValueAt(static_cast<unsigned>(i)));
        numer_->setText(JakoTekst(NumerSeryjny(bajty)));
    }
    if (grid_ && szerokoscProjektu_ > 0) {
        // For example, a design width of 400 shown at 600 gives skala 1.5; a row height of 20 at
        // 120 dpi becomes trunc(20*1.5*120/96) = 37.
        const double skala = static_cast<double>(grid_->width()) / szerokoscProjektu_;
        // 96 dpi is assumed when the grid has no screen.
        const double dpi = grid_->screen() ? grid_->screen()->logicalDotsPerInch() : 96.0;
        grid_->verticalHeader()->setDefaultSectionSize(
            std::max(1, static_cast<int>(std::trunc(wysokoscWierszaProjektu_ * skala * dpi / 96))));
        int suma = 0;
        for (int c = 0; c < kKolumny - 1; ++c) {
            // With the example above: column 0 gets trunc(1.5*0.46*400-2) = 274, column 1 gets 118
            // and column 2 gets 94, for a sum of 486.
            const int w = static_cast<int>(std::trunc(skala * kUdzialKolumn[c] * szerokoscProjektu_ - 2));
            grid_->setColumnWidth(c, w);
            suma += w;
        }
        // Column 3 takes the remainder less 7, at least 1; in the example that is 600-486-7 = 107.
        grid_->setColumnWidth(kKolumny - 1, std::max(1, grid_->width() - suma - 7));
    }
    if (grid_) {
        // Row r's title comes from kRejestr[r - 1], because row 0 holds the header.
        for (int c = 0; c < kKolumny; ++c) Komorka(grid_, 0, c)->setText(JakoTekst(_LANG(kKluczeNaglowka[c])));
        for (int r = 1; r <= kWierszeRejestru; ++r)
            Komorka(grid_, r, 0)->setText(JakoTekst(_LANG(kRejestr[r - 1].klucz)));
    }
    // The check comes last, so the binding, serial number and grid are already updated when this
    // throws; a null model throws too.
    if (!dynamic_cast<TZorv_v2*>(model_.get())) throw std::logic_error("error! TFormInfoOSter");
}

// Writes the three texts from TekstyCzasu to the matching labels, skipping null ones.
void TGuiInfoOSter::PokazCzas(const std::array<QLabel*, 3>& etykiety, int h, int m, int s) {
    const auto teksty = TekstyCzasu(h, m, s);
    for (size_t i = 0; i < 3; ++i)
        if (etykiety[i]) etykiety[i]->setText(JakoTekst(teksty[i]));
}

void TGuiInfoOSter::Process() {
    if (!pytania_.Cicho()) {
        pytania_.Poczatek();
        const bool przeglad = pytania_.Zmieniony(parCzasPrzegladu_);
        pytania_.Koniec();
        if (przeglad)
            PokazCzas(czasPrzegladu_, static_cast<int>(parCzasPrzegladu_->GetValueAt(3)),
                      static_cast<int>(parCzasPrzegladu_->GetValueAt(2)),
                      static_cast<int>(parCzasPrzegladu_->GetValueAt(1)));
    }
    if (!polaczono_) return;
    // Cleared before anything else, so the rest runs at most once per connection even when there
    // is no usable model.
    polaczono_ = false;
    auto* model = dynamic_cast<TZorv_v2*>(model_.get());
    if (!model || !model->GetKontroler()) return;
    int h = 0, m = 0, s = 0;
    model->GetKontroler()->PobierzCzasPracyBenzynyOdOstPol(h, m, s);
    PokazCzas(czasBenzyny_, h, m, s);
    // Reset so that values the petrol read left behind cannot show up as gas times.
    h = m = s = 0;
    model->GetKontroler()->PobierzCzasPracyGazuOdOstPol(h, m, s);
    PokazCzas(czasGazu_, h, m, s);
    WypelnijTabele();
}

// Rows for which WierszRejestru gives nothing keep their previous text and kind.
void TGuiInfoOSter::WypelnijTabele() {
    if (!grid_ || !model_) return;
    for (int r = 1; r <= kWierszeRejestru; ++r) {
        const auto wpis = WierszRejestru(*model_, r);
        if (!wpis) continue;
        Komorka(grid_, r, 1)->setText(JakoTekst(wpis->data));
        Komorka(grid_, r, 2)->setText(JakoTekst(wpis->czas));
        Komorka(grid_, r, 3)->setText(JakoTekst(wpis->identyfikator));
        rodzaje_[static_cast<size_t>(r)] = kRejestr[r - 1].rodzaj;
    }
    // A repaint makes the delegate pick up the new row kinds.
    grid_->viewport()->update();
}
