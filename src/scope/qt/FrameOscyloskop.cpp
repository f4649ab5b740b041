#include "scope/qt/FrameOscyloskop.h"

#include <QApplication>
#include <QFileDialog>
#include <QMouseEvent>
#include <QFileInfo>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <optional>
#include <QVBoxLayout>

#include "chart/Canvas3D.h"
#include "controls/qt/DialogPlikow.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "shell/RegulyOknaGlownego.h"
#include "views/AGuiOscyloskop.h"

namespace {

using chart::RGB;

// Line pens that differ from a solid 1-pixel line in the series' colour. OBD and QIV2 series
// not named here are dashed.
struct TPioro {
    const char* seria;
    chart::TColor kolor;  // clDefault: the series' own
    int szerokosc;
    bool linia;
    chart::TPenStyle styl;
    int odstep;  // the small space between dots or dashes; 0: the style's own
};
using S = chart::TPenStyle;
// clang-format off
constexpr TPioro kPiora[] = {
    {"WykresPracaNaGazie",                        chart::clGreen,   8, true,  S::Solid, 0},
    {"WykresPodgrzewanieWlaczone",                chart::clRed,     5, true,  S::Solid, 0},
    {"WykresOproznianieWlaczone",                 chart::clBlue,    3, true,  S::Solid, 0},
    {"WykresQIV2_WymuszonaPracaNaBenzynie",       chart::clDefault, 8, true,  S::Solid, 0},
    {"WykresOBD_PetlaZamknieta",                  chart::clDefault, 4, true,  S::Dot,   0},
    {"WykresOBD_IloscBledow",                     chart::clDefault, 2, true,  S::Dot,   2},
    {"WykresLTFT_B1",                             chart::clDefault, 1, true,  S::Dash,  2},
    {"WykresLTFT_B2",                             chart::clDefault, 1, true,  S::Dash,  2},
    {"WykresFakeLine",                            chart::clDefault, 1, false, S::Solid, 0},
    {"WykresQIV2_wTrybieOpenLoop",                chart::clDefault, 1, false, S::Solid, 0},
    {"WykresQIV2_OczekiwanieNaRozgrzanieSilnika", chart::clDefault, 1, false, S::Solid, 0},
    {"WykresQIV2_OdchylkaPoprawna",               chart::clDefault, 1, false, S::Solid, 0},
};
// clang-format on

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
// The bar's place against the axes: its first button 14 pixels right of the left axis, its
// bottom 16 pixels above the bottom axis, so no axis label lies under a button.
constexpr int kPierwszyPrzycisk = 39;
constexpr int kOdOsiLewej = 14;
constexpr int kOdOsiDolnej = 16;
constexpr int kWysokoscPrzycisku = 25;
constexpr int kMiejsceTytulu = 16;  // above the plot while a recording's title shows
// The chart's right margin in percent of its width: the mouse beyond it is in the right edge zone.
constexpr int kPrawyMarginesProcent = 2;
// A press and release closer than this is a click, not a drag.
constexpr int kProgPrzeciagniecia = 4;
// A mouse zoom reaches its box in this many steps, its box drawn in this colour while dragged.
constexpr int kKrokiZoomu = 10;
constexpr chart::TColor kKolorRamkiZoomu = chart::clNavy;

// A button on the chart is drawn again with the chart on every new sample: it draws a kept
// picture of itself, made anew only when what it shows changes (its state, text, size, look),
// instead of the style's bevel and text each time.
class TPrzyciskNaWykresie : public TQOZorvBitBtn {
public:
    using TQOZorvBitBtn::TQOZorvBitBtn;

protected:
    void paintEvent(QPaintEvent*) override {
        QStyleOptionButton opcja;
        initStyleOption(&opcja);
        Klucz klucz{opcja.state,          opcja.features, opcja.text, opcja.rect.size(), opcja.palette.cacheKey(),
                    font().toString(),    style(),        devicePixelRatioF()};
        if (!klucz_ || !(*klucz_ == klucz)) {
            obraz_ = QPixmap(size() * klucz.skala);
            obraz_.setDevicePixelRatio(klucz.skala);
            obraz_.fill(Qt::transparent);
            QPainter p(&obraz_);
            p.setFont(font());
            style()->drawControl(QStyle::CE_PushButton, &opcja, &p, this);
            klucz_ = std::move(klucz);
        }
        QPainter p(this);
        p.drawPixmap(0, 0, obraz_);
    }

private:
    struct Klucz {
        QStyle::State stan;
        QStyleOptionButton::ButtonFeatures cechy;
        QString tekst;
        QSize rozmiar;
        qint64 paleta;
        QString czcionka;
        const QStyle* styl;
        qreal skala;
        bool operator==(const Klucz&) const = default;
    };
    std::optional<Klucz> klucz_;
    QPixmap obraz_;
};

}  // namespace

