// The generation-4 block of the settings file, after generation 2's: the new settings as
// records, then single bytes of bits and table entries.

#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VirtualZorvHardParameter.h"
#include "core/VirtualZorvScalarParam.h"
#include "core/ZorvBlad.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "generations/v4/WczytaneZPliku.h"
#include "platform/Exception.h"

namespace {

enum class Forma : unsigned char {
    Rekord,  // the parameter's record: bit count, byte count, bits, bytes
    Bity,    // bits od .. od + ile - 1, one byte each
    Bajty,   // bytes od .. od + ile - 1
};

struct PozycjaBloku {
    Forma forma;
    int numer;
    int od = 0;
    int ile = 1;
    // The RPM-correction map's address tables fit only a controller with the same map.
    bool tylkoTaSamaMapaKorekcji = false;
};

// clang-format off
constexpr PozycjaBloku kBlokV4[] = {
    {Forma::Rekord, 700},
    {Forma::Rekord, 701},
    {Forma::Rekord, 705, 0, 1, true},
    {Forma::Rekord, 710},
    {Forma::Rekord, 702},
    {Forma::Bity,   160, 2, 6},
    {Forma::Bajty,  706, 0, 61, true},
    {Forma::Bity,   715},
    {Forma::Bajty,  723},
    {Forma::Bity,   725},
    {Forma::Bity,   720},
    {Forma::Bity,   2011}, {Forma::Bity, 2012}, {Forma::Bity, 2013}, {Forma::Bity, 2014},
    {Forma::Bity,   2015}, {Forma::Bity, 2016}, {Forma::Bity, 2017}, {Forma::Bity, 2018},
    {Forma::Bajty,  721, 0, 2},
};
// clang-format on

constexpr int kPierwszaGeneracjaBloku = 4;

TVirtualZorvHardParameter& Wymagany(TZorv_v2& model, int numer) {
    TVirtualZorvHardParameter* p = model.Parametr(numer);
    if (!p) throw EZorvBlad("error! TKontrolerZorv_v4: no parameter " + std::to_string(numer));
    return *p;
}

}  // namespace

void TKontrolerZorv_v4::ZapiszParametry(TSerializacjaDanych* out) {
    TKontrolerZorv_v3::ZapiszParametry(out);
    for (const PozycjaBloku& r : kBlokV4) {
        TVirtualZorvHardParameter& p = Wymagany(*model_, r.numer);
        switch (r.forma) {
        case Forma::Rekord: p.Serialize(out); break;
        case Forma::Bity:
            for (int k = r.od; k < r.od + r.ile; ++k) out->WriteByte(p.GetBit(k));
            break;
        case Forma::Bajty:
            for (int k = r.od; k < r.od + r.ile; ++k) out->WriteByte(p.GetByte(k));
            break;
        }
    }
}

void TKontrolerZorv_v4::WczytajParametry(TSerializacjaDanych* in, int generation, TInfoOFirmware* identification) {
    TKontrolerZorv_v3::WczytajParametry(in, generation, identification);
    if (generation < kPierwszaGeneracjaBloku) return;
    TKontrolerMarkiZorv_v2* marka = Marka();
    const bool mapaKorekcji = (marka && marka->CzyKorekcjaOdObrotow()) ||
                              (identification && WyznaczKodModelu(*identification) == PobierzKodModelu());
    // Held also when the file ends early, for what was read by then.
    TWczytaneZPliku wczytane(model_->IsConnected());
    try {
        for (const PozycjaBloku& r : kBlokV4) {
            TVirtualZorvHardParameter& p = Wymagany(*model_, r.numer);
            if (r.tylkoTaSamaMapaKorekcji && !mapaKorekcji) {
                if (r.forma == Forma::Rekord)
                    p.SkipSerialized(in);
                else
                    in->Skip(r.ile);
                continue;
            }
            // Bits are 0 or 1 whatever the byte was.
            if (r.forma != Forma::Bity) wczytane.Dodaj(dynamic_cast<TVirtualZorvScalarParam*>(&p));
            switch (r.forma) {
            case Forma::Rekord: p.Deserialize(in); break;
            case Forma::Bity:
                for (int k = r.od; k < r.od + r.ile; ++k) p.SetBit(k, in->ReadByte());
                break;
            case Forma::Bajty:
                for (int k = r.od; k < r.od + r.ile; ++k) p.SetByte(k, in->ReadByte());
                break;
            }
        }
    } catch (const platform::Exception&) {
        wczytane.TrzymajWZakresie();
        throw;
    }
    wczytane.TrzymajWZakresie();
}
