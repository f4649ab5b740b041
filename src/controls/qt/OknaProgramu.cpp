#include "controls/qt/OknaProgramu.h"

#include <QHideEvent>
#include <QShowEvent>
#include <QWidget>

bool PokazanePrzezProgram(const QShowEvent& event) { return !event.spontaneous(); }

bool UkrytePrzezProgram(const QHideEvent& event) { return !event.spontaneous(); }

void UmiescNadOknem(QWidget& dialog, QWidget* okno) {
    QWidget* nad = okno ? okno->window() : nullptr;
    if (!nad) return;
    Qt::WindowFlags flagi = dialog.windowFlags();
    if (nad->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) flagi |= Qt::WindowStaysOnTopHint;
    dialog.setParent(nad, flagi);
}
