#include "app/StartProgramu.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>
#include <stdexcept>

#include "app/UmieszczenieWidokow.h"
#include "app/WidokiProgramu.h"
#include "controls/qt/LiczbyProgramu.h"
#include "controls/qt/OknaProgramu.h"
#include "controls/qt/PowrotFokusuDoPrzycisku.h"
#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "generations/v2/Zorv_v2.h"
#include "link/CommPort_FTDI.h"
#include "maps/qt/FormKorekcjeWtr.h"
#include "platform/ExceptionReport.h"
#include "platform/IniFile.h"
#include "platform/KatalogUstawien.h"
#include "platform/ProgramVersion.h"
#include "platform/qt/LogindPowerService.h"
#include "platform/qt/QtClockService.h"
#include "platform/qt/QtMessageBoxPresenter.h"
#include "scope/GuiOscyloskop.h"
#include "scope/qt/FormOscyloskopSearch.h"
#include "scope/qt/FrameOscyloskop.h"
#include "scope/qt/FrameRejestrator.h"
#include "shell/KontrolerAplikacji.h"
#include "shell/OpcjeWiersza.h"
#include "shell/qt/AplikacjaKontrolera.h"
#include "shell/qt/DialogiWtrysku.h"
#include "shell/qt/FormAboutBox.h"
#include "shell/qt/FormAutoSearch.h"
#include "shell/qt/FormMain.h"
#include "shell/qt/FormOpcjeProgramu.h"
#include "shell/qt/FormaZakladkiParametrow.h"
#include "shell/qt/KontrolerAplikacjiMarkiQO.h"
#include "shell/qt/PortRS232ZOpcji.h"
#include "update/CzytnikAktualizacjiZDysku.h"
#include "update/qt/FormAktualizacjaSter.h"
#include "update/sterownik/AplikacjaAktualizacjiZorv.h"
#include "update/sterownik/GuiAktualizacjaSter.h"
#include "views/qt/FormUstawienieLED.h"
#include "views/qt/FrameTabParametry.h"

#if defined(__SANITIZE_ADDRESS__)
// Qt's X11 platform keeps a D-Bus buffer until the process ends; the leak check of the sanitizer
// build would otherwise turn every close on a desktop into a failing exit code.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace {

// The oscilloscope as the brand controller knows its forms.
class TFormaOscyloskopu : public TAFormaZorv {
public:
    explicit TFormaOscyloskopu(TFrameOscyloskop& ramka) : ramka_(ramka) {}
    QWidget* Okno() override { return &ramka_; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override { ramka_.SetVirtualZorv(std::move(model)); }
    void Process() override { ramka_.Process(); }
    void SetLanguageFileName(const std::string& plik) override { ramka_.SetLanguageFileName(plik); }

private:
    TFrameOscyloskop& ramka_;
};

// The recording search window as the brand controller knows its forms: it has a place in the
// language change only. It goes with the oscilloscope frame that made it.
class TFormaSzukania : public QObject, public TAFormaZorv {
public:
    explicit TFormaSzukania(TFormOscyloskopSearch& okno) : QObject(&okno), okno_(&okno) {}
    QWidget* Okno() override { return okno_; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv>) override {}
    void SetLanguageFileName(const std::string& plik) override {
        if (okno_) okno_->SetLanguageFileName(plik);
    }

private:
    QPointer<TFormOscyloskopSearch> okno_;
};

void PokazBlad(const std::string& tekst) {
    GetDialogBox()->ShowMessageBox(tekst, StartProgramu::kTytul, platform::MB_OK | platform::MB_ICONHAND);
}

// The package password is a program setting, read when packages are first opened.
std::function<std::string()> HasloPakietow(TKontrolerAplikacjiMarkiQO* marka) {
    return [marka] { return marka->Ini() ? marka->Ini()->ReadString("ProgramOptions", "PackagePassword", "") : std::string(); };
}

void UmiescOknoAktualizacjiSterownika(TProgram& p, const TStartProgramu& start) {
    auto uslugi = std::make_unique<TAplikacjaAktualizacjiZorv>(*p.aplikacja);
    auto* okno = new TFormAktualizacjaSter(*uslugi, KatalogFirmware(start.katalogProgramu), HasloPakietow(p.marka),
                                           p.formMain.get());
    uslugi->Podlacz(okno->Logika());
    okno->PrzejmijAplikacje(std::move(uslugi));
    p.marka->UstawForme(EForma::AktualizacjaSter, okno);
    p.formMain->UstawOknoAktualizacji(okno);
}

void UmiescOscyloskop(TProgram& p) {
    auto* ramka = new TFrameOscyloskop(p.formMain->Panel9, p.hubOscyloskopu);
    auto* uklad = new QVBoxLayout(p.formMain->Panel9);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->addWidget(ramka);
    p.ramkaOscyloskopu = ramka;
    p.oscyloskop = std::make_unique<TFormaOscyloskopu>(*ramka);
    // Closing a recording hands the hub back the model the application holds now.
    ramka->Gui().OnModelAplikacji = [aplikacja = p.aplikacja.get()]() -> std::shared_ptr<TAVirtualZorv> {
        return aplikacja->GetVirtualZorv();
    };
    // A recorder file it cannot play names the brand's web address or controller.
    ramka->Gui().OnDaneMarki = [marka = p.marka] {
        return TCzytnikPlikuRejestratora::DaneMarki{marka->GetAdresWWW(), marka->GetNazwaSterownika()};
    };
    p.marka->UstawForme(EForma::FrameOscyloskop, p.oscyloskop.get());
    p.marka->UstawForme(EForma::OscyloskopSearch, new TFormaSzukania(ramka->FormOscyloskopSearch()));
    QWidget* panelRejestratora = nullptr;
    if (TAFormaZorv* rejestrator = p.marka->Forma(EForma::FrameRejestrator))
        if (auto* frame = dynamic_cast<TFrameRejestrator*>(rejestrator->Okno())) panelRejestratora = frame->PanelOscyloskop;
    // From now on it follows the page shown.
    p.formMain->UstawOscyloskop(ramka, panelRejestratora);
}

}  // namespace

