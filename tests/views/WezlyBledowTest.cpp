// The errors page's node lists on a fake model, as tables of cases.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VZPar_templateListaBledow.h"
#include "generations/v2/VZPar_templateBladAktualny.h"
#include "support/FakeModel.h"
#include "support/ScopedLang.h"
#include "views/AGuiOscyloskop.h"
#include "views/BledyTestowe.h"
#include "views/OscyloskopNaProbe.h"
#include "views/ParametrTestowy.h"
#include "views/WezlyBledow.h"

namespace {

using viewstest::Blad;
using viewstest::Lista;

class Limit : public TVZPar_template1OffsetByteWithDisable {
public:
    // The value and the enabled flag stay fixed for the object's lifetime.
    Limit(double v, bool wlaczony) : TVZPar_template1OffsetByteWithDisable(nullptr, 0, 255, 1, 0), v_(v), on_(wlaczony) {}
    bool IsEnabled() override { return on_; }
    double GetValue() override { return v_; }
    // Never reports a change, so any rebuild a test sees must come from another input or from the
    // values themselves.
    bool IsChanged() override { return false; }

private:
    double v_;
    bool on_;
};

// Collects the captions in node order, so a whole list can be compared at once.
std::vector<std::string> Napisy(const std::vector<TWezel>& wezly) {
    std::vector<std::string> n;
    for (const TWezel& w : wezly) n.push_back(w.napis);
    return n;
}

}  // namespace

TEST(WezlyBledow, CurrentErrorCaptions) {
    struct Row {
        const char* name;
        std::vector<std::string> zarejestrowane;  // names in the registered list, label "L<i> "
        const char* klucz;
        std::string oczekiwany;
    } rows[] = {
        {"an error missing from the list starts with one blank", {}, "", " Voltage"},
        {"the last matching entry gives the label", {"Voltage", "Other", "Voltage"}, "", "L2  Voltage"},
        {"the code text goes before the name", {}, "K7 ", " K7 Voltage"},
    };
    // A caption is built from four parts: the label of the last registered entry with the error's
    // name (or nothing), one blank, the code text, then the name. For example, "" + " " + "K7 " +
    // "Voltage" gives " K7 Voltage".
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto model = std::make_shared<testsupport::FakeModel>();
        Blad napiecie("Voltage", "help", r.klucz);
        napiecie.wartosc = 1.0;
        Lista lista;
        for (size_t i = 0; i < r.zarejestrowane.size(); ++i)
            lista.wpisy.push_back({0, r.zarejestrowane[i], "", "L" + std::to_string(i) + " ", {}});
        // The error sits under key 1502 and the registered list under key 80.
        model->Put(1502, &napiecie);
        model->Put(80, &lista);
        TWezlyBledow w;
        w.SetVirtualZorv(model);
        // The first refresh builds the list, with one node for the raised error.
        ASSERT_TRUE(w.OdswiezBledyAktualne());
        EXPECT_EQ(Napisy(w.Aktualne()), std::vector<std::string>{r.oczekiwany});
        EXPECT_EQ(w.Aktualne()[0].dane.Kolor, 255u);
    }
}

