#pragma once
// A generation-2 model on a scripted port with the simulated controller behind it, driven as
// the application drives it: one model Process per 20 ms tick of a manual clock.

#include <memory>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "support/EventCounter.h"
#include "support/SimulatedControllerPort.h"

namespace testsupport {

class StanowiskoKontroleraV2 {
public:
    static constexpr unsigned kTykMs = 20;

    StanowiskoKontroleraV2() {
        model = std::make_shared<TZorv_v2>(port, "");
        model->InitializeOnce(nullptr);
        logika = model->GetKontroler();
        utraty.Watch(logika->OnUtrataPolaczenia);
    }

    // Opens the line and reads the information area, as recognition leaves a model.
    void Polacz() {
        port->Open();
        model->Connect();
        Wyslij(PakietV2::Pak_ObszarInfoStrona0);
    }

    // One application tick.
    void Tyknij(int ile = 1) {
        for (int i = 0; i < ile; ++i) {
            clock.Advance(kTykMs);
            model->Process();
        }
    }

    // Ticks until both queues are idle (at most a minute of them).
    void DoKonca() {
        for (int i = 0; i < 3000 && (model->GetKolejkaGlowna()->HasWork() || model->GetKolejkaDodatkowa()->HasWork()); ++i)
            Tyknij();
        Tyknij();
    }

    void Wyslij(PakietV2 pakiet) {
        model->Pakiet(pakiet)->Send();
        DoKonca();
    }

    // One live-data read on the second queue, to its end.
    void DaneBiezace() {
        model->OdswiezDaneBiezace();
        DoKonca();
    }

    TVirtualZorvScalarParam* Par(int numer) { return model->Skalar(numer); }
    double Wartosc(int numer) { return Par(numer)->GetValue(); }

    platform::ManualClock clock;
    std::shared_ptr<SimulatedControllerPort> port = std::make_shared<SimulatedControllerPort>();
    SimulatedControllerV2& sim = port->Controller();
    std::shared_ptr<TZorv_v2> model;
    TKontrolerZorv_v2* logika = nullptr;
    EventCounter utraty;
};

}  // namespace testsupport
