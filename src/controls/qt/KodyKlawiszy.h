#pragma once
// Key codes as the controls' rules and the shell know them (the original system's virtual key
// codes) against Qt's keys. Qt does not tell the left and right Shift, Control and Alt
// apart: each stands for its generic code and both sided ones, and gives back the generic one.

// The code of a Qt key; 0 for a key without one.
int KodKlawisza(int qtKey);
// The Qt key of a code; 0 for a code without one.
int KlawiszQt(int kod);
