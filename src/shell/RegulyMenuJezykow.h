#pragma once
// The language menu's rules, without the menu: which language files are offered and under
// which captions, which of them were made for another program version, and which language a
// controller forces when it is handed over.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What the connected controller's logic says about languages.
struct TStanJezykaSterownika {
    int kodModelu = 0;
    bool trybBootloadera = false;
    bool angielskiDomyslny = false;
};

struct TPozycjaMenuJezyka {
    std::string plik;    // full path, as SciezkaPlikuJezyka makes it
    std::string nazwa;   // the file's name
    std::string podpis;  // the file's text of "Language": the language in its own words
};

struct TMenuJezykow {
    std::vector<TPozycjaMenuJezyka> pozycje;
    // The files made for another program version as the "841" text lists them, " a.lng, b.lng, ";
    // empty when there are none.
    std::string ostrzezenie;
};

// What a model hand-over changes: disconnect first when asked, after the message that says
// which required file is missing or cannot serve, then switch to the file when one is named.
struct TZmianaJezyka {
    bool rozlacz = false;
    std::string komunikat;
    std::string plik;
};

class TRegulyMenuJezykow {
public:
    static constexpr std::size_t kNajwiecejJezykow = 20;

    // Whether the controller lets a file of this name be offered: a model-code-5 controller out
    // of its bootloader offers only "Polish.lng" unless its default is English, and then every
    // file but that one.
    static bool CzyDozwolony(const std::string& nazwa, const TStanJezykaSterownika& stan);

    // The files offered, at most kNajwiecejJezykow of them. Sorted by name before the cap, so
    // which ones are offered does not depend on the order the folder lists them in.
    static std::vector<std::string> PlikiOferowane(std::vector<std::string> nazwy, const TStanJezykaSterownika& stan);

    // The version a language file must carry: the program's version cut after its second
    // number ("2.3.4.5" gives "2.3"); none when it has fewer than three numbers, and then no
    // file is checked.
    static std::optional<std::string> WersjaDlaPlikow(const std::string& wersjaProgramu);

    // The menu from the folder's file names: each offered file read for its "Language" and
    // "FileVersion" texts.
    static TMenuJezykow Zbuduj(const std::string& katalogProgramu, const std::vector<std::string>& nazwy,
                               const TStanJezykaSterownika& stan, const std::string& wersjaProgramu);

    // What a hand-over changes for the current file and the files of the menu. A file that
    // cannot serve counts as missing: it is never switched to, since every text would show as
    // its key.
    static TZmianaJezyka ZmianaPrzyPrzekazaniu(const TStanJezykaSterownika& stan, const std::string& biezacyPlik,
                                               const std::vector<TPozycjaMenuJezyka>& pozycje,
                                               const std::string& katalogProgramu);

    // Whether a menu item's caption names the language: the caption without its first "&" (an
    // accelerator the menu may have added) equals it.
    static bool CzyPodpisJezyka(std::string podpis, const std::string& jezyk);
};
