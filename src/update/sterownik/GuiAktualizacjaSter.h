#pragma once
// The controller firmware update: the controller's identity and the images that fit it, the
// questions before an upload, the settings and identity backups, the upload driven by its own
// 50 ms timer while the program's polling rests, the reconnection and the write-back of the
// settings once the same controller answers again. After each connection it also tells the
// user, once, when a package holds a newer image than the controller runs.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/ImprovedVCLTimer.h"
#include "platform/DateTime.h"
#include "update/CzytnikAktualizacjiZorv.h"
#include "update/sterownik/UslugiAktualizacjiSter.h"

// The identity backup: when it was written and which controller it belongs to.
struct TKopiaIdentyfikacji {
    platform::TDateTime moment;
    std::string numerSeryjny;
};
// Little-endian: the moment as a double, the serial's length as int32, then its bytes.
void ZapiszKopieIdentyfikacji(const std::string& plik, const TKopiaIdentyfikacji& kopia);
// False when the file is missing, truncated or announces an impossible length.
bool CzytajKopieIdentyfikacji(const std::string& plik, TKopiaIdentyfikacji& kopia);

class TGuiAktualizacjaSter {
public:
    static constexpr int kKolumny = 4;
    static constexpr int kInterwalPostepuMs = 50;
    static constexpr int kInterwalSprawdzeniaWersjiMs = 500;
    // A backup older than this belongs to another update.
    static constexpr double kWaznoscKopiiDni = 1.0 / 24.0;

    // katalogFirmware ends with a separator; the password is asked for when the reader is made.
    TGuiAktualizacjaSter(TAAplikacjaAktualizacji& aplikacja, std::string katalogFirmware,
                         std::function<std::string()> hasloPakietow);
    virtual ~TGuiAktualizacjaSter();
    TGuiAktualizacjaSter(const TGuiAktualizacjaSter&) = delete;
    TGuiAktualizacjaSter& operator=(const TGuiAktualizacjaSter&) = delete;

    void UstawWidok(TAWidokAktualizacjiSter* widok) { widok_ = widok; }
    // The local wall clock of the identity backup (platform::Now unless a test sets one).
    void UstawZegar(std::function<platform::TDateTime()> zegar) { zegar_ = std::move(zegar); }

    void SetVirtualZorv(std::shared_ptr<TASterownikAktualizacji> sterownik);
    void Process();
    void PokazOkno();
    void UstawAutopowiadamianie(bool wlaczone) { autopowiadamianie_ = wlaczone; }
    void PoPolaczeniu() { sprawdzWersje_ = true; }
    void PoZmianiePolaczenia() { przywracanieOczekuje_ = true; }
    void PoZapisieUstawien();
    void ZakonczPrzywracanieUstawien();

    void ButtonAktualizujClick();
    // The load button, after the file dialog: false when the package could not be opened.
    bool WczytajPakiet(const std::string& sciezka);
    void OnTimerPostepu();
    void OnTimerSprawdzeniaWersji();
    void FormShow();
    void FormClose();

    const std::string& TekstSterownika(int kolumna, int wiersz) const;
    const std::string& TekstAktualizacji(int kolumna, int wiersz) const;
    // The heading and one row per image, at least one empty row.
    int WierszeAktualizacji() const;
    std::string SciezkaKopiiUstawien() const;
    std::string SciezkaKopiiIdentyfikacji() const;
    const std::string& KatalogFirmware() const { return katalogFirmware_; }
    bool CzyTimerPostepu() const { return timerPostepu_.GetEnabled(); }
    platform::TDateTime DataFirmware() const { return dataFirmware_; }

private:
    TCzytnikAktualizacjiZorv& Czytnik();
    void WypelnijSiatki();
    bool PrzechodziPrzezGeneracje10() const;
    void KoniecWysylania(bool udane, const std::string& blad);
    void PrzywrocPoPolaczeniu();
    static void UsunPlik(const std::string& plik);

    TAAplikacjaAktualizacji& aplikacja_;
    std::shared_ptr<TASterownikAktualizacji> sterownik_;
    platform::TDateTime dataFirmware_;
    std::unique_ptr<TCzytnikAktualizacjiZorv> czytnik_;
    std::string katalogFirmware_;
    std::function<std::string()> hasloPakietow_;
    std::function<platform::TDateTime()> zegar_;
    TAWidokAktualizacjiSter* widok_ = nullptr;

    bool aktualizacjaRozpoczeta_ = false;
    bool uzyjKopii_ = false;
    bool poprawSonde_ = false;
    bool pokazUwageUstawien_ = false;
    int nrMajor_ = 41;
    int nrMinor_ = 42;
    int obecnyMajor_ = 0;
    int obecnyMinor_ = 0;
    int nowyMajor_ = 0;
    int nowyMinor_ = 0;
    bool przywracanieOczekuje_ = false;
    bool zakonczPodpiete_ = false;
    bool sprawdzWersje_ = false;
    bool autopowiadamianie_ = false;

    std::array<std::array<std::string, 2>, kKolumny> komorkiSterownika_;
    std::array<std::vector<std::string>, kKolumny> komorkiAktualizacji_;

    TImprovedVCLTimer timerPostepu_;
    TImprovedVCLTimer timerSprawdzeniaWersji_;
};
