#pragma once
// The descriptions of the car's trouble codes, read from the program's code-text resources
// ("kodyOBD_en", "kodyOBD_pl": Windows-1250 lines of 'P0001';'text'; with an optional
// ;'extra' field), indexed by code: P 0, C 10000, B 20000, U 30000 plus the four digits.

#include <string>
#include <string_view>
#include <vector>

// The code's index, or -1 unless it is P, C, B or U followed by exactly four decimal digits.
int IndeksOpisuKodu(std::string_view kod);

// The resource's bytes by name (case ignored); empty for an unknown name.
std::string_view ZasobKodowOBD(std::string_view nazwa);

// The resource a language file uses: Polish for "Polish.lng", English for every other.
std::string NazwaZasobuKodow(const std::string& sciezkaPlikuJezyka);

class TOpisyKodowOBD {
public:
    static constexpr int kLiczbaOpisow = 40000;

    TOpisyKodowOBD() : opisy_(kLiczbaOpisow) {}

    // Replaces every description by the resource's; short or malformed lines are skipped.
    void Wczytaj(std::string_view zasob);
    // UTF-8 text; empty for a code with no description or no valid index.
    const std::string& Opis(std::string_view kod) const;

private:
    std::vector<std::string> opisy_;
};
