#include "update/sterownik/AplikacjaAktualizacjiZorv.h"

#include "shell/KontrolerAplikacji.h"
#include "update/sterownik/GuiAktualizacjaSter.h"

TAplikacjaAktualizacjiZorv::~TAplikacjaAktualizacjiZorv() {
    if (!logika_) return;
    aplikacja_.OnConnected.Remove(this, &TAplikacjaAktualizacjiZorv::PoPolaczeniu);
    aplikacja_.OnDisconnected.Remove(this, &TAplikacjaAktualizacjiZorv::PoRozlaczeniu);
}

void TAplikacjaAktualizacjiZorv::Podlacz(TGuiAktualizacjaSter& logika) {
    logika_ = &logika;
    aplikacja_.OnConnected.Add(this, &TAplikacjaAktualizacjiZorv::PoPolaczeniu);
    aplikacja_.OnDisconnected.Add(this, &TAplikacjaAktualizacjiZorv::PoRozlaczeniu);
}

void TAplikacjaAktualizacjiZorv::PoPolaczeniu() {
    logika_->PoPolaczeniu();
    logika_->PoZmianiePolaczenia();
}

void TAplikacjaAktualizacjiZorv::PoRozlaczeniu() { logika_->PoZmianiePolaczenia(); }

void TAplikacjaAktualizacjiZorv::Polacz() { aplikacja_.Polacz(); }
void TAplikacjaAktualizacjiZorv::Rozlacz() { aplikacja_.Rozlacz(); }
void TAplikacjaAktualizacjiZorv::WstrzymajOdpytywanie() { aplikacja_.WstrzymajOdpytywanie(); }
void TAplikacjaAktualizacjiZorv::WznowOdpytywanie() { aplikacja_.WznowOdpytywanie(); }
bool TAplikacjaAktualizacjiZorv::ZapiszPlikUstawien(const std::string& plik) {
    return aplikacja_.ZapiszPlikUstawien(plik);
}
std::string TAplikacjaAktualizacjiZorv::GetKatalogUstawien() { return aplikacja_.GetKatalogUstawien(); }
