// The controller update's decisions against stand-ins of the program, the controller and the
// window: the questions, the backups and their one-hour rule, the upload drive on its 50 ms
// timer, the restore after reconnection and the newer-image notice.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Atrapy.h"
#include "PakietyTestowe.h"
#include "support/SciezkiNiePlikow.h"
#include "core/DialogBox.h"
#include "core/SerializacjaDanych.h"
#include "generations/v2/PlikUstawienV2.h"
#include "generations/v2/Zorv_v2.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"
#include "update/CzytnikAktualizacjiZDysku.h"
#include "update/sterownik/GuiAktualizacjaSter.h"
#include "update/sterownik/SterownikZorv.h"
#include "recognition/InicjalizatorWersji.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace aktualizacjatest;
namespace fs = std::filesystem;

namespace {

platform::TDateTime Chwila(int rok, int mies, int dzien, int godz, int min, int sek = 0) {
    platform::TDateTime d;
    platform::TDateTime t;
    EXPECT_TRUE(platform::TryEncodeDate(rok, mies, dzien, d));
    EXPECT_TRUE(platform::TryEncodeTime(godz, min, sek, 0, t));
    return platform::ComposeDateTime(d, t);
}

bool Zawiera(const Log& log, const std::string& wpis) { return std::find(log.begin(), log.end(), wpis) != log.end(); }
int Ile(const Log& log, const std::string& wpis) {
    return static_cast<int>(std::count(log.begin(), log.end(), wpis));
}

class AktualizacjaSter : public ::testing::Test {
protected:
    AktualizacjaSter()
        : lang({}),
          presenter(std::make_shared<Odpowiedzi>(log)),
          box(std::make_shared<TDialogBox>(presenter)),
          poprzedni(SetDialogBox(box)),
          katalogFw(KatalogFirmware(dir.Path())),
          aplikacja(log, dir.Path() + "/"),
          widok(log),
          sterownik(std::make_shared<Sterownik>(log, std::array<double, 3>{5, 2, 1})),
          gui(aplikacja, katalogFw, [] { return updatetest::kHasloTestowe; }) {
        fs::create_directories(katalogFw);
        gui.UstawWidok(&widok);
        gui.UstawZegar([this] { return teraz; });
        Wersja(7, 3);
        Data(2019, 1, 1);
    }
    ~AktualizacjaSter() override { SetDialogBox(poprzedni); }

    void Wersja(int major, int minor) {
        sterownik->parametry[41] = major;
        sterownik->parametry[42] = minor;
        sterownik->parametry[56] = major;
        sterownik->parametry[57] = minor;
    }
    // The build time of the running firmware (and of the loader's image).
    void Data(int rok, int mies, int dzien) {
        const double d[6] = {static_cast<double>(rok), static_cast<double>(mies), static_cast<double>(dzien), 8, 0, 0};
        for (int i = 0; i < 6; ++i) {
            sterownik->parametry[35 + i] = d[i];
            sterownik->parametry[50 + i] = d[i];
        }
    }
    void Pakiet(const std::string& nazwa, std::vector<updatetest::WpisSterownika> wpisy) {
        std::vector<std::pair<std::string, updatetest::Bytes>> e;
        for (size_t i = 0; i < wpisy.size(); ++i) e.push_back({"c" + std::to_string(i) + ".bin", updatetest::Sterownik(wpisy[i])});
        updatetest::ZapiszPakiet(katalogFw + nazwa, e);
    }
    void Podlacz() { gui.SetVirtualZorv(sterownik); }
    // Ticks of the progress timer until the upload has ended (or n of them).
    void Tykaj(int n = 1000) {
        for (int i = 0; i < n && gui.CzyTimerPostepu(); ++i) clock.Advance(TGuiAktualizacjaSter::kInterwalPostepuMs);
    }
    bool Jest(const std::string& plik) const { return fs::exists(dir.Path() + "/" + plik); }
    std::vector<std::string> Okienka() const {
        std::vector<std::string> w;
        for (const auto& l : log)
            if (l.rfind("box:", 0) == 0) w.push_back(l.substr(4));
        return w;
    }

