// The injector corrections window, offscreen: rows by cylinder count, the bank group, the
// layout with the sequence grid and the correction's limits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <vector>

#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvLabel.h"
#include "controls/qt/QOZorvRXSpinEdit.h"
#include "generations/v2/VZPar_NwKorekcjaWtryskiwaczaGazowego.h"
#include "generations/v2/Zorv_v2.h"
#include "maps/qt/FormKorekcjeWtr.h"
#include "recognition/FabrykaModeli.h"
#include "recognition/InicjalizatorWersji.h"
#include "support/AplikacjaOffscreen.h"
#include "support/FakeModel.h"
#include "support/RecordingPacket.h"
#include "views/ParametrTestowy.h"
#include "views/qt/FrameSekwencjaWtrysku.h"

namespace {

using viewstest::Parametr;

// Creates the shared offscreen QApplication once. Every test calls it before making any widget.
void EnsureApp() { testsupport::EnsureOffscreenApp<QApplication>("zorv_maps_qt_tests"); }

// Wraps a model the test owns in a shared_ptr whose deleter does nothing, so the form can hold it
// without deleting it. The model must therefore outlive every use the form makes of it.
std::shared_ptr<TAVirtualZorv> Wspolny(TAVirtualZorv& model) {
    return std::shared_ptr<TAVirtualZorv>(&model, [](TAVirtualZorv*) {});
}

// Fake model that puts the cylinder count under key 102 and the eight corrections under 300..307,
// each ranging -100..100. The bank parameter goes under 2011 only when banki is true. The fake is
// given the addresses of these members.
struct Model {
    testsupport::FakeModel model;
    Parametr cylindry{{4}};
    Parametr korekcje[8] = {Parametr({0}, -100, 100), Parametr({0}, -100, 100), Parametr({0}, -100, 100),
                            Parametr({0}, -100, 100), Parametr({0}, -100, 100), Parametr({0}, -100, 100),
                            Parametr({0}, -100, 100), Parametr({0}, -100, 100)};
    Parametr bank{{1}, 0, 1};
    explicit Model(bool banki) {
        model.Put(102, &cylindry);
        for (int k = 0; k < 8; ++k) model.Put(300 + k, &korekcje[k]);
        if (banki) model.Put(2011, &bank);
    }
};

}  // namespace

