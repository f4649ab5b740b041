// The recorder's command channel: the checksum, the request sectors, the mode by firmware
// version, the answer wait, CONFIG.DAT, the status report, time stamps and version texts.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "core/Buffer.h"
#include "platform/Clock.h"
#include "scope/KanalRejestratora.h"
#include "support/Hex.h"
#include "support/SciezkiNiePlikow.h"
#include "support/SymulowanyRejestrator.h"
#include "support/TempDir.h"

namespace {

using namespace testsupport;

// A channel over a settings folder of SYS.IN and SYS.OUT, a file as the block device.
class Kanal : public ::testing::Test {
protected:
    // SYS.IN and SYS.OUT start as 512 zero bytes, and an 8192-byte file stands in for the device.
    // UstawSciezkiPlikow gets the folder with a trailing slash. The channel is marked present,
    // since CONFIG.DAT is read only then.
    void SetUp() override {
        std::filesystem::create_directories(dir.File("Ustawienia"));
        WriteFileBytes(SysIn(), Bytes(512, 0));
        WriteFileBytes(SysOut(), Bytes(512, 0));
        WriteFileBytes(dir.File("sdb1"), Bytes(8192, 0));
        ASSERT_TRUE(kanal.UstawSciezkiPlikow(dir.File("Ustawienia/")));
        kanal.RejestratorObecny = true;
        kanal.UrzadzenieBlokowe = dir.File("sdb1");
    }
    std::string SysIn() const { return dir.File("Ustawienia/SYS.IN"); }
    std::string SysOut() const { return dir.File("Ustawienia/SYS.OUT"); }

    // The clock starts at 1000 ms, so elapsed times in the wait tests are measured from a non-zero
    // tick.
    platform::ManualClock clock{1000};
    TempDir dir;
    TKanalRejestratora kanal;
};

// The channel's CRC and the simulator's must give the same value over the nine ASCII digits.
// Otherwise the simulated answers would fail the channel's checks.
TEST(KanalCrc, TheCheckValueOfTheNineDigits) {
    TKanalRejestratora kanal;
    const std::string cyfry = "123456789";
    EXPECT_EQ(kanal.ObliczCrc(reinterpret_cast<const unsigned char*>(cyfry.data()), 9), 0x31C3);
    EXPECT_EQ(RecorderCrc(reinterpret_cast<const unsigned char*>(cyfry.data()), 9), 0x31C3);
}

// A request sector is 512 bytes: the command code at offset 0, the data after it, zeros up to 509
// and the CRC in bytes 510 and 511. 3F is 63, and 15 04 11 09 05 00 are 21, 4, 17, 9, 5, 0.
TEST(KanalCrc, RequestSectors) {
    struct Row {
        const char* name;
        unsigned char code;
        Bytes data;
        Bytes head;  // bytes from offset 0
        Bytes crc;   // bytes 510 and 511
    } rows[] = {
        {"version", 63, {}, Hex("3F"), Hex("52 57")},
        {"clock on 2017-04-21 09:05:00", 1, {21, 4, 17, 9, 5, 0}, Hex("01 15 04 11 09 05 00"), Hex("F8 59")},
    };
    TKanalRejestratora kanal;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Bytes s = kanal.SektorRozkazu(r.code, r.data);
        ASSERT_EQ(s.size(), 512u);
        EXPECT_EQ(Bytes(s.begin(), s.begin() + static_cast<long>(r.head.size())), r.head);
        EXPECT_EQ(Bytes(s.begin() + static_cast<long>(r.head.size()), s.begin() + 510),
                  Bytes(510 - r.head.size(), 0));
        EXPECT_EQ(Bytes(s.begin() + 510, s.end()), r.crc);
    }
}

// Major is compared before minor, so 41.255 stays file mode and 43.0 is raw. Commands 69 and 254
// are allowed only in raw mode; 1, 2, 63 and 70 are always allowed.
TEST(KanalTryb, RawModeFromFirmware42_19On) {
    struct Row {
        unsigned char major, minor;
        bool raw;
    } rows[] = {{42, 18, false}, {41, 255, false}, {42, 19, true}, {43, 0, true}, {7, 3, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.major) + "." + std::to_string(r.minor));
        TKanalRejestratora kanal;
        kanal.UstawTrybOdczytu(r.major, r.minor);
        EXPECT_EQ(kanal.TrybSurowy, r.raw);
        EXPECT_EQ(kanal.CzyRozkazDozwolony(69), r.raw);
        EXPECT_EQ(kanal.CzyRozkazDozwolony(254), r.raw);
        for (unsigned char always : {1, 2, 63, 70}) EXPECT_TRUE(kanal.CzyRozkazDozwolony(always));
    }
}

