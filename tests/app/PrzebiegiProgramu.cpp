// The program as main() runs it, in a child process of the test: "--przebieg NAME [program
// options]" runs ProgramGlowny with the run NAME hooked in; the run's checks print "FAIL: ..."
// and make the child end with kKodNieudanychSprawdzen. Without "--przebieg" the tests run.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "PakietyTestowe.h"
#include "PrzebiegiProgramu.h"
#include "app/StartProgramu.h"
#include "calibration/qt/AplikacjaKalibracjiZorv.h"
#include "calibration/qt/FormAutoAdaptacja.h"
#include "calibration/qt/FormMsgBoxMapaNieZebrana.h"
#include "calibration/qt/FormMsgBoxWyborOpcjiQIVPoAutoKalibracji.h"
#include "calibration/qt/FrameAutoKalibracja.h"
#include "calibration/qt/LegendaWykresu.h"
#include "chart/Chart.h"
#include "chart/Series.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "generations/v2/Zorv_v2.h"
#include "maps/qt/3DViewChanger.h"
#include "maps/qt/FrameKorekcjaOdObrotow.h"
#include "maps/qt/FrameWykresMap.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/ProgramVersion.h"
#include "platform/qt/LogindPowerService.h"
#include "platform/qt/QtMessageBoxPresenter.h"
#include "scope/GuiOscyloskop.h"
#include "scope/qt/FormOscyloskopSearch.h"
#include "scope/qt/FrameOscyloskop.h"
#include "scope/qt/FrameRejestrator.h"
#include "shell/KontrolerAplikacji.h"
#include "shell/qt/AplikacjaKontrolera.h"
#include "shell/qt/DialogiWtrysku.h"
#include "shell/qt/FormAutoSearch.h"
#include "shell/qt/FormMain.h"
#include "shell/qt/FormOpcjeProgramu.h"
#include "shell/qt/FormaZakladkiParametrow.h"
#include "shell/qt/KontrolerAplikacjiMarkiQO.h"
#include "shell/qt/MyHintWindow.h"
#include "shell/qt/OknoAktualizacjiSterownika.h"
#include "simulator/PtyController.h"
#include "simulator/PtyPumpThread.h"
#include "simulator/SimulatedControllerV2.h"
#include "support/PlikiOscyloskopu.h"
#include "support/RecordingDialog.h"
#include "support/SciezkiNiePlikow.h"
#include "support/SymulowanyRejestrator.h"
#include "support/TempDir.h"
#include "update/GuiAktualizacjaAdapteraOBD.h"
#include "update/GuiAktualizacjaRejestratora.h"
#include "update/qt/FormAktualizacjaAdapteraOBD.h"
#include "update/qt/FormAktualizacjaRejestratora.h"
#include "update/qt/FormAktualizacjaSter.h"
#include "update/sterownik/GuiAktualizacjaSter.h"
#include "views/AGuiOscyloskop.h"
#include "views/qt/FormBledyOBD.h"
#include "views/qt/FormInfoOSter.h"
#include "views/qt/FormUstawCzas.h"
#include "views/qt/FormUstawienieLED.h"
#include "views/qt/FrameTabParametry.h"
#include "views/qt/FrameWskazniki.h"
#include "views/qt/FrameWskaznikiCzasuWtr.h"
#include "views/qt/GuiWskazniki.h"
#include "views/qt/NiceGauge.h"

namespace {

std::vector<std::string> gBledy;

void Sprawdz(bool warunek, const std::string& opis) {
    if (!warunek) gBledy.push_back(opis);
}

// What a modal window is open now, if any: the window system's close of the main window would
// be refused while one is.
std::string OknoModalne() {
    QWindow* modalne = QGuiApplication::modalWindow();
    if (!modalne) return {};
    std::string opis = modalne->title().toStdString() + " (" + modalne->metaObject()->className();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == modalne) opis += ", " + std::string(w->metaObject()->className());
    return opis + (modalne->isVisible() ? ", visible)" : ", hidden)");
}

// Closes the main window as the window system does: a close event to its window, which no
// modal window may block.
void ZamknijOkno(TProgram& p) {
    QTimer::singleShot(0, p.formMain.get(), [okno = p.formMain.get()] {
        const std::string modalne = OknoModalne();
        Sprawdz(modalne.empty(), "no modal window blocks the close: " + modalne);
        if (QWindow* w = okno->windowHandle()) QCoreApplication::postEvent(w, new QCloseEvent);
    });
}

// Whatever modal window opens (a message box, the about box) is closed again, as a user would.
void ZamykajModalne(QObject* wlasciciel) {
    auto* timer = new QTimer(wlasciciel);
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QWidget* modalne = QApplication::activeModalWidget()) modalne->close();
    });
    timer->start(20);
}

// The message boxes are kept instead of shown; the run prints them at its end.
struct Komunikaty {
    std::shared_ptr<testsupport::RecordingPresenter> zapis = std::make_shared<testsupport::RecordingPresenter>();
    void Podlacz() { GetDialogBox()->SetPresenter(zapis); }
    bool Pokazano(const std::string& poczatek) const {
        for (const auto& m : zapis->shown)
            if (m.text.rfind(poczatek, 0) == 0) return true;
        return false;
    }
    std::string Wszystkie() const {
        std::string t;
        for (const auto& m : zapis->shown) t += "[" + m.text + "] ";
        return t;
    }
};

std::shared_ptr<Komunikaty> gKomunikaty;

QAction* AkcjaJezyka(TFormMain& okno, const QString& podpis) {
    for (QAction* a : okno.MainMenuJezyk->actions())
        if (a->text().remove('&') == podpis) return a;
    return nullptr;
}

QString TekstPrzyciskuTak() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

bool SaTlumaczeniaQt(const char* jezyk) {
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_" + jezyk + ".qm");
}

T3DViewChanger* ZmieniaczWidoku(TProgram& p) {
    TAFormaZorv* wykres = p.marka->Forma(EForma::FrameWykresMap);
    auto* frame = wykres ? dynamic_cast<TFrameWykresMap*>(wykres->Okno()) : nullptr;
    return frame ? frame->Gui().ZmieniaczWidoku3D.get() : nullptr;
}

chart::TColor TloMotywu(const char* zasob) {
    chart::TChart wzor;
    std::istringstream in{std::string(ZasobMotywuWykresu(zasob))};
    wzor.LoadTheme(in);
    return wzor.Look().backColor;
}

// ---- The runs.

void Zamknij(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        Sprawdz(p.formMain->isVisible(), "the main window is shown after the start");
        ZamknijOkno(p);
    };
}

// Every page once, every window of the forms table and of the menus once, then the close.
void Wszystko(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        ZamykajModalne(p.formMain.get());
        QTimer::singleShot(0, p.formMain.get(), [&p] {
            TFormMain& okno = *p.formMain;
            for (int i = 0; i < okno.PageControl1->count(); ++i) {
                okno.PageControl1->setCurrentIndex(i);
                QApplication::processEvents();
            }
            for (std::size_t i = 0; i < kLiczbaForm; ++i)
                if (TAFormaZorv* forma = p.marka->Forma(static_cast<EForma>(i)))
                    if (QWidget* w = forma->Okno(); w && w->isWindow() && w != &okno) {
                        w->show();
                        QApplication::processEvents();
                        w->hide();
                    }
            okno.OtworzAdres = [](const QUrl&) { return true; };
            for (QAction* a :
                 {okno.MainMenuProgramie, okno.MainMenuOpcje, okno.MainMenuDokumentacja,
                  okno.MainMenuInformacjaosterowniku, okno.MainMenuAktualizacjaZorv,
                  okno.MainMenuAktualizacjaAdapteraOBD, okno.MainMenuAutopowiadamianie, okno.MainMenuParametry,
                  okno.MainMenuAutoKalibracja, okno.MainMenuBledy, okno.MainMenuMapa, okno.MainMenuRejestrator}) {
                a->trigger();
                QApplication::processEvents();
            }
            okno.ButtonAutoAdaptacja->click();
            okno.ButtonInfo->click();
            for (const QString jezyk : {"Polski", "English"})
                if (QAction* a = AkcjaJezyka(okno, jezyk)) a->trigger();
            ZamknijOkno(p);
        });
    };
}

// When the main window was asked to close, for the runs that check how soon the program ends.
std::optional<std::chrono::steady_clock::time_point> gZamkniecieOd;
// Generous: the close under the sanitizers takes well under a second.
constexpr std::chrono::seconds kNajdluzszeZamkniecie{10};

// Every window that can stay open beside the main window (the modeless ones: the ownerless
// auto-adaptation window among them) is opened and left open; only the main window is closed,
// and that ends the program. A modeless window that holds the main window while it asks (the
// map notice, the adaptation choice, the port search window) keeps the window system's close
// from it, so it is closed again before.
void OknaOtwarte(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        QTimer::singleShot(0, p.formMain.get(), [&p] {
            TFormMain& okno = *p.formMain;
            auto otworz = [&](QWidget* w) {
                if (!w || !w->isWindow() || w == &okno || w->isModal() || w->windowModality() != Qt::NonModal) return;
                w->show();
                if (!okno.isEnabled()) w->close();
            };
            for (std::size_t i = 0; i < kLiczbaForm; ++i)
                if (TAFormaZorv* forma = p.marka->Forma(static_cast<EForma>(i))) otworz(forma->Okno());
            otworz(static_cast<QDialog*>(p.autoSearch.get()));
            okno.MainMenuOpcje->trigger();
            QApplication::processEvents();
            // Some windows close again by themselves offline; those still open stay open.
            bool adaptacja = false;
            std::string otwarte;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &okno && w->isVisible()) {
                    adaptacja = adaptacja || dynamic_cast<TFormAutoAdaptacja*>(w) != nullptr;
                    otwarte += std::string(" ") + w->metaObject()->className();
                }
            Sprawdz(adaptacja, "the auto-adaptation window is open at the close; open:" + otwarte);
            gZamkniecieOd = std::chrono::steady_clock::now();
            ZamknijOkno(p);
        });
    };
}

// A window the program shows between its main window's close and the end (a notice of the
// auto-adaptation refresh) does not keep it running.
void OknoPoZamknieciu(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        TAFormaZorv* forma = p.marka->Forma(EForma::MsgBoxMapaNieZebrana);
        auto* notka = forma ? dynamic_cast<TFormMsgBoxMapaNieZebrana*>(forma->Okno()) : nullptr;
        Sprawdz(notka != nullptr, "the program has the map notice");
        // Queued: it comes after Qt has asked itself to quit, as a refresh's timer would.
        QObject::connect(
            qApp, &QGuiApplication::lastWindowClosed, qApp,
            [notka] {
                if (notka) notka->PokazTekst("after the close");
            },
            Qt::QueuedConnection);
        gZamkniecieOd = std::chrono::steady_clock::now();
        ZamknijOkno(p);
    };
}

// Offline, with a tick of the process timer coming before the main window shows (the timer is
// due while the settings load, on a slow start): the Auto-adaptation button still shows the
// adaptation's state, blue for off, once the window is up.
void KolorAdaptacjiNaStarcie(TStartProgramu& start) {
    auto przedPokazaniem = std::make_shared<bool>(false);
    start.przedStartem = [przedPokazaniem](TProgram& p) {
        QTimer::singleShot(0, p.formMain.get(), [&p, przedPokazaniem] {
            *przedPokazaniem = !p.formMain->isVisible();
            p.aplikacja->Process();
        });
    };
    start.poStarcie = [przedPokazaniem](TProgram& p) {
        QTimer::singleShot(300, p.formMain.get(), [&p, przedPokazaniem] {
            Sprawdz(*przedPokazaniem, "a tick came before the main window showed");
            QPushButton* przycisk = p.formMain->ButtonAutoAdaptacja;
            Sprawdz(!przycisk->isHidden(), "the offline model shows the Auto-adaptation button");
            const QColor kolor = przycisk->palette().color(QPalette::ButtonText);
            Sprawdz(kolor == QColor(0, 0, 255),
                    "the Auto-adaptation caption is blue (adaptation off), not " + kolor.name().toStdString());
            ZamknijOkno(p);
        });
    };
}

// ---- A close, or an exception's end, at a chosen point of the start. The ini asks for the
// automatic search at the start.

// The window system's close of the main window as Qt gets it from a window manager (Alt+F4, the
// title bar's button), refused by Qt itself while a modal window holds the main window. Handed
// over now; true when the window took it and is gone (Qt's own answer says true for a close it
// refused under a modal window).
bool ZamkniecieZSystemu(TProgram& p) {
    QWindow* okno = p.formMain->windowHandle();
    if (okno) QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(okno);
    return !p.formMain->isVisible();
}

// An event filter made of a function; it goes with its parent.
class FiltrZdarzen : public QObject {
public:
    FiltrZdarzen(QObject* rodzic, std::function<bool(QObject*, QEvent*)> filtr)
        : QObject(rodzic), filtr_(std::move(filtr)) {}

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override { return filtr_(obiekt, zdarzenie); }

private:
    std::function<bool(QObject*, QEvent*)> filtr_;
};

// Checks made once the program has ended, for the runs whose program must not reach its loop.
std::function<void()> gPoKoncu;

// A start that went on into its event loop after it was asked to end: the fault is noted and the
// loop ended, rather than left to the harness's cut-off.
void NieDoPetli(TStartProgramu& start) {
    start.poStarcie = [](TProgram&) {
        Sprawdz(false, "the program went on into its event loop after it was asked to end");
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(kKodNieudanychSprawdzen); });
    };
}

// The search of the start finds no serial device: the machine's own are never tried.
void BezPortowMaszyny(TStartProgramu& start) {
    static const testsupport::TempDir puste;
    std::filesystem::create_directories(puste.File("sys/class/tty"));
    start.urzadzeniaSzeregowe = platform::SerialRoots{puste.File("sys"), puste.File("dev"), puste.File("by-id")};
}

// What the start did: the main window shown, the connection or search begun.
struct PrzebiegStartu {
    bool oknoPokazane = false;
    int polaczen = 0;
    void Polaczenie() { ++polaczen; }
};

void SledzStart(TProgram& p, const std::shared_ptr<PrzebiegStartu>& przebieg, std::function<void()> poPokazaniu = {}) {
    auto* filtr = new FiltrZdarzen(p.formMain.get(), [przebieg, poPokazaniu](QObject*, QEvent* e) {
        if (e->type() == QEvent::Show && !przebieg->oknoPokazane) {
            przebieg->oknoPokazane = true;
            if (poPokazaniu) poPokazaniu();
        }
        return false;
    });
    p.formMain->installEventFilter(filtr);
    p.aplikacja->OnConnecting.Add(przebieg.get(), &PrzebiegStartu::Polaczenie);
}

// Closed as it shows, before the search of the start holds it: the program ends with 0, without
// the search, its window or its box, and without entering its loop.
void ZamknijPrzyPokazaniu(TStartProgramu& start) {
    BezPortowMaszyny(start);
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    auto przebieg = std::make_shared<PrzebiegStartu>();
    start.przedStartem = [komunikaty, przebieg](TProgram& p) {
        komunikaty->Podlacz();
        SledzStart(p, przebieg, [&p] {
            // Queued as the window manager's message is: taken at the start's next turn of events.
            QWindowSystemInterface::handleCloseEvent(p.formMain->windowHandle());
        });
    };
    NieDoPetli(start);
    gPoKoncu = [komunikaty, przebieg] {
        Sprawdz(przebieg->oknoPokazane, "the main window showed");
        Sprawdz(przebieg->polaczen == 0, "no search started after the close");
        Sprawdz(komunikaty->zapis->shown.empty(), "no message after the close: " + komunikaty->Wszystkie());
    };
}

// Closed as the search of the start begins: its window holds the main window and the close is
// refused; the search still ends with its message, and the program runs on until a close after
// the start ends it with 0.
void ZamknijGdySzukanieRusza(TStartProgramu& start) {
    BezPortowMaszyny(start);
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    struct Szukanie {
        TProgram* p = nullptr;
        int odmow = 0;
        void Ruszylo() {
            if (!ZamkniecieZSystemu(*p)) ++odmow;
        }
    };
    auto szukanie = std::make_shared<Szukanie>();
    start.przedStartem = [komunikaty, szukanie](TProgram& p) {
        komunikaty->Podlacz();
        szukanie->p = &p;
        // After the search window's own handler: it is up by now.
        p.aplikacja->OnSearchStarted.Add(szukanie.get(), &Szukanie::Ruszylo);
    };
    start.poStarcie = [komunikaty, szukanie](TProgram& p) {
        Sprawdz(szukanie->odmow == 1, "the close as the search began was refused");
        Sprawdz(komunikaty->Pokazano(_LANG("801")), "the search ended with its message: " + komunikaty->Wszystkie());
        Sprawdz(p.formMain->isVisible() && p.formMain->isEnabled(), "the main window is up and takes input");
        ZamknijOkno(p);
    };
}

// Closed while the search's "No connection" box is up: the box holds the main window and the
// close is refused; answered, the program runs on until a close after the start ends it with 0.
void ZamknijPodKomunikatem(TStartProgramu& start) {
    BezPortowMaszyny(start);
    auto odmowy = std::make_shared<int>(0);
    auto pytan = std::make_shared<int>(0);
    start.przedStartem = [odmowy, pytan](TProgram& p) {
        auto* filtr = new FiltrZdarzen(qApp, [&p, odmowy, pytan](QObject* o, QEvent* e) {
            auto* box = qobject_cast<QMessageBox*>(o);
            if (e->type() != QEvent::Show || !box || box->text().toStdString() != _LANG("801")) return false;
            ++*pytan;
            QTimer::singleShot(0, box, [&p, box, odmowy] {
                if (!ZamkniecieZSystemu(p)) ++*odmowy;
                box->buttons().front()->click();
            });
            return false;
        });
        qApp->installEventFilter(filtr);
    };
    start.poStarcie = [odmowy, pytan](TProgram& p) {
        Sprawdz(*pytan == 1, "the search of the start ended with its box");
        Sprawdz(*odmowy == 1, "the close under the box was refused");
        Sprawdz(p.formMain->isVisible() && p.formMain->isEnabled(), "the main window is up and takes input");
        ZamknijOkno(p);
    };
}

// A handler throws while the start runs: its message, then the program ends with the exception's
// code, no main window shown, no search, no loop.
void WyjatekWStarcie(TStartProgramu& start) {
    BezPortowMaszyny(start);
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    auto przebieg = std::make_shared<PrzebiegStartu>();
    start.przedStartem = [komunikaty, przebieg](TProgram& p) {
        komunikaty->Podlacz();
        SledzStart(p, przebieg);
        // At the start's first turn of events.
        QTimer::singleShot(0, p.formMain.get(), [] { throw std::runtime_error("a handler failed during the start"); });
    };
    NieDoPetli(start);
    gPoKoncu = [komunikaty, przebieg] {
        Sprawdz(komunikaty->Pokazano("a handler failed during the start"),
                "the exception was shown: " + komunikaty->Wszystkie());
        Sprawdz(komunikaty->zapis->shown.size() == 1, "nothing else was shown: " + komunikaty->Wszystkie());
        Sprawdz(!przebieg->oknoPokazane, "the main window was not shown");
        Sprawdz(przebieg->polaczen == 0, "no search started");
    };
}

// What the start code puts together, checked offline.
void Offline(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        TFormMain& okno = *p.formMain;
        TKontrolerAplikacji& aplikacja = *p.aplikacja;

        // The power service is the session manager's.
        Sprawdz(dynamic_cast<platform::LogindPowerService*>(aplikacja.GetZasilanie().get()) != nullptr,
                "the application controller has the logind power service");
        // The tooltip window with its pause.
        Sprawdz(p.marka->OknoPodpowiedzi() != nullptr, "the brand controller made the tooltip window");
        Sprawdz(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay) == TMyHintWindow::OpoznienieMs,
                "tooltips show after 800 ms");

        // The options the test stored (the theme at index 3, the map cursor shown, the legend
        // hidden) reached the 3D view at the start.
        T3DViewChanger* zmieniacz = ZmieniaczWidoku(p);
        Sprawdz(zmieniacz != nullptr, "the map chart has its 3D view changer");
        if (zmieniacz) {
            Sprawdz(zmieniacz->Szablon3D && zmieniacz->Szablon3D->Look().backColor == TloMotywu("THEME_3"),
                    "the stored theme 3 is the 3D template");
            Sprawdz(zmieniacz->PokazKursorMapy, "the stored map cursor option reached the view");
            Sprawdz(!zmieniacz->PokazLegende, "the stored legend option reached the view");
            // A change in the options window does too.
            p.opcje->CheckBoxPokarzLegende->click();
            Sprawdz(zmieniacz->PokazLegende, "ticking the legend in the options window shows it");
            p.opcje->ListaSkorek->setCurrentRow(0);
            p.opcje->Gui().ZmienSkorke();
            Sprawdz(zmieniacz->Szablon3D && zmieniacz->Szablon3D->Look().backColor == TloMotywu("THEME_0"),
                    "picking theme 0 in the options window loads it");
            p.opcje->CheckBoxPozycjaNadKursoremMapy->click();
            Sprawdz(!zmieniacz->PokazKursorMapy, "unticking the map cursor hides it");
        }

        // The oscilloscope follows the page shown; the other pages leave it where it is.
        QWidget* osc = p.ramkaOscyloskopu;
        TAFormaZorv* rejestrator = p.marka->Forma(EForma::FrameRejestrator);
        auto* frameRejestratora = rejestrator ? dynamic_cast<TFrameRejestrator*>(rejestrator->Okno()) : nullptr;
        Sprawdz(osc && frameRejestratora, "the oscilloscope and the recorder are built");
        if (osc && frameRejestratora) {
            struct Strona {
                QWidget* strona;
                QWidget* rodzic;
                const char* opis;
            } strony[] = {
                {okno.TabAutoKalibracja, okno.Panel3, "auto-calibration page: Panel3"},
                {okno.TabParametry, okno.Panel3, "parameters page: left where it was"},
                {okno.TabMapa, okno.Panel9, "map page: Panel9"},
                {okno.TabRejestrator, frameRejestratora->PanelOscyloskop, "recorder page: its PanelOscyloskop"},
                {okno.TabBledy, frameRejestratora->PanelOscyloskop, "errors page: left where it was"},
                {okno.TabAutoKalibracja, okno.Panel3, "auto-calibration page again: Panel3"},
            };
            for (const Strona& s : strony) {
                okno.PageControl1->setCurrentWidget(s.strona);
                Sprawdz(osc->parentWidget() == s.rodzic, std::string("oscilloscope on the ") + s.opis);
            }
        }

        // A recorder file of a version the program cannot play names the brand's web address.
        if (auto* ramka = dynamic_cast<TFrameOscyloskop*>(p.ramkaOscyloskopu.data())) {
            std::vector<testsupport::ShownMessage> pokazane;
            {
                testsupport::ScopedRecordingDialog komunikaty;
                testsupport::TempDir katalog;
                const std::string plik = katalog.File("nowszy.osc");
                testsupport::WriteFileBytes(
                    plik, testsupport::PlikRejestratora(testsupport::IdentyfikacjaRejestratora(2, 0), {}, 2, 0));
                ramka->Gui().OtworzPlik(plik);
                pokazane = komunikaty.Shown();
            }
            const std::string adres = p.marka->GetAdresWWW();
            Sprawdz(!adres.empty() && pokazane.size() == 1 && pokazane[0].text.find(adres) != std::string::npos &&
                        pokazane[0].text.find("%s") == std::string::npos,
                    "a recorder file of a later version names the brand's address " + adres);
        }

        // A calibration locks the indicators' injector boxes with the menus, and its end frees them.
        auto* akty = okno.PanelWskazniki->findChild<QWidget*>("GroupBoxAktyWtr");
        Sprawdz(akty != nullptr, "the indicators' GroupBoxAktyWtr is there");
        if (akty) {
            TAplikacjaKalibracjiZorv kalibracja(aplikacja);
            kalibracja.ZablokujMenu();
            Sprawdz(!akty->isEnabled(), "GroupBoxAktyWtr is disabled during a calibration");
            Sprawdz(!okno.MainMenuJezyk->menuAction()->isEnabled(),
                    "the language menu is disabled during a calibration");
            kalibracja.OdblokujMenu();
            Sprawdz(akty->isEnabled(), "GroupBoxAktyWtr is enabled after a calibration");
        }

        // A language pick offline keeps the program's tick running and switches Qt's own texts.
        QAction* polski = AkcjaJezyka(okno, "Polski");
        Sprawdz(polski != nullptr, "the language menu offers Polski");
        if (polski) {
            polski->trigger();
            Sprawdz(aplikacja.GetTimerProcesu().GetEnabled(), "the process timer runs after a language pick");
            if (SaTlumaczeniaQt("pl"))
                Sprawdz(TekstPrzyciskuTak().remove('&') == "Tak", "Qt's Yes reads Tak in Polish");
            if (QAction* angielski = AkcjaJezyka(okno, "English")) angielski->trigger();
            Sprawdz(TekstPrzyciskuTak().remove('&') == "Yes", "Qt's Yes reads Yes in English again");
        }
        ZamknijOkno(p);
    };
}

// Every number a window shows (labels, spin edits of decimals) with the separator it has, as
// "name: text"; a spin edit also reads its own text back.
struct Liczby {
    std::vector<std::string> zPrzecinkiem, zKropka, nieczytane;
};

Liczby LiczbyOkien() {
    static const QRegularExpression kLiczba(QStringLiteral("^-?[0-9]+[.,][0-9]+$"));
    Liczby l;
    auto dodaj = [&](const QWidget* w, const QString& tekst) {
        const std::string opis =
            w->objectName().toStdString() + " (" + w->metaObject()->className() + "): " + tekst.toStdString();
        (tekst.contains(',') ? l.zPrzecinkiem : l.zKropka).push_back(opis);
    };
    for (QWidget* w : QApplication::allWidgets()) {
        if (auto* etykieta = qobject_cast<QLabel*>(w); etykieta && kLiczba.match(etykieta->text()).hasMatch())
            dodaj(w, etykieta->text());
        if (auto* pole = qobject_cast<QDoubleSpinBox*>(w); pole && pole->decimals() > 0) {
            QString tekst = pole->text();
            dodaj(w, tekst);
            int kursor = 0;
            if (pole->validate(tekst, kursor) != QValidator::Acceptable || pole->valueFromText(tekst) != pole->value())
                l.nieczytane.push_back(w->objectName().toStdString() + ": " + pole->text().toStdString());
        }
    }
    return l;
}

std::string Lista(const std::vector<std::string>& v) {
    std::string t;
    for (const std::string& s : v) t += "[" + s + "] ";
    return t;
}

// Whatever the system writes, every number of every window has the comma, and keeps it after each
// language pick; a spin edit reads back what it shows; the chart labels its axes alike.
void Przecinek(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        TFormMain& okno = *p.formMain;
        auto sprawdz = [](const std::string& kiedy) {
            const Liczby l = LiczbyOkien();
            Sprawdz(!l.zPrzecinkiem.empty(), kiedy + ": numbers with a comma are shown");
            Sprawdz(l.zKropka.empty(), kiedy + ": numbers with a point: " + Lista(l.zKropka));
            Sprawdz(l.nieczytane.empty(), kiedy + ": spin edits that do not read their text: " + Lista(l.nieczytane));
        };
        okno.PageControl1->setCurrentWidget(okno.TabMapa);
        QApplication::processEvents();
        sprawdz("at the start");
        Sprawdz(chart::FormatChartNumber(2.5) == "2,5", "the chart labels 2.5 as 2,5");
        for (const QString jezyk : {"English", "Polski"}) {
            QAction* a = AkcjaJezyka(okno, jezyk);
            Sprawdz(a != nullptr, "the language menu offers " + jezyk.toStdString());
            if (!a) continue;
            a->trigger();
            QApplication::processEvents();
            sprawdz("after picking " + jezyk.toStdString());
        }
        ZamknijOkno(p);
    };
}

// The simulated controller on a pseudo-terminal, answering from a thread of its own until
// told to fall silent.
class SterownikNaPty {
public:
    // ustaw prepares the controller before it first answers.
    explicit SterownikNaPty(std::function<void(testsupport::SimulatedControllerV2&)> ustaw = {})
        : pty_(std::make_unique<testsupport::PtyController>(sim_)), sciezka_(pty_->SlavePath()) {
        if (ustaw) ustaw(sim_);
        pompa_ = std::make_unique<testsupport::PtyPumpThread>(*pty_, 1, [this] { PrzedPrzebiegiem(); });
    }
    ~SterownikNaPty() { Zniknij(); }
    const std::string& Sciezka() const { return sciezka_; }
    // The terminal goes away under the program (the cable pulled).
    void Zniknij() {
        pompa_.reset();
        pty_.reset();
    }
    // Runs on the controller's thread, where it may be touched, and returns once it has.
    void NaWatku(const std::function<void(testsupport::SimulatedControllerV2&)>& zadanie) {
        std::unique_lock<std::mutex> l(mZadania_);
        zadanie_ = zadanie;
        wykonane_.wait(l, [this] { return !zadanie_; });
    }
    void Milcz() {
        NaWatku([](testsupport::SimulatedControllerV2& sim) { sim.SetSilent(true); });
    }
    // The OBD adapter behind the controller goes away (its requests get no answer) or comes back.
    void AdapterOBD(bool obecny) {
        NaWatku([obecny](testsupport::SimulatedControllerV2& sim) { sim.ObdAdapter().SetPresent(obecny); });
    }
    // Each answer goes out this late after its request from now on.
    void Spoznienie(unsigned ms) {
        NaWatku([ms](testsupport::SimulatedControllerV2& sim) { sim.SetAnswerDelay(ms); });
    }
    // How many requests of this name the controller has answered (those of its thread's last
    // pass may come a pass later).
    unsigned Odpowiedzi(const std::string& nazwa) const {
        std::lock_guard<std::mutex> l(m_);
        const auto it = odpowiedzi_.find(nazwa);
        return it == odpowiedzi_.end() ? 0 : it->second;
    }

private:
    void PrzedPrzebiegiem() {
        {
            std::lock_guard<std::mutex> l(mZadania_);
            if (zadanie_) {
                zadanie_(sim_);
                zadanie_ = nullptr;
                wykonane_.notify_all();
            }
        }
        const auto& log = sim_.Log();
        const unsigned wszystkie = sim_.GetCounters().answered;
        const size_t nowe = std::min<size_t>(wszystkie - policzone_, log.size());
        policzone_ = wszystkie;
        if (nowe == 0) return;
        std::lock_guard<std::mutex> l(m_);
        for (auto it = log.end() - static_cast<std::ptrdiff_t>(nowe); it != log.end(); ++it) ++odpowiedzi_[*it];
    }
    testsupport::SimulatedControllerV2 sim_;
    std::unique_ptr<testsupport::PtyController> pty_;
    std::string sciezka_;
    // What the controller's thread is to run on its next pass.
    std::mutex mZadania_;
    std::condition_variable wykonane_;
    std::function<void(testsupport::SimulatedControllerV2&)> zadanie_;
    unsigned policzone_ = 0;  // the controller's thread's own
    mutable std::mutex m_;
    std::map<std::string, unsigned> odpowiedzi_;
    std::unique_ptr<testsupport::PtyPumpThread> pompa_;
};

