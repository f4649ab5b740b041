/*
 * Converts the injection sequence between eight entries in values_ and three packed bytes in
 * bytes_, three bits per entry. Decode unpacks the controller's bytes. Encode and UstawSekwencje
 * repack the entries after bounding them by the linked cylinder-count parameter. Encode and Decode
 * act only when the base's pending checks pass, while UstawSekwencje encodes and sends at once.
 */
#include "generations/v11/VZPar_SekwencjaWtrysku.h"

#include <cstdint>

TVZPar_SekwencjaWtrysku::TVZPar_SekwencjaWtrysku(TAVirtualZorvTransmissionPacket* packet,
                                                 TVirtualZorvScalarParam* iloscCylindrow)
    : TVirtualZorvScalarParam(packet), iloscCylindrow_(iloscCylindrow) {
    bytes_ = {0x88, 0xC6, 0xFA};
    values_ = {0, 1, 2, 3, 4, 5, 6, 7};
}

TVZPar_SekwencjaWtrysku::~TVZPar_SekwencjaWtrysku() = default;

void TVZPar_SekwencjaWtrysku::SetValueAt(unsigned /*index*/, double /*value*/) {}

void TVZPar_SekwencjaWtrysku::SetValue(double /*value*/) {}

void TVZPar_SekwencjaWtrysku::Decode() {
    if (!TakeDecodeNeeded()) return;
    // Entry i is bits 3i..3i+2, so bytes {0x01, 0, 0} give entry 0 = 1 and every other entry 0.
    std::uint32_t n = bytes_.at(2) * 65536u + bytes_.at(1) * 256u + bytes_.at(0);
    values_.resize(kWejscia);
    for (double& wejscie : values_) {
        wejscie = n % 8;
        n /= 8;
    }
    PublishChanged();
}

void TVZPar_SekwencjaWtrysku::Encode() {
    if (TakeEncodeNeeded()) Zakoduj();
}

void TVZPar_SekwencjaWtrysku::Zakoduj() {
    double cylindry = kWejscia;
    if (iloscCylindrow_) {
        iloscCylindrow_->Decode();
        cylindry = iloscCylindrow_->GetValue();
    }
    for (unsigned i = 0; i < values_.size(); ++i) {
        double& wejscie = values_[i];
        // Truncated before clamping: 2.9 gives 2, and -3 gives 0.
        wejscie = static_cast<double>(static_cast<std::int64_t>(wejscie));
        if (wejscie > 7) wejscie = 7;
        if (!(wejscie >= 0)) wejscie = 0;
        // With 4 cylinders, entries 4..7 become 4..7, and an entry of 5 among entries 0..3 resets
        // all eight to 0..7; a count of 0 makes every entry its own index.
        if (i > cylindry - 1) {
            wejscie = i;
        } else if (wejscie > cylindry - 1) {
            for (unsigned k = 0; k < values_.size(); ++k) values_[k] = k;
            break;
        }
    }
    std::uint32_t n = 0;
    // Entry 7 is packed first so that entry 0 lands in the lowest three bits, as Decode expects.
    for (auto it = values_.rbegin(); it != values_.rend(); ++it)
        n = (n * 8 + static_cast<std::uint32_t>(*it) % 8) & 0xFFFFFFu;
    bytes_.at(0) = static_cast<unsigned char>(n % 256);
    bytes_.at(1) = static_cast<unsigned char>(n / 256 % 256);
    bytes_.at(2) = static_cast<unsigned char>(n / 65536);
}

bool TVZPar_SekwencjaWtrysku::UstawSekwencje(std::vector<double> sekwencja) {
    // Three bytes hold exactly eight entries: a shorter list would leave outputs on input 0.
    if (sekwencja.size() != kWejscia) return false;
    for (double wejscie : sekwencja)
        if (!(wejscie >= 0 && wejscie <= 7)) return false;
    // Only neighbours are compared, so 0,1,0,... passes; fractions also pass and Zakoduj truncates
    // them.
    for (unsigned k = 0; k + 1 < sekwencja.size(); ++k)
        if (sekwencja[k] == sekwencja[k + 1]) return false;
    values_ = std::move(sekwencja);
    BeginEdit();
    Zakoduj();
    Send();
    return true;
}
