/*
 * Builds the errors page and drives its three trees from the node lists kept in wezly_.
 * TFrameBledy lays out the widgets and passes the trees, the clear button and the memo to
 * TGuiFrameBledy through UstawKontrolki. SetVirtualZorv must come after that, because its first
 * call wires the trees' signals and event filter. On each Process tick the model source runs
 * first, then the gui asks wezly_ which lists changed, rebuilds only those trees and fires
 * OnZmianaBledow. Every item carries its node's help and text in user roles, and PokazPodpowiedz
 * rebuilds the memo from them when an item becomes current or a tree gets the keyboard.
 */
#include "views/qt/FrameBledy.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/PostojListy.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/AVirtualZorv.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"

namespace {

// These three roles hold an item's help, its text and a flag saying Element built it.
// PokazPodpowiedz clears the memo and shows nothing for an item without the flag.
constexpr int kRolaPomocy = Qt::UserRole;
constexpr int kRolaTekstu = Qt::UserRole + 1;
constexpr int kRolaDanych = Qt::UserRole + 2;
const QColor kTloZaznaczenia(0xE0, 0xE0, 0xE0);
constexpr int kWysokoscUstawien = 36;  // the hidden settings box still counts in the layout
// The fixed height of the clear button's strip, which resizeEvent also subtracts.
constexpr int kWysokoscKasowania = 30;

// Node colours as the item's foreground, also when selected: then on light grey.
class TDelegatWezla : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The selected state is removed before the base paint, so the style draws neither its
    // highlight nor its selected text colour. The grey fill is drawn first, so the text lands on
    // it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opcja(option);
        if (opcja.state & QStyle::State_Selected) {
            painter->fillRect(opcja.rect, kTloZaznaczenia);
            opcja.state &= ~QStyle::State_Selected;
        }
        // An item without a foreground keeps the palette's own text colour.
        const QVariant kolor = index.data(Qt::ForegroundRole);
        if (kolor.isValid()) opcja.palette.setColor(QPalette::Text, kolor.value<QBrush>().color());
        QStyledItemDelegate::paint(painter, opcja, index);
    }
};

// Builds one item without children. The callers attach the children of top-level nodes themselves;
// the dzieci of a child node are not read.
QTreeWidgetItem* Element(const TWezel& w) {
    auto* item = new QTreeWidgetItem(QStringList{JakoTekst(w.napis)});
    item->setForeground(0, KolorQt(w.dane.Kolor));
    item->setData(0, kRolaPomocy, JakoTekst(w.dane.Pomoc));
    item->setData(0, kRolaTekstu, JakoTekst(w.dane.Tekst));
    item->setData(0, kRolaDanych, true);
    return item;
}

}  // namespace

void TGuiFrameBledy::UstawKontrolki(QTreeWidget* aktualne, QTreeWidget* zarejestrowane, QTreeWidget* komunikaty,
                                    QPushButton* kasuj, QPlainTextEdit* podpowiedz) {
    aktualne_ = aktualne;
    zarejestrowane_ = zarejestrowane;
    komunikaty_ = komunikaty;
    kasuj_ = kasuj;
    podpowiedz_ = podpowiedz;
}

// Dereferences every widget given to UstawKontrolki, so that call must come first. On later calls
// only the model, the memo and two of the trees are reset.
void TGuiFrameBledy::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    if (!podlaczono_) {
        // The trees are wired once: a model change only rebinds the lists.
        for (QTreeWidget* d : {aktualne_, zarejestrowane_, komunikaty_}) {
            d->setEditTriggers(QAbstractItemView::NoEditTriggers);
            // The delegate is parented to its tree, which deletes it.
            d->setItemDelegate(new TDelegatWezla(d));
            QObject::connect(d, &QTreeWidget::currentItemChanged, this,
                             [this](QTreeWidgetItem* nowy, QTreeWidgetItem*) { PokazPodpowiedz(nowy); });
            // Sends each tree's FocusIn to eventFilter below.
            d->installEventFilter(this);
        }
        QObject::connect(kasuj_, &QPushButton::clicked, this, [this] { ButtonKasujClick(); });
        podlaczono_ = true;
    }
    model_ = model;
    podpowiedz_->clear();
    Wyczysc(aktualne_);
    Wyczysc(komunikaty_);
    wezly_.SetVirtualZorv(std::move(model));
}

