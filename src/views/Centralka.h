#pragma once
// What the switch panel and the car-state panel decide without drawing: the fuel LED (off,
// blinking while the controller waits to switch to gas by itself, steady green on gas), the
// level LEDs' thresholds, the "B/G" button's write and the car-state caption and colour.

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/ZnacznikZmiany.h"
#include "platform/Clock.h"

class TAVirtualZorv;
class TAVirtualZorvScalarParam;

enum class EDiodaPaliwa { Zgaszona, Miga, Zielona };

// The fuel LED for ignition (1300), LPG valve (1310) and automatic mode (1312); none for a
// combination that leaves it as it is.
std::optional<EDiodaPaliwa> StanDiodyPaliwa(double zaplon, double zawor, double automat);

// The switch values of the five level LEDs: their own thresholds while the switch is active
// (ignition on, and gas or automatic mode), else values that fix each LED's picture.
std::array<double, 5> ProgiDiodPoziomu(double zaplon, double zawor, double automat);

// What a press on "B/G" writes to the valve parameter: petrol from gas, gas from anything else.
double PrzelaczonyZawor(double zawor);

struct TStanSamochodu {
    const char* klucz;  // caption's text key
    unsigned kolor;     // 0x00BBGGRR
};
// The car-state panel for ignition and valve; none for a combination that leaves it as it is.
std::optional<TStanSamochodu> StanSamochodu(double zaplon, double zawor);

// The switch panel's logic: parameters 1300, 1310, 1312 of the model, the fuel LED's colour
// and its 500 ms blink, which only runs its course while the model is connected.
class TLogikaCentralki {
public:
    static constexpr unsigned kCzarny = 0x000000;
    static constexpr unsigned kZielony = 0x008000;
    static constexpr unsigned kOkresMigania = 500;

    TLogikaCentralki();
    virtual ~TLogikaCentralki();
    TLogikaCentralki(const TLogikaCentralki&) = delete;
    TLogikaCentralki& operator=(const TLogikaCentralki&) = delete;

    void Init(std::shared_ptr<TAVirtualZorv> model);
    // Follows the three parameters when one of them changed; true when it did.
    bool Process();
    // The "B/G" press.
    void Przelacz();

    unsigned KolorDiodyPaliwa() const { return kolor_; }
    bool CzyMiga() const { return timer_.GetEnabled(); }
    const std::array<double, 5>& Progi() const { return progi_; }

    // The fuel LED's colour changed (blink or state).
    std::function<void()> OnZmianaKoloru;

private:
    void Mrugnij();
    void UstawKolor(unsigned kolor);

    // The three marks, asked only while one of them may be set; first, as a quiet tick reads
    // nothing else.
    TPytaniaOZmiany pytania_;
    std::shared_ptr<TAVirtualZorv> model_;
    TAVirtualZorvScalarParam* zaplon_ = nullptr;
    TAVirtualZorvScalarParam* zawor_ = nullptr;
    TAVirtualZorvScalarParam* automat_ = nullptr;
    platform::TTimer timer_{kOkresMigania};
    unsigned kolor_ = kZielony;
    std::array<double, 5> progi_{0.5, 0.5, 1.5, 2.5, 3.5};
};
