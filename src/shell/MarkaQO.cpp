#include "shell/MarkaQO.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "shell/KatalogJezykow.h"

namespace {

// The locale's language code and the primary language id of the same language.
struct KodJezyka {
    std::string_view kod;
    int jezyk;
};
constexpr KodJezyka kKodyJezykow[] = {
    {"en", 9},  {"zh", 4},  {"cs", 5},  {"de", 7},  {"el", 8},  {"id", 33}, {"it", 16},
    {"ko", 18}, {"lv", 38}, {"lt", 39}, {"hu", 14}, {"pl", 21}, {"pt", 22}, {"ru", 25},
    {"es", 10}, {"sr", 26}, {"hr", 26}, {"th", 30}, {"tr", 31},
};

struct PlikJezykaRow {
    int jezyk;
    std::string_view plik;
};
constexpr PlikJezykaRow kPlikiJezykow[] = {
    {9, "English.lng"},     {4, "Chinese.lng"},     {5, "Czech.lng"},       {7, "Deutsch.lng"},
    {8, "Greek.lng"},       {33, "Indonesian.lng"}, {16, "Italian.lng"},    {18, "Korean.lng"},
    {38, "Latvian.lng"},    {39, "lietuviu LT.lng"}, {14, "Magyar.lng"},    {21, "Polish.lng"},
    {22, "Portuguese.lng"}, {25, "Russian.lng"},    {10, "Spanish.lng"},    {26, "Srpski.lng"},
    {30, "Thai.lng"},       {31, "Turkish.lng"},
};
constexpr std::string_view kPlikAngielski = "English.lng";

const char* const kZmienneJezyka[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

}  // namespace

const char* TMarkaQO::ZeSrodowiska(const char* nazwa) { return std::getenv(nazwa); }

int TMarkaQO::JezykSystemu(const Srodowisko& srodowisko) {
    for (const char* zmienna : kZmienneJezyka) {
        const char* wartosc = srodowisko(zmienna);
        if (!wartosc || !*wartosc) continue;
        // "pl_PL.UTF-8", "sr@latin": the language code runs to the first '_', '.' or '@'.
        std::string kod;
        for (const char* c = wartosc; *c && *c != '_' && *c != '.' && *c != '@'; ++c)
            kod += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        for (const KodJezyka& row : kKodyJezykow)
            if (row.kod == kod) return row.jezyk;
        return 0;
    }
    return 0;
}

std::string_view TMarkaQO::PlikJezyka(int jezyk) {
    for (const PlikJezykaRow& row : kPlikiJezykow)
        if (row.jezyk == jezyk) return row.plik;
    return kPlikAngielski;
}

std::string TMarkaQO::DomyslnyPlikJezyka(const std::string& katalogProgramu, const Srodowisko& srodowisko) {
    const std::string plik = SciezkaPlikuJezyka(katalogProgramu, std::string(PlikJezyka(JezykSystemu(srodowisko))));
    // A damaged file of the system's language must not end the start while another can serve:
    // English first, then any other, by name so that the choice does not hang on the folder's
    // order.
    if (PlikJezykaUzyteczny(plik)) return plik;
    const std::string angielski = SciezkaPlikuJezyka(katalogProgramu, std::string(kPlikAngielski));
    if (PlikJezykaUzyteczny(angielski)) return angielski;
    std::vector<std::string> nazwy = NazwyPlikowJezykow(katalogProgramu);
    if (nazwy.empty()) return angielski;
    return SciezkaPlikuJezyka(katalogProgramu, *std::min_element(nazwy.begin(), nazwy.end()));
}
