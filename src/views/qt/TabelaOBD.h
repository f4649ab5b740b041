#pragma once
// The OBD windows' grids: rows in white and light grey by parity (the header counted as row 0),
// text centred and word-wrapped, a disabled grid blank on the button face, the current cell framed
// while the grid has the keyboard. Columns may be bold and lowered. A row asked for its size is as
// high as its longest text needs, never lower than the grid's row height, so no description or
// value is cut.

#include <QFontMetricsF>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>

// The lines a cell's text is drawn in at the given width: a line feed starts a new line; lines
// break at blanks and after a comma that runs on into a word (PID values list their items so),
// inside a word only when the word alone is wider than the cell. Blanks at a break are dropped.
QStringList LinieKomorki(const QString& tekst, const QFontMetricsF& miara, double szerokosc);

class TDelegatTabeliOBD : public QStyledItemDelegate {
public:
    // Columns below pogrubione are bold and their text 7 pixels lower.
    TDelegatTabeliOBD(QTableWidget* tabela, int pogrubione);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The lines the text is drawn in, in the given column's font and width.
    QStringList Linie(int kolumna, const QString& tekst) const;

private:
    static constexpr int kMargines = 2;
    static constexpr int kObnizenie = 7;
    QFont Czcionka(int kolumna) const;
    QTableWidget* tabela_;
    int pogrubione_;
};

// Text that stays text: the cell is made when missing.
void UstawKomorke(QTableWidget* tabela, int wiersz, int kolumna, const std::string& tekst);