// SYS.IN is filled with a marker so that any write by a refused command would show.
TEST_F(Kanal, InFileModeStatusAndReleaseAreRefusedWithoutTouchingSysIn) {
    const Bytes znacznik(512, 0xEE);
    WriteFileBytes(SysIn(), znacznik);
    for (unsigned char kod : {69, 254}) {
        SCOPED_TRACE(int(kod));
        kanal.PominOdpowiedz = true;
        EXPECT_FALSE(kanal.WyslijRozkaz(kod, {}));
        EXPECT_EQ(ReadFileBytes(SysIn()), znacznik);
        EXPECT_FALSE(kanal.PominOdpowiedz) << "the one-shot flag cannot reach a later command";
    }
}

// The first byte of an answer is a status byte: 1 is done and 2 is failed. The CRC is checked only
// when reading, so "done with a bad CRC" sends but does not read. Even an answer already in place
// costs 10 to 20 ms, and all zeros waits the full second.
TEST_F(Kanal, TheAnswerWait) {
    struct Row {
        const char* name;
        Bytes answer;  // written to SYS.OUT before the command
        bool sent;
        bool read;
        uint32_t minWait, maxWait;  // ms
    } rows[] = {
        {"done", RecorderSector({1, 42, 19}), true, true, 10, 20},
        {"failed status ends the wait at once", RecorderSector({2}), false, false, 10, 20},
        {"done with a bad CRC", [] { Bytes s = RecorderSector({1, 42, 19}); s[510] ^= 1; return s; }(), true, false, 10, 20},
        {"no answer", Bytes(512, 0), false, false, 1000, 1010},
        {"short answer", Bytes{1, 42, 19}, true, false, 10, 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        WriteFileBytes(SysOut(), r.answer);
        const uint32_t start = platform::GetTickCount();
        EXPECT_EQ(kanal.WyslijRozkaz(63, {}), r.sent);
        const uint32_t czas = platform::GetTickCount() - start;
        EXPECT_GE(czas, r.minWait);
        EXPECT_LE(czas, r.maxWait);
        Bytes dane;
        EXPECT_EQ(kanal.CzytajOdpowiedz(dane), r.read);
        if (r.read) {
            // 509 bytes is 512 less the status byte and the two CRC bytes; dane[0] is the byte
            // right after the status byte.
            ASSERT_EQ(dane.size(), 509u);
            EXPECT_EQ(dane[0], 42);
            EXPECT_EQ(dane[1], 19);
        }
        // Whatever the answer, SYS.IN holds exactly the request sector.
        EXPECT_EQ(ReadFileBytes(SysIn()), kanal.SektorRozkazu(63, {}));
    }
}

TEST_F(Kanal, TheWaitSurvivesTheTickCounterWrapping) {
    // The clock is 256 ms before the 32-bit tick counter wraps. The one-second timeout must still
    // hold across the wrap, through unsigned differences.
    clock.Set(0xFFFFFF00u);
    WriteFileBytes(SysOut(), Bytes(512, 0));
    const uint32_t start = platform::GetTickCount();
    EXPECT_FALSE(kanal.WyslijRozkaz(63, {}));
    const uint32_t czas = platform::GetTickCount() - start;
    EXPECT_GE(czas, 1000u);
    EXPECT_LE(czas, 1010u);
}

// With PominOdpowiedz set there is no wait, and the flag is cleared after that single command.
TEST_F(Kanal, ACommandThatNeedsNoAnswerDoesNotWait) {
    kanal.PominOdpowiedz = true;
    const uint32_t start = platform::GetTickCount();
    EXPECT_TRUE(kanal.WyslijRozkaz(70, {}));
    EXPECT_LE(platform::GetTickCount() - start, 20u);
    EXPECT_FALSE(kanal.PominOdpowiedz);
}

// No time passes on the manual clock, the one-shot flag is cleared, and the channel does not
// create the file.
TEST_F(Kanal, AMissingSysInFailsAtOnceAndClearsTheOneShotFlag) {
    std::filesystem::remove(SysIn());
    kanal.PominOdpowiedz = true;
    const uint32_t start = platform::GetTickCount();
    EXPECT_FALSE(kanal.WyslijRozkaz(63, {}));
    EXPECT_EQ(platform::GetTickCount(), start);
    EXPECT_FALSE(kanal.PominOdpowiedz);
    EXPECT_FALSE(std::filesystem::exists(SysIn())) << "never created";
}

// The request goes over the start of the file as it is: a longer SYS.IN (what a drive may
// hold) keeps the rest, for the recorder reads only the first sector.
TEST_F(Kanal, ARequestOverwritesOnlyTheFirstSectorOfSysIn) {
    // A 2048-byte SYS.IN: a 512-byte first sector and a marked 1536-byte tail that must survive.
    const Bytes ogon(1536, 0xEE);
    Bytes plik(512, 0x55);
    plik.insert(plik.end(), ogon.begin(), ogon.end());
    WriteFileBytes(SysIn(), plik);
    kanal.PominOdpowiedz = true;
    EXPECT_TRUE(kanal.WyslijRozkaz(70, {}));
    const Bytes po = ReadFileBytes(SysIn());
    ASSERT_EQ(po.size(), plik.size()) << "not truncated";
    EXPECT_EQ(Bytes(po.begin(), po.begin() + 512), kanal.SektorRozkazu(70, {}));
    EXPECT_EQ(Bytes(po.begin() + 512, po.end()), ogon);
}

// In raw mode the answer is read from the device at the offset given in CONFIG.DAT (4096), not
// from SYS.OUT. SYS.OUT holds a failed status so any read of it would show.
TEST_F(Kanal, RawModeReadsTheDeviceAtThePublishedOffset) {
    WriteFileBytes(dir.File("Ustawienia/CONFIG.DAT"), RecorderConfig(4096));
    ASSERT_TRUE(kanal.CzytajKonfiguracje());
    kanal.UstawTrybOdczytu(42, 19);
    WriteFileBytes(SysOut(), RecorderSector({2}));  // the file view is not looked at
    Bytes urzadzenie(8192, 0);
    const Bytes odpowiedz = RecorderSector({1, 7, 9});
    std::copy(odpowiedz.begin(), odpowiedz.end(), urzadzenie.begin() + 4096);
    WriteFileBytes(dir.File("sdb1"), urzadzenie);
    EXPECT_TRUE(kanal.WyslijRozkaz(69, {}));
    Bytes dane;
    ASSERT_TRUE(kanal.CzytajOdpowiedz(dane));
    EXPECT_EQ(dane[0], 7);

    std::filesystem::remove(dir.File("sdb1"));
    // Once the device file is gone, the raw read fails.
    EXPECT_FALSE(kanal.CzytajOdpowiedz(dane)) << "an unreadable device is a failed read";
}

// The CRC covers the first 13 bytes and is stored low byte first in bytes 13 and 14. On any
// refusal the previous offset, 0x2000, is kept. An accepted offset must be non-negative, a
// multiple of 512 and within the device.
TEST_F(Kanal, ConfigDat) {
    const int32_t poprzednie = 0x2000;
    struct Row {
        const char* name;
        Bytes file;
        bool accepted;
        int32_t offset;
    } rows[] = {
        {"valid", Hex("00 55 AA AC AC 00 00 00 00 00 00 10 00 36 51"), true, 0x100000},
        {"fourteen bytes", Hex("00 55 AA AC AC 00 00 00 00 00 00 10 00 36"), false, poprzednie},
        {"bad CRC", Hex("00 55 AA AC AC 00 00 00 00 00 00 10 00 36 52"), false, poprzednie},
        {"wrong tag", [] { Bytes c = RecorderConfig(0x100000); c[4] = 0xAD; const uint16_t crc = RecorderCrc(c.data(), 13);
                           c[13] = crc & 0xFF; c[14] = crc >> 8; return c; }(), false, poprzednie},
        {"bytes after 14 ignored", [] { Bytes c = RecorderConfig(4096); c.push_back(0x99); return c; }(), true, 4096},
        {"negative offset", RecorderConfig(-512), false, poprzednie},
        {"offset off the sector grid", RecorderConfig(4100), false, poprzednie},
        {"offset past the device's end", RecorderConfig(0x200000), false, poprzednie},
        {"missing file", {}, false, poprzednie},
    };
    // The device is sized so that offset 0x100000 leaves exactly one sector and 0x200000 lies past
    // its end.
    WriteFileBytes(dir.File("sdb1"), Bytes(0x100000 + 512, 0));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        kanal.PrzesuniecieOdpowiedzi = poprzednie;
        const std::string plik = dir.File("Ustawienia/CONFIG.DAT");
        std::filesystem::remove(plik);
        if (!r.file.empty()) WriteFileBytes(plik, r.file);
        EXPECT_EQ(kanal.CzytajKonfiguracje(), r.accepted);
        EXPECT_EQ(kanal.PrzesuniecieOdpowiedzi, r.offset);
    }
}

