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
    // Each of the 256 entries of 705 gets j / 11, which runs from 0 to 23 (255 / 11 = 23). That
    // stays below the column limit of 25 to which the range test further down holds an
    // out-of-range entry.
    for (int j = 0; j < 256; ++j) tablicaWtr.push_back(static_cast<unsigned char>(j / 11));
    // The 61 entries of 706 get 13 * (j / 6): entries 0 to 5 are 0, entries 6 to 11 are 13, and
    // entry 60 is 130. All are multiples of 13 no higher than 156 (12 * 13), which is the cap the
    // truncation test shows for this table.
    for (int j = 0; j < 61; ++j) tablicaObr.push_back(static_cast<unsigned char>(13 * (j / 6)));
    m.Bajty(705, tablicaWtr);
    m.Bajty(706, tablicaObr);
    m.Bajty(710, {0x56});
    m.Bajty(702, {0x78});
    // 160 takes the bits of 0xA5 one at a time. Only bits 2 to 7 (1, 0, 0, 1, 0, 1) belong to this
    // block, and the layout test expects exactly those six.
    for (int bit = 0; bit < 8; ++bit) m.model.Parametr(160)->SetBit(bit, (0xA5 >> bit) & 1);
    m.model.Parametr(715)->SetBit(0, 1);
    m.Bajty(723, {0x40});
    m.model.Parametr(725)->SetBit(0, 0);
    m.model.Parametr(720)->SetBit(0, 1);
    // Of 2011 to 2018, only 2013 and 2016 are divisible by 3. So two of the eight bank flags are
    // set, and their positions can be checked.
    for (int n = 2011; n <= 2018; ++n) m.model.Parametr(n)->SetBit(0, n % 3 == 0);
    // 721 is stored low byte first, so these two bytes are the raw value 0x0DBC.
    m.Bajty(721, {0xBC, 0x0D});
}

// Sizes the buffer from the stream's total size and reads from position 0, so the result holds
// everything written wherever the position was. The stream's position is left at its end.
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
// Writes the parameters twice: once through the full override, and once through the
// TKontrolerZorv_v3 implementation alone. The second result is taken as a prefix of the first, and
// generacji4 is everything past that prefix's length. The split is only right while the full write
// starts with the base part.
Blok Zapisz(ModelV4Offline& m) {
    TSerializacjaDanych calosc, tylko2;
    m.logika->ZapiszParametry(&calosc);
    // The qualified name skips virtual dispatch, so only the base class's part is written.
    m.logika->TKontrolerZorv_v3::ZapiszParametry(&tylko2);
    const Bytes c = Strumien(calosc), d = Strumien(tylko2);
    const auto dlugosc2 = static_cast<std::ptrdiff_t>(d.size());
    return {d, Bytes(c.begin() + dlugosc2, c.end())};
}

