#include "maps/PowierzchniaKorekcji.h"

#include <charconv>
#include <cmath>

#include "core/FormatFloat.h"

namespace mapy {

namespace {

// Fixed notation with the program's separator; room for the longest double.
std::string Staly(double v, int miejsca) {
    char bufor[400];
    char* koniec = std::to_chars(bufor, bufor + sizeof bufor, v, std::chars_format::fixed, miejsca).ptr;
    return WithDecimalSeparator(std::string(bufor, koniec));
}

// "0.0" and "0" round half away from zero, as the views show numbers everywhere.
std::string Jedno(double v) { return Staly(std::round(v * 10.0) / 10.0, 1); }
std::string Calk(double v) { return Staly(std::round(v), 0); }

}  // namespace

std::vector<int> WygladzPoziomy(const std::vector<int>& poziomy, int kolumny) {
    std::vector<int> wynik(poziomy.size(), 0);
    const int n = static_cast<int>(poziomy.size());
    if (kolumny <= 0) return wynik;
    for (int i = kolumny; i <= n - 2; ++i) {
        auto p = [&](int k) { return poziomy[static_cast<size_t>(k)]; };
        const double a = (p(i) + p(i + 1) + p(i - kolumny) + p(i - kolumny + 1)) * 0.25;
        wynik[static_cast<size_t>(i)] = a > 0.2 ? static_cast<int>(std::ceil(a)) : a < -0.2 ? static_cast<int>(std::floor(a)) : 0;
    }
    return wynik;
}

void ZamknijObrys(std::vector<TPunktObrysu>& obrys) {
    if (obrys.size() <= 3) return;
    const TPunktObrysu a = obrys[0], b = obrys[1], ostatni = obrys.back();
    if ((a.x == b.x && ostatni.x != a.x) || (a.z == b.z && ostatni.z != a.z)) obrys.push_back(a);
}

std::string TekstKursora(double x, double z) { return Jedno(x) + "[ms] " + Calk(z) + "[rpm]"; }

std::string TekstZaznaczenia(double x, double z, double procent) {
    return Jedno(x) + "[ms] " + Calk(z) + "[rpm] " + Calk(procent) + "[%]";
}

std::string TekstPozycjiMyszy(double x, double z, double procent) {
    const double t = std::isfinite(procent) ? std::trunc(procent) : 0.0;
    return Jedno(x) + "[ms] " + Calk(z) + "[rpm] " + std::to_string(static_cast<int>(t)) + "[%]";
}

std::string TekstSkaliObrotow(int indeks, int liczba, double z) {
    if (indeks < 1 || indeks > liczba - 2) return {};
    return "  " + Calk(z);
}

double OgraniczDoMapy(double v, double maksimum) {
    if (!std::isfinite(v) || v < 0) return 0;
    if (!(maksimum > 0)) return 0;
    return v > maksimum ? maksimum : v;
}

int NajblizszyNaroznik(int c, int n, int liczba, const std::function<void(int, double&, double&)>& polozenie, double x,
                       double y) {
    if (c < 0) return -1;
    int wynik = -1;
    double najmniej = 0;
    for (int k : {c, c + 1, c + n, c + n + 1}) {
        if (k < 0 || k >= liczba) continue;
        double sx = 0, sy = 0;
        polozenie(k, sx, sy);
        const double d = std::fabs(x - sx) + std::fabs(y - sy);
        if (wynik < 0 || d < najmniej) {
            wynik = k;
            najmniej = d;
        }
    }
    return wynik;
}

}  // namespace mapy
