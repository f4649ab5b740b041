#include "calibration/qt/FormMsgBoxMapaNieZebrana.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "calibration/EtykietaKalibracji.h"
#include "calibration/KontrolkiAutoKalibracji.h"
#include "calibration/StanMapy.h"
#include "controls/qt/OknaProgramu.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "core/VZPar_template3DMap.h"

namespace {

QColor Kolor(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

TFormMsgBoxMapaNieZebrana::TFormMsgBoxMapaNieZebrana(QWidget* owner, TAAplikacjaKalibracji* aplikacja)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      aplikacja_(aplikacja) {
    setObjectName("FormMsgBoxMapaNieZebrana");
    setModal(false);
    // It disables the main window while it shows: a stay-on-top window raised over it would
    // leave nothing on screen that takes input.
    BlokujeJakModalne(*this);
    setFixedSize(592, 173);
    zrodlo_ = new TQOVirtualZorvSource(this);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(8, 20, 8, 6);
    uklad->setSpacing(4);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setFixedHeight(111);
    RichEdit1->setReadOnly(true);
    // Shown, never edited or selected; disabled text would lose its colours.
    RichEdit1->setTextInteractionFlags(Qt::NoTextInteraction);
    RichEdit1->setFocusPolicy(Qt::NoFocus);
    RichEdit1->setFrameShape(QFrame::NoFrame);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont f = RichEdit1->font();
    f.setPixelSize(16);
    f.setBold(true);
    RichEdit1->setFont(f);
    RichEdit1->setPlainText(QStringLiteral("RichEdit1"));
    uklad->addWidget(RichEdit1);

    auto* dol = new QHBoxLayout;
    ButtonOK = new TQOZorvBitBtn(this);
    ButtonOK->setObjectName("ButtonOK");
    ButtonOK->setText(QStringLiteral("OK"));
    ButtonOK->SetCaptionTranslate("1303");
    ButtonOK->SetSendCommandOnClick(false);
    ButtonOK->SetLang(&LangTranslator);
    ButtonOK->SetVirtualZorvSource(zrodlo_);
    QFont fb = ButtonOK->font();
    fb.setBold(true);
    ButtonOK->setFont(fb);
    ButtonOK->setMinimumWidth(100);
    ButtonOK->OnClick = [this] { ButtonOKClick(); };
    LabelLink = new TQOZorvLabel(this);
    LabelLink->setObjectName("LabelLink");
    LabelLink->setText(QStringLiteral("Pokaż stan mapy benzynowej"));
    LabelLink->SetCaptionTranslate("1893");
    LabelLink->SetLang(&LangTranslator);
    LabelLink->SetVirtualZorvSource(zrodlo_);
    LabelLink->setCursor(Qt::PointingHandCursor);
    LabelLink->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont fl = LabelLink->font();
    fl.setPixelSize(16);
    fl.setUnderline(true);
    LabelLink->setFont(fl);
    QPalette pl = LabelLink->palette();
    pl.setColor(QPalette::WindowText, QColor(0, 0, 128));
    LabelLink->setPalette(pl);
    LabelLink->installEventFilter(this);
    dol->addStretch(1);
    dol->addWidget(ButtonOK);
    dol->addWidget(LabelLink, 1);
    uklad->addLayout(dol);
    hide();
}

TFormMsgBoxMapaNieZebrana::~TFormMsgBoxMapaNieZebrana() {
    OdlaczModel();
    if (aplikacja_) aplikacja_->OnConnected().Remove(this, &TFormMsgBoxMapaNieZebrana::KasujFlagePokazania);
}

void TFormMsgBoxMapaNieZebrana::OdlaczModel() {
    if (mapa_) mapa_->OnMapNotCollected.Remove(this, &TFormMsgBoxMapaNieZebrana::PoZgloszeniuMapy);
    mapa_ = nullptr;
    adaptacja_ = nullptr;
    asystent_ = nullptr;
}

void TFormMsgBoxMapaNieZebrana::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    // The previous model's map keeps no handler of this window.
    OdlaczModel();
    zrodlo_->SetVirtualZorv(model.get());
    zrodlo_->Initialize();
    model_ = std::move(model);
    setWindowTitle(QString::fromStdString(_LANG("1402")));
    TAVirtualZorvParamHandler* mapa = nullptr;
    if (model_ && model_->GetParamHandler(1220, &mapa)) mapa_ = dynamic_cast<TVZPar_template3DMap*>(mapa);
    if (aplikacja_) aplikacja_->OnConnected().Add(this, &TFormMsgBoxMapaNieZebrana::KasujFlagePokazania);
    if (model_) {
        model_->GetScalarParam(1232, &adaptacja_);
        model_->GetScalarParam(813, &asystent_);
    }
    if (mapa_) mapa_->OnMapNotCollected.Add(this, &TFormMsgBoxMapaNieZebrana::PoZgloszeniuMapy);
}

void TFormMsgBoxMapaNieZebrana::Process() { zrodlo_->Process(); }

void TFormMsgBoxMapaNieZebrana::PoZgloszeniuMapy() {
    if (pokazano_ || !adaptacja_ || !asystent_) return;
    if (adaptacja_->GetValue() != 1.0 || asystent_->GetValue() != 1.0) return;
    if (!model_ || !model_->IsConnected()) return;
    pokazano_ = true;
    PokazStanMapy();
}

void TFormMsgBoxMapaNieZebrana::PokazStanMapy() {
    if (!mapa_) return;
    const EStanMapy stan = StanMapy(*mapa_);
    if (stan == EStanMapy::Zebrana) return;
    const TTekstStanuMapy t = TekstStanuMapy(stan);
    // The line break belongs to the second part.
    Wczytaj({{QString::fromStdString(t.pierwszy), t.kolorPierwszego},
             {QStringLiteral("\n") + QString::fromStdString(t.drugi), t.kolorDrugiego}});
    show();
}

void TFormMsgBoxMapaNieZebrana::PokazTekst(const std::string& tekst) {
    Wczytaj({{QString::fromStdString(tekst), kolory::kNiebieski}});
    show();
}

void TFormMsgBoxMapaNieZebrana::Wczytaj(std::initializer_list<TOdcinek> odcinki) {
    RichEdit1->clear();
    tekst_.clear();
    QTextCursor kursor(RichEdit1->document());
    for (const TOdcinek& o : odcinki) {
        QTextCharFormat format;
        format.setForeground(Kolor(o.kolor));
        kursor.insertText(o.tekst, format);
        tekst_ += o.tekst;
    }
    kursor.select(QTextCursor::Document);
    QTextBlockFormat akapit;
    akapit.setAlignment(Qt::AlignHCenter);
    kursor.mergeBlockFormat(akapit);
}

void TFormMsgBoxMapaNieZebrana::LabelLinkClick() {
    close();
    if (PokazMapeWarunkowZebrania) PokazMapeWarunkowZebrania();
}

void TFormMsgBoxMapaNieZebrana::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (aplikacja_) aplikacja_->SetOknoGlowneAktywne(false);
    // A disabled owner disables its windows too; this one must take the answer.
    setEnabled(true);
}

void TFormMsgBoxMapaNieZebrana::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (event->spontaneous()) return;
    if (aplikacja_) aplikacja_->SetOknoGlowneAktywne(true);
}

bool TFormMsgBoxMapaNieZebrana::eventFilter(QObject* obiekt, QEvent* event) {
    if (obiekt == LabelLink && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        LabelLinkClick();
        return true;
    }
    return QDialog::eventFilter(obiekt, event);
}
