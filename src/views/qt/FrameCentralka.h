#pragma once
// The switch panel (the fuel switch mounted in the car: gas-level LEDs, fuel LED, the round
// "B/G" button) and the car-state panel (ignition off, petrol or gas, by caption and colour).

#include <QFrame>
#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "controls/QOZorvLangTranslator.h"
#include "core/ZnacznikZmiany.h"
#include "views/Centralka.h"

class TAVirtualZorv;
class TAVirtualZorvScalarParam;
class TDiodaLED;
class TQOVirtualZorvSource;
class TQOZorvImage;
class TQOZorvLabel;

class TGuiCentralka {
public:
    TGuiCentralka();
    virtual ~TGuiCentralka();
    TGuiCentralka(const TGuiCentralka&) = delete;
    TGuiCentralka& operator=(const TGuiCentralka&) = delete;

    void PodlaczKontrolki(const std::array<TQOZorvImage*, 5>& diody, TDiodaLED* diodaPaliwa, TDiodaLED* przycisk,
                          TQOZorvLabel* nadruk);
    void Init(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    const TLogikaCentralki& Logika() const { return logika_; }

    // A click on a level LED: the LED settings dialog, not modal.
    std::function<void()> PokazUstawieniaLED;

private:
    void PokazKolor();

    bool zainicjowany_ = false;
    TLogikaCentralki logika_;
    std::array<TQOZorvImage*, 5> diody_{};
    TDiodaLED* diodaPaliwa_ = nullptr;
    TDiodaLED* przycisk_ = nullptr;
    TQOZorvLabel* nadruk_ = nullptr;
};

class TFrameCentralka : public QWidget {
public:
    explicit TFrameCentralka(QWidget* parent = nullptr);
    ~TFrameCentralka() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    TGuiCentralka& Gui() { return *gui_; }

    TQOZorvLangTranslator LangTranslator;
    QFrame* PanelCentralki = nullptr;
    std::array<TQOZorvImage*, 5> LED{};  // LED0Rezerwa, LED1 .. LED4
    TDiodaLED* LedRodzajPaliwa = nullptr;
    TDiodaLED* PrzyciskShape = nullptr;
    TQOZorvLabel* PrzyciskNadrukLabel = nullptr;

private:
    std::unique_ptr<TGuiCentralka> gui_;
    TQOVirtualZorvSource* zrodlo_ = nullptr;
    std::shared_ptr<TAVirtualZorv> model_;
};

class TFrameStanSamochoduPanel : public QWidget {
public:
    explicit TFrameStanSamochoduPanel(QWidget* parent = nullptr);
    ~TFrameStanSamochoduPanel() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();

    TQOZorvLangTranslator LangTranslator;
    QLabel* Panel1 = nullptr;

private:
    TQOVirtualZorvSource* zrodlo_ = nullptr;
    std::shared_ptr<TAVirtualZorv> model_;
    TAVirtualZorvScalarParam* zaplon_ = nullptr;
    TAVirtualZorvScalarParam* zawor_ = nullptr;
    // The two marks, asked only while one of them may be set.
    TPytaniaOZmiany pytania_;
};
