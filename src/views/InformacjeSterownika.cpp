/*
 * Derives the controller information window's texts from a model's values. It computes petrol and
 * gas shares of the working time, the hexadecimal serial number and the hour-minute-second texts.
 * WierszRejestru maps a grid row through kRejestr to a parameter and reads its values. Those
 * values go through WpisRejestru, which turns them into date, time and identifier texts with
 * placeholders for fields out of range. KolorWiersza colours a row by its kind.
 */
#include "views/InformacjeSterownika.h"

#include <cmath>
#include <cstdio>

#include "core/AVirtualZorv.h"

namespace {

constexpr int kParBladObszaruInfo = 631;
// Placeholders of fields out of range; escaped so that no question-mark pair forms a trigraph.
constexpr const char* kBrakDaty = "?\?\?\?-\?\?-\?\?";
constexpr const char* kBrakCzasu = "?\?-\?\?-\?\?";
constexpr const char* kBrakIdentyfikatora = "?\?\?\?-\?\?\?\?";
// A serial number is at most 16 bytes; a byte of 255 ends it early.
constexpr int kBajtowNumeru = 16;
constexpr double kKoniecNumeru = 255;

constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;

// Indexed by EtypKomunikatu. Entry 0 is never returned, because KolorWiersza rejects tkBrak.
constexpr TColor kKolorRodzaju[] = {0, clGreen, clNavy, clNavy, clRed, clBlue};

// The value is truncated to int, then printed as at least two upper-case hex digits; a value above
// 255 prints more.
std::string Hex2(double v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned>(static_cast<int>(v)) & 0xFFFFFFFFu);
    return buf;
}

// Truncated and zero-padded to two digits, e.g. 7 gives "07".
std::string Dwucyfrowo(double v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(v));
    return buf;
}

std::string Polacz(double a, double b, double c, const char* sep) {
    return Dwucyfrowo(a) + sep + Dwucyfrowo(b) + sep + Dwucyfrowo(c);
}

// A byte of a record that can be shown: the records hold bytes, anything else is damage.
bool Bajt(double v) { return v >= 0 && v <= 255; }

}  // namespace

// Each row gives its text key, the parameter holding its record, its kind, and whether it depends
// on parameter 631; only rows 1 and 2 do.
const TWierszRejestru kRejestr[kWierszeRejestru] = {
    {"1151", 612, tkPierwszePolaczenie, true},
    {"1152", 614, tkPierwszaZmiana, true},
    {"1150", 613, tkOstatniePolaczenie, false},
    {"1154", 620, tkZmiana, false},
    {"1155", 621, tkZmiana, false},
    {"1156", 622, tkZmiana, false},
    {"1157", 623, tkZmiana, false},
    {"1158", 624, tkZmiana, false},
    {"1153", 615, tkNieznanaZmiana, false},
};

// Example: benz 1, gaz 999 rounds to 0 %, so petrol is raised to 1 and gas is 99. With both 0, the
// result is 0 and 100. Exactly half rounds up: 1 and 1 give 50 and 50.
TUdzialyCzasuPracy UdzialyCzasuPracy(double benz, double gaz) {
    const double total = benz + gaz;
    TUdzialyCzasuPracy u;
    u.benzyna = total == 0 ? 0 : static_cast<int>(std::trunc(std::floor(benz / total * 100 + 0.5)));
    u.gaz = 100 - u.benzyna;
    if (u.benzyna == 0 && benz > 0) {
        u.benzyna = 1;
        u.gaz -= 1;
    }
    if (u.gaz == 0 && gaz > 0) {
        u.gaz += 1;
        u.benzyna -= 1;
    }
    return u;
}

std::string TekstUdzialu(int procent) { return std::to_string(procent) + "[%]"; }

std::string NumerSeryjny(const std::vector<double>& bajty) {
    std::string out;
    for (size_t i = 0; i < bajty.size() && i < kBajtowNumeru; ++i) {
        if (bajty[i] == kKoniecNumeru) break;
        out += Hex2(bajty[i]);
    }
    return out;
}

std::array<std::string, 3> TekstyCzasu(int h, int m, int s) {
    // Returns three empty strings, not "0".
    if (h == 0 && m == 0 && s == 0) return {};
    return {std::to_string(h), std::to_string(m), std::to_string(s)};
}

TWpisRejestru WpisRejestru(const std::vector<double>& v) {
    // Missing values read as 0, so a short record gives placeholders rather than an out-of-range
    // read.
    auto at = [&](size_t i) { return i < v.size() ? v[i] : 0.0; };
    TWpisRejestru w;
    if (at(0) == 0 && at(1) == 0 && at(2) == 0) return w;
    // The year is not checked. A day of 32 or more, or a month of 13 or more, replaces the whole
    // date.
    w.data = at(2) >= 32 || at(1) >= 13 ? std::string(kBrakDaty) : Polacz(at(0), at(1), at(2), "-");
    // An hour of 24 still passes; 25 or more, or a minute or second of 60 or more, gives the
    // placeholder.
    w.czas = at(3) >= 25 || at(4) >= 60 || at(5) >= 60 ? std::string(kBrakCzasu) : Polacz(at(3), at(4), at(5), ":");
    bool id = true;
    // All four identifier values must be nonzero and within a byte.
    for (size_t i = 6; i <= 9; ++i) id = id && at(i) != 0 && Bajt(at(i));
    // Printed from the last byte down. Example: values 6..9 = 1, 2, 3, 4 give "0403-0201".
    w.identyfikator = id ? Hex2(at(9)) + Hex2(at(8)) + "-" + Hex2(at(7)) + Hex2(at(6)) : std::string(kBrakIdentyfikatora);
    return w;
}

TWpisRejestru WpisNieczytelny() { return {"???", "???", "???"}; }

std::optional<TWpisRejestru> WierszRejestru(TAVirtualZorv& model, int wiersz) {
    if (wiersz < 1 || wiersz > kWierszeRejestru) return std::nullopt;
    const TWierszRejestru& r = kRejestr[wiersz - 1];
    if (!model.IsParamAvailable(r.parametr)) return std::nullopt;
    TAVirtualZorvScalarParam* blad = nullptr;
    // The first two rows read as unreadable only when 631 exists and is exactly 1.0.
    if (r.zalezyOdObszaruInfo && model.GetScalarParam(kParBladObszaruInfo, &blad) && blad->GetValue() == 1.0)
        return WpisNieczytelny();
    TAVirtualZorvScalarParam* param = nullptr;
    // The parameter is available but not scalar, so the row shows as unreadable rather than being
    // hidden.
    if (!model.GetScalarParam(r.parametr, &param)) return WpisNieczytelny();
    std::vector<double> v;
    for (int i = 0; i < param->GetValueCount(); ++i) v.push_back(param->GetValueAt(static_cast<unsigned>(i)));
    return WpisRejestru(v);
}

std::optional<TColor> KolorWiersza(EtypKomunikatu rodzaj, const std::string& data) {
    // Only kinds 1 to 5 have a colour.
    if (rodzaj <= tkBrak || rodzaj > tkZmiana) return std::nullopt;
    if (rodzaj == tkNieznanaZmiana && data.empty()) return std::nullopt;
    return kKolorRodzaju[rodzaj];
}