// What a drive holds in place of CONFIG.DAT, SYS.OUT or SYS.IN that is no regular file is
// never waited on: the configuration is refused (the offset kept), a command fails; a
// configuration padded to 64 KB is one, a byte more is none.
TEST_F(Kanal, WhatIsNoRegularFileInTheSettingsFolderIsNotWaitedOn) {
    const int32_t poprzednie = 0x2000;
    WriteFileBytes(dir.File("sdb1"), Bytes(0x100000 + 512, 0));
    // The channel's own SYS.IN and SYS.OUT paths are saved so each case can put them back.
    const std::string sysIn = kanal.SciezkaSysIn, sysOut = kanal.SciezkaSysOut;
    for (const SciezkaNiePliku& p : SciezkiNiePlikow(dir, ".DAT")) {
        SCOPED_TRACE(p.przypadek);
        kanal.PrzesuniecieOdpowiedzi = poprzednie;
        kanal.SciezkaConfig = p.sciezka;
        bool wynik = true;
        EXPECT_TRUE(BezCzekania(p.sciezka, [&] { wynik = kanal.CzytajKonfiguracje(); }));
        EXPECT_FALSE(wynik);
        EXPECT_EQ(kanal.PrzesuniecieOdpowiedzi, poprzednie);

        kanal.SciezkaSysOut = p.sciezka;
        EXPECT_TRUE(BezCzekania(p.sciezka, [&] { wynik = kanal.WyslijRozkaz(63, {}); }));
        EXPECT_FALSE(wynik) << "no answer from it";
        kanal.SciezkaSysOut = sysOut;
        kanal.SciezkaSysIn = p.sciezka;
        EXPECT_TRUE(BezCzekania(p.sciezka, [&] { wynik = kanal.WyslijRozkaz(63, {}); }));
        EXPECT_FALSE(wynik) << "no request into it";
        kanal.SciezkaSysIn = sysIn;
    }
    kanal.SciezkaConfig = dir.File("Ustawienia/CONFIG.DAT");
    // PlikRzadki pads CONFIG.DAT to the given size. Exactly 64 KB is accepted, and one byte more
    // is refused with the offset kept.
    for (const long long nadmiar : {0LL, 1LL}) {
        SCOPED_TRACE(nadmiar);
        kanal.PrzesuniecieOdpowiedzi = poprzednie;
        PlikRzadki(kanal.SciezkaConfig, RecorderConfig(4096), 64 * 1024 + nadmiar);
        EXPECT_EQ(kanal.CzytajKonfiguracje(), nadmiar == 0);
        EXPECT_EQ(kanal.PrzesuniecieOdpowiedzi, nadmiar == 0 ? 4096 : poprzednie);
    }
}

