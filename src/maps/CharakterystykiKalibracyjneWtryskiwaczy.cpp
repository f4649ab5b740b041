/*
 * Answers injector calibration lookups from two static tables of rows keyed by type code. Every
 * query goes through Znajdz, which scans the table that the virtual Tabela returns, so the
 * generation-11 class reuses the whole v8 lookup by overriding only Tabela. A row with an empty
 * time list stands for the common axis: PobierzCzasy substitutes CzasyWspolne, while
 * PobierzMnozniki returns the multipliers as stored. Results are returned by value, so callers own
 * their copies.
 */
#include "maps/CharakterystykiKalibracyjneWtryskiwaczy.h"

#include <algorithm>

namespace {

using Wiersz = CharakterystykaWtryskiwacza;
// An empty time list marks a row that uses the common axis; every such row in both tables has
// seven multipliers, one for each of CzasyWspolne's seven points.
const std::vector<double> kWspolne = {};  // the row uses the common axis

// clang-format off
const std::vector<Wiersz> kTabelaV8 = {
    {11, {0, 2.4, 3.2, 4.8, 5.9, 8.2, 10.6, 15, 25.5},      {1.11, 1.11, 1.12, 1.18, 1.19, 1.19, 1.15, 1.09, 1.06}},
    {12, kWspolne,                                         {1, 1, 0.96, 0.9, 0.83, 0.8, 0.78}},
    {13, {0, 2.5, 5.2, 7.8, 10.4, 13, 25.5},                {1.15, 1.15, 1.21, 1.19, 1.13, 1.08, 1.04}},
    {15, {0, 3.2, 5.2, 7.8, 10.4, 13, 25.5},                {1.3, 1.3, 1.25, 1.15, 1.09, 1.07, 1.03}},
    {18, {0, 2.1, 4, 5.3, 7.9, 10.5, 14.6, 25.5},           {1.12, 1.12, 1.15, 1.15, 1.12, 1.07, 0.99, 0.97}},
    {19, {0, 5.5, 8.2, 10.8, 15.2, 25.5},                   {1.35, 1.35, 1.3, 1.23, 1.1, 1.04}},
    {21, {0, 2.9, 5.1, 7.6, 12.6, 25.5},                    {1.42, 1.42, 1.36, 1.3, 1.21, 1.14}},
    {22, {0, 2.4, 3.9, 5.2, 7.8, 10.4, 13, 25.5},           {1.17, 1.17, 1.16, 1.15, 1.1, 1.05, 1.03, 1.02}},
    {23, {0, 3, 5.3, 7.9, 10.5, 13.5, 25.5},                {1.2, 1.2, 1.19, 1.13, 1.09, 1.09, 1.09}},
    {24, {0, 2.9, 3.2, 4.2, 5.5, 8.2, 13.6, 25.5},          {1.7, 1.7, 1.65, 1.43, 1.3, 1.22, 1.2, 1.19}},
    {25, {0, 2.9, 5.2, 10.1, 25.5},                         {1.35, 1.35, 1.25, 1.16, 1.13}},
    {26, {0, 2.6, 4, 5.3, 7.9, 10.5, 13.1, 14.9, 25.5},     {1.39, 1.39, 1.39, 1.37, 1.33, 1.27, 1.19, 1.15, 1.09}},
    {28, {0, 3.1, 4.8, 8, 11, 14.3, 25.5},                  {1.38, 1.38, 1.36, 1.3, 1.2, 1.14, 1.1}},
    {29, {0, 2.9, 4.8, 6.3, 8, 10.2, 13.2, 25.5},           {1.35, 1.35, 1.43, 1.44, 1.43, 1.39, 1.29, 1.27}},
    {30, {0, 3, 5.3, 7.9, 10.5, 13.5, 25.5},                {1.2, 1.2, 1.19, 1.13, 1.09, 1.09, 1.09}},
    {31, {0, 3.2, 4.3, 6.4, 8.5, 10.6, 14.2, 25.5},         {1.35, 1.35, 1.34, 1.33, 1.29, 1.24, 1.11, 1.1}},
    {32, {0, 3.2, 4.3, 6.4, 8.5, 10.6, 14.2, 25.5},         {1.32, 1.32, 1.32, 1.31, 1.29, 1.22, 1.06, 1.06}},
    {33, {0, 3.2, 4.3, 6.4, 8.5, 10.6, 14.2, 25.5},         {1.48, 1.49, 1.46, 1.4, 1.29, 1.23, 1.11, 1.11}},
    {34, {0, 2.8, 3.7, 5.5, 7.3, 9.1, 11.2, 25.5},          {1.3, 1.3, 1.31, 1.29, 1.25, 1.19, 0.99, 0.99}},
    {35, {0, 2.8, 3.7, 5.5, 7.4, 10.4, 15.2, 25.5},         {1.51, 1.51, 1.48, 1.42, 1.3, 1.24, 1.15, 1.14}},
    {36, kWspolne,                                         {1, 1, 0.97, 0.92, 0.82, 0.79, 0.78}},
    {37, kWspolne,                                         {1, 1, 0.97, 0.92, 0.82, 0.79, 0.78}},
    {38, kWspolne,                                         {1, 1, 0.97, 0.92, 0.82, 0.79, 0.78}},
    {39, kWspolne,                                         {1, 1, 0.94, 0.88, 0.81, 0.79, 0.77}},
    {40, kWspolne,                                         {1, 1, 0.96, 0.91, 0.85, 0.82, 0.81}},
    {41, kWspolne,                                         {1, 1, 0.98, 0.94, 0.86, 0.82, 0.81}},
    {42, kWspolne,                                         {1, 1, 0.96, 0.91, 0.83, 0.8, 0.79}},
    {43, kWspolne,                                         {1, 1, 0.96, 0.92, 0.86, 0.85, 0.84}},
};

// Every generation-11 row uses the common axis, so only the multipliers differ between types. This
// table replaces the v8 one outright: a lookup never falls back to the v8 rows.
const std::vector<Wiersz> kTabelaV11 = {
    {1,  kWspolne, {1, 1, 0.99, 0.96, 0.9, 0.86, 0.85}},
    {11, kWspolne, {1, 1, 0.99, 0.97, 0.94, 0.93, 0.92}},
    {12, kWspolne, {1, 1, 0.99, 0.96, 0.91, 0.88, 0.87}},
    {13, kWspolne, {1, 1, 0.99, 0.97, 0.91, 0.9, 0.89}},
    {15, kWspolne, {1, 1, 0.97, 0.93, 0.86, 0.82, 0.8}},
    {16, kWspolne, {1, 1, 0.97, 0.92, 0.84, 0.8, 0.78}},
    {18, kWspolne, {1, 1, 0.98, 0.94, 0.87, 0.84, 0.83}},
    {19, kWspolne, {1, 1, 0.99, 0.94, 0.85, 0.8, 0.78}},
    {20, kWspolne, {1, 1, 0.99, 0.94, 0.85, 0.8, 0.78}},
    {21, kWspolne, {1, 1, 0.97, 0.92, 0.85, 0.82, 0.8}},
    {22, kWspolne, {1, 1, 0.99, 0.96, 0.9, 0.86, 0.85}},
    {23, kWspolne, {1, 1, 0.99, 0.96, 0.91, 0.88, 0.87}},
    {24, kWspolne, {1, 1, 0.99, 0.97, 0.91, 0.9, 0.89}},
    {25, kWspolne, {1, 1, 0.98, 0.94, 0.87, 0.84, 0.83}},
    {26, kWspolne, {1, 1, 0.99, 0.96, 0.9, 0.86, 0.85}},
    {28, kWspolne, {1, 1, 0.99, 0.96, 0.9, 0.86, 0.85}},
    {29, kWspolne, {1, 1, 0.99, 0.96, 0.9, 0.86, 0.85}},
    {30, kWspolne, {1, 1, 0.99, 0.97, 0.91, 0.9, 0.89}},
    {31, kWspolne, {1, 1, 0.99, 0.97, 0.94, 0.93, 0.92}},
    {32, kWspolne, {1, 1, 0.98, 0.94, 0.87, 0.83, 0.81}},
    {33, kWspolne, {1, 1, 0.97, 0.92, 0.84, 0.81, 0.8}},
    {34, kWspolne, {1, 1, 0.98, 0.94, 0.87, 0.84, 0.83}},
    {35, kWspolne, {1, 1, 0.97, 0.92, 0.84, 0.8, 0.78}},
    {36, kWspolne, {1, 1, 0.99, 0.96, 0.9, 0.86, 0.85}},
    {37, kWspolne, {1, 1, 0.99, 0.96, 0.9, 0.86, 0.85}},
    {38, kWspolne, {1, 1, 0.99, 0.96, 0.89, 0.86, 0.85}},
    {39, kWspolne, {1, 1, 0.97, 0.93, 0.86, 0.82, 0.8}},
    {40, kWspolne, {1, 1, 0.98, 0.95, 0.89, 0.86, 0.84}},
    {41, kWspolne, {1, 1, 0.99, 0.97, 0.91, 0.9, 0.89}},
    {42, kWspolne, {1, 1, 0.99, 0.96, 0.9, 0.86, 0.85}},
    {43, kWspolne, {1, 1, 0.98, 0.95, 0.88, 0.85, 0.84}},
    {44, kWspolne, {1, 1.01, 0.98, 0.96, 0.92, 0.9, 0.86}},
};
// clang-format on

}  // namespace

