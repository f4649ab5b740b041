/*
 * Builds and runs the whole Qt program. UruchomProgram checks the library version, then Zbuduj
 * creates the application controller, its view, the QO brand controller and the windows,
 * registering each with the brand controller; the controller's start then decides whether the
 * event loop runs. Program owns all of it and tears it down in a fixed order. An exception
 * escaping the build, the start or any event handler is shown in a message box and ends the
 * program with the exception exit code.
 */
#include "shell/qt/StartProgramu.h"

#include <QApplication>
#include <QFrame>
#include <QVBoxLayout>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

#include "core/DialogBox.h"
#include "generations/v2/Zorv_v2.h"
#include "maps/qt/FormKorekcjeWtr.h"
#include "platform/IniFile.h"
#include "scope/qt/FrameOscyloskop.h"
#include "shell/KontrolerAplikacji.h"
#include "shell/qt/AplikacjaKontrolera.h"
#include "shell/qt/DialogiWtrysku.h"
#include "shell/qt/FormAboutBox.h"
#include "shell/qt/FormAutoSearch.h"
#include "shell/qt/FormMain.h"
#include "shell/qt/FormOpcjeProgramu.h"
#include "shell/qt/FormaZakladkiParametrow.h"
#include "shell/qt/KontrolerAplikacjiMarkiQO.h"
#include "shell/qt/PortRS232ZOpcji.h"
#include "shell/qt/TlumaczTekstowQt.h"
#include "views/qt/FormUstawienieLED.h"
#include "views/qt/FrameTabParametry.h"

namespace {

// The oscilloscope as the brand controller knows its forms.
class TFormaOscyloskopu : public TAFormaZorv {
public:
    // Only a reference is held; the frame belongs to the main window's panel, so this wrapper is
    // reset before formMain in ~Program.
    explicit TFormaOscyloskopu(TFrameOscyloskop& ramka) : ramka_(ramka) {}
    QWidget* Okno() override { return &ramka_; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override { ramka_.SetVirtualZorv(std::move(model)); }
    void Process() override { ramka_.Process(); }
    void SetLanguageFileName(const std::string& plik) override { ramka_.SetLanguageFileName(plik); }

private:
    TFrameOscyloskop& ramka_;
};

void PokazBlad(const std::string& tekst) {
    // Every error goes through the program's dialog box, with the program's title and a stop icon.
    GetDialogBox()->ShowMessageBox(tekst, StartProgramu::kTytul, platform::MB_OK | platform::MB_ICONHAND);
}

// Everything the program makes, destroyed in its order when it goes.
struct Program {
    std::unique_ptr<TKontrolerAplikacji> aplikacja;
    std::unique_ptr<TAplikacjaKontrolera> widok;
    // Borrowed: the brand controller is handed to aplikacja, so this pointer is valid only while
    // aplikacja lives.
    TKontrolerAplikacjiMarkiQO* marka = nullptr;
    std::unique_ptr<TMenuPortowQt> menuPortow;
    std::unique_ptr<TFormMain> formMain;
    std::unique_ptr<TFormAboutBox> aboutBox;
    std::unique_ptr<TFormAutoSearch> autoSearch;
    std::unique_ptr<TFormOpcjeProgramu> opcje;
    TDialogiWtrysku dialogiWtrysku;
    std::unique_ptr<TFormaZakladkiParametrow> parametry;
    std::unique_ptr<TFormaOscyloskopu> oscyloskop;

