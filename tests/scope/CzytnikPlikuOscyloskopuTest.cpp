// Reading oscilloscope files of every family and version from synthesized bytes: channel
// values, map points, activity flags, partial records, refusals and damaged files.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "ScopeTestKit.h"
#include "scope/CzytnikPlikuOscyloskopu.h"
#include "scope/StrukturaPlikuOscyloskopu.h"
#include "support/PlikiOscyloskopu.h"
#include "support/SciezkiNiePlikow.h"

namespace {

using namespace testsupport;
using scopetest::ZestawPlikow;

Bytes Naglowek(RodzinaOsc rodzina, int wersja) {
    return rodzina == RodzinaOsc::Z200Osc ? NaglowekZ200Osc(static_cast<uint16_t>(wersja), 10)
                                          : NaglowekZorvOscV2(static_cast<uint16_t>(wersja), 11);
}

void Dopisz(Bytes& plik, const Bytes& rekord) { plik.insert(plik.end(), rekord.begin(), rekord.end()); }

class OdczytOsc : public ::testing::Test, protected ZestawPlikow {
protected:
    TStrukturaPlikuOscyloskopu* Otworz(const Bytes& bajty) {
        const std::string sciezka = Zapisz("plik.osc", bajty);
        if (!czytnik.OtworzPlik(sciezka)) return nullptr;
        return czytnik.PobierzStrukture();
    }
    TCzytnikPlikuOscyloskopu czytnik;
};

// ---- every version: the newest field of its record, the first, the sample count

struct PrzypadekWersji {
    const char* nazwa;
    RodzinaOsc rodzina;
    int wersja;
    size_t offset;  // the record's last field
    int szerokosc;  // 0: float64
    uint64_t surowe;
    int parametr;
    bool bajtowy;
    double wartosc;
};

class KazdaWersja : public OdczytOsc, public ::testing::WithParamInterface<PrzypadekWersji> {};

TEST_P(KazdaWersja, ReadsTheFirstAndTheNewestFieldOfEveryRecord) {
    const PrzypadekWersji& p = GetParam();
    Bytes plik = Naglowek(p.rodzina, p.wersja);
    for (int i = 0; i < 2; ++i) {
        Bytes rekord = RekordOsc(p.rodzina, p.wersja);
        ASSERT_FALSE(rekord.empty());
        rekord[0] = static_cast<unsigned char>(i + 1);  // LPG valve
        if (p.szerokosc == 0)
            PoleF64(rekord, p.offset, std::bit_cast<double>(p.surowe) + i);
        else
            PoleLE(rekord, p.offset, p.surowe + static_cast<uint64_t>(i), p.szerokosc);
        ASSERT_EQ(rekord.size(), RozmiarRekorduOsc(p.rodzina, p.wersja)) << "the last field ends the record";
        Dopisz(plik, rekord);
    }
    TStrukturaPlikuOscyloskopu* s = Otworz(plik);
    ASSERT_NE(s, nullptr) << ::testing::PrintToString(Komunikaty());
    EXPECT_EQ(s->PobierzWersjeOdczytana(), p.wersja);
    EXPECT_EQ(s->PobierzWersjeZapisywana(), p.wersja) << "the class of the version";
    ASSERT_EQ(s->LiczbaProbek(), 2u);
    EXPECT_EQ(*s->Kanal(1310), (std::vector<double>{1, 2}));
    if (p.bajtowy) {
        ASSERT_NE(s->KanalBajtow(p.parametr), nullptr);
        EXPECT_EQ(s->KanalBajtow(p.parametr)->at(0), p.wartosc);
        EXPECT_EQ(s->KanalBajtow(p.parametr)->at(1), p.wartosc + 1);
    } else {
        ASSERT_NE(s->Kanal(p.parametr), nullptr);
        EXPECT_DOUBLE_EQ(s->Kanal(p.parametr)->at(0), p.wartosc);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(, KazdaWersja, ::testing::Values(
    PrzypadekWersji{"Z200_10_ReducerTemperature", RodzinaOsc::Z200Osc, 10, 18, 1, 0xF6, 1110, false, -10},
    PrzypadekWersji{"Z200_11_Lambda2", RodzinaOsc::Z200Osc, 11, 19, 2, 45, 1041, false, 0.45},
    PrzypadekWersji{"Z200_13_Lambda2", RodzinaOsc::Z200Osc, 13, 19, 2, 45, 1041, false, 0.45},
    PrzypadekWersji{"Z200_14_Lambda2", RodzinaOsc::Z200Osc, 14, 19, 2, 45, 1041, false, 0.45},
    PrzypadekWersji{"Z200_15_Heater", RodzinaOsc::Z200Osc, 15, 21, 1, 1, 225, false, 1},
    PrzypadekWersji{"V2_2_Heater", RodzinaOsc::ZorvOscV2, 2, 63, 1, 1, 225, false, 1},
    PrzypadekWersji{"V2_4_EngineLoad", RodzinaOsc::ZorvOscV2, 4, 64, 1, 77, 719, false, 77},
    PrzypadekWersji{"V2_5_LtftB1", RodzinaOsc::ZorvOscV2, 5, 105, 0, std::bit_cast<uint64_t>(-3.5), 801, false, -3.5},
    PrzypadekWersji{"V2_6_LtftB2", RodzinaOsc::ZorvOscV2, 6, 138, 0, std::bit_cast<uint64_t>(2.25), 804, false, 2.25},
    PrzypadekWersji{"V2_7_ClosedLoop", RodzinaOsc::ZorvOscV2, 7, 146, 1, 1, 686, false, 1},
    PrzypadekWersji{"V2_8_ResultantB2", RodzinaOsc::ZorvOscV2, 8, 155, 0, std::bit_cast<uint64_t>(7.5), 666, false, 7.5},
    PrzypadekWersji{"V2_9_Emptying", RodzinaOsc::ZorvOscV2, 9, 172, 1, 200, 1340, true, 200},
    PrzypadekWersji{"V2_10_Deviation", RodzinaOsc::ZorvOscV2, 10, 173, 0, std::bit_cast<uint64_t>(0.125), 807, false, 0.125},
    PrzypadekWersji{"V2_11_ForcedPetrol", RodzinaOsc::ZorvOscV2, 11, 181, 1, 1, 811, true, 1},
    PrzypadekWersji{"V2_12_DeviationValid", RodzinaOsc::ZorvOscV2, 12, 182, 1, 1, 808, true, 1},
    PrzypadekWersji{"V2_13_OpenLoop", RodzinaOsc::ZorvOscV2, 13, 183, 1, 3, 821, true, 3},
    PrzypadekWersji{"V2_14_WaitingForWarmUp", RodzinaOsc::ZorvOscV2, 14, 184, 1, 9, 827, true, 9}),
    [](const auto& przypadek) { return std::string(przypadek.param.nazwa); });
// clang-format on

// ---- single values, as a table of cases

struct PrzypadekWartosci {
    const char* nazwa;
    RodzinaOsc rodzina;
    int wersja;
    size_t offset;
    int szerokosc;
    uint64_t surowe;
    int parametr;
    double wartosc;
};

class Wartosci : public OdczytOsc, public ::testing::WithParamInterface<PrzypadekWartosci> {};

TEST_P(Wartosci, FieldReadsAsItsChannelValue) {
    const PrzypadekWartosci& p = GetParam();
    Bytes plik = Naglowek(p.rodzina, p.wersja);
    Bytes rekord = RekordOsc(p.rodzina, p.wersja);
    PoleLE(rekord, p.offset, p.surowe, p.szerokosc);
    Dopisz(plik, rekord);
    TStrukturaPlikuOscyloskopu* s = Otworz(plik);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->Kanal(p.parametr), nullptr);
    EXPECT_DOUBLE_EQ(s->Kanal(p.parametr)->at(0), p.wartosc);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(, Wartosci, ::testing::Values(
    PrzypadekWartosci{"Z200_10_EngineSpeedInHundreds", RodzinaOsc::Z200Osc, 10, 1, 2, 30, 1030, 3000},
    PrzypadekWartosci{"Z200_14_EngineSpeedInHundreds", RodzinaOsc::Z200Osc, 14, 1, 2, 30, 1030, 3000},
    PrzypadekWartosci{"Z200_15_EngineSpeedUnscaled", RodzinaOsc::Z200Osc, 15, 1, 2, 30, 1030, 30},
    PrzypadekWartosci{"Z200_GasTimeInThousandths", RodzinaOsc::Z200Osc, 10, 13, 4, 4560, 1021, 4.56},
    PrzypadekWartosci{"V2_GasTemperatureSigned", RodzinaOsc::ZorvOscV2, 14, 59, 1, 0xF6, 1111, -10},
    PrzypadekWartosci{"V2_EngineSpeed", RodzinaOsc::ZorvOscV2, 14, 1, 2, 2500, 1030, 2500},
    PrzypadekWartosci{"V2_GasPressure", RodzinaOsc::ZorvOscV2, 14, 3, 2, 123, 1050, 1.23},
    PrzypadekWartosci{"V2_PetrolTimeCylinder8", RodzinaOsc::ZorvOscV2, 14, 25, 2, 46, 1008, 4.6},
    PrzypadekWartosci{"V2_GasTimeCylinder8", RodzinaOsc::ZorvOscV2, 14, 55, 4, 0xFFFFFFFF, 1028, 429496729.5},
    PrzypadekWartosci{"V2_SupplyVoltage", RodzinaOsc::ZorvOscV2, 2, 9, 2, 1380, 1080, 13.8}),
    [](const auto& przypadek) { return std::string(przypadek.param.nazwa); });
// clang-format on

// ---- map blocks

TEST_F(OdczytOsc, Uint8MapElementIsXTimesTenOfThePointWhoseYIsItsIndex) {
    std::vector<double> benzyna(256, 0.0), gaz(256, 0.0);
    benzyna[40] = 123;
    gaz[255] = 255;
    TStrukturaPlikuOscyloskopu* s = Otworz(NaglowekZorvOscV2(9, 11, benzyna, gaz));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->LiczbaProbek(), 0u);
    EXPECT_DOUBLE_EQ(s->MapaBenzynyX[40], 12.3);
    EXPECT_EQ(s->MapaBenzynyY[40], 40);
    EXPECT_EQ(s->MapaBenzynyX[41], 0.0);
    EXPECT_EQ(s->MapaBenzynyY[41], 41) << "every entry has its y";
    EXPECT_DOUBLE_EQ(s->MapaGazuX[255], 25.5);
    EXPECT_EQ(s->MapaGazuY[255], 255);
}

TEST_F(OdczytOsc, Float64MapElementIsTheYOfThePointAtTenthsAndSmallOnesAreEmpty) {
    std::vector<double> benzyna(256, 0.0), gaz(256, 0.0);
    benzyna[7] = 0.005;
    benzyna[8] = 0.02;
    gaz[100] = 150.5;
    for (const Bytes& naglowek : {NaglowekZorvOscV2(2, 11, benzyna, gaz), NaglowekZ200Osc(13, 1, benzyna, gaz)}) {
        TStrukturaPlikuOscyloskopu* s = Otworz(naglowek);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->MapaBenzynyY[7], 0.005);
        EXPECT_EQ(s->MapaBenzynyX[7], 0.0) << "an empty point";
        EXPECT_EQ(s->MapaBenzynyY[8], 0.02);
        EXPECT_DOUBLE_EQ(s->MapaBenzynyX[8], 0.8);
        EXPECT_EQ(s->MapaGazuY[100], 150.5);
        EXPECT_DOUBLE_EQ(s->MapaGazuX[100], 10.0);
    }
}

// ---- activity flags

TEST_F(OdczytOsc, FromVersion6ObdChannelsHavePointsOnlyWhereTheirFlagIsOne) {
    Bytes plik = NaglowekZorvOscV2(8, 11);
    for (unsigned char flaga : {1, 0, 2}) {
        Bytes rekord = RekordOsc(RodzinaOsc::ZorvOscV2, 8);
        rekord[113] = flaga;
        Dopisz(plik, rekord);
    }
    TStrukturaPlikuOscyloskopu* s = Otworz(plik);
    ASSERT_NE(s, nullptr);
    for (int parametr : {651, 653, 654, 655, 800, 801, 660, 661, 803, 804, 686, 665, 666}) {
        SCOPED_TRACE(parametr);
        EXPECT_EQ(s->Kanal(parametr)->size(), 3u) << "the values are kept; the flag decides the points";
        EXPECT_TRUE(s->CzyPunkt(parametr, 0));
        EXPECT_FALSE(s->CzyPunkt(parametr, 1));
        EXPECT_FALSE(s->CzyPunkt(parametr, 2));
    }
    EXPECT_TRUE(s->CzyPunkt(680, 1)) << "the flag is a series of its own";
    EXPECT_TRUE(s->CzyPunkt(1030, 2));
    EXPECT_FALSE(s->CzyPunkt(1030, 3)) << "past the last sample";
    EXPECT_TRUE(s->CzyDaneAdaptacji());

    plik = NaglowekZorvOscV2(6, 11);
    Dopisz(plik, RekordOsc(RodzinaOsc::ZorvOscV2, 6));
    s = Otworz(plik);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->CzyDaneAdaptacji()) << "no sample with OBD active";
}

