#pragma once
// The enleanment at half-sequence shown as a switch: the controller keeps a percentage
// (raw × −0.7812 + 100, within 0..50); any value further than 0.1 from 0 reads as on, and
// switching on stores 17 percent. A settings file's byte is held to the percentage range, not
// to the switch's.

#include "core/VZPar_template1ByteParam.h"
#include "generations/v4/WczytaneZPliku.h"

class TVZPar_ZubozeniePrzyPolsekwencji : public TVZPar_template1ByteWithOffsetParam, public TWartosciObrazu {
public:
    explicit TVZPar_ZubozeniePrzyPolsekwencji(TAVirtualZorvTransmissionPacket* packet);
    ~TVZPar_ZubozeniePrzyPolsekwencji() override;

    // Any index writes value 0: on (value not 0) or off.
    void SetValueAt(unsigned index, double value) override;
    void SetValue(double value) override { SetValueAt(0, value); }
    // 1 (on) or 0 (off).
    double GetValueAt(unsigned index) override;
    double GetValue() override { return GetValueAt(0); }

    // The percentage, and its setter.
    double WartoscObrazu(unsigned index) override { return values_.at(index); }
    void UstawWartoscObrazu(unsigned index, double value) override;
};
