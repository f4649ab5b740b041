#pragma once
// Greys out a chart series that cannot be edited in the current view and gives it back its
// own colours later. T3DChartSeriesObiektSzarujacy greys a 3D point series (its colour and
// line) or a surface (its palette); the ValueColor variant greys the per-point colours of any
// series together with an outside list of colours (the colour scale beside a surface).
//     T3DChartSeriesObiektSzarujacy szarzenie;
//     szarzenie.SetSeries(&wykresMnoznik);
//     szarzenie.GreyOut();
//     szarzenie.RestoreColors();

#include <vector>

#include "chart/Series.h"

class T3DChartSeriesObiektSzarujacy {
public:
    using TColor = chart::TColor;

    T3DChartSeriesObiektSzarujacy() = default;
    virtual ~T3DChartSeriesObiektSzarujacy() = default;

    virtual void SplitColor(TColor c, unsigned char& r, unsigned char& g, unsigned char& b);
    virtual TColor MakeColor(unsigned char r, unsigned char g, unsigned char b);
    // Series of other kinds are ignored; the colours of the bound one are saved at once.
    virtual void SetSeries(chart::TChartSeries* s);
    virtual bool IsNotGreyed() { return !greyed_; }
    virtual void SaveColors();
    // A second call keeps the colours saved by the first.
    virtual void GreyOut();
    // Writes back the colours saved last, greyed or not.
    virtual void RestoreColors();

    // Grey of the weighted brightness 0.3 r + 0.6 g + 0.1 b, truncated.
    TColor ToGrey(TColor c);

private:
    bool greyed_ = false;
    chart::TPoint3DSeries* pointSeries_ = nullptr;
    TColor seriesColor_ = 0;
    TColor linePenColor_ = 0;
    chart::TSurfaceSeries* surfaceSeries_ = nullptr;
    TColor startColor_ = 0, midColor_ = 0, endColor_ = 0;
};

class T3DChartSeriesObiektSzarujacyPrzezValueColor : public T3DChartSeriesObiektSzarujacy {
public:
    // Binds any series and saves nothing: the first GreyOut saves.
    void SetSeries(chart::TChartSeries* s) override;
    bool IsNotGreyed() override { return !greyed_; }
    void SaveColors() override;
    void GreyOut() override;
    // A series that gained or lost points since the saving keeps its colours; the flag clears.
    void RestoreColors() override;
    // Greyed and restored with the series; not owned.
    virtual void SetExternalColors(std::vector<TColor>* list) { externalColors_ = list; }

private:
    bool greyed_ = false;
    chart::TChartSeries* series_ = nullptr;
    std::vector<TColor> savedValueColors_;
    std::vector<TColor> savedExternalColors_;
    std::vector<TColor>* externalColors_ = nullptr;
};
