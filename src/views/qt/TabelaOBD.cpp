#include "views/qt/TabelaOBD.h"

#include <QPainter>

#include "controls/qt/KontrolkaZorv.h"

TDelegatTabeliOBD::TDelegatTabeliOBD(QTableWidget* tabela, int pogrubione)
    : QStyledItemDelegate(tabela), tabela_(tabela), pogrubione_(pogrubione) {}

void TDelegatTabeliOBD::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QColor przycisk = tabela_->palette().color(QPalette::Button);
    if (!tabela_->isEnabled()) {
        painter->fillRect(option.rect, przycisk);
        return;
    }
    // Row 0 is the fixed header: data row r is grid row r + 1.
    const int wiersz = index.row() + 1;
    painter->fillRect(option.rect, wiersz % 2 == 1 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF2, 0xF2, 0xF2));
    QFont czcionka = tabela_->font();
    QRect prostokat = option.rect;
    if (index.column() < pogrubione_) {
        czcionka.setBold(true);
        prostokat.setTop(prostokat.top() + 7);
    }
    painter->save();
    painter->setFont(czcionka);
    painter->setPen(Qt::black);
    painter->drawText(prostokat, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, index.data().toString());
    painter->restore();
}

void UstawKomorke(QTableWidget* tabela, int wiersz, int kolumna, const std::string& tekst) {
    QTableWidgetItem* item = tabela->item(wiersz, kolumna);
    if (!item) {
        item = new QTableWidgetItem();
        item->setFlags(Qt::ItemIsEnabled);
        tabela->setItem(wiersz, kolumna, item);
    }
    item->setText(JakoTekst(tekst));
}
