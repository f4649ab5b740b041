// The program as main() runs it, in a child process of the test: "--przebieg NAME [program
// options]" runs ProgramGlowny with the run NAME hooked in; the run's checks print "FAIL: ..."
// and make the child end with kKodNieudanychSprawdzen. Without "--przebieg" the tests run.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PrzebiegiProgramu.h"
#include "app/StartProgramu.h"
#include "calibration/qt/AplikacjaKalibracjiZorv.h"
#include "calibration/qt/FormAutoAdaptacja.h"
#include "chart/Chart.h"
#include "chart/Series.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "generations/v2/Zorv_v2.h"
#include "maps/qt/3DViewChanger.h"
#include "maps/qt/FrameWykresMap.h"
#include "platform/AtomicFile.h"
#include "platform/IniFile.h"
#include "platform/ProgramVersion.h"
#include "platform/qt/LogindPowerService.h"
#include "scope/qt/FrameOscyloskop.h"
#include "scope/qt/FrameRejestrator.h"
#include "shell/KontrolerAplikacji.h"
#include "shell/qt/AplikacjaKontrolera.h"
#include "shell/qt/FormAutoSearch.h"
#include "shell/qt/FormMain.h"
#include "shell/qt/FormOpcjeProgramu.h"
#include "shell/qt/KontrolerAplikacjiMarkiQO.h"
#include "shell/qt/MyHintWindow.h"
#include "shell/qt/OknoAktualizacjiSterownika.h"
#include "simulator/PtyController.h"
#include "simulator/PtyPumpThread.h"
#include "simulator/SimulatedControllerV2.h"
#include "support/PlikiOscyloskopu.h"
#include "support/RecordingDialog.h"
#include "support/TempDir.h"
#include "views/qt/FormInfoOSter.h"
#include "views/qt/FormUstawCzas.h"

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
            for (QAction* a : {okno.MainMenuProgramie, okno.MainMenuOpcje, okno.MainMenuDokumentacja,
                               okno.MainMenuInformacjaosterowniku, okno.MainMenuAktualizacjaZorv,
                               okno.MainMenuAktualizacjaAdapteraOBD, okno.MainMenuAutopowiadamianie,
                               okno.MainMenuParametry, okno.MainMenuAutoKalibracja, okno.MainMenuBledy,
                               okno.MainMenuMapa, okno.MainMenuRejestrator}) {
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
// auto-adaptation and auto-search windows among them) is opened and left open; only the main
// window is closed, and that ends the program.
void OknaOtwarte(TStartProgramu& start) {
    start.poStarcie = [](TProgram& p) {
        QTimer::singleShot(0, p.formMain.get(), [&p] {
            TFormMain& okno = *p.formMain;
            auto otworz = [&](QWidget* w) {
                if (w && w->isWindow() && w != &okno && !w->isModal() && w->windowModality() == Qt::NonModal) w->show();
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
            Sprawdz(!okno.MainMenuJezyk->menuAction()->isEnabled(), "the language menu is disabled during a calibration");
            kalibracja.OdblokujMenu();
            Sprawdz(akty->isEnabled(), "GroupBoxAktyWtr is enabled after a calibration");
        }

        // A language pick offline keeps the program's tick running and switches Qt's own texts.
        QAction* polski = AkcjaJezyka(okno, "Polski");
        Sprawdz(polski != nullptr, "the language menu offers Polski");
        if (polski) {
            polski->trigger();
            Sprawdz(aplikacja.GetTimerProcesu().GetEnabled(), "the process timer runs after a language pick");
            if (SaTlumaczeniaQt("pl")) Sprawdz(TekstPrzyciskuTak().remove('&') == "Tak", "Qt's Yes reads Tak in Polish");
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
    // Returns once the controller's thread has taken it.
    void Milcz() {
        milcz_ = true;
        while (!milczy_) std::this_thread::yield();
    }

private:
    void PrzedPrzebiegiem() {
        if (milcz_ && !milczy_) {
            sim_.SetSilent(true);
            milczy_ = true;
        }
    }
    testsupport::SimulatedControllerV2 sim_;
    std::unique_ptr<testsupport::PtyController> pty_;
    std::string sciezka_;
    std::atomic<bool> milcz_{false};
    std::atomic<bool> milczy_{false};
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
        platform::TIniFile ini(p.marka->GetKatalogUstawien() + platform::NazwaPlikuUstawien(platform::GetFileVersion()));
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
                    Sprawdz(false, "the program connected to the simulated controller; shown: " + komunikaty->Wszystkie());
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
        // The engine stopped: live byte 1 no longer says it runs.
        sim.LiveData()[1] = static_cast<unsigned char>(sim.LiveData()[1] & ~0x04);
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

// Connected to the simulated controller: a language pick keeps the polling running; an export
// while the controller stops answering shows "804" and the program goes on to a clean close.
void Polaczony(TStartProgramu& start) {
    auto sterownik = std::make_shared<SterownikNaPty>();
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    PolaczZ(start, sterownik, komunikaty, [sterownik, komunikaty](TProgram& p) {
        TKontrolerAplikacji& aplikacja = *p.aplikacja;
        if (QAction* polski = AkcjaJezyka(*p.formMain, "Polski")) polski->trigger();
        Sprawdz(aplikacja.GetTimerProcesu().GetEnabled(), "the process timer runs after a language pick while connected");
        Sprawdz(aplikacja.GetTimerOdswiezania().GetEnabled(), "the refresh timer runs after a language pick while connected");

        sterownik->Milcz();
        const std::string plik = (std::filesystem::temp_directory_path() / "qogashalvora-export-test.ust").string();
        std::filesystem::remove(plik);
        p.widok->ZapiszPlikUstawien(plik);
        Sprawdz(komunikaty->Pokazano("Nie można zapisać pliku:\n" + plik) || komunikaty->Pokazano("The file cannot be written:\n" + plik),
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

// The application controller's own start fails (a form that cannot take the model): its
// message, then the stop still saves the settings.
void NieudanyStart(TStartProgramu& start) {
    auto komunikaty = gKomunikaty = std::make_shared<Komunikaty>();
    start.przedStartem = [komunikaty](TProgram& p) {
        komunikaty->Podlacz();
        class TFormaZawodzaca : public TAFormaZorv {
        public:
            QWidget* Okno() override { return nullptr; }
            void SetVirtualZorv(std::shared_ptr<TAVirtualZorv>) override { throw std::runtime_error("form refused the model"); }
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

}  // namespace

int UruchomPrzebieg(const std::string& nazwa, int argc, char* argv[]) {
    static const std::map<std::string, std::function<void(TStartProgramu&)>> kPrzebiegi = {
        {"zamknij", Zamknij},
        {"wszystko", Wszystko},
        {"oknaOtwarte", OknaOtwarte},
        {"offline", Offline},
        {"polaczony", Polaczony},
        {"nieudanyStart", NieudanyStart},
        {"portZniknal", PortZniknal},
        {"przeglad", Przeglad},
        {"dialogPlikow", DialogPlikow},
        {"przecinek", Przecinek},
        {"ustawienia", [](TStartProgramu& s) { UstawieniaNaDysku(s, PelnyDysk::Nie); }},
        {"innyKatalogProgramu", InnyKatalogProgramu},
        {"ustawieniaPelnyOdStartu", [](TStartProgramu& s) { UstawieniaNaDysku(s, PelnyDysk::OdStartu); }},
        {"ustawieniaPelnyPrzyZamknieciu", [](TStartProgramu& s) { UstawieniaNaDysku(s, PelnyDysk::PrzyZamknieciu); }},
        {"aktualizacja4", [](TStartProgramu& s) { Aktualizacja(s, 4); }},
        {"aktualizacja11", [](TStartProgramu& s) { Aktualizacja(s, 11); }},
    };
    const auto it = kPrzebiegi.find(nazwa);
    if (it == kPrzebiegi.end()) {
        std::fprintf(stderr, "no run named %s\n", nazwa.c_str());
        return kKodNieudanychSprawdzen;
    }
    const int kod = ProgramGlowny(argc, argv, [&](TStartProgramu& start) { it->second(start); });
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
