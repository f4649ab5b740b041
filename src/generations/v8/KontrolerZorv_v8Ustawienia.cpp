// The generation-8 block of the settings file, and the settings write that ends with the
// adaptation reset and the open-loop map.

#include <vector>

#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/SerializacjaDanych.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VirtualZorvScalarParam.h"
#include "core/ZorvBlad.h"
#include "generations/v4/PakietyV4.h"
#include "generations/v4/WczytaneZPliku.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v8/KontrolerZorv_v8.h"
#include "generations/v8/PakietyV8.h"
#include "generations/v8/Zorv_v8.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "platform/Exception.h"
#include "platform/MessageBox.h"

namespace {

enum class Forma : unsigned char {
    Bajty,       // raw bytes od .. od+ile-1 of the image
    Bit,         // bit 0 as a byte 0 or 1
    Wylaczalny,  // the raw byte of a setting that can be off, taken as its off code too
    Bufor,       // raw bytes od .. od+ile-1 of the pressure-correction map or its anchors,
                 // applied together once the last of them is read
};

enum class Warunek : unsigned char { Zawsze, QIV2, KorekcjaOdCisnienia };

struct PozycjaBloku {
    Forma forma;
    int numer;
    int od = 0;
    int ile = 1;
    Warunek warunek = Warunek::Zawsze;
    // A file that ends before this item (kontrolaPrzed) or right after it (kontrolaPo) says so
    // and keeps the rest.
    bool kontrolaPrzed = false;
    bool kontrolaPo = false;
    // The newer items: fewer bytes than this left end the reading without a word.
    int wymaganeBajty = 0;
};

constexpr int kMapaCisnien = 1216;
constexpr int kPunktyCisnien = 1217;
constexpr int kBajtyMapyCisnien = 126;
constexpr int kBajtyPunktowCisnien = 10;

// clang-format off
constexpr PozycjaBloku kBlokV8[] = {
    {Forma::Bajty,      823,           0,  1,  Warunek::QIV2,                true,  true},
    {Forma::Bufor,      kMapaCisnien,  0,  26, Warunek::KorekcjaOdCisnienia},
    {Forma::Bufor,      kPunktyCisnien, 0, 10, Warunek::KorekcjaOdCisnienia},
    {Forma::Bajty,      194},
    {Forma::Bit,        825,           0,  1,  Warunek::Zawsze,              false, true},
    {Forma::Bit,        1400},
    {Forma::Bajty,      1402,          0,  1,  Warunek::Zawsze,              false, true},
    {Forma::Bit,        1405,          0,  1,  Warunek::Zawsze,              false, true},
    {Forma::Bufor,      kMapaCisnien,  26, 6,  Warunek::KorekcjaOdCisnienia, false, true},
    {Forma::Bit,        2120,          0,  1,  Warunek::Zawsze,              false, true},
    {Forma::Bufor,      kMapaCisnien,  32, 94, Warunek::KorekcjaOdCisnienia},
    {Forma::Bajty,      828,           0,  96, Warunek::QIV2,                false, false, 1},
    {Forma::Wylaczalny, 2200,          0,  1,  Warunek::Zawsze,              false, false, 2},
    {Forma::Wylaczalny, 2201,          0,  1,  Warunek::Zawsze,              false, false, 1},
    {Forma::Bajty,      2202,          0,  1,  Warunek::Zawsze,              false, false, 1},
    {Forma::Bit,        2205,          0,  1,  Warunek::Zawsze,              false, false, 1},
};
// clang-format on
constexpr int kPierwszaGeneracjaBloku = 8;
// Files of an older generation know only the first lambda-probe types: the one they had
// becomes the newest the controller offers.
constexpr int kParRodzajSondy = 120;
constexpr double kRodzajSondyDlaStarychPlikow = 4.0;

TVirtualZorvHardParameter& Wymagany(TZorv_v2& model, int numer) {
    TVirtualZorvHardParameter* p = model.Parametr(numer);
    if (!p) throw EZorvBlad("error! TKontrolerZorv_v8: no parameter " + std::to_string(numer));
    return *p;
}

}  // namespace

void TKontrolerZorv_v8::ZapiszParametry(TSerializacjaDanych* out) {
    TKontrolerZorv_v7::ZapiszParametry(out);
    for (const PozycjaBloku& r : kBlokV8) {
        TVirtualZorvHardParameter& p = Wymagany(*model_, r.numer);
        for (int k = 0; k < r.ile; ++k) out->WriteByte(r.forma == Forma::Bit ? p.GetBit(0) : p.GetByte(r.od + k));
    }
}

