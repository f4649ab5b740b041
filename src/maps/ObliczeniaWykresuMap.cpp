#include "maps/ObliczeniaWykresuMap.h"

#include <algorithm>
#include <cmath>

#include "core/VZPar_template3DMap.h"
#include "platform/LeastSquares.h"

namespace mapy {

namespace {

// The starting coefficients the fit was tuned with.
const std::vector<double> kStartowe = {0.01, 18.0, -1.0, 0.013, 0.0001, 0.01, 0.01, 0.01, 0.01, 0.01};

bool Skonczone(const std::vector<double>& v, size_t ile) {
    for (size_t i = 0; i < ile && i < v.size(); ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// A straight line through the first and the last point; none when their x are equal.
bool Prosta(const std::vector<double>& X, const std::vector<double>& Y, std::vector<double>& c) {
    std::fill(c.begin(), c.end(), 0.0);
    if (X.size() < 2) return false;
    const double dx = X.back() - X.front();
    if (!std::isfinite(dx) || dx == 0.0) return false;
    c[1] = (Y.back() - Y.front()) / dx;
    c[0] = Y.front() - X.front() * c[1];
    return std::isfinite(c[0]) && std::isfinite(c[1]);
}

}  // namespace

double WartoscWielomianu(double x, const std::vector<double>& wspolczynniki, int stopien) {
    double suma = 0;
    for (int i = 0; i <= stopien && i < static_cast<int>(wspolczynniki.size()); ++i)
        suma += wspolczynniki[static_cast<size_t>(i)] * std::pow(x, i);
    return suma;
}

TWynikAproksymacji Aproksymuj(const std::vector<double>& X, const std::vector<double>& Y) {
    TWynikAproksymacji wynik;
    wynik.wspolczynniki = kStartowe;
    const size_t n = kStopienWielomianu + 1;
    const size_t m = std::min(X.size(), Y.size());
    // Fewer points than coefficients fix no curve: the starting polynomial is no fit of them.
    if (m < n) return wynik;
    const std::vector<double> x(X.begin(), X.begin() + static_cast<long>(m));
    const std::vector<double> y(Y.begin(), Y.begin() + static_cast<long>(m));
    if (!Skonczone(x, m) || !Skonczone(y, m)) return wynik;
    std::vector<double> c(kStartowe.begin(), kStartowe.begin() + static_cast<long>(n));
    platform::FitCurve(c, x, y, [](double t, const double* p) {
        double s = 0;
        for (int i = 0; i <= kStopienWielomianu; ++i) s += p[i] * std::pow(t, i);
        return s;
    });
    bool dobra = Skonczone(c, n);
    if (dobra)
        for (double xi : x)
            if (!std::isfinite(WartoscWielomianu(xi, c))) dobra = false;
    if (!dobra && !Prosta(x, y, c)) return wynik;
    std::copy(c.begin(), c.end(), wynik.wspolczynniki.begin());
    wynik.poprawna = true;
    return wynik;
}

bool AproksymujWielomianem(const std::vector<double>& X, const std::vector<double>& Y, std::vector<double>& outX,
                           std::vector<double>& outY, double krok) {
    outX.clear();
    outY.clear();
    if (!(krok > 0)) return false;
    const TWynikAproksymacji wynik = Aproksymuj(X, Y);
    if (!wynik.poprawna) return false;
    const auto n = static_cast<size_t>(kZakresAproksymacji / krok);
    outX.resize(n);
    outY.resize(n);
    double x = 0;
    for (size_t k = 0; k < n; ++k) {
        outX[k] = x;
        outY[k] = WartoscWielomianu(x, wynik.wspolczynniki);
        if (!std::isfinite(outY[k])) {
            outX.clear();
            outY.clear();
            return false;
        }
        x += krok;
    }
    return true;
}

void ZakresWartosci(const std::vector<double>& wartosci, double& min, double& max) {
    min = max = 0;
    if (wartosci.empty()) return;
    const auto [lo, hi] = std::minmax_element(wartosci.begin(), wartosci.end());
    min = *lo;
    max = *hi;
}

void ZakresIndeksow(double xmin, double xmax, double krok, int liczbaProbek, int& od, int& do_) {
    od = do_ = 0;
    if (!(krok > 0) || liczbaProbek <= 0 || !std::isfinite(xmin) || !std::isfinite(xmax)) return;
    const double a = std::clamp(xmin / krok + 0.5, 0.0, static_cast<double>(liczbaProbek));
    const double b = std::clamp(xmax / krok + 0.5, 0.0, static_cast<double>(liczbaProbek));
    od = static_cast<int>(a);
    do_ = std::min(static_cast<int>(b), liczbaProbek - 1);
}

void UsrednijPunkty(const std::vector<double>& X, const std::vector<double>& Y, std::vector<double>& wartosci,
                    std::vector<double>& klucze) {
    wartosci.clear();
    klucze.clear();
    double suma = 0;
    int ile = 0;
    double klucz = 0;
    const size_t n = std::min(X.size(), Y.size());
    for (size_t i = 0; i < n; ++i) {
        if (X[i] <= 0) continue;
        if (ile > 0 && Y[i] != klucz) {
            klucze.push_back(klucz);
            wartosci.push_back(suma / ile);
            suma = 0;
            ile = 0;
        }
        klucz = Y[i];
        suma += X[i];
        ++ile;
    }
    if (ile > 0) {
        klucze.push_back(klucz);
        wartosci.push_back(suma / ile);
    }
}

void UsrednijMape3D(TVZPar_template3DMap& mapa, std::vector<double>& wartosci, std::vector<double>& klucze) {
    wartosci.clear();
    klucze.clear();
    const int kolumny = mapa.GetColumnCount();
    const int komorki = mapa.GetCellCount();
    if (kolumny <= 0 || komorki <= 0) return;
    // Every row but the last, as the maps were always averaged.
    const int wiersze = (komorki - 1) / kolumny;
    for (int c = 0; c < kolumny; ++c) {
        double suma = 0;
        int ile = 0;
        for (int r = 0; r < wiersze; ++r) {
            const int k = r * kolumny + c;
            if (k >= komorki || !mapa.IsCellFilled(k)) continue;
            const double v = mapa.GetCellValue(k);
            if (v == 0) continue;
            suma += v;
            ++ile;
        }
        klucze.push_back(mapa.GetX(static_cast<unsigned>(c)));
        wartosci.push_back(ile > 0 ? suma / ile : 0.0);
    }
}

bool KluczeZgodne(double a, double b) { return std::trunc(a) == std::trunc(b); }

void PolaczOdchylke(const std::vector<double>& gazWartosci, const std::vector<double>& gazKlucze,
                    const std::vector<double>& benzynaWartosci, const std::vector<double>& benzynaKlucze,
                    std::vector<double>& X, std::vector<double>& Y) {
    X.clear();
    Y.clear();
    const size_t ng = std::min(gazWartosci.size(), gazKlucze.size());
    const size_t nb = std::min(benzynaWartosci.size(), benzynaKlucze.size());
    size_t i = 0, j = 0;
    while (i < ng && j < nb) {
        // A petrol average of 0 is no match: only one list moves on, so the other key may
        // still meet its partner.
        if (KluczeZgodne(gazKlucze[i], benzynaKlucze[j]) && benzynaWartosci[j] != 0) {
            const double p = benzynaWartosci[j];
            const double g = gazWartosci[i];
            X.push_back(p);
            Y.push_back((p - g) / p * 100.0);
            ++i;
            ++j;
        } else if (gazKlucze[i] > benzynaKlucze[j]) {
            ++j;
        } else {
            ++i;
        }
    }
}

double OdchylkaKomorki(double benzyna, double gaz) {
    if (gaz == 0) return 0;
    return std::clamp((gaz - benzyna) / gaz * 100.0, kOdchylkaMin, kOdchylkaMax);
}

bool CzyKomorkaWOknie(double x, double lo, double hi, double krok) {
    if (hi == 0 || lo >= hi + 0.001) return false;
    const double poczatek = x - 0.001;
    if (poczatek < lo && lo < poczatek + krok) return true;
    if (poczatek < hi && hi < poczatek + krok) return true;
    return lo - 0.001 < x && x < hi + 0.001;
}

}  // namespace mapy
