// Recorder files: recognition, the record length and count, playback through the model of the
// recorded generation, answer checks, unsupported files, copies and damaged files.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>

#include "ParametrTestowy.h"
#include "ScopeTestKit.h"
#include "core/AVirtualZorv.h"
#include "core/SerializacjaDanych.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/Zorv_v2.h"
#include "platform/Clock.h"
#include "platform/FileTime.h"
#include "scope/CzytnikPlikuRejestratora.h"
#include "scope/GuiOscyloskop.h"
#include "scope/StrukturaPlikuRejestratora.h"
#include "scope/WarunekSzukania.h"
#include "simulator/SimulatedControllerV2.h"
#include "support/PlikiOscyloskopu.h"
#include "support/SciezkiNiePlikow.h"

namespace {

using namespace testsupport;

// Factory row for generation 2: builds the playback model from the port and file name and ignores
// the flag. kTylkoDruga below is a factory table with that single row, so a reader given it can
// only play generation 2.
std::shared_ptr<TZorv_v2> Druga(std::shared_ptr<TVirtualZorvCommPort> port, std::string plik, bool) {
    return std::make_shared<TZorv_v2>(std::move(port), std::move(plik));
}
constexpr WierszFabrykiModeli kTylkoDruga[] = {{2, &Druga}};

// A frame of L bytes carrying its length in bytes 1 and 2 and nothing a packet would accept.
Bytes RamkaDlugosci(size_t dlugosc) {
    // Every byte starts as 0x11, and then the length is written big-endian into bytes 1 and 2. For
    // 339, byte 1 is 1 and byte 2 is 83, since 339 = 256 + 83.
    Bytes ramka(dlugosc, 0x11);
    ramka[1] = static_cast<unsigned char>(dlugosc >> 8);
    ramka[2] = static_cast<unsigned char>(dlugosc);
    return ramka;
}

// Assumes the model has scalar parameter numer; Skalar's result is dereferenced unchecked.
double Wartosc(TZorv_v2& model, int numer) { return model.Skalar(numer)->GetValue(); }

class Rejestrator : public ::testing::Test, protected scopetest::ZestawPlikow {
protected:
    // Live frames of a simulated generation-2 controller at these engine speeds (hundreds).
    std::vector<Bytes> Ramki(std::initializer_list<int> obroty) {
        // Each frame is a snapshot of the simulated live data at the moment it is built, so frames
        // differ only in the speed bytes set here.
        std::vector<Bytes> ramki;
        for (int setki : obroty) {
            // Byte 38 holds the speed in hundreds and byte 39 is cleared; the playback test shows
            // 25 coming back as 2500 at parameter 1030.
            sterownik.LiveData()[38] = static_cast<unsigned char>(setki);
            sterownik.LiveData()[39] = 0;
            ramki.push_back(RamkaDanychBiezacych(sterownik));
        }
        return ramki;
    }
    // Writes the bytes to a file, opens it, keeps OtworzPlik's answer in otwarty and returns the
    // structure, which is null when the file is refused.
    TStrukturaPlikuRejestratora_v1_0* Otworz(const Bytes& bajty, const std::string& nazwa = "rec.osc") {
        otwarty = czytnik.OtworzPlik(Zapisz(nazwa, bajty));
        return czytnik.PobierzStrukture();
    }

