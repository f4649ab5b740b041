#pragma once
// The RPM-correction grid's widget: 27 by 14 cells with the first column and row fixed (not
// selectable), range selection, no scroll bars, no typing into cells and no search by what is
// typed. It keeps no data: texts and the painting of every cell come from its hooks, keys and
// presses go to them.
// Its current cell, drawn as selected while the grid has the keyboard, is always a data cell:
// one on a header would hold the keyboard with nothing to show it.

#include <QPoint>
#include <QRect>
#include <QTableView>
#include <functional>

#include "controls/qt/SiatkaBezSzukania.h"
#include "maps/SiatkaKorekcjiObrotow.h"

class QAbstractTableModel;
class QPainter;

class TSiatkaKorekcji : public TSiatkaBezSzukania<QTableView> {
public:
    using TProstokat = TSiatkaKorekcjiObrotow::TProstokat;

    explicit TSiatkaKorekcji(QWidget* parent = nullptr);

    // The text a cell stands for (what the model reports; painting is the hook's).
    std::function<QString(int c, int r)> Tekst;
    std::function<void(QPainter& painter, const QRect& rect, int c, int r, bool selected, bool focused)> OnDrawCell;
    // True when the key was used; otherwise the grid's own handling (plain arrows) runs.
    std::function<bool(QKeyEvent* event)> OnKeyDown;
    std::function<void(int c, int r, Qt::MouseButton button, QPoint global)> OnMouseDown;
    std::function<void()> OnResize;

    // The selected block; the current cell when nothing is selected.
    TProstokat Zaznaczenie() const;
    void Zaznacz(const TProstokat& p);
    void Przerysuj();
    void PrzerysujKomorke(int c, int r);
    QRect ProstokatKomorki(int c, int r) const;
    static constexpr int kSzerokoscLinii = 1;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QModelIndex KomorkaDanych(const QModelIndex& i) const;
    QAbstractTableModel* model_;
};
