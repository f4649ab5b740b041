/*
 * Builds the OBD trouble-codes dialog: two read-only grids side by side, a magnifier label that
 * moves along a path over each grid while a read is pending, and a question mark shown when the
 * controller gives no list. Odswiez and KasujIOdswiez both go through RozpocznijOdczyt. It
 * subscribes both display methods to the generation-4 controller's codes-read event, blanks and
 * disables the grids and buttons, and starts the animation. When the event fires, each display
 * method fills its grid, and PokazBledyOczekujace re-enables the buttons. SetVirtualZorv detaches
 * from the previous controller and scales sizes by the grid's width against the design width.
 */
#include "views/qt/FormBledyOBD.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/OknaProgramu.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/SiatkaBezSzukania.h"
#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "generations/v4/KontrolerZorv_v4.h"
#include "generations/v4/Zorv_v4.h"
#include "platform/MessageBox.h"
#include "views/WierszeOBD.h"
#include "views/qt/FormRamkaZamrozona.h"
#include "views/qt/ObrazkiOBD.h"
#include "views/qt/TabelaOBD.h"

namespace {

// The design width in pixels: skala_ is the grid's actual width divided by this.
constexpr int kSzerokoscProjektu = 370;
constexpr int kWysokoscWiersza = 27;
constexpr int kWierszeProjektu = 14;  // rows below the header at design

// A null model or one that is not generation 4 gives a null controller, and every caller checks
// for that.
TKontrolerZorv_v4* Kontroler(TZorv_v4* model) { return model ? model->GetKontrolerV4() : nullptr; }

QTableWidget* Siatka(QWidget* parent, const char* nazwa) {
    auto* g = new TSiatkaBezSzukania<QTableWidget>(kWierszeProjektu, 3, parent);
    g->setObjectName(nazwa);
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab goes on to the next control: moving along the cells, it would never leave the grid.
    g->setTabKeyNavigation(false);
    g->setMinimumSize(kSzerokoscProjektu, 424);
    // Minimum size 370 × 424 at design, before any scaling.
    g->setItemDelegate(new TDelegatTabeliOBD(g, 2));
    return g;
}

}  // namespace

TFormBledyOBD::TFormBledyOBD(QWidget* parent) : QDialog(parent) {
    setObjectName("FormBledyOBD");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    // The freeze-frame window is parented to this dialog, and ramka_ owns it.
    ramka_ = std::make_unique<TFormRamkaZamrozona>(this);
    resize(752, 491);
    auto* uklad = new QVBoxLayout(this);
    auto* siatki = new QGridLayout();
    Label1 = new QLabel(this);
    Label2 = new QLabel(this);
    for (QLabel* l : {Label1, Label2}) {
        // Plain text, so captions from the language file are never parsed as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
    }
    StringGridBledyZarejestrowane = Siatka(this, "StringGridBledyZarejestrowane");
    StringGridBledyOczekujace = Siatka(this, "StringGridBledyOczekujace");
    siatki->addWidget(Label1, 0, 0);
    siatki->addWidget(Label2, 0, 1);
    siatki->addWidget(StringGridBledyZarejestrowane, 1, 0);
    siatki->addWidget(StringGridBledyOczekujace, 1, 1);
    uklad->addLayout(siatki, 1);
    // The magnifiers and question marks are children of the grids' viewports. Their move()
    // coordinates are therefore viewport coordinates, over the cells.
    ImageLupkaBledyZarejestrowane = UtworzLupke(StringGridBledyZarejestrowane->viewport());
    ImageLupkaBledyOczekujace = UtworzLupke(StringGridBledyOczekujace->viewport());
    ZnakZapytania1 = UtworzZnakZapytania(StringGridBledyZarejestrowane->viewport());
    ZnakZapytania2 = UtworzZnakZapytania(StringGridBledyOczekujace->viewport());

    auto* dol = new QHBoxLayout();
    ButtonKasujBledy = new TQOZorvBitBtn(this);
    // Sending a command on click is turned off for both buttons; their clicks run only the
    // handlers connected below.
    ButtonKasujBledy->SetSendCommandOnClick(false);
    ButtonRamkaZamrozona = new TQOZorvBitBtn(this);
    ButtonRamkaZamrozona->SetSendCommandOnClick(false);
    ButtonRamkaZamrozona->setText(QStringLiteral("❄"));
    ButtonRefresh = new QPushButton(this);
    ButtonExit = new QPushButton(this);
    dol->addWidget(ButtonKasujBledy);
    dol->addWidget(ButtonRamkaZamrozona);
    dol->addStretch(1);
    dol->addWidget(ButtonRefresh);
    dol->addWidget(ButtonExit);
    uklad->addLayout(dol);

    QObject::connect(ButtonKasujBledy, &QPushButton::clicked, this, [this] { ButtonKasujBledyClick(); });
    QObject::connect(ButtonRamkaZamrozona, &QPushButton::clicked, this, [this] { ButtonRamkaZamrozonaClick(); });
    QObject::connect(ButtonRefresh, &QPushButton::clicked, this, [this] { Odswiez(); });
    QObject::connect(ButtonExit, &QPushButton::clicked, this, [this] { close(); });
    TimerAnimate.OnTimer = [this] { TimerAnimateTimer(); };
    szerokoscZarejestrowanych_ = StringGridBledyZarejestrowane->width();
    szerokoscOczekujacych_ = StringGridBledyOczekujace->width();
    // English code texts are loaded at construction, so descriptions exist before any language
    // file is set.
    opisy_.Wczytaj(ZasobKodowOBD("kodyOBD_en"));
}

