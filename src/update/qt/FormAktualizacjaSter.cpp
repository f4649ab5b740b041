#include "update/qt/FormAktualizacjaSter.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "core/Lang.h"
#include "update/sterownik/GuiAktualizacjaSter.h"
#include "update/sterownik/SterownikZorv.h"

namespace {

constexpr int kSzerokosc = 622;
constexpr int kWysokosc = 409;
constexpr int kWysokoscWiersza = 18;
// The share of the grid's width that each of the first three columns takes; the last takes
// the rest.
constexpr double kUdzialKolumn[3] = {0.28, 0.13, 0.27};

QString Q(const std::string& s) { return QString::fromStdString(s); }

QTableWidget* Siatka(QWidget* rodzic) {
    auto* s = new QTableWidget(rodzic);
    s->setColumnCount(TGuiAktualizacjaSter::kKolumny);
    s->verticalHeader()->hide();
    s->verticalHeader()->setDefaultSectionSize(kWysokoscWiersza);
    s->setSelectionBehavior(QAbstractItemView::SelectRows);
    s->setSelectionMode(QAbstractItemView::SingleSelection);
    s->setEditTriggers(QAbstractItemView::NoEditTriggers);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    return s;
}

}  // namespace

TFormAktualizacjaSter::TFormAktualizacjaSter(TAAplikacjaAktualizacji& aplikacja, std::string katalogFirmware,
                                             std::function<std::string()> hasloPakietow, QWidget* wlasciciel)
    : QDialog(wlasciciel),
      logika_(std::make_unique<TGuiAktualizacjaSter>(aplikacja, std::move(katalogFirmware), std::move(hasloPakietow))) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kSzerokosc, kWysokosc);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setStyleSheet("QGroupBox { color: navy; font-weight: bold; }");
    DrawGrid1 = Siatka(GroupBox1);
    DrawGrid1->setRowCount(1);
    DrawGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DrawGrid1->setFixedHeight(kWysokoscWiersza * 2 + 8);
    auto* l1 = new QVBoxLayout(GroupBox1);
    l1->addWidget(DrawGrid1);

    GroupBox2 = new QGroupBox(this);
    GroupBox2->setStyleSheet("QGroupBox { color: green; font-weight: bold; }");
    DrawGrid2 = Siatka(GroupBox2);
    auto* l2 = new QVBoxLayout(GroupBox2);
    l2->addWidget(DrawGrid2);

    CGauge1 = new QProgressBar(this);
    CGauge1->setRange(0, 100);
    CGauge1->setValue(0);
    CGauge1->setStyleSheet("QProgressBar::chunk { background-color: green; }");
    CGauge1->setAlignment(Qt::AlignCenter);

    ButtonAktualizuj = new QPushButton(this);
    ButtonAktualizuj->setEnabled(false);
    ButtonWczytajAkt = new QPushButton(this);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(ButtonWczytajAkt);
    przyciski->addStretch();
    przyciski->addWidget(ButtonAktualizuj);

    auto* uklad = new QVBoxLayout(this);
    uklad->addWidget(GroupBox1);
    uklad->addWidget(GroupBox2, 1);
    uklad->addWidget(CGauge1);
    uklad->addLayout(przyciski);

    connect(ButtonAktualizuj, &QPushButton::clicked, this, [this] { logika_->ButtonAktualizujClick(); });
    connect(ButtonWczytajAkt, &QPushButton::clicked, this, [this] { ButtonWczytajAktClick(); });
    logika_->UstawWidok(this);
    Przetlumacz();
    OdswiezSiatki();
}

TFormAktualizacjaSter::~TFormAktualizacjaSter() { logika_->UstawWidok(nullptr); }

void TFormAktualizacjaSter::Przetlumacz() {
    setWindowTitle(Q(_LANG("1000")));
    GroupBox1->setTitle(Q(_LANG("1010")));
    GroupBox2->setTitle(Q(_LANG("1020")));
    ButtonAktualizuj->setText(Q(_LANG("1031")));
    ButtonWczytajAkt->setText(Q(_LANG("1030")));
}

void TFormAktualizacjaSter::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    Przetlumacz();
    // The same model keeps its stand-in, so its handlers are not added twice.
    if (!sterownik_ || sterownik_->Model() != model.get()) sterownik_ = TSterownikZorv::Z(std::move(model));
    UstawSterownik(sterownik_);
}

void TFormAktualizacjaSter::UstawSterownik(std::shared_ptr<TASterownikAktualizacji> sterownik) {
    logika_->SetVirtualZorv(std::move(sterownik));
}

void TFormAktualizacjaSter::Process() { logika_->Process(); }