TEST(WezlyBledow, InjectorGroups) {
    struct Row {
        const char* name;
        int grupa;                  // 1500 (gas) or 1506 (petrol)
        double flagaGrupy;
        std::vector<int> wtryskiwacze;  // flagged injectors
        std::vector<std::string> oczekiwane;
    } rows[] = {
        {"injectors 2 and 5, only 2 adds its code text", 1500, 1.0, {2, 5}, {" C2Gas injector 2 5"}},
        {"group flag without an injector gives no node", 1500, 1.0, {}, {}},
        {"injectors without the group flag give no node", 1500, 0.0, {3}, {}},
        {"a flag of 0.5 is no error", 1500, 0.5, {1}, {}},
        {"petrol group the same way", 1506, 1.0, {1, 8}, {" C1Petrol injector 1 8"}},
    };
    // The group flag sits under 1500 or 1506, and injector n under 1520 + n or 1530 + n. A node
    // appears only when the group flag is 1 and at least one injector is flagged. Its caption is a
    // blank, the code text of the first flagged injector, the group name, then the flagged
    // numbers, as in " C2Gas injector 2 5".
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto model = std::make_shared<testsupport::FakeModel>();
        const bool gaz = r.grupa == 1500;
        Blad grupa(gaz ? "Gas injector" : "Petrol injector");
        grupa.wartosc = r.flagaGrupy;
        model->Put(r.grupa, &grupa);
        // The injectors are held through unique_ptr, so the addresses handed to the model stay
        // valid while the vector grows.
        std::vector<std::unique_ptr<Blad>> w8;
        for (int n = 1; n <= 8; ++n) {
            w8.push_back(std::make_unique<Blad>("inj", "", "C" + std::to_string(n)));
            for (int f : r.wtryskiwacze)
                if (f == n) w8.back()->wartosc = 1.0;
            model->Put((gaz ? 1520 : 1530) + n, w8.back().get());
        }
        TWezlyBledow w;
        w.SetVirtualZorv(model);
        ASSERT_TRUE(w.OdswiezBledyAktualne());
        EXPECT_EQ(Napisy(w.Aktualne()), r.oczekiwane);
    }
}

TEST(WezlyBledow, CurrentErrorsRebuiltOnlyOnChange) {
    auto model = std::make_shared<testsupport::FakeModel>();
    Blad b("Voltage");
    b.wartosc = 1.0;
    // The error is raised but its change mark is lowered.
    b.zmiana = false;
    model->Put(1502, &b);
    TWezlyBledow w;
    w.SetVirtualZorv(model);
    // Without a mark, even the first refresh builds nothing and reports false.
    EXPECT_FALSE(w.OdswiezBledyAktualne());
    EXPECT_TRUE(w.Aktualne().empty());
}

