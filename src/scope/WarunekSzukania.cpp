/*
 * Decides, sample by sample, whether the rows of the recording search hold, and gathers the
 * matching samples into runs. ObslugaKanalow reads from the model which channel kinds a row may
 * offer. WypelnijListy filters the hub's channels by those kinds, and WybierzKanal derives the
 * value field's decimals, step and range from the chosen channel. CzySpelnionyDla tests one value
 * against a row's relation within kTolerancja. ZnajdzPrzebiegi applies that test across the
 * recording, reading samples from chart columns, from recorder records or by playback, and the
 * anonymous Przebiegi turns any per-sample test into runs.
 */
#include "scope/WarunekSzukania.h"

#include <algorithm>
#include <cmath>

#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "generations/v4/KontrolerMarkiZorv_v4.h"
#include "generations/v7/KontrolerMarkiZorv_v7.h"
#include "scope/GuiOscyloskop.h"
#include "scope/StrukturaPlikuRejestratora.h"

// A model that is not a TZorv_v2, or has no brand controller, gets all three flags false, so
// WypelnijListy leaves the lists untouched.
TObslugaKanalow ObslugaKanalow(TAVirtualZorv* model) {
    TObslugaKanalow o;
    auto* zorv = dynamic_cast<TZorv_v2*>(model);
    TKontrolerMarkiZorv_v2* marka = zorv ? zorv->GetKontrolerMarki() : nullptr;
    if (!marka) return o;
    o.generacja7 = marka->PobierzGeneracje() >= 7;
    if (auto* v4 = dynamic_cast<TKontrolerMarkiZorv_v4*>(marka)) o.obd = v4->CzyCzujnikiWPG();
    if (auto* v7 = dynamic_cast<TKontrolerMarkiZorv_v7*>(marka)) o.qiv2 = v7->CzyOpcjeGeneracji8();
    return o;
}

void TWarunekSzukania::WypelnijListy(const TObslugaKanalow& obsluga, const std::vector<TOpiekunWykresu*>& kanaly) {
    // Only from generation 7 on are the lists refilled; before that relacje_ stays as it was,
    // empty for a new row, so CzyPorownuje keeps failing.
    if (!obsluga.generacja7) return;
    const int relacja = relacja_;
    relacje_ = {">", "=", "<"};
    // relacja_ starts at -1, so the first filling selects ">", while a later choice survives the
    // refill.
    relacja_ = std::max(0, relacja);

    const int wybrany = wybranyKanal_;
    nazwyKanalow_.clear();
    indeksyKanalow_.clear();
    indeksyKanalow_.reserve(200);
    // kept so the indices stored in indeksyKanalow_ still point at the same channels when
    // WybierzKanal resolves them.
    kanaly_ = kanaly;
    for (size_t i = 0; i < kanaly.size(); ++i) {
        TOpiekunWykresu* k = kanaly[i];
        if (!k->CzyWyszukiwalny()) continue;
        // The QIV2 keeper is an OBD keeper too: ask the narrower type first.
        const bool qiv2 = dynamic_cast<TOpiekunWykresuQIV2*>(k) != nullptr;
        const bool obd = !qiv2 && dynamic_cast<TOpiekunWykresuOBD*>(k) != nullptr;
        if ((qiv2 && !obsluga.qiv2) || (obd && !obsluga.obd)) continue;
        nazwyKanalow_.push_back(k->Nazwa().empty() ? "???" : k->Nazwa());
        indeksyKanalow_.push_back(static_cast<int>(i));
    }
    // Keeps the old selection within the new list: 5 with three entries gives 2, -1 gives 0, and
    // an empty list gives -1, which clears the channel.
    WybierzKanal(nazwyKanalow_.empty() ? -1 : std::min(std::max(0, wybrany), static_cast<int>(nazwyKanalow_.size()) - 1));
}

