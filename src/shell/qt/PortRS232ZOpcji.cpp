/*
 * Adds the extra terminal names to the system's port list, skipping names already there, and gives
 * the added ones a translated description.
 */
#include "shell/qt/PortRS232ZOpcji.h"

#include <algorithm>

#include "core/Lang.h"

std::vector<std::string> TPortRS232ZOpcji::GetPortNames() {
    std::vector<std::string> nazwy = TCommPort_RS232::GetPortNames();
    systemowe_ = nazwy.size();
    for (const std::string& d : dodatkowe_)
        if (std::find(nazwy.begin(), nazwy.end(), d) == nazwy.end()) nazwy.push_back(d);
    wszystkie_ = nazwy.size();
    return nazwy;
}

std::vector<std::string> TPortRS232ZOpcji::GetPortDescriptions() {
    std::vector<std::string> opisy = TCommPort_RS232::GetPortDescriptions();
    // GetPortNames must run first: its stored counts cut descriptions to the system names, then
    // pad one per added name, e.g. 3 system plus 1 added gives 4.
    opisy.resize(systemowe_);
    opisy.resize(wszystkie_, _LANG(kKluczOpisu));
    return opisy;
}
