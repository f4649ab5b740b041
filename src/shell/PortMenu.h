#pragma once
// The port menu's logic: every COM port and FTDI device as a checkable entry, the user's choice
// remembered across re-enumerations and in the ini file, Connect and Disconnect, the automatic
// search switch. The menu entries and the optional list control are the small interfaces below;
// the shell's widgets fill them with Qt. Connecting itself is the application controller's work.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/StraznikKatalogu.h"

namespace platform {
class TIniFile;
}
class TAVirtualZorv;
class TKontrolerAplikacji;
class TVirtualZorvCommPort;

// One entry of a menu. Destroying it takes the entry out of its menu (a wrapper whose widget
// has already gone does nothing).
class TAPozycjaMenu {
public:
    virtual ~TAPozycjaMenu() = default;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual std::string GetCaption() const = 0;
    virtual void SetChecked(bool checked) = 0;
    virtual bool GetChecked() const = 0;
    virtual void SetVisible(bool visible) = 0;
    // The entry toggles its own check mark when picked.
    virtual void SetAutoCheck(bool autoCheck) = 0;
    // A new entry at the end of the submenu under this entry.
    virtual std::unique_ptr<TAPozycjaMenu> DodajPozycje() = 0;

    // The user picked the entry (its check mark already toggled when it auto-checks).
    std::function<void(TAPozycjaMenu* sender)> OnClick;
};

// A drop-down list of texts that can show the ports besides the menu.
class TAListaPortow {
public:
    virtual ~TAListaPortow() = default;
    virtual void DodajWiersz(const std::string& text) = 0;
    // -1 when no line has the text.
    virtual int IndexOf(const std::string& text) const = 0;
    virtual void UsunWiersz(int index) = 0;
    // The selected line, -1 for none.
    virtual int GetItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;
    virtual std::string GetText() const = 0;
    virtual void SetEnabled(bool enabled) = 0;

    // The user picked a line.
    std::function<void()> OnClick;
};

// One port: a COM port or an FTDI device.
class TPortMenuItem {
public:
    TPortMenuItem();
    virtual ~TPortMenuItem();
    TPortMenuItem(const TPortMenuItem&) = delete;
    TPortMenuItem& operator=(const TPortMenuItem&) = delete;

    bool portTypuCOM = false;
    std::string COM_Name;
    std::string COM_Desc;  // from the system, not stored
    bool portTypuFTDI = false;
    std::string FTDI_SN;  // identifies the device
    std::string FTDI_Desc;
    std::string FTDI_Name;  // "USB" + index, from the device list

    // Forgets the menu entry and the list control without touching them.
    void OdlaczKontrolki();
    // Describes the port object: its kind and name.
    void UstawZPortu(const std::shared_ptr<TVirtualZorvCommPort>& port);
    // The descriptive fields; nothing for null.
    void KopiujZ(const TPortMenuItem* inny);
    // Same kind and same COM name and serial number (descriptions are not compared).
    bool TakiSamJak(const TPortMenuItem* inny) const;
    // "<name> - <description>".
    std::string PobierzOpis() const;
    void UtworzPozycjeMenu(TAPozycjaMenu& rodzic);
    void DodajDoListy(TAListaPortow* lista);
    void UsunZListy(TAListaPortow* lista);
    bool CzyZaznaczony() const;
    void Zaznacz(bool zaznacz);
    void ZapiszDoIni(platform::TIniFile& ini, const std::string& sekcja) const;
    void WczytajZIni(const platform::TIniFile& ini, const std::string& sekcja);

    TAPozycjaMenu* GetPozycjaMenu() const { return pozycja_.get(); }

private:
    std::unique_ptr<TAPozycjaMenu> pozycja_;
    TAListaPortow* lista_ = nullptr;
};

class TGuiPortMenu {
public:
    static constexpr unsigned kOkresWyliczania = 3000;  // ms between re-enumerations
    static constexpr const char* kSekcja = "Port";

    // The application controller must outlive the menu.
    explicit TGuiPortMenu(TKontrolerAplikacji& aplikacja);
    virtual ~TGuiPortMenu();
    TGuiPortMenu(const TGuiPortMenu&) = delete;
    TGuiPortMenu& operator=(const TGuiPortMenu&) = delete;

    // The menu the port entries follow the fixed entries of; the automatic-search entry; an
    // optional list control. Not owned.
    void SetMenuPortow(TAPozycjaMenu* menu) { menuPortow_ = menu; }
    void SetPozycjaAutoWyszukiwania(TAPozycjaMenu* pozycja) { pozycjaAuto_ = pozycja; }
    void SetListaPortow(TAListaPortow* lista) { lista_ = lista; }
    void PodlaczMenuPolacz(TAPozycjaMenu* pozycja);
    void PodlaczMenuRozlacz(TAPozycjaMenu* pozycja);

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    // Re-enumeration; the timer runs it when the device folder changed.
    void Odswiez();
    void Polacz();
    void Rozlacz();
    // A port entry or the list control was picked (sender null for the list control).
    void WybierzPort(TAPozycjaMenu* sender);
    TPortMenuItem* PobierzZaznaczony() const;
    static TPortMenuItem* Znajdz(const std::vector<std::unique_ptr<TPortMenuItem>>& pozycje,
                                 const TPortMenuItem* opis);
    void WczytajUstawienia(const platform::TIniFile& ini);
    void ZapiszUstawienia(platform::TIniFile& ini) const;
    void PoZnalezieniuPortu();
    void OnLaczenie();
    void OnRozlaczono();

    const std::vector<std::unique_ptr<TPortMenuItem>>& GetPozycje() const { return pozycje_; }
    const TPortMenuItem& GetWybrany() const { return *wybrany_; }
    bool GetAutoWyszukiwanie() const;
    void SetAutoWyszukiwanie(bool wlaczone);
    const platform::TTimer& GetTimer() const { return timer_; }

private:
    void OnTimer();

    TKontrolerAplikacji& aplikacja_;
    platform::TTimer timer_;
    // A serial port comes and goes with its device node: the ports are listed again only when
    // entries came into or left the device folder since the last listing.
    platform::TStraznikKatalogu urzadzenia_{"/dev"};
    bool doWyliczenia_ = false;
    std::vector<std::unique_ptr<TPortMenuItem>> pozycje_;
    std::unique_ptr<TPortMenuItem> wybrany_;
    bool autoWyszukiwanie_ = true;
    TAPozycjaMenu* pozycjaAuto_ = nullptr;
    TAPozycjaMenu* menuPortow_ = nullptr;
    TAListaPortow* lista_ = nullptr;
};
