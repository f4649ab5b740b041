#pragma once
// The program's application controller behind the firmware update, and its connection events
// handed to the update's logic.

#include "update/sterownik/UslugiAktualizacjiSter.h"

class TKontrolerAplikacji;
class TGuiAktualizacjaSter;

class TAplikacjaAktualizacjiZorv : public TAAplikacjaAktualizacji {
public:
    explicit TAplikacjaAktualizacjiZorv(TKontrolerAplikacji& aplikacja) : aplikacja_(aplikacja) {}
    ~TAplikacjaAktualizacjiZorv() override;

    // The logic hears of every connection and disconnection until this goes.
    void Podlacz(TGuiAktualizacjaSter& logika);

    void Polacz() override;
    void Rozlacz() override;
    void WstrzymajOdpytywanie() override;
    void WznowOdpytywanie() override;
    bool ZapiszPlikUstawien(const std::string& plik) override;
    std::string GetKatalogUstawien() override;

private:
    void PoPolaczeniu();
    void PoRozlaczeniu();

    TKontrolerAplikacji& aplikacja_;
    TGuiAktualizacjaSter* logika_ = nullptr;
};