TEST_F(OdczytOsc, Version5HasNoFlagAndAlwaysCarriesAdaptationData) {
    Bytes plik = NaglowekZorvOscV2(5, 11);
    Dopisz(plik, RekordOsc(RodzinaOsc::ZorvOscV2, 5));
    TStrukturaPlikuOscyloskopu* s = Otworz(plik);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->KanalBajtow(680), nullptr);
    EXPECT_TRUE(s->CzyPunkt(651, 0));
    EXPECT_TRUE(s->CzyDaneAdaptacji());

    plik = NaglowekZorvOscV2(4, 11);
    Dopisz(plik, RekordOsc(RodzinaOsc::ZorvOscV2, 4));
    s = Otworz(plik);
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(s->CzyDaneAdaptacji());
}

TEST_F(OdczytOsc, TheQiv2FlagQualifiesItsChannelsButNotTheEmptyingByte) {
    Bytes plik = NaglowekZorvOscV2(14, 11);
    for (unsigned char flaga : {0, 1}) {
        Bytes rekord = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
        rekord[163] = flaga;
        Dopisz(plik, rekord);
    }
    TStrukturaPlikuOscyloskopu* s = Otworz(plik);
    ASSERT_NE(s, nullptr);
    for (int parametr : {806, 807, 811, 808, 821, 827}) {
        SCOPED_TRACE(parametr);
        EXPECT_FALSE(s->CzyPunkt(parametr, 0));
        EXPECT_TRUE(s->CzyPunkt(parametr, 1));
    }
    EXPECT_TRUE(s->CzyPunkt(1340, 0));
    EXPECT_FALSE(s->CzyDaneAdaptacji()) << "only the OBD flag marks adaptation data";
}

