/*
 * Builds the error window's tree nodes from a bound model. SetVirtualZorv must come first: it
 * binds every parameter, keeping null entries where the model lacks one. Each Odswiez method
 * rebuilds its list only when the change tracker pytania_ reports a change. Refreshes are
 * bracketed by PoczatekOdswiezania and KoniecOdswiezania. Current errors come from flag parameters
 * and injector groups, and registered errors from list parameter 80. Freeze-frame lines attach as
 * children of registered nodes, so OdswiezBledyZarejestrowane must have filled zarejestrowane_
 * first.
 */
#include "views/WezlyBledow.h"

#include <algorithm>
#include <array>

#include "core/AVirtualZorv.h"
#include "core/FormatFloat.h"
#include "core/Lang.h"
#include "core/VZPar_template1OffsetByteWithDisable.h"
#include "core/VZPar_templateListaBledow.h"
#include "generations/v2/VZPar_templateBladAktualny.h"

namespace {

constexpr std::array kBledy{1502, 1503, 1504, 1505, 1507, 1508, 1509, 1510, 1513, 1514, 1515, 1516, 1517, 1518, 1519};
// The first entry is the group's flag; the rest are injectors 1 to 8, matching their position.
constexpr std::array kWtryskiwaczeGazu{1500, 1521, 1522, 1523, 1524, 1525, 1526, 1527, 1528};
constexpr std::array kWtryskiwaczeBenzyny{1506, 1531, 1532, 1533, 1534, 1535, 1536, 1537, 1538};

struct TKomunikat {
    int numer;
    const char* klucz;
};
// Only messages the model has are kept, with their keys in the parallel list.
constexpr std::array<TKomunikat, 3> kKomunikaty{{{1501, "Par1501_V1"}, {1511, "Par1511_V1"}, {1512, "Par1512_V1"}}};

constexpr int kMaxUruchomienAwaryjnych = 1355;
constexpr int kUruchomieniaAwaryjne = 1356;
constexpr int kListaBledow = 80;
constexpr int kRamkaPoprawna = 2990;
constexpr int kRamkaNumerBledu = 2991;
constexpr int kCzasBenzyny = 600, kCzasGazu = 601, kRamkaCzasBenzyny = 3600, kRamkaCzasGazu = 3601;

// The freeze frame's value lines: parameter, number format, the hub's channel keeper.
struct TLiniaRamki {
    int numer;
    const char* format;
    int opiekun;
};
// The last two entries are never read: every loop stops at kLiczbaLiniiWartosci.
constexpr std::array<TLiniaRamki, 24> kLinieRamki{{
    {3001, "0.0", 11}, {3002, "0.0", 12}, {3003, "0.0", 13}, {3004, "0.0", 14},
    {3005, "0.0", 15}, {3006, "0.0", 16}, {3007, "0.0", 17}, {3008, "0.0", 18},
    {3021, "0.0", 19}, {3022, "0.0", 20}, {3023, "0.0", 21}, {3024, "0.0", 22},
    {3025, "0.0", 23}, {3026, "0.0", 24}, {3027, "0.0", 25}, {3028, "0.0", 26},
    {3030, "0", 7},    {3050, "0.00", 0},  {3051, "0.00", 1},  {3110, "0", 6},
    {3111, "0", 4},    {3080, "0.00", 5},  {0, nullptr, 0},    {0, nullptr, 0},
}};
constexpr size_t kLiczbaLiniiWartosci = 22;

// The translation's mark of a missing key.
constexpr const char* kBrakTlumaczenia = "Err in trans";

// Null when the model lacks the parameter; callers keep the null to hold list positions.
TAVirtualZorvScalarParam* Skalarny(TAVirtualZorv& model, int numer) {
    TAVirtualZorvScalarParam* p = nullptr;
    return model.GetScalarParam(numer, &p) ? p : nullptr;
}

TVZPar_templateBladAktualny* Blad(TAVirtualZorvScalarParam* p) {
    return dynamic_cast<TVZPar_templateBladAktualny*>(p);
}

void Dodaj(std::vector<TWezel>& lista, TNodeData dane) {
    std::string napis = dane.Tekst;
    lista.push_back({std::move(dane), std::move(napis), {}});
}

// Only exactly 1.0 is a raised flag.
bool Ustawiony(TAVirtualZorvScalarParam* p) { return p && p->GetValue() == 1.0; }

// The first values are subtracted and the difference divided by 72, with a negative result clamped
// to 0. Example: 7200 now and 3600 in the frame give 50.0.
double Droga(TAVirtualZorvScalarParam* teraz, TAVirtualZorvScalarParam* wRamce) {
    if (!teraz || !wRamce) return 0.0;
    const double d = (teraz->GetValueAt(0) - wRamce->GetValueAt(0)) * (1.0 / 72.0);
    return d < 0.0 ? 0.0 : d;
}

}  // namespace

