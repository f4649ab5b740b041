/*
 * Ties the indicator labels, check boxes and load gauge to the oscilloscope hub's plots. On its
 * first call Init copies the hub's colours onto the labels, installs colour-picking clicks and
 * routes the boxes' clicks to UstawWykresy. On every call Init binds the model, adjusts the second
 * lambda label, and shows or places the gauge group. UstawWykresy sends each plot's visibility and
 * colour to the hub and reads the per-cylinder colours back onto the labels, with ustawianie_
 * blocking re-entry. Process follows parameter changes, and ZapiszUstawienia and WczytajUstawienia
 * keep colours and box states in one ini section; PodlaczCheckBoxyCzasuWtrysku must precede Init.
 */
#include "views/qt/GuiWskazniki.h"

#include <QColorDialog>
#include <QEvent>
#include <QLayout>
#include <QMouseEvent>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "generations/v2/ZrodloMarki.h"
#include "platform/IniFile.h"
#include "views/qt/NiceGauge.h"

namespace {

// Parameter ids looked up in Init.
constexpr int kParObciazenie = 719;
constexpr int kParEmulacjaLambdy = 900;
constexpr int kParZaworLPG = 1310;
// The controller model without a second lambda input.
constexpr unsigned char kModelBezLambdy2 = 5;
// Point size of the second lambda label while it shows the emulated text.
constexpr int kRozmiarCzcionkiEmulacji = 10;
constexpr const char* kSekcja = "Indicator";

// Red goes in the lowest byte: pure red gives 255, and pure blue gives 255 << 16 = 16711680.
TColor DoTColor(const QColor& c) {
    return static_cast<TColor>(c.red()) | static_cast<TColor>(c.green()) << 8 | static_cast<TColor>(c.blue()) << 16;
}

// A null widget reads as black.
QColor KolorEtykiety(const QWidget* w) { return w ? w->palette().color(QPalette::WindowText) : QColor(Qt::black); }

// The same colour is set in all three colour groups, so a disabled label still shows the chosen
// colour.
void UstawKolorEtykiety(QWidget* w, const QColor& c) {
    if (!w) return;
    QPalette p = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) p.setColor(group, QPalette::WindowText, c);
    w->setPalette(p);
}

// A null box counts as neither checked nor grayed.
bool Zaznaczony(const TQOZorvCheckBox* box) { return box && box->checkState() == Qt::Checked; }

bool Wyszarzony(const TQOZorvCheckBox* box) { return box && box->checkState() == Qt::PartiallyChecked; }

// Ini values: 0 unchecked, 1 checked, 2 grayed.
int DoIni(Qt::CheckState s) { return s == Qt::Checked ? 1 : s == Qt::PartiallyChecked ? 2 : 0; }
// Any value other than 1 or 2, for example 7, reads as unchecked.
Qt::CheckState ZIni(int v) { return v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked; }

