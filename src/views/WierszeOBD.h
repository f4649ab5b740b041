#pragma once
// The rows of the OBD windows without widgets: the trouble-code grids (count + "h", code,
// description) and the freeze-frame grid (frame position, frame byte, PID, name, value, unit).

#include <array>
#include <memory>
#include <string>
#include <vector>

class TOBD_PID;
class TOpisyKodowOBD;

using TWierszKodu = std::array<std::string, 3>;
using TWierszRamki = std::array<std::string, 6>;

// One row per code, so none is hidden however many the car reports.
std::vector<TWierszKodu> WierszeKodowOBD(const std::vector<std::string>& kody, const std::string& ilosc,
                                         const TOpisyKodowOBD& opisy);

// Two upper-case hexadecimal digits and "h".
std::string HexH(unsigned char bajt);

// Every PID of every frame in list order; Polish names for "Polish.lng" only.
std::vector<TWierszRamki> WierszeRamkiZamrozonej(const std::vector<std::vector<std::shared_ptr<TOBD_PID>>>& ramki,
                                                 const std::string& plikJezyka);

class TAVirtualZorv;
// Clearing the car's codes with the engine running (1030 above 0) asks first.
bool PytacPrzedKasowaniemKodow(TAVirtualZorv* model);
