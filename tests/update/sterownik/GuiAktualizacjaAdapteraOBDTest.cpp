// The OBD adapter's update against the simulated controller and adapter under the manual
// clock: the "1905" notice, the search, the list, the older-image question, the upload with
// its progress and result, closing and faults during the upload.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "support/SciezkiNiePlikow.h"
#include "StanowiskoAdapteraOBD.h"
#include "platform/MessageBox.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using adaptertest::Bytes;
using adaptertest::Stanowisko;

size_t Ile(const std::vector<std::string>& k, const std::string& tekst) {
    return static_cast<size_t>(std::count(k.begin(), k.end(), tekst));
}

// ---- The notice when the controller asks for an adapter update

TEST(AdapterOBDPowiadomienie, AskedOncePerConnectionAndAgainAfterANewOne) {
    Stanowisko s;
    s.logika.PoPolaczeniu();
    s.Tyknij(20);
    EXPECT_EQ(Ile(s.Komunikaty(), "1905"), 0u) << "684 is 0";
    // Turns 1, back to 0, and 1 again within the connection.
    for (bool wymagana : {true, false, true}) {
        s.WymaganaAktualizacja(wymagana);
        s.Tyknij(30);
        if (s.okno.widoczne) s.okno.ZamknijTeraz();
    }
    EXPECT_EQ(Ile(s.Komunikaty(), "1905"), 1u);
    EXPECT_EQ(s.okno.pokazania, 1) << "the window follows the notice";

    // A new connection: the program hands the model over anew and every parameter reads as
    // changed.
    s.model->RefreshParameters();
    s.logika.PoPolaczeniu();
    s.Tyknij(30);
    EXPECT_EQ(Ile(s.Komunikaty(), "1905"), 2u);
}

TEST(AdapterOBDPowiadomienie, AChangeWhileAnotherBoxIsOpenIsNotAsked) {
    Stanowisko s;
    s.logika.PoPolaczeniu();
    s.WymaganaAktualizacja(true);
    s.dialog.Presenter().whileOpen = [&] {
        s.dialog.Presenter().whileOpen = nullptr;
        s.Tyknij(30);  // the program keeps polling while the box is open
    };
    GetDialogBox()->Show(TDialogBox::mkWarning, "other", platform::MB_OK);
    s.Tyknij(30);
    EXPECT_EQ(s.Komunikaty(), (std::vector<std::string>{"other"}));
    // The next change, with no box open, is told.
    for (bool wymagana : {false, true}) {
        s.WymaganaAktualizacja(wymagana);
        s.Tyknij(30);
    }
    EXPECT_EQ(Ile(s.Komunikaty(), "1905"), 1u);
}

TEST(AdapterOBDPowiadomienie, NotAskedWithoutAConnection) {
    Stanowisko s(false);
    s.logika.PoPolaczeniu();
    s.logika.Process();
    EXPECT_TRUE(s.Komunikaty().empty());
    EXPECT_FALSE(s.logika.CzyTimerPokazania());
}

// The controller seen through TAdapterOBDZorv, counting what a tick asks besides the link.
class AdapterLiczacy : public TAAdapterOBD {
public:
    explicit AdapterLiczacy(std::shared_ptr<TAAdapterOBD> a) : a_(std::move(a)) {}
    TAVirtualZorv* Model() override { return a_->Model(); }
    bool CzyGeneracja4() override { return ++pytania, a_->CzyGeneracja4(); }
    bool CzyPolaczony() override { return a_->CzyPolaczony(); }
    bool CzyPolaczenieNawiazane() override { return a_->CzyPolaczenieNawiazane(); }
    bool Parametr(int numer, double& wartosc) override { return ++pytania, a_->Parametr(numer, wartosc); }
    bool CzyZmieniony(int numer) override { return ++pytania, a_->CzyZmieniony(numer); }
    std::string TekstDlaWartosci(int numer, double wartosc) override { return a_->TekstDlaWartosci(numer, wartosc); }
    void PodepnijUtratePolaczenia(std::function<void()> handler) override {
        a_->PodepnijUtratePolaczenia(std::move(handler));
    }
    void RefreshParameters() override { a_->RefreshParameters(); }
    void ProcessLogiki() override { a_->ProcessLogiki(); }
    void UstawTimeryMonitoraOBD(bool wlacz) override { a_->UstawTimeryMonitoraOBD(wlacz); }
    bool CzyAdapterOBDZajety() override { return ++pytania, a_->CzyAdapterOBDZajety(); }
    bool CzyMonitorAdapteraOBDWlaczony() override { return a_->CzyMonitorAdapteraOBDWlaczony(); }
    void RozpocznijAktualizacjeAdapteraOBD(std::vector<unsigned char> obraz) override {
        a_->RozpocznijAktualizacjeAdapteraOBD(std::move(obraz));
    }
    bool CzyWysylanieBezczynne() override { return a_->CzyWysylanieBezczynne(); }
    bool CzyTrwaWysylanie() override { return a_->CzyTrwaWysylanie(); }
    void PrzerwijAktualizacjeAdapteraOBD() override { a_->PrzerwijAktualizacjeAdapteraOBD(); }
    double PobierzPostepAktualizacji() override { return a_->PobierzPostepAktualizacji(); }
    bool CzyAktualizacjaUdana() override { return a_->CzyAktualizacjaUdana(); }
    int pytania = 0;

private:
    std::shared_ptr<TAAdapterOBD> a_;
};