// Connects the program to the controller at its start; then runs naPolaczeniu, or fails
// when no connection comes.
void PolaczZ(TStartProgramu& start, std::shared_ptr<SterownikNaPty> sterownik, std::shared_ptr<Komunikaty> komunikaty,
             std::function<void(TProgram&)> naPolaczeniu) {
    start.porty = {sterownik->Sciezka()};
    start.przedStartem = [sterownik, komunikaty](TProgram& p) {
        komunikaty->Podlacz();
        // The port the program connects to at its start.
        platform::TIniFile ini(p.marka->GetKatalogUstawien() +
                               platform::NazwaPlikuUstawien(platform::GetFileVersion()));
        ini.WriteBool("Port", "portTypuCOM", true);
        ini.WriteString("Port", "COM_Name", sterownik->Sciezka());
    };
    start.poStarcie = [komunikaty, naPolaczeniu](TProgram& p) {
        auto* czekanie = new QTimer(p.formMain.get());
        auto tykniecia = std::make_shared<int>(0);
        QObject::connect(czekanie, &QTimer::timeout, [&p, komunikaty, czekanie, tykniecia, naPolaczeniu] {
            const std::shared_ptr<TZorv_v2> model = p.aplikacja->GetVirtualZorv();
            if (!(model && model->IsConnected())) {
                // Generous: the recognition runs on the program's own timers under the sanitizers.
                if (++*tykniecia > 600) {
                    czekanie->stop();
                    Sprawdz(false,
                            "the program connected to the simulated controller; shown: " + komunikaty->Wszystkie());
                    ZamknijOkno(p);
                }
                return;
            }
            czekanie->stop();
            naPolaczeniu(p);
        });
        czekanie->start(50);
    };
}

// Update -> the controller entry, with the engine stopped: the controller update window opens.
void Aktualizacja(TStartProgramu& start, unsigned char generacja) {
    auto sterownik = std::make_shared<SterownikNaPty>([generacja](testsupport::SimulatedControllerV2& sim) {
        sim.SetFirmwareVersion(generacja, 3);
        sim.StopEngine();
    });
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [sterownik, komunikaty](TProgram& p) {
        auto otwarte = std::make_shared<bool>(false);
        auto* sprawdzanie = new QTimer(p.formMain.get());
        QObject::connect(sprawdzanie, &QTimer::timeout, [otwarte] {
            QWidget* modalne = QApplication::activeModalWidget();
            if (!modalne) return;
            if (dynamic_cast<TAOknoAktualizacjiSterownika*>(modalne) && modalne->isVisible()) *otwarte = true;
            modalne->close();
        });
        sprawdzanie->start(20);
        p.formMain->MainMenuAktualizacjaZorv->trigger();
        sprawdzanie->stop();
        Sprawdz(*otwarte, "the controller update window opened; shown: " + komunikaty->Wszystkie());
        ZamknijOkno(p);
    });
}

// Connected to a controller of this generation (2 to 6), the Map page shows the petrol and gas
// maps the controller has learnt, whole, once its walk over them begins a new pass.
void PunktyMapy(TStartProgramu& start, unsigned char generacja) {
    auto sterownik = std::make_shared<SterownikNaPty>(
        [generacja](testsupport::SimulatedControllerV2& sim) { sim.SetFirmwareVersion(generacja, 3); });
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [komunikaty](TProgram& p) {
        p.formMain->MainMenuMapa->trigger();
        TAFormaZorv* wykres = p.marka->Forma(EForma::FrameWykresMap);
        auto* frame = wykres ? dynamic_cast<TFrameWykresMap*>(wykres->Okno()) : nullptr;
        Sprawdz(frame != nullptr, "the program has the map chart");
        if (!frame) return ZamknijOkno(p);
        // Points 0 to 254: every one the walk carries.
        constexpr int kPunktyMapy = 255;
        // Generous: a pass is 52 live frames, one every 100 ms.
        const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        auto* czekanie = new QTimer(p.formMain.get());
        QObject::connect(czekanie, &QTimer::timeout, [&p, frame, czekanie, koniec, komunikaty] {
            const TGuiWykresMap& gui = frame->Gui();
            const int benzyna = gui.WykresMapaBenz->Count();
            const int gaz = gui.WykresMapaGaz->Count();
            if ((benzyna < kPunktyMapy || gaz < kPunktyMapy) && std::chrono::steady_clock::now() < koniec) return;
            czekanie->stop();
            Sprawdz(benzyna == kPunktyMapy, "the Map page shows the learnt petrol map, " + std::to_string(benzyna) +
                                                " points; shown: " + komunikaty->Wszystkie());
            Sprawdz(gaz == kPunktyMapy, "the Map page shows the learnt gas map, " + std::to_string(gaz) + " points");
            ZamknijOkno(p);
        });
        czekanie->start(50);
    });
}

// Connected to the simulated controller: a language pick keeps the polling running; an export
// while the controller stops answering shows "804" and the program goes on to a clean close.
void Polaczony(TStartProgramu& start) {
    auto sterownik = std::make_shared<SterownikNaPty>();
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [sterownik, komunikaty](TProgram& p) {
        TKontrolerAplikacji& aplikacja = *p.aplikacja;
        if (QAction* polski = AkcjaJezyka(*p.formMain, "Polski")) polski->trigger();
        Sprawdz(aplikacja.GetTimerProcesu().GetEnabled(),
                "the process timer runs after a language pick while connected");
        Sprawdz(aplikacja.GetTimerOdswiezania().GetEnabled(),
                "the refresh timer runs after a language pick while connected");

        sterownik->Milcz();
        const std::string plik = (std::filesystem::temp_directory_path() / "qogashalvora-export-test.ust").string();
        std::filesystem::remove(plik);
        p.widok->ZapiszPlikUstawien(plik);
        Sprawdz(komunikaty->Pokazano("Nie można zapisać pliku:\n" + plik) ||
                    komunikaty->Pokazano("The file cannot be written:\n" + plik),
                "a failed export shows 804; shown: " + komunikaty->Wszystkie());
        Sprawdz(!std::filesystem::exists(plik), "no settings file is written without the identification");
        ZamknijOkno(p);
    });
}

// The keys of a text typed into the service interval window's list, sent as a user's reach it:
// to the list, which holds the focus for its text.
void PiszWLiscie(QComboBox* lista, const char* klawisze) {
    for (const char* k = klawisze; *k; ++k) QTest::keyClick(lista, *k);
}

// What the user does in a showing of the service interval window, and the distance it makes.
struct WierszPrzegladu {
    const char* nazwa;
    void (*uzytkownik)(QComboBox*);
    long km;
};

const WierszPrzegladu kWierszePrzegladu[] = {
    {"15000 typed over the first entry",
     [](QComboBox* l) {
         l->lineEdit()->selectAll();
         PiszWLiscie(l, "15000");
     },
     15000},
    {"10000 picked, then edited to 10005",
     [](QComboBox* l) {
         l->setCurrentIndex(l->findText("10000"));
         QTest::keyClick(l, Qt::Key_End);
         QTest::keyClick(l, Qt::Key_Backspace);
         PiszWLiscie(l, "5");
     },
     10005},
    {"20000 picked from the list", [](QComboBox* l) { l->setCurrentIndex(l->findText("20000")); }, 20000},
    {"a letter typed among the digits does nothing",
     [](QComboBox* l) {
         l->lineEdit()->selectAll();
         PiszWLiscie(l, "2x500");
     },
     2500},
};

// Each showing of the service interval window from the controller information window, as the
// program opens them: what the user does in it, then the result labels. The distance per hour
// stays at its 50 km: each kilometre adds 72 s to the gas working time.
void Przeglad(TStartProgramu& start) {
    auto sterownik = std::make_shared<SterownikNaPty>();
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [sterownik, komunikaty](TProgram& p) {
        TAVirtualZorvScalarParam* gaz = nullptr;
        p.aplikacja->GetVirtualZorv()->GetScalarParam(601, &gaz);
        Sprawdz(gaz != nullptr, "the controller has its gas working time");
        TAFormaZorv* forma = p.marka->Forma(EForma::InfoOSter);
        auto* info = forma ? dynamic_cast<TFormInfoOSter*>(forma->Okno()) : nullptr;
        Sprawdz(info != nullptr, "the main window has the controller information window");
        if (!gaz || !info) return ZamknijOkno(p);
        QTimer::singleShot(0, info, [info, gaz] {
            for (const WierszPrzegladu& w : kWierszePrzegladu) {
                QTimer::singleShot(0, info, [&w, gaz] {
                    auto* przeglad = dynamic_cast<TFormUstawCzas*>(QApplication::activeModalWidget());
                    Sprawdz(przeglad != nullptr, std::string(w.nazwa) + ": the service interval window is open");
                    if (!przeglad) return;
                    przeglad->ComboBox1->setFocus();
                    w.uzytkownik(przeglad->ComboBox1);
                    const long s = static_cast<long>(gaz->GetValueAt(0)) + w.km * 72;
                    const std::string oczekiwane = std::to_string(s / 3600) + " H " + std::to_string(s % 3600 / 60) +
                                                   " M " + std::to_string(s % 60) + " S";
                    const std::string pokazane = przeglad->LabelH->text().toStdString() + " " +
                                                 przeglad->LabelM->text().toStdString() + " " +
                                                 przeglad->LabelS->text().toStdString();
                    Sprawdz(pokazane == oczekiwane,
                            std::string(w.nazwa) + ": shows " + pokazane + ", not " + oczekiwane);
                    przeglad->reject();
                });
                info->ButtonUstawCzas->click();
            }
            info->reject();
        });
        p.formMain->MainMenuInformacjaosterowniku->trigger();
        Sprawdz(komunikaty->zapis->shown.empty(), "no message; shown: " + komunikaty->Wszystkie());
        ZamknijOkno(p);
    });
}

// The settings file dialog in each language picked in turn.
struct JezykDialogu {
    const char* menu;
    const char* qt;        // Qt's translations
    const char* typ;       // the type of a file that neither its name nor its bytes tell
    const char* naglowek;  // of the type column
};

const JezykDialogu kJezykiDialogu[] = {
    {"English", "en", "unknown", "Type"},
    {"Polski", "pl", "Nieznany typ", "Rodzaj"},
    {"English", "en", "unknown", "Type"},
};

// The row of a file in a file dialog's list, once Qt's reading of the folder (on a thread of
// its own) brought it with its type; -1 when it has not.
int WierszPliku(const QTreeView& widok, const QString& nazwa) {
    const QAbstractItemModel* pliki = widok.model();
    const QModelIndex folder = widok.rootIndex();
    for (int r = 0; r < pliki->rowCount(folder); ++r)
        if (pliki->index(r, 0, folder).data().toString() == nazwa &&
            !pliki->index(r, 2, folder).data().toString().isEmpty())
            return r;
    return -1;
}

// The load button of the parameters page opens the settings file dialog: its texts follow each
// language picked, and the size of a file keeps the program's comma.
void DialogPlikow(TStartProgramu& start) {
    auto sterownik = std::make_shared<SterownikNaPty>();
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [sterownik, komunikaty](TProgram& p) {
        TFormMain& okno = *p.formMain;
        auto katalog = std::make_shared<testsupport::TempDir>();
        testsupport::WriteFileBytes(katalog->File("zapis.ust"), std::vector<unsigned char>(1536, 0));
        okno.PageControl1->setCurrentWidget(okno.TabParametry);
        QAbstractButton* wczytaj = nullptr;
        for (auto* b : okno.findChildren<QAbstractButton*>(QRegularExpression("^ButtonOdczytUstawien_")))
            if (!wczytaj && b->isEnabled()) wczytaj = b;
        Sprawdz(wczytaj != nullptr, "the parameters page has an enabled load button");
        for (const JezykDialogu& j : kJezykiDialogu) {
            QAction* a = AkcjaJezyka(okno, j.menu);
            Sprawdz(a != nullptr, std::string("the language menu offers ") + j.menu);
            if (!a || !wczytaj) break;
            a->trigger();
            QTimer::singleShot(0, &okno, [&j, katalog] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                Sprawdz(dialog != nullptr, std::string(j.menu) + ": the file dialog is open");
                if (!dialog) return;
                dialog->setDirectory(QString::fromStdString(katalog->Path()));
                auto* widok = dialog->findChild<QTreeView*>();
                Sprawdz(widok != nullptr, "the file dialog lists its files in detail");
                if (!widok) return dialog->reject();
                // Generous: the folder holds one file.
                for (int i = 0; i < 1200 && WierszPliku(*widok, "zapis.ust") < 0; ++i) QTest::qWait(50);
                const int r = WierszPliku(*widok, "zapis.ust");
                Sprawdz(r >= 0, std::string(j.menu) + ": the dialog lists zapis.ust");
                if (r >= 0) {
                    const QAbstractItemModel* pliki = widok->model();
                    const QModelIndex folder = widok->rootIndex();
                    const std::string typ = pliki->index(r, 2, folder).data().toString().toStdString();
                    const std::string rozmiar = pliki->index(r, 1, folder).data().toString().toStdString();
                    Sprawdz(typ == j.typ, std::string(j.menu) + ": the file's type reads " + typ + ", not " + j.typ);
                    Sprawdz(rozmiar == "1,50 KiB", std::string(j.menu) + ": the file's size reads " + rozmiar);
                    const std::string naglowek = pliki->headerData(2, Qt::Horizontal).toString().toStdString();
                    if (SaTlumaczeniaQt(j.qt))
                        Sprawdz(naglowek == j.naglowek,
                                std::string(j.menu) + ": the type column is headed " + naglowek);
                }
                dialog->reject();
            });
            wczytaj->click();
            Sprawdz(chart::FormatChartNumber(2.5) == "2,5", std::string(j.menu) + ": the chart labels 2.5 as 2,5");
        }
        Sprawdz(komunikaty->zapis->shown.empty(), "no message; shown: " + komunikaty->Wszystkie());
        ZamknijOkno(p);
    });
}

// The terminal goes away while connected: the link is reported lost with "801", as with a
// controller that stops answering.
void PortZniknal(TStartProgramu& start) {
    auto sterownik = std::make_shared<SterownikNaPty>();
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [sterownik, komunikaty](TProgram& p) {
        sterownik->Zniknij();
        auto* czekanie = new QTimer(p.formMain.get());
        auto tykniecia = std::make_shared<int>(0);
        QObject::connect(czekanie, &QTimer::timeout, [&p, komunikaty, czekanie, tykniecia] {
            const std::shared_ptr<TZorv_v2> model = p.aplikacja->GetVirtualZorv();
            const bool polaczony = model && model->IsConnected();
            if (polaczony && ++*tykniecia <= 600) return;
            czekanie->stop();
            Sprawdz(!polaczony, "the link is seen lost once the terminal went away");
            Sprawdz(komunikaty->Pokazano("No connection with the controller.") ||
                        komunikaty->Pokazano("Brak połączenia ze sterownikiem."),
                    "a port that went away reports 801; shown: " + komunikaty->Wszystkie());
            ZamknijOkno(p);
        });
        czekanie->start(50);
    });
}

// The adaptation choice after a successful calibration against a generation-8 controller whose
// two switches start opposite to the answers: both boxes are clicked, the window closed by Apply
// or by the window system, and then the controller's stored flags, the model and the
// auto-adaptation window all hold the answers while the live frames keep coming. A yes to the
// adaptation also brings the notice of what it does ("1892"), which the user then closes.
struct WyborAdaptacji {
    bool adaptacja = false;
    bool asystent = false;
    bool zastosuj = false;
};

WyborAdaptacji WyborZeSrodowiska() {
    WyborAdaptacji w;
    const char* opis = std::getenv(kZmiennaWyboruAdaptacji);
    const std::string t = opis ? opis : "";
    w.adaptacja = t.size() > 0 && t[0] == '1';
    w.asystent = t.size() > 1 && t[1] == '1';
    w.zastosuj = t.find("zastosuj") != std::string::npos;
    return w;
}

constexpr int kBajtFlagV7 = 1054;
constexpr unsigned char kFlagaAdaptacji3D = 0x01;
constexpr unsigned char kFlagaAsystenta = 0x20;  // raw: set means the assistant is off

// What the controller's thread last saw, for the program's thread to read.
struct StanSterownika {
    std::atomic<unsigned> ramki{0};
    std::atomic<unsigned char> flagi{0};
};

// The user's side of the run, one step per tick of the program's loop; the steps wait for live
// frames, never for time.
class WyborWProgramie {
public:
    WyborWProgramie(TProgram& p, WyborAdaptacji cel, std::shared_ptr<StanSterownika> stan,
                    std::shared_ptr<Komunikaty> komunikaty)
        : p_(p), cel_(cel), stan_(std::move(stan)), komunikaty_(std::move(komunikaty)), od_(stan_->ramki) {
        wybor_ =
            dynamic_cast<TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji*>(Okno(EForma::MsgBoxWyborOpcjiQIVPoAutoKalibracji));
        frame_ = dynamic_cast<TFrameAutoKalibracja*>(Okno(EForma::FrameAutoKalibracja));
        adaptacja_ = dynamic_cast<TFormAutoAdaptacja*>(Okno(EForma::AutoAdaptacja));
        notka_ = dynamic_cast<TFormMsgBoxMapaNieZebrana*>(Okno(EForma::MsgBoxMapaNieZebrana));
    }
    bool Gotowy() const { return wybor_ && frame_ && adaptacja_ && notka_; }
    // False once the run is over.
    bool Tik();

private:
    // Some eight frames bring a block of every kind.
    static constexpr unsigned kRamkiNaKazdyRodzaj = 8;
    // Generous: a live frame comes every few ticks even under the sanitizers.
    static constexpr unsigned kNajwiecejRamek = 400;
    enum class Faza { Odczyt, Zapis, Utrwalenie, Okno };

    QWidget* Okno(EForma f) const {
        TAFormaZorv* forma = p_.marka->Forma(f);
        return forma ? forma->Okno() : nullptr;
    }
    double Wartosc(int numer) const {
        const std::shared_ptr<TZorv_v2> model = p_.aplikacja->GetVirtualZorv();
        TAVirtualZorvScalarParam* par = nullptr;
        return model && model->GetScalarParam(numer, &par) && par ? par->GetValue() : -1.0;
    }
    bool Koniec(bool udany, const std::string& opis) {
        Sprawdz(udany, opis + "; shown: " + komunikaty_->Wszystkie());
        return false;
    }
    void Dalej(Faza faza, unsigned ramki) {
        faza_ = faza;
        od_ = ramki;
    }

    TProgram& p_;
    const WyborAdaptacji cel_;
    std::shared_ptr<StanSterownika> stan_;
    std::shared_ptr<Komunikaty> komunikaty_;
    TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji* wybor_ = nullptr;
    TFrameAutoKalibracja* frame_ = nullptr;
    TFormAutoAdaptacja* adaptacja_ = nullptr;
    TFormMsgBoxMapaNieZebrana* notka_ = nullptr;
    Faza faza_ = Faza::Odczyt;
    unsigned od_;
};

bool WyborWProgramie::Tik() {
    const unsigned ramki = stan_->ramki;
    const unsigned char flagi = stan_->flagi;
    switch (faza_) {
    case Faza::Odczyt: {
        if (ramki < od_ + kRamkiNaKazdyRodzaj) return true;
        // The model holds the controller's switches, its live frames included.
        Sprawdz(Wartosc(1232) == (cel_.adaptacja ? 0.0 : 1.0), "the model reads the controller's 1232 at first");
        Sprawdz(Wartosc(813) == (cel_.asystent ? 0.0 : 1.0), "the model reads the controller's 813 at first");
        frame_->GuiWspolne()->OnKalibracjaUdana.Fire(nullptr);
        if (!wybor_->isVisible()) return Koniec(false, "a successful calibration opens the adaptation choice");
        Sprawdz(wybor_->CheckBoxAutoAdaptacja->isChecked() != cel_.adaptacja,
                "the choice opens with the controller's adaptation");
        Sprawdz(wybor_->CheckBoxAsystentAdaptacji->isChecked() != cel_.asystent,
                "the choice opens with the controller's assistant");
        if (wybor_->CheckBoxAutoAdaptacja->isChecked() != cel_.adaptacja) wybor_->CheckBoxAutoAdaptacja->click();
        if (wybor_->CheckBoxAsystentAdaptacji->isChecked() != cel_.asystent) wybor_->CheckBoxAsystentAdaptacji->click();
        if (cel_.zastosuj)
            wybor_->QOZorvBitBtn1->click();
        else if (QWindow* w = wybor_->windowHandle())
            QCoreApplication::postEvent(w, new QCloseEvent);
        Dalej(Faza::Zapis, ramki);
        return true;
    }
    case Faza::Zapis: {
        const bool zapisane =
            ((flagi & kFlagaAdaptacji3D) != 0) == cel_.adaptacja && ((flagi & kFlagaAsystenta) == 0) == cel_.asystent;
        if (!zapisane)
            return ramki <= od_ + kNajwiecejRamek ||
                   Koniec(false, "the controller stores both answers; its flag byte is " + std::to_string(flagi));
        Sprawdz(!wybor_->isVisible(), "the choice is closed");
        Dalej(Faza::Utrwalenie, ramki);
        return true;
    }
    case Faza::Utrwalenie: {
        // Every kind of block twice since the controller stored them: the model keeps the
        // answers through the frames that report them back.
        if (ramki < od_ + 2 * kRamkiNaKazdyRodzaj) return true;
        Sprawdz(Wartosc(1232) == (cel_.adaptacja ? 1.0 : 0.0), "the model holds 1232 as answered");
        Sprawdz(Wartosc(813) == (cel_.asystent ? 1.0 : 0.0), "the model holds 813 as answered");
        const bool notka = notka_->isVisible() && notka_->RichEdit1->toPlainText().toStdString() == _LANG("1892");
        Sprawdz(notka == cel_.adaptacja, cel_.adaptacja ? "the adaptation's notice 1892 stays open"
                                                        : "no adaptation notice without the adaptation");
        // The user reads the notice and opens the auto-adaptation window.
        if (notka_->isVisible()) notka_->ButtonOK->click();
        p_.formMain->ButtonAutoAdaptacja->click();
        Sprawdz(adaptacja_->isVisible(), "the auto-adaptation button opens its window");
        Dalej(Faza::Okno, ramki);
        return true;
    }
    case Faza::Okno: {
        const bool wlaczona = adaptacja_->CheckBoxAdaptacjaWlaczona->isChecked();
        const bool asystent = adaptacja_->CheckBoxAsystentAdaptacji->isChecked();
        const bool zgodne = wlaczona == cel_.adaptacja && asystent == cel_.asystent;
        if (!zgodne && ramki <= od_ + kNajwiecejRamek) return true;
        return Koniec(zgodne, std::string("the auto-adaptation window shows the adaptation ") +
                                  (wlaczona ? "on" : "off") + " and the assistant " + (asystent ? "on" : "off"));
    }
    }
    return false;
}

void WyborPoKalibracji(TStartProgramu& start) {
    const WyborAdaptacji cel = WyborZeSrodowiska();
    auto stan = std::make_shared<StanSterownika>();
    auto sterownik = std::make_shared<SterownikNaPty>([cel, stan](testsupport::SimulatedControllerV2& sim) {
        sim.SetFirmwareVersion(8, 3);
        // Both switches start opposite to the answers.
        unsigned char& flagi = sim.Settings()[kBajtFlagV7];
        flagi = static_cast<unsigned char>(flagi & ~(kFlagaAdaptacji3D | kFlagaAsystenta));
        if (!cel.adaptacja) flagi |= kFlagaAdaptacji3D;
        if (cel.asystent) flagi |= kFlagaAsystenta;
        sim.SetLiveScript([stan](testsupport::SimulatedControllerV2& s, testsupport::Bytes&) {
            stan->flagi = s.Settings()[kBajtFlagV7];
            ++stan->ramki;
        });
    });
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [sterownik, komunikaty, stan, cel](TProgram& p) {
        auto wybor = std::make_shared<WyborWProgramie>(p, cel, stan, komunikaty);
        if (!wybor->Gotowy()) {
            Sprawdz(false,
                    "the program has the adaptation choice, the calibration, the auto-adaptation window and "
                    "the map notice");
            ZamknijOkno(p);
            return;
        }
        auto* czekanie = new QTimer(p.formMain.get());
        QObject::connect(czekanie, &QTimer::timeout, [&p, wybor, czekanie] {
            if (wybor->Tik()) return;
            czekanie->stop();
            ZamknijOkno(p);
        });
        czekanie->start(50);
    });
}

// The application controller's own start fails (a form that cannot take the model): its
// message, then the stop still saves the settings.
void NieudanyStart(TStartProgramu& start) {
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    start.przedStartem = [komunikaty](TProgram& p) {
        komunikaty->Podlacz();
        class TFormaZawodzaca : public TAFormaZorv {
        public:
            QWidget* Okno() override { return nullptr; }
            void SetVirtualZorv(std::shared_ptr<TAVirtualZorv>) override {
                throw std::runtime_error("form refused the model");
            }
            void SetLanguageFileName(const std::string&) override {}
        };
        static TFormaZawodzaca zawodzaca;
        p.marka->UstawForme(EForma::FrameOscyloskop, &zawodzaca);
    };
    start.poStarcie = [](TProgram& p) {
        Sprawdz(false, "the program started although a form refused the model");
        ZamknijOkno(p);
    };
}

// The program's settings meet a disk that takes no byte: from the start, or only by the close;
// or (no full disk) a settings folder the test made read-only. Every message is kept.
enum class PelnyDysk { Nie, OdStartu, PrzyZamknieciu };

