#pragma once
// What the brand policies of generations 2 to 11 answer, as data: the model names of each
// name table and, per feature, which model codes have it in which generations. The policy
// classes (KontrolerMarkiZorv_v2.h, KontrolerMarkiZorv_v3_v11.h) only ask these tables with
// their own generation and the model code of the connected controller.

#include <cstdint>
#include <string>
#include <string_view>

namespace TabeleMarki {

// The feature questions of the policies. A generation's policy has a question only from the
// generation that introduced it (see MaCeche).
enum class Cecha : std::uint8_t {
    KorekcjaOdObrotow,
    KorekcjaOdTemperatury,
    WariantRozszerzony,
    ModelRozpoznany,
    WariantPelny,
    KanalyOscyloskopu,   // from generation 4
    WariantZapasowy,     // from generation 4
    FunkcjaGeneracji4,   // from generation 4
    CzujnikiWPG,         // from generation 4
    FunkcjaGeneracji11,  // from generation 6
    OpcjeGeneracji8,     // from generation 7
    KorekcjaOdCisnienia, // from generation 8
};

// The model codes the program works with, in every generation: 1 and 3 to 7. Code 0 (not
// recognised), 2, 8 (marked unsupported) and anything else are refused.
bool CzyModelObslugiwany(int kod);

// Whether the policy of the generation has the feature question at all.
bool MaCeche(int generacja, Cecha cecha);

// The policy's answer for a model code; false for a question the generation does not have.
bool CechaModelu(int generacja, Cecha cecha, int kod);

// The model name of a code in the name table the generation uses (generations 2 to 6 the
// older table, 7 to 11 the newer one). The blanks are part of the names. Codes outside the
// table, negative ones included, give that table's name for an unknown code.
std::string_view NazwaModelu(int generacja, int kod);

// The edition name with the cylinder variant: "-" and the variant truncated to an integer,
// inserted before the last occurrence of each of " plus", " premium" and " QIV2" that the
// name contains. A name with none of them is returned unchanged.
std::string WstawSufiksWariantu(std::string nazwa, double wariantCylindrow);

}  // namespace TabeleMarki
