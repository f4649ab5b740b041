#include "maps/qt/SiatkaKorekcji.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <climits>

namespace {

constexpr int kKolumny = TSiatkaKorekcjiObrotow::kKolumny;
constexpr int kWiersze = TSiatkaKorekcjiObrotow::kWiersze;

class TModelSiatki : public QAbstractTableModel {
public:
    TModelSiatki(TSiatkaKorekcji* siatka) : QAbstractTableModel(siatka), siatka_(siatka) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kWiersze; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : kKolumny; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !siatka_->Tekst) return {};
        return siatka_->Tekst(index.column(), index.row());
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        // The headers cannot be selected; no cell can be typed into.
        if (index.row() == 0 || index.column() == 0) return Qt::ItemIsEnabled;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

private:
    TSiatkaKorekcji* siatka_;
};

class TRysowanieKomorki : public QStyledItemDelegate {
public:
    TRysowanieKomorki(TSiatkaKorekcji* siatka) : QStyledItemDelegate(siatka), siatka_(siatka) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (!siatka_->OnDrawCell) return;
        painter->save();
        const bool fokus = index == siatka_->currentIndex() && siatka_->hasFocus();
        siatka_->OnDrawCell(*painter, option.rect, index.column(), index.row(),
                            option.state.testFlag(QStyle::State_Selected), fokus);
        painter->restore();
    }

private:
    TSiatkaKorekcji* siatka_;
};

}  // namespace

TSiatkaKorekcji::TSiatkaKorekcji(QWidget* parent) : TSiatkaBezSzukania(parent), model_(new TModelSiatki(this)) {
    setModel(model_);
    setItemDelegate(new TRysowanieKomorki(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setGridStyle(Qt::SolidLine);
    setFrameShape(QFrame::NoFrame);
    for (int c = 0; c < kKolumny; ++c) setColumnWidth(c, 30);
    for (int r = 0; r < kWiersze; ++r) setRowHeight(r, 13);
    setCurrentIndex(model_->index(1, 1));
}

TSiatkaKorekcji::TProstokat TSiatkaKorekcji::Zaznaczenie() const {
    TProstokat p;
    const QModelIndexList wybrane = selectionModel()->selectedIndexes();
    if (wybrane.isEmpty()) {
        const QModelIndex biezacy = currentIndex();
        p.left = p.right = std::max(1, biezacy.column());
        p.top = p.bottom = std::max(1, biezacy.row());
        return p;
    }
    p.left = p.top = INT_MAX;
    p.right = p.bottom = 0;
    for (const QModelIndex& i : wybrane) {
        p.left = std::min(p.left, i.column());
        p.right = std::max(p.right, i.column());
        p.top = std::min(p.top, i.row());
        p.bottom = std::max(p.bottom, i.row());
    }
    return p;
}

void TSiatkaKorekcji::Zaznacz(const TProstokat& p) {
    const QItemSelection wybor(model_->index(p.top, p.left), model_->index(p.bottom, p.right));
    selectionModel()->select(wybor, QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(model_->index(p.top, p.left), QItemSelectionModel::NoUpdate);
    Przerysuj();
}

void TSiatkaKorekcji::Przerysuj() { viewport()->update(); }

void TSiatkaKorekcji::PrzerysujKomorke(int c, int r) { viewport()->update(ProstokatKomorki(c, r)); }

QRect TSiatkaKorekcji::ProstokatKomorki(int c, int r) const { return visualRect(model_->index(r, c)); }

void TSiatkaKorekcji::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown && OnKeyDown(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TSiatkaKorekcji::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (OnResize) OnResize();
}

QModelIndex TSiatkaKorekcji::KomorkaDanych(const QModelIndex& i) const {
    if (!i.isValid()) return i;
    return model_->index(std::max(1, i.row()), std::max(1, i.column()));
}

QModelIndex TSiatkaKorekcji::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    return KomorkaDanych(QTableView::moveCursor(action, modifiers));
}

void TSiatkaKorekcji::mousePressEvent(QMouseEvent* event) {
    // The right button keeps the selection the popup menu acts on.
    if (event->button() != Qt::RightButton) QTableView::mousePressEvent(event);
    // A press on a header leaves the current cell on the data cell beside it.
    if (const QModelIndex biezacy = currentIndex(); biezacy.isValid() && biezacy != KomorkaDanych(biezacy))
        selectionModel()->setCurrentIndex(KomorkaDanych(biezacy), QItemSelectionModel::NoUpdate);
    const QModelIndex i = indexAt(event->position().toPoint());
    if (OnMouseDown && i.isValid())
        OnMouseDown(i.column(), i.row(), event->button(), event->globalPosition().toPoint());
}
