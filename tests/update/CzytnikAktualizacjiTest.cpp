#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ModelZLoaderem.h"
#include "PakietyTestowe.h"
#include "core/VZPar_template1ByteParam.h"
#include "platform/DateTime.h"
#include "platform/ExceptionReport.h"
#include "support/FakeModel.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"
#include "update/CzytnikAktualizacjiAdapteraOBD.h"
#include "update/CzytnikAktualizacjiRejestratora.h"
#include "update/CzytnikAktualizacjiZorv.h"

// Test entries name only the fields a case changes; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using updatetest::Bytes;
using updatetest::ModelZLoaderem;
using updatetest::kHasloTestowe;
using updatetest::ZapiszPakiet;

namespace {

platform::TDateTime Data(const updatetest::Data& d) {
    platform::TDateTime data;
    platform::TDateTime czas;
    EXPECT_TRUE(platform::TryEncodeDate(d.rok, d.miesiac, d.dzien, data));
    EXPECT_TRUE(platform::TryEncodeTime(d.godzina, d.minuta, d.sekunda, 0, czas));
    return platform::ComposeDateTime(data, czas);
}

// A data folder with its package folder, and the calling order of the update windows.
class Pakiety : public ::testing::Test {
protected:
    Pakiety() : katalog(KatalogFirmware(dir.Path())) { std::filesystem::create_directories(katalog); }

    std::string Pakiet(const std::string& nazwa) const { return katalog + nazwa; }

    template <class Czytnik>
    void Przeszukaj(Czytnik& czytnik, TAVirtualZorv* model) {
        czytnik.UstawMaskePlikow("*.fpg");
        czytnik.PrzeszukajKatalog(katalog);
        czytnik.PrzeszukajWszystko(model);
    }

