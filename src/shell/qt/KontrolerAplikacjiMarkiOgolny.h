#pragma once
// The brand controller over the program's windows: the one object that knows every form and
// frame. It hands them the model, ticks them, changes their language, keeps the program's ini
// file, opens and saves settings files, locks the menus during a calibration, refuses a close
// when asked to and turns a key of the main window into the gas/petrol switch. The forms are
// one table (TablicaForm.h); a form not built has an empty slot and is skipped.

#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "controls/QOZorvLangTranslator.h"
#include "shell/KolejnoscUstawien.h"
#include "shell/KontrolerAplikacjiMarki.h"
#include "shell/TablicaForm.h"
#include "shell/qt/TlumaczeniaQt.h"
#include "shell/qt/VCLControlsChanger.h"

class TAAplikacjaGui;
class TGuiCustomDialogBox;
class TAFormaZorv;
class TAMenuPortow;
class TFormAboutBox;
class TFormMain;
class TFormOpcjeProgramu;
class TMyHintWindow;
class TZorv_v2;

class TKontrolerAplikacjiMarkiOgolny : public QObject, public TKontrolerAplikacjiMarki, public TAUczestnikUstawien {
public:
    // programFolder with a trailing '/'. The application controller is not owned.
    TKontrolerAplikacjiMarkiOgolny(TAAplikacjaGui& aplikacja, std::string katalogProgramu);
    ~TKontrolerAplikacjiMarkiOgolny() override;

    // The windows, as the program start and the main window make them; none is owned.
    void UstawForme(EForma forma, TAFormaZorv* okno);
    void UstawOknoGlowne(TFormMain* okno);
    void UstawAboutBox(TFormAboutBox* okno);
    void UstawOpcje(TFormOpcjeProgramu* okno);
    void UstawMenuPortow(TAMenuPortow* menu) { menuPortow_ = menu; }
    // A view that keeps its own ini section, at its place in the settings order.
    void UstawWidokUstawien(TAUstawieniaWidoku* TWidokiUstawien::*miejsce, TAUstawieniaWidoku* widok) {
        widokiUstawien_.*miejsce = widok;
    }
    // Forgets every window, before they go.
    void OdlaczFormy();
    TAFormaZorv* Forma(EForma forma) const { return formy_[static_cast<std::size_t>(forma)]; }

    void Initialize() override;
    void PokazOknoGlowne() override;
    void StopAplikacji() override {}
    void PokazAktualizacjeSterownika(std::shared_ptr<TAVirtualZorv> model) override;
    void PrzypomnijOPrzegladzie() override;
    // One oscilloscope sample per new set of live data.
    void NoweDaneSterownika() override;
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) override;
    void Process() override;
    std::string GetKatalogUstawien() override;
    unsigned char GetCharsetJezyka() override;
    void SetLanguageFileName(const std::string& plik) override;
    std::string Translate(const std::string& klucz) override { return translator_.Translate(klucz); }
    void ZapiszUstawienia() override;
    void WczytajUstawienia() override;
    std::string GetPlikUstawien() override { return ini_ ? ini_->FileName() : std::string(); }
    std::string GetAdresWWW() override;
    std::string GetNazwaSterownika() override { return {}; }
    void OdblokujMenu() override { UstawMenu(true); }
    void ZablokujMenu() override { UstawMenu(false); }
    void WczytajUstawieniaZPliku() override;
    void ZapiszUstawieniaDoPliku() override;
    void OnUspienie() override;
    void OnWybudzenie() override;
    void ZablokujZamkniecie() override { blokadaZamkniecia_ = true; }
    double GetSkalaEkranu() override { return skala_; }
    void SetGasPetrolSwitchKey(std::uint16_t klawisz) override { klawisz_ = klawisz; }
    std::uint16_t GetGasPetrolSwitchKey() override { return klawisz_; }
    bool CzyOknoGlowneWidoczne() override;

    // The main window's close query: false refuses the close.
    bool FormMainCloseQuery();
    // A key went down in the main window; the key goes on to the control in any case.
    void FormMainKeyDown(std::uint16_t klawisz);
    // The screen scale for a screen of this width.
    void UstawSkaleEkranu(int szerokoscEkranu);
    platform::TIniFile* Ini() const { return ini_.get(); }
    // The program's tooltip window, while there is an application.
    TMyHintWindow* OknoPodpowiedzi() const;
    const TTlumaczeniaQt& TlumaczeniaQt() const { return tlumaczeniaQt_; }

    // TAUczestnikUstawien
    std::string GetPlikJezyka() override;
    void SetPlikJezyka(const std::string& path) override;
    int GetKlawiszGazBenzyna() override { return klawisz_; }
    void SetKlawiszGazBenzyna(int key) override { klawisz_ = static_cast<std::uint16_t>(key); }
    int GetStanOkna() override;
    void SetStanOkna(int state) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The controller switches between gas and petrol.
    virtual void PrzelaczZawor();
    // Asks for a settings file to open or save; none when the user cancels.
    virtual std::optional<QString> ZapytajOPlik(bool zapis, const QString& filtr);

    TAAplikacjaGui& aplikacja_;
    std::string katalog_;
    TFormMain* oknoGlowne_ = nullptr;
    TFormAboutBox* aboutBox_ = nullptr;

private:
    void UstawMenu(bool wlaczone);
    TWidokiUstawien Widoki();
    void OtworzIni();

    std::array<TAFormaZorv*, kLiczbaForm> formy_{};
    TFormOpcjeProgramu* opcje_ = nullptr;
    TAMenuPortow* menuPortow_ = nullptr;
    TWidokiUstawien widokiUstawien_;
    std::unique_ptr<platform::TIniFile> ini_;
    std::unique_ptr<TKolejnoscUstawien> kolejnosc_;
    TVCLControlsChanger zmieniacz_;
    std::unique_ptr<TGuiCustomDialogBox> customDialog_;
    TQOZorvLangTranslator translator_;
    std::shared_ptr<TAVirtualZorv> model_;
    TZorv_v2* v2_ = nullptr;
    bool blokadaZamkniecia_ = false;
    double skala_ = 1.0;
    std::uint16_t klawisz_ = 192;
    int stanOkna_ = 2;
    QString katalogDialogow_;
    QPointer<TMyHintWindow> podpowiedzi_;
    TTlumaczeniaQt tlumaczeniaQt_;
};
