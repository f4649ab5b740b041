// The application controller's state machine over a scripted recogniser and scripted ports,
// under the manual clock.

#include "shell/KontrolerAplikacji.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/RegulyWyswietlania.h"
#include "link/VirtualZorvTransmissionPacket.h"
#include "link/VirtualZorvTransmissionQueue.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "shell/AplikacjaTestKit.h"
#include "support/Hex.h"
#include "support/ScriptedPort.h"

namespace {

using apptest::Log;
using apptest::ModelTestowy;
using apptest::Stanowisko;
using apptest::Wynik;
using S = TKontrolerAplikacji;

// ---- The evaluation of a recognition

struct WierszOceny {
    const char* nazwa;
    // The result the scripted recognition returns for every port it is given.
    Wynik wynik;
    // Written into the model's logic before connecting. Only the innaRodzina rows vary it, and
    // each of the codes 0 to 8 pins its own 809 text, padding included.
    unsigned char kodModelu;
    // Also set on the model's logic. In these rows only update mode is affected: it turns a silent
    // idle into message 835 without changing the state.
    bool flagaWstrzymana;
    int ikona;  // expected icon, 0 for no message
    const char* tekst;
    S::EStan stan;
};

const int kOstrzezenie = platform::MB_ICONEXCLAMATION;
const int kInformacja = platform::MB_ICONASTERISK;

// Each row is judged after one Polacz and one Process. A result that ends in a warning or an
// information message disconnects, update mode goes idle, and only a recognised and connected
// controller reaches StanPraca.
const WierszOceny kOceny[] = {
    {"PortUnusable", {.bladPortu = true}, 0, false, kOstrzezenie, "800", S::StanRozlaczanie},
    {"OtherLineCode0", {.innaRodzina = true}, 0, false, kOstrzezenie, "809 [BN 400  ] [www.example.test]", S::StanRozlaczanie},
    {"OtherLineCode1", {.innaRodzina = true}, 1, false, kOstrzezenie, "809 [BN 200 ] [www.example.test]", S::StanRozlaczanie},
    {"OtherLineCode2", {.innaRodzina = true}, 2, false, kOstrzezenie, "809 [BN 30000] [www.example.test]", S::StanRozlaczanie},
    {"OtherLineCode3", {.innaRodzina = true}, 3, false, kOstrzezenie, "809 [BN 30000] [www.example.test]", S::StanRozlaczanie},
    {"OtherLineCode4", {.innaRodzina = true}, 4, false, kOstrzezenie, "809 [BN 200 ] [www.example.test]", S::StanRozlaczanie},
    {"OtherLineCode5", {.innaRodzina = true}, 5, false, kOstrzezenie, "809 [BN 200 ] [www.example.test]", S::StanRozlaczanie},
    {"OtherLineCode6", {.innaRodzina = true}, 6, false, kOstrzezenie, "809 [BN 30000] [www.example.test]", S::StanRozlaczanie},
    {"OtherLineCode7", {.innaRodzina = true}, 7, false, kOstrzezenie, "809 [BN 30000] [www.example.test]", S::StanRozlaczanie},
    {"OtherLineCode8", {.innaRodzina = true}, 8, false, kOstrzezenie, "809 [BN 400  ] [www.example.test]", S::StanRozlaczanie},
    {"Generation10Exception", {.wyjatek10 = true}, 0, false, kOstrzezenie, "870 [BN 400  ] [www.example.test]", S::StanRozlaczanie},
    {"NewerController", {.nowszy = true, .wartosc = 12}, 0, false, kInformacja, "807 [12] [www.example.test]", S::StanRozlaczanie},
    {"OtherDevice", {.inneUrzadzenie = true, .wartosc = 17}, 0, false, kInformacja, "808", S::StanRozlaczanie},
    {"ConnectedAndRecognised", {.rozpoznano = true, .polaczony = true}, 0, false, 0, "", S::StanPraca},
    {"RecognisedButNotConnected", {.rozpoznano = true}, 0, false, kOstrzezenie, "801", S::StanRozlaczanie},
    {"UpdateMode", {.bootloader = true}, 0, false, 0, "", S::StanBezczynny},
    {"UpdateModeWithReadHeld", {.bootloader = true}, 0, true, kOstrzezenie, "835", S::StanBezczynny},
    {"NothingAnswered", {}, 0, false, kOstrzezenie, "801", S::StanRozlaczanie},
    // The first row that applies decides.
    {"PortErrorBeforeNewer", {.bladPortu = true, .nowszy = true, .wartosc = 12}, 0, false, kOstrzezenie, "800", S::StanRozlaczanie},
};

class Ocena : public testing::TestWithParam<WierszOceny> {};

TEST_P(Ocena, ReactsToTheRecognitionResult) {
    const WierszOceny& w = GetParam();
    // The clock is created before the stand and destroyed after it, so it outlives the
    // controller's timers; in the later tests, Advance is what runs those timers.
    platform::ManualClock clock;
    Stanowisko st;
    // The script ignores the port, so the single attempt Polacz makes gets the row's result.
    st.rozpoznawanie->skrypt = [&](TVirtualZorvCommPort*) { return w.wynik; };
    // Set on the stand's model before the tick that judges the result.
    st.Model().Logika->kodModelu = w.kodModelu;
    st.Model().Logika->flagaWstrzymana = w.flagaWstrzymana;

    // Polacz only requests the connection. The one Process after it both recognises and judges, so
    // the final state is already reached.
    st.app->Polacz();
    st.app->Process();

    const auto& shown = st.dialog.Shown();
    if (w.ikona == 0) {
        EXPECT_TRUE(shown.empty());
    } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, w.tekst);
        EXPECT_EQ(shown[0].flags & 0xF0, w.ikona);
    }
    EXPECT_EQ(st.app->GetStan(), w.stan);
    EXPECT_EQ(st.marka->model, std::static_pointer_cast<TAVirtualZorv>(st.rozpoznawanie->model))
        << "the model reaches the forms before the result is judged";
    const Log zdarzenia = st.Zdarzenia();
    // OnConnected fires only for a running connection. The update-mode event and the driver update
    // form come only with the idle state; every failure fires neither.
    EXPECT_EQ(std::count(zdarzenia.begin(), zdarzenia.end(), "OnConnected"), w.stan == S::StanPraca ? 1 : 0);
    EXPECT_EQ(std::count(zdarzenia.begin(), zdarzenia.end(), "OnConnectedUpdateMode"), w.stan == S::StanBezczynny ? 1 : 0);
    EXPECT_EQ(std::count(st.log.begin(), st.log.end(), "PokazAktualizacjeSterownika"), w.stan == S::StanBezczynny ? 1 : 0);
    // The refresh timer is started only when the connection runs.
    EXPECT_EQ(st.app->GetTimerOdswiezania().GetEnabled(), w.stan == S::StanPraca);
}

