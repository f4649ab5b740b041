#pragma once
// The one walk over the payload elements of a packet row. The model's packet objects, the
// request built from images alone (ZapytaniaPakietowV2.h) and the controller logic's probe all
// take a row's elements through it, so no two of them can read a row differently. The walk
// keeps the frame's rule for bits: they come in whole bytes, and no byte starts inside a run
// of bits (a packet counts such a run as a byte but never writes it, and every later byte
// would land one place early).

#include <cstdint>
#include <functional>
#include <span>

#include "generations/v2/ObrazyParametrowV2.h"
#include "generations/v2/PakietyV2.h"

class TVZTransmissionCombinedPacket;
class TVirtualZorvHardParameter;

// What the walk appends to, element by element.
class ICelElementowV2 {
public:
    virtual ~ICelElementowV2() = default;
    virtual void Bajt(uint8_t wartosc) = 0;
    virtual void Bit(bool wartosc) = 0;
    virtual void BajtObrazu(ObiektV2 obiekt, int numer, int indeks) = 0;
    virtual void BitObrazu(int numer, int indeks) = 0;
    // All `ile` bytes of the image, byte 0 first.
    virtual void CalyObraz(ObiektV2 obiekt, int numer, int ile) = 0;
    // Bytes appended so far, counting what was there before the walk: padding fills up to a size.
    virtual int Rozmiar() const = 0;
};

// Throws EZorvBlad when the bits of the elements do not come in whole bytes.
void PrzejdzElementyV2(std::span<const ElementPakietuV2> elementy, ICelElementowV2& cel);

// The image objects of a model by number (a working-time counter by its converter's number);
// null when the model holds none.
using ObrazDlaV2 = std::function<TVirtualZorvHardParameter*(ObiektV2 obiekt, int numer)>;

// Appends the elements to a packet object's description, pointing them at the images
// themselves. A missing image or one of another size than its element says is a fault of the
// tables: std::string, before the packet would silently skip it.
class TCelPakietuV2 : public ICelElementowV2 {
public:
    TCelPakietuV2(TVZTransmissionCombinedPacket& pakiet, ObrazDlaV2 obrazDla);

    void Bajt(uint8_t wartosc) override;
    void Bit(bool wartosc) override;
    void BajtObrazu(ObiektV2 obiekt, int numer, int indeks) override;
    void BitObrazu(int numer, int indeks) override;
    void CalyObraz(ObiektV2 obiekt, int numer, int ile) override;
    int Rozmiar() const override;

private:
    TVirtualZorvHardParameter& Obraz(ObiektV2 obiekt, int numer) const;

    TVZTransmissionCombinedPacket& pakiet_;
    ObrazDlaV2 obrazDla_;
};

// A packet object's whole description from its row: the address, the row's command, the
// elements, the end marker.
void OpiszPakietV2(TVZTransmissionCombinedPacket& pakiet, uint8_t adres, const WierszPakietuV2& wiersz,
                   std::span<const ElementPakietuV2> elementy, const ObrazDlaV2& obrazDla);
