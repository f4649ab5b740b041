/*
 * Runs the parameters tab's logic between the frame's controls and the controller model. The frame
 * hands over its controls and then calls SetVirtualZorv, which connects their signals once, looks
 * each parameter up by number, sets up the edits and binds them to a private source, and
 * subscribes to the model's settings-saved event. Process is then called again and again: it uses
 * the change marks asked through pytania_ to switch the check boxes, rebind the edits and keep the
 * acceleration enleanment slider in step. The click handlers write the user's choices to the
 * parameters, and guard flags stop the refresh's own changes from writing back.
 */
#include "views/qt/GuiFrameParametry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvComboBox_2wer.h"
#include "controls/qt/QOZorvRXSpinEdit.h"
#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/VZPar_template1ByteFunkcjaOdwroconaParam.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VirtualZorvEvent.h"

namespace Z = ZakladkaParametrow;

namespace {

// Parameter numbers as the model knows them; each is looked up again on every attach, so a new
// model gets new handlers.
constexpr int kParTypLambdy = 120;
constexpr int kParTypWtryskiwacza = 112;
constexpr int kParOproznianie = 1320;
constexpr int kParCzestotliwosc = 1330;
constexpr int kParObrotyZWalka = 1333;
constexpr int kParUruchomieniaAwaryjne = 1355;
constexpr int kParZubozanieMaxCzas = 2200;
constexpr int kParZubozanieProgTemp = 2201;
constexpr int kParZubozanieMaxObroty = 2202;
constexpr int kParTylkoGaz = 2206;
constexpr int kParPrzyspieszenie = 2208;

// Green marks the injector types whose characteristic is new in the controller.
const QColor kZielony(0x00, 0x80, 0x00);

// Null when there is no model, the lookup fails or the handler is of another class, so every
// caller must test the result before use.
template <class T>
T* Parametr(TAVirtualZorv* model, int numer) {
    TAVirtualZorvParamHandler* p = nullptr;
    if (!model || !model->GetParamHandler(numer, &p)) return nullptr;
    return dynamic_cast<T*>(p);
}

// The same lookup for scalar parameters, with no cast; null on no model or a failed lookup.
TAVirtualZorvScalarParam* Skalar(TAVirtualZorv* model, int numer) {
    TAVirtualZorvScalarParam* p = nullptr;
    if (!model || !model->GetScalarParam(numer, &p)) return nullptr;
    return p;
}

// Left alone when it already is so: Qt keeps a widget's own "off" apart from its parent's, and a
// call that would change neither does nothing.
void Wlacz(QWidget* w, bool wlaczony) {
    // For example, asking for "on" calls setEnabled(true) only if the widget itself was switched
    // off; a widget that is off only through its parent is left as it is.
    if (w && w->testAttribute(Qt::WA_ForceDisabled) == wlaczony) w->setEnabled(wlaczony);
}

// These accept a control that is gone or was never handed over; such a box reads as unchecked.
void Zaznacz(QCheckBox* box, bool zaznaczony) {
    if (box) box->setChecked(zaznaczony);
}

bool Zaznaczony(QCheckBox* box) { return box && box->isChecked(); }

// An edit with nothing to show: "---" in place of a number.
void PokazKreski(TQOZorvRXSpinEdit* edit) {
    if (!edit) return;
    // A spin box shows its special value text only while its value equals its minimum, so the
    // value is moved there.
    edit->setSpecialValueText("---");
    edit->setValue(edit->minimum());
}

// The hourglass while a button's work runs, put back however it ends.
class TKlepsydra {
public:
    // Qt stacks override cursors, so each set here is paired with one restore in the destructor,
    // which runs also when the work throws.
    TKlepsydra() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TKlepsydra() { QApplication::restoreOverrideCursor(); }
    TKlepsydra(const TKlepsydra&) = delete;
    TKlepsydra& operator=(const TKlepsydra&) = delete;
};

}  // namespace

// Created empty on the first call; the caller assigns through the returned reference.
std::shared_ptr<TGuiFrameParametry>& GuiFrameParametry() {
    static std::shared_ptr<TGuiFrameParametry> gui;
    return gui;
}

TGuiFrameParametry::TGuiFrameParametry(TAUslugiZakladkiParametrow* uslugi) : uslugi_(uslugi) {}

