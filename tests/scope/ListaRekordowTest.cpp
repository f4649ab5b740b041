// The recording list: INFO.LOG lines attached to the recordings of the data folder, the grid
// rows and their descriptions, the order, and removing one recording's log lines.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/DateTime.h"
#include "scope/ListaRekordow.h"
#include "platform/Exception.h"
#include "support/ScopedLang.h"
#include "support/SciezkiNiePlikow.h"
#include "support/TempDir.h"

namespace {

using namespace testsupport;

// Each test starts from a fresh temporary directory with a mount point (Glowny) and, under it, the
// recorder's data folder holding three one-byte recordings. No INFO.LOG exists until a test writes
// one with Log.
class Lista : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(Dane());
        // The name "00010" begins with "0001". Tests that look up or delete "0001" therefore also
        // show that a recording is matched by its whole name, not by a prefix.
        for (const char* f : {"0001 REC.osc", "0002 REC.osc", "00010 REC.osc"}) Plik(f);
    }
    std::string Glowny() const { return dir.Path() + "/media/sdb1"; }
    // The folder path ends in a slash, so file names such as "INFO.LOG" are appended to it
    // directly.
    std::string Dane() const { return Glowny() + "/Rejestrator/Dane rejestracji/"; }
    void Plik(const std::string& nazwa) { std::ofstream(Dane() + nazwa) << "x"; }
    // Log writes in binary mode, so "\r\n" line ends reach the file byte for byte. Each call
    // replaces the whole log, which lets a loop test one line at a time.
    void Log(const std::string& tekst) { std::ofstream(Dane() + "INFO.LOG", std::ios::binary) << tekst; }
    // The fixture reads in the non-folder mode: false as the second field, with the mount point as
    // the root that a log path's drive letter is taken to stand for.
    // FolderModeLooksForTheFileInThePickedFolder passes true and an empty root instead.
    TRekordy Wczytaj() { return WczytajRekordy({Dane(), false, Glowny()}); }
    // Returns nullptr when no recording has that name. The pointer is only good while the TRekordy
    // it came from lives.
    const TRekordRejestratora* Rekord(const TRekordy& r, const std::string& nazwa) {
        for (const auto& x : r)
            if (x->Nazwa == nazwa) return x.get();
        return nullptr;
    }

    TempDir dir;
    // These are the texts the descriptions are built from. Kind 1 gives "Start: Button" and kind 2
    // gives "Stop: Ignition off". Kind 4 gives "Marker at 120", with the line's position put in
    // for %s. A recording's first row reads "Start".
    ScopedLang lang{{"563_START", "Start"}, {"563_STOP", "Stop"}, {"563_1", "Button"}, {"563_2", "Ignition off"},
                    {"563_4", "Marker at %s"}};
};

// A log line is '#', then date and time, the recorder-side path, kind, position and a fifth field,
// separated by ';'. Here the only event is a kind-4 line, and because it is the recording's first
// it is described as "Start" with Pierwsze set. Wartosc stays empty because no stop line was
// given.
TEST_F(Lista, TheExampleLineAddsAMarkerToItsRecording) {
    Log("#21.04.2017 09:05:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;4;120;1\r\n");
    const TRekordy r = Wczytaj();
    const TRekordRejestratora* rec = Rekord(r, "0001");
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->Zdarzenia.size(), 1u);
    const TZdarzenieRekordu& z = rec->Zdarzenia[0];
    EXPECT_EQ(z.Rodzaj, 4);
    EXPECT_EQ(z.Pozycja, 120);
    EXPECT_TRUE(z.Pierwsze);
    EXPECT_EQ(z.Opis, "Start");
    // Milliseconds are decoded only because the call requires them; they are not compared.
    int y, m, d, h, mi, s, ms;
    platform::DecodeDate(z.Czas, y, m, d);
    platform::DecodeTime(z.Czas, h, mi, s, ms);
    EXPECT_EQ((std::vector<int>{y, m, d, h, mi, s}), (std::vector<int>{2017, 4, 21, 9, 5, 0}));
    // Sciezka is the local file found in the data folder, not the "E:/..." path written in the
    // log.
    EXPECT_EQ(rec->Sciezka, Dane() + "0001 REC.osc") << "the path stays as found";
    EXPECT_EQ(rec->Wartosc, "");
}

