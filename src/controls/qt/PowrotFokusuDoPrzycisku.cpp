#include "controls/qt/PowrotFokusuDoPrzycisku.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPushButton>
#include <QWidget>
#include <algorithm>
#include <utility>

void TPowrotFokusuDoPrzycisku::Zainstaluj(QCoreApplication& aplikacja) {
    aplikacja.installEventFilter(new TPowrotFokusuDoPrzycisku(&aplikacja));
}

bool TPowrotFokusuDoPrzycisku::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    // Seen by every event of the program: the others leave at once.
    const QEvent::Type typ = zdarzenie->type();
    if (typ != QEvent::FocusOut && typ != QEvent::FocusIn && typ != QEvent::FocusAboutToChange &&
        typ != QEvent::EnabledChange && typ != QEvent::Hide)
        return false;
    if (!obiekt->isWidgetType()) return false;
    auto& w = static_cast<QWidget&>(*obiekt);
    switch (typ) {
    case QEvent::FocusAboutToChange:
        // The control Qt passed the focus to never heard it had it, nor hears it go.
        return &w == przejsciowy_;
    case QEvent::FocusOut:
        if (&w == przejsciowy_) {
            przejsciowy_ = nullptr;
            return true;
        }
        PoWyjsciuFokusu(w, static_cast<QFocusEvent&>(*zdarzenie).reason());
        return false;
    case QEvent::FocusIn:
        // The focus has gone on: this widget's news is out of date.
        return PoWejsciuFokusu(w, static_cast<QFocusEvent&>(*zdarzenie).reason());
    case QEvent::EnabledChange:
        if (!w.isEnabled())
            PoWylaczeniu(w);
        else if (auto* przycisk = qobject_cast<QPushButton*>(&w))
            PoWlaczeniu(*przycisk);
        return false;
    default:
        // A window shown again is a new start; a minimise (spontaneous) is not.
        if (w.isWindow() && !zdarzenie->spontaneous()) Zapomnij(w);
        return false;
    }
}

void TPowrotFokusuDoPrzycisku::PoWyjsciuFokusu(QWidget& w, Qt::FocusReason powod) {
    auto* przycisk = qobject_cast<QPushButton*>(&w);
    if (!w.isEnabled()) {
        // Qt moves the focus before the widget hears it is disabled.
        wylaczany_ = &w;
        wylaczanyPrzycisk_ = przycisk;
        return;
    }
    if (przycisk && powod == Qt::ActiveWindowFocusReason &&
        std::find(zFokusemOkna_.begin(), zFokusemOkna_.end(), przycisk) == zFokusemOkna_.end())
        zFokusemOkna_.emplace_back(przycisk);
}