TProgram::TProgram() = default;

TProgram::~TProgram() {
    // The settings were saved by the stop. The brand controller forgets the windows first, so
    // that nothing reaches one while it goes.
    if (marka) marka->OdlaczFormy();
    for (QPointer<QWidget>& okno : oknaBezWlasciciela) delete okno.data();
    oknaBezWlasciciela.clear();
    autoSearch.reset();
    opcje.reset();
    aboutBox.reset();
    if (formMain) {
        // The main window's own windows use its frames (the recorder update window the recorder's
        // drive, the information window the indicators' clock): they go before the frames do.
        QList<QWidget*> okna;
        for (QObject* dziecko : formMain->children())
            if (auto* w = qobject_cast<QWidget*>(dziecko); w && w->isWindow()) okna.push_back(w);
        for (auto it = okna.rbegin(); it != okna.rend(); ++it) delete *it;
    }
    oscyloskop.reset();
    formMain.reset();
    dialogiWtrysku.reset();
    parametry.reset();
    menuPortow.reset();
    aplikacja.reset();
    widok.reset();
    // Every view that followed the hub has gone.
    if (GuiOscyloskop() == hubOscyloskopu) GuiOscyloskop().reset();
    hubOscyloskopu.reset();
}

void ZbudujProgram(TProgram& p, const TStartProgramu& start) {
    // The one hub of the run, there before any view binds to it.
    p.hubOscyloskopu = std::make_shared<TGuiOscyloskop>();
    GuiOscyloskop() = p.hubOscyloskopu;
    TSkladnikiKontrolera skladniki;
    if (start.urzadzeniaSzeregowe) {
        skladniki.portRS232 = std::make_shared<TPortRS232ZOpcji>(start.porty, *start.urzadzeniaSzeregowe);
        skladniki.portFTDI = std::make_shared<TCommPort_FTDI>(*start.urzadzeniaSzeregowe);
    } else if (!start.porty.empty()) {
        skladniki.portRS232 = std::make_shared<TPortRS232ZOpcji>(start.porty);
    }
    // Sleep, wake and keep-awake through the session manager.
    skladniki.zasilanie = std::make_shared<platform::LogindPowerService>();
    p.aplikacja = std::make_unique<TKontrolerAplikacji>(std::move(skladniki));
    p.widok = std::make_unique<TAplikacjaKontrolera>(*p.aplikacja);
    auto marka = std::make_unique<TKontrolerAplikacjiMarkiQO>(*p.widok, start.katalogProgramu);
    p.marka = marka.get();
    p.aplikacja->SetKontrolerMarki(std::move(marka));
    platform::QtMessageBoxPresenter::UstawTytulAplikacji(StartProgramu::kTytul);

    p.menuPortow = std::make_unique<TMenuPortowQt>(*p.aplikacja);
    p.formMain = std::make_unique<TFormMain>(*p.widok, p.menuPortow.get(), start.katalogProgramu);
    p.marka->UstawOknoGlowne(p.formMain.get());
    p.marka->UstawMenuPortow(p.menuPortow.get());

    p.aboutBox = std::make_unique<TFormAboutBox>(p.formMain.get());
    p.autoSearch = std::make_unique<TFormAutoSearch>(*p.widok);
    // Without an owner too: open or not, it does not keep the program running.
    p.autoSearch->setAttribute(Qt::WA_QuitOnClose, false);
    p.autoSearch->UstawOknoGlowne(p.formMain.get());
    p.opcje = std::make_unique<TFormOpcjeProgramu>(p.marka, p.formMain.get());
    p.marka->UstawAboutBox(p.aboutBox.get());
    p.marka->UstawForme(EForma::AutoSearch, p.autoSearch.get());
    p.marka->UstawOpcje(p.opcje.get());
    p.formMain->UstawOkna(p.aboutBox.get(), p.opcje.get());
    p.dialogiWtrysku = std::make_unique<TDialogiWtrysku>();
    UmiescDialogiWtrysku(*p.marka, *p.formMain, *p.dialogiWtrysku);

    TMiejscaWidokow m{*p.aplikacja, *p.widok, *p.marka, *p.formMain, p};
    UmiescWskazniki(m);
    UmiescKorekcjeTemperatury(m);
    UmiescKorekcjeCisnienia(m);
    UmiescKorekcjeObrotow(m);
    UmiescWykresMap(m);
    UmiescOpcjeWidoku3D(m);
    UmiescAutoKalibracje(m);
    UmiescUslugeAktualizacji(m);
    UmiescOknaAktualizacjiAdapteraIRejestratora(m);
    UmiescRejestrator(m);
    UtworzWidoki(*p.marka, *p.formMain);
    UmiescAutoAdaptacje(m);
    UmiescOknoAktualizacjiSterownika(p, start);

    p.parametry = std::make_unique<TFormaZakladkiParametrow>(
        p.formMain->TabParametry->findChild<QWidget*>("PanelTabParametry"), *p.aplikacja, *p.marka);
    p.marka->UstawForme(EForma::FrameTabParametry, p.parametry.get());
    if (TFrameTabParametry* frame = p.parametry->Frame())
        frame->UstawOkna(p.dialogiWtrysku->ustawienieLED, p.dialogiWtrysku->korekcjeWtr);

    UmiescOscyloskop(p);
}

