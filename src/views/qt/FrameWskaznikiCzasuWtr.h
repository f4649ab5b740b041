#pragma once
// The petrol and gas injection time of each of eight cylinders, each with the check box of its
// oscilloscope series; the boxes and labels are run by the indicators' logic. While the hub
// has a recording open the rows show the recording's values at the cursor: the frame switches
// in the hub's event itself.

#include <QWidget>
#include <array>
#include <memory>

#include "controls/QOZorvLangTranslator.h"
#include "views/AGuiOscyloskop.h"
#include "views/qt/FrameWskazniki.h"

class TGuiWskazniki;
class TQOVirtualZorvSource;
class TQOZorvCheckBox;
class TQOZorvGroupBox;
class TQOZorvLabel;
class TQOZorvLabelValue;
class TQOZorvPanel;

class TFrameWskaznikiCzasuWtr : public QWidget {
public:
    // Hands its boxes and labels to the indicators' logic, which must not have a model yet.
    TFrameWskaznikiCzasuWtr(QWidget* parent, TGuiWskazniki& gui, std::shared_ptr<TAGuiOscyloskop> hub,
                            TModelAplikacji modelAplikacji);
    ~TFrameWskaznikiCzasuWtr() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    bool CzyOdtwarzanie() const { return pokazujeOdtwarzanie_; }

    TQOZorvLangTranslator LangTranslator;
    TQOVirtualZorvSource* QOVirtualZorvSource1 = nullptr;
    TQOZorvGroupBox* GroupBoxPanelWtr = nullptr;
    TQOZorvLabel* LabelB0 = nullptr;
    TQOZorvLabel* LabelG0 = nullptr;
    std::array<TQOZorvPanel*, 8> QOZorvPanelCzasWtr{};
    std::array<TQOZorvLabel*, 8> LabelB{};
    std::array<TQOZorvLabel*, 8> LabelG{};
    std::array<TQOZorvCheckBox*, 8> CheckBoxBenz{};
    std::array<TQOZorvCheckBox*, 8> CheckBoxGaz{};
    std::array<TQOZorvLabelValue*, 8> LabelValueBenz{};
    std::array<TQOZorvLabelValue*, 8> LabelValueGaz{};

private:
    void NaOdtwarzanie();
    void NaZywo();

    std::shared_ptr<TAGuiOscyloskop> hub_;
    TModelAplikacji modelAplikacji_;
    std::shared_ptr<TAVirtualZorv> model_;
    bool pokazujeOdtwarzanie_ = false;
};