// With no search running and no mark raised since the last tick, a tick asks the controller
// only whether it is connected; the request raised afterwards is told all the same.
TEST(AdapterOBDPowiadomienie, QuietTicksAskOnlyForTheLink) {
    Stanowisko s;
    auto liczacy = std::make_shared<AdapterLiczacy>(s.adapter);
    s.logika.SetVirtualZorv(liczacy);
    s.logika.PoPolaczeniu();
    s.Tyknij(20);
    s.logika.Process();
    s.logika.Process();
    const int pytania = liczacy->pytania;
    for (int i = 0; i < 3; ++i) s.logika.Process();
    EXPECT_EQ(liczacy->pytania, pytania);
    s.WymaganaAktualizacja(true);
    s.Tyknij(30);
    EXPECT_EQ(Ile(s.Komunikaty(), "1905"), 1u);
}

// ---- Opening and the search

TEST(AdapterOBDOkno, OpenedWithoutAnEstablishedLinkClosesAtOnce) {
    Stanowisko s(false);
    s.logika.PokazOkno();
    EXPECT_TRUE(s.okno.zamkniecieZadane);
    EXPECT_FALSE(s.logika.CzyWyszukiwanie());
    s.Tyknij();
    EXPECT_FALSE(s.okno.widoczne);
    EXPECT_TRUE(s.Komunikaty().empty());
}

TEST(AdapterOBDOkno, TheSearchFindsTheAdapterAndListsItsImages) {
    Stanowisko s;
    s.Adapter().Identification() = {1, 5, 2};
    s.Pakiet("a.fpg", {{.major = 1, .minor = 6, .data = {.rok = 2021}, .obraz = Bytes(272, 1)},
                       {.major = 1, .minor = 2, .data = {.rok = 2019}, .obraz = Bytes(272, 2)}});
    s.Stacyjka(true);
    s.Tyknij(10);
    s.logika.PokazOkno();
    EXPECT_TRUE(s.okno.wyszukiwanie) << "the waiting panel instead of the lists";
    s.Dopoki([&] { return s.logika.CzyWyszukiwanie(); });
    EXPECT_FALSE(s.okno.wyszukiwanie);
    EXPECT_TRUE(s.okno.widoczne);
    EXPECT_EQ(s.logika.TekstAdaptera(0, 1), "ZORV-OBD Adapter");
    EXPECT_EQ(s.logika.TekstAdaptera(1, 1), "0.2");
    EXPECT_EQ(s.logika.TekstAdaptera(3, 1), "1.5");
    EXPECT_EQ(s.logika.TekstAdaptera(2, 0), "") << "the adapter has no date column heading";
    ASSERT_EQ(s.logika.WierszeAktualizacji(), 3);
    EXPECT_EQ(s.logika.TekstAktualizacji(0, 1), "ZORV-OBD Adapter");
    EXPECT_EQ(s.logika.TekstAktualizacji(3, 1), "1.6") << "newest first";
    EXPECT_EQ(s.logika.TekstAktualizacji(3, 2), "1.2");
    EXPECT_TRUE(s.okno.aktualizuj);
    EXPECT_TRUE(s.Komunikaty().empty());
}