// The start (kind 1, cause 563_1), marker (kind 4) and stop (kind 2, cause 563_2) lines all name
// 0002. The stop's position, 300, becomes Wartosc.
TEST_F(Lista, KindsOneFourTwoGiveAStartRowAndAnArrowRow) {
    Log("#21.04.2017 09:05:00;E:/Rejestrator/Dane rejestracji/0002 REC.osc;1;10;1\n"
        "#21.04.2017 09:06:00;E:/Rejestrator/Dane rejestracji/0002 REC.osc;4;120;1\n"
        "#21.04.2017 09:07:00;E:/Rejestrator/Dane rejestracji/0002 REC.osc;2;300;1\n");
    const TRekordy r = Wczytaj();
    const TRekordRejestratora* rec = Rekord(r, "0002");
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->Zdarzenia.size(), 3u);
    EXPECT_EQ(rec->Zdarzenia[0].Opis, "Start: Button");
    EXPECT_EQ(rec->Zdarzenia[1].Opis, "Marker at 120");
    EXPECT_EQ(rec->Zdarzenia[2].Opis, "Stop: Ignition off");
    EXPECT_EQ(rec->Wartosc, "300");
    // WierszeRekordow lists rows as pointers into each recording's Zdarzenia. For 0002 only the
    // start and the marker are rows; the stop is not.
    std::vector<const TZdarzenieRekordu*> wiersze;
    for (auto* w : WierszeRekordow(r))
        if (w->Rekord == rec) wiersze.push_back(w);
    ASSERT_EQ(wiersze.size(), 2u);
    EXPECT_EQ(wiersze[0], &rec->Zdarzenia[0]);
    EXPECT_EQ(wiersze[1], &rec->Zdarzenia[1]);
}

// Each row is one line that must not count as an event. 0001 is then left with only the start row
// taken from its file, whose kind is 0. The "0009" row names a file that is not in the data
// folder.
TEST_F(Lista, LinesThatDoNotQualifyAreIgnored) {
    struct Row {
        const char* name;
        const char* line;
    } rows[] = {
        {"four fields", "#21.04.2017 09:05:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;4;120"},
        {"an empty field", "#21.04.2017 09:05:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;;120;1"},
        {"a blank field beyond the fifth", "#21.04.2017 09:05:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;4;120;1; ;x"},
        {"no #", "21.04.2017 09:05:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;4;120;1"},
        {"a time that is no number", "#21.04.20x7 09:05:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;4;120;1"},
        {"a file that is not there", "#21.04.2017 09:05:00;E:/Rejestrator/Dane rejestracji/0009 REC.osc;4;120;1"},
        {"empty", ""},
    };
    // Log replaces INFO.LOG on every pass, so each row is read alone.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Log(std::string(row.line) + "\n");
        const TRekordy r = Wczytaj();
        const TRekordRejestratora* rec = Rekord(r, "0001");
        ASSERT_NE(rec, nullptr);
        ASSERT_EQ(rec->Zdarzenia.size(), 1u);
        EXPECT_EQ(rec->Zdarzenia[0].Rodzaj, 0) << "only the file's own start row";
    }
}

// Recordings are ordered by their first event's time, oldest first, not by name. 00010 (20.04)
// comes first, then 0002 (21.04 09:00), then 0001 (21.04 10:00).
TEST_F(Lista, RecordingsAreListedByTheirFirstEvent) {
    Log("#21.04.2017 10:00:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;1;1;1\n"
        "#21.04.2017 09:00:00;E:/Rejestrator/Dane rejestracji/0002 REC.osc;1;1;1\n"
        "#20.04.2017 09:00:00;E:/Rejestrator/Dane rejestracji/00010 REC.osc;1;1;1\n");
    const TRekordy r = Wczytaj();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0]->Nazwa, "00010");
    EXPECT_EQ(r[1]->Nazwa, "0002");
    EXPECT_EQ(r[2]->Nazwa, "0001");
}

