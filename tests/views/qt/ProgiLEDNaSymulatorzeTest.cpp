// The gas-level LED dialog typed into against the simulated generation-8 controller, under the
// manual clock and the 20 ms tick: every key a hand types reaches the threshold, whatever the
// pace and whether or not the thresholds are being read back from the controller meanwhile, and
// a key that types nothing writes nothing over what the controller reported.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v7/PakietyV7.h"
#include "generations/v8/Zorv_v8.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "link/VirtualZorvTransmissionQueue_v2.h"
#include "platform/Clock.h"
#include "support/SimulatedControllerPort.h"
#include "views/qt/Aplikacja.h"
#include "views/UstawienieLED.h"
#include "views/qt/FormUstawienieLED.h"

namespace {

constexpr double kKrokProgu = 0.02;  // volts per raw step of a threshold
constexpr std::size_t kProg1 = 4;    // threshold 1 in the settings image

class ProgiLEDNaSymulatorze : public ::testing::Test {
protected:
    void SetUp() override {
        viewstest::EnsureApp();
        sim.SetFirmwareVersion(8, 3);
        model = std::make_shared<TZorv_v8>(port, "");
        model->InitializeOnce(nullptr);
        port->Open();
        model->Connect();
        model->Pakiet(PakietV2::Pak_ObszarInfoStrona0)->Send();
        DoKonca();
        ASSERT_TRUE(model->IsConnected());
        form = std::make_unique<TFormUstawienieLED>();
        form->SetVirtualZorv(model);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        DoKonca();  // the fast read and the read-back it brings
        ASSERT_FALSE(form->MaskEdit[0]->isHidden());
    }

    // The program's tick: the model, then the dialog.
    void Tyknij() {
        model->Process();
        if (form) form->Process();
    }
    // Time passes, with a tick every 20 ms.
    void Czekaj(unsigned ms) {
        for (unsigned t = 0; t < ms; t += 10) {
            clock.Advance(10);
            if (clock.Now() % 20 == 0) Tyknij();
        }
    }
    void DoKonca() {
        for (int i = 0; i < 3000 && (model->GetKolejkaGlowna()->HasWork() || model->GetKolejkaDodatkowa()->HasWork()); ++i)
            Czekaj(20);
        Czekaj(20);
    }
    // A hand at the keyboard: each key goes down, half the pace later comes up, and the next
    // follows after the other half; the window system gives them to whatever has the focus.
    void Pisz(const std::string& klawisze, unsigned tempoMs) {
        for (char k : klawisze) {
            if (QWidget* cel = QApplication::focusWidget()) QTest::keyPress(cel, k);
            Czekaj(tempoMs / 2);
            if (QWidget* cel = QApplication::focusWidget()) QTest::keyRelease(cel, k);
            Czekaj(tempoMs - tempoMs / 2);
        }
    }
    // The first threshold clicked and all of it selected, as the user starts.
    QLineEdit* ZaznaczPierwszyProg() {
        QLineEdit* e = form->MaskEdit[0];
        QTest::mouseClick(e, Qt::LeftButton);
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        return e;
    }
    double ZapisanyProg1() const { return sim.Settings()[kProg1] * kKrokProgu; }
    static double Wartosc(const QLineEdit* e) { return WartoscProgu(e->displayText().toStdString()).value_or(-1); }
    // The focus goes on to the close button; the next tick may show the edit anew.
    void Odejdz() {
        form->ButtonClose->setFocus();
        Czekaj(20);
    }

    platform::ManualClock clock;
    std::shared_ptr<testsupport::SimulatedControllerPort> port = std::make_shared<testsupport::SimulatedControllerPort>();
    testsupport::SimulatedControllerV2& sim = port->Controller();
    std::shared_ptr<TZorv_v8> model;
    std::unique_ptr<TFormUstawienieLED> form;
};

struct Wpis {
    const char* klawisze;
    double wolty;       // in the edit, the threshold and the controller's copy
    const char* tekst;  // the edit once the focus has left it
};
const Wpis kWpisy[] = {
    {"2.5", 2.5, "2,50"},
    {"350", 3.5, "3,50"},
    {"1,5", 1.5, "1,50"},
};

}  // namespace

