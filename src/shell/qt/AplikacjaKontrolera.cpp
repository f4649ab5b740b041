/*
 * Gives the windows and the port menu's logic their Qt-side adapters. TAplikacjaKontrolera
 * forwards each call to the application controller and returns its own event lists by reference.
 * TPozycjaMenuQt puts a QAction, or a whole QMenu, behind the port menu's entry interface, with
 * '&' kept literal both ways. TMenuPortowQt wraps the Port menu and the automatic-search action
 * and hands those wrappers to its TGuiPortMenu.
 */
#include "shell/qt/AplikacjaKontrolera.h"

#include <QAction>
#include <QMenu>

#include "shell/KontrolerAplikacji.h"

// The controller's own list is returned, so a handler a window adds here is on the controller's
// event itself.
TNotifyEventList& TAplikacjaKontrolera::OnConnecting() { return a_.OnConnecting; }
TNotifyEventList& TAplikacjaKontrolera::OnConnected() { return a_.OnConnected; }
TNotifyEventList& TAplikacjaKontrolera::OnConnectedUpdateMode() { return a_.OnConnectedUpdateMode; }
TNotifyEventList& TAplikacjaKontrolera::OnDisconnected() { return a_.OnDisconnected; }
TNotifyEventList& TAplikacjaKontrolera::OnSearchStarted() { return a_.OnSearchStarted; }
TNotifyEventList& TAplikacjaKontrolera::OnSearchPortChanged() { return a_.OnSearchPortChanged; }
TNotifyEventList& TAplikacjaKontrolera::OnSearchFinished() { return a_.OnSearchFinished; }
TNotifyEventList& TAplikacjaKontrolera::OnClosing() { return a_.OnClosing; }
bool TAplikacjaKontrolera::CzyAutoWyszukiwanie() { return a_.CzyAutoWyszukiwanie(); }
std::string TAplikacjaKontrolera::GetNazwaPortu() { return a_.GetNazwaPortu(); }
void TAplikacjaKontrolera::PrzerwijAutoWyszukiwanie() { a_.PrzerwijAutoWyszukiwanie(); }
bool TAplikacjaKontrolera::CzyRozpoznawanie() { return a_.CzyRozpoznawanie(); }
void TAplikacjaKontrolera::Rozlacz() { a_.Rozlacz(); }
void TAplikacjaKontrolera::ZakonczProgram(int kod) { a_.ZakonczProgram(kod); }
// Any stored exit code, whatever its value, means the program is ending.
bool TAplikacjaKontrolera::CzyKoniecProgramu() { return a_.KoniecProgramu().has_value(); }
std::string TAplikacjaKontrolera::GetPlikJezyka() { return a_.GetPlikJezyka(); }
void TAplikacjaKontrolera::SetPlikJezyka(const std::string& plik) { a_.SetPlikJezyka(plik); }
void TAplikacjaKontrolera::WczytajUstawienia() { a_.WczytajUstawienia(); }
void TAplikacjaKontrolera::WczytajPlikUstawien(const std::string& plik) { a_.WczytajPlikUstawien(plik); }
void TAplikacjaKontrolera::ZapiszPlikUstawien(const std::string& plik) { a_.ZapiszPlikUstawien(plik); }
void TAplikacjaKontrolera::WstrzymajOdpytywanie() { a_.WstrzymajOdpytywanie(); }
void TAplikacjaKontrolera::WznowOdpytywanie() { a_.WznowOdpytywanie(); }
void TAplikacjaKontrolera::RozeslijVirtualZorv() { a_.RozeslijVirtualZorv(); }
void TAplikacjaKontrolera::OdswiezInterfejs() { a_.OdswiezInterfejs(); }

namespace {

// Port names and descriptions come from the system: an '&' is a letter, not a shortcut.
QString BezSkrotow(const std::string& tekst) { return QString::fromStdString(tekst).replace("&", "&&"); }

}  // namespace

