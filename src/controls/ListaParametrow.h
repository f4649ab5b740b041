#pragma once
// The listing of a model's parameter slots for people who lay out forms: number, registry
// state, name and value 0, coloured by whether anything has looked the parameter up.

#include <string>
#include <vector>

#include "core/AVirtualZorv.h"

class TListaParametrow {
public:
    enum ESortType { sortNumber = 0, sortName = 1 };

    struct EParametr {
        unsigned numer;
        std::string nazwa;
        std::string stan;     // " (PreRegistred)", " (Deleted)" or empty
        std::string wartosc;  // " = " and value 0 of a scalar parameter, else empty
        bool uzywany;
    };

    struct TLinia {
        std::string tekst;
        unsigned kolor;  // 0x00BBGGRR
    };

    // Every slot the model answers for (not commands, not empty slots), in the given order.
    static std::vector<EParametr> Zbierz(TAVirtualZorv& model, ESortType sort);
    // "178: \tN = 11": black when used, else the colour of parameters nothing took.
    static std::vector<TLinia> Linie(const std::vector<EParametr>& wpisy, unsigned takenParamColor);

    static constexpr unsigned kLiczbaSlotow = 10000;
};
