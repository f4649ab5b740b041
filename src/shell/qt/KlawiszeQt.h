#pragma once
// A Qt key press as the program's key codes see it.

#include <QString>
#include <cstdint>

class QKeyEvent;

// The code of the pressed key (letters and digits are their own codes); 0 for a key without one.
std::uint16_t KodZdarzenia(const QKeyEvent& event);
// The key's name as the desktop writes it.
QString NazwaKlawisza(int qtKey);
