#pragma once
// What the 1-Wire runner needs of the model that owns it: the packets that open the
// controller's 1-Wire channel, wake the adapter and close the channel again. The model
// hands over its own packets, so the runner's requests are the ones the model watches.

#include <memory>

class TVirtualZorvTransmissionPacket;

class TAZorvAdapterOBDOwner {
public:
    virtual ~TAZorvAdapterOBDOwner() = default;

    virtual std::shared_ptr<TVirtualZorvTransmissionPacket> GetChannelOpenPacket() = 0;
    virtual std::shared_ptr<TVirtualZorvTransmissionPacket> GetWakeUpPacket() = 0;
    virtual std::shared_ptr<TVirtualZorvTransmissionPacket> GetChannelClosePacket() = 0;
};
