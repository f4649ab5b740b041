// The application controller's start, stop and services: the program's exit codes, settings
// files, language, hand-over.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "core/Lang.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "generations/v2/PlikUstawienV2.h"
#include "platform/DateTime.h"
#include "platform/BlokadaJednejKopii.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Stream.h"
#include "platform/ProgramVersion.h"
#include "shell/AplikacjaTestKit.h"
#include "support/SciezkiNiePlikow.h"
#include "support/TempDir.h"

namespace {

using apptest::Log;
using testsupport::RuntimeDir;
using apptest::Stanowisko;
using S = TKontrolerAplikacji;

// ---- Start

TEST(StartAplikacji, InstallsTheDefaultModelAndShowsTheMainWindowLast) {
    platform::ManualClock clock;
    Stanowisko st;
    st.marka->naWczytanie = [&] { st.app->SetPlikJezyka("/prog/Lang/Polish.lng"); };
    // StartAplikacji gives nullopt when the start goes through, and an exit code when it ends the
    // program (see KoniecStartu).
    EXPECT_EQ(st.app->StartAplikacji(), std::nullopt);
    // The log fixes the order: Initialize, then the settings load, with the main window shown
    // last, after everything else is in place.
    EXPECT_EQ(st.log, (Log{"Initialize", "WczytajUstawienia", "PokazOknoGlowne"}));
    EXPECT_EQ(st.app->GetStan(), S::StanPraca);
    // After a good start the process timer runs and the refresh timer stays off.
    EXPECT_TRUE(st.app->GetTimerProcesu().GetEnabled());
    EXPECT_FALSE(st.app->GetTimerOdswiezania().GetEnabled());
    // The recognised model is the one object both the application and the brand controller hold;
    // the casts only change the pointer type so the comparison compiles.
    EXPECT_EQ(st.app->GetVirtualZorv(), std::static_pointer_cast<TZorv_v2>(st.rozpoznawanie->model));
    EXPECT_EQ(st.marka->model, std::static_pointer_cast<TAVirtualZorv>(st.rozpoznawanie->model));
    EXPECT_EQ(st.Model().Logika->ustawieniaDomyslne, 1);
    EXPECT_EQ(st.rozpoznawanie->plikJezyka, "/prog/Lang/Polish.lng");
    // A good start shows no message box.
    EXPECT_TRUE(st.dialog.Shown().empty());
}

// Built without a Stanowisko, so the application picks its own default model rather than the one
// the kit's recognition gives.
TEST(StartAplikacji, TheProgramsDefaultModelIsTheNewestGenerationOnNoPort) {
    platform::ManualClock clock;
    RuntimeDir runtime;
    testsupport::ScopedRecordingDialog dialog;
    TSkladnikiKontrolera s;
    // Every file is reported present, so the language-file check cannot end this start.
    s.czyPlikIstnieje = [](const std::string&) { return true; };
    TKontrolerAplikacji app(std::move(s));
    app.SetKontrolerMarki(std::make_unique<apptest::FakeMarka>());
    ASSERT_EQ(app.StartAplikacji(), std::nullopt);
    // A non-null dynamic cast shows the default model is a TZorv_v11, with no port and no link.
    ASSERT_NE(std::dynamic_pointer_cast<TZorv_v11>(app.GetVirtualZorv()), nullptr);
    EXPECT_EQ(app.GetVirtualZorv()->GetPort(), nullptr);
    EXPECT_FALSE(app.GetVirtualZorv()->IsConnected());
    EXPECT_EQ(app.GetStan(), S::StanPraca);
}

// One row per way the start can end: the first four flags choose the setup, the rest the exit code
// and the one box expected.
struct WierszKoncaStartu {
    const char* nazwa;
    // Becomes st.plikiIstnieja; false makes the language file missing.
    bool plikJezyka;
    // True takes the single-copy lock before the application tries to.
    bool drugaKopia;
    bool bladUstawien;
    bool jezykPrzedBledem;  // the settings failed after the language was set
    // Expected exit code, checked to be non-zero as well.
    int kod;
    const char* komunikat;
    // Before a language is set no caption can be translated: the program's title instead.
    const char* tytul;
    // Compared with the box's flags masked by 0xF0, the icon bits.
    int ikona;
};

class KoniecStartu : public testing::TestWithParam<WierszKoncaStartu> {};

TEST_P(KoniecStartu, EndsTheProgramWithANonZeroCode) {
    const WierszKoncaStartu& w = GetParam();
    platform::ManualClock clock;
    Stanowisko st;
    st.plikiIstnieja = w.plikJezyka;
    // The lock is taken with the same name and the brand's settings folder, so the application's
    // own attempt finds it held; it is released when pierwsza leaves scope at the test's end.
    std::unique_ptr<platform::TBlokadaJednejKopii> pierwsza;
    if (w.drugaKopia)
        pierwsza = std::make_unique<platform::TBlokadaJednejKopii>(
            platform::PlikBlokadyJednejKopii("QO", st.marka->GetKatalogUstawien()));
    if (w.bladUstawien)
        st.marka->naWczytanie = [&st, &w] {
            if (w.jezykPrzedBledem) st.app->SetPlikJezyka("/prog/Lang/English.lng");
            throw std::runtime_error("ini broken");
        };

    const std::optional<int> kod = st.app->StartAplikacji();
    ASSERT_TRUE(kod.has_value());
    EXPECT_EQ(*kod, w.kod);
    EXPECT_NE(*kod, 0);
    // Exactly one box, whatever the cause.
    ASSERT_EQ(st.dialog.Shown().size(), 1u);
    EXPECT_EQ(st.dialog.Shown()[0].text, w.komunikat);
    EXPECT_EQ(st.dialog.Shown()[0].caption, w.tytul);
    EXPECT_EQ(st.dialog.Shown()[0].flags & 0xF0, w.ikona);
    // However the start ends, the main window is never shown and the process timer stays off.
    EXPECT_EQ(std::count(st.log.begin(), st.log.end(), "PokazOknoGlowne"), 0);
    EXPECT_FALSE(st.app->GetTimerProcesu().GetEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Przyczyny, KoniecStartu,
    testing::Values(WierszKoncaStartu{"SecondCopy", true, true, false, false, S::kKodDrugaKopia, "840", "1400",
                                      platform::MB_ICONEXCLAMATION},
                    WierszKoncaStartu{"MissingLanguageFile", false, false, false, false, S::kKodBrakPlikuProgramu,
                                      "File '/prog/Lang/English.lng' not found. Reinstall program!\n \nNieznaleziono "
                                      "pliku '/prog/Lang/English.lng'. Zainstaluj program ponownie!",
                                      "Test program", platform::MB_ICONHAND},
                    WierszKoncaStartu{"FailedStart", true, false, true, false, S::kKodBladStartu,
                                      "TKontrolerAplikacji::StartAplikacji() - ini broken", "Test program",
                                      platform::MB_ICONHAND},
                    WierszKoncaStartu{"FailedStartWithALanguage", true, false, true, true, S::kKodBladStartu,
                                      "TKontrolerAplikacji::StartAplikacji() - ini broken", "1401",
                                      platform::MB_ICONHAND}),
    [](const testing::TestParamInfo<WierszKoncaStartu>& i) { return std::string(i.param.nazwa); });

// The brand's stop is logged before the settings are saved.
TEST(StartAplikacji, StopSavesTheSettingsAfterTheBrandsStop) {
    platform::ManualClock clock;
    Stanowisko st;
    st.app->StopAplikacji();
    EXPECT_EQ(st.log, (Log{"StopAplikacji", "ZapiszUstawienia"}));
}

// Program settings that cannot be written: told once, at the start when the file cannot be
// written then, else at the close; the stop never throws for them.
TEST(StartAplikacji, SettingsThatCannotBeWrittenAreToldOnce) {
    testsupport::TempDir folder;
    const std::string zapisywalny = folder.File("Settings.ini");
    const std::string brakFolderu = folder.File("gone/Settings.ini");
    // One row per case: the settings file's path, the errno the close's save throws, and the boxes
    // expected in order.
    struct Row {
        const char* name;
        std::string plik;
        int bladZapisu;  // the system error the save at the close meets, 0: none
        std::vector<std::string> komunikaty;
    } rows[] = {
        {"writable throughout", zapisywalny, 0, {}},
        {"no folder: told at the start, not again at the close", brakFolderu, ENOENT,
         {"805_V1 [" + brakFolderu + "\nNo such file or directory]"}},
        {"disk full by the close: told at the close", zapisywalny, ENOSPC,
         {"805_V2 [" + zapisywalny + "\nNo space left on device]"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        platform::ManualClock clock;
        Stanowisko st;
        // The brand is told to use the row's settings file, in the temp folder or under a folder
        // that does not exist.
        st.marka->plikUstawien = row.plik;
        // Only rows with an errno make the save at the close throw a stream error carrying it.
        if (row.bladZapisu)
            st.marka->naZapis = [&] { throw platform::EStreamError("Stream write error", row.bladZapisu); };
        // The start goes through even when the settings file cannot be written; only a box is
        // shown.
        ASSERT_FALSE(st.app->StartAplikacji().has_value());
        // The stop must swallow the save's error.
        EXPECT_NO_THROW(st.app->StopAplikacji());
        std::vector<std::string> teksty;
        for (const auto& m : st.dialog.Shown()) teksty.push_back(m.text);
        EXPECT_EQ(teksty, row.komunikaty);
        // No file with ".tmp-" in its name may remain in the folder: the start's write probe
        // removes what it made.
        for (const auto& wpis : std::filesystem::directory_iterator(folder.Path()))
            EXPECT_EQ(wpis.path().filename().string().find(".tmp-"), std::string::npos) << "the start's probe goes";
    }
}

TEST(StartAplikacji, DestroyingTheControllerDestroysTheBrandController) {
    platform::ManualClock clock;
    {
        Stanowisko st;
        // A Stanowisko makes its application the global controller; resetting it clears that, and
        // _LANG then gives a fixed text instead of the key.
        EXPECT_EQ(GetKontrolerAplikacji(), st.app.get());
        EXPECT_EQ(_LANG("801"), "801");
        st.app.reset();
        EXPECT_EQ(GetKontrolerAplikacji(), nullptr);
    }
    EXPECT_EQ(_LANG("801"), "can't call _LANG() yet");
}

// ---- Language

TEST(PlikJezyka, ReachesTheModelAndTheFormsAndLeavesTheCurrentDirectory) {
    platform::ManualClock clock;
    Stanowisko st;
    testsupport::TempDir dir;
    char stary[PATH_MAX];
    ASSERT_NE(::getcwd(stary, sizeof stary), nullptr);
    ASSERT_EQ(::chdir(dir.Path().c_str()), 0);

    st.app->SetPlikJezyka("/prog/Lang/Deutsch.lng");  // no model yet: the forms still get it
    EXPECT_EQ(st.marka->plikJezyka, "/prog/Lang/Deutsch.lng");
    ASSERT_EQ(st.app->StartAplikacji(), std::nullopt);
    // Once the start has made a model, the language reaches the model and the brand as well as the
    // application.
    st.app->SetPlikJezyka("/prog/Lang/Polish.lng");
    EXPECT_EQ(st.app->GetPlikJezyka(), "/prog/Lang/Polish.lng");
    EXPECT_EQ(st.Model().GetLanguageFileName(), "/prog/Lang/Polish.lng");
    EXPECT_EQ(st.marka->plikJezyka, "/prog/Lang/Polish.lng");
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(dir.Path()));
    ASSERT_EQ(::chdir(stary), 0);
}

TEST(PlikJezyka, DatesAndTimesFollowTheChosenLanguage) {
    platform::ManualClock clock;
    Stanowisko st;
    platform::TDateTime dzien, godzina;
    // 13 December 2026 03:08:05; with the Polish language the text comes out as day.month.year
    // with zero-padded hours.
    ASSERT_TRUE(platform::TryEncodeDate(2026, 12, 13, dzien));
    ASSERT_TRUE(platform::TryEncodeTime(3, 8, 5, 0, godzina));
    st.app->SetPlikJezyka("/prog/Lang/Polish.lng");
    EXPECT_EQ(platform::DateTimeToStr(platform::ComposeDateTime(dzien, godzina)), "13.12.2026 03:08:05");
    platform::UstawFormatDatyCzasu("");
}

// ---- Settings files

class PlikUstawien : public testing::Test {
protected:
    // The fixture writes a file holding the int 7, starts the application and clears the log; plik
    // and dir are members declared before the body runs, so they are ready here.
    PlikUstawien() {
        TSerializacjaDanych dane;
        dane.WriteInt(7);
        dane.SaveToFile(plik);
        st.app->StartAplikacji();
        st.log.clear();
        // The hand-over count after the start; tests compare against it to see only their own.
        przekazania = st.marka->przekazania;
    }
    std::vector<std::string> Teksty() const {
        std::vector<std::string> t;
        for (const auto& m : st.dialog.Shown()) t.push_back(m.text);
        return t;
    }
    // The model's name at index 4, the one the 90_V3 question shows.
    std::string NazwaModelu() { return st.Model().GetKontrolerMarki()->PobierzNazweModelu(4); }

    platform::ManualClock clock;
    Stanowisko st;
    testsupport::TempDir dir;
    std::string plik = dir.File("auto.ust");
    int przekazania = 0;
};

TEST_F(PlikUstawien, ImportedFileIsHandedToTheForms) {
    st.app->WczytajPlikUstawien(plik);
    // One import and one hand-over to the forms, with no box.
    EXPECT_EQ(st.Model().Logika->importy, 1);
    EXPECT_EQ(st.marka->przekazania, przekazania + 1);
    EXPECT_TRUE(st.dialog.Shown().empty());
}

// wynik is the import result the model gives; komunikaty the boxes expected for it.
struct WierszOdmowy {
    const char* nazwa;
    int wynik;
    std::vector<std::string> komunikaty;
};

class OdmowaImportu : public PlikUstawien, public testing::WithParamInterface<WierszOdmowy> {};

TEST_P(OdmowaImportu, IsTold) {
    st.Model().Logika->wynikiImportu = {GetParam().wynik};
    st.app->WczytajPlikUstawien(plik);
    EXPECT_EQ(Teksty(), GetParam().komunikaty);
    // A refused import never hands anything over to the forms.
    EXPECT_EQ(st.marka->przekazania, przekazania);
}

// Code 1 gives two keys in one box, 4 and 5 one key each, and 2 nothing at all.
INSTANTIATE_TEST_SUITE_P(Wyniki, OdmowaImportu,
                         testing::Values(WierszOdmowy{"NotASettingsFile", 1, {"90_V2\n90_V6"}},
                                         WierszOdmowy{"NewerGeneration", 4, {"90_V4"}},
                                         // A model whose read clears no maps: the link's failure only.
                                         WierszOdmowy{"LinkFailedBeforeAnyChange", 5, {"801"}},
                                         WierszOdmowy{"OtherCode", 2, {}}),
                         [](const testing::TestParamInfo<WierszOdmowy>& i) { return std::string(i.param.nazwa); });

TEST_F(PlikUstawien, AnUnreadableFileIsReportedAndNothingIsImported) {
    const std::string brak = dir.File("missing.ust");
    st.app->WczytajPlikUstawien(brak);
    // The box holds the key, the path and the system's text for ENOENT; the model is not touched.
    EXPECT_EQ(Teksty(), (std::vector<std::string>{"806 [" + brak + "\nNo such file or directory]"}));
    EXPECT_EQ(st.Model().Logika->importy, 0);
}

// What no settings file can be is refused at once, nothing of it read and the model as it
// was: there but no regular file (a FIFO is not waited on), a folder, longer than any
// generation writes (a 2 GB file, and a good file padded one byte past the bound).
TEST_F(PlikUstawien, WhatCannotBeASettingsFileIsRefusedAtOnceWithNothingImported) {
    // Every path that is there but cannot be a settings file gets the same box as result code 1.
    const std::string uszkodzony = "90_V2\n90_V6";
    std::vector<testsupport::SciezkaNiePliku> sciezki = testsupport::SciezkiNiePlikow(dir, ".ust");
    const std::string duzy = dir.File("big.ust");
    // 2LL << 30 is 2,147,483,648 bytes.
    testsupport::PlikRzadki(duzy, {}, 2LL << 30);
    const std::string zaDlugi = dir.File("padded.ust");
    // The good file's bytes, made one byte longer than kNajdluzszyPlik.
    testsupport::PlikRzadki(zaDlugi, testsupport::ReadFileBytes(plik), PlikUstawienV2::kNajdluzszyPlik + 1);
    sciezki.push_back({"a 2 GB file", duzy, testsupport::RodzajNiePliku::NieZwykly});
    sciezki.push_back({"a settings file one byte past the bound", zaDlugi, testsupport::RodzajNiePliku::NieZwykly});
    for (const testsupport::SciezkaNiePliku& s : sciezki) {
        SCOPED_TRACE(s.przypadek);
        st.dialog.Presenter().shown.clear();
        // Each import must return within 3 seconds, whatever sits at the path.
        EXPECT_TRUE(testsupport::BezCzekania(s.sciezka, [&] { st.app->WczytajPlikUstawien(s.sciezka); },
                                             std::chrono::seconds(3)));
        const std::string brak = "806 [" + s.sciezka + "\nNo such file or directory]";
        // A missing path is told as unreadable (806); every other kind as not a settings file.
        EXPECT_EQ(Teksty(), std::vector<std::string>{s.rodzaj == testsupport::RodzajNiePliku::Brak ? brak : uszkodzony});
        EXPECT_EQ(st.Model().Logika->importy, 0);
        EXPECT_EQ(st.marka->przekazania, przekazania);
    }
    // The bound itself is a settings file.
    testsupport::PlikRzadki(zaDlugi, testsupport::ReadFileBytes(plik), PlikUstawienV2::kNajdluzszyPlik);
    st.app->WczytajPlikUstawien(zaDlugi);
    EXPECT_EQ(st.Model().Logika->importy, 1);
}

// Two failing saves: a folder that does not exist adds the system's text to the box, a connected
// model that does not answer identification adds nothing.
TEST_F(PlikUstawien, AFailedSaveIsReportedWithTheFileAndNothingIsWritten) {
    struct Row {
        const char* name;
        std::string file;
        bool silentController;
        std::string reason;  // the system's, after the file's name
    } rows[] = {
        {"unwritable folder", dir.File("no/such/folder/auto.ust"), false, "\nNo such file or directory"},
        {"identification not answered", dir.File("silent.ust"), true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        st.dialog.Presenter().shown.clear();
        st.Model().polaczony = row.silentController;
        st.Model().Logika->identyfikacjaMilczy = row.silentController;
        // saved starts true, so the check below fails unless the call itself returns false.
        bool saved = true;
        EXPECT_NO_THROW(saved = st.app->ZapiszPlikUstawien(row.file));
        EXPECT_FALSE(saved);
        EXPECT_EQ(Teksty(), (std::vector<std::string>{"804 [" + row.file + row.reason + "]"}));
        // A failed save leaves no file behind.
        EXPECT_FALSE(std::filesystem::exists(row.file));
    }
}

TEST_F(PlikUstawien, SavedFileHoldsTheControllersSettings) {
    const std::string cel = dir.File("saved.ust");
    st.app->ZapiszPlikUstawien(cel);
    EXPECT_TRUE(st.dialog.Shown().empty());
    TSerializacjaDanych dane;
    ASSERT_TRUE(dane.LoadFromFile(cel));
    // The fixture's model writes 42, not the 7 of the imported file, so the value shows what the
    // saved file really holds.
    EXPECT_EQ(dane.ReadInt(), 42);
}

TEST_F(PlikUstawien, AFileOfAnotherKindIsAdoptedSilentlyWhileOffline) {
    // The first import answers 3, another kind of file; offline, the identification is adopted
    // without asking and the second import, answering 0, goes through.
    st.Model().Logika->wynikiImportu = {3, 0};
    st.app->WczytajPlikUstawien(plik);
    EXPECT_EQ(st.Model().Logika->przyjeteIdentyfikacje, 1);
    EXPECT_EQ(st.Model().Logika->importy, 2);
    EXPECT_TRUE(st.dialog.Shown().empty());
    EXPECT_EQ(st.marka->przekazania, przekazania + 1);
}

// While connected, a file of another kind asks Yes/No with the model's name; No leaves one import
// and nothing forced or adopted.
TEST_F(PlikUstawien, AFileOfAnotherKindAsksWhileConnectedAndNoChangesNothing) {
    st.Model().polaczony = true;
    st.Model().Logika->wynikiImportu = {3};
    st.dialog.Presenter().answer = platform::IDNO;
    st.app->WczytajPlikUstawien(plik);
    ASSERT_EQ(st.dialog.Shown().size(), 1u);
    EXPECT_EQ(st.dialog.Shown()[0].text, "90_V3 [" + NazwaModelu() + "]");
    // Masked by 0xF, the box's button bits.
    EXPECT_EQ(st.dialog.Shown()[0].flags & 0xF, platform::MB_YESNO);
    EXPECT_EQ(st.Model().Logika->importy, 1);
    EXPECT_EQ(st.Model().Logika->wymuszenia, 0);
    EXPECT_EQ(st.Model().Logika->przyjeteIdentyfikacje, 0);
}

TEST_F(PlikUstawien, YesRefusedAgainIsToldOnce) {
    st.Model().polaczony = true;
    // Yes forces a second import; it also answers 3, so an information box follows the question,
    // and there are two boxes in all.
    st.Model().Logika->wynikiImportu = {3, 3};
    st.dialog.Presenter().answer = platform::IDYES;
    st.app->WczytajPlikUstawien(plik);
    ASSERT_EQ(st.dialog.Shown().size(), 2u);
    EXPECT_EQ(st.dialog.Shown()[1].text, "90_V3 [" + NazwaModelu() + "]");
    EXPECT_EQ(st.dialog.Shown()[1].flags & 0xF0, platform::MB_ICONASTERISK);
    EXPECT_EQ(st.Model().Logika->wymuszenia, 1);
    EXPECT_EQ(st.Model().Logika->importy, 2);
    // The mark is cleared: the next import asks again.
    st.Model().Logika->wynikiImportu = {3};
    st.dialog.Presenter().answer = platform::IDNO;
    st.app->WczytajPlikUstawien(plik);
    EXPECT_EQ(st.dialog.Shown().back().flags & 0xF, platform::MB_YESNO);
}

// odpowiedz is the box's answer; odczyty the reads and the brand's refreshes expected.
struct WierszOdczytu {
    const char* nazwa;
    int odpowiedz;
    int odczyty;
};

class OdczytUstawien : public PlikUstawien, public testing::WithParamInterface<WierszOdczytu> {};

TEST_P(OdczytUstawien, ReadsTheControllersSettingsAgainOnlyOnYes) {
    st.dialog.Presenter().answer = GetParam().odpowiedz;
    const int odswiezenia = st.marka->odswiezenia;
    st.app->OdczytajUstawieniaSterownika();
    // The 92_V1 question is always shown; only Yes reads the settings once and refreshes the brand
    // once.
    EXPECT_EQ(Teksty(), (std::vector<std::string>{"92_V1"}));
    EXPECT_EQ(st.Model().odczytyUstawien, GetParam().odczyty);
    EXPECT_EQ(st.marka->odswiezenia - odswiezenia, GetParam().odczyty);
}

INSTANTIATE_TEST_SUITE_P(Odpowiedzi, OdczytUstawien,
                         testing::Values(WierszOdczytu{"Yes", platform::IDYES, 1}, WierszOdczytu{"No", platform::IDNO, 0}),
                         [](const testing::TestParamInfo<WierszOdczytu>& i) { return std::string(i.param.nazwa); });

// ---- Version

TEST(Wersja, TheProgramsVersionGivesMajorAndMinor) {
    platform::ManualClock clock;
    Stanowisko st;
    int major = -1, minor = -1;
    st.app->GetNumerWersji(major, minor);
    int oczekiwanyMajor = -1, oczekiwanyMinor = -1;
    // The application's numbers must equal the platform helper's on the same file version with 11,
    // and the file version itself must match.
    platform::GetNumerWersji(platform::GetFileVersion(), 11, oczekiwanyMajor, oczekiwanyMinor);
    EXPECT_EQ(major, oczekiwanyMajor);
    EXPECT_EQ(minor, oczekiwanyMinor);
    EXPECT_EQ(st.app->GetFileVersion(), platform::GetFileVersion());
}

}  // namespace