bool TAplikacjaQt::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        PokazBlad(StartProgramu::kBrakPamieci);
    } catch (const std::exception& e) {
        PokazBlad(e.what());
    } catch (...) {
        PokazBlad("");
    }
    // Kept by the application controller: Qt's own exit would be lost during the start.
    if (aplikacja_)
        aplikacja_->ZakonczProgram(StartProgramu::kKodWyjatek);
    else
        QApplication::exit(StartProgramu::kKodWyjatek);
    return false;
}

namespace {

// The main loop, unless an end was asked for before it runs: Qt's quit and exit act only on
// loops running then, so a request of the start (the main window closed as soon as it showed)
// would be lost and the loop would run on with nothing left to end it.
int PetlaGlowna(TKontrolerAplikacji& aplikacja) {
    if (const std::optional<int> kod = aplikacja.KoniecProgramu()) {
        // What the loop's own end would have deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return *kod;
    }
    aplikacja.KoniecPetli = [](int kod) {
        // Once the event that asked is over (the window's close).
        QTimer::singleShot(0, qApp, [kod] { QCoreApplication::exit(kod); });
    };
    const int kod = QApplication::exec();
    aplikacja.KoniecPetli = nullptr;
    return aplikacja.KoniecProgramu().value_or(kod);
}

// The running program's controller for the exception handler, while it runs.
class TProgramUruchomiony {
public:
    explicit TProgramUruchomiony(TKontrolerAplikacji& aplikacja)
        : qt_(dynamic_cast<TAplikacjaQt*>(QCoreApplication::instance())) {
        if (qt_) qt_->UstawAplikacje(&aplikacja);
    }
    ~TProgramUruchomiony() {
        if (qt_) qt_->UstawAplikacje(nullptr);
    }
    TProgramUruchomiony(const TProgramUruchomiony&) = delete;
    TProgramUruchomiony& operator=(const TProgramUruchomiony&) = delete;

private:
    TAplikacjaQt* qt_;
};

}  // namespace