// Appends v as four bytes, least significant first; for example, 264 becomes 08 01 00 00.
void Int(Bytes& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

TEST(PlikUstawienV4, TheBlockFollowsGeneration2sInItsLayout) {
    ModelV4Offline m;
    WypelnijBlok(m);
    Bytes oczekiwany;
    // Each of the five leading parameters is one record: a 32-bit zero, a 32-bit byte count, then
    // the raw bytes. A one-byte parameter takes 9 bytes, and 705 with 256 bytes takes 264.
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
    // After the records, the block holds bare values with no header: 160's bits 2 to 7 as one byte
    // each, then 706's 61 table bytes.
    for (int bit = 2; bit < 8; ++bit) oczekiwany.push_back((0xA5 >> bit) & 1);
    for (int j = 0; j < 61; ++j) oczekiwany.push_back(static_cast<unsigned char>(13 * (j / 6)));
    // Next come 715's bit, 723's byte, 725's bit and 720's bit, in that order, with the values
    // WypelnijBlok gave them.
    oczekiwany.insert(oczekiwany.end(), {1, 0x40, 0, 1});
    for (int n = 2011; n <= 2018; ++n) oczekiwany.push_back(n % 3 == 0);
    oczekiwany.insert(oczekiwany.end(), {0xBC, 0x0D});

    const Blok blok = Zapisz(m);
    EXPECT_EQ(testsupport::ToHex(blok.generacji4), testsupport::ToHex(oczekiwany));
    // 300 bytes of records, 6 bits of 160, 61 table bytes, 4 single values, 8 bank flags and 2
    // bytes of 721: 381 bytes in all.
    EXPECT_EQ(oczekiwany.size(), (9u + 9 + 264 + 9 + 9) + 6 + 61 + 4 + 8 + 2);
}

// Writes the whole block from a model of code 6 with the identification of that code.
struct Plik {
    Plik() { WypelnijBlok(zrodlo); }
    // Reads the source's whole write into cel as a file of the given version, identified by the
    // code kodPliku.
    void Wczytaj(ModelV4Offline& cel, int wersja, int kodPliku) {
        TSerializacjaDanych s;
        zrodlo.logika->ZapiszParametry(&s);
        s.SetPosition(0);
        TInfoOFirmware id = testsupport::InfoDlaKodu(kodPliku);
        cel.logika->WczytajParametry(&s, wersja, &id);
        // A version of 4 or more must consume the stream exactly. An older version must stop where
        // the generation-4 block begins, leaving exactly that block's length unread.
        EXPECT_EQ(s.GetRemainingSize(), wersja >= 4 ? 0 : static_cast<int>(Zapisz(zrodlo).generacji4.size()));
    }
    ModelV4Offline zrodlo{6};
};

// Compares every byte and every bit of the parameter. The counts come from a, so both models must
// give the parameter the same size.
bool TakieSame(ModelV4Offline& a, ModelV4Offline& b, int numer) {
    TVirtualZorvHardParameter* p = a.model.Parametr(numer);
    TVirtualZorvHardParameter* q = b.model.Parametr(numer);
    for (int i = 0; i < p->GetByteCount(); ++i)
        if (p->GetByte(i) != q->GetByte(i)) return false;
    for (int i = 0; i < p->GetBitCount(); ++i)
        if (p->GetBit(i) != q->GetBit(i)) return false;
    return true;
}

// Every parameter of the block except the two tables 705 and 706, whose rule is checked
// separately.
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
        // cel and wzor are built the same way, so wzor shows what cel holds when nothing of the
        // block is taken.
        ModelV4Offline cel(c.kodCelu);
        ModelV4Offline wzor(c.kodCelu);  // as the target was before
        plik.Wczytaj(cel, c.wersja, c.kodPliku);
        for (int n : kPozaTablicami) {
            // The bits of 160 below 2 come with generation 2's block.
            if (n == 160) continue;
            // A model without them holds these to its own ranges (see below).
            if (c.kodCelu == 1 && (n == 700 || n == 702 || n == 710)) continue;
            // When the block is read, each value must match the source; when it is skipped
            // (version 2), each must still equal the untouched target.
            EXPECT_TRUE(TakieSame(cel, c.blok ? plik.zrodlo : wzor, n)) << n;
        }
        for (int bit = 2; bit < 8; ++bit)
            EXPECT_EQ(cel.model.Parametr(160)->GetBit(bit),
                      (c.blok ? plik.zrodlo : wzor).model.Parametr(160)->GetBit(bit));
        // The tables follow their own flag. A code-1 target reading a code-6 file takes the rest
        // of the block but keeps its tables. A code-1 file read into code 1, or a code-6 file read
        // into code 3 or 6, brings the tables.
        for (int n : {705, 706}) EXPECT_TRUE(TakieSame(cel, c.tablice ? plik.zrodlo : wzor, n)) << n;
    }
}

TEST(PlikUstawienV4, AFileEndingInsideTheBlockKeepsWhatWasRead) {
    Plik plik;
    // Byte 5 of 706 is raised above its range, so its held value can be told apart from the
    // source's.
    plik.zrodlo.model.Parametr(706)->SetByte(5, 255);
    TSerializacjaDanych pelny;
    plik.zrodlo.logika->ZapiszParametry(&pelny);
    Bytes b = Strumien(pelny);
    // Cut inside the 706 bytes: the five records (300 bytes) and 160's six bits are whole.
    b.resize(Zapisz(plik.zrodlo).generacji2.size() + 300 + 6 + 20);
    // With 20 bytes of 706 left in the stream, entries 0 to 19 (the raised entry 5 among them) are
    // readable and entry 20 onward is not.
    TSerializacjaDanych s;
    s.WriteBuffer(b.data(), static_cast<int>(b.size()));
    s.SetPosition(0);
    ModelV4Offline cel;
    TInfoOFirmware id = testsupport::InfoDlaKodu(6);
    // The read ends with the stream's EStreamError. The lines after it check that what was taken
    // before the error stays in place.
    EXPECT_THROW(cel.logika->WczytajParametry(&s, 4, &id), platform::EStreamError);
    for (int n : {700, 701, 705, 710, 702}) EXPECT_TRUE(TakieSame(cel, plik.zrodlo, n)) << n;
    // The bytes of 706 read by then, held to its range.
    EXPECT_EQ(cel.model.Parametr(706)->GetByte(4), plik.zrodlo.model.Parametr(706)->GetByte(4));
    // The 255 from the file is held to 156 (12 * 13), the highest row value the table takes.
    EXPECT_EQ(cel.model.Parametr(706)->GetByte(5), 12 * 13);
}

// ---- Values out of range in a file

