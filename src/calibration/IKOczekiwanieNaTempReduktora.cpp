#include "calibration/IKOczekiwanieNaTempReduktora.h"

#include "calibration/EtykietaKalibracji.h"
#include "calibration/KalibracjaTimeouts.h"

void TIKOczekiwanieNaTempReduktora::Rozpocznij() {
    TInstrukcja_v2::Rozpocznij();
    temperatura_ = Par(1110);
    status_ = Tekst("202_3");
    info_ = Tekst("202_4");
    if (Wartosc(temperatura_) < kMinTemperatura) KolorInfo(kolory::kCzerwony);
    licznik_.SetTime(kalibracja::kCzasCieplegoReduktora);
}

void TIKOczekiwanieNaTempReduktora::Wykonuj() {
    TInstrukcja_v2::Wykonuj();
    if (CzyWykonana()) return;
    const double temperatura = Wartosc(temperatura_);
    Status(status_.Replace("%s", WJednostkachUzytkownika(temperatura_, kMinTemperatura)));
    Info(info_.Replace("%s", WJednostkachUzytkownika(temperatura_, temperatura)));
    if (temperatura < kMinTemperatura) {
        licznik_.Stop();
        KolorInfo(kolory::kCzerwony);
    } else if (!licznik_.IsTimeOut()) {
        licznik_.Start();
        KolorInfo(kolory::kZolty);
    } else {
        UstawWykonana();
    }
}
