#pragma once
// Stores the calibration's results and ends the controller's calibration mode; clears the
// corrections, spreads the RPM-correction map's axes around the idle point and shapes the gas
// multiplier curve through the calibrated multiplier (after the injector's characteristic
// where the generation has one); tells the user when the multiplier came out extreme; and
// has the model read back what the controller changed meanwhile.

#include <vector>

#include "calibration/Instrukcja_v2.h"
#include "core/DynamicAnsiString.h"

class TLibPunktNaLinii;

class TIKZakonczenieKalibracji : public TInstrukcja_v2 {
public:
    // The control points of the gas multiplier curve, not owned; points 0 and 1 are its ends.
    explicit TIKZakonczenieKalibracji(std::vector<TLibPunktNaLinii*> punkty) : punkty_(std::move(punkty)) {}

    void Rozpocznij() override;
    void Wykonuj() override;
    void Zakoncz() override;

    // The axes of the RPM-correction map for the calibrated time t (ms) and idle speed n:
    // 26 injection times and 13 speeds, denser near the idle point.
    static std::vector<double> OsCzasu(double t);
    static std::vector<double> OsObrotow(double n);

private:
    void ZapiszWyniki();
    void WyczyscKorekcje();
    void UstawOsie();
    void UstawKrzywaMnoznika();
    // True when the curve took the characteristic's shape.
    bool KrzywaZCharakterystyki(double t, double m);
    void KrzywaDomyslna(double t, double m);

    TDynamicAnsiString status_;
    TDynamicAnsiString info_;
    std::vector<TLibPunktNaLinii*> punkty_;
};
