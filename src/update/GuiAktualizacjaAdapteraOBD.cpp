/*
 * Drives the OBD adapter update window. Process is called repeatedly and watches the controller's
 * required-update parameter; when it reads 1, Process shows a notice and opens the window through
 * timerPokazania_. FormShow starts the adapter search, during which timerMigania_ blinks a label
 * until Process or FormClose ends it; a found adapter monitor leads to OdswiezListe, which fills
 * the grids from the reader. ButtonAktualizujClick starts an upload with polling paused, then
 * timerPostepu_ drives it until KoniecWysylania, directly or through Awaria, ends it and resumes
 * polling. The grid cells are kept here as text, with row 0 holding the headers.
 */
#include "update/GuiAktualizacjaAdapteraOBD.h"

#include <cmath>
#include <exception>

#include "core/DialogBox.h"
#include "core/Lang.h"
#include "platform/DateTime.h"
#include "platform/ExceptionReport.h"
#include "platform/MessageBox.h"

namespace {

// The value is rounded to the nearest integer: 2.6 gives "3".
std::string Calkowita(double v) { return std::to_string(std::lround(v)); }

int Pokaz(int rodzaj, const std::string& tekst, int przyciski) {
    return GetDialogBox()->Show(rodzaj, tekst, przyciski);
}

// The parameter is a double, so it is compared with 1 within a tolerance.
bool Jedynka(double v) { return std::fabs(v - 1.0) < 0.0001; }

// Out-of-range cells are returned by reference, so this needs static storage.
const std::string kPusty;

}  // namespace

TGuiAktualizacjaAdapteraOBD::TGuiAktualizacjaAdapteraOBD(TAAplikacjaAdapteraOBD& aplikacja,
                                                         std::string katalogFirmware,
                                                         std::function<std::string()> hasloPakietow)
    : aplikacja_(aplikacja), katalogFirmware_(std::move(katalogFirmware)), hasloPakietow_(std::move(hasloPakietow)) {
    // Each update column starts with a header row and one empty row.
    for (auto& k : komorkiAktualizacji_) k.assign(2, std::string());
    const struct {
        TImprovedVCLTimer* timer;
        int ms;
        void (TGuiAktualizacjaAdapteraOBD::*tyk)();
    } timery[] = {
        {&timerPostepu_, kInterwalPostepuMs, &TGuiAktualizacjaAdapteraOBD::OnTimerPostepu},
        {&timerMigania_, kInterwalMiganiaMs, &TGuiAktualizacjaAdapteraOBD::OnTimerMigania},
        {&timerPokazania_, kInterwalPokazaniaMs, &TGuiAktualizacjaAdapteraOBD::PokazOkno},
    };
    for (const auto& t : timery) {
        t.timer->SetEnabled(false);
        t.timer->SetInterval(t.ms);
        // The member pointer is copied into the handler; the handler calls it on this object.
        t.timer->OnTimer = [this, tyk = t.tyk](platform::TObject*) { (this->*tyk)(); };
    }
    Naglowki();
}

TGuiAktualizacjaAdapteraOBD::~TGuiAktualizacjaAdapteraOBD() = default;

TCzytnikAktualizacjiAdapteraOBD& TGuiAktualizacjaAdapteraOBD::Czytnik() {
    // The reader is made on first use, and the password is fetched only then; with no password
    // function it gets an empty string.
    if (!czytnik_)
        czytnik_ = std::make_unique<TCzytnikAktualizacjiAdapteraOBD>(hasloPakietow_ ? hasloPakietow_() : std::string());
    return *czytnik_;
}

const std::string& TGuiAktualizacjaAdapteraOBD::TekstAdaptera(int kolumna, int wiersz) const {
    // The adapter grid has only the header row and one value row.
    if (kolumna < 0 || kolumna >= kKolumny || wiersz < 0 || wiersz > 1) return kPusty;
    return komorkiAdaptera_[static_cast<size_t>(kolumna)][static_cast<size_t>(wiersz)];
}

const std::string& TGuiAktualizacjaAdapteraOBD::TekstAktualizacji(int kolumna, int wiersz) const {
    if (kolumna < 0 || kolumna >= kKolumny || wiersz < 0) return kPusty;
    const auto& k = komorkiAktualizacji_[static_cast<size_t>(kolumna)];
    return static_cast<size_t>(wiersz) < k.size() ? k[static_cast<size_t>(wiersz)] : kPusty;
}

int TGuiAktualizacjaAdapteraOBD::WierszeAktualizacji() const {
    // All update columns have the same row count, since OdswiezListe resizes them together.
    return static_cast<int>(komorkiAktualizacji_[0].size());
}

