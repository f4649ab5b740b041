/*
 * Keeps the port menu in step with the system's ports and the user's choice. TPortMenuItem
 * describes one COM port or FTDI device and drives its own menu entry and list row. TGuiPortMenu
 * owns the entries, rebuilds them in Odswiez from the controller's RS232 and FTDI port objects,
 * and keeps the choice in wybrany_, a detached copy that survives rebuilds, ini loads and the
 * automatic search's finds. A timer re-enumerates when the device folder changes, never while a
 * recognition runs, and Polacz hands the choice to the application controller.
 */
#include "shell/PortMenu.h"

#include "core/AVirtualZorv.h"
#include "core/Lang.h"
#include "link/CommPort_FTDI.h"
#include "link/CommPort_RS232.h"
#include "platform/IniFile.h"
#include "shell/KontrolerAplikacji.h"

// ---- TPortMenuItem

TPortMenuItem::TPortMenuItem() = default;

// An item still in a list unchecks itself, clearing the list's selection when its row was
// selected, then takes its row out by caption; after OdlaczKontrolki both steps are skipped.
TPortMenuItem::~TPortMenuItem() {
    if (lista_) {
        if (CzyZaznaczony()) Zaznacz(false);
        UsunZListy(lista_);
    }
    // The menu entry goes with its wrapper.
}

void TPortMenuItem::OdlaczKontrolki() {
    // The list control may already be gone when the menu is destroyed at program end; the menu
    // entry's wrapper copes with its widget having gone first.
    lista_ = nullptr;
}

// Only the kind and the name the port object reports are set; the descriptions stay empty, which
// TakiSamJak and Znajdz do not compare. An FTDI port's name goes into FTDI_SN, the field Znajdz
// matches FTDI devices by.
void TPortMenuItem::UstawZPortu(const std::shared_ptr<TVirtualZorvCommPort>& port) {
    portTypuCOM = false;
    portTypuFTDI = false;
    COM_Name.clear();
    COM_Desc.clear();
    FTDI_SN.clear();
    FTDI_Desc.clear();
    FTDI_Name.clear();
    if (auto* rs = dynamic_cast<TCommPort_RS232*>(port.get())) {
        portTypuCOM = true;
        COM_Name = rs->GetPortName();
    } else if (auto* ftdi = dynamic_cast<TCommPort_FTDI*>(port.get())) {
        portTypuFTDI = true;
        FTDI_SN = ftdi->GetPortName();
    }
}

void TPortMenuItem::KopiujZ(const TPortMenuItem* inny) {
    if (!inny) return;
    portTypuCOM = inny->portTypuCOM;
    COM_Name = inny->COM_Name;
    COM_Desc = inny->COM_Desc;
    portTypuFTDI = inny->portTypuFTDI;
    FTDI_SN = inny->FTDI_SN;
    FTDI_Desc = inny->FTDI_Desc;
    FTDI_Name = inny->FTDI_Name;
}

bool TPortMenuItem::TakiSamJak(const TPortMenuItem* inny) const {
    return inny && portTypuCOM == inny->portTypuCOM && portTypuFTDI == inny->portTypuFTDI &&
           COM_Name == inny->COM_Name && FTDI_SN == inny->FTDI_SN;
}

std::string TPortMenuItem::PobierzOpis() const {
    return portTypuCOM ? COM_Name + " - " + COM_Desc : FTDI_Name + " - " + FTDI_Desc;
}

void TPortMenuItem::UtworzPozycjeMenu(TAPozycjaMenu& rodzic) {
    pozycja_ = rodzic.DodajPozycje();
    pozycja_->SetCaption(PobierzOpis());
    pozycja_->SetVisible(true);
    pozycja_->SetAutoCheck(true);
}

// The list keeps no link to the item: UsunZListy, CzyZaznaczony and Zaznacz find the row again by
// its caption.
void TPortMenuItem::DodajDoListy(TAListaPortow* lista) {
    lista_ = lista;
    if (lista) lista->DodajWiersz(PobierzOpis());
}

void TPortMenuItem::UsunZListy(TAListaPortow* lista) {
    if (!lista) return;
    const int wiersz = lista->IndexOf(PobierzOpis());
    if (wiersz >= 0) lista->UsunWiersz(wiersz);
}

// A menu entry, when there is one, decides; otherwise the item counts as checked when the list has
// a selection whose text is this item's caption.
bool TPortMenuItem::CzyZaznaczony() const {
    if (pozycja_) return pozycja_->GetChecked();
    if (lista_ && lista_->GetItemIndex() != -1) return lista_->GetText() == PobierzOpis();
    return false;
}