// Unsubscribing here keeps the model's saved event from calling an object that is gone.
TGuiFrameParametry::~TGuiFrameParametry() { OdlaczZdarzenie(); }

// Removes the handler from the event of the model attached last, then empties the services, so a
// second call does nothing.
void TGuiFrameParametry::OdlaczZdarzenie() {
    if (uslugiModelu_.onUstawieniaZapisane)
        uslugiModelu_.onUstawieniaZapisane->Remove(this, &TGuiFrameParametry::UstawieniaZapisane);
    uslugiModelu_ = {};
}

// Without services the key itself is shown.
std::string TGuiFrameParametry::Tekst(const std::string& klucz) { return uslugi_ ? uslugi_->Tekst(klucz) : klucz; }

const std::string& TGuiFrameParametry::OpisWylaczonego() {
    // Kept until an attach, a language change or a services change resets it.
    if (!opisWylaczonego_) opisWylaczonego_ = Z::OpisZubozeniaWylaczonego(Tekst("122"));
    return *opisWylaczonego_;
}

// Runs once per object. Every connection has kontekst_ as its context, which this object owns, so
// the lambdas capturing this die with it. A control not handed over before the first attach is
// never connected.
void TGuiFrameParametry::Podlacz() {
    if (podlaczony_) return;
    podlaczony_ = true;
    kontekst_ = std::make_unique<QObject>();
    QObject* k = kontekst_.get();
    const auto klik = [k](QAbstractButton* przycisk, auto obsluga) {
        if (przycisk) QObject::connect(przycisk, &QAbstractButton::clicked, k, obsluga);
    };
    klik(CheckBoxOproznianieCisnienia, [this] { CheckBoxOproznianieCisnieniaClick(); });
    klik(CheckBoxDopuszczalneUruchomieniaAwaryjne, [this] { CheckBoxDopuszczalneUruchomieniaAwaryjneClick(); });
    klik(CheckBoxZubozanie, [this] { CheckBoxZubozanieClick(); });
    // Both boxes share one handler because it reads both.
    klik(CheckBoxZubozanie_ProgTempRed, [this] { CheckBoxZubozanieClick(); });
    for (auto& b : ButtonOdczytUstawien_) klik(b, [this] { ButtonOdczytUstawienClick(); });
    for (auto& b : ButtonZapisUstawien_) klik(b, [this] { ButtonZapisUstawienClick(); });
    for (auto& b : ButtonUstawieniaFabryczne_) klik(b, [this] { ButtonUstawieniaFabryczneClick(); });
    klik(ButtonKasujWykonaneUruchAwaryjne, [this] { ButtonKasujWykonaneUruchAwaryjneClick(); });
    klik(ButtonWskaznikPoziomuGazu, [this] { ButtonWskaznikPoziomuGazuClick(); });
    klik(ButtonKorekcjeWtr, [this] { ButtonKorekcjeWtrClick(); });
    klik(AccelEnleanment_CheckBox, [this] { AccelEnleanment_CheckBoxClick(); });
    // Checked or unchecked by anyone, the box is looked at again by the next tick.
    if (AccelEnleanment_CheckBox)
        QObject::connect(AccelEnleanment_CheckBox, &QAbstractButton::toggled, k, [this] { przyspieszenieUstalone_ = false; });
    // valueChanged also fires for setValue from code; TrackBarChange then writes nothing under the
    // guard, but the next tick still looks at the box again.
    if (AccelEnleanment_TrackBar)
        QObject::connect(AccelEnleanment_TrackBar, &QSlider::valueChanged, k, [this] {
            przyspieszenieUstalone_ = false;
            AccelEnleanment_TrackBarChange();
        });
}

