#pragma once
// Measures the petrol injection time at idle for 10 s: the mean of the shortest and longest
// raw time seen (0.1 ms a unit) and the hysteresis from their spread. When it ends it stores
// both (and, in initial-multiplier mode, a starting multiplier) and sends them in one packet.

#include "calibration/Instrukcja_v2.h"
#include "calibration/TimeCounter.h"
#include "core/DynamicAnsiString.h"

class TIKWyliczenieCzasuWtrysku : public TInstrukcja_v2 {
public:
    void Rozpocznij() override;
    void Wykonuj() override;
    void Zakoncz() override;

    // With uzyj this multiplier is written instead of the fuel's initial one.
    virtual void UstawMnoznikStaly(bool uzyj, double mnoznik);
    // A multiplier is written when the step ends.
    virtual void UzyjMnoznikaPoczatkowego() { trybMnoznikaPoczatkowego_ = true; }
    virtual void UstawWspolczynnikCzasu(double wspolczynnik) { wspolczynnikCzasu_ = wspolczynnik; }
    virtual void UstawHistereze(double histereza) { histerezaBazowa_ = histereza; }

    double PobierzSredniCzas() const { return sredniCzas_; }
    double PobierzHistereze() const { return histereza_; }

private:
    TDynamicAnsiString status_;
    TDynamicAnsiString info_;
    TTimeCounter licznik_;
    bool mnoznikStaly_ = false;
    double wartoscMnoznikaStalego_ = 0.0;
    int najmniejszy_ = 255;
    int najwiekszy_ = 0;
    double sredniCzas_ = 0.0;
    double histereza_ = 0.0;
    double wspolczynnikCzasu_ = 1.0;
    double histerezaBazowa_ = 0.1;
    bool trybMnoznikaPoczatkowego_ = false;
    TAVirtualZorvScalarParam* otwarcieWtr_ = nullptr;   // 111
    TAVirtualZorvScalarParam* paliwoCNG_ = nullptr;     // 221
    TAVirtualZorvScalarParam* czasBenzyny_ = nullptr;   // 1001
    TAVirtualZorvScalarParam* czasKalibracji_ = nullptr;  // 180
    TAVirtualZorvScalarParam* mnoznik_ = nullptr;       // 181
    TAVirtualZorvScalarParam* histerezaPar_ = nullptr;  // 183
    TAVirtualZorvScalarParam* mnoznikLPG_ = nullptr;    // 1570
    TAVirtualZorvScalarParam* mnoznikCNG_ = nullptr;    // 1571
};