TEST_F(ProgiLEDNaSymulatorze, EveryTypedDigitReachesTheEditTheThresholdAndTheController) {
    for (const Wpis& w : kWpisy)
        for (unsigned tempo : {0u, 60u}) {
            SCOPED_TRACE(std::string(w.klawisze) + " at " + std::to_string(tempo) + " ms a key");
            QLineEdit* e = ZaznaczPierwszyProg();
            ASSERT_TRUE(e->hasFocus());
            Pisz(w.klawisze, tempo);
            EXPECT_EQ(QApplication::focusWidget(), e);
            DoKonca();
            EXPECT_DOUBLE_EQ(Wartosc(e), w.wolty);
            EXPECT_DOUBLE_EQ(model->Skalar(150)->GetValue(), w.wolty);
            EXPECT_NEAR(ZapisanyProg1(), w.wolty, 1e-9);
            Odejdz();
            EXPECT_EQ(e->displayText().toStdString(), w.tekst);
            // Back to a value none of the rows types, by the controller's own read-back.
            sim.Settings()[kProg1] = 50;
            model->Pakiet(PakietV7::Pak_UstawieniaCentralki_Odczyt)->Send();
            DoKonca();
            ASSERT_EQ(e->displayText().toStdString(), "1,00");
        }
}

// The thresholds are read back (after the ignition comes on, say) while the user types: the
// edit being typed into stays, with its focus, and the others go until the read has ended.
TEST_F(ProgiLEDNaSymulatorze, AReadBackWhileTypingLeavesTheFocusedEditInPlace) {
    for (const Wpis& w : kWpisy)
        for (unsigned tempo : {0u, 60u}) {
            SCOPED_TRACE(std::string(w.klawisze) + " at " + std::to_string(tempo) + " ms a key");
            QLineEdit* e = ZaznaczPierwszyProg();
            sim.SetAnswerDelay(150);
            model->Pakiet(PakietV7::Pak_UstawieniaCentralki_Odczyt)->Send();
            while (!form->MaskEdit[1]->isHidden() && clock.Now() < 100000) Czekaj(20);
            ASSERT_TRUE(form->MaskEdit[1]->isHidden()) << "the read-back is under way";
            EXPECT_FALSE(e->isHidden());
            Pisz(w.klawisze, tempo);
            EXPECT_EQ(QApplication::focusWidget(), e);
            DoKonca();
            sim.SetAnswerDelay(0);
            for (QLineEdit* p : form->MaskEdit) EXPECT_FALSE(p->isHidden());
            EXPECT_DOUBLE_EQ(Wartosc(e), w.wolty);
            EXPECT_DOUBLE_EQ(model->Skalar(150)->GetValue(), w.wolty);
            EXPECT_NEAR(ZapisanyProg1(), w.wolty, 1e-9);
            Odejdz();
            EXPECT_EQ(e->displayText().toStdString(), w.tekst);
        }
}

// What the controller changes while an edit has the focus reaches the other edits at once and
// that edit when the focus leaves it.
TEST_F(ProgiLEDNaSymulatorze, AThresholdChangedUnderTheFocusIsShownWhenTheFocusLeaves) {
    QLineEdit* e = ZaznaczPierwszyProg();
    Pisz("2", 60);
    DoKonca();
    sim.Settings()[kProg1] = 200;      // 4,00
    sim.Settings()[kProg1 + 1] = 150;  // 3,00
    model->Pakiet(PakietV7::Pak_UstawieniaCentralki_Odczyt)->Send();
    DoKonca();
    EXPECT_EQ(form->MaskEdit[1]->displayText().toStdString(), "3,00");
    EXPECT_EQ(e->displayText().toStdString(), "2,  ") << "kept while it has the focus";
    EXPECT_DOUBLE_EQ(model->Skalar(150)->GetValue(), 4.0);
    Odejdz();
    EXPECT_EQ(e->displayText().toStdString(), "4,00");
}