    platform::ManualClock clock;
    SimulatedControllerV2 sterownik;
    TCzytnikPlikuRejestratora czytnik{{"www.example.test", "ZR-200"}};
    bool otwarty = false;
};

TEST_F(Rejestrator, AGenerationTwoRecordingDrivesItsPlaybackModel) {
    // Bytes 40 and 41 carry gas pressure in hundredths, big-endian: 0x00, 123 reads back as 1.23
    // at parameter 1050.
    sterownik.LiveData()[40] = 0x00;
    sterownik.LiveData()[41] = 123;  // gas pressure 1.23
    const std::vector<Bytes> ramki = Ramki({25, 30, 8});
    // A live frame of this model is 73 bytes, and that is the record length the structure must
    // report.
    ASSERT_EQ(ramki[0].size(), 73u);
    TStrukturaPlikuRejestratora_v1_0* s = Otworz(PlikRejestratora(IdentyfikacjaRejestratora(2, 5), ramki));
    ASSERT_TRUE(otwarty);
    ASSERT_NE(s, nullptr) << ::testing::PrintToString(Komunikaty());
    EXPECT_TRUE(Komunikaty().empty());
    EXPECT_EQ(s->PobierzDlugoscRekordu(), 73);
    EXPECT_EQ(s->PobierzLiczbeRekordow(), 3);
    EXPECT_EQ(s->PobierzBajtyNaglowka(), (Bytes{1, 2, 3, 4, 5, 6}));
    const std::string tytul = s->PobierzTytul();
    // The title starts with the quoted file name and ends with the firmware taken from
    // IdentyfikacjaRejestratora(2, 5).
    EXPECT_EQ(tytul.rfind("Recorder  \"rec.osc\"  ", 0), 0u) << tytul;
    EXPECT_EQ(tytul.substr(tytul.size() - 13), " firmware 2.5") << tytul;

    std::shared_ptr<TZorv_v2> model = s->PobierzModelOdtwarzania();
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->IsConnected());
    // Records are read out of order (1, 0, 2) to show that each read loads its own record into the
    // model, whatever was read before.
    for (int i : {1, 0, 2}) {
        ASSERT_TRUE(s->CzytajRekordNr(i));
        EXPECT_EQ(Wartosc(*model, 1030), (std::vector<double>{2500, 3000, 800})[static_cast<size_t>(i)]);
    }
    EXPECT_DOUBLE_EQ(Wartosc(*model, 1050), 1.23);
    EXPECT_FALSE(s->CzySprawdzanieWylaczone()) << "good frames pass the check";
    // Index 3 equals the record count and -1 lies below zero; both are refused.
    EXPECT_FALSE(s->CzytajRekordNr(3));
    EXPECT_FALSE(s->CzytajRekordNr(-1));
}

TEST_F(Rejestrator, LaterGenerationsGetTheirOwnPlaybackModelWithTheAdaptationSwitchesOn) {
    // Covers every generation from 2 to 11; generations 1 and 12 are refused in the parameterised
    // cases below.
    for (int generacja = 2; generacja <= 11; ++generacja) {
        SCOPED_TRACE(generacja);
        TStrukturaPlikuRejestratora_v1_0* s = Otworz(PlikRejestratora(IdentyfikacjaRejestratora(generacja, 0), {}));
        ASSERT_NE(s, nullptr);
        std::shared_ptr<TZorv_v2> model = s->PobierzModelOdtwarzania();
        // Parameter 1 of the playback model holds the generation it was built for.
        EXPECT_EQ(Wartosc(*model, 1), generacja) << "the model of the recorded generation";
        for (int numer : {720, 1232}) {
            TAVirtualZorvScalarParam* p = nullptr;
            // Parameters 720 and 1232 are checked only when the model has them; where present they
            // must read 1.0.
            if (model->GetScalarParam(numer, &p)) {
                EXPECT_EQ(p->GetValue(), 1.0) << numer;
            }
        }
        EXPECT_EQ(s->PobierzLiczbeRekordow(), 0) << "no record bytes, no records";
        EXPECT_FALSE(s->CzytajRekordNr(0));
    }
}

TEST_F(Rejestrator, RecordLengthComesFromTheFirstRecordAndOnlyWholeRecordsCount) {
    // Two whole records of 339 bytes, made from RamkaDlugosci, which carries no live-data frame.
    Bytes plik = PlikRejestratora(IdentyfikacjaRejestratora(2, 0), {RamkaDlugosci(339), RamkaDlugosci(339)});
    const Bytes pol = RamkaDlugosci(339);
    // 169 bytes is half of 339, rounded down.
    plik.insert(plik.end(), pol.begin(), pol.begin() + 169);  // half a record: 41 + 2.5 L in all
    // 41 header bytes + 2 × 339 + 169 = 888, and 339 * 5 / 2 gives the same 847 record bytes in
    // integer arithmetic.
    ASSERT_EQ(plik.size(), 41u + 339 * 5 / 2);
    TStrukturaPlikuRejestratora_v1_0* s = Otworz(plik);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->PobierzDlugoscRekordu(), 339);
    // The trailing 169 bytes are not a record, so the count stays at 2 and reading index 2 fails.
    EXPECT_EQ(s->PobierzLiczbeRekordow(), 2);
    EXPECT_TRUE(s->CzytajRekordNr(1));
    // These frames are not live frames of the model, so reading one turns the checks off.
    EXPECT_TRUE(s->CzySprawdzanieWylaczone()) << "not a live-data frame of this model";
    EXPECT_FALSE(s->CzytajRekordNr(2));
}

