/*
 * Builds the control-unit panel and the car state panel. TFrameCentralka lays out five level LEDs,
 * the fuel LED and the B/G button on a black frame, then passes them to TGuiCentralka. A left
 * release on a level LED calls PokazUstawieniaLED, and a left press on the button shape or its
 * label calls logika_.Przelacz. Each Process runs the source first, then logika_.Process; only
 * when that reports a change are the fuel LED's colour and the LEDs' switch values taken from
 * logika_. TFrameStanSamochoduPanel turns two scalar parameters into a translated text and a
 * background colour, recomputed only when one of them changed.
 */
#include "views/qt/FrameCentralka.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvImage.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "views/qt/FormUstawienieLED.h"

namespace {

// kParPoziom is the parameter all five LEDs compare against. The other two feed the state panel.
constexpr int kParPoziom = 1100;
constexpr int kParZaplon = 1300;
constexpr int kParZawor = 1310;
constexpr int kBokDiody = 12;

// The circle is inset by half a pixel, so its one-pixel pen stays inside the 12-pixel pixmap.
QPixmap Dioda(const QColor& kolor) {
    QPixmap p(kBokDiody, kBokDiody);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(0x90, 0x90, 0x90));
    g.setBrush(kolor);
    g.drawEllipse(QRectF(0.5, 0.5, kBokDiody - 1, kBokDiody - 1));
    return p;
}

// A left click on a watched widget; a press on the "B/G" button.
class TFiltrKlikow : public QObject {
public:
    TFiltrKlikow(QEvent::Type typ, std::function<void()> akcja, QObject* parent)
        : QObject(parent), typ_(typ), akcja_(std::move(akcja)) {}

protected:
    // Always returns false, so the watched widget still gets its event. The cast holds because
    // only mouse button event types are passed as typ_.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == typ_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && akcja_) akcja_();
        return false;
    }

private:
    QEvent::Type typ_;
    std::function<void()> akcja_;
};

}  // namespace

TGuiCentralka::TGuiCentralka() {
    logika_.OnZmianaKoloru = [this] { PokazKolor(); };
}

// Drops the callback that captures this before the members go.
TGuiCentralka::~TGuiCentralka() { logika_.OnZmianaKoloru = nullptr; }

void TGuiCentralka::PodlaczKontrolki(const std::array<TQOZorvImage*, 5>& diody, TDiodaLED* diodaPaliwa,
                                     TDiodaLED* przycisk, TQOZorvLabel* nadruk) {
    diody_ = diody;
    diodaPaliwa_ = diodaPaliwa;
    przycisk_ = przycisk;
    nadruk_ = nadruk;
}

void TGuiCentralka::Init(std::shared_ptr<TAVirtualZorv> model) {
    // The filters are installed only on the first Init; later calls only rebind the logic and
    // reset the tooltip. Each filter is parented to its widget and dies with it.
    if (!zainicjowany_) {
        zainicjowany_ = true;
        for (TQOZorvImage* d : diody_)
            if (d)
                d->installEventFilter(new TFiltrKlikow(
                    QEvent::MouseButtonRelease, [this] { if (PokazUstawieniaLED) PokazUstawieniaLED(); }, d));
        for (QWidget* w : {static_cast<QWidget*>(przycisk_), static_cast<QWidget*>(nadruk_)})
            if (w) w->installEventFilter(new TFiltrKlikow(QEvent::MouseButtonPress, [this] { logika_.Przelacz(); }, w));
    }
    logika_.Init(std::move(model));
    if (przycisk_) UstawPodpowiedz(przycisk_, _LANG("1600_H"));
}

void TGuiCentralka::Process() {
    // Reads Progi()[0] to Progi()[4], one for each LED, replacing the thresholds set in the
    // constructor.
    if (!logika_.Process()) return;
    PokazKolor();
    for (std::size_t i = 0; i < diody_.size(); ++i)
        if (diody_[i]) diody_[i]->SetSwitchValue(logika_.Progi()[i]);
}

void TGuiCentralka::PokazKolor() {
    if (diodaPaliwa_) diodaPaliwa_->UstawKolor(KolorQt(logika_.KolorDiodyPaliwa()));
}