// Returns the base result, so the tree still receives its focus event.
bool TGuiFrameBledy::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn)
        if (auto* drzewo = qobject_cast<QTreeWidget*>(watched)) {
            PokazPodpowiedz(drzewo->currentItem());
            // Once the event that brought the keyboard is over: a click on a node makes it current.
            QMetaObject::invokeMethod(this, [this, drzewo] { PokazKlawiature(drzewo); }, Qt::QueuedConnection);
        }
    return QObject::eventFilter(watched, event);
}

void TGuiFrameBledy::PokazKlawiature(QTreeWidget* drzewo, int wiersz) {
    const int ile = drzewo->topLevelItemCount();
    // Does nothing when the tree lost the keyboard before the queued call ran, already has a
    // current item or is empty. Example: row 5 in a tree of 3 items clamps to row 2.
    if (!drzewo->hasFocus() || drzewo->currentItem() || ile == 0) return;
    // Current, not selected, as a tree reached by Tab has it; the memo explains it as it does any
    // node made current.
    drzewo->setCurrentItem(drzewo->topLevelItem(std::clamp(wiersz, 0, ile - 1)), 0, QItemSelectionModel::NoUpdate);
}

void TGuiFrameBledy::Wyczysc(QTreeWidget* drzewo) {
    // While the tree is cleared, the blocker stops currentItemChanged from reaching
    // PokazPodpowiedz. A tree rebuilt without the keyboard therefore leaves the memo showing
    // another tree's help.
    const QSignalBlocker blokada(drzewo);
    drzewo->clear();
}

void TGuiFrameBledy::Wypelnij(QTreeWidget* drzewo, const std::vector<TWezel>& wezly) {
    // The keyboard's node is framed again at its place: the messages are rebuilt on every tick
    // while the emergency starts are used up, and must still be walked with the arrows.
    int wiersz = 0;
    // The row is that of the current item's top-level ancestor. Example: the current item is a
    // child of row 2, so wiersz is 2. Without the keyboard wiersz stays 0 and PokazKlawiature
    // returns anyway.
    if (drzewo->hasFocus()) {
        podpowiedz_->clear();
        QTreeWidgetItem* biezacy = drzewo->currentItem();
        while (biezacy && biezacy->parent()) biezacy = biezacy->parent();
        if (biezacy) wiersz = drzewo->indexOfTopLevelItem(biezacy);
    }
    Wyczysc(drzewo);
    for (const TWezel& w : wezly) {
        QTreeWidgetItem* item = Element(w);
        for (const TWezel& dziecko : w.dzieci) item->addChild(Element(dziecko));
        drzewo->addTopLevelItem(item);
    }
    // A rebuilt tree has no current item, so the keyboard's node is restored at the saved row,
    // clamped to the new count.
    PokazKlawiature(drzewo, wiersz);
}

void TGuiFrameBledy::Process() {
    // Does nothing until UstawKontrolki has given the trees.
    if (!aktualne_) return;
    // Every Odswiez* call sits between this call and KoniecOdswiezania. OnZmianaBledow can fire up
    // to three times in one tick, once for each rebuilt list.
    wezly_.PoczatekOdswiezania();
    if (wezly_.OdswiezBledyAktualne()) {
        Wypelnij(aktualne_, wezly_.Aktualne());
        OnZmianaBledow.Fire(nullptr);
    }
    if (wezly_.OdswiezBledyZarejestrowane()) {
        Wypelnij(zarejestrowane_, wezly_.Zarejestrowane());
        OnZmianaBledow.Fire(nullptr);
    }
    if (wezly_.OdswiezKomunikaty()) {
        Wypelnij(komunikaty_, wezly_.Komunikaty());
        OnZmianaBledow.Fire(nullptr);
    }
    // New frame lines go under their error; the expanded state stays as the user left it.
    if (wezly_.OdswiezRamkeZamrozona()) {
        const auto& wezly = wezly_.Zarejestrowane();
        // Only rows present both in the tree and in the list are visited. Children are appended
        // from the item's current count on, so existing children keep their expanded state.
        // Example: 2 children shown and 4 in the list, so children 2 and 3 are added.
        for (int i = 0; i < zarejestrowane_->topLevelItemCount() && static_cast<size_t>(i) < wezly.size(); ++i) {
            QTreeWidgetItem* item = zarejestrowane_->topLevelItem(i);
            const auto& dzieci = wezly[static_cast<size_t>(i)].dzieci;
            for (size_t c = static_cast<size_t>(item->childCount()); c < dzieci.size(); ++c)
                item->addChild(Element(dzieci[c]));
        }
    }
    wezly_.KoniecOdswiezania();
}