TFrameOscyloskop::TFrameOscyloskop(QWidget* parent, std::shared_ptr<TGuiOscyloskop> hub)
    : QWidget(parent), gui_(std::move(hub)) {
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
        auto* b = new TPrzyciskNaWykresie(ChartOscyloskop);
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

    // Without the program's hub the frame makes one and stands it where the views look.
    if (!gui_) {
        gui_ = std::make_shared<TGuiOscyloskop>();
        GuiOscyloskop() = gui_;
        wlasnyHub_ = true;
    }
    for (const TKanalOscyloskopu& k : KanalyOscyloskopu()) {
        chart::TChartSeries& seria = wykres.AddSeries<chart::TFastLineSeries>(k.seria);
        TASeriaWykresu* wlasna = gui_->Opiekun(k.id).Seria();
        seria.SetColor(wlasna->Kolor());
        seria.SetActive(wlasna->Aktywna());
        serie_.push_back(std::make_unique<TSeriaWykresuQt>(seria));
        gui_->UstawSerie(k.id, serie_.back().get());
    }
    for (const TKanalOscyloskopu& k : KanalyOscyloskopu()) {
        chart::TChartPen& pioro = wykres.FindSeries(k.seria)->EditLook().linePen;
        pioro.flatEnds = true;
        if (k.rodzaj != ERodzajOpiekuna::Zwykly) pioro.style = chart::TPenStyle::Dash;
    }
    for (const TPioro& p : kPiora) {
        chart::TChartSeries* seria = wykres.FindSeries(p.seria);
        chart::TChartPen& pioro = seria->EditLook().linePen;
        pioro.color = p.kolor;
        pioro.width = p.szerokosc;
        pioro.visible = p.linia;
        pioro.style = p.styl;
        pioro.smallSpace = p.odstep;
    }
    // The search's runs; drawn by the playback.
    Series1 = &wykres.AddSeries<chart::TAreaSeries>("Series1");
    Series1->SetColor(RGB(89, 230, 173));
    // The bands lie over the signals: they must not hide them. A band is its fill only: an
    // outline would join the bands along the floor and draw each edge in full colour.
    Series1->EditLook().transparency = 70;
    Series1->EditLook().linePen.visible = false;
    Series1->EditLook().pointer.visible = false;

    seriaZaznaczen_ = std::make_unique<TSeriaWykresuQt>(*Series1);
    gui_->UstawSerieZaznaczen(seriaZaznaczen_.get());

    wykres.OnAfterDraw = [this](chart::TCanvas3D& canvas) {
        const chart::TChart& w = ChartOscyloskop->Chart();
        const auto& plot = w.PlotRect();
        const TWidokOscyloskopu& widok = gui_->Widok();
        if (widok.tytulWidoczny && !widok.tytul.empty()) {
            // In the room kept above the plot, clear of the top label of the left axis.
            canvas.SetPen(chart::clBlack);
            canvas.TextOut(plot.left, 2, widok.tytul);
        }
        if (KursorOscyloskopu.aktywny) {
            const double x = w.Calc3DPos(KursorOscyloskopu.x, w.LeftAxis().Minimum(), 0).x;
            canvas.SetPen(chart::clBlack);
            canvas.Line(x, plot.top, x, plot.Bottom());
        }
        // The zoom's box over everything, the cursor under the mouse included.
        if (RamkaZoomu()) {
            QPainter& p = canvas.Painter();
            p.setRenderHint(QPainter::Antialiasing, false);
            canvas.SetPen(kKolorRamkiZoomu);
            canvas.SetBrush(kKolorRamkiZoomu, chart::TBrushStyle::Clear);
            canvas.Rectangle(start_.x(), start_.y(), koniec_.x(), koniec_.y());
        }
    };

    gui_->OnPierwszePodlaczenie = [this] {
        ButtonZmniejsz->setEnabled(false);
        ButtonZwieksz->setEnabled(false);
        KursorOscyloskopu.aktywny = false;
        ButtonLupka->setVisible(false);
        ButtonSearchWTyl->setVisible(false);
        ButtonSearchWPrzod->setVisible(false);
    };
    gui_->OnWidok = [this] { PokazWidok(); };
    gui_->OnAutoOdswiezanie = [this](bool wlaczone) {
        ChartOscyloskop->SetAutoRepaint(wlaczone);
        // The hub holds the repaint back around a batch of points only (a new sample, a
        // recording's channels); its view (axes, title, cursor) is shown by PokazWidok.
        if (wlaczone) ChartOscyloskop->RepaintSeries();
    };
    gui_->OnZajety = [this](bool zajety) {
        if (zajety) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (QWidget* okno = window()) okno->repaint();
        } else if (QApplication::overrideCursor()) {
            QApplication::restoreOverrideCursor();
        }
    };
    ButtonPlay->OnClick = [this] { gui_->Start(); };
    ButtonStop->OnClick = [this] { gui_->Stop(); };
    ButtonRec->OnClick = [this] { ZapiszPlik(); };
    ButtonEject->OnClick = [this] { OtworzPlikZDialogu(); };
    ButtonZmniejsz->OnClick = [this] { gui_->ZmniejszOkno(); };
    ButtonZwieksz->OnClick = [this] { gui_->ZwiekszOkno(); };
    QObject::connect(ButtonZmniejsz, &QPushButton::pressed, this, [this] { gui_->PrzyciskZmniejsz(true); });
    QObject::connect(ButtonZmniejsz, &QPushButton::released, this, [this] { gui_->PrzyciskZmniejsz(false); });
    QObject::connect(ButtonZwieksz, &QPushButton::pressed, this, [this] { gui_->PrzyciskZwieksz(true); });
    QObject::connect(ButtonZwieksz, &QPushButton::released, this, [this] { gui_->PrzyciskZwieksz(false); });
    ScrollBar->setPageStep(TGuiOscyloskop::kDuzyKrok);
    ScrollBar->setSingleStep(TGuiOscyloskop::kMalyKrok);
    QObject::connect(ScrollBar, &QScrollBar::valueChanged, this, [this](int v) {
        if (!pokazuje_) gui_->UstawPozycje(v);
    });
    ChartOscyloskop->installEventFilter(this);

    szukanie_ = std::make_unique<TFormOscyloskopSearch>(*gui_, this);
    gui_->OnNowaRejestracja = [this](std::shared_ptr<TAVirtualZorv> model) {
        szukanie_->SetVirtualZorv(std::move(model));
        szukanie_->WyczyscWyniki();
    };
    gui_->OnZamknijSzukanie = [this] { szukanie_->close(); };
    ButtonLupka->OnClick = [this] {
        szukanie_->show();
        szukanie_->raise();
    };
    ButtonSearchWTyl->OnClick = [this] { szukanie_->PoprzedniWynik(); };
    ButtonSearchWPrzod->OnClick = [this] { szukanie_->NastepnyWynik(); };

    ZapytajOPlikDoOtwarcia = [this] {
        const std::string filtr = RegulyOknaGlownego::FiltrDialogu(_LANG("1550"));
        QFileDialog dialog(this, QString(), QString::fromStdString(katalog_), QString::fromStdString(filtr));
        PrzygotujDialogPlikow(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setDefaultSuffix("osc");
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
        return dialog.selectedFiles().front().toStdString();
    };
    ZapytajOPlik = [this] {
        const std::string filtr = RegulyOknaGlownego::FiltrDialogu(_LANG("1550"));
        QFileDialog dialog(this, QString(), QString::fromStdString(katalog_), QString::fromStdString(filtr));
        PrzygotujDialogPlikow(dialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix("osc");
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::string();
        return dialog.selectedFiles().front().toStdString();
    };
}

TFrameOscyloskop::~TFrameOscyloskop() {
    // The program's hub outlives the frame: it must not keep the chart's series.
    for (const TKanalOscyloskopu& k : KanalyOscyloskopu()) gui_->UstawSerie(k.id, nullptr);
    gui_->UstawSerieZaznaczen(nullptr);
    gui_->OnPierwszePodlaczenie = nullptr;
    gui_->OnWidok = nullptr;
    gui_->OnZajety = nullptr;
    gui_->OnNowaRejestracja = nullptr;
    gui_->OnZamknijSzukanie = nullptr;
    gui_->OnAutoOdswiezanie = nullptr;
    gui_->ZwolnijModele();
    if (wlasnyHub_ && GuiOscyloskop() == gui_) GuiOscyloskop().reset();
}

void TFrameOscyloskop::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    QOVirtualZorvSource1.SetVirtualZorv(model.get());
    QOVirtualZorvSource1.Initialize();
    gui_->SetVirtualZorv(model);
    // The attach names the channels anew, in the language of the moment: the search lists them.
    szukanie_->SetVirtualZorv(gui_->PobierzModelOdtwarzania());
    TlumaczPodpowiedzi();
    ChartOscyloskop->setToolTip(QString::fromStdString(_LANG("1500")));
}