INSTANTIATE_TEST_SUITE_P(Wiersze, Ocena, testing::ValuesIn(kOceny),
                         [](const testing::TestParamInfo<WierszOceny>& i) { return std::string(i.param.nazwa); });

struct WierszPrzerwania {
    const char* nazwa;
    // Called on the controller from inside the recognition, while it pumps messages.
    void (TKontrolerAplikacji::*zadanie)();
    S::EStan stan;
};

class PrzerwanieRozpoznawania : public testing::TestWithParam<WierszPrzerwania> {};

// The recognition succeeds, but the request made during it decides. A disconnect leaves the
// controller disconnecting; a second connect leaves a fresh recognition pending; neither shows a
// message.
TEST_P(PrzerwanieRozpoznawania, KeepsTheRequestersStateWithoutAMessage) {
    platform::ManualClock clock;
    Stanowisko st;
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    // The request arrives while the recognition pumps messages.
    st.rozpoznawanie->wTrakcie = [&] { (st.app.get()->*GetParam().zadanie)(); };
    st.app->Polacz();
    st.app->Process();
    EXPECT_TRUE(st.dialog.Shown().empty());
    EXPECT_EQ(st.app->GetStan(), GetParam().stan);
}

INSTANTIATE_TEST_SUITE_P(Zadania, PrzerwanieRozpoznawania,
                         testing::Values(WierszPrzerwania{"Disconnect", &TKontrolerAplikacji::Rozlacz, S::StanRozlaczanie},
                                         WierszPrzerwania{"Connect", &TKontrolerAplikacji::Polacz, S::StanRozpoznawanie}),
                         [](const testing::TestParamInfo<WierszPrzerwania>& i) { return std::string(i.param.nazwa); });

// ---- After the connection

struct WierszResetow {
    const char* nazwa;
    // Value given to model parameter 15 before connecting.
    double resety;
    std::vector<std::string> komunikaty;
};

class ResetySterownika : public testing::TestWithParam<WierszResetow> {};

TEST_P(ResetySterownika, AreReportedOnConnection) {
    platform::ManualClock clock;
    Stanowisko st;
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    st.Model().UstawParametr(15, GetParam().resety);
    st.app->Polacz();
    st.app->Process();
    std::vector<std::string> teksty;
    for (const auto& m : st.dialog.Shown()) teksty.push_back(m.text);
    // One reset shows 802_V1, and a larger count shows 802_V2 with the count filled in, as 3 does.
    // Zero and a negative count show nothing.
    EXPECT_EQ(teksty, GetParam().komunikaty);
    // Nothing queued for a message that was not shown may fill the next one.
    st.dialog.Box().Show(TDialogBox::mkInformation, "next [%s]", platform::MB_OK);
    EXPECT_EQ(st.dialog.Shown().back().text, "next [%s]");
}

INSTANTIATE_TEST_SUITE_P(Wartosci, ResetySterownika,
                         testing::Values(WierszResetow{"None", 0, {}}, WierszResetow{"One", 1, {"802_V1"}},
                                         WierszResetow{"Three", 3, {"802_V2 [3]"}},
                                         WierszResetow{"NegativeShowsNothing", -1, {}}),
                         [](const testing::TestParamInfo<WierszResetow>& i) { return std::string(i.param.nazwa); });

TEST(KontrolerAplikacji, TheFirstNewDataWithAnOverdueServiceRemindOnce) {
    platform::ManualClock clock;
    Stanowisko st;
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    // A value of 1.0 in parameter 1511 makes the service due; 0.0 in the next test does not.
    st.Model().UstawParametr(1511, 1.0);
    st.app->Polacz();
    st.app->Process();
    // Connecting alone does not remind. The reminder comes with the first new data and is not
    // repeated for the second.
    EXPECT_EQ(st.marka->przypomnienia, 0);
    st.Model().Logika->OnNoweDane.Fire();
    st.Model().Logika->OnNoweDane.Fire();
    EXPECT_EQ(st.marka->przypomnienia, 1);
}

