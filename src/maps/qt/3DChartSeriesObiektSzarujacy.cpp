#include "maps/qt/3DChartSeriesObiektSzarujacy.h"

void T3DChartSeriesObiektSzarujacy::SplitColor(TColor c, unsigned char& r, unsigned char& g, unsigned char& b) {
    r = static_cast<unsigned char>(c & 0xFF);
    g = static_cast<unsigned char>((c >> 8) & 0xFF);
    b = static_cast<unsigned char>((c >> 16) & 0xFF);
}

chart::TColor T3DChartSeriesObiektSzarujacy::MakeColor(unsigned char r, unsigned char g, unsigned char b) {
    return r + g * 256u + b * 65536u;
}

chart::TColor T3DChartSeriesObiektSzarujacy::ToGrey(TColor c) {
    unsigned char r = 0, g = 0, b = 0;
    SplitColor(c, r, g, b);
    constexpr double kJasnosc = 1.0;
    const auto level = static_cast<unsigned char>(static_cast<int>((0.3 * r + 0.6 * g + 0.1 * b) * kJasnosc));
    return MakeColor(level, level, level);
}

namespace {
// "None" and "default" are no colours: greying them would draw what is hidden (none) or
// paint black what takes the series' colour (default).
chart::TColor Grey(T3DChartSeriesObiektSzarujacy& o, chart::TColor c) {
    return chart::IsRealColor(c) ? o.ToGrey(c) : c;
}
}  // namespace

void T3DChartSeriesObiektSzarujacy::SetSeries(chart::TChartSeries* s) {
    pointSeries_ = dynamic_cast<chart::TPoint3DSeries*>(s);
    surfaceSeries_ = dynamic_cast<chart::TSurfaceSeries*>(s);
    SaveColors();
}

void T3DChartSeriesObiektSzarujacy::SaveColors() {
    if (pointSeries_) {
        seriesColor_ = pointSeries_->Color();
        linePenColor_ = pointSeries_->Look().linePen.color;
    }
    if (surfaceSeries_) {
        const chart::TPalette& palette = surfaceSeries_->Look().palette;
        startColor_ = palette.startColor;
        midColor_ = palette.midColor;
        endColor_ = palette.endColor;
    }
}

void T3DChartSeriesObiektSzarujacy::GreyOut() {
    if (greyed_) return;
    SaveColors();
    greyed_ = true;
    if (pointSeries_) {
        pointSeries_->SetColor(Grey(*this, seriesColor_));
        pointSeries_->EditLook().linePen.color = Grey(*this, linePenColor_);
    }
    if (surfaceSeries_) {
        chart::TPalette& palette = surfaceSeries_->EditLook().palette;
        palette = {Grey(*this, startColor_), Grey(*this, midColor_), Grey(*this, endColor_)};
    }
}

void T3DChartSeriesObiektSzarujacy::RestoreColors() {
    if (pointSeries_) {
        pointSeries_->SetColor(seriesColor_);
        pointSeries_->EditLook().linePen.color = linePenColor_;
    }
    if (surfaceSeries_) surfaceSeries_->EditLook().palette = {startColor_, midColor_, endColor_};
    greyed_ = false;
}

void T3DChartSeriesObiektSzarujacyPrzezValueColor::SetSeries(chart::TChartSeries* s) {
    savedValueColors_.clear();
    series_ = s;
}

void T3DChartSeriesObiektSzarujacyPrzezValueColor::SaveColors() {
    if (series_) {
        savedValueColors_.resize(static_cast<size_t>(series_->Count()));
        for (int i = 0; i < series_->Count(); ++i) savedValueColors_[static_cast<size_t>(i)] = series_->ValueColor(i);
    }
    if (externalColors_) savedExternalColors_ = *externalColors_;
}

void T3DChartSeriesObiektSzarujacyPrzezValueColor::GreyOut() {
    if (greyed_) return;
    SaveColors();
    greyed_ = true;
    if (series_)
        for (int i = 0; i < series_->Count(); ++i)
            series_->SetValueColor(i, Grey(*this, savedValueColors_[static_cast<size_t>(i)]));
    if (externalColors_)
        for (size_t i = 0; i < savedExternalColors_.size() && i < externalColors_->size(); ++i)
            (*externalColors_)[i] = Grey(*this, savedExternalColors_[i]);
}

void T3DChartSeriesObiektSzarujacyPrzezValueColor::RestoreColors() {
    if (series_ && static_cast<int>(savedValueColors_.size()) == series_->Count())
        for (int i = 0; i < series_->Count(); ++i) series_->SetValueColor(i, savedValueColors_[static_cast<size_t>(i)]);
    if (externalColors_ && externalColors_->size() == savedExternalColors_.size())
        *externalColors_ = savedExternalColors_;
    greyed_ = false;
}
