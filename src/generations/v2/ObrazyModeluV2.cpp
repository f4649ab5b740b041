/*
 * Answers the generation-2 tables' image reads and writes against a model: every call finds the
 * image with Obraz and then uses that parameter's own GetByte, GetBit, SetByte or SetBitFromFlags.
 */
#include "generations/v2/ObrazyModeluV2.h"

#include <string>

#include "core/VirtualZorvHardParameter.h"
#include "core/ZorvBlad.h"
#include "generations/v2/Zorv_v2.h"

TVirtualZorvHardParameter& TObrazyModeluV2::Obraz(ObiektV2 obiekt, int numer) const {
    TVirtualZorvHardParameter* p = model_.Obraz(obiekt, numer);
    // A number the model lacks throws, with the number in the text, before any byte is read or
    // written.
    if (!p) throw EZorvBlad(std::string("Error! TObrazyModeluV2: the model holds no image ") + std::to_string(numer));
    return *p;
}

uint8_t TObrazyModeluV2::Bajt(ObiektV2 obiekt, int numer, int indeks) const {
    return Obraz(obiekt, numer).GetByte(indeks);
}

bool TObrazyModeluV2::Bit(int numer, int indeks) const { return Obraz(ObiektV2::Parametr, numer).GetBit(indeks) != 0; }

void TObrazyModeluV2::UstawBajt(ObiektV2 obiekt, int numer, int indeks, uint8_t bajt) {
    Obraz(obiekt, numer).SetByte(indeks, bajt);
}

void TObrazyModeluV2::UstawBitZFlag(int numer, int indeks, uint8_t bajt, uint8_t maska) {
    Obraz(ObiektV2::Parametr, numer).SetBitFromFlags(indeks, bajt, maska);
}
