/*
 * The recorder tab finds a recorder drive by its label and settings folder, or takes a chosen
 * folder of copies instead. It lists the records there and opens or closes them through the
 * oscilloscope hub. It also deletes records and hands a firmware image to the recorder. The
 * refresh timer drives the work: each tick runs WykryjRejestrator, then PelneOdswiezenie whenever
 * ZmianaStanu was set. A settle counter forces a rescan once the drive list stops changing, and a
 * blink counter toggles the status while no recorder is present. Row fields are 1-based into
 * Wiersze, and -1 means none.
 */
#include "scope/GuiRejestrator.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/DialogBox.h"
#include "core/Lang.h"
#include "core/SerializacjaDanych.h"
#include "platform/DateTime.h"
#include "platform/ExceptionReport.h"
#include "platform/MessageBox.h"
#include "platform/Stream.h"
#include "scope/GuiOscyloskop.h"
#include "scope/RejestratorTimeouts.h"

namespace {

constexpr const char* kUstawienia = "/Rejestrator/Ustawienia/";
constexpr const char* kDane = "/Rejestrator/Dane rejestracji/";
constexpr const char* kLog = "INFO.LOG";
// Picks the branch in PelneOdswiezenie that releases the recorder and only warns, without asking.
constexpr int kKodWymianyZapisu = 125;
// Rows of this kind carry a position that the hub jumps to once the recording is open.
constexpr int kRodzajZnacznika = 4;
constexpr int kDomyslnyPrzyciskNie = 0x100;

// The image must be on the medium before the recorder is told to take it. What stands at its
// path is opened the judged way, without waiting, and must be the regular file just written.
bool NaNosniku(const std::string& plik) {
    // True only when the open succeeded and fsync on its descriptor returned 0. Any other outcome
    // makes WyslijFirmware give up before any command is sent.
    platform::ReadableFile obraz;
    return platform::ReadableFile::Open(plik, obraz) && ::fsync(obraz.Descriptor()) == 0;
}

}  // namespace

// The refresh timer starts disabled and only Pokaz enables it. The settle and blink counters run
// at once, so the status blinks from the start while nothing is found.
TGuiRejestrator::TGuiRejestrator(TNapedyRejestratora napedy) : napedy_(std::move(napedy)) {
    TimerRefresStatus.SetEnabled(false);
    TimerRefresStatus.SetInterval(RejestratorTimeouts::kOdswiezanie);
    TimerRefresStatus.OnTimer = [this] { TimerRefresStatusTimer(); };
    LicznikUstalenia.SetTime(RejestratorTimeouts::kUstalenieNapedow);
    LicznikUstalenia.OnTimeOut.Add(this, &TGuiRejestrator::OnUstalenieNapedow);
    LicznikUstalenia.Start();
    LicznikMrugania.SetTime(RejestratorTimeouts::kMruganie);
    LicznikMrugania.OnTimeOut.Add(this, &TGuiRejestrator::MrugnijStatusem);
    LicznikMrugania.Start();
}

TGuiRejestrator::~TGuiRejestrator() {
    // Takes back the handlers that SetVirtualZorv added, so hub events never reach a destroyed
    // tab.
    if (auto& hub = GuiOscyloskop()) {
        hub->OnZamknieciePliku.Remove(this, &TGuiRejestrator::PoZamknieciuPliku);
        if (auto* pelny = dynamic_cast<TGuiOscyloskop*>(hub.get()))
            pelny->OnOtwarciePlikuRejestratora.Remove(this, &TGuiRejestrator::PoOtwarciuPliku);
    }
}

void TGuiRejestrator::SetVirtualZorv(std::shared_ptr<TAVirtualZorv>) {
    if (auto& hub = GuiOscyloskop()) {
        hub->OnZamknieciePliku.Add(this, &TGuiRejestrator::PoZamknieciuPliku);
        if (auto* pelny = dynamic_cast<TGuiOscyloskop*>(hub.get()))
            pelny->OnOtwarciePlikuRejestratora.Add(this, &TGuiRejestrator::PoOtwarciuPliku);
    }
    // The model passed in is not used. The call only hooks the hub and asks the next tick for a
    // full refresh.
    ZmianaStanu = true;
    Zmieniono();
}

