// Recording into a version-14 structure and saving it: the header, the records with their
// rounding and range limits, skipped samples, saving and reading back.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "ScopeTestKit.h"
#include "core/ZorvBlad.h"
#include "platform/AtomicFile.h"
#include "scope/CzytnikPlikuOscyloskopu.h"
#include "scope/StrukturaPlikuOscyloskopu.h"
#include "scope/WersjaProgramu.h"

namespace {

using scopetest::Bytes;

// The header is 527 bytes: 13 bytes of tag and version, the 2-byte major version at 13, then the
// petrol map at 15 and the gas map at 271, each 256 bytes (15 + 256 + 256 = 527).
constexpr size_t kNaglowek = 527;
// Each record is 185 bytes, so record n starts at 527 + 185·n; the raw byte at offset 184 in the
// case table is its last byte.
constexpr size_t kRekord = 185;

// One sample: every channel gets the value its number gives, unless told otherwise.
void Probka(TStrukturaPlikuOscyloskopu& s, const std::map<int, double>& inne = {}, int bezKanalu = 0) {
    // A double channel gets its number modulo 100 (1030 gets 30) and a byte channel its number
    // modulo 200 (827 gets 27), unless overridden in inne; the channel equal to bezKanalu gets no
    // value, which leaves the sample incomplete.
    for (int p : s.ParametryKanalow())
        if (p != bezKanalu) s.Kanal(p)->push_back(inne.contains(p) ? inne.at(p) : p % 100);
    for (int p : s.ParametryKanalowBajtow())
        if (p != bezKanalu)
            s.KanalBajtow(p)->push_back(static_cast<unsigned char>(inne.contains(p) ? inne.at(p) : p % 200));
}

// Reads the whole stream from position 0 and then puts the position back, so records added after a
// check still land where they would have.
Bytes Bajty(TStrukturaPlikuOscyloskopu& s) {
    TSerializacjaDanych& strumien = s.Strumien();
    Bytes bajty(static_cast<size_t>(strumien.GetSize()));
    const int64_t pozycja = strumien.GetPosition();
    strumien.SetPosition(0);
    strumien.ReadBuffer(bajty.data(), static_cast<int>(bajty.size()));
    strumien.SetPosition(static_cast<uint32_t>(pozycja));
    return bajty;
}

// Assembles szerokosc bytes little-endian from offset: bytes 0E 00 give 14. b.at throws when the
// field runs past the end, so an offset that is too large fails the test.
uint64_t LE(const Bytes& b, size_t offset, int szerokosc) {
    uint64_t v = 0;
    for (int i = 0; i < szerokosc; ++i) v |= static_cast<uint64_t>(b.at(offset + static_cast<size_t>(i))) << (8 * i);
    return v;
}

// Each test gets a fresh version-14 structure and reader; katalog, Komunikaty(), wyjatki, dialog
// and Zapisz come from the test kit.
class ZapisOsc : public ::testing::Test, protected scopetest::ZestawPlikow {
protected:
    TStrukturaPlikuOscyloskopu_ZorvOscV2_v14 s;
    TCzytnikPlikuOscyloskopu czytnik;
};

// The maps are set after RozpocznijZapis, so the header written by the save, not the one written
// at the start, is what carries them.
TEST_F(ZapisOsc, ARecordingSavedRightAfterItsStartIsTheHeaderAloneWithBothMapSets) {
    s.RozpocznijZapis();
    s.MapaBenzynyX[40] = 12.3;
    s.MapaBenzynyY[40] = 40;
    s.MapaGazuX[200] = 25.5;
    s.MapaGazuY[200] = 200;
    const std::string sciezka = katalog.File("empty.osc");
    ASSERT_TRUE(czytnik.ZapiszPlik(s, sciezka));
    EXPECT_EQ(s.PobierzTytul(), sciezka);
    const Bytes plik = testsupport::ReadFileBytes(sciezka);
    ASSERT_EQ(plik.size(), kNaglowek);
    EXPECT_EQ(Bytes(plik.begin(), plik.begin() + 13), testsupport::Hex("09 5A 6F 72 76 4F 73 63 56 32 00 0E 00"))
        << "tag, version 14";
    // The 2 bytes right after the tag and version hold the writer's major version.
    EXPECT_EQ(LE(plik, 13, 2), static_cast<uint64_t>(ZORV_MAJOR_WERSJI)) << "the program's major version";

    ASSERT_TRUE(czytnik.OtworzPlik(sciezka));
    TStrukturaPlikuOscyloskopu* r = czytnik.PobierzStrukture();
    EXPECT_EQ(r->LiczbaProbek(), 0u);
    EXPECT_DOUBLE_EQ(r->MapaBenzynyX[40], 12.3);
    EXPECT_EQ(r->MapaBenzynyY[40], 40);
    EXPECT_DOUBLE_EQ(r->MapaGazuX[200], 25.5);
    EXPECT_EQ(r->MapaBenzynyX[0], 0.0);
    // Saving leaves the stream holding a fresh header but still recording, which is what lets a
    // second save hold only later samples.
    EXPECT_EQ(Bajty(s).size(), kNaglowek) << "after saving the stream starts again";
    EXPECT_TRUE(s.CzyZapisRozpoczety());
}

// The writer's major version is the first number of the program's file version; 11, the
// highest generation served, only when that text is no version.
TEST(WersjaProgramu, MajorVersionComesFromTheFileVersionAndFallsBackToEleven) {
    // Only a text with four dot-separated numbers yields its first number; "2.5", empty text or a
    // non-digit part all give 11.
    const struct {
        const char* wersja;
        int major;
    } rows[] = {
        {"2.5.1.0", 2}, {"0.1.0.0", 0}, {"12.0.3.4", 12}, {"2.5", 11}, {"", 11}, {"x.1.0.0", 11}, {"3.y.0.0", 11},
    };
    for (const auto& row : rows) EXPECT_EQ(MajorWersjiProgramu(row.wersja), row.major) << row.wersja;
    EXPECT_EQ(PobierzMajorWersjiProgramu(), ZORV_MAJOR_WERSJI);
}

TEST_F(ZapisOsc, EveryChannelRoundTripsAndTheSecondSaveHoldsOnlyTheLaterSamples) {
    s.RozpocznijZapis();
    Probka(s);
    s.DodajRekord();
    // These values exercise the scaled fields: 2500 engine speed, 1.23 stored in hundredths, and
    // negative values in signed fields.
    Probka(s, {{1030, 2500}, {1050, 1.23}, {806, -0.75}, {1111, -40}});
    s.DodajRekord();
    EXPECT_EQ(s.LiczbaProbek(), 0u) << "a record empties the pending values";
    // Two records after the header: 527 + 2·185 = 897 bytes.
    EXPECT_EQ(Bajty(s).size(), kNaglowek + 2 * kRekord);
    const std::string pierwszy = katalog.File("a.osc"), drugi = katalog.File("b.osc");
    ASSERT_TRUE(s.ZapiszDoPliku(pierwszy));
    Probka(s, {{1030, 800}});
    s.DodajRekord();
    // The first save reset the stream to its header, so this file holds only the sample with 800.
    ASSERT_TRUE(s.ZapiszDoPliku(drugi));

    ASSERT_TRUE(czytnik.OtworzPlik(pierwszy));
    TStrukturaPlikuOscyloskopu* r = czytnik.PobierzStrukture();
    ASSERT_EQ(r->LiczbaProbek(), 2u);
    EXPECT_EQ(r->ParametryKanalow(), s.ParametryKanalow());
    for (int p : r->ParametryKanalow()) EXPECT_NEAR(r->Kanal(p)->at(0), p % 100, 1e-9) << p;
    for (int p : r->ParametryKanalowBajtow()) EXPECT_EQ(r->KanalBajtow(p)->at(0), p % 200) << p;
    EXPECT_EQ(r->Kanal(1030)->at(1), 2500);
    EXPECT_NEAR(r->Kanal(1050)->at(1), 1.23, 1e-9);
    EXPECT_EQ(r->Kanal(806)->at(1), -0.75);
    EXPECT_EQ(r->Kanal(1111)->at(1), -40);

    ASSERT_TRUE(czytnik.OtworzPlik(drugi));
    ASSERT_EQ(czytnik.PobierzStrukture()->LiczbaProbek(), 1u);
    EXPECT_EQ(czytnik.PobierzStrukture()->Kanal(1030)->at(0), 800);
}

// ---- what a value stores

struct PrzypadekZapisu {
    const char* nazwa;
    int parametr;
    double wartosc;
    // Byte offset of the field within one record, counted from the record's start.
    size_t offset;
    int szerokosc;
    // Expected raw little-endian value of the field: for example -10 becomes 0xF6, 4.56 becomes 46
    // tenths (45.6 rounded up), and 70000 is held at 65535.
    uint64_t zapisane;
};

class ZapisWartosci : public ZapisOsc, public ::testing::WithParamInterface<PrzypadekZapisu> {};

TEST_P(ZapisWartosci, ValueIsStoredRoundedAndHeldToItsFieldsRange) {
    const PrzypadekZapisu& p = GetParam();
    s.RozpocznijZapis();
    // Only the channel under test differs from Probka's defaults; the rest of the record is not
    // checked.
    Probka(s, {{p.parametr, p.wartosc}});
    s.DodajRekord();
    const Bytes bajty = Bajty(s);
    ASSERT_EQ(bajty.size(), kNaglowek + kRekord);
    // The single record starts right after the 527-byte header, so the field is read at 527 +
    // offset.
    EXPECT_EQ(LE(bajty, kNaglowek + p.offset, p.szerokosc), p.zapisane);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(, ZapisWartosci, ::testing::Values(
    PrzypadekZapisu{"EngineSpeed", 1030, 2500, 1, 2, 2500},
    PrzypadekZapisu{"GasPressureInHundredths", 1050, 1.23, 3, 2, 123},
    PrzypadekZapisu{"PetrolTimeHalfRoundsUp", 1001, 4.56, 11, 2, 46},
    PrzypadekZapisu{"GasTimeInTenths", 1028, 4.04, 55, 4, 40},
    PrzypadekZapisu{"NegativeTemperatureAsSignedByte", 1111, -10, 59, 1, 0xF6},
    PrzypadekZapisu{"EngineLoadRounded", 719, 254.5, 64, 1, 255},
    PrzypadekZapisu{"ClosedLoopTruncated", 686, 1.9, 146, 1, 1},
    PrzypadekZapisu{"Float64AsItIs", 651, 3.25, 65, 8, std::bit_cast<uint64_t>(3.25)},
    PrzypadekZapisu{"FlagByteAsItIs", 680, 1, 113, 1, 1},
    PrzypadekZapisu{"RawByteAsItIs", 827, 200, 184, 1, 200},
    PrzypadekZapisu{"NegativePressureHeldAtZero", 1050, -1, 3, 2, 0},
    PrzypadekZapisu{"EngineSpeedHeldAtItsWidth", 1030, 70000, 1, 2, 65535},
    PrzypadekZapisu{"GasTimeHeldAtItsWidth", 1021, 1e12, 27, 4, 0xFFFFFFFF},
    PrzypadekZapisu{"ColdTemperatureHeldAtMinus128", 1110, -200, 60, 1, 0x80},
    PrzypadekZapisu{"HotTemperatureHeldAt127", 1110, 200, 60, 1, 0x7F},
    PrzypadekZapisu{"LoadHeldAtAByte", 719, 300, 64, 1, 255},
    PrzypadekZapisu{"ValveNotANumberIsZero", 1310, std::numeric_limits<double>::quiet_NaN(), 0, 1, 0}),
    [](const auto& przypadek) { return std::string(przypadek.param.nazwa); });
// clang-format on

TEST_F(ZapisOsc, MapPointsAreWrittenAtTheirYHeldToAByteLaterEntriesWinning) {
    s.MapaBenzynyX[3] = 12.3;
    s.MapaBenzynyY[3] = 40;
    s.MapaBenzynyX[5] = 30;   // beyond 25.5
    s.MapaBenzynyY[5] = 300;  // beyond the last position
    s.MapaGazuX[10] = 1.25;   // 12.5 rounds to even
    s.MapaGazuY[10] = 7.5;    // rounds to 8
    s.MapaGazuX[11] = 0.5;
    s.MapaGazuY[11] = 8;  // lands on 8 later and wins
    // Starting the recording writes the header from the map vectors, so the maps have to be filled
    // before this call.
    s.RozpocznijZapis();
    const Bytes b = Bajty(s);
    // Each map is 256 bytes indexed by rounded Y, and each byte holds X·10 rounded and held to
    // 0…255.
    const size_t benzyna = 15, gaz = 15 + 256;
    // X 12.3 at Y 40 stores 123 at position 40.
    EXPECT_EQ(b[benzyna + 40], 123);
    // Y 300 is held to position 255, and X 30 gives 300, which is held to 255.
    EXPECT_EQ(b[benzyna + 255], 255);
    EXPECT_EQ(b[benzyna + 0], 0) << "empty entries write 0 at position 0";
    // Entry 10 (Y 7.5) rounds to position 8, but entry 11 also lands on 8 and overwrites it with
    // 0.5·10 = 5.
    EXPECT_EQ(b[gaz + 8], 5);
}

TEST_F(ZapisOsc, MapVectorsOfAnotherSizeRefuseTheHeaderAndTheSave) {
    s.RozpocznijZapis();
    Probka(s);
    s.DodajRekord();
    // A map vector one entry short of 256 makes both the direct save and the reader's save fail.
    s.MapaGazuY.resize(255);
    // The structure's own save throws; the reader's ZapiszPlik turns the same failure into a
    // single 804 message naming the target file.
    EXPECT_THROW(s.ZapiszDoPliku(katalog.File("x.osc")), EZorvBlad);
    EXPECT_FALSE(czytnik.ZapiszPlik(s, katalog.File("x.osc")));
    EXPECT_EQ(Komunikaty(), std::vector<std::string>{"804 " + katalog.File("x.osc")});
    EXPECT_TRUE(wyjatki.pokazane.empty()) << "the reader's message alone";
    EXPECT_EQ(Bajty(s).size(), kNaglowek + kRekord) << "the recording is kept";
}

// ---- samples that are not whole

TEST_F(ZapisOsc, ASampleWithoutAValueInOneChannelIsSkippedAndTheRecordingKept) {
    s.RozpocznijZapis();
    // With no values pushed, DodajRekord writes nothing, not even an empty record.
    s.DodajRekord();
    EXPECT_EQ(Bajty(s).size(), kNaglowek) << "nothing pushed, nothing written";
    Probka(s);
    s.DodajRekord();
    // Both a missing double channel (1050) and a missing byte channel (827) cause the sample to be
    // dropped.
    for (int bez : {1050, 827}) {
        Probka(s, {}, bez);
        s.DodajRekord();
        EXPECT_EQ(Bajty(s).size(), kNaglowek + kRekord) << "skipped, the first record stays";
        EXPECT_EQ(s.LiczbaProbek(), 0u) << "the incomplete sample's values are gone";
    }
    Probka(s, {{1030, 1234}});
    s.DodajRekord();
    const Bytes b = Bajty(s);
    ASSERT_EQ(b.size(), kNaglowek + 2 * kRekord);
    // The next whole sample becomes the second record; its engine speed sits at offset 1.
    EXPECT_EQ(LE(b, kNaglowek + kRekord + 1, 2), 1234u) << "the next whole sample follows";
}

TEST_F(ZapisOsc, ARecordWithoutTheFirstChannelWritesNothing) {
    s.RozpocznijZapis();
    // Channel 1310 is the field at record offset 0; without it, ZapiszRekord returns false instead
    // of throwing.
    Probka(s, {}, 1310);
    EXPECT_FALSE(s.ZapiszRekord(s.Strumien(), 0));
    EXPECT_EQ(Bajty(s).size(), kNaglowek);
    s.Kanal(1310)->assign({1, 2});
    // Index 1 exists for 1310 but not for the other channels, so the record is incomplete partway
    // through and throws; nothing is appended either way.
    EXPECT_THROW(s.ZapiszRekord(s.Strumien(), 1), EZorvBlad) << "first channel there, another not";
    EXPECT_EQ(Bajty(s).size(), kNaglowek);
}

// ---- structures that do not write

TEST_F(ZapisOsc, OnlyVersion14Writes) {
    TStrukturaPlikuOscyloskopu_v1_15 z200;
    // A version 1.15 structure refuses to save, and through the reader this shows the same 804
    // message.
    EXPECT_FALSE(z200.ZapiszDoPliku(katalog.File("z.osc")));
    EXPECT_FALSE(czytnik.ZapiszPlik(z200, katalog.File("z.osc")));
    EXPECT_EQ(Komunikaty(), std::vector<std::string>{"804 " + katalog.File("z.osc")});

    TStrukturaPlikuOscyloskopu_ZorvOscV2_v2 v2;
    v2.RozpocznijZapis();
    // RozpocznijZapis on the v2 layout writes no header at all.
    EXPECT_EQ(v2.Strumien().GetSize(), 0) << "no header of another layout";
    EXPECT_FALSE(v2.ZapiszDoPliku(katalog.File("v2.osc")));
}

TEST_F(ZapisOsc, AReadOnlyTargetIsNotReplaced) {
    // The existing file has mode 0444, so replacing it must fail and its three bytes must survive.
    const std::string sciezka = Zapisz("ro.osc", {1, 2, 3});
    ASSERT_EQ(::chmod(sciezka.c_str(), 0444), 0);
    s.RozpocznijZapis();
    Probka(s);
    s.DodajRekord();
    EXPECT_FALSE(czytnik.ZapiszPlik(s, sciezka));
    // The reader's message adds the system's reason on a second line after the path.
    EXPECT_EQ(Komunikaty(), std::vector<std::string>{"804 " + sciezka + "\nPermission denied"});
    EXPECT_EQ(testsupport::ReadFileBytes(sciezka), (Bytes{1, 2, 3}));
    EXPECT_EQ(Bajty(s).size(), kNaglowek + kRekord) << "the recording is kept for another try";
}

// A disk that refuses the recording is one message: the recording's file and the system's
// reason, never the raw stream text as a box of its own, and no temporary file beside it.
ssize_t DyskPelny(int, const void*, size_t) {
    // Stands in for the writer's write call: every write fails with ENOSPC, as if the disk were
    // full.
    errno = ENOSPC;
    return -1;
}

TEST_F(ZapisOsc, ADiskThatRefusesTheRecordingIsOneMessageNamingItsFile) {
    struct Row {
        const char* nazwa;
        std::string plik;
        bool pelnyDysk;
        bool folderTylkoDoOdczytu;
        std::string powod;
    } rows[] = {
        {"full disk", katalog.File("full.osc"), true, false, "No space left on device"},
        {"missing folder", katalog.File("no/such/folder/run.osc"), false, false, "No such file or directory"},
        {"read-only folder", katalog.File("ro/run.osc"), false, true, "Permission denied"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nazwa);
        // The shown messages are cleared for each row, so each row checks only its own message.
        dialog.Presenter().shown.clear();
        if (row.folderTylkoDoOdczytu) {
            std::filesystem::create_directories(katalog.File("ro"));
            ::chmod(katalog.File("ro").c_str(), 0555);
            // If write access is still granted, as for root, the read-only row cannot fail and is
            // skipped.
            if (::access(katalog.File("ro").c_str(), W_OK) == 0) continue;  // root writes there anyway
        }
        s.RozpocznijZapis();
        Probka(s);
        s.DodajRekord();
        if (row.pelnyDysk) platform::AtomicFileWriter::SetWriteFunction(DyskPelny);
        const bool zapisany = czytnik.ZapiszPlik(s, row.plik);
        // The default write function is put back before any check, so later rows and tests write
        // normally.
        platform::AtomicFileWriter::SetWriteFunction(nullptr);
        EXPECT_FALSE(zapisany);
        EXPECT_EQ(Komunikaty(), std::vector<std::string>{"804 " + row.plik + "\n" + row.powod});
        EXPECT_TRUE(wyjatki.pokazane.empty());
        EXPECT_FALSE(std::filesystem::exists(row.plik));
        // A failed save must not leave a temporary ".tmp-" file in the folder.
        for (const auto& wpis : std::filesystem::directory_iterator(katalog.Path()))
            EXPECT_EQ(wpis.path().filename().string().find(".tmp-"), std::string::npos) << wpis.path();
    }
}

}  // namespace
