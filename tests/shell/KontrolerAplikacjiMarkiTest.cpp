/*
 * Checks that the _LANG macro translates through the brand controller only while one exists. The
 * local Marka implements every abstract member of TKontrolerAplikacjiMarki with empty or fixed
 * results. It forwards Translate to a TQOZorvLangTranslator whose file is never set in the test,
 * so the test sees that translator's answer for a key it cannot look up.
 */
#include "shell/KontrolerAplikacjiMarki.h"

#include <gtest/gtest.h>

#include "controls/QOZorvLangTranslator.h"
#include "core/Lang.h"

namespace {

// A brand controller whose texts come from a translator without a file.
class Marka : public TKontrolerAplikacjiMarki {
public:
    // _LANG reaches this override while the object lives.
    std::string Translate(const std::string& klucz) override { return translator_.Translate(klucz); }

    std::string GetNazwaKataloguUstawien() override { return "/x/"; }
    void Initialize() override {}
    void PokazOknoGlowne() override {}
    void StopAplikacji() override {}
    void PokazAktualizacjeSterownika(std::shared_ptr<TAVirtualZorv>) override {}
    void PrzypomnijOPrzegladzie() override {}
    void NoweDaneSterownika() override {}
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv>) override {}
    void Process() override {}
    std::string GetDomyslnyPlikJezyka() override { return {}; }
    std::string GetKatalogUstawien() override { return {}; }
    unsigned char GetCharsetJezyka() override { return 1; }
    void SetLanguageFileName(const std::string& plik) override { translator_.SetLanguageFileName(plik); }
    void ZapiszUstawienia() override {}
    void WczytajUstawienia() override {}
    std::string GetNazwaMarki() override { return {}; }
    std::string GetAdresWWW() override { return {}; }
    std::string GetNazwaSterownika() override { return {}; }
    void OdblokujMenu() override {}
    void ZablokujMenu() override {}
    void WczytajUstawieniaZPliku() override {}
    void ZapiszUstawieniaDoPliku() override {}
    void OnUspienie() override {}
    void OnWybudzenie() override {}
    void ZablokujZamkniecie() override {}
    double GetSkalaEkranu() override { return 1.0; }
    void SetOknoGlowneAktywne(bool) override {}
    void SetGasPetrolSwitchKey(std::uint16_t) override {}
    std::uint16_t GetGasPetrolSwitchKey() override { return 192; }

private:
    TQOZorvLangTranslator translator_;
};

TEST(KontrolerAplikacjiMarkiTest, LangIsTheBrandControllersTranslateWhileOneExists) {
    // Before any brand controller exists, and again after the last one is destroyed, _LANG returns
    // a fixed notice instead of a translation.
    EXPECT_EQ(_LANG("845"), "can't call _LANG() yet");
    {
        Marka marka;
        // While marka lives, the key goes to its translator, which without a file returns the key
        // followed by an error suffix.
        EXPECT_EQ(_LANG("845"), "845 -Err in transl.");
    }
    EXPECT_EQ(_LANG("845"), "can't call _LANG() yet");
}

}  // namespace
