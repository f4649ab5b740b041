#pragma once
// Pieces shared by the model tests: a set-up offline model, images filled with bytes that
// tell every place apart, and a socket that records what a packet hands it.

#include <cstdint>
#include <string>
#include <vector>

#include "core/VirtualZorvHardParameter.h"
#include "generations/v2/ParametryV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VirtualZorvCommPort.h"
#include "platform/Clock.h"

namespace modelv2 {

// A byte for each place of each image, and a bit pattern that differs between neighbours.
inline uint8_t BajtWzoru(int numer, int indeks) { return static_cast<uint8_t>(numer * 7 + indeks * 13 + 1); }
inline unsigned char BitWzoru(int numer, int indeks) { return static_cast<unsigned char>((numer + indeks) % 2); }

inline void WypelnijObraz(TVirtualZorvHardParameter* p, int numer) {
    if (!p) return;
    for (int i = 0; i < p->GetByteCount(); ++i) p->SetByte(i, BajtWzoru(numer, i));
    for (int i = 0; i < p->GetBitCount(); ++i) p->SetBit(i, BitWzoru(numer, i));
}

// Every image of the model (parameters and working-time counters), decoded afterwards so
// that values and images agree before a packet encodes them.
inline void WypelnijObrazy(TZorv_v2& model) {
    for (const ParametryV2::Row& row : ParametryV2::Rows()) WypelnijObraz(model.Parametr(row.number), row.number);
    for (const ParametryV2::WorkingTimeCounter& c : ParametryV2::WorkingTimeCounters())
        WypelnijObraz(model.Licznik(c.convertedBy), 100000 + c.convertedBy);
    model.Process();
}

// A model without a port, set up as the factory sets it up, on a manual clock.
struct ModelOffline {
    ModelOffline() { model.InitializeOnce(nullptr); }
    platform::ManualClock clock;
    TZorv_v2 model{nullptr, ""};
};

// Records what a packet's Transmit hands the socket; sends nothing.
class GniazdoPodsluchu : public TVirtualZorvCommPortSocket {
public:
    explicit GniazdoPodsluchu(TVirtualZorvCommPort* port) : TVirtualZorvCommPortSocket(port) {}

    void SetRequest(std::vector<unsigned char> bytes) override { request = std::move(bytes); }
    void SetDelayAfterFailure(int ms) override { delayAfterFailure = ms; }
    void SetDelayAfterAnswer(int ms) override { delayAfterAnswer = ms; }
    void SetExtraAnswerTime(int ms) override { extraAnswerTime = ms; }
    void SetAnswerLength(int length) override { answerLength = length; }
    void SetVariableLength(bool variable) override { variableLength = variable; }
    void SetAnswerHeader(std::vector<unsigned char> bytes) override { header = std::move(bytes); }
    void Send() override { ++sends; }

    std::vector<unsigned char> request;
    std::vector<unsigned char> header;
    int delayAfterFailure = -1;
    int delayAfterAnswer = -1;
    int extraAnswerTime = -1;
    int answerLength = -1;
    bool variableLength = false;
    int sends = 0;
};

}  // namespace modelv2
