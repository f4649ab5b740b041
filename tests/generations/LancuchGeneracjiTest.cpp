// The generation chain: every generation's model registers after the one before it and owns
// one logic object and one brand policy of its own generation; generation 3's injector types.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/VZPar_templateStringParams.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v11/KontrolerMarkiZorv_v11.h"
#include "generations/v11/KontrolerZorv_v11.h"
#include "generations/v11/Zorv_v11.h"
#include "platform/Clock.h"

namespace {

struct Generacja {
    int numer;
    std::function<std::unique_ptr<TZorv_v2>()> utworz;
    const std::type_info& logika;
    const std::type_info& marka;
};

template <class Model>
std::unique_ptr<TZorv_v2> Utworz() {
    return std::make_unique<Model>(nullptr, "");
}

// clang-format off
const std::vector<Generacja> kGeneracje = {
    {3,  &Utworz<TZorv_v3>,  typeid(TKontrolerZorv_v3),  typeid(TKontrolerMarkiZorv_v3)},
    {4,  &Utworz<TZorv_v4>,  typeid(TKontrolerZorv_v4),  typeid(TKontrolerMarkiZorv_v4)},
    {5,  &Utworz<TZorv_v5>,  typeid(TKontrolerZorv_v5),  typeid(TKontrolerMarkiZorv_v5)},
    {6,  &Utworz<TZorv_v6>,  typeid(TKontrolerZorv_v6),  typeid(TKontrolerMarkiZorv_v6)},
    {7,  &Utworz<TZorv_v7>,  typeid(TKontrolerZorv_v7),  typeid(TKontrolerMarkiZorv_v7)},
    {8,  &Utworz<TZorv_v8>,  typeid(TKontrolerZorv_v8),  typeid(TKontrolerMarkiZorv_v8)},
    {9,  &Utworz<TZorv_v9>,  typeid(TKontrolerZorv_v9),  typeid(TKontrolerMarkiZorv_v9)},
    {10, &Utworz<TZorv_v10>, typeid(TKontrolerZorv_v10), typeid(TKontrolerMarkiZorv_v10)},
    {11, &Utworz<TZorv_v11>, typeid(TKontrolerZorv_v11), typeid(TKontrolerMarkiZorv_v11)},
};
// clang-format on

double Wartosc(TZorv_v2& model, int numer) {
    TVirtualZorvScalarParam* p = model.Skalar(numer);
    p->Decode();
    return p->GetValue();
}

TEST(LancuchGeneracji, EachGenerationHasItsNumberAndOneLogicAndBrandOfItsOwn) {
    platform::ManualClock clock;
    for (const Generacja& g : kGeneracje) {
        SCOPED_TRACE(g.numer);
        std::unique_ptr<TZorv_v2> model = g.utworz();
        EXPECT_EQ(model->GetKontroler(), nullptr) << "nothing but empty holders before the set-up";
        model->InitializeOnce(nullptr);
        EXPECT_EQ(Wartosc(*model, 1), g.numer);
        ASSERT_NE(model->GetKontroler(), nullptr);
        ASSERT_NE(model->GetKontrolerMarki(), nullptr);
        EXPECT_EQ(typeid(*model->GetKontroler()), g.logika);
        EXPECT_EQ(typeid(*model->GetKontrolerMarki()), g.marka);
        EXPECT_EQ(model->GetKontrolerMarki()->PobierzGeneracje(), g.numer);
        EXPECT_EQ(model->GetKontrolerMarki()->GetModel(), model.get()) << "bound by the generation-2 set-up";

        // The typed pointers of the model and of its older generations alias that one object.
        TKontrolerZorv_v2* logika = model->GetKontroler();
        if (auto* m = dynamic_cast<TZorv_v4*>(model.get())) {
            EXPECT_EQ(m->GetKontrolerV4(), logika);
        }
        if (auto* m = dynamic_cast<TZorv_v7*>(model.get())) {
            EXPECT_EQ(m->GetKontrolerV7(), logika);
            EXPECT_EQ(m->GetKontrolerMarkiV7(), model->GetKontrolerMarki());
        }
        if (auto* m = dynamic_cast<TZorv_v8*>(model.get())) {
            EXPECT_EQ(m->GetKontrolerV8(), logika);
        }
        if (auto* m = dynamic_cast<TZorv_v9*>(model.get())) {
            EXPECT_EQ(m->GetKontrolerV9(), logika);
        }
        if (auto* m = dynamic_cast<TZorv_v10*>(model.get())) {
            EXPECT_EQ(m->GetKontrolerV10(), logika);
        }
        if (auto* m = dynamic_cast<TZorv_v11*>(model.get())) {
            EXPECT_EQ(m->GetKontrolerV11(), logika);
        }

        // A second set-up changes nothing.
        model->InitializeOnce(nullptr);
        EXPECT_EQ(model->GetKontroler(), logika);
        EXPECT_EQ(Wartosc(*model, 1), g.numer);
    }
}

TEST(LancuchGeneracji, TypedPointersStayEmptyUntilTheSetUp) {
    platform::ManualClock clock;
    TZorv_v11 model(nullptr, "");
    EXPECT_EQ(model.GetKontrolerV4(), nullptr);
    EXPECT_EQ(model.GetKontrolerV7(), nullptr);
    EXPECT_EQ(model.GetKontrolerMarkiV7(), nullptr);
    EXPECT_EQ(model.GetKontrolerV11(), nullptr);
}

// ---- Generation 3: two more injector types

std::string TekstRodzaju(TZorv_v2& model, unsigned char kod) {
    TVirtualZorvHardParameter* rodzaj = model.Parametr(112);
    rodzaj->SetByte(0, kod);
    rodzaj->Decode();
    return dynamic_cast<TVirtualZorvParamWithString*>(rodzaj)->GetValueText();
}

TEST(Generacja3, InjectorTypes12And13ReadWithTheirNamesInEveryLaterGeneration) {
    platform::ManualClock clock;
    for (const Generacja& g : kGeneracje) {
        SCOPED_TRACE(g.numer);
        std::unique_ptr<TZorv_v2> model = g.utworz();
        model->InitializeOnce(nullptr);
        EXPECT_EQ(TekstRodzaju(*model, 12), "RAIL HORIZON 2 Ohm");
        EXPECT_EQ(Wartosc(*model, 112), 12.0);
        EXPECT_EQ(TekstRodzaju(*model, 13), "RAIL HORIZON 2.8 Ohm");
        EXPECT_EQ(Wartosc(*model, 112), 13.0);
        EXPECT_EQ(TekstRodzaju(*model, 1), "MATRIX") << "generation 2's types stay";
    }
    platform::ManualClock clock2;
    TZorv_v2 druga(nullptr, "");
    druga.InitializeOnce(nullptr);
    EXPECT_NE(TekstRodzaju(druga, 12), "RAIL HORIZON 2 Ohm") << "generation 2 has no type 12";
}

TEST(Generacja3, AnInjectorTypeSentByTheUserPresetsItsSettings) {
    struct Case {
        const char* name;
        double rodzaj;
        double p111, p116, p119, p226;  // after the type was set; -1: unchanged
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"type 12",                    12, 0.6, 2.5, 40.0, 2.0},
        {"type 13",                    13, 0.6, 3.0, 50.0, 2.0},
        {"type 5: generation 2's row",  5, 0.6, 5.0, 50.0, 2.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ManualClock clock;
        TZorv_v3 model(nullptr, "");
        model.InitializeOnce(nullptr);
        for (int n : {111, 116, 119, 226}) model.Skalar(n)->SetValue(1.1);
        model.Skalar(112)->SetValue(c.rodzaj);
        model.Process();
        EXPECT_DOUBLE_EQ(Wartosc(model, 112), c.rodzaj);
        EXPECT_NEAR(Wartosc(model, 111), c.p111, 1e-9);
        EXPECT_NEAR(Wartosc(model, 116), c.p116, 1e-9);
        EXPECT_NEAR(Wartosc(model, 119), c.p119, 0.2) << "a step of 0.392";
        EXPECT_NEAR(Wartosc(model, 226), c.p226, 1e-9);
    }
}

TEST(Generacja3, ATypeDecodedFromTheControllerChangesNoSetting) {
    platform::ManualClock clock;
    TZorv_v3 model(nullptr, "");
    model.InitializeOnce(nullptr);
    for (int n : {111, 116, 226}) model.Skalar(n)->SetValue(1.1);
    model.Process();
    TekstRodzaju(model, 12);
    model.Process();
    EXPECT_EQ(Wartosc(model, 112), 12.0);
    for (int n : {111, 116, 226}) EXPECT_NEAR(Wartosc(model, n), 1.1, 1e-9) << n;
}

}  // namespace
