/*
 * Declares the Qt-side adapters to the application controller. TAplikacjaKontrolera holds a
 * reference and turns the windows' TAAplikacjaGui calls into controller calls. TMenuPortowQt owns
 * a TGuiPortMenu and the TPozycjaMenuQt wrappers of the real Qt entries. Its connect, disconnect,
 * model and ini calls pass straight to that TGuiPortMenu, and UstawMenu is what hands the menu
 * wrappers over.
 */
#pragma once
// The windows' view of the program's application controller, and the port menu's logic on
// Qt menu entries.

#include <QPointer>
#include <memory>

#include "shell/PortMenu.h"
#include "shell/qt/AplikacjaGui.h"

class QAction;
class QMenu;
class TKontrolerAplikacji;

class TAplikacjaKontrolera : public TAAplikacjaGui {
public:
    // Not owned; outlives this view.
    explicit TAplikacjaKontrolera(TKontrolerAplikacji& aplikacja) : a_(aplikacja) {}

    TNotifyEventList& OnConnecting() override;
    TNotifyEventList& OnConnected() override;
    TNotifyEventList& OnConnectedUpdateMode() override;
    TNotifyEventList& OnDisconnected() override;
    TNotifyEventList& OnSearchStarted() override;
    TNotifyEventList& OnSearchPortChanged() override;
    TNotifyEventList& OnSearchFinished() override;
    TNotifyEventList& OnClosing() override;
    bool CzyAutoWyszukiwanie() override;
    std::string GetNazwaPortu() override;
    void PrzerwijAutoWyszukiwanie() override;
    bool CzyRozpoznawanie() override;
    void Rozlacz() override;
    void ZakonczProgram(int kod) override;
    bool CzyKoniecProgramu() override;
    std::string GetPlikJezyka() override;
    void SetPlikJezyka(const std::string& plik) override;
    void WczytajUstawienia() override;
    void WczytajPlikUstawien(const std::string& plik) override;
    void ZapiszPlikUstawien(const std::string& plik) override;
    void WstrzymajOdpytywanie() override;
    void WznowOdpytywanie() override;
    void RozeslijVirtualZorv() override;
    void OdswiezInterfejs() override;

private:
    TKontrolerAplikacji& a_;
};

// A Qt menu entry, or a whole menu, as the port menu's logic sees it. An entry made through
// DodajPozycje is owned: destroying the wrapper takes it out of its menu.
class TPozycjaMenuQt : public TAPozycjaMenu {
public:
    // akcja and menu may be null or later deleted; each member then does nothing, or returns an
    // empty or false result.
    TPozycjaMenuQt(QAction* akcja, QMenu* menu, bool wlasna);
    ~TPozycjaMenuQt() override;

    void SetCaption(const std::string& caption) override;
    std::string GetCaption() const override;
    void SetChecked(bool checked) override;
    bool GetChecked() const override;
    void SetVisible(bool visible) override;
    void SetAutoCheck(bool autoCheck) override;
    std::unique_ptr<TAPozycjaMenu> DodajPozycje() override;

    // The raw action, or null once Qt has deleted it.
    QAction* Akcja() const { return akcja_; }

private:
    // QPointer turns null when Qt deletes the object, which is what each member's check relies on.
    QPointer<QAction> akcja_;
    // Set only for a wrapper of a whole menu; DodajPozycje adds entries there.
    QPointer<QMenu> menu_;
    // True only for entries made by DodajPozycje; the destructor then removes the action from its
    // menu and deletes it.
    bool wlasna_;
};

class TMenuPortowQt : public TAMenuPortow {
public:
    explicit TMenuPortowQt(TKontrolerAplikacji& aplikacja);
    ~TMenuPortowQt() override;

    void UstawMenu(QMenu* menuPortow, QAction* autoWyszukiwanie) override;
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override { gui_.SetVirtualZorv(std::move(model)); }
    void Polacz() override { gui_.Polacz(); }
    void Rozlacz() override { gui_.Rozlacz(); }
    // The ini section read and written is the port menu logic's own.
    void WczytajUstawienia(platform::TIniFile& ini) override { gui_.WczytajUstawienia(ini); }
    void ZapiszUstawienia(platform::TIniFile& ini) override { gui_.ZapiszUstawienia(ini); }

    // Reaches the port menu's logic beyond the TAMenuPortow face.
    TGuiPortMenu& Gui() { return gui_; }

private:
    // Declared before gui_, so they are destroyed after it, and the raw pointers gui_ holds stay
    // valid while gui_ is torn down.
    std::unique_ptr<TPozycjaMenuQt> menu_;
    std::unique_ptr<TPozycjaMenuQt> auto_;
    TGuiPortMenu gui_;
};
