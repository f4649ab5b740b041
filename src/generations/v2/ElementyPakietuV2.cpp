/*
 * Implements the single element walk and its packet-object target. PrzejdzElementyV2 sends each
 * element of a row to an ICelElementowV2 in order and counts the bits of the byte being filled.
 * TCelPakietuV2 turns each call into an Add or Assign call on a TVZTransmissionCombinedPacket and
 * looks images up through the ObrazDlaV2 it was given. OpiszPakietV2 puts the address and command
 * in front of the walk and the end marker after it.
 */
#include "generations/v2/ElementyPakietuV2.h"

#include <string>
#include <utility>

#include "core/VirtualZorvHardParameter.h"
#include "core/ZorvBlad.h"
#include "link/VZTransmissionCombinedPacket.h"

namespace {
const char* const kBityNiePelne = "Error! PrzejdzElementyV2(): bits not in whole bytes";
}  // namespace

void PrzejdzElementyV2(std::span<const ElementPakietuV2> elementy, ICelElementowV2& cel) {
    // Counts from 0 to 7 and wraps back to 0 after the eighth bit, so it is 0 exactly at each byte
    // boundary.
    int bity = 0;  // of the byte being filled
    // Runs before every byte-sized element. For example, five Bit elements followed by a Bajt
    // throw here.
    auto bajt = [&] {
        if (bity != 0) throw EZorvBlad(kBityNiePelne);
    };
    auto bit = [&] { bity = (bity + 1) % 8; };
    for (const ElementPakietuV2& e : elementy) {
        switch (e.rodzaj) {
        case ElementV2::Bajt:
            bajt();
            cel.Bajt(e.wartosc);
            break;
        case ElementV2::Bit:
            cel.Bit(e.wartosc != 0);
            bit();
            break;
        case ElementV2::BajtParametru:
            bajt();
            cel.BajtObrazu(e.obiekt, e.numer, e.indeks);
            break;
        case ElementV2::BitParametru:
            cel.BitObrazu(e.numer, e.indeks);
            bit();
            break;
        case ElementV2::WszystkieBajty:
            bajt();
            cel.CalyObraz(e.obiekt, e.numer, e.ile);
            break;
        case ElementV2::Dopelnienie:
            // Padding counts the address and command too, because Rozmiar is the whole packet
            // size. With those two bytes and three more already present, ile 8 appends three zero
            // bytes; a size already at or above ile appends none.
            bajt();
            while (cel.Rozmiar() < e.ile) cel.Bajt(0x00);
            break;
        case ElementV2::FlagaWBajcie:
            bajt();
            if (e.wartosc > 7) throw EZorvBlad("Error! PrzejdzElementyV2(): a flag outside its byte");
            // Writes eight bits, bit 7 first. The flag's image bit goes at position wartosc and
            // zeros fill the rest. These eight bits make a whole byte, so the bit counter is left
            // untouched.
            for (int b = 7; b >= 0; --b) {
                if (b == e.wartosc)
                    cel.BitObrazu(e.numer, e.indeks);
                else
                    cel.Bit(false);
            }
            break;
        }
    }
    // A walk that ends partway through a byte fails the same way as a byte that starts partway
    // through one.
    if (bity != 0) throw EZorvBlad(kBityNiePelne);
}

TCelPakietuV2::TCelPakietuV2(TVZTransmissionCombinedPacket& pakiet, ObrazDlaV2 obrazDla)
    : pakiet_(pakiet), obrazDla_(std::move(obrazDla)) {}

TVirtualZorvHardParameter& TCelPakietuV2::Obraz(ObiektV2 obiekt, int numer) const {
    // Without a lookup function every image element fails, just as a missing image does.
    TVirtualZorvHardParameter* p = obrazDla_ ? obrazDla_(obiekt, numer) : nullptr;
    // The packet ignores a null parameter, and every later byte would land one place early.
    if (!p) throw EZorvBlad(std::string("Error! TCelPakietuV2: packet element of missing parameter ") + std::to_string(numer));
    return *p;
}

void TCelPakietuV2::Bajt(uint8_t wartosc) { pakiet_.AddByte(wartosc); }

void TCelPakietuV2::Bit(bool wartosc) { pakiet_.AddBit(wartosc ? 1 : 0); }

void TCelPakietuV2::BajtObrazu(ObiektV2 obiekt, int numer, int indeks) {
    pakiet_.AssignByte(&Obraz(obiekt, numer), indeks);
}

void TCelPakietuV2::BitObrazu(int numer, int indeks) { pakiet_.AssignBit(&Obraz(ObiektV2::Parametr, numer), indeks); }

void TCelPakietuV2::CalyObraz(ObiektV2 obiekt, int numer, int ile) {
    TVirtualZorvHardParameter& p = Obraz(obiekt, numer);
    // The size in the row must match the image, or the packet and the answer would disagree on
    // where the following bytes sit.
    if (p.GetByteCount() != ile)
        throw EZorvBlad(std::string("Error! TCelPakietuV2: image of parameter ") + std::to_string(numer) +
            " does not have the bytes its packet carries");
    pakiet_.AssignAllBytes(&p);
}

int TCelPakietuV2::Rozmiar() const { return pakiet_.GetSize(); }

void OpiszPakietV2(TVZTransmissionCombinedPacket& pakiet, uint8_t adres, const WierszPakietuV2& wiersz,
                   std::span<const ElementPakietuV2> elementy, const ObrazDlaV2& obrazDla) {
    pakiet.AddByte(adres);
    pakiet.AddByte(wiersz.komenda);
    TCelPakietuV2 cel(pakiet, obrazDla);
    PrzejdzElementyV2(elementy, cel);
    pakiet.AddEndMarker();
}
