#include "update/sterownik/GuiAktualizacjaSter.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>

#include "core/DialogBox.h"
#include "core/Lang.h"
#include "platform/AtomicFile.h"
#include "platform/ExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/Stream.h"

namespace {

constexpr int kParSilnikPracuje = 1301;
constexpr int kParSondaLambdaRodzaj = 120;
constexpr int kParModelSterownika = 45;
constexpr double kSondaPoAktualizacji = 4.0;
constexpr int kGeneracjaSondy = 8;
constexpr int kOstatniaStaraGeneracja = 10;
// The serial number is a short text; a longer length is damage, not a serial.
constexpr int32_t kNajdluzszyNumer = 4096;
constexpr const char* kPlikKopiiUstawien = "settingsBackup.ust";
constexpr const char* kPlikKopiiIdentyfikacji = "controllerIdBackup.ust";

bool Istnieje(const std::string& plik) {
    std::error_code ec;
    return std::filesystem::is_regular_file(plik, ec);
}

std::string Calkowita(double v) { return std::to_string(std::lround(v)); }

int Pokaz(int rodzaj, const std::string& tekst, int przyciski) {
    return GetDialogBox()->Show(rodzaj, tekst, przyciski);
}

const std::string kPusty;

}  // namespace

void ZapiszKopieIdentyfikacji(const std::string& plik, const TKopiaIdentyfikacji& kopia) {
    std::vector<unsigned char> bajty(12 + kopia.numerSeryjny.size());
    const double moment = kopia.moment.Value();
    uint64_t bity = 0;
    std::memcpy(&bity, &moment, sizeof bity);
    for (int i = 0; i < 8; ++i) bajty[static_cast<size_t>(i)] = static_cast<unsigned char>(bity >> (8 * i));
    const auto dlugosc = static_cast<uint32_t>(kopia.numerSeryjny.size());
    for (int i = 0; i < 4; ++i) bajty[static_cast<size_t>(8 + i)] = static_cast<unsigned char>(dlugosc >> (8 * i));
    std::memcpy(bajty.data() + 12, kopia.numerSeryjny.data(), kopia.numerSeryjny.size());
    platform::WriteFileAtomically(plik, bajty.data(), bajty.size());
}

bool CzytajKopieIdentyfikacji(const std::string& plik, TKopiaIdentyfikacji& kopia) {
    std::vector<unsigned char> b;
    if (!platform::ReadWholeFile(plik, b, 12 + kNajdluzszyNumer)) return false;
    if (b.size() < 12) return false;
    uint64_t bity = 0;
    for (int i = 0; i < 8; ++i) bity |= static_cast<uint64_t>(b[static_cast<size_t>(i)]) << (8 * i);
    uint32_t dlugosc = 0;
    for (int i = 0; i < 4; ++i) dlugosc |= static_cast<uint32_t>(b[static_cast<size_t>(8 + i)]) << (8 * i);
    const auto n = static_cast<int32_t>(dlugosc);
    if (n < 0 || n > kNajdluzszyNumer || b.size() < 12 + static_cast<size_t>(n)) return false;
    double moment = 0;
    std::memcpy(&moment, &bity, sizeof moment);
    kopia.moment = platform::TDateTime(moment);
    kopia.numerSeryjny.assign(b.begin() + 12, b.begin() + 12 + n);
    return true;
}

TGuiAktualizacjaSter::TGuiAktualizacjaSter(TAAplikacjaAktualizacji& aplikacja, std::string katalogFirmware,
                                           std::function<std::string()> hasloPakietow)
    : aplikacja_(aplikacja),
      katalogFirmware_(std::move(katalogFirmware)),
      hasloPakietow_(std::move(hasloPakietow)),
      zegar_([] { return platform::Now(); }) {
    for (auto& k : komorkiAktualizacji_) k.assign(2, std::string());
    timerPostepu_.SetEnabled(false);
    timerPostepu_.SetInterval(kInterwalPostepuMs);
    timerPostepu_.OnTimer = [this](platform::TObject*) { OnTimerPostepu(); };
    timerSprawdzeniaWersji_.SetEnabled(false);
    timerSprawdzeniaWersji_.SetInterval(kInterwalSprawdzeniaWersjiMs);
    timerSprawdzeniaWersji_.OnTimer = [this](platform::TObject*) { OnTimerSprawdzeniaWersji(); };
}

TGuiAktualizacjaSter::~TGuiAktualizacjaSter() = default;

std::string TGuiAktualizacjaSter::SciezkaKopiiUstawien() const {
    return aplikacja_.GetKatalogUstawien() + kPlikKopiiUstawien;
}

