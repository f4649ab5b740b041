// Every kind of field that takes a typed number reads a point, a comma and the keypad's decimal
// key (a point, or a comma under some layouts) as the program's separator: a bound spin edit,
// a threshold of the gas-level LED dialog and a header of the RPM-correction grid. The grid's
// cells take numbers only by pasting, which reads both (SiatkaKorekcjiObrotowTest).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/qt/LiczbyProgramu.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvRXSpinEdit.h"
#include "core/FormatFloat.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "maps/EditableMap.h"
#include "maps/qt/FrameKorekcjaOdObrotow.h"
#include "platform/Clock.h"
#include "recognition/FabrykaModeli.h"
#include "recognition/InicjalizatorWersji.h"
#include "support/FakeModel.h"
#include "views/qt/FormUstawienieLED.h"
#include "KorekcjaTestSupport.h"

namespace {

using korekcja_test::EnsureApp;
using korekcja_test::Parametr;

// One field ready for typing: shown, focused, its text selected; then what it shows and what
// it wrote once the typing is confirmed.
class Pole {
public:
    virtual ~Pole() = default;
    virtual QWidget* Przygotuj() = 0;
    virtual std::string Tekst() const = 0;
    virtual double Zatwierdz() = 0;
};

// As the parameters page makes it: its decimals, a range, bound to a parameter.
class PoleParametru : public Pole {
public:
    explicit PoleParametru(int dziesietne) {
        parametr.units.setUnitSystem(TValueUnits::usNoUnit);
        model.Put(10, &parametr);
        edit = new TQOZorvRXSpinEdit(&forma);
        edit->setDecimals(dziesietne);
        edit->SetMinValue(0);
        edit->SetMaxValue(100);
        edit->SetVirtualZorvSource(&zrodlo);
        edit->SetParameterNumber(10);
        zrodlo.SetVirtualZorv(&model);
        zrodlo.Initialize();
        zrodlo.Process();
    }
    QWidget* Przygotuj() override {
        forma.show();
        edit->setFocus();
        edit->selectAll();
        return edit;
    }
    std::string Tekst() const override { return edit->text().toStdString(); }
    double Zatwierdz() override {
        QTest::keyClick(edit, Qt::Key_Return);
        return parametr.values[0];
    }

private:
    Parametr parametr{1, 0, 100, 1};
    testsupport::FakeModel model;
    QWidget forma;
    TQOVirtualZorvSource zrodlo{&forma};
    TQOZorvRXSpinEdit* edit;
};

// The LED dialog writes a threshold on every key release.
class PoleProgu : public Pole {
public:
    PoleProgu() {
        for (int i = 0; i < 4; ++i) model.Put(150 + i, &progi[i]);
        model.Put(1091, &szybki);
        forma.SetVirtualZorv(std::shared_ptr<TAVirtualZorv>(&model, [](TAVirtualZorv*) {}));
    }
    QWidget* Przygotuj() override {
        forma.show();
        QLineEdit* e = forma.MaskEdit[1];
        e->setFocus();
        e->selectAll();
        return e;
    }
    std::string Tekst() const override { return forma.MaskEdit[1]->displayText().toStdString(); }
    double Zatwierdz() override { return progi[1].values[0]; }

private:
    Parametr progi[4] = {Parametr(1, 1.0), Parametr(1, 2.0), Parametr(1, 3.0), Parametr(1, 4.0)};
    Parametr szybki{1, 0};
    testsupport::FakeModel model;
    TFormUstawienieLED forma;
};

// A time header of the grid on a generation-8 controller, whose breakpoint goes to table 705.
class PoleNaglowka : public Pole {
public:
    PoleNaglowka() {
        TInicjalizatorWersji inicjalizator{FabrykaModeli()};
        TInfoOFirmware id;
        id.MajorFirmwareVersion = 8;
        model = inicjalizator.UtworzModel(id, nullptr, true);
        logika = dynamic_cast<TKontrolerZorv_v4*>(model->GetKontroler());
        // Breakpoint 1 lies between 0 and 13.5: every value typed below stays unclamped.
        std::vector<double> czasy{0, 1};
        for (int k = 2; k < 26; ++k) czasy.push_back(13.5 + 0.5 * (k - 2));
        logika->UstawPunktyMapyKorekcjiWtr(czasy);
        mapa.SetResolutionX(0, 25, 26);
        mapa.SetResolutionZ(0, 6000, 13);
        mapa.SetResolutionY(-50, 50);
        for (int i = 0; i < 338; ++i) {
            TEditableMapPoint* p = mapa.CreatePoint();
            p->SetX(i % 26);
            p->SetZ(i / 26);
        }
        ramka = std::make_unique<TFrameKorekcjaOdObrotow>(nullptr, [this] { return &mapa; });
        ramka->resize(1000, 420);
        ramka->SetVirtualZorv(model);
        model->Process();
        ramka->Process();
    }
    ~PoleNaglowka() override { ramka.reset(); }
    QWidget* Przygotuj() override {
        ramka->show();
        QTest::mouseClick(ramka->StringGrid->viewport(), Qt::LeftButton, Qt::NoModifier,
                          ramka->StringGrid->ProstokatKomorki(2, 0).center());
        return Edytor();
    }
    std::string Tekst() const override { return Edytor()->text().toStdString(); }
    double Zatwierdz() override {
        QTest::keyClick(Edytor(), Qt::Key_Return);
        return logika->PobierzPunktyMapyKorekcjiWtr()[1];
    }

private:
    QLineEdit* Edytor() const { return ramka->Gui().EdytorNaglowka(); }

