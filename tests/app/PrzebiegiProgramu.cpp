// The program as main() runs it, in a child process of the test: "--przebieg NAME [program
// options]" runs ProgramGlowny with the run NAME hooked in; the run's checks print "FAIL: ..."
// and make the child end with kKodNieudanychSprawdzen. Without "--przebieg" the tests run.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstdio>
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
#include "calibration/qt/FormMsgBoxMapaNieZebrana.h"
#include "calibration/qt/FormMsgBoxWyborOpcjiQIVPoAutoKalibracji.h"
#include "calibration/qt/FrameAutoKalibracja.h"
#include "chart/Chart.h"
#include "chart/Series.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvCheckBox.h"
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
        {"przecinek", Przecinek},
        {"ustawienia", [](TStartProgramu& s) { UstawieniaNaDysku(s, PelnyDysk::Nie); }},
        {"innyKatalogProgramu", InnyKatalogProgramu},
        {"ustawieniaPelnyOdStartu", [](TStartProgramu& s) { UstawieniaNaDysku(s, PelnyDysk::OdStartu); }},
        {"ustawieniaPelnyPrzyZamknieciu", [](TStartProgramu& s) { UstawieniaNaDysku(s, PelnyDysk::PrzyZamknieciu); }},
        {"aktualizacja4", [](TStartProgramu& s) { Aktualizacja(s, 4); }},
        {"aktualizacja11", [](TStartProgramu& s) { Aktualizacja(s, 11); }},
        {"wyborPoKalibracji", WyborPoKalibracji},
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
