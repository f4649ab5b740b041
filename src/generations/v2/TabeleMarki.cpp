/*
 * Answers the brand policies' questions by scanning two fixed tables: feature rows keyed by
 * feature and generation range, and model-name tables keyed by the first generation that uses
 * them. Model codes are held as 32-bit masks, so each feature answer is one bit test. Nothing is
 * cached or shared beyond these constant tables.
 */
#include "generations/v2/TabeleMarki.h"

#include <array>
#include <initializer_list>
#include <span>

#include "core/RawValue.h"

namespace TabeleMarki {

namespace {

// A set of model codes 0 to 31 as bits; KazdyKod answers yes for any value, even one
// outside the model codes.
using Kody = std::uint32_t;
// All bits set marks "every code". Zawiera tests for it first, so such a row also accepts negative
// codes and codes of 32 and above.
constexpr Kody KazdyKod = ~Kody{0};

// Sets one bit per listed code; for example K({1, 3, 4, 5, 6, 7}) is 0xFA. Codes must lie in 0 to
// 31, or the shift is undefined.
constexpr Kody K(std::initializer_list<int> kody) {
    Kody maska = 0;
    for (int k : kody) maska |= Kody{1} << k;
    return maska;
}

// Inclusive at both ends: Od(2, 8) sets bits 2 to 8, giving 0x1FC.
constexpr Kody Od(int pierwszy, int ostatni) {
    Kody maska = 0;
    for (int k = pierwszy; k <= ostatni; ++k) maska |= Kody{1} << k;
    return maska;
}

constexpr bool Zawiera(Kody maska, int kod) {
    // The range check keeps the shift below the mask's 32 bits, so an out-of-range code simply
    // answers false.
    if (maska == KazdyKod) return true;
    return kod >= 0 && kod < 32 && ((maska >> kod) & 1u) != 0;
}

constexpr Kody KodyObslugiwane = K({1, 3, 4, 5, 6, 7});

// One row per feature and range of generations whose policies answer it alike; a generation
// without a row for a feature has no such question.
struct WierszCechy {
    Cecha cecha;
    int odGeneracji;
    int doGeneracji;
    Kody kody;
};

// clang-format off
constexpr std::array kCechy = {
    WierszCechy{Cecha::KorekcjaOdObrotow,      2,  6, K({2, 3, 6, 7, 8})},
    WierszCechy{Cecha::KorekcjaOdObrotow,      7, 11, Od(2, 8)},
    WierszCechy{Cecha::KorekcjaOdTemperatury,  2,  6, K({2, 3, 6, 7, 8})},
    WierszCechy{Cecha::KorekcjaOdTemperatury,  7, 11, K({2, 3, 4, 6, 7, 8})},
    WierszCechy{Cecha::WariantRozszerzony,     2, 11, Od(2, 8)},
    WierszCechy{Cecha::ModelRozpoznany,        2, 11, Od(1, 8)},
    WierszCechy{Cecha::WariantPelny,           2,  6, K({2, 3, 6, 7, 8})},
    WierszCechy{Cecha::WariantPelny,           7, 10, Od(2, 8)},
    WierszCechy{Cecha::WariantPelny,          11, 11, Od(1, 8)},
    WierszCechy{Cecha::KanalyOscyloskopu,      4,  6, K({2, 3, 6, 7, 8})},
    WierszCechy{Cecha::KanalyOscyloskopu,      7, 11, Od(2, 8)},
    WierszCechy{Cecha::WariantZapasowy,        4,  6, K({2, 3, 6, 7, 8})},
    WierszCechy{Cecha::WariantZapasowy,        7, 11, Od(2, 8)},
    WierszCechy{Cecha::FunkcjaGeneracji4,      4,  6, K({2, 3, 6, 7, 8})},
    WierszCechy{Cecha::FunkcjaGeneracji4,      7, 11, K({2, 3, 4, 6, 7, 8})},
    WierszCechy{Cecha::CzujnikiWPG,            4, 11, K({6, 7, 8})},
    WierszCechy{Cecha::FunkcjaGeneracji11,     6, 11, KazdyKod},
    WierszCechy{Cecha::OpcjeGeneracji8,        7, 11, K({2, 3, 8})},
    WierszCechy{Cecha::KorekcjaOdCisnienia,    8, 11, K({2, 3, 4, 6, 7, 8})},
};
// clang-format on

const WierszCechy* ZnajdzCeche(int generacja, Cecha cecha) {
    // Returns the first row matching both the feature and the generation. In the shown table no
    // two rows of one feature overlap, so row order does not change the result. For example,
    // generation 3 asked about FunkcjaGeneracji4 finds no row, because its rows start at 4.
    for (const WierszCechy& w : kCechy)
        if (w.cecha == cecha && generacja >= w.odGeneracji && generacja <= w.doGeneracji) return &w;
    return nullptr;
}

struct WierszNazwy {
    int kod;
    std::string_view nazwa;
};

// The blanks inside and after the names are shown and compared with them: keep them.
constexpr std::array<WierszNazwy, 8> kNazwyGeneracji2 = {{
    {0, "???"},
    {1, "BN-200  "},
    {2, "BN-300 plus  "},
    {3, "BN-300 plus  "},
    {4, "BN-4  "},
    {5, "BN-4 eco  "},
    {6, "Marvetic ECO    "},
    {7, "Marvetic ECO    "},
}};
constexpr std::array<WierszNazwy, 9> kNazwyGeneracji7 = {{
    {0, "???"},
    {1, "ZORV-200"},
    {2, "BN AUTO GAS  "},
    {3, "BN AUTO GAS  "},
    {4, "BN-4 plus  "},
    {5, "BN-4  eco "},
    {6, "Marvetic ECO    "},
    {7, "Marvetic ECO    "},
    {8, ""},
}};

struct TabelaNazw {
    int odGeneracji;
    std::span<const WierszNazwy> wiersze;
    std::string_view nieznany;  // any code outside the rows
};

// The newest table whose first generation is not above the asked one.
const std::array<TabelaNazw, 2> kTabeleNazw = {{
    {7, kNazwyGeneracji7, "???"},
    {2, kNazwyGeneracji2, "Unknown model"},
}};

constexpr std::array<std::string_view, 3> kSlowaEdycji = {" plus", " premium", " QIV2"};

}  // namespace

bool CzyModelObslugiwany(int kod) { return Zawiera(KodyObslugiwane, kod); }

bool MaCeche(int generacja, Cecha cecha) { return ZnajdzCeche(generacja, cecha) != nullptr; }

bool CechaModelu(int generacja, Cecha cecha, int kod) {
    const WierszCechy* w = ZnajdzCeche(generacja, cecha);
    return w != nullptr && Zawiera(w->kody, kod);
}

std::string_view NazwaModelu(int generacja, int kod) {
    const TabelaNazw* tabela = &kTabeleNazw.back();
    for (const TabelaNazw& t : kTabeleNazw)
        if (generacja >= t.odGeneracji) {
            tabela = &t;
            break;
        }
    for (const WierszNazwy& w : tabela->wiersze)
        if (w.kod == kod) return w.nazwa;
    return tabela->nieznany;
}

// Each edition word is inserted into at most once, at its last occurrence; a name containing two
// of the words gets the suffix twice. For example, "BN-4 plus  " with variant 6 finds " plus" at
// position 4 and becomes "BN-4-6 plus  ".
std::string WstawSufiksWariantu(std::string nazwa, double wariantCylindrow) {
    const std::string sufiks = "-" + std::to_string(rawvalue::Trunc(wariantCylindrow));
    for (std::string_view slowo : kSlowaEdycji) {
        const std::string::size_type gdzie = nazwa.rfind(slowo);
        if (gdzie != std::string::npos) nazwa.insert(gdzie, sufiks);
    }
    return nazwa;
}

}  // namespace TabeleMarki
