/*
 * Builds the indicators column as a fixed-width panel of translated group boxes, most rows being a
 * caption label, a value label bound to a parameter number and a check box, all fed by one zorv
 * source owned by the frame. The constructor hands the row labels and boxes to the indicators
 * logic object and the injector row to the switches logic object; both share the hub.
 * SetVirtualZorv adds hub handlers for file open and close that only set flags, and the next
 * Process call acts on them by attaching the source and both logic objects to the playback or the
 * application model. Process then refreshes the source and both logic objects in that order.
 */
#include "views/qt/FrameWskazniki.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvImageSwitch.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/AVirtualZorv.h"
#include "views/qt/GuiPrzelacznikiWtryskiwaczy.h"
#include "views/qt/GuiWskazniki.h"
#include "views/qt/NiceGauge.h"

namespace {

// Width of the column in pixels; the outer layout's stretch after the column takes any extra
// width, so the column stays at the left.
constexpr int kSzerokoscKolumny = 190;
// Parameter number given to the injector-activity group box itself, apart from the per-injector
// numbers.
constexpr int kParCylindry = 102;
// Injector k uses this number plus k minus 1, so the eight injectors take 1061 to 1068.
constexpr int kParAktywnoscWtr1 = 1061;

// A switch picture: a filled dot in the fuel's colour.
QPixmap Kropka(const QColor& kolor) {
    // The 12-pixel circle drawn at offset 1 leaves a one-pixel margin on each side of the 14 by 14
    // picture for its outline; the transparent fill keeps the corners clear.
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(kolor);
    painter.drawEllipse(1, 1, 12, 12);
    return p;
}

}  // namespace