TFrameCentralka::TFrameCentralka(QWidget* parent) : QWidget(parent), gui_(std::make_unique<TGuiCentralka>()) {
    setObjectName("FrameCentralka");
    zrodlo_ = new TQOVirtualZorvSource(this);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(4, 4, 4, 4);
    uklad->addStretch(1);
    PanelCentralki = new QFrame(this);
    PanelCentralki->setObjectName("PanelCentralki");
    PanelCentralki->setFixedSize(94, 80);
    PanelCentralki->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelCentralki->setAutoFillBackground(true);
    QPalette tlo = PanelCentralki->palette();
    tlo.setColor(QPalette::Window, Qt::black);
    tlo.setColor(QPalette::WindowText, Qt::white);
    PanelCentralki->setPalette(tlo);
    uklad->addWidget(PanelCentralki, 0, Qt::AlignLeft | Qt::AlignBottom);

    // These thresholds hold only until logika_ first reports a change. Example: LED 3 switches at
    // 2.5, and LED 0, the reserve, at 0.5, red below it.
    const QPixmap zgaszona = Dioda(QColor(0x30, 0x30, 0x30));
    const double progi[5] = {0.5, 0.5, 1.5, 2.5, 3.5};
    for (int i = 0; i < 5; ++i) {
        auto* d = new TQOZorvImage(PanelCentralki);
        d->setObjectName(i == 0 ? QString("LED0Rezerwa") : QString("LED%1").arg(i));
        d->SetVirtualZorvSource(zrodlo_);
        d->SetLang(&LangTranslator);
        d->SetParameterNumber(kParPoziom);
        // The reserve LED is lit below its threshold, the level LEDs from theirs up.
        d->SetAbovePicture(i == 0 ? zgaszona : Dioda(QColor(0, 0xC0, 0)));
        d->SetBelowPicture(i == 0 ? Dioda(Qt::red) : zgaszona);
        d->SetSwitchValue(progi[i]);
        d->setCursor(Qt::PointingHandCursor);
        // x = 6 + i * 17 puts the LEDs at 6, 23, 40, 57 and 74; the last ends at 86, inside the
        // 94-pixel panel.
        d->setGeometry(6 + i * 17, 8, kBokDiody, kBokDiody);
        LED[static_cast<std::size_t>(i)] = d;
    }
    LedRodzajPaliwa = new TDiodaLED(PanelCentralki);
    LedRodzajPaliwa->setObjectName("LedRodzajPaliwa");
    LedRodzajPaliwa->setFixedSize(14, 14);
    LedRodzajPaliwa->move(14, 45);
    LedRodzajPaliwa->UstawObrys(Qt::white);
    LedRodzajPaliwa->UstawKolor(QColor(0, 0x80, 0));
    PrzyciskShape = new TDiodaLED(PanelCentralki);
    PrzyciskShape->setObjectName("PrzyciskShape");
    PrzyciskShape->setFixedSize(32, 33);
    PrzyciskShape->move(48, 36);
    PrzyciskShape->UstawObrys(Qt::white);
    PrzyciskShape->UstawKolor(Qt::black);
    PrzyciskShape->setCursor(Qt::PointingHandCursor);
    PrzyciskNadrukLabel = new TQOZorvLabel(PanelCentralki);
    PrzyciskNadrukLabel->setObjectName("PrzyciskNadrukLabel");
    PrzyciskNadrukLabel->SetVirtualZorvSource(zrodlo_);
    PrzyciskNadrukLabel->SetLang(&LangTranslator);
    PrzyciskNadrukLabel->setText("B/G");
    PrzyciskNadrukLabel->SetCaptionTranslate("1600");
    PrzyciskNadrukLabel->SetHintTranslate("1600_H");
    PrzyciskNadrukLabel->ShowHint = true;
    PrzyciskNadrukLabel->ParentShowHint = false;
    PrzyciskNadrukLabel->setAlignment(Qt::AlignCenter);
    // Lies inside the 32 by 33 shape placed at (48, 36), so a press lands on the label or the
    // shape; both have the same filter.
    PrzyciskNadrukLabel->setGeometry(50, 44, 28, 16);
    PrzyciskNadrukLabel->setCursor(Qt::PointingHandCursor);
    // Shares the panel's palette: white text on black.
    PrzyciskNadrukLabel->setPalette(tlo);

    gui_->PodlaczKontrolki(LED, LedRodzajPaliwa, PrzyciskShape, PrzyciskNadrukLabel);
}

TFrameCentralka::~TFrameCentralka() = default;

void TFrameCentralka::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = model;
    zrodlo_->SetVirtualZorv(model_.get());
    zrodlo_->Initialize();
    gui_->Init(std::move(model));
}

void TFrameCentralka::Process() {
    zrodlo_->Process();
    gui_->Process();
}

TFrameStanSamochoduPanel::TFrameStanSamochoduPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("FrameStanSamochoduPanel");
    zrodlo_ = new TQOVirtualZorvSource(this);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QLabel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setTextFormat(Qt::PlainText);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setAutoFillBackground(true);
    uklad->addWidget(Panel1);
}

TFrameStanSamochoduPanel::~TFrameStanSamochoduPanel() = default;

void TFrameStanSamochoduPanel::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    zrodlo_->SetVirtualZorv(model_.get());
    // The old parameters and the change memory are dropped, so the first Process after a model
    // change compares against nothing stale. With no model both pointers stay null.
    zaplon_ = zawor_ = nullptr;
    pytania_.Zapomnij();
    if (model_) {
        model_->GetScalarParam(kParZaplon, &zaplon_);
        model_->GetScalarParam(kParZawor, &zawor_);
    }
    zrodlo_->Initialize();
    // Called at once, so the panel reflects the new model without waiting for the next tick.
    Process();
}

void TFrameStanSamochoduPanel::Process() {
    zrodlo_->Process();
    if (pytania_.Cicho()) return;
    pytania_.Poczatek();
    const bool zmiana = pytania_.Zmieniony(zaplon_) || pytania_.Zmieniony(zawor_);
    pytania_.Koniec();
    if (!zmiana) return;
    // A missing parameter reads as 0.0. When StanSamochodu gives no state, the panel keeps its
    // last text and colour.
    const auto stan = StanSamochodu(zaplon_ ? zaplon_->GetValueAt(0) : 0.0, zawor_ ? zawor_->GetValueAt(0) : 0.0);
    if (!stan) return;
    Panel1->setText(JakoTekst(_LANG(stan->klucz)));
    QPalette p = Panel1->palette();
    p.setColor(QPalette::Window, KolorQt(stan->kolor));
    p.setColor(QPalette::WindowText, Qt::white);
    Panel1->setPalette(p);
}
