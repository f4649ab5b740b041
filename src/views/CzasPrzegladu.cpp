/*
 * Turns the service-interval window's texts into a gas working time. OdleglosciPrzegladu picks the
 * metric or imperial distance list, and CzyZnakPolaPrzegladu filters the keys the fields accept.
 * PrzeliczPrzeglad parses the chosen distance and the hourly distance, converts the distance into
 * seconds and adds them to the gas seconds already run. TekstyWynikuPrzegladu turns the result
 * into the three labels. A text counts as a number only when all of it parses.
 */
#include "views/CzasPrzegladu.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

const TOdleglosciPrzegladu kMetryczne{{"1000", "2000", "5000", "10000", "20000", "50000", "100000"}, "50", "km"};
const TOdleglosciPrzegladu kImperialne{{"500", "1000", "2500", "5000", "10000", "25000", "50000"}, "30", "miles"};
constexpr unsigned char kSystemImperialny = 2;

constexpr int kSekundNaGodzine = 3600;
constexpr int kSekundNaMinute = 60;

// Accepted only when from_chars consumes every character without error, so "12a", "" and a value
// beyond long long all give nothing.
std::optional<long long> Calkowita(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end || text.empty()) return std::nullopt;
    return v;
}

// Same full-text rule as Calkowita; "inf" and "nan" also parse here, so isfinite rejects them as
// well.
std::optional<double> Liczba(const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, v);
    if (r.ec != std::errc() || r.ptr != end || text.empty() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

const TOdleglosciPrzegladu& OdleglosciPrzegladu(unsigned char systemJednostek) {
    return systemJednostek == kSystemImperialny ? kImperialne : kMetryczne;
}

bool CzyZnakPolaPrzegladu(char znak) { return (znak >= '0' && znak <= '9') || znak == '\b'; }

std::optional<TPrzeliczeniePrzegladu> PrzeliczPrzeglad(const std::string& odleglosc, const std::string& pierwszyWpis,
                                                       const std::string& naGodzine, double sekundyGazu) {
    // A missing or malformed hourly distance returns nothing at all, so the caller keeps its last
    // result.
    const auto f = Calkowita(naGodzine);
    if (!f) return std::nullopt;
    TPrzeliczeniePrzegladu out;
    // A default result has wazny false and powrotDoPierwszego false: the result is cleared, but
    // the list is left alone.
    if (odleglosc.empty() || odleglosc == pierwszyWpis) return out;
    const auto d = Liczba(odleglosc);
    if (!d || *f == 0) {
        out.powrotDoPierwszego = true;
        return out;
    }
    // Wide enough for any distance the list takes over any hourly distance: the service time
    // must never wrap into a small or negative one.
    const double dodane = std::trunc(*d / static_cast<double>(*f) * kSekundNaGodzine);
    const double suma = std::trunc(sekundyGazu + dodane);
    // !(suma >= 0) also catches NaN. The upper bound keeps total / 3600 within int for the hours.
    if (!(suma >= 0) || suma > static_cast<double>(std::numeric_limits<int>::max()) * kSekundNaGodzine) {
        out.powrotDoPierwszego = true;
        return out;
    }
    const auto total = static_cast<long long>(suma);
    out.wynik.wazny = true;
    // Example: total 3725 gives 1 h, then (3725 - 3600) / 60 = 2 m, then 3725 % 60 = 5 s.
    out.wynik.godziny = static_cast<int>(total / kSekundNaGodzine);
    out.wynik.minuty = static_cast<int>((total - static_cast<long long>(out.wynik.godziny) * kSekundNaGodzine) / kSekundNaMinute);
    out.wynik.sekundy = static_cast<int>(total % kSekundNaMinute);
    return out;
}

std::array<std::string, 3> TekstyWynikuPrzegladu(const TWynikPrzegladu& w) {
    // Only the three fields are tested, not wazny, so a cleared result also gets the bare labels.
    if (w.godziny == 0 && w.minuty == 0 && w.sekundy == 0) return {" H", " M", " S"};
    return {std::to_string(w.godziny) + " H", std::to_string(w.minuty) + " M", std::to_string(w.sekundy) + " S"};
}
