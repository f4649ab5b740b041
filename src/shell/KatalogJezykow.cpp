/*
 * Builds and checks paths to the language files in the program's "Lang" folder, lists the usable
 * ones, and maps a file name to a Qt locale name. A file counts as usable when the forms'
 * translator, given that file, finds the "Language" key. Listing a folder therefore opens each
 * ".lng" candidate through the translator.
 */
#include "shell/KatalogJezykow.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <utility>

#include "controls/QOZorvLangTranslator.h"

namespace fs = std::filesystem;

namespace {

// Takes the name by value, so lowercasing leaves the caller's string alone; "Polish.LNG" becomes
// "polish.lng" and passes.
bool KonczySieNaLng(std::string nazwa) {
    std::transform(nazwa.begin(), nazwa.end(), nazwa.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return nazwa.ends_with(".lng");
}

}  // namespace

bool PlikJezykaUzyteczny(const std::string& sciezka) {
    // Judged by the reading the menu and the forms use (byte-order mark, line ends, code page),
    // so a file is offered exactly when its language can be named.
    TQOZorvLangTranslator translator;
    translator.SetLanguageFileName(sciezka);
    return translator.MaTekst("Language");
}

std::string SciezkaPlikuJezyka(const std::string& katalogProgramu, const std::string& nazwa) {
    return (fs::path(katalogProgramu) / "Lang" / nazwa).string();
}

bool PlikJezykaIstnieje(const std::string& sciezka) {
    std::error_code error;
    // The error_code overload reports a missing or unreachable path as false instead of throwing.
    return fs::is_regular_file(sciezka, error);
}

std::vector<std::string> NazwyPlikowJezykow(const std::string& katalogProgramu) {
    std::vector<std::string> nazwy;
    std::error_code error;
    fs::directory_iterator it(fs::path(katalogProgramu) / "Lang", error);
    // Stops at the first error, whether on opening or while advancing, and returns the names
    // gathered so far; a missing folder yields an empty list.
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string nazwa = it->path().filename().string();
        if (KonczySieNaLng(nazwa) && PlikJezykaUzyteczny(it->path().string())) nazwy.push_back(nazwa);
    }
    return nazwy;
}

std::string NazwaPlikuJezyka(const std::string& sciezka) { return fs::path(sciezka).filename().string(); }

std::string JezykQtPliku(const std::string& sciezka) {
    static const std::pair<const char*, const char*> kJezyki[] = {
        {"chinese.lng", "zh_CN"}, {"czech.lng", "cs"},      {"deutsch.lng", "de"},    {"english.lng", "en"},
        {"greek.lng", "el"},      {"indonesian.lng", "id"}, {"italian.lng", "it"},    {"korean.lng", "ko"},
        {"latvian.lng", "lv"},    {"lietuviu lt.lng", "lt"}, {"magyar.lng", "hu"},    {"polish.lng", "pl"},
        {"portuguese.lng", "pt"}, {"russian.lng", "ru"},    {"spanish.lng", "es"},    {"srpski.lng", "sr"},
        {"thai.lng", "th"},       {"turkish.lng", "tr"},    {"usa.lng", "en"},
    };
    // Only the lowercased file name is matched, so any folder part is ignored: "/x/USA.lng" gives
    // "en", and an unlisted name gives an empty string.
    std::string nazwa = NazwaPlikuJezyka(sciezka);
    std::transform(nazwa.begin(), nazwa.end(), nazwa.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [plik, jezyk] : kJezyki)
        if (nazwa == plik) return jezyk;
    return {};
}
