/*
 * Adds one brand question, answered from TabeleMarki by its feature.
 */
#include "generations/v6/KontrolerMarkiZorv_v6.h"

using TabeleMarki::Cecha;

TKontrolerMarkiZorv_v6::~TKontrolerMarkiZorv_v6() = default;

bool TKontrolerMarkiZorv_v6::CzyFunkcjaGeneracji11() { return Odpowiedz(Cecha::FunkcjaGeneracji11); }
