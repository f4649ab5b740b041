#include "views/qt/TabelaOBD.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <cmath>

#include "controls/qt/KontrolkaZorv.h"

namespace {

QString BezKoncowychBlankow(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

// The pieces a line may end after: a word with the blanks after it, or a word up to a comma
// that runs on into the next one.
QStringList Kawalki(const QString& akapit) {
    QStringList kawalki;
    qsizetype poczatek = 0;
    for (qsizetype i = 0; i < akapit.size(); ++i) {
        const QChar z = akapit.at(i);
        const QChar dalej = i + 1 < akapit.size() ? akapit.at(i + 1) : QChar(QChar::Space);
        if ((z.isSpace() && !dalej.isSpace()) || (z == QLatin1Char(',') && dalej.isLetter()) ||
            i + 1 == akapit.size()) {
            kawalki << akapit.mid(poczatek, i + 1 - poczatek);
            poczatek = i + 1;
        }
    }
    return kawalki;
}

}  // namespace

QStringList LinieKomorki(const QString& tekst, const QFontMetricsF& miara, double szerokosc) {
    const auto miesci = [&](const QString& s) { return miara.horizontalAdvance(BezKoncowychBlankow(s)) <= szerokosc; };
    QStringList linie;
    for (const QString& akapit : tekst.split(QLatin1Char('\n'))) {
        QString linia;
        for (const QString& kawalek : Kawalki(akapit)) {
            if (!linia.isEmpty() && miesci(linia + kawalek)) {
                linia += kawalek;
                continue;
            }
            if (!linia.isEmpty()) linie << BezKoncowychBlankow(linia);
            linia = kawalek;
            // A word wider than the cell on its own goes on where the cell ends rather than be cut.
            while (!miesci(linia) && linia.size() > 1) {
                qsizetype n = 1;
                while (n + 1 < linia.size() && miesci(linia.left(n + 1))) ++n;
                if (linia.at(n).isLowSurrogate()) ++n;
                linie << linia.left(n);
                linia = linia.mid(n);
            }
        }
        linie << BezKoncowychBlankow(linia);
    }
    return linie;
}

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
    const QColor tlo = wiersz % 2 == 1 ? QColor(0xFF, 0xFF, 0xFF) : QColor(0xF2, 0xF2, 0xF2);
    painter->fillRect(option.rect, tlo);
    QRect prostokat = option.rect.adjusted(kMargines, 0, -kMargines, 0);
    if (index.column() < pogrubione_) prostokat.setTop(prostokat.top() + kObnizenie);
    const QFont czcionka = Czcionka(index.column());
    const QFontMetricsF miara(czcionka);
    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(czcionka);
    painter->setPen(Qt::black);
    QRectF linia(prostokat.left(), prostokat.top(), prostokat.width(), miara.height());
    for (const QString& tekst : LinieKomorki(index.data().toString(), miara, prostokat.width())) {
        painter->drawText(linia, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, tekst);
        linia.translate(0, miara.height());
    }
    painter->restore();
    // A grid Tab stops at shows where the keyboard is: a focus frame in its current cell.
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect fokus;
        fokus.QStyleOption::operator=(option);
        fokus.rect = option.rect.adjusted(1, 1, -1, -1);
        fokus.backgroundColor = tlo;
        tabela_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fokus, painter, tabela_);
    }
}

QSize TDelegatTabeliOBD::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The view adds its grid line to what a row asks for.
    const int wiersz = tabela_->verticalHeader()->defaultSectionSize() - (tabela_->showGrid() ? 1 : 0);
    const QString tekst = index.data().toString();
    if (tekst.isEmpty()) return {option.rect.width(), wiersz};
    const double linia = QFontMetricsF(Czcionka(index.column())).height();
    const int obnizenie = index.column() < pogrubione_ ? kObnizenie : 0;
    const int wysokosc =
        static_cast<int>(std::ceil(static_cast<double>(Linie(index.column(), tekst).size()) * linia)) + obnizenie + 2;
    return {option.rect.width(), std::max(wysokosc, wiersz)};
}

QStringList TDelegatTabeliOBD::Linie(int kolumna, const QString& tekst) const {
    // The width the cell is painted in: the column less its grid line and the margins.
    const int szerokosc = tabela_->columnWidth(kolumna) - (tabela_->showGrid() ? 1 : 0) - 2 * kMargines;
    return LinieKomorki(tekst, QFontMetricsF(Czcionka(kolumna)), szerokosc);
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
