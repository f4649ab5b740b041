// The recording search without widgets: the channels a condition offers, the value field's
// decimals and increment, the relations with their tolerance, AND and OR, and the runs found.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "ParametrTestowy.h"
#include "ScopeTestKit.h"
#include "platform/Clock.h"
#include "core/VZPar_template3DMap.h"
#include "core/VirtualZorvHardParameter.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "recognition/InicjalizatorWersji.h"
#include "generations/v2/PakietyV2.h"
#include "generations/v2/UkladyOdpowiedziV2.h"
#include "link/RamkaV2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "scope/CzytnikPlikuRejestratora.h"
#include "scope/GuiOscyloskop.h"
#include "scope/StrukturaPlikuRejestratora.h"
#include "scope/WarunekSzukania.h"
#include "support/PlikiOscyloskopu.h"

namespace {

using namespace testsupport;
using scopetest::Model;

// A keeper whose parameter has the given step.
class OpiekunZKrokiem : public TOpiekunWykresu {
public:
    // Fixes step and range so the value field can be checked without a model. The name keeps the
    // box from showing the placeholder used for an unnamed channel.
    explicit OpiekunZKrokiem(double krok) : krok_(krok) { UstawNazwe("kanal"); }
    double PobierzKrok() override { return krok_; }
    double PobierzMin() override { return -50; }
    double PobierzMax() override { return 500; }

private:
    double krok_;
};

// All three options are on. The cases below show the brace order as generation 7, OBD, QIV2.
constexpr TObslugaKanalow kWszystko{true, true, true};

// Returns the box position whose entry maps to id, or -1 when the channel is not offered. Box
// positions stop matching the identifiers once channels are left out.
int Pozycja(const TWarunekSzukania& w, EKanal id) {
    const auto& indeksy = w.IndeksyKanalow();
    const auto it = std::find(indeksy.begin(), indeksy.end(), static_cast<int>(id));
    return it == indeksy.end() ? -1 : static_cast<int>(it - indeksy.begin());
}

class Szukanie : public ::testing::Test, protected scopetest::ZestawPlikow {
protected:
    // The hub gets a bare test model, which is not a controller model.
    void SetUp() override { hub.SetVirtualZorv(zywy); }
    // A condition on engine speed (K7).
    std::shared_ptr<TWarunekSzukania> Warunek(const char* relacja, double wartosc) {
        // Builds a condition on K7 over the hub's channels, left ticked as constructed. The
        // relation is chosen by its text.
        auto w = std::make_shared<TWarunekSzukania>();
        w->WypelnijListy(kWszystko, hub.Kanaly());
        w->WybierzKanal(Pozycja(*w, EKanal::K7));
        const auto& r = w->Relacje();
        w->WybierzRelacje(static_cast<int>(std::find(r.begin(), r.end(), relacja) - r.begin()));
        w->wartosc = wartosc;
        return w;
    }

    platform::ManualClock clock;
    std::shared_ptr<Model> zywy = std::make_shared<Model>();
    TGuiOscyloskop hub;
};

// A version-14 recording whose engine speeds are these.
Bytes Zapis(const std::vector<int>& obroty) {
    // Every record is a version-14 record from the test support with only the engine-speed field
    // set, as two little-endian bytes.
    Bytes plik = NaglowekZorvOscV2(14, 11);
    for (int v : obroty) {
        Bytes r = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
        PoleLE(r, 1, static_cast<uint64_t>(v), 2);
        plik.insert(plik.end(), r.begin(), r.end());
    }
    return plik;
}

}  // namespace

