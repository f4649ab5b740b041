#pragma once
// The gas level sensor type (160): a bit-coded choice with texts whose bit 1 also tells
// which way the switch panel's LED thresholds count.

#include "core/VZPar_templateStringParams.h"

class TVZPar_CzujnikPoziomuGazu_Rodzaj : public TVZPar_templateMultiBitStringParam {
public:
    TVZPar_CzujnikPoziomuGazu_Rodzaj(TAVirtualZorvTransmissionPacket* packet, int bitCount,
                                     TVirtZorvLangTranslator* translator)
        : TVZPar_templateMultiBitStringParam(packet, bitCount, translator) {}

    // True when bit 1 of the image is 0: the thresholds are shown with ">", otherwise "<".
    bool CzyProgWiekszy() { return GetBit(1) == 0; }
};