// Returns early when already in that state, so unchecking an unchecked item leaves another item's
// list selection alone.
void TPortMenuItem::Zaznacz(bool zaznacz) {
    if (zaznacz == CzyZaznaczony()) return;
    if (pozycja_) pozycja_->SetChecked(zaznacz);
    if (lista_) lista_->SetItemIndex(zaznacz ? lista_->IndexOf(PobierzOpis()) : -1);
}

void TPortMenuItem::ZapiszDoIni(platform::TIniFile& ini, const std::string& sekcja) const {
    ini.WriteBool(sekcja, "portTypuCOM", portTypuCOM);
    ini.WriteString(sekcja, "COM_Name", COM_Name);
    ini.WriteBool(sekcja, "portTypuFTDI", portTypuFTDI);
    ini.WriteString(sekcja, "FTDI_SN", FTDI_SN);
    ini.WriteString(sekcja, "FTDI_Desc", FTDI_Desc);
    ini.WriteString(sekcja, "FTDI_Name", FTDI_Name);
}

void TPortMenuItem::WczytajZIni(const platform::TIniFile& ini, const std::string& sekcja) {
    portTypuCOM = ini.ReadBool(sekcja, "portTypuCOM", false);
    COM_Name = ini.ReadString(sekcja, "COM_Name", "");
    portTypuFTDI = ini.ReadBool(sekcja, "portTypuFTDI", false);
    FTDI_SN = ini.ReadString(sekcja, "FTDI_SN", "");
    FTDI_Desc = ini.ReadString(sekcja, "FTDI_Desc", "");
    FTDI_Name = ini.ReadString(sekcja, "FTDI_Name", "");
}

// ---- TGuiPortMenu

TGuiPortMenu::TGuiPortMenu(TKontrolerAplikacji& aplikacja)
    : aplikacja_(aplikacja), wybrany_(std::make_unique<TPortMenuItem>()) {
    timer_.SetInterval(kOkresWyliczania);
    timer_.OnTimer = [this] { OnTimer(); };
    aplikacja_.OnSearchFound.Add(this, &TGuiPortMenu::PoZnalezieniuPortu);
}

// Stops the timer and drops every subscription before the items go; OdlaczKontrolki comes first
// because the list control may already be gone, so no item destructor touches it.
TGuiPortMenu::~TGuiPortMenu() {
    timer_.SetEnabled(false);
    aplikacja_.OnSearchFound.Remove(this, &TGuiPortMenu::PoZnalezieniuPortu);
    aplikacja_.OnConnecting.Remove(this, &TGuiPortMenu::OnLaczenie);
    aplikacja_.OnDisconnected.Remove(this, &TGuiPortMenu::OnRozlaczono);
    for (auto& pozycja : pozycje_) pozycja->OdlaczKontrolki();
    pozycje_.clear();
}

void TGuiPortMenu::PodlaczMenuPolacz(TAPozycjaMenu* pozycja) {
    if (pozycja) pozycja->OnClick = [this](TAPozycjaMenu*) { Polacz(); };
}

void TGuiPortMenu::PodlaczMenuRozlacz(TAPozycjaMenu* pozycja) {
    if (pozycja) pozycja->OnClick = [this](TAPozycjaMenu*) { Rozlacz(); };
}

// The model itself is not kept: this call starts the menu's working life, captioning the
// automatic-search entry, listing the ports once, starting the timer and subscribing to the
// connecting and disconnected events.
void TGuiPortMenu::SetVirtualZorv(std::shared_ptr<TAVirtualZorv>) {
    if (pozycjaAuto_) {
        pozycjaAuto_->SetCaption(_LANG("2100"));
        pozycjaAuto_->SetAutoCheck(true);
    }
    Odswiez();
    timer_.SetEnabled(true);
    aplikacja_.OnConnecting.Add(this, &TGuiPortMenu::OnLaczenie);
    aplikacja_.OnDisconnected.Add(this, &TGuiPortMenu::OnRozlaczono);
}

// A folder change seen during a recognition is kept in doWyliczenia_ and re-enumerated on the
// first tick after the recognition ends.
void TGuiPortMenu::OnTimer() {
    if (urzadzenia_.Zmiana()) doWyliczenia_ = true;
    if (!doWyliczenia_ || aplikacja_.GetRozpoznawanie().CzyRozpoznawanieTrwa()) return;
    doWyliczenia_ = false;
    Odswiez();
}

