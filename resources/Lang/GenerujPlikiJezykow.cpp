// Makes English.lng (Windows-1252) and Polish.lng (Windows-1250) from the one table of texts.
//     zorv_lang_gen <table> <output folder> <program major.minor>
// The table is UTF-8, one key to a line: key, English text and Polish text separated by tabs;
// blank lines and lines starting with '#' are comments. "FileVersion" is written from the
// program's version. A text that the code page cannot show, a key given twice or a line the
// program's 500-byte line buffer would cut stops the build.

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr size_t kNajdluzszaLinia = 499;  // line end included

struct Wiersz {
    std::string klucz, angielski, polski;
};

std::string Koduj(const std::string& tekst, const char* kodowanie) {
    iconv_t cd = iconv_open(kodowanie, "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(std::string("no code page ") + kodowanie);
    std::string wynik(tekst.size() + 1, '\0');
    char* in = const_cast<char*>(tekst.data());
    size_t inLeft = tekst.size();
    char* out = wynik.data();
    size_t outLeft = wynik.size();
    const size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1) || inLeft != 0)
        throw std::runtime_error("not in " + std::string(kodowanie) + ": " + tekst);
    wynik.resize(wynik.size() - outLeft);
    return wynik;
}

std::vector<Wiersz> Czytaj(const std::string& tabela) {
    std::ifstream plik(tabela, std::ios::binary);
    if (!plik) throw std::runtime_error("cannot read " + tabela);
    std::vector<Wiersz> wiersze;
    std::set<std::string> klucze;
    std::string linia;
    int numer = 0;
    while (std::getline(plik, linia)) {
        ++numer;
        if (!linia.empty() && linia.back() == '\r') linia.pop_back();
        if (linia.empty() || linia[0] == '#') continue;
        std::vector<std::string> pola;
        std::stringstream strumien(linia);
        for (std::string pole; std::getline(strumien, pole, '\t');) pola.push_back(pole);
        if (linia.back() == '\t') pola.emplace_back();
        if (pola.size() != 3 || pola[0].empty())
            throw std::runtime_error(tabela + ":" + std::to_string(numer) + ": want key, English, Polish");
        if (pola[0] == "FileVersion")
            throw std::runtime_error(tabela + ":" + std::to_string(numer) + ": FileVersion comes from the build");
        if (!klucze.insert(pola[0]).second)
            throw std::runtime_error(tabela + ":" + std::to_string(numer) + ": key given twice: " + pola[0]);
        wiersze.push_back({pola[0], pola[1], pola[2]});
    }
    return wiersze;
}

void Zapisz(const std::string& sciezka, const std::vector<Wiersz>& wiersze, std::string Wiersz::*tekst,
            const char* kodowanie, const std::string& wersja) {
    std::string zawartosc;
    const auto dodaj = [&](const std::string& klucz, const std::string& wartosc) {
        const std::string linia = Koduj(klucz + "=" + wartosc, kodowanie) + "\r\n";
        if (linia.size() > kNajdluzszaLinia) throw std::runtime_error("line too long: " + klucz);
        zawartosc += linia;
    };
    for (const Wiersz& wiersz : wiersze) dodaj(wiersz.klucz, wiersz.*tekst);
    dodaj("FileVersion", wersja);
    std::ofstream plik(sciezka, std::ios::binary | std::ios::trunc);
    plik << zawartosc;
    if (!plik.flush()) throw std::runtime_error("cannot write " + sciezka);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::cerr << "usage: zorv_lang_gen <table> <output folder> <major.minor>\n";
        return 2;
    }
    try {
        const std::vector<Wiersz> wiersze = Czytaj(argv[1]);
        const std::string katalog = argv[2];
        Zapisz(katalog + "/English.lng", wiersze, &Wiersz::angielski, "CP1252", argv[3]);
        Zapisz(katalog + "/Polish.lng", wiersze, &Wiersz::polski, "CP1250", argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "zorv_lang_gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
