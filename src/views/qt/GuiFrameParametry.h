#pragma once
// The parameters tab's logic: the rows the control pack cannot drive alone. Settings that can
// be switched off (a check box beside the value), rows whose use follows another parameter,
// the acceleration enleanment's slider with its own encoding, the question before some lambda
// types, the injector list's colours and the tab's buttons. The frame hands it its controls
// and the two windows the buttons open, then attaches every model and ticks it.
//
// User actions are taken from clicks, never from a box's toggled signal, so that a mark set by
// the refresh never writes back; the guard flags stay for the slider and for safety.

#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/ZnacznikZmiany.h"
#include "views/ZakladkaParametrow.h"

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLabel;
class QObject;
class QSlider;
class QWidget;
class TAVirtualZorv;
class TAVirtualZorvScalarParam;
class TQOVirtualZorvSource;
class TQOZorvComboBox_2wer;
class TQOZorvRXSpinEdit;
class TVZPar_template1ByteFunkcjaOdwroconaParam;
class TVZPar_template1ByteZnakWithDisable;
class TVZPar_template1OffsetByteWithDisable;

// A view's reference to a control of its frame; never deletes it, empty once it is gone.
template <class T>
using gui_ptr = QPointer<T>;

class TGuiFrameParametry {
public:
    explicit TGuiFrameParametry(TAUslugiZakladkiParametrow* uslugi = nullptr);
    virtual ~TGuiFrameParametry();
    TGuiFrameParametry(const TGuiFrameParametry&) = delete;
    TGuiFrameParametry& operator=(const TGuiFrameParametry&) = delete;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    void UstawDostepnoscPrzelaczania();
    void UstawUslugi(TAUslugiZakladkiParametrow* uslugi) {
        uslugi_ = uslugi;
        opisWylaczonego_.reset();
        przyspieszenieUstalone_ = false;
    }
    // The language changed: texts kept from the last one are looked up again.
    void SetLanguageFileName();

    // What the model offers besides its parameters; tests put their own here.
    std::function<TUslugiModeluParametrow(TAVirtualZorv*)> DajUslugiModelu = UslugiModeluParametrow;

    // Handlers.
    void ComboBoxLambdaTypeValueSet(bool& pozwol, double& wartosc);
    void ComboBoxRodzajWtrValuesRefresh();
    void CheckBoxOproznianieCisnieniaClick();
    void CheckBoxDopuszczalneUruchomieniaAwaryjneClick();
    void CheckBoxZubozanieClick();
    void ButtonOdczytUstawienClick();
    void ButtonZapisUstawienClick();
    void ButtonUstawieniaFabryczneClick();
    void ButtonKasujWykonaneUruchAwaryjneClick();
    void ButtonWskaznikPoziomuGazuClick();
    void ButtonKorekcjeWtrClick();
    void AccelEnleanment_CheckBoxClick();
    void AccelEnleanment_TrackBarChange();
    void UstawieniaZapisane();

    // The closed injector list shows this mark in place of a type it does not list.
    std::optional<QString> OznaczenieNieznanegoTypu();
    bool CzyNieznanyTyp() const { return nieznanyTyp_; }

