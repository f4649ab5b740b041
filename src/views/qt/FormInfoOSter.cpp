/*
 * Builds the controller information dialog. A running-time group holds value labels bound to
 * parameters 600 and 601 through one source. Plain labels for times and shares sit beside them,
 * and TGuiInfoOSter fills most of them, along with the read-only table and the serial number
 * label. A button opens the set-time window when one was given. Process ticks the source and the
 * gui object, and uses pytania_ to skip work on quiet ticks. It recomputes the two percentage
 * labels only when parameter 600 or 601 has changed.
 */
#include "views/qt/FormInfoOSter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvLabel.h"
#include "controls/qt/SiatkaBezSzukania.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "views/InformacjeSterownika.h"
#include "views/qt/FormUstawCzas.h"
#include "views/qt/GuiInfoOSter.h"

namespace {

constexpr int kParCzasBenzyny = 600;
constexpr int kParCzasGazu = 601;
// Wider than the form's 440 of its 8-point font: the event names and headings fit their columns.
constexpr int kSzerokosc = 560;
constexpr int kWysokosc = 407;
constexpr int kWysokoscWiersza = 18;
constexpr int kSzerokoscKolumny = 80;

// A right-aligned plain label whose text is set by code rather than by a bound parameter.
QLabel* Zwykla(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(36);
    return l;
}

}  // namespace

// ustawCzas_ may be null; the button then does nothing.
TFormInfoOSter::TFormInfoOSter(QWidget* parent, TNotifyEventList* onConnected, TFormUstawCzas* ustawCzas)
    : QDialog(parent), gui_(std::make_unique<TGuiInfoOSter>(onConnected)), ustawCzas_(ustawCzas) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(kSzerokosc, kWysokosc);
    zrodlo_ = new TQOVirtualZorvSource(this);
    auto* caly = new QVBoxLayout(this);

    // Each caption is bound to zrodlo_ and translated from its key through LangTranslator.
    auto podpis = [&](QWidget* rodzic, const char* klucz) {
        auto* l = new TQOZorvLabel(rodzic);
        l->SetVirtualZorvSource(zrodlo_);
        l->SetLang(&LangTranslator);
        l->SetCaptionTranslate(klucz);
        return l;
    };
    // Shows one scalar index of a parameter. The format "0;-0;0" prints whole numbers for
    // positive, negative and zero values.
    auto wartosc = [&](QWidget* rodzic, int parametr, int indeks) {
        auto* v = new TQOZorvLabelValue(rodzic);
        v->SetVirtualZorvSource(zrodlo_);
        v->SetLang(&LangTranslator);
        v->SetFloatFormat("0;-0;0");
        v->SetParameterNumber(parametr);
        v->SetParameterScalarIndex(indeks);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(36);
        return v;
    };

    auto* grupa = new QGroupBox(this);
    GroupBoxCzasPracy = grupa;
    auto* siatka = new QGridLayout(grupa);
    // Hours, minutes and seconds with their units in columns 1 to 6.
    auto trojka = [&](int r, QWidget* h, QWidget* m, QWidget* s) {
        siatka->addWidget(h, r, 1);
        siatka->addWidget(podpis(grupa, "1117"), r, 2);
        siatka->addWidget(m, r, 3);
        siatka->addWidget(podpis(grupa, "1118"), r, 4);
        siatka->addWidget(s, r, 5);
        siatka->addWidget(podpis(grupa, "1119"), r, 6);
    };
    siatka->addWidget(podpis(grupa, "1111"), 0, 0);
    // Kept as a member because Process ticks this label alone to detect change marks.
    LabelBenzynaH = wartosc(grupa, kParCzasBenzyny, 3);
    trojka(0, LabelBenzynaH, wartosc(grupa, kParCzasBenzyny, 2), wartosc(grupa, kParCzasBenzyny, 1));
    LabelPercentTimeBenz = Zwykla(grupa);
    siatka->addWidget(LabelPercentTimeBenz, 0, 7);

    siatka->addWidget(podpis(grupa, "1112"), 1, 0);
    LabelCzasBenzH = Zwykla(grupa);
    LabelCzasBenzM = Zwykla(grupa);
    LabelCzasBenzS = Zwykla(grupa);
    trojka(1, LabelCzasBenzH, LabelCzasBenzM, LabelCzasBenzS);

    siatka->addWidget(podpis(grupa, "1113"), 2, 0);
    trojka(2, wartosc(grupa, kParCzasGazu, 3), wartosc(grupa, kParCzasGazu, 2), wartosc(grupa, kParCzasGazu, 1));
    LabelPercentTimeGaz = Zwykla(grupa);
    siatka->addWidget(LabelPercentTimeGaz, 2, 7);

    siatka->addWidget(podpis(grupa, "1114"), 3, 0);
    LabelCzasGazH = Zwykla(grupa);
    LabelCzasGazM = Zwykla(grupa);
    LabelCzasGazS = Zwykla(grupa);
    trojka(3, LabelCzasGazH, LabelCzasGazM, LabelCzasGazS);

    auto* przeglad = new QHBoxLayout;
    przeglad->addWidget(podpis(grupa, "1115"));
    ButtonUstawCzas = new QPushButton(grupa);
    przeglad->addWidget(ButtonUstawCzas);
    siatka->addLayout(przeglad, 4, 0);
    LabelCzasPrzegladuH = Zwykla(grupa);
    LabelCzasPrzegladuM = Zwykla(grupa);
    LabelCzasPrzegladuS = Zwykla(grupa);
    trojka(4, LabelCzasPrzegladuH, LabelCzasPrzegladuM, LabelCzasPrzegladuS);
    caly->addWidget(grupa);

    StringGrid1 = new TSiatkaBezSzukania<QTableWidget>(this);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->horizontalHeader()->setDefaultSectionSize(kSzerokoscKolumny);
    StringGrid1->verticalHeader()->setDefaultSectionSize(kWysokoscWiersza);
    StringGrid1->verticalHeader()->setMinimumSectionSize(1);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setSelectionMode(QAbstractItemView::NoSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setFocusPolicy(Qt::NoFocus);
    // A fixed height of ten 18-pixel rows plus 4, with scroll bars off. The table shows exactly
    // ten rows, 538 × 184 px.
    StringGrid1->setFixedSize(kSzerokosc - 22, 10 * kWysokoscWiersza + 4);
    caly->addWidget(StringGrid1);

    auto* numer = new QHBoxLayout;
    numer->addWidget(podpis(this, "1130"));
    LabelNumerSeryjnySter = new QLabel(this);
    LabelNumerSeryjnySter->setTextFormat(Qt::PlainText);
    numer->addWidget(LabelNumerSeryjnySter);
    numer->addStretch();
    caly->addLayout(numer);
    caly->addStretch();

    // From here on, TGuiInfoOSter writes these labels and the table; this form does not.
    gui_->PodlaczEtykietyCzasuBenzyny(LabelCzasBenzH, LabelCzasBenzM, LabelCzasBenzS);
    gui_->PodlaczEtykietyCzasuGazu(LabelCzasGazH, LabelCzasGazM, LabelCzasGazS);
    gui_->PodlaczEtykietyCzasuPrzegladu(LabelCzasPrzegladuH, LabelCzasPrzegladuM, LabelCzasPrzegladuS);
    gui_->PodlaczTabele(StringGrid1);
    gui_->PodlaczEtykieteNumeru(LabelNumerSeryjnySter);

    connect(ButtonUstawCzas, &QPushButton::clicked, this, [this] {
        if (ustawCzas_) ustawCzas_->Gui().PokazOkno();
    });
}

