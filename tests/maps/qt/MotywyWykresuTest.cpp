// The five looks the user picks for the map chart's 3D view, as the map chart draws them, and
// every text on the chart readable on the ground it stands on, in each look and each view.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KorekcjaTestSupport.h"
#include "chart/Contrast.h"
#include "chart/QtColor.h"
#include "generations/v2/Zorv_v2.h"
#include "maps/qt/FrameWykresMap.h"
#include "recognition/FabrykaModeli.h"
#include "recognition/InicjalizatorWersji.h"
#include "support/ScopedLang.h"

namespace {

using chart::TColor;

// What a colour looks like: neutral (no hue) white, grey, near black or black itself.
enum class Odcien { Bialy, Szary, Ciemny, Czarny, Inny };

const char* Nazwa(Odcien o) {
    switch (o) {
    case Odcien::Bialy: return "white";
    case Odcien::Szary: return "grey";
    case Odcien::Ciemny: return "near black";
    case Odcien::Czarny: return "black";
    case Odcien::Inny: break;
    }
    return "coloured";
}

Odcien OdcienKoloru(TColor c) {
    const unsigned r = chart::RedOf(c), g = chart::GreenOf(c), b = chart::BlueOf(c);
    if (std::max({r, g, b}) - std::min({r, g, b}) > 6) return Odcien::Inny;
    if (c == chart::clBlack) return Odcien::Czarny;
    const double l = chart::RelativeLuminance(c);
    if (l >= 0.85) return Odcien::Bialy;
    if (l < 0.05) return Odcien::Ciemny;
    if (l > 0.25 && l < 0.8) return Odcien::Szary;
    return Odcien::Inny;
}

TColor Piksel(const QImage& obraz, double x, double y) {
    return chart::FromQColor(obraz.pixelColor(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))));
}

// The map chart page with the program's offline model: maps, curve and correction surface.
class MapaWMotywie : public testing::Test {
protected:
    void SetUp() override {
        korekcja_test::EnsureApp();
        TInicjalizatorWersji inicjalizator{FabrykaModeli()};
        zorv = inicjalizator.UtworzModelOffline();
        ASSERT_TRUE(zorv);
        ramka = std::make_unique<TFrameWykresMap>();
        ramka->resize(900, 500);
        ramka->show();
        ramka->SetVirtualZorv(zorv);
        Zmieniacz().Odblokuj3D();
        Zmieniacz().SetShowMapCursor(true);
        Zmieniacz().SetShowLegend(true);
    }
    void TearDown() override { ramka.reset(); }
    T3DViewChanger& Zmieniacz() { return *ramka->Gui().ZmieniaczWidoku3D; }
    chart::TChart& Wykres() { return ramka->ChartMap->Chart(); }
    // The correction surface in 3D in the look picked.
    void KorekcjaW(const char* motyw) {
        Zmieniacz().LoadTheme(motyw);
        Zmieniacz().PrzelaczNa3D(true);
        ramka->Gui().ButtonShowMapaClick();
        ASSERT_TRUE(Zmieniacz().CzyMapaKorekcjiWidoczna());
    }

    testsupport::ScopedLang lang{{"411", "Multiplier"},
                                 {"412", "Injection time [ms]"},
                                 {"413", "MAP [kPa]"},
                                 {"414", "RPM"},
                                 {"432", "Deviation"}};
    std::shared_ptr<TZorv_v2> zorv;
    std::unique_ptr<TFrameWykresMap> ramka;
};

