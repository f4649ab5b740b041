#pragma once
// The packet objects of a model and the loops that make them from rows of a packet table.
// Generation 2 runs them over its own table; a later generation runs the same loops over rows
// of its own (named by ids of its own, model/IdTabeli.h) into the same holder, so that a row of
// any generation finds the packet of any generation by its id.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "generations/v2/ElementyPakietuV2.h"
#include "generations/v2/PakietyV2.h"

class TAZorvLinkOwner_v2;
class TVZTransmissionCombinedPacket_v2;
class TVirtualZorvTransmissionQueue;

class TPakietyModeluV2 {
public:
    struct Kolejki {
        TVirtualZorvTransmissionQueue* glowna = nullptr;
        TVirtualZorvTransmissionQueue* dodatkowa = nullptr;
    };
    // Hooks the model's handler of a row's answers on its packet.
    using PodlaczObsluge = std::function<void(TVZTransmissionCombinedPacket_v2& pakiet, IdObslugiOdpowiedzi obsluga)>;

    TPakietyModeluV2() = default;
    TPakietyModeluV2(const TPakietyModeluV2&) = delete;
    TPakietyModeluV2& operator=(const TPakietyModeluV2&) = delete;
    ~TPakietyModeluV2() { Zwolnij(); }

    // One object per row, in row order, on the row's queue. Throws EZorvBlad for an id
    // that the holder has already.
    void Utworz(std::span<const WierszPakietuV2> wiersze, const Kolejki& kolejki);
    // Each row's packet, in row order: the instruction's owner, the transmission settings, the
    // answer handler (rows without one get none), then the description from the row's run in
    // `elementy` (OpiszPakietV2). Throws EZorvBlad for a row whose packet was not made.
    void Skomponuj(std::span<const WierszPakietuV2> wiersze, std::span<const ElementPakietuV2> elementy,
                   uint8_t adres, TAZorvLinkOwner_v2* wlasciciel, const ObrazDlaV2& obrazDla,
                   const PodlaczObsluge& podlaczObsluge);

    // Null for an id the holder does not have.
    TVZTransmissionCombinedPacket_v2* Pakiet(IdPakietu id) const;

    // Lets every packet go, the newest first: an instruction stops listening to its companion
    // when it goes, so it must go before the packets made ahead of it.
    void Zwolnij();

private:
    std::vector<std::shared_ptr<TVZTransmissionCombinedPacket_v2>> pakiety_;  // in the order made
    std::map<IdPakietu, size_t> wgId_;
};