// A type is supported exactly when its code has a row in the table Tabela returns, so the
// generation-11 class answers from its own table.
bool TCharakterystykiKalibracyjneWtryskiwaczy_v8::CzyObslugiwanyTyp(unsigned typ) { return Znajdz(typ) != nullptr; }

std::vector<double> TCharakterystykiKalibracyjneWtryskiwaczy_v8::PobierzCzasy(unsigned typ) {
    const Wiersz* w = Znajdz(typ);
    // An unknown type yields an empty vector, the same as PobierzMnozniki.
    if (!w) return {};
    // A row with its own points returns a copy of them; otherwise the common axis is built anew.
    // For example, type 12 in v8 gives 0, 4, 6, 8, 12, 16, 25.5, while type 11 gives its own nine
    // points.
    return w->czasy.empty() ? CzasyWspolne() : w->czasy;
}

std::vector<double> TCharakterystykiKalibracyjneWtryskiwaczy_v8::PobierzMnozniki(unsigned typ) {
    const Wiersz* w = Znajdz(typ);
    // Returned as stored, with no substitution, so the caller pairs them index by index with
    // PobierzCzasy's result. For example, v8 type 19 gives six multipliers for its six points 0 to
    // 25.5.
    return w ? w->mnozniki : std::vector<double>{};
}