TFrameWskazniki::TFrameWskazniki(QWidget* parent, std::shared_ptr<TAGuiOscyloskop> hub, TModelAplikacji modelAplikacji)
    : QWidget(parent),
      hub_(std::move(hub)),
      modelAplikacji_(std::move(modelAplikacji)),
      gui_(std::make_shared<TGuiWskazniki>(hub_)),
      przelaczniki_(std::make_shared<TGuiPrzelacznikiWtryskiwaczy>(hub_)) {
    // Parented to the frame, so Qt deletes it with the frame; the groups, labels, values, check
    // boxes and switches built below bind to it, but the gauge does not.
    zrodlo_ = new TQOVirtualZorvSource(this);
    // The frame joins the parent's layout only if the parent has one; otherwise the caller must
    // place it.
    if (parent && parent->layout()) parent->layout()->addWidget(this);
    auto* glowny = new QHBoxLayout(this);
    glowny->setContentsMargins(0, 0, 0, 0);
    PanelMain = new QWidget(this);
    PanelMain->setFixedWidth(kSzerokoscKolumny);
    glowny->addWidget(PanelMain);
    glowny->addStretch();
    auto* kolumna = new QVBoxLayout(PanelMain);
    kolumna->setContentsMargins(2, 2, 2, 2);
    kolumna->setSpacing(2);

    TGuiWskazniki& g = *gui_;
    // Wiersz returns the row's value label and writes its caption label and check box into the
    // logic object's fields, so only the returned value labels the frame keeps are stored here.
    GroupBoxCisnienie = Grupa("601");
    LabelValueCisnienieGazu = Wiersz(GroupBoxCisnienie, "602", "602_H", 1050, "0.00;-0.00;0.00", "602_H2",
                                     &g.LabelCisnienieGazu, &g.CheckBoxCisnienieGazu);
    Wiersz(GroupBoxCisnienie, "603", "603_H", 1051, "0.00;-0.00;0.00", "603_H2", &g.LabelCisnienieMAP,
           &g.CheckBoxCisnienieMAP);

    // An empty, margin-free panel that reserves the slot between the pressure and temperature
    // groups, since groups appear in creation order.
    PanelCzasWtr = new QWidget(PanelMain);
    auto* czasy = new QVBoxLayout(PanelCzasWtr);
    czasy->setContentsMargins(0, 0, 0, 0);
    kolumna->addWidget(PanelCzasWtr);

    GroupBoxTemperatura = Grupa("625");
    Wiersz(GroupBoxTemperatura, "626", "626_H", 1111, "0;-0;0", "612_H2", &g.LabelTemperaturaGaz,
           &g.CheckBoxTemperaturaGaz);
    Wiersz(GroupBoxTemperatura, "627", "627_H", 1110, "0;-0;0", "612_H2", &g.LabelTemperaturaReduktora,
           &g.CheckBoxTemperaturaReduktora);

    GroupBoxNapiecie = Grupa("630");
    Wiersz(GroupBoxNapiecie, "631", "631_H", 1040, "0.00;-0.00;0.00", "612_H2", &g.LabelNapiecieLambda1,
           &g.CheckBoxNapiecieLambda1);
    // This row has an empty caption key, and unlike the other rows its value label goes to the
    // logic object.
    g.LabelValueNapiecieLambda2 = Wiersz(GroupBoxNapiecie, "", "632_H", 1041, "0.00;-0.00;0.00", "612_H2",
                                         &g.LabelNapiecieLambda2, &g.CheckBoxNapiecieLambda2);
    Wiersz(GroupBoxNapiecie, "633", "633_H", 1080, "0.00;-0.00;0.00", "612_H2", &g.LabelNapiecieZasilanie,
           &g.CheckBoxNapiecieZasilanie);

    GroupBoxRPM = Grupa("640");
    g.GroupBoxRPM = GroupBoxRPM;
    LabelValueRPM = Wiersz(GroupBoxRPM, "641", "641_H", 1030, "0;-0;0", "612_H2", &g.LabelRPM, &g.CheckBoxRPM);

    GroupBoxAktyWtr = Grupa("650");
    GroupBoxAktyWtr->SetParameterNumber(kParCylindry);
    auto* rzad = new QGridLayout;
    rzad->setContentsMargins(2, 2, 2, 2);
    rzad->setSpacing(1);
    // The injector row is a nested grid spanning the group grid's three columns, so its eight
    // cells sit on one line across the whole group.
    static_cast<QGridLayout*>(GroupBoxAktyWtr->layout())->addLayout(rzad, 0, 0, 1, 3);
    // Only the switches' second-value picture is set here; the heated and emptying pairs further
    // down are given to the switches logic object.
    const QPixmap benzyna = Kropka(QColor(160, 160, 160));
    // Injector k sits in column k minus 1 and its panel and switch share one parameter, e.g. k
    // equal to 3 gives column 2, parameter 1063 and array index 2.
    for (int k = 1; k <= 8; ++k) {
        auto* panel = new TQOZorvPanel(GroupBoxAktyWtr);
        panel->SetVirtualZorvSource(zrodlo_);
        panel->SetLang(&LangTranslator);
        panel->SetParameterNumber(kParAktywnoscWtr1 + k - 1);
        auto* v = new QVBoxLayout(panel);
        v->setContentsMargins(1, 1, 1, 1);
        v->setSpacing(0);
        auto* numer = new QLabel(QString::number(k), panel);
        numer->setAlignment(Qt::AlignCenter);
        v->addWidget(numer);
        auto* przelacznik = new TQOZorvImageSwitch(panel);
        przelacznik->SetVirtualZorvSource(zrodlo_);
        przelacznik->SetLang(&LangTranslator);
        przelacznik->setCursor(Qt::PointingHandCursor);
        // The switch's two values are 1 and 0, with value 2's picture the grey dot.
        przelacznik->SetValue1(1);
        przelacznik->SetValue2(0);
        przelacznik->SetValue2Picture(benzyna);
        przelacznik->SetHintTranslate("650_H");
        przelacznik->SetParameterNumber(kParAktywnoscWtr1 + k - 1);
        przelacznik->setAlignment(Qt::AlignCenter);
        v->addWidget(przelacznik);
        rzad->addWidget(panel, 0, k - 1);
        QOZorvPanelWtr[static_cast<size_t>(k - 1)] = panel;
        QOZorvImageSwitchWtr[static_cast<size_t>(k - 1)] = przelacznik;
    }

    // The load group waits at the end until a model with an engine-load value places it.
    GaugeOwner = Grupa("660");
    GaugeObciazenia = new TNiceGauge(GaugeOwner);
    GaugeObciazenia->setFixedHeight(16);
    // The gauge spans grid columns 0 and 1 so its check box takes column 2, the same column as the
    // other rows' boxes.
    static_cast<QGridLayout*>(GaugeOwner->layout())->addWidget(GaugeObciazenia, 0, 0, 1, 2);
    g.CheckBoxObciazenie = new TQOZorvCheckBox(GaugeOwner);
    g.CheckBoxObciazenie->SetVirtualZorvSource(zrodlo_);
    g.CheckBoxObciazenie->SetLang(&LangTranslator);
    g.CheckBoxObciazenie->SetHintTranslate("612_H2");
    g.CheckBoxObciazenie->setFocusPolicy(Qt::NoFocus);
    static_cast<QGridLayout*>(GaugeOwner->layout())->addWidget(g.CheckBoxObciazenie, 0, 2);
    GaugeOwner->hide();
    // The stretch goes after the hidden load group, so when shown the group sits right below the
    // injector row instead of below empty space.
    kolumna->addStretch();
    g.PodlaczWskaznikObciazenia(GaugeObciazenia, GaugeOwner);

    TGuiPrzelacznikiWtryskiwaczy& p = *przelaczniki_;
    p.GroupBoxAktyWtr = GroupBoxAktyWtr;
    // The arrays of pointers are copied whole, so the logic object holds the same eight panels and
    // switches filled in the loop.
    p.Panele = QOZorvPanelWtr;
    p.Przelaczniki = QOZorvImageSwitchWtr;
    p.WzorPodgrzewany = {Kropka(QColor(0, 170, 0)), Kropka(QColor(230, 40, 40))};
    p.WzorOproznianie = {Kropka(QColor(0, 170, 0)), Kropka(QColor(40, 80, 230))};
}

