// The auto-adaptation window's decisions: mode, switch writes, availability, status and the
// notices given once per connection.

#include "calibration/GuiAutoAdaptacja.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AVirtualZorv.h"
#include "core/NotifyEventList.h"
#include "core/ZnacznikZmiany.h"
#include "platform/Clock.h"
#include "support/FakeModel.h"
#include "support/RecordingDialog.h"
#include "support/ScopedDecimalSeparator.h"
#include "support/ScopedLang.h"

namespace {

class Parametr : public TAVirtualZorvScalarParam {
public:
    bool IsChanged() override {
        ++pytania;
        return zmieniony;
    }
    bool IsSent() override { return false; }
    bool CopyValuesFrom(TAVirtualZorvParamHandler*) override { return false; }
    double GetValueAt(unsigned) override { return wartosc; }
    double GetValue() override { return wartosc; }
    void SetValueAt(unsigned, double v) override { SetValue(v); }
    void SetValue(double v) override {
        wartosc = v;
        zapisy.push_back(v);
    }
    int GetValueCount() override { return 1; }
    void StepUp() override {}
    void StepDown() override {}
    double GetMax() override { return 1e9; }
    double GetMin() override { return -1e9; }
    TValueUnits GetUnits() override { return {}; }

    double wartosc = 0;
    TZnacznikZmiany zmieniony = false;
    std::vector<double> zapisy;
    int pytania = 0;
};

class Model : public testsupport::FakeModel {
public:
    Model() { connected = true; }
    Parametr& operator[](int numer) {
        auto& p = wlasne_[numer];
        if (!p) {
            p = std::make_unique<Parametr>();
            Put(numer, p.get());
        }
        return *p;
    }
    // The values of one controller frame: each given parameter changed, the others not.
    void Ramka(std::map<int, double> wartosci) {
        for (auto& [n, p] : wlasne_) p->zmieniony = false;
        for (auto [n, v] : wartosci) {
            (*this)[n].wartosc = v;
            (*this)[n].zmieniony = true;
        }
    }

    int Pytania() const {
        int n = 0;
        for (const auto& [numer, p] : wlasne_) n += p->pytania;
        return n;
    }

private:
    std::map<int, std::unique_ptr<Parametr>> wlasne_;
};

class Okno : public TAOknoAutoAdaptacji {
public:
    bool CzyWidoczne() override { return widoczne; }
    void PokazStan(const TStanAutoAdaptacji& s) override { widoczne = s.widoczne; }
    bool widoczne = false;
};

struct Stanowisko {
    Stanowisko() {
        gui.UstawOkno(&okno);
        gui.CzyPlikOtwarty = [this] { return plikOtwarty; };
        gui.PokazTekstMapy = [this](const std::string& t) { mapa.push_back(t); };
    }
    // A fresh connection of the model: the application's OnConnected, then the attach.
    void Polacz() {
        onConnected.Fire(nullptr);
        gui.SetVirtualZorv(model);
    }
    std::vector<std::string> Teksty() const {
        std::vector<std::string> t;
        for (const auto& m : dialog.Shown()) t.push_back(m.text);
        return t;
    }

