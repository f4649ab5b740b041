// The calibration page and the two notices after calibration on the offscreen platform: the
// frame through a run against the simulated controller, the map-state notice's colours and its
// once-per-connection rule, the adaptation choice after a successful run; each window keeps the
// main window from input while it shows. With ZORV_ZRZUTY set to a folder, pictures of the
// frame during a run and of both windows are saved there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <cstdlib>
#include <memory>
#include <string>

#include "../StanowiskoKalibracji.h"
#include "../SymulowanySilnik.h"
#include "calibration/qt/FormMsgBoxMapaNieZebrana.h"
#include "calibration/qt/FormMsgBoxWyborOpcjiQIVPoAutoKalibracji.h"
#include "calibration/qt/FrameAutoKalibracja.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/VZPar_template3DMap.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/KontrolerMarkiZorv_v2.h"
#include "platform/MessageBox.h"
#include "support/AplikacjaOffscreen.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"

namespace {

using namespace kalibracjatest;

void EnsureApp() { testsupport::EnsureOffscreenApp<QApplication>("zorv_calibration_qt_tests"); }

// Made before any widget of a fixture.
struct AplikacjaQt {
    AplikacjaQt() { EnsureApp(); }
};

void Zrzut(QWidget& w, const char* nazwa) {
    const char* katalog = std::getenv("ZORV_ZRZUTY");
    if (!katalog) return;
    w.grab().save(QString::fromUtf8(katalog) + "/" + nazwa + ".png");
}

// The application over a real main window, which it enables and disables.
class AplikacjaZOknem : public Aplikacja {
public:
    void SetOknoGlowneAktywne(bool a) override {
        Aplikacja::SetOknoGlowneAktywne(a);
        glowne.setEnabled(a);
    }
    QWidget glowne;
};

QColor KolorWiersza(QTextEdit& edit, int wiersz) {
    QTextBlock b = edit.document()->findBlockByNumber(wiersz);
    return b.begin().fragment().charFormat().foreground().color();
}

// ---- The frame

class FrameNaSymulatorze : public testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        okno.Presenter().answer = platform::IDYES;
        frame = std::make_unique<TFrameAutoKalibracja>(&aplikacja.glowne, &aplikacja);
        frame->PobierzPunktyMnoznika = [this] { return silnik.Punkty(); };
        silnik.gui = &frame->Gui();
        frame->SetVirtualZorv(silnik.model);
        aplikacja.glowne.resize(800, 150);
        frame->resize(800, 140);
        aplikacja.glowne.show();
    }
    size_t Przerwania() const {
        const auto z = silnik.Zadania();
        return static_cast<size_t>(std::count(z.begin(), z.end(), SymulowanySilnik::kPrzerwanie));
    }

    AplikacjaQt qt;
    testsupport::ScopedLang lang{{{"202", "START"}, {"202_2", "Calibrating..."}, {"203", "STOP"}}};
    testsupport::ScopedRecordingDialog okno;
    SymulowanySilnik silnik;
    AplikacjaZOknem aplikacja;
    std::unique_ptr<TFrameAutoKalibracja> frame;
};