TEST(AdapterOBDOkno, WithoutPackagesOneEmptyRowAndUpdateDisabled) {
    Stanowisko s;
    s.Stacyjka(true);
    s.Tyknij(10);
    s.Otworz();
    ASSERT_TRUE(s.okno.widoczne);
    EXPECT_EQ(s.logika.WierszeAktualizacji(), 2);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(s.logika.TekstAktualizacji(k, 1), "");
    EXPECT_FALSE(s.okno.aktualizuj);
}

TEST(AdapterOBDOkno, AMissingAdapterGivesTheNoticeAndClosesUnlessTheUserClosedIt) {
    struct Przypadek {
        const char* nazwa;
        bool stacyjka;
        int zamknijPoTyknieciach;  // -1: left open
        size_t komunikaty1041;
    };
    for (const Przypadek& p : {Przypadek{"ignition on, adapter silent for 35 s", true, -1, 1},
                               Przypadek{"ignition off", false, -1, 1},
                               Przypadek{"the user closes the window during the search", true, 100, 0}}) {
        SCOPED_TRACE(p.nazwa);
        Stanowisko s;
        s.Adapter().SetPresent(false);
        s.Stacyjka(p.stacyjka);
        s.Tyknij(10);
        s.logika.PokazOkno();
        if (p.zamknijPoTyknieciach >= 0) {
            s.Tyknij(p.zamknijPoTyknieciach);
            s.okno.ZamknijTeraz();
        }
        s.Dopoki([&] { return s.logika.CzyWyszukiwanie(); });
        s.Tyknij();
        if (p.stacyjka && p.zamknijPoTyknieciach < 0) {
            EXPECT_GE(s.okno.mrugniecia, 60) << "the waiting text blinks every 500 ms for 35 s";
        }
        EXPECT_EQ(Ile(s.Komunikaty(), "1041"), p.komunikaty1041);
        EXPECT_FALSE(s.okno.widoczne);
        EXPECT_FALSE(s.model->GetKontrolerV4()->CzyAdapterOBDZajety()) << "the monitor is off";
    }
}

TEST(AdapterOBDOkno, LosingTheLinkClosesTheWindow) {
    Stanowisko s;
    s.Stacyjka(true);
    s.Tyknij(10);
    s.Otworz();
    ASSERT_TRUE(s.okno.widoczne);
    s.model->GetKontrolerV4()->OnUtrataPolaczenia.Fire();
    s.Tyknij();
    EXPECT_FALSE(s.okno.widoczne);
}

// ---- The upload

class AdapterOBDWysylanie : public ::testing::Test {
protected:
    void Przygotuj(std::vector<updatetest::WpisAdaptera> obrazy) {
        s.Adapter().Identification() = {1, 5, 2};
        s.Pakiet("a.fpg", obrazy);
        s.Stacyjka(true);
        s.Tyknij(10);
        s.Otworz();
        ASSERT_TRUE(s.okno.widoczne);
        ASSERT_EQ(s.logika.WierszeAktualizacji(), static_cast<int>(obrazy.size()) + 1);
    }
    void DoKonca() {
        s.Dopoki([&] { return s.logika.CzyTimerPostepu(); });
        s.Tyknij();
    }
    Stanowisko s;
};

TEST_F(AdapterOBDWysylanie, AnOlderImageIsAskedAboutAndNoChangesNothing) {
    struct Przypadek {
        const char* nazwa;
        int major, minor;
        bool pytanie;
    };
    const Przypadek przypadki[] = {
        {"same version", 1, 5, false},   {"lower major", 0, 9, true},   {"same major, lower minor", 1, 4, true},
        {"higher major, lower minor", 2, 0, false}, {"same major, higher minor", 1, 6, false},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Stanowisko t;
        t.Adapter().Identification() = {1, 5, 2};
        t.Pakiet("a.fpg", {{.major = p.major, .minor = p.minor, .obraz = Bytes(272, 3)}});
        t.Stacyjka(true);
        t.Tyknij(10);
        t.Otworz();
        t.dialog.Presenter().answer = platform::IDNO;
        t.logika.ButtonAktualizujClick();
        EXPECT_EQ(Ile(t.Komunikaty(), "1031_2"), p.pytanie ? 1u : 0u);
        EXPECT_EQ(t.program.wstrzymania, p.pytanie ? 0 : 1) << "No changes nothing; without a question it starts";
        EXPECT_EQ(t.model->GetKontrolerV4()->CzyTrwaWysylanie(), !p.pytanie);
        EXPECT_EQ(t.okno.kontrolki, p.pytanie);
    }
}

