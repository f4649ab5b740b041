#pragma once
// An adapter request whose answer is a list of OBD trouble codes: a count byte, then two
// bytes per code (SAE J2012), all-zero pairs filling the list.

#include <string>
#include <vector>

#include "obd/VZAdapterOBDPacket.h"

class TVZAdapterOBDPacketPobierzUsterki : public TVZAdapterOBDPacket {
public:
    using TVZAdapterOBDPacket::TVZAdapterOBDPacket;

    // The codes of the last answer in answer order ("P0133"); a trailing odd byte is ignored.
    virtual std::vector<std::string> PobierzKody();
    // The count byte as two hexadecimal digits ("0A"), or "???" when the answer holds no code.
    virtual std::string PobierzIloscTekst();
};