ssize_t NicNieZapisano(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

void UstawieniaNaDysku(TStartProgramu& start, PelnyDysk dysk) {
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    start.przedStartem = [komunikaty, dysk](TProgram&) {
        komunikaty->Podlacz();
        if (dysk == PelnyDysk::OdStartu) platform::AtomicFileWriter::SetWriteFunction(NicNieZapisano);
    };
    start.poStarcie = [dysk](TProgram& p) {
        if (dysk == PelnyDysk::PrzyZamknieciu) platform::AtomicFileWriter::SetWriteFunction(NicNieZapisano);
        ZamknijOkno(p);
    };
}

// The program started from another program folder (the test's, named by the environment), whose
// language files the test has damaged or taken away. A start names the language it started in;
// every message is kept.
void InnyKatalogProgramu(TStartProgramu& start) {
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    if (const char* katalog = std::getenv(kZmiennaKataloguProgramu)) start.katalogProgramu = katalog;
    start.przedStartem = [komunikaty](TProgram&) { komunikaty->Podlacz(); };
    start.poStarcie = [](TProgram& p) {
        const std::string jezyk = _LANG("Language");
        Sprawdz(jezyk.find("Err in transl") == std::string::npos, "the program started in a language that serves");
        std::printf("%s%s\n", kZnacznikJezyka,
                    std::filesystem::path(p.aplikacja->GetPlikJezyka()).filename().string().c_str());
        ZamknijOkno(p);
    };
}

// ---- The views that drive the oscilloscope and follow its recordings, in the assembled program.

// The colour a label's text is drawn in, as 0x00BBGGRR.
chart::TColor KolorTekstu(const QWidget* w) {
    const QColor c = w->palette().color(QPalette::WindowText);
    return static_cast<chart::TColor>(c.red()) | static_cast<chart::TColor>(c.green()) << 8 |
           static_cast<chart::TColor>(c.blue()) << 16;
}

// A click of the left button, as the user's hand gives it.
void Kliknij(QWidget* w) {
    const QPointF srodek(w->width() / 2.0, w->height() / 2.0);
    const QPointF globalny = w->mapToGlobal(srodek);
    QMouseEvent wcisniecie(QEvent::MouseButtonPress, srodek, globalny, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent zwolnienie(QEvent::MouseButtonRelease, srodek, globalny, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &wcisniecie);
    QApplication::sendEvent(w, &zwolnienie);
}

// The number a value label shows, whichever decimal separator it is written with.
double Liczba(const QLabel* l) { return l->text().replace(',', '.').toDouble(); }

template <class T>
T* OknoFormy(TProgram& p, EForma forma) {
    TAFormaZorv* f = p.marka->Forma(forma);
    return f ? dynamic_cast<T*>(f->Okno()) : nullptr;
}

// Connected to a generation-9 controller, the RPM correction view: a time header typed and the
// view left at once, by the map tabs' Map view or by another page of the main window, keeps
// what was typed: back in the view, a click on a body cell finds the header changed.
void NaglowekKorekcjiObrotow(TStartProgramu& start) {
    auto sterownik = std::make_shared<SterownikNaPty>(
        [](testsupport::SimulatedControllerV2& sim) { sim.SetFirmwareVersion(9, 3); });
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [komunikaty](TProgram& p) {
        QTimer::singleShot(0, p.formMain.get(), [&p, komunikaty] {
            TFormMain& okno = *p.formMain;
            auto* ramka = OknoFormy<TFrameKorekcjaOdObrotow>(p, EForma::FrameKorekcjaOdObrotow);
            const std::vector<TFormMain::ERodzaj>& rodzaje = okno.RodzajeZakladekMapy();
            const auto zakladka = [&rodzaje](TFormMain::ERodzaj r) {
                const auto it = std::find(rodzaje.begin(), rodzaje.end(), r);
                return it == rodzaje.end() ? -1 : static_cast<int>(it - rodzaje.begin());
            };
            const int mapa = zakladka(TFormMain::ERodzaj::Mapa);
            const int obroty = zakladka(TFormMain::ERodzaj::KorekcjaObrotow);
            Sprawdz(ramka && mapa >= 0 && obroty >= 0, "the Map page has the Map and the RPM correction views");
            if (!ramka || mapa < 0 || obroty < 0) return ZamknijOkno(p);
            okno.activateWindow();
            Sprawdz(QTest::qWaitForWindowActive(&okno), "the main window is active");
            okno.MainMenuMapa->trigger();
            TGuiKorekcjaOdObrotow& gui = ramka->Gui();
            const auto liczba = [&gui](int c) {
                return QString::fromStdString(gui.Siatka().Tekst(c, 0)).replace(',', '.').toDouble();
            };
            const struct {
                const char* nazwa;
                std::function<void()> wyjdz, wroc;
            } wyjscia[] = {
                {"the Map view",
                 [&okno, mapa] { okno.TabControlMapy->setCurrentIndex(mapa); },
                 [&okno, obroty] { okno.TabControlMapy->setCurrentIndex(obroty); }},
                {"the Parameters page",
                 [&okno] { okno.PageControl1->setCurrentWidget(okno.TabParametry); },
                 [&okno] { okno.PageControl1->setCurrentWidget(okno.TabMapa); }},
            };
            int kolumna = 6;
            for (const auto& w : wyjscia) {
                okno.TabControlMapy->setCurrentIndex(obroty);
                const bool odczytane = QTest::qWaitFor(
                    [&] { return ramka->isVisible() && liczba(kolumna + 1) > liczba(kolumna) + 0.15; }, 20000);
                Sprawdz(odczytane, std::string(w.nazwa) + ": the view shows the controller's time axis");
                if (!odczytane) break;
                // Halfway to the next breakpoint, on the axis' 0.1 ms.
                const double nowa = std::round((liczba(kolumna) + liczba(kolumna + 1)) * 5) / 10;
                const QString wpisane = QString::number(nowa, 'f', 1).replace('.', ',');
                QTest::mouseClick(ramka->StringGrid->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  ramka->StringGrid->ProstokatKomorki(kolumna, 0).center());
                Sprawdz(QApplication::focusWidget() == gui.EdytorNaglowka(),
                        std::string(w.nazwa) + ": a click on the header opens its editor");
                for (const QChar z : wpisane) {
                    QTest::keyClick(QApplication::focusWidget(), z.toLatin1());
                    QTest::qWait(60);
                }
                w.wyjdz();
                QTest::qWait(200);
                w.wroc();
                QTest::mouseClick(ramka->StringGrid->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  ramka->StringGrid->ProstokatKomorki(3, 5).center());
                const bool zmieniony = QTest::qWaitFor(
                    [&] { return QString::fromStdString(gui.Siatka().Tekst(kolumna, 0)) == wpisane; }, 10000);
                Sprawdz(zmieniony, std::string(w.nazwa) + ": \"" + wpisane.toStdString() +
                                       "\" typed into the header and the view left, the header reads it back, not \"" +
                                       gui.Siatka().Tekst(kolumna, 0) + "\"; shown: " + komunikaty->Wszystkie());
                ++kolumna;
            }
            ZamknijOkno(p);
        });
    });
}

// A recording of three samples: 1.23 bar, 2500 rpm and 4.5 ms of gas on cylinder 1 first, then
// 2.00 bar, 3000 rpm and 6.0 ms twice.
std::string NagranieTrzechProbek(const testsupport::TempDir& katalog) {
    using namespace testsupport;
    Bytes plik = NaglowekZorvOscV2(14, 11);
    for (int i = 0; i < 3; ++i) {
        Bytes r = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
        PoleLE(r, 1, i == 0 ? 2500 : 3000, 2);  // engine speed
        PoleLE(r, 3, i == 0 ? 123 : 200, 2);    // gas pressure, hundredths of a bar
        PoleLE(r, 27, i == 0 ? 45 : 60, 4);     // gas injection time of cylinder 1, tenths of a ms
        plik.insert(plik.end(), r.begin(), r.end());
    }
    const std::string nazwa = katalog.File("trzy.osc");
    WriteFileBytes(nazwa, plik);
    return nazwa;
}

// Offline: the indicators' switches and colours reach the oscilloscope's traces and the labels
// start in the traces' colours; a recording opened in the oscilloscope takes the indicators,
// the injection times and the auto-adaptation window to its values at the cursor, hides the
// injector switches and the auto-adaptation window, and its close brings the live model back;
// the auto-adaptation window's legends reach their traces.
void WidokiOscyloskopu(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        auto* ramka = dynamic_cast<TFrameOscyloskop*>(p.ramkaOscyloskopu.data());
        auto* wskazniki = OknoFormy<TFrameWskazniki>(p, EForma::FrameWskazniki);
        auto* czasy = OknoFormy<TFrameWskaznikiCzasuWtr>(p, EForma::FrameWskaznikiCzasuWtr);
        auto* adaptacja = OknoFormy<TFormAutoAdaptacja>(p, EForma::AutoAdaptacja);
        Sprawdz(ramka && wskazniki && czasy && adaptacja,
                "the oscilloscope, the indicators and the auto-adaptation window are built");
        if (!(ramka && wskazniki && czasy && adaptacja)) return ZamknijOkno(p);
        TGuiOscyloskop& hub = ramka->Gui();
        Sprawdz(GuiOscyloskop().get() == &hub, "the views find the hub the oscilloscope draws");
        const chart::TChart& wykres = ramka->ChartOscyloskop->Chart();
        auto seria = [&wykres](const char* nazwa) { return wykres.FindSeries(nazwa); };
        TGuiWskazniki& gui = wskazniki->Gui();

        // The labels start in their traces' colours.
        struct Etykieta {
            QWidget* etykieta;
            const char* seria;
        } etykiety[] = {
            {gui.LabelCisnienieGazu, "WykresCisnGazu"},
            {gui.LabelCisnienieMAP, "WykresCisnMAP"},
            {gui.LabelRPM, "WykresRPM"},
            {czasy->LabelB[0], "WykresCzasBenz1"},
            {czasy->LabelG[2], "WykresCzasGaz3"},
        };
        for (const Etykieta& e : etykiety)
            Sprawdz(seria(e.seria) && KolorTekstu(e.etykieta) == seria(e.seria)->Color(),
                    std::string("the label of ") + e.seria + " has its trace's colour");

        // A switch hides its channel's trace and shows it again; a colour picked reaches it.
        struct Przelacznik {
            QAbstractButton* pole;
            const char* seria;
        } przelaczniki[] = {
            {gui.CheckBoxCisnienieGazu, "WykresCisnGazu"},
            {gui.CheckBoxRPM, "WykresRPM"},
            {czasy->CheckBoxGaz[1], "WykresCzasGaz2"},
            {czasy->CheckBoxBenz[3], "WykresCzasBenz4"},
        };
        for (const Przelacznik& s : przelaczniki) {
            const chart::TChartSeries* w = seria(s.seria);
            if (!w) continue;
            const bool przed = w->Active();
            s.pole->click();
            Sprawdz(w->Active() != przed && w->Active() == s.pole->isChecked(),
                    std::string("unticking its switch hides ") + s.seria);
            s.pole->click();
            Sprawdz(w->Active() == przed, std::string("ticking it again shows ") + s.seria);
        }
        // The first gas box, grayed, hides all eight gas traces; ticked again, shows them.
        auto gazWidoczne = [&seria] {
            int n = 0;
            for (int k = 1; k <= 8; ++k)
                if (const chart::TChartSeries* w = seria(("WykresCzasGaz" + std::to_string(k)).c_str()))
                    n += w->Active() ? 1 : 0;
            return n;
        };
        const int gazPrzed = gazWidoczne();
        czasy->CheckBoxGaz[0]->click();
        czasy->CheckBoxGaz[0]->click();
        Sprawdz(czasy->CheckBoxGaz[0]->checkState() == Qt::PartiallyChecked && gazWidoczne() == 0,
                "the grayed first gas box hides every gas trace");
        czasy->CheckBoxGaz[0]->click();
        Sprawdz(gazPrzed == 8 && gazWidoczne() == gazPrzed, "ticked again, the gas traces come back");

        gui.WybierzKolor = [](const QColor&) -> std::optional<QColor> { return QColor(200, 0, 0); };
        Kliknij(gui.LabelCisnienieGazu);
        Sprawdz(seria("WykresCisnGazu")->Color() == 0x0000C8u, "a colour picked for gas pressure colours its trace");
        Kliknij(czasy->LabelG0);
        Sprawdz(seria("WykresCzasGaz1")->Color() == 0x0000C8u &&
                    KolorTekstu(czasy->LabelG[7]) == seria("WykresCzasGaz8")->Color() &&
                    seria("WykresCzasGaz8")->Color() != 0x0000C8u,
                "a red base for the gas times colours cylinder 1 red and the others in its shades");

        // The auto-adaptation window's legends drive their traces.
        TLegendaWykresu& legenda = adaptacja->Legenda(11);
        legenda.PytanieOKolor = [] { return std::optional<int>(0x00FF00); };
        legenda.WybierzKolor();
        legenda.UstawStan(true);
        const chart::TChartSeries* stft = seria("WykresQIV2_STFT");
        Sprawdz(stft && stft->Active() && stft->Color() == 0x00FF00u,
                "a legend of the auto-adaptation window shows and colours its trace");
        legenda.UstawStan(false);
        Sprawdz(stft && !stft->Active(), "unticked, the legend hides its trace");

        // A recording opened in the oscilloscope.
        adaptacja->Pokaz();
        Sprawdz(adaptacja->isVisible(), "the auto-adaptation window is shown");
        auto widoczne = [wskazniki] {
            int n = 0;
            for (QWidget* panel : wskazniki->QOZorvPanelWtr) n += panel->isVisibleTo(wskazniki) ? 1 : 0;
            return n;
        };
        const int przelacznikiNaZywo = widoczne();
        Sprawdz(przelacznikiNaZywo > 0, "the live model shows injector switches");
        testsupport::TempDir katalog;
        Sprawdz(hub.OtworzPlik(NagranieTrzechProbek(katalog)), "the recording opens");
        Sprawdz(widoczne() == 0, "the injector switches hide while a recording plays");
        Sprawdz(!adaptacja->isVisible(), "the auto-adaptation window hides when a recording opens");
        Sprawdz(adaptacja->CzyOdtwarzanie(), "the auto-adaptation window binds to the recording");
        Sprawdz(czasy->CzyOdtwarzanie(), "the injection times switch to the recording at once");
        // The indicators switch on the refresh tick after.
        p.marka->Process();
        Sprawdz(wskazniki->CzyOdtwarzanie(), "the indicators switch to the recording on the next tick");
        struct Probka {
            double kursor, cisnienie, obroty, czasGazu;
        } probki[] = {{0, 1.23, 2500, 4.5}, {1, 2.00, 3000, 6.0}, {0, 1.23, 2500, 4.5}};
        for (const Probka& pr : probki) {
            hub.UstawKursor(pr.kursor);
            const std::string przy = " at sample " + std::to_string(static_cast<int>(pr.kursor));
            Sprawdz(std::abs(Liczba(wskazniki->LabelValueCisnienieGazu) - pr.cisnienie) < 0.005,
                    "the gas pressure shows the recording's" + przy + ": " +
                        wskazniki->LabelValueCisnienieGazu->text().toStdString());
            Sprawdz(std::abs(Liczba(wskazniki->LabelValueRPM) - pr.obroty) < 0.5,
                    "the engine speed shows the recording's" + przy + ": " +
                        wskazniki->LabelValueRPM->text().toStdString());
            Sprawdz(std::abs(Liczba(czasy->LabelValueGaz[0]) - pr.czasGazu) < 0.05,
                    "the gas time of cylinder 1 shows the recording's" + przy + ": " +
                        czasy->LabelValueGaz[0]->text().toStdString());
        }

        // Closed, the views are on the live model again.
        hub.ZamknijPlik();
        p.marka->Process();
        Sprawdz(!wskazniki->CzyOdtwarzanie() && !czasy->CzyOdtwarzanie() && !adaptacja->CzyOdtwarzanie(),
                "closing the recording brings the views back to the live model");
        Sprawdz(widoczne() == przelacznikiNaZywo, "the injector switches come back");
        TAVirtualZorvScalarParam* cisnienie = nullptr;
        if (auto model = p.aplikacja->GetVirtualZorv()) model->GetScalarParam(1050, &cisnienie);
        Sprawdz(cisnienie && std::abs(Liczba(wskazniki->LabelValueCisnienieGazu) - cisnienie->GetValue()) < 0.005,
                "the gas pressure shows the live model's again: " +
                    wskazniki->LabelValueCisnienieGazu->text().toStdString());
        ZamknijOkno(p);
    };
}

// A recording whose every sample has the OBD adapter active, with the link in closed loop, and
// the engine load at 40 %, 255 (past the gauge's end), 120 and 7 %.
constexpr int kObciazeniaNagraniaOBD[] = {40, 255, 120, 7};
std::string NagranieAdapteraOBD(const testsupport::TempDir& katalog) {
    using namespace testsupport;
    Bytes plik = NaglowekZorvOscV2(14, 11);
    for (const int obciazenie : kObciazeniaNagraniaOBD) {
        Bytes r = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
        PoleLE(r, 1, 2500, 2);         // engine speed
        PoleLE(r, 64, obciazenie, 1);  // engine load
        PoleF64(r, 73, 3.0);           // the car's short-term trim, bank 1
        PoleLE(r, 113, 1, 1);          // the OBD adapter active
        PoleLE(r, 146, 0, 1);          // closed loop
        plik.insert(plik.end(), r.begin(), r.end());
    }
    const std::string nazwa = katalog.File("obd.osc");
    WriteFileBytes(nazwa, plik);
    return nazwa;
}

// Offline, a recording with the OBD adapter active throughout: at every cursor position, and
// on the view refreshes between the moves, the auto-adaptation window reads "adapter active"
// with the red shape; the load gauge shows each sample's load, full for a load past its end.
void OdtwarzanieAdapteraOBD(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        auto* ramka = dynamic_cast<TFrameOscyloskop*>(p.ramkaOscyloskopu.data());
        auto* wskazniki = OknoFormy<TFrameWskazniki>(p, EForma::FrameWskazniki);
        auto* adaptacja = OknoFormy<TFormAutoAdaptacja>(p, EForma::AutoAdaptacja);
        Sprawdz(ramka && wskazniki && adaptacja,
                "the oscilloscope, the indicators and the auto-adaptation window are built");
        if (!(ramka && wskazniki && adaptacja)) return ZamknijOkno(p);
        TGuiOscyloskop& hub = ramka->Gui();
        testsupport::TempDir katalog;
        Sprawdz(hub.OtworzPlik(NagranieAdapteraOBD(katalog)), "the recording opens");
        Sprawdz(adaptacja->isVisible(), "the auto-adaptation window shows itself for a recording with adaptation data");
        p.marka->Process();
        const std::string aktywny = _LANG("1925_1");
        const int probki[] = {0, 1, 2, 3, 1, 0};
        for (const int x : probki) {
            hub.UstawKursor(x);
            const std::string przy = " at sample " + std::to_string(x);
            for (int odswiezenie = 0; odswiezenie < 3; ++odswiezenie) {
                const std::string kiedy = przy + (odswiezenie ? " after a view refresh" : "");
                Sprawdz(adaptacja->LabelStatus->text().toStdString() == aktywny,
                        "the status reads the adapter active" + kiedy + ": " +
                            adaptacja->LabelStatus->text().toStdString());
                Sprawdz(adaptacja->ShapeOBDNowaRamka->palette().color(QPalette::Window) == QColor(Qt::red),
                        "the status shape is red" + kiedy + ": " +
                            adaptacja->ShapeOBDNowaRamka->palette().color(QPalette::Window).name().toStdString());
                const int pelne = std::clamp(kObciazeniaNagraniaOBD[x], 0, 100);
                Sprawdz(wskazniki->GaugeObciazenia->value() == pelne,
                        "the load gauge shows " + std::to_string(pelne) + kiedy + ": " +
                            std::to_string(wskazniki->GaugeObciazenia->value()));
                p.marka->Process();
            }
        }
        hub.ZamknijPlik();
        ZamknijOkno(p);
    };
}

// The recording search window follows a language pick, as every other window does.
void SzukanieJezyk(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        auto* ramka = dynamic_cast<TFrameOscyloskop*>(p.ramkaOscyloskopu.data());
        Sprawdz(ramka != nullptr, "the oscilloscope is built");
        if (!ramka) return ZamknijOkno(p);
        TFormOscyloskopSearch& szukanie = ramka->FormOscyloskopSearch();
        TAFormaZorv* forma = p.marka->Forma(EForma::OscyloskopSearch);
        Sprawdz(forma && forma->Okno() == &szukanie, "the search window has its place in the forms table");
        for (const char* jezyk : {"Polski", "English", "Polski"}) {
            QAction* akcja = AkcjaJezyka(*p.formMain, jezyk);
            Sprawdz(akcja != nullptr, std::string("the language menu offers ") + jezyk);
            if (!akcja) continue;
            akcja->trigger();
            const std::string tytul = std::string(jezyk) == "Polski" ? "Szukanie w zapisie" : "Search the recording";
            Sprawdz(szukanie.windowTitle().toStdString() == tytul, std::string("after ") + jezyk +
                                                                       " the search window reads " + tytul + ", not " +
                                                                       szukanie.windowTitle().toStdString());
            Sprawdz(szukanie.Label1->text().toStdString() == _LANG("1561"),
                    std::string("its conditions' label follows ") + jezyk);
            // Closed and opened again it keeps the language.
            szukanie.show();
            szukanie.close();
            szukanie.show();
            Sprawdz(szukanie.windowTitle().toStdString() == tytul, std::string("reopened it still reads ") + tytul);
            szukanie.close();
        }
        ZamknijOkno(p);
    };
}

// ---- The program's modal windows over its stay-on-top windows.

bool OknoZwykle(const QWidget& w) {
    const Qt::WindowType typ = w.windowType();
    return w.isWindow() && (typ == Qt::Window || typ == Qt::Dialog || typ == Qt::Sheet);
}

bool MaFlageNaWierzchu(const QWidget& w) {
    return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
           w.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

// The program's stay-on-top windows that are up (not the modal ones).
std::vector<QWidget*> OknaNaWierzchu() {
    std::vector<QWidget*> okna;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (OknoZwykle(*w) && !w->isModal() && w->isVisible() && !w->isMinimized() &&
            w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            okna.push_back(w);
    return okna;
}

std::string Nazwa(const QWidget* w) {
    return w ? w->objectName().toStdString() + " (" + w->metaObject()->className() + ")" : std::string("none");
}

// One modal opening of the program: what opens it (it may return before the window opens, or
// run the window's own loop) and what opens a second one from inside it (false when nothing
// will open).
struct OtwarcieModalne {
    const char* nazwa;
    std::function<void(TProgram&)> otworz;
    std::function<bool(QWidget&)> wewnatrz = {};
};

// What a modal window that opened shows of its standing: checked once it is shown.
class ObserwatorModalnych : public QObject {
public:
    std::string wiersz;
    bool naWierzchu = true;  // the stay-on-top windows are up for this row
    std::function<bool(QWidget&)> wewnatrz;
    int oczekiwane = 0;  // modal windows this row opens
    int widziane = 0;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override {
        // After the show event: what the program did to the window on its showing is done.
        if (zdarzenie->type() != QEvent::ShowToParent || !obiekt->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obiekt);
        if (!OknoZwykle(*w) || !w->isModal()) return false;
        ++widziane;
        const std::string opis = wiersz + ": " + Nazwa(w);
        const std::vector<QWidget*> okna = OknaNaWierzchu();
        QWindow* wlasciciel = w->windowHandle()->transientParent();
        QWidget* wlascicielWidget = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (wlasciciel && t != w && t->windowHandle() == wlasciciel) wlascicielWidget = t;
        if (naWierzchu) {
            Sprawdz(!okna.empty(), opis + " opens while a stay-on-top window is up");
            Sprawdz(MaFlageNaWierzchu(*w), opis + " stands on top");
            Sprawdz(wlascicielWidget && wlascicielWidget->isVisible() &&
                        wlascicielWidget->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                    opis + " is owned by a stay-on-top window that is up, not by " + Nazwa(wlascicielWidget));
        } else {
            Sprawdz(okna.empty(), opis + " opens with no stay-on-top window up");
            Sprawdz(!w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), opis + " keeps its own standing");
            QWidget* rodzic = w->parentWidget();
            Sprawdz(wlasciciel == (rodzic ? rodzic->window()->windowHandle() : nullptr), opis + " keeps its own owner");
        }
        if (widziane == 1 && wewnatrz) {
            // Counted at once: the second one opens inside the loop of the call that opens it.
            ++oczekiwane;
            QTimer::singleShot(0, this, [this, okno = QPointer<QWidget>(w)] {
                if (!okno || !wewnatrz(*okno)) --oczekiwane;
            });
        }
        return false;
    }
};

// Opens each of `wiersze` in turn, the stay-on-top windows up (or none when `naWierzchu` is
// false); each modal window is checked as it shows and closed as a user would. Then `dalej`.
void OtworzKolejno(TProgram& p, std::vector<OtwarcieModalne> wiersze, bool naWierzchu, std::function<void()> dalej) {
    auto* obserwator = new ObserwatorModalnych;
    obserwator->setParent(p.formMain.get());
    obserwator->naWierzchu = naWierzchu;
    QApplication::instance()->installEventFilter(obserwator);
    auto* ramka = dynamic_cast<TFrameOscyloskop*>(p.ramkaOscyloskopu.data());
    auto pokazOkna = [&p, ramka, naWierzchu] {
        QWidget* adaptacja = p.marka->Forma(EForma::AutoAdaptacja)->Okno();
        QWidget* bledyObd = p.marka->Forma(EForma::BledyOBD)->Okno();
        QWidget* szukanie = ramka ? ramka->findChild<QWidget*>("FormOscyloskopSearch") : nullptr;
        if (naWierzchu) {
            adaptacja->show();
            bledyObd->show();
            if (ramka) ramka->ButtonLupka->OnClick();
        } else {
            for (QWidget* w : {adaptacja, bledyObd, szukanie})
                if (w) w->hide();
        }
    };
    struct Stan {
        std::size_t wiersz = 0;
        bool otwarty = false;
        bool zamkniety = false;  // what opened the row has returned
        // The program's windows as they were before the row.
        std::vector<std::pair<QPointer<QWidget>, Qt::WindowFlags>> okna;
    };
    auto stan = std::make_shared<Stan>();
    auto* krok = new QTimer(p.formMain.get());
    QObject::connect(krok, &QTimer::timeout, [&p, wiersze, stan, obserwator, pokazOkna, krok, dalej] {
        if (stan->wiersz == wiersze.size()) {
            krok->stop();
            QApplication::instance()->removeEventFilter(obserwator);
            dalej();
            return;
        }
        const OtwarcieModalne& w = wiersze[stan->wiersz];
        if (!stan->otwarty) {
            stan->otwarty = true;
            stan->zamkniety = false;
            pokazOkna();
            stan->okna.clear();
            for (QWidget* okno : QApplication::topLevelWidgets())
                if (OknoZwykle(*okno)) stan->okna.emplace_back(okno, okno->windowFlags());
            obserwator->wiersz = w.nazwa;
            obserwator->wewnatrz = w.wewnatrz;
            obserwator->oczekiwane = 1;
            obserwator->widziane = 0;
            QTimer::singleShot(0, p.formMain.get(), [&p, otworz = w.otworz, stan] {
                otworz(p);
                stan->zamkniety = true;
            });
            return;
        }
        QWidget* modalne = QApplication::activeModalWidget();
        if (obserwator->widziane < obserwator->oczekiwane) return;
        if (modalne) {
            modalne->close();
            return;
        }
        if (!stan->zamkniety) return;
        // Closed, every window of the program stands as it did before: its own flags and, hidden,
        // Qt's own owner (the window of its parent).
        for (const auto& [okno, flagi] : stan->okna) {
            if (!okno) continue;
            const std::string opis = std::string(w.nazwa) + ": " + Nazwa(okno);
            Sprawdz(okno->windowFlags() == flagi, opis + " has its flags back");
            QWindow* uchwyt = okno->windowHandle();
            if (!uchwyt || okno->isVisible()) continue;
            Sprawdz(uchwyt->flags().testFlag(Qt::WindowStaysOnTopHint) == flagi.testFlag(Qt::WindowStaysOnTopHint),
                    opis + " has its standing back");
            QWidget* rodzic = okno->parentWidget();
            Sprawdz(uchwyt->transientParent() == (rodzic ? rodzic->window()->windowHandle() : nullptr),
                    opis + " has its owner back");
        }
        ++stan->wiersz;
        stan->otwarty = false;
    });
    krok->start(20);
}

// What a path handed to a file dialog led to.
enum class PodanyPlik {
    Przyjety,  // the dialog closed, accepted
    Pytanie,   // it answered with a box of its own and stays
    Nic,       // neither: the name did not reach it
};

// Counts the message boxes shown while it is installed.
class LicznikOkienek : public QObject {
public:
    int pokazane = 0;

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override {
        if (zdarzenie->type() == QEvent::Show && qobject_cast<QMessageBox*>(obiekt)) ++pokazane;
        return false;
    }
};

// A path handed to a file dialog as a person does: pasted over whatever its file name field
// holds, then Enter. (Qt's selectFile leaves that field as it is once it has the keyboard, so it
// cannot stand in.) A box the dialog opens in answer runs its loop inside the Enter, and is
// closed there by whoever watches the modal windows.
PodanyPlik PodajPlik(QFileDialog& dialog, const std::string& plik) {
    auto* pole = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!pole || !pole->isVisible()) return PodanyPlik::Nic;
    pole->setFocus(Qt::OtherFocusReason);
    QGuiApplication::clipboard()->setText(QString::fromStdString(plik));
    QTest::keyClick(pole, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(pole, Qt::Key_V, Qt::ControlModifier);
    LicznikOkienek licznik;
    QApplication::instance()->installEventFilter(&licznik);
    const QPointer<QFileDialog> okno(&dialog);
    QTest::keyClick(pole, Qt::Key_Return);
    QApplication::instance()->removeEventFilter(&licznik);
    if (licznik.pokazane > 0) return PodanyPlik::Pytanie;
    if (okno && !okno->isVisible() && okno->result() == QDialog::Accepted) return PodanyPlik::Przyjety;
    return PodanyPlik::Nic;
}

// In an Open dialog a name that does not exist ("file not found"), in a Save dialog one that
// does (the question whether to replace it): the dialog's own box, the dialog stays.
bool PodajPlikZPytaniem(QWidget& okno, const std::string& plik, const char* wiersz) {
    auto* dialog = qobject_cast<QFileDialog*>(&okno);
    const bool pytanie = dialog && PodajPlik(*dialog, plik) == PodanyPlik::Pytanie;
    Sprawdz(pytanie, std::string(wiersz) + ": the file dialog answers the path pasted into it with its own box");
    return pytanie;
}

// The Load button of an update window.
bool WczytajPakiet(QWidget& okno) {
    QPushButton* przycisk = nullptr;
    if (auto* ster = dynamic_cast<TFormAktualizacjaSter*>(&okno)) przycisk = ster->PrzyciskWczytaj();
    if (auto* adapter = dynamic_cast<TFormAktualizacjaAdapteraOBD*>(&okno)) przycisk = adapter->PrzyciskWczytaj();
    if (!przycisk || !przycisk->isEnabled()) return false;
    przycisk->click();
    return true;
}

// Offline: the oscilloscope's Open and Save with their inner boxes, the settings file dialogs,
// the indicators' colour, a message box, the freeze frame and the about box, each opened while
// the auto-adaptation, OBD codes and search windows are up; then the about box with none up.
void ModalneOffline(TStartProgramu& start) {
    // The program's own message boxes are kept: the table opens the modal windows it checks.
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    start.przedStartem = [komunikaty](TProgram&) { komunikaty->Podlacz(); };
    start.poStarcie = [](TProgram& p) {
        auto katalog = std::make_shared<testsupport::TempDir>();
        const std::string istniejacy = katalog->File("jest.osc");
        testsupport::WriteFileBytes(istniejacy, {1, 2, 3});
        auto* ramka = dynamic_cast<TFrameOscyloskop*>(p.ramkaOscyloskopu.data());
        auto* wskazniki = dynamic_cast<TFrameWskazniki*>(p.marka->Forma(EForma::FrameWskazniki)->Okno());
        Sprawdz(ramka && wskazniki, "the oscilloscope and the indicators are built");
        if (!ramka || !wskazniki) {
            ZamknijOkno(p);
            return;
        }
        std::vector<OtwarcieModalne> wiersze = {
            {"oscilloscope Open", [ramka](TProgram&) { ramka->ButtonEject->OnClick(); },
             [katalog](QWidget& w) { return PodajPlikZPytaniem(w, katalog->File("brak.osc"), "oscilloscope Open"); }},
            {"oscilloscope Save", [ramka](TProgram&) { ramka->ButtonRec->OnClick(); },
             [istniejacy](QWidget& w) { return PodajPlikZPytaniem(w, istniejacy, "oscilloscope Save"); }},
            {"settings Load", [](TProgram& program) { program.marka->WczytajUstawieniaZPliku(); }},
            {"settings Save", [](TProgram& program) { program.marka->ZapiszUstawieniaDoPliku(); }},
            {"indicators' colour", [wskazniki](TProgram&) { wskazniki->Gui().WybierzKolor(QColor(Qt::red)); }},
            {"message box",
             [](TProgram&) { platform::QtMessageBoxPresenter().ShowMessageBox("text", "title", platform::MB_OK); }},
            {"freeze frame",
             [](TProgram& program) {
                 if (auto* obd = dynamic_cast<TFormBledyOBD*>(program.marka->Forma(EForma::BledyOBD)->Okno()))
                     obd->ButtonRamkaZamrozonaClick();
             }},
            {"about box", [](TProgram& program) { program.formMain->MainMenuProgramie->trigger(); }},
        };
        OtworzKolejno(p, wiersze, true, [&p] {
            OtworzKolejno(p,
                          {{"about box with no stay-on-top window up",
                            [](TProgram& program) { program.formMain->MainMenuProgramie->trigger(); }}},
                          false, [&p] { ZamknijOkno(p); });
        });
    };
}

// ---- Files a person names that no reader may wait on or take whole.

// The most memory the program has held so far, in KiB.
long SzczytPamieciKiB() {
    rusage zuzycie{};
    ::getrusage(RUSAGE_SELF, &zuzycie);
    return zuzycie.ru_maxrss;
}

// Ends the run with a failed check unless called off within the limit: a read that waits
// blocks the event loop, so that no timer of the run would ever see it.
class Termin {
public:
    Termin(std::chrono::seconds limit, std::string opis)
        : watek_([this, limit, opis = std::move(opis)] {
              std::unique_lock<std::mutex> l(m_);
              if (cv_.wait_for(l, limit, [this] { return odwolany_; })) return;
              std::fprintf(stderr, "FAIL: %s within %lld s\n", opis.c_str(), static_cast<long long>(limit.count()));
              std::fflush(stderr);
              std::_Exit(kKodNieudanychSprawdzen);
          }) {}
    ~Termin() {
        {
            std::lock_guard<std::mutex> l(m_);
            odwolany_ = true;
        }
        cv_.notify_all();
        watek_.join();
    }
    Termin(const Termin&) = delete;
    Termin& operator=(const Termin&) = delete;

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool odwolany_ = false;
    std::thread watek_;
};

enum class NazwanyPlik {
    Fifo,     // nobody writes to it
    Ogromny,  // 2 GiB, holes
};

// The boxes of a refused file, by the language file the program runs in.
const std::map<std::string, std::string> kTekstyUstawien = {
    {"English.lng",
     "The settings file is damaged or of an unknown kind.\n"
     "Nothing was loaded from it: the settings are as they were before."},
    {"Polish.lng",
     "Plik ustawień jest uszkodzony lub nieznanego rodzaju.\n"
     "Nic z niego nie wczytano: ustawienia są takie jak przedtem."},
};
const std::map<std::string, std::string> kTekstyOscyloskopu = {
    {"English.lng", "The file is not an oscilloscope file or it is damaged."},
    {"Polish.lng", "Plik nie jest plikiem oscyloskopu lub jest uszkodzony."},
};

// Offline, a file picked in one of the program's file dialogs (the parameters page's Load of
// settings, the oscilloscope's Open) that no reader may wait on or take whole is refused with
// the box of a damaged file within 3 s of the dialog's accept, in the language the program
// runs in; nothing of it is read into memory, and the program answers on: its close ends it.
void NazwanyNiePlik(TStartProgramu& start, bool oscyloskop, NazwanyPlik rodzaj) {
    start.poStarcie = [oscyloskop, rodzaj](TProgram& p) {
        TFormMain& okno = *p.formMain;
        auto katalog = std::make_shared<testsupport::TempDir>();
        const std::string plik = katalog->File(oscyloskop ? "y.osc" : "x.ust");
        if (rodzaj == NazwanyPlik::Fifo)
            Sprawdz(::mkfifo(plik.c_str(), 0600) == 0, "a FIFO is made");
        else
            testsupport::PlikRzadki(plik, {}, 2LL << 30);
        // The box by the language file the program runs in.
        const std::map<std::string, std::string>& teksty = oscyloskop ? kTekstyOscyloskopu : kTekstyUstawien;
        const std::string jezyk = std::filesystem::path(p.aplikacja->GetPlikJezyka()).filename().string();
        const auto tekst = teksty.find(jezyk);
        Sprawdz(tekst != teksty.end(), "the program runs in English or Polish, not " + jezyk);

        QAbstractButton* przycisk = nullptr;
        if (oscyloskop) {
            // The page the oscilloscope sits on first.
            okno.PageControl1->setCurrentWidget(okno.TabAutoKalibracja);
            if (auto* ramka = dynamic_cast<TFrameOscyloskop*>(p.ramkaOscyloskopu.data())) przycisk = ramka->ButtonEject;
        } else {
            okno.PageControl1->setCurrentWidget(okno.TabParametry);
            for (auto* b : okno.findChildren<QAbstractButton*>(QRegularExpression("^ButtonOdczytUstawien_")))
                if (!przycisk && b->isVisible() && b->isEnabled()) przycisk = b;
        }
        Sprawdz(przycisk && przycisk->isVisible() && przycisk->isEnabled(),
                oscyloskop ? "the oscilloscope's Open can be clicked" : "the parameters page's Load can be clicked");
        if (!przycisk || tekst == teksty.end()) return ZamknijOkno(p);

        enum class Faza { Dialog, Komunikat, PoKomunikacie };
        struct Stan {
            Faza faza = Faza::Dialog;
            int tykniecia = 0;
            long pamiecPrzed = 0;
            QElapsedTimer odAkceptu;
            std::unique_ptr<Termin> termin;
        };
        auto stan = std::make_shared<Stan>();
        auto* krok = new QTimer(&okno);
        QObject::connect(krok, &QTimer::timeout, [&p, &okno, katalog, plik, oczekiwany = tekst->second, stan, krok] {
            QWidget* modalne = QApplication::activeModalWidget();
            switch (stan->faza) {
            case Faza::Dialog: {
                auto* dialog = qobject_cast<QFileDialog*>(modalne);
                // Generous: the dialog opens at the click.
                if (!dialog && ++stan->tykniecia < 1500) return;
                Sprawdz(dialog != nullptr, "the click opens the file dialog");
                if (!dialog) {
                    krok->stop();
                    return ZamknijOkno(p);
                }
                stan->pamiecPrzed = SzczytPamieciKiB();
                // Generous: the refusal takes no time at all; a wait for a writer never ends.
                stan->termin = std::make_unique<Termin>(
                    std::chrono::seconds(30), "the box of a refused file did not show after the dialog's accept");
                stan->odAkceptu.start();
                stan->faza = Faza::Komunikat;
                // The box of the refusal shows only once this tick is over, when the dialog's
                // own loop has returned its choice to the program.
                const PodanyPlik podany = PodajPlik(*dialog, plik);
                Sprawdz(podany == PodanyPlik::Przyjety,
                        "the file dialog takes the path pasted into it and closes");
                if (podany != PodanyPlik::Przyjety) {
                    krok->stop();
                    stan->termin.reset();
                    if (QPointer<QFileDialog> d(dialog); d && d->isVisible()) d->reject();
                    return ZamknijOkno(p);
                }
                return;
            }
            case Faza::Komunikat: {
                auto* box = qobject_cast<QMessageBox*>(modalne);
                if (!box) return;
                const qint64 ms = stan->odAkceptu.elapsed();
                stan->termin.reset();
                Sprawdz(ms <= 3000,
                        "the box shows within 3 s of the dialog's accept, not after " + std::to_string(ms) + " ms");
                Sprawdz(box->isVisible(), "the box is shown");
                Sprawdz(box->text().toStdString() == oczekiwany,
                        "the box reads [" + oczekiwany + "], not [" + box->text().toStdString() + "]");
                box->defaultButton()->click();
                stan->faza = Faza::PoKomunikacie;
                return;
            }
            case Faza::PoKomunikacie: {
                krok->stop();
                // This tick is the event loop turning on.
                if (auto* drugi = qobject_cast<QMessageBox*>(modalne)) {
                    Sprawdz(false, "one box only, not also [" + drugi->text().toStdString() + "]");
                    drugi->close();
                }
                Sprawdz(okno.isEnabled(), "the main window takes input again");
                const long wzrostMiB = (SzczytPamieciKiB() - stan->pamiecPrzed) / 1024;
                Sprawdz(wzrostMiB < 300,
                        "the program's memory grows by less than 300 MiB, not by " + std::to_string(wzrostMiB));
                return ZamknijOkno(p);
            }
            }
        });
        krok->start(20);
        QTimer::singleShot(0, &okno, [przycisk] { przycisk->click(); });
    };
}

std::shared_ptr<testsupport::FakeRecorderDrives> NapedRejestratora(const testsupport::TempDir& katalog);

// Offline, a recorder drive (as the README's fake one) whose device, where its label link and
// the mount table lead, is a FIFO nobody writes to or a regular file, with a sound CONFIG.DAT,
// SYS.IN and SYS.OUT; the recorder page shown from the start. Once the drive list has settled
// the recorder is found and its CONFIG.DAT read; the device is never waited on: 20 s on, the
// program answers, a click on another tab is taken, and its close ends it.
void UrzadzenieRejestratora(TStartProgramu& start, bool fifo) {
    auto katalog = std::make_shared<testsupport::TempDir>();
    auto napedy = NapedRejestratora(*katalog);
    const std::string urzadzenie = napedy->Device("sdb1");
    testsupport::WriteFileBytes(napedy->SettingsFolder("sdb1") + "CONFIG.DAT", testsupport::RecorderConfig(4096));
    std::filesystem::remove(urzadzenie);
    if (fifo)
        Sprawdz(::mkfifo(urzadzenie.c_str(), 0600) == 0, "a FIFO is made for the device");
    else
        testsupport::WriteFileBytes(urzadzenie, std::vector<unsigned char>(64 * 1024, 0));
    start.poStarcie = [katalog, napedy](TProgram& p) {
        TFormMain& okno = *p.formMain;
        auto* ramka = OknoFormy<TFrameRejestrator>(p, EForma::FrameRejestrator);
        Sprawdz(ramka != nullptr, "the program has the recorder page");
        if (!ramka) return ZamknijOkno(p);
        okno.PageControl1->setCurrentWidget(okno.TabRejestrator);
        // A main thread held in an open never turns its event loop again: no timer of the run
        // would see that, this thread does.
        auto termin = std::make_shared<std::unique_ptr<Termin>>(std::make_unique<Termin>(
            std::chrono::seconds(60), "the program did not answer 20 s after its recorder page was shown"));
        QTimer::singleShot(20000, &okno, [&p, &okno, ramka, termin] {
            termin->reset();
            const TGuiRejestrator& gui = ramka->Gui();
            Sprawdz(gui.RejestratorObecny, "the recorder on the drive is found");
            Sprawdz(gui.PrzesuniecieOdpowiedzi == 4096,
                    "its CONFIG.DAT is read: the answer's offset is 4096, not " +
                        std::to_string(gui.PrzesuniecieOdpowiedzi));
            QTabBar* zakladki = okno.PageControl1->tabBar();
            const int parametry = okno.PageControl1->indexOf(okno.TabParametry);
            QTest::mouseClick(zakladki, Qt::LeftButton, Qt::NoModifier, zakladki->tabRect(parametry).center());
            Sprawdz(okno.PageControl1->currentWidget() == okno.TabParametry, "a click on the Parameters tab is taken");
            ZamknijOkno(p);
        });
    };
}

// Connected to a generation-4 controller with the engine stopped: the controller information
// window and both update windows with their package dialogs, the stay-on-top windows up.
void ModalnePolaczone(TStartProgramu& start) {
    auto sterownik = std::make_shared<SterownikNaPty>([](testsupport::SimulatedControllerV2& sim) {
        sim.SetFirmwareVersion(4, 3);
        // Model 6 carries the OBD adapter (its update window); the firmware's and the loader's copy.
        sim.Image().at(9) = 6;
        sim.Image().at(21) = 6;
        sim.StopEngine();
    });
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [sterownik](TProgram& p) {
        OtworzKolejno(
            p,
            {
                {"controller information",
                 [](TProgram& program) { program.formMain->MainMenuInformacjaosterowniku->trigger(); }},
                {"controller update and its package Load",
                 [](TProgram& program) { program.formMain->MainMenuAktualizacjaZorv->trigger(); }, WczytajPakiet},
                {"OBD adapter update and its package Load",
                 [](TProgram& program) { program.formMain->MainMenuAktualizacjaAdapteraOBD->trigger(); },
                 WczytajPakiet},
            },
            true, [&p] { ZamknijOkno(p); });
    });
}