    platform::ManualClock clock;
    testsupport::ScopedLang lang{};
    testsupport::ScopedRecordingDialog dialog;
    std::shared_ptr<Model> model = std::make_shared<Model>();
    TNotifyEventList onConnected;
    TGuiAutoAdaptacja gui{&onConnected};
    Okno okno;
    bool plikOtwarty = false;
    std::vector<std::string> mapa;
};

struct PrzypadekTrybu {
    const char* nazwa;
    std::optional<double> p720, p1232;
    double p680;
    adaptacja::ETryb tryb;
    bool radioOBDAktywny, radioQIV2Aktywny;
};

TEST(GuiAutoAdaptacja, ModeFollowsTheSwitchesAndTheLink) {
    using adaptacja::ETryb;
    const PrzypadekTrybu przypadki[] = {
        {"1232 on wins over 720 on", 1, 1, 0, ETryb::QIV2, true, true},
        {"both off with the link active", 0, 0, 1, ETryb::OBD, true, true},
        {"720 on alone", 1, 0, 0, ETryb::OBD, true, true},
        {"only 720 in the model", 0, std::nullopt, 0, ETryb::OBD, true, false},
        {"only 1232 in the model", std::nullopt, 0, 0, ETryb::QIV2, false, true},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Stanowisko s;
        if (c.p720) (*s.model)[720].wartosc = *c.p720;
        if (c.p1232) (*s.model)[1232].wartosc = *c.p1232;
        (*s.model)[680].wartosc = c.p680;
        s.gui.SetVirtualZorv(s.model);
        EXPECT_EQ(s.gui.Tryb(), c.tryb);
        EXPECT_EQ(s.gui.Stan().radioOBDAktywny, c.radioOBDAktywny);
        EXPECT_EQ(s.gui.Stan().radioQIV2Aktywny, c.radioQIV2Aktywny);
        EXPECT_EQ(s.gui.Stan().panelQIV2, c.tryb == ETryb::QIV2);
        EXPECT_EQ(s.gui.Stan().radioQIV2, c.tryb == ETryb::QIV2);
    }
}

struct PrzypadekZapisu {
    const char* nazwa;
    bool radioOBD;
    bool zaznaczone;
    double skalibrowany;
    bool odtwarzanie;
    std::vector<double> zapisy720, zapisy1232;
    std::vector<std::string> komunikaty;
};

TEST(GuiAutoAdaptacja, SwitchingAdaptationWritesBothSwitches) {
    const PrzypadekZapisu przypadki[] = {
        {"on with lambda mode", false, true, 1, false, {0}, {1}, {}},
        {"on with OBD mode", true, true, 1, false, {1}, {0}, {}},
        {"off writes both off", false, false, 1, false, {0}, {0}, {}},
        {"not calibrated refuses", false, true, 0, false, {}, {}, {"1920_1"}},
        {"not calibrated in playback still writes", false, true, 0, true, {0}, {1}, {}},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Stanowisko s;
        (*s.model)[720];
        (*s.model)[1232];
        (*s.model)[174].wartosc = c.skalibrowany;
        s.gui.SetVirtualZorv(s.model);
        s.gui.OnKlikniecieTrybu(c.radioOBD);
        if (c.odtwarzanie) s.gui.PoOtwarciuPliku();
        s.gui.OnKlikniecieWlaczona(c.zaznaczone);
        EXPECT_EQ((*s.model)[720].zapisy, c.zapisy720);
        EXPECT_EQ((*s.model)[1232].zapisy, c.zapisy1232);
        EXPECT_EQ(s.Teksty(), c.komunikaty);
        if (!c.komunikaty.empty()) {
            EXPECT_FALSE(s.gui.Stan().adaptacjaWlaczona);
        }
    }
}

TEST(GuiAutoAdaptacja, ModeClickWithAdaptationOffWritesNothing) {
    Stanowisko s;
    (*s.model)[720];
    (*s.model)[1232];
    s.gui.SetVirtualZorv(s.model);
    s.gui.OnKlikniecieTrybu(false);
    EXPECT_TRUE((*s.model)[720].zapisy.empty());
    EXPECT_TRUE((*s.model)[1232].zapisy.empty());
    EXPECT_EQ(s.gui.Tryb(), adaptacja::ETryb::QIV2);
}

struct PrzypadekProgu {
    const char* nazwa;
    bool p730, p731;
    bool widoczny;
    int parametr;
    bool aktywny;
};

TEST(GuiAutoAdaptacja, ThresholdRowByAvailability) {
    const PrzypadekProgu przypadki[] = {
        {"neither", false, false, false, 0, true},
        {"730 editable", true, false, true, 730, true},
        {"731 read-only", false, true, true, 731, false},
        {"both: 731 read-only wins", true, true, true, 731, false},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Stanowisko s;
        (*s.model)[720];
        if (c.p730) (*s.model)[730];
        if (c.p731) (*s.model)[731];
        s.gui.SetVirtualZorv(s.model);
        EXPECT_EQ(s.gui.Stan().progOBDWidoczny, c.widoczny);
        EXPECT_EQ(s.gui.Stan().progOBDParametr, c.parametr);
        EXPECT_EQ(s.gui.Stan().progOBDAktywny, c.aktywny);
    }
}

struct PrzypadekStatusu {
    const char* nazwa;
    std::map<int, double> ramka;
    int kolor;
    std::string status;
};

TEST(GuiAutoAdaptacja, StatusOfTheObdLink) {
    const PrzypadekStatusu przypadki[] = {
        {"ignition on while connecting", {{683, 1}, {1300, 1}}, adaptacja::kZolty, "1925_3"},
        {"ignition off", {{683, 1}, {1300, 0}}, adaptacja::kNeutralny, "1925_2"},
        {"link active", {{680, 1}}, adaptacja::kNeutralny, "1925_1"},
        {"connection impossible", {{682, 1}}, adaptacja::kNeutralny, "1925_2"},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Stanowisko s;
        for (int n : {680, 682, 683, 1300, 720}) (*s.model)[n];
        s.gui.SetVirtualZorv(s.model);
        s.model->Ramka(c.ramka);
        s.gui.Process();
        EXPECT_EQ(s.gui.Stan().kolorRamki, c.kolor);
        EXPECT_EQ(s.gui.Stan().status, c.status);
    }
}

TEST(GuiAutoAdaptacja, ShowsItselfOnceWhenTheLinkComesUp) {
    Stanowisko s;
    (*s.model)[720];
    (*s.model)[680];
    s.Polacz();
    s.gui.Process();
    EXPECT_FALSE(s.okno.widoczne);
    s.model->Ramka({{680, 1}});
    s.gui.Process();
    EXPECT_TRUE(s.okno.widoczne);
    s.okno.widoczne = false;  // the installer closes it
    s.clock.Advance(100);
    s.gui.Process();
    EXPECT_FALSE(s.okno.widoczne);
    s.Polacz();
    s.gui.Process();
    EXPECT_TRUE(s.okno.widoczne);
}

TEST(GuiAutoAdaptacja, LoopWarningOncePerConnectionAndDisablesLoopControls) {
    Stanowisko s;
    (*s.model)[720];
    (*s.model)[680].wartosc = 1;
    (*s.model)[687];
    s.Polacz();
    for (int i = 0; i < 3; ++i) {
        s.model->Ramka({{687, 1}});
        s.gui.Process();
    }
    EXPECT_EQ(s.Teksty(), std::vector<std::string>{"1931"});
    EXPECT_FALSE(s.gui.Stan().kontrolkiPetli);
    EXPECT_FALSE(s.gui.Stan().legendy[adaptacja::kLegendaPetli]);
    EXPECT_TRUE(s.gui.Stan().legendy[0]);
    s.Polacz();
    s.model->Ramka({{687, 1}});
    s.gui.Process();
    EXPECT_EQ(s.Teksty().size(), 2u);
}

TEST(GuiAutoAdaptacja, ThresholdWarningOncePerConnectionReArmedBySwitchingOn) {
    Stanowisko s;
    (*s.model)[720];
    (*s.model)[1232].wartosc = 1;
    (*s.model)[120].wartosc = 1;
    (*s.model)[823].wartosc = 0;
    (*s.model)[174].wartosc = 1;
    s.Polacz();
    // Before the first connection nothing was armed; the connection arms it.
    for (int i = 0; i < 2; ++i) {
        s.model->Ramka({{823, 0}});
        s.gui.Process();
        s.gui.Process();
    }
    EXPECT_EQ(s.Teksty(), std::vector<std::string>{"1826"});
    s.gui.OnKlikniecieTrybu(false);
    s.gui.OnKlikniecieWlaczona(true);
    s.model->Ramka({{823, 0}});
    s.gui.Process();
    s.gui.Process();
    EXPECT_EQ(s.Teksty(), (std::vector<std::string>{"1826", "1826"}));
}

TEST(GuiAutoAdaptacja, ThresholdWarningNamesTheHiddenRow) {
    Stanowisko s;
    (*s.model)[1232].wartosc = 1;
    (*s.model)[120].wartosc = 1;
    (*s.model)[823].wartosc = 0;
    s.Polacz();
    s.model->Ramka({{823, 0}});
    s.model->params.erase(823);  // the row hides: the parameter is not available
    s.gui.OnZmianaRodzajuSondy();
    s.gui.Process();
    EXPECT_EQ(s.Teksty(), std::vector<std::string>{"1826_1"});
}

TEST(GuiAutoAdaptacja, ProbeTypeNoticeOncePerConnectionAndThresholdDisabled) {
    Stanowisko s;
    (*s.model)[1232];
    (*s.model)[120];
    (*s.model)[823].wartosc = 0.5;
    s.Polacz();
    for (int i = 0; i < 2; ++i) {
        s.model->Ramka({{120, 4}, {1232, 1}});
        s.gui.Process();
    }
    EXPECT_EQ(s.Teksty(), std::vector<std::string>{"1828"});
    EXPECT_FALSE(s.gui.Stan().progMieszankiAktywny);
}

TEST(GuiAutoAdaptacja, NoticesWaitWhileABoxIsOpen) {
    Stanowisko s;
    (*s.model)[720];
    (*s.model)[680].wartosc = 1;
    (*s.model)[687];
    (*s.model)[1232].wartosc = 1;
    (*s.model)[120];
    (*s.model)[823].wartosc = 0.5;
    s.Polacz();
    // The probe-type notice arises while the loop warning's box is open: it waits for it.
    size_t wTrakcie = 0;
    s.dialog.Presenter().whileOpen = [&s, &wTrakcie] {
        s.dialog.Presenter().whileOpen = nullptr;
        s.model->Ramka({{120, 4}, {1232, 1}});
        s.gui.Process();
        wTrakcie = s.Teksty().size();
    };
    s.model->Ramka({{687, 1}});
    s.gui.Process();
    EXPECT_EQ(wTrakcie, 1u);
    s.model->Ramka({});
    s.gui.Process();
    EXPECT_EQ(s.Teksty(), (std::vector<std::string>{"1931", "1828"}));
}

TEST(GuiAutoAdaptacja, MapNoticeAfterTheControllerSwitchesOn) {
    Stanowisko s;
    (*s.model)[1232].wartosc = 1;
    (*s.model)[120].wartosc = 1;
    (*s.model)[823].wartosc = 0.5;
    s.Polacz();
    s.gui.OnWlaczenieAdaptacji();
    s.gui.Process();
    EXPECT_EQ(s.mapa, std::vector<std::string>{"1892"});
    s.gui.Process();
    EXPECT_EQ(s.mapa.size(), 1u);
}

TEST(GuiAutoAdaptacja, AssistantNoticesOncePerConnection) {
    Stanowisko s;
    int stanMapy = 0;
    s.gui.PokazStanMapy = [&stanMapy] { ++stanMapy; };
    (*s.model)[1232].wartosc = 1;
    s.gui.OnZmianaAsystenta(0);  // before any connection: nothing
    s.Polacz();
    s.gui.OnZmianaAsystenta(1);
    s.gui.OnZmianaAsystenta(1);
    s.gui.OnZmianaAsystenta(0);
    s.gui.OnZmianaAsystenta(0);
    EXPECT_EQ(stanMapy, 1);
    EXPECT_EQ(s.Teksty(), std::vector<std::string>{"1824_1"});
}

TEST(GuiAutoAdaptacja, PlaybackHidesAndShowsByAdaptationData) {
    struct Przypadek {
        const char* nazwa;
        bool daneAdaptacji;
        bool widocznePrzyOtwartym;
    };
    const Przypadek przypadki[] = {{"without adaptation data", false, false}, {"with adaptation data", true, true}};
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Stanowisko s;
        (*s.model)[720];
        s.gui.SetVirtualZorv(s.model);
        s.plikOtwarty = true;
        s.gui.PoOtwarciuPliku();
        auto odtwarzanie = std::make_shared<Model>();
        (*odtwarzanie)[720].wartosc = 1;
        s.gui.SetVirtualZorv(odtwarzanie);
        if (c.daneAdaptacji) s.gui.PoDanychAdaptacji();
        s.gui.Process();
        EXPECT_EQ(s.okno.widoczne, c.widocznePrzyOtwartym);
        // With adaptation data the recording's bindings stay whatever the application hands over.
        s.gui.SetVirtualZorv(s.model);
        EXPECT_EQ(s.gui.Stan().adaptacjaWlaczona, c.daneAdaptacji);
        s.plikOtwarty = false;
        s.gui.PoZamknieciuPliku();
        s.gui.SetVirtualZorv(s.model);
        EXPECT_FALSE(s.okno.widoczne);
    }
}

