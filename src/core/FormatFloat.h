#pragma once

#include <string>

// A number as the program shows it in texts: at most `decimals` decimals, trailing zeros and
// a bare point dropped, '.' as the separator. The number is rounded as it reads in its
// shortest decimal form, half-way away from zero (2.5 gives "3", 1.0005 with three decimals
// "1.001"), so what the user typed is what gets rounded.
std::string FormatFloat(double value, int decimals);
