/*
 * Answers generation 8's added brand question from the generation's TabeleMarki rows.
 */
#include "generations/v8/KontrolerMarkiZorv_v8.h"

using TabeleMarki::Cecha;

TKontrolerMarkiZorv_v8::~TKontrolerMarkiZorv_v8() = default;

bool TKontrolerMarkiZorv_v8::CzyKorekcjaOdCisnienia() { return Odpowiedz(Cecha::KorekcjaOdCisnienia); }