    testsupport::TempDir dir;
    std::string katalog;
    ModelZLoaderem loader;
};

TEST_F(Pakiety, EachReaderListsOnlyItsOwnKindOfImage) {
    const Bytes rejestrator = updatetest::Rejestrator({});
    ZapiszPakiet(Pakiet("all.fpg"), {{"readme.txt", {'h', 'i'}},
                                     {"ctrl.bin", updatetest::Sterownik({})},
                                     {"obd.bin", updatetest::AdapterOBD({})},
                                     {"rec.bin", rejestrator}});

    TCzytnikAktualizacjiZorv sterownik(kHasloTestowe);
    Przeszukaj(sterownik, &loader.model);
    ASSERT_EQ(sterownik.PobierzIloscAktualizacji(), 1);
    EXPECT_EQ(sterownik.PobierzTypSprzetu(0), 5);
    EXPECT_EQ(sterownik.PobierzWersjeSprzetu(0), "5.2.1");
    EXPECT_EQ(sterownik.PobierzTekstWersji(0), "11.3");
    EXPECT_EQ(sterownik.PobierzWersjeMajor(0), 11);
    EXPECT_EQ(sterownik.PobierzWersjeMinor(0), 3);
    EXPECT_EQ(sterownik.PobierzDateWydania(0), Data({}));
    EXPECT_EQ(sterownik.PobierzObraz(0), (Bytes{0xA1, 0xA2, 0xA3}));

    TCzytnikAktualizacjiAdapteraOBD adapter(kHasloTestowe);
    Przeszukaj(adapter, &loader.model);
    ASSERT_EQ(adapter.PobierzIloscAktualizacji(), 1);
    EXPECT_EQ(adapter.PobierzTypSprzetu(0), 0);
    EXPECT_EQ(adapter.PobierzWersjeSprzetu(0), "0.3");
    EXPECT_EQ(adapter.PobierzTekstWersji(0), "2.1");
    EXPECT_EQ(adapter.PobierzDateWydania(0), Data({}));
    EXPECT_EQ(adapter.PobierzObraz(0), (Bytes{0xB1, 0xB2}));

    TCzytnikAktualizacjiRejestratora rejestr(kHasloTestowe);
    Przeszukaj(rejestr, &loader.model);
    ASSERT_EQ(rejestr.PobierzIloscAktualizacji(), 1);
    EXPECT_EQ(rejestr.PobierzTekstWersji(0), "2.3.7");
    EXPECT_EQ(rejestr.PobierzWersjeBuild(0), 7);
    EXPECT_EQ(rejestr.PobierzDateWydania(0), Data({}));
    // The whole entry from its first byte, ready to read.
    const auto dane = rejestr.PobierzDane(0);
    ASSERT_EQ(dane->GetSize(), static_cast<int64_t>(rejestrator.size()));
    EXPECT_EQ(dane->GetPosition(), 0);
    Bytes kopia(rejestrator.size());
    dane->ReadBuffer(kopia.data(), static_cast<int>(kopia.size()));
    EXPECT_EQ(kopia, rejestrator);
    EXPECT_EQ(rejestr.PobierzDane(0), dane);  // shared, not copied

    for (const std::function<void()>& pozaLista :
         std::vector<std::function<void()>>{[&] { sterownik.PobierzObraz(1); }, [&] { adapter.PobierzTypSprzetu(-1); },
                                            [&] { rejestr.PobierzDane(1); }})
        EXPECT_THROW(pozaLista(), std::out_of_range);
}

// What one package of controller entries leaves: the images listed, the package kept or
// given up for the next scans.
struct PakietSterownika {
    const char* przypadek;
    std::vector<updatetest::WpisSterownika> wpisy;
    int listowane;
    bool zostaje;
};

updatetest::WpisSterownika Z(std::function<void(updatetest::WpisSterownika&)> zmiana) {
    updatetest::WpisSterownika wpis;
    zmiana(wpis);
    return wpis;
}

TEST(CzytnikAktualizacjiZorv, KeepsImagesForTheLoadersHardwareAndStopsAtDamage) {
    const Bytes milion(1000000, 0x5A);
    const Bytes zaDuzo(1000001, 0x5A);
    const std::vector<PakietSterownika> przypadki = {
        {"the loader's hardware", {{}}, 1, true},
        {"model code differs", {Z([](auto& w) { w.sprzet[0] = 6; })}, 0, true},
        {"type differs", {Z([](auto& w) { w.sprzet[1] = 3; })}, 0, true},
        {"board version differs", {Z([](auto& w) { w.sprzet[2] = 0; })}, 0, true},
        {"generation 12 is unknown", {Z([](auto& w) { w.major = 12; })}, 0, true},
        {"generation 11", {Z([](auto& w) { w.major = 11; })}, 1, true},
        {"another tag", {Z([](auto& w) { w.znacznik = "QOWtryskFirmwareObrazX"; })}, 0, true},
        {"image of 1,000,000 bytes", {Z([&](auto& w) { w.obraz = milion; })}, 1, true},
        {"image of 1,000,001 bytes", {Z([&](auto& w) { w.obraz = zaDuzo; })}, 0, false},
        {"year 1990", {Z([](auto& w) { w.data.rok = 1990; })}, 0, false},
        {"year 1991", {Z([](auto& w) { w.data.rok = 1991; })}, 1, true},
        {"year 2999", {Z([](auto& w) { w.data.rok = 2999; })}, 1, true},
        {"year 3000", {Z([](auto& w) { w.data.rok = 3000; })}, 0, false},
        {"month 13", {Z([](auto& w) { w.data.miesiac = 13; })}, 0, false},
        {"day 0", {Z([](auto& w) { w.data.dzien = 0; })}, 0, false},
        {"image shorter than announced", {Z([](auto& w) { w.dlugosc = 4; })}, 0, false},
        {"an image before the damage stays listed",
         {Z([](auto& w) { w.minor = 1; }), Z([](auto& w) { w.data.rok = 3000; })},
         1,
         false},
    };
    for (const PakietSterownika& p : przypadki) {
        SCOPED_TRACE(p.przypadek);
        testsupport::TempDir dir;
        std::vector<std::pair<std::string, Bytes>> wpisy;
        for (const auto& wpis : p.wpisy)
            wpisy.emplace_back("e" + std::to_string(wpisy.size()), updatetest::Sterownik(wpis));
        ZapiszPakiet(dir.File("p.fpg"), wpisy);
        ModelZLoaderem loader;
        TCzytnikAktualizacjiZorv czytnik(kHasloTestowe);
        czytnik.PrzeszukajKatalog(dir.Path() + "/");
        czytnik.PrzeszukajWszystko(&loader.model);
        EXPECT_EQ(czytnik.PobierzIloscAktualizacji(), p.listowane);
        EXPECT_EQ(czytnik.PobierzArchiwa().size(), p.zostaje ? 1u : 0u);
    }
}

// The package is judged once, when it is first read: packages opened later by hand list it
// again without telling its date again.
TEST_F(Pakiety, ADateTheCalendarRejectsIsShownOnceAndTheImageListedWithDateZero) {
    testsupport::ScopedLang lang({{"1031_D", "No such release date: '%s'."}});
    std::vector<std::string> pokazane;
    const auto poprzedni = platform::SetExceptionReporter([&](const std::string& m) { pokazane.push_back(m); });
    ZapiszPakiet(Pakiet("p.fpg"), {{"e", updatetest::Sterownik(Z([](auto& w) {
                                        w.data.miesiac = 2;
                                        w.data.dzien = 31;
                                    }))}});
    testsupport::TempDir inne;
    ZapiszPakiet(inne.File("other.fpg"), {{"e", updatetest::Sterownik(Z([](auto&) {}))}});
    ZapiszPakiet(inne.File("third.fpg"), {{"e", updatetest::Sterownik(Z([](auto& w) { w.data.dzien = 3; }))}});
    TCzytnikAktualizacjiZorv czytnik(kHasloTestowe);
    Przeszukaj(czytnik, &loader.model);
    ASSERT_EQ(czytnik.PobierzIloscAktualizacji(), 1);
    EXPECT_EQ(czytnik.PobierzDateWydania(0), platform::TDateTime());
    for (const char* reczny : {"other.fpg", "third.fpg"}) {
        SCOPED_TRACE(reczny);
        ASSERT_TRUE(czytnik.OtworzArchiwum(inne.File(reczny)));
        Przeszukaj(czytnik, &loader.model);
    }
    platform::SetExceptionReporter(poprzedni);
    EXPECT_EQ(czytnik.PobierzArchiwa().size(), 3u);
    ASSERT_EQ(pokazane.size(), 1u);
    EXPECT_EQ(pokazane[0], "No such release date: '31.02.2020 10:20:30'.");
}

TEST_F(Pakiety, AdapterImagesOfAnotherHardwareLineAreNotListed) {
    struct Przypadek {
        unsigned char sprzet;
        const char* wersjaSprzetu;  // null: not listed
    };
    for (const Przypadek& p : {Przypadek{0, "0.0"}, Przypadek{63, "0.63"}, Przypadek{64, nullptr},
                               Przypadek{0x80, nullptr}, Przypadek{0xFF, nullptr}}) {
        SCOPED_TRACE(p.sprzet);
        ZapiszPakiet(Pakiet("p.fpg"), {{"obd", updatetest::AdapterOBD({.sprzet = p.sprzet})}});
        TCzytnikAktualizacjiAdapteraOBD czytnik(kHasloTestowe);
        Przeszukaj(czytnik, &loader.model);
        ASSERT_EQ(czytnik.PobierzIloscAktualizacji(), p.wersjaSprzetu ? 1 : 0);
        if (p.wersjaSprzetu) {
            EXPECT_EQ(czytnik.PobierzWersjeSprzetu(0), p.wersjaSprzetu);
        }
        std::filesystem::remove(Pakiet("p.fpg"));
    }
}

TEST_F(Pakiety, RecorderEntriesOfALaterFormatAreSkippedAndAnyDateIsTaken) {
    struct Przypadek {
        const char* przypadek;
        updatetest::WpisRejestratora wpis;
        bool listowany;
        platform::TDateTime data;
    };
    const std::vector<Przypadek> przypadki = {
        {"format 0", {.formatWersji = 0}, true, Data({})},
        {"format 1", {.formatWersji = 1}, true, Data({})},
        {"format 2", {.formatWersji = 2}, false, {}},
        {"year 0", {.data = {.rok = 0}}, true, platform::TDateTime()},
        {"year 1990 has no range test", {.data = {.rok = 1990}}, true, Data({.rok = 1990})},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.przypadek);
        ZapiszPakiet(Pakiet("p.fpg"), {{"rec", updatetest::Rejestrator(p.wpis)}});
        TCzytnikAktualizacjiRejestratora czytnik(kHasloTestowe);
        Przeszukaj(czytnik, nullptr);
        ASSERT_EQ(czytnik.PobierzIloscAktualizacji(), p.listowany ? 1 : 0);
        if (p.listowany) {
            EXPECT_EQ(czytnik.PobierzDateWydania(0), p.data);
        }
        std::filesystem::remove(Pakiet("p.fpg"));
    }
}

