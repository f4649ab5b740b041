/*
 * Each generation-4 feature question is answered by Odpowiedz for its own TabeleMarki feature.
 */
#include "generations/v4/KontrolerMarkiZorv_v4.h"

using TabeleMarki::Cecha;

TKontrolerMarkiZorv_v4::~TKontrolerMarkiZorv_v4() = default;

// Each call looks the feature up again; nothing is stored here.
bool TKontrolerMarkiZorv_v4::CzyKanalyOscyloskopu() { return Odpowiedz(Cecha::KanalyOscyloskopu); }
bool TKontrolerMarkiZorv_v4::CzyWariantZapasowy() { return Odpowiedz(Cecha::WariantZapasowy); }
bool TKontrolerMarkiZorv_v4::CzyFunkcjaGeneracji4() { return Odpowiedz(Cecha::FunkcjaGeneracji4); }
bool TKontrolerMarkiZorv_v4::CzyCzujnikiWPG() { return Odpowiedz(Cecha::CzujnikiWPG); }