// The action is the connection's context. OnClick receives this wrapper, not the action, and is
// checked on each trigger, so it may be set after construction.
TPozycjaMenuQt::TPozycjaMenuQt(QAction* akcja, QMenu* menu, bool wlasna) : akcja_(akcja), menu_(menu), wlasna_(wlasna) {
    if (akcja_)
        QObject::connect(akcja_, &QAction::triggered, akcja_, [this] {
            if (OnClick) OnClick(this);
        });
}

TPozycjaMenuQt::~TPozycjaMenuQt() {
    if (!akcja_) return;
    // Disconnecting first keeps an action that outlives the wrapper from calling the lambda with a
    // dead this. The Port menu and the automatic-search item are such actions.
    QObject::disconnect(akcja_, &QAction::triggered, akcja_, nullptr);
    // An action the wrapper did not create stays in its window.
    if (!wlasna_) return;
    // The entry may be going from inside its own signal: out of the menu now, deleted later.
    if (auto* menu = qobject_cast<QMenu*>(akcja_->parent())) menu->removeAction(akcja_);
    akcja_->deleteLater();
}

void TPozycjaMenuQt::SetCaption(const std::string& caption) {
    if (akcja_) akcja_->setText(BezSkrotow(caption));
}

std::string TPozycjaMenuQt::GetCaption() const {
    // Undoes SetCaption's doubling, so a caption reads back as given: "A&B" is stored as "A&&B"
    // and returned as "A&B". A null action gives an empty string.
    return akcja_ ? akcja_->text().replace("&&", "&").toStdString() : std::string();
}

void TPozycjaMenuQt::SetChecked(bool checked) {
    if (!akcja_) return;
    // The entry is made checkable first, because Qt ignores setChecked on an action that is not
    // checkable. Unchecking leaves that flag as it was.
    if (checked) akcja_->setCheckable(true);
    akcja_->setChecked(checked);
}

// A deleted or absent action reads as unchecked.
bool TPozycjaMenuQt::GetChecked() const { return akcja_ && akcja_->isChecked(); }

void TPozycjaMenuQt::SetVisible(bool visible) {
    if (akcja_) akcja_->setVisible(visible);
}

void TPozycjaMenuQt::SetAutoCheck(bool autoCheck) {
    // Auto-check is Qt's checkable flag: a checkable action flips its own check on each trigger.
    if (akcja_) akcja_->setCheckable(autoCheck);
}

std::unique_ptr<TAPozycjaMenu> TPozycjaMenuQt::DodajPozycje() {
    // A wrapper of a whole menu adds to that menu, and a wrapper of an entry adds to the submenu
    // the entry opens. With neither, the caller gets nullptr.
    QMenu* menu = menu_ ? menu_.data() : (akcja_ ? akcja_->menu() : nullptr);
    if (!menu) return nullptr;
    // addAction makes the menu the new action's parent, which the destructor uses to take it out
    // again. wlasna true makes the returned wrapper the action's owner.
    return std::make_unique<TPozycjaMenuQt>(menu->addAction(QString()), nullptr, true);
}

TMenuPortowQt::TMenuPortowQt(TKontrolerAplikacji& aplikacja) : gui_(aplikacja) {}

TMenuPortowQt::~TMenuPortowQt() = default;

void TMenuPortowQt::UstawMenu(QMenu* menuPortow, QAction* autoWyszukiwanie) {
    // The Port menu is wrapped through its menuAction together with the menu, so DodajPozycje adds
    // the port items under it. Neither wrapper owns its action.
    menu_ = std::make_unique<TPozycjaMenuQt>(menuPortow->menuAction(), menuPortow, false);
    auto_ = std::make_unique<TPozycjaMenuQt>(autoWyszukiwanie, nullptr, false);
    // The wrappers stay owned here; gui_ only receives their raw pointers.
    gui_.SetMenuPortow(menu_.get());
    gui_.SetPozycjaAutoWyszukiwania(auto_.get());
}
