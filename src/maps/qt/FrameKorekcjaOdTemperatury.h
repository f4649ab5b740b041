#pragma once
// The temperature correction page: the chart with the curve, its control points and the live
// marker, the key holder behind it, and the position of the selected point below. The shell
// hands it the model (SetVirtualZorv) and calls Process on every view refresh.

#include <QLabel>
#include <QWidget>
#include <memory>

#include "chart/ChartWidget.h"
#include "maps/qt/GuiKorekcjaOdTemperatury.h"
#include "maps/qt/KlawiaturaWykresu.h"

class TFrameKorekcjaOdTemperatury : public QWidget {
public:
    explicit TFrameKorekcjaOdTemperatury(QWidget* parent = nullptr);
    // Pending edits are written before the frame goes.
    ~TFrameKorekcjaOdTemperatury() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();

    TGuiKorekcjaOdTemperatury& Gui() { return *gui_; }
    chart::TChartWidget* Chart1 = nullptr;
    TKlawiaturaWykresu* KlawiaturaWykresuMapa = nullptr;
    QLabel* LebelPozycjaWskX = nullptr;
    QLabel* LebelPozycjaWskY = nullptr;
    QLabel* LabelTemperature = nullptr;

private:
    std::unique_ptr<TGuiKorekcjaOdTemperatury> gui_;
};
