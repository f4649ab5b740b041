/*
 * Turns the program's arguments, without the program name, into options in one pass: --help or -h
 * and --version set flags, each --port adds one device in order, and the first bad argument stops
 * the pass with its message in blad.
 */
#include "shell/OpcjeWiersza.h"

TOpcjeWiersza CzytajOpcjeWiersza(const std::vector<std::string>& argumenty) {
    TOpcjeWiersza opcje;
    for (std::size_t i = 0; i < argumenty.size(); ++i) {
        const std::string& a = argumenty[i];
        if (a == "--help" || a == "-h") {
            opcje.pomoc = true;
        } else if (a == "--version") {
            opcje.wersja = true;
        } else if (a == "--port" || a.rfind("--port=", 0) == 0) {
            std::string port;
            if (a == "--port") {
                if (i + 1 >= argumenty.size()) {
                    opcje.blad = "--port needs a device, such as /dev/pts/3";
                    return opcje;
                }
                port = argumenty[++i];
            } else {
                port = a.substr(7);
            }
            // Only a device path: the name is opened as a file, never handed to a shell.
            if (port.empty() || port.front() != '/') {
                opcje.blad = "--port needs an absolute device path, such as /dev/pts/3";
                return opcje;
            }
            opcje.porty.push_back(port);
        } else {
            // Flags and ports read so far stay set; arguments after the bad one are not read.
            opcje.blad = "unknown option: " + a;
            return opcje;
        }
    }
    return opcje;
}

std::string TekstPomocy(const std::string& program) {
    return "Usage: " + program + " [--port DEVICE]...\n"
           "Configures and diagnoses Zorv gas-injection controllers.\n\n"
           "  --port DEVICE  offer this serial terminal besides the system's serial ports\n"
           "                 (for example the pseudo-terminal tools/zorvsim prints)\n"
           "  --help         print this help and exit\n"
           "  --version      print the program's version and exit\n";
}
