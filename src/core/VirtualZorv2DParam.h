#pragma once
// A curve or a map as X and Y vectors over a raw image. The cycle flags mean what they mean
// for the scalar parameter; the map kinds convert between the vectors and the image.

#include <vector>

#include "core/AVirtualZorv.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/ZnacznikZmiany.h"

class TVirtualZorv2DParam : public TVirtualZorvHardParameter, public virtual TAVirtualZorv2DParam {
public:
    explicit TVirtualZorv2DParam(TAVirtualZorvTransmissionPacket* packet) : TVirtualZorvHardParameter(packet) {}

    void BeginCycle() override;
    void SetOwner(TAVirtualZorv* owner) override;
    void Decode() override;
    // As for the scalar parameter.
    bool CzyCyklPusty() override { return !IsDecodeNeeded() && !changed_ && !sent_; }
    void Encode() override {}

    double GetX(unsigned index) override { return x_.at(index); }
    // At this level only stored; the map kinds that write the controller replace them.
    void SetX(unsigned index, double x) override { x_.at(index) = x; }
    double GetY(unsigned index) override { return y_.at(index); }
    void SetY(unsigned index, double y) override { y_.at(index) = y; }
    // From a map of the same point counts, every X and then every Y through SetX and SetY.
    bool CopyValuesFrom(TAVirtualZorvParamHandler* source) override;
    bool IsChanged() override { return changed_; }
    bool IsSent() override { return sent_; }

protected:
    void PublishChanged();

    std::vector<double> x_;
    std::vector<double> y_;
    TZnacznikZmiany changed_ = true;
    bool sent_ = false;
};
