/*
 * Checks the order in which TKolejnoscUstawien reads and writes settings between one
 * TAUczestnikUstawien and a list of views. Every test double appends to one shared log, so each
 * test compares the log against the expected call sequence. Marka also keeps the language file,
 * key and window state as public fields that tests set and inspect. The fixture builds a program
 * folder with a Lang subfolder of usable and unusable language files, plus an ini file that loads
 * read and saves fill. The language is taken from the ini only on the first load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "shell/KolejnoscUstawien.h"
#include "support/TempDir.h"

namespace {

using Log = std::vector<std::string>;

// Records each read or write of its settings under its own name and never touches the ini, so only
// the order of calls is observed.
class Widok : public TAUstawieniaWidoku {
public:
    Widok(std::string name, Log& log) : name_(std::move(name)), log_(log) {}
    void WczytajUstawienia(platform::TIniFile&) override { log_.push_back("read " + name_); }
    void ZapiszUstawienia(platform::TIniFile&) override { log_.push_back("write " + name_); }

private:
    std::string name_;
    Log& log_;
};

// Logs every getter and setter of the language, key and window state. The default language file
// and the visibility query are not logged, so they never appear in the expected sequences.
class Marka : public TAUczestnikUstawien {
public:
    explicit Marka(Log& log) : log_(log) {}
    std::string GetPlikJezyka() override {
        log_.push_back("get language");
        return jezyk;
    }
    void SetPlikJezyka(const std::string& path) override {
        log_.push_back("set language");
        jezyk = path;
    }
    std::string GetDomyslnyPlikJezyka() override { return "/opt/qo/Lang/English.lng"; }
    int GetKlawiszGazBenzyna() override {
        log_.push_back("get key");
        return klawisz;
    }
    void SetKlawiszGazBenzyna(int key) override {
        log_.push_back("set key");
        klawisz = key;
    }
    int GetStanOkna() override {
        log_.push_back("get window state");
        return stanOkna;
    }
    void SetStanOkna(int state) override {
        log_.push_back("set window state");
        stanOkna = state;
    }
    // LoadOrders shows that views are read only while this is true.
    bool CzyOknoGlowneWidoczne() override { return widoczne; }

    std::string jezyk;
    // A load from an ini without the key leaves this at 192, as LoadOrders checks.
    int klawisz = 192;
    int stanOkna = 0;
    bool widoczne = false;

private:
    Log& log_;
};

class KolejnoscUstawienTest : public testing::Test {
protected:
    // Lays out the program folder before any test runs: two files with a Language line that count
    // as language files, and three that do not.
    KolejnoscUstawienTest() {
        std::filesystem::create_directories(program + "Lang");
        for (const char* name : {"Polish.lng", "USA.lng"}) std::ofstream(program + "Lang/" + name) << "Language=x\n";
        // Files that cannot serve as language files: bytes without a line of "Language", none.
        static const char kLosowe[] = "\x8f\x01Lang\xffuage=\x7f\x00Language=x";
        // The length comes from the array minus its terminator rather than from a search for a
        // zero byte, so every byte of the literal reaches the file, embedded zeros included.
        // Binary mode keeps the bytes as written.
        std::ofstream(program + "Lang/Random.lng", std::ios::binary) << std::string(kLosowe, sizeof kLosowe - 1);
        // Opening the stream alone creates the file with no content.
        std::ofstream(program + "Lang/Empty.lng");
        std::ofstream(program + "Lang/Keys.lng") << "845=Alpha\r\n846=Beta\r\n";
    }
    // Lists the views in the order loads visit them. Saves use the same order, except that the
    // main form and recorder come after the key and window state.
    TWidokiUstawien Wszystkie() {
        return {&rpm, &kalibracja, &port, &wskazniki, &wykres, &adaptacja, &opcje, &okno, &rejestrator};
    }

    // Members are constructed in declaration order: program needs dir, ini lives in dir, and
    // kolejnosc is built from ini, program and marka, so it must stay below them.
    testsupport::TempDir dir;
    const std::string program = dir.Path() + "/";
    platform::TIniFile ini{dir.File("Settings 0.1.0.0.ini")};
    Log log;
    Marka marka{log};
    TKolejnoscUstawien kolejnosc{ini, program, marka};
    Widok rpm{"rpm correction", log}, kalibracja{"auto-calibration", log}, port{"port menu", log},
        wskazniki{"indicators", log}, wykres{"map chart", log}, adaptacja{"auto-adaptation", log},
        opcje{"options", log}, okno{"main form", log}, rejestrator{"recorder", log};
};

TEST_F(KolejnoscUstawienTest, LoadOrders) {
    // First load with the main window hidden: the language once, the key, the window state.
    kolejnosc.WczytajUstawienia(Wszystkie());
    // With the window hidden, only the language, key and window state are touched. The key is read
    // from marka before it is set; with no key stored it stays 192, while the window state becomes
    // 2.
    EXPECT_EQ(log, (Log{"set language", "get key", "set key", "set window state"}));
    EXPECT_EQ(marka.klawisz, 192);
    EXPECT_EQ(marka.stanOkna, 2);
    EXPECT_TRUE(kolejnosc.CzyUstawieniaWczytane());

    // Shown: the views follow; no language any more.
    log.clear();
    marka.widoczne = true;
    // From the second load on, the language is not set. With the window visible, the views are
    // read after the window state, in list order.
    kolejnosc.WczytajUstawienia(Wszystkie());
    EXPECT_EQ(log, (Log{"get key", "set key", "set window state", "read rpm correction", "read auto-calibration",
                        "read port menu", "read indicators", "read map chart", "read auto-adaptation", "read options",
                        "read main form", "read recorder"}));

    // Views that do not exist are skipped.
    log.clear();
    // Null entries are skipped and the rest keep their order.
    kolejnosc.WczytajUstawienia({nullptr, &kalibracja, nullptr, nullptr, &wykres, nullptr, nullptr, &okno, nullptr});
    EXPECT_EQ(log, (Log{"get key", "set key", "set window state", "read auto-calibration", "read map chart",
                        "read main form"}));
}

TEST_F(KolejnoscUstawienTest, SaveOrder) {
    marka.jezyk = "/opt/qo/Lang/Polish.lng";
    marka.klawisz = 123;
    marka.stanOkna = 1;
    kolejnosc.ZapiszUstawienia(Wszystkie());
    // The language is fetched before any view is written. The key and window state are fetched
    // between the options view and the main form view.
    EXPECT_EQ(log, (Log{"get language", "write rpm correction", "write auto-calibration", "write port menu",
                        "write indicators", "write map chart", "write auto-adaptation", "write options", "get key",
                        "get window state", "write main form", "write recorder"}));
    // The stored path is the program folder plus the file name; the /opt/qo/Lang folder of the
    // source path is dropped.
    EXPECT_EQ(ini.ReadString("Main", "Language", ""), program + "Polish.lng");
    EXPECT_EQ(ini.ReadInteger("ProgramOptions", "GasPetrolSwitchKey", 0), 123);
    // Passing 2 as the default shows that the 1 was really written.
    EXPECT_EQ(ini.ReadInteger("Main", "WindowState", 2), 1);
}

TEST_F(KolejnoscUstawienTest, LanguageOfTheFirstLoad) {
    struct Row {
        const char* name;
        const char* stored;  // Main/Language, nullptr: no key
        std::string chosen;
    } rows[] = {
        {"no key: the default", nullptr, "/opt/qo/Lang/English.lng"},
        {"empty: the default, never the Lang folder", "", "/opt/qo/Lang/English.lng"},
        {"as written by a save", "PROGRAM/Polish.lng", program + "Lang/Polish.lng"},
        {"another installation's Windows path", "C:\\Program Files\\QO\\USA.lng", program + "Lang/USA.lng"},
        {"a file no longer there: the default", "/elsewhere/Greek.lng", "/opt/qo/Lang/English.lng"},
        {"a folder name: the default", "/elsewhere/Lang/", "/opt/qo/Lang/English.lng"},
        {"random bytes: the default", "PROGRAM/Random.lng", "/opt/qo/Lang/English.lng"},
        {"an empty file: the default", "PROGRAM/Empty.lng", "/opt/qo/Lang/English.lng"},
        {"keys but no language name: the default", "PROGRAM/Keys.lng", "/opt/qo/Lang/English.lng"},
    };
    // Each row gets its own ini in a fresh folder and a new Marka and TKolejnoscUstawien, so every
    // load is a first load. The program folder and its Lang files are shared.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::TempDir iniDir;
        platform::TIniFile fresh(iniDir.File("Settings.ini"));
        if (row.stored) {
            std::string stored = row.stored;
            // The 8-character PROGRAM/ prefix is replaced by the program folder, giving the form a
            // save writes. Such paths, and the Windows one, resolve by file name inside program's
            // Lang folder. A name missing there, or a file without a Language line, falls back to
            // the default.
            if (stored.rfind("PROGRAM/", 0) == 0) stored = program + stored.substr(8);
            fresh.WriteString("Main", "Language", stored);
        }
        Marka m(log);
        TKolejnoscUstawien k(fresh, program, m);
        // An empty view list loads only marka's settings.
        k.WczytajUstawienia({});
        EXPECT_EQ(m.jezyk, row.chosen);
    }
}

TEST_F(KolejnoscUstawienTest, LaterLoadsKeepTheLanguage) {
    marka.jezyk = program + "Lang/Polish.lng";
    // A save writes the language but does not count as a load. The load after it is the first one,
    // reads the language back and resolves it to the same Lang path.
    kolejnosc.ZapiszUstawienia({});
    kolejnosc.WczytajUstawienia({});
    EXPECT_EQ(marka.jezyk, program + "Lang/Polish.lng");
    ini.WriteString("Main", "Language", program + "USA.lng");  // edited meanwhile
    // Editing the ini between loads has no effect, because only the first load applies the
    // language.
    kolejnosc.WczytajUstawienia({});
    EXPECT_EQ(marka.jezyk, program + "Lang/Polish.lng");
}

}  // namespace