TEST(GuiAutoAdaptacja, ModelWithoutAdaptationClosesTheWindow) {
    Stanowisko s;
    s.okno.widoczne = true;
    s.gui.SetVirtualZorv(s.model);
    EXPECT_FALSE(s.okno.widoczne);
    EXPECT_FALSE(s.gui.Stan().radioOBDAktywny);
    EXPECT_FALSE(s.gui.Stan().radioQIV2Aktywny);
    EXPECT_FALSE(s.gui.Stan().grupaAdaptacji);
}

TEST(GuiAutoAdaptacja, DeviationShowsDashesWhileInvalid) {
    Stanowisko s;
    (*s.model)[1232];
    (*s.model)[807];
    (*s.model)[808];
    s.gui.SetVirtualZorv(s.model);
    s.model->Ramka({{807, 3.25}, {808, 1}});
    s.gui.Process();
    EXPECT_EQ(s.gui.Stan().odchylka, "3.2");
    s.model->Ramka({{808, 0}});
    s.gui.Process();
    EXPECT_EQ(s.gui.Stan().odchylka, "--");
}

TEST(GuiAutoAdaptacja, DeviationTakesTheProgramsDecimalSeparator) {
    testsupport::ScopedDecimalSeparator comma(',');
    Stanowisko s;
    (*s.model)[1232];
    (*s.model)[807];
    (*s.model)[808];
    s.gui.SetVirtualZorv(s.model);
    s.model->Ramka({{807, -3.25}, {808, 1}});
    s.gui.Process();
    EXPECT_EQ(s.gui.Stan().odchylka, "-3,2");
}

