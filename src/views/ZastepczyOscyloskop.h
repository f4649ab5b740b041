#pragma once
// The hub's stand-in until the oscilloscope is built: it keeps what the views set (each
// channel's visibility and colour, the injection-time shades by the hub's lightness rule),
// names its keepers by the indicators' texts, and fires its events when asked, with the
// playback model it is given.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "views/AGuiOscyloskop.h"

class TZastepczyOscyloskop : public TAGuiOscyloskop {
public:
    // Keeper ids of the channels the views set; lambda and load have no id the views use,
    // the stand-in keeps them at free ones.
    enum EKanal {
        kCisnGazu = 0,
        kCisnMAP = 1,
        kLambda1 = 2,
        kLambda2 = 3,
        kTempGazu = 4,
        kZasilanie = 5,
        kTempReduktora = 6,
        kRPM = 7,
        kObciazenie = 8,
        kCzasBenz1 = 11,
        kCzasGaz1 = 19,
    };

    TZastepczyOscyloskop();

    bool DodajProbke() override;
    void UstawWykresCisnGazu(bool visible, TColor colour) override { Ustaw(kCisnGazu, visible, colour); }
    void UstawWykresCisnMAP(bool visible, TColor colour) override { Ustaw(kCisnMAP, visible, colour); }
    void UstawWykresLambda1(bool visible, TColor colour) override { Ustaw(kLambda1, visible, colour); }
    void UstawWykresLambda2(bool visible, TColor colour) override { Ustaw(kLambda2, visible, colour); }
    void UstawWykresZasilanie(bool visible, TColor colour) override { Ustaw(kZasilanie, visible, colour); }
    void UstawWykresRPM(bool visible, TColor colour) override { Ustaw(kRPM, visible, colour); }
    void UstawWykresObciazenie(bool visible, TColor colour) override { Ustaw(kObciazenie, visible, colour); }
    void UstawWykresTempGazu(bool visible, TColor colour) override { Ustaw(kTempGazu, visible, colour); }
    void UstawWykresTempReduktora(bool visible, TColor colour) override { Ustaw(kTempReduktora, visible, colour); }
    void UstawWykresyCzasBenz(const std::vector<bool>& visible, TColor base) override;
    void UstawWykresyCzasGaz(const std::vector<bool>& visible, TColor base) override;
    std::vector<TColor> PobierzKoloryCzasBenz() override { return Kolory(kCzasBenz1); }
    std::vector<TColor> PobierzKoloryCzasGaz() override { return Kolory(kCzasGaz1); }
    std::shared_ptr<TAVirtualZorv> PobierzModelOdtwarzania() override { return odtwarzanie_; }
    std::string PobierzNazweOpiekuna(int id) override;
    TColor PobierzKolorOpiekuna(int id) override;

    // What a test or the program's stand-in asks it to report.
    void OtworzPlik(std::shared_ptr<TAVirtualZorv> playback);
    void ZamknijPlik();
    void PrzesunKursor();

    struct TKanal {
        bool widoczny = false;
        TColor kolor = 0;
    };
    // The channel by keeper id; a default one for an id never set.
    TKanal Kanal(int id) const;
    // Times the settings changed through the injection-time setters.
    int ZmianyUstawien() const { return zmianyUstawien_; }

private:
    void Ustaw(int id, bool visible, TColor colour) { kanaly_[id] = {visible, colour}; }
    void UstawCzasy(int first, const std::vector<bool>& visible, TColor base);
    std::vector<TColor> Kolory(int first) const;

    std::map<int, TKanal> kanaly_;
    std::shared_ptr<TAVirtualZorv> odtwarzanie_;
    int zmianyUstawien_ = 0;
};
