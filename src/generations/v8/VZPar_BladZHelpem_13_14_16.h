#pragma once
// A current error whose help names the selected manifold pressure sensor: the text of key
// "HelpForError_13_14_16" with the sensor type (the value text of parameter 164) in its first
// two "%s", as the registered errors 12, 13 and 15 show it.

#include <string>

#include "generations/v2/VZPar_templateBladAktualny.h"

class TVZPar_BladZHelpem_13_14_16 : public TVZPar_templateBladAktualny {
public:
    TVZPar_BladZHelpem_13_14_16(TAVirtualZorvTransmissionPacket* packet, unsigned char inverted,
                                TVirtZorvLangTranslator* translator)
        : TVZPar_templateBladAktualny(packet, inverted, translator) {}
    ~TVZPar_BladZHelpem_13_14_16() override;

    // Empty while no generation model owns the parameter.
    std::string PobierzOpis() override;
};
