/*
 * Builds the language menu's checkable items from the entries TRegulyMenuJezykow works out from
 * the language folder, the controller's language state and the program version, and turns a pick
 * into a program-wide language switch. The exclusive action group owns the items, while menu_ only
 * shows them. SetVirtualZorv stores the model before anything else, since Stan() reads it. It then
 * rebuilds the menu, applies the hand-over language rules and checks the current language's item.
 */
#include "shell/qt/GuiLanguageMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "core/AVirtualZorv.h"
#include "core/DialogBox.h"
#include "core/Lang.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "shell/KatalogJezykow.h"
#include "shell/qt/AplikacjaGui.h"

TGuiLanguageMenu::TGuiLanguageMenu(TAAplikacjaGui& aplikacja, std::string katalogProgramu, std::string wersjaProgramu)
    : aplikacja_(aplikacja), katalog_(std::move(katalogProgramu)), wersja_(std::move(wersjaProgramu)) {
    // Parented to this object, and exclusive, so checking one item unchecks the others.
    grupa_ = new QActionGroup(this);
    grupa_->setExclusive(true);
}

TGuiLanguageMenu::~TGuiLanguageMenu() = default;

TStanJezykaSterownika TGuiLanguageMenu::Stan() const {
    TStanJezykaSterownika stan;
    // Only a generation-2 model with a controller fills the state; any other model, or none,
    // leaves it default-built.
    auto* v2 = dynamic_cast<TZorv_v2*>(model_.get());
    if (!v2 || !v2->GetKontroler()) return stan;
    TKontrolerZorv_v2* k = v2->GetKontroler();
    stan.kodModelu = k->PobierzKodModelu();
    stan.trybBootloadera = k->CzyTrybBootloadera();
    stan.angielskiDomyslny = k->CzyJezykDomyslnyAngielski();
    return stan;
}

std::vector<QAction*> TGuiLanguageMenu::Akcje() const {
    std::vector<QAction*> akcje;
    for (QAction* a : grupa_->actions()) akcje.push_back(a);
    return akcje;
}

void TGuiLanguageMenu::Zbuduj() {
    for (QAction* a : grupa_->actions()) {
        // A pick rebuilds the menu from inside the picked item's own signal: it goes later.
        grupa_->removeAction(a);
        if (menu_) menu_->removeAction(a);
        a->deleteLater();
    }
    pozycje_.clear();
    const TMenuJezykow menu =
        TRegulyMenuJezykow::Zbuduj(katalog_, NazwyPlikowJezykow(katalog_), Stan(), wersja_);
    pozycje_ = menu.pozycje;
    // Action i and pozycje_[i] stay in step: item i triggers WybierzJezyk(i).
    for (std::size_t i = 0; i < pozycje_.size(); ++i) {
        auto* akcja = new QAction(QString::fromStdString(pozycje_[i].podpis), grupa_);
        akcja->setCheckable(true);
        const int indeks = static_cast<int>(i);
        // The index is captured by value, and WybierzJezyk checks it against pozycje_ as the list
        // stands when the pick runs.
        QObject::connect(akcja, &QAction::triggered, this, [this, indeks] { WybierzJezyk(indeks); });
        if (menu_) menu_->addAction(akcja);
    }
    // A file made for another version is only a warning: it is still offered.
    const bool noweOstrzezenie = menu.ostrzezenie != ostrzezenie_;
    // The new list is stored even when empty. So a warning that disappears and later comes back is
    // shown again; the same warning on consecutive rebuilds is shown only once.
    ostrzezenie_ = menu.ostrzezenie;
    if (!menu.ostrzezenie.empty() && noweOstrzezenie) {
        std::shared_ptr<TDialogBox> box = GetDialogBox();
        // The %s placeholder of the next message is replaced with the warning's text.
        box->ReplaceInNextShow("%s", menu.ostrzezenie);
        box->Show(TDialogBox::mkWarning, _LANG("841"), platform::MB_OK);
    }
}

void TGuiLanguageMenu::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    model_ = std::move(model);
    Zbuduj();
    const TStanJezykaSterownika stan = Stan();
    const TZmianaJezyka zmiana =
        TRegulyMenuJezykow::ZmianaPrzyPrzekazaniu(stan, aplikacja_.GetPlikJezyka(), pozycje_, katalog_);
    if (zmiana.rozlacz) {
        // The controller needs a language this installation cannot serve: say which file is
        // missing or damaged before the connection goes.
        GetDialogBox()->Show(TDialogBox::mkError, zmiana.komunikat, platform::MB_OK);
        aplikacja_.Rozlacz();
    }
    // A file named by the rules switches the language; this comes after any disconnect above.
    if (!zmiana.plik.empty()) aplikacja_.SetPlikJezyka(zmiana.plik);
    // Checks the item whose caption matches the current translation of the "Language" key.
    ZaznaczJezyk(_LANG("Language"));
}

void TGuiLanguageMenu::WybierzJezyk(int indeks) {
    // An index outside pozycje_, for example one captured before a rebuild shortened the list, is
    // ignored.
    if (indeks < 0 || static_cast<std::size_t>(indeks) >= pozycje_.size()) return;
    const std::string plik = pozycje_[static_cast<std::size_t>(indeks)].plik;
    const QList<QAction*> akcje = grupa_->actions();
    // Checks the picked item, guarded by the group's current action count.
    if (indeks < akcje.size()) akcje[indeks]->setChecked(true);
    // Polling stops while the language file changes, the model is handed to every view again and
    // the interface refreshes; only then does it resume.
    aplikacja_.WstrzymajOdpytywanie();
    aplikacja_.SetPlikJezyka(plik);
    aplikacja_.RozeslijVirtualZorv();
    aplikacja_.OdswiezInterfejs();
    aplikacja_.WznowOdpytywanie();
}

void TGuiLanguageMenu::ZaznaczJezyk(const std::string& jezyk) {
    // The first item whose caption CzyPodpisJezyka accepts is checked. With no match, nothing
    // changes.
    for (QAction* a : grupa_->actions())
        if (TRegulyMenuJezykow::CzyPodpisJezyka(a->text().toStdString(), jezyk)) {
            a->setChecked(true);
            return;
        }
}