TEST(KontrolerAplikacji, NoServiceReminderWhenTheServiceIsNotDue) {
    platform::ManualClock clock;
    Stanowisko st;
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    st.Model().UstawParametr(1511, 0.0);
    st.app->Polacz();
    st.app->Process();
    st.Model().Logika->OnNoweDane.Fire();
    EXPECT_EQ(st.marka->przypomnienia, 0);
}

TEST(KontrolerAplikacji, RunStateRefreshesTheFormsAndTicksTheModel) {
    platform::ManualClock clock;
    Stanowisko st;
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    st.app->Polacz();
    st.app->Process();
    const int odswiezenia = st.marka->odswiezenia;
    clock.Advance(990);  // the timers run: 49 ticks, 9 refresh requests
    // The process timer ticks every 20 ms and the refresh timer every 100 ms. So 990 / 20 gives 49
    // whole ticks, each refreshing the forms and running the model once, and 990 / 100 gives 9
    // read requests.
    EXPECT_EQ(st.marka->odswiezenia - odswiezenia, 49);
    EXPECT_EQ(st.Model().procesy, 49);
    EXPECT_EQ(st.Model().odczyty, 9);
}

TEST(KontrolerAplikacji, UpdateModeLeavesTheFormsAndTheModelAlone) {
    platform::ManualClock clock;
    Stanowisko st;
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.bootloader = true}; };
    st.app->Polacz();
    st.app->Process();
    const int odswiezenia = st.marka->odswiezenia;
    clock.Advance(1000);
    // In update mode, a second of ticks refreshes no form and never runs the model.
    EXPECT_EQ(st.app->GetStan(), S::StanBezczynny);
    EXPECT_EQ(st.marka->odswiezenia, odswiezenia);
    EXPECT_EQ(st.Model().procesy, 0);
}

// ---- Event sequences

TEST(KontrolerAplikacji, SearchWithoutPortsEndsAtOnce) {
    platform::ManualClock clock;
    Stanowisko st;
    st.app->AutoWyszukiwanie();
    st.app->Process();
    // With no ports listed, the search has nothing to try: it shows 801 at once and finishes. The
    // controller is left in StanPraca with its process timer on, no longer searching.
    EXPECT_EQ(st.Zdarzenia(), (Log{"OnConnecting", "OnSearchStarted", "OnDisconnected", "msg:801", "OnSearchPortChanged",
                                   "OnSearchFinished"}));
    EXPECT_EQ(st.app->GetStan(), S::StanPraca);
    EXPECT_FALSE(st.app->CzyAutoWyszukiwanie());
    EXPECT_TRUE(st.app->GetTimerProcesu().GetEnabled());
}

TEST(KontrolerAplikacji, SearchFoundOnTheCurrentPortFirstFiresNeitherStartedNorFinished) {
    platform::ManualClock clock;
    Stanowisko st;
    st.rs->nazwy = {"/dev/ttyS0", "/dev/ttyS1"};
    // Selects the serial port kind and names its second port. With SetSzukajNajpierwBiezacego, the
    // search tries that port before any list.
    st.app->WybierzPortRS232();
    st.rs->SetPortName("/dev/ttyS1");
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    st.app->SetSzukajNajpierwBiezacego();
    st.app->AutoWyszukiwanie();
    st.app->Process();
    // Found on the current port at the first try, the search fires only OnConnecting and
    // OnSearchFound: no start, no port change and no finish.
    EXPECT_EQ(st.Zdarzenia(), (Log{"OnConnecting", "OnSearchFound"}));
    // Unlike Polacz, whose one tick also judges, a search that finds a controller stops at
    // StanOcena.
    EXPECT_EQ(st.app->GetStan(), S::StanOcena);
    EXPECT_EQ(st.rozpoznawanie->proby, (std::vector<std::string>{"/dev/ttyS1"}));
    st.app->Process();  // the next tick evaluates
    EXPECT_EQ(st.app->GetStan(), S::StanPraca);
    EXPECT_EQ(st.Zdarzenia().back(), "OnConnected");
}

TEST(KontrolerAplikacji, SearchTriesFtdiDevicesThenComPortsAndStopsWhereItFinds) {
    platform::ManualClock clock;
    Stanowisko st;
    // The first list is tried by its number: FT01 appears among the tries, not the name USB0 or
    // the description.
    st.ftdi->numery = {"FT01"};
    st.ftdi->opisy = {"FT232R USB UART"};
    st.ftdi->nazwy = {"USB0"};
    st.rs->nazwy = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2"};
    // Only /dev/ttyS1 answers, and it reports a newer controller. An empty result counts as
    // nothing found and moves the search on.
    st.rozpoznawanie->skrypt = [&](TVirtualZorvCommPort* port) {
        return apptest::SkryptowaneRozpoznawanie::NazwaPortu(port) == "/dev/ttyS1" ? Wynik{.nowszy = true, .wartosc = 12}
                                                                                   : Wynik{};
    };
    st.app->AutoWyszukiwanie();
    st.app->Process();
    EXPECT_EQ(st.rozpoznawanie->proby, (std::vector<std::string>{"FT01", "/dev/ttyS0", "/dev/ttyS1"}));
    // One OnSearchPortChanged per try, plus one more after OnSearchFound and before
    // OnSearchFinished. /dev/ttyS2 is never tried.
    EXPECT_EQ(st.Zdarzenia(), (Log{"OnConnecting", "OnSearchStarted", "OnSearchPortChanged", "OnSearchPortChanged",
                                   "OnSearchPortChanged", "OnSearchFound", "OnSearchPortChanged", "OnSearchFinished"}));
    // The port that answered becomes the controller's port: its name, the serial port object and
    // that object's own name all point to it.
    EXPECT_EQ(st.app->GetNazwaPortu(), "/dev/ttyS1");
    EXPECT_EQ(st.app->GetCommPort(), std::static_pointer_cast<TVirtualZorvCommPort>(st.rs));
    EXPECT_EQ(st.rs->GetPortName(), "/dev/ttyS1");
    EXPECT_EQ(st.app->GetStan(), S::StanOcena);
    // A newer controller found by the search still ends with "807" and a disconnection.
    st.app->Process();
    EXPECT_EQ(st.dialog.Shown().back().text, "807 [12] [www.example.test]");
    EXPECT_EQ(st.app->GetStan(), S::StanRozlaczanie);
}