void TGuiRejestrator::Pokaz() {
    pokazany_ = true;
    TimerRefresStatus.SetEnabled(true);
    // Runs a tick at once rather than waiting one interval.
    TimerRefresStatusTimer();
}

void TGuiRejestrator::Ukryj() {
    pokazany_ = false;
    TimerRefresStatus.SetEnabled(false);
}

void TGuiRejestrator::Zmieniono() {
    if (OnZmianaWidoku) OnZmianaWidoku();
}

void TGuiRejestrator::PoOtwarciuPliku() {
    PanelOscyloskopWidoczny = true;
    ZamknijWlaczony = true;
    Zmieniono();
}

void TGuiRejestrator::PoZamknieciuPliku() {
    PanelOscyloskopWidoczny = false;
    ZamknijWlaczony = false;
    WierszOtwarty = -1;
    Zmieniono();
}

void TGuiRejestrator::ZamknijNagranie() {
    if (OnZamknijNagranie) {
        OnZamknijNagranie();
    } else if (auto* hub = dynamic_cast<TGuiOscyloskop*>(GuiOscyloskop().get())) {
        hub->ZamknijPlik();
    }
}

void TGuiRejestrator::TimerRefresStatusTimer() {
    // The timer stays disabled for the whole tick, so a nested call, for example from
    // OznaczRejestratorNieobecny, returns here instead of running twice.
    if (!pokazany_ || !TimerRefresStatus.GetEnabled()) return;
    TimerRefresStatus.SetEnabled(false);
    WykryjRejestrator();
    if (ZmianaStanu) {
        ZmianaStanu = false;
        PelneOdswiezenie();
    }
    // A dialog of the refresh may have let the tab be hidden meanwhile.
    if (pokazany_) TimerRefresStatus.SetEnabled(true);
    Zmieniono();
}

void TGuiRejestrator::PelneOdswiezenie() {
    CzytajKonfiguracje();
    OdswiezListeRekordow();
    if (RejestratorObecny) {
        ClearWlaczony = true;
        AktualizacjaWlaczona = !TrybKatalogu;
        StatusWidoczny = true;
        LicznikMrugania.Stop();
        // A folder of copies is not a recorder: nothing is sent to whichever recorder was
        // found before.
        if (!TrybKatalogu) {
            std::vector<unsigned char> d;
            // The reply's first two bytes are the major and minor version. If sending fails the
            // text becomes "-". If only the read fails, the previous text stays.
            if (WyslijRozkaz(kRozkazWersja, {})) {
                if (CzytajOdpowiedz(d)) {
                    WersjaMajor = d[0];
                    WersjaMinor = d[1];
                    UstawTrybOdczytu(WersjaMajor, WersjaMinor);
                    TekstFirmware = TekstWersji(WersjaMajor, WersjaMinor);
                }
            } else {
                TekstFirmware = "-";
            }
            const platform::TDateTime teraz = platform::Now();
            int rok, miesiac, dzien, godzina, minuta, sekunda, ms;
            platform::DecodeDate(teraz, rok, miesiac, dzien);
            platform::DecodeTime(teraz, godzina, minuta, sekunda, ms);
            // Six bytes: day, month, the year's last two digits, hour, minute, second.
            const std::vector<unsigned char> zegar = {
                static_cast<unsigned char>(dzien),   static_cast<unsigned char>(miesiac),
                static_cast<unsigned char>(rok % 100), static_cast<unsigned char>(godzina),
                static_cast<unsigned char>(minuta),  static_cast<unsigned char>(sekunda)};
            TekstDaty = WyslijRozkaz(kRozkazZegar, zegar) ? platform::DateTimeToStr(teraz) : "-";
            WyslijRozkaz(kRozkazDrugi, {});
            int kod = 0;
            std::string raport;
            // Code kKodWymianyZapisu releases the recorder and warns. Any other status shows its
            // report and releases the recorder only on Yes.
            if (CzytajStatusRejestratora(kod, raport)) {
                auto box = GetDialogBox();
                if (kod == kKodWymianyZapisu) {
                    ZwolnijRejestrator();
                    box->Show(TDialogBox::mkWarning, _LANG("558"), platform::MB_OK);
                } else {
                    box->ReplaceInNextShow("%s", raport);
                    if (box->Show(TDialogBox::mkWarning, _LANG("557"), platform::MB_YESNO) == platform::IDYES)
                        ZwolnijRejestrator();
                }
            }
        }
        OnRejestratorObecny.Fire(nullptr);
    } else {
        // Without a recorder, any open recording is closed, both rows and the buttons are reset,
        // and blinking resumes.
        if (PanelOscyloskopWidoczny) ZamknijNagranie();
        WierszOtwarty = -1;
        WierszWybrany = -1;
        TekstFirmware = "-";
        TekstDaty = "-";
        OtworzWlaczony = false;
        ClearWlaczony = false;
        AktualizacjaWlaczona = false;
        StatusWidoczny = false;
        LicznikMrugania.Start();
        OnRejestratorNieobecny.Fire(nullptr);
    }
}