void TFrameOscyloskop::Process() {
    QOVirtualZorvSource1.Process();
    gui_->Process();
    if (szukanie_->isVisible()) szukanie_->Process();
}

void TFrameOscyloskop::PokazWidok() {
    const TWidokOscyloskopu& w = gui_->Widok();
    chart::TChart& wykres = ChartOscyloskop->Chart();
    wykres.EditLook().titleRoom = w.tytulWidoczny && !w.tytul.empty() ? kMiejsceTytulu : 0;
    wykres.BottomAxis().SetMinMax(w.dolMin, w.dolMax);
    wykres.LeftAxis().SetMinMax(w.lewaMin, w.lewaMax);
    pokazuje_ = true;
    ScrollBar->setRange(0, w.pozycjaMax);
    ScrollBar->setValue(w.pozycja);
    pokazuje_ = false;
    ScrollBar->setVisible(w.przewijanieWidoczne);
    KursorOscyloskopu.aktywny = w.kursorAktywny;
    KursorOscyloskopu.x = w.kursorX;
    ButtonZmniejsz->setEnabled(w.oknoWlaczone);
    ButtonZwieksz->setEnabled(w.oknoWlaczone);
    for (TQOZorvBitBtn* b : {ButtonPlay, ButtonStop, ButtonRec, ButtonEject, ButtonZmniejsz, ButtonZwieksz})
        b->setVisible(w.przyciskiWidoczne);
    for (TQOZorvBitBtn* b : {ButtonLupka, ButtonSearchWTyl, ButtonSearchWPrzod}) b->setVisible(w.szukanieWidoczne);
    ChartOscyloskop->setCursor(w.kursorMyszy == TWidokOscyloskopu::EKursorMyszy::ZmianaRozmiaru ? Qt::SizeHorCursor
                                                                                                 : Qt::ArrowCursor);
    ChartOscyloskop->update();
}