struct PrzypadekCiszy {
    const char* nazwa;
    std::map<int, double> ramka;
    std::string (*pokazane)(const TStanAutoAdaptacji&);
    std::string oczekiwane;
};

// Ticks with no mark raised anywhere ask no parameter; a mark raised on any input the window
// reads is seen on the next tick all the same.
TEST(GuiAutoAdaptacja, QuietTicksAskNothingUntilAMarkIsRaised) {
    using S = TStanAutoAdaptacji;
    const PrzypadekCiszy przypadki[] = {
        {"new-frame flag (681)", {{681, 1}}, [](const S& s) { return std::to_string(s.kolorRamki); },
         std::to_string(adaptacja::kCzerwony)},
        {"link active (680)", {{680, 1}}, [](const S& s) { return s.status; }, "1925_1"},
        {"connection impossible (682)", {{682, 1}}, [](const S& s) { return s.status; }, "1925_2"},
        {"ignition (683 with 1300)", {{683, 1}, {1300, 1}}, [](const S& s) { return s.status; }, "1925_3"},
        {"OBD loop closed (686)", {{680, 1}, {686, 0}}, [](const S& s) { return s.literaPetliOBD; }, "CL"},
        {"deviation (807 with 808)", {{807, 2.5}, {808, 1}}, [](const S& s) { return s.odchylka; }, "2.5"},
        {"lambda loop open (821)", {{821, 1}}, [](const S& s) { return s.literaPetliQIV2; }, "M2"},
        {"engine warming (827)", {{827, 1}}, [](const S& s) { return std::string(s.rozgrzewanie ? "yes" : "no"); },
         "yes"},
        {"lambda adaptation switched on (1232)", {{1232, 1}},
         [](const S& s) { return std::string(s.adaptacjaWlaczona ? "on" : "off"); }, "on"},
        {"OBD adaptation switched on (720)", {{720, 1}},
         [](const S& s) { return std::string(s.adaptacjaWlaczona ? "on" : "off"); }, "on"},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Stanowisko s;
        for (int n : {680, 681, 682, 683, 686, 720, 807, 808, 821, 827, 1232, 1300}) (*s.model)[n];
        s.gui.SetVirtualZorv(s.model);
        s.model->Ramka({});
        s.gui.Process();
        s.gui.Process();
        const int przed = s.model->Pytania();
        s.gui.Process();
        s.gui.Process();
        EXPECT_EQ(s.model->Pytania(), przed);
        s.model->Ramka(c.ramka);
        s.gui.Process();
        EXPECT_EQ(c.pokazane(s.gui.Stan()), c.oczekiwane);
    }
}

