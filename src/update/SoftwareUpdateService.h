#pragma once
// Once per run, asks the download server whether a newer version of the program exists.
// A worker thread, the program's only one, waits (cancellably), fetches the version file
// with one GET and compares it with the program's own version; the GUI thread picks the
// result up on a one-second timer and, when the server's version is newer, shows a balloon
// at the tray icon whose click opens the installer's address. A failed check shows nothing.
//
// The destructor ends a running request at once and joins the worker, so the program can
// close while the server is slow.
//     auto ikona = std::make_shared<TBalloonTrayIcon>();
//     usluga = std::make_unique<TSoftwareUpdateService>(ustawienia, wersjaProgramu, ikona,
//                                                       OtworzWPrzegladarce);

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Clock.h"
#include "update/UpdateTimeouts.h"

class TABalloonTrayIcon;

// The brand's download place; read by the worker only after its wait.
struct TUstawieniaSprawdzaniaWersji {
    std::string NazwaProduktu;       // named in the balloon's text
    std::string AdresBazowy;         // the download folder, ending with "/"
    std::string NazwaPlikuWersji;    // the version file in it
    std::string PrefiksInstalatora;  // the installer's name before its version
};

class TSoftwareUpdateService {
public:
    // Versions A.B.C.D, compared A first.
    using TWersja = std::array<int, 4>;
    using TOtwieraczAdresu = std::function<void(const std::string& adres)>;

    // wersjaProgramu: the program's own version, from the build. otworzAdres opens an address
    // in the user's browser. The worker starts at once and waits `oczekiwanie` before asking.
    TSoftwareUpdateService(
        TUstawieniaSprawdzaniaWersji ustawienia, TWersja wersjaProgramu, std::shared_ptr<TABalloonTrayIcon> ikona,
        TOtwieraczAdresu otworzAdres,
        std::chrono::milliseconds oczekiwanie = std::chrono::milliseconds(timeouts::UpdateCheckDelayMs));
    ~TSoftwareUpdateService();
    TSoftwareUpdateService(const TSoftwareUpdateService&) = delete;
    TSoftwareUpdateService& operator=(const TSoftwareUpdateService&) = delete;

    // One check, blocking: true when the server's version is newer; wersjaSerwera is its
    // four numbers as text. Any failure (no answer, an error status, an abort) gives false.
    bool SprawdzNowaWersje(std::string& wersjaSerwera);
    std::string PobierzWersjeProgramu() const;
    // Trimmed text to four numbers: "A.B.C" take the part before each ".", D the rest; a part
    // that is no number is 0 ("2.5" is 2.0.0.5).
    static TWersja RozbierzWersje(const std::string& tekst);
    static std::string TekstWersji(const TWersja& wersja);
    std::string PobierzAdresPlikuWersji() const;
    std::string PobierzAdresInstalatora(const std::string& wersja) const;
    // The balloon "845" / "846" naming the product and the version; a click opens the installer.
    void PokazPowiadomienie(const std::string& wersja);
    void OtworzStroneAktualizacji();

    // The worker has finished (checked, failed or stopped).
    bool CzySprawdzanieZakonczone() const { return zakonczone_; }

private:
    void Execute();
    void OnTimerSprawdzenia();
    // The body of a GET; throws on any failure.
    std::string Pobierz(const std::string& adres);

    const TUstawieniaSprawdzaniaWersji ustawienia_;
    const TWersja wersjaProgramu_;
    const std::chrono::milliseconds oczekiwanie_;
    std::shared_ptr<TABalloonTrayIcon> ikona_;
    TOtwieraczAdresu otworzAdres_;
    platform::TTimer timerWyniku_;
    std::string wersjaDlaGui_;  // GUI thread only, once the result was taken

    // Handed from the worker to the GUI thread.
    std::mutex wynikMutex_;
    bool wynik_ = false;
    std::string wersjaWyniku_;

    // Stopping: the wait ends, a running request is aborted.
    std::mutex stopMutex_;
    std::condition_variable stopSygnal_;
    std::atomic<bool> przerwij_{false};

    std::atomic<bool> zakonczone_{false};
    std::thread watek_;
};
