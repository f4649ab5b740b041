#include "calibration/qt/FormMsgBoxWyborOpcjiQIVPoAutoKalibracji.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include "calibration/GuiAutoKalibracja.h"
#include "calibration/KontrolkiAutoKalibracji.h"
#include "calibration/StanMapy.h"
#include "controls/qt/OknaProgramu.h"
#include "controls/qt/QOVirtualZorvSource.h"
#include "controls/qt/QOZorvBitBtn.h"
#include "controls/qt/QOZorvCheckBox.h"
#include "controls/qt/QOZorvLabel.h"
#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "core/VZPar_template3DMap.h"

TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji::TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji(
    QWidget* owner, TAAplikacjaKalibracji* aplikacja, std::shared_ptr<TGuiAutoKalibracja> kalibracja)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      aplikacja_(aplikacja),
      kalibracja_(std::move(kalibracja)) {
    setObjectName("FormMsgBoxWyborOpcjiQIVPoAutoKalibracji");
    setModal(false);
    // It disables the main window while it asks: left under a stay-on-top window, nothing on
    // screen would take the answer.
    BlokujeJakModalne(*this);
    setFixedSize(594, 184);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    zrodlo_ = new TQOVirtualZorvSource(this);
    auto* uklad = new QVBoxLayout(this);
    uklad->setContentsMargins(10, 10, 10, 10);

    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    auto* siatka = new QGridLayout(GroupBox1);
    siatka->setVerticalSpacing(10);
    const struct {
        TQOZorvLabel** etykieta;
        TQOZorvCheckBox** pole;
        const char* nazwaEtykiety;
        const char* nazwaPola;
        const char* klucz;
        const char* tekst;
    } wiersze[] = {
        {&LabelAutoAdaptacja, &CheckBoxAutoAdaptacja, "LabelAutoAdaptacja", "CheckBoxAutoAdaptacja", "231",
         "Turn on adaptation?"},
        {&LabelAsystentAdaptacji, &CheckBoxAsystentAdaptacji, "LabelAsystentAdaptacji", "CheckBoxAsystentAdaptacji",
         "232", "Turn on adaptation assistant?"},
    };
    int wiersz = 0;
    for (const auto& w : wiersze) {
        auto* etykieta = new TQOZorvLabel(GroupBox1);
        etykieta->setObjectName(w.nazwaEtykiety);
        etykieta->setText(QString::fromLatin1(w.tekst));
        etykieta->SetCaptionTranslate(w.klucz);
        etykieta->SetLang(&LangTranslator);
        etykieta->SetVirtualZorvSource(zrodlo_);
        etykieta->setFixedHeight(20);
        auto* pole = new TQOZorvCheckBox(GroupBox1);
        pole->setObjectName(w.nazwaPola);
        pole->SetOnValue(1);
        pole->SetLang(&LangTranslator);
        pole->SetVirtualZorvSource(zrodlo_);
        pole->setFixedHeight(20);
        siatka->addWidget(etykieta, wiersz, 0);
        siatka->addWidget(pole, wiersz, 1);
        *w.etykieta = etykieta;
        *w.pole = pole;
        ++wiersz;
    }
    siatka->setColumnStretch(0, 1);
    uklad->addWidget(GroupBox1);

    QOZorvBitBtn1 = new TQOZorvBitBtn(this);
    QOZorvBitBtn1->setObjectName("QOZorvBitBtn1");
    QOZorvBitBtn1->setText(QStringLiteral("Apply"));
    QOZorvBitBtn1->SetCaptionTranslate("235");
    QOZorvBitBtn1->SetSendCommandOnClick(false);
    QOZorvBitBtn1->SetLang(&LangTranslator);
    QOZorvBitBtn1->SetVirtualZorvSource(zrodlo_);
    QOZorvBitBtn1->setFixedSize(135, 36);
    QOZorvBitBtn1->OnClick = [this] { QOZorvBitBtn1Click(); };
    auto* dol = new QHBoxLayout;
    dol->addStretch(1);
    dol->addWidget(QOZorvBitBtn1);
    uklad->addLayout(dol);

    connect(CheckBoxAutoAdaptacja, &QCheckBox::clicked, this, [this] { CheckBoxAutoAdaptacjaClick(); });
    connect(CheckBoxAsystentAdaptacji, &QCheckBox::clicked, this, [this] { CheckBoxAsystentAdaptacjiClick(); });
    hide();
}

TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji::~TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji() {
    if (kalibracja_)
        kalibracja_->OnKalibracjaUdana.Remove(this, &TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji::PoUdanejKalibracji);
}

void TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    zrodlo_->SetVirtualZorv(model.get());
    zrodlo_->Initialize();
    model_ = std::move(model);
    setWindowTitle(QString::fromStdString(_LANG("230")));
    if (kalibracja_)
        kalibracja_->OnKalibracjaUdana.Add(this, &TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji::PoUdanejKalibracji);
    adaptacja_ = nullptr;
    asystent_ = nullptr;
    mapa_ = nullptr;
    if (model_) {
        model_->GetScalarParam(1232, &adaptacja_);
        model_->GetScalarParam(813, &asystent_);
        TAVirtualZorvParamHandler* mapa = nullptr;
        if (model_->GetParamHandler(1220, &mapa)) mapa_ = dynamic_cast<TVZPar_template3DMap*>(mapa);
    }
    CheckBoxAutoAdaptacja->setToolTip(QString::fromStdString(_LANG("1892")));
}

void TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji::Process() { zrodlo_->Process(); }

void TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji::PoUdanejKalibracji() {
    if (!adaptacja_ || !asystent_) return;
    CheckBoxAutoAdaptacja->setChecked(adaptacja_->GetValue() != 0.0);
    CheckBoxAutoAdaptacjaClick();
    CheckBoxAsystentAdaptacji->setChecked(asystent_->GetValue() != 0.0);
    CheckBoxAsystentAdaptacjiClick();
    show();
}

void TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji::CheckBoxAutoAdaptacjaClick() {
    // The hint tells what the adaptation does: shown at once, where the user is pointing, by
    // the program's hint window like every other hint.
    const QPoint gdzie = QCursor::pos();
    if (QWidget* pod = QApplication::widgetAt(gdzie); pod && !pod->toolTip().isEmpty()) {
        QHelpEvent spoczynek(QEvent::ToolTip, pod->mapFromGlobal(gdzie), gdzie);
        QApplication::sendEvent(pod, &spoczynek);
    }
}

void TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji::CheckBoxAsystentAdaptacjiClick() {
    if (!mapa_) return;
    const TPodpowiedzAsystenta p = PodpowiedzAsystenta(CheckBoxAsystentAdaptacji->isChecked(), StanMapy(*mapa_));
    CheckBoxAsystentAdaptacji->setToolTip(p.pokaz ? QString::fromStdString(p.tekst) : QString());
}

void TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    if (aplikacja_) aplikacja_->SetOknoGlowneAktywne(false);
    // A disabled owner disables its windows too; this one must take the answer.
    setEnabled(true);
}

void TFormMsgBoxWyborOpcjiQIVPoAutoKalibracji::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (event->spontaneous()) return;
    if (adaptacja_) adaptacja_->SetValue(CheckBoxAutoAdaptacja->isChecked() ? 1 : 0);
    if (asystent_) asystent_->SetValue(CheckBoxAsystentAdaptacji->isChecked() ? 1 : 0);
    if (aplikacja_) aplikacja_->SetOknoGlowneAktywne(true);
}
