/*
 * Maps a language file's name to a font charset through a first-match table, and maps the charset
 * to an iconv code-page name through a second table. It uses both to turn the file's bytes into
 * UTF-8, and the same name also picks the unit system. Only the part after the last '/' is ever
 * matched.
 */
#include "core/KodowanieJezyka.h"

#include "core/ValueUnits.h"
#include "platform/Stream.h"
#include "platform/TextCodec.h"

namespace {

// First match wins, so the order is part of the table.
struct CharsetPliku {
    std::string_view fragment;
    unsigned char charset;
};
// Fragments are searched anywhere in the name, so "MyPolish.lng.bak" still matches "Polish.lng". A
// name holding two fragments takes the earlier row.
constexpr CharsetPliku kCharsetyPlikow[] = {
    {"Chinese.lng", 134},
    {"Czech.lng", 238},
    {"Deutsch.lng", 0},
    {"English.lng", 0},
    {"Greek.lng", 161},
    {"Indonesian.lng", 0},
    {"Italian.lng", 0},
    {"Korean.lng", 129},
    {"Latvian.lng", 186},
    {"lietuviu LT.lng", 186},
    {"Magyar.lng", 238},
    {"Polish.lng", 238},
    {"Portuguese.lng", 0},
    {"Russian.lng", 204},
    {"Spanish.lng", 0},
    {"Srpski.lng", 238},
    {"Thai.lng", 222},
    {"Turkish.lng", 162},
    {"USA.lng", 0},
};
// The charset of a name that matches no row; it decodes as CP1252, like 0.
constexpr unsigned char kCharsetDomyslny = 1;

struct KodowanieCharsetuRow {
    unsigned char charset;
    const char* kodowanie;
};
constexpr KodowanieCharsetuRow kKodowania[] = {
    {238, "CP1250"},  // Eastern European
    {204, "CP1251"},  // Russian
    {161, "CP1253"},  // Greek
    {162, "CP1254"},  // Turkish
    {186, "CP1257"},  // Baltic
    {222, "CP874"},   // Thai
    {134, "GBK"},     // GB2312
    {129, "CP949"},   // Hangeul
    {0, "CP1252"},    // ANSI
    {1, "CP1252"},    // default
};
// A charset missing from kKodowania still gets a code page rather than none.
constexpr const char* kKodowanieInne = "CP1252";

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Only '/' separates folders, and a string without one is all name: "lang/Polish.lng" gives
// "Polish.lng".
std::string_view NazwaPliku(std::string_view plik) {
    const size_t slash = plik.find_last_of('/');
    return slash == std::string_view::npos ? plik : plik.substr(slash + 1);
}

}  // namespace

unsigned char CharsetJezyka(const std::string& plik) {
    const std::string_view nazwa = NazwaPliku(plik);
    for (const CharsetPliku& row : kCharsetyPlikow)
        if (nazwa.find(row.fragment) != std::string_view::npos) return row.charset;
    return kCharsetDomyslny;
}

std::string KodowanieCharsetu(unsigned char charset) {
    for (const KodowanieCharsetuRow& row : kKodowania)
        if (row.charset == charset) return row.kodowanie;
    return kKodowanieInne;
}

std::string DekodujPlikJezyka(std::string_view bajty, const std::string& plik) {
    // Validity is tested before the charset is looked at, so a file in any code page whose bytes
    // also form valid UTF-8, such as pure ASCII, is kept as it is.
    if (platform::IsValidUtf8(bajty)) {
        if (bajty.starts_with(kBom)) bajty.remove_prefix(kBom.size());
        return std::string(bajty);
    }
    return platform::ToUtf8(bajty, KodowanieCharsetu(CharsetJezyka(plik)));
}

bool CzyJednostkiImperialne(const std::string& plik) {
    return NazwaPliku(plik).find("USA.lng") != std::string_view::npos;
}

void UstawJednostkiJezyka(const std::string& plik) {
    if (CzyJednostkiImperialne(plik))
        TValueUnits::setGuiUserUnitSystemImperial();
    else
        TValueUnits::setGuiUserUnitSystemMetric();
}

bool CzytajPlikJezyka(const std::string& plik, std::vector<unsigned char>& bajty) {
    return static_cast<bool>(platform::ReadWholeFile(plik, bajty, kNajdluzszyPlikJezyka));
}
