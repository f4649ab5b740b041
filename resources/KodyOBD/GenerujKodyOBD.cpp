// Makes the two trouble-code text resources from the one table of code, English and Polish
// text, so they never drift apart, and compiles them into the program.
//     zorv_kody_obd_gen <table> <output folder>
// writes kodyOBD_en and kodyOBD_pl (Windows-1250, CR LF, 'P0001';'text'; lines) and
// KodyOBD.cpp, which holds both. The table is UTF-8, one code to a line, fields separated by
// tabs; '#' lines are comments. The codes must be exactly P0001-P0999, P2000-P2795,
// P3400-P3497 and U0001-U0431 in that order; a text the code page cannot show, or one with an
// apostrophe or semicolon (which would end its field), stops the build.

#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Wiersz {
    std::string kod, angielski, polski;
};

std::string Koduj(const std::string& tekst) {
    iconv_t cd = iconv_open("CP1250", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no code page CP1250");
    std::string wynik(tekst.size() + 1, '\0');
    char* in = const_cast<char*>(tekst.data());
    size_t inLeft = tekst.size();
    char* out = wynik.data();
    size_t outLeft = wynik.size();
    const size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1) || inLeft != 0) throw std::runtime_error("not in CP1250: " + tekst);
    wynik.resize(wynik.size() - outLeft);
    return wynik;
}

std::vector<std::string> OczekiwaneKody() {
    struct Zakres {
        char litera;
        int od, doo;
    };
    std::vector<std::string> kody;
    for (const Zakres z : {Zakres{'P', 1, 999}, Zakres{'P', 2000, 2795}, Zakres{'P', 3400, 3497}, Zakres{'U', 1, 431}})
        for (int n = z.od; n <= z.doo; ++n) {
            char kod[8];
            std::snprintf(kod, sizeof kod, "%c%04d", z.litera, n);
            kody.emplace_back(kod);
        }
    return kody;
}

std::vector<Wiersz> Czytaj(const std::string& tabela) {
    std::ifstream plik(tabela, std::ios::binary);
    if (!plik) throw std::runtime_error("cannot read " + tabela);
    std::vector<Wiersz> wiersze;
    std::string linia;
    int numer = 0;
    while (std::getline(plik, linia)) {
        ++numer;
        if (!linia.empty() && linia.back() == '\r') linia.pop_back();
        if (linia.empty() || linia[0] == '#') continue;
        std::vector<std::string> pola;
        std::stringstream strumien(linia);
        for (std::string pole; std::getline(strumien, pole, '\t');) pola.push_back(pole);
        const std::string gdzie = tabela + ":" + std::to_string(numer) + ": ";
        if (pola.size() != 3 || pola[1].empty() || pola[2].empty())
            throw std::runtime_error(gdzie + "want code, English, Polish");
        for (size_t i = 1; i < 3; ++i)
            if (pola[i].find_first_of("';\r\n") != std::string::npos)
                throw std::runtime_error(gdzie + "an apostrophe or semicolon would end the field");
        wiersze.push_back({pola[0], pola[1], pola[2]});
    }
    const std::vector<std::string> kody = OczekiwaneKody();
    if (wiersze.size() != kody.size())
        throw std::runtime_error(tabela + ": " + std::to_string(wiersze.size()) + " codes, want " +
                                 std::to_string(kody.size()));
    for (size_t i = 0; i < kody.size(); ++i)
        if (wiersze[i].kod != kody[i]) throw std::runtime_error(tabela + ": " + wiersze[i].kod + " where " + kody[i] + " belongs");
    return wiersze;
}

std::string Zasob(const std::vector<Wiersz>& wiersze, std::string Wiersz::*tekst) {
    std::string zawartosc;
    for (const Wiersz& w : wiersze) zawartosc += "'" + w.kod + "';'" + Koduj(w.*tekst) + "';\r\n";
    return zawartosc;
}

void Zapisz(const std::string& sciezka, const std::string& zawartosc) {
    std::ofstream plik(sciezka, std::ios::binary | std::ios::trunc);
    plik << zawartosc;
    if (!plik.flush()) throw std::runtime_error("cannot write " + sciezka);
}

std::string Tablica(const std::string& nazwa, const std::string& bajty) {
    std::string t = "const unsigned char " + nazwa + "[] = {";
    for (size_t i = 0; i < bajty.size(); ++i) {
        if (i % 24 == 0) t += "\n";
        t += std::to_string(static_cast<unsigned char>(bajty[i])) + ",";
    }
    return t + "\n};\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::cerr << "usage: zorv_kody_obd_gen <table> <output folder>\n";
        return 2;
    }
    try {
        const std::vector<Wiersz> wiersze = Czytaj(argv[1]);
        const std::string katalog = argv[2];
        const std::string en = Zasob(wiersze, &Wiersz::angielski);
        const std::string pl = Zasob(wiersze, &Wiersz::polski);
        Zapisz(katalog + "/kodyOBD_en", en);
        Zapisz(katalog + "/kodyOBD_pl", pl);
        std::string cpp =
            "// Made by zorv_kody_obd_gen from KodyOBD.tsv; do not edit.\n"
            "#include <cctype>\n#include <string_view>\n\nnamespace {\n" +
            Tablica("kEn", en) + Tablica("kPl", pl) +
            "bool Rowne(std::string_view a, std::string_view b) {\n"
            "    if (a.size() != b.size()) return false;\n"
            "    for (size_t i = 0; i < a.size(); ++i)\n"
            "        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))\n"
            "            return false;\n"
            "    return true;\n}\n}  // namespace\n\n"
            "std::string_view ZasobKodowOBD(std::string_view nazwa) {\n"
            "    if (Rowne(nazwa, \"kodyOBD_en\")) return {reinterpret_cast<const char*>(kEn), sizeof kEn};\n"
            "    if (Rowne(nazwa, \"kodyOBD_pl\")) return {reinterpret_cast<const char*>(kPl), sizeof kPl};\n"
            "    return {};\n}\n";
        Zapisz(katalog + "/KodyOBD.cpp", cpp);
    } catch (const std::exception& e) {
        std::cerr << "zorv_kody_obd_gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
