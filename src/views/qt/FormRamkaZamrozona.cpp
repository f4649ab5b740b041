/*
 * Builds the freeze-frame dialog and runs one read each time the program shows it: showEvent calls
 * OdczytajRamke, which subscribes PokazRamke to the v4 controller's end-of-read event, blanks the
 * grid, starts the magnifier animation and asks the controller to read. PokazRamke stops the
 * animation and either shows the question mark or fills the grid from WierszeRamkiZamrozonej.
 * SetVirtualZorv must come before a show, because it sets model4_, which every controller lookup
 * goes through, and it lays out the column widths. closeEvent and done both go through Zakoncz,
 * which stops the timer and aborts a read that is still running.
 */
#include "views/qt/FormRamkaZamrozona.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/OknaProgramu.h"
#include "controls/qt/SiatkaBezSzukania.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "generations/v4/Zorv_v4.h"
#include "views/WierszeOBD.h"
#include "views/qt/ObrazkiOBD.h"
#include "views/qt/TabelaOBD.h"

namespace {

// Each row from WierszeRamkiZamrozonej is indexed up to this count, and the headers use this many
// language keys, 1971 to 1976.
constexpr int kKolumny = 6;
constexpr int kWysokoscWiersza = 27;

// This is null when no model is set or the model is not a TZorv_v4, because the dynamic_cast in
// SetVirtualZorv then gives null. Every caller checks the result before using it.
TKontrolerZorv_v4* Kontroler(TZorv_v4* model) { return model ? model->GetKontrolerV4() : nullptr; }

}  // namespace

TFormRamkaZamrozona::TFormRamkaZamrozona(QWidget* parent) : QDialog(parent) {
    setObjectName("FormRamkaZamrozona");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Opened modally from a window that stays on top: it must not open beneath it.
    UmiescNadOknem(*this, parent);
    setModal(true);
    resize(782, 516);
    auto* uklad = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    QFont f = Label1->font();
    f.setBold(true);
    f.setPixelSize(13);
    Label1->setFont(f);
    Label1->setStyleSheet("color: rgb(100, 100, 255);");  // 16737380 as 0x00BBGGRR
    uklad->addWidget(Label1);
    StringGridParametry = new TSiatkaBezSzukania<QTableWidget>(1, kKolumny, this);
    StringGridParametry->setObjectName("StringGridParametry");
    StringGridParametry->verticalHeader()->hide();
    StringGridParametry->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridParametry->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab goes on to Exit: moving along the cells, it would never leave the grid.
    StringGridParametry->setTabKeyNavigation(false);
    StringGridParametry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGridParametry->setItemDelegate(new TDelegatTabeliOBD(StringGridParametry, 0));
    StringGridParametry->setMinimumSize(775, 451);
    uklad->addWidget(StringGridParametry, 1);
    auto* dol = new QHBoxLayout();
    dol->addStretch(1);
    ButtonExit = new QPushButton(this);
    ButtonExit->setFont(f);
    dol->addWidget(ButtonExit);
    uklad->addLayout(dol);
    ImageLupka = UtworzLupke(StringGridParametry->viewport());
    ZnakZapytania = UtworzZnakZapytania(StringGridParametry->viewport());
    QObject::connect(ButtonExit, &QPushButton::clicked, this, [this] { ButtonExitClick(); });
    // The timer only moves the magnifier. It runs from OdczytajRamke until PokazRamke, Zakoncz or
    // the destructor turns it off.
    TimerAnimate.OnTimer = [this] { TimerAnimateTimer(); };
}

TFormRamkaZamrozona::~TFormRamkaZamrozona() {
    // The timer is stopped and PokazRamke is unsubscribed, so neither a tick nor a read ending
    // later calls into the destroyed form.
    TimerAnimate.SetEnabled(false);
    if (TKontrolerZorv_v4* k = Kontroler(model4_)) k->OnOdczytRamkiZamrozonejZakonczony.Remove(this, &TFormRamkaZamrozona::PokazRamke);
}

void TFormRamkaZamrozona::SetLanguageFileName(const std::string& plik) {
    // Strips the directory with either separator: "lang/Polish.lng" and "lang\Polish.lng" both
    // keep "Polish.lng". A name with no separator is kept whole.
    const size_t ukosnik = plik.find_last_of("/\\");
    plikJezyka_ = ukosnik == std::string::npos ? plik : plik.substr(ukosnik + 1);
}

