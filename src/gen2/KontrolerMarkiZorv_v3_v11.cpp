/*
 * Defines the out-of-line destructors of the brand controllers for versions 3 to 11 and their
 * feature queries. It also holds a replaceable function that turns a generation-2 model pointer
 * into a version-5 model pointer.
 */
#include "gen2/KontrolerMarkiZorv_v3_v11.h"

using TabeleMarki::Cecha;

namespace {

// The default cast yields no version-5 model, so modelV5_ stays null until a cast is installed.
TZorv_v5* BrakModeluV5(TZorv_v2*) { return nullptr; }
RzutowanieNaZorv_v5 g_rzutowanieNaZorv_v5 = &BrakModeluV5;

}  // namespace

void UstawRzutowanieNaZorv_v5(RzutowanieNaZorv_v5 rzutowanie) {
    // A null cast restores the default, so g_rzutowanieNaZorv_v5 is never null and is called
    // without a check.
    g_rzutowanieNaZorv_v5 = rzutowanie ? rzutowanie : &BrakModeluV5;
}

TKontrolerMarkiZorv_v3::~TKontrolerMarkiZorv_v3() = default;
TKontrolerMarkiZorv_v4::~TKontrolerMarkiZorv_v4() = default;
TKontrolerMarkiZorv_v5::~TKontrolerMarkiZorv_v5() = default;
TKontrolerMarkiZorv_v6::~TKontrolerMarkiZorv_v6() = default;
TKontrolerMarkiZorv_v7::~TKontrolerMarkiZorv_v7() = default;
TKontrolerMarkiZorv_v8::~TKontrolerMarkiZorv_v8() = default;
TKontrolerMarkiZorv_v9::~TKontrolerMarkiZorv_v9() = default;
TKontrolerMarkiZorv_v10::~TKontrolerMarkiZorv_v10() = default;
TKontrolerMarkiZorv_v11::~TKontrolerMarkiZorv_v11() = default;

// Each query is answered through Odpowiedz for one feature of the brand tables.
bool TKontrolerMarkiZorv_v4::CzyKanalyOscyloskopu() { return Odpowiedz(Cecha::KanalyOscyloskopu); }
bool TKontrolerMarkiZorv_v4::CzyWariantZapasowy() { return Odpowiedz(Cecha::WariantZapasowy); }
bool TKontrolerMarkiZorv_v4::CzyFunkcjaGeneracji4() { return Odpowiedz(Cecha::FunkcjaGeneracji4); }
bool TKontrolerMarkiZorv_v4::CzyCzujnikiWPG() { return Odpowiedz(Cecha::CzujnikiWPG); }

void TKontrolerMarkiZorv_v5::UstawModel(TZorv_v2* model) {
    TKontrolerMarkiZorv_v4::UstawModel(model);
    // A null model gives a null modelV5_ without calling the cast.
    modelV5_ = model ? g_rzutowanieNaZorv_v5(model) : nullptr;
}

bool TKontrolerMarkiZorv_v6::CzyFunkcjaGeneracji11() { return Odpowiedz(Cecha::FunkcjaGeneracji11); }
bool TKontrolerMarkiZorv_v7::CzyOpcjeGeneracji8() { return Odpowiedz(Cecha::OpcjeGeneracji8); }
bool TKontrolerMarkiZorv_v8::CzyKorekcjaOdCisnienia() { return Odpowiedz(Cecha::KorekcjaOdCisnienia); }