// Swapped for a FIFO once judged, when it is the one path a case names.
std::string gPodmieniana;
// Set by the hook when it swaps the chosen path, to prove the open went through the judged
// opening.
bool gPodmieniona = false;
// Called for each judged path; it swaps only the path named by the current case and leaves the
// others alone.
void PodmienWybrana(const std::string& sciezka) {
    if (sciezka != gPodmieniana) return;
    PodmienNaFifo(sciezka);
    gPodmieniona = true;
}

// The request file and the volume are opened the platform's judged way: a FIFO swapped in
// between the judging and the opening is refused there at once.
TEST_F(Kanal, WhatIsSwappedInAfterTheJudgingIsNotWaitedOn) {
    struct Wiersz {
        const char* przypadek;
        std::string sciezka;
        std::function<bool()> wywolaj;
    } wiersze[] = {
        {"a request into SYS.IN", SysIn(), [&] { return kanal.WyslijRozkaz(63, {}); }},
        {"a raw answer from the volume", dir.File("sdb1"),
         [&] {
             std::vector<unsigned char> dane;
             kanal.TrybSurowy = true;
             return kanal.CzytajOdpowiedz(dane);
         }},
    };
    // The hook is given for this test's span; each row names which path to swap.
    PodmianaPrzedOtwarciem podmiana(&PodmienWybrana);
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.przypadek);
        gPodmieniana = w.sciezka;
        gPodmieniona = false;
        bool wynik = true;
        EXPECT_TRUE(BezCzekania(w.sciezka, [&] { wynik = w.wywolaj(); }));
        EXPECT_FALSE(wynik);
        EXPECT_TRUE(gPodmieniona) << "opened through the judged opening";
        // Removes the FIFO left in place of the row's path.
        std::filesystem::remove(w.sciezka);
    }
    // Clears the chosen path so the hook swaps nothing after the rows.
    gPodmieniana.clear();
}