// With no log, the single start row gets the file's own time. The file's time differs from run to
// run, so only a large positive date value and a non-empty time text are checked.
TEST_F(Lista, ARecordingWithoutEventsTakesItsFileTime) {
    const TRekordy r = Wczytaj();
    const TRekordRejestratora* rec = Rekord(r, "0001");
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->Zdarzenia.size(), 1u);
    EXPECT_EQ(rec->Zdarzenia[0].Opis, "Start");
    EXPECT_GT(rec->Zdarzenia[0].Czas.Value(), 40000.0);
    EXPECT_FALSE(rec->Zdarzenia[0].TekstCzasu.empty());
}

// Drive F: stands for the mount point as E: does, and "0001 rec.OSC" matches "0001 REC.osc". The
// kind-3 line is then the recording's only row.
TEST_F(Lista, AnyDriveLetterStandsForTheMountPointAndNamesIgnoreCase) {
    Log("#21.04.2017 09:05:00;F:/Rejestrator/Dane rejestracji/0001 rec.OSC;3;5;1\n");
    const TRekordy r = Wczytaj();
    const TRekordRejestratora* rec = Rekord(r, "0001");
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->Zdarzenia.size(), 1u);
    EXPECT_EQ(rec->Zdarzenia[0].Rodzaj, 3);
}

// In folder mode only the file name of the logged path is looked for in the given folder, so
// "E:/elsewhere/0001 REC.osc" still finds 0001.
TEST_F(Lista, FolderModeLooksForTheFileInThePickedFolder) {
    Log("#21.04.2017 09:05:00;E:/elsewhere/0001 REC.osc;3;5;1\n");
    const TRekordy r = WczytajRekordy({Dane(), true, ""});
    const TRekordRejestratora* rec = Rekord(r, "0001");
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->Zdarzenia[0].Rodzaj, 3);
}

// Month 13 cannot be a date. The line still counts as an event of kind 3, but its Czas stays at
// the zero value.
TEST_F(Lista, AnImpossibleDateIsReportedAndKeepsTimeZero) {
    Log("#21.13.2017 09:05:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;3;5;1\n");
    const TRekordy r = Wczytaj();
    const TRekordRejestratora* rec = Rekord(r, "0001");
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(rec->Zdarzenia.size(), 1u);
    EXPECT_EQ(rec->Zdarzenia[0].Czas.Value(), 0.0);
    EXPECT_EQ(rec->Zdarzenia[0].Rodzaj, 3);
}

// Both 0001 lines go, including the one spelled "rec.osc". The 00010 line and the "; a note about
// 0001" line stay, the latter because it is no '#' event line. The kept lines keep their "\r\n".
TEST_F(Lista, DeletingRemovesOnlyTheLinesOfThatRecording) {
    const std::string log =
        "#21.04.2017 09:05:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;1;1;1\r\n"
        "#21.04.2017 09:06:00;E:/Rejestrator/Dane rejestracji/00010 REC.osc;1;1;1\r\n"
        "; a note about 0001\r\n"
        "#21.04.2017 09:07:00;E:/Rejestrator/Dane rejestracji/0001 rec.osc;2;9;1\r\n";
    Log(log);
    UsunLinieRekordu(Dane() + "INFO.LOG", "0001");
    std::ifstream in(Dane() + "INFO.LOG", std::ios::binary);
    // The log is read back whole and in binary mode so that line ends are compared exactly.
    const std::string zostalo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(zostalo,
              "#21.04.2017 09:06:00;E:/Rejestrator/Dane rejestracji/00010 REC.osc;1;1;1\r\n"
              "; a note about 0001\r\n");
}

// Without a log, deleting creates none. With an empty name, a line whose path yields no recording
// name (see RecordingNames: "nameless.osc" gives "") is still kept, as the unchanged file size
// shows.
TEST_F(Lista, DeletingWithAnEmptyNameOrWithoutALogChangesNothing) {
    UsunLinieRekordu(Dane() + "INFO.LOG", "0001");
    EXPECT_FALSE(std::filesystem::exists(Dane() + "INFO.LOG"));
    const std::string linia = "#21.04.2017 09:05:00;E:/x/nameless.osc;1;1;1\n";
    Log(linia);
    UsunLinieRekordu(Dane() + "INFO.LOG", "");
    EXPECT_EQ(std::filesystem::file_size(Dane() + "INFO.LOG"), linia.size());
}

