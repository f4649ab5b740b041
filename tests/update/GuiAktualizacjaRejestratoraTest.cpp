// The recorder update on a stand-in recorder drive (a temporary folder), under the manual
// clock: the lists, the confirmation, the written image, the 10 s progress, a failed write and
// the recorder going away.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "AtrapaRejestratora.h"
#include "PakietyTestowe.h"
#include "support/SciezkiNiePlikow.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"
#include "update/CzytnikAktualizacjiZDysku.h"
#include "update/GuiAktualizacjaRejestratora.h"
#include "update/WpisAktualizacji.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using rejestratortest::AtrapaRejestratora;

class Okno : public TAWidokAktualizacjiRejestratora {
public:
    bool CzyWidoczny() override { return widoczne; }
    void PokazModalnie() override {
        widoczne = true;
        ++pokazania;
    }
    void Zamknij() override { widoczne = false; }
    void UstawPostep(int procent) override { postep.push_back(procent); }
    void WlaczKontrolki(bool wlaczone) override { kontrolki = aktualizuj = wlaczone; }
    void WlaczAktualizuj(bool wlaczony) override { aktualizuj = wlaczony; }
    int WybranyWiersz() override { return wiersz; }
    void OdswiezSiatki() override { ++odswiezenia; }

    bool widoczne = false;
    int pokazania = 0;
    std::vector<int> postep;
    bool kontrolki = true;
    bool aktualizuj = false;
    int wiersz = 1;
    int odswiezenia = 0;
};

class RejestratorAktualizacja : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(katalog);
        std::filesystem::create_directories(dysk);
        logika.UstawWidok(&okno);
        logika.UstawRejestrator(&rejestrator);
        logika.SetVirtualZorv(nullptr);
    }
    // Images of versions 2.1, 2.2 and 2.3 (builds 1 to 3), released a year apart.
    std::vector<updatetest::Bytes> TrzyObrazy() {
        std::vector<updatetest::Bytes> obrazy;
        std::vector<std::pair<std::string, updatetest::Bytes>> wpisy;
        for (int i = 1; i <= 3; ++i) {
            obrazy.push_back(updatetest::Rejestrator(
                {.wersja = 20 + i, .build = i, .data = {.rok = 2018 + i}, .reszta = updatetest::Bytes(64, static_cast<unsigned char>(i))}));
            wpisy.emplace_back("rej" + std::to_string(i) + ".bin", obrazy.back());
        }
        updatetest::ZapiszPakiet(katalog + "r.fpg", wpisy);
        return obrazy;
    }
    void Otworz() {
        logika.PokazOkno();
        logika.FormShow();
        rejestrator.Odswiez();
    }
    std::vector<std::string> Komunikaty() const {
        std::vector<std::string> k;
        for (const auto& s : dialog.Shown()) k.push_back(s.text);
        return k;
    }

    platform::ManualClock clock;
    testsupport::ScopedRecordingDialog dialog;
    testsupport::ScopedLang lang{{"550", "Recorder"}, {"555_4", "Load %s?"}};
    testsupport::TempDir dir;
    std::string katalog = KatalogFirmware(dir.Path());
    std::string dysk = dir.File("drive");
    AtrapaRejestratora rejestrator{dysk};
    Okno okno;
    TGuiAktualizacjaRejestratora logika{katalog, [] { return updatetest::kHasloTestowe; }};
};

TEST_F(RejestratorAktualizacja, AnEmptyFolderGivesTheHeadingAndOneEmptyRowAndNoUpdate) {
    Otworz();
    EXPECT_EQ(logika.TekstRejestratora(0, 0), "1010_1");
    EXPECT_EQ(logika.TekstRejestratora(1, 0), "1010_3");
    EXPECT_EQ(logika.TekstRejestratora(2, 0), "1010_4");
    EXPECT_EQ(logika.TekstRejestratora(0, 1), "Recorder");
    EXPECT_EQ(logika.TekstRejestratora(1, 1), "-");
    EXPECT_EQ(logika.TekstRejestratora(2, 1), "4.2.18");
    ASSERT_EQ(logika.WierszeAktualizacji(), 2);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(logika.TekstAktualizacji(k, 1), "");
    EXPECT_FALSE(okno.aktualizuj);
    logika.ButtonAktualizujClick();
    EXPECT_TRUE(Komunikaty().empty());
}

TEST_F(RejestratorAktualizacja, TheRecorderWithoutAVersionShowsADash) {
    rejestrator.wersja = "-";  // its command 63 failed
    Otworz();
    EXPECT_EQ(logika.TekstRejestratora(2, 1), "-");
}

TEST_F(RejestratorAktualizacja, ThreeImagesGiveFourRowsAndRowThreeIsImageTwo) {
    TrzyObrazy();
    Otworz();
    ASSERT_EQ(logika.WierszeAktualizacji(), 4);
    EXPECT_EQ(logika.TekstAktualizacji(2, 1), "2.3.3") << "newest first";
    EXPECT_EQ(logika.TekstAktualizacji(2, 3), "2.1.1");
    EXPECT_EQ(logika.TekstAktualizacji(0, 3), "Recorder");
    EXPECT_TRUE(okno.aktualizuj);
    okno.wiersz = 3;
    dialog.Presenter().answer = platform::IDNO;
    logika.ButtonAktualizujClick();
    EXPECT_EQ(Komunikaty(), (std::vector<std::string>{"Load 2.1.1?"}));
}