// Counts top-level items only; false before UstawKontrolki.
bool TGuiFrameBledy::CzySaBledyAktualne() const { return aktualne_ && aktualne_->topLevelItemCount() > 0; }

bool TGuiFrameBledy::CzySaKomunikaty() const { return komunikaty_ && komunikaty_->topLevelItemCount() > 0; }

void TGuiFrameBledy::ButtonKasujClick() {
    // Only a v2 model that has a controller is told to clear its errors. The local lists, the
    // trees and the memo empty in every case.
    if (auto* v2 = dynamic_cast<TZorv_v2*>(model_.get()))
        if (TKontrolerZorv_v2* kontroler = v2->GetKontroler()) kontroler->KasujBledy();
    wezly_.Wyczysc();
    Wyczysc(komunikaty_);
    Wyczysc(aktualne_);
    Wyczysc(zarejestrowane_);
    podpowiedz_->clear();
    OnZmianaBledow.Fire(nullptr);
}

void TGuiFrameBledy::PokazPodpowiedz(QTreeWidgetItem* item) {
    podpowiedz_->clear();
    if (!item || !item->data(0, kRolaDanych).toBool()) return;
    // Rebuilds the node data from the item's roles with colour 0, since only the help and the text
    // feed LiniePodpowiedzi.
    const TNodeData dane{0, item->data(0, kRolaPomocy).toString().toStdString(),
                         item->data(0, kRolaTekstu).toString().toStdString()};
    const std::vector<std::string> linie = TWezlyBledow::LiniePodpowiedzi(dane);
    if (linie.empty()) return;
    // One line each; the memo keeps no line end after the last.
    std::string tekst;
    // Example: {"a", "b"} gives "a\nb\n", and pop_back leaves "a\nb". The list is not empty here,
    // so there is a character to drop.
    for (const std::string& l : linie) tekst += l + "\n";
    tekst.pop_back();
    // Plain text: a help or an error name is never read as markup.
    podpowiedz_->setPlainText(JakoTekst(tekst));
    QTextCursor kursor = podpowiedz_->textCursor();
    // characterCount includes the closing paragraph separator. For "a\nb" it is 4, and the caret
    // goes to 1, after the first character. A document with count 1 puts the caret at 0.
    kursor.setPosition(std::min(1, static_cast<int>(podpowiedz_->document()->characterCount()) - 1));
    podpowiedz_->setTextCursor(kursor);
    podpowiedz_->ensureCursorVisible();
}