// The model may be null: every parameter pointer then becomes null, and Process skips those rows.
// The old model's event is dropped before model_ is replaced, so the handler is never on two
// models.
void TGuiFrameParametry::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    if (!zrodlo_) zrodlo_ = std::make_unique<TQOVirtualZorvSource>();
    if (ComboBoxLambdaType)
        ComboBoxLambdaType->Regula().vzOnValueSet = [this](bool& pozwol, double& v) { ComboBoxLambdaTypeValueSet(pozwol, v); };
    if (ComboBoxRodzajWtr) {
        ComboBoxRodzajWtr->SetOwnerDrawFixed(true);
        ComboBoxRodzajWtr->Regula().vzOnValuesRefresh = [this] { ComboBoxRodzajWtrValuesRefresh(); };
    }
    Podlacz();
    opisWylaczonego_.reset();
    pytania_.Zapomnij();
    przyspieszenieUstalone_ = false;
    rzedyWalka_.reset();

    OdlaczZdarzenie();
    model_ = std::move(model);
    TAVirtualZorv* m = model_.get();
    uslugiModelu_ = DajUslugiModelu ? DajUslugiModelu(m) : TUslugiModeluParametrow{};
    if (uslugiModelu_.onUstawieniaZapisane)
        uslugiModelu_.onUstawieniaZapisane->Add(this, &TGuiFrameParametry::UstawieniaZapisane);

    TAVirtualZorvParamWithString* lambda = nullptr;
    // The lambda list is switched off when it offers exactly one value and on for none or several;
    // without the parameter it is left as it is.
    if (m && m->GetParamWithString(kParTypLambdy, &lambda) && lambda) {
        std::vector<double> wartosci;
        std::vector<std::string> teksty;
        lambda->GetValuesAndTexts(wartosci, teksty);
        Wlacz(ComboBoxLambdaType, wartosci.size() != 1);
    }

    // Raw pointers into the model; model_ keeps it alive until the next attach.
    parOproznianie_ = Parametr<TVZPar_template1OffsetByteWithDisable>(m, kParOproznianie);
    parCzestotliwosc_ = Parametr<TVZPar_template1ByteFunkcjaOdwroconaParam>(m, kParCzestotliwosc);
    parUruchomieniaAwaryjne_ = Parametr<TVZPar_template1OffsetByteWithDisable>(m, kParUruchomieniaAwaryjne);
    parZubozanieMaxCzas_ = Parametr<TVZPar_template1OffsetByteWithDisable>(m, kParZubozanieMaxCzas);
    parZubozanieProgTemp_ = Parametr<TVZPar_template1ByteZnakWithDisable>(m, kParZubozanieProgTemp);
    parObrotyZWalka_ = Skalar(m, kParObrotyZWalka);
    parTylkoGaz_ = Skalar(m, kParTylkoGaz);

    UstawDostepnoscPrzelaczania();

    struct TEdycja {
        TQOZorvRXSpinEdit* edit;
        int parametr;
    };
    const TEdycja edycje[] = {
        {RXSpinEditOproznianieCisnienia_Prog, kParOproznianie},
        {RXSpinEditOproznianieCisnienia_Intensywnosc, kParCzestotliwosc},
        {RXSpinEditZubozanie_MaxCzasWtr, kParZubozanieMaxCzas},
        {RXSpinEditZubozanie_ProgTempRed, kParZubozanieProgTemp},
        {RXSpinEditZubozanie_MaxObroty, kParZubozanieMaxObroty},
        {RXSpinEditDopuszczalneUruchomieniaAwaryjne, kParUruchomieniaAwaryjne},
    };
    // data() gives the raw control, or null once it is gone. Ranges and steps are set before the
    // edits are bound below.
    if (auto* e = RXSpinEditOproznianieCisnienia_Prog.data()) {
        e->SetMinValue(1.6);
        e->SetMaxValue(2.5);
    }
    if (auto* e = RXSpinEditOproznianieCisnienia_Intensywnosc.data()) {
        e->SetMinValue(0.01);
        e->SetMaxValue(100);
        e->SetIncrementByZorv(true);
        if (parCzestotliwosc_) {
            // The decimals and the step follow the parameter's own rounding.
            const Z::TKrokEdycji krok = Z::KrokCzestotliwosci(parCzestotliwosc_->GetRounding());
            e->setDecimals(krok.dziesietne);
            e->SetIncrement(krok.krok);
        }
    }
    if (auto* e = RXSpinEditZubozanie_MaxCzasWtr.data()) {
        e->SetIncrement(0.2);
        e->SetIncrementByZorv(false);
    }
    if (auto* e = RXSpinEditZubozanie_ProgTempRed.data()) {
        e->SetIncrement(1.0);
        e->SetIncrementByZorv(true);
    }
    if (auto* e = RXSpinEditZubozanie_MaxObroty.data()) e->SetIncrement(100);

    // The source gets the new model before any edit is bound to it.
    zrodlo_->SetVirtualZorv(m);
    for (const TEdycja& e : edycje) {
        if (!e.edit) continue;
        e.edit->SetVirtualZorvSource(zrodlo_.get());
        e.edit->SetParameterNumber(e.parametr);
    }

    // Makes the next Process treat every row as changed.
    pierwszeOdswiezenie_ = true;
    parPrzyspieszenie_ = Parametr<TVZPar_template1OffsetByteWithDisable>(m, kParPrzyspieszenie);
    // Hidden when there is no model or it lacks the parameter; the rest is done only when every
    // control is present.
    if (AccelEnleanment_GroupBox) AccelEnleanment_GroupBox->setVisible(m && m->IsParamAvailable(kParPrzyspieszenie));
    if (parPrzyspieszenie_ && AccelEnleanment_CheckBox && AccelEnleanment_TrackBar && AccelEnleanment_MinLabel &&
        AccelEnleanment_MaxLabel && AccelEnleanment_GroupBox) {
        // Under the guard, setValue on the slider below writes nothing; setChecked does not emit
        // clicked, so the box's handler is not called.
        straznikPrzyspieszenia_ = true;
        // The box starts from what the controller holds, so nothing is written by itself.
        const bool wlaczony = parPrzyspieszenie_->IsEnabled() && parPrzyspieszenie_->GetValue() > 0;
        AccelEnleanment_CheckBox->setChecked(wlaczony);
        // Fixed pixel layout: the slider fills the gap between the labels. For example, a minimum
        // label at x 5 and 30 wide gives a left edge of 35; a maximum label 40 wide goes to x 195,
        // so the slider is 160 wide.
        AccelEnleanment_CheckBox->setGeometry(242, 18, 13, AccelEnleanment_CheckBox->sizeHint().height());
        QLabel* min = AccelEnleanment_MinLabel;
        QLabel* max = AccelEnleanment_MaxLabel;
        min->setText(JakoTekst(Tekst("123")));
        max->setText(JakoTekst(Tekst("124")));
        min->adjustSize();
        max->adjustSize();
        min->move(5, 20);
        max->move(235 - max->width(), 20);
        QSlider* suwak = AccelEnleanment_TrackBar;
        suwak->setRange(Z::kSuwakMin, Z::kSuwakMax);
        suwak->setTickInterval(Z::kSuwakPodzialka);
        suwak->setTickPosition(QSlider::TicksBelow);
        const int lewa = min->x() + min->width();
        suwak->setGeometry(lewa, 15, max->x() - lewa, suwak->sizeHint().height());
        UstawPodpowiedz(AccelEnleanment_GroupBox, Tekst("122_H"));
        UstawOpisZubozenia(OpisWylaczonego());
        // The slider moves only when the enleanment is on and PozycjaZWartosci gives a position;
        // without a caption from OpisZubozenia the "off" caption set above stays.
        if (wlaczony) {
            const double v = parPrzyspieszenie_->GetValue();
            if (const auto poz = Z::PozycjaZWartosci(v)) suwak->setValue(*poz);
            if (const auto opis = Z::OpisZubozenia(Tekst("122"), v)) UstawOpisZubozenia(*opis);
        }
        suwak->setEnabled(wlaczony);
        straznikPrzyspieszenia_ = false;
    }
}

