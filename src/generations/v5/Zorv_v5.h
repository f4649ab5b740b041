#pragma once
// The generation-5 model, built on generation 4: the adaptation switch-on threshold (730, one
// more settings byte and command 85) with its stand-in 731, the OBD open-loop flag (686) in
// the live frame, and new list entries. Its tables are PakietyV5, ParametryV5 and
// UkladyOdpowiedziV5.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "generations/v2/UkladyOdpowiedziV2.h"
#include "generations/v4/Zorv_v4.h"

class TZorv_v5 : public TZorv_v4 {
public:
    TZorv_v5(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v5() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    // Generation 4's decoding, then settings byte 1007; false (730 untouched) for an answer
    // shorter than the read expects.
    bool DekodujOdpowiedz(const std::vector<unsigned char>& data) override;
    // Generation 4's decoding, then the open-loop flag of a whole frame.
    void DekodujDaneBiezace(const std::vector<unsigned char>& data) override;
    TDekodowanieDanychBiezacych DekodowanieDanychBiezacych() override;
};