// An INFO.LOG that is no regular file, or longer than a recorder's log gets, is never waited
// on nor read: the recordings are listed without its events, and a deletion stops before it
// deletes anything.
TEST_F(Lista, ALogThatIsNoRegularFileOrTooLongIsNotRead) {
    const std::string log = Dane() + "INFO.LOG";
    const std::string linia = "#21.04.2017 09:05:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;4;120;1\n";
    // These are the non-file paths the support code supplies, plus a file that holds the line and
    // is one byte over 16 MB, counted here as not a regular log.
    std::vector<SciezkaNiePliku> sciezki = SciezkiNiePlikow(dir, ".LOG");
    const std::string dlugi = dir.File("long.LOG");
    PlikRzadki(dlugi, std::vector<unsigned char>(linia.begin(), linia.end()), (16LL << 20) + 1);
    sciezki.push_back({"a log one byte past 16 MB", dlugi, RodzajNiePliku::NieZwykly});
    for (const SciezkaNiePliku& p : sciezki) {
        // A missing target is skipped, because a dangling INFO.LOG link simply means there is no
        // log.
        if (p.rodzaj == RodzajNiePliku::Brak) continue;
        SCOPED_TRACE(p.przypadek);
        // The previous pass's link is removed first, because create_symlink fails when the name
        // already exists.
        std::filesystem::remove(log);
        std::filesystem::create_symlink(p.sciezka, log);
        TRekordy r;
        EXPECT_TRUE(BezCzekania(p.sciezka, [&] { r = Wczytaj(); }));
        ASSERT_EQ(r.size(), 3u) << "every recording listed";
        // front() is each recording's start row. Kind 0 means it came from the file and not from
        // the log.
        for (const auto& rec : r) EXPECT_EQ(rec->Zdarzenia.front().Rodzaj, 0) << "none of the log's events";
        EXPECT_TRUE(BezCzekania(p.sciezka, [&] { EXPECT_THROW(UsunLinieRekordu(log, "0001"), platform::Exception); }));
        EXPECT_TRUE(std::filesystem::is_symlink(log)) << "left as it was";
    }
    std::filesystem::remove(log);
    // A file of exactly 16 MB is still read, so the limit includes 16 MB itself.
    PlikRzadki(log, std::vector<unsigned char>(linia.begin(), linia.end()), 16LL << 20);
    ASSERT_EQ(Rekord(Wczytaj(), "0001")->Zdarzenia.front().Rodzaj, 4) << "16 MB is a log";
}

// A trailing separator adds no empty piece ("a;b;" gives two), a leading one does (";a" gives "",
// "a"), and empty text gives no pieces.
TEST(ListaTekst, SplittingText) {
    struct Row {
        const char* text;
        std::vector<std::string> pieces;
    } rows[] = {
        {"a;b;c", {"a", "b", "c"}}, {"a;;c", {"a", "", "c"}}, {"a;b;", {"a", "b"}}, {"", {}}, {";a", {"", "a"}},
    };
    for (const Row& r : rows) EXPECT_EQ(PodzielTekst(r.text, ";"), r.pieces) << r.text;
}

// The name is what stands before "REC" in the file name, with surrounding spaces dropped. A file
// name without it yields "".
TEST(ListaTekst, RecordingNames) {
    struct Row {
        const char* path;
        const char* name;
    } rows[] = {
        {"E:/Rejestrator/Dane rejestracji/0001 REC.osc", "0001"},
        {"/media/x/0002 REC.osc", "0002"},
        {"/media/x/nameless.osc", ""},
        {"  0003  REC.osc ", "0003"},
    };
    for (const Row& r : rows) EXPECT_EQ(NazwaRekordu(r.path), r.name) << r.path;
}

// Only regular files ending in .osc in any case are returned, as full paths and sorted ("a.OSC"
// before "b.osc"). The "d.osc" directory, the .txt file and INFO.LOG are left out.
TEST(ListaPliki, OscFilesInAnyCaseAndNothingElse) {
    TempDir dir;
    for (const char* f : {"b.osc", "a.OSC", "c.txt", "INFO.LOG"}) std::ofstream(dir.File(f)) << "x";
    std::filesystem::create_directory(dir.File("d.osc"));
    EXPECT_EQ(ZnajdzPlikiOsc(dir.Path() + "/"),
              (std::vector<std::string>{dir.Path() + "/a.OSC", dir.Path() + "/b.osc"}));
}

}  // namespace
