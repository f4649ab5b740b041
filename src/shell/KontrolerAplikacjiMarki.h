#pragma once
// What the application controller asks of the brand the program is built for and of its forms:
// settings, languages, texts, the main window, the hand-over of the model. One exists, made at
// start and destroyed by the application controller; while it exists the program-wide _LANG
// is its Translate.

#include <cstdint>
#include <memory>
#include <string>

#include "core/NotifyEventList.h"
#include "platform/Object.h"

class TAVirtualZorv;

class TKontrolerAplikacjiMarki : public platform::TObject {
public:
    TKontrolerAplikacjiMarki();
    ~TKontrolerAplikacjiMarki() override;
    TKontrolerAplikacjiMarki(const TKontrolerAplikacjiMarki&) = delete;
    TKontrolerAplikacjiMarki& operator=(const TKontrolerAplikacjiMarki&) = delete;

    // Fired first when the main window is asked to close.
    TNotifyEventList OnClosing;

    // The brand's settings sub-folder, with a leading and a trailing separator.
    virtual std::string GetNazwaKataloguUstawien() = 0;
    // Set-up once the forms exist: ini file, controls changer, screen scale, main-window hooks.
    virtual void Initialize() = 0;
    // Shows the main window: the last step of start-up.
    virtual void PokazOknoGlowne() = 0;
    virtual void StopAplikacji() = 0;
    // The controller answered in its update mode: open its firmware update with this model.
    virtual void PokazAktualizacjeSterownika(std::shared_ptr<TAVirtualZorv> model) = 0;
    // The controller reports an overdue service.
    virtual void PrzypomnijOPrzegladzie() = 0;
    // New live data was decoded: an oscilloscope sample.
    virtual void NoweDaneSterownika() = 0;
    // Hands the current model to every form and frame.
    virtual void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) = 0;
    // The periodic refresh of every form and frame.
    virtual void Process() = 0;
    // Full path of the default language file.
    virtual std::string GetDomyslnyPlikJezyka() = 0;
    // The user's settings folder, made when missing.
    virtual std::string GetKatalogUstawien() = 0;
    // Font charset of the current language.
    virtual unsigned char GetCharsetJezyka() = 0;
    // Applies a language file to the whole user interface.
    virtual void SetLanguageFileName(const std::string& plik) = 0;
    // The key's text in the current language.
    virtual std::string Translate(const std::string& klucz) = 0;
    virtual void ZapiszUstawienia() = 0;
    virtual void WczytajUstawienia() = 0;
    // The file the settings are written to; empty while there is none.
    virtual std::string GetPlikUstawien() { return {}; }
    // The brand word (part of the single-instance lock's name).
    virtual std::string GetNazwaMarki() = 0;
    // The web address shown in messages.
    virtual std::string GetAdresWWW() = 0;
    // The brand's controller designation.
    virtual std::string GetNazwaSterownika() = 0;
    virtual void OdblokujMenu() = 0;
    // Menus and controls off while a calibration runs.
    virtual void ZablokujMenu() = 0;
    // Asks for a settings file and imports it / asks for a name and exports to it.
    virtual void WczytajUstawieniaZPliku() = 0;
    virtual void ZapiszUstawieniaDoPliku() = 0;
    // The PC goes to sleep / woke up.
    virtual void OnUspienie() = 0;
    virtual void OnWybudzenie() = 0;
    // Refuses the next close of the main window once.
    virtual void ZablokujZamkniecie() = 0;
    virtual double GetSkalaEkranu() = 0;
    virtual void SetOknoGlowneAktywne(bool aktywne) = 0;
    // The hot key that switches between gas and petrol.
    virtual void SetGasPetrolSwitchKey(std::uint16_t klawisz) = 0;
    virtual std::uint16_t GetGasPetrolSwitchKey() = 0;
};
