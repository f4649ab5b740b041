// The steps' texts as the language files give them: the reducer wait names the temperature it
// waits for and the one the reducer has now, and what the page keeps after a successful run
// says the run is over.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StanowiskoKalibracji.h"
#include "calibration/IKOczekiwanieNaTempReduktora.h"
#include "calibration/IKZakonczenieKalibracji.h"
#include "controls/QOZorvLangTranslator.h"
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

}  // namespace