int UruchomProgram(const TStartProgramu& start) {
    if (start.wersjaBiblioteki != StartProgramu::kWymaganaWersjaBiblioteki) {
        PokazBlad(StartProgramu::kZlaWersja);
        return StartProgramu::kKodZlaWersja;
    }
    int kod = 0;
    TProgram p;
    std::optional<TProgramUruchomiony> uruchomiony;
    try {
        ZbudujProgram(p, start);
        uruchomiony.emplace(*p.aplikacja);
        if (start.przedStartem) start.przedStartem(p);
        if (const std::optional<int> koniec = p.aplikacja->StartAplikacji()) {
            // A second copy or a missing language file: nothing of this run is to be kept.
            if (*koniec != TKontrolerAplikacji::kKodBladStartu) return *koniec;
            kod = *koniec;
        } else {
            if (start.poStarcie && !p.aplikacja->KoniecProgramu()) start.poStarcie(p);
            kod = PetlaGlowna(*p.aplikacja);
        }
    } catch (const std::bad_alloc&) {
        PokazBlad(StartProgramu::kBrakPamieci);
        kod = StartProgramu::kKodWyjatek;
    } catch (const std::exception& e) {
        PokazBlad(e.what());
        kod = StartProgramu::kKodWyjatek;
    } catch (...) {
        PokazBlad("");
        kod = StartProgramu::kKodWyjatek;
    }
    // Whatever the stop meets, the close completes.
    try {
        if (p.aplikacja) p.aplikacja->StopAplikacji();
    } catch (const std::exception& e) {
        PokazBlad(e.what());
    } catch (...) {
        PokazBlad("");
    }
    return kod;
}

namespace {

const char* const kBrakEkranu =
    "QOGasHalvora: no display could be reached.\n"
    "Start it from a desktop session, or under a virtual display such as xvfb-run.\n";

// QApplication aborts when it cannot reach a display; say so plainly instead.
bool DisplayAvailable() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// A display that is named but does not answer makes Qt's start fatal: the plain message and
// our own exit code instead of an abort. Only while the application object is being made.
void KomunikatStartuQt(QtMsgType typ, const QMessageLogContext&, const QString& tekst) {
    if (typ == QtFatalMsg) {
        std::fputs(kBrakEkranu, stderr);
        std::_Exit(StartProgramu::kKodBezEkranu);
    }
    if (typ != QtDebugMsg && typ != QtInfoMsg) std::fprintf(stderr, "%s\n", qPrintable(tekst));
}

}  // namespace

int ProgramGlowny(int argc, char* argv[], const std::function<void(TStartProgramu&)>& dostosuj) {
    const std::vector<std::string> argumenty(argv + 1, argv + argc);
    const TOpcjeWiersza opcje = CzytajOpcjeWiersza(argumenty);
    const std::string program = argc > 0 ? argv[0] : "qogashalvora";
    if (!opcje.blad.empty()) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), opcje.blad.c_str(), TekstPomocy(program).c_str());
        return StartProgramu::kKodZlejOpcji;
    }
    if (opcje.pomoc) {
        std::fputs(TekstPomocy(program).c_str(), stdout);
        return 0;
    }
    if (opcje.wersja) {
        std::printf("%s %s\n", platform::GetFileDescription().c_str(), platform::GetFileVersion().c_str());
        return 0;
    }
    if (!DisplayAvailable()) {
        std::fputs(kBrakEkranu, stderr);
        return StartProgramu::kKodBezEkranu;
    }

    const QtMessageHandler poprzedni = qInstallMessageHandler(KomunikatStartuQt);
    TAplikacjaQt app(argc, argv);
    qInstallMessageHandler(poprzedni);
    UstawLiczbyProgramu();
    TrzymajModalneNadOknami(app);
    EnterBezPrzyciskuDomyslnego(app);
    TPowrotFokusuDoPrzycisku::Zainstaluj(app);

    platform::QtClockService clock;
    auto presenter = std::make_shared<platform::QtMessageBoxPresenter>();
    GetDialogBox()->SetPresenter(presenter);
    platform::SetExceptionReporter(platform::MessageBoxExceptionReporter(presenter));

    TStartProgramu start;
    start.wersjaBiblioteki = GetQOKontrolkiZorvLibraryVersion();
    start.porty = opcje.porty;
    start.katalogProgramu = platform::GetKatalogProgramu();
    if (dostosuj) dostosuj(start);
    return UruchomProgram(start);
}
