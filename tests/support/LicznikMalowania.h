#pragma once
// The paints of a widget and of everything inside it (a whole window, when given one), counted
// once the queued events are handled: a view that touches nothing while nothing changes gets
// none.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace testsupport {

class LicznikMalowania : public QObject {
public:
    explicit LicznikMalowania(QWidget& widget) : widget_(widget) { QCoreApplication::instance()->installEventFilter(this); }
    ~LicznikMalowania() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The paints since the last asking.
    int Ile() {
        QCoreApplication::processEvents();
        const int ile = razy_;
        razy_ = 0;
        return ile;
    }

protected:
    bool eventFilter(QObject* obiekt, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        auto* w = qobject_cast<QWidget*>(obiekt);
        if (w && (w == &widget_ || widget_.isAncestorOf(w))) ++razy_;
        return false;
    }

private:
    QWidget& widget_;
    int razy_ = 0;
};

}  // namespace testsupport
