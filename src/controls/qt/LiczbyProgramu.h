#pragma once
// The one decimal separator of the program's numbers, chosen once at start from the system's
// locale: a comma where the system writes one, a point otherwise. Every number shown or typed
// follows it: the model's number texts (FormatFloat), and Qt's default locale, which the spin
// edits, the chart's labels and Qt's own number widgets read. Apart from the separator the
// numbers look the same everywhere (Latin digits, '-', no group separators).

#include <QLocale>

// The locale of the program's numbers for a system locale.
QLocale LokalLiczb(const QLocale& systemowy);

// Makes `LokalLiczb(systemowy)` the program's: Qt's default locale and the model's separator.
// The C library's numbers (what files and settings are written with) stay in the "C" form.
// Before any window is made: a widget keeps the locale it was made with.
void UstawLiczbyProgramu(const QLocale& systemowy = QLocale::system());
