// The controller information window and the service interval window, offscreen.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <memory>
#include <stdexcept>
#include <string>

#include "controls/qt/QOZorvLabel.h"
#include "core/NotifyEventList.h"
#include "core/ValueUnits.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/Zorv_v2.h"
#include "recognition/FabrykaModeli.h"
#include "recognition/InicjalizatorWersji.h"
#include "support/FakeModel.h"
#include "support/ScopedLang.h"
#include "views/InformacjeSterownika.h"
#include "views/ParametrTestowy.h"
#include "views/qt/Aplikacja.h"
#include "views/qt/FormInfoOSter.h"
#include "views/qt/FormUstawCzas.h"
#include "views/qt/GuiInfoOSter.h"

namespace {

using viewstest::Parametr;

// Wraps a model the test owns in a shared_ptr whose deleter does nothing, so the form can hold it
// without freeing it; the model must outlive every form it was given to, which declaration order
// ensures in each test here.
std::shared_ptr<TAVirtualZorv> Wspolny(TAVirtualZorv& model) {
    return std::shared_ptr<TAVirtualZorv>(&model, [](TAVirtualZorv*) {});
}

// A cell that was never filled has no item, so an empty string is returned rather than following a
// null pointer; this lets blank cells be compared with "".
std::string Tekst(QTableWidget* grid, int r, int c) {
    return grid->item(r, c) ? grid->item(r, c)->text().toStdString() : std::string();
}

}  // namespace

// FakeModel is not a generation-2 model, so binding it is expected to throw with this exact
// message.
TEST(FormInfoOSter, AModelNotBasedOnGenerationTwoIsRefused) {
    viewstest::EnsureApp();
    testsupport::ScopedLang lang({{"1120", "Event"}, {"1151", "First connection"}});
    testsupport::FakeModel model;
    TFormInfoOSter form(nullptr, nullptr, nullptr);
    try {
        form.SetVirtualZorv(Wspolny(model));
        // Reached only when SetVirtualZorv returned normally, which makes the refusal part of what
        // the test checks.
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "error! TFormInfoOSter");
    }
    // The captions were written before the refusal.
    EXPECT_EQ(Tekst(form.StringGrid1, 0, 0), "Event");
    EXPECT_EQ(Tekst(form.StringGrid1, 1, 0), "First connection");
}

TEST(FormInfoOSter, AfterAConnectionTheGridAndSerialNumberComeFromTheModel) {
    viewstest::EnsureApp();
    testsupport::ScopedLang lang({{"1100", "Controller information"}});
    // Builds a real generation-2 model offline through the factory, so scalars 613 and 13 exist
    // and the form's generation check passes.
    TInicjalizatorWersji inicjalizator{FabrykaModeli()};
    std::shared_ptr<TZorv_v2> model = inicjalizator.UtworzModelOffline();
    ASSERT_NE(model, nullptr);
    // Ten values of scalar 613 make one record. The expected cells show 0-2 as the date
    // "24-03-07", 3-5 as the time "09:05:01", and 9,8 then 7,6 as "0403-0201".
    const double record[10] = {24, 3, 7, 9, 5, 1, 1, 2, 3, 4};
    for (unsigned i = 0; i < 10; ++i) model->Skalar(613)->SetValueAt(i, record[i]);
    // The expected label "1234" shows the first two bytes in hex and nothing from the 0xFF or the
    // byte after it.
    const double serial[4] = {0x12, 0x34, 0xFF, 0x56};
    for (unsigned i = 0; i < 4; ++i) model->Skalar(13)->SetValueAt(i, serial[i]);

    TNotifyEventList onConnected;
    // The form is handed the connection event list as its second argument; row 3 stays empty until
    // that list fires and a later Process runs.
    TFormInfoOSter form(nullptr, &onConnected, nullptr);
    form.SetVirtualZorv(model);
    EXPECT_EQ(form.windowTitle().toStdString(), "Controller information");
    EXPECT_EQ(form.LabelNumerSeryjnySter->text().toStdString(), "1234");
    form.Process();
    EXPECT_EQ(Tekst(form.StringGrid1, 3, 1), "") << "nothing before a connection";
    onConnected.Fire(nullptr);
    form.Process();
    EXPECT_EQ(Tekst(form.StringGrid1, 3, 1), "24-03-07");
    EXPECT_EQ(Tekst(form.StringGrid1, 3, 2), "09:05:01");
    EXPECT_EQ(Tekst(form.StringGrid1, 3, 3), "0403-0201");
    // Row kinds decide the colours used when the grid is painted, which the grab below exercises.
    EXPECT_EQ(form.Gui().RodzajWiersza(3), tkOstatniePolaczenie);
    EXPECT_EQ(form.Gui().RodzajWiersza(4), tkZmiana) << "a blank record keeps its kind";
    EXPECT_EQ(Tekst(form.StringGrid1, 4, 1), "");
    // The grid is drawn with the kinds' colours without failing.
    form.resize(440, 407);
    EXPECT_FALSE(form.grab().isNull());
}