TEST_F(RejestratorAktualizacja, NoToTheConfirmationChangesNothing) {
    TrzyObrazy();
    Otworz();
    dialog.Presenter().answer = platform::IDNO;
    logika.ButtonAktualizujClick();
    EXPECT_TRUE(okno.kontrolki);
    EXPECT_TRUE(okno.aktualizuj);
    EXPECT_TRUE(rejestrator.komendy.empty());
    EXPECT_FALSE(std::filesystem::exists(rejestrator.Plik()));
    EXPECT_FALSE(logika.CzyTimerPostepu());
}

TEST_F(RejestratorAktualizacja, YesWritesTheWholeEntryAndTheBarRunsTenSeconds) {
    const auto obrazy = TrzyObrazy();
    Otworz();
    okno.wiersz = 2;
    dialog.Presenter().answer = platform::IDYES;
    okno.postep.clear();
    logika.ButtonAktualizujClick();
    EXPECT_EQ(testsupport::ReadFileBytes(rejestrator.Plik()), obrazy[1]) << "the whole entry, header included";
    EXPECT_EQ(rejestrator.komendy, (std::vector<int>{70}));
    ASSERT_FALSE(okno.postep.empty());
    EXPECT_EQ(okno.postep.front(), 1);
    EXPECT_FALSE(okno.kontrolki);

    // A second Update while the counter runs does nothing.
    clock.Advance(3000);
    logika.ButtonAktualizujClick();
    EXPECT_EQ(rejestrator.komendy.size(), 1u);
    EXPECT_EQ(Komunikaty().size(), 1u) << "no second confirmation";

    clock.Advance(7000);
    EXPECT_EQ(okno.postep.back(), 100);
    clock.Advance(100);
    EXPECT_EQ(Komunikaty().back(), "555_5");
    EXPECT_FALSE(okno.widoczne);
    EXPECT_TRUE(okno.kontrolki);
    EXPECT_FALSE(logika.CzyTimerPostepu());
    EXPECT_TRUE(std::is_sorted(okno.postep.begin(), okno.postep.end()));
    EXPECT_EQ(TGuiAktualizacjaRejestratora::kInterwalPostepuMs, 50);
}

TEST_F(RejestratorAktualizacja, AFailedWriteIsShownInsteadOfSuccessAndNothingIsSent) {
    struct Przypadek {
        const char* nazwa;
        std::function<void(const std::string& dysk, const std::string& plik)> psuj;
    };
    const Przypadek przypadki[] = {
        {"read-only firmware file on the drive",
         [](const std::string&, const std::string& plik) {
             testsupport::WriteFileBytes(plik, {0});
             std::filesystem::permissions(plik, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
         }},
        {"the drive is gone before the write",
         [](const std::string& d, const std::string&) { std::filesystem::remove_all(d); }},
    };
    TrzyObrazy();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        std::filesystem::create_directories(dysk);
        Otworz();
        dialog.Presenter().shown.clear();
        p.psuj(dysk, rejestrator.Plik());
        dialog.Presenter().answer = platform::IDYES;
        logika.ButtonAktualizujClick();
        ASSERT_EQ(Komunikaty().size(), 2u);
        EXPECT_EQ(Komunikaty()[1].rfind("555_6", 0), 0u) << Komunikaty()[1];
        EXPECT_TRUE(rejestrator.komendy.empty()) << "no command 70";
        EXPECT_TRUE(okno.kontrolki) << "the controls are back";
        EXPECT_FALSE(logika.CzyTimerPostepu());
        clock.Advance(11000);
        EXPECT_EQ(Komunikaty().size(), 2u) << "no success afterwards";
        std::error_code ec;
        std::filesystem::permissions(rejestrator.Plik(), std::filesystem::perms::owner_all, ec);
    }
}

TEST_F(RejestratorAktualizacja, RemovingTheDriveDisablesUpdateAtTheNextRefresh) {
    TrzyObrazy();
    Otworz();
    ASSERT_TRUE(okno.aktualizuj);
    std::filesystem::remove_all(dysk);
    EXPECT_TRUE(okno.aktualizuj) << "until the frame looks again";
    rejestrator.Odswiez();
    EXPECT_FALSE(okno.aktualizuj);
    std::filesystem::create_directories(dysk);
    rejestrator.Odswiez();
    EXPECT_TRUE(okno.aktualizuj);
}

TEST_F(RejestratorAktualizacja, HandingTheModelOverAgainAddsNoSecondSubscription) {
    logika.SetVirtualZorv(nullptr);
    logika.SetVirtualZorv(nullptr);
    EXPECT_EQ(rejestrator.Obserwatorzy(), 1u);
}

