#pragma once
// Dates and times the controller stamps on events: year (two bytes, low first), month, day,
// hour, minute, second; the area kinds add four identifier bytes after them.

#include "core/VirtualZorvScalarParam.h"

// Seven bytes, six values: year, month, day, hour, minute, second.
class TVZPar_DataCzas : public TVirtualZorvScalarParam {
public:
    explicit TVZPar_DataCzas(TAVirtualZorvTransmissionPacket* packet);

    void Decode() override;
    void Encode() override;
    // Indexes above 5 are ignored. The new date/time is refused, and nothing is sent, only
    // when every one of the six values lies outside its range (see kDateTimeRanges).
    void SetValueAt(unsigned index, double value) override;

    virtual int GetYear() { return Whole(0); }
    virtual int GetMonth() { return Whole(1); }
    virtual int GetDay() { return Whole(2); }
    virtual int GetHour() { return Whole(3); }
    virtual int GetMinute() { return Whole(4); }
    virtual int GetSecond() { return Whole(5); }
    virtual void SetYear(unsigned v) { SetValueAt(0, v); }
    virtual void SetMonth(unsigned v) { SetValueAt(1, v); }
    virtual void SetDay(unsigned v) { SetValueAt(2, v); }
    virtual void SetHour(unsigned v) { SetValueAt(3, v); }
    virtual void SetMinute(unsigned v) { SetValueAt(4, v); }
    virtual void SetSecond(unsigned v) { SetValueAt(5, v); }

protected:
    // Bytes 0 to 6 from values 0 to 5, each rounded half up.
    void WriteDateTime();

private:
    int Whole(unsigned index);
};

// A date/time followed by four identifier bytes (values 6 to 9): eleven bytes, ten values.
class TVZPar_ObszarCzas : public TVZPar_DataCzas {
public:
    explicit TVZPar_ObszarCzas(TAVirtualZorvTransmissionPacket* packet);

    // Announces the new values twice: once for the date/time, once for the whole area.
    void Decode() override;
    // Rebuilds the identifier bytes only; the date/time bytes are written by the setters.
    void Encode() override;
    void SetValueAt(unsigned index, double value) override;

    // Each of the ten values set to 0, one local change (and one send) each.
    virtual void Clear();

private:
    void WriteIdentifier();
};

// The area of an event that happened once (the first connection, say): it takes the first
// eleven bytes the controller delivers after it was created and ignores every later read,
// which carries the current connection's date. Local changes and settings records still change it.
class TVZPar_ObszarCzasDataZBlokadaZapisu : public TVZPar_ObszarCzas {
public:
    explicit TVZPar_ObszarCzasDataZBlokadaZapisu(TAVirtualZorvTransmissionPacket* packet)
        : TVZPar_ObszarCzas(packet) {}

    void SetByte(int index, unsigned char value) override;
    // The area has no bits.
    void SetBitFromFlags(int, unsigned char, unsigned char) override {}
    void SetBit(int, unsigned char) override {}

private:
    int incomingBytes_ = 0;
};
