#pragma once
// The identification of a controller as recognition, the controller logic and the settings
// files pass it around: a plain record, zero-filled, copied by value.

#include <type_traits>

struct TInfoOFirmware {
    int ModelSterownika = 0;
    int TypSterownika = 0;
    int WersjaPlytki = 0;
    int WykonanieIloscCylindrow = 0;  // the largest number of cylinders the hardware drives
    int MajorFirmwareVersion = 0;     // the controller's generation
    int MinorFirmwareVersion = 0;
    // When the firmware was built.
    int Rok = 0;
    int Miesiac = 0;
    int Dzien = 0;
    int Godzina = 0;
    int Minuta = 0;
    int Sekunda = 0;
};

static_assert(sizeof(TInfoOFirmware) == 12 * sizeof(int));
static_assert(std::is_trivially_copyable_v<TInfoOFirmware>);