// After a tick that found the working times' and the service time's marks clear, the next
// ticks ask none of them until a mark is raised or another model is bound; then the labels
// follow as before.
TEST(FormInfoOSter, QuietTicksAskNothingAndAChangeIsStillShown) {
    viewstest::EnsureApp();
    // Each row names one way the quiet state should end, with the three label texts expected after
    // the next tick.
    const struct {
        const char* name;
        int change;  // 0 the petrol time, 1 the service time, 2 a model bound anew
        const char* share;
        const char* hours;
        const char* serviceHours;
    } rows[] = {{"the petrol time changes", 0, "46[%]", "6", ""},
                {"the service time changes", 1, "30[%]", "5", "3"},
                {"a model is bound anew", 2, "90[%]", "7", "3"}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        testsupport::FakeModel model, other;
        // Values are read at index 0 as the time share and at index 3 as hours; 30 of 30+70 gives
        // "30[%]", and hours 5 gives "5".
        Parametr petrol{{30, 0, 0, 5}}, gas{{70, 0, 0, 0}}, service{{0, 0, 0, 0}};
        Parametr otherPetrol{{90, 0, 0, 7}}, otherGas{{10, 0, 0, 0}}, otherService{{0, 1, 2, 3}};
        model.Put(600, &petrol);
        model.Put(601, &gas);
        model.Put(604, &service);
        other.Put(600, &otherPetrol);
        other.Put(601, &otherGas);
        other.Put(604, &otherService);
        // The second model's marks are raised before it is bound, so its values are read on the
        // tick that follows the bind.
        for (Parametr* p : {&otherPetrol, &otherGas, &otherService}) p->changed = true;
        TFormInfoOSter form(nullptr, nullptr, nullptr);
        // A model not based on generation 2 is refused only after everything was bound.
        const auto bind = [&form](TAVirtualZorv& m) {
            try {
                form.SetVirtualZorv(Wspolny(m));
            } catch (const std::logic_error&) {
            }
        };
        bind(model);
        // The first tick sees a raised mark and reads the values; the second sees every mark
        // clear, which starts the quiet state.
        petrol.changed = true;
        form.Process();
        petrol.changed = false;
        form.Process();
        // pytania counts how often the form asked each parameter, so an unchanged sum proves the
        // ticks asked nothing.
        const auto asked = [&] { return petrol.pytania + gas.pytania + service.pytania; };
        const int before = asked();
        for (int i = 0; i < 3; ++i) form.Process();
        EXPECT_EQ(asked(), before);
        EXPECT_EQ(form.LabelPercentTimeBenz->text().toStdString(), "30[%]");
        EXPECT_EQ(form.LabelBenzynaH->text().toStdString(), "5");

        if (r.change == 0) {
            // After this tick petrol 60 against gas 70 is 60/130, about 46.2 percent, shown as
            // "46[%]", and hours become 6.
            petrol.values = {60, 0, 0, 6};
            petrol.changed = true;
        }
        if (r.change == 1) {
            // Only the service mark is raised: the share and hours stay at 30 and 5, while service
            // index 3 gives "3".
            service.values = {0, 1, 2, 3};
            service.changed = true;
        }
        if (r.change == 2) bind(other);
        form.Process();
        EXPECT_EQ(form.LabelPercentTimeBenz->text().toStdString(), r.share);
        EXPECT_EQ(form.LabelBenzynaH->text().toStdString(), r.hours);
        EXPECT_EQ(form.LabelCzasPrzegladuH->text().toStdString(), r.serviceHours);
    }
}

namespace {

// Each test starts in metric units, and TearDown restores metric so an imperial test does not leak
// into the next one.
class FormUstawCzasTest : public ::testing::Test {
protected:
    void SetUp() override {
        viewstest::EnsureApp();
        TValueUnits::setGuiUserUnitSystemMetric();
        model.Put(601, &gas);
        model.Put(604, &service);
        model.Put(630, &enabled);
        form.SetVirtualZorv(Wspolny(model));
    }
    void TearDown() override { TValueUnits::setGuiUserUnitSystemMetric(); }

