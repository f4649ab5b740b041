/*
 * Keeps, per keeper id, the visibility and colour that the views set through the oscilloscope hub
 * interface, all in one map that every setter writes and every getter reads. The two
 * injection-time setters each fill eight consecutive ids (11..18 petrol, 19..26 gas) with shades
 * derived from one base colour, and they count their calls. Keeper names come from a fixed table
 * of text keys through _LANG. Opening and closing a recording stores or drops the playback model
 * and fires the matching events.
 */
#include "views/ZastepczyOscyloskop.h"

#include "core/Lang.h"
#include "views/OdcienieKolorow.h"

namespace {

// The keepers' names: the indicators' own texts.
struct NazwaOpiekuna {
    int id;
    const char* klucz;
};
// Ids 9 and 10 have no entry, so their names come back empty. 11..18 and 19..26 are the eight
// cylinders starting at kCzasBenz1 and kCzasGaz1.
constexpr NazwaOpiekuna kNazwy[] = {
    {0, "602_H"},  {1, "603_H"},  {2, "631_H"},  {3, "632_H"},  {4, "626_H"},  {5, "633_H"},
    {6, "627_H"},  {7, "641_H"},  {8, "661_H"},  {11, "611_V1"}, {12, "611_V2"}, {13, "611_V3"},
    {14, "611_V4"}, {15, "611_V5"}, {16, "611_V6"}, {17, "611_V7"}, {18, "611_V8"}, {19, "612_V1"},
    {20, "612_V2"}, {21, "612_V3"}, {22, "612_V4"}, {23, "612_V5"}, {24, "612_V6"}, {25, "612_V7"},
    {26, "612_V8"},
};

// Petrol red and gas blue until the indicators set theirs.
constexpr TColor kBenzynaDomyslnie = 0x0000FF;
constexpr TColor kGazDomyslnie = 0xFF0000;

}  // namespace

std::shared_ptr<TAGuiOscyloskop>& GuiOscyloskop() {
    // A function-local static is created once, on the first call. The non-const reference lets a
    // caller replace the hub for every later caller.
    static std::shared_ptr<TAGuiOscyloskop> hub = std::make_shared<TZastepczyOscyloskop>();
    return hub;
}

TZastepczyOscyloskop::TZastepczyOscyloskop() {
    UstawCzasy(kCzasBenz1, std::vector<bool>(8, false), kBenzynaDomyslnie);
    UstawCzasy(kCzasGaz1, std::vector<bool>(8, false), kGazDomyslnie);
    // The two calls above each raised the count, so it is reset here. After this it counts only
    // calls made after construction.
    zmianyUstawien_ = 0;
}

bool TZastepczyOscyloskop::DodajProbke() { return false; }

void TZastepczyOscyloskop::UstawWykresyCzasBenz(const std::vector<bool>& visible, TColor base) {
    UstawCzasy(kCzasBenz1, visible, base);
}

void TZastepczyOscyloskop::UstawWykresyCzasGaz(const std::vector<bool>& visible, TColor base) {
    UstawCzasy(kCzasGaz1, visible, base);
}

void TZastepczyOscyloskop::UstawCzasy(int first, const std::vector<bool>& visible, TColor base) {
    ++zmianyUstawien_;
    const auto odcienie = OdcienieCylindrow(base);
    for (int n = 0; n < 8; ++n) {
        // A shorter list hides the remaining cylinders, and entries past the eighth are ignored.
        // The shades are indexed 0..7, so OdcienieCylindrow must return at least eight.
        const bool widoczny = static_cast<size_t>(n) < visible.size() && visible[static_cast<size_t>(n)];
        Ustaw(first + n, widoczny, odcienie[static_cast<size_t>(n)]);
    }
}

std::vector<TColor> TZastepczyOscyloskop::Kolory(int first) const {
    std::vector<TColor> out;
    // An id that was never set contributes colour 0.
    for (int n = 0; n < 8; ++n) out.push_back(Kanal(first + n).kolor);
    return out;
}

TZastepczyOscyloskop::TKanal TZastepczyOscyloskop::Kanal(int id) const {
    const auto found = kanaly_.find(id);
    // find is used rather than operator[], so reading an unset id does not add it to the map.
    return found == kanaly_.end() ? TKanal{} : found->second;
}

std::string TZastepczyOscyloskop::PobierzNazweOpiekuna(int id) {
    for (const auto& n : kNazwy)
        if (n.id == id) return _LANG(n.klucz);
    return {};
}

TColor TZastepczyOscyloskop::PobierzKolorOpiekuna(int id) { return Kanal(id).kolor; }

void TZastepczyOscyloskop::OtworzPlik(std::shared_ptr<TAVirtualZorv> playback) {
    // Over an open recording the hub reports its closing first.
    if (odtwarzanie_) OnZamknieciePliku.Fire(nullptr);
    odtwarzanie_ = std::move(playback);
    OnOtwarciePliku.Fire(nullptr);
}

// The closing event fires even when no recording was open.
void TZastepczyOscyloskop::ZamknijPlik() {
    odtwarzanie_.reset();
    OnZamknieciePliku.Fire(nullptr);
}

void TZastepczyOscyloskop::PrzesunKursor() { OnZmianaKursora.Fire(nullptr); }