void TGuiRejestrator::WykryjRejestrator() {
    const bool stary = RejestratorObecny;
    if (TrybKatalogu) {
        RejestratorObecny = false;
        KatalogGlowny.clear();
        KatalogDanych = WybranyKatalog;
        TekstFirmware = "-";
        TekstDaty = "-";
        RejestratorObecny = !ZnajdzPlikiOsc(KatalogDanych).empty() || platform::FileExists(KatalogDanych + kLog);
    } else {
        // The drives are listed again only when the kernel noted a mount or label change since
        // the last look; the recorder found is looked at on every tick all the same (its label
        // read again, its two files looked for), since pulling it or losing a file need not
        // change the mount table.
        if (napedy_.MoglySieZmienic() || WymusSkanowanie) {
            // While a recorder is present, the known drives follow the list directly. While none
            // is present, a changed list only restarts the settle counter. Its timeout,
            // OnUstalenieNapedow, then adopts the list and forces the scan, so a freshly mounted
            // drive is searched only after the list has held still.
            const std::vector<std::string> widziane = napedy_.PobierzListeNapedow();
            if (RejestratorObecny) {
                OstatnieNapedy = ZnaneNapedy = widziane;
            } else if (widziane != OstatnieNapedy) {
                LicznikUstalenia.Restart();
                OstatnieNapedy = widziane;
            }
        }
        if (RejestratorObecny || WymusSkanowanie) {
            WymusSkanowanie = false;
            RejestratorObecny = false;
            KatalogGlowny.clear();
            KatalogDanych.clear();
            // Each known drive with its own label, as it is now.
            const std::vector<std::string> etykiety = napedy_.PobierzEtykietyNapedow(ZnaneNapedy);
            // Drives and labels are paired by index, stopping at the shorter list. The first drive
            // with kEtykieta whose settings path UstawSciezkiPlikow accepts wins.
            for (size_t i = 0; i < ZnaneNapedy.size() && i < etykiety.size(); ++i) {
                if (etykiety[i] == kEtykieta && UstawSciezkiPlikow(ZnaneNapedy[i] + kUstawienia)) {
                    RejestratorObecny = true;
                    KatalogGlowny = ZnaneNapedy[i];
                    KatalogDanych = KatalogGlowny + kDane;
                    UrzadzenieBlokowe = napedy_.UrzadzenieNapedu(KatalogGlowny);
                    break;
                }
            }
        }
    }
    // Any change in presence makes the next tick do a full refresh and leaves raw mode.
    if (stary != RejestratorObecny) {
        ZmianaStanu = true;
        TrybSurowy = false;
    }
}

void TGuiRejestrator::OnUstalenieNapedow() {
    WymusSkanowanie = true;
    ZnaneNapedy = OstatnieNapedy;
}

void TGuiRejestrator::MrugnijStatusem() {
    // The counter is restarted only while no recorder is present. Once one is found,
    // PelneOdswiezenie stops the counter and leaves the status shown.
    if (!RejestratorObecny) LicznikMrugania.Start();
    StatusWidoczny = !StatusWidoczny;
    Zmieniono();
}

