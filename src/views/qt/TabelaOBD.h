#pragma once
// The OBD windows' grids: rows in white and light grey by parity (the header counted as row 0),
// text centred and wrapped, a disabled grid blank on the button face. Columns may be bold and
// lowered.

#include <QStyledItemDelegate>
#include <QTableWidget>

class TDelegatTabeliOBD : public QStyledItemDelegate {
public:
    // Columns below pogrubione are bold and their text 7 pixels lower.
    TDelegatTabeliOBD(QTableWidget* tabela, int pogrubione);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QTableWidget* tabela_;
    int pogrubione_;
};

// Text that stays text: the cell is made when missing.
void UstawKomorke(QTableWidget* tabela, int wiersz, int kolumna, const std::string& tekst);