TEST_F(FrameNaSymulatorze, StartProwadziPrzebiegAStopGoKonczy) {
    EXPECT_EQ(frame->CheckBox1->text(), "241");
    EXPECT_EQ(frame->ButtonStart->text(), "START");
    EXPECT_EQ(frame->LabelStatusKalibracji->text(), "201");
    EXPECT_EQ(frame->PanelOpcji->isHidden(), !silnik.model->GetKontrolerMarki()->CzyWariantPelny());

    QTest::mouseClick(frame->ButtonStart, Qt::LeftButton);
    ASSERT_TRUE(frame->Gui().CzyKalibracja());
    EXPECT_FALSE(frame->ButtonStart->isEnabled());
    EXPECT_EQ(frame->ButtonStart->text(), "Calibrating...");
    EXPECT_FALSE(frame->CheckBoxWszystkieWtrJedn->isEnabled());
    EXPECT_FALSE(frame->CheckBox1->isEnabled());
    EXPECT_TRUE(aplikacja.menuZablokowane);
    EXPECT_EQ(frame->ProgressBar1->maximum(), frame->Gui().Lista().PobierzIlosc() - 1);

    silnik.Czekaj(30);
    ASSERT_TRUE(frame->Gui().CzyKalibracja());
    EXPECT_GT(frame->ProgressBar1->value(), 2) << "the bar follows the steps";
    EXPECT_FALSE(frame->LabelStatusKalibracji->text().isEmpty());
    Zrzut(*frame, "frame-kalibracja");

    QTest::mouseClick(frame->ButtonStop, Qt::LeftButton);
    silnik.Czekaj(10, true);
    silnik.Czekaj(1);
    EXPECT_FALSE(frame->Gui().CzyKalibracja());
    EXPECT_EQ(Przerwania(), 1u);
    EXPECT_TRUE(frame->ButtonStart->isEnabled());
    EXPECT_EQ(frame->ButtonStart->text(), "START");
    EXPECT_TRUE(frame->CheckBox1->isEnabled());
    EXPECT_EQ(frame->ProgressBar1->value(), 0);
    EXPECT_FALSE(aplikacja.menuZablokowane);
}

TEST_F(FrameNaSymulatorze, UdanyPrzebiegOtwieraWyborUstawionyZeSterownika) {
    TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji wybor(&aplikacja.glowne, &aplikacja, frame->GuiWspolne());
    wybor.SetVirtualZorv(silnik.model);
    silnik.model->Skalar(1232)->SetValue(1);
    silnik.model->Skalar(813)->SetValue(0);
    silnik.Czekaj(2);

    frame->Gui().OnStart();
    silnik.Czekaj(600, true);
    ASSERT_FALSE(frame->Gui().CzyKalibracja());
    ASSERT_TRUE(wybor.isVisible()) << "a successful run asks about the adaptation";
    EXPECT_TRUE(wybor.CheckBoxAutoAdaptacja->isChecked());
    EXPECT_FALSE(wybor.CheckBoxAsystentAdaptacji->isChecked());
    EXPECT_EQ(wybor.CheckBoxAsystentAdaptacji->toolTip(), "1824_1");
    EXPECT_EQ(wybor.CheckBoxAutoAdaptacja->toolTip(), "1892");
    EXPECT_FALSE(aplikacja.glowne.isEnabled());
    EXPECT_TRUE(wybor.isEnabled());
    Zrzut(wybor, "wybor-po-kalibracji");

    // Both answers go to the controller however the window is closed.
    QTest::mouseClick(wybor.CheckBoxAutoAdaptacja, Qt::LeftButton);
    QTest::mouseClick(wybor.CheckBoxAsystentAdaptacji, Qt::LeftButton);
    wybor.close();
    EXPECT_FALSE(wybor.isVisible());
    EXPECT_EQ(silnik.model->Skalar(1232)->GetValue(), 0.0);
    EXPECT_EQ(silnik.model->Skalar(813)->GetValue(), 1.0);
    EXPECT_TRUE(aplikacja.glowne.isEnabled());
}

// ---- The choice window by itself

struct PrzypadekWyboru {
    const char* nazwa;
    double adaptacja, asystent;
    bool zamknijPrzyciskiem;
};

class WyborPoKalibracji : public testing::TestWithParam<PrzypadekWyboru> {};

