// A window's showing by the program runs its steps (the first page and map tab, a new read of
// the codes or of the freeze frame, the first distance, the port search's empty port name); the
// system's restore of a minimised window from the taskbar runs none of them, so the window is as
// its user left it.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "FakeAplikacja.h"
#include "generations/v4/Zorv_v4.h"
#include "shell/qt/FormAutoSearch.h"
#include "shell/qt/FormMain.h"
#include "support/FakeModel.h"
#include "support/PrzywrocenieOkna.h"
#include "support/ScopedLang.h"
#include "views/qt/FormBledyOBD.h"
#include "views/qt/FormRamkaZamrozona.h"
#include "views/qt/FormUstawCzas.h"
#include "views/qt/TabelaOBD.h"

namespace {

// Counts the events of one widget that a test picks.
class Licznik : public QObject {
public:
    Licznik(QWidget* widget, std::function<bool(QWidget&, const QEvent&)> liczy)
        : widget_(widget), liczy_(std::move(liczy)) {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject* obiekt, QEvent* event) override {
        if (obiekt == widget_ && liczy_(*widget_, *event)) ++ile;
        return false;
    }
    int ile = 0;

private:
    QWidget* widget_;
    std::function<bool(QWidget&, const QEvent&)> liczy_;
};

// One of the windows: what its user changes after it was shown, what it shows, and how many
// reads it started (windows that read nothing start none).
struct Okno {
    virtual ~Okno() = default;
    virtual QWidget& Widget() = 0;
    virtual void Uzytkownik() = 0;
    virtual QString Stan() = 0;
    virtual int Odczyty() { return 0; }
};

struct OknoGlowne : Okno {
    OknoGlowne() { form.PrzebudujZakladkiMapy({true, true, true}); }
    QWidget& Widget() override { return form; }
    // The technician looks at the temperature correction on the map page.
    void Uzytkownik() override {
        form.PrzelaczStrone(form.TabMapa);
        form.TabControlMapy->setCurrentIndex(2);
    }
    QString Stan() override {
        return QString("page %1, map tab %2")
            .arg(form.PageControl1->currentIndex())
            .arg(form.TabControlMapy->currentIndex());
    }
    FakeAplikacja app;
    TFormMain form{app, nullptr, "/nonexistent/"};
};

// A generation-4 model without a port: the window's reads start, and end when the test says.
std::shared_ptr<TZorv_v4> ModelV4() {
    auto model = std::make_shared<TZorv_v4>(nullptr, "");
    model->InitializeOnce(nullptr);
    return model;
}

struct OknoKodowOBD : Okno {
    OknoKodowOBD() { okno.SetVirtualZorv(model); }
    QWidget& Widget() override { return okno; }
    // The read ends and the technician reads a code.
    void Uzytkownik() override {
        okno.PokazBledyZarejestrowane();
        okno.PokazBledyOczekujace();
        UstawKomorke(okno.StringGridBledyZarejestrowane, 0, 1, "P0133");
    }
    QString Stan() override {
        const QTableWidgetItem* kod = okno.StringGridBledyZarejestrowane->item(0, 1);
        return QString("%1, code %2")
            .arg(okno.ButtonRefresh->isEnabled() ? "idle" : "reading")
            .arg(kod ? kod->text() : QString("none"));
    }
    // A read disables the refresh button until it ends.
    int Odczyty() override { return wylaczenia.ile; }
    std::shared_ptr<TZorv_v4> model = ModelV4();
    TFormBledyOBD okno{nullptr};
    Licznik wylaczenia{okno.ButtonRefresh,
                       [](QWidget& w, const QEvent& e) { return e.type() == QEvent::EnabledChange && !w.isEnabled(); }};
};

struct OknoRamki : Okno {
    OknoRamki() { okno.SetVirtualZorv(model); }
    QWidget& Widget() override { return okno; }
    // The read ends without a frame: the question mark stands in the grid.
    void Uzytkownik() override { okno.PokazRamke(); }
    QString Stan() override {
        return QString("%1, question mark %2")
            .arg(okno.TimerAnimate.GetEnabled() ? "reading" : "idle")
            .arg(okno.ZnakZapytania->isHidden() ? "hidden" : "shown");
    }
    // A read shows the magnifier, which the end of the last one hid.
    int Odczyty() override { return lupy.ile; }
    std::shared_ptr<TZorv_v4> model = ModelV4();
    TFormRamkaZamrozona okno;
    Licznik lupy{okno.ImageLupka,
                 [](QWidget&, const QEvent& e) { return e.type() == QEvent::Show && !e.spontaneous(); }};
};

struct OknoPrzegladu : Okno {
    OknoPrzegladu() {
        model.Put(601, &gaz);
        model.Put(604, &przeglad);
        model.Put(630, &wlaczony);
        okno.SetVirtualZorv(std::shared_ptr<TAVirtualZorv>(&model, [](TAVirtualZorv*) {}));
    }
    QWidget& Widget() override { return okno; }
    // The technician picks 10000 km.
    void Uzytkownik() override { okno.ComboBox1->setCurrentIndex(4); }
    QString Stan() override { return okno.ComboBox1->currentText() + ", " + okno.LabelH->text(); }
    testsupport::FakeModel model;
    testsupport::FakeScalar gaz{3600000, 4}, przeglad{0, 4}, wlaczony{1, 4};
    TFormUstawCzas okno;
};

struct OknoWyszukiwania : Okno {
    OknoWyszukiwania() {
        okno.UstawOknoGlowne(&glowne);
        okno.SetVirtualZorv(std::make_shared<testsupport::FakeModel>());
    }
    QWidget& Widget() override { return okno; }
    // The search moves on to a port.
    void Uzytkownik() override {
        app.searching = true;
        app.portName = "/dev/ttyUSB1";
        app.searchPortChanged(nullptr);
    }
    QString Stan() override {
        return QString("port '%1', animation %2, main window %3")
            .arg(okno.LabelPortName->text())
            .arg(okno.TimerAnimate.isActive() ? "on" : "off")
            .arg(glowne.isEnabled() ? "on" : "off");
    }
    FakeAplikacja app;
    QWidget glowne;
    TFormAutoSearch okno{app};
};

}  // namespace

