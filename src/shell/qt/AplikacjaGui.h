#pragma once
// What the windows ask of the application controller and of the port menu's logic, in one
// narrow interface: the program puts the real controller behind it, tests a scripted one.

#include <memory>
#include <string>

#include "core/NotifyEventList.h"
#include "shell/KolejnoscUstawien.h"

class QAction;
class QMenu;
class TAVirtualZorv;

class TAAplikacjaGui {
public:
    virtual ~TAAplikacjaGui() = default;

    // The connection and search events.
    virtual TNotifyEventList& OnConnecting() = 0;
    virtual TNotifyEventList& OnConnected() = 0;
    virtual TNotifyEventList& OnConnectedUpdateMode() = 0;
    virtual TNotifyEventList& OnDisconnected() = 0;
    virtual TNotifyEventList& OnSearchStarted() = 0;
    virtual TNotifyEventList& OnSearchPortChanged() = 0;
    virtual TNotifyEventList& OnSearchFinished() = 0;
    // Fired after the brand controller's own list when the main window is asked to close.
    virtual TNotifyEventList& OnClosing() = 0;

    virtual bool CzyAutoWyszukiwanie() = 0;
    // The name of the port being tried or used.
    virtual std::string GetNazwaPortu() = 0;
    virtual void PrzerwijAutoWyszukiwanie() = 0;
    // A controller is being recognised now.
    virtual bool CzyRozpoznawanie() = 0;
    virtual void Rozlacz() = 0;
    // The program is to end with kod (its main window closed); the first request holds.
    virtual void ZakonczProgram(int kod) = 0;
    virtual bool CzyKoniecProgramu() = 0;

    virtual std::string GetPlikJezyka() = 0;
    virtual void SetPlikJezyka(const std::string& plik) = 0;
    // The settings load of the application controller (which ends in the brand controller's).
    virtual void WczytajUstawienia() = 0;
    virtual void WczytajPlikUstawien(const std::string& plik) = 0;
    virtual void ZapiszPlikUstawien(const std::string& plik) = 0;
    virtual void WstrzymajOdpytywanie() = 0;
    virtual void WznowOdpytywanie() = 0;
    virtual void RozeslijVirtualZorv() = 0;
    virtual void OdswiezInterfejs() = 0;
};

// The port menu: the ports as checkable items under the Port menu, Connect and Disconnect.
// Its ini section is read and written with the other views'.
class TAMenuPortow : public TAUstawieniaWidoku {
public:
    // The menu the port items go under (after its fixed items) and the automatic-search item.
    virtual void UstawMenu(QMenu* menuPortow, QAction* autoWyszukiwanie) = 0;
    virtual void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) = 0;
    virtual void Polacz() = 0;
    virtual void Rozlacz() = 0;
};

// The errors view, as the errors tab's colour asks it.
class TAWidokBledow {
public:
    virtual ~TAWidokBledow() = default;
    virtual bool CzySaKomunikaty() = 0;
    virtual bool CzySaBledyAktualne() = 0;
    // Fired when the error lists were rebuilt.
    TNotifyEventList OnZmiana;
};
