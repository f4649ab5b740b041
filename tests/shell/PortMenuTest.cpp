// The port menu's logic over menu entries and a list control that only record.

#include "shell/PortMenu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "shell/AplikacjaTestKit.h"
#include "support/TempDir.h"

namespace {

using apptest::Stanowisko;
using apptest::Wynik;

// Pozycja is a menu entry that only records: every call stores into a public field that the tests
// read or set directly. A child made by DodajPozycje keeps a pointer to its parent and joins the
// parent's dzieci, so the tests can walk what the menu built.
class Pozycja : public TAPozycjaMenu {
public:
    explicit Pozycja(Pozycja* rodzic = nullptr) : rodzic_(rodzic) {}
    // A child erases itself from its parent's dzieci when it is destroyed, so the parent's list
    // never keeps a dangling pointer. The unplug test relies on this: when the menu drops the FTDI
    // entry, porty.dzieci shrinks from 3 to 2.
    ~Pozycja() override {
        if (rodzic_) std::erase(rodzic_->dzieci, this);
    }
    void SetCaption(const std::string& c) override { caption = c; }
    std::string GetCaption() const override { return caption; }
    void SetChecked(bool c) override { checked = c; }
    bool GetChecked() const override { return checked; }
    void SetVisible(bool v) override { visible = v; }
    void SetAutoCheck(bool a) override { autoCheck = a; }
    // The caller gets ownership through the unique_ptr, and the parent keeps only the raw pointer.
    // Only the destructor above keeps dzieci in step with the entries that are still alive.
    std::unique_ptr<TAPozycjaMenu> DodajPozycje() override {
        auto p = std::make_unique<Pozycja>(this);
        dzieci.push_back(p.get());
        return p;
    }
    // What the menu does when the user picks the entry.
    void Kliknij() {
        // The mark flips before OnClick runs, so the handler already sees the new state of the
        // entry it was given.
        if (autoCheck) checked = !checked;
        if (OnClick) OnClick(this);
    }

    std::string caption;
    bool checked = false;
    // This starts false, so a visible entry proves that the menu called SetVisible(true).
    bool visible = false;
    bool autoCheck = false;
    std::vector<Pozycja*> dzieci;

private:
    // This is null for the fixture's top-level entries (porty, auto_, polacz, rozlacz), whose
    // destructor then touches no list.
    Pozycja* rodzic_;
};

// Lista is a list control that only records. wiersze holds the lines, wybrany is the selected
// index with -1 for none, and enabled is the last value the menu set.
class Lista : public TAListaPortow {
public:
    void DodajWiersz(const std::string& t) override { wiersze.push_back(t); }
    int IndexOf(const std::string& t) const override {
        const auto i = std::find(wiersze.begin(), wiersze.end(), t);
        // This returns the position of the first equal line, or -1 when no line matches.
        return i == wiersze.end() ? -1 : static_cast<int>(i - wiersze.begin());
    }
    void UsunWiersz(int i) override {
        // As a combo box does: the selection follows its line, or goes with it.
        wiersze.erase(wiersze.begin() + i);
        if (wybrany == i)
            wybrany = -1;
        else if (wybrany > i)
            --wybrany;
    }
    int GetItemIndex() const override { return wybrany; }
    void SetItemIndex(int i) override { wybrany = i; }
    // The text is empty while nothing is selected. at() throws if wybrany points past the last
    // line.
    std::string GetText() const override { return wybrany < 0 ? "" : wiersze.at(static_cast<size_t>(wybrany)); }
    void SetEnabled(bool e) override { enabled = e; }
    std::vector<std::string> wiersze;
    int wybrany = -1;
    bool enabled = true;
};

// The fixture lists two COM ports and one FTDI device, with names and descriptions paired by
// position. It then connects the menu to the port submenu, the auto-search entry and the connect
// and disconnect entries before each test. menu is declared last, so it is built from a ready
// st.app and destroyed first. Any entry destroyed along with it can then still erase itself from a
// porty that is alive.
class MenuPortow : public testing::Test {
protected:
    MenuPortow() {
        st.rs->nazwy = {"/dev/ttyS1", "/dev/ttyS3"};
        st.rs->opisy = {"16550A", "PCI serial"};
        st.ftdi->numery = {"FT01"};
        st.ftdi->opisy = {"FT232R USB UART"};
        st.ftdi->nazwy = {"USB0"};
        menu.SetMenuPortow(&porty);
        menu.SetPozycjaAutoWyszukiwania(&auto_);
        menu.PodlaczMenuPolacz(&polacz);
        menu.PodlaczMenuRozlacz(&rozlacz);
    }
    // This returns the captions of porty's children in menu order.
    std::vector<std::string> Podpisy() const {
        std::vector<std::string> p;
        for (const Pozycja* d : porty.dzieci) p.push_back(d->caption);
        return p;
    }
    std::vector<std::string> Zaznaczone() const {
        std::vector<std::string> p;
        for (const Pozycja* d : porty.dzieci)
            if (d->checked) p.push_back(d->caption);
        return p;
    }
    // rfind(poczatek, 0) == 0 is a starts-with test, so "USB0" matches "USB0 - FT232R USB UART".
    // The tests dereference the result directly, so a prefix that matches nothing would crash the
    // test rather than fail it.
    Pozycja* Wpis(const std::string& poczatek) {
        for (Pozycja* d : porty.dzieci)
            if (d->caption.rfind(poczatek, 0) == 0) return d;
        return nullptr;
    }