// Built anew on each call; being virtual, an override here changes the axis for every row with an
// empty time list.
std::vector<double> TCharakterystykiKalibracyjneWtryskiwaczy_v8::CzasyWspolne() { return {0, 4, 6, 8, 12, 16, 25.5}; }

// Every lookup reads the table through here, so overriding this alone switches the rows a class
// answers from.
const std::vector<CharakterystykaWtryskiwacza>& TCharakterystykiKalibracyjneWtryskiwaczy_v8::Tabela() {
    return kTabelaV8;
}

const CharakterystykaWtryskiwacza* TCharakterystykiKalibracyjneWtryskiwaczy_v8::Znajdz(unsigned typ) {
    const std::vector<Wiersz>& tabela = Tabela();
    // Linear scan in which the first row with a matching code wins. The returned pointer points
    // into a namespace-scope table, so it stays valid for the rest of the program.
    const auto w = std::find_if(tabela.begin(), tabela.end(), [typ](const Wiersz& r) { return r.typ == typ; });
    return w == tabela.end() ? nullptr : &*w;
}

// Only the rows change; the lookup, the empty-times rule and the common axis all come from the v8
// class.
const std::vector<CharakterystykaWtryskiwacza>& TCharakterystykiKalibracyjneWtryskiwaczy_v11::Tabela() {
    return kTabelaV11;
}
