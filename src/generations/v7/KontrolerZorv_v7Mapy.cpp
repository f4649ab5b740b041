// The two 3D adaptation maps as the logic sees them: their pressure axis follows the turbo
// flag, a changed flag has the controller clear them, the cell of the present operating point,
// how far the petrol time lies from the learnt petrol map, and each map condensed into the
// 256-point curve the map views show.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/VZPar_template3DMap.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v7/KontrolerZorv_v7.h"
#include "generations/v7/Zorv_v7.h"
#include "link/VZTransmissionCombinedPacket_v2.h"

namespace {

constexpr int kParCzasWtrBenzyny = 1010;
constexpr int kParObroty = 1030;
constexpr int kParCisnienieKolektora = 1051;
constexpr int kParTurbo = 173;
constexpr int kParZaworLPG = 1310;
constexpr int kParOdchylka = 807;
constexpr int kParOdchylkaPoprawna = 808;
constexpr int kParAdaptacja3D = 1232;

constexpr int kPunktyKrzywej = 256;
// Curve point b stands for b × 0.1 ms.
constexpr double kKrokKrzywej = 0.1;
constexpr double kPunktowNaMs = 10.0;
constexpr double kBarNaKPa = 100.0;
// A coordinate on a grid line whose floating-point value falls just short of it still lands
// in that line's cell.
constexpr double kZapasSiatki = 0.0001;

// The pressure axis of both maps, by the turbo flag.
struct OsCisnienia {
    double poczatek, krok;
};
constexpr OsCisnienia kOsWolnossaca{10.0, 5.0};
constexpr OsCisnienia kOsTurbo{20.0, 10.0};

int Komorka(double wartosc, double poczatek, double krok, int ile) {
    const double k = std::trunc((wartosc - poczatek) / krok + kZapasSiatki);
    if (k < 0.0) return 0;
    if (k >= ile) return ile - 1;
    return static_cast<int>(k);
}

}  // namespace

void TKontrolerZorv_v7::UstawOsCisnieniaMap(bool turbo) {
    if (!modelV7_) return;
    const OsCisnienia& os = turbo ? kOsTurbo : kOsWolnossaca;
    for (TVZPar_template3DMap* mapa : {modelV7_->MapaBenzyny3D(), modelV7_->MapaGazu3D()}) {
        if (!mapa) continue;
        mapa->SetStepX(os.krok);
        mapa->SetOriginX(os.poczatek);
    }
}

void TKontrolerZorv_v7::OnWyslanieSilnikaTurbo() {
    if (!modelV7_) return;
    // Maps learnt over the other pressure axis mean nothing over this one.
    if (WartoscPoDekodowaniu(kParTurbo) == ostatniaWartoscTurbo_) return;
    for (PakietV2 kasuj : {PakietV2::Pak_KasujMapeBenzyny, PakietV2::Pak_KasujMapeGazu})
        if (TVZTransmissionCombinedPacket_v2* p = modelV7_->Pakiet(kasuj)) p->Send();
}

void TKontrolerZorv_v7::OnStartKasowaniaMapyBenzyny3D() {
    if (TVZPar_template3DMap* mapa = modelV7_ ? modelV7_->MapaBenzyny3D() : nullptr) mapa->ClearCells();
}

void TKontrolerZorv_v7::OnStartKasowaniaMapyGazu3D() {
    if (TVZPar_template3DMap* mapa = modelV7_ ? modelV7_->MapaGazu3D() : nullptr) mapa->ClearCells();
}

bool TKontrolerZorv_v7::CzyZmienionyPunktPracy() {
    for (int numer : {kParObroty, kParCisnienieKolektora, kParTurbo})
        if (TVirtualZorvScalarParam* p = Skalar(numer); p && p->IsChanged()) return true;
    return false;
}

void TKontrolerZorv_v7::WyznaczKomorkeMapy3D(int& kolumna, int& wiersz) {
    kolumna = 0;
    wiersz = 0;
    TVZPar_template3DMap* mapa = modelV7_ ? modelV7_->MapaBenzyny3D() : nullptr;
    if (!mapa) return;
    wiersz = Komorka(WartoscPoDekodowaniu(kParObroty), mapa->GetOriginY(), mapa->GetStepY(), mapa->GetRowCount());
    kolumna = Komorka(WartoscPoDekodowaniu(kParCisnienieKolektora) * kBarNaKPa, mapa->GetOriginX(), mapa->GetStepX(),
                      mapa->GetColumnCount());
}

