/*
 * Tests the TKontrolerMarkiZorv policy classes of generations 2 to 11, which turn a model code
 * into a model name, a display name and feature answers. Polityka builds the policy of a
 * generation, and Logika stands in for the controller logic that a policy reads its code, name and
 * cylinder variant from; tests set Logika's fields and query the policy. Table tests compare names
 * and feature answers for each generation and code, compile-time checks fix which generation
 * introduced each query, and the last tests attach policies to real models and follow the model's
 * identification.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "v2/ModelV2Testowy.h"
#include "core/InfoOFirmware.h"
#include "generations/v11/KontrolerMarkiZorv_v11.h"
#include "generations/v11/Zorv_v11.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/TabeleMarki.h"

namespace {

// Hands back the policy through its generation-2 base; any other number throws a std::string,
// which fails the calling test.
std::unique_ptr<TKontrolerMarkiZorv_v2> Polityka(int generacja) {
    switch (generacja) {
    case 2: return std::make_unique<TKontrolerMarkiZorv_v2>();
    case 3: return std::make_unique<TKontrolerMarkiZorv_v3>();
    case 4: return std::make_unique<TKontrolerMarkiZorv_v4>();
    case 5: return std::make_unique<TKontrolerMarkiZorv_v5>();
    case 6: return std::make_unique<TKontrolerMarkiZorv_v6>();
    case 7: return std::make_unique<TKontrolerMarkiZorv_v7>();
    case 8: return std::make_unique<TKontrolerMarkiZorv_v8>();
    case 9: return std::make_unique<TKontrolerMarkiZorv_v9>();
    case 10: return std::make_unique<TKontrolerMarkiZorv_v10>();
    case 11: return std::make_unique<TKontrolerMarkiZorv_v11>();
    }
    throw std::string("no policy of generation " + std::to_string(generacja));
}

// Plays the controller logic: the model code, the name it takes from the policy, whether the
// edition names carry the cylinder variant (codes 2, 3, 6 and 7), and parameter 48.
class Logika : public ZrodloMarki {
public:
    // Registers itself with the policy on construction, so the policy must outlive it; each test
    // declares the policy first.
    explicit Logika(TKontrolerMarkiZorv_v2& polityka) : polityka_(polityka) { polityka_.UstawZrodlo(this); }
    unsigned char PobierzKodModelu() override { return kod; }
    // Asks the policy for the name of the current code, so a display name built from this source
    // uses the same table as PobierzNazweModelu.
    std::string PobierzNazweModelu() override { return polityka_.PobierzNazweModelu(static_cast<char>(kod)); }
    bool CzyNazwaZSufiksemEdycji() override { return kod == 2 || kod == 3 || kod == 6 || kod == 7; }
    double WariantCylindrow() override { return wariant; }

    // Defaults to code 0 and a variant of 4; tests overwrite both before querying.
    unsigned char kod = 0;
    double wariant = 4;

private:
    TKontrolerMarkiZorv_v2& polityka_;
};

// Counts blanks after the last non-blank character; a name ending in two blanks gives 2, and an
// empty or all-blank string counts every character.
int BialeNaKoncu(const std::string& s) {
    const auto ostatni = s.find_last_not_of(' ');
    return static_cast<int>(ostatni == std::string::npos ? s.size() : s.size() - ostatni - 1);
}

constexpr int kPierwsza = 2;
constexpr int kOstatnia = 11;

TEST(KontrolerMarkiZorv, ModelNamesPerGenerationAndCode) {
    // Each code gives the expected name in the older and newer tables plus its trailing blank
    // count, so names that differ only in padding also fail.
    struct Case {
        int code;
        const char* older;  // generations 2 to 6
        int olderTrailing;
        const char* newer;  // generations 7 to 11
        int newerTrailing;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {0,    "???",              0, "???",              0},
        {1,    "BN-200  ",         2, "ZORV-200",         0},
        {2,    "BN-300 plus  ",    2, "BN AUTO GAS  ",    2},
        {3,    "BN-300 plus  ",    2, "BN AUTO GAS  ",    2},
        {4,    "BN-4  ",           2, "BN-4 plus  ",      2},
        {5,    "BN-4 eco  ",       2, "BN-4  eco ",       1},
        {6,    "Marvetic ECO    ", 4, "Marvetic ECO    ", 4},
        {7,    "Marvetic ECO    ", 4, "Marvetic ECO    ", 4},
        {8,    "Unknown model",    0, "",                 0},
        {9,    "Unknown model",    0, "???",              0},
        {127,  "Unknown model",    0, "???",              0},
        {-1,   "Unknown model",    0, "???",              0},
        {-128, "Unknown model",    0, "???",              0},
    };
    // clang-format on
    for (int g = kPierwsza; g <= kOstatnia; ++g) {
        auto polityka = Polityka(g);
        // Each policy reports its own generation number.
        EXPECT_EQ(polityka->PobierzGeneracje(), g);
        for (const Case& c : cases) {
            SCOPED_TRACE("generation " + std::to_string(g) + ", code " + std::to_string(c.code));
            // Generations 2 to 6 use the older names, 7 to 11 the newer ones.
            const std::string expected = g < 7 ? c.older : c.newer;
            // Codes are passed as char, so -1 and -128 check negative values and 127 the largest.
            const std::string name = polityka->PobierzNazweModelu(static_cast<char>(c.code));
            EXPECT_EQ(name, expected);
            EXPECT_EQ(BialeNaKoncu(name), g < 7 ? c.olderTrailing : c.newerTrailing);
        }
    }
    // The blanks inside a name count too.
    EXPECT_EQ(Polityka(7)->PobierzNazweModelu(5).substr(0, 9), "BN-4  eco");
}

TEST(KontrolerMarkiZorv, SupportedCodesAreTheSameInEveryGeneration) {
    for (int g = kPierwsza; g <= kOstatnia; ++g) {
        auto polityka = Polityka(g);
        for (int code = -128; code <= 127; ++code) {
            // Only codes 1 and 3 to 7 are supported in every generation; code 2 has names but is
            // not supported, and the loop covers every char value.
            const bool supported = code == 1 || (code >= 3 && code <= 7);
            EXPECT_EQ(polityka->CzyModelObslugiwany(static_cast<char>(code)), supported)
                << "generation " << g << ", code " << code;
        }
    }
}

// Each feature question through the class that should have it; nullopt where the
// generation's class has no such question.
using Pytanie = TabeleMarki::Cecha;

// The dynamic_casts are null for generations before the class that declared a query, so the answer
// is nullopt there; a generation-3 policy fails the cast to v4 and gets nullopt for
// KanalyOscyloskopu.
std::optional<bool> Zapytaj(TKontrolerMarkiZorv_v2& p, Pytanie pytanie) {
    auto* v4 = dynamic_cast<TKontrolerMarkiZorv_v4*>(&p);
    auto* v6 = dynamic_cast<TKontrolerMarkiZorv_v6*>(&p);
    auto* v7 = dynamic_cast<TKontrolerMarkiZorv_v7*>(&p);
    auto* v8 = dynamic_cast<TKontrolerMarkiZorv_v8*>(&p);
    switch (pytanie) {
    case Pytanie::KorekcjaOdObrotow: return p.CzyKorekcjaOdObrotow();
    case Pytanie::KorekcjaOdTemperatury: return p.CzyKorekcjaOdTemperatury();
    case Pytanie::WariantRozszerzony: return p.CzyWariantRozszerzony();
    case Pytanie::ModelRozpoznany: return p.CzyModelRozpoznany();
    case Pytanie::WariantPelny: return p.CzyWariantPelny();
    case Pytanie::KanalyOscyloskopu: return v4 ? std::optional(v4->CzyKanalyOscyloskopu()) : std::nullopt;
    case Pytanie::WariantZapasowy: return v4 ? std::optional(v4->CzyWariantZapasowy()) : std::nullopt;
    case Pytanie::FunkcjaGeneracji4: return v4 ? std::optional(v4->CzyFunkcjaGeneracji4()) : std::nullopt;
    case Pytanie::CzujnikiWPG: return v4 ? std::optional(v4->CzyCzujnikiWPG()) : std::nullopt;
    case Pytanie::FunkcjaGeneracji11: return v6 ? std::optional(v6->CzyFunkcjaGeneracji11()) : std::nullopt;
    case Pytanie::OpcjeGeneracji8: return v7 ? std::optional(v7->CzyOpcjeGeneracji8()) : std::nullopt;
    case Pytanie::KorekcjaOdCisnienia: return v8 ? std::optional(v8->CzyKorekcjaOdCisnienia()) : std::nullopt;
    }
    // Reached only for a Cecha value the switch does not list.
    return std::nullopt;
}

TEST(KontrolerMarkiZorv, FeaturePredicatesPerGenerationAndCode) {
    // A marker compared by whole vector, so a column equal to it means true for every code; -1 is
    // never among the codes tried.
    const std::vector<int> kKazdy = {-1};  // true for every code
    struct Case {
        const char* name;
        Pytanie question;
        int from;  // the generation that introduced the question
        // Codes answering true in generations 2 to 6, 7 to 10 and 11; a code absent from the
        // column expects false.
        std::vector<int> g2to6, g7to10, g11;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"CzyKorekcjaOdObrotow",     Pytanie::KorekcjaOdObrotow,     2, {2, 3, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8}},
        {"CzyKorekcjaOdTemperatury", Pytanie::KorekcjaOdTemperatury, 2, {2, 3, 6, 7, 8}, {2, 3, 4, 6, 7, 8},    {2, 3, 4, 6, 7, 8}},
        {"CzyWariantRozszerzony",    Pytanie::WariantRozszerzony,    2, {2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8}},
        {"CzyModelRozpoznany",       Pytanie::ModelRozpoznany,       2, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"CzyWariantPelny",          Pytanie::WariantPelny,          2, {2, 3, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"CzyKanalyOscyloskopu",     Pytanie::KanalyOscyloskopu,     4, {2, 3, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8}},
        {"CzyWariantZapasowy",       Pytanie::WariantZapasowy,       4, {2, 3, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8}},
        {"CzyFunkcjaGeneracji4",     Pytanie::FunkcjaGeneracji4,     4, {2, 3, 6, 7, 8}, {2, 3, 4, 6, 7, 8},    {2, 3, 4, 6, 7, 8}},
        {"CzyCzujnikiWPG",           Pytanie::CzujnikiWPG,           4, {6, 7, 8},       {6, 7, 8},             {6, 7, 8}},
        {"CzyFunkcjaGeneracji11",    Pytanie::FunkcjaGeneracji11,    6, kKazdy,          kKazdy,                kKazdy},
        {"CzyOpcjeGeneracji8",       Pytanie::OpcjeGeneracji8,       7, {},              {2, 3, 8},             {2, 3, 8}},
        {"CzyKorekcjaOdCisnienia",   Pytanie::KorekcjaOdCisnienia,   8, {},              {2, 3, 4, 6, 7, 8},    {2, 3, 4, 6, 7, 8}},
    };
    // clang-format on
    std::vector<int> codes;
    // Codes 0 to 10 and 255, which appears in no column and so expects false except for marker
    // columns.
    for (int code = 0; code <= 10; ++code) codes.push_back(code);
    codes.push_back(255);

    for (int g = kPierwsza; g <= kOstatnia; ++g) {
        auto polityka = Polityka(g);
        Logika logika(*polityka);
        for (const Case& c : cases) {
            // Picks the column by generation band: 6 uses g2to6, 10 uses g7to10, 11 uses g11.
            const std::vector<int>& column = g <= 6 ? c.g2to6 : g <= 10 ? c.g7to10 : c.g11;
            // TabeleMarki must report the question as existing exactly from generation from
            // onward.
            EXPECT_EQ(TabeleMarki::MaCeche(g, c.question), g >= c.from)
                << c.name << " in generation " << g;
            for (int code : codes) {
                SCOPED_TRACE(std::string(c.name) + ", generation " + std::to_string(g) + ", code " +
                             std::to_string(code));
                logika.kod = static_cast<unsigned char>(code);
                const std::optional<bool> answer = Zapytaj(*polityka, c.question);
                // Before the generation that introduced the question, the policy must have no
                // answer at all.
                if (g < c.from) {
                    EXPECT_FALSE(answer.has_value());
                    continue;
                }
                // ASSERT stops this case before the empty optional would be dereferenced.
                ASSERT_TRUE(answer.has_value());
                const bool expected =
                    column == kKazdy || std::find(column.begin(), column.end(), code) != column.end();
                EXPECT_EQ(*answer, expected);
            }
        }
    }
}

// The questions belong to the generation that introduced them: an older class has no such
// member at all.
template <class T>
constexpr bool MaKanalyOscyloskopu = requires(T& t) { t.CzyKanalyOscyloskopu(); };
template <class T>
constexpr bool MaFunkcjeGeneracji11 = requires(T& t) { t.CzyFunkcjaGeneracji11(); };
template <class T>
constexpr bool MaOpcjeGeneracji8 = requires(T& t) { t.CzyOpcjeGeneracji8(); };
template <class T>
constexpr bool MaKorekcjeOdCisnienia = requires(T& t) { t.CzyKorekcjaOdCisnienia(); };
// Each check pairs the last class without the member and the first with it, so moving a query to
// another generation fails to compile.
static_assert(!MaKanalyOscyloskopu<TKontrolerMarkiZorv_v3> && MaKanalyOscyloskopu<TKontrolerMarkiZorv_v4>);
static_assert(!MaFunkcjeGeneracji11<TKontrolerMarkiZorv_v5> && MaFunkcjeGeneracji11<TKontrolerMarkiZorv_v6>);
static_assert(!MaOpcjeGeneracji8<TKontrolerMarkiZorv_v6> && MaOpcjeGeneracji8<TKontrolerMarkiZorv_v7>);
static_assert(!MaKorekcjeOdCisnienia<TKontrolerMarkiZorv_v7> && MaKorekcjeOdCisnienia<TKontrolerMarkiZorv_v8>);
// Generation 11 derives from 10, so it keeps every question of the earlier classes.
static_assert(std::is_base_of_v<TKontrolerMarkiZorv_v10, TKontrolerMarkiZorv_v11>);

TEST(KontrolerMarkiZorv, DisplayNameCarriesTheCylinderVariantOnEditionNames) {
    // Only codes 2, 3, 6 and 7 take the variant, and only where the name holds an edition word;
    // code 6's name has none, and code 4's has plus but is not such a code.
    struct Case {
        const char* name;
        int generation;
        int code;
        double variant;
        const char* expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"edition name gets the variant before plus", 2, 3, 4,   "BN-300-4 plus  "},
        {"code 2 is an edition too",                  5, 2, 6,   "BN-300-6 plus  "},
        {"variant truncated",                         2, 3, 8.9, "BN-300-8 plus  "},
        {"code 1 has no edition",                     2, 1, 4,   "BN-200  "},
        {"edition code without an edition word",      2, 6, 4,   "Marvetic ECO    "},
        {"newer edition name without the words",      7, 2, 4,   "BN AUTO GAS  "},
        {"code 4 is no edition although named plus",  7, 4, 4,   "BN-4 plus  "},
        {"older table, unmarked code",                2, 8, 4,   "Unknown model"},
        {"newer table, unmarked code",               11, 8, 4,   ""},
        {"nothing recognised",                        2, 0, 4,   "???"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto polityka = Polityka(c.generation);
        Logika logika(*polityka);
        logika.kod = static_cast<unsigned char>(c.code);
        // The variant appears truncated to a whole number, so 8.9 shows as 8.
        logika.wariant = c.variant;
        EXPECT_EQ(polityka->PobierzNazweWyswietlana(), c.expected);
    }
}

TEST(KontrolerMarkiZorv, VariantGoesBeforeTheLastOccurrenceOfEachEditionWord) {
    struct Case {
        const char* name;
        const char* input;
        double variant;
        const char* expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"plus once",                  "BN-300 plus  ",        4, "BN-300-4 plus  "},
        {"premium",                    "BN-300 premium ",      6, "BN-300-6 premium "},
        {"QIV2",                       "BN QIV2",              8, "BN-8 QIV2"},
        {"only the last plus",         "A plus B plus ",       4, "A plus B-4 plus "},
        {"two different words",        "A plus QIV2",          4, "A-4 plus-4 QIV2"},
        {"no word, unchanged",         "Marvetic ECO    ",     4, "Marvetic ECO    "},
        {"word needs its blank",       "BN-300plus",           4, "BN-300plus"},
        {"words are case-sensitive",   "BN-300 Plus",          4, "BN-300 Plus"},
        {"empty name",                 "",                     4, ""},
        {"variant zero",               "X plus",               0, "X-0 plus"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // WstawSufiksWariantu inserts -N just before the blank that precedes the last occurrence
        // of each edition word; a word without that blank or in another case is left alone, so A
        // plus QIV2 becomes A-4 plus-4 QIV2.
        EXPECT_EQ(TabeleMarki::WstawSufiksWariantu(c.input, c.variant), c.expected);
    }
}

// A model that owns the policy of another generation, made the way the later generations'
// models make theirs: before the generation-2 set-up runs.
template <class Polityka>
class ModelZMarka : public TZorv_v2 {
public:
    // InitializeOnce runs in this constructor's body, where virtual calls already reach the
    // override below, so the chosen policy is set before the generation-2 set-up.
    ModelZMarka() : TZorv_v2(nullptr, "") { InitializeOnce(nullptr); }
    void Initialize(TAInicjalizatorWersji* initialiser) override {
        // Creates the policy only when none is set, so the base Initialize finds it already in
        // place.
        if (!KontrolerMarki) KontrolerMarki = std::make_unique<Polityka>();
        TZorv_v2::Initialize(initialiser);
    }
};

// The policies on real models: the code comes from the identification through the model's
// controller logic, and changes with it (nothing is cached).
TEST(KontrolerMarkiZorvNaModelu, AnswersFollowTheIdentificationOfTheModel) {
    platform::ManualClock clock;
    ModelZMarka<TKontrolerMarkiZorv_v2> model2;
    ModelZMarka<TKontrolerMarkiZorv_v7> model7;
    TKontrolerMarkiZorv_v2* v2 = model2.GetKontrolerMarki();
    TKontrolerMarkiZorv_v2* v7 = model7.GetKontrolerMarki();
    // Each policy is bound to the model that made it.
    ASSERT_EQ(v2->GetModel(), &model2);
    ASSERT_EQ(v7->GetModel(), &model7);
    ASSERT_EQ(v7->PobierzGeneracje(), 7);

    // An offline model shows code 3 with four cylinders.
    EXPECT_EQ(v2->PobierzNazweWyswietlana(), "BN-300-4 plus  ");
    EXPECT_EQ(v7->PobierzNazweWyswietlana(), "BN AUTO GAS  ");

    // controllerModel is the identification value, not the code; the rows' names give the code it
    // leads to.
    struct Case {
        const char* name;
        int controllerModel;
        int cylinders;
        const char* v2Display;
        bool v2Rpm;
        const char* v7Display;
        bool v7Rpm;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"code 4: plus in the newer name but no edition", 5, 4, "BN-4  ",           false, "BN-4 plus  ",      true},
        {"code 5: RPM correction only in the newer",      8, 4, "BN-4 eco  ",       false, "BN-4  eco ",       true},
        {"code 3 with eight cylinders",                   3, 8, "BN-300-8 plus  ",  true,  "BN AUTO GAS  ",    true},
        {"code 6",                                        6, 6, "Marvetic ECO    ", true,  "Marvetic ECO    ", true},
        {"code 1",                                        2, 4, "BN-200  ",         false, "ZORV-200",         false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TInfoOFirmware info;
        info.ModelSterownika = c.controllerModel;
        info.WykonanieIloscCylindrow = c.cylinders;
        model2.GetKontroler()->UstawInfoOFirmware(info);
        model7.GetKontroler()->UstawInfoOFirmware(info);
        EXPECT_EQ(v2->PobierzNazweWyswietlana(), c.v2Display);
        EXPECT_EQ(v2->CzyKorekcjaOdObrotow(), c.v2Rpm);
        EXPECT_EQ(v7->PobierzNazweWyswietlana(), c.v7Display);
        EXPECT_EQ(v7->CzyKorekcjaOdObrotow(), c.v7Rpm);
        // Every identification in these rows leaves the generation-7 model recognised.
        EXPECT_TRUE(v7->CzyModelRozpoznany());
    }

    // Marked unsupported: code 8, which has features but only the newer table names it (empty).
    model2.GetKontroler()->OznaczModelNieobslugiwany();
    // Marked unsupported, both models show code 8: the older table names it Unknown model and the
    // newer gives an empty name.
    model7.GetKontroler()->OznaczModelNieobslugiwany();
    EXPECT_EQ(model2.GetKontroler()->PobierzNazweWyswietlana(), "Unknown model");
    EXPECT_EQ(model7.GetKontroler()->PobierzNazweWyswietlana(), "");
    for (TKontrolerMarkiZorv_v2* p : {v2, v7}) {
        // The code is not supported, yet the feature answers still follow code 8 as true.
        EXPECT_FALSE(p->CzyModelObslugiwany(static_cast<char>(p->GetModel()->GetKontroler()->PobierzKodModelu())));
        EXPECT_TRUE(p->GetModel()->GetKontroler()->CzyKorekcjaOdObrotow());
        EXPECT_TRUE(p->CzyWariantRozszerzony());
    }
}

TEST(KontrolerMarkiZorvNaModelu, GenerationFiveModelIsKeptOnlyWhenTheModelIsOne) {
    modelv2::ModelOffline m;
    TKontrolerMarkiZorv_v6 polityka;  // inherits the generation-5 handling
    // UstawModel keeps the model pointer and a generation-5 pointer that stays null unless the
    // model is a TZorv_v5 or derives from it.
    polityka.UstawModel(&m.model);
    EXPECT_EQ(polityka.GetModel(), &m.model);
    EXPECT_EQ(polityka.GetModelV5(), nullptr) << "a generation-2 model is no generation-5 model";

    struct Case {
        const char* name;
        std::unique_ptr<TZorv_v2> model;
        bool generationFive;
    };
    std::vector<Case> cases;
    cases.push_back({"generation 4", std::make_unique<TZorv_v4>(nullptr, ""), false});
    cases.push_back({"generation 5", std::make_unique<TZorv_v5>(nullptr, ""), true});
    // Generation 11 derives from generation 5, so its pointer is kept.
    cases.push_back({"generation 11", std::make_unique<TZorv_v11>(nullptr, ""), true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        polityka.UstawModel(c.model.get());
        EXPECT_EQ(polityka.GetModelV5(), c.generationFive ? dynamic_cast<TZorv_v5*>(c.model.get()) : nullptr);
        if (c.generationFive) {
            // Rules out a pass where both the policy and the dynamic_cast gave null.
            EXPECT_NE(polityka.GetModelV5(), nullptr);
        }
    }
    // Clearing the model clears the generation-5 pointer too.
    polityka.UstawModel(nullptr);
    EXPECT_EQ(polityka.GetModelV5(), nullptr);
}

}  // namespace
