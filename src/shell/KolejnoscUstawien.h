#pragma once
// The order in which the program's own settings are read from and written to its ini file:
// the language (once per run), the brand controller's own keys, then every view that keeps
// a section of its own. No window code here: the brand controller and the views take part
// through the two interfaces below.
//     TKolejnoscUstawien kolejnosc(ini, platform::GetKatalogProgramu(), marka);
//     kolejnosc.WczytajUstawienia(widoki);   // at start and when the main window shows
//     kolejnosc.ZapiszUstawienia(widoki);    // at stop

#include <string>

#include "platform/IniFile.h"

// A view that keeps its own settings in the ini file.
class TAUstawieniaWidoku {
public:
    virtual ~TAUstawieniaWidoku() = default;
    virtual void WczytajUstawienia(platform::TIniFile& ini) = 0;
    virtual void ZapiszUstawienia(platform::TIniFile& ini) = 0;
};

// What the brand controller brings: the language, the gas/petrol key and the main window.
class TAUczestnikUstawien {
public:
    virtual ~TAUczestnikUstawien() = default;
    virtual std::string GetPlikJezyka() = 0;
    // An absolute path of a language file.
    virtual void SetPlikJezyka(const std::string& path) = 0;
    virtual std::string GetDomyslnyPlikJezyka() = 0;
    virtual int GetKlawiszGazBenzyna() = 0;
    virtual void SetKlawiszGazBenzyna(int key) = 0;
    // 0 normal, 1 minimised, 2 maximised.
    virtual int GetStanOkna() = 0;
    virtual void SetStanOkna(int state) = 0;
    virtual bool CzyOknoGlowneWidoczne() = 0;
};

// The views that exist now; a missing one is skipped.
struct TWidokiUstawien {
    TAUstawieniaWidoku* korekcjaOdObrotow = nullptr;
    TAUstawieniaWidoku* autoKalibracja = nullptr;
    TAUstawieniaWidoku* portMenu = nullptr;
    TAUstawieniaWidoku* wskazniki = nullptr;
    TAUstawieniaWidoku* wykresMap = nullptr;
    TAUstawieniaWidoku* autoAdaptacja = nullptr;
    TAUstawieniaWidoku* opcjeProgramu = nullptr;
    TAUstawieniaWidoku* oknoGlowne = nullptr;
    TAUstawieniaWidoku* rejestrator = nullptr;
};

class TKolejnoscUstawien {
public:
    // programFolder: absolute, with a trailing '/'; language files are in its "Lang" folder.
    TKolejnoscUstawien(platform::TIniFile& ini, std::string programFolder, TAUczestnikUstawien& marka);

    void WczytajUstawienia(const TWidokiUstawien& widoki);
    void ZapiszUstawienia(const TWidokiUstawien& widoki);

    // The first load has run; later loads leave the language alone.
    bool CzyUstawieniaWczytane() const { return wczytane_; }

private:
    void WczytajJezyk();

    platform::TIniFile& ini_;
    std::string programFolder_;
    TAUczestnikUstawien& marka_;
    bool wczytane_ = false;
};

// The file-name part of a path written with '/' or '\'.
std::string NazwaPliku(const std::string& path);