TEST(KontrolerAplikacji, SearchMakesTwoPassesBeforeGivingUp) {
    platform::ManualClock clock;
    Stanowisko st;
    st.ftdi->numery = {"FT01"};
    st.ftdi->nazwy = {"USB0"};
    st.rs->nazwy = {"/dev/ttyS0"};
    st.app->AutoWyszukiwanie();
    st.app->Process();
    // Both lists are walked twice, FT01 then /dev/ttyS0 in each pass, before 801 is shown and the
    // search ends.
    EXPECT_EQ(st.rozpoznawanie->proby, (std::vector<std::string>{"FT01", "/dev/ttyS0", "FT01", "/dev/ttyS0"}));
    EXPECT_EQ(st.dialog.Shown().back().text, "801");
    EXPECT_EQ(st.app->GetStan(), S::StanPraca);
}

TEST(KontrolerAplikacji, SearchAbortedFromItsWindowDisconnects) {
    platform::ManualClock clock;
    Stanowisko st;
    st.rs->nazwy = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2"};
    bool wTrakcieSzukania = false;
    // Runs during every try. At the second one, it records whether the search is still marked as
    // running and then aborts it from within.
    st.rozpoznawanie->wTrakcie = [&] {
        if (st.rozpoznawanie->proby.size() == 2) {
            wTrakcieSzukania = st.app->CzyAutoWyszukiwanie();
            st.app->PrzerwijAutoWyszukiwanie();
        }
    };
    st.app->AutoWyszukiwanie();
    st.app->Process();
    EXPECT_TRUE(wTrakcieSzukania);
    EXPECT_EQ(st.rozpoznawanie->proby.size(), 2u);
    // Aborting ends the search at the second try with a disconnection but no 801 message, followed
    // by the usual last port change and finish.
    EXPECT_EQ(st.Zdarzenia(), (Log{"OnConnecting", "OnSearchStarted", "OnSearchPortChanged", "OnSearchPortChanged",
                                   "OnDisconnected", "OnSearchPortChanged", "OnSearchFinished"}));
    EXPECT_EQ(st.app->GetStan(), S::StanRozlaczanie);
    EXPECT_FALSE(st.app->CzyAutoWyszukiwanie());
}

// ---- The end of the program

// The main window closed while a recognition or a search pumps messages (during the start, too):
// it stops there, with no message and no window of its own after; the first request's code holds
// and reaches the running loop's end.
struct WierszKonca {
    const char* nazwa;
    // Starts the flow during which the end is requested.
    std::function<void(Stanowisko&)> zacznij;
    std::size_t proby;  // the try during which the end is asked for, and the last one made
    // The events expected in full, in order.
    Log zdarzenia;
};

// A plain recognition fires no OnDisconnected when it is ended, while both kinds of search do. The
// full search also still closes with its last port change and finish.
const WierszKonca kKonce[] = {
    {"Recognition", [](Stanowisko& st) { st.app->Polacz(); }, 1, Log{"OnConnecting"}},
    {"CurrentPortFirst",
     [](Stanowisko& st) {
         st.app->WybierzPortRS232();
         st.rs->SetPortName("/dev/ttyS1");
         st.app->SetSzukajNajpierwBiezacego();
         st.app->AutoWyszukiwanie();
     },
     1, Log{"OnConnecting", "OnDisconnected"}},
    {"Search", [](Stanowisko& st) { st.app->AutoWyszukiwanie(); }, 2,
     Log{"OnConnecting", "OnSearchStarted", "OnSearchPortChanged", "OnSearchPortChanged", "OnDisconnected",
         "OnSearchPortChanged", "OnSearchFinished"}},
};

class KoniecProgramu : public testing::TestWithParam<WierszKonca> {};