bool TWezlyBledow::Zmieniony(TAVirtualZorvParamHandler* p) { return pytania_.Zmieniony(p); }

bool TWezlyBledow::Zmieniony(const std::vector<TAVirtualZorvScalarParam*>& lista) {
    // Every one would answer "not changed": the list itself is not read.
    if (pytania_.Spokojnie()) return false;
    // Every entry is asked; none is skipped once a change is found.
    bool zmiana = false;
    for (TAVirtualZorvScalarParam* p : lista)
        if (Zmieniony(p)) zmiana = true;
    return zmiana;
}

void TWezlyBledow::PoczatekOdswiezania() { pytania_.Poczatek(); }

void TWezlyBledow::KoniecOdswiezania() { pytania_.Koniec(); }

void TWezlyBledow::SetVirtualZorv(std::shared_ptr<TAVirtualZorv> model) {
    // The parameters bound now may have been marked all along.
    pytania_.Zapomnij();
    model_ = std::move(model);
    aktualne_.clear();
    komunikaty_.clear();
    parametryBledow_.clear();
    wtryskiwaczeGazu_.clear();
    wtryskiwaczeBenzyny_.clear();
    parametryKomunikatow_.clear();
    kluczeKomunikatow_.clear();
    parametryRamki_.clear();
    listaBledow_ = nullptr;
    maxUruchomienAwaryjnych_ = nullptr;
    uruchomieniaAwaryjne_ = nullptr;
    limitOsiagniety_ = false;
    if (!model_) return;
    TAVirtualZorv& m = *model_;
    // Null entries stay, so the positions match the tables.
    for (int n : kBledy) parametryBledow_.push_back(Skalarny(m, n));
    for (int n : kWtryskiwaczeGazu) wtryskiwaczeGazu_.push_back(Skalarny(m, n));
    for (int n : kWtryskiwaczeBenzyny) wtryskiwaczeBenzyny_.push_back(Skalarny(m, n));
    // Null when parameter 80 is missing or of another type; the registered list and the frame
    // lines then do nothing.
    listaBledow_ = dynamic_cast<TVZPar_templateListaBledow*>(Skalarny(m, kListaBledow));
    for (const TKomunikat& k : kKomunikaty)
        if (TAVirtualZorvScalarParam* p = Skalarny(m, k.numer)) {
            parametryKomunikatow_.push_back(p);
            kluczeKomunikatow_.emplace_back(k.klucz);
        }
    TAVirtualZorvParamHandler* handler = nullptr;
    if (m.GetParamHandler(kMaxUruchomienAwaryjnych, &handler))
        maxUruchomienAwaryjnych_ = dynamic_cast<TVZPar_template1OffsetByteWithDisable*>(handler);
    uruchomieniaAwaryjne_ = Skalarny(m, kUruchomieniaAwaryjne);
    // The frame parameters are laid out as [0] valid flag, [1] error number, [2..23] value lines,
    // then petrol, gas, frame petrol and frame gas counters at [24..27].
    for (int n : {kRamkaPoprawna, kRamkaNumerBledu}) parametryRamki_.push_back(Skalarny(m, n));
    for (size_t i = 0; i < kLiczbaLiniiWartosci; ++i) parametryRamki_.push_back(Skalarny(m, kLinieRamki[i].numer));
    for (int n : {kCzasBenzyny, kCzasGazu, kRamkaCzasBenzyny, kRamkaCzasGazu}) parametryRamki_.push_back(Skalarny(m, n));
}

std::string TWezlyBledow::EtykietaBledu(const std::string& nazwa) {
    std::string etykieta;
    if (!listaBledow_) return etykieta;
    const int ile = listaBledow_->GetErrorCount();
    // If several entries share the name, the last one wins; empty when none matches.
    for (int i = 0; i < ile; ++i)
        if (listaBledow_->GetErrorName(i) == nazwa) etykieta = listaBledow_->GetErrorLabels(i);
    return etykieta;
}

