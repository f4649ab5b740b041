#pragma once
// The row of active gas injectors without its widgets: how many injector panels show (the
// cylinder count, none while a recording plays), and the fuel indication that every 700 ms
// shows the gas-injector heater working or the reducer emptying gas pressure by alternating
// with the normal look.
//     TWskazaniePaliwa w;
//     w.OnWidocznosc = [&](int n) { ... panels 1..n shown ... };
//     w.OnWskazanie = [&](unsigned char stan) { ... WygladWskazania(stan) ... };
//     w.SetVirtualZorv(model);   // starts the indication timer

#include <functional>
#include <memory>

#include "core/ImprovedVCLTimer.h"
#include "core/ZnacznikZmiany.h"

class TAVirtualZorv;
class TAVirtualZorvScalarParam;

// What the row looks like in each indication state.
struct TWygladWskazania {
    enum EObraz { kGrzalkaWylaczona, kGrzalkaPracuje, kOproznianie };
    EObraz obrazNaGazie;  // the on-gas picture of every switch, from the two templates
    const char* klucz;    // the group box's caption key
    bool pogrubiona;
    unsigned kolor;       // 0x00BBGGRR; 0 the window text colour
};

inline constexpr unsigned char kStanNormalny = 0;
inline constexpr unsigned char kStanGrzalka = 1;
inline constexpr unsigned char kStanOproznianie = 2;

// The next state from the current one and what the controller reports.
unsigned char NastepnyStanWskazania(unsigned char stan, bool grzalka, bool oproznianie);
const TWygladWskazania& WygladWskazania(unsigned char stan);
// Panels shown: none during playback, else the cylinder count cut toward zero (0 to 8).
int LiczbaWidocznychPaneli(bool odtwarzanie, double cylindry);

class TWskazaniePaliwa {
public:
    static constexpr int kOkresMs = 700;

    TWskazaniePaliwa();
    virtual ~TWskazaniePaliwa();
    TWskazaniePaliwa(const TWskazaniePaliwa&) = delete;
    TWskazaniePaliwa& operator=(const TWskazaniePaliwa&) = delete;

    // Looks up 225, 102 and 1340, shows the panels, starts the timer and draws the indication.
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    // The timer's missed tick, then the panels again when the cylinder count changed.
    void Process();
    void UstawOdtwarzanie(bool odtwarzanie);
    bool CzyOdtwarzanie() const { return odtwarzanie_; }
    unsigned char Stan() const { return stan_; }
    // The step the timer runs.
    void Krok();

    std::function<void(int widoczne)> OnWidocznosc;
    std::function<void(unsigned char stan)> OnWskazanie;

private:
    void AktualizujWidocznosc();
    void Rysuj();

    std::shared_ptr<TAVirtualZorv> model_;
    unsigned char stan_ = kStanNormalny;
    // The cylinder count's mark, asked only while it may be set; beside the timer a tick reads.
    TPytaniaOZmiany pytania_;
    TImprovedVCLTimer timer_;
    TAVirtualZorvScalarParam* grzalka_ = nullptr;
    TAVirtualZorvScalarParam* oproznianie_ = nullptr;
    TAVirtualZorvScalarParam* cylindry_ = nullptr;
    bool odtwarzanie_ = false;
};
