#include "calibration/IKZakonczenieKalibracji.h"

#include <cmath>

#include "calibration/CharakterystykiWtryskiwaczyModelu.h"
#include "calibration/EtykietaKalibracji.h"
#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v7/Zorv_v7.h"
#include "generations/v8/PakietyV8.h"
#include "generations/v8/Zorv_v8.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "maps/LibLinia.h"
#include "platform/MessageBox.h"

namespace {

// The axes bunch near the idle point as a power of this exponent.
constexpr double kWykladnikOsi = 1.3;
constexpr int kPunktyCzasu = 26;
constexpr int kPunktyObrotow = 13;
constexpr int kPunktBiegu = 3;  // the axes' idle point
constexpr double kCzasKoncaOsi = 25.0;
constexpr double kObrotyKoncaOsi = 6000.0;
// The default curve's far end falls by this fraction of the multiplier per ms.
constexpr double kSpadekDomyslny = 100.0;
constexpr double kKoniecKrzywej = 25.5;
// The minimum pressure of the gas valve, as a share of the working pressure.
constexpr double kUdzialMinCisnienia = 0.6;
constexpr double kTemperaturaNieruszona = -128.0;  // anchor points of a cleared correction
constexpr double kMaxMnoznik = 2.001;
constexpr double kMinMnoznik = 0.999;

// Breakpoints 0 .. n-1 with point 3 at `punkt`, the last at `koniec`, spread by the exponent.
std::vector<double> Os(int n, double punkt, double koniec) {
    std::vector<double> os(static_cast<size_t>(n), 0.0);
    const double krokiPowyzej = n - 1 - kPunktBiegu;
    for (int i = kPunktBiegu; i < n; ++i)
        os[static_cast<size_t>(i)] = punkt + (koniec - punkt) * std::pow((i - kPunktBiegu) / krokiPowyzej, kWykladnikOsi);
    for (int i = kPunktBiegu; i >= 1; --i)
        os[static_cast<size_t>(i)] = punkt - punkt * std::pow((kPunktBiegu - i) / double(kPunktBiegu), kWykladnikOsi);
    return os;
}

}  // namespace

std::vector<double> TIKZakonczenieKalibracji::OsCzasu(double t) { return Os(kPunktyCzasu, t, kCzasKoncaOsi); }

// Spread over ten steps above the idle point, so the last breakpoint comes out below 6000; the
// map's setter makes it 6000.
std::vector<double> TIKZakonczenieKalibracji::OsObrotow(double n) {
    std::vector<double> os(static_cast<size_t>(kPunktyObrotow), 0.0);
    for (int i = kPunktBiegu; i < kPunktyObrotow; ++i)
        os[static_cast<size_t>(i)] = n + (kObrotyKoncaOsi - n) * std::pow((i - kPunktBiegu) / 10.0, kWykladnikOsi);
    for (int i = kPunktBiegu; i >= 1; --i)
        os[static_cast<size_t>(i)] = n - n * std::pow((kPunktBiegu - i) / double(kPunktBiegu), kWykladnikOsi);
    return os;
}

void TIKZakonczenieKalibracji::Rozpocznij() {
    TInstrukcja_v2::Rozpocznij();
    KolorInfo(kolory::kLimonkowy);
    status_ = Tekst("202_15");
    info_ = Tekst("202_16");
    Status(status_.Get());
    Info(info_.Get());
    ZapiszWyniki();
    WyczyscKorekcje();
    UstawOsie();
    UstawKrzywaMnoznika();
}

void TIKZakonczenieKalibracji::ZapiszWyniki() {
    const double cisnienieGazu = Wartosc(Par(1050));
    Zapisz(Par(106), cisnienieGazu);
    Zapisz(Par(107), cisnienieGazu * kUdzialMinCisnienia);
    Zapisz(Par(182), Wartosc(Par(1111)));
    Zapisz(Par(174), 1);
    if (TAVirtualZorvScalarParam* kolektor = Par(194)) Zapisz(kolektor, Wartosc(Par(1051)));
    if (TVZTransmissionCombinedPacket_v2* p = modelV2_ ? modelV2_->Pakiet(PakietV2::Pak_KoniecKalibracji) : nullptr)
        p->Send();
}

void TIKZakonczenieKalibracji::WyczyscKorekcje() {
    struct Czyszczenie {
        int numer;
        double wartosc;
    };
    static constexpr Czyszczenie kKorekcje[] = {
        {1210, 0.0}, {1211, 0.0}, {1215, kTemperaturaNieruszona}, {1216, 0.0}, {1217, 0.0},
    };
    for (const Czyszczenie& c : kKorekcje) {
        TAVirtualZorvScalarParam* p = Par(c.numer);
        if (!p) continue;
        const int ile = p->GetValueCount();
        for (int i = 0; i < ile; ++i) p->SetValueAt(static_cast<unsigned>(i), c.wartosc);
    }
}

