#pragma once
// Generation-4 models for the logic's tests: one without a port, given the identification of
// a model code, and one on a scripted port with a small generation-4 controller behind it,
// driven as the application drives it (one model Process per 20 ms tick of a manual clock).

#include <map>
#include <memory>

#include "core/InfoOFirmware.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v4/UkladyOdpowiedziV4.h"
#include "generations/v4/Zorv_v4.h"
#include "link/RamkaV2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "support/EventCounter.h"
#include "support/ScriptedPort.h"

namespace testsupport {

// The identification (parameters 45 to 47) that gives a model code.
struct IdentyfikacjaKodu {
    int model, typ, plytka;
};
inline IdentyfikacjaKodu IdentyfikacjaDlaKodu(int kod, int plytka = 0) {
    switch (kod) {
    case 1: return {1, 0, plytka};
    case 2: return {1, 0, 9};
    case 3: return {3, 0, plytka};
    case 4: return {5, 0, plytka};
    case 5: return {8, 0, plytka};
    case 6: return {6, 0, plytka};
    case 7: return {7, 0, plytka};
    default: return {0, 0, plytka};  // not recognised
    }
}

inline TInfoOFirmware InfoDlaKodu(int kod) {
    const IdentyfikacjaKodu id = IdentyfikacjaDlaKodu(kod);
    TInfoOFirmware info;
    info.ModelSterownika = id.model;
    info.TypSterownika = id.typ;
    info.WersjaPlytki = id.plytka;
    info.WykonanieIloscCylindrow = 4;
    return info;
}

// A model without a port, set up as the factory sets it up, on a manual clock.
struct ModelV4Offline {
    // Code 8 is the code of a controller marked unsupported.
    explicit ModelV4Offline(int kod = 6, int plytka = 0) {
        model.InitializeOnce(nullptr);
        logika = model.GetKontrolerV4();
        UstawKod(kod, plytka);
    }

    void UstawKod(int kod, int plytka = 0) {
        if (kod == 8) {
            logika->OznaczModelNieobslugiwany();
            return;
        }
        // The firmware's copy (30 to 32) goes into settings files, the loader's (45 to 47)
        // gives the model code.
        const IdentyfikacjaKodu id = IdentyfikacjaDlaKodu(kod, plytka);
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
    // The value read from raw bytes, as the controller would send them.
    void Bajty(int numer, const Bytes& bajty) {
        for (size_t i = 0; i < bajty.size(); ++i) model.Parametr(numer)->SetByte(static_cast<int>(i), bajty[i]);
        Par(numer)->Decode();
    }

    platform::ManualClock clock;
    TZorv_v4 model{nullptr, ""};
    TKontrolerZorv_v4* logika = nullptr;
};

// A generation-4 controller of model code 6 that answers the reads with its information area
// and settings, the live-data read with 81 bytes and every write with an empty answer. The
// OBD adapter behind it (the relay, command 0x52) never answers: a car with its adapter
// unplugged. Silent, it answers nothing at all.
class SterownikV4 {
public:
    SterownikV4() {
        obraz.assign(RozmiarObrazuPamieciV4, 0);
        const IdentyfikacjaKodu id = IdentyfikacjaDlaKodu(6);
        const size_t bootloader = PoczatkiSekcjiGeneracji4[1];
        obraz[bootloader + 9] = static_cast<unsigned char>(id.model);
        obraz[bootloader + 10] = static_cast<unsigned char>(id.typ);
        obraz[bootloader + 11] = static_cast<unsigned char>(id.plytka);
        obraz[bootloader + 12] = 4;
        auto dlugosc = [](int v2) {
            if (v2 == RozmiarObrazuPamieciV2) return RozmiarObrazuPamieciV4;
            if (v2 == RozmiarDanychBiezacychV2) return RozmiarDanychBiezacychV4;
            return v2;
        };
        for (const WierszPakietuV2& w : PakietyV2()) dlugosci_[w.komenda] = dlugosc(w.dlugoscDanychOdpowiedzi);
        for (const WierszPakietuV2& w : PakietyV4()) dlugosci_[w.komenda] = w.dlugoscDanychOdpowiedzi;
    }

    void operator()(ScriptedPort& port, const Bytes& zapytanie) {
        zapytania.push_back(zapytanie);
        if (milczy || zapytanie.size() < 2) return;
        const auto it = dlugosci_.find(zapytanie[1]);
        if (it == dlugosci_.end()) return;
        Bytes dane;
        if (it->second == RozmiarObrazuPamieciV4)
            dane = obraz;
        else
            dane.assign(static_cast<size_t>(it->second), 0);
        const auto naglowek = NaglowekOdpowiedziV2(zapytanie[0], zapytanie[1], static_cast<int>(dane.size()));
        Bytes odpowiedz(naglowek.begin(), naglowek.end());
        odpowiedz.insert(odpowiedz.end(), dane.begin(), dane.end());
        odpowiedz.push_back(SumaKontrolnaV2(odpowiedz));
        port.Queue(odpowiedz);
    }

    Bytes obraz;
    bool milczy = false;
    std::vector<Bytes> zapytania;

private:
    std::map<unsigned char, int> dlugosci_;
};

class StanowiskoKontroleraV4 {
public:
    static constexpr unsigned kTykMs = 20;

    StanowiskoKontroleraV4() {
        port->SetResponder([this](ScriptedPort& p, const Bytes& zapytanie) { sterownik(p, zapytanie); });
        model = std::make_shared<TZorv_v4>(port, "");
        model->InitializeOnce(nullptr);
        logika = model->GetKontrolerV4();
        utraty.Watch(logika->OnUtrataPolaczenia);
    }

    // Opens the line and reads the information area, as recognition leaves a model.
    void Polacz() {
        port->Open();
        model->Connect();
        Wyslij(model->Pakiet(PakietV2::Pak_ObszarInfoStrona0));
    }

    void Tyknij(int ile = 1) {
        for (int i = 0; i < ile; ++i) {
            clock.Advance(kTykMs);
            model->Process();
        }
    }

    // Ticks until both queues are idle (at most a minute of them).
    void DoKonca() {
        for (int i = 0; i < 3000 && (model->GetKolejkaGlowna()->HasWork() || model->GetKolejkaDodatkowa()->HasWork());
             ++i)
            Tyknij();
        Tyknij();
    }

    template <class Pakiet>
    void Wyslij(Pakiet* pakiet) {
        pakiet->Send();
        DoKonca();
    }

    platform::ManualClock clock;
    SterownikV4 sterownik;
    std::shared_ptr<ScriptedPort> port = std::make_shared<ScriptedPort>();
    std::shared_ptr<TZorv_v4> model;
    TKontrolerZorv_v4* logika = nullptr;
    EventCounter utraty;
};

}  // namespace testsupport