TEST_P(KoniecProgramu, StopsWhatRunsAndKeepsTheFirstCode) {
    platform::ManualClock clock;
    Stanowisko st;
    st.rs->nazwy = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2"};
    std::vector<int> petla;
    // Collects each code the controller passes to its loop-ending callback.
    st.app->KoniecPetli = [&](int kod) { petla.push_back(kod); };
    st.rozpoznawanie->wTrakcie = [&] {
        // Acts only during the row's chosen try, so earlier tries run normally.
        if (st.rozpoznawanie->proby.size() != GetParam().proby) return;
        st.app->ZakonczProgram(0);
        st.app->ZakonczProgram(5);  // an exception's end after the close
    };
    GetParam().zacznij(st);
    st.app->Process();
    EXPECT_EQ(st.rozpoznawanie->proby.size(), GetParam().proby);
    EXPECT_EQ(st.Zdarzenia(), GetParam().zdarzenia);
    EXPECT_TRUE(st.dialog.Shown().empty());
    EXPECT_EQ(st.app->GetStan(), S::StanRozlaczanie);
    // The first code wins: the later 5 does not replace 0. The callback is called twice, both
    // times with 0.
    EXPECT_EQ(st.app->KoniecProgramu(), 0);
    EXPECT_EQ(petla, (std::vector<int>{0, 0}));
    // The next tick only closes the port: nothing is tried again.
    st.app->Process();
    EXPECT_EQ(st.rozpoznawanie->proby.size(), GetParam().proby);
    // That closing tick brings the controller to StanPraca without a new attempt.
    EXPECT_EQ(st.app->GetStan(), S::StanPraca);
}

INSTANTIATE_TEST_SUITE_P(Wiersze, KoniecProgramu, testing::ValuesIn(kKonce),
                         [](const testing::TestParamInfo<WierszKonca>& i) { return std::string(i.param.nazwa); });

// Asked for before the start shows the main window (an exception's end out of a box of the
// start): the start shows none.
TEST(KontrolerAplikacji, AnEndAskedForBeforeTheStartShowsNoMainWindow) {
    platform::ManualClock clock;
    Stanowisko st;
    // The end is requested while the start loads the brand's settings, before the main window
    // would be shown.
    st.marka->naWczytanie = [&] { st.app->ZakonczProgram(5); };
    // StartAplikacji returns no value once the program is ending. Code 5 is kept because no
    // earlier code was given.
    EXPECT_EQ(st.app->StartAplikacji(), std::nullopt);
    EXPECT_EQ(std::count(st.log.begin(), st.log.end(), "PokazOknoGlowne"), 0) << testing::PrintToString(st.log);
    EXPECT_EQ(st.app->KoniecProgramu(), 5);
}

TEST(KontrolerAplikacji, AbortingTheSearchOutsideASearchDoesNothing) {
    platform::ManualClock clock;
    Stanowisko st;
    // A fresh controller is in StanPraca. StanRozpoznawanie is reached by Polacz alone, with no
    // tick run.
    for (S::EStan stan : {S::StanPraca, S::StanRozpoznawanie}) {
        if (stan == S::StanRozpoznawanie) st.app->Polacz();
        st.app->PrzerwijAutoWyszukiwanie();
        EXPECT_EQ(st.app->GetStan(), stan);
    }
    // Neither state produced an event; even Polacz's OnConnecting waits for a tick.
    EXPECT_TRUE(st.Zdarzenia().empty());
}

TEST(KontrolerAplikacji, LinkLossDisconnectsAndFiresOnDisconnectedTwice) {
    platform::ManualClock clock;
    Stanowisko st;
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    st.app->Polacz();
    st.app->Process();
    // Clears the connection's own entries, so only what the loss causes is compared.
    st.log.clear();
    st.Model().Logika->OnUtrataPolaczenia.Fire();
    // Losing the link moves to StanRozlaczanie at once, before any tick.
    EXPECT_EQ(st.app->GetStan(), S::StanRozlaczanie);
    st.app->Process();
    // OnDisconnected fires on both sides of the 801 message, yet the model is disconnected only
    // once and the refresh timer stops.
    EXPECT_EQ(st.Zdarzenia(), (Log{"OnDisconnected", "msg:801", "OnDisconnected"}));
    EXPECT_EQ(st.app->GetStan(), S::StanPraca);
    EXPECT_EQ(st.Model().rozlaczenia, 1);
    EXPECT_FALSE(st.app->GetTimerOdswiezania().GetEnabled());
}

TEST(KontrolerAplikacji, RecognitionTickFiresOnConnectingFirst) {
    platform::ManualClock clock;
    Stanowisko st;
    std::vector<int> stany;
    // Records the controller's state at the moment recognition runs.
    st.rozpoznawanie->wTrakcie = [&] { stany.push_back(st.app->GetStan()); };
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    // The model's language file is emptied first, so the one seen after connecting can only come
    // from the controller's SetPlikJezyka.
    st.rozpoznawanie->model->SetLanguageFileName("");
    st.app->SetPlikJezyka("/prog/Lang/Polish.lng");
    st.app->Polacz();
    // Polacz marks recognition as pending before any tick runs.
    EXPECT_TRUE(st.app->CzyRozpoznawanie());
    st.app->Process();
    EXPECT_EQ(stany, (std::vector<int>{S::StanRozpoznawanie}));
    EXPECT_EQ(st.Zdarzenia(), (Log{"OnConnecting", "OnConnected"}));
    // The language path reaches the recognition and is set on the connected model.
    EXPECT_EQ(st.rozpoznawanie->plikJezyka, "/prog/Lang/Polish.lng");
    EXPECT_EQ(st.Model().GetLanguageFileName(), "/prog/Lang/Polish.lng");
}

// ---- The refresh watchdog