// ---- partial records

TEST_F(OdczytOsc, APartialLastRecordLeavesTheEarlierPartsOneValueLonger) {
    Bytes plik = NaglowekZorvOscV2(14, 11);
    Dopisz(plik, RekordOsc(RodzinaOsc::ZorvOscV2, 14));
    Bytes czesciowy = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
    czesciowy.resize(64 + 1 + 47);  // versions 2 and 4 whole, version 5's part one byte short
    Dopisz(plik, czesciowy);
    TStrukturaPlikuOscyloskopu* s = Otworz(plik);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Kanal(1310)->size(), 2u);
    EXPECT_EQ(s->Kanal(225)->size(), 2u);
    EXPECT_EQ(s->Kanal(719)->size(), 2u);
    EXPECT_EQ(s->Kanal(651)->size(), 1u);
    EXPECT_EQ(s->KanalBajtow(827)->size(), 1u);
    EXPECT_TRUE(s->CzyPunkt(719, 1));
    EXPECT_FALSE(s->CzyPunkt(651, 1));
}

// ---- tags and versions

struct PrzypadekTagu {
    const char* nazwa;
    Bytes bajty;
    bool otwarty;
    std::vector<std::string> komunikaty;
};

class Tagi : public OdczytOsc, public ::testing::WithParamInterface<PrzypadekTagu> {};