void TGuiRejestrator::OznaczRejestratorNieobecny() {
    TKanalRejestratora::OznaczRejestratorNieobecny();
    ZmianaStanu = true;
    TimerRefresStatusTimer();
}

void TGuiRejestrator::ButtonAutoClick() {
    // Back to drive mode: the folder is forgotten and a scan forced, so a recorder is looked for
    // at once rather than after the settle time.
    WybranyKatalog.clear();
    TrybKatalogu = false;
    RejestratorObecny = false;
    WymusSkanowanie = true;
    ZmianaStanu = true;
    TrybSurowy = false;
    AutoWcisniety = true;
    WykryjRejestrator();
    Zmieniono();
}

void TGuiRejestrator::WybranoKatalog(const std::string& folder) {
    if (folder.empty()) {
        ButtonAutoClick();
        return;
    }
    // The slash lets kLog and file names be appended directly.
    WybranyKatalog = folder.back() == '/' ? folder : folder + "/";
    RejestratorObecny = false;
    TrybKatalogu = true;
    AutoWcisniety = false;
    // Whatever was shown belonged to the drive: the next tick shows the folder.
    ZmianaStanu = true;
    TrybSurowy = false;
    WykryjRejestrator();
    Zmieniono();
}

void TGuiRejestrator::OdswiezListeRekordow() {
    Wiersze.clear();
    // With no recorder the list simply empties. Either way WersjaListy grows, so viewers can tell
    // that the rows were rebuilt.
    if (!RejestratorObecny)
        Rekordy.clear();
    else
        Rekordy = WczytajRekordy({KatalogDanych, TrybKatalogu, KatalogGlowny});
    Wiersze = WierszeRekordow(Rekordy);
    ++WersjaListy;
    // Rows are 1-based, so a row equal to the new size is still valid and is kept.
    if (WierszWybrany > static_cast<int>(Wiersze.size())) WierszWybrany = -1;
    if (WierszOtwarty > static_cast<int>(Wiersze.size())) WierszOtwarty = -1;
    Zmieniono();
}

void TGuiRejestrator::WybierzWiersz(int wiersz) {
    WierszWybrany = wiersz;
    // Row 0 stands for no record, so Open stays disabled for it.
    OtworzWlaczony = wiersz != 0;
    Zmieniono();
}

void TGuiRejestrator::ButtonOtworzClick() {
    // MoznaOtwierac guards against a second click while an open is still running its callbacks and
    // dialogs.
    if (!MoznaOtwierac) return;
    MoznaOtwierac = false;
    const int n = static_cast<int>(Wiersze.size());
    // A row below 1 means close. A row past the list does nothing.
    if (WierszWybrany < 1) {
        ZamknijNagranie();
    } else if (WierszWybrany <= n) {
        TZdarzenieRekordu* z = Wiersze[static_cast<size_t>(WierszWybrany - 1)];
        const bool tenSamRekord =
            WierszOtwarty >= 1 && WierszOtwarty <= n && Wiersze[static_cast<size_t>(WierszOtwarty - 1)]->Rekord == z->Rekord;
        // The record shown already is not opened again. Only the row moves, and a marker row jumps
        // to its position. For example, clicking a second marker of the open recording only
        // scrolls to it.
        if (tenSamRekord) {
            WierszOtwarty = WierszWybrany;
            if (z->Rodzaj == kRodzajZnacznika && OnPrzejdzDoPozycji) OnPrzejdzDoPozycji(z->Pozycja);
        } else {
            // The row is kept before the call, since the open fires hub events that may reset the
            // row fields.
            const int wybrany = WierszWybrany;
            const bool otwarty = OnOtworzNagranie && OnOtworzNagranie(z->Rekord->Sciezka);
            if (otwarty) {
                WierszOtwarty = wybrany;
                if (z->Rodzaj == kRodzajZnacznika && OnPrzejdzDoPozycji) OnPrzejdzDoPozycji(z->Pozycja);
            } else {
                WierszOtwarty = -1;
            }
        }
    }
    MoznaOtwierac = true;
    Zmieniono();
}