void TWarunekSzukania::WybierzKanal(int i) {
    wybranyKanal_ = i >= 0 && i < static_cast<int>(indeksyKanalow_.size()) ? i : -1;
    kanal_ = wybranyKanal_ >= 0 ? kanaly_[static_cast<size_t>(indeksyKanalow_[static_cast<size_t>(wybranyKanal_)])] : nullptr;
    // Equal ends 0 and 0 are what Pokaz reads as an unlimited field.
    if (!kanal_) {
        dziesietne_ = 0;
        przyrost_ = 1.0;
        min_ = max_ = 0;
        return;
    }
    const double krok = kanal_->PobierzKrok();
    // Halves round to even, as the step's order of magnitude always has.
    const int e = krok == 0 ? 0 : static_cast<int>(std::nearbyint(std::log10(std::fabs(krok))));
    // Step 0.05: log10 gives -1.30, rounded to -1, so 1 decimal and increment 0.1; step 250: 2.40
    // rounds to 2, so 0 decimals and increment 100.
    dziesietne_ = e < 0 ? -e : 0;
    przyrost_ = std::pow(10.0, e);
    min_ = kanal_->PobierzMin();
    max_ = kanal_->PobierzMax();
}

bool TWarunekSzukania::CzyPorownuje() const {
    // relacja_ must index relacje_, which is empty until WypelnijListy has run for generation 7.
    return zaznaczony && kanal_ && relacja_ >= 0 && relacja_ < static_cast<int>(relacje_.size());
}

bool TWarunekSzukania::CzySpelniony() const {
    if (!zaznaczony) return true;
    if (!CzyPorownuje()) return false;
    return CzySpelnionyDla(kanal_->PobierzWartosc());
}

bool TWarunekSzukania::CzySpelnionyDla(double v) const {
    if (!zaznaczony) return true;
    if (!CzyPorownuje()) return false;
    const std::string& r = relacje_[static_cast<size_t>(relacja_)];
    // With wartosc 5, v = 5.000008 counts as "=", but not as ">", which needs v above 5.00001.
    if (r == "=") return std::fabs(wartosc - v) <= kTolerancja;
    if (r == ">") return v > wartosc + kTolerancja;
    if (r == "<") return v < wartosc - kTolerancja;
    return false;
}

bool CzySpelnioneWarunki(const std::vector<std::shared_ptr<TWarunekSzukania>>& warunki, bool trybAND) {
    for (const auto& w : warunki) {
        const bool spelniony = w->CzySpelniony();
        if (trybAND && w->zaznaczony && !spelniony) return false;
        if (!trybAND && w->zaznaczony && spelniony) return true;
    }
    // Unticked rows decide nothing, so with none ticked AND matches every sample and OR matches
    // none.
    return trybAND;
}

namespace {

// The runs from a test of every sample in turn.
template <class Pasuje>
std::vector<TPrzebieg> Przebiegi(int n, const std::function<void(int)>& postep, Pasuje pasujeProbka) {
    std::vector<TPrzebieg> przebiegi;
    int licznik = 0;
    int poczatek = -1;
    for (int i = 0; i < n; ++i) {
        // licznik reaches 11 at i = 10, so postep hears samples 10, 21, 32 and so on.
        if (++licznik > 10) {
            licznik = 0;
            if (postep) postep(i);
        }
        const bool pasuje = pasujeProbka(i);
        if (pasuje && poczatek < 0) poczatek = i;
        if (!pasuje && poczatek >= 0) {
            // koniec is the first sample that fails; matches at 2 to 4 and at 8 to 9 with n = 10
            // give {2,5} and {8,10}.
            przebiegi.push_back({poczatek, i});
            poczatek = -1;
        }
    }
    // A run still open at the last sample closes at n.
    if (poczatek >= 0) przebiegi.push_back({poczatek, n});
    return przebiegi;
}

}  // namespace

