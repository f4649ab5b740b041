/*
 * Maps Qt key events to the program's key codes through KodKlawisza, and names Qt keys as the
 * desktop writes them.
 */
#include "shell/qt/KlawiszeQt.h"

#include <QKeyEvent>
#include <QKeySequence>

#include "controls/qt/KodyKlawiszy.h"

std::uint16_t KodZdarzenia(const QKeyEvent& event) {
    const int klawisz = event.key();
    if (const int kod = KodKlawisza(klawisz)) return static_cast<std::uint16_t>(kod);
    // Digits and A..Z fall back to their Qt values, which equal their ASCII codes.
    if ((klawisz >= Qt::Key_0 && klawisz <= Qt::Key_9) || (klawisz >= Qt::Key_A && klawisz <= Qt::Key_Z))
        return static_cast<std::uint16_t>(klawisz);
    return 0;
}

QString NazwaKlawisza(int qtKey) { return QKeySequence(qtKey).toString(QKeySequence::NativeText); }
