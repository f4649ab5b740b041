#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LokalnySerwerHttp.h"
#include "platform/Clock.h"
#include "support/ScopedLang.h"
#include "update/ABalloonTrayIcon.h"
#include "update/SoftwareUpdateService.h"

// Replies name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using updatetest::LokalnySerwerHttp;
using Wersja = TSoftwareUpdateService::TWersja;
using namespace std::chrono_literals;

namespace {

// The tray icon, recording the balloons it would show.
class NagranaIkona : public TABalloonTrayIcon {
public:
    struct Balon {
        std::string tytul;
        std::string tekst;
        int flagi;
    };
    bool ShowBalloon(const std::string& title, const std::string& text, int infoFlags) override {
        balony.push_back({title, text, infoFlags});
        return true;
    }
    void SetHideAfterBalloon(bool hide) override { ukryjPoBalonie = hide; }

    std::vector<Balon> balony;
    bool ukryjPoBalonie = false;
};

TUstawieniaSprawdzaniaWersji Ustawienia(const std::string& adresBazowy) {
    return {"QOGasHalvora", adresBazowy, "SetupQoGasHalvora.txt", "SetupQoGasHalvora-"};
}

// The worker runs on real time: a real server answers it.
bool CzekajNaKoniec(const TSoftwareUpdateService& usluga) {
    const auto limit = std::chrono::steady_clock::now() + 20s;
    while (!usluga.CzySprawdzanieZakonczone()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(RozbierzWersje, FourNumbersAnyUnreadablePartZero) {
    struct Przypadek {
        const char* tekst;
        Wersja wersja;
    };
    const Przypadek przypadki[] = {
        {"1.2.3.4", {1, 2, 3, 4}},
        {" 1.2.3.5\r\n", {1, 2, 3, 5}},
        {"01.2.3.4", {1, 2, 3, 4}},
        {"2.5", {2, 0, 0, 5}},  // the last part is always D
        {"7", {0, 0, 0, 7}},
        {"", {0, 0, 0, 0}},
        {"<html>1.2.3.4</html>", {0, 0, 0, 0}},
        {"1.x.3.4", {1, 0, 0, 0}},  // an unreadable part stays in the text for the next
        {"1.2.3.4.5", {1, 2, 3, 0}},
        {"99999999999.1.1.1", {0, 0, 0, 0}},  // beyond int
    };
    for (const Przypadek& p : przypadki)
        EXPECT_EQ(TSoftwareUpdateService::RozbierzWersje(p.tekst), p.wersja) << '"' << p.tekst << '"';
}

TEST(SoftwareUpdateService, ComparesTheServersVersionWithTheProgramsOwn) {
    struct Przypadek {
        const char* przypadek;
        std::string odpowiedz;
        Wersja wlasna;
        bool nowsza;
        std::string wersja;  // as the balloon and the address give it
    };
    const std::vector<Przypadek> przypadki = {
        {"the same version", "1.2.3.4", {1, 2, 3, 4}, false, "1.2.3.4"},
        {"blank and line end around a newer one", " 1.2.3.5\r\n", {1, 2, 3, 4}, true, "1.2.3.5"},
        {"a higher second number outweighs the rest", "1.3.0.0", {1, 2, 9, 9}, true, "1.3.0.0"},
        {"a lower one never does", "1.2.9.9", {1, 3, 0, 0}, false, "1.2.9.9"},
        {"a leading zero", "01.2.3.4", {1, 2, 3, 3}, true, "1.2.3.4"},
        {"two numbers", "2.5", {2, 0, 0, 4}, true, "2.0.0.5"},
        {"garbage", "<html>oops</html>", {0, 1, 0, 0}, false, "0.0.0.0"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.przypadek);
        LokalnySerwerHttp serwer({.tresc = p.odpowiedz});
        // The worker waits beyond the test; the check runs here.
        TSoftwareUpdateService usluga(Ustawienia(serwer.Adres()), p.wlasna, nullptr, nullptr, 1h);
        std::string wersja;
        EXPECT_EQ(usluga.SprawdzNowaWersje(wersja), p.nowsza);
        EXPECT_EQ(wersja, p.wersja);
        EXPECT_EQ(serwer.Sciezki(), std::vector<std::string>{"/SetupQoGasHalvora.txt"});
    }
}

TEST(SoftwareUpdateService, ANewerVersionReachesTheGuiTimerOnceAndItsBalloonOpensTheInstaller) {
    testsupport::ScopedLang lang({{"845", "New version"}, {"846", "%s is ready to download"}});
    platform::ManualClock clock;
    LokalnySerwerHttp serwer({.tresc = "1.2.3.5\n"});
    auto ikona = std::make_shared<NagranaIkona>();
    std::vector<std::string> otwarte;
    TSoftwareUpdateService usluga(
        Ustawienia(serwer.Adres()), {1, 2, 3, 4}, ikona, [&](const std::string& adres) { otwarte.push_back(adres); },
        0ms);
    ASSERT_TRUE(CzekajNaKoniec(usluga));
    EXPECT_EQ(usluga.PobierzWersjeProgramu(), "1.2.3.4");

    clock.Advance(999);
    EXPECT_TRUE(ikona->balony.empty());
    clock.Advance(1);
    ASSERT_EQ(ikona->balony.size(), 1u);
    EXPECT_EQ(ikona->balony[0].tytul, "New version");
    EXPECT_EQ(ikona->balony[0].tekst, "QOGasHalvora 1.2.3.5 is ready to download");
    EXPECT_EQ(ikona->balony[0].flagi, TABalloonTrayIcon::biInfo);
    EXPECT_TRUE(ikona->ukryjPoBalonie);
    clock.Advance(10000);
    EXPECT_EQ(ikona->balony.size(), 1u);

    ASSERT_TRUE(ikona->OnBalloonClick && ikona->OnClick);
    ikona->OnBalloonClick();
    ikona->OnClick();
    const std::string instalator = serwer.Adres() + "SetupQoGasHalvora-1.2.3.5.exe";
    EXPECT_EQ(otwarte, (std::vector<std::string>{instalator, instalator}));
    EXPECT_EQ(serwer.Sciezki().size(), 1u);  // the check is made once
}

TEST(SoftwareUpdateService, AFailedOrEmptyCheckShowsNothing) {
    struct Przypadek {
        const char* przypadek;
        int status;
        std::string odpowiedz;
        bool odmowa = false;  // nothing listens
    };
    const std::vector<Przypadek> przypadki = {
        {"not found", 404, "9.9.9.9"},
        {"server error", 500, "9.9.9.9"},
        {"a redirect is not followed", 302, "9.9.9.9"},
        {"connection refused", 200, "9.9.9.9", true},
        {"garbage", 200, "no version here"},
        {"nothing newer", 200, "1.2.3.4"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.przypadek);
        platform::ManualClock clock;
        LokalnySerwerHttp serwer({.status = p.status, .tresc = p.odpowiedz});
        const std::string adres =
            p.odmowa ? "http://127.0.0.1:" + std::to_string(updatetest::WolnyPort()) + "/" : serwer.Adres();
        auto ikona = std::make_shared<NagranaIkona>();
        TSoftwareUpdateService usluga(Ustawienia(adres), {1, 2, 3, 4}, ikona, nullptr, 0ms);
        ASSERT_TRUE(CzekajNaKoniec(usluga));
        clock.Advance(5000);
        EXPECT_TRUE(ikona->balony.empty());
    }
}

TEST(SoftwareUpdateService, ClosingDuringTheWaitSendsNoRequest) {
    LokalnySerwerHttp serwer({.tresc = "9.9.9.9"});
    const auto start = std::chrono::steady_clock::now();
    {
        TSoftwareUpdateService usluga(Ustawienia(serwer.Adres()), {1, 2, 3, 4}, std::make_shared<NagranaIkona>(),
                                      nullptr);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_TRUE(serwer.Sciezki().empty());
}

TEST(SoftwareUpdateService, ClosingEndsARequestTheServerHoldsOpen) {
    platform::ManualClock clock;
    LokalnySerwerHttp serwer({.tresc = "9.9.9.9", .wstrzymaj = true});
    auto ikona = std::make_shared<NagranaIkona>();
    auto usluga =
        std::make_unique<TSoftwareUpdateService>(Ustawienia(serwer.Adres()), Wersja{1, 2, 3, 4}, ikona, nullptr, 0ms);
    ASSERT_TRUE(serwer.CzekajNaZapytanie(20s));
    const auto start = std::chrono::steady_clock::now();
    usluga.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    clock.Advance(5000);
    EXPECT_TRUE(ikona->balony.empty());
}

}  // namespace
