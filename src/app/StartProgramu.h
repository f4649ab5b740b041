#pragma once
// The program put together and run. This is the one place that says which window sits where,
// who owns it, and in which order the windows are made and go.
//
// Made, in this order ("program": held by TProgram; "main window": a Qt child of FormMain):
//    0  the oscilloscope's hub (program), behind GuiOscyloskop() for the whole run: every view
//       that follows it binds to this one
//    1  the application controller (program), with the ports and the logind power service
//    2  the windows' view of it (program); 3 the brand controller (the application controller)
//    4  the port menu's logic (program); 5 the main window FormMain (program)
//    6  about box, options (program, over the main window); auto-search (program, no owner)
//    7  injector corrections, LED dialog (main window); switch panel on PanelCentralka,
//       car-state panel on PanelStatus4
//    8  indicators on PanelWskazniki, injection times on their PanelCzasWtr; controller
//       information, clock setting (main window)
//    9  temperature, pressure and RPM corrections and the map chart on Panel6 (map tabs)
//   10  auto-calibration frame on Panel2; map-state notice, adaptation choice (main window)
//   11  the update check; OBD adapter and recorder update windows (main window)
//   12  data recorder on PanelRejestrator
//   13  errors frame on Panel4; OBD errors (main window) with its frozen frame (its own)
//   14  auto-adaptation (program: no owner, so it stays up while the main window is minimised)
//   15  controller update window (main window)
//   16  parameters frame on PanelTabParametry (its logic: program)
//   17  oscilloscope frame over the hub: Panel3 (auto-calibration), Panel9 (maps), the
//       recorder's PanelOscyloskop, by the page shown (its form: program); its recording search
//       window (the frame's) in the forms table
//
// The event loop ends when the main window closes: the windows without an owner do not keep it
// running (they go with the rest, below).
//
// Goes (~TProgram), after the event loop and StopAplikacji: the brand controller forgets every
// window; the windows without an owner; the main window's own windows, the last made first, so
// that none outlives the frames and controllers it uses; the oscilloscope's form; the main
// window with its pages and frames; the parameters tab's logic; the port menu; the application
// controller with the brand controller; its view; last the oscilloscope's hub, which every view
// that followed it has let go of by then.

#include <QApplication>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SerialDevices.h"

class QWidget;
class TAFormaZorv;
class TAplikacjaKontrolera;
struct TDialogiWtrysku;
class TFormAboutBox;
class TFormAutoSearch;
class TFormMain;
class TFormOpcjeProgramu;
class TFormaZakladkiParametrow;
class TGuiOscyloskop;
class TKontrolerAplikacji;
class TKontrolerAplikacjiMarkiQO;
class TMenuPortowQt;
struct TStartProgramu;

// Everything the program makes; see above for the order.
struct TProgram {
    TProgram();
    ~TProgram();
    TProgram(const TProgram&) = delete;
    TProgram& operator=(const TProgram&) = delete;

    std::unique_ptr<TKontrolerAplikacji> aplikacja;
    std::unique_ptr<TAplikacjaKontrolera> widok;
    TKontrolerAplikacjiMarkiQO* marka = nullptr;
    std::unique_ptr<TMenuPortowQt> menuPortow;
    std::unique_ptr<TFormMain> formMain;
    std::unique_ptr<TFormAboutBox> aboutBox;
    std::unique_ptr<TFormOpcjeProgramu> opcje;
    std::unique_ptr<TFormAutoSearch> autoSearch;
    std::unique_ptr<TDialogiWtrysku> dialogiWtrysku;
    // Windows without a Qt owner, besides the auto-search.
    std::vector<QPointer<QWidget>> oknaBezWlasciciela;
    std::unique_ptr<TFormaZakladkiParametrow> parametry;
    // The oscilloscope frame's widget belongs to the main window.
    QPointer<QWidget> ramkaOscyloskopu;
    std::unique_ptr<TAFormaZorv> oscyloskop;
    // The oscilloscope's hub, from the first thing made to the last gone.
    std::shared_ptr<TGuiOscyloskop> hubOscyloskopu;
};

struct TStartProgramu {
    // The data-bound interfaces' version the program was linked with.
    int wersjaBiblioteki = 0;
    // Terminals offered besides the system's serial ports.
    std::vector<std::string> porty;
    // Where the machine's serial devices are listed; none: the system's own (tests give a tree
    // of their own, so that no search reaches a real port).
    std::optional<platform::SerialRoots> urzadzeniaSzeregowe;
    // With a trailing '/'.
    std::string katalogProgramu;
    // Runs once everything is made, before the application controller starts.
    std::function<void(TProgram&)> przedStartem;
    // Runs once the program has started, before the event loop.
    std::function<void(TProgram&)> poStarcie;
};

namespace StartProgramu {
constexpr int kWymaganaWersjaBiblioteki = 3;
constexpr const char* kTytul = "BentuHalvora  ";
constexpr const char* kZlaWersja = "BentuHalvora linked with bad QOKontrolkiZorv library. version != 3";
constexpr const char* kBrakPamieci = "Cannot allocate RAM memory for program! \n Close other appliactions and try again.";
// Exit codes of the failures this start reports itself.
constexpr int kKodZlaWersja = 4;
constexpr int kKodWyjatek = 5;
constexpr int kKodBezEkranu = 2;
constexpr int kKodZlejOpcji = 64;
}  // namespace StartProgramu

// The program's Qt application: an exception that escapes an event handler is shown, and the
// program ends with a failing code.
class TAplikacjaQt : public QApplication {
public:
    TAplikacjaQt(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
    // The controller that keeps the program's end while it runs; none: Qt's own exit.
    void UstawAplikacje(TKontrolerAplikacji* aplikacja) { aplikacja_ = aplikacja; }

private:
    TKontrolerAplikacji* aplikacja_ = nullptr;
};

// Puts the program together (see above) into p; the application controller is not started.
void ZbudujProgram(TProgram& p, const TStartProgramu& start);

// Needs the Qt application object; returns the program's exit code. A start that fails in the
// application controller's own start still runs the stop; a second copy or a missing language
// file end at once.
int UruchomProgram(const TStartProgramu& start);

// The whole of main(): the command line, the display, the Qt application, the message boxes and
// the run. dostosuj may change the start before the run (tests hook in here).
int ProgramGlowny(int argc, char* argv[], const std::function<void(TStartProgramu&)>& dostosuj = {});
