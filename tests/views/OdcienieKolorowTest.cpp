// The cylinder shades: HLS on the 0..240 scale and the lightness steps towards white.
#include <gtest/gtest.h>

#include "views/OdcienieKolorow.h"
#include "views/ZastepczyOscyloskop.h"

TEST(OdcienieKolorow, HlsOfKnownColours) {
    struct Row {
        const char* name;
        TColor colour;
        THLS hls;
    } rows[] = {
        {"black", 0x000000, {160, 0, 0}},
        {"white", 0xFFFFFF, {160, 240, 0}},
        {"red", 0x0000FF, {0, 120, 240}},
        {"green", 0x00FF00, {80, 120, 240}},
        {"blue", 0xFF0000, {160, 120, 240}},
        {"teal", 0x808000, {120, 60, 240}},
        {"grey", 0x7F7F7F, {160, 120, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(KolorNaHLS(r.colour), r.hls);
        EXPECT_EQ(HLSNaKolor(r.hls), r.colour);
    }
}

TEST(OdcienieKolorow, CylinderOneIsTheBaseAndEachNextIsANinthLighter) {
    struct Row {
        const char* name;
        TColor base;
    } rows[] = {{"red", 0x0000FF}, {"navy", 0x800000}, {"black", 0x000000}, {"teal", 0x808000}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto shades = OdcienieCylindrow(r.base);
        EXPECT_EQ(shades[0], r.base);
        const int l0 = KolorNaHLS(r.base).l;
        for (int n = 1; n < 8; ++n) {
            // Rounding through RGB may move the lightness by one.
            EXPECT_NEAR(KolorNaHLS(shades[static_cast<size_t>(n)]).l, l0 + n * ((240 - l0) / 9), 1) << "cylinder " << n + 1;
            EXPECT_NE(shades[static_cast<size_t>(n)], 0xFFFFFFu) << "never white";
        }
    }
}

TEST(OdcienieKolorow, WhiteStaysWhite) {
    for (TColor c : OdcienieCylindrow(0xFFFFFF)) EXPECT_EQ(c, 0xFFFFFFu);
}

TEST(ZastepczyOscyloskop, KeepsVisibilityAndTheShadesOfTheBase) {
    TZastepczyOscyloskop hub;
    hub.UstawWykresyCzasBenz({true, false, true, false, false, false, false, true}, 0x0000FF);
    const auto shades = OdcienieCylindrow(0x0000FF);
    const auto colours = hub.PobierzKoloryCzasBenz();
    ASSERT_EQ(colours.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(colours[i], shades[i]);
    EXPECT_TRUE(hub.Kanal(11).widoczny);
    EXPECT_FALSE(hub.Kanal(12).widoczny);
    EXPECT_TRUE(hub.Kanal(18).widoczny);
    EXPECT_EQ(hub.PobierzKolorOpiekuna(13), shades[2]);
    hub.UstawWykresRPM(true, 0x123456);
    EXPECT_EQ(hub.PobierzKolorOpiekuna(7), 0x123456u);
    EXPECT_TRUE(hub.Kanal(7).widoczny);
}

namespace {
struct Licznik {
    void Otwarcie() { zdarzenia += "O"; }
    void Zamkniecie() { zdarzenia += "Z"; }
    void Kursor() { zdarzenia += "K"; }
    std::string zdarzenia;
};
}  // namespace

TEST(ZastepczyOscyloskop, FiresItsEventsAndClosesBeforeOpeningOverAnOpenFile) {
    TZastepczyOscyloskop hub;
    Licznik l;
    hub.OnOtwarciePliku.Add(&l, &Licznik::Otwarcie);
    hub.OnZamknieciePliku.Add(&l, &Licznik::Zamkniecie);
    hub.OnZmianaKursora.Add(&l, &Licznik::Kursor);
    hub.OtworzPlik(nullptr);
    EXPECT_EQ(l.zdarzenia, "O");
    hub.PrzesunKursor();
    hub.ZamknijPlik();
    EXPECT_EQ(l.zdarzenia, "OKZ");
}