// Stops the timer and removes the handlers, so neither the timer nor the controller's event calls
// into a destroyed form.
TFormBledyOBD::~TFormBledyOBD() {
    TimerAnimate.SetEnabled(false);
    Odlacz();
}

void TFormBledyOBD::Odlacz() {
    if (TKontrolerZorv_v4* k = Kontroler(model4_)) {
        k->OnBledyOBDOdczytane.Remove(this, &TFormBledyOBD::PokazBledyZarejestrowane);
        k->OnBledyOBDOdczytane.Remove(this, &TFormBledyOBD::PokazBledyOczekujace);
    }
}

// Detaching must happen before model4_ is replaced; otherwise the handlers would stay subscribed
// on the old controller.
void TFormBledyOBD::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    Odlacz();
    // The max keeps the scale at 1 or above. Example: a grid 555 wide gives skala_ 1.5, rows 27 ×
    // 1.5 = 40 px, and the first two columns 370 × 1.5 × 0.16 − 2 = 86.8, truncated to 86. At
    // scale 1 those columns are 57.
    const int szerokosc = std::max(StringGridBledyZarejestrowane->width(), kSzerokoscProjektu);
    skala_ = static_cast<double>(szerokosc) / kSzerokoscProjektu;
    model_ = std::move(model);
    model4_ = dynamic_cast<TZorv_v4*>(model_.get());
    setWindowTitle(JakoTekst(_LANG("1900")));
    Label1->setText(JakoTekst(_LANG("1950")));
    Label2->setText(JakoTekst(_LANG("1951")));
    ButtonKasujBledy->setText(JakoTekst(_LANG("1952")));
    ButtonRefresh->setText(JakoTekst(_LANG("1958")));
    ButtonExit->setText(JakoTekst(_LANG("1960")));
    for (QTableWidget* g : {StringGridBledyZarejestrowane, StringGridBledyOczekujace}) {
        g->setHorizontalHeaderLabels({JakoTekst(_LANG("1953")), JakoTekst(_LANG("1954")), QString()});
        g->verticalHeader()->setDefaultSectionSize(static_cast<int>(kWysokoscWiersza * skala_));
        const int kolumna = static_cast<int>(kSzerokoscProjektu * skala_ * 0.16 - 2);
        g->setColumnWidth(0, kolumna);
        g->setColumnWidth(1, kolumna);
        g->horizontalHeader()->setStretchLastSection(true);
    }
    // Both magnifiers sit at (160, 190) and both question marks at (160, 160), each scaled. Both
    // magnifiers therefore share one path.
    for (QLabel* l : {ImageLupkaBledyZarejestrowane, ImageLupkaBledyOczekujace})
        l->move(static_cast<int>(160 * skala_), static_cast<int>(190 * skala_));
    for (QLabel* l : {ZnakZapytania1, ZnakZapytania2})
        l->move(static_cast<int>(160 * skala_), static_cast<int>(160 * skala_));
    // The animation restarts at the beginning of the path computed from the magnifier's new scaled
    // position.
    krokAnimacji_ = 0;
    SciezkaLupki(ImageLupkaBledyZarejestrowane->x(), ImageLupkaBledyZarejestrowane->y(), skala_, sciezkaX_, sciezkaY_);
}

void TFormBledyOBD::SetLanguageFileName(const std::string& plik) {
    ramka_->SetLanguageFileName(plik);
    // The freeze-frame window gets the file first; then the code texts matching that file replace
    // the current ones.
    opisy_.Wczytaj(ZasobKodowOBD(NazwaZasobuKodow(plik)));
}

void TFormBledyOBD::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A read starts only when PokazanePrzezProgram accepts the show event.
    if (PokazanePrzezProgram(*event)) Odswiez();
}

// done() is reached by accept, reject and close alike, so every way out stops the timer.
void TFormBledyOBD::done(int result) {
    TimerAnimate.SetEnabled(false);
    QDialog::done(result);
}