// The layout gives the axes the pixels they span on the chart (the bottom axis from the plot's
// left to its right, the left axis from its bottom up to its top), not from the plot's corner.
double TFrameOscyloskop::WartoscX(int piksel) const {
    return ChartOscyloskop->Chart().BottomAxis().CalcPosPoint(piksel);
}

double TFrameOscyloskop::WartoscY(int piksel) const { return ChartOscyloskop->Chart().LeftAxis().CalcPosPoint(piksel); }

bool TFrameOscyloskop::RamkaZoomu() const {
    return ciagnie_ && przycisk_ == Qt::LeftButton && (koniec_ - start_).manhattanLength() > kProgPrzeciagniecia &&
           koniec_.x() > start_.x() && koniec_.y() > start_.y();
}

void TFrameOscyloskop::Zoom(double dolMin, double dolMax, double lewaMin, double lewaMax) {
    chart::TChart& w = ChartOscyloskop->Chart();
    const double od[] = {w.BottomAxis().Minimum(), w.BottomAxis().Maximum(), w.LeftAxis().Minimum(),
                         w.LeftAxis().Maximum()};
    const double cel[] = {dolMin, dolMax, lewaMin, lewaMax};
    const auto krok = [&](int i, int k) { return od[i] + (cel[i] - od[i]) * k / kKrokiZoomu; };
    // Each step is painted at once: no event comes between them to change the view meanwhile.
    for (int k = 1; k < kKrokiZoomu; ++k) {
        w.BottomAxis().SetMinMax(krok(0, k), krok(1, k));
        w.LeftAxis().SetMinMax(krok(2, k), krok(3, k));
        ChartOscyloskop->repaint();
    }
    // The last step is the box itself, as the hub takes it.
    gui_->ZoomWykresu(dolMin, dolMax, lewaMin, lewaMax);
}

