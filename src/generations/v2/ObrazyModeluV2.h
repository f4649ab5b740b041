#pragma once
// The protocol tables' view of a generation-2 model: parameter images by number (and the
// working-time counters by the number of the converter that shows them). The decoders write
// through the parameters' own incoming-data operations, so a parameter being edited keeps its
// image and the classes with a controller copy keep it.

#include "generations/v2/ObrazyParametrowV2.h"

class TVirtualZorvHardParameter;
class TZorv_v2;

class TObrazyModeluV2 : public IZrodloObrazowV2, public ICelObrazowV2 {
public:
    explicit TObrazyModeluV2(const TZorv_v2& model) : model_(model) {}

    uint8_t Bajt(ObiektV2 obiekt, int numer, int indeks) const override;
    bool Bit(int numer, int indeks) const override;
    void UstawBajt(ObiektV2 obiekt, int numer, int indeks, uint8_t bajt) override;
    void UstawBitZFlag(int numer, int indeks, uint8_t bajt, uint8_t maska) override;

private:
    // A number the model does not hold is a fault of the tables: std::string.
    TVirtualZorvHardParameter& Obraz(ObiektV2 obiekt, int numer) const;

    const TZorv_v2& model_;
};
