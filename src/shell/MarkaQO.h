#pragma once
// What the QO brand's application controller answers: its names, its update service's texts and
// the default language file, chosen from the system's language.

#include <functional>
#include <string>
#include <string_view>

struct TMarkaQO {
    // The settings sub-folder, between separators.
    static constexpr std::string_view NazwaKataloguUstawien = "/QoGasHalvora II/";
    static constexpr std::string_view NazwaMarki = "QO";
    // Eight characters: the designation is padded with two blanks.
    static constexpr std::string_view NazwaSterownika = "BN 400  ";

    // The texts of the software-update service; the download host comes with that service.
    static constexpr std::string_view NazwaProduktu = "QOGasHalvora";
    static constexpr std::string_view SciezkaPobierania = "/public/pubonline/cms/files/Programy-i-instrukcje-obslugi/";
    static constexpr std::string_view PlikWersji = "SetupQoGasHalvora.txt";
    static constexpr std::string_view PrefiksInstalatora = "SetupQoGasHalvora-";

    // Reads one environment variable: null when unset.
    using Srodowisko = std::function<const char*(const char* nazwa)>;
    static const char* ZeSrodowiska(const char* nazwa);

    // The system's primary language as the language ids number it (9 English, 21 Polish, 26
    // Serbian and Croatian...; 0 when unknown), from the first of LC_ALL, LC_MESSAGES and LANG
    // that is set and not empty ("pl_PL.UTF-8" is Polish).
    static int JezykSystemu(const Srodowisko& srodowisko = ZeSrodowiska);

    // The language file of a primary language, "English.lng" for one without its own.
    static std::string_view PlikJezyka(int jezyk);

    // Program folder + "Lang/" + the file of the system's language. When that file cannot serve
    // (missing, unreadable, naming no language): "English.lng" in the same folder when it can,
    // else the first by name of the folder's files that can, else "English.lng" all the same
    // (the start then says it cannot serve).
    static std::string DomyslnyPlikJezyka(const std::string& katalogProgramu,
                                          const Srodowisko& srodowisko = ZeSrodowiska);
};
