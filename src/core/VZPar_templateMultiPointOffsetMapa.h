#pragma once
// A short curve as the controller stores it: byte 0 is where the horizontal axis starts, in
// x steps, and byte i+1 the raw value of point i. Byte 0 above 250 means the controller
// holds no valid map: the last valid curve stays.

#include "core/VirtualZorv2DParam.h"

class TVZPar_templateMultiPointOffsetMapa : public TVirtualZorv2DParam {
public:
    TVZPar_templateMultiPointOffsetMapa(TAVirtualZorvTransmissionPacket* packet, int pointCount, double xStep,
                                        double yStep);

    void Decode() override;
    void Encode() override;
    // Moves the whole axis so that point index lands on x.
    void SetX(unsigned index, double x) override;
    void SetY(unsigned index, double y) override;

private:
    double xStep_;
    double yStep_;
};