    // Returns the hours, minutes and seconds labels in that order, for comparing in one
    // expression.
    std::array<std::string, 3> Wynik() const {
        return {form.LabelH->text().toStdString(), form.LabelM->text().toStdString(), form.LabelS->text().toStdString()};
    }

    // Members are built in declaration order, so the language table and the parameters exist
    // before the form is constructed from them.
    testsupport::ScopedLang lang{{"1202", "Off"}, {"1200", "Service interval"}};
    testsupport::FakeModel model;
    // Gas time at index 0 is in seconds: 3600000 s is 1000 h, which is added to the hours a
    // distance gives.
    Parametr gas{{3600000, 0, 0, 0}}, service{{0, 0, 0, 0}}, enabled{{1}};
    TFormUstawCzas form;
};

}  // namespace

TEST_F(FormUstawCzasTest, MetricListAndUnits) {
    // Eight entries: a first entry taken from language key 1202, then distances up to 100000; the
    // default speed is 50 km per hour.
    ASSERT_EQ(form.ComboBox1->count(), 8);
    EXPECT_EQ(form.ComboBox1->itemText(0).toStdString(), "Off");
    EXPECT_EQ(form.ComboBox1->itemText(7).toStdString(), "100000");
    EXPECT_EQ(form.EditKilometry->text().toStdString(), "50");
    EXPECT_EQ(form.LabelKilometer1->text().toStdString(), "km");
    EXPECT_EQ(form.windowTitle().toStdString(), "Service interval");
}

TEST_F(FormUstawCzasTest, ImperialListAndUnits) {
    TValueUnits::setGuiUserUnitSystemImperial();
    // The unit system is read when a model is bound, so binding again rebuilds the list in miles,
    // with a default speed of 30.
    form.SetVirtualZorv(Wspolny(model));
    ASSERT_EQ(form.ComboBox1->count(), 8);
    EXPECT_EQ(form.ComboBox1->itemText(1).toStdString(), "500");
    EXPECT_EQ(form.ComboBox1->itemText(7).toStdString(), "50000");
    EXPECT_EQ(form.EditKilometry->text().toStdString(), "30");
    EXPECT_EQ(form.LabelKilometer1->text().toStdString(), "miles");
    EXPECT_EQ(form.LabelKilometer2->text().toStdString(), "miles");
}

TEST_F(FormUstawCzasTest, DistanceBecomesServiceTimeAndTheButtonWritesIt) {
    form.show();
    // No distance is chosen yet, so every field shows dashes.
    EXPECT_EQ(Wynik(), (std::array<std::string, 3>{"--- H", "--- M", "--- S"}));
    form.ComboBox1->setCurrentIndex(4);  // 10000
    // 10000 km at 50 km per hour is 200 h; added to the 1000 h on gas, that gives 1200 h.
    EXPECT_EQ(Wynik(), (std::array<std::string, 3>{"1200 H", "0 M", "0 S"}));
    QTest::mouseClick(form.UstawButton, Qt::LeftButton);
    // Service indices 3, 2 and 1 are written in that order, and scalar 630 index 0 is then set to
    // 1 to switch the reminder on.
    EXPECT_EQ(service.zapisy, (std::vector<std::pair<unsigned, double>>{{3, 1200}, {2, 0}, {1, 0}}));
    EXPECT_EQ(enabled.zapisy.back(), (std::pair<unsigned, double>{0, 1.0}));
    EXPECT_FALSE(form.isVisible()) << "closed";
}

TEST_F(FormUstawCzasTest, FirstEntrySwitchesTheReminderOff) {
    form.show();
    form.ComboBox1->setCurrentIndex(4);
    form.hide();
    form.show();  // every showing starts from the first entry
    EXPECT_EQ(form.ComboBox1->currentIndex(), 0);
    QTest::mouseClick(form.UstawButton, Qt::LeftButton);
    // The first entry writes zeros and switches the reminder off through 630 index 0.
    EXPECT_EQ(service.zapisy, (std::vector<std::pair<unsigned, double>>{{3, 0}, {2, 0}, {1, 0}}));
    EXPECT_EQ(enabled.zapisy.back(), (std::pair<unsigned, double>{0, 0.0}));
}

