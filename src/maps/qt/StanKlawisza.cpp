#include "maps/qt/StanKlawisza.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

TStanKlawisza::TStanKlawisza(int key) : key_(key) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

TStanKlawisza::~TStanKlawisza() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool TStanKlawisza::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* e = static_cast<const QKeyEvent*>(event);
        // A held key repeats as releases and presses marked as repeats: it is still down.
        if (e->key() == key_ && !e->isAutoRepeat()) wcisniety_ = event->type() == QEvent::KeyPress;
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Its release goes to another program.
        wcisniety_ = false;
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