bool TWezlyBledow::OdswiezBledyAktualne() {
    // The lists are asked in order, and once one reports a change the later ones are not asked.
    if (!Zmieniony(parametryBledow_) && !Zmieniony(wtryskiwaczeGazu_) && !Zmieniony(wtryskiwaczeBenzyny_)) return false;
    aktualne_.clear();
    for (TAVirtualZorvScalarParam* p : parametryBledow_) {
        TVZPar_templateBladAktualny* blad = Blad(p);
        if (!blad || !Ustawiony(p)) continue;
        const std::string nazwa = blad->PobierzNazwe();
        // The node's help is the error's description; the caption is label, a space, the help key,
        // then the name.
        Dodaj(aktualne_, {kKolorAktualny, blad->PobierzOpis(), EtykietaBledu(nazwa) + " " + blad->PobierzKluczPomocy() + nazwa});
    }
    DodajGrupeWtryskiwaczy(wtryskiwaczeGazu_);
    DodajGrupeWtryskiwaczy(wtryskiwaczeBenzyny_);
    return true;
}

void TWezlyBledow::DodajGrupeWtryskiwaczy(const std::vector<TAVirtualZorvScalarParam*>& grupa) {
    TVZPar_templateBladAktualny* flaga = grupa.empty() ? nullptr : Blad(grupa[0]);
    // Nothing is added unless the group flag is a current-error parameter set to exactly 1.0.
    if (!flaga || !Ustawiony(grupa[0])) return;
    std::string numery;
    std::string kody;
    for (size_t n = 1; n < grupa.size(); ++n) {
        // Example: injectors 2 and 5 set give " 2 5".
        if (Ustawiony(grupa[n])) numery += " " + std::to_string(n);
        // Only the first four injectors carry a code text.
        if (n <= 4 && grupa[n] && static_cast<int>(grupa[n]->GetValue()) != 0)
            if (TVZPar_templateBladAktualny* b = Blad(grupa[n])) kody += b->PobierzKluczPomocy();
    }
    // A raised flag with no injector set adds no node.
    if (numery.empty()) return;
    const std::string nazwa = flaga->PobierzNazwe();
    Dodaj(aktualne_, {kKolorAktualny, flaga->PobierzOpis(), EtykietaBledu(nazwa) + " " + kody + nazwa + numery});
}

bool TWezlyBledow::OdswiezBledyZarejestrowane() {
    if (!listaBledow_ || !Zmieniony(listaBledow_)) return false;
    zarejestrowane_.clear();
    const int ile = listaBledow_->GetErrorCount();
    for (int i = 0; i < ile; ++i) {
        std::vector<bool> flagi;
        listaBledow_->GetErrorFlags(i, flagi);
        std::string numery;
        // Flag j gives number j + 1. Example: {false, true, true} gives " 2 3".
        for (size_t j = 0; j < flagi.size(); ++j)
            if (flagi[j]) numery += " " + std::to_string(j + 1);
        Dodaj(zarejestrowane_, {kKolorZarejestrowany, listaBledow_->GetErrorHelp(i),
                                listaBledow_->GetErrorLabels(i) + "  " + listaBledow_->GetErrorName(i) + numery});
    }
    return true;
}

bool TWezlyBledow::LimitUruchomienOsiagniety() {
    // Reached when enabled and the maximum is at most the count plus 0.001; e.g. a maximum of 3
    // and a count of 3.
    return maxUruchomienAwaryjnych_ && uruchomieniaAwaryjne_ && maxUruchomienAwaryjnych_->IsEnabled() &&
           maxUruchomienAwaryjnych_->GetValue() <= uruchomieniaAwaryjne_->GetValue() + 0.001;
}

bool TWezlyBledow::OdswiezKomunikaty() {
    const bool limit = LimitUruchomienOsiagniety();
    // Rebuilt when a message changes or the limit is reached or left, so a selection and its
    // help survive the ticks in between.
    if (!Zmieniony(parametryKomunikatow_) && limit == limitOsiagniety_) return false;
    limitOsiagniety_ = limit;
    komunikaty_.clear();
    for (size_t i = 0; i < parametryKomunikatow_.size(); ++i) {
        // Entries here are never null, since SetVirtualZorv only stores present ones; only exactly
        // 1.0 shows.
        if (parametryKomunikatow_[i]->GetValueAt(0) != 1.0) continue;
        const std::string tekst = _LANG(kluczeKomunikatow_[i]);
        if (tekst.find(kBrakTlumaczenia) != std::string::npos) continue;
        // A message names no help topic: an empty help, not the lookup's mark of a missing key.
        Dodaj(komunikaty_, {kKolorKomunikatu, std::string(), tekst});
    }
    // Its text is the tree's only: the memo's header names nothing.
    if (limit) komunikaty_.push_back({{kKolorKomunikatu, "", ""}, _LANG("48"), {}});
    return true;
}

