#pragma once
// One condition of the recording search and the search itself, without widgets: a channel of
// the hub's list, a relation (">", "=" or "<") and a value. The search window keeps one per
// row of its grid and copies the user's choices in; ZnajdzPrzebiegi walks every sample of the
// open recording and returns the maximal runs in which the ticked conditions hold.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TAVirtualZorv;
class TGuiOscyloskop;
class TOpiekunWykresu;

// What the recording's model offers: the channel lists are filled from generation 7 on, the
// OBD channels with OBD support, the QIV2 channels with QIV2 support.
struct TObslugaKanalow {
    bool generacja7 = false;
    bool obd = false;
    bool qiv2 = false;
};
TObslugaKanalow ObslugaKanalow(TAVirtualZorv* model);

class TWarunekSzukania {
public:
    // Values closer than this count as equal.
    static constexpr double kTolerancja = 0.00001;

    // The channel box and the relation box, refilled for the model; selections kept by index.
    void WypelnijListy(const TObslugaKanalow& obsluga, const std::vector<TOpiekunWykresu*>& kanaly);
    // The channel box's entry i (-1: none); sets the value field's decimals, increment and range.
    void WybierzKanal(int i);
    void WybierzRelacje(int i) { relacja_ = i; }
    // Page Up and Page Down move the value by ten increments.
    void KlawiszWartosci(bool wGore) { wartosc += (wGore ? 10 : -10) * przyrost_; }
    // An unticked row holds; a ticked one without a channel does not.
    bool CzySpelniony() const;
    // The same for the channel's value v.
    bool CzySpelnionyDla(double v) const;
    // Ticked, with a channel and a relation: the row's result depends on the channel's value.
    bool CzyPorownuje() const;

    bool zaznaczony = true;
    double wartosc = 0;

    const std::vector<std::string>& NazwyKanalow() const { return nazwyKanalow_; }
    const std::vector<int>& IndeksyKanalow() const { return indeksyKanalow_; }
    const std::vector<std::string>& Relacje() const { return relacje_; }
    int WybranyKanal() const { return wybranyKanal_; }
    int WybranaRelacja() const { return relacja_; }
    TOpiekunWykresu* Kanal() const { return kanal_; }
    int Dziesietne() const { return dziesietne_; }
    double Przyrost() const { return przyrost_; }
    double Min() const { return min_; }
    double Max() const { return max_; }

private:
    std::vector<std::string> nazwyKanalow_;
    std::vector<int> indeksyKanalow_;
    std::vector<std::string> relacje_;
    std::vector<TOpiekunWykresu*> kanaly_;
    int wybranyKanal_ = -1;
    int relacja_ = -1;
    TOpiekunWykresu* kanal_ = nullptr;
    int dziesietne_ = 2;
    double przyrost_ = 0.1;
    double min_ = -10000, max_ = 10000;
};

// In AND mode every ticked row must hold (so no ticked row matches every sample), in OR mode one.
bool CzySpelnioneWarunki(const std::vector<std::shared_ptr<TWarunekSzukania>>& warunki, bool trybAND);

// A run of matching samples: its first sample and the sample after its last.
struct TPrzebieg {
    int poczatek, koniec;
    bool operator==(const TPrzebieg&) const = default;
};
// Every sample of the hub's open recording in turn; postep hears the sample reached once
// per 11 samples. An oscilloscope file's samples are read straight from the channels the
// chart shows; a recorder file's compared channels straight from its records (see
// TStrukturaPlikuRejestratora_v1_0::CzytajKanaly), or its records one by one through the
// playback model when a channel cannot be read so. Either way the playback model is left at
// the last sample, as a walk of the cursor would leave it.
std::vector<TPrzebieg> ZnajdzPrzebiegi(TGuiOscyloskop& hub, const std::vector<std::shared_ptr<TWarunekSzukania>>& warunki,
                                       bool trybAND, const std::function<void(int)>& postep = {});
