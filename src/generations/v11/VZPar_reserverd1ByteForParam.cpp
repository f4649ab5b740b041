/*
 * Holds a raw reserved byte that the value setters leave untouched; only settings-file loading
 * while the byte is active writes it.
 */
#include "generations/v11/VZPar_reserverd1ByteForParam.h"

#include "core/SerializacjaDanych.h"

TVZPar_reserverd1ByteForParam::TVZPar_reserverd1ByteForParam(TAVirtualZorvTransmissionPacket* packet)
    : TVZPar_template1ByteParam(packet, 0, 255, 1) {}

TVZPar_reserverd1ByteForParam::~TVZPar_reserverd1ByteForParam() = default;

void TVZPar_reserverd1ByteForParam::SetValueAt(unsigned /*index*/, double /*value*/) {}

void TVZPar_reserverd1ByteForParam::SetValue(double /*value*/) {}

void TVZPar_reserverd1ByteForParam::WczytajZPliku(TSerializacjaDanych* plik) {
    const unsigned char obecny = plik->ReadByte();
    const unsigned char wartosc = plik->ReadByte();
    // SetByte goes around the empty setters, and both bytes have already been read, so the file
    // stays aligned either way.
    if (obecny != 0 && aktywny_) SetByte(0, wartosc);
}