TEST(PlikUstawienV4, RawBytesFromAFileAreHeldToTheirParametersRanges) {
    // Each case puts one raw byte wPliku at indeks in the source, writes it, and reads it back at
    // version 4. The read must give poWczytaniu from indeks on; for the tables, the second
    // expected byte checks that the next entry is 0.
    struct Case {
        const char* name;
        int kodCelu;
        int numer;
        int indeks;
        unsigned char wPliku;
        Bytes poWczytaniu;  // the parameter's bytes from indeks on
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"700 above 5.0",                        6, 700, 0, 200,  {50}},
        {"701 below 0 %",                        6, 701, 0, 255,  {128}},
        {"705 entry above column 25",            6, 705, 7, 200,  {25, 0}},
        {"710 above 100 %",                      6, 710, 0, 250,  {100}},
        {"702 above 50 %",                       6, 702, 0, 0,    {64}},
        {"706 entry above row 12",               6, 706, 5, 255,  {156, 0}},
        {"723 below 0 %",                        6, 723, 0, 255,  {128}},
        {"721 above 650000",                     6, 721, 1, 0xFF, {0xFD}},
        {"700 where the model has no threshold", 1, 700, 0, 18,   {0}},
        {"702 where the model has no lean-out",  1, 702, 0, 0x78, {128}},
        {"710 where the model has no limit",     1, 710, 0, 86,   {100}},
        {"in range: kept",                       6, 705, 7, 20,   {20, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModelV4Offline zrodlo{c.kodCelu};
        zrodlo.model.Parametr(c.numer)->SetByte(c.indeks, c.wPliku);
        // 721 needs its low byte raised as well. Raw 0xFFFF is 65535, and since raw 10000 reads as
        // 100000, that is 655350, above the 650000 maximum. Held at 650000, the raw value is 65000
        // = 0xFDE8, whose high byte 0xFD is expected.
        if (c.numer == 721) zrodlo.model.Parametr(721)->SetByte(0, 0xFF);
        TSerializacjaDanych s;
        zrodlo.logika->ZapiszParametry(&s);
        s.SetPosition(0);
        // The target has the source's code and reads with that code's identification, so only the
        // range rule decides what is kept.
        ModelV4Offline cel{c.kodCelu};
        TInfoOFirmware id = testsupport::InfoDlaKodu(c.kodCelu);
        cel.logika->WczytajParametry(&s, 4, &id);
        TVirtualZorvHardParameter* p = cel.model.Parametr(c.numer);
        for (size_t i = 0; i < c.poWczytaniu.size(); ++i)
            EXPECT_EQ(p->GetByte(c.indeks + static_cast<int>(i)), c.poWczytaniu[i]) << i;
        // Beyond the raw bytes, every decoded value of the parameter must lie between its min and
        // max.
        TVirtualZorvScalarParam* w = cel.Par(c.numer);
        w->Decode();
        for (int i = 0; i < w->GetValueCount(); ++i) {
            EXPECT_GE(w->GetValueAt(static_cast<unsigned>(i)), w->GetMin());
            EXPECT_LE(w->GetValueAt(static_cast<unsigned>(i)), w->GetMax());
        }
    }
}

TEST(PlikUstawienV4, AnImportSendsTheControllerOnlyValuesInRange) {
    ModelV4Offline zrodlo{6};
    // Four single-byte settings are set out of range in the source before the settings are saved.
    const std::vector<std::pair<int, unsigned char>> pozaZakresem = {{700, 200}, {710, 250}, {702, 0}, {723, 255}};
    for (const auto& [numer, bajt] : pozaZakresem) zrodlo.model.Parametr(numer)->SetByte(0, bajt);
    TSerializacjaDanych plik;
    zrodlo.logika->ZapiszUstawienia(&plik);
    plik.SetPosition(0);

    testsupport::StanowiskoKontroleraV4 s;
    s.Polacz();
    // Drops the requests sent while connecting, so only the import's requests are searched.
    s.sterownik.zapytania.clear();
    TInfoOFirmware id;
    ASSERT_EQ(s.logika->WczytajUstawienia(&plik, &id), 0);
    s.DoKonca();
    const Bytes* zapis = nullptr;
    // Keeps the last request whose command byte is 0x1A, the settings write.
    for (const Bytes& z : s.sterownik.zapytania)
        if (z.size() > 1 && z[1] == 0x1A) zapis = &z;
    ASSERT_NE(zapis, nullptr) << "the settings were not written";
    // Settings byte k is request byte k + 2, after the address and command. Bytes 682, 940, 941
    // and 1003 carry 700, 710, 702 and 723. Each must arrive at the value the range test holds it
    // to: 50, 100, 64 and 128.
    EXPECT_EQ((*zapis)[2 + 682], 50) << "700";
    EXPECT_EQ((*zapis)[2 + 940], 100) << "710";
    EXPECT_EQ((*zapis)[2 + 941], 64) << "702";
    EXPECT_EQ((*zapis)[2 + 1003], 128) << "723";
}

}  // namespace