TEST_F(Szukanie, TheChannelsOfferedFollowTheControllersOptions) {
    struct Case {
        const char* name;
        TObslugaKanalow obsluga;
        bool obd, qiv2;
    };
    // Generation 7 stays on while OBD and QIV2 are switched off in turn.
    const std::vector<Case> cases = {
        {"OBD and QIV2", {true, true, true}, true, true},
        {"no OBD", {true, false, true}, false, true},
        {"no QIV2", {true, true, false}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TWarunekSzukania w;
        w.WypelnijListy(c.obsluga, hub.Kanaly());
        EXPECT_EQ(w.NazwyKanalow().size(), w.IndeksyKanalow().size());
        EXPECT_EQ(Pozycja(w, EKanal::K9), -1) << "the time base is not searchable";
        // QIV2_5 is left out even when QIV2 is offered.
        EXPECT_EQ(Pozycja(w, EKanal::QIV2_5), -1);
        EXPECT_EQ(Pozycja(w, EKanal::OBD3) >= 0, c.obd);
        EXPECT_EQ(Pozycja(w, EKanal::QIV2_0) >= 0, c.qiv2);
        // Every entry picks its own keeper, also past the channels left out.
        for (int i = 0; i < static_cast<int>(w.IndeksyKanalow().size()); ++i) {
            w.WybierzKanal(i);
            EXPECT_EQ(w.Kanal(), hub.Kanaly()[static_cast<size_t>(w.IndeksyKanalow()[static_cast<size_t>(i)])]);
            EXPECT_EQ(w.NazwyKanalow()[static_cast<size_t>(i)], w.Kanal()->Nazwa().empty() ? "???" : w.Kanal()->Nazwa());
        }
        // The relations come in the order >, =, <. The builders here pick them by text, not by
        // position.
        EXPECT_EQ(w.Relacje(), (std::vector<std::string>{">", "=", "<"}));
    }
}

// With generation 7 off, both lists stay empty. A ticked condition with no channel is not met,
// while an unticked one is met, so it cannot block an AND.
TEST_F(Szukanie, AModelBeforeGenerationSevenLeavesTheBoxesEmpty) {
    TWarunekSzukania w;
    w.WypelnijListy({false, true, true}, hub.Kanaly());
    EXPECT_TRUE(w.NazwyKanalow().empty());
    EXPECT_TRUE(w.Relacje().empty());
    EXPECT_FALSE(w.CzySpelniony()) << "ticked without a channel";
    w.zaznaczony = false;
    EXPECT_TRUE(w.CzySpelniony());
}

// The offline model from the version initialiser offers all three options, even when marked
// unsupported. The bare test model is not a controller model and gets no generation-7 channels.
TEST_F(Szukanie, AnOfflinePlaybackModelOffersEveryChannel) {
    TInicjalizatorWersji inicjalizator;
    auto model = inicjalizator.UtworzModelOffline();
    model->GetKontroler()->OznaczModelNieobslugiwany();
    const TObslugaKanalow o = ObslugaKanalow(model.get());
    EXPECT_TRUE(o.generacja7);
    EXPECT_TRUE(o.obd);
    EXPECT_TRUE(o.qiv2);
    EXPECT_FALSE(ObslugaKanalow(zywy.get()).generacja7) << "not a controller model";
}

// Decimals and increment follow the step's magnitude. 0.01 gives 2 decimals and 0.01; 0.05 gives 1
// decimal and 0.1; 50 gives 0 and 100. A zero step falls back to 0 and 1, and -0.001 is treated as
// 0.001. Min and max come straight from the keeper.
TEST_F(Szukanie, TheValueFieldFollowsTheChannelsStep) {
    struct Case {
        double krok;
        int dziesietne;
        double przyrost;
    };
    const std::vector<Case> cases = {
        {0.01, 2, 0.01}, {50, 0, 100}, {0.1, 1, 0.1}, {1, 0, 1}, {0, 0, 1}, {0.05, 1, 0.1}, {-0.001, 3, 0.001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.krok);
        OpiekunZKrokiem opiekun(c.krok);
        TWarunekSzukania w;
        w.WypelnijListy(kWszystko, {&opiekun});
        ASSERT_EQ(w.Kanal(), &opiekun);
        EXPECT_EQ(w.Dziesietne(), c.dziesietne);
        EXPECT_DOUBLE_EQ(w.Przyrost(), c.przyrost);
        EXPECT_EQ(w.Min(), -50);
        EXPECT_EQ(w.Max(), 500);
        w.wartosc = 1;
        // Page Up adds ten increments: from 1 with a step of 0.05 the value goes to 1 + 10 * 0.1 =
        // 2.
        w.KlawiszWartosci(true);
        EXPECT_DOUBLE_EQ(w.wartosc, 1 + 10 * c.przyrost) << "Page Up";
    }
}

// The K7 value comes from parameter 1030 of the playback model. "=" holds for differences up to
// about 0.00001 and fails at 0.00002. ">" and "<" need the value past x by more than that, so
// 0.000005 beyond is not enough.
TEST_F(Szukanie, RelationsKeepATolerance) {
    auto odtwarzany = std::make_shared<Model>();
    scopetest::Parametr& obroty = odtwarzany->Dodaj(1030);
    hub.OtworzOdtwarzanie(odtwarzany);
    struct Case {
        const char* relacja;
        double x, v;
        bool spelniony;
    };
    const std::vector<Case> cases = {
        {"=", 1.0, 1.000005, true}, {"=", 1.0, 1.00002, false}, {"=", 1.0, 0.99999, true},
        {">", 2.0, 2.000005, false}, {">", 2.0, 2.00002, true},  {"<", 2.0, 1.999995, false},
        {"<", 2.0, 1.99998, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.relacja) + " " + std::to_string(c.x) + " at " + std::to_string(c.v));
        // The field is set directly, so no write is recorded. The condition picks up the new value
        // when it is evaluated.
        obroty.value = c.v;
        EXPECT_EQ(Warunek(c.relacja, c.x)->CzySpelniony(), c.spelniony);
    }
}

