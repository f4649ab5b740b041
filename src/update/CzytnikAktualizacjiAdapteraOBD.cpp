#include "update/CzytnikAktualizacjiAdapteraOBD.h"

#include <algorithm>
#include <exception>
#include <set>

#include "update/WpisAktualizacji.h"

TCzytnikAktualizacjiAdapteraOBD::TCzytnikAktualizacjiAdapteraOBD(std::string hasloPakietow)
    : TCzytnikAktualizacjiZDysku(std::move(hasloPakietow)) {}

bool TCzytnikAktualizacjiAdapteraOBD::PrzeszukajWszystko(TAVirtualZorv* model) {
    obrazy_.clear();
    return TCzytnikAktualizacjiZDysku::PrzeszukajWszystko(model);
}

bool TCzytnikAktualizacjiAdapteraOBD::CzytajWpis(TAVirtualZorv* model) {
    if (!model) return true;
    if (!KatalogWGranicach()) return false;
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
            const TWpisAktualizacji wpis(UkladWpisuAdapteraOBD(), std::move(bajty));
            if (!wpis.CzyZnacznik()) continue;
            if (!wpis.CzyDataWZakresie()) return false;
            if (!wpis.ZlozDate(data) && PierwszaOcenaDaty()) wpis.ZglosBlednaDate();
            const uint32_t sprzet = wpis.Pole(PoleWpisu::SprzetAdaptera);
            std::vector<unsigned char> obraz = wpis.Obraz();
            // An adapter of another line: its top bits are set.
            if (sprzet >> 6 != 0) continue;
            if (!ZmiescWPakiecie(kPoczatekObrazu + obraz.size())) {
                OdrzucPakiet(obrazy_, przedPakietem);
                return false;
            }
            const int major = static_cast<int>(wpis.Pole(PoleWpisu::Major));
            const int minor = static_cast<int>(wpis.Pole(PoleWpisu::Minor));
            obrazy_.push_back({data, std::to_string(sprzet >> 6) + "." + std::to_string(sprzet & 0x3F),
                               std::to_string(major) + "." + std::to_string(minor), major, minor, std::move(obraz)});
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TCzytnikAktualizacjiAdapteraOBD::Przebuduj() {
    // Each image is looked up among those kept before it, not compared with every one of them.
    std::set<double> widziane;
    std::vector<dataStruct> zostaja;
    for (dataStruct& obraz : obrazy_)
        if (widziane.insert(obraz.dataWydania.Value()).second) zostaja.push_back(std::move(obraz));
    obrazy_ = std::move(zostaja);
}

void TCzytnikAktualizacjiAdapteraOBD::Uporzadkuj() {
    std::stable_sort(obrazy_.begin(), obrazy_.end(), [](const dataStruct& a, const dataStruct& b) {
        const int kluczA = a.major * 1000 + a.minor;
        const int kluczB = b.major * 1000 + b.minor;
        if (kluczA != kluczB) return kluczA > kluczB;
        return a.dataWydania.Value() > b.dataWydania.Value();
    });
}