TFrameBledy::TFrameBledy(QWidget* parent) : QWidget(parent), gui_(std::make_unique<TGuiFrameBledy>()) {
    setObjectName("FrameBledy");
    resize(699, 504);
    zrodlo_ = new TQOVirtualZorvSource(this);
    QFont czcionka("Microsoft Sans Serif");
    czcionka.setBold(true);
    czcionka.setPixelSize(11);
    setFont(czcionka);

    // Builds a sunken, centred caption label bound to the source and the translator. Its caption
    // comes from a translation key, in the colour TWezlyBledow gives that list.
    auto naglowek = [&](QWidget* rodzic, const char* klucz, TColor kolor) {
        auto* l = new TQOZorvLabel(rodzic);
        l->SetVirtualZorvSource(zrodlo_);
        l->SetLang(&LangTranslator);
        l->SetCaptionTranslate(klucz);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setFixedHeight(25);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPixelSize(13);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, KolorQt(kolor));
        l->setPalette(p);
        return l;
    };
    auto drzewo = [](QWidget* rodzic, const char* nazwa) {
        auto* d = new QTreeWidget(rodzic);
        d->setObjectName(nazwa);
        d->setHeaderHidden(true);
        d->setIndentation(19);
        PostojTylkoZTrescia(d);
        return d;
    };

    // No margins or spacing, so the fixed heights set in resizeEvent add up to the frame's height.
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(0, 0, 0, 0);
    uklad->setSpacing(0);
    panelTop_ = new QWidget(this);
    auto* ukladTop = new QHBoxLayout(panelTop_);
    ukladTop->setContentsMargins(0, 0, 0, 0);
    panelAktualne_ = new QWidget(panelTop_);
    auto* ua = new QVBoxLayout(panelAktualne_);
    ua->setContentsMargins(0, 0, 0, 0);
    ua->addWidget(naglowek(panelAktualne_, "310", TWezlyBledow::kKolorAktualny));
    BledyAktualne = drzewo(panelAktualne_, "BledyAktualne");
    ua->addWidget(BledyAktualne);
    panelZarejestrowane_ = new QWidget(panelTop_);
    auto* uz = new QVBoxLayout(panelZarejestrowane_);
    uz->setContentsMargins(0, 0, 0, 0);
    uz->addWidget(naglowek(panelZarejestrowane_, "312", TWezlyBledow::kKolorZarejestrowany));
    BledyZarejestrowane = drzewo(panelZarejestrowane_, "BledyZarejestrowane");
    uz->addWidget(BledyZarejestrowane);
    ukladTop->addWidget(panelAktualne_);
    ukladTop->addWidget(panelZarejestrowane_);
    uklad->addWidget(panelTop_);

    panelBottom_ = new QWidget(this);
    auto* ub = new QVBoxLayout(panelBottom_);
    ub->setContentsMargins(0, 0, 0, 0);
    labelKomunikaty_ = naglowek(panelBottom_, "311", TWezlyBledow::kKolorKomunikatu);
    ub->addWidget(labelKomunikaty_);
    Komunikaty = drzewo(panelBottom_, "Komunikaty");
    ub->addWidget(Komunikaty);
    MemoPodpowiedz = new QPlainTextEdit(panelBottom_);
    MemoPodpowiedz->setObjectName("MemoPodpowiedz");
    MemoPodpowiedz->setReadOnly(true);
    // Read-only, it still shows its caret while it has the keyboard, with a help or without.
    MemoPodpowiedz->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Stretch 1 gives the memo, and below it the whole bottom panel, the height left over.
    ub->addWidget(MemoPodpowiedz, 1);
    uklad->addWidget(panelBottom_, 1);

    panelKasuj_ = new QWidget(this);
    panelKasuj_->setFixedHeight(kWysokoscKasowania);
    auto* uk = new QHBoxLayout(panelKasuj_);
    uk->setContentsMargins(4, 2, 4, 2);
    auto* kasuj = new TQOZorvBitBtn(panelKasuj_);
    kasuj->SetVirtualZorvSource(zrodlo_);
    kasuj->SetLang(&LangTranslator);
    // The click is handled by ButtonKasujClick, connected in SetVirtualZorv, not by a command from
    // the button.
    kasuj->SetSendCommandOnClick(false);
    kasuj->SetCaptionTranslate("313");
    ButtonKasuj = kasuj;
    ButtonKasuj->setObjectName("ButtonKasuj");
    uk->addWidget(ButtonKasuj);
    uk->addStretch(1);
    uklad->addWidget(panelKasuj_);

    // Goes last: the gui needs every widget created above.
    gui_->UstawKontrolki(BledyAktualne, BledyZarejestrowane, Komunikaty, ButtonKasuj, MemoPodpowiedz);
}

TFrameBledy::~TFrameBledy() = default;

// model_ keeps the model alive while the source holds only its raw pointer.
void TFrameBledy::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = model;
    zrodlo_->SetVirtualZorv(model_.get());
    zrodlo_->Initialize();
    gui_->SetVirtualZorv(std::move(model));
}

void TFrameBledy::Process() {
    zrodlo_->Process();
    gui_->Process();
}

void TFrameBledy::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Example for height 504: (504 - 36 - 30) * 0.45 = 197.1, so the upper half is 197.
    const int gora = static_cast<int>((height() - kWysokoscUstawien - kWysokoscKasowania) * 0.45);
    panelTop_->setFixedHeight(std::max(0, gora));
    // Each side gets half the current width less one pixel. Example: 699 gives 348.
    const int polowa = panelTop_->width() / 2 - 1;
    panelAktualne_->setFixedWidth(std::max(0, polowa));
    panelZarejestrowane_->setFixedWidth(std::max(0, polowa));
    // Example: 504 - 197 - 30 = 277. With the 25-pixel caption, the messages tree gets (277 - 25)
    // * 0.45 = 113.4, so 113.
    const int dol = height() - gora - kWysokoscKasowania;
    Komunikaty->setFixedHeight(std::max(0, static_cast<int>((dol - labelKomunikaty_->height()) * 0.45)));
}
