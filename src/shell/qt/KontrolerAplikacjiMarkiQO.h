#pragma once
// The QO brand's controller: its settings folder, names, default language from the system's
// language, and the texts of its software-update service (the service itself comes with the
// update subsystem).

#include <string>

#include "shell/qt/KontrolerAplikacjiMarkiOgolny.h"

struct TTekstyUslugiAktualizacji {
    std::string nazwaProduktu;
    std::string adresPobierania;
    std::string plikWersji;
    std::string prefiksInstalatora;
};

class TKontrolerAplikacjiMarkiQO : public TKontrolerAplikacjiMarkiOgolny {
public:
    // The maker's download server.
    static constexpr const char* kSerwerPobierania = "https://download.example.com";

    using TKontrolerAplikacjiMarkiOgolny::TKontrolerAplikacjiMarkiOgolny;

    std::string GetNazwaKataloguUstawien() override;
    void PokazOknoGlowne() override;
    std::string GetDomyslnyPlikJezyka() override;
    std::string GetNazwaMarki() override;
    std::string GetNazwaSterownika() override;
    void SetOknoGlowneAktywne(bool aktywne) override;
    void UtworzUsluguAktualizacji();
    const TTekstyUslugiAktualizacji& TekstyUslugi() const { return uslugaAktualizacji_; }

private:
    TTekstyUslugiAktualizacji uslugaAktualizacji_;
};
