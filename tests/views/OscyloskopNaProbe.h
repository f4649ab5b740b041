#pragma once
// A hub for the views' tests: it keeps what the views set (each channel's visibility and
// colour, the injection-time shades by the hub's lightness rule), names its keepers by the
// indicators' texts, and fires its events when asked, with the playback model it is given.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Lang.h"
#include "views/AGuiOscyloskop.h"
#include "views/OdcienieKolorow.h"

class TOscyloskopNaProbe : public TAGuiOscyloskop {
public:
    // Keeper ids of the channels the views set; lambda and load have no id the views use,
    // the test hub keeps them at free ones.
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

    TOscyloskopNaProbe() {
        UstawCzasy(kCzasBenz1, std::vector<bool>(8, false), kBenzynaDomyslnie);
        UstawCzasy(kCzasGaz1, std::vector<bool>(8, false), kGazDomyslnie);
        zmianyUstawien_ = 0;
    }

    bool DodajProbke() override { return false; }
    void UstawWykresCisnGazu(bool visible, TColor colour) override { Ustaw(kCisnGazu, visible, colour); }
    void UstawWykresCisnMAP(bool visible, TColor colour) override { Ustaw(kCisnMAP, visible, colour); }
    void UstawWykresLambda1(bool visible, TColor colour) override { Ustaw(kLambda1, visible, colour); }
    void UstawWykresLambda2(bool visible, TColor colour) override { Ustaw(kLambda2, visible, colour); }
    void UstawWykresZasilanie(bool visible, TColor colour) override { Ustaw(kZasilanie, visible, colour); }
    void UstawWykresRPM(bool visible, TColor colour) override { Ustaw(kRPM, visible, colour); }
    void UstawWykresObciazenie(bool visible, TColor colour) override { Ustaw(kObciazenie, visible, colour); }
    void UstawWykresTempGazu(bool visible, TColor colour) override { Ustaw(kTempGazu, visible, colour); }
    void UstawWykresTempReduktora(bool visible, TColor colour) override { Ustaw(kTempReduktora, visible, colour); }
    void UstawWykresyCzasBenz(const std::vector<bool>& visible, TColor base) override {
        UstawCzasy(kCzasBenz1, visible, base);
    }
    void UstawWykresyCzasGaz(const std::vector<bool>& visible, TColor base) override {
        UstawCzasy(kCzasGaz1, visible, base);
    }
    std::vector<TColor> PobierzKoloryCzasBenz() override { return Kolory(kCzasBenz1); }
    std::vector<TColor> PobierzKoloryCzasGaz() override { return Kolory(kCzasGaz1); }
    std::shared_ptr<TAVirtualZorv> PobierzModelOdtwarzania() override { return odtwarzanie_; }
    std::string PobierzNazweOpiekuna(int id) override {
        for (const auto& n : kNazwy)
            if (n.id == id) return _LANG(n.klucz);
        return {};
    }
    TColor PobierzKolorOpiekuna(int id) override { return Kanal(id).kolor; }

    // What a test asks it to report.
    void OtworzPlik(std::shared_ptr<TAVirtualZorv> playback) {
        // Over an open recording the hub reports its closing first.
        if (odtwarzanie_) OnZamknieciePliku.Fire(nullptr);
        odtwarzanie_ = std::move(playback);
        OnOtwarciePliku.Fire(nullptr);
    }
    void ZamknijPlik() {
        odtwarzanie_.reset();
        OnZamknieciePliku.Fire(nullptr);
    }
    void PrzesunKursor() { OnZmianaKursora.Fire(nullptr); }

    struct TKanal {
        bool widoczny = false;
        TColor kolor = 0;
    };
    // The channel by keeper id; a default one for an id never set.
    TKanal Kanal(int id) const {
        const auto found = kanaly_.find(id);
        return found == kanaly_.end() ? TKanal{} : found->second;
    }
    // Times the settings changed through the injection-time setters.
    int ZmianyUstawien() const { return zmianyUstawien_; }

private:
    // The keepers' names: the indicators' own texts.
    struct NazwaOpiekuna {
        int id;
        const char* klucz;
    };
    static constexpr NazwaOpiekuna kNazwy[] = {
        {0, "602_H"},   {1, "603_H"},   {2, "631_H"},   {3, "632_H"},   {4, "626_H"},   {5, "633_H"},   {6, "627_H"},
        {7, "641_H"},   {8, "661_H"},   {11, "611_V1"}, {12, "611_V2"}, {13, "611_V3"}, {14, "611_V4"}, {15, "611_V5"},
        {16, "611_V6"}, {17, "611_V7"}, {18, "611_V8"}, {19, "612_V1"}, {20, "612_V2"}, {21, "612_V3"}, {22, "612_V4"},
        {23, "612_V5"}, {24, "612_V6"}, {25, "612_V7"}, {26, "612_V8"},
    };
    // Petrol red and gas blue until the indicators set theirs.
    static constexpr TColor kBenzynaDomyslnie = 0x0000FF;
    static constexpr TColor kGazDomyslnie = 0xFF0000;

    void Ustaw(int id, bool visible, TColor colour) { kanaly_[id] = {visible, colour}; }
    void UstawCzasy(int first, const std::vector<bool>& visible, TColor base) {
        ++zmianyUstawien_;
        const auto odcienie = OdcienieCylindrow(base);
        for (int n = 0; n < 8; ++n) {
            const bool widoczny = static_cast<size_t>(n) < visible.size() && visible[static_cast<size_t>(n)];
            Ustaw(first + n, widoczny, odcienie[static_cast<size_t>(n)]);
        }
    }
    std::vector<TColor> Kolory(int first) const {
        std::vector<TColor> out;
        for (int n = 0; n < 8; ++n) out.push_back(Kanal(first + n).kolor);
        return out;
    }

    std::map<int, TKanal> kanaly_;
    std::shared_ptr<TAVirtualZorv> odtwarzanie_;
    int zmianyUstawien_ = 0;
};
