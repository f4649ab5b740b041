#include "scope/qt/FrameOscyloskop.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QResizeEvent>
#include <algorithm>
#include <QVBoxLayout>

#include "chart/Canvas3D.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "shell/RegulyOknaGlownego.h"
#include "views/ZastepczyOscyloskop.h"

namespace {

using chart::RGB;

// Line pens that differ from a solid 1-pixel line in the series' colour. The chart layer
// draws solid lines only: the dotted and dashed pens keep their width and colour.
struct TPioro {
    const char* seria;
    chart::TColor kolor;  // clDefault: the series' own
    int szerokosc;
    bool linia;
};
// clang-format off
constexpr TPioro kPiora[] = {
    {"WykresPracaNaGazie",                        chart::clGreen,   8, true},
    {"WykresPodgrzewanieWlaczone",                chart::clRed,     5, true},
    {"WykresOproznianieWlaczone",                 chart::clBlue,    3, true},
    {"WykresQIV2_WymuszonaPracaNaBenzynie",       chart::clDefault, 8, true},
    {"WykresOBD_PetlaZamknieta",                  chart::clDefault, 4, true},
    {"WykresOBD_IloscBledow",                     chart::clDefault, 2, true},
    {"WykresFakeLine",                            chart::clDefault, 1, false},
    {"WykresQIV2_wTrybieOpenLoop",                chart::clDefault, 1, false},
    {"WykresQIV2_OczekiwanieNaRozgrzanieSilnika", chart::clDefault, 1, false},
    {"WykresQIV2_OdchylkaPoprawna",               chart::clDefault, 1, false},
};

struct TPrzycisk {
    TQOZorvBitBtn* TFrameOscyloskop::*pole;
    const char* nazwa;
    const char* znak;
    int lewa;
    const char* klucz;       // hint key; none for the playback buttons
    const char* podpowiedz;  // the hint without a translation
};
constexpr TPrzycisk kPrzyciski[] = {
    {&TFrameOscyloskop::ButtonPlay,         "ButtonPlay",         "\u25B6", 39,  "1510_H", "Start - wykresu"},
    {&TFrameOscyloskop::ButtonStop,         "ButtonStop",         "\u25A0", 63,  "1515_H", "Stop - wykresu"},
    {&TFrameOscyloskop::ButtonRec,          "ButtonRec",          "\u25CF", 87,  "1520_H", "Zapis - wykresu"},
    {&TFrameOscyloskop::ButtonEject,        "ButtonEject",        "\u23CF", 111, "1525_H", "Wczytanie - wykresu"},
    {&TFrameOscyloskop::ButtonZmniejsz,     "ButtonZmniejsz",     "\u2212", 135, "1530_H", "Zmiana skali wykresu"},
    {&TFrameOscyloskop::ButtonZwieksz,      "ButtonZwieksz",      "+",      159, "1535_H", "Zmiana skali wykresu"},
    {&TFrameOscyloskop::ButtonLupka,        "ButtonLupka",        "\u2315", 201, nullptr,  nullptr},
    {&TFrameOscyloskop::ButtonSearchWTyl,   "ButtonSearchWTyl",   "\u25C0", 225, nullptr,  nullptr},
    {&TFrameOscyloskop::ButtonSearchWPrzod, "ButtonSearchWPrzod", "\u25B6", 249, nullptr,  nullptr},
};
// clang-format on
constexpr int kGoraPrzyciskow = 361;
constexpr int kWysokoscWykresu = 422;

}  // namespace