struct WierszWatchdoga {
    const char* nazwa;
    // The clock's value at the start. The wrap rows begin 50 below the largest 32-bit value, so
    // the jump carries the 32-bit tick count past zero.
    uint64_t start;
    unsigned opoznienie;  // how late the refresh timer's message is, from the last refresh
    // Reads expected from the single tick after the jump.
    int odczyty;
};

class WatchdogOdswiezania : public testing::TestWithParam<WierszWatchdoga> {};

TEST_P(WatchdogOdswiezania, StandsInForALateRefreshTimer) {
    const WierszWatchdoga& w = GetParam();
    platform::ManualClock clock(w.start);
    Stanowisko st;
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    st.app->Polacz();
    st.app->Process();
    // The timers' messages are held up: time jumps, only the tick runs.
    const uint64_t polaczono = w.start + static_cast<uint32_t>(clock.Now() - static_cast<uint32_t>(w.start));
    clock.Set(polaczono + w.opoznienie);
    st.app->Process();
    // 200 ms late gives no read and 201 ms gives one, both before and across the wrap. So the
    // elapsed time is measured as a 32-bit difference that survives the count restarting from
    // zero.
    EXPECT_EQ(st.Model().odczyty, w.odczyty);
}

INSTANTIATE_TEST_SUITE_P(Wiersze, WatchdogOdswiezania,
                         testing::Values(WierszWatchdoga{"At200msWaits", 1000, 200, 0},
                                         WierszWatchdoga{"At201msReads", 1000, 201, 1},
                                         WierszWatchdoga{"AcrossTheWrapWaits", 0xFFFFFFFFull - 50, 200, 0},
                                         WierszWatchdoga{"AcrossTheWrapReads", 0xFFFFFFFFull - 50, 201, 1}),
                         [](const testing::TestParamInfo<WierszWatchdoga>& i) { return std::string(i.param.nazwa); });

// ---- The tick's order: views, new data, the flagged live read, the model's one pass

// A packet of the read-out; a queue without a line counts it done when it chooses it.
class PakietOdczytu : public TVirtualZorvTransmissionPacket {
public:
    void Send() override {}
    void Transmit(TVirtualZorvCommPortSocket*) override {}
    void Cancel() override {}
    void ProcessAnswer(TVirtualZorvCommPortSocket*) override {}
    // Reports success, so OnSuccess handlers such as Odpowiedz run when the queue completes the
    // packet.
    bool WasSuccessful() override { return true; }
};

// The read-out after connecting: one answer taken in per model pass; the last one writes a
// parameter's image, as the model's decoders do, for that pass's decode.
struct OdczytPoPolaczeniu {
    TVirtualZorvTransmissionQueue* kolejka;
    TZorv_v2* model;
    // Answers still to come; the packet is put back in the queue until this reaches zero.
    int pozostalo;
    PakietOdczytu pakiet;
    // With 4 answers, the first three take pozostalo to 3, 2 and 1 and re-queue the same packet.
    // The fourth reaches 0 and writes 3 into byte 0 of parameter 1100, which the label then shows
    // as 3.00.
    void Odpowiedz() {
        if (--pozostalo > 0)
            kolejka->Add(&pakiet, 10);
        else
            model->Parametr(kNumer)->SetByte(0, 3);
    }
    static constexpr int kNumer = 1100;  // a one-byte value, step 1
};

struct WierszPierwszegoOdczytu {
    const char* nazwa;
    int odpowiedzi;        // answers of the read-out, one a tick from the first tick on; 0: none
    const char* pokazane;  // what the bound control shows after the refresh
};

class PierwszyOdczyt : public testing::TestWithParam<WierszPierwszegoOdczytu> {};