void TGuiRejestrator::ButtonZamknijClick() {
    if (PanelOscyloskopWidoczny) ZamknijNagranie();
}

void TGuiRejestrator::UsunWybrany() {
    if (WierszWybrany < 1 || WierszWybrany > static_cast<int>(Wiersze.size())) return;
    const TRekordRejestratora* rekord = Wiersze[static_cast<size_t>(WierszWybrany - 1)]->Rekord;
    const std::string nazwa = rekord->Nazwa;
    const std::string sciezka = rekord->Sciezka;
    auto box = GetDialogBox();
    box->ReplaceInNextShow("%s", nazwa);
    // Anything but Yes leaves both the log and the file untouched.
    if (box->Show(TDialogBox::mkQuestion, _LANG("567"), platform::MB_YESNO) != platform::IDYES) return;
    if (WierszWybrany == WierszOtwarty) ZamknijNagranie();
    // The log line goes first. If removing it throws, the recording's file stays and the list is
    // not rebuilt.
    try {
        UsunLinieRekordu(KatalogDanych + kLog, nazwa);
    } catch (const std::exception& e) {
        platform::ShowException(e.what());
        return;
    }
    std::error_code ec;
    // An error removing the file is ignored, and the rebuilt list shows whatever remains.
    std::filesystem::remove(sciezka, ec);
    OdswiezListeRekordow();
}

void TGuiRejestrator::ButtonClearClick() {
    if (!RejestratorObecny) return;
    if (GetDialogBox()->Show(TDialogBox::mkQuestion, _LANG("569"), platform::MB_YESNO | kDomyslnyPrzyciskNie) !=
        platform::IDYES)
        return;
    ButtonZamknijClick();
    if (WierszWybrany == WierszOtwarty) ZamknijNagranie();
    std::error_code ec;
    // The log and every file ZnajdzPlikiOsc finds are removed, with errors ignored.
    std::filesystem::remove(KatalogDanych + kLog, ec);
    for (const std::string& plik : ZnajdzPlikiOsc(KatalogDanych)) std::filesystem::remove(plik, ec);
    OdswiezListeRekordow();
}

bool TGuiRejestrator::WyslijFirmware(std::shared_ptr<TSerializacjaDanych> image) {
    // Only a recorder drive takes firmware, never a folder of copies. The image is rewound so all
    // of it is written.
    if (TrybKatalogu || !image || KatalogGlowny.empty()) return false;
    if (PanelOscyloskopWidoczny) ZamknijNagranie();
    image->SetPosition(0);
    const std::string plik = KatalogGlowny + kUstawienia + "firmware.img";
    bool zapisany = false;
    try {
        zapisany = image->SaveToFile(plik) && NaNosniku(plik);
    } catch (const std::exception&) {
        zapisany = false;
    }
    // Without the image on the drive the recorder must not be told to flash it.
    if (!zapisany) return false;
    // Set before the command, so the command goes out without a reply being awaited.
    PominOdpowiedz = true;
    if (!WyslijRozkaz(kRozkazFirmware, {})) return false;
    // The recorder is treated as absent at once, so the tick resets the tab while the update
    // counter starts timing.
    RejestratorObecny = false;
    ZmianaStanu = true;
    TimerRefresStatusTimer();
    LicznikAktualizacji.SetTime(RejestratorTimeouts::kAktualizacjaFirmware);
    LicznikAktualizacji.Restart();
    return true;
}

bool TGuiRejestrator::CzyTrwaAktualizacjaFirmware() { return LicznikAktualizacji.IsRunning(); }

int TGuiRejestrator::PostepAktualizacjiFirmware() {
    if (!LicznikAktualizacji.IsStarted()) return 0;
    // Elapsed over total, scaled to 1..100. For example, half the time gives 0.5 × 99 + 1 = 50.5,
    // shown as 50. Running past the total is capped at 100, and 0 is returned before the counter
    // ever starts.
    const double postep = LicznikAktualizacji.GetElapsedTime() / RejestratorTimeouts::kAktualizacjaFirmware * 99.0 + 1.0;
    return std::min(100, static_cast<int>(postep));
}
