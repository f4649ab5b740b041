#pragma once
// The writing program's major version, stored in every oscilloscope file written.

#include <string>

// The first number of a four-number program version ("2.5.1.0" gives 2); the highest
// controller generation the program supports (11) when the text is no such version.
int MajorWersjiProgramu(const std::string& wersjaPliku);

// The program's own: the major version of the build's file version.
int PobierzMajorWersjiProgramu();
