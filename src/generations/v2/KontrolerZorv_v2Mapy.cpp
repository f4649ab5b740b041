// The learnt petrol and gas maps, which the controller reports five points at a time with the
// live data, assembled into one 256-point curve each for the map views.

#include <cmath>
#include <stdexcept>

#include "core/AVirtualZorv.h"
#include "core/RawValue.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"

namespace {

// Each assembled map has 256 points, indexed by the truncated x of an update point.
constexpr size_t kPunktyMapy = 256;
// Each update block carries five points.
constexpr unsigned kPunktyAktualizacji = 5;

// Stores the points of one update block; true when the block starts a new pass over the map
// (its first point lies at x 1 to 4).
bool Wpisz(TAVirtualZorv2DParam* aktualizacja, std::vector<double>& wartosci, std::vector<double>& pozycje) {
    // Each point lands at the index of its truncated x. A point outside 0 to 255 throws, and
    // points stored before it in the block stay stored.
    for (unsigned i = 0; i < kPunktyAktualizacji; ++i) {
        const double x = aktualizacja->GetX(i);
        const int64_t k = rawvalue::Trunc(x);
        if (k < 0 || k >= static_cast<int64_t>(wartosci.size()))
            throw std::out_of_range("map update point outside the map: " + std::to_string(k));
        wartosci[static_cast<size_t>(k)] = aktualizacja->GetY(i);
        // The untruncated x is kept as the position, so x 3.7 goes to index 3 with position 3.7.
        pozycje[static_cast<size_t>(k)] = x;
    }
    const double x0 = aktualizacja->GetX(0);
    // The block starts a new pass only when its first x lies strictly between 0 and 5. So x0 = 2
    // counts, but 0 or 5 does not.
    return x0 > 0 && x0 < 5;
}

}  // namespace

// Parameters 1200 and 1201 feed the petrol map and 1202 and 1203 the gas map; a missing one leaves
// its pointer null. Both maps restart as 256 zeros and are flagged changed, so views fetch the
// empty curve.
void TKontrolerZorv_v2::PodlaczMapy() {
    TAVirtualZorv2DParam* dwuwymiarowy = nullptr;
    TAVirtualZorvScalarParam* skalarny = nullptr;

    mapaBenzynyZmieniona_ = true;
    aktualizacjaBenzyny_ = model_ && model_->Get2DParam(1200, &dwuwymiarowy) ? dwuwymiarowy : nullptr;
    aproksymacjaBenzyny_ = model_ && model_->GetScalarParam(1201, &skalarny) ? skalarny : nullptr;
    benzynaPozycje_.assign(kPunktyMapy, 0.0);
    benzynaWartosci_.assign(kPunktyMapy, 0.0);

    mapaGazuZmieniona_ = true;
    aktualizacjaGazu_ = model_ && model_->Get2DParam(1202, &dwuwymiarowy) ? dwuwymiarowy : nullptr;
    aproksymacjaGazu_ = model_ && model_->GetScalarParam(1203, &skalarny) ? skalarny : nullptr;
    gazPozycje_.assign(kPunktyMapy, 0.0);
    gazWartosci_.assign(kPunktyMapy, 0.0);
}

// Only a changed block is written. The changed flag is raised only by a block that starts a new
// pass, and it is not cleared here.
void TKontrolerZorv_v2::AktualizujMapy() {
    if (aktualizacjaBenzyny_ && aktualizacjaBenzyny_->IsChanged() &&
        Wpisz(aktualizacjaBenzyny_, benzynaWartosci_, benzynaPozycje_))
        mapaBenzynyZmieniona_ = true;
    if (aktualizacjaGazu_ && aktualizacjaGazu_->IsChanged() && Wpisz(aktualizacjaGazu_, gazWartosci_, gazPozycje_))
        mapaGazuZmieniona_ = true;
}

bool TKontrolerZorv_v2::CzyMapaBenzynyZmieniona() { return mapaBenzynyZmieniona_; }

bool TKontrolerZorv_v2::CzyMapaGazuZmieniona() { return mapaGazuZmieniona_; }

bool TKontrolerZorv_v2::CzyMapaBenzynyDoAproksymacji() {
    // Approximation is requested only when parameter 1201 reads exactly 1.0.
    return aproksymacjaBenzyny_ && aproksymacjaBenzyny_->GetValue() == 1.0;
}

bool TKontrolerZorv_v2::CzyMapaGazuDoAproksymacji() { return aproksymacjaGazu_ && aproksymacjaGazu_->GetValue() == 1.0; }

void TKontrolerZorv_v2::PobierzMapeBenzyny(std::vector<double>& values, std::vector<double>& positions) {
    // Fetching marks the map as taken and hands out copies of both arrays.
    mapaBenzynyPobrana_ = true;
    values = benzynaWartosci_;
    positions = benzynaPozycje_;
}

void TKontrolerZorv_v2::PobierzMapeGazu(std::vector<double>& values, std::vector<double>& positions) {
    mapaGazuPobrana_ = true;
    values = gazWartosci_;
    positions = gazPozycje_;
}