TEST_F(Rejestrator, ARecordLengthBelowFiveMeansNoRecords) {
    for (size_t dlugosc : {0u, 1u, 4u}) {
        SCOPED_TRACE(dlugosc);
        // An 8-byte frame whose length bytes are then overwritten with 0, 1 or 4. The file holds
        // 16 record bytes, yet a length below 5 yields zero records.
        Bytes ramka = RamkaDlugosci(8);
        ramka[1] = 0;
        ramka[2] = static_cast<unsigned char>(dlugosc);
        TStrukturaPlikuRejestratora_v1_0* s = Otworz(PlikRejestratora(IdentyfikacjaRejestratora(2, 0), {ramka, ramka}));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->PobierzLiczbeRekordow(), 0);
        EXPECT_FALSE(s->CzytajRekordNr(0));
    }
    // Two bytes after the identification: too few for a length.
    TStrukturaPlikuRejestratora_v1_0* s = Otworz(PlikRejestratora(IdentyfikacjaRejestratora(2, 0), {{0xF0, 0x00}}));
    // Only two record bytes: a length needs bytes 1 and 2, which means at least three.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->PobierzLiczbeRekordow(), 0);
}

TEST_F(Rejestrator, AfterABadChecksumReadingGoesOnWithoutChecks) {
    std::vector<Bytes> ramki = Ramki({10, 20, 30});
    // Corrupts the final byte of the second frame, the byte the checksum test looks at.
    ramki[1].back() ^= 0xFF;
    TStrukturaPlikuRejestratora_v1_0* s = Otworz(PlikRejestratora(IdentyfikacjaRejestratora(2, 0), ramki));
    ASSERT_NE(s, nullptr);
    std::shared_ptr<TZorv_v2> model = s->PobierzModelOdtwarzania();
    ASSERT_TRUE(s->CzytajRekordNr(0));
    // A good first frame leaves the checks on.
    EXPECT_FALSE(s->CzySprawdzanieWylaczone());
    ASSERT_TRUE(s->CzytajRekordNr(1));
    // After the bad frame the checks stay off for the rest of the reading.
    EXPECT_TRUE(s->CzySprawdzanieWylaczone());
    EXPECT_EQ(Wartosc(*model, 1030), 2000) << "the frame is used all the same";
    ASSERT_TRUE(s->CzytajRekordNr(2));
    EXPECT_EQ(Wartosc(*model, 1030), 3000);
}

// ---- what is not played back

struct PrzypadekWersji {
    // nazwa names the test case, major and minor are the version bytes given to PlikRejestratora,
    // and komunikaty are the messages expected.
    const char* nazwa;
    unsigned char major, minor;
    int generacja;
    std::vector<std::string> komunikaty;
};

// Cases: major 2, minor 1, generation 12 and generation 1 give the 581 message with the reader's
// first string; major 0 gives the 582 message with its second string.
class NieobslugiwanyRejestrator : public Rejestrator, public ::testing::WithParamInterface<PrzypadekWersji> {};

