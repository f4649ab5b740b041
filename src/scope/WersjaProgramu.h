#pragma once
// The writing program's major version, stored in every oscilloscope file written.

// Until the program can read its own file version this is the highest controller generation
// it supports (11), which is also what it stores when that version cannot be determined.
int PobierzMajorWersjiProgramu();