bool TWezlyBledow::OdswiezRamkeZamrozona() {
    if (parametryRamki_.empty() || pytania_.Spokojnie()) return false;
    TAVirtualZorvScalarParam* poprawna = parametryRamki_[0];
    // Needs the valid flag present, changed and nonzero in its integer part; e.g. 0.5 counts as 0.
    if (!poprawna || !Zmieniony(poprawna) || static_cast<int>(poprawna->GetValue()) == 0) return false;
    const auto gui = GuiOscyloskop();
    for (size_t i = 0; i < kLiczbaLiniiWartosci; ++i) {
        // Offset 2 skips the valid flag and the error number.
        TAVirtualZorvScalarParam* p = parametryRamki_[2 + i];
        if (!p) continue;
        const TLiniaRamki& l = kLinieRamki[i];
        // The channel is found by its keeper's id: the hub's own list has its own order.
        const std::string nazwa = gui ? gui->PobierzNazweOpiekuna(l.opiekun) : std::string();
        // Without the hub, the name is empty and the colour 0.
        const TColor kolor = gui ? gui->PobierzKolorOpiekuna(l.opiekun) : 0;
        DodajLinieRamki(kolor, nazwa + " - " + FormatFloatPattern(p->GetValue(), l.format));
    }
    const size_t czasy = 2 + kLiczbaLiniiWartosci;
    const double benzyna = Droga(parametryRamki_[czasy], parametryRamki_[czasy + 2]);
    // Indexes 25 and 27 are the gas counters, now and in the frame.
    const double gaz = Droga(parametryRamki_[czasy + 1], parametryRamki_[czasy + 3]);
    DodajLinieRamki(kKolorDrogiBenzyna, _LANG("1111") + " " + FormatFloatPattern(benzyna, "0.0") + " [km]");
    DodajLinieRamki(kKolorDrogiGaz, _LANG("1113") + " " + FormatFloatPattern(gaz, "0.0") + " [km]");
    return true;
}

void TWezlyBledow::DodajLinieRamki(TColor kolor, const std::string& tekst) {
    TAVirtualZorvScalarParam* numer = parametryRamki_[1];
    if (!listaBledow_ || !numer) return;
    const int kod = static_cast<int>(numer->GetValue());
    // Bounded by both sizes, so the index into zarejestrowane_ stays valid.
    const int ile = std::min(listaBledow_->GetErrorCount(), static_cast<int>(zarejestrowane_.size()));
    // Searched from the end, so the last registered error with that code gets the line; with no
    // match the line is dropped.
    for (int i = ile - 1; i >= 0; --i)
        if (listaBledow_->GetErrorCode(i) == kod) {
            TWezel& w = zarejestrowane_[static_cast<size_t>(i)];
            // The line's data is its error's: selecting it explains the error, not the value.
            w.dzieci.push_back({{kolor, w.dane.Pomoc, w.dane.Tekst}, tekst, {}});
            return;
        }
}

// Bound parameters and marks stay, so each list stays empty until its parameters next report a
// change.
void TWezlyBledow::Wyczysc() {
    komunikaty_.clear();
    aktualne_.clear();
    zarejestrowane_.clear();
}

std::vector<std::string> TWezlyBledow::LiniePodpowiedzi(const TNodeData& wezel) {
    if (wezel.Pomoc.find(kBrakTlumaczenia) != std::string::npos) return {};
    // The node's caption goes in as it is: it is text, never a format.
    std::string naglowek = _LANG("HelpForError");
    // Only the first "%s" is replaced.
    const size_t s = naglowek.find("%s");
    if (s != std::string::npos) naglowek.replace(s, 2, wezel.Tekst);
    std::vector<std::string> linie{naglowek};
    size_t poczatek = 0;
    // Each ';' starts a new line. Example: "a;b;" gives the header, "a", "b" and an empty last
    // line.
    for (size_t sr; (sr = wezel.Pomoc.find(';', poczatek)) != std::string::npos; poczatek = sr + 1)
        linie.push_back(wezel.Pomoc.substr(poczatek, sr - poczatek));
    linie.push_back(wezel.Pomoc.substr(poczatek));
    return linie;
}
