// The channel keepers: finding the recorded sample at a cursor position, the recorded value
// there, the fills with and without activity, the OBD keeper's live points, the cursor's write
// into the playback model and the parameter's range.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "ParametrTestowy.h"
#include "scope/OpiekunWykresu.h"

namespace {

using scopetest::Model;

// A keeper over its own series with a time base of n samples at x = 0..n-1.
struct Stanowisko {
    // The keeper is given pointers to these two members, so a Stanowisko must outlive the keeper's
    // use of them. The time base gets n points at x = 0..n-1 before either series is handed over.
    explicit Stanowisko(int n, TOpiekunWykresu& o) : opiekun(o) {
        for (int i = 0; i < n; ++i) czas.Dodaj(i, 0);
        opiekun.UstawSerie(&seria);
        opiekun.UstawSerieCzasu(&czas);
    }
    TOpiekunWykresu& opiekun;
    TSeriaWPamieci seria, czas;
};

// Values are read back as loaded, not as drawn. Sample 0 is drawn at 10 * 0.5 + 2 = 7 and read as
// 10, so the read undoes the scale. Between samples the nearer one wins: 2.4 goes to 2, 2.6 to 3.
// Outside the time base the index is -1 and the value 0.
TEST(OpiekunWykresu, NearestSampleAndItsRecordedValue) {
    struct Row {
        const char* name;
        double x;
        int index;
        double value;
    } rows[] = {
        {"at the first sample", 0.0, 0, 10.0},
        {"nearer the third", 2.4, 2, 30.0},
        {"nearer the fourth", 2.6, 3, 40.0},
        {"at the last sample", 4.0, 4, 50.0},
        {"before the first", -0.1, -1, 0.0},
        {"beyond the last", 4.01, -1, 0.0},
    };
    TOpiekunWykresu o;
    Stanowisko s(5, o);
    o.UstawSkale(0.5, 2.0);
    o.WczytajSerie({10, 20, 30, 40, 50});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(o.IndeksNajblizszejProbki(r.x), r.index);
        EXPECT_DOUBLE_EQ(o.WartoscWPunkcie(r.x), r.value);
    }
}

// The search counts from the first time point: 1350.2 lies 350.2 past 1000 and goes to index 350,
// while 999 lies before the base and gives -1. The two series are set here in the opposite order
// to Stanowisko.
TEST(OpiekunWykresu, ATimeBaseNotStartingAtZeroIsSearchedFromItsFirstSample) {
    TOpiekunWykresu o;
    TSeriaWPamieci seria, czas;
    for (int i = 0; i < 400; ++i) czas.Dodaj(1000 + i, 0);
    o.UstawSerieCzasu(&czas);
    o.UstawSerie(&seria);
    EXPECT_EQ(o.IndeksNajblizszejProbki(1000), 0);
    EXPECT_EQ(o.IndeksNajblizszejProbki(1350.2), 350);
    EXPECT_EQ(o.IndeksNajblizszejProbki(999), -1);
}

// With no time base at all, and again with both series empty, there is no sample to find and the
// value falls back to 0.
TEST(OpiekunWykresu, WithoutATimeBaseOrPointsThereIsNoSample) {
    TOpiekunWykresu o;
    EXPECT_EQ(o.IndeksNajblizszejProbki(0), -1);
    TSeriaWPamieci pusta;
    o.UstawSerieCzasu(&pusta);
    o.UstawSerie(&pusta);
    EXPECT_EQ(o.IndeksNajblizszejProbki(0), -1);
    EXPECT_EQ(o.WartoscWPunkcie(0), 0.0);
}

// At scale 0 every sample is drawn at 1 * 0 + 0 = 0. Undoing the scale would mean 0 / 0, and the
// keeper answers 0 rather than NaN.
TEST(OpiekunWykresu, AChannelDrawnAtScaleZeroGivesZeroInsteadOfDividingByIt) {
    TOpiekunWykresu o;
    Stanowisko s(3, o);
    o.UstawSkale(0.0, 0.0);
    o.WczytajSerie({1, 2, 3});
    const double v = o.WartoscWPunkcie(1);
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(std::isnan(v));
}

