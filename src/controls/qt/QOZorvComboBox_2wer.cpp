/*
 * Fills a QComboBox from TRegulaListyWartosci's items and hands selections back to it: the rule
 * calls Wypelnij, Wybierz and the other overrides, and a user's choice goes to Wybor. The closed
 * field widens to show its widest text, and the drop-down widens to its widest item. An optional
 * delegate draws every item itself, all at one height.
 */
#include "controls/qt/QOZorvComboBox_2wer.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// Draws and measures the items of an owner-drawn list.
class TDelegatListy : public QStyledItemDelegate {
public:
    explicit TDelegatListy(TQOZorvComboBox_2wer* combo) : QStyledItemDelegate(combo), combo_(combo) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Every row gets the height from GetItemHt, whatever the row's own font.
        size.setHeight(combo_->GetItemHt());
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, option.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
        const QVariant font = index.data(Qt::FontRole);
        painter->setFont(font.isValid() ? font.value<QFont>() : combo_->font());
        QColor colour = option.palette.color(QPalette::Text);
        if (selected) {
            // The pen colour is packed as 0x00BBGGRR, red in the low byte, which is the form the
            // rule takes for a selected item's colour.
            const unsigned tcolor = static_cast<unsigned>(colour.red()) | static_cast<unsigned>(colour.green()) << 8 |
                                    static_cast<unsigned>(colour.blue()) << 16;
            colour = KolorQt(TRegulaListyWartosci::KolorZaznaczonego(tcolor));
        }
        painter->setPen(colour);
        const QRect text = option.rect.adjusted(0, 1, 0, 0);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data(Qt::DisplayRole).toString());
        painter->restore();
        // The form's hook runs after the restore, so it draws over the default text with the
        // painter in the state it had on entry.
        if (combo_->vzOnDrawItem) combo_->vzOnDrawItem(painter, index.row(), option.rect, selected);
    }

private:
    TQOZorvComboBox_2wer* combo_;
};

}  // namespace

TQOZorvComboBox_2wer::TQOZorvComboBox_2wer(QWidget* parent) : QComboBox(parent) {
    setEditable(false);     // a drop-down list
    setMaxVisibleItems(8);  // the original's drop-down count
    // Styles that drop the whole list down as a menu ignore the count; a scrolled list keeps it.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // activated comes only from a user's choice, never from setCurrentIndex, so a refill or a
    // redraw never writes back.
    connect(this, &QComboBox::activated, this, [this](int index) { regula_.Wybor(index); });
}

