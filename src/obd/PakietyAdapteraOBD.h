#pragma once
// The fixed set of adapter requests that a model with an OBD adapter keeps: one packet per
// role, made from one table, all on the model's main queue with priority 10 and without
// confirmation. The set is also the owner its 1-Wire runners take their channel-open,
// wake-up and channel-close packets from.

#include <array>
#include <memory>

#include "obd/VZAdapterOBDPacket.h"
#include "obd/VZAdapterOBDPacketPobierzUsterki.h"
#include "obd/ZorvAdapterOBDOwner.h"

class TVirtualZorvTransmissionQueue;

class TPakietyAdapteraOBD : public TAZorvAdapterOBDOwner {
public:
    enum class TRola {
        KasujUsterki,
        UsterkiZapisane,
        UsterkiOczekujace,
        WzorRamkiZamrozonej,  // never sent: freeze-frame requests copy its command
        OtworzKanal,
        ZamknijKanal,
        Identyfikacja,
        Budzenie,
        Obecnosc,
        BudzenieAktualizacji,
        StartAktualizacji,
    };
    static constexpr int kLiczbaRol = 11;

    // The update start carries the date the set is made (the PC's local date): day 1 to 31,
    // month 1 to 12, a four-digit year.
    TPakietyAdapteraOBD(TVirtualZorvTransmissionQueue* queue, int rok, int miesiac, int dzien);

    std::shared_ptr<TVZAdapterOBDPacket> Pakiet(TRola rola) const;
    // The packets that read code lists (the two reads, channel open and close); null for a
    // role of another class.
    std::shared_ptr<TVZAdapterOBDPacketPobierzUsterki> PakietUsterek(TRola rola) const;

    std::shared_ptr<TVirtualZorvTransmissionPacket> GetChannelOpenPacket() override;
    std::shared_ptr<TVirtualZorvTransmissionPacket> GetWakeUpPacket() override;
    std::shared_ptr<TVirtualZorvTransmissionPacket> GetChannelClosePacket() override;

private:
    std::array<std::shared_ptr<TVZAdapterOBDPacket>, kLiczbaRol> pakiety_;
};
