/*
 * Drives the injector row's fuel indication and panel count through two callbacks the view
 * supplies. The timer runs Krok every kOkresMs; Krok reads 225 and 1340, steps the state machine
 * and calls OnWskazanie only when the state moves. Process re-counts panels when 102's change mark
 * is set, while SetVirtualZorv and UstawOdtwarzanie re-count at once.
 */
#include "views/WskazaniePaliwa.h"

#include <cmath>

#include "core/AVirtualZorv.h"

namespace {

constexpr int kParGrzalka = 225;
constexpr int kParCylindry = 102;
constexpr int kParOproznianie = 1340;
constexpr int kPaneli = 8;

constexpr unsigned kCzerwony = 0x0000FF;
constexpr unsigned kNiebieski = 0xFF0000;

// Indexed by state, so the entries must stay in the order kStanNormalny, kStanGrzalka,
// kStanOproznianie.
constexpr TWygladWskazania kWyglady[] = {
    {TWygladWskazania::kGrzalkaWylaczona, "650", false, 0},
    {TWygladWskazania::kGrzalkaPracuje, "651", true, kCzerwony},
    {TWygladWskazania::kOproznianie, "652", true, kNiebieski},
};

// A missing parameter reads as not reported, and only a value of exactly 1.0 counts.
bool Zgloszone(TAVirtualZorvScalarParam* param) { return param && param->GetValue() == 1.0; }

}  // namespace

// The alternation comes from leaving each raised state on the next tick: heater alone gives
// 0,1,0,1; emptying alone gives 0,2,0,2; both give 0,1,2,0,1,2.
unsigned char NastepnyStanWskazania(unsigned char stan, bool grzalka, bool oproznianie) {
    switch (stan) {
    case kStanNormalny:
        if (grzalka) return kStanGrzalka;
        if (oproznianie) return kStanOproznianie;
        return kStanNormalny;
    case kStanGrzalka:
        return oproznianie ? kStanOproznianie : kStanNormalny;
    default:
        return kStanNormalny;
    }
}

const TWygladWskazania& WygladWskazania(unsigned char stan) {
    return kWyglady[stan < std::size(kWyglady) ? stan : kStanNormalny];
}

int LiczbaWidocznychPaneli(bool odtwarzanie, double cylindry) {
    // The negated test also turns NaN into 0; for example 4.9 gives 4 and 12 gives 8.
    if (odtwarzanie || !(cylindry > 0)) return 0;
    return cylindry >= kPaneli ? kPaneli : static_cast<int>(std::trunc(cylindry));
}

TWskazaniePaliwa::TWskazaniePaliwa() {
    timer_.SetEnabled(false);
    timer_.SetInterval(kOkresMs);
    timer_.OnTimer = [this](platform::TObject*) { Krok(); };
}

TWskazaniePaliwa::~TWskazaniePaliwa() { timer_.SetEnabled(false); }

void TWskazaniePaliwa::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    pytania_.Zapomnij();
    // Cleared first, so a parameter the new model lacks stays null instead of pointing into the
    // old model.
    grzalka_ = oproznianie_ = cylindry_ = nullptr;
    if (model_) {
        model_->GetScalarParam(kParGrzalka, &grzalka_);
        model_->GetScalarParam(kParCylindry, &cylindry_);
        model_->GetScalarParam(kParOproznianie, &oproznianie_);
    }
    AktualizujWidocznosc();
    timer_.SetEnabled(true);
    Rysuj();
}

void TWskazaniePaliwa::Process() {
    timer_.Check();
    if (pytania_.Cicho()) return;
    pytania_.Poczatek();
    const bool zmiana = pytania_.Zmieniony(cylindry_);
    pytania_.Koniec();
    if (zmiana) AktualizujWidocznosc();
}

void TWskazaniePaliwa::UstawOdtwarzanie(bool odtwarzanie) {
    odtwarzanie_ = odtwarzanie;
    AktualizujWidocznosc();
}

void TWskazaniePaliwa::Krok() {
    const unsigned char nastepny = NastepnyStanWskazania(stan_, Zgloszone(grzalka_), Zgloszone(oproznianie_));
    if (nastepny == stan_) return;
    stan_ = nastepny;
    Rysuj();
}

void TWskazaniePaliwa::AktualizujWidocznosc() {
    const int n = LiczbaWidocznychPaneli(odtwarzanie_, cylindry_ ? cylindry_->GetValue() : 0.0);
    if (OnWidocznosc) OnWidocznosc(n);
}

void TWskazaniePaliwa::Rysuj() {
    if (OnWskazanie) OnWskazanie(stan_);
}
