#pragma once
// The controller-model byte of the firmware (30) or of the bootloader block (45). Its only
// text is the model name the controller logic gives for it, renewed whenever the board
// version it follows (32, respectively 47) changes.

#include "core/VZPar_templateStringParams.h"

class TVZPar_ModelSterownika : public TVZPar_template1ByteCustomStringParam {
public:
    TVZPar_ModelSterownika(TAVirtualZorvTransmissionPacket* packet, TVirtZorvLangTranslator* translator,
                           int linkedNumber);

    // Subscribes to the board-version parameter of the new owner; a number the owner does
    // not find leaves the texts as they are.
    void SetOwner(TAVirtualZorv* owner) override;

    // Handler of the board version's OnChanged.
    void OnWersjaPlytkiZmieniona();

    int GetLinkedNumber() const { return linkedNumber_; }

private:
    int linkedNumber_;
    TAVirtualZorvScalarParam* linked_ = nullptr;
};