TEST_P(NieobslugiwanyRejestrator, IsToldAndHandledWithoutAStructure) {
    const PrzypadekWersji& p = GetParam();
    TStrukturaPlikuRejestratora_v1_0* s =
        Otworz(PlikRejestratora(IdentyfikacjaRejestratora(p.generacja, 0), Ramki({10}), p.major, p.minor));
    // OtworzPlik answers true because the file is recognised as a recorder file, even though no
    // structure is built.
    EXPECT_TRUE(otwarty) << "a recorder file: the oscilloscope reader is not tried";
    EXPECT_EQ(s, nullptr);
    EXPECT_EQ(Komunikaty(), p.komunikaty);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(, NieobslugiwanyRejestrator, ::testing::Values(
    PrzypadekWersji{"Major2", 2, 0, 2, {"581 www.example.test"}},
    PrzypadekWersji{"Minor1", 1, 1, 2, {"581 www.example.test"}},
    PrzypadekWersji{"Major0", 0, 3, 2, {"582 ZR-200"}},
    PrzypadekWersji{"GenerationAboveTheNewest", 1, 0, 12, {"581 www.example.test"}},
    PrzypadekWersji{"GenerationWithoutModel", 1, 0, 1, {"581 www.example.test"}}),
    [](const auto& przypadek) { return std::string(przypadek.param.nazwa); });
// clang-format on

TEST_F(Rejestrator, AGenerationTheFactoryHasNoRowForIsUnsupported) {
    // A reader whose factory table has only generation 2, with an empty second string.
    TCzytnikPlikuRejestratora tylkoDruga({"www.example.test", ""}, kTylkoDruga);
    EXPECT_TRUE(
        tylkoDruga.OtworzPlik(Zapisz("g5.osc", PlikRejestratora(IdentyfikacjaRejestratora(5, 0), Ramki({10})))));
    EXPECT_EQ(tylkoDruga.PobierzStrukture(), nullptr);
    EXPECT_EQ(Komunikaty(), std::vector<std::string>{"581 www.example.test"});
    // The same reader still opens a generation-2 file after a refusal, so the refusal leaves no
    // state behind.
    EXPECT_TRUE(
        tylkoDruga.OtworzPlik(Zapisz("g2.osc", PlikRejestratora(IdentyfikacjaRejestratora(2, 0), Ramki({10})))));
    EXPECT_NE(tylkoDruga.PobierzStrukture(), nullptr);
}

TEST_F(Rejestrator, OtherFilesAreNotRecorderFilesAndSaySoSilently) {
    const std::string marker = "Plik rejestratora";
    // Inputs: an empty file, four bytes of the marker, the marker minus its last character, an
    // oscilloscope header and 40 'P' bytes.
    for (const Bytes& bajty : {Bytes{}, Bytes{'P', 'l', 'i', 'k'}, Bytes(marker.begin(), marker.end() - 1),
                               NaglowekZorvOscV2(14, 11), Bytes(40, 'P')}) {
        EXPECT_FALSE(czytnik.OtworzPlik(Zapisz("other.osc", bajty)));
        EXPECT_EQ(czytnik.PobierzStrukture(), nullptr);
    }
    // A path with no file is also refused quietly.
    EXPECT_FALSE(czytnik.OtworzPlik(katalog.File("missing.osc")));
    EXPECT_TRUE(Komunikaty().empty());
    // Neither messages nor shown exceptions may appear for any of these.
    EXPECT_TRUE(wyjatki.pokazane.empty());
}

// A header cut short is refused, not a crash, and shows no box of the raw stream text: the hub
// goes on to the oscilloscope reader, whose message tells the user.
TEST_F(Rejestrator, EveryCutOfTheHeaderIsRefusedWithoutARawMessage) {
    const Bytes pelny = PlikRejestratora(IdentyfikacjaRejestratora(2, 0), {});
    // A complete header with no records is 41 bytes; every cut from 17 to 40 bytes is tried.
    ASSERT_EQ(pelny.size(), 41u);
    for (size_t dlugosc = 17; dlugosc < pelny.size(); ++dlugosc) {
        SCOPED_TRACE(dlugosc);
        // Both lists are cleared on each pass so that every cut is judged on its own.
        wyjatki.pokazane.clear();
        dialog.Presenter().shown.clear();
        EXPECT_FALSE(czytnik.OtworzPlik(Zapisz("cut.osc", Bytes(pelny.begin(), pelny.begin() + dlugosc))));
        EXPECT_EQ(czytnik.PobierzStrukture(), nullptr);
        EXPECT_TRUE(wyjatki.pokazane.empty());
        EXPECT_TRUE(Komunikaty().empty());
    }
}

TEST_F(Rejestrator, GarbledBytesAfterTheMarkerEndInAnAnswerNotACrash) {
    // A fixed seed keeps the garbled files the same on every run.
    std::mt19937 los(112);
    const std::vector<Bytes> ramki = Ramki({10, 20});
    for (int proba = 0; proba < 40; ++proba) {
        // Generations 0 to 12, so unsupported and model-less ones are garbled too.
        Bytes bajty = PlikRejestratora(IdentyfikacjaRejestratora(static_cast<int>(los() % 13), 0), ramki);
        // Six random bytes are overwritten at offsets from 17 on; the first 17 bytes stay intact.
        for (int i = 0; i < 6; ++i) bajty[17 + los() % (bajty.size() - 17)] = static_cast<unsigned char>(los());
        // Truncates to a length from 17 up to the full size: 17 + los() % (size - 16).
        bajty.resize(17 + los() % (bajty.size() - 16));
        if (czytnik.OtworzPlik(Zapisz("g.osc", bajty)) && czytnik.PobierzStrukture()) {
            TStrukturaPlikuRejestratora_v1_0* s = czytnik.PobierzStrukture();
            // Reads every index up to and including the count, one past the end. Only the absence
            // of a crash is checked.
            for (int i = 0; i <= s->PobierzLiczbeRekordow(); ++i) s->CzytajRekordNr(i);
        }
    }
}

// ---- the open file

TEST_F(Rejestrator, ACopyHasTheSameBytesAndModificationTime) {
    const Bytes bajty = PlikRejestratora(IdentyfikacjaRejestratora(2, 0), Ramki({10, 20}));
    const std::string oryginal = Zapisz("rec.osc", bajty);
    // Access and modification times are both set to one fixed instant, so the copy's time can be
    // compared exactly.
    const struct timespec czasy[2] = {{1457791531, 0}, {1457791531, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, oryginal.c_str(), czasy, 0), 0);
    ASSERT_TRUE(czytnik.OtworzPlik(oryginal));
    TStrukturaPlikuRejestratora_v1_0* s = czytnik.PobierzStrukture();
    // Reads a record before copying, so the copy is made while the file is being read.
    ASSERT_TRUE(s->CzytajRekordNr(1));
    const std::string kopia = katalog.File("copy.osc");
    ASSERT_TRUE(s->ZapiszKopie(kopia));
    EXPECT_EQ(ReadFileBytes(kopia), bajty);
    platform::TDateTime a, b;
    ASSERT_TRUE(platform::FileModificationTime(oryginal, a));
    ASSERT_TRUE(platform::FileModificationTime(kopia, b));
    EXPECT_EQ(a, b);
    EXPECT_TRUE(s->CzytajRekordNr(0)) << "the file is still read after the copy";

    const std::string tylkoDoOdczytu = Zapisz("ro.osc", {1});
    // The copy target is made read-only, so ZapiszKopie must fail to overwrite it.
    ASSERT_EQ(::chmod(tylkoDoOdczytu.c_str(), 0444), 0);
    EXPECT_FALSE(s->ZapiszKopie(tylkoDoOdczytu));

    czytnik.ZamknijPlik();
    // Once the reader closes the file, both reading and copying fail.
    EXPECT_FALSE(s->CzytajRekordNr(0)) << "closed: nothing to read";
    EXPECT_FALSE(s->ZapiszKopie(katalog.File("after.osc")));
}

// Counts the seeks a structure makes.
class LiczacyPlik : public TSerializacjaDanychNaPliku {
public:
    // Both ways of moving the file position are counted before being passed on to the base class.
    void SetPosition(uint32_t pozycja) override {
        ++skoki;
        TSerializacjaDanychNaPliku::SetPosition(pozycja);
    }
    void Seek(int64_t pozycja) override {
        ++skoki;
        TSerializacjaDanychNaPliku::Seek(pozycja);
    }
    int skoki = 0;
};

TEST_F(Rejestrator, ReadingInOrderDoesNotSeekAndOutOfOrderDoes) {
    const std::string sciezka =
        Zapisz("rec.osc", PlikRejestratora(IdentyfikacjaRejestratora(2, 0), Ramki({1, 2, 3, 4})));
    auto plik = std::make_shared<LiczacyPlik>();
    ASSERT_TRUE(plik->LoadFromFile(sciezka));
    // The header is read starting 19 bytes into the file, where CzytajNaglowek expects it.
    plik->Skip(19);
    TStrukturaPlikuRejestratora_v1_0 s;
    s.CzytajNaglowek(plik);
    ASSERT_EQ(s.PobierzLiczbeRekordow(), 4);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(s.CzytajRekordNr(i));
    // Reading records 0 to 3 in order continues from where the previous read ended and never moves
    // the position.
    EXPECT_EQ(plik->skoki, 0);
    ASSERT_TRUE(s.CzytajRekordNr(2));
    ASSERT_TRUE(s.CzytajRekordNr(0));
    // Going from record 3 back to 2, and then from 2 to 0, costs one seek each, so two in all.
    EXPECT_EQ(plik->skoki, 2);
}

TEST_F(Rejestrator, TheOscilloscopeOperationsDoNotApply) {
    // A default-built structure with no file: the oscilloscope-file operations throw, fail or do
    // nothing.
    TStrukturaPlikuRejestratora_v1_0 s;
    TSerializacjaDanych strumien;
    EXPECT_THROW(s.Wczytaj(strumien), platform::Exception);
    EXPECT_THROW(s.Wyczysc(), platform::Exception);
    EXPECT_FALSE(s.ZapiszDoPliku(katalog.File("x.osc")));
    s.RozpocznijZapis();
    s.DodajRekord();
    EXPECT_EQ(s.PobierzLiczbeRekordow(), 0);
    EXPECT_EQ(s.PobierzModelOdtwarzania(), nullptr);
}

}  // namespace