TEST_P(Tagi, TagAndVersionDecideWhetherTheFileIsRead) {
    const PrzypadekTagu& p = GetParam();
    EXPECT_EQ(czytnik.OtworzPlik(Zapisz("t.osc", p.bajty)), p.otwarty);
    EXPECT_EQ(czytnik.PobierzStrukture() != nullptr, p.otwarty);
    EXPECT_EQ(Komunikaty(), p.komunikaty);
    EXPECT_TRUE(wyjatki.pokazane.empty()) << "refused before anything was cut short";
}

Bytes Plik(Bytes glowa, size_t dodatkowe) {
    glowa.resize(glowa.size() + dodatkowe, 0);
    return glowa;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(, Tagi, ::testing::Values(
    PrzypadekTagu{"NineCharactersAndAZeroByte", Plik(GlowaOsc(9, "ZorvOscV2", 14), 514), true, {}},
    PrzypadekTagu{"LengthTenTakesTheZeroIntoTheTag", Plik(GlowaOsc(10, "ZorvOscV2", 14), 514), false, {"1550_2"}},
    PrzypadekTagu{"LengthElevenRefusedBeforeAnythingElse", Bytes{11}, false, {"1550_2"}},
    PrzypadekTagu{"LengthAboveElevenToo", Bytes{0xFF, 0, 0}, false, {"1550_2"}},
    PrzypadekTagu{"TagComparedCaseSensitively", Plik(GlowaOsc(9, "zorvOscV2", 14), 514), false, {"1550_2"}},
    PrzypadekTagu{"ShorterTagIsAnotherTag", Plik(GlowaOsc(8, "ZorvOscV2", 14), 514), false, {"1550_2"}},
    PrzypadekTagu{"ZorvOscV2Version3WithWriterMajor", NaglowekZorvOscV2(3, 9), false, {"1550_1 9"}},
    PrzypadekTagu{"ZorvOscV2Version15WithWriterMajor", NaglowekZorvOscV2(15, 12), false, {"1550_1 12"}},
    PrzypadekTagu{"Z200OscVersion12SecondField77", NaglowekZ200Osc(12, 77), false, {"1550_1 77"}},
    PrzypadekTagu{"Z200OscVersion9", Bytes(NaglowekZ200Osc(9, 5)), false, {"1550_1 5"}}),
    [](const auto& przypadek) { return std::string(przypadek.param.nazwa); });
// clang-format on

TEST_F(OdczytOsc, TitleIsTheNameAndTheModificationTimeAndAMissingFileKeepsTheLastStructure) {
    const std::string sciezka = Zapisz("run1.osc", NaglowekZorvOscV2(14, 11));
    ASSERT_TRUE(czytnik.OtworzPlik(sciezka));
    TStrukturaPlikuOscyloskopu* s = czytnik.PobierzStrukture();
    const std::string tytul = s->PobierzTytul();
    EXPECT_EQ(tytul.rfind("run1.osc  (", 0), 0u) << tytul;
    EXPECT_EQ(tytul.back(), ')');

    const std::string brak = katalog.File("none.osc");
    EXPECT_FALSE(czytnik.OtworzPlik(brak));
    EXPECT_EQ(Komunikaty(), std::vector<std::string>{"806 " + brak + "\nNo such file or directory"});
    EXPECT_EQ(czytnik.PobierzStrukture(), s) << "an earlier open's structure stays";
}

// ---- damaged files end in the file error, never in a crash

TEST_F(OdczytOsc, EveryCutOfAHeaderIsAReadErrorShownAs1550_2Alone) {
    std::vector<Bytes> naglowki = {NaglowekZorvOscV2(14, 11), NaglowekZorvOscV2(2, 11), NaglowekZ200Osc(15, 1),
                                   NaglowekZ200Osc(11, 1), NaglowekZ200Osc(10)};
    for (const Bytes& pelny : naglowki) {
        for (size_t dlugosc :
             {size_t{0}, size_t{1}, size_t{5}, size_t{11}, size_t{12}, size_t{14}, size_t{100}, pelny.size() - 1}) {
            if (dlugosc >= pelny.size()) continue;
            SCOPED_TRACE(::testing::Message() << pelny.size() << " cut to " << dlugosc);
            dialog.Presenter().shown.clear();
            wyjatki.pokazane.clear();
            EXPECT_FALSE(czytnik.OtworzPlik(Zapisz("cut.osc", Bytes(pelny.begin(), pelny.begin() + dlugosc))));
            EXPECT_EQ(czytnik.PobierzStrukture(), nullptr);
            EXPECT_EQ(Komunikaty(), std::vector<std::string>{"1550_2"});
            // The reader's own message alone: the raw stream text is no box of its own.
            EXPECT_TRUE(wyjatki.pokazane.empty());
        }
    }
}

// A large file that is no recording is refused by its head, not read whole first: one of
// hundreds of gigabytes (sparse, zeros) could not be read into memory at all.
TEST_F(OdczytOsc, ALargeFileIsJudgedByItsHeadFirst) {
    const std::string sciezka = katalog.File("zeros.osc");
    {
        std::ofstream(sciezka).put('\0');
    }
    ASSERT_EQ(::truncate(sciezka.c_str(), int64_t{256} << 30), 0);
    EXPECT_FALSE(czytnik.OtworzPlik(sciezka));
    EXPECT_EQ(czytnik.PobierzStrukture(), nullptr);
    EXPECT_EQ(Komunikaty(), std::vector<std::string>{"1550_2"});
    EXPECT_TRUE(wyjatki.pokazane.empty());
}

// There but no regular file: not an oscilloscope file, told at once, never waited on; a path
// gone is the missing file's message; the structure of an earlier open stays either way.
TEST_F(OdczytOsc, WhatIsNoRegularFileIsRefusedAtOnce) {
    ASSERT_TRUE(czytnik.OtworzPlik(Zapisz("run1.osc", NaglowekZorvOscV2(14, 11))));
    TStrukturaPlikuOscyloskopu* s = czytnik.PobierzStrukture();
    for (const testsupport::SciezkaNiePliku& p : testsupport::SciezkiNiePlikow(katalog, ".osc")) {
        SCOPED_TRACE(p.przypadek);
        dialog.Presenter().shown.clear();
        bool otwarty = true;
        EXPECT_TRUE(testsupport::BezCzekania(p.sciezka, [&] { otwarty = czytnik.OtworzPlik(p.sciezka); }));
        EXPECT_FALSE(otwarty);
        EXPECT_EQ(Komunikaty(), std::vector<std::string>{p.rodzaj == testsupport::RodzajNiePliku::Brak
                                                             ? "806 " + p.sciezka + "\nNo such file or directory"
                                                             : "1550_2"});
        EXPECT_EQ(czytnik.PobierzStrukture(), s);
    }
    EXPECT_TRUE(wyjatki.pokazane.empty());
}

// A file nobody may read is told with its name and the system's reason (root reads it anyway).
TEST_F(OdczytOsc, AnUnreadableFileIsToldWithItsReason) {
    const std::string sciezka = Zapisz("locked.osc", NaglowekZorvOscV2(14, 11));
    ASSERT_EQ(::chmod(sciezka.c_str(), 0), 0);
    if (::access(sciezka.c_str(), R_OK) == 0) GTEST_SKIP() << "root reads a file of mode 000";
    EXPECT_FALSE(czytnik.OtworzPlik(sciezka));
    EXPECT_EQ(Komunikaty(), std::vector<std::string>{"806 " + sciezka + "\nPermission denied"});
}

TEST_F(OdczytOsc, GarbledBytesEndInAnAnswerNotACrash) {
    std::mt19937 los(39);
    for (int proba = 0; proba < 60; ++proba) {
        Bytes bajty = proba % 2 ? NaglowekZorvOscV2(static_cast<uint16_t>(los() % 16), 11) : NaglowekZ200Osc(15, 1);
        bajty.resize(los() % (bajty.size() + 400));
        for (int i = 0; i < 8 && !bajty.empty(); ++i) bajty[los() % bajty.size()] = static_cast<unsigned char>(los());
        if (czytnik.OtworzPlik(Zapisz("g.osc", bajty))) {
            EXPECT_NE(czytnik.PobierzStrukture(), nullptr);
        }
    }
}

}  // namespace