void TGuiAktualizacjaAdapteraOBD::Naglowki() {
    static const char* const kNaglowki[kKolumny] = {"1010_1", "1010_2", "1010_3", "1010_4"};
    for (size_t k = 0; k < kKolumny; ++k) {
        komorkiAktualizacji_[k][0] = _LANG(kNaglowki[k]);
        // The adapter has no release date to show.
        komorkiAdaptera_[k][0] = k == 2 ? std::string() : komorkiAktualizacji_[k][0];
    }
}

void TGuiAktualizacjaAdapteraOBD::SetVirtualZorv(std::shared_ptr<TAAdapterOBD> adapter) {
    // The compare runs before the move, so setting the same adapter again attaches no second
    // handler.
    const bool nowy = adapter != adapter_;
    adapter_ = std::move(adapter);
    // Its request may have been marked all along.
    pytania_.Zapomnij();
    // The window goes when the link does; one handler per controller.
    if (adapter_ && nowy)
        adapter_->PodepnijUtratePolaczenia([this] {
            // The handler checks widok_, since the window may be gone when the link is lost.
            if (widok_) widok_->Zamknij();
        });
    Naglowki();
    if (widok_) widok_->OdswiezSiatki();
}

void TGuiAktualizacjaAdapteraOBD::Process() {
    if (!adapter_) return;
    TAAdapterOBD& a = *adapter_;
    // An older controller has no adapter to wait for: its search ends at once. With no search
    // running there is nothing to end.
    if (wyszukiwanie_ && (!a.CzyGeneracja4() || !a.CzyAdapterOBDZajety())) ZakonczWyszukiwanieAdaptera(false);
    if (!a.CzyPolaczony()) {
        // A lost link stops a pending window opening, and while the flag is set Process asks
        // nothing further.
        pytanieZablokowane_ = true;
        timerPokazania_.SetEnabled(false);
        return;
    }
    if (pytanieZablokowane_) return;
    // The request is looked at only when its mark is set, and the mark is left unasked while
    // none can be.
    pytania_.Poczatek();
    const bool zmieniony = pytania_.Zapytaj([&a] { return a.CzyZmieniony(kParWymaganaAktualizacja); });
    pytania_.Koniec();
    double wymagana = 0;
    // The notice needs all four: the parameter changed, it was read, it equals 1, and no other box
    // is showing.
    if (!zmieniony || !a.Parametr(kParWymaganaAktualizacja, wymagana) || !Jedynka(wymagana) ||
        GetDialogBox()->IsShowing())
        return;
    // The flag is set before the box, so the notice is shown once.
    pytanieZablokowane_ = true;
    Pokaz(TDialogBox::mkInformation, _LANG("1905"), platform::MB_OK);
    // Opened from the timer, so that the box above is gone first.
    timerPokazania_.SetEnabled(true);
}

void TGuiAktualizacjaAdapteraOBD::PokazOkno() {
    // The timer is one-shot: it disables itself, and the window opens only if it is not already
    // visible.
    timerPokazania_.SetEnabled(false);
    if (widok_ && !widok_->CzyWidoczny()) widok_->PokazModalnie();
}

void TGuiAktualizacjaAdapteraOBD::FormShow() {
    timerPokazania_.SetEnabled(false);
    if (!widok_) return;
    // A window shown without an established connection closes at once.
    if (!adapter_ || !adapter_->CzyPolaczenieNawiazane()) {
        widok_->Zamknij();
        return;
    }
    widok_->UstawPostep(0);
    RozpocznijWyszukiwanieAdaptera();
}

void TGuiAktualizacjaAdapteraOBD::RozpocznijWyszukiwanieAdaptera() {
    if (widok_) widok_->PokazWyszukiwanie(true);
    adapter_->UstawTimeryMonitoraOBD(true);
    wyszukiwanie_ = true;
    timerMigania_.SetEnabled(true);
}

void TGuiAktualizacjaAdapteraOBD::OnTimerMigania() {
    if (widok_) widok_->PrzelaczEtykiete();
}

void TGuiAktualizacjaAdapteraOBD::ZakonczWyszukiwanieAdaptera(bool cicho) {
    if (!wyszukiwanie_) return;
    wyszukiwanie_ = false;
    timerMigania_.SetEnabled(false);
    if (!adapter_) return;
    adapter_->UstawTimeryMonitoraOBD(false);
    // A generation-4 controller with its adapter monitor on gets its list; otherwise the window
    // closes, with message "1041" unless quiet.
    if (adapter_->CzyGeneracja4() && adapter_->CzyMonitorAdapteraOBDWlaczony()) {
        OdswiezListe();
        if (widok_) widok_->PokazWyszukiwanie(false);
        return;
    }
    if (!cicho) Pokaz(TDialogBox::mkInformation, _LANG("1041"), platform::MB_OK);
    if (widok_) widok_->Zamknij();
}