    // Handed over by the frame before the first attach.
    gui_ptr<TQOZorvComboBox_2wer> ComboBoxLambdaType;
    gui_ptr<TQOZorvComboBox_2wer> ComboBoxRodzajWtr;
    gui_ptr<QCheckBox> CheckBoxOproznianieCisnienia;
    gui_ptr<TQOZorvRXSpinEdit> RXSpinEditOproznianieCisnienia_Prog;
    gui_ptr<TQOZorvRXSpinEdit> RXSpinEditOproznianieCisnienia_Intensywnosc;
    gui_ptr<QCheckBox> CheckBoxDopuszczalneUruchomieniaAwaryjne;
    gui_ptr<TQOZorvRXSpinEdit> RXSpinEditDopuszczalneUruchomieniaAwaryjne;
    gui_ptr<QWidget> PanelLiczbaCylNaCewke;
    gui_ptr<QWidget> PanelLiczbaImpulsowNaObrot;
    gui_ptr<QCheckBox> CheckBoxZubozanie;
    gui_ptr<QCheckBox> CheckBoxZubozanie_ProgTempRed;
    gui_ptr<TQOZorvRXSpinEdit> RXSpinEditZubozanie_MaxCzasWtr;
    gui_ptr<TQOZorvRXSpinEdit> RXSpinEditZubozanie_ProgTempRed;
    gui_ptr<TQOZorvRXSpinEdit> RXSpinEditZubozanie_MaxObroty;
    std::array<gui_ptr<QAbstractButton>, 3> ButtonOdczytUstawien_;
    std::array<gui_ptr<QAbstractButton>, 3> ButtonZapisUstawien_;
    std::array<gui_ptr<QAbstractButton>, 3> ButtonUstawieniaFabryczne_;
    gui_ptr<QAbstractButton> ButtonKasujWykonaneUruchAwaryjne;
    gui_ptr<QAbstractButton> ButtonWskaznikPoziomuGazu;
    gui_ptr<QAbstractButton> ButtonKorekcjeWtr;
    std::array<gui_ptr<QWidget>, 4> SpinEditNaGaz;
    gui_ptr<QWidget> CheckBoxNaGazCieplyStart;
    std::array<gui_ptr<QWidget>, 4> SpinEditNaBenz;
    gui_ptr<QWidget> CheckBoxNaBenzPrzyPierwszym;
    gui_ptr<QGroupBox> AccelEnleanment_GroupBox;
    gui_ptr<QCheckBox> AccelEnleanment_CheckBox;
    gui_ptr<QLabel> AccelEnleanment_MinLabel;
    gui_ptr<QLabel> AccelEnleanment_MaxLabel;
    gui_ptr<QSlider> AccelEnleanment_TrackBar;
    // The two windows the buttons open (not owned; either may be missing).
    gui_ptr<QWidget> OknoUstawieniaLED;
    gui_ptr<QWidget> OknoKorekcjiWtr;

private:
    void Podlacz();
    std::string Tekst(const std::string& klucz);
    // The acceleration caption while its box is unchecked, looked up once per language.
    const std::string& OpisWylaczonego();
    void UstawOpisZubozenia(const std::string& opis);
    void UstawPozycjeSuwaka(int pozycja);
    // Binds an edit to the private source (or unbinds it) and initialises it again.
    void Powiaz(TQOZorvRXSpinEdit* edit, bool powiazany);
    void OdlaczZdarzenie();

    TAUslugiZakladkiParametrow* uslugi_;
    bool zubozanieWylaczoneZapisane_ = false;
    // Enabled with value 0 was reported: the one case the view itself writes "off".
    bool zubozanieDoWylaczenia_ = false;
    std::shared_ptr<TAVirtualZorv> model_;
    TUslugiModeluParametrow uslugiModelu_;
    TVZPar_template1ByteFunkcjaOdwroconaParam* parCzestotliwosc_ = nullptr;
    TAVirtualZorvScalarParam* parObrotyZWalka_ = nullptr;
    TVZPar_template1OffsetByteWithDisable* parUruchomieniaAwaryjne_ = nullptr;
    TVZPar_template1OffsetByteWithDisable* parZubozanieMaxCzas_ = nullptr;
    TVZPar_template1ByteZnakWithDisable* parZubozanieProgTemp_ = nullptr;
    TVZPar_template1OffsetByteWithDisable* parOproznianie_ = nullptr;
    std::unique_ptr<TQOVirtualZorvSource> zrodlo_;
    bool straznikZubozania_ = false;
    bool nieznanyTyp_ = false;
    TAVirtualZorvScalarParam* parTylkoGaz_ = nullptr;
    bool straznikPrzyspieszenia_ = false;
    // The last acceleration caption shown, and its title form.
    std::string opisZubozenia_;
    QString tytulZubozenia_;
    std::optional<std::string> opisWylaczonego_;
    TPytaniaOZmiany pytania_;
    TVZPar_template1OffsetByteWithDisable* parPrzyspieszenie_ = nullptr;
    // The acceleration box was handled by a tick (the unchecked state shown) and neither the box,
    // the slider, the caption's text nor the model moved since: a tick would set them as they are.
    bool przyspieszenieUstalone_ = false;
    // The camshaft rows' state last set (bit 2: the parameter exists, 1: coil row, 0: pulses row).
    std::optional<int> rzedyWalka_;
    std::unique_ptr<QObject> kontekst_;
    bool podlaczony_ = false;
    bool pierwszeOdswiezenie_ = false;
};

// The one logic object of the one parameters tab, for the program's lifetime.
std::shared_ptr<TGuiFrameParametry>& GuiFrameParametry();