// After connecting the run ticks come every 20 ms and the refresh timer ticks once in the
// first 100 ms. The live read goes out once, in the tick that clears the refresh timer's
// flag, whenever the read-out ends; every tick runs the model once, so what the read-out's last
// answer decoded (in the tick just before the flagged one) still reports itself changed when
// the views refresh at the start of the next tick.
TEST_P(PierwszyOdczyt, GoesOutOnlyAtTheFlaggedTickAndEveryTickRunsTheModelOnce) {
    const WierszPierwszegoOdczytu& w = GetParam();
    platform::ManualClock clock(1000);
    Stanowisko st;
    ModelTestowy& model = st.Model();
    model.cyklModelu = true;
    TVirtualZorvTransmissionQueue* kolejka = model.GetQueue();
    ASSERT_NE(kolejka, nullptr);
    // A new model's first passes write the defaults of the codes its zero images do not know:
    // done before connecting, so that only the read-out travels after it.
    model.polaczony = true;
    // The comma operator runs one model pass before each HasWork test, for at most 100 passes. The
    // assert after it proves the queue emptied within that bound.
    for (int i = 0; i < 100 && (model.Process(), kolejka->HasWork()); ++i) {
    }
    ASSERT_FALSE(kolejka->HasWork());
    // Starts with the row's answer count and a fresh packet; the next line hooks Odpowiedz to the
    // packet's success.
    OdczytPoPolaczeniu odczyt{kolejka, &model, w.odpowiedzi, {}};
    odczyt.pakiet.OnSuccess.Add(&odczyt, &OdczytPoPolaczeniu::Odpowiedz);

    // A value label bound to parameter 1100. Its first drawing, before any read-out, shows 0.00.
    TRegulaEtykietyWartosci kontrolka;
    kontrolka.wiazanie.vzParameterNumber = OdczytPoPolaczeniu::kNumer;
    kontrolka.Initialize(&model);
    ASSERT_TRUE(kontrolka.wiazanie.Powiazany());
    std::string podpis = kontrolka.Przerysuj();
    std::vector<uint32_t> takty;
    std::vector<int> procesyWTakcie;
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    st.app->Polacz();
    st.app->Process();
    ASSERT_EQ(st.app->GetStan(), S::StanPraca);
    EXPECT_EQ(podpis, "0.00");
    kolejka->CancelAll();  // what making and connecting the model queued: the read-out is ours
    // Without answers nothing is queued, and the row checks that the label stays at 0.00.
    if (w.odpowiedzi > 0) kolejka->Add(&odczyt.pakiet, 10);
    // Reference point for finding the flagged tick.
    const uint32_t polaczono = platform::GetTickCount();
    int procesyPrzed = model.procesy;
    st.marka->naOdswiezenie = [&] {  // the views' refresh, first in each run tick
        // Process returns a text only when the shown value changed, so podpis keeps the last drawn
        // caption.
        if (std::optional<std::string> nowy = kontrolka.Process()) podpis = *nowy;
        // Passes since the previous refresh are recorded from the second refresh on, because the
        // first has no earlier one to count from.
        if (!takty.empty()) procesyWTakcie.push_back(model.procesy - procesyPrzed);
        procesyPrzed = model.procesy;
        takty.push_back(platform::GetTickCount());
    };

    clock.Advance(150);  // seven run ticks
    // Detached before the checks, so no later answer can alter pozostalo or the parameter.
    odczyt.pakiet.OnSuccess.Remove(&odczyt, &OdczytPoPolaczeniu::Odpowiedz);
    // The refresh timer, started on connecting, ticks 100 ms later; the next run tick is the
    // flagged one.
    const auto flagowany = std::find_if(takty.begin(), takty.end(), [&](uint32_t t) { return t - polaczono >= 100; });
    ASSERT_NE(flagowany, takty.end());
    EXPECT_EQ(model.czasyOdczytow, (std::vector<uint32_t>{*flagowany})) << "one live read, in the flagged tick";
    EXPECT_EQ(odczyt.pozostalo, 0) << "the read-out has ended";
    EXPECT_EQ(podpis, w.pokazane) << "a value decoded in the read-out's last tick is shown";
    // The last tick's passes are added here, because the hook only counts them at the start of the
    // following tick.
    procesyWTakcie.push_back(model.procesy - procesyPrzed);
    EXPECT_EQ(procesyWTakcie, std::vector<int>(procesyWTakcie.size(), 1)) << "one model pass a tick";
    // Requires at least seven measured ticks, so the one-pass rule covers the whole window.
    EXPECT_GE(procesyWTakcie.size(), 7u);
}

INSTANTIATE_TEST_SUITE_P(Wiersze, PierwszyOdczyt,
                         testing::Values(WierszPierwszegoOdczytu{"WithoutAReadOut", 0, "0.00"},
                                         WierszPierwszegoOdczytu{"ReadOutEndingJustBeforeTheRefresh", 4, "3.00"}),
                         [](const testing::TestParamInfo<WierszPierwszegoOdczytu>& i) {
                             return std::string(i.param.nazwa);
                         });

// ---- The late answers to the probe

struct WierszOdpowiedziSondy {
    const char* nazwa;
    bool powtorzoneOdebrane;  // recognition saw every answer to the probe come in
    uint32_t minCzas, maxCzas;  // how long the connecting tick takes, in ms
};

class OdpowiedziSondy : public testing::TestWithParam<WierszOdpowiedziSondy> {};

// Bytes left on the line go before the model's first request either way; the line is watched
// for the rest of the repeated answers only when recognition did not see them all.
TEST_P(OdpowiedziSondy, AreWaitedForOnlyWhileSomeMayStillCome) {
    const WierszOdpowiedziSondy& w = GetParam();
    platform::ManualClock clock(1000);
    Stanowisko st;
    auto port = std::make_shared<testsupport::ScriptedPort>();
    ASSERT_TRUE(port->Open());
    st.rozpoznawanie->model = std::make_shared<apptest::ModelTestowy>(port);
    ASSERT_EQ(st.rozpoznawanie->model->Connect(), 0);  // as recognition leaves it
    st.rozpoznawanie->model->GetQueue()->CancelAll();
    // Five bytes are left on the line, and the connecting tick must take them off before the
    // model's first request.
    port->Queue(testsupport::Hex("00 01 02 03 04"));
    st.rozpoznawanie->skrypt = [&w](TVirtualZorvCommPort*) {
        return Wynik{.rozpoznano = true, .polaczony = true, .powtorzoneOdebrane = w.powtorzoneOdebrane};
    };
    st.app->Polacz();
    st.app->Process();
    ASSERT_EQ(st.app->GetStan(), S::StanPraca);
    // Time the connecting tick took on the manual clock, which started at 1000: 0 to 5 ms when all
    // answers came in, 100 to 110 ms when the line is watched.
    const uint32_t czas = platform::GetTickCount() - 1000;
    EXPECT_GE(czas, w.minCzas);
    EXPECT_LE(czas, w.maxCzas);
    // Either way, every queued byte was read and none is left in the receive buffer.
    EXPECT_EQ(port->Unread(), 0u);
    EXPECT_TRUE(port->GetReceiveBuffer().empty());
}

