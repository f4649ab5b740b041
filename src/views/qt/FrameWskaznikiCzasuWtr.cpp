/*
 * Builds the injection-time group: a header row with petrol and gas captions, then eight cylinder
 * rows, each a panel holding a caption, a check box and a time value for petrol and then for gas.
 * One zorv source owned by the frame feeds all of them, and the constructor hands the check boxes
 * and captions to the indicators logic object passed in. Unlike the indicators column, the hub's
 * open and close events switch the model at once. Opening attaches the playback model and adds
 * Process to the cursor changes, and closing attaches the application model and removes it.
 */
#include "views/qt/FrameWskaznikiCzasuWtr.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <string>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "views/qt/GuiWskazniki.h"

namespace {

// For row k the row panel binds 1001 plus k minus 1, the petrol value the same number, and the gas
// value 1021 plus k minus 1. For example, k equal to 8 gives 1008, 1008 and 1028.
constexpr int kParCzasBenz1 = 1001;
constexpr int kParCzasGaz1 = 1021;
constexpr int kParWiersz1 = 1001;
constexpr const char* kFormatCzasu = "0.0;-0.0;0.0";

}  // namespace

TFrameWskaznikiCzasuWtr::TFrameWskaznikiCzasuWtr(QWidget* parent, TGuiWskazniki& gui,
                                                 std::shared_ptr<TAGuiOscyloskop> hub, TModelAplikacji modelAplikacji)
    : QWidget(parent), hub_(std::move(hub)), modelAplikacji_(std::move(modelAplikacji)) {
    // The frame joins the parent's layout only if the parent has one.
    if (parent && parent->layout()) parent->layout()->addWidget(this);
    QOVirtualZorvSource1 = new TQOVirtualZorvSource(this);
    auto* caly = new QVBoxLayout(this);
    caly->setContentsMargins(0, 0, 0, 0);
    GroupBoxPanelWtr = new TQOZorvGroupBox(this);
    GroupBoxPanelWtr->SetVirtualZorvSource(QOVirtualZorvSource1);
    GroupBoxPanelWtr->SetLang(&LangTranslator);
    GroupBoxPanelWtr->SetCaptionTranslate("610");
    caly->addWidget(GroupBoxPanelWtr);
    auto* siatka = new QGridLayout(GroupBoxPanelWtr);
    // Room under the last row, so the eighth cylinder is not cut by the frame.
    siatka->setContentsMargins(4, 2, 2, 4);
    siatka->setVerticalSpacing(0);

    // The fixed text is set before the caption and hint keys that the label translates through
    // LangTranslator.
    auto etykieta = [&](QWidget* rodzic, const std::string& projekt, const std::string& podpis, const char* podpowiedz) {
        auto* l = new TQOZorvLabel(rodzic);
        l->setText(QString::fromStdString(projekt));
        l->SetVirtualZorvSource(QOVirtualZorvSource1);
        l->SetLang(&LangTranslator);
        l->ShowHint = true;
        l->ParentShowHint = false;
        l->SetCaptionTranslate(podpis);
        l->SetHintTranslate(podpowiedz);
        l->setCursor(Qt::PointingHandCursor);
        return l;
    };
    LabelB0 = etykieta(GroupBoxPanelWtr, "B", "611_V0", "611_H1");
    LabelG0 = etykieta(GroupBoxPanelWtr, "G", "612_V0", "612_H1");
    // Each header caption spans three of the grid's six columns, over the petrol half and the gas
    // half of the rows.
    siatka->addWidget(LabelB0, 0, 0, 1, 3, Qt::AlignLeft);
    siatka->addWidget(LabelG0, 0, 3, 1, 3, Qt::AlignLeft);

    // Boxes 2 to 8 are the kind that shows unchecked while its fuel's first box is grayed.
    for (int k = 1; k <= 8; ++k) {
        const auto i = static_cast<size_t>(k - 1);
        const std::string n = std::to_string(k);
        auto* wiersz = new TQOZorvPanel(GroupBoxPanelWtr);
        wiersz->setFrameShape(QFrame::NoFrame);
        wiersz->SetVirtualZorvSource(QOVirtualZorvSource1);
        wiersz->SetLang(&LangTranslator);
        wiersz->SetParameterNumber(kParWiersz1 + k - 1);
        QOZorvPanelCzasWtr[i] = wiersz;
        auto* h = new QHBoxLayout(wiersz);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);

        // The first box of each fuel is a plain tri-state box, and boxes 2 to 8 are two-state
        // TZmienionyCheckBox.
        auto pole = [&](bool pierwsze, const char* podpowiedz) {
            TQOZorvCheckBox* box = pierwsze ? new TQOZorvCheckBox(wiersz) : new TZmienionyCheckBox(wiersz);
            box->SetVirtualZorvSource(QOVirtualZorvSource1);
            box->SetLang(&LangTranslator);
            box->SetHintTranslate(podpowiedz);
            box->SetOnValue(1);
            box->setFocusPolicy(Qt::NoFocus);
            box->setTristate(pierwsze);
            return box;
        };
        auto wartosc = [&](int parametr) {
            auto* v = new TQOZorvLabelValue(wiersz);
            v->SetVirtualZorvSource(QOVirtualZorvSource1);
            v->SetLang(&LangTranslator);
            v->SetFloatFormat(kFormatCzasu);
            v->SetParameterNumber(parametr);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->setMinimumWidth(30);
            return v;
        };
        // The keys are built from k, e.g. k equal to 3 gives the caption "B3" with key "611_V3",
        // and for gas "G3" with "612_V3".
        LabelB[i] = etykieta(wiersz, "B" + n, "611_V" + n, "611_H1");
        CheckBoxBenz[i] = pole(k == 1, "611_H2");
        LabelValueBenz[i] = wartosc(kParCzasBenz1 + k - 1);
        LabelG[i] = etykieta(wiersz, "G" + n, "612_V" + n, "612_H1");
        LabelG[i]->setContentsMargins(3, 0, 0, 0);  // apart from the petrol value before it
        CheckBoxGaz[i] = pole(k == 1, "612_H2");
        LabelValueGaz[i] = wartosc(kParCzasGaz1 + k - 1);
        for (QWidget* w : std::initializer_list<QWidget*>{LabelB[i], CheckBoxBenz[i], LabelValueBenz[i], LabelG[i],
                                                          CheckBoxGaz[i], LabelValueGaz[i]})
            h->addWidget(w);
        // Row k goes to grid row k, below the header in row 0, and spans all six columns.
        siatka->addWidget(wiersz, k, 0, 1, 6);
    }

    // The logic object receives the check-box arrays and both caption sets; it is not owned and
    // must outlive the frame's use of it.
    gui.PodlaczCheckBoxyCzasuWtrysku(CheckBoxBenz, CheckBoxGaz);
    gui.LabelBenzyna = LabelB0;
    gui.LabelBenz = LabelB;
    gui.LabelGaz = LabelG0;
    gui.LabelGazCyl = LabelG;
}