// ---- A minimise by the window manager while a modal window is open.

QWidget* OknoZUchwytu(const QWindow* uchwyt) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (uchwyt && w->windowHandle() == uchwyt) return w;
    return nullptr;
}

QWidget* WlascicielOkna(const QWidget& w) { return OknoZUchwytu(w.windowHandle()->transientParent()); }

bool NaEkranie(const QWidget* w) { return w && w->isVisible() && !w->isMinimized(); }

// What a window manager does: the window goes, or comes back, with the open modal windows it
// owns; the program hears of it from the window system.
void JakMenedzerOkien(QWidget& okno, Qt::WindowState stan) {
    std::vector<QWidget*> razem{&okno};
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == &okno || !w->isModal() || !w->isVisible()) continue;
        for (const QWidget* t = WlascicielOkna(*w); t; t = WlascicielOkna(*t))
            if (t == &okno) {
                razem.push_back(w);
                break;
            }
    }
    for (QWidget* w : razem) w->windowHandle()->setWindowStates(stan);
}

// Each row's modal window opens over a stay-on-top window (`pokaz` shows it); that window is
// minimised as a window manager does it: the modal window stays on screen, on top, owned by a
// window that is up; restored, the stay-on-top window owns it again. Then it is closed.
void MinimalizujPodModalnymi(TProgram& p,
                             std::vector<std::pair<std::function<void(TProgram&)>, OtwarcieModalne>> wiersze,
                             std::function<void()> dalej) {
    enum Faza { Otworz, Minimalizuj, CzekajNaEkranie, CzekajNaWlasciciela, CzekajNaZamkniecie };
    struct Stan {
        std::size_t wiersz = 0;
        Faza faza = Otworz;
        bool zamkniety = false;
        int kroki = 0;
        QPointer<QWidget> modalne;
        QPointer<QWidget> wlasciciel;
    };
    auto stan = std::make_shared<Stan>();
    auto* krok = new QTimer(p.formMain.get());
    // Generous: the program answers a window state change at the next turn of its event loop,
    // and a step is at least one turn.
    constexpr int kNajwiecejKrokow = 250;
    QObject::connect(krok, &QTimer::timeout, [&p, wiersze, stan, krok, dalej] {
        if (stan->wiersz == wiersze.size()) {
            krok->stop();
            dalej();
            return;
        }
        const auto& [pokaz, w] = wiersze[stan->wiersz];
        const std::string opis = w.nazwa;
        auto nastepny = [&] {
            if (stan->wlasciciel && stan->wlasciciel->isMinimized())
                JakMenedzerOkien(*stan->wlasciciel, Qt::WindowNoState);
            if (QWidget* m = QApplication::activeModalWidget()) m->close();
            stan->faza = CzekajNaZamkniecie;
        };
        if (stan->faza != Otworz && stan->faza != CzekajNaZamkniecie && ++stan->kroki > kNajwiecejKrokow) {
            Sprawdz(false,
                    opis + ": the modal window is back on screen after the minimise and its owner after the restore");
            return nastepny();
        }
        switch (stan->faza) {
        case Otworz:
            pokaz(p);
            stan->zamkniety = false;
            stan->kroki = 0;
            stan->modalne = nullptr;
            stan->wlasciciel = nullptr;
            stan->faza = Minimalizuj;
            QTimer::singleShot(0, p.formMain.get(), [&p, otworz = w.otworz, stan] {
                otworz(p);
                stan->zamkniety = true;
            });
            return;
        case Minimalizuj: {
            QWidget* m = QApplication::activeModalWidget();
            if (!m || !m->isVisible()) return;
            stan->modalne = m;
            stan->wlasciciel = WlascicielOkna(*m);
            Sprawdz(stan->wlasciciel && NaEkranie(stan->wlasciciel) && MaFlageNaWierzchu(*stan->wlasciciel),
                    opis + " opens owned by a stay-on-top window that is up, not by " + Nazwa(stan->wlasciciel));
            if (!stan->wlasciciel) return nastepny();
            JakMenedzerOkien(*stan->wlasciciel, Qt::WindowMinimized);
            stan->faza = CzekajNaEkranie;
            return;
        }
        case CzekajNaEkranie: {
            QWidget* m = stan->modalne;
            if (!m || !stan->wlasciciel) return nastepny();
            QWidget* teraz = WlascicielOkna(*m);
            if (!stan->wlasciciel->isMinimized() || !NaEkranie(m) || teraz == stan->wlasciciel) return;
            Sprawdz(NaEkranie(teraz), opis + " is owned by a window on screen, not by " + Nazwa(teraz));
            Sprawdz(MaFlageNaWierzchu(*m), opis + " stays on top");
            Sprawdz(m == QApplication::activeModalWidget(), opis + " still blocks the program");
            JakMenedzerOkien(*stan->wlasciciel, Qt::WindowNoState);
            stan->faza = CzekajNaWlasciciela;
            return;
        }
        case CzekajNaWlasciciela: {
            QWidget* m = stan->modalne;
            if (!m || !stan->wlasciciel) return nastepny();
            if (!NaEkranie(stan->wlasciciel) || !NaEkranie(m) || WlascicielOkna(*m) != stan->wlasciciel) return;
            return nastepny();
        }
        case CzekajNaZamkniecie:
            if (QWidget* m = QApplication::activeModalWidget()) {
                m->close();
                return;
            }
            if (!stan->zamkniety) return;
            ++stan->wiersz;
            stan->faza = Otworz;
            return;
        }
    });
    krok->start(20);
}

// The port search window as a search shows it: it keeps the main window from input, so a
// window manager's minimise of it leaves it on screen, owned by a window that is up; closed, it
// is as it was made.
void SzukanieMinimalizowane(TProgram& p) {
    auto* szukanie = static_cast<QDialog*>(p.autoSearch.get());
    // As a search ends and another starts.
    p.autoSearch->Zamknij();
    p.autoSearch->Pokaz();
    Sprawdz(szukanie->isVisible() && !p.formMain->isEnabled(),
            "the port search window shows, and the main window takes no input");
    szukanie->windowHandle()->setWindowStates(Qt::WindowMinimized);
    // Generous: the program answers at its next turns of the event loop.
    Sprawdz(QTest::qWaitFor([&] { return NaEkranie(szukanie) && NaEkranie(WlascicielOkna(*szukanie)); }, 30000),
            "minimised by the window manager during a search, the port search window is back on screen, owned by a "
            "window on screen, not by " +
                Nazwa(WlascicielOkna(*szukanie)));
    p.autoSearch->Zamknij();
    Sprawdz(!szukanie->isVisible() && p.formMain->isEnabled(),
            "the port search window closes and frees the main window");
    Sprawdz(szukanie->windowHandle()->transientParent() == nullptr, "closed, the port search window has no owner");
}

// Offline: the settings Load and the indicators' colour over the search window of an open
// recording, and the "No connection" box over the port search window, each minimised away
// from it; then the port search window itself minimised during a search.
void ModalneMinimalizowane(TStartProgramu& start) {
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    start.przedStartem = [komunikaty](TProgram&) { komunikaty->Podlacz(); };
    start.poStarcie = [](TProgram& p) {
        auto* ramka = dynamic_cast<TFrameOscyloskop*>(p.ramkaOscyloskopu.data());
        auto* wskazniki = OknoFormy<TFrameWskazniki>(p, EForma::FrameWskazniki);
        Sprawdz(ramka && wskazniki, "the oscilloscope and the indicators are built");
        if (!ramka || !wskazniki) return ZamknijOkno(p);
        // The recording search window as a user has it: over an open recording.
        auto katalog = std::make_shared<testsupport::TempDir>();
        Sprawdz(ramka->Gui().OtworzPlik(NagranieTrzechProbek(*katalog)), "the recording opens");
        auto szukanie = [ramka, katalog](TProgram&) { ramka->ButtonLupka->OnClick(); };
        auto szukaniePortu = [](TProgram& program) { static_cast<QDialog*>(program.autoSearch.get())->show(); };
        MinimalizujPodModalnymi(
            p,
            {
                {szukanie, {"settings Load", [](TProgram& program) { program.marka->WczytajUstawieniaZPliku(); }}},
                {szukanie,
                 {"indicators' colour", [wskazniki](TProgram&) { wskazniki->Gui().WybierzKolor(QColor(Qt::red)); }}},
                {szukaniePortu,
                 {"\"No connection\" box",
                  [](TProgram&) {
                      platform::QtMessageBoxPresenter presenter;
                      presenter.ShowMessageBox(_LANG("801"), presenter.ApplicationTitle(),
                                               platform::MB_OK | platform::MB_ICONEXCLAMATION);
                  }}},
            },
            [&p] {
                SzukanieMinimalizowane(p);
                ZamknijOkno(p);
            });
    };
}

// Connected to a generation-8 controller: the adaptation choice after a calibration and the map
// notice (after Apply in the choice) disable the main window while they ask, so they stand above
// the auto-adaptation window (stay-on-top) as a modal window does, owned by it, whether it was
// up before they opened or showed after: a click on it, or its minimise and restore by the
// window manager, leaves them on top. Closed, they have their own standing and owner back.
void WyborNadAdaptacja(TStartProgramu& start) {
    auto sterownik =
        std::make_shared<SterownikNaPty>([](testsupport::SimulatedControllerV2& sim) { sim.SetFirmwareVersion(8, 3); });
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [sterownik](TProgram& p) {
        auto* wybor =
            OknoFormy<TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji>(p, EForma::MsgBoxWyborOpcjiQIVPoAutoKalibracji);
        auto* mapa = OknoFormy<TFormMsgBoxMapaNieZebrana>(p, EForma::MsgBoxMapaNieZebrana);
        auto* kalibracja = OknoFormy<TFrameAutoKalibracja>(p, EForma::FrameAutoKalibracja);
        auto* adaptacja = OknoFormy<TFormAutoAdaptacja>(p, EForma::AutoAdaptacja);
        Sprawdz(wybor && mapa && kalibracja && adaptacja,
                "the program has the adaptation choice, the map notice, the calibration and the auto-adaptation "
                "window");
        if (!(wybor && mapa && kalibracja && adaptacja)) return ZamknijOkno(p);
        struct Wiersz {
            const char* nazwa;
            QWidget* okno;
            std::function<void()> otworz;
            std::function<void()> zamknij;  // as the user answers
            bool adaptacjaPozniej;          // the auto-adaptation window shows only after it opened
        } wiersze[] = {
            {"the adaptation choice", wybor,
             [kalibracja] { kalibracja->GuiWspolne()->OnKalibracjaUdana.Fire(nullptr); },
             [wybor] { wybor->QOZorvBitBtn1->click(); }, false},
            {"the map notice", mapa, [mapa] { mapa->PokazTekst(_LANG("1892")); }, [mapa] { mapa->ButtonOK->click(); },
             false},
            {"the map notice opened first", mapa, [mapa] { mapa->PokazTekst(_LANG("1892")); },
             [mapa] { mapa->ButtonOK->click(); }, true},
        };
        // Generous: each wait is for the program's answer at its next turns of the event loop.
        constexpr int kCzekanieMs = 30000;
        auto wlasciciel = [](const QWidget* w) { return w->windowHandle()->transientParent(); };
        for (const Wiersz& w : wiersze) {
            const std::string n = w.nazwa;
            if (!w.adaptacjaPozniej) p.formMain->ButtonAutoAdaptacja->click();
            w.otworz();
            Sprawdz(w.okno->isVisible() && !p.formMain->isEnabled(), n + " opens, and the main window takes no input");
            if (!w.okno->isVisible()) break;
            if (w.adaptacjaPozniej) adaptacja->Pokaz();
            Sprawdz(adaptacja->isVisible(), n + ": the auto-adaptation window is up");
            const bool nad =
                QTest::qWaitFor([&] { return wlasciciel(w.okno) == adaptacja->windowHandle(); }, kCzekanieMs);
            Sprawdz(nad, n + " is owned by the auto-adaptation window, which the window manager keeps it above");
            Sprawdz(MaFlageNaWierzchu(*w.okno), n + " stands on top");
            if (!nad) {
                w.zamknij();
                break;
            }

            // A click on the auto-adaptation window: the window manager raises and activates it.
            adaptacja->windowHandle()->requestActivate();
            Sprawdz(QTest::qWaitFor([&] { return adaptacja->isActiveWindow(); }, kCzekanieMs),
                    n + ": a click activates the auto-adaptation window");
            QCoreApplication::processEvents();
            Sprawdz(wlasciciel(w.okno) == adaptacja->windowHandle() && MaFlageNaWierzchu(*w.okno),
                    n + " stays above the auto-adaptation window after a click on it");

            // Its minimise takes what it owns with it; its restore brings them back.
            for (QWidget* o : {static_cast<QWidget*>(adaptacja), w.okno})
                o->windowHandle()->setWindowStates(Qt::WindowMinimized);
            Sprawdz(QTest::qWaitFor(
                        [&] {
                            return adaptacja->isMinimized() && w.okno->isVisible() && !w.okno->isMinimized() &&
                                   wlasciciel(w.okno) == p.formMain->windowHandle();
                        },
                        kCzekanieMs),
                    n + " stays on screen, over the main window, while the auto-adaptation window is minimised");
            adaptacja->windowHandle()->setWindowStates(Qt::WindowNoState);
            Sprawdz(QTest::qWaitFor([&] { return wlasciciel(w.okno) == adaptacja->windowHandle(); }, kCzekanieMs),
                    n + " is owned by the auto-adaptation window again once it is back");

            w.zamknij();
            Sprawdz(!w.okno->isVisible() && p.formMain->isEnabled(), n + " closes and frees the main window");
            // The notice is made stay-on-top; the choice is not.
            const bool wlasnaFlaga = w.okno == mapa;
            Sprawdz(w.okno->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == wlasnaFlaga &&
                        w.okno->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint) == wlasnaFlaga,
                    n + ": closed, it has its own standing back");
            Sprawdz(wlasciciel(w.okno) == p.formMain->windowHandle(),
                    n + ": closed, it has its own owner, the main window, back");
            adaptacja->hide();
        }
        ZamknijOkno(p);
    });
}

// Offline: while the map notice, the adaptation choice after a calibration or the port search
// window holds the main window (disabled), the window system's close of the main window is
// refused: the program goes on and the window still takes its answer, after which the main window
// takes input again. With none of them up, the same close ends the program.
void ZamkniecieZablokowane(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        auto* wybor =
            OknoFormy<TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji>(p, EForma::MsgBoxWyborOpcjiQIVPoAutoKalibracji);
        auto* mapa = OknoFormy<TFormMsgBoxMapaNieZebrana>(p, EForma::MsgBoxMapaNieZebrana);
        auto* kalibracja = OknoFormy<TFrameAutoKalibracja>(p, EForma::FrameAutoKalibracja);
        TFormAutoSearch* szukanie = p.autoSearch.get();
        Sprawdz(wybor && mapa && kalibracja && szukanie,
                "the program has the map notice, the adaptation choice, the calibration and the port search window");
        if (!(wybor && mapa && kalibracja && szukanie)) return ZamknijOkno(p);
        const struct {
            const char* nazwa;
            QWidget* okno;
            std::function<void()> otworz;
            std::function<void()> odpowiedz;
        } wiersze[] = {
            {"the map notice", mapa, [mapa] { mapa->PokazTekst(_LANG("1892")); }, [mapa] { mapa->ButtonOK->click(); }},
            {"the adaptation choice", wybor,
             [kalibracja] { kalibracja->GuiWspolne()->OnKalibracjaUdana.Fire(nullptr); },
             [wybor] { wybor->QOZorvBitBtn1->click(); }},
            {"the port search window", szukanie, [szukanie] { szukanie->Pokaz(); },
             [szukanie] { szukanie->ButtonExit->click(); }},
        };
        for (const auto& w : wiersze) {
            const std::string n = w.nazwa;
            w.otworz();
            Sprawdz(w.okno->isVisible() && !p.formMain->isEnabled(), n + " opens, and the main window takes no input");
            // As the window system closes a window: to its window, which hands the widget a
            // spontaneous close.
            QCloseEvent zamkniecie;
            QCoreApplication::sendEvent(p.formMain->windowHandle(), &zamkniecie);
            QCoreApplication::processEvents();
            Sprawdz(!zamkniecie.isAccepted() && p.formMain->isVisible(), n + ": the main window's close is refused");
            Sprawdz(w.okno->isVisible() && w.okno->isEnabled(), n + " is still up and takes its answer");
            w.odpowiedz();
            // Generous: the search window closes on its own timer, at the next turns of the loop.
            Sprawdz(QTest::qWaitFor([&] { return !w.okno->isVisible() && p.formMain->isEnabled(); }, 30000),
                    n + " is answered and frees the main window");
        }
        ZamknijOkno(p);
    };
}

// As a window manager that has not mapped a window yet: the window system's exposures of one
// window are held back while asked; and the restackings (raise or lower) of both that window and
// another are noted in order.
class WstrzymanieOdsloniecia : public QObject {
public:
    QPointer<QWidget> wstrzymane;
    bool wstrzymuj = false;
    int wstrzymanych = 0;
    QPointer<QWidget> podnoszone;
    int podniesien = 0;
    std::string kolejnosc;  // 'w' the held window restacked, 'p' the other

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override {
        if (zdarzenie->type() == QEvent::Expose && wstrzymuj && wstrzymane && obiekt == wstrzymane->windowHandle()) {
            ++wstrzymanych;
            return true;
        }
        if (zdarzenie->type() == QEvent::ZOrderChange && podnoszone && obiekt == podnoszone.data()) {
            ++podniesien;
            kolejnosc += 'p';
        }
        if (zdarzenie->type() == QEvent::ZOrderChange && wstrzymane && obiekt == wstrzymane.data()) kolejnosc += 'w';
        return false;
    }
};

