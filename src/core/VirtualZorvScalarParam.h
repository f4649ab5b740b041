#pragma once
// A parameter of one or a few numbers in engineering units (doubles) over a raw image. Each
// cycle tells the views whether the values are new (IsChanged) and whether the user sent
// them (IsSent); the kinds below convert between values and image.

#include <vector>

#include "core/AVirtualZorv.h"
#include "core/ValueUnits.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/ZnacznikZmiany.h"

class TVirtualZorvScalarParam : public TVirtualZorvHardParameter, public virtual TAVirtualZorvScalarParam {
public:
    explicit TVirtualZorvScalarParam(TAVirtualZorvTransmissionPacket* packet);

    // changed := sent in the previous cycle; sent := false.
    void BeginCycle() override;
    void SetOwner(TAVirtualZorv* owner) override;
    // Marks the parameter sent and fires OnSent; a skipped send only ends the edit.
    void Send() override;
    void Decode() override;
    // Nothing decoded pending, nothing marked, nothing sent: the cycle would leave all as is.
    // A kind whose Decode does more than decode the changed image says otherwise.
    bool CzyCyklPusty() override { return !IsDecodeNeeded() && !changed_ && !sent_; }
    void Encode() override {}
    // The next Send transmits nothing: the change stays local.
    virtual void SkipNextSend() { skipNextSend_ = true; }

    double GetValueAt(unsigned index) override { return values_.at(index); }
    double GetValue() override { return GetValueAt(0); }
    // At this level byte 0 takes value 0 truncated; every kind replaces it.
    void SetValueAt(unsigned index, double value) override;
    void SetValue(double value) override { SetValueAt(0, value); }
    void StepUp() override {}
    void StepDown() override {}
    double GetMax() override { return max_; }
    double GetMin() override { return min_; }
    virtual double GetStep() { return 1.0; }
    // Through this parameter's own setters, each a normal local change that sends.
    bool CopyValuesFrom(TAVirtualZorvParamHandler* source) override;
    bool IsChanged() override { return changed_; }
    // Has the next Decode republish the values although the image did not change.
    virtual void ForceRefresh();
    bool IsSent() override { return sent_; }
    int GetValueCount() override { return static_cast<int>(values_.size()); }
    // Metric; kind 0 a temperature (degC/degF), kind 1 a pressure (bar/psi), any other kind
    // keeps the unit codes.
    virtual void SetUnits(char kind);
    TValueUnits GetUnits() override { return units_; }

protected:
    // x within [min, max]; a NaN becomes min.
    double Limit(double x) const;
    // The end of a Decode that computed new values.
    void PublishChanged();
    // The local change every setter makes: value stored, edit begun, image written, sent.
    template <class WriteImage>
    void EditAndSend(unsigned index, double value, WriteImage writeImage) {
        values_.at(index) = value;
        BeginEdit();
        writeImage();
        Send();
    }
    // Decode of a one-value kind: when the image changed, value 0 from it, published.
    template <class ValueOfImage>
    void DecodeValue(ValueOfImage valueOfImage) {
        if (!TakeDecodeNeeded()) return;
        values_.at(0) = valueOfImage();
        PublishChanged();
    }
    // Encode of a one-value kind: when asked, the image from value 0, limited first (and the
    // limited value kept) when the kind says so.
    template <class WriteImage>
    void EncodeValue(bool limitFirst, WriteImage writeImage) {
        if (!TakeEncodeNeeded()) return;
        if (limitFirst) values_.at(0) = Limit(values_.at(0));
        writeImage();
    }
    // Range setters of the kinds: the next Decode republishes the value.
    void StoreRange(double min, double max);

    std::vector<double> values_;
    TValueUnits units_;
    double min_ = 0.0;
    double max_ = 0.0;
    TZnacznikZmiany changed_ = true;
    bool sent_ = false;
    bool skipNextSend_ = false;
};
