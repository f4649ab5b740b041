#pragma once
// The generation-6 model, built on generation 5: lambda emulation (900, 901, command 88), the
// OBD target trims of both banks (910, 911, command 89, also brought by the calibration
// answer) and the acceptable trim ranges the logic derives from them (914 to 917), the OBD
// no-loop-information flag (687), three more settings bytes and four injector types. Its
// tables are PakietyV6, ParametryV6 and UkladyOdpowiedziV6.

#include <memory>
#include <string>
#include <vector>

#include "generations/v5/Zorv_v5.h"

class TZorv_v6 : public TZorv_v5 {
public:
    TZorv_v6(std::shared_ptr<TVirtualZorvCommPort> port, std::string languageFile);
    ~TZorv_v6() override;

    void RegisterParameters() override;
    void Initialize(TAInicjalizatorWersji* initialiser) override;
    // Generation 5's decoding, then the lambda emulation and the target trims; false (those
    // untouched) for an answer shorter than the read expects.
    bool DekodujOdpowiedz(const std::vector<unsigned char>& data) override;
    // Generation 5's decoding, then the no-loop-information flag of a whole frame.
    void DekodujDaneBiezace(const std::vector<unsigned char>& data) override;
    TDekodowanieDanychBiezacych DekodowanieDanychBiezacych() override;
    // The calibration packet (command 2) was answered: its two bytes are the target trims.
    void OnOdpowiedzKalibracji();

protected:
    // The second probe's voltage: the logic sets its step (Process of the generation-6 logic),
    // so the live-data description counts it among the parameters set outside the rows.
    static constexpr int kParLambda2Sondy = 1041;
};
