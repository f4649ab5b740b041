#pragma once
// The views of the rooms after the shell, put into their places in the main window, the forms
// table and the settings order; and the software-update service the brand controller starts.
// The program's assembly (StartProgramu.h) calls them in its order.

class TAAplikacjaGui;
class TFormMain;
class TKontrolerAplikacji;
class TKontrolerAplikacjiMarkiQO;
struct TProgram;

// Where the views go: the program's main window and controllers, once they exist and before
// the program starts.
struct TMiejscaWidokow {
    TKontrolerAplikacji& aplikacja;
    TAAplikacjaGui& widok;
    TKontrolerAplikacjiMarkiQO& marka;
    TFormMain& formMain;
    // Takes the windows that have no Qt owner.
    TProgram& program;
};

// The indicators column with its injection-time rows in the right-hand column, its "Indicator"
// section in the settings order, the controller information and service interval windows.
void UmiescWskazniki(TMiejscaWidokow& miejsca);
// The temperature correction editor on its map tab.
void UmiescKorekcjeTemperatury(TMiejscaWidokow& miejsca);
// The pressure correction editor on its map tab.
void UmiescKorekcjeCisnienia(TMiejscaWidokow& miejsca);
// The RPM-correction grid on its map tab, with its "FormRPMCorrection" section in the settings
// order.
void UmiescKorekcjeObrotow(TMiejscaWidokow& miejsca);
// The map chart on the map and deviation tabs, its "Map3D" section in the settings order, and
// the recordings the oscilloscope saves carrying its maps.
void UmiescWykresMap(TMiejscaWidokow& miejsca);
// The recorder frame on its tab, its "DataRecorder" section in the settings order; the
// recorder's lower panel is where the oscilloscope goes while the tab is shown.
void UmiescRejestrator(TMiejscaWidokow& miejsca);
// The auto-calibration frame on its page, the map-state notice and the adaptation choice after
// a successful run.
void UmiescAutoKalibracje(TMiejscaWidokow& miejsca);
// The brand controller starts the update check on the brand's download address.
void UmiescUslugeAktualizacji(TMiejscaWidokow& miejsca);
// The OBD adapter's and the recorder's firmware update windows in the forms table; the main
// menu's adapter entry opens the first.
void UmiescOknaAktualizacjiAdapteraIRejestratora(TMiejscaWidokow& miejsca);
// The auto-adaptation window: the forms table, its "FormAutoAdaptacja" section, the main window's
// button, the oscilloscope's recordings and curves, the OBD error window and the sound prompts.
void UmiescAutoAdaptacje(TMiejscaWidokow& miejsca);
// The options window's 3D settings reach the map chart's 3D view.
void UmiescOpcjeWidoku3D(TMiejscaWidokow& miejsca);