TEST_F(RejestratorAktualizacja, APackageLoadedByHandIsListedAndABadOneReported) {
    Otworz();
    const std::string pakiet = dir.File("inny.fpg");
    updatetest::ZapiszPakiet(pakiet, {{"r.bin", updatetest::Rejestrator({.wersja = 31, .build = 9})}});
    EXPECT_TRUE(logika.WczytajPakiet(pakiet));
    ASSERT_EQ(logika.WierszeAktualizacji(), 2);
    EXPECT_EQ(logika.TekstAktualizacji(2, 1), "3.1.9");
    const std::string zly = dir.File("zly.fpg");
    testsupport::WriteFileBytes(zly, {9, 9});
    EXPECT_FALSE(logika.WczytajPakiet(zly));
    EXPECT_EQ(Komunikaty(), (std::vector<std::string>{"555_2"}));
    EXPECT_EQ(logika.WierszeAktualizacji(), 2);
}

// What the file dialog hands over is there but no regular file: it is told as a package that
// cannot be read, at once, never opened; a path gone meanwhile, or a folder, is passed over.
TEST_F(RejestratorAktualizacja, APickedPathThatIsNoRegularFileIsToldAndAMissingOneIsNot) {
    TrzyObrazy();
    Otworz();
    const int wiersze = logika.WierszeAktualizacji();
    for (const testsupport::SciezkaNiePliku& s : testsupport::SciezkiNiePlikow(dir, ".fpg")) {
        SCOPED_TRACE(s.przypadek);
        dialog.Presenter().shown.clear();
        bool wczytany = true;
        EXPECT_TRUE(testsupport::BezCzekania(s.sciezka, [&] { wczytany = logika.WczytajPakiet(s.sciezka); }));
        EXPECT_FALSE(wczytany);
        EXPECT_EQ(Komunikaty(), s.rodzaj == testsupport::RodzajNiePliku::NieZwykly ? std::vector<std::string>{"555_2"} : std::vector<std::string>{});
        EXPECT_EQ(logika.WierszeAktualizacji(), wiersze) << "nothing listed";
    }
}

// The listing reads every package without a word; the one picked by hand that it gives up is
// told, with why when its images would hold, or its entries inflate to or read, more than one
// package may, or its entries' compressed data are longer than its file, or its directory holds
// more records than a reader reads (judged before the zip library opens it).
TEST_F(RejestratorAktualizacja, APackagePickedByHandThatTheListingGivesUpIsTold) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> zapisz;
        const char* komunikat;
    };
    const updatetest::Bytes wpis = updatetest::Rejestrator({.wersja = 31, .build = 9});
    const Case cases[] = {
        {"too many images",
         [&](const std::string& p) {
             updatetest::ZapiszPakietPowtorzen(p, wpis, static_cast<int>(kNajwiecejObrazowZPakietu) + 1);
         },
         "1031_L"},
        {"entries past what a package may inflate",
         [&](const std::string& p) {
             updatetest::ZapiszPakietPowtorzen(p, updatetest::Bytes(kNajdluzszyWpis, 0),
                                               static_cast<int>(kNajwiecejWypakowanegoZPakietu / kNajdluzszyWpis) + 1);
         },
         "1031_L"},
        {"entries sharing one stream of empty blocks",
         [&](const std::string& p) {
             updatetest::ZapiszPakiet(p, {{"r.bin", wpis}});
             updatetest::DopiszPusteBloki(p, 64 << 10, 16, true);
         },
         "1031_L"},
        {"more records than a reader reads",
         [&](const std::string& p) {
             std::vector<std::pair<std::string, updatetest::Bytes>> wpisy(kNajwiecejWpisowZPakietu + 1);
             for (std::size_t i = 0; i < wpisy.size(); ++i) wpisy[i] = {"w" + std::to_string(i), {0x01}};
             wpisy[0].second = wpis;
             updatetest::ZapiszPakietNaRaz(p, wpisy, updatetest::Szyfr::Brak);
         },
         "1031_L"},
        {"copies of its end record",
         [&](const std::string& p) {
             updatetest::ZapiszPakietPowtorzen(p, {0x01}, 299, {{"r.bin", wpis}});
             updatetest::PowielKoniecKatalogu(p, 20);
         },
         "1031_1"},
        {"entries under AES",
         [&](const std::string& p) {
             updatetest::ZapiszPakietNaRaz(p, {{"r.bin", wpis}}, updatetest::Szyfr::Aes256);
         },
         "1031_1"},
        {"an entry under another password",
         [&](const std::string& p) {
             updatetest::ZapiszPakiet(p, {{"r.bin", wpis}}, "another-password");
         },
         "1031_1"},
    };
    Otworz();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pakiet = dir.File(std::string(c.name) + ".fpg");
        c.zapisz(pakiet);
        const size_t przed = Komunikaty().size();
        EXPECT_TRUE(logika.WczytajPakiet(pakiet)) << "it opens";
        ASSERT_EQ(Komunikaty().size(), przed + 1);
        EXPECT_EQ(Komunikaty().back(), c.komunikat);
        for (int k = 0; k < TGuiAktualizacjaRejestratora::kKolumny; ++k)
            EXPECT_EQ(logika.TekstAktualizacji(k, 1), "") << "nothing of it listed";
    }
}

}  // namespace