TEST(FormKorekcjeWtr, TheCylinderCountEnablesItsRows) {
    EnsureApp();
    Model m(true);
    TFormKorekcjeWtr form;
    form.SetVirtualZorv(Wspolny(m.model));
    struct Wiersz {
        double n;
        int aktywne;
    };
    // Each pair is a cylinder count and how many rows should be enabled. A count above eight, such
    // as 11, still enables only the eight rows, and 0 disables every row.
    for (const Wiersz& w : {Wiersz{4, 4}, Wiersz{0, 0}, Wiersz{8, 8}, Wiersz{11, 8}}) {
        m.cylindry.Ustaw(w.n);
        form.Process();
        for (int k = 1; k <= 8; ++k) {
            // Row k of the window is Wiersze[k-1]. Both its spin edit and its label must follow
            // the count.
            const auto& wiersz = form.Wiersze[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(wiersz.korekcja->isEnabled(), k <= w.aktywne) << w.n << " W" << k;
            EXPECT_EQ(wiersz.etykieta->isEnabled(), k <= w.aktywne) << w.n << " W" << k;
        }
    }
}

TEST(FormKorekcjeWtr, WithoutBanksTheWindowIsTwentyPixelsWiderThanTheCorrections) {
    EnsureApp();
    Model m(false);
    TFormKorekcjeWtr form;
    form.SetVirtualZorv(Wspolny(m.model));
    // Without parameter 2011 the bank group and the sequence grid are hidden, and only a 20-pixel
    // margin is left beside the corrections group.
    EXPECT_TRUE(form.QOZorvGroupBox2->isHidden());
    EXPECT_TRUE(form.Sekwencja->isHidden());
    EXPECT_EQ(form.width(), form.QOZorvGroupBox1->width() + 20);
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(form.isModal());

    // Binding a second model that has banks lays the window out again. The bank group then sits 10
    // pixels right of the corrections group, and the width becomes both groups plus 30.
    Model b(true);
    form.SetVirtualZorv(Wspolny(b.model));
    EXPECT_FALSE(form.QOZorvGroupBox2->isHidden());
    EXPECT_EQ(form.QOZorvGroupBox2->x(), form.QOZorvGroupBox1->x() + form.QOZorvGroupBox1->width() + 10);
    EXPECT_EQ(form.width(), form.QOZorvGroupBox1->width() + form.QOZorvGroupBox2->width() + 30);
}

TEST(FormKorekcjeWtr, GenerationElevenPutsTheGridBelowTheCorrections) {
    EnsureApp();
    // A real model built offline by the recognition factory rather than the fake; with it the
    // sequence grid is shown.
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModelOffline();
    TFormKorekcjeWtr form;
    form.SetVirtualZorv(model);
    ASSERT_FALSE(form.Sekwencja->isHidden());
    const QRect g1 = form.QOZorvGroupBox1->geometry();
    // The grid starts 5 pixels below the corrections group and the window ends 10 pixels below the
    // grid. The grid is centred horizontally as width / 2 - grid width / 2.
    EXPECT_EQ(form.Sekwencja->y(), g1.y() + g1.height() + 5);
    EXPECT_EQ(form.height(), form.Sekwencja->y() + form.Sekwencja->height() + 10);
    EXPECT_EQ(form.Sekwencja->x(), form.width() / 2 - form.Sekwencja->width() / 2);
}

TEST(FormKorekcjeWtr, ATypedCorrectionIsHeldToTwentyFive) {
    EnsureApp();
    Model m(true);
    TFormKorekcjeWtr form;
    form.SetVirtualZorv(Wspolny(m.model));
    // The form is shown so that key clicks reach the spin edit.
    form.show();
    TQOZorvRXSpinEdit* w1 = form.Wiersze[0].korekcja;
    // Typing 40 over the selected text must leave at most 25 in the edit, although the parameter
    // itself allows 100. Every recorded write must also stay at or below 25; the second member of
    // each record is the value written.
    w1->selectAll();
    QTest::keyClicks(w1, "40");
    QTest::keyClick(w1, Qt::Key_Return);
    EXPECT_LE(w1->value(), 25.0);
    for (const auto& zapis : m.korekcje[0].zapisy) EXPECT_LE(zapis.second, 25.0);
    // A value above the limit set from code is shown as 25 once the edit is redrawn.
    w1->SetValue(40);
    w1->Przerysuj();
    EXPECT_EQ(w1->value(), 25.0);
    form.close();
}

// A correction typed at the keyboard reaches the controller as typed, or limited to ±25 when
// typed past it: each keystroke stays, so 99 is not sent as 9. The byte is what goes on the
// wire: 128 no correction, 0.787 % a step.
TEST(FormKorekcjeWtr, ATypedCorrectionIsSentLimitedToTwentyFive) {
    EnsureApp();
    testsupport::RecordingPacket pakiet;
    // The packet answers each send at once, so each write from the real correction parameters
    // finishes within the key press that caused it.
    pakiet.answer = testsupport::RecordingPacket::Answer::SucceedAtOnce;
    std::vector<std::unique_ptr<TVZPar_NwKorekcjaWtryskiwaczaGazowego>> korekcje;
    testsupport::FakeModel model;
    Parametr cylindry{{8}};
    model.Put(102, &cylindry);
    // Eight real correction parameters share the one recording packet under 300..307. Eight
    // cylinders enable every row.
    for (int k = 0; k < 8; ++k) {
        korekcje.push_back(std::make_unique<TVZPar_NwKorekcjaWtryskiwaczaGazowego>(&pakiet));
        model.Put(300 + k, korekcje.back().get());
    }
    TFormKorekcjeWtr form;
    form.SetVirtualZorv(Wspolny(model));
    form.show();
    struct Wiersz {
        const char* wpisana;
        double wartosc;
        int bajt;
    };
    // Each row is the typed text, the value expected in the parameter and the byte that value
    // encodes to, with 128 as zero. At 0.787 % a step, 25 gives 128 + 31.8 ≈ 160 and -25 gives 96,
    // while 9 gives 128 + 11.4 ≈ 139 and -4 gives 128 - 5.1 ≈ 123.
    for (const Wiersz& w : {Wiersz{"99", 25, 160}, Wiersz{"-40", -25, 96}, Wiersz{"30", 25, 160}, Wiersz{"26", 25, 160},
                            Wiersz{"9", 9, 139}, Wiersz{"-4", -4, 123}, Wiersz{"25", 25, 160}, Wiersz{"-25", -25, 96},
                            Wiersz{"0", 0, 128}}) {
        SCOPED_TRACE(w.wpisana);
        TQOZorvRXSpinEdit* w3 = form.Wiersze[2].korekcja;
        TVZPar_NwKorekcjaWtryskiwaczaGazowego& p = *korekcje[2];
        // Before each entry the third row's parameter is reset to byte 128, decoded and its edit
        // redrawn. Every text is therefore typed over a zero correction.
        p.SetByte(0, 128);
        p.Decode();
        w3->Przerysuj();
        // The send count is taken before typing, so each entry must add at least one send of its
        // own.
        const int wyslane = pakiet.sends;
        w3->selectAll();
        QTest::keyClicks(w3, w.wpisana);
        QTest::keyClick(w3, Qt::Key_Return);
        EXPECT_GT(pakiet.sends, wyslane);
        EXPECT_DOUBLE_EQ(p.GetValue(), w.wartosc);
        EXPECT_EQ(p.GetByte(0), w.bajt);
        EXPECT_EQ(w3->value(), w.wartosc);
    }
    form.close();
}

// Ticks with nothing marked since one that found nothing ask the window's parameters nothing;
// a cylinder count that changes after them is shown on the next tick.
TEST(FormKorekcjeWtr, QuietTicksAskNothingAndACylinderCountIsStillShown) {
    EnsureApp();
    Model m(true);
    TFormKorekcjeWtr form;
    form.SetVirtualZorv(Wspolny(m.model));
    // Counts every question the fake parameters have been asked so far, over the cylinder count,
    // the bank and all eight corrections.
    const auto pytania = [&m] {
        int n = m.cylindry.pytania + m.bank.pytania;
        for (const Parametr& p : m.korekcje) n += p.pytania;
        return n;
    };
    for (const double n : {2.0, 6.0}) {
        SCOPED_TRACE(n);
        // Two ticks let the form consume whatever was marked since binding. The second of them
        // finds nothing, so the three that follow must ask nothing.
        form.Process();
        form.Process();
        const int przed = pytania();
        for (int i = 0; i < 3; ++i) form.Process();
        EXPECT_EQ(pytania(), przed);
        // The tick after Ustaw must show the new count. changed is then lowered by hand so that
        // the next round of the loop starts quiet again.
        m.cylindry.Ustaw(n);
        form.Process();
        m.cylindry.changed = false;
        for (int k = 1; k <= 8; ++k)
            EXPECT_EQ(form.Wiersze[static_cast<std::size_t>(k - 1)].korekcja->isEnabled(), k <= n) << "W" << k;
    }
}