std::string TGuiAktualizacjaSter::SciezkaKopiiIdentyfikacji() const {
    return aplikacja_.GetKatalogUstawien() + kPlikKopiiIdentyfikacji;
}

TCzytnikAktualizacjiZorv& TGuiAktualizacjaSter::Czytnik() {
    if (!czytnik_) czytnik_ = std::make_unique<TCzytnikAktualizacjiZorv>(hasloPakietow_ ? hasloPakietow_() : std::string());
    return *czytnik_;
}

const std::string& TGuiAktualizacjaSter::TekstSterownika(int kolumna, int wiersz) const {
    if (kolumna < 0 || kolumna >= kKolumny || wiersz < 0 || wiersz > 1) return kPusty;
    return komorkiSterownika_[static_cast<size_t>(kolumna)][static_cast<size_t>(wiersz)];
}

const std::string& TGuiAktualizacjaSter::TekstAktualizacji(int kolumna, int wiersz) const {
    if (kolumna < 0 || kolumna >= kKolumny || wiersz < 0) return kPusty;
    const auto& k = komorkiAktualizacji_[static_cast<size_t>(kolumna)];
    return static_cast<size_t>(wiersz) < k.size() ? k[static_cast<size_t>(wiersz)] : kPusty;
}

int TGuiAktualizacjaSter::WierszeAktualizacji() const { return static_cast<int>(komorkiAktualizacji_[0].size()); }

void TGuiAktualizacjaSter::SetVirtualZorv(std::shared_ptr<TASterownikAktualizacji> sterownik) {
    const bool nowy = sterownik != sterownik_;
    sterownik_ = std::move(sterownik);
    if (sterownik_ && nowy) {
        // One handler per controller: the end of a restore, once added, stays with it.
        zakonczPodpiete_ = false;
        sterownik_->PodepnijZapisUstawien([this] {
            PoZapisieUstawien();
            if (zakonczPodpiete_) ZakonczPrzywracanieUstawien();
        });
    }
    WypelnijSiatki();
    timerSprawdzeniaWersji_.SetEnabled(true);
    if (widok_) widok_->OdswiezSiatki();
}

void TGuiAktualizacjaSter::WypelnijSiatki() {
    static const char* const kNaglowki[kKolumny] = {"1010_1", "1010_2", "1010_3", "1010_4"};
    for (int k = 0; k < kKolumny; ++k) {
        komorkiSterownika_[static_cast<size_t>(k)] = {_LANG(kNaglowki[k]), std::string()};
    }
    int obrazy = 0;
    if (sterownik_) {
        TASterownikAktualizacji& s = *sterownik_;
        double sprzet[3] = {0, 0, 0};
        for (int i = 0; i < 3; ++i) s.Parametr(45 + i, sprzet[i]);
        // The running firmware reports its build; the loader reports the image it holds.
        const int czas = s.CzyPolaczony() ? 35 : 50;
        nrMajor_ = s.CzyPolaczony() ? 41 : 56;
        nrMinor_ = nrMajor_ + 1;
        double d[6] = {0, 0, 0, 0, 0, 0};
        for (int i = 0; i < 6; ++i) s.Parametr(czas + i, d[i]);
        if (std::lround(d[0]) != 0) {
            platform::TDateTime data;
            platform::TDateTime godzina;
            if (platform::TryEncodeDate(static_cast<int>(std::lround(d[0])), static_cast<int>(std::lround(d[1])),
                                        static_cast<int>(std::lround(d[2])), data) &&
                platform::TryEncodeTime(static_cast<int>(std::lround(d[3])), static_cast<int>(std::lround(d[4])),
                                        static_cast<int>(std::lround(d[5])), 0, godzina))
                dataFirmware_ = platform::ComposeDateTime(data, godzina);
            else
                platform::ShowException(_LANG("1031_9"));
        }
        double major = 0;
        double minor = 0;
        s.Parametr(nrMajor_, major);
        s.Parametr(nrMinor_, minor);
        komorkiSterownika_[0][1] = s.PobierzNazweWyswietlana();
        komorkiSterownika_[1][1] = Calkowita(sprzet[0]) + "." + Calkowita(sprzet[1]) + "." + Calkowita(sprzet[2]);
        komorkiSterownika_[2][1] = platform::DateTimeToStr(dataFirmware_);
        komorkiSterownika_[3][1] = Calkowita(major) + "." + Calkowita(minor);

        TCzytnikAktualizacjiZorv& c = Czytnik();
        c.UstawMaskePlikow("*.fpg");
        c.PrzeszukajKatalog(katalogFirmware_);
        c.PrzeszukajWszystko(s.Model());
        obrazy = c.PobierzIloscAktualizacji();
    }
    // Every fitting image gets its row, however many there are.
    const size_t wiersze = static_cast<size_t>(obrazy) + 1 + (obrazy == 0 ? 1 : 0);
    for (int k = 0; k < kKolumny; ++k) {
        auto& kolumna = komorkiAktualizacji_[static_cast<size_t>(k)];
        kolumna.assign(wiersze, std::string());
        kolumna[0] = komorkiSterownika_[static_cast<size_t>(k)][0];
    }
    for (int i = 0; i < obrazy; ++i) {
        const TCzytnikAktualizacjiZorv& c = *czytnik_;
        const auto w = static_cast<size_t>(i + 1);
        komorkiAktualizacji_[0][w] = sterownik_->TekstWartosci(kParModelSterownika, c.PobierzTypSprzetu(i));
        komorkiAktualizacji_[1][w] = c.PobierzWersjeSprzetu(i);
        komorkiAktualizacji_[2][w] = platform::DateTimeToStr(c.PobierzDateWydania(i));
        komorkiAktualizacji_[3][w] = c.PobierzTekstWersji(i);
    }
    if (obrazy == 0 && widok_) widok_->WlaczAktualizuj(false);
}

