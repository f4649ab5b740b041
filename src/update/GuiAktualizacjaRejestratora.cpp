#include "update/GuiAktualizacjaRejestratora.h"

#include <exception>

#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "platform/DateTime.h"
#include "platform/MessageBox.h"

namespace {

int Pokaz(int rodzaj, const std::string& tekst, int przyciski) {
    return GetDialogBox()->Show(rodzaj, tekst, przyciski);
}

const std::string kPusty;

}  // namespace

TGuiAktualizacjaRejestratora::TGuiAktualizacjaRejestratora(std::string katalogFirmware,
                                                           std::function<std::string()> hasloPakietow)
    : katalogFirmware_(std::move(katalogFirmware)), hasloPakietow_(std::move(hasloPakietow)) {
    for (auto& k : komorkiAktualizacji_) k.assign(2, std::string());
    timerPostepu_.SetEnabled(false);
    timerPostepu_.SetInterval(kInterwalPostepuMs);
    timerPostepu_.OnTimer = [this](platform::TObject*) { OnTimerPostepu(); };
    Naglowki();
}

TGuiAktualizacjaRejestratora::~TGuiAktualizacjaRejestratora() {
    if (rejestrator_) rejestrator_->OdepnijObecnosc(this);
}

TCzytnikAktualizacjiRejestratora& TGuiAktualizacjaRejestratora::Czytnik() {
    if (!czytnik_)
        czytnik_ = std::make_unique<TCzytnikAktualizacjiRejestratora>(hasloPakietow_ ? hasloPakietow_() : std::string());
    return *czytnik_;
}

const std::string& TGuiAktualizacjaRejestratora::TekstRejestratora(int kolumna, int wiersz) const {
    if (kolumna < 0 || kolumna >= kKolumny || wiersz < 0 || wiersz > 1) return kPusty;
    return komorkiRejestratora_[static_cast<size_t>(kolumna)][static_cast<size_t>(wiersz)];
}

const std::string& TGuiAktualizacjaRejestratora::TekstAktualizacji(int kolumna, int wiersz) const {
    if (kolumna < 0 || kolumna >= kKolumny || wiersz < 0) return kPusty;
    const auto& k = komorkiAktualizacji_[static_cast<size_t>(kolumna)];
    return static_cast<size_t>(wiersz) < k.size() ? k[static_cast<size_t>(wiersz)] : kPusty;
}

int TGuiAktualizacjaRejestratora::WierszeAktualizacji() const {
    return static_cast<int>(komorkiAktualizacji_[0].size());
}

void TGuiAktualizacjaRejestratora::Naglowki() {
    static const char* const kNaglowki[kKolumny] = {"1010_1", "1010_3", "1010_4"};
    for (size_t k = 0; k < kKolumny; ++k)
        komorkiRejestratora_[k][0] = komorkiAktualizacji_[k][0] = _LANG(kNaglowki[k]);
}

void TGuiAktualizacjaRejestratora::UstawRejestrator(TARejestratorFirmware* rejestrator) {
    if (rejestrator_ && rejestrator_ != rejestrator) rejestrator_->OdepnijObecnosc(this);
    rejestrator_ = rejestrator;
    if (rejestrator_)
        rejestrator_->PodepnijObecnosc(
            this,
            [this] {
                rejestratorObecny_ = true;
                OdswiezListe();
            },
            [this] { PoBrakuRejestratora(); });
}

void TGuiAktualizacjaRejestratora::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    Naglowki();
    // The frame keeps one pair per owner: handing it over again adds nothing.
    UstawRejestrator(rejestrator_);
    if (widok_) widok_->OdswiezSiatki();
}

void TGuiAktualizacjaRejestratora::Process() { timerPostepu_.Check(); }

void TGuiAktualizacjaRejestratora::PokazOkno() {
    if (widok_ && !widok_->CzyWidoczny()) widok_->PokazModalnie();
}