void TGuiFrameParametry::UstawOpisZubozenia(const std::string& opis) {
    if (!AccelEnleanment_GroupBox) return;
    // Set on every tick while the box is unchecked: the title is converted only when its text
    // changes. A group box takes '&' as a mnemonic; the text is shown as it is.
    if (opis != opisZubozenia_) {
        opisZubozenia_ = opis;
        tytulZubozenia_ = JakoTekst(opis).replace("&", "&&");
    }
    AccelEnleanment_GroupBox->setTitle(tytulZubozenia_);
}

void TGuiFrameParametry::UstawPozycjeSuwaka(int pozycja) {
    if (!AccelEnleanment_TrackBar) return;
    // The old guard value is put back rather than cleared, so a caller that is already guarded
    // stays guarded.
    const bool straznik = straznikPrzyspieszenia_;
    straznikPrzyspieszenia_ = true;
    AccelEnleanment_TrackBar->setValue(pozycja);
    straznikPrzyspieszenia_ = straznik;
}

void TGuiFrameParametry::Powiaz(TQOZorvRXSpinEdit* edit, bool powiazany) {
    if (!edit) return;
    edit->setEnabled(powiazany);
    // An unbound edit keeps its special text, so "---" set by PokazKreski stays shown.
    if (powiazany) edit->setSpecialValueText({});
    edit->SetVirtualZorvSource(powiazany ? zrodlo_.get() : nullptr);
    // Initialised again after every change of source, bound or not; only a bound edit is redrawn.
    edit->Initialize();
    if (powiazany) edit->Przerysuj();
}

