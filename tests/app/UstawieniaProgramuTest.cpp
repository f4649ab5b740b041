// The program's own settings when they cannot be written: the close still ends with 0, the user
// is told once where they could not go, and no temporary file stays beside them. Language files
// that cannot serve count as missing ones: the start goes on in one that serves, or ends.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include "ProgramRun.h"
#include "platform/TextCodec.h"

namespace {

using programtest::Wynik;

class UstawieniaProgramu : public programtest::ProgramRun {
protected:
    std::string Zawartosc(const std::string& plik) {
        std::ifstream in(plik, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The messages that name the settings file (a message may run over several lines).
    int KomunikatyOPliku(const Wynik& w) {
        int ile = 0;
        for (size_t od = w.wyjscie.find(kZnacznikKomunikatu); od != std::string::npos;) {
            const size_t nastepny = w.wyjscie.find(kZnacznikKomunikatu, od + 1);
            if (w.wyjscie.substr(od, nastepny - od).find(ini_) != std::string::npos) ++ile;
            od = nastepny;
        }
        return ile;
    }
    bool ZostalPlikTymczasowy() {
        for (const auto& wpis : std::filesystem::directory_iterator(folder_))
            if (wpis.path().filename().string().find(".tmp-") != std::string::npos) return true;
        return false;
    }
};

TEST_F(UstawieniaProgramu, SettingsThatCannotBeWrittenAreToldOnceAndTheCloseEndsWithZero) {
    struct Row {
        const char* nazwa;
        const char* przebieg;
        bool tylkoDoOdczytu;  // the settings folder, instead of a full disk
    } rows[] = {
        {"disk full from the start: told at the start", "ustawieniaPelnyOdStartu", false},
        {"disk full by the close: told at the close", "ustawieniaPelnyPrzyZamknieciu", false},
        {"read-only settings folder", "ustawienia", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nazwa);
        const std::string przed = Zawartosc(ini_);
        if (row.tylkoDoOdczytu) {
            ::chmod(folder_.c_str(), 0555);
            // Root writes into a read-only folder anyway: nothing to see then.
            const std::string proba = folder_ + "proba";
            if (std::ofstream(proba).good()) {
                std::filesystem::remove(proba);
                ::chmod(folder_.c_str(), 0755);
                continue;
            }
        }
        const Wynik w = Uruchom(row.przebieg);
        if (row.tylkoDoOdczytu) ::chmod(folder_.c_str(), 0755);
        EXPECT_EQ(w.kod, 0) << w.wyjscie;
        BezRaportuSanitizera(w);
        EXPECT_EQ(KomunikatyOPliku(w), 1) << w.wyjscie;
        EXPECT_FALSE(ZostalPlikTymczasowy());
        EXPECT_EQ(Zawartosc(ini_), przed) << "the file stays as the last run left it";
    }
}

// Settings that can be written make no message about them.
TEST_F(UstawieniaProgramu, SettingsThatCanBeWrittenAreSavedWithoutAWord) {
    const Wynik w = Uruchom("ustawienia");
    EXPECT_EQ(w.kod, 0) << w.wyjscie;
    EXPECT_EQ(KomunikatyOPliku(w), 0) << w.wyjscie;
    EXPECT_FALSE(ZostalPlikTymczasowy());
    platform::TIniFile ini(ini_);
    EXPECT_EQ(ini.ReadInteger("ProgramOptions", "GasPetrolSwitchKey", 0), 192);
}

}  // namespace

namespace {

void LosoweBajty(const std::string& plik) {
    std::ofstream out(plik, std::ios::binary);
    for (int i = 0; i < 4096; ++i) out.put(static_cast<char>((i * 7919 + 13) % 251));
}

void Dobry(const std::string& lang, const char* nazwa) {
    std::filesystem::create_directories(lang);
    std::filesystem::copy_file(std::string(ZORV_LANG_DIR) + "/" + nazwa, lang + nazwa);
}

// Polish.lng as a UTF-8 file behind a byte-order mark, with its CR LF or with LF alone.
void PolskiOznaczony(const std::string& lang, bool crlf) {
    std::filesystem::create_directories(lang);
    std::ifstream in(std::string(ZORV_LANG_DIR) + "/Polish.lng", std::ios::binary);
    std::stringstream bajty;
    bajty << in.rdbuf();
    std::string tekst = platform::ToUtf8(bajty.str(), "CP1250");
    if (!crlf) std::erase(tekst, '\r');
    std::ofstream(lang + "Polish.lng", std::ios::binary) << "\xEF\xBB\xBF" << tekst;
}

// A language of its own: the English texts under another file name.
void Kopia(const std::string& lang, const char* nazwa) {
    std::filesystem::create_directories(lang);
    std::filesystem::copy_file(std::string(ZORV_LANG_DIR) + "/English.lng", lang + nazwa);
}

// What a Lang folder lets the start do: a file that cannot serve (random bytes, no "Language"
// line, nobody may read it) counts as missing, and one the translator reads (a byte-order mark,
// CR LF or LF) serves, so the start goes on in a language that serves (the remembered one, the
// system's, English, else the first by name) and ends only when none does: then one message in both languages under the program's name,
// exit code 2, no window of keys.
TEST_F(UstawieniaProgramu, LanguageFoldersStartInALanguageThatServesOrEndTheStart) {
    struct Row {
        const char* nazwa;
        const char* system;       // LANG of the run
        const char* zapamietany;  // Main/Language of the ini, "" for none
        std::function<void(const std::string& lang)> przygotuj;
        const char* start;        // the language file started in; null: the start ends
        bool tylkoBezRoota;       // root reads a file of mode 000 anyway
    } rows[] = {
        {"no Lang folder", "en_US.UTF-8", "", [](const std::string&) {}, nullptr, false},
        {"both random bytes", "pl_PL.UTF-8", "",
         [](const std::string& lang) {
             std::filesystem::create_directories(lang);
             for (const char* nazwa : {"English.lng", "Polish.lng"}) LosoweBajty(lang + nazwa);
         },
         nullptr, false},
        {"both nobody may read", "pl_PL.UTF-8", "",
         [](const std::string& lang) {
             for (const char* nazwa : {"English.lng", "Polish.lng"}) {
                 Dobry(lang, nazwa);
                 ::chmod((lang + nazwa).c_str(), 0);
             }
         },
         nullptr, true},
        {"Polish damaged, English missing", "pl_PL.UTF-8", "",
         [](const std::string& lang) {
             std::filesystem::create_directories(lang);
             LosoweBajty(lang + "Polish.lng");
         },
         nullptr, false},
        {"Polish missing", "pl_PL.UTF-8", "", [](const std::string& lang) { Dobry(lang, "English.lng"); },
         "English.lng", false},
        {"Polish random bytes", "pl_PL.UTF-8", "",
         [](const std::string& lang) {
             Dobry(lang, "English.lng");
             LosoweBajty(lang + "Polish.lng");
         },
         "English.lng", false},
        {"Polish without a Language line", "pl_PL.UTF-8", "",
         [](const std::string& lang) {
             Dobry(lang, "English.lng");
             std::ofstream(lang + "Polish.lng", std::ios::binary) << "1400=Uwaga\r\n1401=Blad\r\n";
         },
         "English.lng", false},
        {"Polish nobody may read", "pl_PL.UTF-8", "",
         [](const std::string& lang) {
             Dobry(lang, "English.lng");
             Dobry(lang, "Polish.lng");
             ::chmod((lang + "Polish.lng").c_str(), 0);
         },
         "English.lng", true},
        {"Polish damaged, English remembered", "pl_PL.UTF-8", "/elsewhere/Lang/English.lng",
         [](const std::string& lang) {
             Dobry(lang, "English.lng");
             LosoweBajty(lang + "Polish.lng");
         },
         "English.lng", false},
        {"Polish damaged and remembered", "pl_PL.UTF-8", "/elsewhere/Lang/Polish.lng",
         [](const std::string& lang) {
             Dobry(lang, "English.lng");
             LosoweBajty(lang + "Polish.lng");
         },
         "English.lng", false},
        {"English damaged, Polish good", "pl_PL.UTF-8", "",
         [](const std::string& lang) {
             Dobry(lang, "Polish.lng");
             LosoweBajty(lang + "English.lng");
         },
         "Polish.lng", false},
        {"English damaged under English, Polish good", "en_US.UTF-8", "",
         [](const std::string& lang) {
             Dobry(lang, "Polish.lng");
             LosoweBajty(lang + "English.lng");
         },
         "Polish.lng", false},
        {"English without a Language line under English, Polish good", "en_US.UTF-8", "",
         [](const std::string& lang) {
             Dobry(lang, "Polish.lng");
             std::ofstream(lang + "English.lng", std::ios::binary) << "1400=Warning\r\n";
         },
         "Polish.lng", false},
        {"Polish marked UTF-8 with CR LF", "pl_PL.UTF-8", "",
         [](const std::string& lang) {
             Dobry(lang, "English.lng");
             PolskiOznaczony(lang, true);
         },
         "Polish.lng", false},
        {"Polish marked UTF-8 with LF, remembered under English", "en_US.UTF-8", "/elsewhere/Lang/Polish.lng",
         [](const std::string& lang) {
             Dobry(lang, "English.lng");
             PolskiOznaczony(lang, false);
         },
         "Polish.lng", false},
        {"Italian missing: English before a file whose name comes first", "it_IT.UTF-8", "",
         [](const std::string& lang) {
             Kopia(lang, "Deutsch.lng");
             Dobry(lang, "English.lng");
             Dobry(lang, "Polish.lng");
         },
         "English.lng", false},
        {"Italian missing, English damaged: the first by name that serves", "it_IT.UTF-8", "",
         [](const std::string& lang) {
             Dobry(lang, "Polish.lng");
             Kopia(lang, "Deutsch.lng");
             LosoweBajty(lang + "English.lng");
             LosoweBajty(lang + "Czech.lng");
         },
         "Deutsch.lng", false},
        {"English damaged under English, no other file", "en_US.UTF-8", "",
         [](const std::string& lang) {
             std::filesystem::create_directories(lang);
             LosoweBajty(lang + "English.lng");
         },
         nullptr, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nazwa);
        if (row.tylkoBezRoota && ::geteuid() == 0) continue;
        testsupport::TempDir program;
        const std::string katalog = program.Path() + "/";
        row.przygotuj(katalog + "Lang/");
        platform::TIniFile(ini_).WriteString("Main", "Language", row.zapamietany);
        ::setenv(kZmiennaKataloguProgramu, katalog.c_str(), 1);
        const Wynik w = Uruchom("innyKatalogProgramu", std::string("LANG=") + row.system + " LC_ALL= LC_MESSAGES=");
        ::unsetenv(kZmiennaKataloguProgramu);
        BezRaportuSanitizera(w);
        EXPECT_EQ(w.wyjscie.find("Err in transl"), std::string::npos) << w.wyjscie;
        if (row.start) {
            EXPECT_EQ(w.kod, 0) << w.wyjscie;
            EXPECT_NE(w.wyjscie.find(std::string(kZnacznikJezyka) + row.start + "\n"), std::string::npos) << w.wyjscie;
        } else {
            EXPECT_EQ(w.kod, 2) << w.wyjscie;
            EXPECT_EQ(w.wyjscie.find(kZnacznikJezyka), std::string::npos) << w.wyjscie;
            EXPECT_NE(w.wyjscie.find("Reinstall program!"), std::string::npos) << w.wyjscie;
            EXPECT_NE(w.wyjscie.find("Zainstaluj program ponownie!"), std::string::npos) << w.wyjscie;
            // No language has been read: the box carries the program's title.
            EXPECT_NE(w.wyjscie.find(std::string(kZnacznikTytulu) + "Test program\n"), std::string::npos)
                << w.wyjscie;
        }
    }
}

}  // namespace
