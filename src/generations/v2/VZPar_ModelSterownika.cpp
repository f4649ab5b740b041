#include "generations/v2/VZPar_ModelSterownika.h"

#include "generations/v2/ZorvParamOwner_v2.h"

TVZPar_ModelSterownika::TVZPar_ModelSterownika(TAVirtualZorvTransmissionPacket* packet,
                                               TVirtZorvLangTranslator* translator, int linkedNumber)
    : TVZPar_template1ByteCustomStringParam(packet, translator), linkedNumber_(linkedNumber) {}

void TVZPar_ModelSterownika::SetOwner(TAVirtualZorv* owner) {
    TVZPar_template1ByteCustomParam::SetOwner(owner);
    if (linked_) linked_->OnChanged.Remove(this, &TVZPar_ModelSterownika::OnWersjaPlytkiZmieniona);
    linked_ = nullptr;
    if (owner && owner->GetScalarParam(linkedNumber_, &linked_))
        linked_->OnChanged.Add(this, &TVZPar_ModelSterownika::OnWersjaPlytkiZmieniona);
}

void TVZPar_ModelSterownika::OnWersjaPlytkiZmieniona() {
    // The registry decodes the model byte before its board version, so both come from the
    // same answer; decoding here only makes sure of it.
    Decode();
    auto* model = dynamic_cast<TAZorvParamOwner_v2*>(owner_);
    if (!model) return;
    ClearTexts();
    AddLiteralText(model->PobierzNazweModelu(), GetValue());
}
