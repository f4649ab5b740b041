#include "update/qt/FormAktualizacjaFirmware.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "controls/qt/DialogPlikow.h"
#include "controls/qt/OknaProgramu.h"
#include "controls/qt/PostojListy.h"
#include "controls/qt/SiatkaBezSzukania.h"
#include "core/Lang.h"
#include "shell/qt/OknoAktualizacjiSterownika.h"
#include "update/GuiAktualizacjaAdapteraOBD.h"
#include "update/GuiAktualizacjaRejestratora.h"
#include "update/sterownik/GuiAktualizacjaSter.h"

namespace {

constexpr int kSzerokosc = 622;
constexpr int kWysokosc = 409;
constexpr int kWysokoscWiersza = 18;

QString Q(const std::string& s) { return QString::fromStdString(s); }

QTableWidgetItem* Komorka(const std::string& tekst) {
    auto* it = new QTableWidgetItem(Q(tekst));
    it->setTextAlignment(Qt::AlignCenter);
    return it;
}

}  // namespace

TUkladOknaAktualizacji UkladOknaSterownika() {
    return {
        .kluczTytulu = "1000",
        .kluczRamkiUrzadzenia = "1010",
        .kluczFiltru = "1030_1",
        .stylRamkiUrzadzenia = "QGroupBox { color: navy; font-weight: bold; }",
        .stylRamkiAktualizacji = "QGroupBox { color: green; font-weight: bold; }",
        .stylSiatki = "",
        .udzialKolumn = {0.28, 0.13, 0.27},
        .stalyRozmiar = true,
        .modalne = false,
        .wczytajPierwszy = false,
        .naglowkiObrazow = false,
    };
}

template <class LogikaT, class WidokT, class FormaT>
TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::TFormAktualizacjaFirmware(std::unique_ptr<LogikaT> logika,
                                                                              TekstUrzadzenia tekstUrzadzenia,
                                                                              TUkladOknaAktualizacji uklad,
                                                                              QWidget* wlasciciel)
    : QDialog(wlasciciel), logika_(std::move(logika)), tekstUrzadzenia_(tekstUrzadzenia), ukladOkna_(std::move(uklad)) {
    const TUkladOknaAktualizacji& u = ukladOkna_;
    if (u.stalyRozmiar) {
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        setFixedSize(kSzerokosc, kWysokosc);
    } else {
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        resize(kSzerokosc, kWysokosc);
    }
    if (u.modalne) setModal(true);

    GroupBox1 = Ramka(u.stylRamkiUrzadzenia, DrawGrid1);
    DrawGrid1->setRowCount(1);
    DrawGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DrawGrid1->setFixedHeight(kWysokoscWiersza * 2 + 8);  // until its headings are measured
    // The device row is only shown, never chosen: it takes no focus, so no cell of it is
    // drawn as the current one.
    DrawGrid1->setFocusPolicy(Qt::NoFocus);
    GroupBox2 = Ramka(u.stylRamkiAktualizacji, DrawGrid2);
    PostojTylkoZTrescia(DrawGrid2);

    CGauge1 = new QProgressBar(this);
    CGauge1->setRange(0, 100);
    CGauge1->setValue(0);
    CGauge1->setStyleSheet("QProgressBar::chunk { background-color: green; }");
    CGauge1->setAlignment(Qt::AlignCenter);

    auto* pierwszy = new QPushButton(this);
    auto* drugi = new QPushButton(this);
    ButtonWczytajAkt = u.wczytajPierwszy ? pierwszy : drugi;
    ButtonAktualizuj = u.wczytajPierwszy ? drugi : pierwszy;
    ButtonAktualizuj->setEnabled(false);
    auto* przyciski = new QHBoxLayout;
    przyciski->addWidget(ButtonWczytajAkt);
    przyciski->addStretch();
    przyciski->addWidget(ButtonAktualizuj);

    uklad_ = new QVBoxLayout(this);
    uklad_->addWidget(GroupBox1);
    uklad_->addWidget(GroupBox2, 1);
    uklad_->addWidget(CGauge1);
    uklad_->addLayout(przyciski);

    connect(ButtonAktualizuj, &QPushButton::clicked, this, [this] { logika_->ButtonAktualizujClick(); });
    connect(ButtonWczytajAkt, &QPushButton::clicked, this, [this] { ButtonWczytajAktClick(); });
    logika_->UstawWidok(this);
    Przetlumacz();
    OdswiezSiatki();
}