class PokazanieOknaTest : public QObject {
    Q_OBJECT
private slots:
    void ARestoreKeepsWhatTheWindowShowsAndAShowingRunsItsStepsOnce() {
        testsupport::ScopedLang lang({{"1202", "Off"}});
        struct Row {
            const char* name;
            std::function<std::unique_ptr<Okno>()> make;
            QString shown;  // what a showing leaves on screen
            int readsPerShowing;
        } rows[] = {
            {"main window: first page, first map tab", [] { return std::make_unique<OknoGlowne>(); },
             "page 0, map tab 0", 0},
            {"OBD codes: a new read", [] { return std::make_unique<OknoKodowOBD>(); }, "reading, code none", 1},
            {"freeze frame: a new read", [] { return std::make_unique<OknoRamki>(); }, "reading, question mark hidden",
             1},
            {"service interval: the first distance", [] { return std::make_unique<OknoPrzegladu>(); }, "Off, --- H", 0},
            {"port search: no port yet", [] { return std::make_unique<OknoWyszukiwania>(); },
             "port '', animation on, main window off", 0},
        };
        for (const Row& row : rows) {
            const std::unique_ptr<Okno> okno = row.make();
            QWidget& w = okno->Widget();
            Licznik pokazaniaSystemu(
                &w, [](QWidget&, const QEvent& e) { return e.type() == QEvent::Show && e.spontaneous(); });

            w.show();
            QVERIFY2(okno->Stan() == row.shown, qPrintable(QString(row.name) + ": " + okno->Stan()));
            QVERIFY2(okno->Odczyty() == row.readsPerShowing, row.name);

            okno->Uzytkownik();
            const QString stanUzytkownika = okno->Stan();
            QVERIFY2(stanUzytkownika != row.shown, row.name);
            testsupport::MinimalizujIPrzywroc(w);
            QVERIFY2(pokazaniaSystemu.ile > 0, row.name);
            QVERIFY2(okno->Stan() == stanUzytkownika, qPrintable(QString(row.name) + ": " + okno->Stan()));
            QVERIFY2(okno->Odczyty() == row.readsPerShowing, row.name);

            w.hide();
            w.show();
            QVERIFY2(okno->Stan() == row.shown, qPrintable(QString(row.name) + ": " + okno->Stan()));
            QVERIFY2(okno->Odczyty() == 2 * row.readsPerShowing, row.name);
            w.hide();
        }
    }
};

QTEST_MAIN(PokazanieOknaTest)
#include "PokazanieOknaTest.moc"
