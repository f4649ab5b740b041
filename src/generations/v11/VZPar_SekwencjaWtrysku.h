#pragma once
// The injection sequence: which petrol-injector input (0..7) drives each of the eight gas
// outputs, three bits per entry in three bytes, entry 0 in the lowest bits of byte 0. The
// sequence changes only as a whole (UstawSekwencje) or from the controller; the one-value
// setters do nothing. Encoding checks it against the controller's cylinder count.

#include <vector>

#include "core/VirtualZorvScalarParam.h"

class TVZPar_SekwencjaWtrysku : public TVirtualZorvScalarParam {
public:
    static constexpr unsigned kWejscia = 8;

    // iloscCylindrow: the model's cylinder-count parameter, which must outlive this one; null
    // counts as eight cylinders.
    TVZPar_SekwencjaWtrysku(TAVirtualZorvTransmissionPacket* packet, TVirtualZorvScalarParam* iloscCylindrow);
    ~TVZPar_SekwencjaWtrysku() override;

    void SetValueAt(unsigned index, double value) override;
    void SetValue(double value) override;
    void StepUp() override {}
    void StepDown() override {}
    void Decode() override;
    // Entries beyond the cylinder count hold their own number; an entry that names a cylinder
    // the engine lacks resets the whole sequence to 0..7.
    void Encode() override;

    // False, nothing changed, unless there are eight entries, each within 0..7 and none equal
    // to its neighbour; otherwise the sequence is encoded at once and sent.
    virtual bool UstawSekwencje(std::vector<double> sekwencja);
    virtual std::vector<double> PobierzSekwencje() const { return values_; }
    // The model's cylinder count, once it is registered (null: eight cylinders).
    virtual void UstawIloscCylindrow(TVirtualZorvScalarParam* iloscCylindrow) { iloscCylindrow_ = iloscCylindrow; }

private:
    void Zakoduj();

    TVirtualZorvScalarParam* iloscCylindrow_;
};