TEST_F(Pakiety, TheSameImageInTwoPackagesIsListedOnceFromTheFirstByLowerCasePath) {
    // "B.fpg" sorts before "a.fpg" byte by byte, after it in lower case.
    ZapiszPakiet(Pakiet("B.fpg"), {{"c", updatetest::Sterownik({.obraz = {0x0B}})},
                                   {"o", updatetest::AdapterOBD({.obraz = {0x0B}})},
                                   {"r", updatetest::Rejestrator({.reszta = {0x0B}})}});
    ZapiszPakiet(Pakiet("a.fpg"), {{"c", updatetest::Sterownik({.obraz = {0x0A}})},
                                   {"o", updatetest::AdapterOBD({.major = 3, .obraz = {0x0A}})},
                                   {"r", updatetest::Rejestrator({.data = {.rok = 2001}, .reszta = {0x0A}})}});

    TCzytnikAktualizacjiZorv sterownik(kHasloTestowe);
    Przeszukaj(sterownik, &loader.model);
    EXPECT_EQ(sterownik.PobierzArchiwa(), (std::vector<std::string>{Pakiet("a.fpg"), Pakiet("B.fpg")}));
    ASSERT_EQ(sterownik.PobierzIloscAktualizacji(), 1);
    EXPECT_EQ(sterownik.PobierzObraz(0), Bytes{0x0A});

    // An adapter image is the same by its date, a recorder image by its three numbers.
    TCzytnikAktualizacjiAdapteraOBD adapter(kHasloTestowe);
    Przeszukaj(adapter, &loader.model);
    ASSERT_EQ(adapter.PobierzIloscAktualizacji(), 1);
    EXPECT_EQ(adapter.PobierzTekstWersji(0), "3.1");

    TCzytnikAktualizacjiRejestratora rejestr(kHasloTestowe);
    Przeszukaj(rejestr, nullptr);
    ASSERT_EQ(rejestr.PobierzIloscAktualizacji(), 1);
    EXPECT_EQ(rejestr.PobierzDateWydania(0), Data({.rok = 2001}));
}