    platform::ManualClock clock{1000};
    std::shared_ptr<TZorv_v2> model;
    TKontrolerZorv_v4* logika = nullptr;
    TEditableMap_v2 mapa;
    std::unique_ptr<TFrameKorekcjaOdObrotow> ramka;
};

// A key as typed: its code, the text it brings, from the keypad or not.
struct Klawisz {
    Qt::Key kod;
    char znak;
    bool klawiatura;
};

void Wpisz(QWidget* pole, const std::vector<Klawisz>& klawisze) {
    for (const Klawisz& k : klawisze) {
        const Qt::KeyboardModifiers m = k.klawiatura ? Qt::KeypadModifier : Qt::NoModifier;
        const QString tekst(QLatin1Char(k.znak));
        QKeyEvent wcisniety(QEvent::KeyPress, k.kod, m, tekst);
        QApplication::sendEvent(pole, &wcisniety);
        QKeyEvent puszczony(QEvent::KeyRelease, k.kod, m, tekst);
        QApplication::sendEvent(pole, &puszczony);
    }
}

// Keys of the main block, then of the keypad.
Klawisz G(char z) { return {z == '.' ? Qt::Key_Period : z == ',' ? Qt::Key_Comma : Qt::Key(z), z, false}; }
Klawisz N(char z) { return {z == '.' ? Qt::Key_Period : z == ',' ? Qt::Key_Comma : Qt::Key(z), z, true}; }

TEST(PolaLiczbowe, APointACommaAndTheKeypadsDecimalKeyAreTheProgramsSeparator) {
    EnsureApp();
    const QLocale przedtem;
    const char separatorPrzedtem = DecimalSeparator();
    UstawLiczbyProgramu();
    // What a field shows before the typing is confirmed (a mask keeps its blanks) and the
    // value it then gives.
    struct Wynik {
        std::string pokazane;
        double wartosc;
    };
    struct Rodzaj {
        const char* nazwa;
        std::function<std::unique_ptr<Pole>()> utworz;
        Wynik dla45, dla05;  // for 4.5 and for .5
    } rodzaje[] = {
        {"bound spin edit", [] { return std::make_unique<PoleParametru>(1); }, {"4,5", 4.5}, {",5", 0.5}},
        // A whole number keeps what came before the separator; with nothing before it, the value
        // the edit showed when its window was shown: the parameter's 1.
        {"bound whole-number spin edit", [] { return std::make_unique<PoleParametru>(0); }, {"4,", 4}, {",", 1}},
        {"LED threshold", [] { return std::make_unique<PoleProgu>(); }, {"4,5 ", 4.5}, {" ,5 ", 0.5}},
        {"RPM grid time header", [] { return std::make_unique<PoleNaglowka>(); }, {"4,5", 4.5}, {",5", 0.5}},
    };
    struct Wiersz {
        const char* nazwa;
        std::vector<Klawisz> klawisze;
        bool czteryIPol;  // else .5
    } wiersze[] = {
        {"4.5 typed", {G('4'), G('.'), G('5')}, true},
        {"4,5 typed", {G('4'), G(','), G('5')}, true},
        {"4.5 on the keypad", {N('4'), N('.'), N('5')}, true},
        {"4,5 on a keypad that writes a comma", {N('4'), N(','), N('5')}, true},
        {".5 typed", {G('.'), G('5')}, false},
        {".5 on the keypad", {N('.'), N('5')}, false},
    };
    for (const Rodzaj& r : rodzaje)
        for (const Wiersz& w : wiersze) {
            const std::string nazwa = std::string(r.nazwa) + ": " + w.nazwa;
            const Wynik& wynik = w.czteryIPol ? r.dla45 : r.dla05;
            std::unique_ptr<Pole> pole = r.utworz();
            Wpisz(pole->Przygotuj(), w.klawisze);
            EXPECT_EQ(pole->Tekst(), wynik.pokazane) << nazwa;
            EXPECT_DOUBLE_EQ(pole->Zatwierdz(), wynik.wartosc) << nazwa;
        }
    QLocale::setDefault(przedtem);
    SetDecimalSeparator(separatorPrzedtem);
}

}  // namespace