// Connected to a generation-8 controller with the engine stopped: while the controller update
// window is open (modal), the auto-adaptation window shows again (as the reconnection at the
// end of an update shows it). The update window takes the stay-on-top standing at once; only
// once the auto-adaptation window is on screen does that window go down and the update window
// up, owned by it: before the window manager maps the new window, either would be undone by the
// mapping. A click on the auto-adaptation window then leaves the update window on top.
void AktualizacjaPodAdaptacja(TStartProgramu& start) {
    auto sterownik = std::make_shared<SterownikNaPty>([](testsupport::SimulatedControllerV2& sim) {
        sim.SetFirmwareVersion(8, 3);
        sim.StopEngine();
    });
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [sterownik, komunikaty](TProgram& p) {
        auto* adaptacja = OknoFormy<TFormAutoAdaptacja>(p, EForma::AutoAdaptacja);
        Sprawdz(adaptacja != nullptr, "the program has the auto-adaptation window");
        if (!adaptacja) return ZamknijOkno(p);
        auto* filtr = new WstrzymanieOdsloniecia;
        filtr->setParent(p.formMain.get());
        // After the program's own rule: it sees first what reaches the program.
        QApplication::instance()->installEventFilter(filtr);
        enum class Faza { Otwarcie, Wstrzymane, Odsloniete, Klikniete, Koniec };
        struct Stan {
            Faza faza = Faza::Otwarcie;
            int tykniecia = 0;
            QPointer<QWidget> okno;
        };
        auto stan = std::make_shared<Stan>();
        auto* krok = new QTimer(p.formMain.get());
        QObject::connect(krok, &QTimer::timeout, [krok, stan, filtr, adaptacja] {
            // Generous: each step waits on what the program did, a few ticks at most.
            if (++stan->tykniecia > 600) {
                Sprawdz(false, "the run reached its end");
                stan->faza = Faza::Koniec;
            }
            switch (stan->faza) {
            case Faza::Otwarcie: {
                QWidget* modalne = QApplication::activeModalWidget();
                if (!dynamic_cast<TAOknoAktualizacjiSterownika*>(modalne) || !modalne->isVisible()) return;
                stan->okno = modalne;
                filtr->podnoszone = modalne;
                filtr->wstrzymane = adaptacja;
                filtr->wstrzymuj = true;
                adaptacja->Pokaz();
                stan->faza = Faza::Wstrzymane;
                return;
            }
            case Faza::Wstrzymane: {
                if (filtr->wstrzymanych == 0) return;
                Sprawdz(adaptacja->isVisible(), "the auto-adaptation window shows over the update window");
                Sprawdz(stan->okno && MaFlageNaWierzchu(*stan->okno),
                        "the update window takes the stay-on-top standing at once");
                Sprawdz(filtr->podniesien == 0,
                        "the update window is not raised before the auto-adaptation window is on screen");
                filtr->wstrzymuj = false;
                filtr->kolejnosc.clear();
                QExposeEvent odsloniecie{QRegion(adaptacja->rect())};
                QCoreApplication::sendEvent(adaptacja->windowHandle(), &odsloniecie);
                stan->faza = Faza::Odsloniete;
                return;
            }
            case Faza::Odsloniete:
                if (filtr->podniesien == 0) return;
                Sprawdz(stan->okno && stan->okno == QApplication::activeModalWidget(),
                        "the update window is still the modal one once raised");
                // A window manager may take the modal window's raise for one of its owner, the
                // main window, below the stay-on-top windows: the new window goes down first.
                Sprawdz(filtr->kolejnosc.rfind("wp", 0) == 0,
                        "once on screen the auto-adaptation window is restacked (lowered), then the update window "
                        "raised: " +
                            filtr->kolejnosc);
                // Opened with no stay-on-top window up, it was the main window's: a click on the
                // auto-adaptation window would raise that one over it.
                Sprawdz(stan->okno && stan->okno->windowHandle()->transientParent() == adaptacja->windowHandle(),
                        "once on screen the auto-adaptation window owns the update window, which the window "
                        "manager keeps above it");
                // A click on it: the window manager raises and activates it.
                filtr->podniesien = 0;
                adaptacja->windowHandle()->requestActivate();
                stan->faza = Faza::Klikniete;
                return;
            case Faza::Klikniete:
                if (filtr->podniesien == 0) return;
                Sprawdz(stan->okno && stan->okno->windowHandle()->transientParent() == adaptacja->windowHandle() &&
                            MaFlageNaWierzchu(*stan->okno),
                        "after a click on the auto-adaptation window the update window is still above it");
                stan->faza = Faza::Koniec;
                return;
            case Faza::Koniec:
                krok->stop();
                if (QWidget* modalne = QApplication::activeModalWidget()) modalne->close();
                return;
            }
        });
        krok->start(20);
        p.formMain->MainMenuAktualizacjaZorv->trigger();
        Sprawdz(stan->okno != nullptr, "the controller update window opened; shown: " + komunikaty->Wszystkie());
        krok->stop();
        ZamknijOkno(p);
    });
}

// ---- Enter and Escape in the program's windows.

// A generation-9 controller of model 6, which carries the OBD adapter, so the auto-adaptation
// window opens on its OBD rows; the firmware's and the loader's copy of the model.
std::shared_ptr<SterownikNaPty> SterownikZAdapteremOBD() {
    return std::make_shared<SterownikNaPty>([](testsupport::SimulatedControllerV2& sim) {
        sim.SetFirmwareVersion(9, 3);
        sim.Image().at(9) = 6;
        sim.Image().at(21) = 6;
    });
}

// The connected model's value of the parameter, or -1e9 without it.
double WartoscParametru(TProgram& p, int numer) {
    const std::shared_ptr<TZorv_v2> model = p.aplikacja->GetVirtualZorv();
    TAVirtualZorvScalarParam* par = nullptr;
    return model && model->GetScalarParam(numer, &par) && par ? par->GetValueAt(0) : -1e9;
}

// Enter in the auto-adaptation window, opened by its button while connected to a generation-9
// controller, as it opens and with its advanced part switched: with the focus on a legend's box,
// on the "Adaptation on" box or on a spin edit it asks nothing, clicks nothing and opens no
// window; the spin edit's Enter writes the value typed into it, and the boxes keep their marks.
void EnterWAdaptacji(TStartProgramu& start) {
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    // With the OBD adapter the window opens on its OBD rows.
    PolaczZ(start, SterownikZAdapteremOBD(), komunikaty, [komunikaty](TProgram& p) {
        auto* adaptacja = OknoFormy<TFormAutoAdaptacja>(p, EForma::AutoAdaptacja);
        Sprawdz(adaptacja != nullptr, "the program has the auto-adaptation window");
        if (!adaptacja) return ZamknijOkno(p);
        p.formMain->ButtonAutoAdaptacja->click();
        struct Wiersz {
            const char* pole;
            int parametr;            // written by Enter, or 0
            const char* wpisane[2];  // typed before Enter in each pass
        } wiersze[] = {
            {"CheckBoxOBD_STFT_B1", 0, {"", ""}},
            {"CheckBoxAdaptacjaWlaczona", 0, {"", ""}},
            {"RXSpinEditZadanaKorekcjaWypadkowa1", 910, {"7", "12"}},
            {"RXSpinEditZadanaKorekcjaWypadkowa2", 911, {"-3", "-9"}},
        };
        auto gotowe = [adaptacja](const char* nazwa) {
            const auto* w = adaptacja->findChild<QWidget*>(nazwa);
            return w && w->isVisible() && w->isEnabled();
        };
        // Generous: the window shows the controller's rows once its parameters are read.
        constexpr int kCzekanieMs = 30000;
        const bool wszystkie = QTest::qWaitFor(
            [&] {
                return std::all_of(std::begin(wiersze), std::end(wiersze),
                                   [&](const Wiersz& w) { return gotowe(w.pole); });
            },
            kCzekanieMs);
        if (!wszystkie) {
            std::string brak;
            for (const Wiersz& w : wiersze)
                if (!gotowe(w.pole)) brak += std::string(" ") + w.pole;
            for (auto* w : adaptacja->findChildren<QWidget*>())
                if (w->isVisible() && w->focusPolicy() != Qt::NoFocus)
                    brak += " [" + Nazwa(w) + (w->isEnabled() ? "]" : " disabled]");
            Sprawdz(false, "the auto-adaptation window shows its boxes and the target edits; not:" + brak);
        }
        auto wartosc = [&p](int numer) { return WartoscParametru(p, numer); };
        std::vector<QAbstractButton*> przyciski;
        for (QWidget* okno : QApplication::topLevelWidgets())
            for (QAbstractButton* b : okno->findChildren<QAbstractButton*>()) przyciski.push_back(b);
        auto klikniecia = std::make_shared<int>(0);
        for (QAbstractButton* b : przyciski)
            QObject::connect(b, &QAbstractButton::clicked, [klikniecia] { ++*klikniecia; });
        // As the window opens, then after a click on its advanced part's button.
        for (const int przebieg : {0, 1})
            for (const Wiersz& w : wiersze) {
                if (przebieg == 1 && &w == &wiersze[0]) adaptacja->ButtonZaawansowane->click();
                const std::string n = std::string(przebieg ? "advanced part switched, " : "as opened, ") + w.pole;
                auto* pole = adaptacja->findChild<QWidget*>(w.pole);
                Sprawdz(pole && gotowe(w.pole), n + " is shown and takes input");
                if (!pole || !gotowe(w.pole)) continue;
                adaptacja->activateWindow();
                pole->setFocus(Qt::TabFocusReason);
                auto* spin = qobject_cast<QAbstractSpinBox*>(pole);
                if (spin) {
                    spin->selectAll();
                    QTest::keyClicks(spin, w.wpisane[przebieg]);
                }
                const double przed = w.parametr ? wartosc(w.parametr) : 0.0;
                std::map<QAbstractButton*, bool> znaki;
                for (QAbstractButton* b : przyciski) znaki[b] = b->isChecked();
                std::vector<QWidget*> widoczne;
                for (QWidget* okno : QApplication::topLevelWidgets())
                    if (okno->isVisible()) widoczne.push_back(okno);
                const size_t pokazane = komunikaty->zapis->shown.size();
                *klikniecia = 0;
                QTest::keyClick(pole, Qt::Key_Return);
                QCoreApplication::processEvents();
                Sprawdz(komunikaty->zapis->shown.size() == pokazane,
                        n + ": Enter asks nothing; shown: " + komunikaty->Wszystkie());
                Sprawdz(*klikniecia == 0, n + ": Enter clicks nothing, clicked " + std::to_string(*klikniecia));
                for (QWidget* okno : QApplication::topLevelWidgets())
                    Sprawdz(!okno->isVisible() || std::find(widoczne.begin(), widoczne.end(), okno) != widoczne.end(),
                            n + ": Enter opens no window, opened " + Nazwa(okno));
                for (QAbstractButton* b : przyciski)
                    Sprawdz(b->isChecked() == znaki[b], n + ": Enter keeps the mark of " + Nazwa(b));
                // As near as the parameter's step of 0.78 % takes it.
                if (w.parametr)
                    Sprawdz(wartosc(w.parametr) != przed &&
                                std::abs(wartosc(w.parametr) - std::stod(w.wpisane[przebieg])) < 0.8,
                            n + ": Enter writes the value typed, " + std::to_string(przed) + " -> " +
                                std::to_string(wartosc(w.parametr)));
            }
        ZamknijOkno(p);
    });
}

// ---- The keyboard after the program's windows close, under a window manager.

// A key as the user's hand presses it: to whichever window has the window system's keyboard.
void KlawiszZKlawiatury(const std::string& klawisz) {
    const std::string polecenie = "xdotool key --clearmodifiers " + klawisz;
    Sprawdz(std::system(polecenie.c_str()) == 0, "xdotool presses " + klawisz);
}

std::string AktywneOkno() {
    QWidget* aktywne = QApplication::activeWindow();
    return aktywne ? Nazwa(aktywne) + " (" + aktywne->metaObject()->className() + ")" : std::string("none");
}

// Once the closed windows are gone: the main window has the keyboard, and Alt+P opens its Port
// menu as the user's hand presses it. Then `dalej`.
void KlawiaturaWGlownym(TProgram& p, const std::string& po, std::function<void()> dalej) {
    auto* czekanie = new QTimer(p.formMain.get());
    auto tykniecia = std::make_shared<int>(0);
    QObject::connect(czekanie, &QTimer::timeout, [&p, po, czekanie, tykniecia, dalej] {
        // Generous: the window manager hands the keyboard on in well under a second.
        constexpr int kCzekanie = 100;
        ++*tykniecia;
        if (*tykniecia < kCzekanie && !p.formMain->isActiveWindow()) return;
        if (*tykniecia <= kCzekanie) {
            Sprawdz(p.formMain->isActiveWindow(), po + ": the main window has the keyboard, not " + AktywneOkno());
            KlawiszZKlawiatury("alt+p");
            *tykniecia = kCzekanie + 1;
            return;
        }
        QWidget* menu = QApplication::activePopupWidget();
        if (!menu && *tykniecia < 2 * kCzekanie) return;
        czekanie->stop();
        czekanie->deleteLater();
        Sprawdz(menu == p.formMain->MainMenuPort, po + ": Alt+P opens the Port menu");
        if (menu) menu->close();
        dalej();
    });
    czekanie->start(50);
}

// A recorder drive in the folder, labelled as the program looks for it, where the program's drive
// finder is pointed.
std::shared_ptr<testsupport::FakeRecorderDrives> NapedRejestratora(const testsupport::TempDir& katalog) {
    auto napedy = std::make_shared<testsupport::FakeRecorderDrives>(katalog.Path());
    napedy->Add("sdb1", "ZORV-REJ");
    setenv("ZORV_RECORDER_BY_LABEL", napedy->LabelFolder().c_str(), 1);
    setenv("ZORV_RECORDER_MOUNTINFO", napedy->MountTable().c_str(), 1);
    return napedy;
}

// The recorder page of a run connected to a generation-8 controller with a recorder drive: the
// page, its update window, a package holding one recorder image, and the recorder on the drive.
struct StronaRejestratora {
    TFrameRejestrator* ramka;
    TFormAktualizacjaRejestratora* okno;
    std::string pakiet;
    std::shared_ptr<testsupport::SimulatedRecorder> rejestrator;
};

// Connected to a generation-8 controller with a recorder drive, the recorder page shown: `dalej`
// with that page and a package of the recorder image `wpis`.
void NaStronieRejestratora(TStartProgramu& start, const updatetest::WpisRejestratora& wpis,
                           std::function<void(TProgram&, const StronaRejestratora&)> dalej) {
    auto katalog = std::make_shared<testsupport::TempDir>();
    auto napedy = NapedRejestratora(*katalog);
    const std::string pakiet = katalog->File("rejestrator.fpg");
    updatetest::ZapiszPakiet(pakiet, {{"r.bin", updatetest::Rejestrator(wpis)}});
    auto sterownik =
        std::make_shared<SterownikNaPty>([](testsupport::SimulatedControllerV2& sim) { sim.SetFirmwareVersion(8, 3); });
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [katalog, napedy, pakiet, dalej](TProgram& p) {
        auto* ramka = OknoFormy<TFrameRejestrator>(p, EForma::FrameRejestrator);
        auto* okno = OknoFormy<TFormAktualizacjaRejestratora>(p, EForma::AktualizacjaRejestratora);
        Sprawdz(ramka && okno, "the program has the recorder page and its update window");
        if (!ramka || !okno) return ZamknijOkno(p);
        auto rejestrator =
            std::make_shared<testsupport::SimulatedRecorder>(napedy->SettingsFolder("sdb1"), napedy->Device("sdb1"));
        p.formMain->PageControl1->setCurrentWidget(p.formMain->TabRejestrator);
        dalej(p, {ramka, okno, pakiet, rejestrator});
    });
}

// Connected to a generation-8 controller with a recorder drive: the recorder update window from
// the recorder page's button, a package loaded, Update and Yes; once the recorder's 10 s are
// over, "the software was sent" is closed by the key the environment names, as a hand presses it.
void KlawiaturaPoAktualizacjiRejestratora(TStartProgramu& start) {
    const char* zmienna = std::getenv(kZmiennaKlawisza);
    const std::string klawisz = zmienna && *zmienna ? zmienna : "Escape";
    NaStronieRejestratora(
        start, {.formatWersji = 1, .wersja = 43, .build = 2, .data = {}, .reszta = {1, 2, 3, 4}},
        [klawisz](TProgram& p, const StronaRejestratora& strona) {
            auto* ramka = strona.ramka;
            auto* okno = strona.okno;
            const std::string pakiet = strona.pakiet;
            auto rejestrator = strona.rejestrator;
            enum Faza { Rejestrator, Okno, Pytanie, Wyslane, Koniec };
            auto faza = std::make_shared<Faza>(Rejestrator);
            auto* kroki = new QTimer(p.formMain.get());
            QObject::connect(
                kroki, &QTimer::timeout, [&p, ramka, okno, pakiet, klawisz, faza, kroki, rejestrator]() mutable {
                    auto* pudelko = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    switch (*faza) {
                    case Rejestrator:
                        if (!ramka->ButtonAktualizacja->isEnabled() || !p.formMain->isActiveWindow()) return;
                        *faza = Okno;
                        // Its own loop runs until the window closes.
                        QTimer::singleShot(0, ramka->ButtonAktualizacja, &QPushButton::click);
                        return;
                    case Okno:
                        if (!okno->isActiveWindow()) return;
                        *faza = Pytanie;
                        QTimer::singleShot(0, okno, [okno, pakiet] {
                            okno->Logika().WczytajPakiet(pakiet);
                            okno->SiatkaAktualizacji()->selectRow(1);
                            okno->PrzyciskAktualizuj()->click();
                        });
                        return;
                    case Pytanie:
                        if (!pudelko || !pudelko->button(QMessageBox::Yes)) return;
                        *faza = Wyslane;
                        pudelko->button(QMessageBox::Yes)->click();
                        return;
                    case Wyslane:
                        if (!pudelko || !pudelko->isActiveWindow() || pudelko->button(QMessageBox::Yes)) return;
                        *faza = Koniec;
                        KlawiszZKlawiatury(klawisz);
                        return;
                    case Koniec:
                        if (okno->isVisible() || QApplication::activeModalWidget()) return;
                        kroki->stop();
                        KlawiaturaWGlownym(p, "the recorder update closed by " + klawisz, [&p, &rejestrator] {
                            rejestrator.reset();
                            ZamknijOkno(p);
                        });
                        return;
                    }
                });
            kroki->start(50);
        });
    // The boxes the program shows, shown; the package's password.
    start.przedStartem = [poprzednie = start.przedStartem](TProgram& p) {
        poprzednie(p);
        GetDialogBox()->SetPresenter(std::make_shared<platform::QtMessageBoxPresenter>());
        platform::TIniFile ini(p.marka->GetKatalogUstawien() +
                               platform::NazwaPlikuUstawien(platform::GetFileVersion()));
        ini.WriteString("ProgramOptions", "PackagePassword", updatetest::kHasloTestowe);
    };
}

// The auto-adaptation window opened by its button, and the user back in the main window; then
// `dalej`.
void AdaptacjaIGlowne(TProgram& p, std::function<void()> dalej) {
    enum Faza { Glowne, Adaptacja, Powrot };
    auto faza = std::make_shared<Faza>(Glowne);
    auto* kroki = new QTimer(p.formMain.get());
    QObject::connect(kroki, &QTimer::timeout, [&p, faza, kroki, dalej] {
        QWidget* aktywne = QApplication::activeWindow();
        switch (*faza) {
        case Glowne:
            if (aktywne != p.formMain.get()) return;
            p.formMain->ButtonAutoAdaptacja->click();
            *faza = Adaptacja;
            return;
        case Adaptacja:
            if (!aktywne || aktywne == p.formMain.get()) return;
            p.formMain->activateWindow();
            *faza = Powrot;
            return;
        case Powrot:
            if (aktywne != p.formMain.get()) return;
            kroki->stop();
            kroki->deleteLater();
            dalej();
            return;
        }
    });
    kroki->start(50);
}

// Offline, the auto-adaptation window up and the keyboard in the main window, where START was
// pressed: the calibration ends as a successful one does, with its boxes ("202_19", "240") one
// after the other and at once the adaptation choice. Each box is closed with Enter as a hand
// presses it, the choice by its OK: the keyboard is the main window's again, not the
// auto-adaptation window's.
void KlawiaturaPoKalibracji(TStartProgramu& start) {
    start.przedStartem = [](TProgram&) {
        GetDialogBox()->SetPresenter(std::make_shared<platform::QtMessageBoxPresenter>());
    };
    start.poStarcie = [](TProgram& p) {
        auto* kalibracja = OknoFormy<TFrameAutoKalibracja>(p, EForma::FrameAutoKalibracja);
        auto* wybor =
            OknoFormy<TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji>(p, EForma::MsgBoxWyborOpcjiQIVPoAutoKalibracji);
        Sprawdz(kalibracja && wybor, "the program has the calibration and the adaptation choice");
        if (!kalibracja || !wybor) return ZamknijOkno(p);
        AdaptacjaIGlowne(p, [&p, kalibracja, wybor] {
            QTimer::singleShot(0, kalibracja, [kalibracja] {
                GetDialogBox()->Show(TDialogBox::mkInformation, _LANG("202_19"), platform::MB_OK);
                GetDialogBox()->Show(TDialogBox::mkInformation, _LANG("240"), platform::MB_OK);
                kalibracja->GuiWspolne()->OnKalibracjaUdana.Fire(nullptr);
            });
            auto wybrane = std::make_shared<bool>(false);
            auto zamkniete = std::make_shared<QPointer<QMessageBox>>();
            auto* kroki = new QTimer(p.formMain.get());
            QObject::connect(kroki, &QTimer::timeout, [&p, wybor, wybrane, zamkniete, kroki] {
                auto* pudelko = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (pudelko && pudelko->isActiveWindow() && pudelko != *zamkniete) {
                    *zamkniete = pudelko;
                    KlawiszZKlawiatury("Return");
                }
                if (!*wybrane) {
                    if (!wybor->isVisible() || QApplication::activeModalWidget()) return;
                    *wybrane = true;
                    wybor->QOZorvBitBtn1->click();
                }
                if (wybor->isVisible() || !p.formMain->isEnabled()) return;
                kroki->stop();
                KlawiaturaWGlownym(p, "the calibration's boxes and the adaptation choice closed",
                                   [&p] { ZamknijOkno(p); });
            });
            kroki->start(50);
        });
    };
}

// Offline, the auto-adaptation window up and the keyboard in the main window: the about box, a
// modal window standing over the stay-on-top one, closed with Escape as a hand presses it.
void KlawiaturaPoOknieONas(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        AdaptacjaIGlowne(p, [&p] {
            QTimer::singleShot(0, p.formMain.get(), [&p] { p.formMain->MainMenuProgramie->trigger(); });
            auto* kroki = new QTimer(p.formMain.get());
            QObject::connect(kroki, &QTimer::timeout, [&p, kroki] {
                QWidget* okno = QApplication::activeModalWidget();
                if (!okno || !okno->isActiveWindow()) return;
                kroki->stop();
                KlawiszZKlawiatury("Escape");
                KlawiaturaWGlownym(p, "the about box closed by Escape", [&p] { ZamknijOkno(p); });
            });
            kroki->start(50);
        });
    };
}

// Another application's window on the display (xev's), given the keyboard as a click would
// give it; it goes with the object.
class OknoInnejAplikacji {
public:
    OknoInnejAplikacji() {
        if (FILE* f = popen("xev -name obcy > /dev/null 2>&1 & echo $!", "r")) {
            if (std::fscanf(f, "%d", &pid_) != 1) pid_ = -1;
            pclose(f);
        }
        Sprawdz(pid_ > 0 && std::system("timeout 30 xdotool search --sync --name '^obcy$' windowactivate") == 0,
                "another application's window opens and takes the keyboard");
    }
    ~OknoInnejAplikacji() {
        if (pid_ > 0) kill(pid_, SIGTERM);
    }
    OknoInnejAplikacji(const OknoInnejAplikacji&) = delete;
    OknoInnejAplikacji& operator=(const OknoInnejAplikacji&) = delete;

private:
    int pid_ = -1;
};

// Offline, the auto-adaptation window up: the port search window shows while the main window has
// the keyboard; another application takes it; the search ends and the program closes the window
// by itself. The keyboard stays with the other application: no window of the program takes it.
void KlawiaturaInnejAplikacji(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        TFormAutoSearch* szukanie = p.autoSearch.get();
        enum Faza { Glowne, Szukanie, InnaAplikacja, Zamkniete };
        auto faza = std::make_shared<Faza>(Glowne);
        auto tykniecia = std::make_shared<int>(0);
        auto inna = std::make_shared<std::unique_ptr<OknoInnejAplikacji>>();
        auto* kroki = new QTimer(p.formMain.get());
        QObject::connect(kroki, &QTimer::timeout, [&p, szukanie, faza, tykniecia, inna, kroki] {
            ++*tykniecia;
            switch (*faza) {
            case Glowne:
                if (!p.formMain->isActiveWindow()) return;
                p.formMain->ButtonAutoAdaptacja->click();
                szukanie->Pokaz();
                *faza = Szukanie;
                return;
            case Szukanie:
                if (!szukanie->isActiveWindow()) return;
                *inna = std::make_unique<OknoInnejAplikacji>();
                *faza = InnaAplikacja;
                *tykniecia = 0;
                return;
            case InnaAplikacja:
                // Generous: the window manager hands the keyboard on in well under a second.
                if (QGuiApplication::applicationState() == Qt::ApplicationActive && *tykniecia < 200) return;
                Sprawdz(QGuiApplication::applicationState() != Qt::ApplicationActive,
                        "the other application has the keyboard, not " + AktywneOkno());
                // As the search's end closes it.
                szukanie->Zamknij();
                *faza = Zamkniete;
                *tykniecia = 0;
                return;
            case Zamkniete:
                // Long enough for a window manager to have handed the keyboard on.
                if (*tykniecia < 30) return;
                kroki->stop();
                Sprawdz(!szukanie->isVisible(), "the search window closed");
                Sprawdz(QGuiApplication::applicationState() != Qt::ApplicationActive && !QApplication::activeWindow(),
                        "the other application keeps the keyboard; the program's active window: " + AktywneOkno());
                inna->reset();
                ZamknijOkno(p);
                return;
            }
        });
        kroki->start(50);
    };
}

// Connected to a generation-9 controller: a number typed into the injector corrections' W1 or
// the auto-adaptation window's target edit without Enter, the window then closed by Escape or by
// the window system's close, writes nothing; the window opened again by its button shows what
// the parameter holds, not the number typed.
void WpisaneBezEnter(TStartProgramu& start) {
    auto sterownik = SterownikZAdapteremOBD();
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [](TProgram& p) {
        p.formMain->MainMenuParametry->trigger();
        auto* przycisk = p.formMain->findChild<QAbstractButton*>("ButtonKorekcjeWtr");
        Sprawdz(przycisk != nullptr, "the parameters page has the injector settings button");
        if (!przycisk) return ZamknijOkno(p);
        struct Okno {
            const char* nazwa;
            QWidget* okno;
            std::function<void()> otworz;  // as the user opens it
            const char* pole;
            int parametr;
        } okna[] = {
            {"injector corrections", OknoFormy<QWidget>(p, EForma::KorekcjeWtr), [przycisk] { przycisk->click(); },
             "RXSpinEdit1", 300},
            {"auto-adaptation", OknoFormy<QWidget>(p, EForma::AutoAdaptacja),
             [&p] { p.formMain->ButtonAutoAdaptacja->click(); }, "RXSpinEditZadanaKorekcjaWypadkowa1", 910},
        };
        struct Zamkniecie {
            const char* nazwa;
            std::function<void(QWidget& okno, QWidget& pole)> zamknij;
        } zamkniecia[] = {
            {"Escape", [](QWidget&, QWidget& pole) { QTest::keyClick(&pole, Qt::Key_Escape); }},
            {"the window system's close",
             [](QWidget& okno, QWidget&) { QCoreApplication::postEvent(okno.windowHandle(), new QCloseEvent); }},
        };
        auto wartosc = [&p](int numer) { return WartoscParametru(p, numer); };
        for (const Okno& o : okna) {
            Sprawdz(o.okno != nullptr, std::string("the program has the ") + o.nazwa + " window");
            if (!o.okno) continue;
            for (const Zamkniecie& z : zamkniecia) {
                const std::string n = std::string(o.nazwa) + ", closed by " + z.nazwa;
                o.otworz();
                auto* spin = o.okno->findChild<QDoubleSpinBox*>(o.pole);
                // Generous: the window shows the controller's rows once its parameters are read.
                Sprawdz(QTest::qWaitFor([spin] { return spin && spin->isVisible() && spin->isEnabled(); }, 30000),
                        n + ": the window shows " + o.pole + " taking input");
                if (!spin || !spin->isVisible() || !spin->isEnabled()) continue;
                o.okno->activateWindow();
                spin->setFocus(Qt::TabFocusReason);
                const double przed = wartosc(o.parametr);
                const char* wpisane = std::abs(przed - 7) < 1 ? "3" : "7";
                spin->selectAll();
                QTest::keyClicks(spin, wpisane);
                Sprawdz(spin->cleanText() == wpisane, n + ": the edit shows the number typed");
                z.zamknij(*o.okno, *spin);
                Sprawdz(QTest::qWaitFor([&o] { return !o.okno->isVisible(); }, 5000), n + ": the window closes");
                // Time for a write, were one sent.
                QTest::qWait(300);
                o.otworz();
                Sprawdz(QTest::qWaitFor([&o] { return o.okno->isVisible(); }, 5000), n + ": the window opens again");
                const double po = wartosc(o.parametr);
                Sprawdz(po == przed,
                        n + ": nothing is written, " + std::to_string(przed) + " -> " + std::to_string(po));
                Sprawdz(spin->cleanText() == spin->textFromValue(po),
                        n + ": opened again, the edit shows the parameter's " + std::to_string(po) + ", not " +
                            spin->cleanText().toStdString());
                o.okno->close();
                Sprawdz(QTest::qWaitFor([&o] { return !o.okno->isVisible(); }, 5000), n + ": the window closes again");
            }
        }
        ZamknijOkno(p);
    });
}

