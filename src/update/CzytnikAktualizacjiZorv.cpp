/*
 * Lists controller firmware images from update packages: each scan clears the kept images, then
 * the base class opens every package and calls CzytajWpis for it. CzytajWpis reads the entries
 * through WczytajWpis and keeps marker entries whose generation is at most maxGeneracja_ and whose
 * three hardware bytes equal the model's loader parameters after rounding. Przebuduj then keeps
 * the first image of each (hardware, release date) pair, and Uporzadkuj orders the list by
 * version, then by date, newest first. The getters read this list by index.
 */
#include "update/CzytnikAktualizacjiZorv.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <utility>

#include "core/AVirtualZorv.h"
#include "update/WpisAktualizacji.h"

namespace {

// The loader's model code, controller type and board version: an image fits only this hardware.
constexpr int kParametrySprzetu[] = {45, 46, 47};
// Runs parallel to kParametrySprzetu: the entry field at index i is compared with parameter i.
constexpr PoleWpisu kPolaSprzetu[] = {PoleWpisu::Sprzet1, PoleWpisu::Sprzet2, PoleWpisu::Sprzet3};

}  // namespace

TCzytnikAktualizacjiZorv::TCzytnikAktualizacjiZorv(std::string hasloPakietow, int maxGeneracja)
    : TCzytnikAktualizacjiZDysku(std::move(hasloPakietow)), maxGeneracja_(maxGeneracja) {}

// Clearing first means each scan lists images anew, so nothing from an earlier scan remains.
bool TCzytnikAktualizacjiZorv::PrzeszukajWszystko(TAVirtualZorv* model) {
    obrazy_.clear();
    return TCzytnikAktualizacjiZDysku::PrzeszukajWszystko(model);
}

bool TCzytnikAktualizacjiZorv::CzytajWpis(TAVirtualZorv* model) {
    // A missing model or loader parameter returns true, so the package stays kept for a later scan
    // while nothing is listed from it.
    if (!model) return true;
    TAVirtualZorvScalarParam* sprzetModelu[3] = {};
    for (size_t i = 0; i < 3; ++i)
        if (!model->GetScalarParam(kParametrySprzetu[i], &sprzetModelu[i]) || !sprzetModelu[i]) return true;
    // The shape check comes before any entry is read; false gives the package up.
    if (!KatalogWGranicach()) return false;
    // This is where this package's images begin, so OdrzucPakiet can drop them all.
    const std::size_t przedPakietem = obrazy_.size();
    try {
        platform::TDateTime data;
        for (std::size_t indeks = 0; indeks < LiczbaWpisow(); ++indeks) {
            std::vector<unsigned char> bajty;
            if (!WczytajWpis(indeks, bajty)) {
                // Past the package's bound it is refused whole; damage leaves what was taken
                // before it.
                if (CzyPonadGranica()) OdrzucPakiet(obrazy_, przedPakietem);
                return false;
            }
            const TWpisAktualizacji wpis(UkladWpisuSterownika(), std::move(bajty));
            if (!wpis.CzyZnacznik()) continue;
            // A date out of range gives the package up but keeps the images already taken from it,
            // as damage does.
            if (!wpis.CzyDataWZakresie()) return false;
            // A bad date is reported only the first time this package is judged, not at every
            // scan.
            if (!wpis.ZlozDate(data) && PierwszaOcenaDaty()) wpis.ZglosBlednaDate();
            std::vector<unsigned char> obraz = wpis.Obraz();

            // With maxGeneracja_ 4, an entry with Major 5 never matches, whatever its hardware
            // bytes.
            bool pasuje = static_cast<int>(wpis.Pole(PoleWpisu::Major)) <= maxGeneracja_;
            std::string wersjaSprzetu;
            for (size_t i = 0; i < 3; ++i) {
                const uint32_t bajt = wpis.Pole(kPolaSprzetu[i]);
                // The parameter is rounded before the compare: a value of 46.9998 matches byte 47.
                pasuje = pasuje && std::round(sprzetModelu[i]->GetValue()) == bajt;
                // With bytes 3, 1 and 2 this builds "3.1.2".
                wersjaSprzetu += (i ? "." : "") + std::to_string(bajt);
            }
            if (!pasuje) continue;
            // The image is counted with its header length; passing the package's bound drops every
            // image taken from it.
            if (!ZmiescWPakiecie(kPoczatekObrazu + obraz.size())) {
                OdrzucPakiet(obrazy_, przedPakietem);
                return false;
            }
            obrazy_.push_back({static_cast<int>(wpis.Pole(PoleWpisu::Sprzet1)), std::move(wersjaSprzetu), data,
                               static_cast<int>(wpis.Pole(PoleWpisu::Major)),
                               static_cast<int>(wpis.Pole(PoleWpisu::Minor)), std::move(obraz)});
        }
        return true;
    } catch (const std::exception&) {
        // A parse exception gives the package up; images taken before it stay.
        return false;
    }
}

void TCzytnikAktualizacjiZorv::Przebuduj() {
    // Each image is looked up among those kept before it, not compared with every one of them.
    std::set<std::pair<std::string, double>> widziane;
    std::vector<sortingStruct> zostaja;
    for (sortingStruct& obraz : obrazy_)
        if (widziane.emplace(obraz.wersjaSprzetu, obraz.dataWydania.Value()).second)
            zostaja.push_back(std::move(obraz));
    obrazy_ = std::move(zostaja);
}

void TCzytnikAktualizacjiZorv::Uporzadkuj() {
    std::stable_sort(obrazy_.begin(), obrazy_.end(), [](const sortingStruct& a, const sortingStruct& b) {
        // With key major·1000+minor, version 2.15 gives 2015 and ranks above 2.9, which gives
        // 2009.
        const int kluczA = a.major * 1000 + a.minor;
        const int kluczB = b.major * 1000 + b.minor;
        if (kluczA != kluczB) return kluczA > kluczB;
        return a.dataWydania.Value() > b.dataWydania.Value();
    });
}

// Minor is not padded: major 2 and minor 5 give "2.5".
std::string TCzytnikAktualizacjiZorv::PobierzTekstWersji(int i) const {
    const sortingStruct& obraz = Obraz(i);
    return std::to_string(obraz.major) + "." + std::to_string(obraz.minor);
}
