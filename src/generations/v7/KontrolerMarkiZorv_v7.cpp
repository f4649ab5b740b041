/*
 * Answers generation 7's added brand question from the brand's table row.
 */
#include "generations/v7/KontrolerMarkiZorv_v7.h"

using TabeleMarki::Cecha;

TKontrolerMarkiZorv_v7::~TKontrolerMarkiZorv_v7() = default;

// Asked by TKontrolerZorv_v7::CzyAdaptacjaQIV2 to decide whether the 3D-adaptation settings are
// offered.
bool TKontrolerMarkiZorv_v7::CzyOpcjeGeneracji8() { return Odpowiedz(Cecha::OpcjeGeneracji8); }