// The options' key edit takes every key that goes down in it as the gas/petrol key but Tab and
// Shift+Tab, which move the focus on and back as in any field; Escape there is the key, shown,
// and the window stays open; Escape elsewhere in the window closes it and leaves the key.
void KlawiszWOpcjach(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        QTimer::singleShot(0, p.formMain.get(), [&p] {
            TFormOpcjeProgramu& opcje = *p.opcje;
            QLineEdit* pole = opcje.EditKlawiszPrzelaczeniaGazBenzyna;
            p.formMain->MainMenuOpcje->trigger();
            QApplication::processEvents();
            Sprawdz(opcje.isVisible(), "the options window opens");
            const std::uint16_t klawisz = p.marka->GetGasPetrolSwitchKey();
            const QString opis = pole->text();
            const struct {
                Qt::Key klawisz;
                Qt::KeyboardModifiers modyfikatory;
                bool shiftNajpierw;  // as a hand presses it: the Shift's own press first
                const char* nazwa;
            } ruchy[] = {{Qt::Key_Tab, Qt::NoModifier, false, "Tab"},
                         {Qt::Key_Backtab, Qt::ShiftModifier, false, "Shift+Tab"},
                         {Qt::Key_Backtab, Qt::ShiftModifier, true, "Shift, then Tab with it held,"}};
            for (const auto& r : ruchy) {
                opcje.activateWindow();
                pole->setFocus(Qt::OtherFocusReason);
                if (r.shiftNajpierw) {
                    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
                    QApplication::sendEvent(pole, &shift);
                    Sprawdz(p.marka->GetGasPetrolSwitchKey() != klawisz, "a Shift's own press is the key");
                }
                QKeyEvent wcisniecie(QEvent::KeyPress, r.klawisz, r.modyfikatory);
                QKeyEvent zwolnienie(QEvent::KeyRelease, r.klawisz, r.modyfikatory);
                QApplication::sendEvent(pole, &wcisniecie);
                QApplication::sendEvent(pole, &zwolnienie);
                const std::string n = std::string(r.nazwa) + " in the key edit";
                Sprawdz(opcje.focusWidget() != pole, n + " moves the focus out of it");
                Sprawdz(p.marka->GetGasPetrolSwitchKey() == klawisz,
                        n + " leaves the key " + std::to_string(klawisz) + ", not " +
                            std::to_string(p.marka->GetGasPetrolSwitchKey()));
                Sprawdz(pole->text() == opis,
                        n + " leaves its text " + opis.toStdString() + ", not " + pole->text().toStdString());
                Sprawdz(opcje.isVisible(), n + " leaves the window open");
            }
            pole->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(pole, Qt::Key_Escape);
            QApplication::processEvents();
            Sprawdz(p.marka->GetGasPetrolSwitchKey() == 27 && pole->text().endsWith(" (27)"),
                    "Escape in the key edit is the key: " + pole->text().toStdString());
            Sprawdz(opcje.isVisible(), "Escape in the key edit leaves the window open");
            opcje.ListaSkorek->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(opcje.ListaSkorek, Qt::Key_Escape);
            QApplication::processEvents();
            Sprawdz(!opcje.isVisible(), "Escape on the theme list closes the window");
            Sprawdz(p.marka->GetGasPetrolSwitchKey() == 27, "Escape on the theme list leaves the key");
            ZamknijOkno(p);
        });
    };
}

// ---- The options' key edit with the user's own keys, under a window manager.

// Waited for one after the other: once a step's condition holds its action runs and the next step
// is waited for. A condition that does not hold in its time (10 s unless the step says) fails the
// run, named with what the options window shows then, and the program closes.
struct KrokOpcji {
    std::string czekaNa;
    std::function<bool()> warunek;
    std::function<void()> potem;
    // How long the condition may take: longer for one that waits for the controller.
    int najdluzejMs = 10000;
};

std::string StanOpcji(TProgram& p) {
    const TFormOpcjeProgramu& o = *p.opcje;
    return "; the key is " + std::to_string(p.marka->GetGasPetrolSwitchKey()) + ", the edit shows \"" +
           o.EditKlawiszPrzelaczeniaGazBenzyna->text().toStdString() + "\", the window is " +
           (o.isVisible() ? "open" : "closed") + ", the focus on " + Nazwa(o.focusWidget()) + ", the keyboard in " +
           AktywneOkno();
}

void PoKolei(TProgram& p, std::vector<KrokOpcji> kroki) {
    auto krok = std::make_shared<std::size_t>(0);
    auto tykniecia = std::make_shared<int>(0);
    auto* czekanie = new QTimer(p.formMain.get());
    QObject::connect(czekanie, &QTimer::timeout, [&p, kroki = std::move(kroki), krok, tykniecia, czekanie] {
        auto koniec = [&] {
            czekanie->stop();
            czekanie->deleteLater();
            ZamknijOkno(p);
        };
        if (*krok == kroki.size()) return koniec();
        const KrokOpcji& k = kroki[*krok];
        if (k.warunek()) {
            ++*krok;
            *tykniecia = 0;
            if (k.potem) k.potem();
            return;
        }
        if (++*tykniecia < k.najdluzejMs / 50) return;
        Sprawdz(false, k.czekaNa + StanOpcji(p));
        koniec();
    });
    czekanie->start(50);
}

// Offline, a recorder drive holding one generation-9 recording: on the recorder page Return opens
// it from the list and Escape follows; the oscilloscope's magnifier opens the recording search
// window (stay-on-top) and the user goes back to the main window. Delete on the recording's row
// asks, and Escape answers No: the keyboard is back in the main window, where the user was, not
// in the search window, and Alt+P opens the Port menu.
void KlawiaturaPoPytaniuGlownego(TStartProgramu& start) {
    auto katalog = std::make_shared<testsupport::TempDir>();
    auto napedy = NapedRejestratora(*katalog);
    {
        testsupport::SimulatedControllerV2 sterownik;
        sterownik.SetFirmwareVersion(9, 3);
        const testsupport::Bytes ramka = testsupport::RamkaDanychBiezacych(sterownik);
        const std::string dane = napedy->DataFolder("sdb1");
        testsupport::WriteFileBytes(
            dane + "0001 REC.osc",
            testsupport::PlikRejestratora(testsupport::IdentyfikacjaRejestratora(9, 3), {ramka, ramka, ramka}));
        std::ofstream(dane + "INFO.LOG")
            << "#21.04.2017 10:00:00;E:/Rejestrator/Dane rejestracji/0001 REC.osc;1;3;1\r\n";
    }
    start.przedStartem = [](TProgram&) {
        GetDialogBox()->SetPresenter(std::make_shared<platform::QtMessageBoxPresenter>());
    };
    start.poStarcie = [katalog, napedy](TProgram& p) {
        auto* ramka = OknoFormy<TFrameRejestrator>(p, EForma::FrameRejestrator);
        auto* osc = dynamic_cast<TFrameOscyloskop*>(p.ramkaOscyloskopu.data());
        Sprawdz(ramka && osc, "the program has the recorder page and the oscilloscope");
        if (!ramka || !osc) return ZamknijOkno(p);
        auto rejestrator =
            std::make_shared<testsupport::SimulatedRecorder>(napedy->SettingsFolder("sdb1"), napedy->Device("sdb1"));
        p.formMain->PageControl1->setCurrentWidget(p.formMain->TabRejestrator);
        QWidget* szukanie = &osc->FormOscyloskopSearch();
        QTableWidget* lista = ramka->StringGrid;
        auto wGlownym = [&p, lista] { return p.formMain->isActiveWindow() && lista->hasFocus(); };
        auto sprawdzone = std::make_shared<bool>(false);
        auto doGlownego = [&p] {
            const std::string glowne = std::to_string(p.formMain->winId());
            Sprawdz(std::system(("xdotool windowactivate --sync " + glowne).c_str()) == 0,
                    "the user goes to the main window");
        };
        PoKolei(p, {
                       {"the recorder page lists the recording, the main window with the keyboard",
                        [&p, lista] { return lista->rowCount() > 0 && p.formMain->isActiveWindow(); },
                        [lista] {
                            lista->setCurrentCell(0, 0);
                            lista->setFocus(Qt::TabFocusReason);
                        },
                        60000},
                       {"the recorder's list has the keyboard", wGlownym, [] { KlawiszZKlawiatury("Return"); }},
                       {"Return opens the recording", [ramka] { return ramka->Gui().WierszOtwarty > 0; },
                        [] { KlawiszZKlawiatury("Escape"); }},
                       {"the magnifier shows", [osc] { return osc->ButtonLupka->isVisible(); },
                        [osc] { osc->ButtonLupka->click(); }},
                       {"the search window opens with the keyboard", [szukanie] { return szukanie->isActiveWindow(); },
                        doGlownego},
                       {"back in the main window, the list has the keyboard",
                        [wGlownym, szukanie] { return wGlownym() && szukanie->isVisible(); },
                        [] { KlawiszZKlawiatury("Delete"); }},
                       {"Delete on the recording's row asks",
                        [] {
                            auto* pudelko = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                            return pudelko && pudelko->isActiveWindow();
                        },
                        [] { KlawiszZKlawiatury("Escape"); }},
                       {"Escape closes the question", [] { return !QApplication::activeModalWidget(); },
                        [&p, lista, sprawdzone] {
                            Sprawdz(p.formMain->focusWidget() == lista,
                                    "the main window keeps the keyboard on the recorder's list, not on " +
                                        Nazwa(p.formMain->focusWidget()));
                            KlawiaturaWGlownym(p, "the main window's question closed by Escape",
                                               [sprawdzone] { *sprawdzone = true; });
                        }},
                       {"the keyboard is looked for", [sprawdzone] { return *sprawdzone; },
                        [szukanie, rejestrator]() mutable {
                            Sprawdz(szukanie->isVisible(), "the search window stays open");
                            rejestrator.reset();
                        },
                        30000},
                   });
    };
}

// A click of the left button as the user's hand gives it, at a point of the widget.
void KliknijMysza(QWidget* w, QPoint punkt) {
    const QPoint g = w->mapToGlobal(punkt);
    const std::string polecenie =
        "xdotool mousemove --sync " + std::to_string(g.x()) + " " + std::to_string(g.y()) + " click 1";
    Sprawdz(std::system(polecenie.c_str()) == 0, "xdotool clicks " + Nazwa(w));
}

// Tab pressed, each once the one before has moved the focus, until the widget has it.
std::function<bool()> TabDo(QWidget* okno, QWidget* cel) {
    auto przed = std::make_shared<QPointer<QWidget>>();
    auto naciski = std::make_shared<int>(0);
    return [okno, cel, przed, naciski] {
        QWidget* fokus = okno->focusWidget();
        if (fokus == cel) return true;
        if ((*naciski == 0 || fokus != *przed) && *naciski < 10) {
            *przed = fokus;
            ++*naciski;
            KlawiszZKlawiatury("Tab");
        }
        return false;
    };
}

// Offline: the options from the menu, Tab to the key edit, F7 there, then the Enter the
// environment names (as xdotool names it, Return when not given): F7 is the key and the window
// closes on the press, its release going wherever the window system sends it then. The options
// again, and a tap of the same Enter in the key edit closes the window again. The program closes
// and writes its settings.
void EnterWKluczuOpcji(TStartProgramu& start) {
    const char* zmienna = std::getenv(kZmiennaKlawisza);
    const std::string enter = zmienna && *zmienna ? zmienna : "Return";
    start.poStarcie = [enter](TProgram& p) {
        TFormOpcjeProgramu* o = p.opcje.get();
        QLineEdit* pole = o->EditKlawiszPrzelaczeniaGazBenzyna;
        auto f7 = [&p, pole] { return p.marka->GetGasPetrolSwitchKey() == 118 && pole->text() == "F7 (118)"; };
        PoKolei(p,
                {
                    {"the main window has the keyboard", [&p] { return p.formMain->isActiveWindow(); },
                     [&p] { p.formMain->MainMenuOpcje->trigger(); }},
                    {"the options window opens with the keyboard", [o] { return o->isActiveWindow(); }, {}},
                    {"Tab reaches the key edit", TabDo(o, pole), [] { KlawiszZKlawiatury("F7"); }},
                    {"F7 in the key edit is the key, F7 (118)", f7, [enter] { KlawiszZKlawiatury(enter); }},
                    {enter + " in the key edit closes the window", [o] { return !o->isVisible(); },
                     [&p, f7, enter] { Sprawdz(f7(), enter + " in the key edit leaves F7 the key" + StanOpcji(p)); }},
                    {"the main window has the keyboard again", [&p] { return p.formMain->isActiveWindow(); },
                     [&p] { p.formMain->MainMenuOpcje->trigger(); }},
                    {"the options window opens again with the keyboard", [o] { return o->isActiveWindow(); }, {}},
                    {"Tab reaches the key edit again", TabDo(o, pole), [enter] { KlawiszZKlawiatury(enter); }},
                    {"a tap of " + enter + " in the key edit closes the window again", [o] { return !o->isVisible(); },
                     [&p, f7, enter] { Sprawdz(f7(), "the second " + enter + " leaves F7 the key" + StanOpcji(p)); }},
                });
    };
}

// Offline: the options from the menu, a click on the key edit, Shift alone there (the key), a
// click on the empty part of the theme list, then Shift held and Tab pressed three times (to OK,
// to the key edit, out of it to the legend's box above it) and Shift let go. The Shift the user chose stays
// the key: the key before it is given back only for a Tab of that Shift in the same stay in the
// edit. The window closed with Escape, the program closes and writes its settings.
void ShiftWKluczuOpcji(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        TFormOpcjeProgramu* o = p.opcje.get();
        QLineEdit* pole = o->EditKlawiszPrzelaczeniaGazBenzyna;
        QListWidget* lista = o->ListaSkorek;
        auto shift = [&p, pole] { return p.marka->GetGasPetrolSwitchKey() == 160 && pole->text() == "Shift (160)"; };
        PoKolei(p, {
                       {"the main window has the keyboard", [&p] { return p.formMain->isActiveWindow(); },
                        [&p] { p.formMain->MainMenuOpcje->trigger(); }},
                       {"the options window opens with the keyboard", [o] { return o->isActiveWindow(); },
                        [pole] { KliknijMysza(pole, pole->rect().center()); }},
                       {"the click puts the focus in the key edit", [o, pole] { return o->focusWidget() == pole; },
                        [] { KlawiszZKlawiatury("shift"); }},
                       {"Shift alone in the key edit is the key, Shift (160)", shift,
                        [lista] {
                            // Below the last theme.
                            const int dol = lista->visualItemRect(lista->item(lista->count() - 1)).bottom();
                            const QWidget* v = lista->viewport();
                            Sprawdz(v->height() - dol > 8, "the theme list has an empty part");
                            KliknijMysza(lista->viewport(), QPoint(v->width() / 2, (dol + v->height()) / 2));
                        }},
                       {"the click puts the focus in the theme list", [o, lista] { return o->focusWidget() == lista; },
                        [] {
                            Sprawdz(std::system("xdotool keydown shift key Tab key Tab key Tab keyup shift") == 0,
                                    "xdotool presses Shift+Tab three times");
                        }},
                       {"three Shift+Tabs from the theme list reach the legend's box, the last box above the key edit",
                        [o] { return o->focusWidget() == o->CheckBoxPokarzLegende; },
                        [&p, shift] {
                            Sprawdz(shift(),
                                    "Shift+Tab out of the key edit, entered after Shift was the key, "
                                    "leaves Shift (160)" +
                                        StanOpcji(p));
                            KlawiszZKlawiatury("Escape");
                        }},
                       {"Escape on the box closes the window", [o] { return !o->isVisible(); }, {}},
                   });
    };
}

// Enter, Return or the keypad's, on a push button with the focus presses it, once however long it
// is held, in the program's windows: the options' OK, the map notice's OK, the gas-level LED
// window's Close, the controller information's "Set" (in a modal window) and the auto-adaptation's
// "Reset adaptation", whose question keeps No as its default answer.
void EnterNaPrzycisku(TStartProgramu& start) {
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, SterownikZAdapteremOBD(), komunikaty, [komunikaty](TProgram& p) {
        auto* notka = OknoFormy<TFormMsgBoxMapaNieZebrana>(p, EForma::MsgBoxMapaNieZebrana);
        auto* info = OknoFormy<TFormInfoOSter>(p, EForma::InfoOSter);
        auto* czas = OknoFormy<TFormUstawCzas>(p, EForma::UstawCzas);
        auto* adaptacja = OknoFormy<TFormAutoAdaptacja>(p, EForma::AutoAdaptacja);
        TFormUstawienieLED* led = p.dialogiWtrysku->ustawienieLED;
        Sprawdz(notka && info && czas && adaptacja && led, "the program has the windows");
        if (!notka || !info || !czas || !adaptacja || !led) return ZamknijOkno(p);
        using NaPrzycisku = std::function<void(QPushButton*)>;
        auto zamkniete = [](QWidget* okno) { return [okno] { return !okno->isVisible(); }; };
        auto czasOtwarty = std::make_shared<bool>(false);
        const struct {
            const char* nazwa;
            // Opens the window as the program does and hands its button on while it is open.
            std::function<void(const NaPrzycisku&)> wOknie;
            std::function<bool()> nacisniety;  // what the press did
        } wiersze[] = {
            {"the options' OK",
             [&p](const NaPrzycisku& dalej) {
                 p.formMain->MainMenuOpcje->trigger();
                 dalej(p.opcje->BitBtnOK);
             },
             zamkniete(p.opcje.get())},
            {"the map notice's OK",
             [notka](const NaPrzycisku& dalej) {
                 notka->PokazTekst("map");
                 dalej(notka->ButtonOK);
             },
             [&p, notka] { return !notka->isVisible() && p.formMain->isEnabled(); }},
            {"the LED window's Close",
             [led](const NaPrzycisku& dalej) {
                 led->show();
                 dalej(led->ButtonClose);
             },
             zamkniete(led)},
            {"the controller information's Set",
             [&p, info, czas, czasOtwarty](const NaPrzycisku& dalej) {
                 *czasOtwarty = false;
                 // Once the modal window is up; never after it, should it not open.
                 QTimer wOtwartym;
                 wOtwartym.setSingleShot(true);
                 QObject::connect(&wOtwartym, &QTimer::timeout, [info, czas, czasOtwarty, &dalej] {
                     // The odometer window it opens is closed again.
                     QTimer zamykanie;
                     QObject::connect(&zamykanie, &QTimer::timeout, [czas, czasOtwarty] {
                         if (!czas->isVisible()) return;
                         *czasOtwarty = true;
                         czas->close();
                     });
                     zamykanie.start(20);
                     dalej(info->ButtonUstawCzas);
                 });
                 wOtwartym.start(0);
                 p.formMain->MainMenuInformacjaosterowniku->trigger();
             },
             [czasOtwarty] { return *czasOtwarty; }},
            {"Reset adaptation",
             [&p, adaptacja, komunikaty](const NaPrzycisku& dalej) {
                 p.formMain->ButtonAutoAdaptacja->click();
                 const bool gotowy =
                     QTest::qWaitFor([adaptacja] { return adaptacja->BitBtnKasujAdaptacje->isEnabled(); }, 30000);
                 Sprawdz(gotowy, "Reset adaptation is enabled once the window has read the controller");
                 komunikaty->zapis->shown.clear();
                 dalej(adaptacja->BitBtnKasujAdaptacje);
             },
             [komunikaty] {
                 const auto& pokazane = komunikaty->zapis->shown;
                 // Yes and No, No the default.
                 return pokazane.size() == 1 && (pokazane.back().flags & 0xF) == 4 &&
                        (pokazane.back().flags & 0xF00) == 0x100;
             }},
        };
        const struct {
            Qt::Key klawisz;
            Qt::KeyboardModifiers modyfikatory;
            const char* nazwa;
        } klawisze[] = {{Qt::Key_Return, Qt::NoModifier, "Return"},
                        {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"}};
        for (const auto& k : klawisze)
            for (const auto& w : wiersze) {
                const std::string n = std::string(k.nazwa) + " on " + w.nazwa;
                auto klikniecia = std::make_shared<int>(-1);
                w.wOknie([&](QPushButton* przycisk) {
                    QApplication::processEvents();
                    Sprawdz(przycisk->isVisible() && przycisk->isEnabled(), n + ": the button is shown and enabled");
                    przycisk->window()->activateWindow();
                    przycisk->setFocus(Qt::TabFocusReason);
                    *klikniecia = 0;
                    const QMetaObject::Connection polaczenie =
                        QObject::connect(przycisk, &QPushButton::clicked, [klikniecia] { ++*klikniecia; });
                    // Held down before: the repeats press nothing.
                    QKeyEvent powtorzenie(QEvent::KeyPress, k.klawisz, k.modyfikatory, QString(), true);
                    QApplication::sendEvent(przycisk, &powtorzenie);
                    Sprawdz(*klikniecia == 0, n + ": a repeat of the key presses nothing");
                    QTest::keyClick(przycisk, k.klawisz, k.modyfikatory);
                    QApplication::processEvents();
                    QObject::disconnect(polaczenie);
                    Sprawdz(w.nacisniety(), n + " does what the button does; shown: " + komunikaty->Wszystkie());
                    // Left open, it would hold the rows after it.
                    przycisk->window()->close();
                });
                Sprawdz(*klikniecia == 1, n + " presses it once, not " + std::to_string(*klikniecia) + " times");
            }
        ZamknijOkno(p);
    });
}

// The widgets Tab gives the focus to, going round the window from `poczatek` until it comes back
// to it (or has gone round far more often than the window has fields).
std::vector<QWidget*> FokusPoTab(QWidget* poczatek) {
    std::vector<QWidget*> osiagniete;
    poczatek->window()->activateWindow();
    poczatek->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 1000; ++i) {
        QWidget* fokus = poczatek->window()->focusWidget();
        if (!fokus) break;
        QTest::keyClick(fokus, Qt::Key_Tab);
        QWidget* nowy = poczatek->window()->focusWidget();
        if (nowy == poczatek) break;
        osiagniete.push_back(nowy);
    }
    return osiagniete;
}

// Tab reaches every button of the OBD codes window and of each page of the parameters.
void TabDoPrzyciskow(TStartProgramu& start) {
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, SterownikZAdapteremOBD(), komunikaty, [](TProgram& p) {
        using Przyciski = std::vector<std::pair<std::string, QWidget*>>;
        auto sprawdz = [](const std::string& gdzie, QWidget* poczatek, const Przyciski& przyciski) {
            const std::vector<QWidget*> osiagniete = FokusPoTab(poczatek);
            for (const auto& [nazwa, b] : przyciski)
                Sprawdz(std::find(osiagniete.begin(), osiagniete.end(), b) != osiagniete.end(),
                        gdzie + ": Tab reaches " + nazwa + (b->isEnabled() ? "" : " (disabled)"));
        };
        auto* obd = OknoFormy<TFormBledyOBD>(p, EForma::BledyOBD);
        Sprawdz(obd != nullptr, "the program has the OBD codes window");
        if (obd) {
            obd->show();
            // The buttons wait for the codes to be read.
            const bool odczytane = QTest::qWaitFor([obd] { return obd->ButtonRefresh->isEnabled(); }, 30000);
            Sprawdz(odczytane, "the OBD codes window reads the codes");
            sprawdz("the OBD codes window", obd->StringGridBledyZarejestrowane,
                    {{"Erase codes", obd->ButtonKasujBledy},
                     {"the freeze frame's button", obd->ButtonRamkaZamrozona},
                     {"Refresh", obd->ButtonRefresh},
                     {"Exit", obd->ButtonExit}});
            obd->hide();
        }
        TFrameTabParametry* parametry = p.parametry ? p.parametry->Frame() : nullptr;
        Sprawdz(parametry != nullptr, "the program has the parameters");
        if (parametry) {
            p.formMain->PageControl1->setCurrentWidget(p.formMain->TabParametry);
            for (int i = 0; i < parametry->PageControl1->count(); ++i) {
                parametry->PageControl1->setCurrentIndex(i);
                QApplication::processEvents();
                const std::string n = std::to_string(i + 1);
                Przyciski przyciski;
                for (const char* nazwa :
                     {"ButtonOdczytUstawien_", "ButtonZapisUstawien_", "ButtonUstawieniaFabryczne_"})
                    if (auto* b = parametry->findChild<QAbstractButton*>(QString::fromStdString(nazwa + n)))
                        przyciski.emplace_back(nazwa + n, b);
                Sprawdz(przyciski.size() == 3, "page " + n + " has its three buttons");
                sprawdz("parameters page " + n, parametry->PageControl1->tabBar(), przyciski);
            }
        }
        ZamknijOkno(p);
    });
}

// ---- Tab and the focus in the program's windows, under a window manager, the keys pressed as a
// hand presses them.

// The names of the widgets, one after the other.
std::string Nazwy(const std::vector<QWidget*>& widgety) {
    std::string t;
    for (const QWidget* w : widgety) t += " " + Nazwa(w);
    return t;
}

// A key pressed as the user's hand presses it, once the program has taken it: its release has
// reached the program, so that what its press does is done.
void KlawiszPrzyjety(const std::string& klawisz) {
    class Zwolnienia : public QObject {
    public:
        int ile = 0;

    protected:
        bool eventFilter(QObject*, QEvent* zdarzenie) override {
            if (zdarzenie->type() != QEvent::KeyRelease || !zdarzenie->spontaneous()) return false;
            const int k = static_cast<QKeyEvent*>(zdarzenie)->key();
            if (k != Qt::Key_Shift && k != Qt::Key_Control && k != Qt::Key_Alt && k != Qt::Key_Meta) ++ile;
            return false;
        }
    } zwolnienia;
    qApp->installEventFilter(&zwolnienia);
    KlawiszZKlawiatury(klawisz);
    // Generous: the window system hands a key on in well under a second.
    Sprawdz(QTest::qWaitFor([&zwolnienia] { return zwolnienia.ile > 0; }, 10000), "the program takes " + klawisz);
    qApp->removeEventFilter(&zwolnienia);
}

// A list or grid holds a word or a field somewhere.
bool CosDoWyboru(const QAbstractItemView& siatka) {
    const QAbstractItemModel* model = siatka.model();
    for (int w = 0; w < model->rowCount(); ++w)
        for (int k = 0; k < model->columnCount(); ++k)
            if (!model->data(model->index(w, k)).toString().isEmpty() || siatka.indexWidget(model->index(w, k)))
                return true;
    return false;
}

// In an update window that lists no image: Tab and Shift+Tab from "Load update" never stop in the
// empty list, where nothing would show the keyboard.
void TabBezObrazow(const std::string& okno, QWidget& dialog, QTableWidget* siatka, QPushButton* wczytaj) {
    Sprawdz(siatka->isVisible() && !CosDoWyboru(*siatka), okno + ": no image is listed before the package");
    for (const char* klawisz : {"Tab", "shift+Tab"}) {
        const std::string n = okno + ", no image listed: " + klawisz + " from Load update";
        wczytaj->setFocus(Qt::MouseFocusReason);
        std::vector<QWidget*> osiagniete;
        for (int i = 0; i < 3; ++i) {
            KlawiszPrzyjety(klawisz);
            osiagniete.push_back(QApplication::focusWidget());
        }
        for (QWidget* w : osiagniete)
            Sprawdz(w && w != siatka && w->window() == &dialog,
                    n + " stays on the window's controls and off the empty list; reached:" + Nazwy(osiagniete));
    }
}

// In an update window that lists a package's image: Tab and Shift+Tab, from the images' list or
// from either button, pressed up to 9 times each, take the keyboard to the list, "Load update"
// and "Update", not round the list's cells.
void TabWOknieAktualizacji(const std::string& okno, QWidget& dialog, QTableWidget* siatka, QPushButton* wczytaj,
                           QPushButton* aktualizuj) {
    Sprawdz(siatka->isVisible() && siatka->rowCount() > 0 && aktualizuj->isEnabled(),
            okno + ": the package's image is listed and Update enabled");
    const std::pair<const char*, QWidget*> miejsca[] = {
        {"the list", siatka}, {"Load update", wczytaj}, {"Update", aktualizuj}};
    for (const auto& [odNazwa, od] : miejsca)
        for (const char* klawisz : {"Tab", "shift+Tab"}) {
            const std::string n = okno + ": " + klawisz + " from " + odNazwa;
            Sprawdz(dialog.isActiveWindow(), n + ": the window has the keyboard, not " + AktywneOkno());
            od->setFocus(Qt::MouseFocusReason);
            std::vector<QWidget*> osiagniete;
            auto wszystkie = [&] {
                return std::all_of(std::begin(miejsca), std::end(miejsca), [&](const auto& m) {
                    return std::find(osiagniete.begin(), osiagniete.end(), m.second) != osiagniete.end();
                });
            };
            for (int i = 0; i < 9 && !wszystkie(); ++i) {
                KlawiszPrzyjety(klawisz);
                osiagniete.push_back(QApplication::focusWidget());
            }
            for (const auto& [nazwa, w] : miejsca)
                Sprawdz(std::find(osiagniete.begin(), osiagniete.end(), w) != osiagniete.end(),
                        n + " reaches " + nazwa + "; reached:" + Nazwy(osiagniete));
        }
}

// Tab round an update window that is `gotowe` with no image listed, then with the package loaded;
// the window closed either way.
template <class Okno>
void TabPoWczytaniu(const std::string& nazwa, Okno& okno, const std::string& pakiet, bool gotowe) {
    if (gotowe) {
        TabBezObrazow(nazwa, okno, okno.SiatkaAktualizacji(), okno.PrzyciskWczytaj());
        okno.Logika().WczytajPakiet(pakiet);
        TabWOknieAktualizacji(nazwa, okno, okno.SiatkaAktualizacji(), okno.PrzyciskWczytaj(),
                              okno.PrzyciskAktualizuj());
    }
    okno.reject();
}

// The packages' password.
void HasloPakietow(TStartProgramu& start) {
    start.przedStartem = [poprzednie = start.przedStartem](TProgram& p) {
        poprzednie(p);
        platform::TIniFile ini(p.marka->GetKatalogUstawien() +
                               platform::NazwaPlikuUstawien(platform::GetFileVersion()));
        ini.WriteString("ProgramOptions", "PackagePassword", updatetest::kHasloTestowe);
    };
}