namespace {

struct KlawiszBezPisania {
    const char* nazwa;
    Qt::Key klawisz;
    Qt::KeyboardModifiers modyfikatory;
};
const KlawiszBezPisania kKlawiszeBezPisania[] = {
    {"Right", Qt::Key_Right, Qt::NoModifier},   {"Left", Qt::Key_Left, Qt::NoModifier},
    {"Home", Qt::Key_Home, Qt::NoModifier},     {"End", Qt::Key_End, Qt::NoModifier},
    {"Shift", Qt::Key_Shift, Qt::NoModifier},   {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier}, {"Ctrl+C", Qt::Key_C, Qt::ControlModifier},
};

}  // namespace

// The controller's thresholds are read back while the focus merely sits in an edit: the edit
// shows what came, and a key that types nothing writes nothing, so the controller keeps it.
TEST_F(ProgiLEDNaSymulatorze, AReadBackUnderTheFocusStaysWhenAKeyTypesNothing) {
    for (const KlawiszBezPisania& k : kKlawiszeBezPisania) {
        SCOPED_TRACE(k.nazwa);
        Odejdz();
        sim.Settings()[kProg1] = 100;  // 2,00
        model->Pakiet(PakietV7::Pak_UstawieniaCentralki_Odczyt)->Send();
        DoKonca();
        QLineEdit* e = form->MaskEdit[0];
        QTest::mouseClick(e, Qt::LeftButton);
        ASSERT_TRUE(e->hasFocus());
        ASSERT_EQ(e->displayText().toStdString(), "2,00");

        sim.Settings()[kProg1] = 200;  // 4,00
        model->Pakiet(PakietV7::Pak_UstawieniaCentralki_Odczyt)->Send();
        DoKonca();
        EXPECT_EQ(e->displayText().toStdString(), "4,00") << "nothing typed: the read-back reaches the edit";

        QTest::keyClick(e, k.klawisz, k.modyfikatory);
        DoKonca();
        EXPECT_EQ(QApplication::focusWidget(), e);
        EXPECT_EQ(sim.Settings()[kProg1], 200) << "the controller's own value";
        EXPECT_DOUBLE_EQ(model->Skalar(150)->GetValue(), 4.0);
        EXPECT_EQ(e->displayText().toStdString(), "4,00");
    }
}

// The user typed and the write went; the controller then reports another value. The typed
// text stays under the focus, but a later key that types nothing does not write it again.
TEST_F(ProgiLEDNaSymulatorze, ATypedValueIsWrittenOnceAndNotOverAReadBack) {
    for (unsigned tempo : {0u, 60u}) {
        SCOPED_TRACE(std::to_string(tempo) + " ms a key");
        Odejdz();
        QLineEdit* e = ZaznaczPierwszyProg();
        Pisz("2", tempo);
        DoKonca();
        ASSERT_NEAR(ZapisanyProg1(), 2.0, 1e-9);

        sim.Settings()[kProg1] = 200;  // 4,00
        model->Pakiet(PakietV7::Pak_UstawieniaCentralki_Odczyt)->Send();
        DoKonca();
        EXPECT_EQ(e->displayText().toStdString(), "2,  ") << "kept while it has the focus";

        QTest::keyClick(e, Qt::Key_Right);
        DoKonca();
        EXPECT_EQ(sim.Settings()[kProg1], 200) << "the controller's own value";
        EXPECT_DOUBLE_EQ(model->Skalar(150)->GetValue(), 4.0);

        // A key that does type is written, even when it types what was there.
        QTest::keyClick(e, Qt::Key_Home);
        Pisz("2", tempo);
        DoKonca();
        EXPECT_NEAR(ZapisanyProg1(), 2.0, 1e-9);
        Odejdz();
        EXPECT_EQ(e->displayText().toStdString(), "2,00");
    }
}