// ---- a file read in place gives what reading it record by record gives

namespace {

// The channels of a structure read record by record from the stream, as a reference.
template <class Struktura>
void CzytajRekordami(Struktura& s, const Bytes& plik) {
    TSerializacjaDanych strumien;
    strumien.WriteBuffer(plik.data(), static_cast<int>(plik.size()));
    strumien.SetPosition(0);
    s.CzytajNaglowek(strumien);
    while (s.CzytajRekord(strumien)) {
    }
}

void PorownajKanaly(TStrukturaPlikuOscyloskopu& odczyt, TStrukturaPlikuOscyloskopu& wzor) {
    ASSERT_EQ(odczyt.ParametryKanalow(), wzor.ParametryKanalow());
    ASSERT_EQ(odczyt.ParametryKanalowBajtow(), wzor.ParametryKanalowBajtow());
    for (int p : wzor.ParametryKanalow()) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(*odczyt.Kanal(p) == wzor.Kanal(p)->Wartosci());
        for (size_t i = 0; i < wzor.Kanal(p)->size(); ++i) EXPECT_EQ(odczyt.CzyPunkt(p, i), wzor.CzyPunkt(p, i)) << i;
    }
    for (int p : wzor.ParametryKanalowBajtow()) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(*odczyt.KanalBajtow(p) == wzor.KanalBajtow(p)->Wartosci());
    }
    EXPECT_EQ(odczyt.LiczbaProbek(), wzor.LiczbaProbek());
    EXPECT_EQ(odczyt.CzyDaneAdaptacji(), wzor.CzyDaneAdaptacji());
}

