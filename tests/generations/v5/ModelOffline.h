#pragma once
// A model of generation 5 or later without a port, set up as the factory sets it up, on a
// manual clock, given the identification of a model code and a firmware version.

#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VirtualZorvParamWithString.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/ModelV2Testowy.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "platform/Clock.h"
#include "support/Hex.h"
#include "support/ScriptedPort.h"

namespace testsupport {

template <class Model, class Logika>
struct ModelOffline {
    // Code 8 is the code of a controller marked unsupported.
    explicit ModelOffline(int kod = 6, int major = 5, int minor = 0) {
        model.InitializeOnce(nullptr);
        logika = dynamic_cast<Logika*>(model.GetKontroler());
        UstawKod(kod, major, minor);
    }

    void UstawKod(int kod, int major = 5, int minor = 0) {
        Par(41)->SetValue(major);
        Par(42)->SetValue(minor);
        if (kod == 8) {
            logika->OznaczModelNieobslugiwany();
            return;
        }
        struct Id {
            int model, typ, plytka;
        };
        const Id id = [&]() -> Id {
            switch (kod) {
            case 1: return {1, 0, 0};
            case 2: return {1, 0, 9};
            case 3: return {3, 0, 0};
            case 4: return {5, 0, 0};
            case 5: return {8, 0, 0};
            case 6: return {6, 0, 0};
            case 7: return {7, 0, 0};
            default: return {0, 0, 0};
            }
        }();
        for (int numer : {30, 45}) Par(numer)->SetValue(id.model);
        for (int numer : {31, 46}) Par(numer)->SetValue(id.typ);
        for (int numer : {32, 47}) Par(numer)->SetValue(id.plytka);
        logika->ZglosZmianeIdentyfikacji();
    }

    TVirtualZorvScalarParam* Par(int numer) { return model.Skalar(numer); }
    double Wartosc(int numer) {
        Par(numer)->Decode();
        return Par(numer)->GetValue();
    }
    int Surowy(int numer) { return model.Parametr(numer)->GetByte(0); }
    void Bajt(int numer, unsigned char bajt) {
        model.Parametr(numer)->SetByte(0, bajt);
        Par(numer)->Decode();
    }
    // A raw byte as an answer leaves it: decoded by the next cycle, which sees it changed.
    void Odebrany(int numer, unsigned char bajt) { model.Parametr(numer)->SetByte(0, bajt); }
    bool Aktywny(int numer) { return model.Parametr(numer)->IsActive(); }
    std::string Tekst(int numer) {
        return dynamic_cast<TVirtualZorvParamWithString*>(model.Parametr(numer))->GetValueText();
    }
    // The request a packet hands its socket when it goes out.
    Bytes Zapytanie(TVZTransmissionCombinedPacket_v2* p) {
        modelv2::GniazdoPodsluchu gniazdo(&port);
        p->Transmit(&gniazdo);
        return gniazdo.request;
    }
    Bytes Plik() {
        TSerializacjaDanych s;
        logika->ZapiszParametry(&s);
        Bytes b(static_cast<size_t>(s.GetSize()));
        s.SetPosition(0);
        s.ReadBuffer(b.data(), static_cast<int>(b.size()));
        return b;
    }
    // Reads a settings file of the given version; returns the bytes left unread.
    int64_t Wczytaj(const Bytes& plik, int wersja) {
        TSerializacjaDanych s;
        s.WriteBuffer(plik.data(), static_cast<int>(plik.size()));
        s.SetPosition(0);
        logika->WczytajParametry(&s, wersja, nullptr);
        return s.GetSize() - s.GetPosition();
    }

    platform::ManualClock clock;
    ScriptedPort port;
    Model model{nullptr, ""};
    Logika* logika = nullptr;
};

}  // namespace testsupport
