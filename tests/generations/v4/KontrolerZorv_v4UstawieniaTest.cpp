// The generation-4 block of the settings file: its layout, the round trip, which files and
// controllers take the correction map's tables, and a file that ends inside the block.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "StanowiskoKontroleraV4.h"
#include "core/SerializacjaDanych.h"
#include "platform/Stream.h"

using testsupport::Bytes;
using testsupport::ModelV4Offline;

namespace {

// The parameters of the block and the images they get: values in range, each place told apart.
void WypelnijBlok(ModelV4Offline& m) {
    m.Bajty(700, {0x12});
    m.Bajty(701, {0x34});
    Bytes tablicaWtr, tablicaObr;
    for (int j = 0; j < 256; ++j) tablicaWtr.push_back(static_cast<unsigned char>(j / 11));
    for (int j = 0; j < 61; ++j) tablicaObr.push_back(static_cast<unsigned char>(13 * (j / 6)));
    m.Bajty(705, tablicaWtr);
    m.Bajty(706, tablicaObr);
    m.Bajty(710, {0x56});
    m.Bajty(702, {0x78});
    for (int bit = 0; bit < 8; ++bit) m.model.Parametr(160)->SetBit(bit, (0xA5 >> bit) & 1);
    m.model.Parametr(715)->SetBit(0, 1);
    m.Bajty(723, {0x40});
    m.model.Parametr(725)->SetBit(0, 0);
    m.model.Parametr(720)->SetBit(0, 1);
    for (int n = 2011; n <= 2018; ++n) m.model.Parametr(n)->SetBit(0, n % 3 == 0);
    m.Bajty(721, {0xBC, 0x0D});
}

Bytes Strumien(TSerializacjaDanych& s) {
    Bytes b(static_cast<size_t>(s.GetSize()));
    s.SetPosition(0);
    s.ReadBuffer(b.data(), static_cast<int>(b.size()));
    return b;
}

// Generation 2's block and, after it, this generation's.
struct Blok {
    Bytes generacji2, generacji4;
};
Blok Zapisz(ModelV4Offline& m) {
    TSerializacjaDanych calosc, tylko2;
    m.logika->ZapiszParametry(&calosc);
    m.logika->TKontrolerZorv_v3::ZapiszParametry(&tylko2);
    const Bytes c = Strumien(calosc), d = Strumien(tylko2);
    const auto dlugosc2 = static_cast<std::ptrdiff_t>(d.size());
    return {d, Bytes(c.begin() + dlugosc2, c.end())};
}

void Int(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

TEST(PlikUstawienV4, TheBlockFollowsGeneration2sInItsLayout) {
    ModelV4Offline m;
    WypelnijBlok(m);
    Bytes oczekiwany;
    auto rekord = [&](int numer) {
        TVirtualZorvHardParameter* p = m.model.Parametr(numer);
        Int(oczekiwany, 0);
        Int(oczekiwany, static_cast<uint32_t>(p->GetByteCount()));
        for (int i = 0; i < p->GetByteCount(); ++i) oczekiwany.push_back(p->GetByte(i));
    };
    rekord(700);
    rekord(701);
    rekord(705);
    rekord(710);
    rekord(702);
    for (int bit = 2; bit < 8; ++bit) oczekiwany.push_back((0xA5 >> bit) & 1);
    for (int j = 0; j < 61; ++j) oczekiwany.push_back(static_cast<unsigned char>(13 * (j / 6)));
    oczekiwany.insert(oczekiwany.end(), {1, 0x40, 0, 1});
    for (int n = 2011; n <= 2018; ++n) oczekiwany.push_back(n % 3 == 0);
    oczekiwany.insert(oczekiwany.end(), {0xBC, 0x0D});

    const Blok blok = Zapisz(m);
    EXPECT_EQ(testsupport::ToHex(blok.generacji4), testsupport::ToHex(oczekiwany));
    EXPECT_EQ(oczekiwany.size(), (9u + 9 + 264 + 9 + 9) + 6 + 61 + 4 + 8 + 2);
}

// Writes the whole block from a model of code 6 with the identification of that code.
struct Plik {
    Plik() { WypelnijBlok(zrodlo); }
    void Wczytaj(ModelV4Offline& cel, int wersja, int kodPliku) {
        TSerializacjaDanych s;
        zrodlo.logika->ZapiszParametry(&s);
        s.SetPosition(0);
        TInfoOFirmware id = testsupport::InfoDlaKodu(kodPliku);
        cel.logika->WczytajParametry(&s, wersja, &id);
        EXPECT_EQ(s.GetRemainingSize(), wersja >= 4 ? 0 : static_cast<int>(Zapisz(zrodlo).generacji4.size()));
    }
    ModelV4Offline zrodlo{6};
};

bool TakieSame(ModelV4Offline& a, ModelV4Offline& b, int numer) {
    TVirtualZorvHardParameter* p = a.model.Parametr(numer);
    TVirtualZorvHardParameter* q = b.model.Parametr(numer);
    for (int i = 0; i < p->GetByteCount(); ++i)
        if (p->GetByte(i) != q->GetByte(i)) return false;
    for (int i = 0; i < p->GetBitCount(); ++i)
        if (p->GetBit(i) != q->GetBit(i)) return false;
    return true;
}

constexpr int kPozaTablicami[] = {700,  701,  710,  702,  160,  715,  723,  725,  720,
                                  2011, 2012, 2013, 2014, 2015, 2016, 2017, 2018, 721};

TEST(PlikUstawienV4, TheBlockIsReadByTheFilesVersionAndTheControllersMap) {
    struct Case {
        const char* name;
        int wersja;
        int kodCelu;
        int kodPliku;
        bool blok;
        bool tablice;
    };
    const std::vector<Case> cases = {
        {"same model code", 4, 6, 6, true, true},
        {"a later generation's file", 11, 6, 6, true, true},
        {"another code, the brand has the RPM correction", 4, 3, 6, true, true},
        {"another code, the brand has no RPM correction", 4, 1, 6, true, false},
        {"the same code without the RPM correction", 4, 1, 1, true, true},
        {"a generation-3 file (version 2)", 2, 6, 6, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plik plik;
        ModelV4Offline cel(c.kodCelu);
        ModelV4Offline wzor(c.kodCelu);  // as the target was before
        plik.Wczytaj(cel, c.wersja, c.kodPliku);
        for (int n : kPozaTablicami) {
            // The bits of 160 below 2 come with generation 2's block.
            if (n == 160) continue;
            EXPECT_TRUE(TakieSame(cel, c.blok ? plik.zrodlo : wzor, n)) << n;
        }
        for (int bit = 2; bit < 8; ++bit)
            EXPECT_EQ(cel.model.Parametr(160)->GetBit(bit),
                      (c.blok ? plik.zrodlo : wzor).model.Parametr(160)->GetBit(bit));
        for (int n : {705, 706}) EXPECT_TRUE(TakieSame(cel, c.tablice ? plik.zrodlo : wzor, n)) << n;
    }
}

TEST(PlikUstawienV4, AFileEndingInsideTheBlockKeepsWhatWasRead) {
    Plik plik;
    TSerializacjaDanych pelny;
    plik.zrodlo.logika->ZapiszParametry(&pelny);
    Bytes b = Strumien(pelny);
    // Cut inside the 706 bytes: the five records (300 bytes) and 160's six bits are whole.
    b.resize(Zapisz(plik.zrodlo).generacji2.size() + 300 + 6 + 20);
    TSerializacjaDanych s;
    s.WriteBuffer(b.data(), static_cast<int>(b.size()));
    s.SetPosition(0);
    ModelV4Offline cel;
    TInfoOFirmware id = testsupport::InfoDlaKodu(6);
    EXPECT_THROW(cel.logika->WczytajParametry(&s, 4, &id), platform::EStreamError);
    for (int n : {700, 701, 705, 710, 702}) EXPECT_TRUE(TakieSame(cel, plik.zrodlo, n)) << n;
}

}  // namespace
