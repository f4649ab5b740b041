// The step machine: one transition a tick, the finished state, the re-entry guard and jumps,
// also jumps made from inside a step by an abort.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StanowiskoKalibracji.h"
#include "calibration/Instrukcja_v2.h"
#include "calibration/ListaInstrukcji.h"

namespace {

using kalibracjatest::Przebieg;

std::vector<std::string> dziennik;

class Krok : public TInstrukcja {
public:
    Krok(std::string nazwa, int tykniecDoKonca = 1) : nazwa_(std::move(nazwa)), zostalo_(tykniecDoKonca) {}
    void Rozpocznij() override { dziennik.push_back(nazwa_ + ".Rozpocznij"); }
    void Wykonuj() override {
        dziennik.push_back(nazwa_ + ".Wykonuj");
        if (--zostalo_ <= 0) UstawWykonana();
    }
    void Zakoncz() override { dziennik.push_back(nazwa_ + ".Zakoncz"); }

private:
    std::string nazwa_;
    int zostalo_;
};

TEST(ListaInstrukcji, KrokWykonanyOdRazuToTrzyTykniecia) {
    dziennik.clear();
    TListaInstrukcji lista;
    lista.Dodaj(std::make_unique<Krok>("A"));
    lista.Przetwarzaj();
    EXPECT_EQ(lista.PobierzFaze(), TListaInstrukcji::fWykonuj);
    lista.Przetwarzaj();
    EXPECT_EQ(lista.PobierzFaze(), TListaInstrukcji::fZakoncz);
    EXPECT_FALSE(lista.CzyZakonczona());
    lista.Przetwarzaj();
    EXPECT_TRUE(lista.CzyZakonczona());
    EXPECT_EQ(lista.PobierzIndeks(), 0);
    lista.Przetwarzaj();
    EXPECT_EQ(dziennik, (std::vector<std::string>{"A.Rozpocznij", "A.Wykonuj", "A.Zakoncz"}));
}

TEST(ListaInstrukcji, KrokiPoKoleiAzDoKonca) {
    dziennik.clear();
    TListaInstrukcji lista;
    lista.Dodaj(std::make_unique<Krok>("A", 2));
    lista.Dodaj(std::make_unique<Krok>("B"));
    int tykniecia = 0;
    while (!lista.CzyZakonczona() && tykniecia < 20) {
        lista.Przetwarzaj();
        ++tykniecia;
    }
    EXPECT_EQ(tykniecia, 7);
    EXPECT_EQ(lista.PobierzIndeks(), 1);
    EXPECT_EQ(dziennik, (std::vector<std::string>{"A.Rozpocznij", "A.Wykonuj", "A.Wykonuj", "A.Zakoncz", "B.Rozpocznij",
                                                  "B.Wykonuj", "B.Zakoncz"}));
}

TEST(ListaInstrukcji, PustaListaNigdySieNieKonczy) {
    TListaInstrukcji lista;
    for (int i = 0; i < 10; ++i) lista.Przetwarzaj();
    EXPECT_FALSE(lista.CzyZakonczona());
    EXPECT_EQ(lista.PobierzFaze(), TListaInstrukcji::fRozpocznij);
    EXPECT_EQ(lista.PobierzBiezaca(), nullptr);
}

// A step that ticks its list again from inside, as a timer does while a message box is open.
class KrokZagniezdzony : public TInstrukcja {
public:
    explicit KrokZagniezdzony(TListaInstrukcji& lista) : lista_(lista) {}
    void Rozpocznij() override {}
    void Wykonuj() override {
        ++wykonania;
        lista_.Przetwarzaj();
        UstawWykonana();
    }
    void Zakoncz() override {}
    int wykonania = 0;

private:
    TListaInstrukcji& lista_;
};

TEST(ListaInstrukcji, TykniecieZWnetrzaKrokuNicNieRobi) {
    TListaInstrukcji lista;
    auto krok = std::make_unique<KrokZagniezdzony>(lista);
    KrokZagniezdzony* k = krok.get();
    lista.Dodaj(std::move(krok));
    lista.Przetwarzaj();
    lista.Przetwarzaj();
    EXPECT_EQ(k->wykonania, 1);
    EXPECT_EQ(lista.PobierzFaze(), TListaInstrukcji::fZakoncz);
}

TEST(ListaInstrukcji, IdzDoWchodziWKrokNaNastepnymTyknieciu) {
    dziennik.clear();
    TListaInstrukcji lista;
    lista.Dodaj(std::make_unique<Krok>("A", 100));
    lista.Dodaj(std::make_unique<Krok>("B"));
    lista.Przetwarzaj();
    lista.Przetwarzaj();
    lista.IdzDo(1);
    EXPECT_EQ(lista.PobierzFaze(), TListaInstrukcji::fRozpocznij);
    lista.Przetwarzaj();
    EXPECT_EQ(dziennik.back(), "B.Rozpocznij");
}

TEST(ListaInstrukcji, WyczyscZaczynaOdNowa) {
    TListaInstrukcji lista;
    lista.Dodaj(std::make_unique<Krok>("A"));
    for (int i = 0; i < 3; ++i) lista.Przetwarzaj();
    lista.Wyczysc();
    EXPECT_EQ(lista.PobierzIlosc(), 0);
    EXPECT_EQ(lista.PobierzIndeks(), 0);
    EXPECT_FALSE(lista.CzyZakonczona());
}

// Aborts in the phase it is told to, as a refused check or a No answer does.
class KrokPrzerywajacy : public TInstrukcja_v2 {
public:
    explicit KrokPrzerywajacy(int faza) : faza_(faza) {}
    void Rozpocznij() override {
        if (faza_ == TListaInstrukcji::fRozpocznij) Przerwij();
    }
    void Wykonuj() override {
        if (faza_ == TListaInstrukcji::fWykonuj) Przerwij();
        UstawWykonana();
    }
    void Zakoncz() override {
        if (faza_ == TListaInstrukcji::fZakoncz) Przerwij();
    }

private:
    int faza_;
};

TEST(ListaInstrukcji, PrzerwanieWKazdejFazieWchodziWKrokPrzerwania) {
    struct Przypadek {
        const char* nazwa;
        int faza;
        int tykniecDoPrzerwania;
    };
    const Przypadek przypadki[] = {
        {"abort while entering", TListaInstrukcji::fRozpocznij, 1},
        {"abort while ticking", TListaInstrukcji::fWykonuj, 2},
        {"abort while leaving", TListaInstrukcji::fZakoncz, 3},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        auto model = std::make_shared<kalibracjatest::Model>();
        (*model)[1310].SetValue(1);
        Przebieg przebieg(model);
        przebieg.lista.Dodaj(std::make_unique<KrokPrzerywajacy>(p.faza));
        przebieg.lista.Dodaj(std::make_unique<Krok>("potem"));
        for (int i = 0; i < p.tykniecDoPrzerwania; ++i) przebieg.lista.Przetwarzaj();
        ASSERT_EQ(przebieg.przerwania, 1);
        EXPECT_TRUE(przebieg.WKrokuPrzerwania());
        EXPECT_EQ(przebieg.lista.PobierzFaze(), TListaInstrukcji::fRozpocznij);
        przebieg.lista.Przetwarzaj();
        EXPECT_EQ(przebieg.status.tekst, "T(201)") << "the abort step was entered on the next tick";
        EXPECT_EQ((*model)[1310].GetValue(), 0.0);
        przebieg.DoKonca(10);
        EXPECT_TRUE(przebieg.lista.CzyZakonczona());
    }
}

}  // namespace
