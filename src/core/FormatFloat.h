#pragma once

#include <string>

// A number as the program shows it in texts: at most `decimals` decimals, trailing zeros and
// a bare point dropped, '.' as the separator. The number is rounded as it reads in its
// shortest decimal form, half-way away from zero (2.5 gives "3", 1.0005 with three decimals
// "1.001"), so what the user typed is what gets rounded.
std::string FormatFloat(double value, int decimals);

// A number by a display pattern of up to three sections, "positive;negative;zero". In a
// section '0' is a digit always shown, '#' a digit shown when it is not a leading or trailing
// zero, '.' the decimal point; other characters (or text in quotes) stand before or after the
// number. Without a negative section the positive one is used with a minus sign in front;
// the zero section (or, when empty, the positive one) serves a number that rounds to zero
// under its own section. Rounding is half-way away from zero, as in FormatFloat.
//     FormatFloatPattern(-3, "0.00;-0.00;0.00") == "-3.00"
std::string FormatFloatPattern(double value, const std::string& pattern);

// A number at `precision` significant digits, trailing zeros dropped; written with an exponent
// ("1.235E004", "1E-005", at least `exponentDigits` digits) when fixed notation would need
// more than `precision` whole digits or more than three leading zeros after the point.
std::string FormatFloatGeneral(double value, int precision, int exponentDigits);
