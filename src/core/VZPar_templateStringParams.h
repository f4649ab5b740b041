#pragma once
// Switches and value lists shown as words: the parameter kind joined with the text part. The
// numbers behave as the kind's, the texts as the text part's, and the two lists are separate:
// a code added to the list gets no text unless one is added for its value too.
//
// The value-list kinds and the text part both have RemoveValue; callers name the one they
// mean: param->TVZPar_templateMultiBitParam::RemoveValue(v) for the code,
// param->TVirtualZorvParamWithString::RemoveValue(v) for the text.

#include "core/VZPar_template1BitParam.h"
#include "core/VZPar_template1ByteCustomParam.h"
#include "core/VZPar_templateMultiBitParam.h"
#include "core/VirtualZorvParamWithString.h"

class TVZPar_template1BitStringParam : public TVZPar_template1BitParam, public TVirtualZorvParamWithString {
public:
    TVZPar_template1BitStringParam(TAVirtualZorvTransmissionPacket* packet, unsigned char inverted,
                                   TVirtZorvLangTranslator* translator)
        : TVZPar_template1BitParam(packet, inverted), TVirtualZorvParamWithString(translator) {}
};

class TVZPar_templateMultiBitStringParam : public TVirtualZorvParamWithString, public TVZPar_templateMultiBitParam {
public:
    TVZPar_templateMultiBitStringParam(TAVirtualZorvTransmissionPacket* packet, int bitCount,
                                       TVirtZorvLangTranslator* translator)
        : TVirtualZorvParamWithString(translator), TVZPar_templateMultiBitParam(packet, bitCount) {}
};

class TVZPar_template1ByteCustomStringParam : public TVirtualZorvParamWithString, public TVZPar_template1ByteCustomParam {
public:
    TVZPar_template1ByteCustomStringParam(TAVirtualZorvTransmissionPacket* packet, TVirtZorvLangTranslator* translator)
        : TVirtualZorvParamWithString(translator), TVZPar_template1ByteCustomParam(packet) {}
};