// Runs are half-open. Samples 3 to 5 above 2000 give {3, 6}, and a run reaching the last sample
// closes at the sample count, {8, 10}. In AND, 3100 fails "< 3050" and cuts the second run to {8,
// 9}. In OR, 800 and 3100 each make a one-sample run. Unticked rows count as met in AND, so the
// whole file matches, and as unmet in OR, so nothing does.
TEST_F(Szukanie, RunsAreListedFromTheirFirstSampleToTheOneAfterTheirLast) {
    // Samples 3 to 5 and 8 to 9 run above 2000.
    ASSERT_TRUE(hub.OtworzPlik(Zapisz("szukaj.osc", Zapis({800, 900, 1000, 2500, 2600, 2700, 1200, 1100, 3000, 3100}))));
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<TWarunekSzukania>> warunki;
        bool trybAND;
        std::vector<TPrzebieg> przebiegi;
    };
    auto nieZaznaczony = [&] {
        auto w = Warunek(">", 2000);
        w->zaznaczony = false;
        return w;
    };
    const std::vector<Case> cases = {
        {"above 2000", {Warunek(">", 2000)}, true, {{3, 6}, {8, 10}}},
        {"AND of two", {Warunek(">", 2000), Warunek("<", 3050)}, true, {{3, 6}, {8, 9}}},
        {"OR of two", {Warunek("<", 900), Warunek(">", 3050)}, false, {{0, 1}, {9, 10}}},
        {"AND with every row unticked matches all", {nieZaznaczony(), nieZaznaczony()}, true, {{0, 10}}},
        {"OR with every row unticked matches none", {nieZaznaczony(), nieZaznaczony()}, false, {}},
        {"equal to one sample", {Warunek("=", 1100)}, true, {{7, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> postep;
        EXPECT_EQ(ZnajdzPrzebiegi(hub, c.warunki, c.trybAND, [&](int i) { postep.push_back(i); }), c.przebiegi);
        // With 10 samples the last index is 9, so the first progress index, 10, is never reached.
        EXPECT_TRUE(postep.empty()) << "fewer than 11 samples";
    }
}

TEST_F(Szukanie, ProgressIsToldOncePerElevenSamples) {
    ASSERT_TRUE(hub.OtworzPlik(Zapisz("dlugi.osc", Zapis(std::vector<int>(40, 1000)))));
    std::vector<int> postep;
    ZnajdzPrzebiegi(hub, {Warunek(">", 0)}, true, [&](int i) { postep.push_back(i); });
    // Progress comes every 11 samples, at indices 10, 21 and 32. The next, 43, lies past the last
    // index, 39.
    EXPECT_EQ(postep, (std::vector<int>{10, 21, 32}));
}

TEST_F(Szukanie, ReadingTheChannelsStraightFindsWhatWalkingTheCursorFinds) {
    // Fields of every width varied, OBD and QIV2 activity on and off.
    std::mt19937 los(7);
    // The fixed seed 7 makes the 300 random records the same on every run.
    Bytes plik = NaglowekZorvOscV2(14, 11);
    for (int i = 0; i < 300; ++i) {
        Bytes r = RekordOsc(RodzinaOsc::ZorvOscV2, 14);
        PoleLE(r, 0, los() % 2, 1);                     // LPG valve
        PoleLE(r, 1, 800 + los() % 8 * 300, 2);         // engine speed
        // -3 to 3 is cast to 64 bits and written as one byte, which keeps the low byte, so -1 is
        // stored as 255. The "< 0" case finds runs only if the channel reads the byte back as
        // signed.
        PoleLE(r, 59, static_cast<uint64_t>(static_cast<int>(los() % 7) - 3), 1);  // gas temperature
        PoleF64(r, 73, static_cast<double>(los() % 5) - 2);                        // STFT bank 1
        r[113] = static_cast<unsigned char>(los() % 3 == 0 ? 0 : 1);
        r[163] = static_cast<unsigned char>(los() % 2);
        r[172] = static_cast<unsigned char>(los() % 2);   // emptying
        r[181] = static_cast<unsigned char>(los() % 2);   // forced petrol
        plik.insert(plik.end(), r.begin(), r.end());
    }
    ASSERT_TRUE(hub.OtworzPlik(Zapisz("wiele.osc", plik)));
    const int n = hub.PobierzLiczbeProbek();
    ASSERT_EQ(n, 300);

    // Picks the box entry that maps to the hub's keeper for id, because the box follows the hub's
    // list order, not the identifiers'.
    auto warunek = [&](EKanal id, const char* relacja, double wartosc) {
        auto w = std::make_shared<TWarunekSzukania>();
        w->WypelnijListy(kWszystko, hub.Kanaly());
        for (size_t i = 0; i < w->IndeksyKanalow().size(); ++i)
            if (hub.Kanaly()[static_cast<size_t>(w->IndeksyKanalow()[i])] == &hub.Opiekun(id)) w->WybierzKanal(static_cast<int>(i));
        EXPECT_EQ(w->Kanal(), &hub.Opiekun(id));
        const auto& r = w->Relacje();
        w->WybierzRelacje(static_cast<int>(std::find(r.begin(), r.end(), relacja) - r.begin()));
        w->wartosc = wartosc;
        return w;
    };
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<TWarunekSzukania>> warunki;
        bool trybAND;
    };
    const std::vector<Case> cases = {
        {"engine speed equal", {warunek(EKanal::K7, "=", 1700)}, true},
        {"gas temperature below (signed byte)", {warunek(EKanal::K4, "<", 0)}, true},
        {"valve above (negative scale)", {warunek(EKanal::K10, ">", 0.5)}, true},
        {"OBD trim equal, zero where inactive", {warunek(EKanal::OBD3, "=", 0)}, true},
        {"QIV2 byte below, zero where inactive", {warunek(EKanal::QIV2_2, "<", 0.5)}, true},
        {"raw emptying byte equal", {warunek(EKanal::K28, "=", 1)}, true},
        {"AND of three", {warunek(EKanal::K7, ">", 1500), warunek(EKanal::OBD3, "<", 1), warunek(EKanal::K10, "=", 0)}, true},
        {"OR of two", {warunek(EKanal::K7, "<", 1000), warunek(EKanal::QIV2_2, "=", 1)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The walk of the cursor: every sample into the playback model, then the conditions.
        std::vector<TPrzebieg> wzor;
        // This is the reference search. UstawProbke puts sample i into the playback model, and the
        // conditions are then judged on the keepers' values.
        int poczatek = -1;
        for (int i = 0; i < n; ++i) {
            hub.UstawProbke(i);
            const bool pasuje = CzySpelnioneWarunki(c.warunki, c.trybAND);
            // A run opens at the first matching sample and closes, half-open, at the first sample
            // that fails. A run still open after the last sample closes at n.
            if (pasuje && poczatek < 0) poczatek = i;
            if (!pasuje && poczatek >= 0) wzor.push_back({poczatek, i}), poczatek = -1;
        }
        if (poczatek >= 0) wzor.push_back({poczatek, n});
        std::vector<double> poWzorze;
        // These are the keepers' values with the model at sample 299, the state the search must
        // leave as well.
        for (TOpiekunWykresu* o : hub.Kanaly()) poWzorze.push_back(o->PobierzWartosc());
        ASSERT_GT(wzor.size(), 1u) << "a case that tells something";

        // The cursor is moved away first, so the search cannot rely on the model already sitting
        // at the last sample.
        hub.UstawKursor(17);
        EXPECT_EQ(ZnajdzPrzebiegi(hub, c.warunki, c.trybAND), wzor);
        std::vector<double> poSzukaniu;
        for (TOpiekunWykresu* o : hub.Kanaly()) poSzukaniu.push_back(o->PobierzWartosc());
        EXPECT_EQ(poSzukaniu, poWzorze) << "the playback model is left at the last sample";
    }
}

// ---- Recorder files: the channels read straight from the records against the record-by-record walk

namespace {

// One recorder case. The sample count is expected to equal rekordy even when half a record is
// appended at the end.
struct PrzypadekRejestratora {
    const char* nazwa;
    int generacja;
    int rekordy;
    bool uciety;      // half a record more at the end
    bool zlaSuma;     // one record in the middle with a bad checksum
    bool kursor;      // the cursor has written the window's values into the model first
    bool bezObdNaKoncu;  // the OBD link is down over the last records
    bool krotkie = false;  // records shorter than the model expects: it decodes none of them
};

// Lets gtest print a case by its name.
void PrintTo(const PrzypadekRejestratora& p, std::ostream* os) { *os << p.nazwa; }

// What the model of a generation's recording expects of a live-data block.
struct OpisGeneracji {
    // The live-data packet's answer length. It stays 0 when the empty file opens without a
    // structure.
    int dlugoscDanych = 0;
    int bajtBramki = -1;          // the byte and bit that say the OBD link is up, when there is one
    unsigned char maskaBramki = 0;
    // Parameter numbers from the decoding's own list. These are the channels expected to go
    // through the model instead of being read straight.
    std::vector<int> inne;
};

class SzukanieWRejestratorze : public ::testing::TestWithParam<PrzypadekRejestratora>,
                               protected scopetest::ZestawPlikow {
protected:
    // Opens an empty recorder file of the generation and asks its playback model for three things:
    // the live-data length, the decoding's other-parameters list and the OBD gate. The gate is the
    // Bit row of index 0 numbered as the decoding's gate; its byte offset and mask are kept.
    OpisGeneracji Opis(int generacja) {
        TCzytnikPlikuRejestratora czytnik;
        const Bytes pusty = PlikRejestratora(IdentyfikacjaRejestratora(generacja, 3), {});
        EXPECT_TRUE(czytnik.OtworzPlik(Zapisz("pusty.osc", pusty)));
        OpisGeneracji o;
        TStrukturaPlikuRejestratora_v1_0* s = czytnik.PobierzStrukture();
        if (!s) return o;
        auto model = s->PobierzModelOdtwarzania();
        o.dlugoscDanych = model->Pakiet(PakietV2::Pak_DaneBiezace)->GetAnswerDataLength();
        const auto d = model->DekodowanieDanychBiezacych();
        o.inne = d.inne;
        for (const PoleOdpowiedziV2& p : d.wiersze)
            if (d.bramka && p.numer == d.bramka && p.rodzaj == PoleV2::Bit && p.indeks == 0) {
                o.bajtBramki = OffsetPolaV2(p);
                o.maskaBramki = p.maska;
            }
        czytnik.ZamknijPlik();
        return o;
    }
    // Random blocks (the OBD link up and down at random), framed as the controller sends them.
    Bytes Plik(const PrzypadekRejestratora& p, const OpisGeneracji& o) {
        // The seed is built from generation and record count, so a case gets the same data on
        // every run.
        std::mt19937 los(static_cast<unsigned>(p.generacja * 31 + p.rekordy));
        std::vector<Bytes> ramki;
        const int dane = o.dlugoscDanych - (p.krotkie ? 10 : 0);
        // The length counts the whole frame: 0xF0, two length bytes and 0x01, then the data and
        // one checksum byte, so dane + 5.
        const int dlugosc = dane + 5;
        for (int i = 0; i < p.rekordy; ++i) {
            // The length is written high byte first.
            Bytes r = {0xF0, static_cast<unsigned char>(dlugosc >> 8), static_cast<unsigned char>(dlugosc), 0x01};
            for (int k = 0; k < dane; ++k) r.push_back(static_cast<unsigned char>(los()));
            // Clears the gate bit in the last 7 records. The data start at frame offset 4, after
            // the four leading bytes.
            if (p.bezObdNaKoncu && o.bajtBramki >= 0 && o.bajtBramki < dane && i >= p.rekordy - 7)
                r[static_cast<size_t>(4 + o.bajtBramki)] &= static_cast<unsigned char>(~o.maskaBramki);
            // The checksum covers the frame built so far. In the bad-sum case the middle record's
            // checksum is then altered by XOR with 0x5A.
            r.push_back(SumaKontrolnaV2(r));
            if (p.zlaSuma && i == p.rekordy / 2) r.back() ^= 0x5A;
            ramki.push_back(r);
        }
        Bytes plik = PlikRejestratora(IdentyfikacjaRejestratora(p.generacja, 3), ramki);
        // The cut case appends the first half of the first frame, so the file ends inside a
        // record. The sample count is still expected to be rekordy.
        if (p.uciety) plik.insert(plik.end(), ramki[0].begin(), ramki[0].begin() + dlugosc / 2);
        return plik;
    }
    // A hub with the recording open, as the user has it before searching.
    std::unique_ptr<TGuiOscyloskop> Hub(const std::string& sciezka, bool kursor) {
        // A fresh hub for each use, so the straight read and each search start from the state a
        // user has after opening the file. With kursor set, the cursor is first moved to 3.4,
        // which writes that window's values into the model.
        auto hub = std::make_unique<TGuiOscyloskop>();
        hub->SetVirtualZorv(zywy);
        EXPECT_TRUE(hub->OtworzPlik(sciezka)) << ::testing::PrintToString(Komunikaty());
        EXPECT_TRUE(hub->CzyPlikRejestratora());
        if (kursor) hub->UstawKursor(3.4);
        return hub;
    }
    // Keeps the hub's list order, so the k-th entry lines up between two hubs on the same file.
    static std::vector<TOpiekunWykresu*> Wyszukiwalne(TGuiOscyloskop& hub) {
        std::vector<TOpiekunWykresu*> k;
        for (TOpiekunWykresu* o : hub.Kanaly())
            if (o->CzyWyszukiwalny()) k.push_back(o);
        return k;
    }
    // Every parameter of the playback model but the 3D maps: its number, value (when it has
    // one) and image.
    struct StanParametru {
        int numer;
        double wartosc;
        Bytes bajty, bity;
        bool operator==(const StanParametru&) const = default;
        friend void PrintTo(const StanParametru& p, std::ostream* os) {
            *os << p.numer << " = " << p.wartosc << " bytes";
            for (unsigned char b : p.bajty) *os << ' ' << static_cast<int>(b);
            *os << " bits";
            for (unsigned char b : p.bity) *os << ' ' << static_cast<int>(b);
        }
    };
    // Walks numbers 1 to 9999 of the playback model, skipping numbers without a parameter and the
    // 3D maps. The value stays 0 where there is no scalar parameter.
    static std::vector<StanParametru> Stan(TGuiOscyloskop& hub) {
        std::vector<StanParametru> stan;
        auto* model = dynamic_cast<TZorv_v2*>(hub.PobierzModelOdtwarzania().get());
        for (int numer = 1; numer < 10000; ++numer) {
            TVirtualZorvHardParameter* obraz = model->Parametr(numer);
            // The 3D maps gather blocks over whatever was read, and the logic works on them
            // too: theirs is not a state of one record.
            if (!obraz || dynamic_cast<TVZPar_template3DMap*>(obraz)) continue;
            StanParametru p{numer, 0.0, {}, {}};
            TAVirtualZorvScalarParam* skalar = nullptr;
            if (model->GetScalarParam(numer, &skalar) && skalar) p.wartosc = skalar->GetValue();
            for (int i = 0; i < obraz->GetByteCount(); ++i) p.bajty.push_back(obraz->GetByte(i));
            for (int i = 0; i < obraz->GetBitCount(); ++i) p.bity.push_back(obraz->GetBit(i));
            stan.push_back(std::move(p));
        }
        return stan;
    }
    static std::vector<double> Wartosci(TGuiOscyloskop& hub) {
        std::vector<double> v;
        for (TOpiekunWykresu* o : Wyszukiwalne(hub)) v.push_back(o->PobierzWartosc());
        return v;
    }

    platform::ManualClock clock;
    std::shared_ptr<Model> zywy = std::make_shared<Model>();
};

// Builds a ticked condition on id, with the relation chosen by its text, in the same way as the
// lambda in the cursor-walk test.
std::shared_ptr<TWarunekSzukania> WarunekNa(TGuiOscyloskop& hub, EKanal id, const char* relacja, double wartosc) {
    auto w = std::make_shared<TWarunekSzukania>();
    w->WypelnijListy(kWszystko, hub.Kanaly());
    // The box lists the channels in the hub's list order, which is not the identifiers' order.
    for (size_t i = 0; i < w->IndeksyKanalow().size(); ++i)
        if (hub.Kanaly()[static_cast<size_t>(w->IndeksyKanalow()[i])] == &hub.Opiekun(id))
            w->WybierzKanal(static_cast<int>(i));
    EXPECT_EQ(w->Kanal(), &hub.Opiekun(id));
    const auto& r = w->Relacje();
    w->WybierzRelacje(static_cast<int>(std::find(r.begin(), r.end(), relacja) - r.begin()));
    w->wartosc = wartosc;
    return w;
}

}  // namespace

TEST_P(SzukanieWRejestratorze, EveryChannelEverySampleTheRunsAndTheStateLeftMatchTheRecordByRecordWalk) {
    const PrzypadekRejestratora& p = GetParam();
    const OpisGeneracji opis = Opis(p.generacja);
    ASSERT_GT(opis.dlugoscDanych, 0);
    const std::string sciezka = Zapisz("rejestr.osc", Plik(p, opis));

    // The walk: every record through the model, every searchable channel read after it.
    auto wzor = Hub(sciezka, p.kursor);
    const int n = wzor->PobierzLiczbeProbek();
    ASSERT_EQ(n, p.rekordy);
    const std::vector<TOpiekunWykresu*> kanalyWzoru = Wyszukiwalne(*wzor);
    // poRekordach[k][i] is searchable channel k's value after the model has taken record i.
    std::vector<std::vector<double>> poRekordach(kanalyWzoru.size(), std::vector<double>(static_cast<size_t>(n)));
    for (int i = 0; i < n; ++i) {
        wzor->UstawProbke(i);
        for (size_t k = 0; k < kanalyWzoru.size(); ++k)
            poRekordach[k][static_cast<size_t>(i)] = kanalyWzoru[k]->PobierzWartosc();
    }
    // This is the state the walk leaves: the channel values here and every non-map parameter
    // below, with the model at the last record.
    const std::vector<double> stanPoWzorze = Wartosci(*wzor);
    const auto modelPoWzorze = Stan(*wzor);
    const bool sprawdzanieWzoru = wzor->StrukturaRejestratora()->CzySprawdzanieWylaczone();
    // The walk is expected to turn checking off exactly when a checksum is bad or the records are
    // short.
    EXPECT_EQ(sprawdzanieWzoru, p.zlaSuma || p.krotkie);

    // Straight from the records: every channel that can be read so, all at once.
    if (p.krotkie) {
        // With short records the model decodes none of them, and parameter 1030 is not offered for
        // straight reading.
        auto hub = Hub(sciezka, p.kursor);
        EXPECT_FALSE(hub->StrukturaRejestratora()->CzyKanalyWprost({1030})) << "left to the model";
    } else {
        auto hub = Hub(sciezka, p.kursor);
        TStrukturaPlikuRejestratora_v1_0* s = hub->StrukturaRejestratora();
        const std::vector<TOpiekunWykresu*> kanaly = Wyszukiwalne(*hub);
        std::vector<TStrukturaPlikuRejestratora_v1_0::TKanalOdczytu> odczyty;
        std::vector<size_t> ktore;
        std::vector<int> przezModel;
        for (size_t k = 0; k < kanaly.size(); ++k) {
            const int numer = kanaly[k]->GetParameterNumber();
            // Channels that can be read straight go into one CzytajKanaly call, each with a
            // function reading its keeper. The others are listed by number.
            if (s->CzyKanalyWprost({numer})) {
                odczyty.push_back({numer, [o = kanaly[k]] { return o->PobierzWartosc(); }});
                ktore.push_back(k);
            } else {
                przezModel.push_back(numer);
            }
        }
        // Only what the controller logic also sets goes record by record through the model.
        std::vector<int> przezLogike;
        // The numbers in the decoding's other-parameters list, in hub order, must be exactly the
        // channels left to the model. 1041 is among them from generation 6 on.
        for (TOpiekunWykresu* o : kanaly)
            if (std::find(opis.inne.begin(), opis.inne.end(), o->GetParameterNumber()) != opis.inne.end())
                przezLogike.push_back(o->GetParameterNumber());
        EXPECT_EQ(przezModel, przezLogike);
        EXPECT_EQ(std::find(przezModel.begin(), przezModel.end(), 1041) != przezModel.end(), p.generacja >= 6);
        std::vector<std::vector<double>> wartosci;
        std::vector<int> powtorzyc;
        // powtorzyc lists record indices. It must end at the last record and hold at most three:
        // the last record of each OBD gate state, and the last record.
        ASSERT_TRUE(s->CzytajKanaly(odczyty, wartosci, powtorzyc));
        ASSERT_FALSE(powtorzyc.empty());
        EXPECT_EQ(powtorzyc.back(), n - 1);
        EXPECT_LE(powtorzyc.size(), 3u) << "the last record of each state of the OBD gate, and the last";
        ASSERT_EQ(wartosci.size(), odczyty.size());
        for (size_t j = 0; j < ktore.size(); ++j) {
            SCOPED_TRACE(kanaly[ktore[j]]->GetParameterNumber());
            // Each straight channel must equal the walk's values sample by sample.
            EXPECT_EQ(wartosci[j], poRekordach[ktore[j]]);
        }
        // Reading straight must leave checksum checking as the walk left it.
        EXPECT_EQ(s->CzySprawdzanieWylaczone(), sprawdzanieWzoru);
    }

    // Searches: their runs, the progress told and the state they leave.
    auto wartoscPosrodku = [&](EKanal id) {
        // Takes the channel's median over the walk with nth_element on a copy, so poRekordach
        // stays intact. For n = 230 it is the value at sorted position 115, which splits the
        // samples into runs.
        const auto it = std::find(kanalyWzoru.begin(), kanalyWzoru.end(), &wzor->Opiekun(id));
        std::vector<double> v = poRekordach[static_cast<size_t>(it - kanalyWzoru.begin())];
        std::nth_element(v.begin(), v.begin() + n / 2, v.end());
        return v[static_cast<size_t>(n / 2)];
    };
    struct Warunek {
        EKanal id;
        const char* relacja;
    };
    struct Wyszukanie {
        const char* nazwa;
        std::vector<Warunek> warunki;
        bool trybAND;
        int odGeneracji;  // the channels vary from this generation on
    };
    const std::vector<Wyszukanie> szukania = {
        {"engine speed above its middle", {{EKanal::K7, ">"}}, true, 2},
        {"an OBD trim, a byte flag and a resultant correction",
         {{EKanal::OBD3, "="}, {EKanal::K28, "<"}, {EKanal::OBD5, ">"}},
         false,
         4},
        {"gas pressure below and a cylinder's time above", {{EKanal::K0, "<"}, {EKanal::K20, ">"}}, true, 2},
        {"the second probe, which the logic follows, with engine speed", {{EKanal::K3, ">"}, {EKanal::K7, "<"}}, true, 2},
    };
    for (const Wyszukanie& sz : szukania) {
        SCOPED_TRACE(sz.nazwa);
        auto hub = Hub(sciezka, p.kursor);
        std::vector<std::shared_ptr<TWarunekSzukania>> warunki;
        for (const Warunek& w : sz.warunki) warunki.push_back(WarunekNa(*hub, w.id, w.relacja, wartoscPosrodku(w.id)));
        // The runs by the walk's values.
        std::vector<TPrzebieg> oczekiwane;
        int poczatek = -1;
        for (int i = 0; i < n; ++i) {
            // Builds the expected runs from the walk. pasuje starts true in AND and false in OR; a
            // failed condition clears it in AND and a met one sets it in OR. CzySpelnionyDla
            // judges the recorded value without touching the model.
            bool pasuje = sz.trybAND;
            for (size_t r = 0; r < warunki.size(); ++r) {
                const auto it = std::find(kanalyWzoru.begin(), kanalyWzoru.end(), &wzor->Opiekun(sz.warunki[r].id));
                const std::vector<double>& kanal = poRekordach[static_cast<size_t>(it - kanalyWzoru.begin())];
                const bool spelniony = warunki[r]->CzySpelnionyDla(kanal[static_cast<size_t>(i)]);
                if (sz.trybAND && !spelniony) pasuje = false;
                if (!sz.trybAND && spelniony) pasuje = true;
            }
            if (pasuje && poczatek < 0) poczatek = i;
            if (!pasuje && poczatek >= 0) oczekiwane.push_back({poczatek, i}), poczatek = -1;
        }
        if (poczatek >= 0) oczekiwane.push_back({poczatek, n});
        // Short records decode to nothing, and channels before odGeneracji do not vary. Only the
        // remaining cases must find more than one run.
        if (!p.krotkie && p.generacja >= sz.odGeneracji) {
            EXPECT_GT(oczekiwane.size(), 1u) << "a search that tells something";
        }
        std::vector<int> postep, postepOczekiwany;
        // Progress is expected at 10, 21, 32 and every 11 samples after, below n. For n = 80 the
        // list ends at 76.
        for (int i = 10; i < n; i += 11) postepOczekiwany.push_back(i);

        EXPECT_EQ(ZnajdzPrzebiegi(*hub, warunki, sz.trybAND, [&](int i) { postep.push_back(i); }), oczekiwane);
        EXPECT_EQ(postep, postepOczekiwany);
        // After the search, the keepers, every non-map parameter and the checking flag must match
        // what the walk left.
        EXPECT_EQ(Wartosci(*hub), stanPoWzorze) << "the playback model is left as the walk leaves it";
        const auto model = Stan(*hub);
        ASSERT_EQ(model.size(), modelPoWzorze.size());
        for (size_t k = 0; k < model.size(); ++k)
            EXPECT_EQ(model[k], modelPoWzorze[k]) << "parameter " << model[k].numer;
        EXPECT_EQ(hub->StrukturaRejestratora()->CzySprawdzanieWylaczone(), sprawdzanieWzoru);
    }
}

// Covers generations 2 to 11. After the name come generation, records, cut, bad sum, cursor, OBD
// down at the end and short records. So gen2_cursor_cut is 90 records with half a record more at
// the end and the cursor moved first.
INSTANTIATE_TEST_SUITE_P(
    , SzukanieWRejestratorze,
    // Past 200 records the window read at opening leaves the model at record 199, not at the end.
    ::testing::Values(PrzypadekRejestratora{"gen2", 2, 230, false, false, false, false},
                      PrzypadekRejestratora{"gen2_cursor_cut", 2, 90, true, false, true, false},
                      PrzypadekRejestratora{"gen3_bad_sum", 3, 80, false, true, false, false},
                      PrzypadekRejestratora{"gen4_cursor", 4, 120, false, false, true, false},
                      PrzypadekRejestratora{"gen4_obd_down_at_end", 4, 240, true, false, false, true},
                      PrzypadekRejestratora{"gen5", 5, 100, false, true, true, false},
                      PrzypadekRejestratora{"gen6_cursor", 6, 220, false, false, true, true},
                      PrzypadekRejestratora{"gen7", 7, 100, true, false, false, false},
                      PrzypadekRejestratora{"gen8_obd_down_at_end", 8, 230, false, false, true, true},
                      PrzypadekRejestratora{"gen9_bad_sum", 9, 90, false, true, false, false},
                      PrzypadekRejestratora{"gen10", 10, 90, true, false, true, false},
                      PrzypadekRejestratora{"gen11_cursor", 11, 230, false, false, true, false},
                      PrzypadekRejestratora{"gen11_obd_down_at_end", 11, 240, true, true, false, true},
                      PrzypadekRejestratora{"gen5_short_records", 5, 60, false, false, true, false, true}),
    [](const auto& przypadek) { return std::string(przypadek.param.nazwa); });