// Removes every handler this frame may have added to the hub.
TFrameWskaznikiCzasuWtr::~TFrameWskaznikiCzasuWtr() {
    if (hub_) {
        hub_->OnOtwarciePliku.Remove(this, &TFrameWskaznikiCzasuWtr::NaOdtwarzanie);
        hub_->OnZamknieciePliku.Remove(this, &TFrameWskaznikiCzasuWtr::NaZywo);
        hub_->OnZmianaKursora.Remove(this, &TFrameWskaznikiCzasuWtr::Process);
    }
}

// The handlers are added on each call. While a recording is shown the argument is dropped, but the
// hints and Initialize still run.
void TFrameWskaznikiCzasuWtr::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    if (hub_) {
        hub_->OnOtwarciePliku.Add(this, &TFrameWskaznikiCzasuWtr::NaOdtwarzanie);
        hub_->OnZamknieciePliku.Add(this, &TFrameWskaznikiCzasuWtr::NaZywo);
    }
    if (!pokazujeOdtwarzanie_) {
        model_ = std::move(model);
        QOVirtualZorvSource1->SetVirtualZorv(model_.get());
    }
    // The value hints are set again on each call through _LANG, so they follow the current
    // language.
    for (TQOZorvLabelValue* v : LabelValueBenz) UstawPodpowiedz(v, _LANG("611_H1"));
    for (TQOZorvLabelValue* v : LabelValueGaz) UstawPodpowiedz(v, _LANG("612_H1"));
    // Initialize runs after the model is set, so the controls start from the attached model.
    QOVirtualZorvSource1->Initialize();
}

void TFrameWskaznikiCzasuWtr::Process() { QOVirtualZorvSource1->Process(); }

// Called only through the handler added when hub_ was non-null. The flag is set after
// SetVirtualZorv, so the playback model passes that call's check.
void TFrameWskaznikiCzasuWtr::NaOdtwarzanie() {
    SetVirtualZorv(hub_->PobierzModelOdtwarzania());
    hub_->OnZmianaKursora.Add(this, &TFrameWskaznikiCzasuWtr::Process);
    pokazujeOdtwarzanie_ = true;
}

void TFrameWskaznikiCzasuWtr::NaZywo() {
    // The flag is cleared first so the application model passes SetVirtualZorv's check; with no
    // model function a null model is attached.
    pokazujeOdtwarzanie_ = false;
    SetVirtualZorv(modelAplikacji_ ? modelAplikacji_() : nullptr);
    hub_->OnZmianaKursora.Remove(this, &TFrameWskaznikiCzasuWtr::Process);
}
