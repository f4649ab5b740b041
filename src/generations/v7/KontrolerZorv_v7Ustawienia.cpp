// The generation-7 block of the settings file, and the settings write that carries both 3D
// maps after the settings.

#include <vector>

#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/SerializacjaDanych.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VirtualZorvScalarParam.h"
#include "core/ZorvBlad.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v4/WczytaneZPliku.h"
#include "generations/v7/KontrolerZorv_v7.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v7/Zorv_v7.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "platform/Exception.h"
#include "platform/MessageBox.h"

namespace {

enum class Forma : unsigned char {
    Bajty,        // raw bytes 0 .. ile-1 of the image
    Bit,          // bit 0 as a byte 0 or 1
    Wylaczalny,   // the raw byte of a setting that can be off (0 = off)
    Zastrzezony,  // written as 0, ignored when read
};

struct PozycjaBloku {
    Forma forma;
    int numer;
    int ile = 1;
    // Taken only where the brand offers 3D adaptation; otherwise skipped.
    bool tylkoQIV2 = false;
    // A file may end after this item: the rest keep their values.
    bool mozeBycKoniec = false;
};

// clang-format off
constexpr PozycjaBloku kBlokV7[] = {
    {Forma::Bajty,       1230, 43,  true,  true},
    {Forma::Bit,         1232, 1,   true,  true},
    {Forma::Wylaczalny,  1320, 1,   false, true},
    {Forma::Bajty,       1220, 257, true,  false},
    {Forma::Bajty,       1221, 257, true,  true},
    {Forma::Zastrzezony, 0},
    {Forma::Bajty,       1324},
    {Forma::Bit,         1326},
    {Forma::Bajty,       1328, 1,   true},
    {Forma::Bajty,       1330},
    {Forma::Bit,         1333},
    {Forma::Bajty,       1334},
    {Forma::Bit,         1336, 1,   false, true},
    {Forma::Bajty,       1350},
    {Forma::Bajty,       1351},
    {Forma::Bajty,       1352},
    {Forma::Bajty,       1353, 1,   false, true},
    {Forma::Wylaczalny,  1355, 1,   false, true},
    {Forma::Bit,         1357, 1,   false, true},
    {Forma::Bajty,       1380, 12},
    {Forma::Bajty,       1381, 12,  false, true},
    {Forma::Bit,          813, 1,   true},
};
// clang-format on
// Files written before the assistant's LED setting end without it, and say nothing.
constexpr int kParLedAsystenta = 815;
constexpr int kPierwszaGeneracjaBloku = 7;

TVirtualZorvHardParameter& Wymagany(TZorv_v2& model, int numer) {
    TVirtualZorvHardParameter* p = model.Parametr(numer);
    if (!p) throw EZorvBlad("error! TKontrolerZorv_v7: no parameter " + std::to_string(numer));
    return *p;
}

}  // namespace

void TKontrolerZorv_v7::ZapiszParametry(TSerializacjaDanych* out) {
    TKontrolerZorv_v6::ZapiszParametry(out);
    for (const PozycjaBloku& r : kBlokV7) {
        if (r.forma == Forma::Zastrzezony) {
            out->WriteByte(0);
            continue;
        }
        TVirtualZorvHardParameter& p = Wymagany(*model_, r.numer);
        for (int k = 0; k < r.ile; ++k) out->WriteByte(r.forma == Forma::Bit ? p.GetBit(0) : p.GetByte(k));
    }
    out->WriteByte(Wymagany(*model_, kParLedAsystenta).GetBit(0));
}