void TQOZorvComboBox_2wer::Initialize() {
    regula_.Initialize(k_.Model());
    if (const TTeksty t = k_.Teksty(); t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvComboBox_2wer::Wypelnij(const std::vector<TRegulaListyWartosci::TPozycja>& pozycje) {
    clear();
    // A copy is sorted, so the rule's list keeps its order; stable_sort keeps texts that are equal
    // apart from case in the rule's order.
    std::vector<TRegulaListyWartosci::TPozycja> kolejne = pozycje;
    if (posortowana_)
        std::stable_sort(kolejne.begin(), kolejne.end(), [](const auto& a, const auto& b) {
            return QString::compare(JakoTekst(a.tekst), JakoTekst(b.tekst), Qt::CaseInsensitive) < 0;
        });
    for (const auto& p : kolejne) {
        addItem(JakoTekst(p.tekst), QVariant(p.wartosc));
        // Each item keeps the font it was made with, and GetItemHt measures that font even after
        // the combo's font changes.
        setItemData(count() - 1, font(), Qt::FontRole);
    }
    setCurrentIndex(-1);  // the selection follows the parameter's value
    DopasujSzerokosc();
}

QStringList TQOZorvComboBox_2wer::TekstyPola() const {
    QStringList teksty;
    for (int i = 0; i < count(); ++i) teksty << itemText(i);
    return teksty;
}

int TQOZorvComboBox_2wer::SzerokoscPola() const {
    // The style's frame and arrow around the text field, measured on a roomy rectangle; the
    // text is drawn a pixel in from each side of the field.
    QStyleOptionComboBox opcje;
    initStyleOption(&opcje);
    // A width of 1000 leaves the edit field room in any style; the height is at least the size
    // hint's.
    opcje.rect = QRect(0, 0, 1000, std::max(height(), sizeHint().height()));
    const QRect pole = style()->subControlRect(QStyle::CC_ComboBox, &opcje, QStyle::SC_ComboBoxEditField, this);
    // Example: a 1000-pixel box with a 970-pixel field gives 30 + 2 = 32 pixels around the text.
    const int narzut = opcje.rect.width() - pole.width() + 2;
    std::vector<int> szerokosci;
    for (const QString& t : TekstyPola()) szerokosci.push_back(fontMetrics().horizontalAdvance(t));
    return TRegulaListyWartosci::SzerokoscPola(szerokosci, narzut);
}

void TQOZorvComboBox_2wer::SetWidth(int width) {
    szerokosc_ = width;
    DopasujSzerokosc();
}

void TQOZorvComboBox_2wer::DopasujSzerokosc() {
    // Example: a form width of 80 with texts that need 120 fixes the field at 120; with width 0
    // only the minimum is set, so a layout may widen it.
    const int w = std::max(szerokosc_, SzerokoscPola());
    setMinimumWidth(w);
    if (szerokosc_ > 0) setMaximumWidth(w);
}

void TQOZorvComboBox_2wer::changeEvent(QEvent* event) {
    QComboBox::changeEvent(event);
    // Text widths depend on the font and the frame depends on the style, so either change measures
    // the field again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) DopasujSzerokosc();
}

std::optional<double> TQOZorvComboBox_2wer::WartoscPozycji(int index) {
    const QVariant wartosc = itemData(index, Qt::UserRole);
    // An item a form added without data has no value, and the rule gets none for it.
    if (!wartosc.isValid()) return std::nullopt;
    return wartosc.toDouble();
}

void TQOZorvComboBox_2wer::SetParameterNumber(int number) {
    if (number < 0) return;
    regula_.wiazanie.vzParameterNumber = number;
    Initialize();
    Przerysuj();
}

void TQOZorvComboBox_2wer::SetParameretValueNumber(int index) {
    if (index < 0) return;
    regula_.wiazanie.vzParameterScalarIndex = index;
    Initialize();
    Przerysuj();
}

void TQOZorvComboBox_2wer::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvComboBox_2wer::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}

void TQOZorvComboBox_2wer::MakeWideDropDown() {
    const QFontMetrics metrics(font());
    std::vector<int> widths;
    for (int i = 0; i < count(); ++i) widths.push_back(metrics.horizontalAdvance(itemText(i)));
    // The view's minimum width comes from the rule, given the item widths and the visible count;
    // the hook runs afterwards, so a form can still change it.
    view()->setMinimumWidth(TRegulaListyWartosci::SzerokoscRozwijanej(widths, maxVisibleItems()));
    if (vzOnDropDown) vzOnDropDown();
}

void TQOZorvComboBox_2wer::showPopup() {
    // The width is measured on each opening, so texts changed since the last opening are counted.
    MakeWideDropDown();
    QComboBox::showPopup();
}

void TQOZorvComboBox_2wer::SetOwnerDrawFixed(bool ownerDraw) {
    // Either way, a new delegate parented to the combo replaces the view's current one.
    if (ownerDraw)
        setItemDelegate(new TDelegatListy(this));
    else
        setItemDelegate(new QStyledItemDelegate(this));
}

int TQOZorvComboBox_2wer::GetItemHt() const {
    std::vector<int> heights;
    for (int i = 0; i < count(); ++i) {
        const QVariant f = itemData(i, Qt::FontRole);
        const QFontMetrics metrics(f.isValid() ? f.value<QFont>() : font());
        heights.push_back(metrics.height());  // a line of text is as tall as its font
    }
    // With no items, the rule gets the list font's height and an empty vector.
    return TRegulaListyWartosci::WysokoscPozycji(QFontMetrics(font()).height(), heights);
}