TEST(WezlyBledow, RegisteredErrorNumbers) {
    struct Row {
        const char* name;
        std::vector<bool> flagi;
        std::string oczekiwany;
    } rows[] = {
        {"bits 0 and 2 give 1 and 3", {true, false, true, false}, "GI-001   Injector 1 3"},
        {"no bits, no numbers", {false, false}, "GI-001   Injector"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto model = std::make_shared<testsupport::FakeModel>();
        Lista lista;
        // Flag i set names injector i + 1, so bits 0 and 2 give 1 and 3; the numbers follow the
        // name, after the entry's label.
        lista.wpisy.push_back({0, "Injector", "a;b", "GI-001 ", r.flagi});
        model->Put(80, &lista);
        TWezlyBledow w;
        w.SetVirtualZorv(model);
        ASSERT_TRUE(w.OdswiezBledyZarejestrowane());
        EXPECT_EQ(Napisy(w.Zarejestrowane()), std::vector<std::string>{r.oczekiwany});
        EXPECT_EQ(w.Zarejestrowane()[0].dane.Kolor, 128u);
    }
}

TEST(WezlyBledow, EmergencyStartMessage) {
    // The message text is the translation under key 48.
    testsupport::ScopedLang lang({{"48", "Emergency starts used up"}});
    struct Row {
        const char* name;
        bool wlaczony;
        double max, uzyte;
        bool komunikat;
    } rows[] = {
        {"limit 3 with 3 used shows key 48", true, 3, 3, true},
        {"limit 3 with 2 used shows nothing", true, 3, 2, false},
        {"limit switched off never shows it", false, 3, 3, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto model = std::make_shared<testsupport::FakeModel>();
        // The limit sits under 1355 and the used count under 1356. Only an enabled limit that is
        // reached shows the message: 3 of 3 shows it, 2 of 3 does not.
        Limit max(r.max, r.wlaczony);
        viewstest::Parametr uzyte({r.uzyte});
        model->Put(1355, &max);
        model->Put(1356, &uzyte);
        TWezlyBledow w;
        w.SetVirtualZorv(model);
        w.OdswiezKomunikaty();
        EXPECT_EQ(Napisy(w.Komunikaty()),
                  r.komunikat ? std::vector<std::string>{"Emergency starts used up"} : std::vector<std::string>{});
    }
}

// A message has no help topic: its help stays empty instead of showing the lookup's mark of a
// missing text.
TEST(WezlyBledow, AMessageShowsNoHelp) {
    // Any lookup of an empty key would yield the missing-text mark, so an empty Pomoc shows that
    // the help was not looked up that way.
    testsupport::ScopedLang lang({{"Par1501_V1", "Gas injection time error"}, {"", " -Err in transl."}});
    auto model = std::make_shared<testsupport::FakeModel>();
    viewstest::Parametr komunikat({1.0});
    // The raised mark makes the refresh read this message.
    komunikat.changed = true;
    model->Put(1501, &komunikat);
    TWezlyBledow w;
    w.SetVirtualZorv(model);
    w.OdswiezKomunikaty();
    // The caption is the translation under Par1501_V1.
    ASSERT_EQ(Napisy(w.Komunikaty()), std::vector<std::string>{"Gas injection time error"});
    EXPECT_EQ(w.Komunikaty()[0].dane.Pomoc, "");
}

TEST(WezlyBledow, MessagesRebuiltWhenTheLimitChangesNotOnEveryTick) {
    auto model = std::make_shared<testsupport::FakeModel>();
    Limit max(3, true);
    viewstest::Parametr uzyte({3});
    model->Put(1355, &max);
    model->Put(1356, &uzyte);
    TWezlyBledow w;
    w.SetVirtualZorv(model);
    EXPECT_TRUE(w.OdswiezKomunikaty());
    // Same inputs and same outcome, so nothing is rebuilt.
    EXPECT_FALSE(w.OdswiezKomunikaty()) << "the limit still holds: the tree keeps its selection";
    // Only the value moves and no change mark is raised, yet the refresh notices that the limit is
    // no longer reached.
    uzyte.values[0] = 1;
    EXPECT_TRUE(w.OdswiezKomunikaty()) << "no longer reached";
    EXPECT_TRUE(w.Komunikaty().empty());
}

TEST(WezlyBledow, FreezeFrameDistances) {
    testsupport::ScopedLang lang({{"1111", "Petrol"}, {"1113", "Gas"}});
    struct Row {
        const char* name;
        double teraz, wRamce;
        std::string oczekiwany;
    } rows[] = {
        {"(600 - 3600) / 72 is negative: 0.0", 600, 3600, "Petrol 0.0 [km]"},
        {"720 s more gives 10.0", 4320, 3600, "Petrol 10.0 [km]"},
    };
    // The current value sits under key 600 and the frame's value under key 3600; numer's value 6
    // equals the registered entry's first field.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto model = std::make_shared<testsupport::FakeModel>();
        Lista lista;
        lista.wpisy.push_back({6, "Injector", "h", "GI ", {}});
        viewstest::Parametr poprawna({1}), numer({6}), teraz({r.teraz}), wRamce({r.wRamce});
        // Raising the validity parameter's mark makes OdswiezRamkeZamrozona read the frame.
        poprawna.changed = true;
        model->Put(80, &lista);
        model->Put(2990, &poprawna);
        model->Put(2991, &numer);
        model->Put(600, &teraz);
        model->Put(3600, &wRamce);
        TWezlyBledow w;
        w.SetVirtualZorv(model);
        // The frame's lines hang under the registered nodes, so the registered list is built
        // first.
        w.OdswiezBledyZarejestrowane();
        ASSERT_TRUE(w.OdswiezRamkeZamrozona());
        const auto& dzieci = w.Zarejestrowane().at(0).dzieci;
        // There are two lines under the node; the first names Petrol with its distance.
        ASSERT_EQ(dzieci.size(), 2u);
        EXPECT_EQ(dzieci[0].napis, r.oczekiwany);
        EXPECT_EQ(dzieci[0].dane.Kolor, 16711680u);
        EXPECT_EQ(dzieci[1].dane.Kolor, 32768u);
    }
}

TEST(WezlyBledow, FreezeFrameLinesNameTheirChannelByKeeper) {
    testsupport::ScopedLang lang({});
    // The program's hub, as the program puts it there before the views are made.
    auto hub = std::make_shared<TOscyloskopNaProbe>();
    hub->UstawWykresRPM(true, 0x123456);
    // The view looks up the hub through GuiOscyloskop, so the hub is installed before the view is
    // made.
    GuiOscyloskop() = hub;
    struct Oddaj {
        // Resets the global hub when the test ends, even when an ASSERT leaves early, so later
        // tests start without it.
        ~Oddaj() { GuiOscyloskop().reset(); }
    } oddaj;
    auto model = std::make_shared<testsupport::FakeModel>();
    Lista lista;
    lista.wpisy.push_back({6, "Injector", "h", "GI ", {}});
    viewstest::Parametr poprawna({1}), numer({6}), obroty({812.4});
    poprawna.changed = true;
    model->Put(80, &lista);
    model->Put(2990, &poprawna);
    model->Put(2991, &numer);
    // The value under 3030 goes into the line; 812.4 is shown as 812.
    model->Put(3030, &obroty);
    TWezlyBledow w;
    w.SetVirtualZorv(model);
    w.OdswiezBledyZarejestrowane();
    ASSERT_TRUE(w.OdswiezRamkeZamrozona());
    const auto& linia = w.Zarejestrowane().at(0).dzieci.at(0);
    // The caption is the keeper's name for channel 7, then a dash and the value.
    EXPECT_EQ(linia.napis, GuiOscyloskop()->PobierzNazweOpiekuna(7) + " - 812");
    // The line takes the colour set for the RPM chart.
    EXPECT_EQ(linia.dane.Kolor, 0x123456u);
    // Selecting the line explains its error: the data is the error node's, only the shown
    // text is the value's.
    const TWezel& blad = w.Zarejestrowane().at(0);
    EXPECT_EQ(linia.dane.Tekst, blad.dane.Tekst);
    EXPECT_EQ(linia.dane.Pomoc, blad.dane.Pomoc);
    EXPECT_EQ(TWezlyBledow::LiniePodpowiedzi(linia.dane), TWezlyBledow::LiniePodpowiedzi(blad.dane));
}

TEST(WezlyBledow, HelpLines) {
    testsupport::ScopedLang lang({{"HelpForError", "Error: %s"}});
    struct Row {
        const char* name;
        TNodeData wezel;
        std::vector<std::string> oczekiwane;
    } rows[] = {
        {"two pieces give three lines", {0, "a;b", "X"}, {"Error: X", "a", "b"}},
        {"no semicolon gives one line of help", {0, "ab", "X"}, {"Error: X", "ab"}},
        {"the caption goes in literally", {0, "h", "%s %d"}, {"Error: %s %d", "h"}},
        {"the emergency-start node names nothing", {0, "", ""}, {"Error: ", ""}},
        {"a missing translation leaves the memo empty", {0, "Err in trans: x", "X"}, {}},
    };
    // The first line is HelpForError with the caption put in as it is, so "%s %d" stays
    // unexpanded; the help follows, split at each semicolon. Empty help still gives one empty
    // line, and help that starts with the missing-translation text gives no lines at all.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TWezlyBledow::LiniePodpowiedzi(r.wezel), r.oczekiwane);
    }
}