bool TGuiAktualizacjaSter::PrzechodziPrzezGeneracje10() const {
    return (obecnyMajor_ <= kOstatniaStaraGeneracja && nowyMajor_ > kOstatniaStaraGeneracja) ||
           (obecnyMajor_ > kOstatniaStaraGeneracja && nowyMajor_ <= kOstatniaStaraGeneracja);
}

void TGuiAktualizacjaSter::UsunPlik(const std::string& plik) {
    std::error_code ec;
    std::filesystem::remove(plik, ec);
}

void TGuiAktualizacjaSter::ButtonAktualizujClick() {
    if (!sterownik_ || !widok_) return;
    TASterownikAktualizacji& s = *sterownik_;
    if (s.CzyWysylanieFirmwareWToku()) return;
    double silnik = 0;
    if (s.Parametr(kParSilnikPracuje, silnik) && silnik == 1.0) {
        Pokaz(TDialogBox::mkInformation, _LANG("1000_1"), platform::MB_OK);
        return;
    }
    const int wybrany = widok_->WybranyWiersz() - 1;
    if (!czytnik_ || wybrany < 0 || wybrany >= czytnik_->PobierzIloscAktualizacji()) return;

    double major = 0;
    double minor = 0;
    s.Parametr(nrMajor_, major);
    s.Parametr(nrMinor_, minor);
    obecnyMajor_ = static_cast<int>(std::trunc(major));
    obecnyMinor_ = static_cast<int>(std::trunc(minor));
    nowyMajor_ = czytnik_->PobierzWersjeMajor(wybrany);
    nowyMinor_ = czytnik_->PobierzWersjeMinor(wybrany);

    bool zapiszUstawienia = false;
    if (s.CzyFlagaOdczytuWstrzymana()) {
        UsunPlik(SciezkaKopiiUstawien());
        UsunPlik(SciezkaKopiiIdentyfikacji());
    } else if (s.CzyPolaczony()) {
        if (dataFirmware_.Value() > czytnik_->PobierzDateWydania(wybrany).Value() &&
            Pokaz(TDialogBox::mkWarning, _LANG("1031_2"), platform::MB_YESNO) != platform::IDYES)
            return;
        if (PrzechodziPrzezGeneracje10() &&
            Pokaz(TDialogBox::mkWarning, _LANG("1031_7"), platform::MB_YESNO) != platform::IDYES)
            return;
        const int odp = Pokaz(TDialogBox::mkQuestion, _LANG("1031_5"), platform::MB_YESNOCANCEL);
        if (odp != platform::IDYES && odp != platform::IDNO) return;
        if (odp == platform::IDYES) {
            widok_->NaWierzch();
            UsunPlik(SciezkaKopiiUstawien());
            zapiszUstawienia = true;
        }
    } else if (Istnieje(SciezkaKopiiUstawien())) {
        const int odp = Pokaz(TDialogBox::mkQuestion, _LANG("1031_6"), platform::MB_YESNOCANCEL);
        if (odp != platform::IDYES && odp != platform::IDNO) return;
        uzyjKopii_ = odp == platform::IDYES;
        if (!uzyjKopii_) {
            UsunPlik(SciezkaKopiiUstawien());
            UsunPlik(SciezkaKopiiIdentyfikacji());
        }
    }

    widok_->WlaczKontrolki(false);
    aktualizacjaRozpoczeta_ = true;
    widok_->NaWierzch();
    // Without the backup the controller's settings would be lost with the old firmware:
    // nothing is sent then, and the program keeps polling.
    if (zapiszUstawienia) {
        if (!aplikacja_.ZapiszPlikUstawien(SciezkaKopiiUstawien())) {
            widok_->WlaczKontrolki(true);
            aktualizacjaRozpoczeta_ = false;
            return;
        }
        widok_->NaWierzch();
    }
    if (!uzyjKopii_) ZapiszKopieIdentyfikacji(SciezkaKopiiIdentyfikacji(), {zegar_(), s.PobierzNumerSeryjny()});
    poprawSonde_ = false;
    double sonda = -1;
    if (obecnyMajor_ < kGeneracjaSondy && nowyMajor_ >= kGeneracjaSondy && s.Parametr(kParSondaLambdaRodzaj, sonda) &&
        sonda == 0.0)
        poprawSonde_ = true;

    aplikacja_.WstrzymajOdpytywanie();
    widok_->NaWierzch();
    s.RozpocznijWysylanieFirmware(czytnik_->PobierzTypSprzetu(wybrany), czytnik_->PobierzObraz(wybrany));
    timerPostepu_.SetEnabled(true);
    widok_->NaWierzch();
}