TEST_P(WyborPoKalibracji, ZapisujeObieOdpowiedziPrzyZamknieciu) {
    EnsureApp();
    const PrzypadekWyboru& p = GetParam();
    testsupport::ScopedLang lang({});
    AplikacjaZOknem aplikacja;
    auto gui = std::make_shared<TGuiAutoKalibracja>(&aplikacja);
    auto model = std::make_shared<Model>();
    (*model)[1232].SetValue(p.adaptacja);
    (*model)[813].SetValue(p.asystent);
    TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji wybor(&aplikacja.glowne, &aplikacja, gui);
    wybor.SetVirtualZorv(model);
    aplikacja.glowne.show();
    gui->OnKalibracjaUdana.Fire(nullptr);
    ASSERT_TRUE(wybor.isVisible());
    EXPECT_EQ(wybor.CheckBoxAutoAdaptacja->isChecked(), p.adaptacja != 0);
    EXPECT_EQ(wybor.CheckBoxAsystentAdaptacji->isChecked(), p.asystent != 0);
    const int zapisyPrzed = (*model)[1232].zapisy + (*model)[813].zapisy;
    if (p.zamknijPrzyciskiem)
        QTest::mouseClick(wybor.QOZorvBitBtn1, Qt::LeftButton);
    else
        wybor.close();
    EXPECT_FALSE(wybor.isVisible());
    EXPECT_EQ((*model)[1232].zapisy + (*model)[813].zapisy, zapisyPrzed + 2);
    EXPECT_EQ((*model)[1232].GetValue(), p.adaptacja != 0 ? 1.0 : 0.0);
    EXPECT_EQ((*model)[813].GetValue(), p.asystent != 0 ? 1.0 : 0.0);
    EXPECT_TRUE(aplikacja.glowne.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Przypadki, WyborPoKalibracji,
                         testing::Values(PrzypadekWyboru{"ZastosujWlaczone", 1, 1, true},
                                         PrzypadekWyboru{"KrzyzykWylaczone", 0, 0, false},
                                         PrzypadekWyboru{"KrzyzykMieszane", 1, 0, false}),
                         [](const testing::TestParamInfo<PrzypadekWyboru>& i) { return std::string(i.param.nazwa); });

TEST(WyborPoKalibracjiBezAdaptacji, NieOtwieraSieBezParametrow) {
    EnsureApp();
    AplikacjaZOknem aplikacja;
    auto gui = std::make_shared<TGuiAutoKalibracja>(&aplikacja);
    auto model = std::make_shared<Model>();
    (*model)[1232].SetValue(1);
    TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji wybor(nullptr, &aplikacja, gui);
    wybor.SetVirtualZorv(model);
    gui->OnKalibracjaUdana.Fire(nullptr);
    EXPECT_FALSE(wybor.isVisible());
}

// ---- The map-state notice

struct PrzypadekMapy {
    const char* nazwa;
    bool flagaA, flagaB;
    bool otwiera;
    const char* pierwszy;
    QColor kolorPierwszego, kolorDrugiego;
};

class NotkaMapy : public testing::TestWithParam<PrzypadekMapy> {
protected:
    void SetUp() override {
        EnsureApp();
        (*model)[1232].SetValue(1);
        (*model)[813].SetValue(1);
        model->Put(1220, &mapa);
        notka = std::make_unique<TFormMsgBoxMapaNieZebrana>(&aplikacja.glowne, &aplikacja);
        notka->SetVirtualZorv(model);
        aplikacja.glowne.show();
    }
    void Stan(bool a, bool b) {
        mapa.SetStatusFlagA(a ? 1 : 0, 1);
        mapa.SetStatusFlagB(b ? 1 : 0, 1);
    }

    AplikacjaQt qt;
    testsupport::ScopedLang lang{{{"1890_1", "not collected"}, {"1891_1", "partly collected"}, {"1893", "show map"}}};
    AplikacjaZOknem aplikacja;
    std::shared_ptr<Model> model = std::make_shared<Model>();
    TVZPar_template3DMap mapa{4, 19, 12};
    std::unique_ptr<TFormMsgBoxMapaNieZebrana> notka;
};

TEST_P(NotkaMapy, PokazujeStanMapyWKolorach) {
    const PrzypadekMapy& p = GetParam();
    Stan(p.flagaA, p.flagaB);
    mapa.OnMapNotCollected.Fire();
    ASSERT_EQ(notka->isVisible(), p.otwiera);
    if (!p.otwiera) {
        notka->PokazStanMapy();
        EXPECT_FALSE(notka->isVisible()) << "nor when another window asks";
        return;
    }
    EXPECT_TRUE(notka->RichEdit1->toPlainText().startsWith(p.pierwszy));
    EXPECT_EQ(notka->RichEdit1->document()->blockCount(), 2);
    EXPECT_EQ(KolorWiersza(*notka->RichEdit1, 0), p.kolorPierwszego);
    EXPECT_EQ(KolorWiersza(*notka->RichEdit1, 1), p.kolorDrugiego);
    EXPECT_EQ(notka->windowTitle(), "1402");
    EXPECT_FALSE(aplikacja.glowne.isEnabled());
    EXPECT_TRUE(notka->isEnabled());
    Zrzut(*notka, p.flagaA ? "notka-mapa-czesciowo" : "notka-mapa-niezebrana");
    QTest::mouseClick(notka->ButtonOK, Qt::LeftButton);
    EXPECT_FALSE(notka->isVisible());
    EXPECT_TRUE(aplikacja.glowne.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Przypadki, NotkaMapy,
    testing::Values(PrzypadekMapy{"Zebrana", true, true, false, "", {}, {}},
                    PrzypadekMapy{"CzesciowoZebrana", true, false, true, "partly collected", Qt::blue, Qt::red},
                    PrzypadekMapy{"NieZebrana", false, false, true, "not collected", Qt::red, Qt::blue}),
    [](const testing::TestParamInfo<PrzypadekMapy>& i) { return std::string(i.param.nazwa); });

struct PrzypadekZgloszenia {
    const char* nazwa;
    double adaptacja, asystent;
    bool polaczony;
    bool otwiera;
};

class ZgloszenieMapy : public NotkaMapy {};

TEST_F(ZgloszenieMapy, RazNaPolaczenie) {
    Stan(false, false);
    mapa.OnMapNotCollected.Fire();
    ASSERT_TRUE(notka->isVisible());
    notka->close();
    mapa.OnMapNotCollected.Fire();
    EXPECT_FALSE(notka->isVisible()) << "once per connection";
    aplikacja.polaczono.Fire(nullptr);
    mapa.OnMapNotCollected.Fire();
    EXPECT_TRUE(notka->isVisible()) << "a new connection may show it again";
    notka->close();
}

TEST_F(ZgloszenieMapy, LinkPokazujeWarunkiZebrania) {
    int pokazania = 0;
    notka->PokazMapeWarunkowZebrania = [&] { ++pokazania; };
    notka->PokazTekst("text");
    ASSERT_TRUE(notka->isVisible());
    EXPECT_EQ(KolorWiersza(*notka->RichEdit1, 0), QColor(Qt::blue));
    QTest::mouseClick(notka->LabelLink, Qt::LeftButton);
    EXPECT_FALSE(notka->isVisible());
    EXPECT_EQ(pokazania, 1);
    EXPECT_TRUE(aplikacja.glowne.isEnabled());
}

class WarunkiZgloszenia : public testing::TestWithParam<PrzypadekZgloszenia> {};

TEST_P(WarunkiZgloszenia, OtwieraTylkoPrzyWlaczonejAdaptacjiIAsystencie) {
    EnsureApp();
    const PrzypadekZgloszenia& p = GetParam();
    testsupport::ScopedLang lang({});
    AplikacjaZOknem aplikacja;
    auto model = std::make_shared<Model>();
    (*model)[1232].SetValue(p.adaptacja);
    (*model)[813].SetValue(p.asystent);
    model->connected = p.polaczony;
    TVZPar_template3DMap mapa{4, 19, 12};
    model->Put(1220, &mapa);
    TFormMsgBoxMapaNieZebrana notka(nullptr, &aplikacja);
    notka.SetVirtualZorv(model);
    mapa.OnMapNotCollected.Fire();
    EXPECT_EQ(notka.isVisible(), p.otwiera);
    notka.close();
    notka.SetVirtualZorv(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, WarunkiZgloszenia,
                         testing::Values(PrzypadekZgloszenia{"Wlaczone", 1, 1, true, true},
                                         PrzypadekZgloszenia{"BezAdaptacji", 0, 1, true, false},
                                         PrzypadekZgloszenia{"BezAsystenta", 1, 0, true, false},
                                         PrzypadekZgloszenia{"Rozlaczony", 1, 1, false, false}),
                         [](const testing::TestParamInfo<PrzypadekZgloszenia>& i) {
                             return std::string(i.param.nazwa);
                         });

}  // namespace