void TFormRamkaZamrozona::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    // Unsubscribes from the old controller before the model is replaced. OdczytajRamke subscribes
    // again on the next read.
    if (TKontrolerZorv_v4* k = Kontroler(model4_)) k->OnOdczytRamkiZamrozonejZakonczony.Remove(this, &TFormRamkaZamrozona::PokazRamke);
    model_ = std::move(model);
    // This is null for any model that is not generation 4, and then the window never starts a
    // read.
    model4_ = dynamic_cast<TZorv_v4*>(model_.get());
    setWindowTitle(JakoTekst(_LANG("1900")));
    Label1->setText(JakoTekst(_LANG("1970")));
    ButtonExit->setText(JakoTekst(_LANG("1960")));
    QStringList naglowki;
    for (int c = 0; c < kKolumny; ++c) naglowki << JakoTekst(_LANG(std::to_string(1971 + c)));
    StringGridParametry->setHorizontalHeaderLabels(naglowki);
    StringGridParametry->verticalHeader()->setDefaultSectionSize(kWysokoscWiersza);
    // Widths are shares of the grid's current width, each less 2 pixels: 7.5 % for columns 0-2, 40
    // % for column 3 and 23 % for column 4. For w = 775 that gives 56, 56, 56, 308 and 176 (sum
    // 652), and the last column gets max(10, 775 - 30 - 652) = 93.
    const int w = StringGridParametry->width();
    int suma = 0;
    for (int c = 0; c < kKolumny - 1; ++c) {
        const double udzial = c < 3 ? 0.075 : (c == 3 ? 0.4 : 0.23);
        const int szer = static_cast<int>(udzial * w - 2);
        StringGridParametry->setColumnWidth(c, szer);
        suma += szer;
    }
    StringGridParametry->setColumnWidth(kKolumny - 1, std::max(10, w - 30 - suma));
    ImageLupka->move(390, 200);
    ZnakZapytania->move(390, 170);
    krokAnimacji_ = 0;
    // Refills the path vectors from the magnifier's start position. krokAnimacji_ was reset just
    // above, so the animation restarts at the path's first point.
    SciezkaLupki(ImageLupka->x(), ImageLupka->y(), 1.0, sciezkaX_, sciezkaY_);
}

void TFormRamkaZamrozona::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show that PokazanePrzezProgram accepts starts a read.
    if (PokazanePrzezProgram(*event)) OdczytajRamke();
}

void TFormRamkaZamrozona::OdczytajRamke() {
    TKontrolerZorv_v4* kontroler = Kontroler(model4_);
    if (!kontroler) return;
    // The handler is subscribed before the request, so an end event raised inside
    // OdczytajRamkeZamrozona itself is not missed.
    kontroler->OnOdczytRamkiZamrozonejZakonczony.Add(this, &TFormRamkaZamrozona::PokazRamke);
    StringGridParametry->clearContents();
    // While reading, the grid has one empty row, is disabled and hides the question mark until
    // PokazRamke runs.
    StringGridParametry->setRowCount(1);
    ZnakZapytania->hide();
    StringGridParametry->setEnabled(false);
    StringGridParametry->viewport()->update();
    ImageLupka->show();
    TimerAnimate.SetEnabled(true);
    kontroler->OdczytajRamkeZamrozona();
}

void TFormRamkaZamrozona::PokazRamke() {
    ImageLupka->hide();
    ZnakZapytania->hide();
    TimerAnimate.SetEnabled(false);
    TKontrolerZorv_v4* kontroler = Kontroler(model4_);
    // A missing controller or an unsuccessful read leaves the grid disabled and shows the question
    // mark in place of rows.
    if (!kontroler || !kontroler->CzyRamkaZamrozonaOdczytana()) {
        StringGridParametry->setEnabled(false);
        ZnakZapytania->show();
        return;
    }
    const std::vector<TWierszRamki> wiersze = WierszeRamkiZamrozonej(kontroler->PobierzListyPID(), plikJezyka_);
    StringGridParametry->setEnabled(true);
    // One row per PID and an empty one after them.
    StringGridParametry->clearContents();
    StringGridParametry->setRowCount(static_cast<int>(wiersze.size()) + 1);
    for (size_t r = 0; r < wiersze.size(); ++r)
        for (int c = 0; c < kKolumny; ++c)
            UstawKomorke(StringGridParametry, static_cast<int>(r), c, wiersze[r][static_cast<size_t>(c)]);
    StringGridParametry->resizeRowsToContents();
    StringGridParametry->viewport()->update();
}

// Shared by closeEvent and done. It checks CzyTrwaOdczytRamkiZamrozonej first, so a read that has
// already finished is not aborted.
void TFormRamkaZamrozona::Zakoncz() {
    TimerAnimate.SetEnabled(false);
    if (TKontrolerZorv_v4* k = Kontroler(model4_))
        if (k->CzyTrwaOdczytRamkiZamrozonej()) k->PrzerwijOdczytRamkiZamrozonej();
}

void TFormRamkaZamrozona::ButtonExitClick() { close(); }

// Every way of closing (the button, the title bar, Escape) stops the read it started.
void TFormRamkaZamrozona::closeEvent(QCloseEvent* event) {
    Zakoncz();
    QDialog::closeEvent(event);
}

void TFormRamkaZamrozona::done(int result) {
    Zakoncz();
    QDialog::done(result);
}

void TFormRamkaZamrozona::TimerAnimateTimer() {
    // There is nothing to animate until SetVirtualZorv has filled the path.
    if (sciezkaX_.empty()) return;
    ImageLupka->move(sciezkaX_[static_cast<size_t>(krokAnimacji_)], sciezkaY_[static_cast<size_t>(krokAnimacji_)]);
    // The step wraps around: on a 10-point path it runs 0 to 9, then back to 0.
    krokAnimacji_ = (krokAnimacji_ + 1) % static_cast<int>(sciezkaX_.size());
}
