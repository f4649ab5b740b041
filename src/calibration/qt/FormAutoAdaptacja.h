#pragma once
// The auto-adaptation window: the adaptation switch and its two modes (OBD, lambda), the
// rows of each mode with their data-bound controls, the ECU's OBD data with the curve legends,
// and the link status. A thin shell over TGuiAutoAdaptacja, whose state it shows after every
// call. Modeless and on top; the program hands it every model and refreshes it; while a
// recording is open in the oscilloscope it shows the recording's values.

#include <QDialog>
#include <QRect>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calibration/GuiAutoAdaptacja.h"
#include "controls/QOZorvLangTranslator.h"
#include "platform/IniFile.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QRadioButton;
class QToolButton;
class QWidget;
class TAVirtualZorv;
class TLegendaWykresu;
class TQOVirtualZorvSource;
class TQOZorvBitBtn;
class TQOZorvCheckBox;
class TQOZorvLabel;
class TQOZorvLabelValue;
class TQOZorvPanel;
class TQOZorvRXSpinEdit;
class TZorv_v2;

// The four spoken prompts of the lambda-mode assistant.
enum class EDzwiekAdaptacji { MapaZebrana, ZbieranieMapy, ZmniejszObroty, ZwiekszObroty };

// Plays a prompt without waiting for its end; a second one replaces the first.
class TAOdtwarzaczDzwiekow {
public:
    virtual ~TAOdtwarzaczDzwiekow() = default;
    virtual void Odtworz(EDzwiekAdaptacji dzwiek) = 0;
};

// The separator between the bounds of an accepted range: the division sign, or "-" for the
// language files whose fonts lack it.
std::string SeparatorZakresu(const std::string& plikJezyka);

// Where a window's frame goes so that it stays in the screen's free area: no taller than the
// area, and moved up (never above the area's top) when its bottom would fall below it.
QRect ZmiescNaEkranie(const QRect& ramka, const QRect& ekran);

class TFormAutoAdaptacja : public QDialog, private TAOknoAutoAdaptacji {
public:
    static constexpr const char* kSekcja = "FormAutoAdaptacja";
    static constexpr int kSzerokosc = 450;

    // onConnected: the application's connection event (null: none).
    explicit TFormAutoAdaptacja(TNotifyEventList* onConnected = nullptr, QWidget* owner = nullptr);
    ~TFormAutoAdaptacja() override;

    TGuiAutoAdaptacja& Gui() { return *gui_; }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    // The main window's button: the window up, restored, in front and with the keyboard.
    void Pokaz();
    void SetLanguageFileName(const std::string& plik);
    void WczytajUstawienia(const platform::TIniFile& ini);
    void ZapiszUstawienia(platform::TIniFile& ini);

    void ButtonPokarzBledyOBDClick();
    void BitBtnKasujAdaptacjeClick();
    void OdtworzDzwiek(EDzwiekAdaptacji dzwiek);
    void DopasujCaptionDoRozmiaru(QLabel* label);

    // The oscilloscope's recording: the logic's side first, then the form's.
    void PoOtwarciuPliku();
    void PoDanychAdaptacji();
    void PoZamknieciuPliku();
    void PoZmianieKursora();
    bool CzyOdtwarzanie() const { return odtwarzanie_; }

    // Set by the program.
    std::function<std::shared_ptr<TAVirtualZorv>()> ModelOdtwarzania;
    std::function<std::shared_ptr<TAVirtualZorv>()> ModelBiezacy;
    std::function<void()> PokazBledyOBD;                      // empty: no OBD error window
    std::function<void(const std::string&)> JezykBledowOBD;  // its language change
    std::function<int()> SzerokoscOknaGlownego;
    void UstawOdtwarzacz(std::shared_ptr<TAOdtwarzaczDzwiekow> odtwarzacz) { odtwarzacz_ = std::move(odtwarzacz); }
    TLegendaWykresu& Legenda(int i) { return *legendy_.at(static_cast<size_t>(i)); }