    platform::ManualClock clock;
    testsupport::TempDir dir;
    testsupport::ScopedLang lang;
    Log log;
    std::shared_ptr<Odpowiedzi> presenter;
    std::shared_ptr<TDialogBox> box;
    std::shared_ptr<TDialogBox> poprzedni;
    std::string katalogFw;
    Aplikacja aplikacja;
    Widok widok;
    std::shared_ptr<Sterownik> sterownik;
    platform::TDateTime teraz = Chwila(2026, 3, 4, 10, 0);
    TGuiAktualizacjaSter gui;
};

// ---- The question flow

struct Pytania {
    const char* przypadek;
    bool polaczony;
    double silnik;
    int rokFirmware;  // the running firmware's build year; the image is from 2020
    int major;
    int nowyMajor;
    std::map<std::string, int> odpowiedzi;
    bool backupPrzed;  // a settings backup lies on disk before the click
    std::vector<std::string> okienka;
    bool wysylanie;
    bool kopiaUstawien;
    bool kopiaIdentyfikacji;
};

class PrzeplywPytan : public AktualizacjaSter, public ::testing::WithParamInterface<Pytania> {};

TEST_P(PrzeplywPytan, AsksInOrderAndStartsOnlyWhenAllowed) {
    const Pytania& p = GetParam();
    sterownik->polaczony = p.polaczony;
    sterownik->parametry[1301] = p.silnik;
    Wersja(p.major, 0);
    Data(p.rokFirmware, 1, 1);
    Pakiet("a.fpg", {{.major = p.nowyMajor, .minor = 0}});
    presenter->odpowiedzi = p.odpowiedzi;
    if (p.backupPrzed) {
        std::ofstream(dir.Path() + "/settingsBackup.ust") << "old";
        ZapiszKopieIdentyfikacji(dir.Path() + "/controllerIdBackup.ust", {teraz, "SN-0001"});
    }
    Podlacz();
    gui.ButtonAktualizujClick();

    EXPECT_EQ(Okienka(), p.okienka);
    EXPECT_EQ(sterownik->wToku, p.wysylanie);
    EXPECT_EQ(aplikacja.wstrzymane, p.wysylanie);
    EXPECT_EQ(Jest("settingsBackup.ust"), p.kopiaUstawien);
    EXPECT_EQ(Jest("controllerIdBackup.ust"), p.kopiaIdentyfikacji);
}

const int Y = platform::IDYES;
const int N = platform::IDNO;
const int C = platform::IDCANCEL;

INSTANTIATE_TEST_SUITE_P(
    Przypadki, PrzeplywPytan,
    ::testing::Values(
        Pytania{"EngineRunningStartsNothing", true, 1.0, 2019, 7, 7, {}, false, {"1000_1"}, false, false, false},
        Pytania{"SameGenerationAsksOnlyToSave", true, 0, 2019, 11, 11, {{"1031_5", Y}}, false, {"1031_5"}, true, true, true},
        Pytania{"OlderImageAsksFirst", true, 0, 2021, 7, 7, {{"1031_2", Y}, {"1031_5", N}}, false, {"1031_2", "1031_5"}, true, false, true},
        Pytania{"NoToOlderImageStops", true, 0, 2021, 7, 7, {{"1031_2", N}}, false, {"1031_2"}, false, false, false},
        Pytania{"TenToElevenWarns", true, 0, 2019, 10, 11, {{"1031_7", Y}, {"1031_5", Y}}, false, {"1031_7", "1031_5"}, true, true, true},
        Pytania{"ElevenToTenWarns", true, 0, 2019, 11, 10, {{"1031_7", N}}, false, {"1031_7"}, false, false, false},
        Pytania{"CancelOnSaveChangesNothing", true, 0, 2019, 7, 7, {{"1031_5", C}}, true, {"1031_5"}, false, true, true},
        Pytania{"LoaderWithoutBackupAsksNothing", false, 0, 2019, 7, 7, {}, false, {}, true, false, true},
        Pytania{"CancelOnReuseChangesNothing", false, 0, 2019, 7, 7, {{"1031_6", C}}, true, {"1031_6"}, false, true, true},
        Pytania{"NoOnReuseDeletesBothBackups", false, 0, 2019, 7, 7, {{"1031_6", N}}, true, {"1031_6"}, true, false, true},
        Pytania{"YesOnReuseKeepsTheBackups", false, 0, 2019, 7, 7, {{"1031_6", Y}}, true, {"1031_6"}, true, true, true}),
    [](const ::testing::TestParamInfo<Pytania>& i) { return std::string(i.param.przypadek); });

// After No on "1031_6" the backups are gone and a fresh identity backup belongs to this update:
// the row above sees it written again, so check the old one was removed by its content.
TEST_F(AktualizacjaSter, NoOnReuseReplacesTheOldIdentityBackup) {
    sterownik->polaczony = false;
    Pakiet("a.fpg", {{.major = 7}});
    std::ofstream(dir.Path() + "/settingsBackup.ust") << "old";
    ZapiszKopieIdentyfikacji(dir.Path() + "/controllerIdBackup.ust", {Chwila(2020, 1, 1, 0, 0), "OTHER"});
    presenter->odpowiedzi = {{"1031_6", N}};
    Podlacz();
    gui.ButtonAktualizujClick();
    TKopiaIdentyfikacji k;
    ASSERT_TRUE(CzytajKopieIdentyfikacji(dir.Path() + "/controllerIdBackup.ust", k));
    EXPECT_EQ(k.numerSeryjny, "SN-0001");
    EXPECT_FALSE(Jest("settingsBackup.ust"));
}

TEST_F(AktualizacjaSter, ReadHoldDeletesBackupsAndSavesNothing) {
    sterownik->flagaOdczytu = true;
    Pakiet("a.fpg", {{.major = 7}});
    std::ofstream(dir.Path() + "/settingsBackup.ust") << "old";
    Podlacz();
    gui.ButtonAktualizujClick();
    EXPECT_TRUE(Okienka().empty());
    EXPECT_FALSE(Jest("settingsBackup.ust"));
    EXPECT_FALSE(Zawiera(log, "ZapiszUstawienia"));
    EXPECT_TRUE(sterownik->wToku);
}

// ---- The identity backup

TEST(KopiaIdentyfikacji, LayoutByteForByte) {
    testsupport::TempDir dir;
    const std::string plik = dir.File("controllerIdBackup.ust");
    ZapiszKopieIdentyfikacji(plik, {platform::TDateTime(2.5), "AB1"});
    const std::vector<unsigned char> oczekiwane = {0, 0, 0, 0, 0, 0, 0x04, 0x40, 3, 0, 0, 0, 'A', 'B', '1'};
    EXPECT_EQ(testsupport::ReadFileBytes(plik), oczekiwane);
    TKopiaIdentyfikacji k;
    ASSERT_TRUE(CzytajKopieIdentyfikacji(plik, k));
    EXPECT_EQ(k.moment.Value(), 2.5);
    EXPECT_EQ(k.numerSeryjny, "AB1");
}

TEST(KopiaIdentyfikacji, DamagedFilesAreNotRead) {
    struct Wiersz {
        const char* przypadek;
        std::vector<unsigned char> bajty;
    };
    const Wiersz wiersze[] = {
        {"shorter than its header", {0, 0, 0, 0, 0, 0, 0x04, 0x40, 3, 0}},
        {"serial cut short", {0, 0, 0, 0, 0, 0, 0x04, 0x40, 3, 0, 0, 0, 'A'}},
        {"negative length", {0, 0, 0, 0, 0, 0, 0x04, 0x40, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"absurd length", {0, 0, 0, 0, 0, 0, 0x04, 0x40, 0, 0, 0, 0x10}},
    };
    testsupport::TempDir dir;
    for (const Wiersz& w : wiersze) {
        testsupport::WriteFileBytes(dir.File("id.ust"), w.bajty);
        TKopiaIdentyfikacji k;
        EXPECT_FALSE(CzytajKopieIdentyfikacji(dir.File("id.ust"), k)) << w.przypadek;
    }
    TKopiaIdentyfikacji k;
    EXPECT_FALSE(CzytajKopieIdentyfikacji(dir.File("missing.ust"), k));
}

// The backups are the program's own, yet read as any file from outside: what is no regular file
// is refused at once, never waited on, and a settings backup longer than any settings file is
// refused before it is read; at its own length the same file is imported.
TEST(KopiaUstawien, WhatCannotBeABackupIsRefusedAtOnce) {
    platform::ManualClock clock;
    testsupport::TempDir dir;
    TInicjalizatorWersji inicjalizator;
    std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModelOffline();
    ASSERT_NE(model, nullptr);
    std::shared_ptr<TSterownikZorv> sterownik = TSterownikZorv::Z(model);
    ASSERT_NE(sterownik, nullptr);
    const std::string dlugi = dir.File("settingsBackup.ust");
    TSerializacjaDanych dane;
    model->ZapiszPlikUstawien(&dane);
    ASSERT_TRUE(dane.SaveToFile(dlugi));
    testsupport::PlikRzadki(dlugi, testsupport::ReadFileBytes(dlugi), PlikUstawienV2::kNajdluzszyPlik + 1);
    std::vector<testsupport::SciezkaNiePliku> sciezki = testsupport::SciezkiNiePlikow(dir, ".ust");
    sciezki.push_back({"a backup longer than any settings file", dlugi, testsupport::RodzajNiePliku::NieZwykly});
    for (const testsupport::SciezkaNiePliku& s : sciezki) {
        SCOPED_TRACE(s.przypadek);
        bool zaimportowany = true, odczytana = true;
        EXPECT_TRUE(testsupport::BezCzekania(s.sciezka, [&] {
            zaimportowany = sterownik->ImportujPlikUstawien(s.sciezka);
            TKopiaIdentyfikacji k;
            odczytana = CzytajKopieIdentyfikacji(s.sciezka, k);
        }));
        EXPECT_FALSE(zaimportowany);
        EXPECT_FALSE(odczytana);
    }
    std::filesystem::resize_file(dlugi, static_cast<std::uintmax_t>(dane.GetSize()));
    EXPECT_TRUE(sterownik->ImportujPlikUstawien(dlugi));
}

struct Przywracanie {
    const char* przypadek;
    int godzina, minuta, sekunda;  // of the reconnection; the backup is from 10:00
    const char* numer;             // of the controller that answers
    bool przywrocone;
};

class JednaGodzina : public AktualizacjaSter, public ::testing::WithParamInterface<Przywracanie> {};

TEST_P(JednaGodzina, RestoresOnlyTheSameControllerWithinAnHour) {
    const Przywracanie& p = GetParam();
    std::ofstream(dir.Path() + "/settingsBackup.ust") << "settings";
    ZapiszKopieIdentyfikacji(dir.Path() + "/controllerIdBackup.ust", {Chwila(2026, 3, 4, 10, 0), "SN-0001"});
    sterownik->serial = p.numer;
    Podlacz();
    teraz = Chwila(2026, 3, 4, p.godzina, p.minuta, p.sekunda);
    gui.PoZmianiePolaczenia();
    gui.Process();
    EXPECT_EQ(Zawiera(log, "Import settingsBackup.ust"), p.przywrocone);
    sterownik->UstawieniaZapisane();
    EXPECT_EQ(Jest("settingsBackup.ust"), !p.przywrocone);
    EXPECT_EQ(Jest("controllerIdBackup.ust"), !p.przywrocone);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, JednaGodzina,
                         ::testing::Values(Przywracanie{"At1059", 10, 59, 0, "SN-0001", true},
                                           Przywracanie{"At1059And59s", 10, 59, 59, "SN-0001", true},
                                           Przywracanie{"At1100", 11, 0, 0, "SN-0001", false},
                                           Przywracanie{"OtherSerialAt1001", 10, 1, 0, "SN-0002", false}),
                         [](const ::testing::TestParamInfo<Przywracanie>& i) { return std::string(i.param.przypadek); });

TEST_F(AktualizacjaSter, AnotherSerialRestoresOnlyWithTheReuseChoice) {
    std::ofstream(dir.Path() + "/settingsBackup.ust") << "settings";
    ZapiszKopieIdentyfikacji(dir.Path() + "/controllerIdBackup.ust", {teraz, "SN-OTHER"});
    sterownik->polaczony = false;
    Pakiet("a.fpg", {{.major = 7}});
    presenter->odpowiedzi = {{"1031_6", Y}};
    Podlacz();
    gui.ButtonAktualizujClick();
    Tykaj();
    sterownik->polaczony = true;
    teraz = Chwila(2026, 3, 5, 10, 0);  // a day later, too
    gui.PoZmianiePolaczenia();
    gui.Process();
    EXPECT_TRUE(Zawiera(log, "Import settingsBackup.ust"));
}

// ---- Upload, end, restore

TEST_F(AktualizacjaSter, UploadRunsOn50msTicksThenReconnectsRestoresAndReports) {
    Pakiet("a.fpg", {{.major = 7, .minor = 5, .obraz = updatetest::Bytes(544, 0x5A)}});
    presenter->odpowiedzi = {{"1031_5", Y}};
    Podlacz();
    gui.ButtonAktualizujClick();
    EXPECT_TRUE(Zawiera(log, "Wysylaj 5 544"));
    EXPECT_TRUE(aplikacja.wstrzymane);
    const int kroki = sterownik->kroki;
    clock.Advance(49);
    EXPECT_EQ(sterownik->kroki, kroki);
    clock.Advance(1);
    EXPECT_EQ(sterownik->kroki, kroki + 1);
    Tykaj();
    EXPECT_EQ(sterownik->kroki, kroki + 100);
    ASSERT_FALSE(widok.postep.empty());
    EXPECT_EQ(widok.postep.front(), 1);
    EXPECT_EQ(widok.postep.back(), 99);  // the hundredth step ends the upload instead
    EXPECT_TRUE(std::is_sorted(widok.postep.begin(), widok.postep.end()));
    EXPECT_FALSE(aplikacja.wstrzymane);
    EXPECT_EQ(Okienka().back(), "1031_3");
    EXPECT_TRUE(Zawiera(log, "Polacz"));
    EXPECT_TRUE(Zawiera(log, "Zamknij"));

    gui.PoZmianiePolaczenia();
    gui.Process();
    EXPECT_TRUE(Zawiera(log, "Import settingsBackup.ust"));
    sterownik->UstawieniaZapisane();
    EXPECT_FALSE(Jest("settingsBackup.ust"));
    EXPECT_FALSE(Jest("controllerIdBackup.ust"));
}

TEST_F(AktualizacjaSter, TenToElevenEndsWithTheGenerationNotice) {
    Wersja(10, 0);
    Pakiet("a.fpg", {{.major = 11}});
    presenter->odpowiedzi = {{"1031_7", Y}, {"1031_5", N}};
    Podlacz();
    gui.ButtonAktualizujClick();
    Tykaj();
    EXPECT_EQ(Okienka().back(), "1031_3 \n1050");
}

TEST_F(AktualizacjaSter, RefusedSegmentDisconnectsAndKeepsTheBackup) {
    sterownik->odmowa = 3;
    Pakiet("a.fpg", {{.major = 7}});
    presenter->odpowiedzi = {{"1031_5", Y}};
    Podlacz();
    gui.ButtonAktualizujClick();
    Tykaj();
    EXPECT_EQ(Okienka().back(), "1031_4");
    EXPECT_TRUE(Zawiera(log, "Rozlacz"));
    EXPECT_FALSE(Zawiera(log, "Polacz"));
    EXPECT_FALSE(aplikacja.wstrzymane);
    EXPECT_TRUE(Jest("settingsBackup.ust"));
    // The next connection of the same controller within the hour writes it back.
    teraz = Chwila(2026, 3, 4, 10, 20);
    gui.PoZmianiePolaczenia();
    gui.Process();
    EXPECT_TRUE(Zawiera(log, "Import settingsBackup.ust"));
}

TEST_F(AktualizacjaSter, FaultDuringUploadAbortsAndKeepsTheProgramRunning) {
    Pakiet("a.fpg", {{.major = 7}});
    presenter->odpowiedzi = {{"1031_5", N}};
    Podlacz();
    gui.ButtonAktualizujClick();
    Tykaj(5);
    sterownik->rzuc = true;
    EXPECT_NO_THROW(Tykaj());
    EXPECT_FALSE(gui.CzyTimerPostepu());
    EXPECT_TRUE(Zawiera(log, "Przerwij"));
    EXPECT_FALSE(aplikacja.wstrzymane);
    EXPECT_TRUE(Zawiera(log, "Rozlacz"));
    EXPECT_EQ(Okienka().back(), "1031_4\nport gone");
}

TEST_F(AktualizacjaSter, BackupThatCannotBeWrittenSendsNothing) {
    aplikacja.zapisBledny = true;
    Pakiet("a.fpg", {{.major = 7}});
    presenter->odpowiedzi = {{"1031_5", Y}};
    Podlacz();
    gui.ButtonAktualizujClick();
    EXPECT_FALSE(sterownik->wToku);
    EXPECT_EQ(Ile(log, "Wstrzymaj"), 0);
    EXPECT_FALSE(Jest("controllerIdBackup.ust"));
    EXPECT_TRUE(widok.kontrolki);
    EXPECT_FALSE(gui.CzyTimerPostepu());
}

TEST_F(AktualizacjaSter, ClosingDuringTheUploadAbortsDisconnectsAndResumes) {
    Pakiet("a.fpg", {{.major = 7}});
    presenter->odpowiedzi = {{"1031_5", N}};
    Podlacz();
    gui.ButtonAktualizujClick();
    Tykaj(10);
    gui.FormClose();
    EXPECT_TRUE(Zawiera(log, "Przerwij"));
    EXPECT_TRUE(Zawiera(log, "Rozlacz"));
    EXPECT_FALSE(aplikacja.wstrzymane);
    EXPECT_FALSE(gui.CzyTimerPostepu());
}

struct Sonda {
    const char* przypadek;
    double przed;
    double po;
};

class PoprawkaSondy : public AktualizacjaSter, public ::testing::WithParamInterface<Sonda> {};

TEST_P(PoprawkaSondy, SevenToEightSetsTheProbeOnlyWhenUnset) {
    sterownik->parametry[120] = GetParam().przed;
    Pakiet("a.fpg", {{.major = 8}});
    presenter->odpowiedzi = {{"1031_5", Y}};
    Podlacz();
    gui.ButtonAktualizujClick();
    Tykaj();
    gui.PoZmianiePolaczenia();
    gui.Process();
    sterownik->UstawieniaZapisane();
    EXPECT_EQ(sterownik->parametry[120], GetParam().po);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, PoprawkaSondy,
                         ::testing::Values(Sonda{"Unset", 0.0, 4.0}, Sonda{"Set", 2.0, 2.0}),
                         [](const ::testing::TestParamInfo<Sonda>& i) { return std::string(i.param.przypadek); });

TEST_F(AktualizacjaSter, SevenToEightWithoutBackupReadsBackAndNoticesOnce) {
    Pakiet("a.fpg", {{.major = 8}});
    presenter->odpowiedzi = {{"1031_5", N}};
    Podlacz();
    gui.ButtonAktualizujClick();
    Tykaj();
    gui.PoZmianiePolaczenia();
    gui.Process();
    gui.Process();
    EXPECT_TRUE(Zawiera(log, "Odczytaj"));
    EXPECT_EQ(Ile(log, "box:1829"), 1);
}

// ---- Lists

TEST_F(AktualizacjaSter, LoaderListsOnlyImagesOfItsHardware) {
    sterownik = std::make_shared<Sterownik>(log, std::array<double, 3>{7, 2, 5});
    sterownik->polaczony = false;
    Pakiet("a.fpg", {{.major = 7, .minor = 1, .sprzet = {7, 2, 5}},
                     {.major = 7, .minor = 2, .sprzet = {7, 2, 4}},
                     {.major = 7, .minor = 3, .data = {.rok = 2021}, .sprzet = {7, 2, 5}},
                     {.major = 7, .minor = 4, .sprzet = {5, 2, 5}}});
    Podlacz();
    ASSERT_EQ(gui.WierszeAktualizacji(), 3);
    EXPECT_EQ(gui.TekstAktualizacji(0, 0), "1010_1");
    for (int w = 1; w <= 2; ++w) {
        EXPECT_EQ(gui.TekstAktualizacji(0, w), "P45=7");
        EXPECT_EQ(gui.TekstAktualizacji(1, w), "7.2.5");
    }
    EXPECT_EQ(gui.TekstSterownika(1, 1), "7.2.5");
}

TEST_F(AktualizacjaSter, EmptyFolderGivesHeadingAndOneEmptyRowAndNoUpdate) {
    Podlacz();
    ASSERT_EQ(gui.WierszeAktualizacji(), 2);
    EXPECT_EQ(gui.TekstAktualizacji(3, 0), "1010_4");
    for (int k = 0; k < 4; ++k) EXPECT_EQ(gui.TekstAktualizacji(k, 1), "");
    EXPECT_FALSE(widok.aktualizuj);
    gui.FormShow();
    gui.ButtonAktualizujClick();
    EXPECT_FALSE(sterownik->wToku);
    EXPECT_TRUE(Okienka().empty());
}

TEST_F(AktualizacjaSter, MoreThan99ImagesAreAllListed) {
    std::vector<updatetest::WpisSterownika> wpisy;
    for (int i = 0; i < 120; ++i)
        wpisy.push_back({.major = 7, .minor = 1, .data = {.rok = 2000 + i / 12, .miesiac = 1 + i % 12}});
    Pakiet("a.fpg", wpisy);
    Podlacz();
    EXPECT_EQ(gui.WierszeAktualizacji(), 121);
}

// What the file dialog hands over is there but no regular file: it is told as a package that
// cannot be read, at once, never opened; a path gone meanwhile, or a folder, is passed over.
TEST_F(AktualizacjaSter, APickedPathThatIsNoRegularFileIsToldAndAMissingOneIsNot) {
    Pakiet("a.fpg", {{.major = 7, .minor = 1}});
    Podlacz();
    const int wiersze = gui.WierszeAktualizacji();
    for (const testsupport::SciezkaNiePliku& s : testsupport::SciezkiNiePlikow(dir, ".fpg")) {
        SCOPED_TRACE(s.przypadek);
        log.clear();
        bool wczytany = true;
        EXPECT_TRUE(testsupport::BezCzekania(s.sciezka, [&] { wczytany = gui.WczytajPakiet(s.sciezka); }));
        EXPECT_FALSE(wczytany);
        EXPECT_EQ(Okienka(), s.rodzaj == testsupport::RodzajNiePliku::NieZwykly ? std::vector<std::string>{"1030_2"} : std::vector<std::string>{});
        EXPECT_EQ(gui.WierszeAktualizacji(), wiersze) << "nothing listed";
    }
}

// ---- The newer-image notice

TEST_F(AktualizacjaSter, NewerImageNoticeOncePerConnectionAndNotWhileOpen) {
    Wersja(7, 3);
    Pakiet("a.fpg", {{.major = 7, .minor = 4}});
    presenter->odpowiedzi = {{"1035", N}};
    Podlacz();
    gui.UstawAutopowiadamianie(true);
    gui.PoPolaczeniu();
    widok.widoczny = true;
    clock.Advance(2000);
    EXPECT_EQ(Ile(log, "box:1035"), 0);
    widok.widoczny = false;
    clock.Advance(2000);
    EXPECT_EQ(Ile(log, "box:1035"), 1);
    gui.PoPolaczeniu();
    presenter->odpowiedzi = {{"1035", Y}};
    clock.Advance(500);
    EXPECT_EQ(Ile(log, "box:1035"), 2);
    EXPECT_TRUE(Zawiera(log, "Pokaz"));
    EXPECT_EQ(widok.wiersz, 1);
}

TEST_F(AktualizacjaSter, NewerImageNoticeWaitsForAnOpenDialogAndObeysTheSwitch) {
    Pakiet("a.fpg", {{.major = 8}});
    Podlacz();
    gui.PoPolaczeniu();
    clock.Advance(2000);
    EXPECT_EQ(Ile(log, "box:1035"), 0);  // switched off
    gui.UstawAutopowiadamianie(true);
    // Another box stays open for two seconds: the notice waits for it.
    presenter->podczas = [this] {
        clock.Advance(2000);
        EXPECT_EQ(Ile(log, "box:1035"), 0);
    };
    GetDialogBox()->Show(TDialogBox::mkInformation, "other", platform::MB_OK);
    clock.Advance(500);
    EXPECT_EQ(Ile(log, "box:1035"), 1);
    clock.Advance(5000);
    EXPECT_EQ(Ile(log, "box:1035"), 1);
}

TEST_F(AktualizacjaSter, SameVersionGivesNoNotice) {
    Wersja(7, 3);
    Pakiet("a.fpg", {{.major = 7, .minor = 3}});
    Podlacz();
    gui.UstawAutopowiadamianie(true);
    gui.PoPolaczeniu();
    clock.Advance(2000);
    EXPECT_EQ(Ile(log, "box:1035"), 0);
}

}  // namespace