bool TPowrotFokusuDoPrzycisku::PoWejsciuFokusu(QWidget& w, Qt::FocusReason powod) {
    if (oddawanie_) return false;
    QWidget* okno = w.window();
    std::erase_if(zFokusemOkna_, [okno](const QPointer<QPushButton>& p) { return !p || p->window() == okno; });
    std::erase_if(czekajace_, [](const TCzekajacy& c) { return !c.przycisk || !c.okno; });
    // Qt's own move away from a widget being disabled. From a button, the control it picks is only
    // passed through: the window takes the focus once the disabling is over.
    if (wylaczany_ && wylaczany_->window() == okno) {
        if (!wylaczanyPrzycisk_ || &w == okno || !okno->isEnabled()) return false;
        przejsciowy_ = &w;
        return true;
    }
    if (powod != Qt::ActiveWindowFocusReason) {
        // The user or the program put the focus elsewhere.
        std::erase_if(czekajace_, [&w, okno](const TCzekajacy& c) { return c.okno == okno && c.fokus != &w; });
        return false;
    }
    // The window is active again and gives the focus to where it was left, or, where it could
    // not take it, to its first control: a button enabled meanwhile takes it instead, and while
    // the button is still at its work the window holds it.
    QPushButton* oddany = nullptr;
    bool trzyma = false;
    std::vector<TCzekajacy> zostaja;
    for (TCzekajacy& c : czekajace_) {
        if (c.okno != okno) {
            zostaja.push_back(c);
            continue;
        }
        if (c.bezFokusu) {
            c.fokus = &w;
            c.bezFokusu = false;
        }
        if (c.fokus != &w) continue;
        if (!c.przycisk->isEnabled()) {
            if (&w != okno && okno->isEnabled()) {
                c.fokus = okno;
                trzyma = true;
            }
            zostaja.push_back(c);
        } else if (!oddany && c.przycisk->isVisible()) {
            oddany = c.przycisk;
        }
    }
    czekajace_ = std::move(zostaja);
    if (oddany) {
        oddany->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (!trzyma) return false;
    przejsciowy_ = &w;
    OknoTrzyma(*okno);
    return true;
}

void TPowrotFokusuDoPrzycisku::OknoTrzyma(QWidget& okno) {
    oddawanie_ = true;
    okno.setFocus(Qt::OtherFocusReason);
    oddawanie_ = false;
}

void TPowrotFokusuDoPrzycisku::PoWylaczeniu(QWidget& w) {
    QWidget* okno = w.window();
    QWidget* teraz = okno->focusWidget();
    // The focus moved on from where a button had left it: that button waits for its new place.
    bool przejety = false;
    for (TCzekajacy& c : czekajace_)
        if (c.okno == okno && c.fokus == &w) {
            c.fokus = teraz;
            c.bezFokusu = teraz == nullptr;
            przejety = true;
        }
    auto* przycisk = qobject_cast<QPushButton*>(&w);
    // In an active window Qt's move is told by the focus events; in another one it is silent, and
    // the button was its window's focus widget when the window lost the keyboard.
    const auto wOknie = std::find(zFokusemOkna_.begin(), zFokusemOkna_.end(), przycisk);
    const bool zFokusem = przycisk && (przycisk == wylaczanyPrzycisk_ ||
                                       (wOknie != zFokusemOkna_.end() && !okno->isActiveWindow() && teraz != przycisk));
    if (wOknie != zFokusemOkna_.end()) zFokusemOkna_.erase(wOknie);
    if (&w == wylaczany_) {
        wylaczany_ = nullptr;
        wylaczanyPrzycisk_ = nullptr;
    }
    // One that only had the focus on its way past, from a button disabled before it, is not the
    // one the user left it on.
    if (!zFokusem || przejety) {
        if (przejsciowy_ && przejsciowy_ == QApplication::focusWidget()) {
            // It keeps the focus after all: it hears of it now.
            QWidget* zostaje = przejsciowy_;
            przejsciowy_ = nullptr;
            QFocusEvent wejscie(QEvent::FocusIn, Qt::TabFocusReason);
            QCoreApplication::sendEvent(zostaje, &wejscie);
        }
        return;
    }
    // The window holds the keyboard for the button, in place of the control Qt chose; a window
    // that is disabled itself takes nothing, and the focus stays with none.
    if (teraz != okno && okno->isEnabled()) {
        OknoTrzyma(*okno);
        teraz = okno->focusWidget();
    }
    przejsciowy_ = nullptr;
    std::erase_if(czekajace_, [przycisk](const TCzekajacy& c) { return c.przycisk == przycisk; });
    czekajace_.push_back({przycisk, okno, teraz, teraz == nullptr});
}

void TPowrotFokusuDoPrzycisku::PoWlaczeniu(QPushButton& przycisk) {
    const auto it = std::find_if(czekajace_.begin(), czekajace_.end(),
                                 [&przycisk](const TCzekajacy& c) { return c.przycisk == &przycisk; });
    // A window that is not active waits for its activation.
    if (it == czekajace_.end() || !it->okno || !it->okno->isActiveWindow()) return;
    const TCzekajacy c = *it;
    czekajace_.erase(it);
    QWidget* teraz = c.okno->focusWidget();
    const bool naMiejscu = c.bezFokusu ? teraz == nullptr : (c.fokus && teraz == c.fokus);
    if (naMiejscu && przycisk.window() == c.okno && przycisk.isVisible()) przycisk.setFocus(Qt::OtherFocusReason);
}

void TPowrotFokusuDoPrzycisku::Zapomnij(QWidget& okno) {
    // A window that held the keyboard for a button gives the next showing's focus back to Qt's
    // choice: a window shown with the keyboard on no control would make the user Tab first.
    const bool trzymal = std::any_of(czekajace_.begin(), czekajace_.end(),
                                     [&okno](const TCzekajacy& c) { return c.okno == &okno && c.fokus == &okno; });
    if (trzymal && okno.focusWidget() == &okno) okno.clearFocus();
    std::erase_if(czekajace_, [&okno](const TCzekajacy& c) { return !c.przycisk || !c.okno || c.okno == &okno; });
    std::erase_if(zFokusemOkna_, [&okno](const QPointer<QPushButton>& p) { return !p || p->window() == &okno; });
}
