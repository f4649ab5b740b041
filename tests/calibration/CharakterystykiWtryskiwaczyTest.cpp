// The injector characteristics: what each table holds, which table a model gets.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "calibration/CharakterystykiWtryskiwaczyModelu.h"
#include "generations/v10/Zorv_v10.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v8/Zorv_v8.h"
#include "generations/v9/Zorv_v9.h"
#include "maps/CharakterystykiKalibracyjneWtryskiwaczy.h"

namespace {

using V = std::vector<double>;

struct Przypadek {
    const char* nazwa;
    bool v11;
    unsigned typ;
    V czasy;
    V mnozniki;
};

std::unique_ptr<TCharakterystykiKalibracyjneWtryskiwaczy> Tabela(bool v11) {
    if (v11) return std::make_unique<TCharakterystykiKalibracyjneWtryskiwaczy_v11>();
    return std::make_unique<TCharakterystykiKalibracyjneWtryskiwaczy_v8>();
}

const V kWspolna = {0, 4, 6, 8, 12, 16, 25.5};

TEST(CharakterystykiWtryskiwaczy, TypyZnane) {
    const Przypadek przypadki[] = {
        {"v8 type 11 has its own nine points", false, 11, {0, 2.4, 3.2, 4.8, 5.9, 8.2, 10.6, 15, 25.5},
         {1.11, 1.11, 1.12, 1.18, 1.19, 1.19, 1.15, 1.09, 1.06}},
        {"v8 type 12 on the common axis", false, 12, kWspolna, {1, 1, 0.96, 0.9, 0.83, 0.8, 0.78}},
        {"v8 type 25 has five points", false, 25, {0, 2.9, 5.2, 10.1, 25.5}, {1.35, 1.35, 1.25, 1.16, 1.13}},
        {"v8 type 33 starts 1.48 then 1.49", false, 33, {0, 3.2, 4.3, 6.4, 8.5, 10.6, 14.2, 25.5},
         {1.48, 1.49, 1.46, 1.4, 1.29, 1.23, 1.11, 1.11}},
        {"v8 type 43 has no text but a row", false, 43, kWspolna, {1, 1, 0.96, 0.92, 0.86, 0.85, 0.84}},
        {"v11 type 11 on the common axis", true, 11, kWspolna, {1, 1, 0.99, 0.97, 0.94, 0.93, 0.92}},
        {"v11 type 1", true, 1, kWspolna, {1, 1, 0.99, 0.96, 0.9, 0.86, 0.85}},
        {"v11 type 44 starts 1 then 1.01", true, 44, kWspolna, {1, 1.01, 0.98, 0.96, 0.92, 0.9, 0.86}},
        {"v11 type 38", true, 38, kWspolna, {1, 1, 0.99, 0.96, 0.89, 0.86, 0.85}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        auto t = Tabela(p.v11);
        EXPECT_TRUE(t->CzyObslugiwanyTyp(p.typ));
        EXPECT_EQ(t->PobierzCzasy(p.typ), p.czasy);
        EXPECT_EQ(t->PobierzMnozniki(p.typ), p.mnozniki);
    }
}

TEST(CharakterystykiWtryskiwaczy, TypyNieznaneDajaPusteTabele) {
    struct Nieznany {
        bool v11;
        unsigned typ;
    };
    std::vector<Nieznany> nieznane;
    for (bool v11 : {false, true})
        for (unsigned typ : {0u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 14u, 17u, 27u, 45u, 46u, 255u, 100000u})
            nieznane.push_back({v11, typ});
    for (unsigned typ : {1u, 16u, 20u, 44u}) nieznane.push_back({false, typ});
    for (const Nieznany& n : nieznane) {
        SCOPED_TRACE(testing::Message() << (n.v11 ? "v11 " : "v8 ") << n.typ);
        auto t = Tabela(n.v11);
        EXPECT_FALSE(t->CzyObslugiwanyTyp(n.typ));
        EXPECT_TRUE(t->PobierzCzasy(n.typ).empty());
        EXPECT_TRUE(t->PobierzMnozniki(n.typ).empty());
    }
}

TEST(CharakterystykiWtryskiwaczy, KazdyZnanyTypMaRowneWektoryOd0Do25_5) {
    for (bool v11 : {false, true}) {
        auto t = Tabela(v11);
        int znane = 0;
        for (unsigned typ = 0; typ < 64; ++typ) {
            if (!t->CzyObslugiwanyTyp(typ)) continue;
            SCOPED_TRACE(testing::Message() << (v11 ? "v11 " : "v8 ") << typ);
            ++znane;
            const V czasy = t->PobierzCzasy(typ);
            const V mnozniki = t->PobierzMnozniki(typ);
            ASSERT_EQ(czasy.size(), mnozniki.size());
            EXPECT_GE(czasy.size(), 5u);
            EXPECT_LE(czasy.size(), 9u);
            EXPECT_EQ(czasy.front(), 0.0);
            EXPECT_EQ(czasy.back(), 25.5);
            for (size_t i = 1; i < czasy.size(); ++i) EXPECT_LT(czasy[i - 1], czasy[i]);
        }
        EXPECT_EQ(znane, v11 ? 32 : 28);
    }
}

TEST(CharakterystykiWtryskiwaczy, KazdeWywolanieDajeNowyWektor) {
    TCharakterystykiKalibracyjneWtryskiwaczy_v8 t;
    V czasy = t.PobierzCzasy(11);
    czasy[1] = 99;
    V mnozniki = t.PobierzMnozniki(11);
    mnozniki[1] = 99;
    EXPECT_EQ(t.PobierzCzasy(11)[1], 2.4);
    EXPECT_EQ(t.PobierzMnozniki(11)[1], 1.11);
}

TEST(CharakterystykiWtryskiwaczy, TabelaWedlugKlasyModelu) {
    struct Model {
        const char* nazwa;
        std::unique_ptr<TZorv_v8> model;
        size_t punktyTypu11;
        bool typ44;
    };
    Model modele[] = {
        {"generation 8", std::make_unique<TZorv_v8>(nullptr, ""), 9, false},
        {"generation 9", std::make_unique<TZorv_v9>(nullptr, ""), 9, false},
        {"generation 10", std::make_unique<TZorv_v10>(nullptr, ""), 9, false},
        {"generation 11", std::make_unique<TZorv_v11>(nullptr, ""), 7, true},
    };
    for (Model& m : modele) {
        SCOPED_TRACE(m.nazwa);
        auto t = CreateCharakterystykiKalibracyjneWtryskiwaczy(m.model.get());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->PobierzCzasy(11).size(), m.punktyTypu11);
        EXPECT_EQ(t->CzyObslugiwanyTyp(44), m.typ44);
    }
}

}  // namespace
