/*
 * Reads and writes the program's settings in a fixed order: the language once per object, the
 * gas/petrol key and window state, then the views. Loading stops after the window state while the
 * main window is hidden, so views are read only by a call made once it shows.
 */
#include "shell/KolejnoscUstawien.h"

#include <utility>

#include "shell/KatalogJezykow.h"

namespace {

constexpr const char* kMain = "Main";
constexpr const char* kLanguage = "Language";
constexpr const char* kWindowState = "WindowState";
constexpr const char* kProgramOptions = "ProgramOptions";
constexpr const char* kGasPetrolSwitchKey = "GasPetrolSwitchKey";
constexpr int kStanOknaDomyslny = 2;  // maximised

// The views in the order in which they read and write their sections.
TAUstawieniaWidoku* const TWidokiUstawien::*const kKolejnoscWidokow[] = {
    &TWidokiUstawien::korekcjaOdObrotow, &TWidokiUstawien::autoKalibracja, &TWidokiUstawien::portMenu,
    &TWidokiUstawien::wskazniki,         &TWidokiUstawien::wykresMap,      &TWidokiUstawien::autoAdaptacja,
    &TWidokiUstawien::opcjeProgramu,
};

}  // namespace

std::string NazwaPliku(const std::string& path) {
    // Splits on either separator: "C:\x\Polish.lng" and "/x/Polish.lng" both give "Polish.lng"; a
    // path ending in a separator gives an empty name.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

TKolejnoscUstawien::TKolejnoscUstawien(platform::TIniFile& ini, std::string programFolder, TAUczestnikUstawien& marka)
    : ini_(ini), programFolder_(std::move(programFolder)), marka_(marka) {}

void TKolejnoscUstawien::WczytajJezyk() {
    // Only the name counts: the ini may come from another installation, or name a folder.
    const std::string name = NazwaPliku(ini_.ReadString(kMain, kLanguage, ""));
    const std::string candidate = programFolder_ + "Lang/" + name;
    // A remembered file that cannot serve (gone, unreadable, not a language file) gives way to
    // the default as a missing one does.
    marka_.SetPlikJezyka(!name.empty() && PlikJezykaUzyteczny(candidate) ? candidate
                                                                         : marka_.GetDomyslnyPlikJezyka());
}

void TKolejnoscUstawien::WczytajUstawienia(const TWidokiUstawien& widoki) {
    // The flag is set before the language is read, so a later call never reads it again, even if
    // this one throws.
    if (!wczytane_) {
        wczytane_ = true;
        WczytajJezyk();
    }
    marka_.SetKlawiszGazBenzyna(ini_.ReadInteger(kProgramOptions, kGasPetrolSwitchKey, marka_.GetKlawiszGazBenzyna()));
    marka_.SetStanOkna(ini_.ReadInteger(kMain, kWindowState, kStanOknaDomyslny));
    if (!marka_.CzyOknoGlowneWidoczne()) return;

    for (auto widok : kKolejnoscWidokow)
        if (widoki.*widok) (widoki.*widok)->WczytajUstawienia(ini_);
    if (widoki.oknoGlowne) widoki.oknoGlowne->WczytajUstawienia(ini_);
    if (widoki.rejestrator) widoki.rejestrator->WczytajUstawienia(ini_);
}

void TKolejnoscUstawien::ZapiszUstawienia(const TWidokiUstawien& widoki) {
    // Writes this program's folder plus the bare name, whatever folder the current file is in;
    // loading keeps only the name again.
    ini_.WriteString(kMain, kLanguage, programFolder_ + NazwaPliku(marka_.GetPlikJezyka()));
    for (auto widok : kKolejnoscWidokow)
        if (widoki.*widok) (widoki.*widok)->ZapiszUstawienia(ini_);
    ini_.WriteInteger(kProgramOptions, kGasPetrolSwitchKey, marka_.GetKlawiszGazBenzyna());
    ini_.WriteInteger(kMain, kWindowState, marka_.GetStanOkna());
    if (widoki.oknoGlowne) widoki.oknoGlowne->ZapiszUstawienia(ini_);
    if (widoki.rejestrator) widoki.rejestrator->ZapiszUstawienia(ini_);
}
