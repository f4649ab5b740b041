/*
 * Feeds the two status panels. The firmware panel takes its text from a generation-2 model's
 * controller. The connection panel follows the application's connecting, connected, update-mode
 * and disconnected events, and draws each state as RegulyOknaGlownego describes it. It keeps the
 * last state, so a new model or language redraws it, and a click on it disconnects or asks the
 * port menu to connect.
 */
#include "shell/qt/GuiStatus.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>

#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "shell/RegulyOknaGlownego.h"
#include "shell/qt/AplikacjaGui.h"

void TGuiPanelStatusZorvVer::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    auto* v2 = dynamic_cast<TZorv_v2*>(model_.get());
    // No panel, a model of another generation or one without a controller leaves the caption as it
    // was.
    if (!panel_ || !v2 || !v2->GetKontroler()) return;
    panel_->setText(QString::fromStdString(v2->GetKontroler()->PobierzOpisFirmware()));
}

TGuiStatusPolaczenia::TGuiStatusPolaczenia(TAAplikacjaGui& aplikacja, TAMenuPortow* menuPortow)
    : aplikacja_(aplikacja), menuPortow_(menuPortow), zwykly_(QApplication::palette().color(QPalette::Button)) {
    // Update mode is shown as connected. Each Add is matched by a Remove with the same handler in
    // the destructor.
    aplikacja_.OnConnecting().Add(this, &TGuiStatusPolaczenia::PokazLaczenie);
    aplikacja_.OnConnected().Add(this, &TGuiStatusPolaczenia::PokazPolaczono);
    aplikacja_.OnConnectedUpdateMode().Add(this, &TGuiStatusPolaczenia::PokazPolaczono);
    aplikacja_.OnDisconnected().Add(this, &TGuiStatusPolaczenia::PokazRozlaczono);
}

TGuiStatusPolaczenia::~TGuiStatusPolaczenia() {
    aplikacja_.OnConnecting().Remove(this, &TGuiStatusPolaczenia::PokazLaczenie);
    aplikacja_.OnConnected().Remove(this, &TGuiStatusPolaczenia::PokazPolaczono);
    aplikacja_.OnConnectedUpdateMode().Remove(this, &TGuiStatusPolaczenia::PokazPolaczono);
    aplikacja_.OnDisconnected().Remove(this, &TGuiStatusPolaczenia::PokazRozlaczono);
}

void TGuiStatusPolaczenia::UstawKontrolki(QWidget* kolor, QWidget* tekst) {
    kolor_.SetControl(kolor);
    tekst_.SetControl(tekst);
    kolor_.SetOnClick([this](QWidget* s) { KlikniecieStatusu(s); });
    // When one widget serves as both colour and text it gets a single click handler, so one click
    // is handled once.
    if (tekst != kolor) tekst_.SetOnClick([this](QWidget* s) { KlikniecieStatusu(s); });
    // Blank text and red until the first state is shown.
    tekst_.SetText(QString());
    kolor_.SetColor(QColor(255, 0, 0));
}

void TGuiStatusPolaczenia::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    Pokaz(stan_);
}

void TGuiStatusPolaczenia::Pokaz(int stan) {
    stan_ = stan;
    // stan is 0 disconnected, 1 connecting or 2 connected, as passed by the PokazRozlaczono,
    // PokazLaczenie and PokazPolaczono wrappers.
    const TWygladStatusu wyglad = RegulyOknaGlownego::WygladStatusu(stan);
    tekst_.SetText(QString::fromStdString(_LANG(wyglad.klucz)));
    kolor_.SetColor(wyglad.kolorZwykly ? zwykly_ : QColor(wyglad.kolor.r, wyglad.kolor.g, wyglad.kolor.b));
    // Repaints at once rather than waiting for the next paint cycle.
    if (QWidget* w = kolor_.GetControl()) w->repaint();
}

void TGuiStatusPolaczenia::KlikniecieStatusu(QWidget* /*sender*/) {
    // Ignored while recognition runs. Otherwise a connected model is disconnected, and anything
    // else asks the port menu, if one was given, to connect.
    if (aplikacja_.CzyRozpoznawanie()) return;
    if (model_ && model_->IsConnected()) {
        aplikacja_.Rozlacz();
        return;
    }
    if (menuPortow_) menuPortow_->Polacz();
}
