#pragma once
// The QO brand's controller: its settings folder, names, default language from the system's
// language, and its software-update service, made from the brand's texts by the maker the
// program gives (the service lives in a later room).

#include <functional>
#include <memory>
#include <string>

#include "shell/qt/KontrolerAplikacjiMarkiOgolny.h"

struct TTekstyUslugiAktualizacji {
    std::string nazwaProduktu;
    std::string adresPobierania;
    std::string plikWersji;
    std::string prefiksInstalatora;
};

// Makes the running software-update service; it is kept until the controller goes.
using TFabrykaUslugiAktualizacji = std::function<std::shared_ptr<void>(const TTekstyUslugiAktualizacji&)>;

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
    void UstawFabrykeUslugiAktualizacji(TFabrykaUslugiAktualizacji fabryka) { fabrykaUslugi_ = std::move(fabryka); }
    bool CzyUslugaAktualizacji() const { return usluga_ != nullptr; }

private:
    TTekstyUslugiAktualizacji uslugaAktualizacji_;
    TFabrykaUslugiAktualizacji fabrykaUslugi_;
    std::shared_ptr<void> usluga_;
};
