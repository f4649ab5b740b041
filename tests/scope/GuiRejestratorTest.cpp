// The recorder tab's logic under the manual clock on fake drives with a simulated recorder:
// detection and its settle delay, the commands once per change of presence, the status
// report, folder mode, and the firmware upload with its progress.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/SerializacjaDanych.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/MessageBox.h"
#include "scope/GuiRejestrator.h"
#include "support/RecordingDialog.h"
#include "support/SciezkiNiePlikow.h"
#include "support/ScopedLang.h"
#include "support/SymulowanyRejestrator.h"
#include "support/TempDir.h"

namespace {

using namespace testsupport;

// Fixed wall-clock source for the whole fixture: 2017-04-21 09:05:00, composed from separate date
// and time parts. The clock request is checked against these fields in the first test.
platform::TDateTime Kwiecien() {
    platform::TDateTime d, t;
    platform::TryEncodeDate(2017, 4, 21, d);
    platform::TryEncodeTime(9, 5, 0, 0, t);
    return platform::ComposeDateTime(d, t);
}

// Fixture for the recorder tab. It provides a manual clock starting at 5000 ms, fake drives inside
// a temporary folder, a recording message-box presenter and a three-entry language table. Members
// are built in declaration order, so the clock already exists when the drives and any tab are
// made.
class ZakladkaRejestratora : public ::testing::Test {
protected:
    // Pins "now" to Kwiecien so the date text and the clock request are predictable. TearDown
    // hands back a null source so later tests see the default again.
    void SetUp() override { platform::SetNowSource(&Kwiecien); }
    void TearDown() override { platform::SetNowSource(nullptr); }

    // Builds a tab over the fixture's label folder and mount table, and hooks both presence events
    // to counters. Tests can then check that each event fires exactly once per change.
    std::unique_ptr<TGuiRejestrator> Gui() {
        auto gui = std::make_unique<TGuiRejestrator>(TNapedyRejestratora({drives.LabelFolder(), drives.MountTable()}));
        gui->OnRejestratorObecny.Add(&obecny, &Licznik::Hit);
        gui->OnRejestratorNieobecny.Add(&nieobecny, &Licznik::Hit);
        return gui;
    }
    // Runs the clock until the recorder is found; the time it took, in ms.
    uint32_t DoWykrycia(TGuiRejestrator& gui, uint32_t limit = 15000) {
        // The loop steps the clock by 100 ms, so the result is a multiple of 100 and may overshoot
        // the real moment of detection by up to one step. The unsigned subtraction keeps the
        // elapsed time right even if the tick count wraps. If the limit runs out, the result is at
        // least the limit and RejestratorObecny is still false.
        const uint32_t start = platform::GetTickCount();
        while (!gui.RejestratorObecny && platform::GetTickCount() - start < limit) clock.Advance(100);
        return platform::GetTickCount() - start;
    }