INSTANTIATE_TEST_SUITE_P(Wiersze, OdpowiedziSondy,
                         testing::Values(WierszOdpowiedziSondy{"AllCameIn", true, 0, 5},
                                         WierszOdpowiedziSondy{"SomeMayStillCome", false, 100, 110}),
                         [](const testing::TestParamInfo<WierszOdpowiedziSondy>& i) {
                             return std::string(i.param.nazwa);
                         });

// ---- Faults of a tick

TEST(KontrolerAplikacji, AThrowingTickIsReportedOnceAndTheNextTickRuns) {
    platform::ManualClock clock;
    Stanowisko st;
    int rzuty = 1;
    st.marka->naOdswiezenie = [&] {
        // Throws on the first refresh only.
        if (rzuty-- > 0) throw std::runtime_error("boom");
    };
    st.app->Process();
    ASSERT_EQ(st.dialog.Shown().size(), 1u);
    // The message is the method name followed by the exception's text, shown once.
    EXPECT_EQ(st.dialog.Shown()[0].text, "TKontrolerAplikacji::Process() - boom");
    // The fault does not stop the process timer.
    EXPECT_TRUE(st.app->GetTimerProcesu().GetEnabled());
    const int odswiezenia = st.marka->odswiezenia;
    clock.Advance(20);  // the process timer's next tick
    // The next tick, 20 ms later, refreshes again and shows no further message.
    EXPECT_EQ(st.marka->odswiezenia, odswiezenia + 1);
    EXPECT_EQ(st.dialog.Shown().size(), 1u);
}

TEST(KontrolerAplikacji, ANestedTickDoesNothing) {
    platform::ManualClock clock;
    Stanowisko st;
    int zagniezdzone = 0;
    st.marka->naOdswiezenie = [&] {
        // The counter lets only the outer refresh call Process again, so a nested tick that did
        // work would show up as a second refresh rather than endless recursion.
        if (zagniezdzone++ == 0) st.app->Process();
    };
    st.app->Process();
    // The nested Process returned without refreshing.
    EXPECT_EQ(st.marka->odswiezenia, 1);
}

// ---- Pause and resume

class ZasilanieTestowe : public platform::IPowerService {
public:
    // Keeps the suspend and resume handlers the controller registers, so the test can call them
    // itself.
    void SetHandlers(std::function<void()> s, std::function<void()> r) override {
        uspienie = std::move(s);
        wybudzenie = std::move(r);
    }
    // Counts the controller's requests to keep the machine awake.
    void KeepAwake() override { ++podtrzymania; }
    std::function<void()> uspienie, wybudzenie;
    int podtrzymania = 0;
};

struct WierszUspienia {
    const char* nazwa;
    bool polaczony;
};

class Uspienie : public testing::TestWithParam<WierszUspienia> {};

TEST_P(Uspienie, SuspendThenResumeRestoresTheRefreshTimer) {
    platform::ManualClock clock;
    testsupport::ScopedRecordingDialog dialog;
    auto zasilanie = std::make_shared<ZasilanieTestowe>();
    auto rozpoznawanie = std::make_unique<apptest::SkryptowaneRozpoznawanie>();
    rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    // The controller is built from its parts by hand, so that it registers with the test's power
    // service. Recognition and both port kinds are test doubles.
    TSkladnikiKontrolera s;
    s.rozpoznawanie = std::move(rozpoznawanie);
    s.zasilanie = zasilanie;
    s.portRS232 = std::make_shared<apptest::PortRS232Testowy>();
    s.portFTDI = std::make_shared<apptest::PortFTDITestowy>();
    TKontrolerAplikacji app(std::move(s));
    Log log;
    // The brand logs to log, which therefore holds only the brand's suspend and resume entries.
    app.SetKontrolerMarki(std::make_unique<apptest::FakeMarka>(&log));
    // Only the connected row connects, so only there is the refresh timer on before suspending.
    if (GetParam().polaczony) app.Polacz();
    app.Process();
    const bool przed = app.GetTimerOdswiezania().GetEnabled();
    EXPECT_EQ(przed, GetParam().polaczony);

    // Suspending stops both timers.
    zasilanie->uspienie();
    EXPECT_FALSE(app.GetTimerOdswiezania().GetEnabled());
    EXPECT_FALSE(app.GetTimerProcesu().GetEnabled());
    zasilanie->wybudzenie();
    // Resuming restores the refresh timer's earlier state and restarts the process timer.
    EXPECT_EQ(app.GetTimerOdswiezania().GetEnabled(), przed);
    EXPECT_TRUE(app.GetTimerProcesu().GetEnabled());
    EXPECT_EQ(log, (Log{"marka:OnUspienie", "marka:OnWybudzenie"}));

    // 20 s on the clock gives two keep-awake calls, one every 10 s, whether connected or not.
    clock.Advance(20000);
    EXPECT_EQ(zasilanie->podtrzymania, 2) << "the PC is kept awake every 10 s";
}

INSTANTIATE_TEST_SUITE_P(Stany, Uspienie,
                         testing::Values(WierszUspienia{"Connected", true}, WierszUspienia{"Disconnected", false}),
                         [](const testing::TestParamInfo<WierszUspienia>& i) { return std::string(i.param.nazwa); });

}  // namespace
