#pragma once
// The one decimal separator of the program's numbers: the comma of the gas-level LED dialog's
// threshold masks, made the program's own at start whatever the system writes, so that every
// number shown or typed reads alike. It reaches the model's number texts (FormatFloat) and Qt's
// default locale, which the spin edits, the chart's labels and Qt's own number widgets read.
// Apart from the separator the numbers look the same everywhere (Latin digits, '-', no group
// separators). The default locale also carries the program's language, for what Qt takes from
// it rather than from its translations (the file types in the file dialogs): a locale of that
// language that writes the separator, else an English one.

#include <QChar>
#include <QLocale>

class QWidget;

inline constexpr char kSeparatorProgramu = ',';

// The locale of the program's numbers written with `separator` (',' or '.') in the language
// `jezyk` (a Qt locale name such as "pl" or "en"; empty or one without such a locale: English).
QLocale LokalLiczb(char separator, const QString& jezyk = {});

// Makes `LokalLiczb(separator)` in the language set last the program's: Qt's default locale and
// the model's separator. The C library's numbers (what files and settings are written with) stay
// in the "C" form. Before any window is made: a widget keeps the locale it was made with.
void UstawLiczbyProgramu(char separator = kSeparatorProgramu);

// The program's language changed (a Qt locale name; empty for one Qt is not told of): the
// default locale takes it, with the numbers as they were.
void UstawJezykLiczbProgramu(const QString& jezyk);

// Makes a field that takes a number read a typed point, a typed comma and the keypad's decimal
// key (a point or a comma, by keyboard layout) as `separator`, by default the separator of the
// field's own locale: a field that dropped the other one would take "4.5" as 45. Keys with
// Ctrl, Alt or Meta are left alone. The filter belongs to the field.
void PrzyjmujSeparator(QWidget* pole, QChar separator = QChar());
