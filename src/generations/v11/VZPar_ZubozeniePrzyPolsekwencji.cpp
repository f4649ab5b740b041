/*
 * Presents a one-byte percentage as an on/off switch to ordinary setters and getters, while
 * UstawWartoscObrazu writes the percentage itself through the base setter.
 */
#include "generations/v11/VZPar_ZubozeniePrzyPolsekwencji.h"

#include <cmath>

namespace {

constexpr double kWlaczone = 17.0;   // percent stored for "on"
constexpr double kTolerancja = 0.1;  // raw 128 decodes to 0.0064, still "off"

}  // namespace

TVZPar_ZubozeniePrzyPolsekwencji::TVZPar_ZubozeniePrzyPolsekwencji(TAVirtualZorvTransmissionPacket* packet)
    : TVZPar_template1ByteWithOffsetParam(packet, 0, 50, -0.7812, 100) {}

TVZPar_ZubozeniePrzyPolsekwencji::~TVZPar_ZubozeniePrzyPolsekwencji() = default;

void TVZPar_ZubozeniePrzyPolsekwencji::SetValueAt(unsigned /*index*/, double value) {
    // The index is ignored: 0.5 stores 17 percent, and only exactly 0 stores 0.
    TVZPar_template1ByteWithOffsetParam::SetValueAt(0, value != 0.0 ? kWlaczone : 0.0);
}

double TVZPar_ZubozeniePrzyPolsekwencji::GetValueAt(unsigned index) {
    // Tests the decoded percentage, not the raw byte.
    return std::fabs(values_.at(index)) <= kTolerancja ? 0.0 : 1.0;
}

void TVZPar_ZubozeniePrzyPolsekwencji::UstawWartoscObrazu(unsigned index, double value) {
    TVZPar_template1ByteWithOffsetParam::SetValueAt(index, value);
}
