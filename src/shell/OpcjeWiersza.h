#pragma once
// The program's command line: --help and --version print and end, as a command-line program's
// options do; --port adds a serial terminal (a simulator's pseudo-terminal, say) to the ports
// the port menu and the automatic search offer.

#include <string>
#include <vector>

struct TOpcjeWiersza {
    bool pomoc = false;
    bool wersja = false;
    std::vector<std::string> porty;
    // Not empty when the command line is wrong; it says what is wrong.
    std::string blad;
};

TOpcjeWiersza CzytajOpcjeWiersza(const std::vector<std::string>& argumenty);
// The text --help prints.
std::string TekstPomocy(const std::string& program);
