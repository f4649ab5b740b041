#pragma once
// The OBD windows' grids: rows in white and light grey by parity (the header counted as row 0),
// text centred and wrapped, a disabled grid blank on the button face. Columns may be bold and
// lowered. A row asked for its size is as high as its longest text needs, never lower than
// the grid's row height, so no description or value is cut.

#include <QStyledItemDelegate>
#include <QTableWidget>

class TDelegatTabeliOBD : public QStyledItemDelegate {
public:
    // Columns below pogrubione are bold and their text 7 pixels lower.
    TDelegatTabeliOBD(QTableWidget* tabela, int pogrubione);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static constexpr int kMargines = 2;
    static constexpr int kObnizenie = 7;
    QFont Czcionka(int kolumna) const;
    QTableWidget* tabela_;
    int pogrubione_;
};

// Text that stays text: the cell is made when missing.
void UstawKomorke(QTableWidget* tabela, int wiersz, int kolumna, const std::string& tekst);