    platform::ManualClock clock;
    Stanowisko st;
    Pozycja porty, auto_, polacz, rozlacz;
    TGuiPortMenu menu{*st.app};
};

// Every test calls SetVirtualZorv(nullptr) first, and this test shows that the call fills the
// submenu. COM ports come in enumeration order, then FTDI devices, each captioned "name -
// description". Every entry is visible and auto-checking, and the re-enumeration timer is running.
TEST_F(MenuPortow, ListsComPortsThenFtdiDevicesWithTheirDescriptions) {
    auto_.checked = true;
    menu.SetVirtualZorv(nullptr);
    EXPECT_EQ(Podpisy(), (std::vector<std::string>{"/dev/ttyS1 - 16550A", "/dev/ttyS3 - PCI serial", "USB0 - FT232R USB UART"}));
    for (const Pozycja* d : porty.dzieci) {
        EXPECT_TRUE(d->visible);
        EXPECT_TRUE(d->autoCheck);
    }
    EXPECT_EQ(auto_.caption, "2100");
    EXPECT_TRUE(menu.GetTimer().GetEnabled());
}

TEST_F(MenuPortow, UnchangedListsKeepTheItemsAndTheirMarks) {
    menu.SetVirtualZorv(nullptr);
    Wpis("/dev/ttyS3")->checked = true;
    const std::vector<Pozycja*> przed = porty.dzieci;
    // Advancing the manual clock by exactly one period fires the timer once without calling
    // Odswiez directly.
    clock.Advance(TGuiPortMenu::kOkresWyliczania);  // the re-enumeration timer
    // Comparing pointers, not captions, proves that the entries were kept rather than rebuilt,
    // which is why the mark survives.
    EXPECT_EQ(porty.dzieci, przed);
    EXPECT_EQ(Zaznaczone(), (std::vector<std::string>{"/dev/ttyS3 - PCI serial"}));
}

TEST_F(MenuPortow, TheSamePortsTakeTheirNewDescriptionsAndKeepTheirMarks) {
    menu.SetVirtualZorv(nullptr);
    Wpis("/dev/ttyS3")->checked = true;
    const std::vector<Pozycja*> przed = porty.dzieci;
    st.rs->opisy = {"16550A", "port szeregowy"};
    clock.Advance(TGuiPortMenu::kOkresWyliczania);
    // The description changed but the ports did not, so the same entries are recaptioned in place
    // and the mark moves with its entry.
    EXPECT_EQ(porty.dzieci, przed);
    EXPECT_EQ(Podpisy(), (std::vector<std::string>{"/dev/ttyS1 - 16550A", "/dev/ttyS3 - port szeregowy",
                                                   "USB0 - FT232R USB UART"}));
    EXPECT_EQ(Zaznaczone(), (std::vector<std::string>{"/dev/ttyS3 - port szeregowy"}));
}

TEST_F(MenuPortow, TheCheckedFtdiDeviceUnpluggedAndBackIsCheckedAgain) {
    menu.SetVirtualZorv(nullptr);
    Wpis("USB0")->checked = true;
    st.ftdi->numery.clear();
    st.ftdi->opisy.clear();
    st.ftdi->nazwy.clear();
    // Odswiez re-enumerates at once, without waiting for the timer.
    menu.Odswiez();
    EXPECT_EQ(porty.dzieci.size(), 2u);
    // The checked entry went away with its device, so nothing is left checked.
    EXPECT_TRUE(Zaznaczone().empty());
    st.ftdi->numery = {"FT01"};
    st.ftdi->opisy = {"FT232R USB UART"};
    st.ftdi->nazwy = {"USB1"};  // another index after re-plugging: the serial number decides
    menu.Odswiez();
    EXPECT_EQ(Zaznaczone(), (std::vector<std::string>{"USB1 - FT232R USB UART"}));
}

// With portTypuFTDI and FTDI_SN in the ini, the device with serial FT01 is checked whatever its
// current name. AutoSearch=false clears the auto-search mark.
TEST_F(MenuPortow, AListedFtdiSerialInTheIniIsChecked) {
    menu.SetVirtualZorv(nullptr);
    testsupport::TempDir dir;
    platform::TIniFile ini(dir.File("Settings.ini"));
    ini.WriteBool("Port", "AutoSearch", false);
    ini.WriteBool("Port", "portTypuFTDI", true);
    ini.WriteString("Port", "FTDI_SN", "FT01");
    menu.WczytajUstawienia(ini);
    EXPECT_EQ(Zaznaczone(), (std::vector<std::string>{"USB0 - FT232R USB UART"}));
    EXPECT_FALSE(auto_.checked);
}

TEST_F(MenuPortow, AutoSearchOffAndNothingCheckedConnectDoesNothing) {
    menu.SetVirtualZorv(nullptr);
    auto_.checked = false;
    polacz.Kliknij();
    // With no port to try and no search allowed, connecting leaves the application working as
    // before. No probe is made and no event fires.
    EXPECT_EQ(st.app->GetStan(), TKontrolerAplikacji::StanPraca);
    EXPECT_TRUE(st.rozpoznawanie->proby.empty());
    EXPECT_TRUE(st.Zdarzenia().empty());
}

TEST_F(MenuPortow, AutoSearchOnAndNothingCheckedSearchesEveryPort) {
    menu.SetVirtualZorv(nullptr);
    auto_.checked = true;
    polacz.Kliknij();
    // A search tries FTDI serials first, then the COM ports, and when nothing is recognized it
    // goes through the whole list twice. The last dialog text shows "801".
    EXPECT_EQ(st.rozpoznawanie->proby, (std::vector<std::string>{"FT01", "/dev/ttyS1", "/dev/ttyS3", "FT01", "/dev/ttyS1",
                                                                 "/dev/ttyS3"}));
    EXPECT_EQ(st.dialog.Shown().back().text, "801");
}

TEST_F(MenuPortow, AutoSearchOnTriesTheCheckedPortFirst) {
    menu.SetVirtualZorv(nullptr);
    auto_.checked = true;
    // Every probe is scripted to succeed, so the search stops at the first port it tries.
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    Wpis("/dev/ttyS3")->Kliknij();
    // Clicking an entry with auto-search on starts a search that tries the clicked port first;
    // here it is the only probe.
    EXPECT_EQ(st.rozpoznawanie->proby, (std::vector<std::string>{"/dev/ttyS3"}));
    EXPECT_EQ(Zaznaczone(), (std::vector<std::string>{"/dev/ttyS3 - PCI serial"}));
}

TEST_F(MenuPortow, PickingAPortWithAutoSearchOffConnectsToIt) {
    menu.SetVirtualZorv(nullptr);
    auto_.checked = false;
    // This pre-set mark checks that picking another port leaves exactly one entry checked.
    Wpis("/dev/ttyS1")->checked = true;
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort*) { return Wynik{.rozpoznano = true, .polaczony = true}; };
    Wpis("USB0")->Kliknij();
    EXPECT_EQ(Zaznaczone(), (std::vector<std::string>{"USB0 - FT232R USB UART"}));
    // The FTDI device is probed by its serial number, not by its name USB0.
    EXPECT_EQ(st.rozpoznawanie->proby, (std::vector<std::string>{"FT01"}));
    EXPECT_EQ(st.app->GetCommPort(), std::static_pointer_cast<TVirtualZorvCommPort>(st.ftdi));
    EXPECT_EQ(st.app->GetStan(), TKontrolerAplikacji::StanPraca);
    EXPECT_EQ(st.Zdarzenia().back(), "OnConnected");
}