void TGuiAktualizacjaRejestratora::OdswiezListe() {
    Naglowki();
    komorkiRejestratora_[0][1] = _LANG("550");
    komorkiRejestratora_[1][1] = "-";
    komorkiRejestratora_[2][1] = rejestrator_ ? rejestrator_->PobierzWersjeFirmware() : std::string("-");

    TCzytnikAktualizacjiRejestratora& c = Czytnik();
    c.UstawMaskePlikow("*.fpg");
    c.PrzeszukajKatalog(katalogFirmware_);
    c.PrzeszukajWszystko(model_.get());
    const int n = c.PobierzIloscAktualizacji();
    // Every image found gets its row, however many there are.
    const size_t wiersze = static_cast<size_t>(n) + 1 + (n < 1 ? 1 : 0);
    for (auto& k : komorkiAktualizacji_) k.resize(wiersze), std::fill(k.begin() + 1, k.end(), std::string());
    for (int i = 0; i < n; ++i) {
        const auto w = static_cast<size_t>(i + 1);
        komorkiAktualizacji_[0][w] = _LANG("550");
        komorkiAktualizacji_[1][w] = platform::DateTimeToStr(c.PobierzDateWydania(i));
        komorkiAktualizacji_[2][w] = c.PobierzTekstWersji(i);
    }
    if (widok_) {
        widok_->OdswiezSiatki();
        // During an update the controls stay off until it ends.
        if (!timerPostepu_.GetEnabled()) widok_->WlaczAktualizuj(n != 0 && rejestratorObecny_);
    }
}

void TGuiAktualizacjaRejestratora::PoBrakuRejestratora() {
    rejestratorObecny_ = false;
    if (widok_) widok_->WlaczAktualizuj(false);
}

void TGuiAktualizacjaRejestratora::FormShow() {
    if (widok_) widok_->UstawPostep(0);
}

void TGuiAktualizacjaRejestratora::ButtonAktualizujClick() {
    if (!rejestrator_ || !widok_) return;
    if (rejestrator_->CzyTrwaAktualizacjaFirmware() || timerPostepu_.GetEnabled()) return;
    const int wybrany = widok_->WybranyWiersz() - 1;
    if (wybrany < 0 || wybrany >= LiczbaObrazow()) return;
    GetDialogBox()->ReplaceInNextShow("%s", czytnik_->PobierzTekstWersji(wybrany));
    if (Pokaz(TDialogBox::mkQuestion, _LANG("555_4"), platform::MB_YESNO) != platform::IDYES) return;

    widok_->WlaczKontrolki(false);
    widok_->UstawPostep(1);
    bool zapisany = false;
    std::string blad;
    try {
        zapisany = rejestrator_->WyslijFirmware(czytnik_->PobierzDane(wybrany));
    } catch (const std::exception& e) {
        blad = e.what();
    }
    if (!zapisany) {
        // The recorder got nothing: say so, and let the user try again.
        std::string tekst = _LANG("555_6");
        if (!blad.empty()) tekst += "\n" + blad;
        Pokaz(TDialogBox::mkError, tekst, platform::MB_OK);
        widok_->UstawPostep(0);
        widok_->WlaczKontrolki(true);
        widok_->WlaczAktualizuj(rejestratorObecny_);
        return;
    }
    timerPostepu_.SetEnabled(true);
}

void TGuiAktualizacjaRejestratora::OnTimerPostepu() {
    if (rejestrator_ && rejestrator_->CzyTrwaAktualizacjaFirmware()) {
        if (widok_) widok_->UstawPostep(rejestrator_->PostepAktualizacjiFirmware());
        return;
    }
    timerPostepu_.SetEnabled(false);
    if (!widok_) return;
    widok_->UstawPostep(100);
    if (widok_->CzyWidoczny()) Pokaz(TDialogBox::mkInformation, _LANG("555_5"), platform::MB_OK);
    widok_->WlaczKontrolki(true);
    widok_->WlaczAktualizuj(rejestratorObecny_ && LiczbaObrazow() != 0);
    widok_->Zamknij();
}

bool TGuiAktualizacjaRejestratora::WczytajPakiet(const std::string& sciezka) {
    if (!CzyPlikDoWczytania(sciezka)) return false;
    if (!Czytnik().OtworzArchiwum(sciezka)) {
        Pokaz(TDialogBox::mkError, _LANG("555_2"), platform::MB_OK);
        return false;
    }
    OdswiezListe();
    // The listing reads packages without a word: the one the user picked and it gave up is
    // told, or the user would see nothing happen.
    if (const char* klucz = Czytnik().KluczOdrzucenia(sciezka))
        Pokaz(TDialogBox::mkError, _LANG(klucz), platform::MB_OK);
    return true;
}