namespace {

// There but no regular file, or gone: no recorder file, at once, without a word (the hub then
// asks the oscilloscope reader, whose message it is).
TEST_F(Rejestrator, WhatIsNoRegularFileIsNoRecorderFileAtOnce) {
    for (const SciezkaNiePliku& p : SciezkiNiePlikow(katalog, ".osc")) {
        SCOPED_TRACE(p.przypadek);
        // BezCzekania checks that opening returns without waiting on the path, whether it is a
        // directory, a pipe or something gone.
        EXPECT_TRUE(BezCzekania(p.sciezka, [&] { otwarty = czytnik.OtworzPlik(p.sciezka); }));
        EXPECT_FALSE(otwarty);
        EXPECT_EQ(czytnik.PobierzStrukture(), nullptr);
    }
    EXPECT_TRUE(Komunikaty().empty());
}

// A joined or copied recording may pass 4 GiB: its last record is read where it lies, not at
// its position cut to 32 bits, where another record's bytes are (here one of 3000 rpm): by the
// cursor, and by the search, which reads the channels straight from the records in long reads,
// seeking only when something else moved the file meanwhile. Records of
// 8 KiB (live frames padded, their length saying so) keep the count of the search small.
TEST_F(Rejestrator, ARecordPast4GiBIsReadWhereItLies) {
    constexpr size_t kDlugosc = 8192;
    auto rekord = [&](int setki) {
        Bytes r = Ramki({setki})[0];
        // Live frames are zero-padded to 8192 bytes. Their length bytes then read 0x20 and 0x00.
        r.resize(kDlugosc, 0);
        r[1] = static_cast<unsigned char>(kDlugosc >> 8);
        r[2] = static_cast<unsigned char>(kDlugosc & 0xFF);
        return r;
    };
    const Bytes plik = PlikRejestratora(IdentyfikacjaRejestratora(2, 0), {rekord(30)});
    const Bytes wolne = rekord(30);
    const Bytes ostatnia = rekord(8);
    const auto dlugosc = static_cast<int64_t>(kDlugosc);
    // Offset of the first record: the 41 header bytes, as the earlier test shows.
    const int64_t poczatek = static_cast<int64_t>(plik.size()) - dlugosc;
    constexpr int64_t k4GiB = int64_t{1} << 32;
    // Picks the record that starts between two and three records past 4 GiB. With a start of 41:
    // indeks = (2^32 + 24576 − 41) / 8192 = 524290, which puts pozycja at 2^32 + 16425.
    const int64_t indeks = (k4GiB + 3 * dlugosc - poczatek) / dlugosc;
    const int64_t pozycja = poczatek + indeks * dlugosc;
    ASSERT_GT(pozycja, k4GiB);
    const std::string sciezka = katalog.File("joined.osc");
    // The file is sized to end right after the last record.
    PlikRzadki(sciezka, plik, pozycja + dlugosc);
    auto wpisz = [&](int64_t gdzie, const Bytes& ramka) {
        std::FILE* f = std::fopen(sciezka.c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(fseeko(f, gdzie, SEEK_SET), 0);
        ASSERT_EQ(std::fwrite(ramka.data(), 1, ramka.size(), f), ramka.size());
        std::fclose(f);
    };
    // pozycja − 2^32 = 16425 = 41 + 2 × 8192, the start of record 2. A 3000 rpm record is put
    // there, so a position cut to 32 bits would show 3000 instead of 800.
    wpisz(pozycja - k4GiB, wolne);
    wpisz(pozycja, ostatnia);

    ASSERT_TRUE(czytnik.OtworzPlik(sciezka));
    TStrukturaPlikuRejestratora_v1_0* s = czytnik.PobierzStrukture();
    ASSERT_NE(s, nullptr);
    // 524290 + 1 records, counted with 64-bit positions.
    ASSERT_EQ(s->PobierzLiczbeRekordow(), indeks + 1);
    ASSERT_TRUE(s->CzytajRekordNr(static_cast<int>(indeks)));
    EXPECT_EQ(Wartosc(*s->PobierzModelOdtwarzania(), 1030), 800);
    ASSERT_TRUE(s->CzytajRekordNr(0));
    EXPECT_EQ(Wartosc(*s->PobierzModelOdtwarzania(), 1030), 3000) << "and back to the first";
    czytnik.ZamknijPlik();

    // The search for 800 rpm: met by the last record alone.
    TGuiOscyloskop hub;
    hub.SetVirtualZorv(std::make_shared<scopetest::Model>());
    ASSERT_TRUE(hub.OtworzPlik(sciezka)) << ::testing::PrintToString(Komunikaty());
    ASSERT_NE(hub.StrukturaRejestratora(), nullptr);
    EXPECT_TRUE(hub.StrukturaRejestratora()->CzyKanalyWprost({1030})) << "read straight from the records";
    auto warunek = std::make_shared<TWarunekSzukania>();
    warunek->WypelnijListy({true, true, true}, hub.Kanaly());
    const std::vector<int>& indeksy = warunek->IndeksyKanalow();
    // Finds the list entry whose channel is the K7 keeper, the rpm channel at parameter 1030.
    for (size_t i = 0; i < indeksy.size(); ++i)
        if (hub.Kanaly()[static_cast<size_t>(indeksy[i])] == &hub.Opiekun(EKanal::K7))
            warunek->WybierzKanal(static_cast<int>(i));
    ASSERT_EQ(warunek->Kanal(), &hub.Opiekun(EKanal::K7));
    const auto& relacje = warunek->Relacje();
    // Selects the index of the "=" relation in the offered list.
    warunek->WybierzRelacje(static_cast<int>(std::find(relacje.begin(), relacje.end(), "=") - relacje.begin()));
    warunek->wartosc = 800;
    const int ostatni = static_cast<int>(indeks);
    // Expects a single run covering only the last record, from ostatni up to ostatni + 1.
    const std::vector<TPrzebieg> tylkoOstatni{{ostatni, ostatni + 1}};
    EXPECT_EQ(ZnajdzPrzebiegi(hub, {warunek}, true), tylkoOstatni);
    // The walk reads on from where its last read ended; whatever reads the recording meanwhile
    // (here the progress's hearer reads the first record each time) leaves it to seek back to
    // its own place, past 4 GiB as well.
    TStrukturaPlikuRejestratora_v1_0* otwarta = hub.StrukturaRejestratora();
    // On every progress report the callback reads record 0 and moves the file, so the search has
    // to seek back past 4 GiB each time.
    EXPECT_EQ(ZnajdzPrzebiegi(hub, {warunek}, true, [otwarta](int) { otwarta->CzytajRekordNr(0); }), tylkoOstatni);
}

// More records than an index counts: no recorder writes that, and no record may be shown in
// another's place, so the file is refused (as a recorder file: the oscilloscope reader is not
// asked).
TEST_F(Rejestrator, MoreRecordsThanAnIndexCountsAreRefused) {
    const Bytes plik = PlikRejestratora(IdentyfikacjaRejestratora(2, 0), Ramki({30}));
    // Length of one live frame of this model, 73 bytes.
    const auto dlugosc = static_cast<int64_t>(Ramki({30})[0].size());
    const int64_t poczatek = static_cast<int64_t>(plik.size()) - dlugosc;
    for (const int64_t rekordy : {int64_t{INT32_MAX}, int64_t{INT32_MAX} + 1}) {
        SCOPED_TRACE(rekordy);
        dialog.Presenter().shown.clear();
        const std::string sciezka = katalog.File("huge.osc");
        // Makes the file exactly large enough to hold the given number of records.
        PlikRzadki(sciezka, plik, poczatek + rekordy * dlugosc);
        EXPECT_TRUE(czytnik.OtworzPlik(sciezka));
        // INT32_MAX records still fit an int index. One more is refused with message 1550_2, yet
        // OtworzPlik still answers true.
        const bool policzalne = rekordy <= INT32_MAX;
        EXPECT_EQ(czytnik.PobierzStrukture() != nullptr, policzalne);
        EXPECT_EQ(Komunikaty(), policzalne ? std::vector<std::string>{} : std::vector<std::string>{"1550_2"});
    }
}

}  // namespace
