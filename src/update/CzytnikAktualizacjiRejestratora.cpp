#include "update/CzytnikAktualizacjiRejestratora.h"

#include <algorithm>
#include <exception>
#include <set>
#include <tuple>

#include "update/WpisAktualizacji.h"

namespace {

// Entries of a later format than this are for a later recorder program.
constexpr uint32_t kNajnowszyFormat = 1;

}  // namespace

TCzytnikAktualizacjiRejestratora::TCzytnikAktualizacjiRejestratora(std::string hasloPakietow)
    : TCzytnikAktualizacjiZDysku(std::move(hasloPakietow)) {}

bool TCzytnikAktualizacjiRejestratora::PrzeszukajWszystko(TAVirtualZorv* model) {
    obrazy_.clear();
    return TCzytnikAktualizacjiZDysku::PrzeszukajWszystko(model);
}

bool TCzytnikAktualizacjiRejestratora::CzytajWpis(TAVirtualZorv* /*model*/) {
    if (!KatalogWGranicach()) return false;
    const std::size_t przedPakietem = obrazy_.size();
    try {
        for (std::size_t indeks = 0; indeks < LiczbaWpisow(); ++indeks) {
            std::vector<unsigned char> bajty;
            if (!WczytajWpis(indeks, bajty)) {
                // Past the package's bound it is refused whole; damage leaves what was taken
                // before it.
                if (CzyPonadGranica()) OdrzucPakiet(obrazy_, przedPakietem);
                return false;
            }
            const TWpisAktualizacji wpis(UkladWpisuRejestratora(), std::move(bajty));
            if (!wpis.CzyZnacznik()) continue;
            if (wpis.Pole(PoleWpisu::WersjaFormatu) > kNajnowszyFormat) continue;
            const uint32_t wersja = wpis.Pole(PoleWpisu::WersjaRejestratora);
            const int major = static_cast<int>(wersja / 10);
            const int minor = static_cast<int>(wersja % 10);
            const int build = static_cast<int>(wpis.Pole(PoleWpisu::Build));
            platform::TDateTime data;
            wpis.ZlozDate(data);  // none of the calendar: zero

            const auto& calyWpis = wpis.Bajty();
            if (!ZmiescWPakiecie(calyWpis.size())) {
                OdrzucPakiet(obrazy_, przedPakietem);
                return false;
            }
            auto dane = std::make_shared<TSerializacjaDanych>();
            dane->WriteBuffer(calyWpis.data(), static_cast<int>(calyWpis.size()));
            dane->SetPosition(0);
            obrazy_.push_back({std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build), major,
                               minor, build, data, std::move(dane)});
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TCzytnikAktualizacjiRejestratora::Przebuduj() {
    // Each image is looked up among those kept before it, not compared with every one of them.
    std::set<std::tuple<int, int, int>> widziane;
    std::vector<dataStruct> zostaja;
    for (dataStruct& obraz : obrazy_)
        if (widziane.emplace(obraz.major, obraz.minor, obraz.build).second) zostaja.push_back(std::move(obraz));
    obrazy_ = std::move(zostaja);
}

void TCzytnikAktualizacjiRejestratora::Uporzadkuj() {
    std::stable_sort(obrazy_.begin(), obrazy_.end(), [](const dataStruct& a, const dataStruct& b) {
        return std::tie(a.major, a.minor, a.build) > std::tie(b.major, b.minor, b.build);
    });
}