TEST(WezlyBledow, ClearingEmptiesEveryList) {
    testsupport::ScopedLang lang({});
    auto model = std::make_shared<testsupport::FakeModel>();
    Blad b("Voltage");
    b.wartosc = 1.0;
    Lista lista;
    lista.wpisy.push_back({0, "Injector", "h", "GI ", {}});
    // A limit of 1 with 1 used, so the emergency message shows.
    Limit max(1, true);
    viewstest::Parametr uzyte({1});
    model->Put(1502, &b);
    model->Put(80, &lista);
    model->Put(1355, &max);
    model->Put(1356, &uzyte);
    TWezlyBledow w;
    w.SetVirtualZorv(model);
    w.OdswiezBledyAktualne();
    w.OdswiezBledyZarejestrowane();
    w.OdswiezKomunikaty();
    ASSERT_FALSE(w.Aktualne().empty());
    ASSERT_FALSE(w.Zarejestrowane().empty());
    ASSERT_FALSE(w.Komunikaty().empty());
    w.Wyczysc();
    EXPECT_TRUE(w.Aktualne().empty());
    EXPECT_TRUE(w.Zarejestrowane().empty());
    EXPECT_TRUE(w.Komunikaty().empty());
}

namespace {

// The four lists refreshed as the errors page does on its tick; "1" where a list was rebuilt.
std::string Odswiez(TWezlyBledow& w) {
    // Each refresh is bracketed by PoczatekOdswiezania and KoniecOdswiezania, with the four lists
    // refreshed in the page's order.
    w.PoczatekOdswiezania();
    std::string wynik;
    wynik += w.OdswiezBledyAktualne() ? '1' : '0';
    wynik += w.OdswiezBledyZarejestrowane() ? '1' : '0';
    wynik += w.OdswiezKomunikaty() ? '1' : '0';
    wynik += w.OdswiezRamkeZamrozona() ? '1' : '0';
    w.KoniecOdswiezania();
    return wynik;
}

struct Bledy {
    Blad biezacy{"Voltage"};
    Lista lista;
    viewstest::Parametr komunikat{{0.0}}, poprawna{{0.0}}, numer{{6}};
    // The entry's number 6 equals numer's value, as in the freeze-frame tests above.
    Bledy() { lista.wpisy.push_back({6, "Injector", "h", "GI ", {}}); }
    // Lowers every input's change mark, so the refreshes that follow are quiet.
    void Cisza() {
        biezacy.zmiana = false;
        lista.zmiana = false;
        komunikat.changed = false;
        poprawna.changed = false;
        numer.changed = false;
    }
    // Sums how often the marks of the four list inputs were asked; numer is not counted.
    int Pytania() const { return biezacy.pytania + lista.pytania + komunikat.pytania + poprawna.pytania; }
};

// Refreshes with nothing marked anywhere since one that found nothing ask no parameter; a mark
// raised on any list's input after them rebuilds that list all the same.
TEST(WezlyBledow, QuietRefreshesAskNothingUntilAMarkIsRaised) {
    struct Row {
        const char* name;
        void (*zmien)(Bledy&);
        std::string odswiezone;
    } rows[] = {
        {"a current error raised", [](Bledy& b) { b.biezacy.wartosc = 1.0, b.biezacy.zmiana = true; }, "1000"},
        {"the registered list read", [](Bledy& b) { b.lista.zmiana = true; }, "0100"},
        {"a message raised", [](Bledy& b) { b.komunikat.Ustaw(1.0); }, "0010"},
        {"a freeze frame read", [](Bledy& b) { b.poprawna.Ustaw(1.0); }, "0001"},
    };
    // Each change raises the input of one list only, so only that list's digit is 1. In the first
    // row, the comma operator sets the value and the mark in one statement.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        testsupport::ScopedLang lang({{"Par1501_V1", "Gas injection time error"}});
        auto model = std::make_shared<testsupport::FakeModel>();
        Bledy b;
        model->Put(1502, &b.biezacy);
        model->Put(80, &b.lista);
        model->Put(1501, &b.komunikat);
        model->Put(2990, &b.poprawna);
        model->Put(2991, &b.numer);
        TWezlyBledow w;
        w.SetVirtualZorv(model);
        // The first refresh reads every list.
        Odswiez(w);
        b.Cisza();
        // This first quiet refresh still asks, so the count of questions is taken after it.
        EXPECT_EQ(Odswiez(w), "0000");
        const int pytania = b.Pytania();
        EXPECT_EQ(Odswiez(w), "0000");
        EXPECT_EQ(Odswiez(w), "0000");
        // Two more quiet refreshes asked no input.
        EXPECT_EQ(b.Pytania(), pytania);
        r.zmien(b);
        EXPECT_EQ(Odswiez(w), r.odswiezone);
    }
}

}  // namespace

