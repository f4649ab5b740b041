/*
 * Gives group boxes and panels their visibility, caption and hint from the model. TGroupBoxObszaru
 * also keeps a TObszarGrupy child on the rectangle that the style leaves inside the caption and
 * frame. The area's size hint is the extent of its children, so the group's hint follows them as
 * they move, resize, show or hide.
 */
#include "controls/qt/QOZorvGroupBox.h"

#include <QChildEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace {

// Room left under the lowest child, as the forms' groups leave it.
constexpr int kMarginesDolny = 4;

// The client area: as large as its children reach; the group hears when they move.
class TObszarGrupy : public QWidget {
public:
    using QWidget::QWidget;

    QSize sizeHint() const override {
        const QRect dzieci = childrenRect();
        // An area with no children asks for no size, so an empty group's hint is its margins
        // alone.
        if (dzieci.isEmpty()) return {0, 0};
        // right() is inclusive: a child that ends at x 99 gives a width of 100; the bottom also
        // gets the margin.
        return {dzieci.right() + 1, dzieci.bottom() + 1 + kMarginesDolny};
    }

protected:
    void childEvent(QChildEvent* event) override {
        // Only widgets move or resize, so only they are watched; each child added or removed
        // updates the group's geometry.
        if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(this);
        Zmiana();
    }
    bool eventFilter(QObject* obiekt, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: Zmiana(); break;
        default: break;
        }
        return QWidget::eventFilter(obiekt, event);
    }

private:
    void Zmiana() {
        // updateGeometry makes the layout ask for sizeHint again, which now includes the
        // children's new extent.
        if (parentWidget()) parentWidget()->updateGeometry();
    }
};

}  // namespace

void TQOZorvGroupBox::Initialize() {
    // Visibility changes only when the rule returns a value; otherwise it stays as the form set
    // it.
    if (const auto widoczny = regula_.Initialize(k_.Model())) setVisible(*widoczny);
    const TTeksty t = k_.Teksty();
    if (t.podpis) setTitle(JakoTekst(*t.podpis));
    if (t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvGroupBox::SetParameterNumber(unsigned number) {
    regula_.vzParameterNumber = number;
    Initialize();
}

void TQOZorvGroupBox::SetCaptionTranslate(const std::string& key) {
    k_.vzCaptionTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvGroupBox::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvGroupBox::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}

TGroupBoxObszaru::TGroupBoxObszaru(QWidget* parent) : QGroupBox(parent), obszar_(new TObszarGrupy(this)) {
    obszar_->setObjectName("Obszar");
    UlozObszar();
}

QMargins TGroupBoxObszaru::Marginesy() const {
    // Measured on a roomy rectangle: the style's caption and frame do not depend on the size.
    QStyleOptionGroupBox opcje;
    initStyleOption(&opcje);
    const QRect wzor(0, 0, 1000, 1000);
    opcje.rect = wzor;
    const QRect ramka = style()->subControlRect(QStyle::CC_GroupBox, &opcje, QStyle::SC_GroupBoxFrame, this);
    // A flat group draws no frame, so it leaves no frame width.
    const int grubosc = isFlat() ? 0 : style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opcje, this);
    QRect obszar = ramka.adjusted(grubosc, grubosc, -grubosc, -grubosc);
    if (!title().isEmpty()) {
        const QRect podpis = style()->subControlRect(QStyle::CC_GroupBox, &opcje, QStyle::SC_GroupBoxLabel, this);
        // With a caption, the area starts below it, even where the caption reaches lower than the
        // inset frame's top.
        obszar.setTop(std::max(obszar.top(), podpis.bottom() + 1));
    }
    // Each margin is the gap between the sample rectangle and the area on that side; for example,
    // a caption bottom of 17 below an inset frame top of 2 gives a top margin of 18.
    return {obszar.left() - wzor.left(), obszar.top() - wzor.top(), wzor.right() - obszar.right(),
            wzor.bottom() - obszar.bottom()};
}

QRect TGroupBoxObszaru::ObszarKlienta() const { return rect().marginsRemoved(Marginesy()); }

void TGroupBoxObszaru::UlozObszar() { obszar_->setGeometry(ObszarKlienta()); }

QSize TGroupBoxObszaru::sizeHint() const {
    const QMargins m = Marginesy();
    // The children's extent plus the margins; expandedTo keeps the margins whole even when the
    // area asks for less.
    return obszar_->sizeHint().grownBy(m).expandedTo(QSize(m.left() + m.right(), m.top() + m.bottom()));
}

bool TGroupBoxObszaru::event(QEvent* event) {
    // QGroupBox handles the event first, so the area is placed in the group's new geometry.
    const bool wynik = QGroupBox::event(event);
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::Polish:
    case QEvent::ContentsRectChange: UlozObszar(); break;
    default: break;
    }
    return wynik;
}

TQOZorvPanel::TQOZorvPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
}

void TQOZorvPanel::Initialize() {
    if (const auto widoczny = regula_.Initialize(k_.Model())) setVisible(*widoczny);
    const TTeksty t = k_.Teksty();
    if (t.podpis) SetCaption(JakoTekst(*t.podpis));
    if (t.podpowiedz) UstawPodpowiedz(this, *t.podpowiedz);
}

void TQOZorvPanel::SetParameterNumber(int number) {
    if (number < 0) return;
    // Negative numbers are turned away first, so the cast only sees 0 and above.
    regula_.vzParameterNumber = static_cast<unsigned>(number);
    Initialize();
}

void TQOZorvPanel::SetCaptionTranslate(const std::string& key) {
    k_.vzCaptionTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvPanel::SetHintTranslate(const std::string& key) {
    k_.vzHintTranslate = key;
    if (!key.empty()) Initialize();
}

void TQOZorvPanel::SetLang(TQOZorvLangTranslator* lang) {
    k_.lang = lang;
    Initialize();
}

void TQOZorvPanel::SetCaption(const QString& caption) {
    caption_ = caption;
    // Only the caption is stored here; paintEvent draws it centred in the contents, over the
    // frame.
    update();
}

void TQOZorvPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);  // drawText takes no markup
}