void TKontrolerZorv_v8::WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) {
    TKontrolerZorv_v7::WczytajParametry(in, generation, identification);
    if (generation < kPierwszaGeneracjaBloku) {
        if (TVirtualZorvScalarParam* sonda = Skalar(kParRodzajSondy)) sonda->SetValue(kRodzajSondyDlaStarychPlikow);
        return;
    }
    const bool qiv2 = CzyAdaptacjaQIV2();
    const bool korekcja = CzyKorekcjaOdCisnienia();
    std::vector<unsigned char> mapa(kBajtyMapyCisnien), punkty(kBajtyPunktowCisnien);
    TWczytaneZPliku wczytane(model_->IsConnected());
    auto koniecPliku = [&]() {
        if (in->GetRemainingSize() != 0) return false;
        GetDialogBox()->Show(TDialogBox::mkInformation, _LANG("90_V2"), platform::MB_OK);
        return true;
    };
    auto przyjete = [&](Warunek w) {
        return w == Warunek::Zawsze || (w == Warunek::QIV2 && qiv2) || (w == Warunek::KorekcjaOdCisnienia && korekcja);
    };
    try {
        for (const PozycjaBloku& r : kBlokV8) {
            if (r.kontrolaPrzed && koniecPliku()) break;
            if (r.wymaganeBajty > 0 && in->GetRemainingSize() < r.wymaganeBajty) break;
            if (r.forma == Forma::Bufor) {
                std::vector<unsigned char>& bufor = r.numer == kMapaCisnien ? mapa : punkty;
                for (int k = 0; k < r.ile; ++k) bufor[static_cast<size_t>(r.od + k)] = in->ReadByte();
                // The map's last stretch is in: the map and its anchors go in together.
                if (r.numer == kMapaCisnien && r.od + r.ile == kBajtyMapyCisnien && korekcja) {
                    for (int numer : {kMapaCisnien, kPunktyCisnien}) {
                        const std::vector<unsigned char>& b = numer == kMapaCisnien ? mapa : punkty;
                        TVirtualZorvHardParameter& p = Wymagany(*model_, numer);
                        wczytane.Dodaj(dynamic_cast<TVirtualZorvScalarParam*>(&p));
                        for (size_t k = 0; k < b.size(); ++k) p.SetByte(static_cast<int>(k), b[k]);
                    }
                }
            } else if (!przyjete(r.warunek)) {
                in->Skip(r.ile);
            } else {
                TVirtualZorvHardParameter& p = Wymagany(*model_, r.numer);
                if (r.forma != Forma::Bit) wczytane.Dodaj(dynamic_cast<TVirtualZorvScalarParam*>(&p));
                for (int k = 0; k < r.ile; ++k) {
                    const unsigned char bajt = in->ReadByte();
                    if (r.forma == Forma::Bit) {
                        p.SetBit(0, bajt & 1);
                    } else if (r.forma == Forma::Wylaczalny) {
                        if (auto* w = dynamic_cast<TVZPar_template1OffsetByteWithDisable*>(&p))
                            w->SetRawByte(k, bajt);
                        else if (auto* z = dynamic_cast<TVZPar_template1ByteZnakWithDisable*>(&p))
                            z->SetRawByte(k, bajt);
                        else
                            p.SetByte(k, bajt);
                    } else {
                        p.SetByte(r.od + k, bajt);
                    }
                }
            }
            if (r.kontrolaPo && koniecPliku()) break;
        }
    } catch (const platform::Exception&) {
        wczytane.TrzymajWZakresie();
        throw;
    }
    wczytane.TrzymajWZakresie();
}

// ---- The settings write

void TKontrolerZorv_v8::ZapiszUstawieniaWSterowniku() {
    TKontrolerZorv_v7::ZapiszUstawieniaWSterowniku();
    if (!modelV8_) return;
    // An import ends with the last packet of this generation's sequence, not with the map.
    if (TVZTransmissionCombinedPacket_v2* benzyna = modelV8_->Pakiet(PakietV7::Pak_MapaBenzyny3D_Zapis))
        benzyna->OnSuccess.Remove(this, &TKontrolerZorv_v2::ObsluzZapisUstawienZakonczony);
    if (!modelV8_->IsConnected()) return;
    TVZTransmissionCombinedPacket_v2* kasowanie = modelV8_->Pakiet(PakietV4::Pak_KasujAdaptacje);
    TVZTransmissionCombinedPacket_v2* mapaOL = modelV8_->Pakiet(PakietV8::Pak_QIV2_MapaKorekcjiOL);
    if (!kasowanie || !mapaOL) return;
    const bool qiv2 = CzyAdaptacjaQIV2();
    // Hooked before the sends, so that a packet that ends at once is not missed.
    if (CzyOczekiwanieNaZapisUstawien())
        (qiv2 ? mapaOL : kasowanie)->OnSuccess.Add(this, &TKontrolerZorv_v2::ObsluzZapisUstawienZakonczony);
    // Every write resets the adaptation the controller learnt with the settings it replaces.
    kasowanie->Send();
    if (qiv2) mapaOL->Send();
}

void TKontrolerZorv_v8::ObsluzZapisUstawienZakonczony() {
    if (modelV8_)
        for (IdPakietu id : {IdPakietu(PakietV4::Pak_KasujAdaptacje), IdPakietu(PakietV8::Pak_QIV2_MapaKorekcjiOL)})
            if (TVZTransmissionCombinedPacket_v2* p = modelV8_->Pakiet(id))
                p->OnSuccess.Remove(this, &TKontrolerZorv_v2::ObsluzZapisUstawienZakonczony);
    TKontrolerZorv_v7::ObsluzZapisUstawienZakonczony();
}