bool TFrameOscyloskop::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
    if (obiekt != ChartOscyloskop) return QWidget::eventFilter(obiekt, zdarzenie);
    const chart::TChart& wykres = ChartOscyloskop->Chart();
    switch (zdarzenie->type()) {
    case QEvent::Resize:
        // The scroll bar coming or going changes the chart's height, not the frame's.
        UlozPrzyciski();
        break;
    case QEvent::Wheel:
        // The wheel neither zooms nor scrolls the chart.
        zdarzenie->accept();
        return true;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(zdarzenie);
        ciagnie_ = true;
        przycisk_ = m->button();
        start_ = koniec_ = m->position().toPoint();
        startMin_ = wykres.BottomAxis().Minimum();
        startMax_ = wykres.BottomAxis().Maximum();
        gui_->MyszWcisnieta();
        break;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(zdarzenie);
        const QPoint p = m->position().toPoint();
        const auto& plot = wykres.PlotRect();
        if (ciagnie_ && przycisk_ == Qt::RightButton && plot.width > 0) {
            // Panning: the axis follows the mouse.
            const double d = (p.x() - start_.x()) * (startMax_ - startMin_) / plot.width;
            gui_->PrzesuniecieWykresu(startMin_ - d, startMax_ - d);
        }
        if (ciagnie_ && przycisk_ == Qt::LeftButton) {
            // The zoom's box follows the mouse.
            koniec_ = p;
            ChartOscyloskop->update();
        }
        const int prawaStrefa = (100 - kPrawyMarginesProcent) * ChartOscyloskop->width() / 100;
        gui_->RuchMyszy(p.x(), WartoscX(p.x()), plot.left, prawaStrefa);
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(zdarzenie);
        const QPoint p = m->position().toPoint();
        gui_->MyszZwolniona();
        const bool lewy = ciagnie_ && przycisk_ == Qt::LeftButton;
        const bool przeciagniety = (p - start_).manhattanLength() > kProgPrzeciagniecia;
        ciagnie_ = false;
        if (lewy && przeciagniety) {
            // A box drawn to the lower right zooms into it; dragged back up-left, the zoom is undone.
            ChartOscyloskop->update();
            if (p.x() > start_.x() && p.y() > start_.y())
                Zoom(WartoscX(start_.x()), WartoscX(p.x()), WartoscY(p.y()), WartoscY(start_.y()));
            else
                gui_->CofnijZoom();
        } else if (lewy) {
            gui_->PrzelaczPrzyciski();
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(obiekt, zdarzenie);
}

void TFrameOscyloskop::OtworzPlikZDialogu() {
    if (!ZapytajOPlikDoOtwarcia) return;
    const std::string nazwa = ZapytajOPlikDoOtwarcia();
    if (nazwa.empty()) return;
    katalog_ = QFileInfo(QString::fromStdString(nazwa)).absolutePath().toStdString();
    gui_->OtworzPlik(nazwa);
}

void TFrameOscyloskop::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    UlozPrzyciski();
}

void TFrameOscyloskop::UlozPrzyciski() {
    chart::TChart& w = ChartOscyloskop->Chart();
    w.Layout({0, 0, ChartOscyloskop->width(), ChartOscyloskop->height()});
    const chart::TRect& plot = w.PlotRect();
    const int gora = std::max(0, plot.Bottom() - kOdOsiDolnej - kWysokoscPrzycisku);
    for (const TPrzycisk& p : kPrzyciski)
        (this->*(p.pole))->move(plot.left + kOdOsiLewej + p.lewa - kPierwszyPrzycisk, gora);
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
    const bool kopia = gui_->CzyPlikRejestratora();
    if ((gui_->CzyPlikOtwarty() && !kopia) || !ZapytajOPlik) return;
    const std::string nazwa = ZapytajOPlik();
    if (nazwa.empty()) return;
    katalog_ = QFileInfo(QString::fromStdString(nazwa)).absolutePath().toStdString();
    // An open recorder file is copied whole; otherwise the live recording is saved.
    if (kopia)
        gui_->ZapiszKopie(nazwa);
    else
        gui_->ZapiszPlik(nazwa);
    ChartOscyloskop->update();
}
