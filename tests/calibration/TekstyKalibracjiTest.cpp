// The steps' texts as the language files give them: the reducer wait names the temperature it
// waits for and the one the reducer has now, and what the page keeps after a successful run
// says the run is over.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StanowiskoKalibracji.h"
#include "calibration/IKOczekiwanieNaTempReduktora.h"
#include "calibration/IKPoczekaj.h"
#include "calibration/IKZakonczenieKalibracji.h"
#include "controls/QOZorvLangTranslator.h"
#include "core/Lang.h"
#include "platform/Clock.h"
#include "support/RecordingDialog.h"

namespace {

using kalibracjatest::Model;
using kalibracjatest::Przebieg;

struct Jezyk {
    const char* plik;
    const char* czekaNa;     // the reducer wait's status at any temperature
    const char* terazJest;   // its detail with the reducer at 65
    const char* koniec;      // what the page keeps after the finish step
    const char* koniecInfo;
};

const Jezyk kJezyki[] = {
    {"English.lng", "Waiting for the reducer to reach 50 °C", "Reducer temperature: 65 °C", "Calibration finished",
     "Results stored in the controller"},
    {"Polish.lng", "Oczekiwanie na rozgrzanie reduktora do 50 °C", "Temperatura reduktora: 65 °C",
     "Kalibracja zakończona", "Wyniki zapisane w sterowniku"},
};

TEST(TekstyKalibracji, ReducerWaitAndTheFinishReadAsTheRunStands) {
    for (const Jezyk& j : kJezyki) {
        SCOPED_TRACE(j.plik);
        platform::ManualClock clock;
        testsupport::ScopedRecordingDialog okno;
        auto model = std::make_shared<Model>();
        kalibracjatest::SilnikNaBiegu(*model);
        (*model)[1110].SetValue(65);
        TQOZorvLangTranslator plik;
        plik.SetLanguageFileName(std::string(ZORV_LANG_DIR) + "/" + j.plik);
        Przebieg przebieg{model};
        for (const char* klucz : {"202_3", "202_4", "202_15", "202_16"}) przebieg.tlumacz.teksty[klucz] = plik.Translate(klucz);

        przebieg.lista.Dodaj(std::make_unique<TIKOczekiwanieNaTempReduktora>());
        przebieg.lista.Dodaj(std::make_unique<TIKZakonczenieKalibracji>(std::vector<TLibPunktNaLinii*>{}));
        przebieg.lista.Przetwarzaj();  // enter
        przebieg.lista.Przetwarzaj();
        EXPECT_EQ(przebieg.status.tekst, j.czekaNa);
        EXPECT_EQ(przebieg.info.tekst, j.terazJest);

        clock.Advance(2100);  // warm long enough
        EXPECT_LT(przebieg.DoKonca(10), 10);
        EXPECT_EQ(przebieg.przerwania, 0);
        EXPECT_EQ(przebieg.status.tekst, j.koniec);
        EXPECT_EQ(przebieg.info.tekst, j.koniecInfo);
    }
}

// The injector fault the safety check stops on (gas injectors 2 and 5) is told with the
// cylinders listed and no question, as only OK is offered; the same key asks about one
// cylinder at START with the question of its own after it.
TEST(TekstyKalibracji, AnInjectorFaultListsItsCylindersAndAsksOnlyWhereThereIsAChoice) {
    struct Wiersz {
        const char* plik;
        const char* bledy;  // the safety check's message
        const char* pytanie;
    };
    const Wiersz wiersze[] = {
        {"English.lng",
         "Injector fault: no petrol injection time or a gas injector error (injector not connected or faulty). "
         "Cylinders: 2 5",
         "Continue the calibration?"},
        {"Polish.lng",
         "Błąd wtryskiwacza: brak czasu wtrysku benzyny lub błąd wtryskiwacza gazowego (wtryskiwacz niepodłączony "
         "lub uszkodzony). Cylindry: 2 5",
         "Kontynuować kalibrację?"},
    };
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(w.plik);
        platform::ManualClock clock;
        testsupport::ScopedRecordingDialog okno;
        TQOZorvLangTranslator plik;
        plik.SetLanguageFileName(std::string(ZORV_LANG_DIR) + "/" + w.plik);
        const TLangTranslator poprzedni = SetLangTranslator([&plik](const std::string& k) { return plik.Translate(k); });
        auto model = std::make_shared<Model>();
        kalibracjatest::SilnikNaBiegu(*model);
        (*model)[1500].SetValue(1);
        (*model)[1522].SetValue(1);
        (*model)[1525].SetValue(1);
        Przebieg przebieg{model};
        przebieg.lista.Dodaj(std::make_unique<TIKPoczekaj>(5.0));
        przebieg.DoKonca(10);
        const std::string pytanie = _LANG("202_43");
        SetLangTranslator(poprzedni);

        ASSERT_EQ(okno.Shown().size(), 1u);
        EXPECT_EQ(okno.Shown()[0].text, w.bledy);
        EXPECT_EQ(okno.Shown()[0].flags & 0xF, platform::MB_OK);
        EXPECT_EQ(przebieg.przerwania, 1);
        EXPECT_EQ(pytanie, w.pytanie);
    }
}

}  // namespace