void TKontrolerZorv_v7::WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) {
    TKontrolerZorv_v6::WczytajParametry(in, generation, identification);
    // The brand learns that the model is one it serves.
    if (TKontrolerMarkiZorv_v2* marka = Marka()) marka->OnModelObslugiwany();
    if (generation < kPierwszaGeneracjaBloku) {
        OnWyslanieSilnikaTurbo();
        return;
    }
    const bool qiv2 = CzyAdaptacjaQIV2();
    TWczytaneZPliku wczytane(model_->IsConnected());
    // A file that ends at one of the block's breaks is told about once; what was read stays.
    auto koniecPliku = [&]() {
        if (in->GetRemainingSize() != 0) return false;
        GetDialogBox()->Show(TDialogBox::mkInformation, _LANG("90_V2"), platform::MB_OK);
        return true;
    };
    bool caly = false;
    try {
        if (!koniecPliku()) {
            caly = true;
            for (const PozycjaBloku& r : kBlokV7) {
                if (r.forma == Forma::Zastrzezony) {
                    in->Skip(1);
                } else if (r.tylkoQIV2 && !qiv2) {
                    in->Skip(r.ile);
                } else {
                    TVirtualZorvHardParameter& p = Wymagany(*model_, r.numer);
                    if (r.forma != Forma::Bit) wczytane.Dodaj(dynamic_cast<TVirtualZorvScalarParam*>(&p));
                    for (int k = 0; k < r.ile; ++k) {
                        const unsigned char bajt = in->ReadByte();
                        switch (r.forma) {
                        case Forma::Bit: p.SetBit(0, bajt & 1); break;
                        case Forma::Wylaczalny:
                            if (auto* w = dynamic_cast<TVZPar_template1OffsetByteWithDisable*>(&p))
                                w->SetRawByte(k, bajt);
                            else
                                p.SetByte(k, bajt);
                            break;
                        default: p.SetByte(k, bajt); break;
                        }
                    }
                }
                if (r.mozeBycKoniec && koniecPliku()) {
                    caly = false;
                    break;
                }
            }
            if (caly && in->GetRemainingSize() > 0) Wymagany(*model_, kParLedAsystenta).SetBit(0, in->ReadByte() & 1);
        }
    } catch (const platform::Exception&) {
        wczytane.TrzymajWZakresie();
        throw;
    }
    wczytane.TrzymajWZakresie();
    if (caly) OnWyslanieSilnikaTurbo();
}

// ---- The settings write

void TKontrolerZorv_v7::ZapiszUstawieniaWSterowniku() {
    TKontrolerZorv_v6::ZapiszUstawieniaWSterowniku();
    if (!modelV7_) return;
    // An import ends when the last map is stored, not with the settings.
    if (TVZTransmissionCombinedPacket_v2* ustawienia = modelV7_->Pakiet(PakietV2::Pak_ZapiszUstawienia))
        ustawienia->OnSuccess.Remove(this, &TKontrolerZorv_v2::ObsluzZapisUstawienZakonczony);
    if (!modelV7_->IsConnected()) return;
    TVZTransmissionCombinedPacket_v2* gaz = modelV7_->Pakiet(PakietV7::Pak_MapaGazu3D_Zapis);
    TVZTransmissionCombinedPacket_v2* benzyna = modelV7_->Pakiet(PakietV7::Pak_MapaBenzyny3D_Zapis);
    if (gaz) gaz->Send();
    if (!benzyna) return;
    // Hooked before the send, so that a packet that ends at once is not missed.
    if (CzyOczekiwanieNaZapisUstawien())
        benzyna->OnSuccess.Add(this, &TKontrolerZorv_v2::ObsluzZapisUstawienZakonczony);
    benzyna->Send();
}

void TKontrolerZorv_v7::ObsluzZapisUstawienZakonczony() {
    if (TVZTransmissionCombinedPacket_v2* benzyna =
            modelV7_ ? modelV7_->Pakiet(PakietV7::Pak_MapaBenzyny3D_Zapis) : nullptr)
        benzyna->OnSuccess.Remove(this, &TKontrolerZorv_v2::ObsluzZapisUstawienZakonczony);
    TKontrolerZorv_v6::ObsluzZapisUstawienZakonczony();
}