void TGuiFrameParametry::Process() {
    // The first tick after an attach shows what the controller holds, whether or not it was
    // reported as new before the view was attached.
    const bool pierwsze = pierwszeOdswiezenie_;
    pierwszeOdswiezenie_ = false;
    // After a tick in which none of the marks asked here nor the private edits' was set, and
    // with no mark raised and no control bound anywhere since, every one of them is still clear.
    pytania_.Poczatek();
    // The count of marks found so far; comparing it at the end tells whether the edits' own passes
    // found any.
    const std::uint64_t znalezione = TZnacznikZmiany::Znalezione();
    const auto zmieniony = [this](TAVirtualZorvParamHandler* p) { return pytania_.Zmieniony(p); };
    // Each row is set on the first tick, or when its parameter's mark is raised.
    if (parOproznianie_ && (pierwsze || zmieniony(parOproznianie_))) {
        const bool wl = parOproznianie_->IsEnabled();
        Powiaz(RXSpinEditOproznianieCisnienia_Prog, wl);
        Powiaz(RXSpinEditOproznianieCisnienia_Intensywnosc, wl);
        Zaznacz(CheckBoxOproznianieCisnienia, wl);
    }
    if (parUruchomieniaAwaryjne_ && (pierwsze || zmieniony(parUruchomieniaAwaryjne_))) {
        const bool wl = parUruchomieniaAwaryjne_->IsEnabled();
        Powiaz(RXSpinEditDopuszczalneUruchomieniaAwaryjne, wl);
        Zaznacz(CheckBoxDopuszczalneUruchomieniaAwaryjne, wl);
    }
    // The value is read every tick (an edit changes it before its mark is raised); the rows,
    // which nothing else switches, are touched only when they are to change.
    const Z::TRzedyWalka rzedy =
        parObrotyZWalka_ ? Z::RzedyWalka(parObrotyZWalka_->GetValue()) : Z::TRzedyWalka{false, false};
    // Packs the rows' wanted state. For example, the parameter present with the coil row on and
    // the pulses row off gives 4|2 = 6. rzedyWalka_ is reset on attach, so the first tick always
    // sets them. Without the parameter the coil panel is not touched and the pulses panel is
    // switched off.
    const int stanRzedow = (parObrotyZWalka_ ? 4 : 0) | (rzedy.cewka ? 2 : 0) | (rzedy.impulsy ? 1 : 0);
    if (rzedyWalka_ != stanRzedow) {
        rzedyWalka_ = stanRzedow;
        if (parObrotyZWalka_) Wlacz(PanelLiczbaCylNaCewke, rzedy.cewka);
        Wlacz(PanelLiczbaImpulsowNaObrot, rzedy.impulsy);
    }
    if (parZubozanieMaxCzas_ && parZubozanieProgTemp_ &&
        (pierwsze || zmieniony(parZubozanieMaxCzas_) || zmieniony(parZubozanieProgTemp_))) {
        // CheckBoxZubozanieClick returns while this is set. With the maximum time off, all three
        // edits are unbound; with it on and the threshold off, the threshold edit is unbound and
        // shows dashes.
        straznikZubozania_ = true;
        const bool progWl = parZubozanieProgTemp_->IsEnabled();
        Zaznacz(CheckBoxZubozanie_ProgTempRed, progWl);
        if (parZubozanieMaxCzas_->IsEnabled()) {
            Powiaz(RXSpinEditZubozanie_MaxCzasWtr, true);
            Powiaz(RXSpinEditZubozanie_MaxObroty, true);
            Zaznacz(CheckBoxZubozanie, true);
            Wlacz(CheckBoxZubozanie_ProgTempRed, true);
            Powiaz(RXSpinEditZubozanie_ProgTempRed, progWl);
            if (!progWl) PokazKreski(RXSpinEditZubozanie_ProgTempRed);
        } else {
            Powiaz(RXSpinEditZubozanie_MaxCzasWtr, false);
            Powiaz(RXSpinEditZubozanie_MaxObroty, false);
            Powiaz(RXSpinEditZubozanie_ProgTempRed, false);
            Zaznacz(CheckBoxZubozanie, false);
            Wlacz(CheckBoxZubozanie_ProgTempRed, false);
        }
        straznikZubozania_ = false;
    }
    if (parPrzyspieszenie_ && AccelEnleanment_CheckBox && AccelEnleanment_TrackBar) {
        // Part one brings the controls in line with a new value from the model. Part two runs
        // until przyspieszenieUstalone_ is set and enforces the unchecked state.
        if (zmieniony(parPrzyspieszenie_)) {
            straznikPrzyspieszenia_ = true;
            Wlacz(AccelEnleanment_CheckBox, true);
            Wlacz(AccelEnleanment_MinLabel, true);
            Wlacz(AccelEnleanment_MaxLabel, true);
            if (parPrzyspieszenie_->IsEnabled()) {
                AccelEnleanment_TrackBar->setEnabled(true);
                const double v = parPrzyspieszenie_->GetValue();
                if (const auto poz = Z::PozycjaZWartosci(v)) UstawPozycjeSuwaka(*poz);
                if (const auto opis = Z::OpisZubozenia(Tekst("122"), v)) UstawOpisZubozenia(*opis);
                // Enabled with value 0: the box is left as it is and a write of "off" is queued.
                // If the box is unchecked, the part below then calls SetEnabled(false) once and
                // records it, so later ticks do not write again.
                if (v > 0) {
                    AccelEnleanment_CheckBox->setChecked(true);
                    zubozanieWylaczoneZapisane_ = false;
                    zubozanieDoWylaczenia_ = false;
                } else {
                    zubozanieDoWylaczenia_ = true;
                }
            } else {
                // Off in the controller: the box shows it; nothing to write.
                AccelEnleanment_CheckBox->setChecked(false);
            }
            straznikPrzyspieszenia_ = false;
            przyspieszenieUstalone_ = false;
        }
        // Done once after anything moved; setting the flag lets later ticks skip this until the
        // box, the slider, the caption or the model changes.
        if (!przyspieszenieUstalone_) {
            if (!AccelEnleanment_CheckBox->isChecked()) {
                AccelEnleanment_TrackBar->setEnabled(false);
                UstawPozycjeSuwaka(Z::kSuwakSrodek);
                UstawOpisZubozenia(OpisWylaczonego());
                if (zubozanieDoWylaczenia_ && !zubozanieWylaczoneZapisane_) {
                    parPrzyspieszenie_->SetEnabled(false);
                    zubozanieWylaczoneZapisane_ = true;
                    zubozanieDoWylaczenia_ = false;
                }
            }
            przyspieszenieUstalone_ = true;
        }
    }
    if (parTylkoGaz_ && zmieniony(parTylkoGaz_)) UstawDostepnoscPrzelaczania();
    // The edits redraw only from their parameters' marks, as the sources' own passes leave them.
    if (pytania_.Spokojnie()) {
        pytania_.Koniec();
        return;
    }
    for (TQOZorvRXSpinEdit* e :
         {RXSpinEditOproznianieCisnienia_Prog.data(), RXSpinEditOproznianieCisnienia_Intensywnosc.data(),
          RXSpinEditZubozanie_MaxCzasWtr.data(), RXSpinEditZubozanie_ProgTempRed.data(),
          RXSpinEditZubozanie_MaxObroty.data(), RXSpinEditDopuszczalneUruchomieniaAwaryjne.data()})
        if (e) e->Process();
    // The tick counts as quiet for the next one only if it was not the first and the edits' passes
    // raised no new mark.
    pytania_.Koniec(!pierwsze && TZnacznikZmiany::Znalezione() == znalezione);
}