TEST_F(FormUstawCzasTest, TypedFieldsIgnoreLettersAndRecalculate) {
    // Gas time is zero, so the result depends only on the typed distance and speed.
    gas.values[0] = 0;
    form.show();
    form.EditKilometry->clear();
    // Letters are rejected by the field, so "7x" keeps only the 7 and "1q00" becomes "100".
    QTest::keyClicks(form.EditKilometry, "7x");
    EXPECT_EQ(form.EditKilometry->text().toStdString(), "7");
    form.ComboBox1->lineEdit()->clear();
    QTest::keyClicks(form.ComboBox1->lineEdit(), "1q00");
    EXPECT_EQ(form.ComboBox1->currentText().toStdString(), "100");
    // 100 at 7 per hour: 51 428 s.
    EXPECT_EQ(Wynik(), (std::array<std::string, 3>{"14 H", "17 M", "8 S"}));
    // An empty distance per hour leaves the last result.
    form.EditKilometry->clear();
    // Backspace on an empty field runs the recalculation without a valid speed, and the earlier
    // result must survive.
    QTest::keyClick(form.EditKilometry, Qt::Key_Backspace);
    EXPECT_EQ(Wynik(), (std::array<std::string, 3>{"14 H", "17 M", "8 S"}));
}

// The first entry is a word longer than a typed distance may be: it shows whole, reads as the
// entry it is, and typing still keeps to six digits. 10000 km at 50 km per hour adds 200 h to
// the 20 h the controller has worked on gas.
TEST_F(FormUstawCzasTest, ALongFirstEntryShowsWholeAndTypingKeepsToSixDigits) {
    testsupport::ScopedLang polski{{"1202", "Wyłączony"}};
    gas.values[0] = 72000;
    // Binding again after the language and gas change rebuilds the list with the long caption and
    // the new 72000 s.
    form.SetVirtualZorv(Wspolny(model));
    form.show();
    EXPECT_EQ(form.ComboBox1->itemText(0).toStdString(), "Wyłączony");
    EXPECT_EQ(form.ComboBox1->currentText().toStdString(), "Wyłączony") << "the field shows the entry whole";
    QTest::mouseClick(form.UstawButton, Qt::LeftButton);
    EXPECT_EQ(enabled.zapisy.back(), (std::pair<unsigned, double>{0, 0.0})) << "the entry switches the reminder off";

    // Showing the form resets it to the first entry, so entry 4 has to be chosen again.
    form.show();
    form.ComboBox1->setCurrentIndex(4);
    // 72000 s is 20 h, and 10000 km at 50 km per hour adds 200 h, giving 220 h.
    EXPECT_EQ(Wynik(), (std::array<std::string, 3>{"220 H", "0 M", "0 S"}));
    form.ComboBox1->lineEdit()->clear();
    // A seventh digit is refused, even though the first entry is longer than six characters.
    QTest::keyClicks(form.ComboBox1->lineEdit(), "1234567");
    EXPECT_EQ(form.ComboBox1->currentText().toStdString(), "123456");
}

// With the program's own language files the distance row names its unit once, in the unit
// label that follows the user's unit system: the caption names none of its own.
TEST_F(FormUstawCzasTest, TheDistanceRowNamesItsUnitOnce) {
    const struct {
        bool metryczny;
        const char* jednostka;
        const char* inna;
    } uklady[] = {{true, "km", "miles"}, {false, "miles", "km"}};
    // Counts whole-word matches, so a unit name inside a longer word is not counted.
    const auto ile = [](const QString& tekst, const char* slowo) {
        return tekst.count(QRegularExpression(QString("\\b%1\\b").arg(slowo)));
    };
    // Every language file is checked under both unit systems: four cases in all.
    for (const char* plik : {"English.lng", "Polish.lng"})
        for (const auto& u : uklady) {
            SCOPED_TRACE(std::string(plik) + ", " + u.jednostka);
            if (u.metryczny)
                TValueUnits::setGuiUserUnitSystemMetric();
            else
                TValueUnits::setGuiUserUnitSystemImperial();
            TFormUstawCzas okno;
            // The language file is set before binding, since binding is where the captions are
            // written.
            okno.LangTranslator.SetLanguageFileName(std::string(ZORV_LANG_DIR) + "/" + plik);
            okno.SetVirtualZorv(Wspolny(model));
            auto* siatka = qobject_cast<QGridLayout*>(okno.layout());
            ASSERT_NE(siatka, nullptr);
            // The distance row's caption sits in cell (0,0) of the form's grid layout.
            auto* podpis = qobject_cast<QLabel*>(siatka->itemAtPosition(0, 0)->widget());
            ASSERT_NE(podpis, nullptr);
            EXPECT_FALSE(podpis->text().contains("Err")) << podpis->text().toStdString();
            // The caption and the unit label together must name the current unit exactly once and
            // never name the other unit.
            const QString wiersz = podpis->text() + " " + okno.LabelKilometer1->text();
            EXPECT_EQ(ile(wiersz, u.jednostka), 1) << wiersz.toStdString();
            EXPECT_EQ(ile(wiersz, u.inna), 0) << wiersz.toStdString();
        }
}
