#pragma once

#include <string>

// The decimal separator of every number the program shows or reads from the user: '.' until
// the program chooses it at start. Files, ini settings and the controllers keep '.' whatever
// it is, so nothing stored or sent may be written with these functions.
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// `text`, a number written with '.', with the program's decimal separator in its place.
std::string WithDecimalSeparator(std::string text);

// A number as the program shows it in texts: at most `decimals` decimals, trailing zeros and
// a bare separator dropped, DecimalSeparator() as the separator. The number is rounded as it
// reads in its shortest decimal form, half-way away from zero (2.5 gives "3", 1.0005 with
// three decimals "1.001"), so what the user typed is what gets rounded.
std::string FormatFloat(double value, int decimals);

// A number by a display pattern of up to three sections, "positive;negative;zero". In a
// section '0' is a digit always shown, '#' a digit shown when it is not a leading or trailing
// zero, '.' the place of the decimal separator; other characters (or text in quotes) stand
// before or after the number. Without a negative section the positive one is used with a
// minus sign in front; the zero section (or, when empty, the positive one) serves a number
// that rounds to zero under its own section. Rounding is half-way away from zero, as in
// FormatFloat.
//     FormatFloatPattern(-3, "0.00;-0.00;0.00") == "-3.00"
std::string FormatFloatPattern(double value, const std::string& pattern);

// A number at `precision` significant digits, trailing zeros dropped, with DecimalSeparator();
// written with an exponent ("1.235E004", "1E-005", at least `exponentDigits` digits) when
// fixed notation would need more than `precision` whole digits or more than three leading
// zeros after the point.
std::string FormatFloatGeneral(double value, int precision, int exponentDigits);