TFormInfoOSter::~TFormInfoOSter() = default;

void TFormInfoOSter::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = model;
    zrodlo_->SetVirtualZorv(model_.get());
    zrodlo_->Initialize();
    // The change-tracking state of the old model's parameters is dropped before the pointers are
    // replaced.
    pytania_.Zapomnij();
    parBenzyna_ = parGaz_ = nullptr;
    if (model_) {
        // A model without these parameters leaves the pointers null; Process then counts them as
        // 0.
        model_->GetScalarParam(kParCzasBenzyny, &parBenzyna_);
        model_->GetScalarParam(kParCzasGazu, &parGaz_);
    }
    setWindowTitle(JakoTekst(_LANG("1100")));
    ButtonUstawCzas->setText(JakoTekst(_LANG("1116")));
    GroupBoxCzasPracy->setTitle(JakoTekst(_LANG("1110")));
    gui_->SetVirtualZorv(std::move(model));
}

void TFormInfoOSter::Process() {
    // The label redraws only from its parameter's mark, which a quiet tick knows is clear. The
    // count is taken before the label asks, so a mark raised after that is asked next tick.
    const bool cicho = pytania_.Cicho();
    // With no ask this tick, the label is treated as quiet.
    bool etykietaCicha = true;
    if (!cicho) {
        pytania_.Poczatek();
        const std::uint64_t znalezione = TZnacznikZmiany::Znalezione();
        LabelBenzynaH->Process();
        etykietaCicha = TZnacznikZmiany::Znalezione() == znalezione;
    }
    zrodlo_->Process();
    gui_->Process();
    // On a quiet start, change marks raised during the two Process calls above are still noticed
    // here, without waiting for the next tick.
    if (cicho) {
        if (pytania_.Cicho()) return;
        // Raised meanwhile: the label, not asked since, may be marked.
        pytania_.Poczatek();
        etykietaCicha = false;
    }
    // Each share depends on both times, so a change in either one recomputes both labels.
    const bool zmiana = pytania_.Zmieniony(parBenzyna_) || pytania_.Zmieniony(parGaz_);
    // Ends the round; the label's quietness tells pytania_ whether the next tick may stay quiet.
    pytania_.Koniec(etykietaCicha);
    if (zmiana) {
        // A missing parameter counts as a time of 0 in the shares.
        const auto u = UdzialyCzasuPracy(parBenzyna_ ? parBenzyna_->GetValueAt(0) : 0.0,
                                         parGaz_ ? parGaz_->GetValueAt(0) : 0.0);
        LabelPercentTimeBenz->setText(JakoTekst(TekstUdzialu(u.benzyna)));
        LabelPercentTimeGaz->setText(JakoTekst(TekstUdzialu(u.gaz)));
    }
}
