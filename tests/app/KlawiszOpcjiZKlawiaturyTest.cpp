// The program run from main()'s start code on a virtual display with a window manager: the gas and
// petrol switch key chosen in the options' key edit with the user's own keys, as the settings keep
// it once the program has closed.

#include "ProgramRunNaEkranie.h"

namespace {

// Its own suite, so that these runs are a test entry of their own.
class OptionsKeyFromTheKeyboardProgramRun : public programtest::ProgramRunNaEkranie {
protected:
    // Each run starts from the key the program starts with on its own.
    void KlawiszDomyslny() {
        platform::TIniFile ini(ini_);
        ini.WriteInteger("ProgramOptions", "GasPetrolSwitchKey", 192);
        ini.WriteString("ProgramOptions", "GasPetrolSwitchKey_String", "` (192)");
    }
    void KlawiszWUstawieniach(int kod, const std::string& opis, const std::string& po) {
        platform::TIniFile ini(ini_);
        EXPECT_EQ(ini.ReadInteger("ProgramOptions", "GasPetrolSwitchKey", 0), kod) << po;
        EXPECT_EQ(ini.ReadString("ProgramOptions", "GasPetrolSwitchKey_String", ""), opis) << po;
    }
};

// Tab to the key edit, F7, then Return or keypad Enter: Enter presses OK, which closes the window,
// and is never the key, which would make every later Enter in the main window switch the fuel.
TEST_F(OptionsKeyFromTheKeyboardProgramRun, EnterInTheKeyEditClosesTheWindowAndKeepsTheKeyPressedBefore) {
    for (const char* enter : {"Return", "KP_Enter"}) {
        KlawiszDomyslny();
        UruchomDoKonca("enterWKluczuOpcji", ekran_.Srodowisko() + " " + kZmiennaKlawisza + "=" + enter);
        KlawiszWUstawieniach(118, "F7 (118)", std::string("F7, then ") + enter);
    }
}

// Shift alone in the key edit, a click on the theme list, then Shift+Tab through the key edit and
// out of it: the Shift chosen stays the key. The key before it is given back only for a Tab of the
// very Shift that took it, in the same stay of the focus in the edit.
TEST_F(OptionsKeyFromTheKeyboardProgramRun, AShiftChosenBeforeTheFocusLeftStaysTheKey) {
    KlawiszDomyslny();
    UruchomDoKonca("shiftWKluczuOpcji", ekran_.Srodowisko());
    KlawiszWUstawieniach(160, "Shift (160)", "Shift, a click on the themes, Shift+Tab three times");
}

}  // namespace