void TIKZakonczenieKalibracji::UstawOsie() {
    if (!Par(705) || !Par(706) || !modelV2_) return;
    auto* logika = dynamic_cast<TKontrolerZorv_v4*>(modelV2_->GetKontroler());
    if (!logika) return;
    logika->UstawPunktyMapyKorekcjiWtr(OsCzasu(Wartosc(Par(180))));
    logika->UstawPunktyMapyKorekcjiObr(OsObrotow(Wartosc(Par(1030))));
}

void TIKZakonczenieKalibracji::UstawKrzywaMnoznika() {
    const double t = Wartosc(Par(180));
    const double m = Wartosc(Par(181));
    if (!KrzywaZCharakterystyki(t, m)) KrzywaDomyslna(t, m);
}

bool TIKZakonczenieKalibracji::KrzywaZCharakterystyki(double t, double m) {
    auto* model = dynamic_cast<TZorv_v8*>(modelV2_);
    TAVirtualZorvScalarParam* rodzaj = Par(112);
    if (!model || !rodzaj) return false;
    const auto charakterystyki = CreateCharakterystykiKalibracyjneWtryskiwaczy(model);
    const double typ = std::trunc(Wartosc(rodzaj));
    if (typ < 0 || !charakterystyki->CzyObslugiwanyTyp(static_cast<unsigned>(typ))) return false;
    const std::vector<double> czasy = charakterystyki->PobierzCzasy(static_cast<unsigned>(typ));
    const std::vector<double> mnozniki = charakterystyki->PobierzMnozniki(static_cast<unsigned>(typ));
    const size_t c = std::min(czasy.size(), mnozniki.size());
    // Both ends, the inner points and the calibrated point: c + 1 points.
    if (c < 2 || punkty_.size() < c + 1 || !punkty_[0]->GetLineSource()) return false;
    for (size_t k = 2; k < punkty_.size(); ++k) punkty_[k]->Deactivate();
    // The curve's point j takes the characteristic's entry wpis[j]: the ends first, then the inner ones.
    std::vector<size_t> wpis(c);
    wpis[0] = 0;
    wpis[1] = c - 1;
    for (size_t j = 0; j + 2 < c; ++j) wpis[j + 2] = j + 1;
    for (size_t j = 0; j < c; ++j) {
        punkty_[j]->PlaceAtX(czasy[wpis[j]]);
        punkty_[j]->SetY(mnozniki[wpis[j]]);
    }
    TLibLinia& linia = *punkty_[0]->GetLineSource();
    const double naKrzywej = linia.GetValue(linia.XToIndex(t));
    // A curve that reads nothing at the calibrated time keeps the characteristic as it is.
    const double skala = naKrzywej > 0.0 ? m / naKrzywej : 1.0;
    for (size_t j = 0; j < c; ++j) punkty_[j]->SetY(mnozniki[wpis[j]] * skala);
    punkty_[c]->PlaceAtX(t);
    return true;
}

void TIKZakonczenieKalibracji::KrzywaDomyslna(double t, double m) {
    constexpr size_t kPunktyDomyslne = 7;
    if (punkty_.size() < kPunktyDomyslne || !punkty_[0]->GetLineSource()) return;
    const double q = m / (kSpadekDomyslny - t);
    punkty_[0]->SetY(m);
    punkty_[1]->SetY(m - (kKoniecKrzywej - t) * q);
    for (size_t k = 2; k < punkty_.size(); ++k) punkty_[k]->Deactivate();
    punkty_[2]->PlaceAtX(t);
    punkty_[2]->SetY(m);
    // Each step is taken from where the point before it actually landed on the grid.
    constexpr double kKroki[] = {0.33, 0.66, 0.66, 0.66};
    for (size_t k = 0; k < std::size(kKroki); ++k) punkty_[k + 3]->PlaceAtX(punkty_[k + 2]->GetX() + kKroki[k] * t);
}

void TIKZakonczenieKalibracji::Wykonuj() {
    TInstrukcja_v2::Wykonuj();
    if (CzyWykonana()) return;
    UstawWykonana();
    TDialogBox& okno = *GetDialogBox();
    const double m = Wartosc(Par(181));
    if (m > kMaxMnoznik)
        okno.Show(TDialogBox::mkInformation, _LANG("202_17"), platform::MB_OK);
    else if (m < kMinMnoznik)
        okno.Show(TDialogBox::mkInformation, _LANG("202_18"), platform::MB_OK);
    okno.Show(TDialogBox::mkInformation, _LANG("202_19"), platform::MB_OK);
}

void TIKZakonczenieKalibracji::Zakoncz() {
    if (dynamic_cast<TZorv_v8*>(modelV2_))
        if (TVZTransmissionCombinedPacket_v2* p = modelV2_->Pakiet(PakietV8::Pak_QIV2_ProgNapieciowySondyLambda_Odczyt))
            p->Send();
    if (dynamic_cast<TZorv_v7*>(modelV2_))
        if (TVZTransmissionCombinedPacket_v2* p = modelV2_->Pakiet(PakietV7::Pak_MapaBlokadAutoAdaptacji_Odczyt))
            p->Send();
}