void TFormAktualizacjaSter::SetLanguageFileName(const std::string& /*plik*/) {
    Przetlumacz();
    OdswiezSiatki();
}

void TFormAktualizacjaSter::PokazOkno() { logika_->PokazOkno(); }
void TFormAktualizacjaSter::UstawAutopowiadamianie(bool wlaczone) { logika_->UstawAutopowiadamianie(wlaczone); }

void TFormAktualizacjaSter::PokazModalnie() {
    if (!isVisible()) exec();
}

void TFormAktualizacjaSter::Zamknij() {
    // Not from inside the handler that asked: the dialog's own loop ends on its next turn.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) reject();
    });
}

void TFormAktualizacjaSter::done(int wynik) {
    if (!zamykanie_) {
        zamykanie_ = true;
        logika_->FormClose();
        zamykanie_ = false;
    }
    QDialog::done(wynik);
}

void TFormAktualizacjaSter::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    OdswiezSiatki();
    logika_->FormShow();
}

void TFormAktualizacjaSter::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    UlozKolumny(DrawGrid1);
    UlozKolumny(DrawGrid2);
}

void TFormAktualizacjaSter::UstawPostep(int procent) { CGauge1->setValue(procent); }

void TFormAktualizacjaSter::WlaczKontrolki(bool wlaczone) {
    DrawGrid2->setEnabled(wlaczone);
    ButtonAktualizuj->setEnabled(wlaczone);
    ButtonWczytajAkt->setEnabled(wlaczone);
}

void TFormAktualizacjaSter::WlaczAktualizuj(bool wlaczony) { ButtonAktualizuj->setEnabled(wlaczony); }

int TFormAktualizacjaSter::WybranyWiersz() {
    const int w = DrawGrid2->currentRow();
    return w < 0 ? 1 : w + 1;
}

void TFormAktualizacjaSter::WybierzWiersz(int wiersz) {
    if (wiersz >= 1 && wiersz - 1 < DrawGrid2->rowCount()) DrawGrid2->selectRow(wiersz - 1);
}

void TFormAktualizacjaSter::UlozKolumny(QTableWidget* siatka) {
    const int szerokosc = siatka->viewport()->width();
    int zajete = 0;
    for (int k = 0; k < 3; ++k) {
        const int w = static_cast<int>(kUdzialKolumn[k] * szerokosc) - 2;
        siatka->setColumnWidth(k, w);
        zajete += w;
    }
    siatka->setColumnWidth(3, szerokosc - zajete - 2);
}

void TFormAktualizacjaSter::OdswiezSiatki() {
    const TGuiAktualizacjaSter& l = *logika_;
    QStringList naglowki;
    for (int k = 0; k < TGuiAktualizacjaSter::kKolumny; ++k) naglowki << Q(l.TekstSterownika(k, 0));
    DrawGrid1->setHorizontalHeaderLabels(naglowki);
    DrawGrid2->setHorizontalHeaderLabels(naglowki);
    for (int k = 0; k < TGuiAktualizacjaSter::kKolumny; ++k) {
        auto* it = new QTableWidgetItem(Q(l.TekstSterownika(k, 1)));
        it->setTextAlignment(Qt::AlignCenter);
        DrawGrid1->setItem(0, k, it);
    }
    const int wybrany = DrawGrid2->currentRow();
    const int wiersze = l.WierszeAktualizacji() - 1;
    DrawGrid2->setRowCount(wiersze);
    for (int w = 0; w < wiersze; ++w)
        for (int k = 0; k < TGuiAktualizacjaSter::kKolumny; ++k) {
            auto* it = new QTableWidgetItem(Q(l.TekstAktualizacji(k, w + 1)));
            it->setTextAlignment(Qt::AlignCenter);
            DrawGrid2->setItem(w, k, it);
        }
    DrawGrid2->selectRow(wybrany >= 0 && wybrany < wiersze ? wybrany : 0);
    UlozKolumny(DrawGrid1);
    UlozKolumny(DrawGrid2);
}

void TFormAktualizacjaSter::NaWierzch() {
    raise();
    repaint();
    if (QWidget* glowne = parentWidget()) glowne->repaint();
}

void TFormAktualizacjaSter::ButtonWczytajAktClick() {
    QFileDialog dialog(this);
    std::error_code ec;
    if (std::filesystem::is_directory(logika_->KatalogFirmware(), ec))
        dialog.setDirectory(Q(logika_->KatalogFirmware()));
    dialog.setDefaultSuffix("fpg");
    dialog.setNameFilter(Q(_LANG("1030_1")));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString plik = dialog.selectedFiles().first();
    if (QFileInfo(plik).isFile()) logika_->WczytajPakiet(plik.toStdString());
}