// Removes every handler SetVirtualZorv and Process may have added, so the hub holds no handler of
// a destroyed frame.
TFrameWskazniki::~TFrameWskazniki() {
    if (hub_) {
        hub_->OnOtwarciePliku.Remove(this, &TFrameWskazniki::OnOtwarciePliku);
        hub_->OnZamknieciePliku.Remove(this, &TFrameWskazniki::OnZamknieciePliku);
        hub_->OnZmianaKursora.Remove(this, &TFrameWskazniki::Process);
    }
}

// Each group is appended to the column's layout, so groups appear in the order they are created;
// column 1 is stretched so the value column takes the group's spare width.
TQOZorvGroupBox* TFrameWskazniki::Grupa(const char* podpis) {
    auto* grupa = new TQOZorvGroupBox(PanelMain);
    grupa->SetVirtualZorvSource(zrodlo_);
    grupa->SetLang(&LangTranslator);
    grupa->SetCaptionTranslate(podpis);
    auto* siatka = new QGridLayout(grupa);
    siatka->setContentsMargins(4, 2, 2, 2);
    siatka->setVerticalSpacing(0);
    siatka->setColumnStretch(1, 1);
    static_cast<QBoxLayout*>(PanelMain->layout())->addWidget(grupa);
    return grupa;
}