TEST_F(AdapterOBDWysylanie, TheSegmentsGoOutWithProgressFromOneToAHundredAndTheResult) {
    Bytes obraz(272 * 4);
    for (size_t i = 0; i < obraz.size(); ++i) obraz[i] = static_cast<unsigned char>(i * 7);
    Przygotuj({{.major = 1, .minor = 6, .obraz = obraz}});
    s.okno.postep.clear();
    s.logika.ButtonAktualizujClick();
    EXPECT_TRUE(s.program.wstrzymane);
    EXPECT_EQ(s.program.kroki, 1) << "one step of the program after the start";
    EXPECT_FALSE(s.okno.kontrolki);
    // Pressing Update again during the upload does nothing.
    s.Tyknij(40);
    s.logika.ButtonAktualizujClick();
    EXPECT_EQ(s.program.wstrzymania, 1);
    DoKonca();

    EXPECT_EQ(s.Adapter().ReceivedFirmware(), obraz);
    EXPECT_EQ(s.Adapter().SegmentsAcknowledged(), 4u);
    ASSERT_FALSE(s.okno.postep.empty());
    EXPECT_EQ(s.okno.postep.front(), 1);
    EXPECT_EQ(s.okno.postep.back(), 100);
    EXPECT_TRUE(std::is_sorted(s.okno.postep.begin(), s.okno.postep.end()));
    EXPECT_EQ(s.Komunikaty(), (std::vector<std::string>{"1031_3"}));
    EXPECT_FALSE(s.program.wstrzymane) << "polling resumed";
    EXPECT_EQ(s.program.kroki, 2) << "and one step after the end";
    EXPECT_TRUE(s.okno.kontrolki);
    EXPECT_FALSE(s.okno.widoczne) << "the window closes with the result";
}

TEST_F(AdapterOBDWysylanie, ProgressIsDrivenByTheWindowsTwentyMillisecondTicks) {
    Przygotuj({{.major = 1, .minor = 6, .obraz = Bytes(272 * 2, 5)}});
    s.logika.ButtonAktualizujClick();
    const size_t przed = s.okno.postep.size();
    s.clock.Advance(TGuiAktualizacjaAdapteraOBD::kInterwalPostepuMs * 10);  // polling rests: only the timer
    EXPECT_GE(s.okno.postep.size(), przed + 1);
    EXPECT_EQ(TGuiAktualizacjaAdapteraOBD::kInterwalPostepuMs, 20);
}

TEST_F(AdapterOBDWysylanie, AnImageNotAMultipleOf272BytesFails) {
    Przygotuj({{.major = 1, .minor = 6, .obraz = Bytes(300, 1)}});
    s.logika.ButtonAktualizujClick();
    DoKonca();
    EXPECT_EQ(s.Komunikaty(), (std::vector<std::string>{"1031_4"}));
    EXPECT_EQ(s.Adapter().SegmentsAcknowledged(), 0u);
    EXPECT_FALSE(s.program.wstrzymane);
}

TEST_F(AdapterOBDWysylanie, ClosingDuringTheUploadAbortsItAndReportsTheFailure) {
    Przygotuj({{.major = 1, .minor = 6, .obraz = Bytes(272 * 20, 9)}});
    s.logika.ButtonAktualizujClick();
    s.Dopoki([&] { return s.Adapter().SegmentsAcknowledged() < 2; }, 5000);
    ASSERT_GE(s.Adapter().SegmentsAcknowledged(), 2u);
    s.okno.ZamknijTeraz();
    EXPECT_EQ(s.Komunikaty(), (std::vector<std::string>{"1031_4"}));
    EXPECT_FALSE(s.program.wstrzymane);
    EXPECT_FALSE(s.logika.CzyTimerPostepu());
    s.Tyknij(500);
    EXPECT_FALSE(s.model->GetKontrolerV4()->CzyTrwaWysylanie());
    EXPECT_LT(s.Adapter().SegmentsAcknowledged(), 20u);
    EXPECT_EQ(s.Komunikaty().size(), 1u) << "reported once";
}