// A mark the model leaves set (a parameter no cycle clears) is asked on every tick; the marks
// found clear are not asked again until one is raised.
TEST(GuiAutoAdaptacja, OnlyTheMarksFoundSetAreAskedAgain) {
    const struct {
        const char* nazwa;
        std::vector<int> ustawione;
    } przypadki[] = {{"deviation pair left set", {807, 808}}, {"one status left set", {682}}, {"none left set", {}}};
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Stanowisko s;
        for (int n : {680, 682, 720, 807, 808, 1232}) (*s.model)[n];
        s.gui.SetVirtualZorv(s.model);
        s.model->Ramka({});
        for (int n : c.ustawione) (*s.model)[n].zmieniony = true;
        s.gui.Process();
        std::map<int, int> przed;
        for (int n : {680, 682, 720, 807, 808, 1232}) przed[n] = (*s.model)[n].pytania;
        s.gui.Process();
        s.gui.Process();
        for (int n : {680, 682, 720, 807, 808, 1232}) {
            const bool ustawiony = std::count(c.ustawione.begin(), c.ustawione.end(), n) > 0;
            EXPECT_EQ((*s.model)[n].pytania - przed[n], ustawiony ? 2 : 0) << n;
        }
    }
}

TEST(GuiAutoAdaptacja, AModelBoundAnewIsAskedThoughNoMarkWasRaised) {
    Stanowisko s;
    // A model whose mark was set before the quiet ticks of the one bound first.
    auto drugi = std::make_shared<Model>();
    for (int n : {680, 720}) (*drugi)[n];
    (*drugi)[681].wartosc = 1;
    (*drugi)[681].zmieniony = true;
    for (int n : {680, 681, 720}) (*s.model)[n];
    s.gui.SetVirtualZorv(s.model);
    s.model->Ramka({});
    s.gui.Process();
    s.gui.Process();
    EXPECT_EQ(s.gui.Stan().kolorRamki, adaptacja::kNeutralny);
    s.gui.SetVirtualZorv(drugi);
    (*drugi)[681].wartosc = 0;  // its frame flag read on binding was on; now it goes off, marked
    s.gui.Process();
    EXPECT_EQ(s.gui.Stan().kolorRamki, adaptacja::kNeutralny);
}