TEST_F(Pakiety, ImagesOrderNewestFirst) {
    auto wpis = [](int major, int minor, int dzien) {
        return updatetest::Sterownik({.major = major, .minor = minor, .data = {.dzien = dzien}});
    };
    ZapiszPakiet(Pakiet("p.fpg"), {{"1", wpis(11, 3, 1)},
                                   {"2", wpis(10, 255, 2)},
                                   {"3", wpis(11, 12, 3)},
                                   {"4", wpis(11, 0, 4)},
                                   {"5", wpis(11, 3, 5)}});
    TCzytnikAktualizacjiZorv sterownik(kHasloTestowe);
    Przeszukaj(sterownik, &loader.model);
    std::vector<std::pair<std::string, double>> kolejnosc;
    for (int i = 0; i < sterownik.PobierzIloscAktualizacji(); ++i)
        kolejnosc.emplace_back(sterownik.PobierzTekstWersji(i), sterownik.PobierzDateWydania(i).Value());
    // 11.12 (key 11012) before 11.3 (11003); 11.0 before 10.255; equal keys: later date first.
    const auto dzien = [](int d) { return Data({.dzien = d}).Value(); };
    EXPECT_EQ(
        kolejnosc,
        (std::vector<std::pair<std::string, double>>{
            {"11.12", dzien(3)}, {"11.3", dzien(5)}, {"11.3", dzien(1)}, {"11.0", dzien(4)}, {"10.255", dzien(2)}}));

    ZapiszPakiet(Pakiet("r.fpg"), {{"1", updatetest::Rejestrator({.wersja = 23, .build = 9})},
                                   {"2", updatetest::Rejestrator({.wersja = 31, .build = 0})},
                                   {"3", updatetest::Rejestrator({.wersja = 24, .build = 1})},
                                   {"4", updatetest::Rejestrator({.wersja = 23, .build = 10})}});
    TCzytnikAktualizacjiRejestratora rejestr(kHasloTestowe);
    Przeszukaj(rejestr, nullptr);
    std::vector<std::string> wersje;
    for (int i = 0; i < rejestr.PobierzIloscAktualizacji(); ++i) wersje.push_back(rejestr.PobierzTekstWersji(i));
    EXPECT_EQ(wersje, (std::vector<std::string>{"3.1.0", "2.4.1", "2.3.10", "2.3.9"}));
}