// Without a present recorder, CONFIG.DAT is refused and the offset stays at its default of 0.
TEST_F(Kanal, ConfigDatIsReadOnlyWhileTheRecorderIsPresent) {
    WriteFileBytes(dir.File("Ustawienia/CONFIG.DAT"), RecorderConfig(4096));
    kanal.RejestratorObecny = false;
    EXPECT_FALSE(kanal.CzytajKonfiguracje());
    EXPECT_EQ(kanal.PrzesuniecieOdpowiedzi, 0);
}

// A report with code 0 gives false, code -1 overwritten with 0 and empty text. Text parts: the
// code, byte 1, bytes 2 and 3 low first (01 02 gives 513), then seconds from bytes 4 to 7 low
// first (0x462B253C, that is 1177232700, gives 2017-4-21 9:5:0).
TEST_F(Kanal, TheStatusReport) {
    SimulatedRecorder rejestrator(dir.File("Ustawienia/"), dir.File("sdb1"));
    ASSERT_TRUE(kanal.CzytajKonfiguracje());
    kanal.UstawTrybOdczytu(42, 19);
    struct Row {
        const char* name;
        Bytes report;
        bool result;
        int code;
        std::string text;
    } rows[] = {
        {"nothing to report", Hex("00 07 01 02 3C 25 2B 46"), false, 0, ""},
        {"report", Hex("05 07 01 02 3C 25 2B 46"), true, 5, "5/7/513/2017-4-21 9:5:0"},
        {"code 125", Hex("7D 00 00 00 00 00 00 00"), true, 125, "125/0/0/1980-1-1 0:0:0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        rejestrator.statusReport = r.report;
        int kod = -1;
        std::string tekst = "x";
        EXPECT_EQ(kanal.CzytajStatusRejestratora(kod, tekst), r.result);
        EXPECT_EQ(kod, r.code);
        EXPECT_EQ(tekst, r.text);
    }
    // Each read sent one status query 69.
    EXPECT_EQ(rejestrator.commands, (std::vector<int>{69, 69, 69}));
}

// Seconds are counted from 1980-01-01 00:00:00. 59 days reach 29 February because 1980 is a leap
// year, and 366 days reach 1981.
TEST(KanalCzas, TimeStampTexts) {
    struct Row {
        unsigned seconds;
        const char* text;
    } rows[] = {
        {0, "1980-1-1 0:0:0"},          {86400, "1980-1-2 0:0:0"},     {1177232700, "2017-4-21 9:5:0"},
        {59 * 86400, "1980-2-29 0:0:0"}, {366 * 86400 - 1, "1980-12-31 23:59:59"}, {366 * 86400, "1981-1-1 0:0:0"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.seconds);
        EXPECT_EQ(TKanalRejestratora::TekstCzasuRejestratora(r.seconds), r.text);
    }
}

// Every fourth year is a leap year, except centuries not divisible by 400: 2000 is one, 2100 is
// not.
TEST(KanalCzas, LeapYears) {
    struct Row {
        short year;
        bool leap;
    } rows[] = {{1980, true}, {2000, true}, {2100, false}, {2017, false}, {2024, true}};
    for (const Row& r : rows) EXPECT_EQ(TKanalRejestratora::CzyRokPrzestepny(r.year), r.leap) << r.year;
}

// The major number is written with a dot before its last digit (42 gives 4.2, 100 gives 10.0, 7
// gives .7), then a dot and the minor number.
TEST(KanalWersja, VersionTexts) {
    struct Row {
        unsigned char major, minor;
        const char* text;
    } rows[] = {{42, 18, "4.2.18"}, {100, 5, "10.0.5"}, {7, 3, ".7.3"}};
    for (const Row& r : rows) EXPECT_EQ(TKanalRejestratora::TekstWersji(r.major, r.minor), r.text);
}

}  // namespace