void TGuiFrameParametry::SetLanguageFileName() {
    // Drops the cached "off" caption and makes the next tick set the acceleration caption again in
    // the new language.
    opisWylaczonego_.reset();
    przyspieszenieUstalone_ = false;
}

void TGuiFrameParametry::UstawDostepnoscPrzelaczania() {
    // PrzelaczanieDozwolone decides from the only-gas parameter, which may be null; all ten
    // switching controls follow one answer.
    const bool dozwolone = Z::PrzelaczanieDozwolone(parTylkoGaz_);
    for (auto& w : SpinEditNaGaz) Wlacz(w, dozwolone);
    for (auto& w : SpinEditNaBenz) Wlacz(w, dozwolone);
    Wlacz(CheckBoxNaGazCieplyStart, dozwolone);
    Wlacz(CheckBoxNaBenzPrzyPierwszym, dozwolone);
}

void TGuiFrameParametry::ComboBoxLambdaTypeValueSet(bool& pozwol, double& wartosc) {
    // Called by the list before a value is taken; clearing pozwol refuses it. Only values picked
    // by LambdaWymagaPytania ask the question, and only No refuses.
    if (!Z::LambdaWymagaPytania(wartosc)) return;
    if (GetDialogBox()->Show(TDialogBox::mkWarning, Tekst("17_V1"), platform::MB_YESNO) == platform::IDNO)
        pozwol = false;
}