// What one key of the section holds.
enum class Rodzaj { KolorEtykiety, KolorGauge, StanPola, StanBenz, StanGaz };
// Keys with the same rodzaj share the arrays built in ZapiszUstawienia and WczytajUstawienia,
// which indeks selects from.
struct KluczIni {
    const char* klucz;
    Rodzaj rodzaj;
    int indeks;  // label 0..9, box 0..8, cylinder 0..7
};
// One table drives both saving and loading, so each key always pairs with the same widget. For
// example, Label3Color has index 2, which is LabelBenz[0] in the label arrays.
constexpr KluczIni kKlucze[] = {
    {"Label1Color", Rodzaj::KolorEtykiety, 0},
    {"Label2Color", Rodzaj::KolorEtykiety, 1},
    {"Label3Color", Rodzaj::KolorEtykiety, 2},
    {"Label4Color", Rodzaj::KolorEtykiety, 3},
    {"Label5Color", Rodzaj::KolorEtykiety, 4},
    {"Label6Color", Rodzaj::KolorEtykiety, 5},
    {"Label7Color", Rodzaj::KolorEtykiety, 6},
    {"Label8Color", Rodzaj::KolorEtykiety, 7},
    {"Label9Color", Rodzaj::KolorEtykiety, 8},
    {"Label10Color", Rodzaj::KolorEtykiety, 9},
    {"GaugeLoadColor", Rodzaj::KolorGauge, 0},
    {"CheckBoxCisnienieGazuState", Rodzaj::StanPola, 0},
    {"CheckBoxCisnienieMAPState", Rodzaj::StanPola, 1},
    {"CheckBoxTemperaturaGazState", Rodzaj::StanPola, 2},
    {"CheckBoxTemperaturaReduktoraState", Rodzaj::StanPola, 3},
    {"CheckBoxNapiecieLambda1State", Rodzaj::StanPola, 4},
    {"CheckBoxNapiecieLambda2State", Rodzaj::StanPola, 5},
    {"CheckBoxNapiecieZasilanieState", Rodzaj::StanPola, 6},
    {"CheckBoxRPMState", Rodzaj::StanPola, 7},
    {"CheckBoxObciazenieState", Rodzaj::StanPola, 8},
    {"CheckBoxBenz1State", Rodzaj::StanBenz, 0},
    {"CheckBoxBenz2State", Rodzaj::StanBenz, 1},
    {"CheckBoxBenz3State", Rodzaj::StanBenz, 2},
    {"CheckBoxBenz4State", Rodzaj::StanBenz, 3},
    {"CheckBoxBenz5State", Rodzaj::StanBenz, 4},
    {"CheckBoxBenz6State", Rodzaj::StanBenz, 5},
    {"CheckBoxBenz7State", Rodzaj::StanBenz, 6},
    {"CheckBoxBenz8State", Rodzaj::StanBenz, 7},
    {"CheckBoxGaz1State", Rodzaj::StanGaz, 0},
    {"CheckBoxGaz2State", Rodzaj::StanGaz, 1},
    {"CheckBoxGaz3State", Rodzaj::StanGaz, 2},
    {"CheckBoxGaz4State", Rodzaj::StanGaz, 3},
    {"CheckBoxGaz5State", Rodzaj::StanGaz, 4},
    {"CheckBoxGaz6State", Rodzaj::StanGaz, 5},
    {"CheckBoxGaz7State", Rodzaj::StanGaz, 6},
    {"CheckBoxGaz8State", Rodzaj::StanGaz, 7},
};

// The state a box keeps: a disabled replacement box keeps its own behind the unchecked look.
Qt::CheckState StanDoZapisu(TQOZorvCheckBox* box) {
    // WA_ForceDisabled is set only when the box itself was disabled, not when it is disabled
    // through a parent.
    auto* zmieniony = dynamic_cast<TZmienionyCheckBox*>(box);
    if (zmieniony && zmieniony->testAttribute(Qt::WA_ForceDisabled)) return zmieniony->GetZapamietanyStan();
    return box->checkState();
}

}  // namespace