TEST_F(MenuPortow, ThePortASearchFoundIsCheckedAndSaved) {
    menu.SetVirtualZorv(nullptr);
    auto_.checked = true;
    // Only /dev/ttyS3 is recognized, so the search's pick is observable in the mark it leaves.
    st.rozpoznawanie->skrypt = [](TVirtualZorvCommPort* port) {
        return apptest::SkryptowaneRozpoznawanie::NazwaPortu(port) == "/dev/ttyS3"
                   ? Wynik{.rozpoznano = true, .polaczony = true}
                   : Wynik{};
    };
    polacz.Kliknij();
    EXPECT_EQ(Zaznaczone(), (std::vector<std::string>{"/dev/ttyS3 - PCI serial"}));
    testsupport::TempDir dir;
    platform::TIniFile ini(dir.File("Settings.ini"));
    // The read defaults are the opposite of the expected values (true for portTypuFTDI, false for
    // AutoSearch), so each check passes only if the key was actually written.
    menu.ZapiszUstawienia(ini);
    EXPECT_TRUE(ini.ReadBool("Port", "portTypuCOM", false));
    EXPECT_EQ(ini.ReadString("Port", "COM_Name", ""), "/dev/ttyS3");
    EXPECT_FALSE(ini.ReadBool("Port", "portTypuFTDI", true));
    EXPECT_TRUE(ini.ReadBool("Port", "AutoSearch", false));
}

