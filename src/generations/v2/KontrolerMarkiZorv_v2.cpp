/*
 * Answers the brand questions of one generation by passing that generation and the source's
 * current model code to TabeleMarki. UstawModel sets both the model and the source, and
 * UstawZrodlo can replace only the source afterwards. With no source, every feature question is
 * asked for code 0 and the display name is the table name of code 0.
 */
#include "generations/v2/KontrolerMarkiZorv_v2.h"

#include "generations/v2/Zorv_v2.h"

using TabeleMarki::Cecha;

// Delegates to the protected constructor with generation 2; derived policies pass their own
// generation.
TKontrolerMarkiZorv_v2::TKontrolerMarkiZorv_v2() : TKontrolerMarkiZorv_v2(2) {}
TKontrolerMarkiZorv_v2::TKontrolerMarkiZorv_v2(int generacja) : generacja_(generacja) {}
TKontrolerMarkiZorv_v2::~TKontrolerMarkiZorv_v2() = default;

// This resets any source that UstawZrodlo set earlier back to the model.
void TKontrolerMarkiZorv_v2::UstawModel(TZorv_v2* model) {
    model_ = model;
    zrodlo_ = model;
}
void TKontrolerMarkiZorv_v2::Process() {}
void TKontrolerMarkiZorv_v2::ZdarzenieRezerwowe() {}
void TKontrolerMarkiZorv_v2::OnModelObslugiwany() {}
void TKontrolerMarkiZorv_v2::OnZmianaIdentyfikacji() {}

bool TKontrolerMarkiZorv_v2::CzyModelObslugiwany(char code) {
    return TabeleMarki::CzyModelObslugiwany(code);
}

bool TKontrolerMarkiZorv_v2::CzyKorekcjaOdObrotow() { return Odpowiedz(Cecha::KorekcjaOdObrotow); }
bool TKontrolerMarkiZorv_v2::CzyKorekcjaOdTemperatury() { return Odpowiedz(Cecha::KorekcjaOdTemperatury); }
bool TKontrolerMarkiZorv_v2::CzyWariantRozszerzony() { return Odpowiedz(Cecha::WariantRozszerzony); }
bool TKontrolerMarkiZorv_v2::CzyModelRozpoznany() { return Odpowiedz(Cecha::ModelRozpoznany); }
bool TKontrolerMarkiZorv_v2::CzyWariantPelny() { return Odpowiedz(Cecha::WariantPelny); }

std::string TKontrolerMarkiZorv_v2::PobierzNazweModelu(char code) {
    return std::string(TabeleMarki::NazwaModelu(generacja_, code));
}

// Codes whose edition name carries a suffix get the cylinder variant inserted into the source's
// name; other codes return the name unchanged.
std::string TKontrolerMarkiZorv_v2::PobierzNazweWyswietlana() {
    if (!zrodlo_) return PobierzNazweModelu(0);
    std::string nazwa = zrodlo_->PobierzNazweModelu();
    if (!zrodlo_->CzyNazwaZSufiksemEdycji()) return nazwa;
    return TabeleMarki::WstawSufiksWariantu(std::move(nazwa), zrodlo_->WariantCylindrow());
}

bool TKontrolerMarkiZorv_v2::Odpowiedz(Cecha cecha) {
    return TabeleMarki::CechaModelu(generacja_, cecha, zrodlo_ ? zrodlo_->PobierzKodModelu() : 0);
}
