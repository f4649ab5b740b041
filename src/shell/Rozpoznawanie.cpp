/*
 * Makes TRozpoznawanieProgramu a thin wrapper with no state of its own. The constructor builds one
 * TInicjalizatorWersji from the factory rows, and every member hands its call to it and returns
 * the answer unchanged: setting the language file, recognising a controller on a port, making a
 * model, and each result query. So the results read after RozpoznajSterownik are whatever that one
 * recogniser kept from its last recognition.
 */
#include "shell/Rozpoznawanie.h"

#include "generations/v2/Zorv_v2.h"
#include "recognition/InicjalizatorWersji.h"

// The rows go to the recogniser once, here; the header defaults them to FabrykaModeli().
TRozpoznawanieProgramu::TRozpoznawanieProgramu(std::span<const WierszFabrykiModeli> fabryka)
    : inicjalizator_(std::make_unique<TInicjalizatorWersji>(fabryka)) {}

// Defined here rather than in the header because the header only forward-declares
// TInicjalizatorWersji, and the unique_ptr needs the complete type to delete it.
TRozpoznawanieProgramu::~TRozpoznawanieProgramu() = default;

void TRozpoznawanieProgramu::UstawPlikJezyka(std::string path) { inicjalizator_->UstawPlikJezyka(std::move(path)); }

// The port is moved on, so the caller's shared_ptr is not kept here as an extra owner.
std::shared_ptr<TZorv_v2> TRozpoznawanieProgramu::RozpoznajSterownik(std::shared_ptr<TVirtualZorvCommPort> port) {
    return inicjalizator_->RozpoznajSterownik(std::move(port));
}

void TRozpoznawanieProgramu::PrzerwijRozpoznawanie() { inicjalizator_->PrzerwijRozpoznawanie(); }
bool TRozpoznawanieProgramu::CzyPrzerwano() { return inicjalizator_->CzyPrzerwano(); }
bool TRozpoznawanieProgramu::CzyBladPortu() { return inicjalizator_->CzyBladPortu(); }
bool TRozpoznawanieProgramu::CzyRozpoznano() { return inicjalizator_->CzyRozpoznano(); }
bool TRozpoznawanieProgramu::CzyRozpoznanoBootloader() { return inicjalizator_->CzyRozpoznanoBootloader(); }
bool TRozpoznawanieProgramu::CzySterownikNowszy() { return inicjalizator_->CzySterownikNowszy(); }
bool TRozpoznawanieProgramu::CzyInneUrzadzenie() { return inicjalizator_->CzyInneUrzadzenie(); }

bool TRozpoznawanieProgramu::CzyGeneracjaObslugiwana(unsigned generation) const {
    return inicjalizator_->CzyGeneracjaObslugiwana(generation);
}

std::shared_ptr<TZorv_v2> TRozpoznawanieProgramu::UtworzModel(TInfoOFirmware identification,
                                                              std::shared_ptr<TVirtualZorvCommPort> port,
                                                              bool initialise) {
    return inicjalizator_->UtworzModel(identification, std::move(port), initialise);
}

std::shared_ptr<TZorv_v2> TRozpoznawanieProgramu::PobierzModel() { return inicjalizator_->PobierzModel(); }
std::shared_ptr<TZorv_v2> TRozpoznawanieProgramu::UtworzModelDomyslny() { return inicjalizator_->UtworzModelDomyslny(); }
bool TRozpoznawanieProgramu::CzyRozpoznawanieTrwa() { return inicjalizator_->CzyRozpoznawanieTrwa(); }
bool TRozpoznawanieProgramu::CzyInnaRodzina() { return inicjalizator_->CzyInnaRodzina(); }
bool TRozpoznawanieProgramu::CzyWyjatekGeneracji10() { return inicjalizator_->CzyWyjatekGeneracji10(); }
// Overrides the face's default of false, so the answer on late probe replies comes from the
// recogniser itself.
bool TRozpoznawanieProgramu::CzyPowtorzoneOdpowiedziOdebrane() {
    return inicjalizator_->CzyPowtorzoneOdpowiedziOdebrane();
}
int TRozpoznawanieProgramu::PobierzWartoscRozpoznania() { return inicjalizator_->PobierzWartoscRozpoznania(); }
int TRozpoznawanieProgramu::PobierzMaxGeneracje() { return inicjalizator_->PobierzMaxGeneracje(); }