// Each look is what its name in the options says (the names themselves: the options window's
// tests): the ground around the chart, its walls and whether grid lines run over the back wall,
// sampled from the drawn correction view.
TEST_F(MapaWMotywie, EachLookDrawsWhatItsNameSays) {
    const struct Wiersz {
        const char* motyw;
        const char* nazwa;
        Odcien tlo, sciana;
        bool siatka;
    } wiersze[] = {
        {"THEME_0", "Classic", Odcien::Bialy, Odcien::Bialy, false},
        {"THEME_1", "Classic with grid", Odcien::Bialy, Odcien::Bialy, true},
        {"THEME_2", "Classic grey", Odcien::Szary, Odcien::Szary, false},
        {"THEME_3", "Black", Odcien::Czarny, Odcien::Ciemny, true},
        {"THEME_4", "Very black", Odcien::Czarny, Odcien::Czarny, true},
    };
    for (const Wiersz& w : wiersze) {
        SCOPED_TRACE(std::string(w.motyw) + " " + w.nazwa);
        KorekcjaW(w.motyw);
        const QImage obraz = ramka->ChartMap->Render();
        const chart::TChart& c = Wykres();
        const TColor tlo = Piksel(obraz, 3, obraz.height() - 3);
        EXPECT_EQ(OdcienKoloru(tlo), w.tlo) << "the ground is " << Nazwa(OdcienKoloru(tlo));

        // The upper part of the back wall, clear of the surface, the curve and the legend.
        const chart::TChartAxis &dol = c.BottomAxis(), &lewa = c.LeftAxis(), &glebia = c.DepthAxis();
        const auto naScianie = [&](double nx, double ny) {
            return c.Calc3DPos(dol.Minimum() + nx * (dol.Maximum() - dol.Minimum()),
                               lewa.Minimum() + ny * (lewa.Maximum() - lewa.Minimum()), glebia.Maximum());
        };
        const chart::TScreenPoint a = naScianie(0.15, 0.62), b = naScianie(0.55, 0.97);
        std::vector<TColor> piksele;
        for (int y = static_cast<int>(std::min(a.y, b.y)); y <= static_cast<int>(std::max(a.y, b.y)); ++y)
            for (int x = static_cast<int>(std::min(a.x, b.x)); x <= static_cast<int>(std::max(a.x, b.x)); ++x)
                piksele.push_back(Piksel(obraz, x, y));
        ASSERT_GT(piksele.size(), 500u);
        // The wall is what most of the region shows; the grid is what differs from it.
        std::vector<TColor> posortowane = piksele;
        std::sort(posortowane.begin(), posortowane.end());
        TColor sciana = posortowane[0];
        size_t najdluzej = 0;
        for (size_t i = 0; i < posortowane.size();) {
            size_t j = i;
            while (j < posortowane.size() && posortowane[j] == posortowane[i]) ++j;
            if (j - i > najdluzej) najdluzej = j - i, sciana = posortowane[i];
            i = j;
        }
        EXPECT_EQ(OdcienKoloru(sciana), w.sciana) << "the wall is " << Nazwa(OdcienKoloru(sciana));
        const auto linie = std::count_if(piksele.begin(), piksele.end(),
                                         [&](TColor p) { return chart::ContrastRatio(p, sciana) > 1.25; });
        EXPECT_EQ(linie > 20, w.siatka) << linie << " pixels of lines over the back wall";
        EXPECT_EQ(c.Look().backColor, tlo) << "the ground drawn is the look's";
    }
}

// A text on the chart and the grounds it may stand on.
struct TTekst {
    std::string co;
    TColor kolor;
    std::vector<TColor> tla;
};

// Every text the chart draws now: the axes' labels and titles on the ground or a wall, the
// marks on their own boxes (see-through ones on the ground or a wall), the legend's rows on its
// box as drawn over the ground or a wall, and the mouse-position box.
std::vector<TTekst> TekstyWykresu(const chart::TChart& c) {
    const TColor tlo = c.Look().backColor, sciana = c.Look().wallColor;
    std::vector<TTekst> teksty;
    bool prawaUzyta = false;
    for (int i = 0; i < c.SeriesCount(); ++i)
        prawaUzyta = prawaUzyta || (c.Series(i).Active() && c.Series(i).onRightAxis);
    const struct {
        const char* nazwa;
        const chart::TChartAxis& os;
        bool widoczna;
    } osie[] = {{"left", c.LeftAxis(), true},
                {"bottom", c.BottomAxis(), true},
                {"right", c.RightAxis(), prawaUzyta},
                {"depth", c.DepthAxis(), c.View().view3D}};
    for (const auto& o : osie) {
        if (!o.widoczna || !o.os.look.visible) continue;
        if (o.os.look.labelsVisible)
            teksty.push_back({std::string(o.nazwa) + " labels", o.os.look.labelsColor, {tlo, sciana}});
        if (o.os.look.titleVisible && !o.os.title.empty())
            teksty.push_back({std::string(o.nazwa) + " title", o.os.look.titleColor, {tlo, sciana}});
    }
    for (int i = 0; i < c.SeriesCount(); ++i) {
        const chart::TChartSeries& s = c.Series(i);
        const chart::TSeriesMarks& m = s.Look().marks;
        // The mouse-position box takes the map cursor's marks, shown or not.
        if (!(s.Active() && m.visible) && s.Name() != "Wykres3DWskaznik") continue;
        if (m.transparent)
            teksty.push_back({s.Name() + " marks", m.fontColor, {tlo, sciana}});
        else
            teksty.push_back({s.Name() + " marks", m.fontColor, {m.backColor}});
    }
    if (const chart::TAnnotationTool* legenda = c.FindTool("Wykres3DLegenda"); legenda && legenda->active) {
        const chart::TChartSeries* skala = c.FindSeries("Wykres3DOsZLabel");
        const std::vector<TColor> pod = {chart::BlendOver(legenda->backColor, legenda->transparency, tlo),
                                         chart::BlendOver(legenda->backColor, legenda->transparency, sciana)};
        teksty.push_back({"legend, left axis row", c.LeftAxis().look.labelsColor, pod});
        teksty.push_back({"legend, bottom axis row", c.BottomAxis().look.labelsColor, pod});
        if (skala) teksty.push_back({"legend, RPM row", skala->Look().marks.fontColor, pod});
    }
    return teksty;
}

