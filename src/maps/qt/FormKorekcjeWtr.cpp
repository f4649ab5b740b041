/*
 * Builds a non-modal, always-on-top dialog for gas injector corrections. It has eight rows of spin
 * edits bound to parameters 300–307, a second group with two image switches per row bound to
 * parameters 2011–2018, and an injection sequence frame. SetVirtualZorv hands the model to the
 * shared source and to the frame, looks up the cylinder count and shows the switch group only when
 * parameter 2011 is available. Process refreshes the source on each tick; after a change it
 * enables or disables each row for the cylinder count. FormResize places the groups and the frame
 * through UkladKorekcji and fixes the dialog's size.
 */
#include "maps/qt/FormKorekcjeWtr.h"

#include <QLabel>
#include <QPainter>

#include "controls/qt/KontrolkaZorv.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvGroupBox.h"
#include "controls/qt/QOZorvImageSwitch.h"
#include "controls/qt/QOZorvLabel.h"
#include "controls/qt/QOZorvRXSpinEdit.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "maps/KorekcjeWtr.h"
#include "views/qt/FrameSekwencjaWtrysku.h"

namespace {

constexpr int kParIloscCylindrow = 102;
// Row k (1..8) edits parameter 300 + k - 1, so row 8 edits 307.
constexpr int kParKorekcja1 = 300;
// Row k's two switches share parameter 2011 + k - 1.
constexpr int kParBank1 = 2011;
// The spin edits take -25 to 25.
constexpr int kMaxKorekcja = 25;
// Row k starts at 22 + (k - 1) * 30, so row 8 starts at 232.
constexpr int kWysokoscWiersza = 30;

// An injector under an arrow pointing down: green when it works on that side, grey when not.
QPixmap Wtryskiwacz(bool aktywny) {
    // The background is transparent, so only the drawn parts cover the group box.
    QPixmap p(15, 30);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (aktywny) {
        g.setPen(QPen(Qt::black, 2));
        g.drawLine(7, 0, 7, 8);
        g.setBrush(Qt::black);
        g.drawPolygon(QPolygon({QPoint(3, 6), QPoint(11, 6), QPoint(7, 10)}));
    }
    const QColor kolor = aktywny ? QColor(0, 0xA0, 0) : QColor(0xB0, 0xB0, 0xB0);
    g.setPen(QColor(0x40, 0x40, 0x40));
    g.setBrush(kolor);
    // The body spans y 12–24 and the nozzle spans y 24–29, inside the 30-pixel height.
    g.drawRect(3, 12, 8, 12);
    g.drawRect(5, 24, 4, 5);
    return p;
}

}  // namespace

TFormKorekcjeWtr::TFormKorekcjeWtr(QWidget* parent) : QDialog(parent) {
    setObjectName("FormKorekcjeWtr");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(false);
    setWindowTitle("$Ustawienia wtrysku");
    zrodlo_ = new TQOVirtualZorvSource(this);

    QOZorvGroupBox1 = new TQOZorvGroupBox(this);
    QOZorvGroupBox1->setObjectName("QOZorvGroupBox1");
    QOZorvGroupBox1->SetVirtualZorvSource(zrodlo_);
    QOZorvGroupBox1->SetLang(&LangTranslator);
    QOZorvGroupBox1->setTitle("Korekcje wtryskiwaczy gazowych");
    QOZorvGroupBox1->SetCaptionTranslate("72");
    QOZorvGroupBox1->SetHintTranslate("70_H");
    QOZorvGroupBox1->setGeometry(10, 10, 176, 266);
    for (int k = 1; k <= 8; ++k) {
        TWiersz& w = Wiersze[static_cast<std::size_t>(k - 1)];
        const int top = 22 + (k - 1) * kWysokoscWiersza;
        w.etykieta = new TQOZorvLabel(QOZorvGroupBox1);
        w.etykieta->SetVirtualZorvSource(zrodlo_);
        w.etykieta->SetLang(&LangTranslator);
        w.etykieta->setText(QString("W%1").arg(k));
        w.etykieta->SetCaptionTranslate("73_V" + std::to_string(k));
        // The label sits 3 pixels below the spin edit's top, on the same row.
        w.etykieta->setGeometry(12, top + 3, 40, 18);
        w.korekcja = new TQOZorvRXSpinEdit(QOZorvGroupBox1);
        w.korekcja->setObjectName(QString("RXSpinEdit%1").arg(k));
        w.korekcja->SetVirtualZorvSource(zrodlo_);
        w.korekcja->SetLang(&LangTranslator);
        w.korekcja->SetMinValue(-kMaxKorekcja);
        w.korekcja->SetMaxValue(kMaxKorekcja);
        w.korekcja->SetParameterNumber(kParKorekcja1 + k - 1);
        w.korekcja->SetHintTranslate("70_H");
        w.korekcja->setGeometry(56, top, 76, 24);
        w.procent = new QLabel("[%]", QOZorvGroupBox1);
        w.procent->setTextFormat(Qt::PlainText);
        w.procent->setGeometry(138, top + 3, 30, 18);
    }

    QOZorvGroupBox2 = new TQOZorvGroupBox(this);
    QOZorvGroupBox2->setObjectName("QOZorvGroupBox2");
    QOZorvGroupBox2->SetVirtualZorvSource(zrodlo_);
    QOZorvGroupBox2->SetLang(&LangTranslator);
    // The group hides itself when the model lacks parameter 2011.
    QOZorvGroupBox2->Regula().vzHideIfParamNotAvaible = true;
    QOZorvGroupBox2->SetParameterNumber(kParBank1);
    QOZorvGroupBox2->setGeometry(196, 10, 120, 266);
    Label1 = new QLabel("Bank1 / Bank2", QOZorvGroupBox2);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setGeometry(4, 4, 112, 16);
    // Both pixmaps are drawn once and shared by all sixteen switches.
    const QPixmap aktywny = Wtryskiwacz(true), nieaktywny = Wtryskiwacz(false);
    for (int k = 1; k <= 8; ++k) {
        // These rows sit one pixel above the matching correction rows.
        const int top = 22 + (k - 1) * kWysokoscWiersza - 1;
        for (int strona = 0; strona < 2; ++strona) {
            auto* s = new TQOZorvImageSwitch(QOZorvGroupBox2);
            s->setObjectName(QString("Bank%1_B%2").arg(strona + 1).arg(k));
            s->SetVirtualZorvSource(zrodlo_);
            s->SetLang(&LangTranslator);
            // The left switch shows the active picture when the parameter is 1, and the right one
            // when it is 0. So exactly one side of a row appears active.
            s->SetValue1(strona == 0 ? 1 : 0);
            s->SetValue2(strona == 0 ? 0 : 1);
            s->SetValue1Picture(aktywny);
            s->SetValue2Picture(nieaktywny);
            s->SetParameterNumber(kParBank1 + k - 1);
            s->setScaledContents(true);
            s->setCursor(Qt::PointingHandCursor);
            s->setGeometry(strona == 0 ? 25 : 75, top, 15, 30);
            Banki[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(strona)] = s;
        }
    }

    Sekwencja = new TFrameSekwencjaWtrysku(this);
    // This first layout runs with no model, so CzyBanki is false.
    FormResize();
}