TEST_F(Pakiety, AWrongPasswordTellsTheUserUnlessQuietAndDropsThePackage) {
    testsupport::ScopedLang lang({{"1031_1", "Cannot read the update package"}});
    testsupport::ScopedRecordingDialog dialog;
    ZapiszPakiet(Pakiet("p.fpg"), {{"c", updatetest::Sterownik({})}}, "another-password");

    TCzytnikAktualizacjiZorv czytnik(kHasloTestowe);
    Przeszukaj(czytnik, &loader.model);  // a scan is always quiet
    EXPECT_TRUE(dialog.Shown().empty());
    EXPECT_EQ(czytnik.PobierzIloscAktualizacji(), 0);
    EXPECT_TRUE(czytnik.PobierzArchiwa().empty());

    ASSERT_TRUE(czytnik.OtworzArchiwum(Pakiet("p.fpg")));
    EXPECT_FALSE(czytnik.CzytajWpis(&loader.model));
    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].text, "Cannot read the update package");
    EXPECT_EQ(dialog.Shown()[0].flags & 0xF, platform::MB_OK);

    czytnik.WlaczTrybCichy();
    EXPECT_FALSE(czytnik.CzytajWpis(&loader.model));
    EXPECT_EQ(dialog.Shown().size(), 1u);
}

// Entries are read by their place in the directory, not looked up by name: a name finds only
// the first entry of it, so a second one of the same name was never read (and the first read
// as often as its name came).
TEST_F(Pakiety, EntriesOfOneNameAreEachReadAndADamagedSecondOneMakesThePackageBad) {
    testsupport::ScopedLang lang({{"1031_1", "Cannot read the update package"}});
    testsupport::ScopedRecordingDialog dialog;
    struct Rodzaj {
        const char* przypadek;
        Bytes pierwszy;
        Bytes drugi;  // another image of the same kind, listed beside the first
        std::function<int(const std::string&, TAVirtualZorv*, bool&)> czytaj;
    };
    // The package opened by hand and read, not quiet; how many images it listed.
    auto czytaj = [](auto czytnik) {
        return [czytnik](const std::string& pakiet, TAVirtualZorv* model, bool& czytany) {
            auto c = czytnik();
            czytany = c->OtworzArchiwum(pakiet) && c->CzytajWpis(model);
            return c->PobierzIloscAktualizacji();
        };
    };
    const Rodzaj rodzaje[] = {
        {"controller images", updatetest::Sterownik({.minor = 1}),
         updatetest::Sterownik({.minor = 2, .data = {.dzien = 18}}),
         czytaj([] { return std::make_unique<TCzytnikAktualizacjiZorv>(kHasloTestowe); })},
        {"OBD-adapter images", updatetest::AdapterOBD({.minor = 1}),
         updatetest::AdapterOBD({.minor = 2, .data = {.dzien = 18}}),
         czytaj([] { return std::make_unique<TCzytnikAktualizacjiAdapteraOBD>(kHasloTestowe); })},
        {"recorder images", updatetest::Rejestrator({.build = 1}), updatetest::Rejestrator({.build = 2}),
         czytaj([] { return std::make_unique<TCzytnikAktualizacjiRejestratora>(kHasloTestowe); })},
    };
    for (const Rodzaj& rodzaj : rodzaje) {
        SCOPED_TRACE(rodzaj.przypadek);
        const std::string pakiet = Pakiet("jedna-nazwa.fpg");
        ZapiszPakiet(pakiet, {{"obraz-1.bin", rodzaj.pierwszy}, {"obraz-2.bin", rodzaj.drugi}});
        updatetest::NazwijWpisy(pakiet, {"obraz-1.bin", "obraz-1.bin"});
        bool czytany = false;
        EXPECT_EQ(rodzaj.czytaj(pakiet, &loader.model, czytany), 2) << "both listed";
        EXPECT_TRUE(czytany);
        EXPECT_TRUE(dialog.Shown().empty());

        updatetest::UszkodzWpis(pakiet, 1);
        rodzaj.czytaj(pakiet, &loader.model, czytany);
        EXPECT_FALSE(czytany) << "the damaged second entry is noticed";
        ASSERT_EQ(dialog.Shown().size(), 1u);
        EXPECT_EQ(dialog.Shown()[0].text, "Cannot read the update package");
        dialog.Presenter().shown.clear();
        std::filesystem::remove(pakiet);
    }
}

