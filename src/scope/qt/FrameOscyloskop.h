#pragma once
// The oscilloscope on screen: one chart with the 49 channel series and the marks series, a
// vertical cursor, nine small buttons at the chart's lower left and a scroll bar under it. A
// thin shell over the program's live-data hub (made on its own, and put behind GuiOscyloskop(),
// when none is given): it hands the hub the chart's series and forwards the model and the
// refresh.

#include <QScrollBar>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "chart/ChartWidget.h"
#include "controls/QOZorvLangTranslator.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "scope/GuiOscyloskop.h"
#include "scope/qt/FormOscyloskopSearch.h"
#include "scope/qt/SeriaWykresuQt.h"

class TFrameOscyloskop : public QWidget {
public:
    explicit TFrameOscyloskop(QWidget* parent = nullptr, std::shared_ptr<TGuiOscyloskop> hub = nullptr);
    ~TFrameOscyloskop() override;

    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model);
    void Process();
    void SetLanguageFileName(const std::string& plik);

    TGuiOscyloskop& Gui() { return *gui_; }

    // The vertical cursor: drawn at x while active.
    struct TKursor {
        bool aktywny = false;
        double x = 0;
    };

    chart::TChartWidget* ChartOscyloskop = nullptr;
    TQOZorvBitBtn* ButtonPlay = nullptr;
    TQOZorvBitBtn* ButtonStop = nullptr;
    TQOZorvBitBtn* ButtonRec = nullptr;
    TQOZorvBitBtn* ButtonEject = nullptr;
    TQOZorvBitBtn* ButtonZmniejsz = nullptr;
    TQOZorvBitBtn* ButtonZwieksz = nullptr;
    TQOZorvBitBtn* ButtonLupka = nullptr;
    TQOZorvBitBtn* ButtonSearchWTyl = nullptr;
    TQOZorvBitBtn* ButtonSearchWPrzod = nullptr;
    QScrollBar* ScrollBar = nullptr;
    chart::TChartSeries* Series1 = nullptr;
    TKursor KursorOscyloskopu;
    TQOVirtualZorvSource QOVirtualZorvSource1;
    TQOZorvLangTranslator LangTranslator;

    // Asks where to save the recording; empty when the user cancels. Tests put an answer here.
    std::function<std::string()> ZapytajOPlik;
    // Asks which recording to open; empty when the user cancels.
    std::function<std::string()> ZapytajOPlikDoOtwarcia;
    // The search window, made with the frame; the search buttons reach it.
    TFormOscyloskopSearch& FormOscyloskopSearch() { return *szukanie_; }
    void OtworzPlikZDialogu();

protected:
    // The buttons keep their distance from the chart's bottom edge.
    void resizeEvent(QResizeEvent* event) override;
    // The button bar at the plot's lower left, wherever the axes' labels put the plot.
    void UlozPrzyciski();
    // The chart's mouse: press, release, move, wheel, the zoom box and the pan.
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void ZapiszPlik();
    // The hub's view onto the chart, the scroll bar, the cursor and the buttons.
    void PokazWidok();
    // The value under a pixel of the chart, as its last layout placed the axes.
    double WartoscX(int piksel) const;
    double WartoscY(int piksel) const;
    // The box a left-button drag has drawn so far, when letting go there would zoom into it.
    bool RamkaZoomu() const;
    // Zooms to the box in steps the user sees, then hands the hub the box's ranges.
    void Zoom(double dolMin, double dolMax, double lewaMin, double lewaMax);
    // The buttons' hints in the frame's language.
    void TlumaczPodpowiedzi();

    std::shared_ptr<TGuiOscyloskop> gui_;
    // The frame made the hub itself and stood it behind GuiOscyloskop().
    bool wlasnyHub_ = false;
    std::vector<std::unique_ptr<TSeriaWykresuQt>> serie_;
    std::string katalog_;
    std::unique_ptr<TFormOscyloskopSearch> szukanie_;
    std::unique_ptr<TSeriaWykresuQt> seriaZaznaczen_;
    bool pokazuje_ = false;
    // A drag on the chart: where it started and with which button.
    bool ciagnie_ = false;
    Qt::MouseButton przycisk_ = Qt::NoButton;
    QPoint start_;
    QPoint koniec_;
    double startMin_ = 0, startMax_ = 0;
};