void TGuiFrameParametry::ComboBoxRodzajWtrValuesRefresh() {
    // Without the service nothing is done, and nieznanyTyp_ keeps its last value.
    if (!ComboBoxRodzajWtr || !uslugiModelu_.czyCharakterystykaNowa) return;
    TQOZorvComboBox_2wer* combo = ComboBoxRodzajWtr;
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant v = combo->itemData(i, Qt::UserRole);
        // Item data is a double; it is cut to int before asking whether that type's characteristic
        // is new.
        if (v.isValid() && uslugiModelu_.czyCharakterystykaNowa(static_cast<int>(v.toDouble())))
            combo->setItemData(i, kZielony, Qt::ForegroundRole);
    }
    // Counts as unknown unless both lookups succeed and TypWtryskiwaczaNieznany says otherwise; an
    // unknown type shows the first item.
    nieznanyTyp_ = true;
    TAVirtualZorvParamWithString* typy = nullptr;
    TAVirtualZorvScalarParam* typ = Skalar(model_.get(), kParTypWtryskiwacza);
    if (typ && model_->GetParamWithString(kParTypWtryskiwacza, &typy) && typy) {
        std::vector<double> wartosci;
        std::vector<std::string> teksty;
        typy->GetValuesAndTexts(wartosci, teksty);
        nieznanyTyp_ = Z::TypWtryskiwaczaNieznany(wartosci, typ->GetValue());
    }
    if (nieznanyTyp_) combo->setCurrentIndex(0);
    combo->update();
}

std::optional<QString> TGuiFrameParametry::OznaczenieNieznanegoTypu() {
    if (!nieznanyTyp_) return std::nullopt;
    return JakoTekst(Tekst("61_V1"));
}

// Writes the parameter and switches the edits at once; they are bound or unbound on the tick that
// sees the parameter's mark.
void TGuiFrameParametry::CheckBoxOproznianieCisnieniaClick() {
    const bool zaznaczony = Zaznaczony(CheckBoxOproznianieCisnienia);
    if (parOproznianie_) parOproznianie_->SetEnabled(zaznaczony);
    Wlacz(RXSpinEditOproznianieCisnienia_Prog, zaznaczony);
    Wlacz(RXSpinEditOproznianieCisnienia_Intensywnosc, zaznaczony);
}

void TGuiFrameParametry::CheckBoxDopuszczalneUruchomieniaAwaryjneClick() {
    const bool zaznaczony = Zaznaczony(CheckBoxDopuszczalneUruchomieniaAwaryjne);
    if (parUruchomieniaAwaryjne_) parUruchomieniaAwaryjne_->SetEnabled(zaznaczony);
    Wlacz(RXSpinEditDopuszczalneUruchomieniaAwaryjne, zaznaczony);
}