// Connected to a generation-9 controller with its engine stopped: the controller's update window
// from the Update menu, a package of an image for the controller's hardware loaded; then Tab round
// the window.
void TabWAktualizacjiSterownika(TStartProgramu& start) {
    auto katalog = std::make_shared<testsupport::TempDir>();
    auto sterownik = std::make_shared<SterownikNaPty>([](testsupport::SimulatedControllerV2& sim) {
        sim.SetFirmwareVersion(9, 3);
        sim.StopEngine();
    });
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [katalog](TProgram& p) {
        auto* okno = OknoFormy<TFormAktualizacjaSter>(p, EForma::AktualizacjaSter);
        Sprawdz(okno != nullptr, "the program has the controller's update window");
        if (!okno) return ZamknijOkno(p);
        QTimer::singleShot(0, p.formMain.get(), [&p, okno, katalog] {
            // An image fits the loader's model code, controller type and board version.
            static constexpr int kParSprzetu[] = {45, 46, 47};
            Sprawdz(QTest::qWaitFor([&p] { return WartoscParametru(p, kParSprzetu[0]) > -1e9; }, 30000),
                    "the controller's hardware is read");
            updatetest::WpisSterownika wpis;
            wpis.major = 9;
            wpis.minor = 4;
            for (std::size_t i = 0; i < wpis.sprzet.size(); ++i)
                wpis.sprzet[i] = static_cast<unsigned char>(std::lround(WartoscParametru(p, kParSprzetu[i])));
            const std::string pakiet = katalog->File("sterownik.fpg");
            updatetest::ZapiszPakiet(pakiet, {{"s.bin", updatetest::Sterownik(wpis)}});
            // Inside the window's own loop.
            QTimer::singleShot(0, okno, [okno, pakiet] {
                Sprawdz(QTest::qWaitFor([okno] { return okno->isActiveWindow(); }, 10000),
                        "the controller's update window has the keyboard, not " + AktywneOkno());
                TabPoWczytaniu("the controller's update", *okno, pakiet, okno->isActiveWindow());
            });
            // Its own loop runs until the window closes.
            p.formMain->MainMenuAktualizacjaZorv->trigger();
            ZamknijOkno(p);
        });
    });
    HasloPakietow(start);
}

// Connected to a generation-9 controller of model 6: the OBD adapter's update window from the
// Update menu; once the adapter is found, a package loaded; then Tab round the window.
void TabWAktualizacjiAdapteraOBD(TStartProgramu& start) {
    auto katalog = std::make_shared<testsupport::TempDir>();
    const std::string pakiet = katalog->File("adapter.fpg");
    updatetest::ZapiszPakiet(pakiet, {{"a.bin", updatetest::AdapterOBD({.major = 9, .minor = 9, .data = {}})}});
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, SterownikZAdapteremOBD(), komunikaty, [katalog, pakiet](TProgram& p) {
        auto* okno = OknoFormy<TFormAktualizacjaAdapteraOBD>(p, EForma::AktualizacjaAdapteraOBD);
        Sprawdz(okno != nullptr, "the program has the OBD adapter's update window");
        if (!okno) return ZamknijOkno(p);
        QTimer::singleShot(0, p.formMain.get(), [&p, okno, pakiet] {
            // The adapter is looked for only with the ignition on, as the live data tell it.
            constexpr int kParStacyjka = 1300;
            Sprawdz(QTest::qWaitFor([&p] { return WartoscParametru(p, kParStacyjka) == 1.0; }, 30000),
                    "the live data tell the ignition on");
            // Inside the window's own loop.
            QTimer::singleShot(0, okno, [okno, pakiet] {
                // Generous: the adapter is looked for every 5 s.
                auto gotowe = [okno] {
                    return okno->isActiveWindow() && !okno->Logika().CzyWyszukiwanie() &&
                           okno->SiatkaAktualizacji()->isVisible();
                };
                // A window that found no adapter closes by itself.
                (void)QTest::qWaitFor([&] { return gotowe() || !okno->isVisible(); }, 60000);
                Sprawdz(gotowe(), "the OBD adapter's update window finds the adapter; active: " + AktywneOkno() +
                                      "; shown: " + gKomunikaty->Wszystkie());
                TabPoWczytaniu("the OBD adapter's update", *okno, pakiet, gotowe());
            });
            // Its own loop runs until the window closes.
            p.formMain->MainMenuAktualizacjaAdapteraOBD->trigger();
            ZamknijOkno(p);
        });
    });
    HasloPakietow(start);
}

// Connected to a generation-8 controller with a recorder drive: the recorder's update window
// from the recorder page's button, a package loaded; then Tab round the window.
void TabWAktualizacjiRejestratora(TStartProgramu& start) {
    NaStronieRejestratora(
        start, {.formatWersji = 1, .wersja = 43, .build = 2, .data = {}},
        [](TProgram& p, const StronaRejestratora& strona) {
            auto* ramka = strona.ramka;
            auto* okno = strona.okno;
            const std::string pakiet = strona.pakiet;
            auto rejestrator = strona.rejestrator;
            QTimer::singleShot(0, ramka, [&p, ramka, okno, pakiet, rejestrator] {
                const bool znaleziony =
                    QTest::qWaitFor([ramka] { return ramka->ButtonAktualizacja->isEnabled(); }, 30000);
                Sprawdz(znaleziony, "the recorder page finds the recorder");
                if (znaleziony) {
                    QTimer::singleShot(0, okno, [okno, pakiet] {
                        const bool aktywne = QTest::qWaitFor([okno] { return okno->isActiveWindow(); }, 10000);
                        Sprawdz(aktywne, "the recorder's update window has the keyboard, not " + AktywneOkno());
                        TabPoWczytaniu("the recorder's update", *okno, pakiet, aktywne);
                    });
                    // Its own loop runs until the window closes.
                    ramka->ButtonAktualizacja->click();
                }
                ZamknijOkno(p);
            });
        });
    HasloPakietow(start);
}

// How often the button has been disabled.
class Wylaczenia : public QObject {
public:
    explicit Wylaczenia(QWidget* przycisk) : przycisk_(przycisk) { przycisk->installEventFilter(this); }
    int Ile() const { return ile_; }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override {
        if (obiekt == przycisk_ && zdarzenie->type() == QEvent::EnabledChange && !przycisk_->isEnabled()) ++ile_;
        return false;
    }

private:
    QWidget* przycisk_;
    int ile_ = 0;
};

// Connected to a generation-9 controller of model 6, its engine running: the OBD codes window from
// the auto-adaptation window's Errors button. Enter on Refresh, and on Clear codes with its
// question answered by Enter, reads the codes (the buttons off meanwhile) and leaves the keyboard
// on that button, so that Enter again reads them once more and does not close the window. A user
// who goes to the main window while a read runs (the adapter answering nothing, so that it
// lasts) keeps the keyboard there; back in the OBD window, Refresh has it.
void EnterNaPrzyciskachOdczytuOBD(TStartProgramu& start) {
    auto sterownik = SterownikZAdapteremOBD();
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [sterownik](TProgram& p) {
        auto* obd = OknoFormy<TFormBledyOBD>(p, EForma::BledyOBD);
        auto* adaptacja = OknoFormy<TFormAutoAdaptacja>(p, EForma::AutoAdaptacja);
        Sprawdz(obd && adaptacja, "the program has the OBD codes and auto-adaptation windows");
        if (!obd || !adaptacja) return ZamknijOkno(p);
        QTimer::singleShot(0, obd, [&p, obd, adaptacja, sterownik] {
            p.formMain->ButtonAutoAdaptacja->click();
            // Generous: the window shows the OBD rows once the controller's parameters are read.
            const bool przycisk = QTest::qWaitFor(
                [adaptacja] {
                    QWidget* b = adaptacja->ButtonPokarzBledyOBD;
                    return b && b->isVisible() && b->isEnabled() && adaptacja->isActiveWindow();
                },
                30000);
            Sprawdz(przycisk, "the auto-adaptation window shows its Errors button");
            if (przycisk) adaptacja->ButtonPokarzBledyOBD->click();
            auto gotowe = [obd] { return obd->isActiveWindow() && obd->ButtonRefresh->isEnabled(); };
            const bool otwarte = QTest::qWaitFor(gotowe, 30000);
            Sprawdz(otwarte, "the OBD codes window has the keyboard and has read the codes; active: " + AktywneOkno());
            if (!otwarte) return ZamknijOkno(p);
            const Wylaczenia odczyty(obd->ButtonRefresh);
            // Whatever box comes up is answered by Enter, as a hand presses it.
            QTimer odpowiedzi;
            QPointer<QWidget> odpowiedziane;
            QObject::connect(&odpowiedzi, &QTimer::timeout, [&odpowiedziane] {
                auto* pudelko = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!pudelko || !pudelko->isActiveWindow() || pudelko == odpowiedziane) return;
                odpowiedziane = pudelko;
                KlawiszZKlawiatury("Return");
            });
            odpowiedzi.start(50);
            const struct {
                const char* nazwa;
                QPushButton* przycisk;
            } wiersze[] = {{"Refresh", obd->ButtonRefresh}, {"Clear codes", obd->ButtonKasujBledy}};
            for (const auto& w : wiersze) {
                obd->activateWindow();
                w.przycisk->setFocus(Qt::MouseFocusReason);
                for (const char* ktory : {"Enter", "Enter again"}) {
                    const std::string n = std::string(ktory) + " on " + w.nazwa;
                    const int przed = odczyty.Ile();
                    KlawiszPrzyjety("Return");
                    const bool przeczytane = QTest::qWaitFor([&] { return odczyty.Ile() > przed && gotowe(); }, 30000);
                    Sprawdz(przeczytane, n + " reads the codes and the window is back; visible " +
                                             std::to_string(obd->isVisible()) + ", active: " + AktywneOkno());
                    Sprawdz(obd->isVisible(), n + " leaves the window open");
                    Sprawdz(
                        QApplication::focusWidget() == w.przycisk,
                        n + ": the keyboard is on " + w.nazwa + " again, not on " + Nazwa(QApplication::focusWidget()));
                }
            }
            // A read that lasts: the adapter answers nothing.
            sterownik->AdapterOBD(false);
            obd->ButtonRefresh->setFocus(Qt::MouseFocusReason);
            const int przed = odczyty.Ile();
            KlawiszPrzyjety("Return");
            Sprawdz(odczyty.Ile() > przed && !obd->ButtonRefresh->isEnabled(), "Enter on Refresh starts a read");
            const std::string glowne = std::to_string(p.formMain->winId());
            Sprawdz(std::system(("xdotool windowactivate --sync " + glowne).c_str()) == 0,
                    "the user goes to the main window");
            const bool wGlownym = QTest::qWaitFor([&p] { return p.formMain->isActiveWindow(); }, 10000);
            Sprawdz(wGlownym && !obd->ButtonRefresh->isEnabled(),
                    "the main window has the keyboard while the read runs; active: " + AktywneOkno());
            const bool koniec = QTest::qWaitFor([obd] { return obd->ButtonRefresh->isEnabled(); }, 60000);
            Sprawdz(koniec, "the read without the adapter ends");
            sterownik->AdapterOBD(true);
            KlawiaturaWGlownym(p, "the read ended while the user was in the main window", [&p, obd] {
                const std::string okno = std::to_string(obd->winId());
                Sprawdz(std::system(("xdotool windowactivate --sync " + okno).c_str()) == 0,
                        "the user goes back to the OBD codes window");
                const bool wrocil = QTest::qWaitFor([obd] { return obd->isActiveWindow(); }, 10000);
                Sprawdz(wrocil && QApplication::focusWidget() == obd->ButtonRefresh,
                        "back in the OBD codes window, the keyboard is on Refresh, not on " +
                            Nazwa(QApplication::focusWidget()));
                obd->close();
                ZamknijOkno(p);
            });
        });
    });
    // The question is a box on screen, answered by a key.
    start.przedStartem = [poprzednie = start.przedStartem](TProgram& p) {
        poprzednie(p);
        GetDialogBox()->SetPresenter(std::make_shared<platform::QtMessageBoxPresenter>());
    };
}

// Tab and Shift+Tab leave every list and grid the program's windows that are up show: from the
// list, within as many presses as it holds controls of its own (a search condition's fields),
// the keyboard is on a control outside it; one with nothing to choose is no stop. Returns the
// names of those that took part.
std::vector<std::string> TabZSiatekOkien() {
    std::vector<std::string> sprawdzone;
    for (QWidget* okno : QApplication::topLevelWidgets()) {
        if (!okno->isVisible()) continue;
        for (QAbstractItemView* siatka : okno->findChildren<QAbstractItemView*>()) {
            // A window of its own is seen to as one.
            if (siatka->window() != okno || !siatka->isVisible() || !siatka->isEnabled()) continue;
            int wlasne = 1;
            for (const QWidget* w : siatka->findChildren<QWidget*>())
                if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) ++wlasne;
            const std::string n = Nazwa(siatka) + " in " + Nazwa(okno);
            // With nothing in it to choose, it is no stop at all: nothing would show the keyboard.
            if (!CosDoWyboru(*siatka)) {
                Sprawdz(!(siatka->focusPolicy() & Qt::TabFocus), n + ", empty, is no Tab stop");
                sprawdzone.push_back(siatka->objectName().toStdString());
                continue;
            }
            // A grid that only holds fields (the search conditions) is left through them.
            if (!(siatka->focusPolicy() & Qt::TabFocus) && wlasne == 1) continue;
            sprawdzone.push_back(siatka->objectName().toStdString());
            for (const auto& [klawisz, modyfikatory, nazwa] :
                 {std::tuple{Qt::Key_Tab, Qt::NoModifier, "Tab"},
                  std::tuple{Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"}}) {
                okno->activateWindow();
                Sprawdz(QTest::qWaitForWindowActive(okno), n + ": its window is active");
                siatka->setFocus(Qt::MouseFocusReason);
                QWidget* fokus = QApplication::focusWidget();
                std::vector<QWidget*> osiagniete;
                for (int i = 0; i < wlasne && fokus && (fokus == siatka || siatka->isAncestorOf(fokus)); ++i) {
                    QTest::keyClick(fokus, klawisz, modyfikatory);
                    fokus = QApplication::focusWidget();
                    osiagniete.push_back(fokus);
                }
                Sprawdz(fokus && fokus != siatka && !siatka->isAncestorOf(fokus),
                        n + ": " + nazwa + " leaves it within " + std::to_string(wlasne) +
                            " presses; reached:" + Nazwy(osiagniete));
            }
        }
    }
    return sprawdzone;
}

// Connected to a generation-9 controller of model 6: the lists and grids of the main window's
// pages, the OBD codes window once it has read the codes, the freeze frame once read over it,
// the recording search window and the options, each left by Tab and Shift+Tab.
void TabZSiatek(TStartProgramu& start) {
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, SterownikZAdapteremOBD(), komunikaty, [](TProgram& p) {
        QTimer::singleShot(0, p.formMain.get(), [&p] {
            TFormMain& okno = *p.formMain;
            auto* obd = OknoFormy<TFormBledyOBD>(p, EForma::BledyOBD);
            auto* oscyloskop = dynamic_cast<TFrameOscyloskop*>(p.ramkaOscyloskopu.data());
            Sprawdz(obd && oscyloskop, "the program has the OBD codes window and the oscilloscope");
            if (!obd || !oscyloskop) return ZamknijOkno(p);
            std::vector<std::string> sprawdzone;
            auto dodaj = [&sprawdzone](const std::vector<std::string>& nowe) {
                sprawdzone.insert(sprawdzone.end(), nowe.begin(), nowe.end());
            };
            for (int i = 0; i < okno.PageControl1->count(); ++i) {
                okno.PageControl1->setCurrentIndex(i);
                QApplication::processEvents();
                dodaj(TabZSiatekOkien());
            }
            okno.MainMenuOpcje->trigger();
            oscyloskop->ButtonLupka->OnClick();
            obd->show();
            // The grids wait for the codes to be read.
            Sprawdz(QTest::qWaitFor([obd] { return obd->ButtonRefresh->isEnabled(); }, 30000),
                    "the OBD codes window reads the codes");
            dodaj(TabZSiatekOkien());
            // Modal: checked from inside its own loop, once its grid is read.
            QTimer::singleShot(0, obd, [&dodaj] {
                auto* ramka = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                Sprawdz(ramka != nullptr, "the freeze frame opens");
                if (!ramka) return;
                auto* siatka = ramka->findChild<QTableWidget*>("StringGridParametry");
                Sprawdz(QTest::qWaitFor([siatka] { return siatka && siatka->isEnabled(); }, 30000),
                        "the freeze frame is read");
                dodaj(TabZSiatekOkien());
                ramka->close();
            });
            obd->ButtonRamkaZamrozonaClick();
            for (QWidget* w : std::initializer_list<QWidget*>{obd, &oscyloskop->FormOscyloskopSearch(), p.opcje.get()})
                w->close();
            for (const char* siatka : {"StringGridBledyZarejestrowane", "StringGridBledyOczekujace", "DrawGridWarunki",
                                       "StringGridWynik", "StringGridParametry", "StringGrid", "ListaSkorek"})
                Sprawdz(std::find(sprawdzone.begin(), sprawdzone.end(), siatka) != sprawdzone.end(),
                        std::string("Tab is tried in ") + siatka);
            ZamknijOkno(p);
        });
    });
}

// ---- A held Enter, under a window manager.

// The program's message boxes, shown as the program shows them, each kept with the answer it got
// once it is closed.
class KomunikatyPokazane : public platform::IMessageBoxPresenter {
public:
    struct Komunikat {
        std::string tekst;
        std::optional<int> odpowiedz;
    };
    int ShowMessageBox(const std::string& text, const std::string& caption, int flags) override {
        pokazane_.push_back({text, std::nullopt});
        const size_t i = pokazane_.size() - 1;
        const int odpowiedz = qt_.ShowMessageBox(text, caption, flags);
        pokazane_[i].odpowiedz = odpowiedz;
        return odpowiedz;
    }
    std::string ApplicationTitle() override { return qt_.ApplicationTitle(); }
    const std::vector<Komunikat>& Pokazane() const { return pokazane_; }
    std::string Wszystkie() const {
        std::string t;
        for (const Komunikat& k : pokazane_)
            t += "[" + k.tekst + (k.odpowiedz ? " -> " + std::to_string(*k.odpowiedz) : std::string()) + "] ";
        return t;
    }

private:
    platform::QtMessageBoxPresenter qt_;
    std::vector<Komunikat> pokazane_;
};