void TGuiPortMenu::Odswiez() {
    // The port objects are busy while a recognition runs.
    if (aplikacja_.GetRozpoznawanie().CzyRozpoznawanieTrwa()) return;

    std::vector<std::unique_ptr<TPortMenuItem>> nowe;
    TCommPort_RS232& rs = *aplikacja_.GetPortRS232();
    const std::vector<std::string> nazwy = rs.GetPortNames();
    const std::vector<std::string> opisyCOM = rs.GetPortDescriptions();
    for (size_t i = 0; i < nazwy.size(); ++i) {
        auto p = std::make_unique<TPortMenuItem>();
        p->portTypuCOM = true;
        p->COM_Name = nazwy[i];
        p->COM_Desc = i < opisyCOM.size() ? opisyCOM[i] : std::string();
        nowe.push_back(std::move(p));
    }
    std::vector<std::string> numery, opisy, nazwyUSB;
    aplikacja_.GetPortFTDI()->GetDeviceList(numery, opisy, nazwyUSB);
    for (size_t i = 0; i < numery.size(); ++i) {
        auto p = std::make_unique<TPortMenuItem>();
        p->portTypuFTDI = true;
        p->FTDI_SN = numery[i];
        p->FTDI_Desc = i < opisy.size() ? opisy[i] : std::string();
        p->FTDI_Name = i < nazwyUSB.size() ? nazwyUSB[i] : std::string();
        nowe.push_back(std::move(p));
    }

    // Unchanged means the same ports in the same order by kind, COM name and serial number; an
    // FTDI device plugged in makes the sizes differ and forces a rebuild.
    bool zmiana = nowe.size() != pozycje_.size();
    for (size_t i = 0; !zmiana && i < nowe.size(); ++i) zmiana = !nowe[i]->TakiSamJak(pozycje_[i].get());
    if (!zmiana) {
        // The same ports may read otherwise now (another language): their captions follow.
        for (size_t i = 0; i < nowe.size(); ++i) {
            TPortMenuItem& p = *pozycje_[i];
            if (p.PobierzOpis() == nowe[i]->PobierzOpis()) continue;
            p.COM_Desc = nowe[i]->COM_Desc;
            p.FTDI_Desc = nowe[i]->FTDI_Desc;
            if (p.GetPozycjaMenu()) p.GetPozycjaMenu()->SetCaption(p.PobierzOpis());
        }
        return;
    }

    // The checked entry is copied out before the old items are destroyed, since their destructors
    // uncheck them and remove their rows.
    if (TPortMenuItem* zaznaczony = PobierzZaznaczony()) wybrany_->KopiujZ(zaznaczony);
    pozycje_.clear();
    for (auto& p : nowe) {
        if (menuPortow_) {
            p->UtworzPozycjeMenu(*menuPortow_);
            p->GetPozycjaMenu()->OnClick = [this](TAPozycjaMenu* sender) { WybierzPort(sender); };
        }
        if (lista_) {
            p->DodajDoListy(lista_);
            lista_->OnClick = [this] { WybierzPort(nullptr); };
        }
        pozycje_.push_back(std::move(p));
    }
    // The choice is checked again in the new list by kind and name; a chosen port that has gone
    // stays in wybrany_ and is checked again when it returns.
    if (TPortMenuItem* znaleziony = Znajdz(pozycje_, wybrany_.get())) znaleziony->Zaznacz(true);
}

// An auto-checking menu entry arrives already checked; all entries are unchecked first, that one
// included, then it alone is checked, so the menu holds a single choice. From the list control the
// pick only updates wybrany_; connecting follows only when there is a port menu.
void TGuiPortMenu::WybierzPort(TAPozycjaMenu* sender) {
    if (sender) {
        for (auto& p : pozycje_) p->Zaznacz(false);
        sender->SetChecked(true);
    }
    if (TPortMenuItem* zaznaczony = PobierzZaznaczony()) wybrany_->KopiujZ(zaznaczony);
    if (menuPortow_) Polacz();
}