void TGuiAktualizacjaAdapteraOBD::OdswiezListe() {
    Naglowki();
    // Only the value row is cleared; column 2 stays empty, since the adapter has no release date.
    for (auto& k : komorkiAdaptera_) k[1].clear();
    int n = 0;
    if (adapter_) {
        TAAdapterOBD& a = *adapter_;
        double typ = 0, pcb = 0, major = 0, minor = 0;
        a.Parametr(kParTypUrzadzenia, typ);
        a.Parametr(kParWersjaPCB, pcb);
        a.Parametr(kParWersjaMajor, major);
        a.Parametr(kParWersjaMinor, minor);
        komorkiAdaptera_[0][1] = a.TekstDlaWartosci(kParTypUrzadzenia, typ);
        // Type 3 with PCB 2 gives "3.2".
        komorkiAdaptera_[1][1] = Calkowita(typ) + "." + Calkowita(pcb);
        komorkiAdaptera_[3][1] = Calkowita(major) + "." + Calkowita(minor);

        TCzytnikAktualizacjiAdapteraOBD& c = Czytnik();
        // The folder is scanned on every refresh; a package opened by hand stays among those read.
        c.UstawMaskePlikow("*.fpg");
        c.PrzeszukajKatalog(katalogFirmware_);
        c.PrzeszukajWszystko(a.Model());
        n = c.PobierzIloscAktualizacji();
    }
    // Every image found gets its row, however many there are.
    const size_t wiersze = static_cast<size_t>(n) + 1 + (n == 0 ? 1 : 0);
    // Resize keeps the headers in row 0, and the fill clears rows left from an earlier list.
    for (auto& k : komorkiAktualizacji_) k.resize(wiersze), std::fill(k.begin() + 1, k.end(), std::string());
    for (int i = 0; i < n; ++i) {
        // czytnik_ exists here, since n is above 0 only after Czytnik() was called.
        const TCzytnikAktualizacjiAdapteraOBD& c = *czytnik_;
        const auto w = static_cast<size_t>(i + 1);
        komorkiAktualizacji_[0][w] = adapter_->TekstDlaWartosci(kParTypUrzadzenia, c.PobierzTypSprzetu(i));
        komorkiAktualizacji_[1][w] = c.PobierzWersjeSprzetu(i);
        komorkiAktualizacji_[2][w] = platform::DateTimeToStr(c.PobierzDateWydania(i));
        komorkiAktualizacji_[3][w] = c.PobierzTekstWersji(i);
    }
    if (widok_) {
        widok_->OdswiezSiatki();
        widok_->WlaczAktualizuj(n != 0);
    }
}

void TGuiAktualizacjaAdapteraOBD::ButtonAktualizujClick() {
    if (!adapter_ || !widok_ || !adapter_->CzyGeneracja4()) return;
    TAAdapterOBD& a = *adapter_;
    // No second upload starts while one runs.
    if (a.CzyTrwaWysylanie() || wysylanie_) return;
    // Grid row 0 is the header, so the selected row minus 1 is the image index; the header and the
    // empty row are rejected.
    const int k = widok_->WybranyWiersz() - 1;
    if (k < 0 || k >= LiczbaObrazow()) return;

    double major = 0, minor = 0;
    a.Parametr(kParWersjaMajor, major);
    a.Parametr(kParWersjaMinor, minor);
    const int obecnyMajor = static_cast<int>(major);
    const int obecnyMinor = static_cast<int>(minor);
    const int nowyMajor = czytnik_->PobierzWersjeMajor(k);
    const int nowyMinor = czytnik_->PobierzWersjeMinor(k);
    // An image older than the one installed needs confirmation: with 2.5 installed, picking 2.3
    // warns, while the same version asks nothing.
    if ((nowyMajor < obecnyMajor || (nowyMajor == obecnyMajor && nowyMinor < obecnyMinor)) &&
        Pokaz(TDialogBox::mkWarning, _LANG("1031_2"), platform::MB_YESNO) != platform::IDYES)
        return;

    // Controls are disabled and polling is paused before the start, so the user cannot start
    // another upload while the transfer begins.
    widok_->WlaczKontrolki(false);
    wysylanie_ = true;
    aplikacja_.WstrzymajOdpytywanie();
    try {
        a.RozpocznijAktualizacjeAdapteraOBD(czytnik_->PobierzObraz(k));
        aplikacja_.Process();
    } catch (const std::exception& e) {
        // A failed start ends through Awaria, and the progress timer is never enabled.
        Awaria(e.what());
        return;
    } catch (...) {
        Awaria(std::string());
        return;
    }
    timerPostepu_.SetEnabled(true);
}