// The controller's stand-in whose step fails once armed.
class AdapterZAwaria : public TAdapterOBDZorv {
public:
    using TAdapterOBDZorv::TAdapterOBDZorv;
    void ProcessLogiki() override {
        if (awaria && --awaria == 0) throw std::runtime_error("line fault");
        TAdapterOBDZorv::ProcessLogiki();
    }
    void PrzerwijAktualizacjeAdapteraOBD() override {
        ++przerwania;
        TAdapterOBDZorv::PrzerwijAktualizacjeAdapteraOBD();
    }
    int awaria = 0;
    int przerwania = 0;
};

TEST_F(AdapterOBDWysylanie, AFaultDuringTheUploadAbortsItAndTheProgramGoesOn) {
    auto awaryjny = std::make_shared<AdapterZAwaria>(s.model);
    s.logika.SetVirtualZorv(awaryjny);
    Przygotuj({{.major = 1, .minor = 6, .obraz = Bytes(272 * 20, 9)}});
    awaryjny->awaria = 40;
    s.logika.ButtonAktualizujClick();
    DoKonca();
    EXPECT_EQ(s.Komunikaty(), (std::vector<std::string>{"1031_4\nline fault"}));
    EXPECT_EQ(awaryjny->przerwania, 1);
    EXPECT_FALSE(s.program.wstrzymane);
    EXPECT_TRUE(s.okno.kontrolki);
    s.Tyknij(500);
    EXPECT_FALSE(s.model->GetKontrolerV4()->CzyTrwaWysylanie());
    EXPECT_TRUE(s.model->IsConnected());
}

TEST_F(AdapterOBDWysylanie, APackageLoadedByHandJoinsTheListAndABadOneIsReported) {
    Przygotuj({{.major = 1, .minor = 6, .obraz = Bytes(272, 1)}});
    const std::string inny = s.dir.File("inny.fpg");
    updatetest::ZapiszPakiet(inny, {{"x.bin", updatetest::AdapterOBD({.major = 3, .minor = 0, .data = {.rok = 2024}})}});
    EXPECT_TRUE(s.logika.WczytajPakiet(inny));
    EXPECT_EQ(s.logika.WierszeAktualizacji(), 3);
    EXPECT_EQ(s.logika.TekstAktualizacji(3, 1), "3.0");

    const std::string zly = s.dir.File("zly.fpg");
    testsupport::WriteFileBytes(zly, {1, 2, 3});
    EXPECT_FALSE(s.logika.WczytajPakiet(zly));
    EXPECT_EQ(s.Komunikaty(), (std::vector<std::string>{"1030_2"}));
    EXPECT_EQ(s.logika.WierszeAktualizacji(), 3);
}

// What the file dialog hands over is there but no regular file: it is told as a package that
// cannot be read, at once, never opened; a path gone meanwhile, or a folder, is passed over.
TEST_F(AdapterOBDWysylanie, APickedPathThatIsNoRegularFileIsToldAndAMissingOneIsNot) {
    Przygotuj({{.major = 1, .minor = 6, .obraz = Bytes(272, 1)}});
    for (const testsupport::SciezkaNiePliku& p : testsupport::SciezkiNiePlikow(s.dir, ".fpg")) {
        SCOPED_TRACE(p.przypadek);
        s.dialog.Presenter().shown.clear();
        bool wczytany = true;
        EXPECT_TRUE(testsupport::BezCzekania(p.sciezka, [&] { wczytany = s.logika.WczytajPakiet(p.sciezka); }));
        EXPECT_FALSE(wczytany);
        EXPECT_EQ(s.Komunikaty(), p.rodzaj == testsupport::RodzajNiePliku::NieZwykly ? std::vector<std::string>{"1030_2"} : std::vector<std::string>{});
        EXPECT_EQ(s.logika.WierszeAktualizacji(), 2) << "nothing listed";
    }
}

}  // namespace
