#pragma once
// A place of a settings-file block: which image byte (or bit 0) of which parameter the block
// carries at an offset, with a value that tells it apart from its neighbours.

#include <cstddef>

#include "core/VirtualZorvHardParameter.h"

namespace testsupport {

struct MiejsceWBloku {
    const char* nazwa;
    size_t offset;
    int numer;
    int bajt;  // image byte; -1: bit 0
    unsigned char wartosc;
};

// Puts the place's value into the model's parameter.
template <class Stanowisko>
void Wpisz(Stanowisko& m, const MiejsceWBloku& p) {
    TVirtualZorvHardParameter* obraz = m.model.Parametr(p.numer);
    if (p.bajt < 0)
        obraz->SetBit(0, p.wartosc);
    else
        obraz->SetByte(p.bajt, p.wartosc);
    obraz->Decode();
}

template <class Stanowisko>
unsigned char Odczytaj(Stanowisko& m, const MiejsceWBloku& p) {
    TVirtualZorvHardParameter* obraz = m.model.Parametr(p.numer);
    return p.bajt < 0 ? obraz->GetBit(0) : obraz->GetByte(p.bajt);
}

}  // namespace testsupport
