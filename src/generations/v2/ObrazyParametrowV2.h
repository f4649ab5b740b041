#pragma once
// How the generation-2 tables reach parameter images without knowing the parameter classes:
// the request builder reads through IZrodloObrazowV2, the answer decoders write through
// ICelObrazowV2. The model adapts its holders to these; tests feed plain byte arrays.

#include <cstdint>

// Whose image a table row addresses. The five working-time counters of the information area
// are not registered; a row names such a counter by the converter that shows it (600 to 604).
enum class ObiektV2 : uint8_t {
    Parametr,  // the registered parameter with that number
    Licznik,   // the four-byte counter behind converter 600..604
};

class IZrodloObrazowV2 {
public:
    virtual ~IZrodloObrazowV2() = default;
    // Byte `indeks` of the image (the parameter's GetByte).
    virtual uint8_t Bajt(ObiektV2 obiekt, int numer, int indeks) const = 0;
    // Bit `indeks` of the image (the parameter's GetBit); only parameters have bits.
    virtual bool Bit(int numer, int indeks) const = 0;
};

class ICelObrazowV2 {
public:
    virtual ~ICelObrazowV2() = default;
    // The parameter's SetByte(indeks, bajt).
    virtual void UstawBajt(ObiektV2 obiekt, int numer, int indeks, uint8_t bajt) = 0;
    // The parameter's SetBitFromFlags(indeks, bajt, maska): the bit becomes (bajt & maska) != 0.
    virtual void UstawBitZFlag(int numer, int indeks, uint8_t bajt, uint8_t maska) = 0;
};