TFrameOscyloskop::TFrameOscyloskop(QWidget* parent) : QWidget(parent) {
    setObjectName("FrameOscyloskop");
    resize(705, 438);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);

    ChartOscyloskop = new chart::TChartWidget(this);
    ChartOscyloskop->setObjectName("ChartOscyloskop");
    ChartOscyloskop->resize(705, kWysokoscWykresu);
    chart::TChart& wykres = ChartOscyloskop->Chart();
    wykres.EditLook().backColor = chart::clWhite;
    wykres.EditLook().wallColor = chart::clWhite;
    wykres.SetView3D(false);
    wykres.BottomAxis().SetMinMax(0, TGuiOscyloskop::kOkno);
    wykres.LeftAxis().SetMinMax(0, 5);
    wykres.BottomAxis().look.gridColor = chart::clSilver;
    wykres.LeftAxis().look.gridColor = chart::clSilver;
    uklad->addWidget(ChartOscyloskop, 1);

    ScrollBar = new QScrollBar(Qt::Horizontal, this);
    ScrollBar->setObjectName("ScrollBar");
    ScrollBar->setFixedHeight(16);
    ScrollBar->setPageStep(20);
    ScrollBar->setSingleStep(10);
    ScrollBar->setFocusPolicy(Qt::NoFocus);
    ScrollBar->setVisible(false);
    uklad->addWidget(ScrollBar);

    for (const TPrzycisk& p : kPrzyciski) {
        auto* b = new TQOZorvBitBtn(ChartOscyloskop);
        b->setObjectName(p.nazwa);
        b->setText(QString::fromUtf8(p.znak));
        b->setGeometry(p.lewa, kGoraPrzyciskow, 24, 25);
        b->setFocusPolicy(Qt::NoFocus);
        b->SetSendCommandOnClick(false);
        b->SetVirtualZorvSource(&QOVirtualZorvSource1);
        if (p.podpowiedz) b->setToolTip(QString::fromUtf8(p.podpowiedz));
        b->OnClick = [] {};
        this->*(p.pole) = b;
    }
    ButtonZmniejsz->setEnabled(false);
    ButtonZwieksz->setEnabled(false);

    gui_ = std::make_shared<TGuiOscyloskop>();
    GuiOscyloskop() = gui_;
    for (const TKanalOscyloskopu& k : KanalyOscyloskopu()) {
        chart::TChartSeries& seria = wykres.AddSeries<chart::TFastLineSeries>(k.seria);
        TASeriaWykresu* wlasna = gui_->Opiekun(k.id).Seria();
        seria.SetColor(wlasna->Kolor());
        seria.SetActive(wlasna->Aktywna());
        serie_.push_back(std::make_unique<TSeriaWykresuQt>(seria));
        gui_->UstawSerie(k.id, serie_.back().get());
    }
    for (const TPioro& p : kPiora) {
        chart::TChartSeries* seria = wykres.FindSeries(p.seria);
        chart::TChartPen& pioro = seria->EditLook().linePen;
        pioro.color = p.kolor;
        pioro.width = p.szerokosc;
        pioro.visible = p.linia;
    }
    // The search's runs; drawn by the playback.
    Series1 = &wykres.AddSeries<chart::TLineSeries>("Series1");
    Series1->SetColor(RGB(89, 230, 173));
    Series1->EditLook().pointer.visible = false;

    wykres.OnAfterDraw = [this](chart::TCanvas3D& canvas) {
        if (!KursorOscyloskopu.aktywny) return;
        const chart::TChart& w = ChartOscyloskop->Chart();
        const auto& plot = w.PlotRect();
        const double x = w.Calc3DPos(KursorOscyloskopu.x, w.LeftAxis().Minimum(), 0).x;
        canvas.SetPen(chart::clBlack);
        canvas.Line(x, plot.top, x, plot.Bottom());
    };

    gui_->OnPierwszePodlaczenie = [this] {
        ButtonZmniejsz->setEnabled(false);
        ButtonZwieksz->setEnabled(false);
        KursorOscyloskopu.aktywny = false;
        ButtonLupka->setVisible(false);
        ButtonSearchWTyl->setVisible(false);
        ButtonSearchWPrzod->setVisible(false);
    };
    gui_->OnCofnijZoom = [this] {
        ChartOscyloskop->Chart().BottomAxis().SetMinMax(0, TGuiOscyloskop::kOkno);
        ChartOscyloskop->Chart().LeftAxis().SetMinMax(0, 5);
    };
    gui_->OnAutoOdswiezanie = [this](bool wlaczone) {
        ChartOscyloskop->setUpdatesEnabled(wlaczone);
        if (wlaczone) ChartOscyloskop->update();
    };
    ButtonPlay->OnClick = [this] { gui_->Start(); };
    ButtonStop->OnClick = [this] { gui_->Stop(); };
    ButtonRec->OnClick = [this] { ZapiszPlik(); };

    ZapytajOPlik = [this] {
        const std::string filtr = RegulyOknaGlownego::FiltrDialogu(_LANG("1550"));
        QFileDialog dialog(this, QString(), QString::fromStdString(katalog_), QString::fromStdString(filtr));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("osc");
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
        return dialog.selectedFiles().front().toStdString();
    };
}

TFrameOscyloskop::~TFrameOscyloskop() {
    // The hub may outlive the frame behind GuiOscyloskop(): it must not keep the chart's series.
    for (const TKanalOscyloskopu& k : KanalyOscyloskopu()) gui_->UstawSerie(k.id, nullptr);
    gui_->OnPierwszePodlaczenie = nullptr;
    gui_->OnCofnijZoom = nullptr;
    gui_->OnAutoOdswiezanie = nullptr;
    gui_->ZwolnijModele();
    if (GuiOscyloskop() == gui_) GuiOscyloskop() = std::make_shared<TZastepczyOscyloskop>();
}

void TFrameOscyloskop::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    QOVirtualZorvSource1.SetVirtualZorv(model.get());
    QOVirtualZorvSource1.Initialize();
    gui_->SetVirtualZorv(model);
    TlumaczPodpowiedzi();
    ChartOscyloskop->setToolTip(QString::fromStdString(_LANG("1500")));
}

void TFrameOscyloskop::Process() {
    QOVirtualZorvSource1.Process();
    gui_->Process();
}

void TFrameOscyloskop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int odDolu = kWysokoscWykresu - kGoraPrzyciskow;
    for (const TPrzycisk& p : kPrzyciski) {
        TQOZorvBitBtn* b = this->*(p.pole);
        b->move(p.lewa, std::max(0, ChartOscyloskop->height() - odDolu));
    }
}

void TFrameOscyloskop::SetLanguageFileName(const std::string& plik) {
    LangTranslator.SetLanguageFileName(plik);
    TlumaczPodpowiedzi();
}

void TFrameOscyloskop::TlumaczPodpowiedzi() {
    for (const TPrzycisk& p : kPrzyciski) {
        if (!p.klucz) continue;
        const std::string tekst = LangTranslator.Translate(p.klucz);
        // A key without a text comes back as itself with a mark: the Polish default stays.
        (this->*(p.pole))->setToolTip(QString::fromStdString(tekst.starts_with(p.klucz) ? p.podpowiedz : tekst));
    }
}

void TFrameOscyloskop::ZapiszPlik() {
    if (gui_->CzyPlikOtwarty() || !ZapytajOPlik) return;
    const std::string nazwa = ZapytajOPlik();
    if (nazwa.empty()) return;
    katalog_ = QFileInfo(QString::fromStdString(nazwa)).absolutePath().toStdString();
    gui_->ZapiszPlik(nazwa);
    ChartOscyloskop->update();
}