template <class LogikaT, class WidokT, class FormaT>
TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::~TFormAktualizacjaFirmware() {
    logika_->UstawWidok(nullptr);
}

template <class LogikaT, class WidokT, class FormaT>
QGroupBox* TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::Ramka(const char* styl, QTableWidget*& siatka) {
    auto* ramka = new QGroupBox(this);
    ramka->setStyleSheet(styl);
    siatka = Siatka(ramka);
    (new QVBoxLayout(ramka))->addWidget(siatka);
    return ramka;
}

template <class LogikaT, class WidokT, class FormaT>
QTableWidget* TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::Siatka(QWidget* rodzic) const {
    auto* s = new TSiatkaBezSzukania<QTableWidget>(rodzic);
    s->setColumnCount(LogikaT::kKolumny);
    s->verticalHeader()->hide();
    s->verticalHeader()->setDefaultSectionSize(kWysokoscWiersza);
    s->setSelectionBehavior(QAbstractItemView::SelectRows);
    s->setSelectionMode(QAbstractItemView::SingleSelection);
    s->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the buttons: moving along the cells, it would never leave the grid.
    s->setTabKeyNavigation(false);
    s->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    s->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    s->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    if (*ukladOkna_.stylSiatki) s->setStyleSheet(ukladOkna_.stylSiatki);
    return s;
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::UlozKolumny(QTableWidget* siatka) const {
    const int szerokosc = siatka->viewport()->width();
    int zajete = 0;
    int k = 0;
    for (const double udzial : ukladOkna_.udzialKolumn) {
        const int w = static_cast<int>(udzial * szerokosc) - 2;
        siatka->setColumnWidth(k++, w);
        zajete += w;
    }
    siatka->setColumnWidth(k, szerokosc - zajete - 2);
    // A heading wider than its narrow column goes on two lines instead of being cut.
    QHeaderView* naglowek = siatka->horizontalHeader();
    const QFontMetrics miara(naglowek->font());
    int wysokosc = miara.height();
    for (int c = 0; c < siatka->columnCount(); ++c) {
        const QTableWidgetItem* it = siatka->horizontalHeaderItem(c);
        if (!it) continue;
        const QRect miejsce(0, 0, std::max(1, siatka->columnWidth(c) - 8), 1000);
        wysokosc = std::max(wysokosc, miara.boundingRect(miejsce, Qt::AlignCenter | Qt::TextWordWrap, it->text()).height());
    }
    naglowek->setFixedHeight(wysokosc + 8);
    if (siatka == DrawGrid1) siatka->setFixedHeight(naglowek->height() + kWysokoscWiersza + 4);
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::Przetlumacz() {
    setWindowTitle(Q(_LANG(ukladOkna_.kluczTytulu)));
    GroupBox1->setTitle(Q(_LANG(ukladOkna_.kluczRamkiUrzadzenia)));
    GroupBox2->setTitle(Q(_LANG("1020")));
    ButtonAktualizuj->setText(Q(_LANG("1031")));
    ButtonWczytajAkt->setText(Q(_LANG("1030")));
    PrzetlumaczWlasne();
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::Process() {
    logika_->Process();
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::SetLanguageFileName(const std::string& /*plik*/) {
    Przetlumacz();
    OdswiezSiatki();
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::PokazModalnie() {
    if (!isVisible()) exec();
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::Zamknij() {
    // Not from inside the handler that asked: the dialog's own loop ends on its next turn.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) reject();
    });
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::done(int wynik) {
    // Only a logic that has something to end when its window closes hears of it.
    if constexpr (requires(LogikaT& l) { l.FormClose(); }) {
        if (!zamykanie_) {
            zamykanie_ = true;
            logika_->FormClose();
            zamykanie_ = false;
        }
    }
    QDialog::done(wynik);
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::keyPressEvent(QKeyEvent* event) {
    if (wysylanie_ && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A restore from the taskbar leaves the window, and an upload under way, as they are.
    if (!PokazanePrzezProgram(*event)) return;
    OdswiezSiatki();
    logika_->FormShow();
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    UlozKolumny(DrawGrid1);
    UlozKolumny(DrawGrid2);
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::UstawPostep(int procent) {
    CGauge1->setValue(procent);
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::WlaczKontrolki(bool wlaczone) {
    wysylanie_ = !wlaczone;
    DrawGrid2->setEnabled(wlaczone);
    ButtonAktualizuj->setEnabled(wlaczone);
    ButtonWczytajAkt->setEnabled(wlaczone);
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::WlaczAktualizuj(bool wlaczony) {
    ButtonAktualizuj->setEnabled(wlaczony);
}

template <class LogikaT, class WidokT, class FormaT>
int TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::WybranyWiersz() {
    const int w = DrawGrid2->currentRow();
    return w < 0 ? 1 : w + 1;
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::OdswiezSiatki() {
    const LogikaT& l = *logika_;
    QStringList naglowkiUrzadzenia;
    QStringList naglowkiObrazow;
    for (int k = 0; k < LogikaT::kKolumny; ++k) {
        naglowkiUrzadzenia << Q((l.*tekstUrzadzenia_)(k, 0));
        naglowkiObrazow << (ukladOkna_.naglowkiObrazow ? Q(l.TekstAktualizacji(k, 0)) : naglowkiUrzadzenia.back());
    }
    DrawGrid1->setHorizontalHeaderLabels(naglowkiUrzadzenia);
    DrawGrid2->setHorizontalHeaderLabels(naglowkiObrazow);
    for (int k = 0; k < LogikaT::kKolumny; ++k) DrawGrid1->setItem(0, k, Komorka((l.*tekstUrzadzenia_)(k, 1)));
    const int wybrany = DrawGrid2->currentRow();
    const int wiersze = l.WierszeAktualizacji() - 1;
    DrawGrid2->setRowCount(wiersze);
    for (int w = 0; w < wiersze; ++w)
        for (int k = 0; k < LogikaT::kKolumny; ++k) DrawGrid2->setItem(w, k, Komorka(l.TekstAktualizacji(k, w + 1)));
    // The row the form keeps when there is no image is no choice: nothing is marked in it.
    bool bezObrazow = wiersze <= 1;
    for (int k = 0; bezObrazow && wiersze == 1 && k < LogikaT::kKolumny; ++k)
        bezObrazow = l.TekstAktualizacji(k, 1).empty();
    if (bezObrazow) {
        DrawGrid2->clearSelection();
        DrawGrid2->setCurrentCell(-1, -1);
    } else {
        DrawGrid2->selectRow(wybrany >= 0 && wybrany < wiersze ? wybrany : 0);
    }
    UlozKolumny(DrawGrid1);
    UlozKolumny(DrawGrid2);
}

template <class LogikaT, class WidokT, class FormaT>
void TFormAktualizacjaFirmware<LogikaT, WidokT, FormaT>::ButtonWczytajAktClick() {
    QFileDialog dialog(this);
    PrzygotujDialogPlikow(dialog);
    std::error_code ec;
    if (std::filesystem::is_directory(logika_->KatalogFirmware(), ec))
        dialog.setDirectory(Q(logika_->KatalogFirmware()));
    dialog.setDefaultSuffix("fpg");
    dialog.setNameFilter(Q(_LANG(ukladOkna_.kluczFiltru)));
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // The logic tells the user of what is there but cannot be read, a pipe or a device among
    // them; a path gone meanwhile it passes over.
    logika_->WczytajPakiet(dialog.selectedFiles().first().toStdString());
}

// The three windows.
template class TFormAktualizacjaFirmware<TGuiAktualizacjaSter, TAWidokAktualizacjiSter, TAOknoAktualizacjiSterownika>;
template class TFormAktualizacjaFirmware<TGuiAktualizacjaAdapteraOBD, TAWidokAktualizacjiAdapteraOBD, TAFormaZorv>;
template class TFormAktualizacjaFirmware<TGuiAktualizacjaRejestratora, TAWidokAktualizacjiRejestratora, TAFormaZorv>;