// Returns false when there is no generation-4 controller, and callers then ask nothing of it.
bool TFormBledyOBD::RozpocznijOdczyt() {
    TKontrolerZorv_v4* k = Kontroler(model4_);
    if (!k) return false;
    k->OnBledyOBDOdczytane.Add(this, &TFormBledyOBD::PokazBledyZarejestrowane);
    k->OnBledyOBDOdczytane.Add(this, &TFormBledyOBD::PokazBledyOczekujace);
    for (QTableWidget* g : {StringGridBledyZarejestrowane, StringGridBledyOczekujace}) {
        // clearContents keeps the header labels; the row count goes back to the design's 14.
        g->clearContents();
        g->setRowCount(kWierszeProjektu);
        g->resizeRowsToContents();
        g->setEnabled(false);
        g->viewport()->update();
    }
    ZnakZapytania1->hide();
    ZnakZapytania2->hide();
    ImageLupkaBledyZarejestrowane->show();
    ImageLupkaBledyOczekujace->show();
    TimerAnimate.SetEnabled(true);
    // The buttons stay disabled until PokazBledyOczekujace runs, so no second read or clear can
    // start while one is pending.
    for (QPushButton* b : {static_cast<QPushButton*>(ButtonRefresh), static_cast<QPushButton*>(ButtonKasujBledy),
                           static_cast<QPushButton*>(ButtonRamkaZamrozona)})
        b->setEnabled(false);
    return true;
}

void TFormBledyOBD::Odswiez() {
    // Kontroler cannot be null here: RozpocznijOdczyt has just checked it for the same model4_.
    if (RozpocznijOdczyt()) Kontroler(model4_)->OdswiezBledyOBD();
}

void TFormBledyOBD::KasujIOdswiez() {
    if (RozpocznijOdczyt()) Kontroler(model4_)->KasujBledyOBD();
}

void TFormBledyOBD::Pokaz(QTableWidget* grid, QLabel* lupka, QLabel* znak, bool zarejestrowane) {
    lupka->hide();
    TKontrolerZorv_v4* k = Kontroler(model4_);
    std::vector<std::string> kody;
    // When there is no controller or the getter returns false, the question mark shows and the
    // grid stays blank and disabled.
    const bool jest =
        k && (zarejestrowane ? k->PobierzBledyOBDZarejestrowane(kody) : k->PobierzBledyOBDOczekujace(kody));
    if (!jest) {
        znak->show();
        return;
    }
    grid->setEnabled(true);
    const std::vector<TWierszKodu> wiersze = WierszeKodowOBD(kody, k->PobierzIloscBledowOBD(), opisy_);
    // A row for every code: the grid scrolls rather than hide any.
    grid->setRowCount(std::max(kWierszeProjektu, static_cast<int>(wiersze.size())));
    for (size_t r = 0; r < wiersze.size(); ++r)
        for (int c = 0; c < 3; ++c) UstawKomorke(grid, static_cast<int>(r), c, wiersze[r][static_cast<size_t>(c)]);
    // A long description takes the lines it needs rather than being cut.
    grid->resizeRowsToContents();
    grid->viewport()->update();
}

void TFormBledyOBD::PokazBledyZarejestrowane() {
    Pokaz(StringGridBledyZarejestrowane, ImageLupkaBledyZarejestrowane, ZnakZapytania1, true);
}

void TFormBledyOBD::PokazBledyOczekujace() {
    for (QPushButton* b : {static_cast<QPushButton*>(ButtonRefresh), static_cast<QPushButton*>(ButtonKasujBledy),
                           static_cast<QPushButton*>(ButtonRamkaZamrozona)})
        b->setEnabled(true);
    Pokaz(StringGridBledyOczekujace, ImageLupkaBledyOczekujace, ZnakZapytania2, false);
}

void TFormBledyOBD::ButtonKasujBledyClick() {
    if (PytacPrzedKasowaniemKodow(model_.get()) &&
        GetDialogBox()->Show(TDialogBox::mkInformation, _LANG("1952_1"), platform::MB_YESNO) != platform::IDYES)
        return;
    KasujIOdswiez();
}

// exec() is modal, so this dialog waits until the freeze-frame window closes.
void TFormBledyOBD::ButtonRamkaZamrozonaClick() { ramka_->exec(); }

void TFormBledyOBD::TimerAnimateTimer() {
    // Before SetVirtualZorv computes a path, the ticks do nothing.
    if (sciezkaX_.empty()) return;
    const size_t i = static_cast<size_t>(krokAnimacji_);
    ImageLupkaBledyZarejestrowane->move(sciezkaX_[i], sciezkaY_[i]);
    ImageLupkaBledyOczekujace->move(sciezkaX_[i], sciezkaY_[i]);
    // The step wraps around: with a path of 10 points, the steps run 0..9 and then back to 0.
    krokAnimacji_ = (krokAnimacji_ + 1) % static_cast<int>(sciezkaX_.size());
}