TFormKorekcjeWtr::~TFormKorekcjeWtr() = default;

bool TFormKorekcjeWtr::CzyBanki() const { return model_ && model_->IsParamAvailable(kParBank1); }

void TFormKorekcjeWtr::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = model;
    Sekwencja->SetVirtualZorv(model);
    // The source gets the raw pointer, while model_ keeps the model alive.
    zrodlo_->SetVirtualZorv(model_.get());
    zrodlo_->Initialize();
    setWindowTitle(JakoTekst(LangTranslator.Translate("71")));
    // The pointer is cleared first, so a null model, or one without parameter 102, leaves it null.
    iloscCylindrow_ = nullptr;
    if (model_) model_->GetScalarParam(kParIloscCylindrow, &iloscCylindrow_);
    pytania_.Zapomnij();
    Label1->setText(JakoTekst(_LANG("1915_1") + "1 / " + _LANG("1915_1") + "2"));
    // The switch group is shown only when the new model has the bank parameter.
    QOZorvGroupBox2->setVisible(CzyBanki());
    FormResize();
}

void TFormKorekcjeWtr::Process() {
    // After a tick in which neither the cylinder count nor the sequence grid's marks were set,
    // and with no mark raised anywhere since, each is still clear. The controls keep their own
    // account in the source.
    pytania_.Poczatek();
    zrodlo_->Process();
    if (pytania_.Spokojnie()) {
        pytania_.Koniec();
        return;
    }
    if (pytania_.Zmieniony(iloscCylindrow_)) {
        const double n = iloscCylindrow_->GetValueAt(0);
        for (int k = 1; k <= 8; ++k) {
            // All three widgets of a row follow WierszKorekcjiAktywny for the count read from the
            // parameter's first value.
            const bool aktywny = WierszKorekcjiAktywny(k, n);
            const TWiersz& w = Wiersze[static_cast<std::size_t>(k - 1)];
            w.etykieta->setEnabled(aktywny);
            w.korekcja->setEnabled(aktywny);
            w.procent->setEnabled(aktywny);
        }
    }
    // Koniec gets the negation of the sequence frame's Process result.
    pytania_.Koniec(!Sekwencja->Process());
}

void TFormKorekcjeWtr::FormResize() {
    // setFixedSize and the moves below can raise resizeEvent, which calls back here; the flag
    // stops that re-entry.
    if (ukladanie_) return;
    ukladanie_ = true;
    // The form's 176 pixels hold the caption in its 8-point font; ours may need more.
    const int podpis = QOZorvGroupBox1->fontMetrics().horizontalAdvance(QOZorvGroupBox1->title()) + 24;
    if (QOZorvGroupBox1->width() < podpis) QOZorvGroupBox1->resize(podpis, QOZorvGroupBox1->height());
    const QRect g1 = QOZorvGroupBox1->geometry();
    const TProstokat grupa1{g1.x(), g1.y(), g1.width(), g1.height()};
    const TProstokat s{Sekwencja->x(), Sekwencja->y(), Sekwencja->width(), Sekwencja->height()};
    const TUkladKorekcji u = UkladKorekcji(grupa1, QOZorvGroupBox2->width(), CzyBanki(),
                                           Sekwencja->CzyDostepna() ? &s : nullptr, !Sekwencja->isHidden());
    setFixedSize(u.szerokosc, u.wysokosc);
    // An unavailable frame keeps its vertical position and moves only sideways.
    Sekwencja->move(u.sekwencjaLeft, Sekwencja->CzyDostepna() ? u.sekwencjaTop : Sekwencja->y());
    QOZorvGroupBox1->move(u.grupa1Left, g1.y());
    QOZorvGroupBox2->move(u.grupa2Left, QOZorvGroupBox2->y());
    ukladanie_ = false;
}

void TFormKorekcjeWtr::showEvent(QShowEvent* event) {
    // Laying out before the base handler lets the dialog first appear at its computed size.
    FormResize();
    QDialog::showEvent(event);
}

void TFormKorekcjeWtr::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, then the layout is fixed again; the guard ends the resize this
    // causes.
    QDialog::resizeEvent(event);
    FormResize();
}
