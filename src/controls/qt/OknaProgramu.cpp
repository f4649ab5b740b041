#include "controls/qt/OknaProgramu.h"

#include <QHideEvent>
#include <QShowEvent>

bool PokazanePrzezProgram(const QShowEvent& event) { return !event.spontaneous(); }

bool UkrytePrzezProgram(const QHideEvent& event) { return !event.spontaneous(); }