struct PrzypadekMiejsca {
    const char* nazwa;
    RodzinaOsc rodzina;
    int wersja;
};

class WMiejscu : public OdczytOsc, public ::testing::WithParamInterface<PrzypadekMiejsca> {};

}  // namespace

TEST_P(WMiejscu, EveryChannelAndEveryCutMatchesTheRecordByRecordReading) {
    const PrzypadekMiejsca& p = GetParam();
    const size_t rekord = RozmiarRekorduOsc(p.rodzina, p.wersja);
    std::mt19937 los(static_cast<unsigned>(p.wersja));
    Bytes pelny = Naglowek(p.rodzina, p.wersja);
    const size_t naglowek = pelny.size();
    for (size_t i = 0; i < 5 * rekord; ++i) pelny.push_back(static_cast<unsigned char>(los() % 3 == 0 ? 1 : los()));
    // No records, whole records, and a last record cut inside and between its parts.
    for (size_t ciecie : {size_t{0}, rekord, 3 * rekord, 4 * rekord + 1, 4 * rekord + 64, 4 * rekord + 65,
                          4 * rekord + 113, 4 * rekord + 114, 5 * rekord - 1, 5 * rekord}) {
        if (ciecie > 5 * rekord) continue;
        SCOPED_TRACE(ciecie);
        const Bytes plik(pelny.begin(), pelny.begin() + static_cast<std::ptrdiff_t>(naglowek + ciecie));
        TStrukturaPlikuOscyloskopu* s = Otworz(plik);
        ASSERT_NE(s, nullptr);
        if (p.rodzina == RodzinaOsc::Z200Osc) {
            TStrukturaPlikuOscyloskopu_v1_10 wzor;
            CzytajRekordami(wzor, plik);
            PorownajKanaly(*s, wzor);
        } else if (p.wersja == 14) {
            TStrukturaPlikuOscyloskopu_ZorvOscV2_v14 wzor;
            CzytajRekordami(wzor, plik);
            PorownajKanaly(*s, wzor);
        } else if (p.wersja == 6) {
            TStrukturaPlikuOscyloskopu_ZorvOscV2_v6 wzor;
            CzytajRekordami(wzor, plik);
            PorownajKanaly(*s, wzor);
        } else {
            TStrukturaPlikuOscyloskopu_ZorvOscV2_v2 wzor;
            CzytajRekordami(wzor, plik);
            PorownajKanaly(*s, wzor);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, WMiejscu,
                         ::testing::Values(PrzypadekMiejsca{"Z200_10", RodzinaOsc::Z200Osc, 10},
                                           PrzypadekMiejsca{"V2_2", RodzinaOsc::ZorvOscV2, 2},
                                           PrzypadekMiejsca{"V2_6", RodzinaOsc::ZorvOscV2, 6},
                                           PrzypadekMiejsca{"V2_14", RodzinaOsc::ZorvOscV2, 14}),
                         [](const auto& przypadek) { return std::string(przypadek.param.nazwa); });

TEST_F(OdczytOsc, AChannelReadInPlaceTakesItsOwnCopyOnceWrittenTo) {
    Bytes plik = NaglowekZorvOscV2(14, 11);
    for (int i = 0; i < 3; ++i) {
        Bytes r = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
        PoleLE(r, 1, static_cast<uint64_t>(1000 + i), 2);
        plik.insert(plik.end(), r.begin(), r.end());
    }
    TStrukturaPlikuOscyloskopu* s = Otworz(plik);
    ASSERT_NE(s, nullptr);
    TKanalNagrania& obroty = *s->Kanal(1030);
    ASSERT_NE(obroty.Wlasciciel(), nullptr) << "read in place";
    EXPECT_EQ(obroty.Krok(), 185u);
    obroty.push_back(1234.4);
    EXPECT_EQ(obroty.Wlasciciel(), nullptr);
    EXPECT_EQ(obroty, (std::vector<double>{1000, 1001, 1002, 1234}));
    EXPECT_EQ(s->Kanal(1050)->size(), 3u) << "the other channels still read the file";
    EXPECT_THROW(obroty.at(4), std::out_of_range);
}
