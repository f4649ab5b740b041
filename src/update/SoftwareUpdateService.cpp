#include "update/SoftwareUpdateService.h"

#include <curl/curl.h>

#include <charconv>
#include <stdexcept>
#include <string_view>

#include "core/Lang.h"
#include "update/ABalloonTrayIcon.h"

namespace {

// A version file is a line of text; anything much longer is no version file.
constexpr size_t kNajdluzszaOdpowiedz = 64 * 1024;

std::string Przytnij(const std::string& tekst) {
    const auto bialy = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    size_t poczatek = 0;
    size_t koniec = tekst.size();
    while (poczatek < koniec && bialy(tekst[poczatek])) ++poczatek;
    while (koniec > poczatek && bialy(tekst[koniec - 1])) --koniec;
    return tekst.substr(poczatek, koniec - poczatek);
}

// A whole decimal integer with an optional sign, within int.
bool NaLiczbe(std::string_view tekst, int& wynik) {
    const bool plus = !tekst.empty() && tekst.front() == '+';
    if (plus) tekst.remove_prefix(1);
    if (tekst.empty() || (plus && tekst.front() == '-')) return false;
    const auto [koniec, blad] = std::from_chars(tekst.data(), tekst.data() + tekst.size(), wynik);
    return blad == std::errc() && koniec == tekst.data() + tekst.size();
}

void GlobalnyCurl() {
    static const CURLcode wynik = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (wynik != CURLE_OK) throw std::runtime_error("libcurl cannot start");
}

// A running request looks at the stop flag on each progress call, several times a second even
// while the server is silent, so stopping ends it without waiting for its time-outs.
int Postep(void* przerwij, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(przerwij)->load() ? 1 : 0;
}

size_t ZapiszOdpowiedz(char* dane, size_t rozmiar, size_t ile, void* cel) {
    auto& odpowiedz = *static_cast<std::string*>(cel);
    const size_t bajty = rozmiar * ile;
    if (odpowiedz.size() + bajty > kNajdluzszaOdpowiedz) return 0;  // ends the transfer as failed
    odpowiedz.append(dane, bajty);
    return bajty;
}

}  // namespace

TSoftwareUpdateService::TSoftwareUpdateService(TUstawieniaSprawdzaniaWersji ustawienia, TWersja wersjaProgramu,
                                               std::shared_ptr<TABalloonTrayIcon> ikona, TOtwieraczAdresu otworzAdres,
                                               std::chrono::milliseconds oczekiwanie)
    : ustawienia_(std::move(ustawienia)),
      wersjaProgramu_(wersjaProgramu),
      oczekiwanie_(oczekiwanie),
      ikona_(std::move(ikona)),
      otworzAdres_(std::move(otworzAdres)),
      timerWyniku_(timeouts::UpdateResultPollMs) {
    GlobalnyCurl();  // not safe to start from the worker while another thread might
    timerWyniku_.OnTimer = [this] { OnTimerSprawdzenia(); };
    timerWyniku_.SetEnabled(true);
    watek_ = std::thread([this] { Execute(); });
}

TSoftwareUpdateService::~TSoftwareUpdateService() {
    {
        std::lock_guard lock(stopMutex_);
        przerwij_ = true;
    }
    stopSygnal_.notify_all();
    if (watek_.joinable()) watek_.join();
    timerWyniku_.SetEnabled(false);
    // The icon may outlive the service; its clicks must not reach a service that is gone.
    if (ikona_) {
        ikona_->OnClick = nullptr;
        ikona_->OnBalloonClick = nullptr;
    }
}

void TSoftwareUpdateService::Execute() {
    // The worker keeps off the program's clock (it is the GUI thread's): a plain, cancellable wait.
    bool przerwano;
    {
        std::unique_lock lock(stopMutex_);
        przerwano = stopSygnal_.wait_for(lock, oczekiwanie_, [this] { return przerwij_.load(); });
    }
    if (!przerwano) {
        try {
            std::string wersja;
            const bool nowsza = SprawdzNowaWersje(wersja);
            std::lock_guard lock(wynikMutex_);
            wynik_ = nowsza;
            wersjaWyniku_ = wersja;
        } catch (...) {  // the check is a courtesy: nothing of it may reach the user
        }
    }
    zakonczone_ = true;
}

