/*
 * Parses a code-description resource line by line into a table of 40000 slots. Each slot is a
 * code's index from IndeksOpisuKodu, and lookups use the same index. Wczytaj clears the table and
 * then fills it through Wiersz; Opis reads it.
 */
#include "views/OpisyKodowOBD.h"

#include <algorithm>

#include "platform/TextCodec.h"

namespace {

std::string_view Bez(std::string_view pole) {
    // The quotes around a field go, whatever they are; a field too short for them is empty.
    return pole.size() < 2 ? std::string_view() : pole.substr(1, pole.size() - 2);
}

// Example: "'P0001';'text';" stores "text"; "'P0001';'text';'extra'" stores "text, extra".
void Wiersz(std::string_view linia, std::vector<std::string>& opisy, platform::Utf8Decoder& dekoder) {
    const size_t s1 = linia.find(';');
    // Blank lines, such as those between "\r" and a following "\r", end here.
    if (s1 == std::string_view::npos) return;  // a single field
    const int indeks = IndeksOpisuKodu(Bez(linia.substr(0, s1)));
    if (indeks < 0) return;
    const std::string_view reszta = linia.substr(s1 + 1);
    const size_t s2 = reszta.find(';');
    std::string tekst;
    if (s2 == std::string_view::npos) {
        tekst = std::string(Bez(reszta));
    } else {
        tekst = std::string(Bez(reszta.substr(0, s2)));
        const std::string_view dalej = reszta.substr(s2 + 1);
        if (!dalej.empty()) tekst += ", " + std::string(Bez(dalej));
    }
    // A later line for the same code overwrites an earlier one. The text is converted from
    // Windows-1250 to UTF-8.
    opisy[static_cast<size_t>(indeks)] = dekoder.Convert(tekst);
}

}  // namespace

// Example: "C0123" gives 10000 + 123 = 10123. "U9999" gives 39999, the last slot.
int IndeksOpisuKodu(std::string_view kod) {
    if (kod.size() != 5) return -1;
    int baza = 0;
    switch (kod[0]) {
    case 'P': baza = 0; break;
    case 'C': baza = 10000; break;
    case 'B': baza = 20000; break;
    case 'U': baza = 30000; break;
    default: return -1;
    }
    int liczba = 0;
    for (char c : kod.substr(1)) {
        if (c < '0' || c > '9') return -1;
        liczba = liczba * 10 + (c - '0');
    }
    return baza + liczba;
}

std::string NazwaZasobuKodow(const std::string& sciezkaPlikuJezyka) {
    const size_t ukosnik = sciezkaPlikuJezyka.find_last_of("/\\");
    const std::string plik = ukosnik == std::string::npos ? sciezkaPlikuJezyka : sciezkaPlikuJezyka.substr(ukosnik + 1);
    // The file name is compared exactly, so letter case matters.
    return plik == "Polish.lng" ? "kodyOBD_pl" : "kodyOBD_en";
}

void TOpisyKodowOBD::Wczytaj(std::string_view zasob) {
    // Every slot is emptied first, so a reload keeps nothing from the previous resource.
    opisy_.assign(kLiczbaOpisow, std::string());
    platform::Utf8Decoder dekoder("WINDOWS-1250");
    size_t poczatek = 0;
    while (poczatek < zasob.size()) {
        size_t koniec = zasob.find_first_of("\r\n", poczatek);
        if (koniec == std::string_view::npos) koniec = zasob.size();
        Wiersz(zasob.substr(poczatek, koniec - poczatek), opisy_, dekoder);
        // A "\r\n" pair counts as one break; a lone "\r" or "\n" is also a break.
        if (koniec < zasob.size() && zasob[koniec] == '\r' && koniec + 1 < zasob.size() && zasob[koniec + 1] == '\n')
            ++koniec;
        poczatek = koniec + 1;
    }
}

const std::string& TOpisyKodowOBD::Opis(std::string_view kod) const {
    // A static empty string keeps the returned reference valid for unknown codes.
    static const std::string brak;
    const int indeks = IndeksOpisuKodu(kod);
    return indeks < 0 ? brak : opisy_[static_cast<size_t>(indeks)];
}
