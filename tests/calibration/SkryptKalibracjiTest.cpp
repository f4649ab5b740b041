// The script the view builds: the steps in order, which of them watch the engine speed limit,
// and the two group matches only with the cylinder-group option.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "StanowiskoKalibracji.h"
#include "calibration/IKDobranieMnoznikaNaWolnychObrotach.h"
#include "calibration/IKOczekiwanieNaTempReduktora.h"
#include "calibration/IKPoczekaj.h"
#include "calibration/IKPrzelacz.h"
#include "calibration/IKStartKalibracji.h"
#include "calibration/IKUstawCylindryNaGaz.h"
#include "calibration/IKUstawInfoOrazStatus.h"
#include "calibration/IKWyliczenieCzasuWtrysku.h"
#include "calibration/IKZakonczenieKalibracji.h"
#include "calibration/SkryptKalibracji.h"

namespace {

struct Krok {
    const std::type_info* typ;
    bool kontrolaObrotow;
    bool tylkoZGrupami;
};

const Krok kSkrypt[] = {
    {&typeid(TIKStartKalibracji), false, false},
    {&typeid(TIKPrzelacz), false, false},
    {&typeid(TIKOczekiwanieNaTempReduktora), false, false},
    {&typeid(TIKUstawInfoOrazStatus), false, false},
    {&typeid(TIKPoczekaj), false, false},
    {&typeid(TIKPoczekaj), true, false},
    {&typeid(TIKWyliczenieCzasuWtrysku), true, false},
    {&typeid(TIKDobranieMnoznikaNaWolnychObrotach), true, true},
    {&typeid(TIKDobranieMnoznikaNaWolnychObrotach), true, true},
    {&typeid(TIKUstawInfoOrazStatus), true, false},
    {&typeid(TIKUstawCylindryNaGaz), true, false},
    {&typeid(TIKPrzelacz), true, false},
    {&typeid(TIKPoczekaj), true, false},
    {&typeid(TIKPoczekaj), true, false},
    {&typeid(TIKPoczekaj), true, false},
    {&typeid(TIKDobranieMnoznikaNaWolnychObrotach), true, false},
    {&typeid(TIKZakonczenieKalibracji), true, false},
};

TEST(SkryptKalibracji, KrokiWKolejnosci) {
    for (bool grupy : {false, true}) {
        SCOPED_TRACE(grupy ? "with cylinder groups" : "without cylinder groups");
        auto model = std::make_shared<kalibracjatest::Model>();
        kalibracjatest::Przebieg przebieg(model);
        OpcjeSkryptuKalibracji opcje;
        opcje.grupyCylindrow = grupy;
        ZbudujSkryptKalibracji(przebieg.lista, opcje);
        std::vector<Krok> oczekiwane;
        for (const Krok& k : kSkrypt)
            if (grupy || !k.tylkoZGrupami) oczekiwane.push_back(k);
        const std::vector<TInstrukcja*> kroki = przebieg.lista.PobierzInstrukcje();
        ASSERT_EQ(kroki.size(), oczekiwane.size());
        for (size_t i = 0; i < kroki.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(typeid(*kroki[i]), *oczekiwane[i].typ);
            auto* k = dynamic_cast<TInstrukcja_v2*>(kroki[i]);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->CzyKontrolaObrotow(), oczekiwane[i].kontrolaObrotow);
        }
    }
}

TEST(SkryptKalibracji, TekstyKrokowWKolorach) {
    auto model = std::make_shared<kalibracjatest::Model>();
    kalibracjatest::SilnikNaBiegu(*model);
    kalibracjatest::Przebieg przebieg(model);
    OpcjeSkryptuKalibracji opcje;
    opcje.kolorNormalny = 4242;
    ZbudujSkryptKalibracji(przebieg.lista, opcje);
    przebieg.lista.IdzDo(3);
    przebieg.lista.Przetwarzaj();
    EXPECT_EQ(przebieg.status.tekst, "T(202_5)");
    EXPECT_EQ(przebieg.status.kolor, 4242);
    EXPECT_EQ(przebieg.info.tekst, "T(202_6)");
    EXPECT_EQ(przebieg.info.kolor, 65535);
}

}  // namespace