void TKontrolerZorv_v7::PrzeliczCzasWtryskuBenzyny() {
    TKontrolerZorv_v6::PrzeliczCzasWtryskuBenzyny();
    if (!modelV7_ || modelNieobslugiwany_) return;
    TVZPar_template3DMap* mapa = modelV7_->MapaBenzyny3D();
    TVirtualZorvScalarParam* odchylka = Skalar(kParOdchylka);
    TVirtualZorvScalarParam* poprawna = Skalar(kParOdchylkaPoprawna);
    if (!mapa || !odchylka || !poprawna) return;

    int kolumna = 0, wiersz = 0;
    WyznaczKomorkeMapy3D(kolumna, wiersz);
    double d = 0.0;
    bool jest = false;
    // Only while the car runs on gas does the petrol time say how far gas strays from what
    // the petrol map learnt.
    if (WartoscPoDekodowaniu(kParZaworLPG) == 1.0 && mapa->IsCellFilledAt(kolumna, wiersz)) {
        const double m = mapa->GetCellValueAt(kolumna, wiersz);
        const double t = WartoscPoDekodowaniu(kParCzasWtrBenzyny);
        if (m != 0.0 && t != 0.0) {
            jest = true;
            d = t / m * 100.0 - 100.0;
        }
    }
    UstawWyliczona(odchylka, d);
    UstawWyliczona(poprawna, jest ? 1.0 : 0.0);
}

void TKontrolerZorv_v7::PodlaczMapy() { TKontrolerZorv_v2::PodlaczMapy(); }

void TKontrolerZorv_v7::AktualizujMapy() {
    if (!modelV7_) return;
    struct Krzywa {
        TVZPar_template3DMap* mapa;
        bool& zmieniona;
        bool& doAproksymacji;
        std::vector<double>& x;
        std::vector<double>& y;
    };
    // The views take the first vector as X (the injection time) and the second as Y.
    const Krzywa krzywe[] = {
        {modelV7_->MapaBenzyny3D(), mapaBenzynyZmieniona_, krzywaBenzynyDoAproksymacji_, benzynaWartosci_,
         benzynaPozycje_},
        {modelV7_->MapaGazu3D(), mapaGazuZmieniona_, krzywaGazuDoAproksymacji_, gazWartosci_, gazPozycje_},
    };
    for (const Krzywa& k : krzywe) {
        // A map filled block by block is condensed once a pass, when the blocks start over.
        if (!k.mapa || !k.mapa->IsChanged() || k.mapa->GetBlockStart() != 0) continue;
        k.zmieniona = true;
        k.doAproksymacji = PrzeliczMape3DNaKrzywa(*k.mapa, k.x, k.y);
    }
}

bool TKontrolerZorv_v7::PrzeliczMape3DNaKrzywa(TVZPar_template3DMap& mapa, std::vector<double>& x,
                                               std::vector<double>& y) {
    std::array<std::vector<double>, kPunktyKrzywej> koszyki;
    for (int c = 0; c < mapa.GetCellCount(); ++c) {
        if (!mapa.IsCellFilled(c)) continue;
        const double b = std::clamp(std::nearbyint(mapa.GetCellValue(c) * kPunktowNaMs), 0.0, kPunktyKrzywej - 1.0);
        koszyki[static_cast<size_t>(b)].push_back(mapa.GetX(static_cast<unsigned>(c)));
    }
    std::fill(x.begin(), x.end(), 0.0);
    y.assign(x.size(), 0.0);
    int punkty = 0;
    for (size_t b = 0; b < koszyki.size() && b < x.size(); ++b) {
        if (koszyki[b].empty()) continue;
        double suma = 0.0;
        for (double v : koszyki[b]) suma += v;
        x[b] = static_cast<double>(b) * kKrokKrzywej;
        y[b] = suma / static_cast<double>(koszyki[b].size());
        ++punkty;
    }
    return punkty >= kMinPunktowAproksymacji;
}

void TKontrolerZorv_v7::OnWyslanieAdaptacji3D() {
    if (WartoscPoDekodowaniu(kParAdaptacja3D) == 1.0) OnWlaczenieAdaptacji3D();
}

bool TKontrolerZorv_v7::CzyMapaBenzynyDoAproksymacji() { return krzywaBenzynyDoAproksymacji_; }

bool TKontrolerZorv_v7::CzyMapaGazuDoAproksymacji() { return krzywaGazuDoAproksymacji_; }