    // Starts at 5000 ms rather than zero, so code that treats a zero tick as "never" cannot hide a
    // timing error.
    platform::ManualClock clock{5000};
    TempDir dir;
    FakeRecorderDrives drives{dir.Path()};
    ScopedRecordingDialog dialog;
    // Key 557 gets the status text in its %s, 567 gets the recording's name, and 558 is used as it
    // stands. The dialog texts checked later are built from these three entries.
    ScopedLang lang{{"557", "Report %s. Release?"}, {"558", "Memory full"}, {"567", "Delete %s?"}};
    // Counts event firings; one instance each for presence and absence.
    struct Licznik {
        int n = 0;
        void Hit() { ++n; }
    };
    Licznik obecny, nieobecny;
};

// Only the labelled sdb1 may be taken; the unlabelled sda1 is passed over.
TEST_F(ZakladkaRejestratora, ARecorderIsFoundAfterTheDriveListHasSettled) {
    drives.Add("sda1", "");
    drives.Add("sdb1", "ZORV-REJ");
    SimulatedRecorder rec(drives.SettingsFolder("sdb1"), drives.Device("sdb1"));
    auto gui = Gui();
    // Right after Pokaz nothing is present yet: the drive list has to settle first.
    gui->Pokaz();
    EXPECT_FALSE(gui->RejestratorObecny);
    const uint32_t czas = DoWykrycia(*gui);
    // Detection needs at least 10 s of quiet. The 11100 ms ceiling allows the loop's 100 ms step
    // plus one more tick.
    EXPECT_GE(czas, 10000u);
    EXPECT_LE(czas, 11100u);
    ASSERT_TRUE(gui->RejestratorObecny);
    EXPECT_EQ(gui->KatalogGlowny, drives.MountPoint("sdb1"));
    EXPECT_EQ(gui->KatalogDanych, drives.DataFolder("sdb1"));
    // The tab keeps the resolved path of the block device, so the expectation resolves the fake
    // device the same way.
    EXPECT_EQ(gui->UrzadzenieBlokowe, std::filesystem::canonical(drives.Device("sdb1")).string());
    EXPECT_EQ(gui->KluczStatusu(), "551_V2");
    EXPECT_EQ(gui->TekstFirmware, "4.2.19");
    EXPECT_EQ(gui->TekstDaty, platform::DateTimeToStr(Kwiecien()));
    // Raw mode is on because the simulated recorder reports firmware 4.2.19 by default. That is
    // the first version for which the channel turns raw mode on.
    EXPECT_TRUE(gui->TrybSurowy);
    EXPECT_TRUE(gui->AktualizacjaWlaczona);
    // Order matters: version (63), then the clock (1), then 2, then the status query (69). The
    // status query goes only because raw mode allows it; compare
    // FileModeFirmwareGetsNoStatusCommand.
    EXPECT_EQ(rec.commands, (std::vector<int>{63, 1, 2, 69}));
    // requests[1] is the clock request. Bytes 1 to 6, after the command code, carry day, month,
    // year modulo 100, hour, minute and second of Kwiecien: 21, 4, 17, 9, 5, 0.
    ASSERT_GE(rec.requests.size(), 2u);
    EXPECT_EQ(std::vector<unsigned char>(rec.requests[1].begin() + 1, rec.requests[1].begin() + 7),
              (std::vector<unsigned char>{21, 4, 17, 9, 5, 0}));
    // The presence event fired once, not once per tick.
    EXPECT_EQ(obecny.n, 1);
}

// sdb1 always carries the recorder label, with or without SYS.OUT; sdc1 has the label of the row.
// In the first row sdb1 is skipped for lacking SYS.OUT and sdc1 has the wrong label, so nothing is
// taken. In the second row sdc1 qualifies and is taken. In the third row sdb1 qualifies and sdc1
// is ignored.
TEST_F(ZakladkaRejestratora, WhichDriveIsTaken) {
    struct Row {
        const char* name;
        bool firstHasSysOut;
        const char* secondLabel;
        const char* taken;  // empty: none
    } rows[] = {
        {"a drive without SYS.OUT is not taken", false, "OTHER", ""},
        {"the next labelled drive with both files", false, "ZORV-REJ", "sdc1"},
        {"a drive of another label is not taken", true, "OTHER", "sdb1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempDir d;
        FakeRecorderDrives dr(d.Path());
        dr.Add("sdb1", "ZORV-REJ", true, r.firstHasSysOut);
        dr.Add("sdc1", r.secondLabel);
        TGuiRejestrator gui(TNapedyRejestratora({dr.LabelFolder(), dr.MountTable()}));
        gui.Pokaz();
        // A single 12000 ms advance, past the 10 to 11 s detection seen in the first test.
        clock.Advance(12000);
        // *r.taken != 0 turns the empty-string marker into "no drive expected"; the next check
        // then expects an empty root folder.
        EXPECT_EQ(gui.RejestratorObecny, *r.taken != 0);
        EXPECT_EQ(gui.KatalogGlowny, *r.taken ? dr.MountPoint(r.taken) : std::string());
    }
}

// A drive name with a blank reaches the tab only in escaped form, in the label link and in the
// mount table. The tab must decode both (see EscapesInLabelsAndMountPoints) to get back the real
// mount point.
TEST_F(ZakladkaRejestratora, ABlankInTheLabelOrTheMountPointIsDecoded) {
    drives.Add("my disk", "ZORV-REJ");
    auto gui = Gui();
    gui->Pokaz();
    DoWykrycia(*gui);
    EXPECT_EQ(gui->KatalogGlowny, drives.MountPoint("my disk"));
}

// After detection, five quiet seconds must add no commands: the four go once per change of
// presence, not once per tick.
TEST_F(ZakladkaRejestratora, CommandsGoOncePerChangeOfPresence) {
    drives.Add("sdb1", "ZORV-REJ");
    SimulatedRecorder rec(drives.SettingsFolder("sdb1"), drives.Device("sdb1"));
    auto gui = Gui();
    gui->Pokaz();
    DoWykrycia(*gui);
    clock.Advance(5000);
    EXPECT_EQ(rec.commands, (std::vector<int>{63, 1, 2, 69}));

    const int nieobecnyPrzed = nieobecny.n;
    // One second after unmounting, the absence is seen. Every displayed field falls back to "-",
    // the rows are cleared, Clear is disabled, raw mode is off, and the absence event fires
    // exactly once.
    drives.Unmount("sdb1");
    clock.Advance(1000);
    EXPECT_FALSE(gui->RejestratorObecny);
    EXPECT_EQ(gui->KluczStatusu(), "551_V1");
    EXPECT_EQ(gui->TekstFirmware, "-");
    EXPECT_EQ(gui->TekstDaty, "-");
    EXPECT_FALSE(gui->ClearWlaczony);
    EXPECT_TRUE(gui->Wiersze.empty());
    EXPECT_EQ(nieobecny.n, nieobecnyPrzed + 1);
    EXPECT_FALSE(gui->TrybSurowy);

    // Adding the drive again is a fresh change, so the settle delay applies again. After that, the
    // same four commands go exactly once more and the presence event count reaches two.
    drives.Add("sdb1", "ZORV-REJ");
    const uint32_t czas = DoWykrycia(*gui);
    EXPECT_GE(czas, 9000u);
    EXPECT_LE(czas, 11100u);
    clock.Advance(3000);
    EXPECT_EQ(rec.commands, (std::vector<int>{63, 1, 2, 69, 63, 1, 2, 69}));
    EXPECT_EQ(obecny.n, 2);
}

// Pulling the recorder or losing one of its files need not change the mount table: the
// recorder found is looked at on every tick all the same. The mount table here is quiet (its
// changes are asked of this process's own, where nothing is mounted meanwhile), so only that
// look can tell.
TEST_F(ZakladkaRejestratora, ARecorderThatGoesWithoutAMountChangeIsSeenGoneWithinTwoSeconds) {
    namespace fs = std::filesystem;
    // Each row says whether the label link exists before the tab's first look, and which action
    // makes the recorder go.
    struct Row {
        const char* name;
        bool labelFolderAtStart;
        std::function<void()> odejscie;
    } rows[] = {
        {"SYS.OUT deleted", true, [&] { fs::remove(drives.SettingsFolder("sdb1") + "SYS.OUT"); }},
        {"SYS.IN deleted", true, [&] { fs::remove(drives.SettingsFolder("sdb1") + "SYS.IN"); }},
        {"the label goes, no label folder at the first look", false, [&] { fs::remove(drives.LabelFolder() + "/ZORV-REJ"); }},
        {"the label folder goes, none at the first look", false, [&] { fs::remove_all(drives.LabelFolder()); }},
        {"the label folder goes", true, [&] { fs::remove_all(drives.LabelFolder()); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts clean: the label folder is removed and the drive is re-added without a
        // label, so only etykieta makes the link.
        fs::remove_all(drives.LabelFolder());
        drives.Add("sdb1", "");
        SimulatedRecorder rec(drives.SettingsFolder("sdb1"), drives.Device("sdb1"));
        auto etykieta = [&] {
            fs::create_directories(drives.LabelFolder());
            // The link target is relative; it resolves against the label folder to the fake device
            // of sdb1.
            fs::create_symlink("../dev/sdb1", drives.LabelFolder() + "/ZORV-REJ");
        };
        if (r.labelFolderAtStart) etykieta();
        auto gui = std::make_unique<TGuiRejestrator>(
            TNapedyRejestratora({drives.LabelFolder(), drives.MountTable()}, "/proc/self/mountinfo"));
        gui->Pokaz();
        // In rows without a label folder at start, the first look runs before the link exists; the
        // link appears a second later.
        clock.Advance(1000);
        if (!r.labelFolderAtStart) etykieta();
        DoWykrycia(*gui);
        ASSERT_TRUE(gui->RejestratorObecny);
        // Three quiet seconds must keep the recorder present. The later loss then comes only from
        // the row's removal.
        clock.Advance(3000);
        ASSERT_TRUE(gui->RejestratorObecny) << "nothing changed";

        r.odejscie();
        // Two seconds is the time allowed for the per-tick look to notice the loss.
        clock.Advance(2000);
        EXPECT_FALSE(gui->RejestratorObecny);
        EXPECT_EQ(gui->KluczStatusu(), "551_V1");
        EXPECT_FALSE(gui->ClearWlaczony);
        // The tab is destroyed before its files go. Then the label folder is recreated, the drive
        // is unmounted and its mount point removed, so the next row's Add starts from nothing.
        gui.reset();
        fs::create_directories(drives.LabelFolder());
        drives.Unmount("sdb1");
        fs::remove_all(drives.MountPoint("sdb1"));
    }
}

// With firmware minor 18 the version reads 4.2.18, below the raw-mode threshold. The status query
// 69 is therefore not allowed and is never sent; only the first three commands go.
TEST_F(ZakladkaRejestratora, FileModeFirmwareGetsNoStatusCommand) {
    drives.Add("sdb1", "ZORV-REJ");
    SimulatedRecorder rec(drives.SettingsFolder("sdb1"), drives.Device("sdb1"));
    rec.minor = 18;
    auto gui = Gui();
    gui->Pokaz();
    DoWykrycia(*gui);
    EXPECT_EQ(gui->TekstFirmware, "4.2.18");
    EXPECT_FALSE(gui->TrybSurowy);
    EXPECT_EQ(rec.commands, (std::vector<int>{63, 1, 2}));
}

// A recorder that never answers still counts as present once its drive qualifies. Only the texts
// drawn from answers stay "-". The larger 20 s limit leaves room for the unanswered waits.
TEST_F(ZakladkaRejestratora, ASilentRecorderStillCountsAsPresent) {
    drives.Add("sdb1", "ZORV-REJ");
    SimulatedRecorder rec(drives.SettingsFolder("sdb1"), drives.Device("sdb1"));
    rec.silent = true;
    auto gui = Gui();
    gui->Pokaz();
    DoWykrycia(*gui, 20000);
    EXPECT_TRUE(gui->RejestratorObecny);
    EXPECT_EQ(gui->TekstFirmware, "-");
    EXPECT_EQ(gui->TekstDaty, "-");
}

// A drive whose device (where its label link and the mount table lead) is no file and no block
// device: the recorder is found and its CONFIG.DAT taken all the same, the device's size cannot
// be had, and nothing opens it to wait on it or read an answer from it.
TEST_F(ZakladkaRejestratora, ADeviceThatIsNoMediumIsNeverWaitedOn) {
    // SciezkiNiePlikow gives paths that are not regular files, each with a kind and a case name
    // used in the trace.
    for (const SciezkaNiePliku& p : SciezkiNiePlikow(dir, ".dev")) {
        // A device gone has no label that leads to it: no recorder is found there.
        if (p.rodzaj == RodzajNiePliku::Brak) continue;
        SCOPED_TRACE(p.przypadek);
        TempDir d;
        FakeRecorderDrives dr(d.Path());
        dr.Add("sdb1", "ZORV-REJ");
        // CONFIG.DAT announces an answer offset of 4096.
        WriteFileBytes(dr.SettingsFolder("sdb1") + "CONFIG.DAT", RecorderConfig(4096));
        std::filesystem::remove(dr.Device("sdb1"));
        // The device is replaced by a link to the non-file path. Both the label link and the mount
        // table lead to it.
        std::filesystem::create_symlink(p.sciezka, dr.Device("sdb1"));
        TGuiRejestrator gui(TNapedyRejestratora({dr.LabelFolder(), dr.MountTable()}));
        gui.Pokaz();
        // Detection runs under BezCzekania on that path, and BezCzekania must return true.
        EXPECT_TRUE(BezCzekania(p.sciezka, [&] { DoWykrycia(gui); }));
        EXPECT_TRUE(gui.RejestratorObecny);
        // The offset from CONFIG.DAT is taken even though the device's size cannot be had.
        EXPECT_EQ(gui.PrzesuniecieOdpowiedzi, 4096);
        // Raw mode is forced so CzytajOdpowiedz turns to the device; it must return false.
        // odczytana starts true so the check proves it was overwritten.
        gui.TrybSurowy = true;
        std::vector<unsigned char> odpowiedz;
        bool odczytana = true;
        EXPECT_TRUE(BezCzekania(p.sciezka, [&] { odczytana = gui.CzytajOdpowiedz(odpowiedz); }));
        EXPECT_FALSE(odczytana);
    }
}

// A report code of 5 shows text 557 filled with the status text: IDYES releases the recorder and
// IDNO keeps it. Code 125 shows text 558 with only OK to answer, and the recorder is released
// anyway.
TEST_F(ZakladkaRejestratora, TheStatusReportAndTheRelease) {
    struct Row {
        const char* name;
        unsigned char code;
        int answer;
        std::string message;
        bool released;
    } rows[] = {
        {"report, released", 5, platform::IDYES, "Report 5/0/0/1980-1-1 0:0:0. Release?", true},
        {"report, kept", 5, platform::IDNO, "Report 5/0/0/1980-1-1 0:0:0. Release?", false},
        {"memory full", 125, platform::IDOK, "Memory full", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempDir d;
        FakeRecorderDrives dr(d.Path());
        dr.Add("sdb1", "ZORV-REJ");
        SimulatedRecorder rec(dr.SettingsFolder("sdb1"), dr.Device("sdb1"));
        // Eight report bytes: the code, then zeros. Zeros give "0/0" and a time of 1980-1-1 0:0:0,
        // the zero point of the recorder's clock.
        rec.statusReport = {r.code, 0, 0, 0, 0, 0, 0, 0};
        // Clears the shown list and sets the answer before the tab is built, so the only dialog
        // counted is this row's.
        dialog.Presenter().shown.clear();
        dialog.Presenter().answer = r.answer;
        TGuiRejestrator gui(TNapedyRejestratora({dr.LabelFolder(), dr.MountTable()}));
        gui.Pokaz();
        // 11 s covers detection and the four commands. The status query's answer leads to the one
        // dialog.
        clock.Advance(11000);
        ASSERT_EQ(dialog.Shown().size(), 1u);
        EXPECT_EQ(dialog.Shown()[0].text, r.message);
        // One more second for the release (254) to be sent and for presence to drop.
        clock.Advance(1000);
        EXPECT_EQ(rec.commands.back() == 254, r.released);
        EXPECT_EQ(gui.RejestratorObecny, !r.released);
        // The status key shows absent once released and present while kept.
        EXPECT_EQ(gui.KluczStatusu(), r.released ? "551_V1" : "551_V2");
        // Three further seconds must not ask again: the report is acted on once per presence.
        clock.Advance(3000);
        EXPECT_EQ(dialog.Shown().size(), 1u) << "asked once";
    }
}

TEST_F(ZakladkaRejestratora, FolderMode) {
    drives.Add("sdb1", "ZORV-REJ");
    SimulatedRecorder rec(drives.SettingsFolder("sdb1"), drives.Device("sdb1"));
    auto gui = Gui();
    gui->Pokaz();
    DoWykrycia(*gui);
    // Four commands after detection; the folder rows below must not add any.
    ASSERT_EQ(rec.commands.size(), 4u);

    struct Row {
        const char* name;
        std::vector<std::string> files;
        bool present;
    } rows[] = {
        {"only INFO.LOG", {"INFO.LOG"}, true},
        {"only a recording", {"0001 REC.osc"}, true},
        {"nothing of the recorder", {"notes.txt"}, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempDir kopie;
        // Each temporary stream writes "x" and is closed at the end of its statement, so the file
        // is complete before the folder is picked.
        for (const std::string& f : r.files) std::ofstream(kopie.File(f)) << "x";
        // Picking a folder switches to folder mode. A recorder counts as present when INFO.LOG or
        // a recording is there; a foreign file alone gives absence one second later.
        gui->WybranoKatalog(kopie.Path());
        clock.Advance(1000);
        EXPECT_EQ(gui->RejestratorObecny, r.present);
        EXPECT_EQ(gui->KluczStatusu(), r.present ? "551_V2" : "551_V1");
        // In folder mode the update stays disabled and the firmware text stays "-", since no
        // device was asked.
        EXPECT_FALSE(gui->AktualizacjaWlaczona);
        EXPECT_EQ(gui->TekstFirmware, "-");
        EXPECT_EQ(rec.commands.size(), 4u) << "nothing goes to the recorder the user did not pick";
        // Firmware upload is refused in folder mode, even with an image given.
        EXPECT_FALSE(gui->WyslijFirmware(std::make_shared<TSerializacjaDanych>()));
    }
    // An empty path leaves folder mode and presses Auto again. The real drive is then back within
    // one second, well inside the 10 s settle delay, because the rescan is forced.
    gui->WybranoKatalog("");
    EXPECT_TRUE(gui->AutoWcisniety);
    EXPECT_FALSE(gui->TrybKatalogu);
    clock.Advance(1000);
    EXPECT_TRUE(gui->RejestratorObecny) << "the rescan is forced";
}

// Deleting one recording or clearing all, each answered yes or no. Clearing removes the recordings
// and INFO.LOG but leaves foreign files such as notes.txt.
TEST_F(ZakladkaRejestratora, DeletingOneRecordingAndClearingAll) {
    struct Row {
        const char* name;
        bool clear;
        int answer;
        std::vector<std::string> left;
    } rows[] = {
        {"delete, yes", false, platform::IDYES, {"00010 REC.osc", "INFO.LOG"}},
        {"delete, no", false, platform::IDNO, {"0001 REC.osc", "00010 REC.osc", "INFO.LOG"}},
        {"clear, yes", true, platform::IDYES, {"notes.txt"}},
        {"clear, no", true, platform::IDNO, {"0001 REC.osc", "00010 REC.osc", "INFO.LOG", "notes.txt"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempDir kopie;
        // "0001" is a prefix of "00010", so deleting the first must match whole names and leave
        // the second in place.
        for (const char* f : {"0001 REC.osc", "00010 REC.osc"}) std::ofstream(kopie.File(f)) << "x";
        if (r.clear) std::ofstream(kopie.File("notes.txt")) << "x";
        // Each log line names one of the two recordings by its path, giving one row per recording.
        std::ofstream(kopie.File("INFO.LOG")) << "#21.04.2017 09:00:00;E:/R/0001 REC.osc;1;1;1\n"
                                                 "#21.04.2017 10:00:00;E:/R/00010 REC.osc;1;1;1\n";
        auto gui = Gui();
        gui->Pokaz();
        gui->WybranoKatalog(kopie.Path());
        clock.Advance(1000);
        // Two rows, one per recording, must exist before any deletion.
        ASSERT_EQ(gui->Wiersze.size(), 2u);
        dialog.Presenter().shown.clear();
        dialog.Presenter().answer = r.answer;
        if (r.clear) {
            gui->ButtonClearClick();
        } else {
            // Row 1 is the recording named "0001", as the dialog text confirms.
            gui->WybierzWiersz(1);
            gui->UsunWybrany();
            ASSERT_EQ(dialog.Shown().size(), 1u);
            EXPECT_EQ(dialog.Shown()[0].text, "Delete 0001?");
        }
        std::vector<std::string> left;
        // Lists what is left in the folder, sorted, to compare with the row.
        for (const auto& e : std::filesystem::directory_iterator(kopie.Path())) left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, r.left);
        // After a confirmed delete, one record remains: "00010", whose first event kind still
        // comes from its own log line.
        if (!r.clear && r.answer == platform::IDYES) {
            ASSERT_EQ(gui->Rekordy.size(), 1u);
            EXPECT_EQ(gui->Rekordy[0]->Nazwa, "00010");
            EXPECT_EQ(gui->Rekordy[0]->Zdarzenia[0].Rodzaj, 1) << "its log line stayed";
        }
    }
}

TEST_F(ZakladkaRejestratora, TheFirmwareUpload) {
    drives.Add("sdb1", "ZORV-REJ");
    SimulatedRecorder rec(drives.SettingsFolder("sdb1"), drives.Device("sdb1"));
    auto gui = Gui();
    gui->Pokaz();
    DoWykrycia(*gui);
    auto obraz = std::make_shared<TSerializacjaDanych>();
    std::vector<unsigned char> bajty(70000);
    // 70000 bytes of a repeating pattern, i*7 truncated to a byte. The length is not a round size
    // and crosses several 512-byte sectors.
    for (size_t i = 0; i < bajty.size(); ++i) bajty[i] = static_cast<unsigned char>(i * 7);
    obraz->WriteBuffer(bajty.data(), static_cast<int>(bajty.size()));

    const int nieobecnyPrzed = nieobecny.n;
    // The upload writes the whole image to firmware.img in the settings folder before any clock
    // time passes.
    ASSERT_TRUE(gui->WyslijFirmware(obraz));
    EXPECT_EQ(ReadFileBytes(drives.SettingsFolder("sdb1") + "firmware.img"), bajty);
    // Two ms later the flash command 70 has gone, the recorder counts as absent (the absence event
    // firing once), and the update is running.
    clock.Advance(2);
    EXPECT_EQ(rec.commands.back(), 70);
    EXPECT_FALSE(gui->RejestratorObecny);
    EXPECT_EQ(nieobecny.n, nieobecnyPrzed + 1);
    EXPECT_TRUE(gui->CzyTrwaAktualizacjaFirmware());
    EXPECT_EQ(gui->PostepAktualizacjiFirmware(), 1);
    // The progress values fit a 10 s span: 2 ms gives 1, 4950 ms gives 50, and 10000 ms in all
    // gives 100 and ends the update.
    clock.Advance(4950 - 2);
    EXPECT_EQ(gui->PostepAktualizacjiFirmware(), 50);
    EXPECT_TRUE(gui->CzyTrwaAktualizacjaFirmware());
    clock.Advance(5050);
    EXPECT_EQ(gui->PostepAktualizacjiFirmware(), 100);
    EXPECT_FALSE(gui->CzyTrwaAktualizacjaFirmware());
    // The flash command was sent only once.
    EXPECT_EQ(std::count(rec.commands.begin(), rec.commands.end(), 70), 1);
}

TEST_F(ZakladkaRejestratora, AFirmwareImageThatCannotBeWrittenIsNotFlashed) {
    struct Row {
        const char* name;
        void (*spoil)(const std::string& settings);
    } rows[] = {
        {"read-only image file", [](const std::string& s) {
             WriteFileBytes(s + "firmware.img", {1});
             ::chmod((s + "firmware.img").c_str(), 0444);
         }},
        {"no settings folder", [](const std::string& s) {
             // SYS.IN is moved out first, then the settings folder is removed, so no image can be
             // written there.
             std::filesystem::rename(s + "SYS.IN", s + "../SYS.IN.keep");
             std::filesystem::remove_all(s);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempDir d;
        FakeRecorderDrives dr(d.Path());
        dr.Add("sdb1", "ZORV-REJ");
        SimulatedRecorder rec(dr.SettingsFolder("sdb1"), dr.Device("sdb1"));
        TGuiRejestrator gui(TNapedyRejestratora({dr.LabelFolder(), dr.MountTable()}));
        gui.Pokaz();
        // 11 s is enough for detection, so the spoiling acts on a present recorder.
        clock.Advance(11000);
        ASSERT_TRUE(gui.RejestratorObecny);
        r.spoil(dr.SettingsFolder("sdb1"));
        auto obraz = std::make_shared<TSerializacjaDanych>();
        obraz->WriteByte(0x5A);
        // A failed write refuses the upload. Ten ms later no 70 has gone, no update runs and the
        // progress is 0.
        EXPECT_FALSE(gui.WyslijFirmware(obraz));
        clock.Advance(10);
        EXPECT_EQ(std::count(rec.commands.begin(), rec.commands.end(), 70), 0);
        EXPECT_FALSE(gui.CzyTrwaAktualizacjaFirmware());
        EXPECT_EQ(gui.PostepAktualizacjiFirmware(), 0);
    }
}

}  // namespace

namespace {

// Label decoding turns \xHH escapes into characters and leaves octal ones alone. Mount decoding
// turns three-digit octal escapes into characters and leaves \x ones alone. A cut escape such as
// "\x2" passes through both unchanged.
TEST(NapedyRejestratora, EscapesInLabelsAndMountPoints) {
    struct Row {
        const char* raw;
        const char* label;
        const char* mount;
    } rows[] = {
        {"ZORV-REJ", "ZORV-REJ", "ZORV-REJ"},
        {"ZORV\\x20REJ", "ZORV REJ", "ZORV\\x20REJ"},
        {"/media/my\\040disk", "/media/my\\040disk", "/media/my disk"},
        {"back\\134slash", "back\\134slash", "back\\slash"},
        {"cut\\x2", "cut\\x2", "cut\\x2"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(TNapedyRejestratora::OdkodujEtykiete(r.raw), r.label) << r.raw;
        EXPECT_EQ(TNapedyRejestratora::OdkodujMontowanie(r.raw), r.mount) << r.raw;
    }
}

}  // namespace

namespace {

// A mount table named in its place that is no file (a FIFO, a device that never ends) lists no
// drive and is not waited on.
TEST(NapedyRejestratora, AMountTableThatIsNoFileIsNotWaitedOn) {
    // Each case names a non-file in place of the mount table; the label folder exists but is
    // empty.
    testsupport::TempDir dir;
    const std::string etykiety = dir.Path() + "/by-label";
    std::filesystem::create_directories(etykiety);
    for (const testsupport::SciezkaNiePliku& p : testsupport::SciezkiNiePlikow(dir, ".tab")) {
        SCOPED_TRACE(p.przypadek);
        TNapedyRejestratora napedy({etykiety, p.sciezka});
        // The list starts non-empty so the empty result shows it was really replaced.
        std::vector<std::string> lista{"x"};
        EXPECT_TRUE(testsupport::BezCzekania(p.sciezka, [&] {
            napedy.MoglySieZmienic();
            lista = napedy.PobierzListeNapedow();
        }));
        EXPECT_TRUE(lista.empty());
    }
}

TEST(NapedyRejestratora, ChangesAreToldByTheKernelsNotesWherePossible) {
    testsupport::TempDir dir;
    const std::string etykiety = dir.Path() + "/by-label";
    std::filesystem::create_directories(etykiety);
    // The process's own mount table: quiet while nothing is mounted; a new label is a change.
    TNapedyRejestratora systemowe({etykiety, "/proc/self/mountinfo"});
    // The first look always counts as a change. With nothing mounted and no new label, the next
    // one does not. A new label link counts as one change, then quiet returns.
    EXPECT_TRUE(systemowe.MoglySieZmienic());
    EXPECT_FALSE(systemowe.MoglySieZmienic());
    std::filesystem::create_symlink("../sdb1", etykiety + "/ZORV");
    EXPECT_TRUE(systemowe.MoglySieZmienic());
    EXPECT_FALSE(systemowe.MoglySieZmienic());

    // A mount table that is a plain file tells nothing: every look counts as a change.
    std::ofstream(dir.Path() + "/mountinfo") << "";
    TNapedyRejestratora zPliku({etykiety, dir.Path() + "/mountinfo"});
    EXPECT_TRUE(zPliku.MoglySieZmienic());
    EXPECT_TRUE(zPliku.MoglySieZmienic());
}

}  // namespace