std::vector<TPrzebieg> ZnajdzPrzebiegi(TGuiOscyloskop& hub, const std::vector<std::shared_ptr<TWarunekSzukania>>& warunki,
                                       bool trybAND, const std::function<void(int)>& postep) {
    const int n = hub.PobierzLiczbeProbek();
    if (TStrukturaPlikuRejestratora_v1_0* s = hub.StrukturaRejestratora()) {
        // The channels the rows compare, each once, read straight from the records.
        std::vector<TOpiekunWykresu*> kanaly;
        std::vector<TStrukturaPlikuRejestratora_v1_0::TKanalOdczytu> odczyty;
        for (const auto& w : warunki) {
            // Each channel is read once, and its position in kanaly is also its column's index in
            // wartosci.
            if (!w->CzyPorownuje() || std::find(kanaly.begin(), kanaly.end(), w->Kanal()) != kanaly.end()) continue;
            TOpiekunWykresu* k = w->Kanal();
            kanaly.push_back(k);
            odczyty.push_back({k->GetParameterNumber(), [k] { return k->PobierzWartosc(); }});
        }
        std::vector<std::vector<double>> wartosci;
        std::vector<int> powtorzyc;
        // A failed read leaves the model-driven walk below as the fallback.
        if (s->CzytajKanaly(odczyty, wartosci, powtorzyc, postep)) {
            std::vector<const TWarunekSzukania*> wiersze;
            std::vector<const std::vector<double>*> kolumny;
            for (const auto& w : warunki) {
                if (!w->zaznaczony) continue;
                wiersze.push_back(w.get());
                const auto it = std::find(kanaly.begin(), kanaly.end(), w->Kanal());
                // it always finds the channel, since the first loop added every comparing row's
                // channel; a ticked row that does not compare gets no column and never holds.
                kolumny.push_back(w->CzyPorownuje() ? &wartosci[static_cast<size_t>(it - kanaly.begin())] : nullptr);
            }
            // CzytajKanaly has already reported progress while reading, so this pass reports none.
            auto przebiegi = Przebiegi(n, {}, [&](int i) {
                for (size_t r = 0; r < wiersze.size(); ++r) {
                    const bool spelniony =
                        kolumny[r] && wiersze[r]->CzySpelnionyDla((*kolumny[r])[static_cast<size_t>(i)]);
                    if (trybAND && !spelniony) return false;
                    if (!trybAND && spelniony) return true;
                }
                return trybAND;
            });
            // The rest of the model as the walk leaves it: the last record to write each part of
            // it, the last record last.
            for (int r : powtorzyc) hub.UstawProbke(r);
            return przebiegi;
        }
        // A record is known only once the model has decoded it.
        return Przebiegi(n, postep, [&](int i) {
            // The model must decode sample i before any row's channel value reflects it; the last
            // call leaves it at n - 1.
            hub.UstawProbke(i);
            return CzySpelnioneWarunki(warunki, trybAND);
        });
    }
    // Only the rows that compare read their channel, each from its column, in the rows'
    // order and as far as the combination needs them (as CzySpelnioneWarunki does).
    struct Wiersz {
        const TWarunekSzukania* warunek;
        TOpiekunWykresu* kanal;
        const TKolumnaSerii* kolumna;
    };
    std::vector<Wiersz> wiersze;
    for (const auto& w : warunki) {
        if (!w->zaznaczony) continue;
        // A ticked row that does not compare keeps a null channel, which fails in AND mode and is
        // passed over in OR mode.
        wiersze.push_back({w.get(), w->CzyPorownuje() ? w->Kanal() : nullptr,
                           w->CzyPorownuje() ? w->Kanal()->KolumnaSerii() : nullptr});
    }
    auto przebiegi = Przebiegi(n, postep, [&](int i) {
        for (const Wiersz& w : wiersze) {
            const bool spelniony = w.kanal && w.warunek->CzySpelnionyDla(w.kanal->WartoscProbki(w.kolumna, i));
            if (trybAND && !spelniony) return false;
            if (!trybAND && spelniony) return true;
        }
        return trybAND;
    });
    // With no samples there is nothing to leave the model at.
    if (n > 0) hub.UstawProbke(n - 1);
    return przebiegi;
}
