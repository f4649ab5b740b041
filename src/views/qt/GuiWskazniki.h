#pragma once
// The logic of the indicators column and of the injection-time rows: each indicator's check
// box shows or hides its oscilloscope channel, and its label's colour is the channel's colour,
// picked by clicking the label. It also drives the load gauge, switches the second lambda
// indicator between the second probe and the emulated signal, and keeps all of it in the ini
// section "Indicator". The frames hand it their controls right after construction.

#include <QColor>
#include <QObject>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/ZnacznikZmiany.h"
#include "views/AGuiOscyloskop.h"

class QWidget;
class TAVirtualZorv;
class TAVirtualZorvScalarParam;
class TNiceGauge;
class TQOZorvCheckBox;
class TQOZorvGroupBox;
class TQOZorvLabel;
class TQOZorvLabelValue;
class TZmienionyCheckBox;

namespace platform {
class TIniFile;
}

class TGuiWskazniki {
public:
    explicit TGuiWskazniki(std::shared_ptr<TAGuiOscyloskop> hub);
    virtual ~TGuiWskazniki();
    TGuiWskazniki(const TGuiWskazniki&) = delete;
    TGuiWskazniki& operator=(const TGuiWskazniki&) = delete;

    void PodlaczWskaznikObciazenia(TNiceGauge* gauge, TQOZorvGroupBox* owner);
    // The injection-time frame's boxes in cylinder order; boxes 2 to 8 of each fuel must be
    // TZmienionyCheckBox (else "TGuiWskazniki::PodlaczCheckBoxyCzasuWtrysku").
    void PodlaczCheckBoxyCzasuWtrysku(const std::array<TQOZorvCheckBox*, 8>& benz,
                                      const std::array<TQOZorvCheckBox*, 8>& gaz);
    // Attaches a model; the first call also wires the clicks, and fails with
    // "TGuiWskazniki::Init" before the injection-time boxes were handed over.
    void Init(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    void ZapiszUstawienia(platform::TIniFile* ini);
    void WczytajUstawienia(platform::TIniFile* ini);
    // Check boxes and colours to the hub's channels, then the hub's shades back to the labels.
    void UstawWykresy();

    void OnKlikKoloruWskaznika(QWidget* sender);
    void OnKlikKoloruBenzyny();
    void OnKlikKoloruGazu();

    // The modal colour dialog from the current colour: the chosen colour, or nothing when
    // cancelled. Tests answer in its place.
    std::function<std::optional<QColor>(const QColor& current)> WybierzKolor;

    // Filled by the frames right after construction.
    TQOZorvLabel* LabelCisnienieGazu = nullptr;
    TQOZorvLabel* LabelCisnienieMAP = nullptr;
    TQOZorvLabel* LabelBenzyna = nullptr;
    std::array<TQOZorvLabel*, 8> LabelBenz{};
    TQOZorvLabel* LabelGaz = nullptr;
    std::array<TQOZorvLabel*, 8> LabelGazCyl{};
    TQOZorvLabel* LabelTemperaturaGaz = nullptr;
    TQOZorvLabel* LabelTemperaturaReduktora = nullptr;
    TQOZorvLabel* LabelNapiecieLambda1 = nullptr;
    TQOZorvLabel* LabelNapiecieLambda2 = nullptr;
    TQOZorvLabelValue* LabelValueNapiecieLambda2 = nullptr;
    TQOZorvLabel* LabelNapiecieZasilanie = nullptr;
    TQOZorvLabel* LabelRPM = nullptr;
    TQOZorvCheckBox* CheckBoxCisnienieGazu = nullptr;
    TQOZorvCheckBox* CheckBoxCisnienieMAP = nullptr;
    TQOZorvCheckBox* CheckBoxTemperaturaGaz = nullptr;
    TQOZorvCheckBox* CheckBoxTemperaturaReduktora = nullptr;
    TQOZorvCheckBox* CheckBoxNapiecieLambda1 = nullptr;
    TQOZorvCheckBox* CheckBoxNapiecieLambda2 = nullptr;
    TQOZorvCheckBox* CheckBoxNapiecieZasilanie = nullptr;
    TQOZorvCheckBox* CheckBoxRPM = nullptr;
    TQOZorvCheckBox* CheckBoxObciazenie = nullptr;
    // The engine-speed group: the load group goes right below it.
    TQOZorvGroupBox* GroupBoxRPM = nullptr;

    TNiceGauge* Gauge() const { return gauge_; }
    TQOZorvGroupBox* GaugeOwner() const { return gaugeOwner_; }
    TQOZorvCheckBox* CheckBoxBenz(int cylinder) const { return benz_[static_cast<size_t>(cylinder - 1)]; }
    TQOZorvCheckBox* CheckBoxGaz(int cylinder) const { return gaz_[static_cast<size_t>(cylinder - 1)]; }

private:
    class TKlikEtykiety;

    void UstawKolorWykresow();
    // The labels and the gauge take the colours of their channels on the hub.
    void KoloryZOscyloskopu();
    void PodlaczKlik(QWidget* widget, std::function<void()> handler);

    // The load, emulation and valve marks, asked only while one of them may be set; first, as a
    // quiet tick reads nothing else.
    TPytaniaOZmiany pytania_;
    bool zainicjowany_ = false;
    std::shared_ptr<TAVirtualZorv> model_;
    std::shared_ptr<TAGuiOscyloskop> hub_;
    bool checkBoxyPrzekazane_ = false;
    TAVirtualZorvScalarParam* parObciazenie_ = nullptr;
    TAVirtualZorvScalarParam* parEmulacjaLambdy_ = nullptr;
    TAVirtualZorvScalarParam* parZaworLPG_ = nullptr;
    TQOZorvGroupBox* gaugeOwner_ = nullptr;
    int rozmiarCzcionkiLambdy2_ = 0;
    bool lambda2Emulowana_ = false;
    std::array<TQOZorvCheckBox*, 8> benz_{};
    std::array<TQOZorvCheckBox*, 8> gaz_{};
    TNiceGauge* gauge_ = nullptr;
    bool ustawianie_ = false;
    std::unique_ptr<QObject> klik_;
};