TEST_F(MenuPortow, DisconnectAsksTheApplication) {
    menu.SetVirtualZorv(nullptr);
    rozlacz.Kliknij();
    // Disconnecting only moves the application into StanRozlaczanie.
    EXPECT_EQ(st.app->GetStan(), TKontrolerAplikacji::StanRozlaczanie);
}

// Each row describes the port to find and the expected caption prefix. nazwa becomes the test's
// name through the lambda in INSTANTIATE_TEST_SUITE_P, so it must be unique and made of letters,
// digits and underscores.
struct WierszOpisu {
    const char* nazwa;
    bool com;
    std::string comName;
    bool ftdi;
    std::string sn;
    const char* znaleziony;  // caption prefix, null for none
};

class ZnajdzPort : public MenuPortow, public testing::WithParamInterface<WierszOpisu> {};

TEST_P(ZnajdzPort, MatchesByKindAndName) {
    menu.SetVirtualZorv(nullptr);
    TPortMenuItem opis;
    opis.portTypuCOM = GetParam().com;
    opis.COM_Name = GetParam().comName;
    opis.portTypuFTDI = GetParam().ftdi;
    opis.FTDI_SN = GetParam().sn;
    // Znajdz looks up the described port among the menu's own items and returns null when none
    // matches.
    TPortMenuItem* p = TGuiPortMenu::Znajdz(menu.GetPozycje(), &opis);
    if (!GetParam().znaleziony) {
        EXPECT_EQ(p, nullptr);
    } else {
        ASSERT_NE(p, nullptr);
        // The check compares only the start of the caption, since the description part follows the
        // name.
        EXPECT_EQ(p->PobierzOpis().rfind(GetParam().znaleziony, 0), 0u);
    }
}

