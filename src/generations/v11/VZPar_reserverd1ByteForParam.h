#pragma once
// A reserved byte of the settings image, not editable: the value is the raw byte. A
// controller says whether it uses the byte; only then does a settings file change it.

#include "core/VZPar_template1ByteParam.h"

class TSerializacjaDanych;

class TVZPar_reserverd1ByteForParam : public TVZPar_template1ByteParam {
public:
    explicit TVZPar_reserverd1ByteForParam(TAVirtualZorvTransmissionPacket* packet);
    ~TVZPar_reserverd1ByteForParam() override;

    void SetValueAt(unsigned index, double value) override;
    void SetValue(double value) override;

    virtual void UstawAktywny(bool aktywny) { aktywny_ = aktywny; }
    virtual bool CzyAktywny() const { return aktywny_; }
    // One settings-file record: a presence byte and the value byte, both always consumed.
    virtual void WczytajZPliku(TSerializacjaDanych* plik);

private:
    bool aktywny_ = false;
};
