#include "calibration/IKDobranieMnoznikaNaWolnychObrotach.h"

#include "calibration/KalibracjaTimeouts.h"
#include "calibration/ListaInstrukcji_v2.h"
#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "platform/MessageBox.h"

namespace {

// Slack on both sides of the band, for the rounding of the times.
constexpr double kZapasPasma = 0.01;

}  // namespace

void TIKDobranieMnoznikaNaWolnychObrotach::Rozpocznij() {
    TInstrukcja_v2::Rozpocznij();
    status_ = Tekst("202_9");
    info_ = Tekst("202_10");
    Status(status_.Get());
    Info(info_.Get());
    UstawAktywnoscWtryskiwaczy(maska_);
    zakres_ = Wartosc(Par(221)) == 1.0 ? kZakresCNG : kZakresLPG;
    if (TAVirtualZorvScalarParam* zawor = Par(1310)) zawor->SetValue(1);
    limit_.SetTime(limitCzasu_);
    limit_.Start();
    stabilnosc_.SetTime(czasStabilnosci_);
    stabilnosc_.Start();
    kontrolaCisnienia_.SetTime(czasStabilnosci_ / 2);
    kontrolaCisnienia_.Start();
}

void TIKDobranieMnoznikaNaWolnychObrotach::Wykonuj() {
    TInstrukcja_v2::Wykonuj();
    if (CzyWykonana()) return;
    if (kontrolaCisnienia_.IsTimeOut() && lista_ && !lista_->zapytanoOCisnienieGazu) {
        TAVirtualZorvScalarParam* cisnienie = Par(1050);
        const double wartosc = Wartosc(cisnienie);
        if (cisnienie && (wartosc < zakres_.min || wartosc > zakres_.max)) {
            lista_->zapytanoOCisnienieGazu = true;
            TDialogBox& okno = *GetDialogBox();
            okno.ReplaceInNextShow("%s", WJednostkachUzytkownika(cisnienie, wartosc));
            if (okno.Show(TDialogBox::mkQuestion, _LANG("202_11"), platform::MB_YESNO) == platform::IDNO) {
                Przerwij();
                return;
            }
        }
    }
    const double k = wspolczynnikWlaczony_ ? wspolczynnik_ : 1.0;
    const double czas = Wartosc(Par(180));
    const double histereza = Wartosc(Par(183));
    dolna_ = czas - histereza * k - kZapasPasma;
    gorna_ = czas + histereza * k + kZapasPasma;
    const double benzyna = Wartosc(Par(1001));
    if (benzyna < dolna_ || benzyna > gorna_) stabilnosc_.Restart();
    if (stabilnosc_.IsTimeOut() || limit_.IsTimeOut()) UstawWykonana();
}

void TIKDobranieMnoznikaNaWolnychObrotach::Zakoncz() {
    TAVirtualZorvScalarParam* temperatura = Par(1111);
    if (lista_ && !lista_->zapytanoOTemperatureGazu && temperatura && Wartosc(temperatura) < 0.0) {
        lista_->zapytanoOTemperatureGazu = true;
        TDialogBox& okno = *GetDialogBox();
        okno.ReplaceInNextShow("%s", WJednostkachUzytkownika(temperatura, Wartosc(temperatura)));
        if (okno.Show(TDialogBox::mkQuestion, _LANG("202_13"), platform::MB_YESNO) == platform::IDNO) {
            Przerwij();
            return;
        }
    }
    TAVirtualZorvScalarParam* czas = Par(180);
    Zapisz(czas, Wartosc(czas));
    Zapisz(Par(181), Wartosc(Par(1070)));
    Zapisz(Par(106), Wartosc(Par(1050)));
    Zapisz(Par(182), Wartosc(temperatura));
    if (TAVirtualZorvScalarParam* kolektor = Par(194)) Zapisz(kolektor, Wartosc(Par(1051)));
}
