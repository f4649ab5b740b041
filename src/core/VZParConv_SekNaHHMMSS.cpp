/*
 * Splits one value of a source parameter, a count of seconds, into total, seconds, minutes and
 * hours, and turns an edited part back into a total written to the source. Cycle, owner, send,
 * encode and settings calls pass straight to the source, and the source's OnChanged runs Decode,
 * which recomputes the four values in Convert.
 */
#include "core/VZParConv_SekNaHHMMSS.h"

#include <cstdint>
#include <stdexcept>

#include "core/RawValue.h"

namespace {

// Upper limits of a set value, by index: total seconds, seconds, minutes, hours. The hours
// stop where the total still fits 32 bits.
constexpr double kUpperLimits[4] = {4294967296.0, 60.0, 60.0, 1193046.0};

}  // namespace

TVZParConv_SekNaHHMMSS::TVZParConv_SekNaHHMMSS(TVirtualZorvScalarParam* source, int sourceIndex)
    : TVirtualZorvScalarParam(nullptr), source_(source), sourceIndex_(sourceIndex) {
    if (!source) throw std::invalid_argument("TVZParConv_SekNaHHMMSS: no source");
    values_.assign(4, 0.0);
    changed_ = true;
    source_->OnChanged.Add(this, &TVZParConv_SekNaHHMMSS::Decode);
    // The answer is kept: it gates CzyCyklPusty and tells the destructor whether to reset the
    // source's forwarding.
    budzonyPrzezZrodlo_ = source_->PrzekazujBudzenie(this);
}

TVZParConv_SekNaHHMMSS::~TVZParConv_SekNaHHMMSS() {
    source_->OnChanged.Remove(this, &TVZParConv_SekNaHHMMSS::Decode);
    if (budzonyPrzezZrodlo_) source_->PrzekazujBudzenie(nullptr);
}

void TVZParConv_SekNaHHMMSS::BeginCycle() {
    changed_ = sent_;
    sent_ = false;
    source_->BeginCycle();
}

void TVZParConv_SekNaHHMMSS::SetOwner(TAVirtualZorv* owner) {
    changed_ = true;
    source_->SetOwner(owner);
}

void TVZParConv_SekNaHHMMSS::Send() { source_->Send(); }

void TVZParConv_SekNaHHMMSS::Encode() { source_->Encode(); }

void TVZParConv_SekNaHHMMSS::Convert() {
    const auto total = static_cast<uint32_t>(rawvalue::Trunc(source_->GetValueAt(static_cast<unsigned>(sourceIndex_))));
    // E.g. 3725 s: 1 hour, rest 125, 2 minutes, 5 seconds.
    const uint32_t hours = total / 3600;
    const uint32_t rest = total - hours * 3600;
    const uint32_t minutes = rest / 60;
    values_[0] = total;
    values_[3] = hours;
    values_[2] = minutes;
    values_[1] = rest - minutes * 60;
}

void TVZParConv_SekNaHHMMSS::Decode() {
    source_->Decode();
    if (!source_->IsChanged()) return;
    Convert();
    PublishChanged();
}

void TVZParConv_SekNaHHMMSS::SetValueAt(unsigned index, double value) {
    (void)values_.at(index);  // checked: 0 to 3
    if (value > kUpperLimits[index]) value = kUpperLimits[index];
    // Written negated so that NaN also becomes 0.
    if (!(value >= 0.0)) value = 0.0;
    if (index == 0) {
        values_[0] = value;
    } else {
        values_[index] = value;
        // E.g. hours set to 2 with 5 min 10 s gives a total of 7510.
        values_[0] = values_[3] * 3600 + values_[2] * 60 + values_[1];
    }
    source_->SetValueAt(static_cast<unsigned>(sourceIndex_), values_[0]);
    // The parts are read back from the source, so they come out normalised: minutes set to 60 at 0
    // h 0 s give 1 h 0 min.
    Convert();
}

void TVZParConv_SekNaHHMMSS::Serialize(TSerializacjaDanych* out) { source_->Serialize(out); }

void TVZParConv_SekNaHHMMSS::Deserialize(TSerializacjaDanych* in) { source_->Deserialize(in); }