// The fills ignore the time base, which is empty here. Point i gets x = i and y = byte * -5 + 10,
// so byte 0 gives 10 and byte 1 gives 5. Loading an empty vector afterwards removes all three
// points.
TEST(OpiekunWykresu, FillsPutSampleIAtXIScaledAndAnEmptyVectorLeavesNothing) {
    TOpiekunWykresu o;
    Stanowisko s(0, o);
    o.UstawSkale(-5.0, 10.0);
    o.WczytajSerieBajtow({0, 1, 1});
    ASSERT_EQ(s.seria.Liczba(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.seria.X(i), i);
    EXPECT_EQ(s.seria.Y(0), 10.0);
    EXPECT_EQ(s.seria.Y(2), 5.0);
    o.WczytajSerie({});
    EXPECT_EQ(s.seria.Liczba(), 0);
}

// Point i is null unless activity byte i is exactly 1, so 2 and 255 give null too. Values past the
// end of a shorter activity vector are also null. A null point reads back as 0 and a drawn one as
// its value, 7 + i. The byte fill follows the same rule.
TEST(OpiekunWykresuOBD, ActivityBytesMakePointsAndNullPoints) {
    struct Row {
        const char* name;
        std::vector<unsigned char> activity;
        std::vector<bool> nulls;
    } rows[] = {
        {"1, 0, 1", {1, 0, 1}, {false, true, false}},
        {"only exactly 1 draws", {2, 1, 255}, {true, false, true}},
        {"values past the activity are null", {1, 1}, {false, false, true}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TOpiekunWykresuOBD o;
        Stanowisko s(3, o);
        o.WczytajSerieZAktywnoscia({7, 8, 9}, r.activity);
        ASSERT_EQ(s.seria.Liczba(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.seria.CzyNull(i), r.nulls[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(o.WartoscWPunkcie(i), r.nulls[static_cast<size_t>(i)] ? 0.0 : 7.0 + i) << i;
        }
        o.WczytajSerieBajtowZAktywnoscia({7, 8, 9}, r.activity);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(s.seria.CzyNull(i), r.nulls[static_cast<size_t>(i)]) << i;
    }
}

TEST(OpiekunWykresuOBD, ALivePointIsDrawnOnlyWhileTheActivityIsExactlyOne) {
    struct Row {
        const char* name;
        bool hasActivity;
        double activity;
        bool null;
    } rows[] = {
        {"one", true, 1.0, false}, {"0.99", true, 0.99, true}, {"two", true, 2.0, true},
        {"zero", true, 0.0, true}, {"no activity parameter", false, 0.0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto model = std::make_shared<Model>();
        model->Dodaj(653, 4.0);
        if (r.hasActivity) model->Dodaj(680, r.activity);
        TOpiekunWykresuQIV2 o;
        Stanowisko s(0, o);
        o.SetParameterNumber(653);
        o.SetActivityParameterNumber(680);
        o.UstawSkale(0.025, 2.5);
        o.SetVirtualZorv(model);
        o.DodajPunkt(7);
        ASSERT_EQ(s.seria.Liczba(), 1);
        EXPECT_EQ(s.seria.X(0), 7);
        EXPECT_EQ(s.seria.CzyNull(0), r.null);
        if (!r.null) {
            EXPECT_DOUBLE_EQ(s.seria.Y(0), 4.0 * 0.025 + 2.5);
        }
    }
}

// Without SetParameterNumber the keeper draws 0 * -5 + 10 = 10 and PobierzWartosc gives 0. Moving
// the cursor over a bound playback model leaves that model's params empty.
TEST(OpiekunWykresu, AKeeperWithoutAParameterDrawsItsOffsetAndNeverWrites) {
    auto model = std::make_shared<Model>();
    TOpiekunWykresu o;
    Stanowisko s(1, o);
    o.UstawSkale(-5.0, 10.0);
    o.SetVirtualZorv(model);
    o.DodajPunkt(0);
    EXPECT_EQ(s.seria.Y(0), 10.0);
    EXPECT_EQ(o.PobierzWartosc(), 0.0);
    o.PodlaczOdtwarzanie(model);
    o.UstawKursor(0);
    EXPECT_TRUE(model->params.empty());
}

// The cursor at 1.8 picks sample 2, whose loaded value 30 is drawn at 0.03 and read back as 30.
// That value is written into parameter 1030 of the playback model only after PodlaczOdtwarzanie
// has bound it and that model holds the parameter.
TEST(OpiekunWykresu, TheCursorWritesTheRecordedValueOnlyIntoABoundPlaybackParameter) {
    struct Row {
        const char* name;
        bool bind;
        bool playbackHasParameter;
        std::vector<double> writes;
    } rows[] = {
        {"not bound", false, true, {}},
        {"bound, parameter missing", true, false, {}},
        {"bound", true, true, {30.0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto live = std::make_shared<Model>();
        live->Dodaj(1030, 900);
        auto playback = std::make_shared<Model>();
        scopetest::Parametr* recorded = r.playbackHasParameter ? &playback->Dodaj(1030) : nullptr;
        TOpiekunWykresu o;
        Stanowisko s(3, o);
        o.SetParameterNumber(1030);
        o.UstawSkale(0.001, 0);
        o.SetVirtualZorv(live);
        o.WczytajSerie({10, 20, 30});
        if (r.bind) o.PodlaczOdtwarzanie(playback);
        o.UstawKursor(1.8);
        if (recorded) {
            ASSERT_EQ(recorded->zapisy.size(), r.writes.size());
            if (!r.writes.empty()) {
                // The value passes through the scale 0.001 and back, hence a tolerance instead of
                // exact equality.
                EXPECT_NEAR(recorded->zapisy[0], r.writes[0], 1e-9);
            }
        }
    }
}

// While a playback model is bound, reads come from it (2500). Detaching writes 0 into the playback
// parameter; a second detach writes nothing more, and reads return to the live 900.
TEST(OpiekunWykresu, LeavingPlaybackRestsTheParameterOnceAndLiveValuesReturn) {
    auto live = std::make_shared<Model>();
    live->Dodaj(1030, 900);
    auto playback = std::make_shared<Model>();
    scopetest::Parametr& recorded = playback->Dodaj(1030, 2500);
    TOpiekunWykresu o;
    Stanowisko s(0, o);
    o.SetParameterNumber(1030);
    o.SetVirtualZorv(live);
    o.PodlaczOdtwarzanie(playback);
    EXPECT_EQ(o.PobierzWartosc(), 2500);
    o.OdlaczOdtwarzanie();
    o.OdlaczOdtwarzanie();
    EXPECT_EQ(recorded.zapisy, std::vector<double>{0.0});
    EXPECT_EQ(o.PobierzWartosc(), 900);
}

// A keeper with no parameter number reports the range 0 to 1 with step 1, even with a model bound.
TEST(OpiekunWykresu, WithoutAParameterTheRangeIsZeroToOneByOne) {
    TOpiekunWykresu o;
    o.SetVirtualZorv(std::make_shared<Model>());
    EXPECT_EQ(o.PobierzMin(), 0.0);
    EXPECT_EQ(o.PobierzMax(), 1.0);
    EXPECT_EQ(o.PobierzKrok(), 1.0);
}

}  // namespace