TQOZorvLabelValue* TFrameWskazniki::Wiersz(TQOZorvGroupBox* grupa, const char* podpis, const char* podpowiedz,
                                           int parametr, const char* format, const char* podpowiedzPola,
                                           TQOZorvLabel** etykieta, TQOZorvCheckBox** pole) {
    // Relies on the group having been made by Grupa, which gives every group a QGridLayout.
    auto* siatka = static_cast<QGridLayout*>(grupa->layout());
    // The new row goes below the grid's rows, so rows appear in call order.
    const int r = siatka->rowCount();
    auto* label = new TQOZorvLabel(grupa);
    label->SetVirtualZorvSource(zrodlo_);
    label->SetLang(&LangTranslator);
    // The hint shows on this label alone, whatever the parent's hint setting.
    label->ShowHint = true;
    label->ParentShowHint = false;
    label->SetCaptionTranslate(podpis);
    label->SetHintTranslate(podpowiedz);
    label->setCursor(Qt::PointingHandCursor);
    auto* wartosc = new TQOZorvLabelValue(grupa);
    wartosc->SetVirtualZorvSource(zrodlo_);
    wartosc->SetLang(&LangTranslator);
    wartosc->SetFloatFormat(format);
    wartosc->SetParameterNumber(parametr);
    wartosc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new TQOZorvCheckBox(grupa);
    box->SetVirtualZorvSource(zrodlo_);
    box->SetLang(&LangTranslator);
    box->SetHintTranslate(podpowiedzPola);
    box->setFocusPolicy(Qt::NoFocus);
    siatka->addWidget(label, r, 0);
    siatka->addWidget(wartosc, r, 1);
    siatka->addWidget(box, r, 2);
    *etykieta = label;
    *pole = box;
    return wartosc;
}

// The hub handlers are added on each call. While a recording is shown the argument is dropped,
// because on close Process attaches the application controller's model instead.
void TFrameWskazniki::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    if (hub_) {
        hub_->OnOtwarciePliku.Add(this, &TFrameWskazniki::OnOtwarciePliku);
        hub_->OnZamknieciePliku.Add(this, &TFrameWskazniki::OnZamknieciePliku);
    }
    if (!pokazujeOdtwarzanie_) Podlacz(std::move(model));
}

// The source holds only a raw pointer, so model_ keeps the model alive for as long as it stays
// attached. Initialize runs after the model is set, and the logic objects get the same model
// afterwards.
void TFrameWskazniki::Podlacz(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    zrodlo_->SetVirtualZorv(model_.get());
    zrodlo_->Initialize();
    gui_->Init(model_);
    przelaczniki_->SetVirtualZorv(model_);
}

void TFrameWskazniki::Process() {
    // Guards against reentry if a handler calls Process again; Koniec clears the flag on every
    // exit, including an exception.
    if (wProcess_) return;
    wProcess_ = true;
    struct Koniec {
        bool& flag;
        ~Koniec() { flag = false; }
    } koniec{wProcess_};

    // Close first: a file opened over an open one reports both, and ends on playback.
    if (zamkniecieOczekuje_) {
        zamkniecieOczekuje_ = false;
        pokazujeOdtwarzanie_ = false;
        // With no application model function the frame attaches a null model.
        Podlacz(modelAplikacji_ ? modelAplikacji_() : nullptr);
        if (hub_) hub_->OnZmianaKursora.Remove(this, &TFrameWskazniki::Process);
    }
    if (otwarcieOczekuje_) {
        otwarcieOczekuje_ = false;
        pokazujeOdtwarzanie_ = false;
        // The cursor handler is added only while a recording is shown, so each cursor move in the
        // playback refreshes the column; on close it is removed again.
        Podlacz(hub_ ? hub_->PobierzModelOdtwarzania() : nullptr);
        if (hub_) hub_->OnZmianaKursora.Add(this, &TFrameWskazniki::Process);
        // Set only after Podlacz, so the SetVirtualZorv calls made while the recording is shown
        // keep the playback model attached.
        pokazujeOdtwarzanie_ = true;
    }
    // The source refreshes its bound controls first, then the two logic objects run.
    zrodlo_->Process();
    gui_->Process();
    przelaczniki_->Process();
}
