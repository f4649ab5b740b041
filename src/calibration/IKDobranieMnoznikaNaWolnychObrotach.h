#pragma once
// Runs the masked cylinders on gas at idle until the petrol-equivalent time stays within a
// band around the measured one (or a time limit passes); the controller adjusts its multiplier
// meanwhile, and the step takes the multiplier it arrived at. Asks once per run about a gas
// pressure outside the fuel's range and about a gas temperature below 0.

#include "calibration/Instrukcja_v2.h"
#include "calibration/KalibracjaTimeouts.h"
#include "calibration/TimeCounter.h"
#include "core/DynamicAnsiString.h"

class TIKDobranieMnoznikaNaWolnychObrotach : public TInstrukcja_v2 {
public:
    explicit TIKDobranieMnoznikaNaWolnychObrotach(unsigned char maska) : maska_(maska) {}

    void Rozpocznij() override;
    void Wykonuj() override;
    void Zakoncz() override;

    virtual void WlaczWspolczynnikHisterezy() { wspolczynnikWlaczony_ = true; }
    virtual void UstawWspolczynnikHisterezy(double wspolczynnik) { wspolczynnik_ = wspolczynnik; }
    virtual void UstawCzasStabilnosci(double sekundy) { czasStabilnosci_ = sekundy; }
    virtual void UstawLimitCzasu(double sekundy) { limitCzasu_ = sekundy; }

    double PobierzDolnaGranice() const { return dolna_; }
    double PobierzGornaGranice() const { return gorna_; }

private:
    struct Zakres {
        double min, max;
    };
    static constexpr Zakres kZakresLPG{0.5, 1.6};
    static constexpr Zakres kZakresCNG{0.5, 999.0};

    TDynamicAnsiString status_;
    TDynamicAnsiString info_;
    TTimeCounter limit_;
    TTimeCounter stabilnosc_;
    TTimeCounter kontrolaCisnienia_;
    unsigned char maska_;
    double czasStabilnosci_ = kalibracja::kCzasStabilnosci;
    double limitCzasu_ = kalibracja::kLimitCzasuDobierania;
    Zakres zakres_ = kZakresLPG;
    bool wspolczynnikWlaczony_ = false;
    double wspolczynnik_ = 1.0;
    double dolna_ = 0.0;
    double gorna_ = 0.0;
};