// The rows show that a COM lookup matches COM_Name only (an FTDI serial passed as a COM name finds
// nothing). With both kind flags false nothing matches, even when the name and the serial exist.
INSTANTIATE_TEST_SUITE_P(
    Opisy, ZnajdzPort,
    testing::Values(WierszOpisu{"ComByName", true, "/dev/ttyS3", false, "", "/dev/ttyS3"},
                    WierszOpisu{"FtdiBySerial", false, "", true, "FT01", "USB0"},
                    WierszOpisu{"ComNotListed", true, "/dev/ttyS9", false, "", nullptr},
                    WierszOpisu{"SerialIsNotAComName", true, "FT01", false, "", nullptr},
                    WierszOpisu{"BothFlagsFalseMatchNothing", false, "/dev/ttyS1", false, "FT01", nullptr}),
    [](const testing::TestParamInfo<WierszOpisu>& i) { return std::string(i.param.nazwa); });

TEST(PortMenuItem, SamePortComparesKindComNameAndSerialOnly) {
    TPortMenuItem a, b;
    a.portTypuCOM = b.portTypuCOM = true;
    a.COM_Name = b.COM_Name = "/dev/ttyS0";
    a.COM_Desc = "one";
    b.COM_Desc = "other";
    // The descriptions differ, yet the items compare equal, because TakiSamJak ignores COM_Desc.
    EXPECT_TRUE(a.TakiSamJak(&b));
    b.portTypuFTDI = true;
    // Differing kind flags alone make the items different, and a null pointer is never the same
    // port.
    EXPECT_FALSE(a.TakiSamJak(&b));
    EXPECT_FALSE(a.TakiSamJak(nullptr));
}

TEST(PortMenuItem, IniKeepsSixKeysAndNotTheComDescription) {
    testsupport::TempDir dir;
    platform::TIniFile ini(dir.File("Settings.ini"));
    TPortMenuItem a;
    a.portTypuFTDI = true;
    a.FTDI_SN = "FT01";
    a.FTDI_Desc = "FT232R";
    a.FTDI_Name = "USB0";
    a.COM_Desc = "not stored";
    // The item is written under section "Port" and read back into a fresh item. COM_Desc is set
    // only to show that it does not come back.
    a.ZapiszDoIni(ini, "Port");
    TPortMenuItem b;
    b.WczytajZIni(ini, "Port");
    EXPECT_TRUE(b.TakiSamJak(&a));
    // An FTDI item is described as "FTDI_Name - FTDI_Desc".
    EXPECT_EQ(b.PobierzOpis(), "USB0 - FT232R");
    EXPECT_EQ(b.COM_Desc, "");
}

class ListaPortow : public MenuPortow {
protected:
    // The base fixture attached the submenu; setting it to null leaves the list control as the
    // menu's only view.
    ListaPortow() {
        menu.SetMenuPortow(nullptr);
        menu.SetListaPortow(&lista);
    }
    Lista lista;
};

TEST_F(ListaPortow, ShowsThePortsAndFollowsTheConnection) {
    menu.SetVirtualZorv(nullptr);
    EXPECT_EQ(lista.wiersze, (std::vector<std::string>{"/dev/ttyS1 - 16550A", "/dev/ttyS3 - PCI serial", "USB0 - FT232R USB UART"}));
    // The selection is set directly on the control, as a user's pick would be, and
    // PobierzZaznaczony reads it back as a port.
    lista.wybrany = 1;
    EXPECT_EQ(menu.PobierzZaznaczony()->COM_Name, "/dev/ttyS3");
    // The list is disabled from the start of connecting until the disconnection.
    st.app->OnConnecting.Fire(nullptr);
    EXPECT_FALSE(lista.enabled);
    st.app->OnDisconnected.Fire(nullptr);
    EXPECT_TRUE(lista.enabled);
    // A port that goes takes its line with it; the choice survives it.
    st.rs->nazwy = {"/dev/ttyS1"};
    st.rs->opisy = {"16550A"};
    menu.Odswiez();
    EXPECT_EQ(lista.wiersze, (std::vector<std::string>{"/dev/ttyS1 - 16550A", "USB0 - FT232R USB UART"}));
    EXPECT_EQ(lista.wybrany, -1);
    EXPECT_EQ(menu.GetWybrany().COM_Name, "/dev/ttyS3");
}

}  // namespace