    ~Program() {
        // The settings were saved by the stop; the windows go before the controllers whose
        // events they follow, and the brand controller forgets them first.
        if (marka) marka->OdlaczFormy();
        aboutBox.reset();
        autoSearch.reset();
        opcje.reset();
        oscyloskop.reset();
        formMain.reset();
        parametry.reset();
        menuPortow.reset();
        // The brand controller, owned by aplikacja, goes here and keeps a reference to widok, so
        // widok is destroyed after it.
        aplikacja.reset();
        widok.reset();
    }
};

void Zbuduj(Program& p, const TStartProgramu& start) {
    TSkladnikiKontrolera skladniki;
    // The serial port is replaced only when ports were named at start; otherwise skladniki keeps
    // what it holds.
    if (!start.porty.empty()) skladniki.portRS232 = std::make_shared<TPortRS232ZOpcji>(start.porty);
    p.aplikacja = std::make_unique<TKontrolerAplikacji>(std::move(skladniki));
    p.widok = std::make_unique<TAplikacjaKontrolera>(*p.aplikacja);
    // The brand controller takes the view as its application controller.
    auto marka = std::make_unique<TKontrolerAplikacjiMarkiQO>(*p.widok, start.katalogProgramu);
    p.marka = marka.get();
    // Ownership moves to aplikacja; p.marka stays a borrowed pointer.
    p.aplikacja->SetKontrolerMarki(std::move(marka));
    QApplication::setApplicationDisplayName(StartProgramu::kTytul);
    // From here on, Qt's own button words go through the program's language table.
    ZainstalujTlumaczaTekstowQt();

    p.menuPortow = std::make_unique<TMenuPortowQt>(*p.aplikacja);
    p.formMain = std::make_unique<TFormMain>(*p.widok, p.menuPortow.get(), start.katalogProgramu);
    p.marka->UstawOknoGlowne(p.formMain.get());
    p.marka->UstawMenuPortow(p.menuPortow.get());

    // The dialogs that exist, in their order; the search window has no owner.
    p.aboutBox = std::make_unique<TFormAboutBox>(p.formMain.get());
    p.autoSearch = std::make_unique<TFormAutoSearch>(*p.widok);
    p.autoSearch->UstawOknoGlowne(p.formMain.get());
    p.opcje = std::make_unique<TFormOpcjeProgramu>(p.marka, p.formMain.get());
    p.marka->UstawAboutBox(p.aboutBox.get());
    p.marka->UstawForme(EForma::AutoSearch, p.autoSearch.get());
    p.marka->UstawOpcje(p.opcje.get());
    p.formMain->UstawOkna(p.aboutBox.get(), p.opcje.get());
    UmiescDialogiWtrysku(*p.marka, *p.formMain, p.dialogiWtrysku);

    TMiejscaWidokow miejsca{*p.aplikacja, *p.widok, *p.marka, *p.formMain};
    // Each placer adds a view using the controllers and the main window; empty entries are
    // skipped.
    for (const auto& umiesc : start.widoki)
        if (umiesc) umiesc(miejsca);
    if (start.oknoAktualizacji) {
        // The package password is a program setting, read when packages are first opened.
        TKontrolerAplikacjiMarkiQO* markaQO = p.marka;
        // The callback captures the brand pointer and reads the password anew at each call; with
        // no ini file open it gives an empty string.
        TAOknoAktualizacjiSterownika* okno = start.oknoAktualizacji(*p.aplikacja, p.formMain.get(), [markaQO] {
            return markaQO->Ini() ? markaQO->Ini()->ReadString("ProgramOptions", "PackagePassword", "") : std::string();
        });
        p.marka->UstawForme(EForma::AktualizacjaSter, okno);
        p.formMain->UstawOknoAktualizacji(okno);
    }

    // The parameters tab on its page.
    p.parametry = std::make_unique<TFormaZakladkiParametrow>(
        p.formMain->TabParametry->findChild<QWidget*>("PanelTabParametry"), *p.aplikacja, *p.marka);
    p.marka->UstawForme(EForma::FrameTabParametry, p.parametry.get());
    // Frame may be null; then the dialogs in dialogiWtrysku are not handed to it.
    if (TFrameTabParametry* frame = p.parametry->Frame())
        frame->UstawOkna(p.dialogiWtrysku.ustawienieLED, p.dialogiWtrysku.korekcjeWtr);

    // The oscilloscope under the maps; the main window owns its widget.
    auto* ramka = new TFrameOscyloskop(p.formMain->Panel9);
    (new QVBoxLayout(p.formMain->Panel9))->addWidget(ramka);
    // The wrapper only refers to the frame, which Panel9 owns as its parent.
    p.oscyloskop = std::make_unique<TFormaOscyloskopu>(*ramka);
    // Closing a recording hands the hub back the model the application holds now.
    ramka->Gui().OnModelAplikacji = [aplikacja = p.aplikacja.get()]() -> std::shared_ptr<TAVirtualZorv> {
        // Read at each call, so it gives the model the application holds when the recording
        // closes, not the one at build time.
        return aplikacja->GetVirtualZorv();
    };
    p.marka->UstawForme(EForma::FrameOscyloskop, p.oscyloskop.get());
}

}  // namespace

bool TAplikacjaQt::notify(QObject* receiver, QEvent* event) {
    try {
        // An exception leaving any event handler is caught here instead of crossing Qt's event
        // loop; it is shown, the program is told to exit with the exception code, and the event
        // counts as not handled.
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        PokazBlad(StartProgramu::kBrakPamieci);
    } catch (const std::exception& e) {
        PokazBlad(e.what());
    } catch (...) {
        PokazBlad("");
    }
    QApplication::exit(StartProgramu::kKodWyjatek);
    return false;
}

int UruchomProgram(const TStartProgramu& start) {
    // A mismatched library version is reported before anything is built.
    if (start.wersjaBiblioteki != StartProgramu::kWymaganaWersjaBiblioteki) {
        PokazBlad(StartProgramu::kZlaWersja);
        return StartProgramu::kKodZlaWersja;
    }
    int kod = 0;
    Program p;
    try {
        Zbuduj(p, start);
        // A value from StartAplikacji means ending without the event loop; 0 becomes 1, so a start
        // that ends early never reports success.
        if (const std::optional<int> koniec = p.aplikacja->StartAplikacji()) return *koniec == 0 ? 1 : *koniec;
        // Called only after a start that lets the event loop run.
        if (start.poStarcie) start.poStarcie(*p.formMain);
        kod = QApplication::exec();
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
    // The controller is stopped whenever it was built, before Program's destructor removes the
    // windows.
    if (p.aplikacja) p.aplikacja->StopAplikacji();
    return kod;
}