void TGuiFrameParametry::CheckBoxZubozanieClick() {
    // Reads both boxes, so one handler serves either click. With the main box on and the threshold
    // off, the edit is dashed and the warning is shown on every such click.
    if (straznikZubozania_) return;
    const bool glowny = Zaznaczony(CheckBoxZubozanie);
    const bool prog = Zaznaczony(CheckBoxZubozanie_ProgTempRed);
    if (parZubozanieMaxCzas_) parZubozanieMaxCzas_->SetEnabled(glowny);
    if (parZubozanieProgTemp_) parZubozanieProgTemp_->SetEnabled(prog);
    Wlacz(RXSpinEditZubozanie_MaxCzasWtr, glowny);
    Wlacz(RXSpinEditZubozanie_MaxObroty, glowny);
    if (glowny) {
        Wlacz(CheckBoxZubozanie_ProgTempRed, true);
        if (prog) {
            Wlacz(RXSpinEditZubozanie_ProgTempRed, true);
        } else {
            Wlacz(RXSpinEditZubozanie_ProgTempRed, false);
            PokazKreski(RXSpinEditZubozanie_ProgTempRed);
            GetDialogBox()->Show(TDialogBox::mkWarning, Tekst("114"), 0);
        }
    } else {
        Wlacz(CheckBoxZubozanie_ProgTempRed, false);
        Powiaz(RXSpinEditZubozanie_MaxCzasWtr, false);
    }
}

// Runs on the model's saved event: the same warning when the maximum time is on but its threshold
// is off.
void TGuiFrameParametry::UstawieniaZapisane() {
    if (parZubozanieMaxCzas_ && parZubozanieProgTemp_ && parZubozanieMaxCzas_->IsEnabled() &&
        !parZubozanieProgTemp_->IsEnabled())
        GetDialogBox()->Show(TDialogBox::mkWarning, Tekst("114"), 0);
}

void TGuiFrameParametry::ButtonOdczytUstawienClick() {
    TKlepsydra klepsydra;
    if (uslugi_) uslugi_->WczytajUstawieniaZPliku();
}

void TGuiFrameParametry::ButtonZapisUstawienClick() {
    TKlepsydra klepsydra;
    if (uslugi_) uslugi_->ZapiszUstawieniaDoPliku();
}

void TGuiFrameParametry::ButtonUstawieniaFabryczneClick() {
    {
        // The inner block restores the cursor before the enleanment box's handler runs.
        TKlepsydra klepsydra;
        if (uslugi_) uslugi_->OdczytajUstawieniaSterownika();
    }
    // Unchecking here is a user action like a click on the box: without the click's work the
    // box would read "off" while the controller keeps the enleanment on.
    if (Zaznaczony(AccelEnleanment_CheckBox)) {
        AccelEnleanment_CheckBox->setChecked(false);
        AccelEnleanment_CheckBoxClick();
    }
}

void TGuiFrameParametry::ButtonKasujWykonaneUruchAwaryjneClick() {
    // The answer is compared only with No; any other answer goes on to the reset, which runs only
    // if the model offers it.
    const int odpowiedz =
        GetDialogBox()->Show(TDialogBox::mkQuestion, Tekst("49_1"), platform::MB_YESNO | 0x100 /* No the default */);
    if (odpowiedz == platform::IDNO) return;
    if (uslugiModelu_.kasujUruchomieniaAwaryjne) uslugiModelu_.kasujUruchomieniaAwaryjne();
}

void TGuiFrameParametry::ButtonWskaznikPoziomuGazuClick() {
    if (OknoUstawieniaLED) OknoUstawieniaLED->show();
}

void TGuiFrameParametry::ButtonKorekcjeWtrClick() {
    if (OknoKorekcjiWtr) OknoKorekcjiWtr->show();
}

void TGuiFrameParametry::AccelEnleanment_CheckBoxClick() {
    // Unchecking records the write itself, so the tick does not write "off" a second time; either
    // way the next tick looks at the box again.
    if (straznikPrzyspieszenia_) return;
    const bool zaznaczony = Zaznaczony(AccelEnleanment_CheckBox);
    if (parPrzyspieszenie_) parPrzyspieszenie_->SetEnabled(zaznaczony);
    // Switched off by the user: that is the write; the tick has nothing more to do.
    if (!zaznaczony) {
        zubozanieWylaczoneZapisane_ = true;
        zubozanieDoWylaczenia_ = false;
    }
    Wlacz(AccelEnleanment_TrackBar, zaznaczony);
    przyspieszenieUstalone_ = false;
}

void TGuiFrameParametry::AccelEnleanment_TrackBarChange() {
    if (straznikPrzyspieszenia_ || !parPrzyspieszenie_ || !AccelEnleanment_TrackBar) return;
    // The slider position is turned into the parameter's value by WartoscZPozycji; nothing is
    // written under the guard or without the parameter or the slider.
    parPrzyspieszenie_->SetValue(Z::WartoscZPozycji(AccelEnleanment_TrackBar->value()));
}
