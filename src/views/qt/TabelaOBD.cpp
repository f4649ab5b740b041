#include "views/qt/TabelaOBD.h"

#include <QHeaderView>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "controls/qt/KontrolkaZorv.h"

namespace {

// Text wrapped at blanks, and inside a word only where the word alone is wider than the cell
// (PID values list their items with commas and no blanks). Each line is centred.
// Lays the text out in lines of that width; gives the height of all lines.
double Uloz(QTextLayout& uklad, double szerokosc) {
    QTextOption opcje(Qt::AlignHCenter);
    opcje.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    uklad.setTextOption(opcje);
    uklad.beginLayout();
    double y = 0;
    for (QTextLine linia = uklad.createLine(); linia.isValid(); linia = uklad.createLine()) {
        linia.setLineWidth(std::max(1.0, szerokosc));
        linia.setPosition(QPointF(0, y));
        y += linia.height();
    }
    uklad.endLayout();
    return y;
}

QString Tekst(const QModelIndex& index) {
    // A line feed in a value (two-value PIDs) is a line break of the layout.
    return index.data().toString().replace(QLatin1Char('\n'), QChar::LineSeparator);
}

}  // namespace

TDelegatTabeliOBD::TDelegatTabeliOBD(QTableWidget* tabela, int pogrubione)
    : QStyledItemDelegate(tabela), tabela_(tabela), pogrubione_(pogrubione) {}

QFont TDelegatTabeliOBD::Czcionka(int kolumna) const {
    QFont czcionka = tabela_->font();
    if (kolumna < pogrubione_) czcionka.setBold(true);
    return czcionka;
}

void TDelegatTabeliOBD::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QColor przycisk = tabela_->palette().color(QPalette::Button);
    if (!tabela_->isEnabled()) {
        painter->fillRect(option.rect, przycisk);
        return;
    }
    // Row 0 is the fixed header: data row r is grid row r + 1.
    const int wiersz = index.row() + 1;
    painter->fillRect(option.rect, wiersz % 2 == 1 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF2, 0xF2, 0xF2));
    QRect prostokat = option.rect.adjusted(kMargines, 0, -kMargines, 0);
    if (index.column() < pogrubione_) prostokat.setTop(prostokat.top() + kObnizenie);
    QTextLayout uklad(Tekst(index), Czcionka(index.column()));
    Uloz(uklad, prostokat.width());
    painter->save();
    painter->setClipRect(option.rect);
    painter->setPen(Qt::black);
    uklad.draw(painter, prostokat.topLeft());
    painter->restore();
}

QSize TDelegatTabeliOBD::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The view adds its grid line to what a row asks for.
    const int wiersz = tabela_->verticalHeader()->defaultSectionSize() - (tabela_->showGrid() ? 1 : 0);
    const QString tekst = Tekst(index);
    if (tekst.isEmpty()) return {option.rect.width(), wiersz};
    const int szerokosc = tabela_->columnWidth(index.column()) - 2 * kMargines;
    QTextLayout uklad(tekst, Czcionka(index.column()));
    const int obnizenie = index.column() < pogrubione_ ? kObnizenie : 0;
    const int wysokosc = static_cast<int>(std::ceil(Uloz(uklad, szerokosc))) + obnizenie + 2;
    return {option.rect.width(), std::max(wysokosc, wiersz)};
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