    TQOZorvLangTranslator LangTranslator;
    QGroupBox* GroupBoxWybor = nullptr;
    QCheckBox* CheckBoxAdaptacjaWlaczona = nullptr;
    QRadioButton* RadioButtonAdaptacjaOBD = nullptr;
    QRadioButton* RadioButtonAdaptacjaQIV2 = nullptr;
    QWidget* PanelWithConstraints = nullptr;
    QGroupBox* GroupBoxAdaptacja = nullptr;
    QWidget* PanelAdaptacjaOBD = nullptr;
    QWidget* PanelAdaptacjaQIV2 = nullptr;
    QGroupBox* GroupBoxDaneOBD = nullptr;
    QFrame* PanelStatus = nullptr;
    QFrame* ShapeOBDNowaRamka = nullptr;
    QLabel* LabelStatus = nullptr;
    QLabel* LabelOBDPetlaOtwarta = nullptr;
    QLabel* ShapeOBDPetlaOtwarta = nullptr;
    QLabel* LabelSTFT_QIV2 = nullptr;
    QLabel* LabelRozgrzewanieSilnika = nullptr;
    QLabel* ShapeQIV2PetlaOtwarta = nullptr;
    QFrame* ShapeStanZebraniaMapy = nullptr;
    QLabel* LabelValueIOdchylkaQIV2 = nullptr;
    TQOZorvRXSpinEdit* RxSpinEditProgWlaczeniaAdaptacjiOBD = nullptr;
    TQOZorvRXSpinEdit* EditProgMieszankiSondyLambda = nullptr;
    TQOZorvCheckBox* CheckBoxAsystentAdaptacji = nullptr;
    TQOZorvBitBtn* ButtonPokazStanZebraniaMapyBenz = nullptr;
    TQOZorvBitBtn* ButtonPokarzBledyOBD = nullptr;
    TQOZorvBitBtn* BitBtnKasujAdaptacje = nullptr;
    QToolButton* ButtonZaawansowane = nullptr;
    std::array<QToolButton*, 4> ButtonAudio{};
    std::vector<QLabel*> SeparatoryZakresu;
    std::vector<QWidget*> KontrolkiOBD;
    std::vector<QWidget*> KontrolkiPetli;

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool CzyWidoczne() override { return isVisible(); }
    // The logic hands over its state on every refresh; the widgets are set only when it
    // differs from the one last applied, or when something outside it (the installer, the
    // model, the texts, the window's place) may have moved them since.
    void PokazStan(const TStanAutoAdaptacji& stan) override;
    bool CzyCzekaNaStan() override { return !pokazany_; }
    void PokazStanOdNowa() { pokazany_.reset(); }
    void PoZmianieLegendyPetli();
    void Zbuduj();
    void UstawTeksty();
    // The adaptation group's height for the rows of the mode and state it shows.
    int WysokoscGrupyAdaptacji(const TStanAutoAdaptacji& s) const;
    int WysokoscKlienta() const;
    // Grown taller (the advanced rows, the lambda rows), the window stays on the screen.
    void ZmiescNaEkranie();

    std::unique_ptr<TGuiAutoAdaptacja> gui_;
    TQOVirtualZorvSource* zrodlo_ = nullptr;
    std::shared_ptr<TAVirtualZorv> model_;
    TZorv_v2* v2_ = nullptr;
    bool odtwarzanie_ = false;
    bool stosowanie_ = false;
    std::optional<TStanAutoAdaptacji> pokazany_;
    std::vector<std::unique_ptr<TLegendaWykresu>> wlasneLegendy_;
    std::vector<TLegendaWykresu*> legendy_;
    std::shared_ptr<TAOdtwarzaczDzwiekow> odtwarzacz_;
    std::map<int, QWidget*> wiersze_;
    QWidget* panelProguOBD_ = nullptr;
    QWidget* panelButtonZaawansowane_ = nullptr;
    // Each mode's rows, top to bottom; the first four OBD rows are the controller's trims.
    std::vector<QWidget*> wierszeOBD_, wierszeTrymow_, wierszeQIV2_;
    std::vector<std::pair<QLabel*, std::string>> kapcjeBankow_;
};
