/*
 * Fills in the QO brand's part of the general controller: names and the settings folder come from
 * TMarkaQO's constants, the default language file is derived from the program folder, and showing
 * the main window first rebuilds the update service's texts and, when a maker was given, a fresh
 * service.
 */
#include "shell/qt/KontrolerAplikacjiMarkiQO.h"

#include "shell/MarkaQO.h"
#include "shell/qt/FormMain.h"

std::string TKontrolerAplikacjiMarkiQO::GetNazwaKataloguUstawien() {
    return std::string(TMarkaQO::NazwaKataloguUstawien);
}

void TKontrolerAplikacjiMarkiQO::PokazOknoGlowne() {
    // The service is remade before the general controller shows the window, so each showing starts
    // from the current texts.
    UtworzUsluguAktualizacji();
    TKontrolerAplikacjiMarkiOgolny::PokazOknoGlowne();
}

std::string TKontrolerAplikacjiMarkiQO::GetDomyslnyPlikJezyka() { return TMarkaQO::DomyslnyPlikJezyka(katalog_); }

std::string TKontrolerAplikacjiMarkiQO::GetNazwaMarki() { return std::string(TMarkaQO::NazwaMarki); }

std::string TKontrolerAplikacjiMarkiQO::GetNazwaSterownika() { return std::string(TMarkaQO::NazwaSterownika); }

void TKontrolerAplikacjiMarkiQO::SetOknoGlowneAktywne(bool aktywne) {
    if (oknoGlowne_) oknoGlowne_->setEnabled(aktywne);
}

void TKontrolerAplikacjiMarkiQO::UtworzUsluguAktualizacji() {
    uslugaAktualizacji_ = {std::string(TMarkaQO::NazwaProduktu),
                           std::string(kSerwerPobierania) + std::string(TMarkaQO::SciezkaPobierania),
                           std::string(TMarkaQO::PlikWersji), std::string(TMarkaQO::PrefiksInstalatora)};
    // The old service (its worker joined) goes before the new one starts: never two checks.
    usluga_.reset();
    // Without a maker no service is kept, and CzyUslugaAktualizacji then reports false.
    if (fabrykaUslugi_) usluga_ = fabrykaUslugi_(uslugaAktualizacji_);
}