void TGuiAktualizacjaSter::OnTimerPostepu() {
    if (!sterownik_) return;
    TASterownikAktualizacji& s = *sterownik_;
    try {
        s.ProcessLogiki();
        if (s.CzyWysylanieFirmwareBezczynne()) {
            timerPostepu_.SetEnabled(false);
            KoniecWysylania(s.CzyFirmwareWyslany(), std::string());
            return;
        }
        if (widok_) {
            widok_->UstawPostep(static_cast<int>(std::trunc(s.PobierzPostepWysylaniaFirmware())));
            widok_->NaWierzch();
        }
    } catch (const std::exception& e) {
        // A fault of the transfer ends the upload, not the program.
        timerPostepu_.SetEnabled(false);
        try {
            s.PrzerwijWysylanieFirmware();
            s.ProcessLogiki();
        } catch (...) {
            // The upload is already given up; the user hears of the first fault.
        }
        KoniecWysylania(false, e.what());
    } catch (...) {
        timerPostepu_.SetEnabled(false);
        try {
            s.PrzerwijWysylanieFirmware();
            s.ProcessLogiki();
        } catch (...) {
            // As above.
        }
        KoniecWysylania(false, std::string());
    }
}

void TGuiAktualizacjaSter::KoniecWysylania(bool udane, const std::string& blad) {
    if (udane) {
        aplikacja_.Polacz();
        aplikacja_.WznowOdpytywanie();
        std::string tekst = _LANG("1031_3");
        if (PrzechodziPrzezGeneracje10()) tekst += " \n" + _LANG("1050");
        Pokaz(TDialogBox::mkInformation, tekst, platform::MB_OK);
    } else {
        aplikacja_.Rozlacz();
        aplikacja_.WznowOdpytywanie();
        std::string tekst = _LANG("1031_4");
        if (!blad.empty()) tekst += "\n" + blad;
        Pokaz(TDialogBox::mkError, tekst, platform::MB_OK);
    }
    if (widok_) widok_->Zamknij();
}

void TGuiAktualizacjaSter::Process() {
    timerPostepu_.Check();
    if (przywracanieOczekuje_) {
        przywracanieOczekuje_ = false;
        PrzywrocPoPolaczeniu();
    }
    if (pokazUwageUstawien_ && !GetDialogBox()->IsShowing()) {
        pokazUwageUstawien_ = false;
        Pokaz(TDialogBox::mkInformation, _LANG("1829"), platform::MB_OK);
    }
}

void TGuiAktualizacjaSter::PrzywrocPoPolaczeniu() {
    if (!sterownik_ || !sterownik_->CzyPolaczony()) return;
    if (!Istnieje(SciezkaKopiiIdentyfikacji()) && !uzyjKopii_) return;
    TASterownikAktualizacji& s = *sterownik_;
    TKopiaIdentyfikacji kopia;
    const bool odczytana = CzytajKopieIdentyfikacji(SciezkaKopiiIdentyfikacji(), kopia);
    // Compared in whole milliseconds, so that exactly one hour later is already too late.
    const double minelo = (zegar_().Value() - kopia.moment.Value()) * 86400000.0;
    const bool tenSam = odczytana && kopia.numerSeryjny == s.PobierzNumerSeryjny() &&
                        std::llround(minelo) < std::llround(kWaznoscKopiiDni * 86400000.0);
    if (!tenSam && !uzyjKopii_) return;

    if (Istnieje(SciezkaKopiiUstawien())) {
        zakonczPodpiete_ = true;
        s.ImportujPlikUstawien(SciezkaKopiiUstawien());
    } else if (s.OdczytajUstawieniaIZaczekaj()) {
        ZakonczPrzywracanieUstawien();
        if (obecnyMajor_ < kGeneracjaSondy && nowyMajor_ >= kGeneracjaSondy) pokazUwageUstawien_ = true;
    }
    s.RefreshParameters();
}