// Clicks on labels and the gauge, which have no click of their own.
class TGuiWskazniki::TKlikEtykiety : public QObject {
public:
    // A second call for the same object replaces its handler; null objects are ignored.
    void Dodaj(QObject* obiekt, std::function<void()> handler) {
        if (!obiekt) return;
        handlers_[obiekt] = std::move(handler);
        obiekt->installEventFilter(this);
        // Erasing on destruction keeps the map free of dead keys; the connection ends with this
        // filter.
        connect(obiekt, &QObject::destroyed, this, [this, obiekt] { handlers_.erase(obiekt); });
    }

protected:
    // Only a left-button release is handled, and it is then consumed; every other event passes on
    // unchanged.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const auto found = handlers_.find(watched);
            if (found != handlers_.end()) {
                const auto handler = found->second;  // the handler may change the map
                handler();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::map<QObject*, std::function<void()>> handlers_;
};

// The default picker opens QColorDialog; cancelling it gives an invalid colour, hence nullopt, and
// callers then leave the colour as it was.
TGuiWskazniki::TGuiWskazniki(std::shared_ptr<TAGuiOscyloskop> hub)
    : hub_(std::move(hub)), klik_(std::make_unique<TKlikEtykiety>()) {
    WybierzKolor = [](const QColor& current) -> std::optional<QColor> {
        const QColor c = QColorDialog::getColor(current);
        if (!c.isValid()) return std::nullopt;
        return c;
    };
}

TGuiWskazniki::~TGuiWskazniki() = default;

void TGuiWskazniki::PodlaczWskaznikObciazenia(TNiceGauge* gauge, TQOZorvGroupBox* owner) {
    gauge_ = gauge;
    gaugeOwner_ = owner;
    pytania_.Zapomnij();
}

void TGuiWskazniki::PodlaczCheckBoxyCzasuWtrysku(const std::array<TQOZorvCheckBox*, 8>& benz,
                                                 const std::array<TQOZorvCheckBox*, 8>& gaz) {
    // Entries 1 to 7 of both arrays must be TZmienionyCheckBox, and a null entry fails as well;
    // entry 0 is not checked, since it is the box whose grayed state enables or disables the
    // others.
    for (size_t i = 1; i < 8; ++i)
        if (!dynamic_cast<TZmienionyCheckBox*>(benz[i]) || !dynamic_cast<TZmienionyCheckBox*>(gaz[i]))
            throw std::logic_error("TGuiWskazniki::PodlaczCheckBoxyCzasuWtrysku");
    benz_ = benz;
    gaz_ = gaz;
    checkBoxyPrzekazane_ = true;
}

void TGuiWskazniki::PodlaczKlik(QWidget* widget, std::function<void()> handler) {
    // The cast is sound because the constructor creates klik_ as a TKlikEtykiety.
    static_cast<TKlikEtykiety*>(klik_.get())->Dodaj(widget, std::move(handler));
}

void TGuiWskazniki::Init(std::shared_ptr<TAVirtualZorv> model) {
    if (!zainicjowany_) {
        zainicjowany_ = true;
        if (!checkBoxyPrzekazane_) throw std::logic_error("TGuiWskazniki::Init");
        // The hub's colours are where the labels start: the first UstawWykresy gives them back.
        KoloryZOscyloskopu();
        // The gauge shares this handler; OnKlikKoloruWskaznika tells a label from the gauge.
        for (QWidget* w : std::initializer_list<QWidget*>{LabelCisnienieGazu, LabelCisnienieMAP, LabelTemperaturaGaz,
                                                          LabelTemperaturaReduktora, LabelNapiecieLambda1,
                                                          LabelNapiecieLambda2, LabelNapiecieZasilanie, LabelRPM,
                                                          gauge_})
            PodlaczKlik(w, [this, w] { OnKlikKoloruWskaznika(w); });
        PodlaczKlik(LabelBenzyna, [this] { OnKlikKoloruBenzyny(); });
        PodlaczKlik(LabelGaz, [this] { OnKlikKoloruGazu(); });
        for (size_t i = 0; i < 8; ++i) {
            // A click on any cylinder label edits the colour of the first label only; the hub's
            // per-cylinder colours then flow back through UstawKolorWykresow.
            PodlaczKlik(LabelBenz[i], [this] { OnKlikKoloruBenzyny(); });
            PodlaczKlik(LabelGazCyl[i], [this] { OnKlikKoloruGazu(); });
        }
        // Every box's click re-sends the whole plot set to the hub.
        for (TQOZorvCheckBox* box : benz_) box->Regula().OnClickVZ = [this] { UstawWykresy(); };
        for (TQOZorvCheckBox* box : gaz_) box->Regula().OnClickVZ = [this] { UstawWykresy(); };
        for (TQOZorvCheckBox* box : {CheckBoxCisnienieGazu, CheckBoxCisnienieMAP, CheckBoxTemperaturaGaz,
                                     CheckBoxTemperaturaReduktora, CheckBoxNapiecieLambda1, CheckBoxNapiecieLambda2,
                                     CheckBoxNapiecieZasilanie, CheckBoxRPM, CheckBoxObciazenie})
            if (box) box->Regula().OnClickVZ = [this] { UstawWykresy(); };
    }

    model_ = std::move(model);
    pytania_.Zapomnij();
    // All three start out null, so parameters missing from the model, or a null model, leave them
    // null.
    parObciazenie_ = parEmulacjaLambdy_ = parZaworLPG_ = nullptr;
    if (model_) {
        model_->GetScalarParam(kParObciazenie, &parObciazenie_);
        model_->GetScalarParam(kParEmulacjaLambdy, &parEmulacjaLambdy_);
        model_->GetScalarParam(kParZaworLPG, &parZaworLPG_);
    }

    if (LabelNapiecieLambda2) {
        QFont font = LabelNapiecieLambda2->font();
        // The emulated look's own size is not the label's: taken for it, a later model without
        // emulation would keep the emulated size.
        if (!lambda2Emulowana_ && font.pointSize() > rozmiarCzcionkiLambdy2_) rozmiarCzcionkiLambdy2_ = font.pointSize();
        lambda2Emulowana_ = parEmulacjaLambdy_ != nullptr;
        if (parEmulacjaLambdy_) {
            LabelNapiecieLambda2->setText(JakoTekst(_LANG("631") + "/E"));
            font.setPointSize(kRozmiarCzcionkiEmulacji);
        } else {
            auto* marka = dynamic_cast<ZrodloMarki*>(model_.get());
            // Only a ZrodloMarki whose model code is kModelBezLambdy2 disables the label; any
            // other model keeps it enabled.
            const bool wlaczona = !(marka && marka->PobierzKodModelu() == kModelBezLambdy2);
            LabelNapiecieLambda2->setEnabled(wlaczona);
            if (LabelValueNapiecieLambda2) LabelValueNapiecieLambda2->setEnabled(wlaczona);
            if (rozmiarCzcionkiLambdy2_ > 0) font.setPointSize(rozmiarCzcionkiLambdy2_);
            LabelNapiecieLambda2->setText(JakoTekst(_LANG("632")));
        }
        LabelNapiecieLambda2->setFont(font);
    }

    if (gaugeOwner_) {
        if (parObciazenie_) {
            // The gauge group is placed right after GroupBoxRPM, but only when both share a
            // parent.
            if (GroupBoxRPM && GroupBoxRPM->parentWidget() == gaugeOwner_->parentWidget()) {
                QWidget* kolumna = gaugeOwner_->parentWidget();
                if (auto* box = kolumna ? qobject_cast<QBoxLayout*>(kolumna->layout()) : nullptr) {
                    // Removed first, so indexOf(GroupBoxRPM) is taken after the removal and the
                    // insert lands directly after it.
                    box->removeWidget(gaugeOwner_);
                    box->insertWidget(box->indexOf(GroupBoxRPM) + 1, gaugeOwner_);
                } else {
                    // Without a box layout, the group is moved to just below GroupBoxRPM, keeping
                    // its x.
                    gaugeOwner_->move(gaugeOwner_->x(), GroupBoxRPM->y() + GroupBoxRPM->height());
                }
            }
            gaugeOwner_->show();
            if (gauge_) UstawPodpowiedz(gauge_, _LANG("661_H"));
        } else {
            gaugeOwner_->hide();
        }
    }

    // Sends the full plot set to the hub for the new model.
    UstawWykresy();
    if (gaugeOwner_) gaugeOwner_->update();
}

void TGuiWskazniki::Process() {
    // While pytania_ is quiet, nothing is read.
    if (pytania_.Cicho()) return;
    pytania_.Poczatek();
    if (parObciazenie_ && gauge_ && pytania_.Zmieniony(parObciazenie_))
        gauge_->SetProgress(static_cast<int>(std::trunc(parObciazenie_->GetValue())));
    if (parEmulacjaLambdy_ && (pytania_.Zmieniony(parEmulacjaLambdy_) || pytania_.Zmieniony(parZaworLPG_))) {
        // Enabled only when both parameters are exactly 1.0; a missing valve parameter disables
        // the label.
        const bool wlaczona = parEmulacjaLambdy_->GetValue() == 1.0 && parZaworLPG_ && parZaworLPG_->GetValue() == 1.0;
        if (LabelNapiecieLambda2) LabelNapiecieLambda2->setEnabled(wlaczona);
        if (LabelValueNapiecieLambda2) LabelValueNapiecieLambda2->setEnabled(wlaczona);
    }
    pytania_.Koniec();
}

void TGuiWskazniki::UstawWykresy() {
    // Enabling a replacement box gives its mark back, which runs its click, which lands here.
    if (ustawianie_) return;
    ustawianie_ = true;
    // The guard clears ustawianie_ on every way out, including the early return when there is no
    // hub.
    struct Koniec {
        bool& flag;
        ~Koniec() { flag = false; }
    } koniec{ustawianie_};

    for (auto* lista : {&benz_, &gaz_}) {
        // A grayed first box disables boxes 1 to 7 of that fuel, and any other state enables them.
        const bool wyszarzony = Wyszarzony((*lista)[0]);
        for (size_t i = 1; i < 8; ++i)
            if (auto* box = dynamic_cast<TZmienionyCheckBox*>((*lista)[i])) box->SetEnabled(!wyszarzony);
    }
    if (!hub_) return;

    hub_->UstawWykresCisnGazu(Zaznaczony(CheckBoxCisnienieGazu), DoTColor(KolorEtykiety(LabelCisnienieGazu)));
    hub_->UstawWykresCisnMAP(Zaznaczony(CheckBoxCisnienieMAP), DoTColor(KolorEtykiety(LabelCisnienieMAP)));

    // A grayed first box hides all eight plots; otherwise each plot follows its own box.
    auto widocznosc = [](const std::array<TQOZorvCheckBox*, 8>& boxes) {
        std::vector<bool> out(8, false);
        if (Wyszarzony(boxes[0])) return out;
        for (size_t i = 0; i < 8; ++i) out[i] = Zaznaczony(boxes[i]);
        return out;
    };
    // The first label's colour stands for the whole fuel, and the hub's per-cylinder colours come
    // back in UstawKolorWykresow.
    hub_->UstawWykresyCzasBenz(widocznosc(benz_), DoTColor(KolorEtykiety(LabelBenz[0])));
    hub_->UstawWykresyCzasGaz(widocznosc(gaz_), DoTColor(KolorEtykiety(LabelGazCyl[0])));

    hub_->UstawWykresLambda1(Zaznaczony(CheckBoxNapiecieLambda1), DoTColor(KolorEtykiety(LabelNapiecieLambda1)));
    hub_->UstawWykresLambda2(Zaznaczony(CheckBoxNapiecieLambda2), DoTColor(KolorEtykiety(LabelNapiecieLambda2)));
    hub_->UstawWykresZasilanie(Zaznaczony(CheckBoxNapiecieZasilanie), DoTColor(KolorEtykiety(LabelNapiecieZasilanie)));
    hub_->UstawWykresRPM(Zaznaczony(CheckBoxRPM), DoTColor(KolorEtykiety(LabelRPM)));
    // The load plot is sent only when a gauge is connected.
    if (gauge_) hub_->UstawWykresObciazenie(Zaznaczony(CheckBoxObciazenie), DoTColor(gauge_->ForeColor()));
    hub_->UstawWykresTempGazu(Zaznaczony(CheckBoxTemperaturaGaz), DoTColor(KolorEtykiety(LabelTemperaturaGaz)));
    hub_->UstawWykresTempReduktora(Zaznaczony(CheckBoxTemperaturaReduktora),
                                   DoTColor(KolorEtykiety(LabelTemperaturaReduktora)));
    // Reached only after the hub_ check above.
    UstawKolorWykresow();
}

void TGuiWskazniki::UstawKolorWykresow() {
    // With fewer than eight colours the labels are left alone; the caption label takes the first
    // cylinder's colour.
    auto przypisz = [](const std::vector<TColor>& kolory, TQOZorvLabel* podpis, const std::array<TQOZorvLabel*, 8>& etykiety) {
        if (kolory.size() < 8) return;
        UstawKolorEtykiety(podpis, KolorQt(kolory[0]));
        for (size_t i = 0; i < 8; ++i) UstawKolorEtykiety(etykiety[i], KolorQt(kolory[i]));
    };
    przypisz(hub_->PobierzKoloryCzasBenz(), LabelBenzyna, LabelBenz);
    przypisz(hub_->PobierzKoloryCzasGaz(), LabelGaz, LabelGazCyl);
}

void TGuiWskazniki::KoloryZOscyloskopu() {
    if (!hub_) return;
    // Fixed hub ids per label; their order differs from the ini table's.
    const std::pair<QWidget*, int> etykiety[] = {
        {LabelCisnienieGazu, 0},        {LabelCisnienieMAP, 1},
        {LabelNapiecieLambda1, 2},      {LabelNapiecieLambda2, 3},
        {LabelTemperaturaGaz, 4},       {LabelNapiecieZasilanie, 5},
        {LabelTemperaturaReduktora, 6}, {LabelRPM, 7},
    };
    for (const auto& [etykieta, id] : etykiety) UstawKolorEtykiety(etykieta, KolorQt(hub_->PobierzKolorOpiekuna(id)));
    if (gauge_) gauge_->SetForeColor(KolorQt(hub_->PobierzKolorOpiekuna(8)));
    UstawKolorWykresow();
}

void TGuiWskazniki::OnKlikKoloruWskaznika(QWidget* sender) {
    if (auto* label = dynamic_cast<TQOZorvLabel*>(sender)) {
        // A cancelled dialog keeps the colour, but the plots are still re-sent below.
        if (const auto c = WybierzKolor(KolorEtykiety(label))) UstawKolorEtykiety(label, *c);
    } else if (sender && sender == gauge_) {
        if (const auto c = WybierzKolor(gauge_->ForeColor())) gauge_->SetForeColor(*c);
    }
    UstawWykresy();
}

void TGuiWskazniki::OnKlikKoloruBenzyny() {
    // The plots are re-sent only when a colour was picked.
    if (const auto c = WybierzKolor(KolorEtykiety(LabelBenz[0]))) {
        UstawKolorEtykiety(LabelBenz[0], *c);
        UstawWykresy();
    }
}

void TGuiWskazniki::OnKlikKoloruGazu() {
    if (const auto c = WybierzKolor(KolorEtykiety(LabelGazCyl[0]))) {
        UstawKolorEtykiety(LabelGazCyl[0], *c);
        UstawWykresy();
    }
}

// Colours are written as TColor integers, and box states as 0, 1 or 2 through StanDoZapisu; null
// widgets write nothing.
void TGuiWskazniki::ZapiszUstawienia(platform::TIniFile* ini) {
    if (!ini) return;
    // Ordered as the Label1Color to Label10Color keys.
    const std::array<QWidget*, 10> etykiety{LabelCisnienieGazu,     LabelCisnienieMAP,         LabelBenz[0],
                                            LabelGazCyl[0],         LabelTemperaturaGaz,       LabelTemperaturaReduktora,
                                            LabelNapiecieLambda1,   LabelNapiecieLambda2,      LabelNapiecieZasilanie,
                                            LabelRPM};
    const std::array<TQOZorvCheckBox*, 9> pola{CheckBoxCisnienieGazu,     CheckBoxCisnienieMAP,    CheckBoxTemperaturaGaz,
                                               CheckBoxTemperaturaReduktora, CheckBoxNapiecieLambda1,
                                               CheckBoxNapiecieLambda2,   CheckBoxNapiecieZasilanie, CheckBoxRPM,
                                               CheckBoxObciazenie};
    for (const KluczIni& k : kKlucze) {
        const auto i = static_cast<size_t>(k.indeks);
        TQOZorvCheckBox* box = nullptr;
        switch (k.rodzaj) {
        case Rodzaj::KolorEtykiety:
            if (etykiety[i]) ini->WriteInteger(kSekcja, k.klucz, static_cast<int>(DoTColor(KolorEtykiety(etykiety[i]))));
            // continue skips the shared box write below; the box kinds break into it.
            continue;
        case Rodzaj::KolorGauge:
            if (gauge_) ini->WriteInteger(kSekcja, k.klucz, static_cast<int>(DoTColor(gauge_->ForeColor())));
            continue;
        case Rodzaj::StanPola: box = pola[i]; break;
        case Rodzaj::StanBenz: box = benz_[i]; break;
        case Rodzaj::StanGaz: box = gaz_[i]; break;
        }
        if (box) ini->WriteInteger(kSekcja, k.klucz, DoIni(StanDoZapisu(box)));
    }
}

void TGuiWskazniki::WczytajUstawienia(platform::TIniFile* ini) {
    if (!ini) return;
    const std::array<QWidget*, 10> etykiety{LabelCisnienieGazu,     LabelCisnienieMAP,         LabelBenz[0],
                                            LabelGazCyl[0],         LabelTemperaturaGaz,       LabelTemperaturaReduktora,
                                            LabelNapiecieLambda1,   LabelNapiecieLambda2,      LabelNapiecieZasilanie,
                                            LabelRPM};
    const std::array<TQOZorvCheckBox*, 9> pola{CheckBoxCisnienieGazu,     CheckBoxCisnienieMAP,    CheckBoxTemperaturaGaz,
                                               CheckBoxTemperaturaReduktora, CheckBoxNapiecieLambda1,
                                               CheckBoxNapiecieLambda2,   CheckBoxNapiecieZasilanie, CheckBoxRPM,
                                               CheckBoxObciazenie};
    {
        // The boxes' clicks would apply half-read settings; the end applies them once.
        ustawianie_ = true;
        // The guard clears ustawianie_ when this block ends, even if reading throws.
        struct Koniec {
            bool& flag;
            ~Koniec() { flag = false; }
        } koniec{ustawianie_};
        for (const KluczIni& k : kKlucze) {
            const auto i = static_cast<size_t>(k.indeks);
            TQOZorvCheckBox* box = nullptr;
            switch (k.rodzaj) {
            case Rodzaj::KolorEtykiety:
                if (etykiety[i]) {
                    // The current colour is the default, so a missing key leaves the label as it
                    // is.
                    const int c = ini->ReadInteger(kSekcja, k.klucz, static_cast<int>(DoTColor(KolorEtykiety(etykiety[i]))));
                    UstawKolorEtykiety(etykiety[i], KolorQt(static_cast<unsigned>(c)));
                }
                continue;
            case Rodzaj::KolorGauge:
                if (gauge_) {
                    const int c = ini->ReadInteger(kSekcja, k.klucz, static_cast<int>(DoTColor(gauge_->ForeColor())));
                    gauge_->SetForeColor(KolorQt(static_cast<unsigned>(c)));
                }
                continue;
            case Rodzaj::StanPola: box = pola[i]; break;
            case Rodzaj::StanBenz: box = benz_[i]; break;
            case Rodzaj::StanGaz: box = gaz_[i]; break;
            }
            if (!box) continue;
            // A missing key reads as 1, which is checked.
            Qt::CheckState stan = ZIni(ini->ReadInteger(kSekcja, k.klucz, 1));
            // Only the first box of a fuel may be grayed.
            if (stan == Qt::PartiallyChecked && !box->isTristate()) stan = Qt::Checked;
            // A replacement box takes the state as its remembered one, through SetZapamietanyStan.
            if (auto* zmieniony = dynamic_cast<TZmienionyCheckBox*>(box))
                zmieniony->SetZapamietanyStan(stan);
            else
                box->setCheckState(stan);
        }
    }
    // By this point the block has ended and the flag is cleared; otherwise UstawWykresy would
    // return at once and nothing would be applied.
    UstawWykresy();
}