void TGuiAktualizacjaAdapteraOBD::OnTimerPostepu() {
    // The timer stops itself when there is no upload to drive.
    if (!adapter_ || !wysylanie_) {
        timerPostepu_.SetEnabled(false);
        return;
    }
    TAAdapterOBD& a = *adapter_;
    try {
        // Polling rests: the controller logic is driven from here.
        a.ProcessLogiki();
        if (widok_) widok_->UstawPostep(static_cast<int>(a.PobierzPostepAktualizacji()));
        // While sending is not idle the window stays on top; once it is idle, the result ends the
        // upload.
        if (!a.CzyWysylanieBezczynne()) {
            if (widok_) widok_->NaWierzch();
            return;
        }
        KoniecWysylania(a.CzyAktualizacjaUdana(), std::string());
    } catch (const std::exception& e) {
        Awaria(e.what());
    } catch (...) {
        Awaria(std::string());
    }
}

void TGuiAktualizacjaAdapteraOBD::Awaria(const std::string& blad) {
    // A fault of the transfer ends the upload, not the program.
    timerPostepu_.SetEnabled(false);
    // The abort may throw too, which would otherwise skip the user's report.
    try {
        if (adapter_) adapter_->PrzerwijAktualizacjeAdapteraOBD();
    } catch (...) {
        // The upload is given up already; the user hears of the first fault.
    }
    KoniecWysylania(false, blad);
}

void TGuiAktualizacjaAdapteraOBD::KoniecWysylania(bool udane, const std::string& blad) {
    // Success and failure share this end: the timer stops, the flag clears and polling resumes
    // before the message box.
    timerPostepu_.SetEnabled(false);
    wysylanie_ = false;
    aplikacja_.WznowOdpytywanie();
    if (widok_) {
        widok_->WlaczKontrolki(true);
        widok_->WlaczAktualizuj(LiczbaObrazow() != 0);
    }
    if (udane) {
        Pokaz(TDialogBox::mkInformation, _LANG("1031_3"), platform::MB_OK);
    } else {
        std::string tekst = _LANG("1031_4");
        if (!blad.empty()) tekst += "\n" + blad;
        Pokaz(TDialogBox::mkError, tekst, platform::MB_OK);
    }
    if (widok_) widok_->Zamknij();
    // The refresh runs after the window closes; its exceptions are shown, not passed on.
    try {
        if (adapter_) adapter_->RefreshParameters();
        aplikacja_.Process();
    } catch (const std::exception& e) {
        platform::ShowException(e.what());
    }
}

bool TGuiAktualizacjaAdapteraOBD::WczytajPakiet(const std::string& sciezka) {
    // A missing path or a folder fails without a message; a pipe or device passes here and is
    // refused by OtworzArchiwum with "1030_2".
    if (!CzyPlikDoWczytania(sciezka)) return false;
    if (!Czytnik().OtworzArchiwum(sciezka)) {
        Pokaz(TDialogBox::mkError, _LANG("1030_2"), platform::MB_OK);
        return false;
    }
    OdswiezListe();
    // The listing reads packages without a word: the one the user picked and it gave up is
    // told, or the user would see nothing happen.
    if (const char* klucz = Czytnik().KluczOdrzucenia(sciezka))
        Pokaz(TDialogBox::mkError, _LANG(klucz), platform::MB_OK);
    return true;
}

void TGuiAktualizacjaAdapteraOBD::FormClose() {
    if (!adapter_) return;
    TAAdapterOBD& a = *adapter_;
    a.RefreshParameters();
    // The search ends quietly, so closing the window does not show "1041".
    ZakonczWyszukiwanieAdaptera(true);
    if (wysylanie_) {
        // The upload is aborted, then one tick runs to report the outcome.
        a.PrzerwijAktualizacjeAdapteraOBD();
        // The tick reports the failure and hands polling back; a clean-up that still waits
        // is left to the resumed polling, the failure is reported now.
        OnTimerPostepu();
        // If the tick did not end the upload, it is ended here as failed.
        if (wysylanie_) KoniecWysylania(false, std::string());
        if (widok_) widok_->UstawPostep(static_cast<int>(a.PobierzPostepAktualizacji()));
        aplikacja_.WznowOdpytywanie();
    }
}