void TGuiAktualizacjaSter::ZakonczPrzywracanieUstawien() {
    UsunPlik(SciezkaKopiiUstawien());
    UsunPlik(SciezkaKopiiIdentyfikacji());
    uzyjKopii_ = false;
    if (poprawSonde_) {
        poprawSonde_ = false;
        if (sterownik_) sterownik_->UstawParametr(kParSondaLambdaRodzaj, kSondaPoAktualizacji);
    }
}

void TGuiAktualizacjaSter::PoZapisieUstawien() {
    if (sterownik_ && sterownik_->CzyGeneracjaOd8() && sterownik_->PobierzWersjePlikuUstawien() < kGeneracjaSondy)
        pokazUwageUstawien_ = true;
}

bool TGuiAktualizacjaSter::WczytajPakiet(const std::string& sciezka) {
    if (!CzyPlikDoWczytania(sciezka)) return false;
    if (!Czytnik().OtworzArchiwum(sciezka)) {
        Pokaz(TDialogBox::mkError, _LANG("1030_2"), platform::MB_OK);
        return false;
    }
    SetVirtualZorv(sterownik_);
    // The listing reads packages without a word: the one the user picked and it gave up is
    // told, or the user would see nothing happen.
    if (const char* klucz = Czytnik().KluczOdrzucenia(sciezka))
        Pokaz(TDialogBox::mkError, _LANG(klucz), platform::MB_OK);
    return true;
}

void TGuiAktualizacjaSter::OnTimerSprawdzeniaWersji() {
    if ((widok_ && widok_->CzyWidoczny()) || !autopowiadamianie_ || !sprawdzWersje_ || GetDialogBox()->IsShowing())
        return;
    sprawdzWersje_ = false;
    if (!sterownik_ || !sterownik_->CzyPolaczony() || !czytnik_) return;
    double major = 0;
    double minor = 0;
    sterownik_->Parametr(nrMajor_, major);
    sterownik_->Parametr(nrMinor_, minor);
    const int obecny = static_cast<int>(std::trunc(major));
    const int obecnyMinor = static_cast<int>(std::trunc(minor));
    for (int i = 0; i < czytnik_->PobierzIloscAktualizacji(); ++i) {
        const int m = czytnik_->PobierzWersjeMajor(i);
        if (m > obecny || (m == obecny && czytnik_->PobierzWersjeMinor(i) > obecnyMinor)) {
            if (Pokaz(TDialogBox::mkInformation, _LANG("1035"), platform::MB_YESNO) == platform::IDYES && widok_) {
                widok_->WybierzWiersz(i + 1);
                widok_->PokazModalnie();
            }
            return;
        }
    }
}

void TGuiAktualizacjaSter::PokazOkno() {
    if (!sterownik_ || !widok_) return;
    if ((sterownik_->CzyPolaczony() || sterownik_->CzyPolaczenieNawiazane()) && !widok_->CzyWidoczny())
        widok_->PokazModalnie();
}

void TGuiAktualizacjaSter::FormShow() {
    if (!widok_) return;
    widok_->UstawPostep(0);
    widok_->WlaczKontrolki(true);
    if (sterownik_ && !sterownik_->CzyPolaczenieNawiazane()) widok_->Zamknij();
}

void TGuiAktualizacjaSter::FormClose() {
    if (!sterownik_) return;
    TASterownikAktualizacji& s = *sterownik_;
    if (s.CzyWysylanieFirmwareWToku()) {
        timerPostepu_.SetEnabled(false);
        s.PrzerwijWysylanieFirmware();
        s.ProcessLogiki();
        if (widok_) widok_->UstawPostep(static_cast<int>(std::trunc(s.PobierzPostepWysylaniaFirmware())));
        aplikacja_.Rozlacz();
        aplikacja_.WznowOdpytywanie();
    }
    if (s.CzyTrybBootloadera() && !aktualizacjaRozpoczeta_) aplikacja_.Rozlacz();
    if (s.CzyFlagaOdczytuWstrzymana() && !aktualizacjaRozpoczeta_) aplikacja_.Rozlacz();
    aktualizacjaRozpoczeta_ = false;
}