// A window as the form is: it wants the state until it has shown it, and again after
// something of its own (shown, hidden, moved, its texts) happened.
class OknoZPamiecia : public TAOknoAutoAdaptacji {
public:
    bool CzyWidoczne() override {
        ++pytaniaOWidocznosc;
        return widoczne;
    }
    void PokazStan(const TStanAutoAdaptacji& s) override {
        ++pokazania;
        stan = s;
        widoczne = s.widoczne;
        czeka = false;
    }
    bool CzyCzekaNaStan() override { return czeka; }
    bool widoczne = false, czeka = true;
    int pokazania = 0, pytaniaOWidocznosc = 0;
    TStanAutoAdaptacji stan;
};

struct PrzypadekPokazania {
    const char* nazwa;
    void (*zmien)(Stanowisko&, OknoZPamiecia&);
    std::string (*pokazane)(const TStanAutoAdaptacji&);
    std::string oczekiwane;
};

// Ticks with no mark raised hand the window nothing and ask it nothing; whatever changes
// after them (a mark, the link coming up by value alone, the window wanting its state, a
// model bound anew, a notice armed by the controller) reaches the window all the same.
TEST(GuiAutoAdaptacja, QuietTicksHandTheWindowNothingAndEveryChangeStillReachesIt) {
    using S = TStanAutoAdaptacji;
    const PrzypadekPokazania przypadki[] = {
        {"new-frame flag marked (681)", [](Stanowisko& s, OknoZPamiecia&) { s.model->Ramka({{681, 1}}); },
         [](const S& st) { return std::to_string(st.kolorRamki); }, std::to_string(adaptacja::kCzerwony)},
        {"deviation marked (807 with 808)",
         [](Stanowisko& s, OknoZPamiecia&) { s.model->Ramka({{807, 2.5}, {808, 1}}); },
         [](const S& st) { return st.odchylka; }, "2.5"},
        {"link up read before its mark (680)", [](Stanowisko& s, OknoZPamiecia&) { (*s.model)[680].wartosc = 1; },
         [](const S& st) { return std::string(st.widoczne ? "shown" : "hidden"); }, "shown"},
        {"window opened by the installer, wanting its state",
         [](Stanowisko&, OknoZPamiecia& o) {
             o.widoczne = true;
             o.czeka = true;
         },
         [](const S& st) { return std::string(st.widoczne ? "shown" : "hidden"); }, "shown"},
        {"model bound anew with its flag set",
         [](Stanowisko& s, OknoZPamiecia&) {
             auto drugi = std::make_shared<Model>();
             for (int n : {680, 720, 807}) (*drugi)[n];
             (*drugi)[808].wartosc = 1;
             (*drugi)[808].zmieniony = true;
             s.gui.SetVirtualZorv(drugi);
             s.model = drugi;
         },
         [](const S& st) { return st.odchylka; }, "0.0"},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        Stanowisko s;
        OknoZPamiecia okno;
        s.gui.UstawOkno(&okno);
        for (int n : {680, 681, 682, 683, 686, 720, 807, 808, 821, 827, 1232, 1300}) (*s.model)[n];
        s.Polacz();
        s.model->Ramka({});
        s.gui.Process();
        s.gui.Process();
        const int pytania = s.model->Pytania(), pokazania = okno.pokazania, widocznosc = okno.pytaniaOWidocznosc;
        for (int i = 0; i < 3; ++i) s.gui.Process();
        EXPECT_EQ(s.model->Pytania(), pytania);
        EXPECT_EQ(okno.pokazania, pokazania);
        EXPECT_EQ(okno.pytaniaOWidocznosc, widocznosc);
        c.zmien(s, okno);
        s.gui.Process();
        EXPECT_EQ(c.pokazane(okno.stan), c.oczekiwane);
        EXPECT_EQ(c.pokazane(s.gui.Stan()), c.oczekiwane);
    }
}

// A notice armed between ticks (the controller switching adaptation on) is given by the next
// quiet tick as by any other.
TEST(GuiAutoAdaptacja, ANoticeArmedBetweenQuietTicksIsGiven) {
    Stanowisko s;
    OknoZPamiecia okno;
    s.gui.UstawOkno(&okno);
    for (int n : {680, 720, 807, 808}) (*s.model)[n];
    (*s.model)[120].wartosc = 4;
    (*s.model)[1232].wartosc = 1;
    s.Polacz();
    s.model->Ramka({});
    for (int i = 0; i < 3; ++i) s.gui.Process();
    EXPECT_TRUE(s.Teksty().empty());
    const int pokazania = okno.pokazania;
    s.gui.Process();
    EXPECT_EQ(okno.pokazania, pokazania);
    s.gui.OnWlaczenieAdaptacji();
    s.gui.Process();
    EXPECT_EQ(s.Teksty(), (std::vector<std::string>{"1828"}));
    EXPECT_EQ(s.mapa, (std::vector<std::string>{"1892"}));
}

}  // namespace