void TGuiPortMenu::Polacz() {
    // Restarting the timer puts the next enumeration check a full period after the connect starts.
    timer_.SetEnabled(false);
    timer_.SetEnabled(true);
    TPortMenuItem* zaznaczony = nullptr;
    for (auto& p : pozycje_)
        if (p->CzyZaznaczony()) zaznaczony = p.get();
    if (pozycjaAuto_) autoWyszukiwanie_ = pozycjaAuto_->GetChecked();

    const auto ustawPort = [this](const TPortMenuItem& p) {
        if (p.portTypuCOM) {
            aplikacja_.WybierzPortRS232();
            aplikacja_.GetPortRS232()->SetPortName(p.COM_Name);
        } else if (p.portTypuFTDI) {
            aplikacja_.WybierzPortFTDI();
            aplikacja_.GetPortFTDI()->SetPortName(p.FTDI_SN);
        }
    };
    // With the automatic search a checked port becomes the controller's current port and is
    // searched first; with none checked the search starts without a preference. Manual connection
    // needs a checked port: with none the call returns before disconnecting.
    if (autoWyszukiwanie_) {
        if (zaznaczony && (zaznaczony->portTypuCOM || zaznaczony->portTypuFTDI)) {
            ustawPort(*zaznaczony);
            aplikacja_.SetSzukajNajpierwBiezacego();
        }
        aplikacja_.Rozlacz();
        aplikacja_.Process();
        aplikacja_.AutoWyszukiwanie();
    } else {
        if (!zaznaczony) return;
        aplikacja_.Rozlacz();
        aplikacja_.Process();
        ustawPort(*zaznaczony);
        aplikacja_.Polacz();
    }
    aplikacja_.Process();
}

void TGuiPortMenu::Rozlacz() { aplikacja_.Rozlacz(); }

TPortMenuItem* TGuiPortMenu::PobierzZaznaczony() const {
    for (const auto& p : pozycje_)
        if (p->CzyZaznaczony()) return p.get();
    return nullptr;
}

// Matches by kind and name only: COM ports by COM_Name, FTDI devices by serial number; an item of
// neither kind matches nothing.
TPortMenuItem* TGuiPortMenu::Znajdz(const std::vector<std::unique_ptr<TPortMenuItem>>& pozycje,
                                    const TPortMenuItem* opis) {
    if (!opis) return nullptr;
    for (const auto& p : pozycje) {
        if (opis->portTypuCOM && p->portTypuCOM && p->COM_Name == opis->COM_Name) return p.get();
        if (opis->portTypuFTDI && p->portTypuFTDI && p->FTDI_SN == opis->FTDI_SN) return p.get();
    }
    return nullptr;
}

bool TGuiPortMenu::GetAutoWyszukiwanie() const { return pozycjaAuto_ ? pozycjaAuto_->GetChecked() : autoWyszukiwanie_; }

void TGuiPortMenu::SetAutoWyszukiwanie(bool wlaczone) {
    if (pozycjaAuto_)
        pozycjaAuto_->SetChecked(wlaczone);
    else
        autoWyszukiwanie_ = wlaczone;
}

// AutoSearch defaults to true. Without the section wybrany_ keeps what it held; a stored port that
// is listed becomes the only checked entry, one that is not is kept for a later listing.
void TGuiPortMenu::WczytajUstawienia(const platform::TIniFile& ini) {
    SetAutoWyszukiwanie(ini.ReadBool(kSekcja, "AutoSearch", true));
    if (ini.SectionExists(kSekcja)) wybrany_->WczytajZIni(ini, kSekcja);
    if (TPortMenuItem* znaleziony = Znajdz(pozycje_, wybrany_.get())) {
        for (auto& p : pozycje_) p->Zaznacz(false);
        znaleziony->Zaznacz(true);
    }
}

void TGuiPortMenu::ZapiszUstawienia(platform::TIniFile& ini) const {
    wybrany_->ZapiszDoIni(ini, kSekcja);
    ini.WriteBool(kSekcja, "AutoSearch", GetAutoWyszukiwanie());
}

// Runs when the automatic search found a controller: the found port object becomes the checked
// entry and the choice. A port missing from the list, plugged in since the last listing, gets one
// re-enumeration attempt; when still missing, nothing is checked and wybrany_ stays.
void TGuiPortMenu::PoZnalezieniuPortu() {
    TPortMenuItem opis;
    opis.UstawZPortu(aplikacja_.GetCommPort());
    for (auto& p : pozycje_) p->Zaznacz(false);
    TPortMenuItem* znaleziony = Znajdz(pozycje_, &opis);
    if (!znaleziony) {
        Odswiez();
        znaleziony = Znajdz(pozycje_, &opis);
    }
    if (!znaleziony) return;
    znaleziony->Zaznacz(true);
    wybrany_->KopiujZ(znaleziony);
}

// The list control is disabled while connecting, so its selection cannot change then, and enabled
// again on disconnect.
void TGuiPortMenu::OnLaczenie() {
    if (lista_) lista_->SetEnabled(false);
}

void TGuiPortMenu::OnRozlaczono() {
    if (lista_) lista_->SetEnabled(true);
}
