#include "core/VZPar_template1ByteCustomParam.h"

TVZPar_template1ByteCustomParam::TVZPar_template1ByteCustomParam(TAVirtualZorvTransmissionPacket* packet)
    : TVirtualZorvScalarParam(packet) {
    bytes_.assign(1, 0);
    values_.assign(1, 0.0);
}

void TVZPar_template1ByteCustomParam::Decode() {
    if (!TakeDecodeNeeded()) return;
    int i = codes_.IndexOfCode(bytes_.at(0));
    // A handler may put a listed code in the byte's place (a type that newer firmware dropped
    // shown as its successor) or list the code: only a code still unknown after it shows the
    // default, so the handler's own decode is not overwritten.
    if (i < 0 && OnUnknownCode.Count() > 0) {
        OnUnknownCode();
        i = codes_.IndexOfCode(bytes_.at(0));
    }
    if (i >= 0) {
        values_.at(0) = codes_.values[i];
    } else {
        if (codes_.defaultSet) values_.at(0) = codes_.defaultValue;
        if (codes_.writeDefaultOnUnknown) SetValue(codes_.defaultValue);
    }
    PublishChanged();
}

void TVZPar_template1ByteCustomParam::Encode() {
    if (!TakeEncodeNeeded()) return;
    if (codes_.IndexOfCode(bytes_.at(0)) >= 0) return;
    const int i = codes_.LastOf(values_.at(0));
    if (i >= 0) bytes_.at(0) = codes_.codes[i];
}

void TVZPar_template1ByteCustomParam::SetValueAt(unsigned index, double value) {
    const int i = codes_.FirstOf(value);
    if (i < 0) return;
    EditAndSend(index, value, [this, code = codes_.codes[i]] { bytes_.at(0) = code; });
}

void TVZPar_template1ByteCustomParam::AddCode(unsigned char code, double value) { codes_.Add(code, value); }

void TVZPar_template1ByteCustomParam::GetCodes(std::vector<unsigned char>& codes, std::vector<double>& values) {
    codes = codes_.codes;
    values = codes_.values;
}
