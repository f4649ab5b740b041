#pragma once
// The program's start and stop over the application controller: the interface version test,
// the controllers, the main window and the dialogs in their order, the event loop, then the
// stop in its order. Any way the start fails ends with a code other than 0.

#include <QApplication>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class TAOknoAktualizacjiSterownika;
class TAAplikacjaGui;
class TFormMain;
class TKontrolerAplikacji;
class TKontrolerAplikacjiMarkiQO;

// Where the views of the later rooms go: the program's main window and controllers, once they
// exist and before the program starts.
struct TMiejscaWidokow {
    TKontrolerAplikacji& aplikacja;
    TAAplikacjaGui& widok;
    TKontrolerAplikacjiMarkiQO& marka;
    TFormMain& formMain;
};

struct TStartProgramu {
    // The data-bound interfaces' version the program was linked with.
    int wersjaBiblioteki = 0;
    // Terminals offered besides the system's serial ports.
    std::vector<std::string> porty;
    // With a trailing '/'.
    std::string katalogProgramu;
    // Runs once the program has started, before the event loop (tests end the run from here).
    std::function<void(TFormMain&)> poStarcie;
    // Each places its views, in this order, after the shell's own windows.
    std::vector<std::function<void(TMiejscaWidokow&)>> widoki;
    // Makes the controller firmware update window, owned by the main window (none without it).
    std::function<TAOknoAktualizacjiSterownika*(TKontrolerAplikacji&, QWidget* oknoGlowne,
                                                std::function<std::string()> hasloPakietow)>
        oknoAktualizacji;
};

namespace StartProgramu {
constexpr int kWymaganaWersjaBiblioteki = 3;
constexpr const char* kTytul = "BentuHalvora  ";
constexpr const char* kZlaWersja = "BentuHalvora linked with bad QOKontrolkiZorv library. version != 3";
constexpr const char* kBrakPamieci = "Cannot allocate RAM memory for program! \n Close other appliactions and try again.";
// Exit codes of the failures this start reports itself.
constexpr int kKodZlaWersja = 4;
constexpr int kKodWyjatek = 5;
}  // namespace StartProgramu

// The program's Qt application: an exception that escapes an event handler is shown, and the
// program ends with a failing code.
class TAplikacjaQt : public QApplication {
public:
    TAplikacjaQt(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// Needs the Qt application object; returns the program's exit code.
int UruchomProgram(const TStartProgramu& start);
