#pragma once
// The OBD adapter's firmware update: the adapter the controller reports, the adapter images of
// the update packages, the search for the adapter when the window opens, the older-image
// question and the upload driven by the window's own 20 ms timer while the program's polling
// rests. When the controller asks for a new adapter firmware (684), the user is told once per
// connection and the window opens.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ImprovedVCLTimer.h"
#include "core/ZnacznikZmiany.h"
#include "update/CzytnikAktualizacjiAdapteraOBD.h"
#include "update/UslugiAktualizacjiAdapteraOBD.h"

class TGuiAktualizacjaAdapteraOBD {
public:
    static constexpr int kKolumny = 4;
    static constexpr int kInterwalPostepuMs = 20;
    static constexpr int kInterwalMiganiaMs = 500;
    static constexpr int kInterwalPokazaniaMs = 100;
    static constexpr int kParWymaganaAktualizacja = 684;
    static constexpr int kParTypUrzadzenia = 2100;
    static constexpr int kParWersjaMajor = 2110;
    static constexpr int kParWersjaMinor = 2111;
    static constexpr int kParWersjaPCB = 2112;

    // katalogFirmware ends with a separator; the password is asked for when the reader is made.
    TGuiAktualizacjaAdapteraOBD(TAAplikacjaAdapteraOBD& aplikacja, std::string katalogFirmware,
                                std::function<std::string()> hasloPakietow);
    virtual ~TGuiAktualizacjaAdapteraOBD();
    TGuiAktualizacjaAdapteraOBD(const TGuiAktualizacjaAdapteraOBD&) = delete;
    TGuiAktualizacjaAdapteraOBD& operator=(const TGuiAktualizacjaAdapteraOBD&) = delete;

    void UstawWidok(TAWidokAktualizacjiAdapteraOBD* widok) { widok_ = widok; }

    void SetVirtualZorv(std::shared_ptr<TAAdapterOBD> adapter);
    void Process();
    void PokazOkno();
    // Every new connection may ask once again.
    void PoPolaczeniu() { pytanieZablokowane_ = false; }
    void OdswiezListe();

    void FormShow();
    void FormClose();
    void ButtonAktualizujClick();
    // The load button, after the file dialog: false when the package could not be opened.
    bool WczytajPakiet(const std::string& sciezka);
    void OnTimerPostepu();
    void OnTimerMigania();
    // Ends a running search; the window closes when the adapter did not answer.
    void ZakonczWyszukiwanieAdaptera(bool cicho);

    const std::string& TekstAdaptera(int kolumna, int wiersz) const;
    const std::string& TekstAktualizacji(int kolumna, int wiersz) const;
    // The heading and one row per image, at least one empty row.
    int WierszeAktualizacji() const;
    const std::string& KatalogFirmware() const { return katalogFirmware_; }
    bool CzyWyszukiwanie() const { return wyszukiwanie_; }
    bool CzyTimerPostepu() const { return timerPostepu_.GetEnabled(); }
    bool CzyWysylanie() const { return wysylanie_; }
    bool CzyTimerPokazania() const { return timerPokazania_.GetEnabled(); }

private:
    TCzytnikAktualizacjiAdapteraOBD& Czytnik();
    void Naglowki();
    void RozpocznijWyszukiwanieAdaptera();
    void KoniecWysylania(bool udane, const std::string& blad);
    void Awaria(const std::string& blad);
    int LiczbaObrazow() const { return czytnik_ ? czytnik_->PobierzIloscAktualizacji() : 0; }

    TAAplikacjaAdapteraOBD& aplikacja_;
    std::shared_ptr<TAAdapterOBD> adapter_;
    std::unique_ptr<TCzytnikAktualizacjiAdapteraOBD> czytnik_;
    std::string katalogFirmware_;
    std::function<std::string()> hasloPakietow_;
    TAWidokAktualizacjiAdapteraOBD* widok_ = nullptr;

    std::array<std::array<std::string, 2>, kKolumny> komorkiAdaptera_;
    std::array<std::vector<std::string>, kKolumny> komorkiAktualizacji_;

    bool wyszukiwanie_ = false;
    // An upload this window started whose end was not reported yet.
    bool wysylanie_ = false;
    // The "1905" notice is not to be given now: set at start, after asking and while not
    // connected; cleared by every new connection.
    bool pytanieZablokowane_ = true;

    // The request's mark (684), left unasked while no mark can be set.
    TPytaniaOZmiany pytania_;

    TImprovedVCLTimer timerPostepu_;
    TImprovedVCLTimer timerMigania_;
    TImprovedVCLTimer timerPokazania_;
};