void SprawdzCzytelnosc(const chart::TChart& c, const std::string& gdzie) {
    const std::vector<TTekst> teksty = TekstyWykresu(c);
    EXPECT_GE(teksty.size(), 4u) << gdzie;
    for (const TTekst& t : teksty)
        for (TColor tlo : t.tla)
            EXPECT_GE(chart::ContrastRatio(t.kolor, tlo), chart::kReadableContrast)
                << gdzie << ": " << t.co << " " << std::hex << t.kolor << " on " << tlo;
}

// Every look in every view: the 2D view, the correction surface in the look picked, and the 3D
// maps, the deviation and the collection conditions in the look of the map views.
TEST_F(MapaWMotywie, EveryTextReadsOnItsGroundInEveryLookAndView) {
    const struct Widok {
        const char* nazwa;
        std::function<void(TFrameWykresMap&)> pokaz;
    } widoki[] = {
        {"2D view", [](TFrameWykresMap& r) { r.Gui().ZmieniaczWidoku3D->PrzelaczNa2D(true); }},
        {"correction surface", [](TFrameWykresMap& r) { r.Gui().ButtonShowMapaClick(); }},
        {"gas map", [](TFrameWykresMap& r) { r.Gui().ButtonShowGazClick(); }},
        {"petrol map", [](TFrameWykresMap& r) { r.Gui().ButtonShowBenzClick(); }},
        {"deviation", [](TFrameWykresMap& r) { r.Gui().ButtonShowOdchylkaClick(); }},
        {"collection conditions", [](TFrameWykresMap& r) { r.Gui().ButtonShowStanClick(); }},
    };
    for (const char* motyw : {"THEME_0", "THEME_1", "THEME_2", "THEME_3", "THEME_4"}) {
        KorekcjaW(motyw);
        for (const Widok& w : widoki) {
            w.pokaz(*ramka);
            SprawdzCzytelnosc(Wykres(), std::string(motyw) + ", " + w.nazwa);
            if (!Zmieniacz().CzyWidok3D()) Zmieniacz().PrzelaczNa3D(true);
        }
    }
}

// The legend as drawn: beside its text, its box shows a ground that every row reads on (a
// light box under light rows on a dark look would hide them).
TEST_F(MapaWMotywie, TheLegendsRowsReadOnTheBoxAsDrawn) {
    for (const char* motyw : {"THEME_0", "THEME_1", "THEME_2", "THEME_3", "THEME_4"}) {
        SCOPED_TRACE(motyw);
        KorekcjaW(motyw);
        const chart::TAnnotationTool* legenda = Wykres().FindTool("Wykres3DLegenda");
        ASSERT_TRUE(legenda && legenda->active);
        const QImage obraz = ramka->ChartMap->Render();
        // The box's right end: the rows' texts end well before it.
        const TColor pole = Piksel(obraz, legenda->left + legenda->width - 4, legenda->top + legenda->height / 2.0);
        const TColor skala = Wykres().FindSeries("Wykres3DOsZLabel")->Look().marks.fontColor;
        for (TColor wiersz : {Wykres().LeftAxis().look.labelsColor, Wykres().BottomAxis().look.labelsColor, skala})
            EXPECT_GE(chart::ContrastRatio(wiersz, pole), chart::kReadableContrast)
                << std::hex << wiersz << " on " << pole;
    }
}

}  // namespace