TEST_F(Pakiety, WithoutAModelNoControllerOrAdapterImagesAndThePackagesStay) {
    ZapiszPakiet(Pakiet("p.fpg"), {{"c", updatetest::Sterownik({})}, {"o", updatetest::AdapterOBD({})}});
    TCzytnikAktualizacjiZorv sterownik(kHasloTestowe);
    TCzytnikAktualizacjiAdapteraOBD adapter(kHasloTestowe);
    Przeszukaj(sterownik, nullptr);
    Przeszukaj(adapter, nullptr);
    EXPECT_EQ(sterownik.PobierzIloscAktualizacji(), 0);
    EXPECT_EQ(adapter.PobierzIloscAktualizacji(), 0);
    EXPECT_EQ(sterownik.PobierzArchiwa().size(), 1u);
    EXPECT_EQ(adapter.PobierzArchiwa().size(), 1u);

    // A model without the loader's parameters is no better.
    testsupport::FakeModel bezLoadera;
    Przeszukaj(sterownik, &bezLoadera);
    EXPECT_EQ(sterownik.PobierzIloscAktualizacji(), 0);
}

TEST_F(Pakiety, FolderScanTakesMatchingFilesAndAPackageOpenedByHandStays) {
    ZapiszPakiet(Pakiet("UPPER.FPG"), {{"c", updatetest::Sterownik({.minor = 1, .data = {.dzien = 1}})}});
    ZapiszPakiet(Pakiet("other.zip"), {{"c", updatetest::Sterownik({.minor = 2, .data = {.dzien = 2}})}});
    std::filesystem::create_directories(Pakiet("folder.fpg"));
    testsupport::WriteFileBytes(Pakiet("notazip.fpg"), {'n', 'o'});
    testsupport::TempDir inny;
    ZapiszPakiet(inny.File("hand.fpg"), {{"c", updatetest::Sterownik({.minor = 3, .data = {.dzien = 3}})}});

    TCzytnikAktualizacjiZorv czytnik(kHasloTestowe);
    EXPECT_FALSE(czytnik.OtworzArchiwum(inny.File("missing.fpg")));
    EXPECT_FALSE(czytnik.OtworzArchiwum(Pakiet("notazip.fpg")));
    EXPECT_TRUE(czytnik.PobierzArchiwa().empty());
    ASSERT_TRUE(czytnik.OtworzArchiwum(inny.File("hand.fpg")));

    for (int skan = 0; skan < 2; ++skan) {
        Przeszukaj(czytnik, &loader.model);
        std::vector<std::string> wersje;
        for (int i = 0; i < czytnik.PobierzIloscAktualizacji(); ++i) wersje.push_back(czytnik.PobierzTekstWersji(i));
        EXPECT_EQ(wersje, (std::vector<std::string>{"11.3", "11.1"})) << "scan " << skan;
        // The file that is no package left at the first scan.
        EXPECT_EQ(czytnik.PobierzArchiwa().size(), 2u) << "scan " << skan;
    }
}

// A package refused past its bounds leaves no mark on the next one of the scan: one picked by
// hand that can no longer be opened when the listing comes to it is told as unreadable, as it
// would be alone.
TEST_F(Pakiety, APackageThatFailsToOpenAfterOneRefusedAsTooLargeIsToldAsUnreadable) {
    testsupport::ScopedRecordingDialog dialog;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> zepsuj;
    };
    const Case cases[] = {
        {"it became a file that is no zip",
         [](const std::string& p) { testsupport::WriteFileBytes(p, {'n', 'o'}); }},
        {"it is gone", [](const std::string& p) { std::filesystem::remove(p); }},
        {"it became a FIFO",
         [](const std::string& p) {
             std::filesystem::remove(p);
             ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
         }},
    };
    // Sorted before the one picked, so that the scan refuses it first.
    const std::string zaDuzy = Pakiet("a-za-duzy.fpg");
    ZapiszPakiet(zaDuzy, {{"c", updatetest::Sterownik({})}});
    updatetest::DopiszPusteBloki(zaDuzy, 64 << 10, 16, true);
    const std::string wybrany = Pakiet("b-wybrany.fpg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(wybrany);
        ZapiszPakiet(wybrany, {{"c", updatetest::Sterownik({})}});
        TCzytnikAktualizacjiZorv czytnik(kHasloTestowe);
        czytnik.UstawMaskePlikow("*.fpg");
        czytnik.PrzeszukajKatalog(katalog);
        ASSERT_TRUE(czytnik.OtworzArchiwum(wybrany));
        c.zepsuj(wybrany);
        czytnik.PrzeszukajWszystko(&loader.model);
        EXPECT_TRUE(czytnik.PobierzArchiwa().empty());
        EXPECT_STREQ(czytnik.KluczOdrzucenia(zaDuzy), "1031_L");
        EXPECT_STREQ(czytnik.KluczOdrzucenia(wybrany), "1031_1");
    }
    EXPECT_TRUE(dialog.Shown().empty()) << "a scan is quiet";
}

}  // namespace
