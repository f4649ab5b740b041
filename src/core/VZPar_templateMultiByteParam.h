#pragma once
// Arrays of raw elements with one value per element: a serial number, a table of multipliers,
// a row of switch bits. Each value is element × step (+ offset); the setters limit the value
// they are given to [min, max] and then rewrite every element from its value.

#include "core/VirtualZorvScalarParam.h"

// value i = byte i × step. Bytes keep the low 8 bits of the rounded raw number.
class TVZPar_templateMultiByteParam : public TVirtualZorvScalarParam {
public:
    TVZPar_templateMultiByteParam(TAVirtualZorvTransmissionPacket* packet, int byteCount, double step, double min,
                                  double max);

    void Decode() override;
    void Encode() override;
    void SetValueAt(unsigned index, double value) override;

    virtual void SetRange(double min, double max) { StoreRange(min, max); }

private:
    double step_;
    int byteCount_;
};

// value i = byte i × step + offset; a set value's byte is limited to 0..255.
class TVZPar_templateMultiByteWithOffsetParam : public TVirtualZorvScalarParam {
public:
    TVZPar_templateMultiByteWithOffsetParam(TAVirtualZorvTransmissionPacket* packet, int byteCount, double offset,
                                            double step, double min, double max);

    void Decode() override;
    // No limiting: a value beyond the byte keeps the low 8 bits of its raw number.
    void Encode() override;
    void SetValueAt(unsigned index, double value) override;

    virtual void SetRange(double min, double max) { StoreRange(min, max); }
    // Another count zeroes the whole image; the values keep what fits.
    virtual void SetByteCount(int count);

private:
    double offset_;
    double step_;
    int byteCount_;
};

// value i = bit i × step + offset. The packets move the bits as bytes, bit 8k the least
// significant bit of byte k.
class TVZPar_templateMultiBitWithOffsetParam : public TVirtualZorvScalarParam {
public:
    TVZPar_templateMultiBitWithOffsetParam(TAVirtualZorvTransmissionPacket* packet, int bitCount, double offset,
                                           double step, double min, double max);

    void Decode() override;
    // Only makes every bit 0 or 1; the values are not converted.
    void Encode() override;
    // A bit is 1 when its value rounds to a raw number of 1 or more.
    void SetValueAt(unsigned index, double value) override;

    virtual void SetRange(double min, double max) { StoreRange(min, max); }
    // Another count zeroes the whole image; the values keep what fits.
    virtual void SetBitCount(int count);
    // Byte k carries bits 8k to 8k + 7, those that exist; the edit lock drops them as bits.
    void SetByte(int index, unsigned char value) override;
    unsigned char GetByte(int index) override;

private:
    double offset_;
    double step_;
    int bitCount_;
};
