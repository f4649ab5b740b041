/*
 * Decides the language menu from file names and the controller's state: which files are offered,
 * each file's caption and version check, and which file a model hand-over switches to. A
 * model-code-5 controller outside its bootloader is the only state that forces a language; each
 * rule is a static function, and Zbuduj and ZmianaPrzyPrzekazaniu build on CzyDozwolony and
 * PlikiOferowane.
 */
#include "shell/RegulyMenuJezykow.h"

#include <algorithm>
#include <cctype>

#include "controls/QOZorvLangTranslator.h"
#include "shell/KatalogJezykow.h"
#include "shell/RegulyOknaGlownego.h"

namespace {

const std::string kPolski = "Polish.lng";
const std::string kAngielski = "English.lng";

// Compares only the file-name part and ignores case, so "polish.LNG" counts; CzyDozwolony compares
// names exactly.
bool CzyPolskiBezWielkosciLiter(const std::string& sciezka) {
    const std::string nazwa = NazwaPlikuJezyka(sciezka);
    return std::equal(nazwa.begin(), nazwa.end(), kPolski.begin(), kPolski.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// Blanks and control characters off both ends.
std::string Przytnij(const std::string& tekst) {
    // Every byte up to the space counts as blank, tabs and line ends included: "2.3\r\n" gives
    // "2.3", and a text of blanks only gives an empty string.
    const auto pusty = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const auto poczatek = std::find_if_not(tekst.begin(), tekst.end(), pusty);
    const auto koniec = std::find_if_not(tekst.rbegin(), tekst.rend(), pusty).base();
    return poczatek < koniec ? std::string(poczatek, koniec) : std::string();
}

bool CzyWymuszaJezyk(const TStanJezykaSterownika& stan) { return stan.kodModelu == 5 && !stan.trybBootloadera; }

}  // namespace

bool TRegulyMenuJezykow::CzyDozwolony(const std::string& nazwa, const TStanJezykaSterownika& stan) {
    if (!CzyWymuszaJezyk(stan)) return true;
    return stan.angielskiDomyslny ? nazwa != kPolski : nazwa == kPolski;
}

std::vector<std::string> TRegulyMenuJezykow::PlikiOferowane(std::vector<std::string> nazwy,
                                                            const TStanJezykaSterownika& stan) {
    // Disallowed names are skipped before the cap is checked, so they take no place among the
    // twenty.
    std::sort(nazwy.begin(), nazwy.end());
    std::vector<std::string> oferowane;
    for (const std::string& nazwa : nazwy) {
        if (!CzyDozwolony(nazwa, stan)) continue;
        if (oferowane.size() == kNajwiecejJezykow) break;
        oferowane.push_back(nazwa);
    }
    return oferowane;
}

std::optional<std::string> TRegulyMenuJezykow::WersjaDlaPlikow(const std::string& wersjaProgramu) {
    std::string wersja = wersjaProgramu;
    for (int ciecie = 0; ciecie < 2; ++ciecie) {
        const size_t kropka = wersja.rfind('.');
        if (kropka == std::string::npos) return std::nullopt;
        wersja.erase(kropka);
    }
    return wersja;
}

TMenuJezykow TRegulyMenuJezykow::Zbuduj(const std::string& katalogProgramu, const std::vector<std::string>& nazwy,
                                        const TStanJezykaSterownika& stan, const std::string& wersjaProgramu) {
    const std::optional<std::string> wersja = WersjaDlaPlikow(wersjaProgramu);
    TMenuJezykow menu;
    for (const std::string& nazwa : PlikiOferowane(nazwy, stan)) {
        const std::string plik = SciezkaPlikuJezyka(katalogProgramu, nazwa);
        // A translator of its own for each file: a file that vanished since the listing must not
        // show the texts of the one read before it.
        TQOZorvLangTranslator translator;
        translator.SetLanguageFileName(plik);
        menu.pozycje.push_back({plik, nazwa, translator.Translate("Language")});
        // A file whose trimmed FileVersion differs is named in the warning; the blank inserted
        // after the loop makes it " a.lng, b.lng, ".
        if (wersja && Przytnij(translator.Translate("FileVersion")) != *wersja) menu.ostrzezenie += nazwa + ", ";
    }
    if (!menu.ostrzezenie.empty()) menu.ostrzezenie.insert(0, " ");
    return menu;
}

TZmianaJezyka TRegulyMenuJezykow::ZmianaPrzyPrzekazaniu(const TStanJezykaSterownika& stan,
                                                        const std::string& biezacyPlik,
                                                        const std::vector<TPozycjaMenuJezyka>& pozycje,
                                                        const std::string& katalogProgramu) {
    TZmianaJezyka zmiana;
    std::string biezacy = biezacyPlik;
    if (CzyWymuszaJezyk(stan)) {
        std::string wymagany;
        // A Polish default always requires Polish; an English default requires English only when
        // the current file is Polish, and otherwise nothing is forced.
        if (!stan.angielskiDomyslny)
            wymagany = SciezkaPlikuJezyka(katalogProgramu, kPolski);
        else if (CzyPolskiBezWielkosciLiter(biezacy))
            wymagany = SciezkaPlikuJezyka(katalogProgramu, kAngielski);
        if (!wymagany.empty()) {
            if (PlikJezykaUzyteczny(wymagany)) {
                biezacy = zmiana.plik = wymagany;
            } else {
                // A required file that cannot serve is not switched to: the caller is told to
                // disconnect, with a message that tells a missing file from an unreadable one.
                zmiana.rozlacz = true;
                zmiana.komunikat = PlikJezykaIstnieje(wymagany)
                                       ? RegulyOknaGlownego::KomunikatNieczytelnegoPliku(wymagany)
                                       : RegulyOknaGlownego::KomunikatBrakujacegoPliku(wymagany);
            }
        }
    }
    // The check uses the file the forced switch may already have chosen and compares full paths
    // with the menu's entries. Outside the bootloader a current file the menu does not offer falls
    // back to English, replacing any forced choice.
    const bool wMenu = std::any_of(pozycje.begin(), pozycje.end(),
                                   [&](const TPozycjaMenuJezyka& pozycja) { return pozycja.plik == biezacy; });
    if (!stan.trybBootloadera && !wMenu) {
        // An English that cannot serve is no way out: the current file, which served, stays.
        const std::string angielski = SciezkaPlikuJezyka(katalogProgramu, kAngielski);
        if (PlikJezykaUzyteczny(angielski)) zmiana.plik = angielski;
    }
    return zmiana;
}

bool TRegulyMenuJezykow::CzyPodpisJezyka(std::string podpis, const std::string& jezyk) {
    // Only the first "&" goes: "&Polski" matches "Polski", while "&&Polski" leaves "&Polski" and
    // does not.
    const size_t ampersand = podpis.find('&');
    if (ampersand != std::string::npos) podpis.erase(ampersand, 1);
    return podpis == jezyk;
}
