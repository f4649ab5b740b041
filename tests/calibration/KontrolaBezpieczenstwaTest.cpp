// The safety check every calibration step runs on every tick: its rules in order, the
// questions asked once per run, the injector error list.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StanowiskoKalibracji.h"
#include "calibration/Instrukcja_v2.h"
#include "platform/MessageBox.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"

namespace {

using kalibracjatest::Model;
using kalibracjatest::Przebieg;

// Runs the check alone; done only when the check aborted.
class KrokKontroli : public TInstrukcja_v2 {
public:
    // Runs the base check, then counts one more pass each time the check let the step go on, so
    // the count shows how many ticks every rule passed on.
    void Wykonuj() override {
        TInstrukcja_v2::Wykonuj();
        if (!CzyWykonana()) ++przeszla;
    }
    int przeszla = 0;
};

// The outcome of one check: whether the run counted an abort, and the text of every dialog shown,
// in the order shown.
struct Wynik {
    bool przerwano;
    std::vector<std::string> okna;
};

// One row of the rule table: a parameter number and value laid over an idling engine, whether the
// rpm maximum stays on, the answer given to any question, and the outcome expected.
struct Przypadek {
    const char* nazwa;
    int numer;  // the value changed from a running engine at idle
    double wartosc;
    bool kontrolaObrotow;
    int odpowiedz;
    Wynik oczekiwany;
};

// The recording dialog lives only inside this call, so the texts are copied into the result before
// it goes; its presenter gives the same answer to every question.
Wynik Sprawdz(const std::shared_ptr<Model>& model, bool kontrolaObrotow, int odpowiedz) {
    testsupport::ScopedRecordingDialog okno;
    okno.Presenter().answer = odpowiedz;
    Przebieg przebieg(model);
    auto krok = std::make_unique<KrokKontroli>();
    // With the rpm maximum off, the 3000 rpm case passes where 1101 rpm would abort.
    if (!kontrolaObrotow) krok->WylaczKontroleObrotow();
    przebieg.lista.Dodaj(std::move(krok));
    // Two ticks of the list: the first enters the step, so the check runs on the second.
    przebieg.lista.Przetwarzaj();
    przebieg.lista.Przetwarzaj();
    Wynik w{przebieg.przerwania > 0, {}};
    for (const auto& s : okno.Shown()) w.okna.push_back(s.text);
    return w;
}

// Each case changes one value from idle. The edges: above 1100 rpm aborts with a message; from 50
// to 499 rpm asks; below 50 rpm aborts without a word; manifold pressure outside 0.2 to 0.6 asks.
// The asked value is printed into the %s as given, e.g. 0.19.
TEST(KontrolaBezpieczenstwa, RegulyWKolejnosci) {
    testsupport::ScopedLang lang({{"202_30", "too fast"}, {"202_40", "MAP %s?"}, {"202_41", "rpm %s?"}});
    const int tak = platform::IDYES, nie = platform::IDNO;
    const Przypadek przypadki[] = {
        {"idle passes", 1030, 800, true, tak, {false, {}}},
        {"1100 rpm passes the maximum", 1030, 1100, true, tak, {false, {}}},
        {"1101 rpm is too fast", 1030, 1101, true, tak, {true, {"too fast"}}},
        {"3000 rpm passes with the maximum off", 1030, 3000, false, tak, {false, {}}},
        {"50 rpm runs", 1030, 50, true, tak, {false, {"rpm 50?"}}},
        {"49.9 rpm has stopped: silent abort", 1030, 49.9, true, tak, {true, {}}},
        {"ignition off: silent abort", 1300, 0, true, tak, {true, {}}},
        {"controller error: silent abort", 1311, 1, true, tak, {true, {}}},
        {"MAP 0.2 asks nothing", 1051, 0.2, true, tak, {false, {}}},
        {"MAP 0.6 asks nothing", 1051, 0.6, true, tak, {false, {}}},
        {"MAP 0.19 asks, Yes goes on", 1051, 0.19, true, tak, {false, {"MAP 0.19?"}}},
        {"MAP 0.61 asks, No aborts", 1051, 0.61, true, nie, {true, {"MAP 0.61?"}}},
        {"500 rpm asks nothing", 1030, 500, true, tak, {false, {}}},
        {"499 rpm asks, Yes goes on", 1030, 499, true, tak, {false, {"rpm 499?"}}},
        {"499 rpm asks, No aborts", 1030, 499, true, nie, {true, {"rpm 499?"}}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // A fresh model for each case, so no value changed by an earlier case carries over.
        auto model = std::make_shared<Model>();
        kalibracjatest::SilnikNaBiegu(*model);
        (*model)[p.numer].SetValue(p.wartosc);
        const Wynik w = Sprawdz(model, p.kontrolaObrotow, p.odpowiedz);
        EXPECT_EQ(w.przerwano, p.oczekiwany.przerwano);
        EXPECT_EQ(w.okna, p.oczekiwany.okna);
    }
}

// Idling values are not enough: a model that is not connected aborts the run and shows nothing.
TEST(KontrolaBezpieczenstwa, BezPolaczeniaPrzerywaBezSlowa) {
    testsupport::ScopedRecordingDialog okno;
    auto model = std::make_shared<Model>();
    kalibracjatest::SilnikNaBiegu(*model);
    model->connected = false;
    const Wynik w = Sprawdz(model, true, platform::IDYES);
    EXPECT_TRUE(w.przerwano);
    EXPECT_TRUE(w.okna.empty());
}

// 1300 at 0.5 reads as neither ignition on nor ignition off, so there is no silent abort and no
// rpm question, and the check passes.
TEST(KontrolaBezpieczenstwa, NiskieObrotyBezZaplonuNiePytaja) {
    auto model = std::make_shared<Model>();
    kalibracjatest::SilnikNaBiegu(*model);
    (*model)[1030].SetValue(499);
    (*model)[1300].SetValue(0.5);  // neither on nor off
    const Wynik w = Sprawdz(model, true, platform::IDYES);
    EXPECT_FALSE(w.przerwano);
    EXPECT_TRUE(w.okna.empty());
}

// MAP 0.19 and 499 rpm would each ask on every step; the run asks each once, so two steps show two
// dialogs, not four.
TEST(KontrolaBezpieczenstwa, KazdePytanieRazNaPrzebiegIZnowPoWyczysc) {
    testsupport::ScopedLang lang({{"202_40", "MAP %s?"}, {"202_41", "rpm %s?"}});
    testsupport::ScopedRecordingDialog okno;
    okno.Presenter().answer = platform::IDYES;
    auto model = std::make_shared<Model>();
    kalibracjatest::SilnikNaBiegu(*model);
    (*model)[1051].SetValue(0.19);
    (*model)[1030].SetValue(499);
    Przebieg przebieg(model);
    const auto dwaKroki = [&] {
        przebieg.lista.Dodaj(std::make_unique<KrokKontroli>());
        przebieg.lista.Dodaj(std::make_unique<KrokKontroli>());
        // Each step ticks three times before the next is entered.
        for (int i = 0; i < 6; ++i) przebieg.lista.Przetwarzaj();
    };
    dwaKroki();
    EXPECT_EQ(okno.Shown().size(), 2u);
    // Clearing the list also clears what the run has asked, so the same two steps ask again, MAP
    // first, then rpm.
    przebieg.lista.Wyczysc();
    dwaKroki();
    ASSERT_EQ(okno.Shown().size(), 4u);
    EXPECT_EQ(okno.Shown()[2].text, "MAP 0.19?");
    EXPECT_EQ(okno.Shown()[3].text, "rpm 499?");
    EXPECT_EQ(przebieg.przerwania, 0);
}

// With 1500 set the check aborts with one message that lists, each after a space, the numbers 1 to
// 8 of those of 1521 to 1528 that are set; with none set the list is empty.
TEST(KontrolaBezpieczenstwa, BledyWtryskiwaczyWymienione) {
    testsupport::ScopedLang lang({{"202_42", "injectors:%s."}});
    struct Bledy {
        const char* nazwa;
        std::vector<int> wtryskiwacze;
        bool bezParametrow;  // the model has no per-injector parameters at all
        std::string tekst;
    };
    const Bledy przypadki[] = {
        {"injectors 2 and 5", {1522, 1525}, false, "injectors: 2 5."},
        {"no injector named", {}, false, "injectors:."},
        {"all eight", {1521, 1522, 1523, 1524, 1525, 1526, 1527, 1528}, false, "injectors: 1 2 3 4 5 6 7 8."},
        {"no per-injector parameters", {}, true, "injectors:."},
    };
    for (const Bledy& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        testsupport::ScopedRecordingDialog okno;
        auto model = std::make_shared<Model>();
        kalibracjatest::SilnikNaBiegu(*model);
        (*model)[1500].SetValue(1);
        for (int n : p.wtryskiwacze) (*model)[n].SetValue(1);
        // With the per-injector parameters gone the message is still shown, with an empty list.
        if (p.bezParametrow)
            for (int n = 1521; n <= 1528; ++n) model->Usun(n);
        Przebieg przebieg(model);
        przebieg.lista.Dodaj(std::make_unique<KrokKontroli>());
        przebieg.lista.Przetwarzaj();
        przebieg.lista.Przetwarzaj();
        EXPECT_EQ(przebieg.przerwania, 1);
        ASSERT_EQ(okno.Shown().size(), 1u);
        EXPECT_EQ(okno.Shown()[0].text, p.tekst);
        // The low four bits of the flags are the buttons: an OK-only box, so no answer is asked
        // for.
        EXPECT_EQ(okno.Shown()[0].flags & 0xF, platform::MB_OK);
    }
}

}  // namespace
