#pragma once
// A window minimised and restored as the taskbar does it, offscreen: Qt sends the window a
// spontaneous show event, as a window manager's restore does.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace testsupport {

// The spontaneous show events the window had (none means the platform sent no restore).
inline int MinimalizujIPrzywroc(QWidget& okno) {
    struct Licznik : QObject {
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Show && e->spontaneous()) ++ile;
            return false;
        }
        int ile = 0;
    } licznik;
    okno.installEventFilter(&licznik);
    okno.setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    okno.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    okno.removeEventFilter(&licznik);
    return licznik.ile;
}

}  // namespace testsupport