// The program's own showings of its windows, in order (a restore after a minimise not one); the
// message boxes, which come and go, left out.
class PokazaniaOkien : public QObject {
public:
    explicit PokazaniaOkien(QObject* rodzic) : QObject(rodzic) { qApp->installEventFilter(this); }
    size_t Ile() const { return okna_.size(); }
    // The windows shown since the `od`-th showing, each with how often.
    std::map<QWidget*, int> Od(size_t od) const {
        std::map<QWidget*, int> liczby;
        for (size_t i = od; i < okna_.size(); ++i)
            if (okna_[i]) ++liczby[okna_[i].data()];
        return liczby;
    }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override {
        if (zdarzenie->type() != QEvent::Show || zdarzenie->spontaneous() || !obiekt->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(obiekt);
        if (OknoZwykle(*w) && !qobject_cast<QMessageBox*>(w)) okna_.emplace_back(w);
        return false;
    }

private:
    std::vector<QPointer<QWidget>> okna_;
};

// Keys as a hand presses them (xdotool's commands), from a process of its own, so that the
// program's loop turns meanwhile as it does between a user's keys. Then `potem`.
void XdotoolWTle(QObject* wlasciciel, const std::string& polecenia, std::function<void()> potem) {
    auto* proces = new QProcess(wlasciciel);
    QObject::connect(proces, &QProcess::finished, wlasciciel,
                     [proces, polecenia, potem](int kod, QProcess::ExitStatus stan) {
                         Sprawdz(stan == QProcess::NormalExit && kod == 0, "xdotool " + polecenia);
                         proces->deleteLater();
                         potem();
                     });
    proces->start("xdotool", QString::fromStdString(polecenia).split(' '));
}

// The key held down as a hand holds it, well past the window system's repeat delay, then let go.
// Then `puszczony`.
void TrzymajKlawisz(QObject* wlasciciel, const std::string& klawisz, std::function<void()> puszczony) {
    XdotoolWTle(wlasciciel, "keydown " + klawisz + " sleep 1.5 keyup " + klawisz, std::move(puszczony));
}

// Connected to the controller, the key the environment names (Return when not given) held on a
// focused button for 1.5 s, as a slow hand or a sticking key holds it: each row's button is
// pressed once. A question it asks is asked once and stays open, unanswered; a window it opens
// opens once and takes nothing from the repeats; nothing reaches the controller that only a
// press of the repeats, or an answer to the question, would send. Each question is then
// answered No, and each window closed.
void EnterTrzymany(TStartProgramu& start, unsigned char generacja) {
    const char* zmienna = std::getenv(kZmiennaKlawisza);
    const std::string klawisz = zmienna && *zmienna ? zmienna : "Return";
    auto sterownik = std::make_shared<SterownikNaPty>([generacja](testsupport::SimulatedControllerV2& sim) {
        sim.SetFirmwareVersion(generacja, 3);
        // Model 6 carries the OBD adapter.
        sim.Image().at(9) = 6;
        sim.Image().at(21) = 6;
    });
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    auto pokazane = std::make_shared<KomunikatyPokazane>();
    PolaczZ(start, sterownik, komunikaty, [sterownik, pokazane, klawisz, generacja](TProgram& p) {
        auto* parametry = p.parametry ? p.parametry->Frame() : nullptr;
        auto* obd = OknoFormy<TFormBledyOBD>(p, EForma::BledyOBD);
        auto* adaptacja = OknoFormy<TFormAutoAdaptacja>(p, EForma::AutoAdaptacja);
        auto* korekcje = OknoFormy<QWidget>(p, EForma::KorekcjeWtr);
        auto* info = OknoFormy<TFormInfoOSter>(p, EForma::InfoOSter);
        auto* czas = OknoFormy<TFormUstawCzas>(p, EForma::UstawCzas);
        Sprawdz(parametry && obd && adaptacja && korekcje && info && czas, "the program has the windows");
        if (!parametry || !obd || !adaptacja || !korekcje || !info || !czas) return ZamknijOkno(p);
        auto gotowy = [](QAbstractButton* b) { return b && b->isVisible() && b->isEnabled() ? b : nullptr; };
        // The parameters page with the button, the first of them when it is on each.
        auto naStronieParametrow = [&p, parametry, gotowy](const char* nazwa) -> QAbstractButton* {
            p.formMain->PageControl1->setCurrentWidget(p.formMain->TabParametry);
            auto* b = p.formMain->findChild<QAbstractButton*>(nazwa);
            for (int i = 0; b && i < parametry->PageControl1->count(); ++i)
                if (parametry->PageControl1->widget(i)->isAncestorOf(b)) {
                    parametry->PageControl1->setCurrentIndex(i);
                    break;
                }
            return gotowy(b);
        };
        struct Wiersz {
            const char* nazwa;
            // Opens what the button is in as the user does; the button once it takes a press.
            std::function<QAbstractButton*(bool otworz)> przycisk;
            const char* pytanie;  // the key of the question it asks, or none
            QWidget* okno;        // the window it opens, or none
            const char* zadanie;  // what must not reach the controller
            std::function<void()> zamknij;
        };
        std::vector<Wiersz> wiersze = {
            {"Factory on the parameters page",
             [naStronieParametrow](bool) { return naStronieParametrow("ButtonUstawieniaFabryczne_1"); }, "92_V1",
             nullptr, "Pak_OdczytUstawien", [] {}},
            {"Gas injector settings on the parameters page",
             [naStronieParametrow](bool) { return naStronieParametrow("ButtonKorekcjeWtr"); }, nullptr, korekcje,
             "Pak_Wtrysk_KorekcjeWtrGazowych", [korekcje] { korekcje->close(); }},
            {"the controller information's Set",
             [&p, info, czas, gotowy, krok = std::make_shared<int>(0)](bool otworz) -> QAbstractButton* {
                 // Modal: its own loop runs until it closes.
                 if (otworz) {
                     *krok = 0;
                     QTimer::singleShot(0, p.formMain.get(),
                                        [&p] { p.formMain->MainMenuInformacjaosterowniku->trigger(); });
                 }
                 // The user set an interval before: the window opens with the focus on its Set.
                 if (*krok == 1 && czas->isVisible()) {
                     czas->UstawButton->setFocus(Qt::MouseFocusReason);
                     czas->close();
                     *krok = 2;
                 }
                 if (czas->isVisible() || !info->isActiveWindow() || !gotowy(info->ButtonUstawCzas)) return nullptr;
                 if (*krok == 0) {
                     QTimer::singleShot(0, info, [info] { info->ButtonUstawCzas->click(); });
                     *krok = 1;
                 }
                 return *krok == 2 ? info->ButtonUstawCzas : nullptr;
             },
             nullptr, czas, "Pak_ZapisObszaruInfo",
             [info, czas] {
                 czas->close();
                 QTimer::singleShot(0, info, [info] { info->close(); });
             }},
        };
        // The engine runs, so that clearing the codes asks first.
        if (generacja == 9)
            wiersze.push_back({"Clear codes in the OBD codes window",
                               [obd, gotowy](bool otworz) {
                                   if (otworz) obd->show();
                                   return gotowy(obd->ButtonKasujBledy);
                               },
                               "1952_1", nullptr, "adapter: clear trouble codes", [obd] { obd->close(); }});
        wiersze.push_back({"Reset adaptation",
                           [adaptacja, gotowy](bool) { return gotowy(adaptacja->BitBtnKasujAdaptacje); }, "1921_1",
                           nullptr, "Pak_KasowanieAdaptacji", [adaptacja] { adaptacja->close(); }});
        enum class Faza { Adaptacja, Otwieranie, Fokus, Trzymanie, Puszczony, Odpowiedz, Zamykanie };
        struct Stan {
            size_t wiersz = 0;
            Faza faza = Faza::Adaptacja;
            int tykniecia = 0;
            bool puszczony = false;
            size_t pytaniaPrzed = 0;
            unsigned zadaniaPrzed = 0;
            size_t pokazaniaPrzed = 0;
        };
        auto stan = std::make_shared<Stan>();
        auto* pokazania = new PokazaniaOkien(p.formMain.get());
        auto* kroki = new QTimer(p.formMain.get());
        QObject::connect(
            kroki, &QTimer::timeout, [&p, wiersze, stan, kroki, pokazania, pokazane, sterownik, klawisz, adaptacja] {
                Stan& s = *stan;
                if (s.wiersz == wiersze.size()) {
                    kroki->stop();
                    ZamknijOkno(p);
                    return;
                }
                const Wiersz& w = wiersze[s.wiersz];
                const std::string n = klawisz + " held on " + w.nazwa;
                auto dalej = [&s](Faza f) {
                    s.faza = f;
                    s.tykniecia = 0;
                };
                ++s.tykniecia;
                // Generous: a window shows the controller's values once its parameters are read.
                constexpr int kNajdluzej = 600;
                if (s.tykniecia > kNajdluzej && s.faza != Faza::Trzymanie) {
                    Sprawdz(false, n + ": stuck in step " + std::to_string(static_cast<int>(s.faza)) +
                                       ", active window " + AktywneOkno() + "; shown: " + pokazane->Wszystkie());
                    kroki->stop();
                    ZamknijOkno(p);
                    return;
                }
                auto* pudelko = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                switch (s.faza) {
                case Faza::Adaptacja:
                    // Up from the start, as the program shows it by itself once connected to the
                    // adapter: it does not show in the middle of a row.
                    if (adaptacja->isVisible())
                        dalej(Faza::Otwieranie);
                    else if (s.tykniecia % 40 == 1 && p.formMain->ButtonAutoAdaptacja->isVisible())
                        p.formMain->ButtonAutoAdaptacja->click();
                    return;
                case Faza::Otwieranie:
                    if (w.przycisk(s.tykniecia == 1)) dalej(Faza::Fokus);
                    return;
                case Faza::Fokus: {
                    QAbstractButton* b = w.przycisk(false);
                    if (!b) return;
                    if (!b->window()->isActiveWindow()) {
                        if (s.tykniecia % 20 == 1) b->window()->activateWindow();
                        return;
                    }
                    if (!b->hasFocus()) {
                        b->setFocus(Qt::TabFocusReason);
                        return;
                    }
                    s.pytaniaPrzed = pokazane->Pokazane().size();
                    s.zadaniaPrzed = sterownik->Odpowiedzi(w.zadanie);
                    s.pokazaniaPrzed = pokazania->Ile();
                    s.puszczony = false;
                    dalej(Faza::Trzymanie);
                    TrzymajKlawisz(p.formMain.get(), klawisz, [stan] { stan->puszczony = true; });
                    return;
                }
                case Faza::Trzymanie:
                    if (s.puszczony) dalej(Faza::Puszczony);
                    return;
                case Faza::Puszczony: {
                    // The last repeats' work done.
                    if (s.tykniecia < 10) return;
                    const auto& wszystkie = pokazane->Pokazane();
                    const size_t pytania = wszystkie.size() - s.pytaniaPrzed;
                    const std::string tekst = w.pytanie ? _LANG(w.pytanie) : std::string();
                    Sprawdz(pytania == (w.pytanie ? 1u : 0u),
                            n + ": " +
                                (w.pytanie ? "asks " + std::string(w.pytanie) + " once" : std::string("asks nothing")) +
                                "; shown: " + pokazane->Wszystkie());
                    if (w.pytanie && pytania >= 1) {
                        const auto& pytanie = wszystkie[s.pytaniaPrzed];
                        Sprawdz(pytanie.tekst == tekst && !pytanie.odpowiedz,
                                n + ": its question stays open, unanswered; shown: " + pokazane->Wszystkie());
                        Sprawdz(pudelko && pudelko->isVisible() && pudelko->text().toStdString() == tekst,
                                n + ": the question is the box up, not " + AktywneOkno());
                    }
                    const std::map<QWidget*, int> otwarte = pokazania->Od(s.pokazaniaPrzed);
                    auto tytul = [](const QWidget* okno) { return "\"" + okno->windowTitle().toStdString() + "\""; };
                    for (const auto& [okno, ile] : otwarte)
                        Sprawdz(okno == w.okno && ile == 1,
                                n + ": opens " + tytul(okno) + " " + std::to_string(ile) + " times");
                    if (w.okno)
                        Sprawdz(otwarte.count(w.okno) == 1 && w.okno->isVisible(),
                                n + ": opens " + tytul(w.okno) + " and leaves it open; it is " +
                                    (w.okno->isVisible() ? "open" : "closed"));
                    dalej(Faza::Odpowiedz);
                    return;
                }
                case Faza::Odpowiedz:
                    // Answered No as a user would; a question still up after it is another one.
                    if (pudelko && pudelko->button(QMessageBox::No)) {
                        if (s.tykniecia == 1) pudelko->button(QMessageBox::No)->click();
                        if (s.tykniecia < 40) return;
                        Sprawdz(false, n + ": the question closes with No; shown: " + pokazane->Wszystkie());
                        pudelko->button(QMessageBox::No)->click();
                        return;
                    }
                    // Time for a write or a read, were one sent.
                    if (s.tykniecia < 20) return;
                    Sprawdz(sterownik->Odpowiedzi(w.zadanie) == s.zadaniaPrzed,
                            n + ": no " + w.zadanie + " reaches the controller, " +
                                std::to_string(sterownik->Odpowiedzi(w.zadanie) - s.zadaniaPrzed) + " did");
                    w.zamknij();
                    dalej(Faza::Zamykanie);
                    return;
                case Faza::Zamykanie:
                    if (QApplication::activeModalWidget() && s.tykniecia < 100) return;
                    ++s.wiersz;
                    dalej(Faza::Otwieranie);
                    return;
                }
            });
        kroki->start(50);
    });
    // The boxes the program shows, shown.
    start.przedStartem = [poprzednie = start.przedStartem, pokazane](TProgram& p) {
        poprzednie(p);
        GetDialogBox()->SetPresenter(pokazane);
    };
}

// ---- A tap acts, whatever became of the key before it, and a button at its work keeps the keyboard.

// Another client of the display takes the keyboard for 60 ms, as a screenshot tool or a shortcut
// daemon does, and the key goes up meanwhile: its release goes to that client, never to the
// program, which stays the active application.
void ZwolnijPodChwytemKlawiatury(const std::string& klawisz) {
    xcb_connection_t* polaczenie = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(polaczenie)) {
        Sprawdz(false, "another client connects to the display");
        xcb_disconnect(polaczenie);
        return;
    }
    const xcb_window_t korzen = xcb_setup_roots_iterator(xcb_get_setup(polaczenie)).data->root;
    xcb_grab_keyboard_reply_t* chwyt = xcb_grab_keyboard_reply(
        polaczenie,
        xcb_grab_keyboard(polaczenie, 0, korzen, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    Sprawdz(chwyt && chwyt->status == XCB_GRAB_STATUS_SUCCESS, "another client grabs the keyboard");
    std::free(chwyt);
    Sprawdz(std::system(("xdotool keyup " + klawisz).c_str()) == 0, "xdotool lets " + klawisz + " go");
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    xcb_ungrab_keyboard(polaczenie, XCB_CURRENT_TIME);
    xcb_flush(polaczenie);
    xcb_disconnect(polaczenie);
}

// How many of the program's boxes so far said this.
std::function<long()> IleKomunikatow(std::shared_ptr<KomunikatyPokazane> pokazane, const std::string& tekst) {
    return [pokazane, tekst] {
        const auto& k = pokazane->Pokazane();
        return static_cast<long>(std::count_if(k.begin(), k.end(), [&tekst](const auto& m) { return m.tekst == tekst; }));
    };
}

// The message box up with the keyboard says this.
std::function<bool()> PytanieOtwarte(const std::string& tekst) {
    return [tekst] {
        auto* pudelko = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return pudelko && pudelko->isActiveWindow() && pudelko->text().toStdString() == tekst;
    };
}

// Connected to a generation-9 controller, its boxes shown as the program shows them, the
// parameters page at the tab that holds Factory; then `dalej` with the button, whether Factory's
// question "92_V1" is up with the keyboard, and how often it was asked.
void NaFabrycznym9(TStartProgramu& start, std::function<void(TProgram&, QAbstractButton*, std::function<bool()>,
                                                              std::function<long()>)> dalej) {
    auto sterownik = std::make_shared<SterownikNaPty>(
        [](testsupport::SimulatedControllerV2& sim) { sim.SetFirmwareVersion(9, 3); });
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    auto pokazane = std::make_shared<KomunikatyPokazane>();
    PolaczZ(start, sterownik, komunikaty, [pokazane, dalej](TProgram& p) {
        auto* parametry = p.parametry ? p.parametry->Frame() : nullptr;
        auto* fabryczne = p.formMain->findChild<QAbstractButton*>("ButtonUstawieniaFabryczne_1");
        Sprawdz(parametry && fabryczne, "the parameters page has Factory");
        if (!parametry || !fabryczne) return ZamknijOkno(p);
        p.formMain->PageControl1->setCurrentWidget(p.formMain->TabParametry);
        for (int i = 0; i < parametry->PageControl1->count(); ++i)
            if (parametry->PageControl1->widget(i)->isAncestorOf(fabryczne)) parametry->PageControl1->setCurrentIndex(i);
        const std::string tekst = _LANG("92_V1");
        dalej(p, fabryczne, PytanieOtwarte(tekst), IleKomunikatow(pokazane, tekst));
    });
    // The boxes the program shows, shown.
    start.przedStartem = [poprzednie = start.przedStartem, pokazane](TProgram& p) {
        poprzednie(p);
        GetDialogBox()->SetPresenter(pokazane);
    };
}

// Connected to a generation-9 controller: Factory on the parameters page has the keyboard, Return
// goes down on it, which asks "92_V1", and goes up while another client holds the keyboard for a
// moment. Escape closes the question; a tap of Return 3 s later, held as a hand holds it, asks it
// again.
void TapPoZgubionymZwolnieniu(TStartProgramu& start) {
    NaFabrycznym9(start, [](TProgram& p, QAbstractButton* fabryczne, std::function<bool()> otwarte,
                            std::function<long()> pytania) {
        auto czas = std::make_shared<QElapsedTimer>();
        auto wyslane = std::make_shared<bool>(false);
        PoKolei(p, {
                       {"Factory shows, the main window with the keyboard",
                        [&p, fabryczne] {
                            return fabryczne->isVisible() && fabryczne->isEnabled() && p.formMain->isActiveWindow();
                        },
                        [fabryczne] { fabryczne->setFocus(Qt::TabFocusReason); }, 60000},
                       {"Factory has the keyboard", [fabryczne] { return fabryczne->hasFocus(); },
                        [] { Sprawdz(std::system("xdotool keydown Return") == 0, "xdotool presses Return"); }},
                       {"Return's press on Factory asks 92_V1", otwarte,
                        [] {
                            ZwolnijPodChwytemKlawiatury("Return");
                            KlawiszZKlawiatury("Escape");
                        }},
                       {"Escape closes the question and Factory has the keyboard again",
                        [fabryczne] {
                            return !QApplication::activeModalWidget() && fabryczne->hasFocus() &&
                                   fabryczne->window()->isActiveWindow();
                        },
                        [czas] { czas->start(); }},
                       {"3 s pass", [czas] { return czas->elapsed() >= 3000; },
                        [&p, wyslane] {
                            *wyslane = false;
                            XdotoolWTle(p.formMain.get(), "keydown Return sleep 0.1 keyup Return",
                                        [wyslane] { *wyslane = true; });
                        }},
                       {"a tap of Return 3 s later asks 92_V1 again",
                        [otwarte, pytania, wyslane] { return *wyslane && otwarte() && pytania() == 2; },
                        [] { KlawiszZKlawiatury("Escape"); }},
                       {"Escape closes it", [] { return !QApplication::activeModalWidget(); }, {}},
                   });
    });
}

// A tap of Return sent as tools that speak XTEST send it (voice control, macros, on-screen
// keyboards): its press and release in one request batch, to which the display server gives one
// time. From a process of its own, so that the program's loop turns meanwhile. Then `potem`.
void TapWJednejChwili(QObject* wlasciciel, std::function<void()> potem) {
    auto* proces = new QProcess(wlasciciel);
    QObject::connect(proces, &QProcess::finished, wlasciciel, [proces, potem](int kod, QProcess::ExitStatus stan) {
        Sprawdz(stan == QProcess::NormalExit && kod == 0, "XTEST sends Return's press and release in one batch");
        proces->deleteLater();
        potem();
    });
    proces->start(ZORV_TAP_XTEST, {"Return"});
}

// Connected to a generation-9 controller: Factory on the parameters page has the keyboard, and
// Return comes as a press and its release in one instant, 8 times: each asks "92_V1", which
// Escape closes. Then a tap held 40 ms asks it too.
void TapWJednejChwiliNaPrzycisku(TStartProgramu& start) {
    NaFabrycznym9(start, [](TProgram& p, QAbstractButton* fabryczne, std::function<bool()> otwarte,
                            std::function<long()> pytania) {
        auto wyslane = std::make_shared<bool>(false);
        auto naFabrycznym = [fabryczne] {
            return !QApplication::activeModalWidget() && fabryczne->hasFocus() && fabryczne->window()->isActiveWindow();
        };
        std::vector<KrokOpcji> kroki = {
            {"Factory shows, the main window with the keyboard",
             [&p, fabryczne] {
                 return fabryczne->isVisible() && fabryczne->isEnabled() && p.formMain->isActiveWindow();
             },
             [fabryczne] { fabryczne->setFocus(Qt::TabFocusReason); }, 60000},
        };
        constexpr int kTapy = 8;
        for (int i = 1; i <= kTapy; ++i) {
            const std::string n = std::to_string(i);
            kroki.push_back({"Factory has the keyboard before tap " + n, naFabrycznym, [&p, wyslane] {
                                 *wyslane = false;
                                 TapWJednejChwili(p.formMain.get(), [wyslane] { *wyslane = true; });
                             }});
            kroki.push_back({"Return's press and release in one instant on Factory, tap " + n + " of " +
                                 std::to_string(kTapy) + ", asks 92_V1",
                             [otwarte, pytania, wyslane, i] { return *wyslane && otwarte() && pytania() == i; },
                             [] { KlawiszZKlawiatury("Escape"); }});
        }
        kroki.push_back({"Escape closes the question and Factory has the keyboard again", naFabrycznym,
                         [&p, wyslane] {
                             *wyslane = false;
                             XdotoolWTle(p.formMain.get(), "keydown Return sleep 0.04 keyup Return",
                                         [wyslane] { *wyslane = true; });
                         }});
        kroki.push_back({"a tap of Return held 40 ms asks 92_V1",
                         [otwarte, pytania, wyslane] { return *wyslane && otwarte() && pytania() == kTapy + 1; },
                         [] { KlawiszZKlawiatury("Escape"); }});
        kroki.push_back({"Escape closes it", [] { return !QApplication::activeModalWidget(); }, {}});
        PoKolei(p, std::move(kroki));
    });
}

// Each press of Return or keypad Enter as it reaches the program, with whether work was going
// on then.
class NacisnieciaEnter : public QObject {
public:
    NacisnieciaEnter(QObject* wlasciciel, std::function<bool()> wPracy)
        : QObject(wlasciciel), wPracy_(std::move(wPracy)) {
        qApp->installEventFilter(this);
    }
    // For each press so far: the work was going on when it came.
    const std::vector<bool>& WPracy() const { return nacisniecia_; }

protected:
    bool eventFilter(QObject* /*obiekt*/, QEvent* zdarzenie) override {
        if (zdarzenie->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(zdarzenie);
        // One press reaches the focus widget and then its parents: the same time, told once.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !k->isAutoRepeat() &&
            k->timestamp() != ostatni_) {
            ostatni_ = k->timestamp();
            nacisniecia_.push_back(wPracy_());
        }
        return false;
    }

private:
    std::function<bool()> wPracy_;
    std::vector<bool> nacisniecia_;
    quint64 ostatni_ = 0;
};

// Connected to a generation-9 controller of model 6, its engine running, that answers each request
// 250 ms late so that a read of the codes lasts: the OBD codes window from the auto-adaptation
// window's Errors button. While a read runs its buttons are off: two taps of Return 150 ms apart
// on Refresh, the second reaching the program during the read it started, and a tap of Return 1 s
// after Clear codes' question was answered Yes by Return, reaching it during the clear, leave the
// window open and press nothing; when the read is over the button has the keyboard again.
void EnterWCzasieOdczytuOBD(TStartProgramu& start) {
    auto sterownik = SterownikZAdapteremOBD();
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    auto pokazane = std::make_shared<KomunikatyPokazane>();
    PolaczZ(start, sterownik, komunikaty, [pokazane, sterownik](TProgram& p) {
        auto* obd = OknoFormy<TFormBledyOBD>(p, EForma::BledyOBD);
        auto* adaptacja = OknoFormy<TFormAutoAdaptacja>(p, EForma::AutoAdaptacja);
        Sprawdz(obd && adaptacja, "the program has the OBD codes and auto-adaptation windows");
        if (!obd || !adaptacja) return ZamknijOkno(p);
        auto odczyty = std::make_shared<Wylaczenia>(obd->ButtonRefresh);
        // Refresh is off for the whole of a read and of a clear.
        auto* nacisniecia = new NacisnieciaEnter(p.formMain.get(), [obd] { return !obd->ButtonRefresh->isEnabled(); });
        auto nacisnieciaPrzed = std::make_shared<std::size_t>(0);
        auto gotowe = [obd] { return obd->isActiveWindow() && obd->ButtonRefresh->isEnabled(); };
        const std::string tekst = _LANG("1952_1");
        auto pytania = IleKomunikatow(pokazane, tekst);
        auto wyslane = std::make_shared<bool>(false);
        auto przed = std::make_shared<int>(0);
        auto pytaniaPrzed = std::make_shared<long>(0);
        auto czas = std::make_shared<QElapsedTimer>();
        // The read is over (or the window closed): the window is still open, with the keyboard on
        // the button.
        auto poOdczycie = [obd, odczyty, przed, gotowe](QPushButton* przycisk, const std::string& n) {
            Sprawdz(obd->isVisible(), n + " leaves the window open");
            Sprawdz(odczyty->Ile() > *przed, n + " reads the codes");
            Sprawdz(QApplication::focusWidget() == przycisk,
                    n + ": the keyboard is on the button again, not on " + Nazwa(QApplication::focusWidget()));
        };
        PoKolei(p, {
                       {"the main window shows its Auto-adaptation button",
                        [&p] { return p.formMain->ButtonAutoAdaptacja->isVisible(); },
                        [&p] { p.formMain->ButtonAutoAdaptacja->click(); }, 60000},
                       {"the auto-adaptation window shows its Errors button",
                        [adaptacja] {
                            QWidget* b = adaptacja->ButtonPokarzBledyOBD;
                            return b && b->isVisible() && b->isEnabled() && adaptacja->isActiveWindow();
                        },
                        [adaptacja] { adaptacja->ButtonPokarzBledyOBD->click(); }, 30000},
                       {"the OBD codes window has the keyboard and has read the codes", gotowe,
                        [obd] { obd->ButtonRefresh->setFocus(Qt::MouseFocusReason); }, 30000},
                       {"Refresh has the keyboard", [obd] { return obd->ButtonRefresh->hasFocus(); },
                        [&p, odczyty, przed, wyslane, sterownik, nacisniecia, nacisnieciaPrzed] {
                            sterownik->Spoznienie(250);
                            *przed = odczyty->Ile();
                            *nacisnieciaPrzed = nacisniecia->WPracy().size();
                            *wyslane = false;
                            XdotoolWTle(p.formMain.get(), "key Return sleep 0.15 key Return",
                                        [wyslane] { *wyslane = true; });
                        }},
                       {"two taps of Return 150 ms apart on Refresh: the read is over or the window closed",
                        [obd, odczyty, przed, wyslane, gotowe] {
                            return *wyslane && (!obd->isVisible() || (odczyty->Ile() > *przed && gotowe()));
                        },
                        [obd, poOdczycie, nacisniecia, nacisnieciaPrzed] {
                            const std::vector<bool> wPracy(nacisniecia->WPracy().begin() +
                                                               static_cast<std::ptrdiff_t>(*nacisnieciaPrzed),
                                                           nacisniecia->WPracy().end());
                            Sprawdz(wPracy == std::vector<bool>{false, true},
                                    "the first tap on Refresh comes before the read and the second during it");
                            poOdczycie(obd->ButtonRefresh, "two taps of Return 150 ms apart on Refresh");
                            obd->activateWindow();
                            obd->ButtonKasujBledy->setFocus(Qt::MouseFocusReason);
                        },
                        30000},
                       {"Clear codes has the keyboard",
                        [obd] { return obd->isActiveWindow() && obd->ButtonKasujBledy->hasFocus(); },
                        [odczyty, przed, pytania, pytaniaPrzed] {
                            *przed = odczyty->Ile();
                            *pytaniaPrzed = pytania();
                            KlawiszZKlawiatury("Return");
                        }},
                       {"Return on Clear codes asks 1952_1 with the engine running", PytanieOtwarte(tekst),
                        [czas] {
                            KlawiszZKlawiatury("Return");
                            czas->start();
                        }},
                       {"Return answers Yes and 1 s passes",
                        [czas] { return !QApplication::activeModalWidget() && czas->elapsed() >= 1000; },
                        [obd, nacisniecia, nacisnieciaPrzed] {
                            Sprawdz(!obd->ButtonKasujBledy->isEnabled(), "the clear still runs 1 s after Yes");
                            *nacisnieciaPrzed = nacisniecia->WPracy().size();
                            KlawiszZKlawiatury("Return");
                        }},
                       {"a tap of Return 1 s after Yes: the clear is over or the window closed",
                        [obd, odczyty, przed, gotowe] {
                            return !obd->isVisible() || (odczyty->Ile() > *przed && gotowe());
                        },
                        [obd, poOdczycie, pytania, pytaniaPrzed, nacisniecia, nacisnieciaPrzed] {
                            const auto& wszystkie = nacisniecia->WPracy();
                            Sprawdz(wszystkie.size() == *nacisnieciaPrzed + 1 && wszystkie.back(),
                                    "the tap 1 s after Yes comes during the clear");
                            poOdczycie(obd->ButtonKasujBledy, "a tap of Return 1 s after Yes to Clear codes");
                            Sprawdz(pytania() == *pytaniaPrzed + 1, "the tap during the clear asks nothing");
                            obd->close();
                        },
                        30000},
                   });
    });
    // The question is a box on screen, answered by a key.
    start.przedStartem = [poprzednie = start.przedStartem, pokazane](TProgram& p) {
        poprzednie(p);
        GetDialogBox()->SetPresenter(pokazane);
    };
}

// Connected to a generation-9 controller of model 6, which shows the auto-adaptation window by
// itself once connected: with the user back in the main window, a click on its "Auto-adaptation"
// button brings the window forward with the keyboard.
void KlawiaturaPoPrzyciskuAdaptacji(TStartProgramu& start) {
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, SterownikZAdapteremOBD(), komunikaty, [](TProgram& p) {
        auto* adaptacja = OknoFormy<TFormAutoAdaptacja>(p, EForma::AutoAdaptacja);
        Sprawdz(adaptacja != nullptr, "the program has the auto-adaptation window");
        if (!adaptacja) return ZamknijOkno(p);
        enum class Faza { Pokazane, Glowne, Klikniecie };
        auto faza = std::make_shared<Faza>(Faza::Pokazane);
        auto tykniecia = std::make_shared<int>(0);
        auto klikniecia = std::make_shared<int>(0);
        QObject::connect(p.formMain->ButtonAutoAdaptacja, &QAbstractButton::clicked, [klikniecia] { ++*klikniecia; });
        auto* kroki = new QTimer(p.formMain.get());
        QObject::connect(kroki, &QTimer::timeout, [&p, adaptacja, faza, tykniecia, klikniecia, kroki] {
            ++*tykniecia;
            auto dalej = [&](Faza f) {
                *faza = f;
                *tykniecia = 0;
            };
            auto koniec = [&](bool udany, const std::string& opis) {
                Sprawdz(udany, opis + "; the active window: " + AktywneOkno());
                kroki->stop();
                ZamknijOkno(p);
            };
            switch (*faza) {
            case Faza::Pokazane:
                // Generous: the window shows once the controller's parameters are read.
                if (adaptacja->isVisible() && p.formMain->ButtonAutoAdaptacja->isVisible())
                    dalej(Faza::Glowne);
                else if (*tykniecia > 600)
                    koniec(false, "the program shows the auto-adaptation window and its button by itself");
                return;
            case Faza::Glowne: {
                if (*tykniecia % 20 == 1) p.formMain->activateWindow();
                if (!p.formMain->isActiveWindow()) {
                    if (*tykniecia > 100) koniec(false, "the user is back in the main window");
                    return;
                }
                QWidget* b = p.formMain->ButtonAutoAdaptacja;
                const QPoint srodek = b->mapToGlobal(b->rect().center());
                const std::string polecenie = "xdotool mousemove --sync " + std::to_string(srodek.x()) + " " +
                                              std::to_string(srodek.y()) + " click 1";
                Sprawdz(std::system(polecenie.c_str()) == 0, "xdotool clicks the Auto-adaptation button");
                dalej(Faza::Klikniecie);
                return;
            }
            case Faza::Klikniecie:
                // Generous: the window manager hands the keyboard on in well under a second; 2 s
                // on, it has stayed there.
                if (*tykniecia < 40) return;
                Sprawdz(*klikniecia == 1, "the click reaches the button, clicked " + std::to_string(*klikniecia));
                return koniec(adaptacja->isActiveWindow() && adaptacja->isVisible(),
                              "the click on Auto-adaptation gives its window the keyboard");
            }
        });
        kroki->start(50);
    });
}

}  // namespace

// What keeps a run from ending, printed before the harness cuts it off: a cut-off alone tells
// nothing of which window stayed up or whether the event loop still turned.
class Straznik {
public:
    Straznik() : watek_([this] { Czuwaj(); }) {}
    ~Straznik() {
        {
            std::lock_guard<std::mutex> l(m_);
            koniec_ = true;
        }
        cv_.notify_all();
        watek_.join();
    }

private:
    // Under the harness's own cut-off, with time left to print.
    static constexpr std::chrono::seconds kCzas{kNajdluzszyPrzebiegS - kZapasNaRaportS};

    static std::string OknaOtwarte() {
        std::string t;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            const QWindow* okno = w->windowHandle();
            t += std::string(" ") + w->metaObject()->className() + " " + w->objectName().toStdString() + "(" +
                 w->windowTitle().toStdString() + (w->isModal() ? ", modal" : "") +
                 (w->testAttribute(Qt::WA_QuitOnClose) ? ", quits on close" : "") +
                 (okno && okno->transientParent() ? ", owned" : "") + ")";
        }
        for (QWindow* okno : QGuiApplication::topLevelWindows())
            if (okno->isVisible() && !okno->inherits("QWidgetWindow"))
                t +=
                    std::string(" window ") + okno->metaObject()->className() + "(" + okno->title().toStdString() + ")";
        return t;
    }

    void Czuwaj() {
        std::unique_lock<std::mutex> l(m_);
        if (cv_.wait_for(l, kCzas, [this] { return koniec_; })) return;
        l.unlock();
        std::fprintf(stderr, "FAIL: the run did not end within %lld s\n", static_cast<long long>(kCzas.count()));
        auto opis = std::make_shared<std::string>();
        auto gotowe = std::make_shared<std::atomic<bool>>(false);
        if (QCoreApplication* a = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                a,
                [opis, gotowe] {
                    *opis = "visible windows:" + OknaOtwarte() + "; failed checks: " + std::to_string(gBledy.size());
                    for (const std::string& b : gBledy) *opis += "; " + b;
                    if (gKomunikaty) *opis += "; shown: " + gKomunikaty->Wszystkie();
                    gotowe->store(true);
                },
                Qt::QueuedConnection);
        for (int i = 0; i < 50 && !gotowe->load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::fprintf(
            stderr, "FAIL: %s\n",
            gotowe->load() ? opis->c_str() : "the event loop does not turn (blocked, or the program is ending)");
        std::fflush(stderr);
        std::_Exit(kKodNieudanychSprawdzen);
    }

    std::mutex m_;
    std::condition_variable cv_;
    bool koniec_ = false;
    std::thread watek_;
};

int UruchomPrzebieg(const std::string& nazwa, int argc, char* argv[]) {
    const Straznik straznik;
    static const std::map<std::string, std::function<void(TStartProgramu&)>> kPrzebiegi = {
        {"zamknij", Zamknij},
        {"wszystko", Wszystko},
        {"oknaOtwarte", OknaOtwarte},
        {"oknoPoZamknieciu", OknoPoZamknieciu},
        {"offline", Offline},
        {"polaczony", Polaczony},
        {"nieudanyStart", NieudanyStart},
        {"portZniknal", PortZniknal},
        {"enterWAdaptacji", EnterWAdaptacji},
        {"wpisaneBezEnter", WpisaneBezEnter},
        {"klawiszWOpcjach", KlawiszWOpcjach},
        {"enterNaPrzycisku", EnterNaPrzycisku},
        {"tabDoPrzyciskow", TabDoPrzyciskow},
        {"przeglad", Przeglad},
        {"dialogPlikow", DialogPlikow},
        {"przecinek", Przecinek},
        {"ustawienia", [](TStartProgramu& s) { UstawieniaNaDysku(s, PelnyDysk::Nie); }},
        {"innyKatalogProgramu", InnyKatalogProgramu},
        {"ustawieniaPelnyOdStartu", [](TStartProgramu& s) { UstawieniaNaDysku(s, PelnyDysk::OdStartu); }},
        {"ustawieniaPelnyPrzyZamknieciu", [](TStartProgramu& s) { UstawieniaNaDysku(s, PelnyDysk::PrzyZamknieciu); }},
        {"aktualizacja4", [](TStartProgramu& s) { Aktualizacja(s, 4); }},
        {"aktualizacja11", [](TStartProgramu& s) { Aktualizacja(s, 11); }},
        {"punktyMapy2", [](TStartProgramu& s) { PunktyMapy(s, 2); }},
        {"punktyMapy6", [](TStartProgramu& s) { PunktyMapy(s, 6); }},
        {"widokiOscyloskopu", WidokiOscyloskopu},
        {"szukanieJezyk", SzukanieJezyk},
        {"odtwarzanieAdapteraOBD", OdtwarzanieAdapteraOBD},
        {"modalneOffline", ModalneOffline},
        {"ustawieniaZFifo", [](TStartProgramu& s) { NazwanyNiePlik(s, false, NazwanyPlik::Fifo); }},
        {"ustawieniaZOgromnegoPliku", [](TStartProgramu& s) { NazwanyNiePlik(s, false, NazwanyPlik::Ogromny); }},
        {"oscyloskopZFifo", [](TStartProgramu& s) { NazwanyNiePlik(s, true, NazwanyPlik::Fifo); }},
        {"rejestratorZFifo", [](TStartProgramu& s) { UrzadzenieRejestratora(s, true); }},
        {"rejestratorZPliku", [](TStartProgramu& s) { UrzadzenieRejestratora(s, false); }},
        {"modalnePolaczone", ModalnePolaczone},
        {"modalneMinimalizowane", ModalneMinimalizowane},
        {"wyborPoKalibracji", WyborPoKalibracji},
        {"wyborNadAdaptacja", WyborNadAdaptacja},
        {"zamkniecieZablokowane", ZamkniecieZablokowane},
        {"aktualizacjaPodAdaptacja", AktualizacjaPodAdaptacja},
        {"klawiaturaPoAktualizacjiRejestratora", KlawiaturaPoAktualizacjiRejestratora},
        {"klawiaturaInnejAplikacji", KlawiaturaInnejAplikacji},
        {"klawiaturaPoKalibracji", KlawiaturaPoKalibracji},
        {"klawiaturaPoOknieONas", KlawiaturaPoOknieONas},
        {"enterWKluczuOpcji", EnterWKluczuOpcji},
        {"shiftWKluczuOpcji", ShiftWKluczuOpcji},
        {"tabWAktualizacjiSterownika", TabWAktualizacjiSterownika},
        {"tabWAktualizacjiAdapteraOBD", TabWAktualizacjiAdapteraOBD},
        {"tabWAktualizacjiRejestratora", TabWAktualizacjiRejestratora},
        {"enterNaPrzyciskachOdczytuOBD", EnterNaPrzyciskachOdczytuOBD},
        {"tabZSiatek", TabZSiatek},
        {"klawiaturaPoPrzyciskuAdaptacji", KlawiaturaPoPrzyciskuAdaptacji},
        {"enterTrzymany9", [](TStartProgramu& s) { EnterTrzymany(s, 9); }},
        {"enterTrzymany11", [](TStartProgramu& s) { EnterTrzymany(s, 11); }},
        {"tapPoZgubionymZwolnieniu", TapPoZgubionymZwolnieniu},
        {"tapWJednejChwili", TapWJednejChwiliNaPrzycisku},
        {"klawiaturaPoPytaniuGlownego", KlawiaturaPoPytaniuGlownego},
        {"enterWCzasieOdczytuOBD", EnterWCzasieOdczytuOBD},
        {"kolorAdaptacjiNaStarcie", KolorAdaptacjiNaStarcie},
        {"zamknijPrzyPokazaniu", ZamknijPrzyPokazaniu},
        {"zamknijGdySzukanieRusza", ZamknijGdySzukanieRusza},
        {"zamknijPodKomunikatem", ZamknijPodKomunikatem},
        {"wyjatekWStarcie", WyjatekWStarcie},
        {"naglowekKorekcjiObrotow", NaglowekKorekcjiObrotow},
    };
    const auto it = kPrzebiegi.find(nazwa);
    if (it == kPrzebiegi.end()) {
        std::fprintf(stderr, "no run named %s\n", nazwa.c_str());
        return kKodNieudanychSprawdzen;
    }
    const int kod = ProgramGlowny(argc, argv, [&](TStartProgramu& start) { it->second(start); });
    if (gPoKoncu) gPoKoncu();
    if (gZamkniecieOd)
        Sprawdz(std::chrono::steady_clock::now() - *gZamkniecieOd < kNajdluzszeZamkniecie,
                "the program ends soon after its main window closes");
    if (gKomunikaty)
        for (const auto& m : gKomunikaty->zapis->shown)
            std::printf("%s%s\n%s%s\n", kZnacznikKomunikatu, m.text.c_str(), kZnacznikTytulu, m.caption.c_str());
    gKomunikaty.reset();
    for (const std::string& b : gBledy) std::fprintf(stderr, "FAIL: %s\n", b.c_str());
    return gBledy.empty() ? kod : kKodNieudanychSprawdzen;
}

int main(int argc, char* argv[]) {
    if (argc >= 3 && std::string(argv[1]) == kOpcjaPrzebiegu) {
        // The program sees its own name and the options after the run's name.
        std::vector<char*> argumenty{argv[0]};
        for (int i = 3; i < argc; ++i) argumenty.push_back(argv[i]);
        int n = static_cast<int>(argumenty.size());
        argumenty.push_back(nullptr);
        return UruchomPrzebieg(argv[2], n, argumenty.data());
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