bool TSoftwareUpdateService::SprawdzNowaWersje(std::string& wersjaSerwera) {
    try {
        const TWersja serwer = RozbierzWersje(Pobierz(PobierzAdresPlikuWersji()));
        wersjaSerwera = TekstWersji(serwer);
        return serwer > wersjaProgramu_;
    } catch (...) {
        return false;
    }
}

std::string TSoftwareUpdateService::Pobierz(const std::string& adres) {
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) throw std::runtime_error("libcurl cannot start a request");
    std::string odpowiedz;
    CURL* c = curl.get();
    // Certificates are checked (libcurl's default); only web addresses are fetched.
    curl_easy_setopt(c, CURLOPT_URL, adres.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, timeouts::UpdateConnectMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeouts::UpdateRequestMs);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &ZapiszOdpowiedz);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &odpowiedz);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Postep);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &przerwij_);
    if (curl_easy_perform(c) != CURLE_OK) throw std::runtime_error("version file not fetched");
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) throw std::runtime_error("version file not fetched");
    return odpowiedz;
}

std::string TSoftwareUpdateService::PobierzWersjeProgramu() const { return TekstWersji(wersjaProgramu_); }

TSoftwareUpdateService::TWersja TSoftwareUpdateService::RozbierzWersje(const std::string& tekst) {
    TWersja wersja{};
    std::string reszta = Przytnij(tekst);
    for (size_t i = 0; i < 3; ++i) {
        const size_t kropka = reszta.find('.');
        if (kropka == std::string::npos || !NaLiczbe(std::string_view(reszta).substr(0, kropka), wersja[i])) {
            wersja[i] = 0;
            continue;
        }
        reszta.erase(0, kropka + 1);
    }
    if (!NaLiczbe(reszta, wersja[3])) wersja[3] = 0;
    return wersja;
}

std::string TSoftwareUpdateService::TekstWersji(const TWersja& wersja) {
    return std::to_string(wersja[0]) + "." + std::to_string(wersja[1]) + "." + std::to_string(wersja[2]) + "." +
           std::to_string(wersja[3]);
}

std::string TSoftwareUpdateService::PobierzAdresPlikuWersji() const {
    return ustawienia_.AdresBazowy + ustawienia_.NazwaPlikuWersji;
}

std::string TSoftwareUpdateService::PobierzAdresInstalatora(const std::string& wersja) const {
    return ustawienia_.AdresBazowy + ustawienia_.PrefiksInstalatora + wersja + ".exe";
}

void TSoftwareUpdateService::OnTimerSprawdzenia() {
    std::string wersja;
    {
        std::lock_guard lock(wynikMutex_);
        if (!wynik_) return;
        wersja = wersjaWyniku_;
    }
    timerWyniku_.SetEnabled(false);
    PokazPowiadomienie(wersja);
}

void TSoftwareUpdateService::PokazPowiadomienie(const std::string& wersja) {
    wersjaDlaGui_ = wersja;
    if (!ikona_) return;
    ikona_->OnClick = [this] { OtworzStroneAktualizacji(); };
    ikona_->OnBalloonClick = [this] { OtworzStroneAktualizacji(); };
    ikona_->SetHideAfterBalloon(true);
    std::string tekst = _LANG("846");
    if (const size_t miejsce = tekst.find("%s"); miejsce != std::string::npos)
        tekst.replace(miejsce, 2, ustawienia_.NazwaProduktu + " " + wersja);
    ikona_->ShowBalloon(_LANG("845"), tekst, TABalloonTrayIcon::biInfo);
}

void TSoftwareUpdateService::OtworzStroneAktualizacji() {
    if (otworzAdres_) otworzAdres_(PobierzAdresInstalatora(wersjaDlaGui_));
}
