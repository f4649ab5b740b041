// Playback in the hub: opening recordings of each kind, what fills which channel, the cursor
// writing recorded values into the playback model, closing, the recorder file as live model,
// and the navigation of the view (narrow, widen, the repeat and edge timers, scrolling).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ParametrTestowy.h"
#include "ScopeTestKit.h"
#include "core/AVirtualZorv.h"
#include "platform/Clock.h"
#include "scope/CzytnikPlikuOscyloskopu.h"
#include "scope/GuiOscyloskop.h"
#include "scope/StrukturaPlikuOscyloskopu.h"
#include "simulator/SimulatedControllerV2.h"
#include "support/PlikiOscyloskopu.h"
#include "support/SciezkiNiePlikow.h"

namespace {

using namespace testsupport;
using scopetest::Model;

// A "ZorvOscV2" file of n records; wypelnij writes record i's fields.
Bytes PlikV2(int wersja, int n, const std::function<void(Bytes&, int)>& wypelnij = {}) {
    // A V2 file is this header followed by n records laid out for the given version. Each record
    // can be altered by wypelnij before it is appended, and without wypelnij every record is left
    // as RekordOsc builds it.
    Bytes plik = NaglowekZorvOscV2(static_cast<uint16_t>(wersja), 11);
    for (int i = 0; i < n; ++i) {
        Bytes rekord = RekordOsc(RodzinaOsc::ZorvOscV2, wersja);
        if (wypelnij) wypelnij(rekord, i);
        plik.insert(plik.end(), rekord.begin(), rekord.end());
    }
    return plik;
}

// Engine speed (channel K7) of record i is 1000 + i.
void Obroty(Bytes& rekord, int i) { PoleLE(rekord, 1, static_cast<uint64_t>(1000 + i), 2); }

// Returns -1 when there is no model or no such scalar parameter, a value no test expects. A
// missing parameter therefore cannot pass for a written zero.
double Wartosc(const std::shared_ptr<TAVirtualZorv>& model, int numer) {
    TAVirtualZorvScalarParam* p = nullptr;
    if (!model || !model->GetScalarParam(numer, &p) || !p) return -1;
    return p->GetValue();
}

// Which hub events fired, in order.
struct Zdarzenia {
    std::vector<std::string> lista;
    // przy runs right after each event is recorded. This lets a test capture hub state at the
    // moment the event fires, as ClosingZeroesTheParametersAndAnnouncesTheCloseLast does.
    std::function<void(const std::string&)> przy;
    void Otwarcie() { Dodaj("open"); }
    void Zamkniecie() { Dodaj("close"); }
    void Kursor() { Dodaj("cursor"); }
    void Adaptacja() { Dodaj("adaptation"); }
    void Rejestrator() { Dodaj("recorder"); }
    void Dodaj(const std::string& s) {
        lista.push_back(s);
        if (przy) przy(s);
    }
    // Tests subscribe only once the state they start from is set up, so events fired before that
    // are not recorded.
    void Sluchaj(TGuiOscyloskop& hub) {
        hub.OnOtwarciePliku.Add(this, &Zdarzenia::Otwarcie);
        hub.OnZamknieciePliku.Add(this, &Zdarzenia::Zamkniecie);
        hub.OnZmianaKursora.Add(this, &Zdarzenia::Kursor);
        hub.OnDaneAdaptacji.Add(this, &Zdarzenia::Adaptacja);
        hub.OnOtwarciePlikuRejestratora.Add(this, &Zdarzenia::Rejestrator);
    }
};

// ZestawPlikow supplies the temporary katalog, Zapisz, the dialog and its messages (Komunikaty),
// and the list of shown exceptions (wyjatki). The navigation tests move the hub's repeat and edge
// timers by advancing clock.
class Odtwarzanie : public ::testing::Test, protected scopetest::ZestawPlikow {
protected:
    // Every test starts with zywy as the hub's live model. Tests compare against it to see that
    // closing a recorder file gives it back.
    void SetUp() override { hub.SetVirtualZorv(zywy); }
    // Writes the bytes to a file of that name in katalog and opens it, returning whether the hub
    // accepted it.
    bool Otworz(const Bytes& bajty, const std::string& nazwa = "zapis.osc") { return hub.OtworzPlik(Zapisz(nazwa, bajty)); }
    // The number of points in the series of that channel's keeper.
    int Punkty(EKanal id) { return hub.Opiekun(id).Seria()->Liczba(); }

    platform::ManualClock clock;
    std::shared_ptr<Model> zywy = std::make_shared<Model>();
    TGuiOscyloskop hub;
    Zdarzenia zdarzenia;
};

}  // namespace

// Whether adaptation data is announced depends on the file's version. Version 5 fires "adaptation"
// after "open"; versions 2 and 6, with these default records, fire only "open".
TEST_F(Odtwarzanie, OpeningFiresTheEventsOfTheFilesKind) {
    struct Case {
        const char* name;
        Bytes plik;
        std::vector<std::string> zdarzenia;
    };
    const std::vector<Case> cases = {
        {"version 5 carries adaptation data", PlikV2(5, 3), {"open", "adaptation"}},
        {"version 2 does not", PlikV2(2, 3), {"open"}},
        {"version 6 without OBD activity does not", PlikV2(6, 3), {"open"}},
    };
    zdarzenia.Sluchaj(hub);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Any file left from the previous case is closed before the list is cleared, so its
        // "close" is not counted.
        hub.ZamknijPlik();
        zdarzenia.lista.clear();
        ASSERT_TRUE(Otworz(c.plik)) << ::testing::PrintToString(Komunikaty());
        EXPECT_EQ(zdarzenia.lista, c.zdarzenia);
        EXPECT_TRUE(hub.CzyPlikOtwarty());
        EXPECT_FALSE(hub.CzyProbkowanie());
        EXPECT_EQ(hub.PobierzLiczbeProbek(), 3);
        EXPECT_NE(hub.PobierzModelOdtwarzania(), nullptr);
        EXPECT_TRUE(hub.Widok().kursorAktywny);
        EXPECT_TRUE(hub.Widok().tytulWidoczny);
        EXPECT_TRUE(hub.Widok().szukanieWidoczne);
    }
}

// A path that does not exist returns false without a message. 40 bytes of no known format also
// open nothing. Neither fires an event, and the hub stays idle.
TEST_F(Odtwarzanie, AMissingFileOrOneOfNoKnownFormatOpensNothing) {
    zdarzenia.Sluchaj(hub);
    EXPECT_FALSE(hub.OtworzPlik(katalog.File("brak.osc")));
    EXPECT_TRUE(Komunikaty().empty()) << "a missing file is no message";
    EXPECT_FALSE(Otworz(Bytes(40, 0x55), "smieci.osc"));
    EXPECT_FALSE(hub.CzyPlikOtwarty());
    EXPECT_TRUE(hub.CzyWolny());
    EXPECT_TRUE(zdarzenia.lista.empty());
}

// There but no regular file: no recording, told at once and never waited on, and the
// recording shown stays; a path gone meanwhile is no message.
TEST_F(Odtwarzanie, WhatIsNoRegularFileIsRefusedAtOnceAndTheRecordingShownStays) {
    // A good recording of three samples is opened first. Each non-file path that follows must fail
    // without waiting, show "1550_2" unless the path is missing, and leave that recording open.
    ASSERT_TRUE(Otworz(PlikV2(14, 3, Obroty)));
    zdarzenia.Sluchaj(hub);
    for (const testsupport::SciezkaNiePliku& s : testsupport::SciezkiNiePlikow(katalog, ".osc")) {
        SCOPED_TRACE(s.przypadek);
        dialog.Presenter().shown.clear();
        bool otwarty = true;
        EXPECT_TRUE(testsupport::BezCzekania(s.sciezka, [&] { otwarty = hub.OtworzPlik(s.sciezka); }));
        EXPECT_FALSE(otwarty);
        EXPECT_EQ(Komunikaty(), s.rodzaj == testsupport::RodzajNiePliku::Brak ? std::vector<std::string>{}
                                                                              : std::vector<std::string>{"1550_2"});
        EXPECT_TRUE(hub.CzyPlikOtwarty());
        EXPECT_EQ(hub.PobierzLiczbeProbek(), 3);
        EXPECT_TRUE(hub.CzyWolny());
    }
    EXPECT_TRUE(zdarzenia.lista.empty()) << "neither closed nor opened";
}

// A damaged recording is one message, the last reader's own: no box of the raw stream text
// before it, whichever reader met the damage first.
TEST_F(Odtwarzanie, ADamagedRecordingIsOneMessageWithoutTheRawStreamText) {
    // Cuts are at byte 30 of a recorder file and at byte 100 of a version-14 oscilloscope file.
    // Each must end in exactly the one "1550_2" message, with no exception text shown.
    const Bytes rejestrator = PlikRejestratora(IdentyfikacjaRejestratora(2, 0), {});
    const Bytes oscyloskop = PlikV2(14, 3);
    struct Case {
        const char* nazwa;
        Bytes plik;
    } przypadki[] = {
        {"recorder header cut", Bytes(rejestrator.begin(), rejestrator.begin() + 30)},
        {"oscilloscope header cut", Bytes(oscyloskop.begin(), oscyloskop.begin() + 100)},
    };
    for (const Case& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        // Both the messages and the shown exceptions are cleared per case, so each case's counts
        // are its own.
        dialog.Presenter().shown.clear();
        wyjatki.pokazane.clear();
        EXPECT_FALSE(Otworz(c.plik, "cut.osc"));
        EXPECT_EQ(Komunikaty(), std::vector<std::string>{"1550_2"});
        EXPECT_TRUE(wyjatki.pokazane.empty());
    }
}

// A version-1 file of four records puts four points into the listed channels and into K9, and none
// into any other channel.
TEST_F(Odtwarzanie, AVersionOneFileFillsOnlyItsChannels) {
    Bytes plik = NaglowekZ200Osc(10);
    for (int i = 0; i < 4; ++i) {
        Bytes r = RekordOsc(RodzinaOsc::Z200Osc, 10);
        plik.insert(plik.end(), r.begin(), r.end());
    }
    ASSERT_TRUE(Otworz(plik)) << ::testing::PrintToString(Komunikaty());
    const std::vector<EKanal> wypelnione = {EKanal::K10, EKanal::K7, EKanal::K0,  EKanal::K1, EKanal::K2,
                                            EKanal::K5,  EKanal::K11, EKanal::K19, EKanal::K4, EKanal::K6};
    for (const TKanalOscyloskopu& k : KanalyOscyloskopu()) {
        const bool wypelniony = std::find(wypelnione.begin(), wypelnione.end(), k.id) != wypelnione.end();
        const int oczekiwane = wypelniony || k.id == EKanal::K9 ? 4 : 0;
        EXPECT_EQ(Punkty(k.id), oczekiwane) << k.seria;
    }
}

// Byte 113 of a version-6 record is the OBD activity flag. Record 1 is inactive, so its OBD3 point
// is null, and at the cursor parameter 653 reads 0.0 rather than 6.0. Records 0 and 2 read back
// within 0.5 of 5.0 and 7.0, because the parameter rounds to its own resolution.
TEST_F(Odtwarzanie, AVersionSixOBDSampleWithoutActivityIsANullPointAndZeroAtTheCursor) {
    ASSERT_TRUE(Otworz(PlikV2(6, 3, [](Bytes& r, int i) {
        PoleF64(r, 73, 5.0 + i);            // short-term trim bank 1 (OBD3)
        r[113] = i == 1 ? 0 : 1;            // OBD activity
    })));
    TASeriaWykresu& s = *hub.Opiekun(EKanal::OBD3).Seria();
    ASSERT_EQ(s.Liczba(), 3);
    EXPECT_FALSE(s.CzyNull(0));
    EXPECT_TRUE(s.CzyNull(1));
    EXPECT_FALSE(s.CzyNull(2));
    // The trim parameter keeps its own resolution: the recorded value comes back near.
    hub.UstawKursor(0);
    EXPECT_NEAR(Wartosc(hub.PobierzModelOdtwarzania(), 653), 5.0, 0.5);
    hub.UstawKursor(1);
    EXPECT_DOUBLE_EQ(Wartosc(hub.PobierzModelOdtwarzania(), 653), 0.0);
    hub.UstawKursor(2);
    EXPECT_NEAR(Wartosc(hub.PobierzModelOdtwarzania(), 653), 7.0, 0.5);
}

// A cursor move marks changed what the channels wrote at it and nothing else, the first move
// after opening as every later one: the views take an unmarked parameter for unchanged.
TEST_F(Odtwarzanie, ACursorMoveMarksOnlyWhatTheChannelsWrote) {
    // Engine speed (1030) and OBD adapter active (680) are written by channels. 683 and 1300 are
    // not, so a cursor move must leave them unmarked.
    ASSERT_TRUE(Otworz(PlikV2(14, 3, [](Bytes& r, int i) {
        Obroty(r, i);
        r[113] = 1;  // OBD activity
    })));
    const auto zmieniony = [this](int numer) {
        TAVirtualZorvScalarParam* p = nullptr;
        return hub.PobierzModelOdtwarzania()->GetScalarParam(numer, &p) && p && p->IsChanged();
    };
    const struct {
        const char* name;
        int numer;
        bool zmieniony;
    } rows[] = {
        {"engine speed, a channel", 1030, true},
        {"OBD adapter active, a channel", 680, true},
        {"OBD adapter connecting, no channel", 683, false},
        {"ignition on, no channel", 1300, false},
    };
    // Position 0 is the first move after opening and 1 a later one. Both must mark the same set.
    for (const int x : {0, 1}) {
        hub.UstawKursor(x);
        for (const auto& r : rows) EXPECT_EQ(zmieniony(r.numer), r.zmieniony) << r.name << " after the move to " << x;
    }
}

TEST_F(Odtwarzanie, GoingToAPositionCentresItAndWritesItsSample) {
    // With 1000 samples and a 200-wide window the position is held to 0 .. 800. x 50 gives 50 −
    // 100 → 0, x 500 gives 400, and x 990 gives 890 → 800. The cursor stays at x, whose sample
    // Obroty set to 1000 + x.
    ASSERT_TRUE(Otworz(PlikV2(14, 1000, Obroty)));
    struct Case {
        double x;
        int pozycja;
    };
    // The window is 200 wide: the position is x − 100, held to 0 .. 800.
    for (const Case& c : {Case{50, 0}, Case{500, 400}, Case{990, 800}}) {
        SCOPED_TRACE(c.x);
        hub.PrzejdzDoPozycji(c.x);
        EXPECT_EQ(hub.Widok().pozycja, c.pozycja);
        EXPECT_EQ(hub.Widok().dolMin, c.pozycja);
        EXPECT_EQ(hub.Widok().dolMax, c.pozycja + 200);
        EXPECT_EQ(hub.Widok().kursorX, c.x);
        EXPECT_DOUBLE_EQ(Wartosc(hub.PobierzModelOdtwarzania(), 1030), 1000 + c.x);
    }
}

TEST_F(Odtwarzanie, ClosingZeroesTheParametersAndAnnouncesTheCloseLast) {
    ASSERT_TRUE(Otworz(PlikV2(14, 10, Obroty)));
    // The live model's own engine speed is 777, which the K7 keeper should report once playback is
    // gone.
    zywy->Dodaj(1030, 777);
    hub.UstawKursor(4);
    // The test keeps its own reference so it can check after the close that the hub holds no
    // other.
    std::shared_ptr<TAVirtualZorv> odtwarzany = hub.PobierzModelOdtwarzania();
    ASSERT_DOUBLE_EQ(Wartosc(odtwarzany, 1030), 1004);
    std::vector<std::string> stan;
    zdarzenia.przy = [&](const std::string& e) {
        // Each snapshot records whether the playback model is still there, its engine speed, and
        // the K7 keeper's value, at the moment of the event.
        stan.push_back(e + (hub.PobierzModelOdtwarzania() ? " with playback model" : " without") + " rpm " +
                       std::to_string(static_cast<int>(Wartosc(odtwarzany, 1030))) + " live " +
                       std::to_string(static_cast<int>(hub.Opiekun(EKanal::K7).PobierzWartosc())));
    };
    zdarzenia.Sluchaj(hub);
    hub.ZamknijPlik();
    // Closing zeroes the playback parameters and fires "cursor" while that model still exists,
    // with K7 reading 0. Only after releasing the model does it fire "close", when K7 reads the
    // live 777.
    EXPECT_EQ(stan, (std::vector<std::string>{"cursor with playback model rpm 0 live 0",
                                              "close without rpm 0 live 777"}));
    EXPECT_FALSE(hub.CzyPlikOtwarty());
    // Sampling is back on once no file is open.
    EXPECT_TRUE(hub.CzyProbkowanie());
    EXPECT_FALSE(hub.Widok().kursorAktywny);
    EXPECT_FALSE(hub.Widok().przewijanieWidoczne);
    EXPECT_FALSE(hub.Widok().szukanieWidoczne);
    EXPECT_EQ(Punkty(EKanal::K7), 0);
    EXPECT_EQ(odtwarzany.use_count(), 1) << "the hub let go of the playback model";
}

TEST_F(Odtwarzanie, ARecorderFilesModelIsTheLiveModelUntilItIsClosed) {
    SimulatedControllerV2 sterownik;
    std::vector<Bytes> ramki;
    for (int setki : {25, 30, 8}) {
        // Frame bytes 38 and 39 carry the value that K7 shows. Setting them to 30 and 0 in the
        // second frame reads back as 3000 at sample 1.
        sterownik.LiveData()[38] = static_cast<unsigned char>(setki);
        sterownik.LiveData()[39] = 0;
        ramki.push_back(RamkaDanychBiezacych(sterownik));
    }
    zdarzenia.Sluchaj(hub);
    ASSERT_TRUE(Otworz(PlikRejestratora(IdentyfikacjaRejestratora(2, 5), ramki), "rec.osc"))
        << ::testing::PrintToString(Komunikaty());
    EXPECT_TRUE(hub.CzyPlikRejestratora());
    EXPECT_EQ(zdarzenia.lista, (std::vector<std::string>{"open", "recorder"}));
    // While a recorder file is open, the hub's model is the playback model. Even a new application
    // model set meanwhile does not replace it.
    EXPECT_EQ(hub.PobierzModel(), hub.PobierzModelOdtwarzania());
    EXPECT_EQ(hub.PobierzLiczbeProbek(), 3);
    EXPECT_EQ(Punkty(EKanal::K7), 3) << "the visible window read record by record";
    hub.SetVirtualZorv(std::make_shared<Model>());
    EXPECT_EQ(hub.PobierzModel(), hub.PobierzModelOdtwarzania()) << "a new application model waits";
    hub.UstawProbke(1);
    EXPECT_DOUBLE_EQ(hub.Opiekun(EKanal::K7).PobierzWartosc(), 3000);

    // The saved copy reopens as a recorder file with the same three samples.
    const std::string kopia = katalog.File("kopia.osc");
    EXPECT_TRUE(hub.ZapiszKopie(kopia));

    hub.ZamknijPlik();
    EXPECT_FALSE(hub.CzyPlikRejestratora());
    // After closing, the hub has a model again, but it is not the released playback model.
    EXPECT_NE(hub.PobierzModel(), nullptr);
    EXPECT_EQ(hub.PobierzModelOdtwarzania(), nullptr);
    EXPECT_TRUE(hub.OtworzPlik(kopia)) << "the copy is a recorder file too";
    EXPECT_EQ(hub.PobierzLiczbeProbek(), 3);
}

// A recorder file the program cannot play names where a newer program is ("581") or which
// recorder made it ("582"): the brand's own address and controller name, as the hub is told.
TEST_F(Odtwarzanie, ARecorderFileItCannotPlayIsToldWithTheBrandsAddressAndControllerName) {
    struct Wiersz {
        const char* przypadek;
        unsigned char major;
        unsigned char minor;
        int generacja;
        std::string komunikat;
    };
    // The brand's address and controller name come from OnDaneMarki. A version the program cannot
    // read (2.0, or 1.0 with generation 12) gives "581" with the address, and version 0.3 gives
    // "582" with the controller name.
    hub.OnDaneMarki = [] { return TCzytnikPlikuRejestratora::DaneMarki{"www.marka.test", "ZR-7"}; };
    SimulatedControllerV2 sterownik;
    for (const Wiersz& w : {Wiersz{"a later version", 2, 0, 2, "581 www.marka.test"},
                            Wiersz{"a controller it does not know", 1, 0, 12, "581 www.marka.test"},
                            Wiersz{"version 0", 0, 3, 2, "582 ZR-7"}}) {
        SCOPED_TRACE(w.przypadek);
        // Counting dialogs before each attempt checks that exactly one new message is shown per
        // case.
        const std::size_t przed = dialog.Shown().size();
        EXPECT_FALSE(Otworz(PlikRejestratora(IdentyfikacjaRejestratora(w.generacja, 0),
                                             {RamkaDanychBiezacych(sterownik)}, w.major, w.minor),
                            "rec.osc"));
        ASSERT_EQ(dialog.Shown().size(), przed + 1) << ::testing::PrintToString(Komunikaty());
        EXPECT_EQ(dialog.Shown().back().text, w.komunikat);
        EXPECT_FALSE(hub.CzyPlikOtwarty());
    }
}

TEST_F(Odtwarzanie, ARecorderFileThatDisappearsIsClosed) {
    SimulatedControllerV2 sterownik;
    const std::string nazwa = Zapisz("znika.osc", PlikRejestratora(IdentyfikacjaRejestratora(2, 5),
                                                                   {RamkaDanychBiezacych(sterownik)}));
    ASSERT_TRUE(hub.OtworzPlik(nazwa));
    // Deleting the file and then refreshing the recorder window is what makes the hub notice it is
    // gone; it closes and restores zywy.
    std::remove(nazwa.c_str());
    hub.OdswiezOknoRejestratora();
    EXPECT_FALSE(hub.CzyPlikOtwarty());
    EXPECT_EQ(hub.PobierzModel(), zywy);
}

TEST_F(Odtwarzanie, MarksAreBandsOverTheWholeHeight) {
    // Each range adds four points, (a,0), (a,5), (b,5) and (b,0), which draw a band between a and
    // b. Two ranges give eight points.
    hub.ZaznaczZakres(10, 20);
    hub.ZaznaczZakres(30, 35);
    TASeriaWykresu& s = hub.SeriaZaznaczen();
    ASSERT_EQ(s.Liczba(), 8);
    const double oczekiwane[8][2] = {{10, 0}, {10, 5}, {20, 5}, {20, 0}, {30, 0}, {30, 5}, {35, 5}, {35, 0}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(s.X(i), oczekiwane[i][0]) << i;
        EXPECT_EQ(s.Y(i), oczekiwane[i][1]) << i;
    }
    hub.WyczyscZaznaczenie();
    EXPECT_EQ(s.Liczba(), 0);
}

// ---- Navigation

TEST_F(Odtwarzanie, NarrowingAndWideningStepByAHundredWithinTheRecording) {
    struct Case {
        const char* name;
        int probki;
        // The window starts at 200. The cases trace as follows: one widen gives 300 and narrowing
        // gives 200; with 250 samples the widen stops at 250 and narrowing rounds 150 down to 100;
        // two widens reach 400 and a third stops at 470; with 150 samples widening leaves 200.
        int poszerzen;  // widen clicks before
        bool zwieksz;   // the step under test
        int okno;
    };
    const std::vector<Case> cases = {
        {"narrowing at 200 does nothing", 1000, 0, false, 200},
        {"narrowing 300 gives 200", 1000, 1, false, 200},
        {"narrowing 250 rounds down to 100", 250, 1, false, 100},
        {"widening 400 of 470 stops at 470", 470, 2, true, 470},
        {"widening past a short recording does nothing", 150, 0, true, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Otworz(PlikV2(14, c.probki)));
        for (int i = 0; i < c.poszerzen; ++i) hub.ZwiekszOkno();
        // Position 30 is set before the step, so a step that changes the window must bring the
        // view back to 0.
        hub.UstawPozycje(30);
        c.zwieksz ? hub.ZwiekszOkno() : hub.ZmniejszOkno();
        EXPECT_EQ(hub.Okno(), c.okno);
        // Only the two cases where the window stays at 200 with no widen before are not checked
        // for the reset.
        if (c.okno != 200 || c.poszerzen) {
            EXPECT_EQ(hub.Widok().dolMin, 0) << "back to the start";
            EXPECT_EQ(hub.Widok().dolMax, c.okno);
            EXPECT_EQ(hub.Widok().pozycja, 0);
            // The scroll bar's range is the sample count minus the window, but never below 0.
            EXPECT_EQ(hub.Widok().pozycjaMax, std::max(0, c.probki - c.okno));
        }
    }
}

// With 450 samples, holding widen steps every 100 ms: 200 → 300 → 400 → 450 (capped) → 450. After
// release, 300 ms bring no change.
TEST_F(Odtwarzanie, HoldingWidenAddsAHundredEvery100Ms) {
    ASSERT_TRUE(Otworz(PlikV2(14, 450)));
    hub.PrzyciskZwieksz(true);
    std::vector<int> okna;
    for (int i = 0; i < 4; ++i) {
        clock.Advance(100);
        okna.push_back(hub.Okno());
    }
    hub.PrzyciskZwieksz(false);
    clock.Advance(300);
    EXPECT_EQ(okna, (std::vector<int>{300, 400, 450, 450}));
    // Holding narrow waits a full 100 ms: at 99 ms the window is still 450. At 100 ms it is 300
    // (350 rounded down), and 100 ms later 200.
    hub.PrzyciskZmniejsz(true);
    clock.Advance(99);
    EXPECT_EQ(hub.Okno(), 450);
    clock.Advance(1);
    EXPECT_EQ(hub.Okno(), 300);
    clock.Advance(100);
    hub.PrzyciskZmniejsz(false);
    EXPECT_EQ(hub.Okno(), 200);
}

TEST_F(Odtwarzanie, HoldingTheMouseAtAnEdgeScrollsFiveSamplesEvery100Ms) {
    ASSERT_TRUE(Otworz(PlikV2(14, 1000, Obroty)));
    // The plot runs from pixel 40 to 600.
    hub.RuchMyszy(300, 100, 40, 600);
    hub.MyszWcisnieta();
    EXPECT_FALSE(hub.CzyPrzewijanieKrawedzi()) << "not in an edge zone";
    hub.MyszZwolniona();

    // Past the right edge (620) the resize cursor shows. Each 100 ms held scrolls 5 samples, 3 × 5
    // = 15, and the scrolling stops at release.
    hub.RuchMyszy(620, 100, 40, 600);
    EXPECT_EQ(hub.Widok().kursorMyszy, TWidokOscyloskopu::EKursorMyszy::ZmianaRozmiaru);
    hub.MyszWcisnieta();
    clock.Advance(300);
    EXPECT_EQ(hub.Widok().pozycja, 15);
    hub.MyszZwolniona();
    clock.Advance(300);
    EXPECT_EQ(hub.Widok().pozycja, 15);

    // Left of the plot (10) scrolling runs back toward the start: 15 − 25 is held at 0.
    hub.RuchMyszy(10, 100, 40, 600);
    hub.MyszWcisnieta();
    clock.Advance(500);
    EXPECT_EQ(hub.Widok().pozycja, 0) << "held at the start";
    hub.MyszZwolniona();
}

TEST_F(Odtwarzanie, ScrollingKeepsTheCursorOnScreenAndWritesTheSampleUnderIt) {
    ASSERT_TRUE(Otworz(PlikV2(14, 1000, Obroty)));
    // The mouse puts the cursor on sample 10, so engine speed reads 1010.
    hub.RuchMyszy(100, 10, 40, 600);
    EXPECT_DOUBLE_EQ(Wartosc(hub.PobierzModelOdtwarzania(), 1030), 1010);
    // Scrolling to 30 keeps the cursor 10 samples from the left edge. It moves to x 40 and writes
    // that sample, 1040.
    hub.UstawPozycje(30);
    EXPECT_EQ(hub.Widok().kursorX, 40);
    EXPECT_EQ(hub.Widok().dolMin, 30);
    EXPECT_DOUBLE_EQ(Wartosc(hub.PobierzModelOdtwarzania(), 1030), 1040);
    hub.UstawPozycje(5000);
    EXPECT_EQ(hub.Widok().pozycja, 800) << "held to the bar's range";
}

TEST_F(Odtwarzanie, ZoomAndItsUndoRestoreTheSavedView) {
    ASSERT_TRUE(Otworz(PlikV2(14, 1000)));
    hub.UstawPozycje(100);
    // Zooming to 120 .. 170 moves the position to 120, and the bar's range becomes 1000 − 50 =
    // 950. Undo restores the saved 100 .. 300 view and its range of 800.
    hub.ZoomWykresu(120.0, 170.0, 1.0, 3.0);
    EXPECT_TRUE(hub.CzyZoom());
    EXPECT_EQ(hub.Widok().pozycja, 120);
    EXPECT_EQ(hub.Widok().pozycjaMax, 950);
    hub.CofnijZoom();
    EXPECT_FALSE(hub.CzyZoom());
    EXPECT_EQ(hub.Widok().dolMin, 100);
    EXPECT_EQ(hub.Widok().dolMax, 300);
    EXPECT_EQ(hub.Widok().lewaMax, 5);
    EXPECT_EQ(hub.Widok().pozycja, 100);
    EXPECT_EQ(hub.Widok().pozycjaMax, 800);
}

TEST_F(Odtwarzanie, AClickOnTheChartTogglesTheButtons) {
    // Buttons start shown, so the first click hides them and the second shows them again. The
    // search control is shown only while a recording is open.
    hub.PrzelaczPrzyciski();
    EXPECT_FALSE(hub.Widok().przyciskiWidoczne);
    hub.PrzelaczPrzyciski();
    EXPECT_TRUE(hub.Widok().przyciskiWidoczne);
    EXPECT_FALSE(hub.Widok().szukanieWidoczne) << "no recording open";
    ASSERT_TRUE(Otworz(PlikV2(14, 5)));
    hub.PrzelaczPrzyciski();
    hub.PrzelaczPrzyciski();
    EXPECT_TRUE(hub.Widok().szukanieWidoczne);
}

TEST_F(Odtwarzanie, AnOscilloscopeFileOpenedOverARecorderFileGivesTheLiveModelBack) {
    SimulatedControllerV2 sterownik;
    // An opened recorder file replaces the live model with its own, which the ASSERT_NE confirms.
    ASSERT_TRUE(Otworz(PlikRejestratora(IdentyfikacjaRejestratora(2, 5), {RamkaDanychBiezacych(sterownik)}), "rec.osc"));
    ASSERT_NE(hub.PobierzModel(), zywy);
    zdarzenia.Sluchaj(hub);
    // Opening an oscilloscope file closes the recorder file first ("close" before "open") and
    // gives the live model back.
    ASSERT_TRUE(Otworz(PlikV2(14, 20, Obroty)));
    EXPECT_EQ(zdarzenia.lista, (std::vector<std::string>{"close", "open"}));
    EXPECT_FALSE(hub.CzyPlikRejestratora());
    EXPECT_EQ(hub.PobierzModel(), zywy);
    EXPECT_EQ(hub.PobierzLiczbeProbek(), 20);
}

TEST_F(Odtwarzanie, ChannelsShownInPlaceDrawWhatTheirCopiedValuesWouldAndGoWithTheRecording) {
    // Every field varied, the OBD and QIV2 flags on and off, a last record cut after its
    // version-5 part.
    std::mt19937 los(57);
    // A fixed seed makes the random records the same on every run. The flags at 113 and 163 take
    // 0, 1 or 2, covering off, on and other values.
    Bytes plik = PlikV2(14, 40, [&](Bytes& r, int) {
        for (unsigned char& b : r) b = static_cast<unsigned char>(los());
        for (size_t f : {113u, 163u}) r[f] = static_cast<unsigned char>(los() % 3);
    });
    // 113 extra bytes form a last record cut after its version-5 part.
    plik.resize(plik.size() + 113, 0x41);
    ASSERT_TRUE(Otworz(plik)) << ::testing::PrintToString(Komunikaty());

    // A separate reader opens the same file, so each channel's values can be loaded the copying
    // way and compared.
    TCzytnikPlikuOscyloskopu czytnik;
    ASSERT_TRUE(czytnik.OtworzPlik(katalog.File("zapis.osc")));
    TStrukturaPlikuOscyloskopu& s = *czytnik.PobierzStrukture();
    std::weak_ptr<const void> bajty;
    for (TOpiekunWykresu* o : hub.Kanaly()) {
        const int p = o->GetParameterNumber();
        // The channel is looked up by parameter number, first among value channels and then among
        // byte channels. Keepers with no parameter or no such channel are skipped.
        TKanalNagrania* kanal = p > 0 ? (s.Kanal(p) ? s.Kanal(p) : s.KanalBajtow(p)) : nullptr;
        if (!kanal) continue;
        SCOPED_TRACE(o->Nazwa() + " " + std::to_string(p));
        // The same channel loaded as copied values, the way the keepers always could.
        TSeriaWPamieci wzor;
        TASeriaWykresu* wlasna = o->Seria();
        // The own series is swapped for wzor only while loading, so the copied values fill wzor
        // and not the series under test.
        o->UstawSerie(&wzor);
        // These parameters are gated by activity channel 680 or 1232. For OBD keepers the activity
        // bytes are passed along, so inactive samples load as nulls, as in the version-6 test.
        const int flaga = p == 651 || p == 653 || p == 654 || p == 655 || p == 800 || p == 801 || p == 660 ||
                                  p == 661 || p == 803 || p == 804 || p == 686 || p == 665 || p == 666
                              ? 680
                          : p == 806 || p == 807 || p == 811 || p == 808 || p == 821 || p == 827 ? 1232
                                                                                                   : 0;
        auto* obd = dynamic_cast<TOpiekunWykresuOBD*>(o);
        std::vector<unsigned char> aktywnosc;
        if (flaga)
            for (double v : s.KanalBajtow(flaga)->Wartosci()) aktywnosc.push_back(static_cast<unsigned char>(v));
        if (obd && flaga)
            obd->WczytajSerieZAktywnoscia(kanal->Wartosci(), aktywnosc);
        else
            o->WczytajSerie(kanal->Wartosci());
        o->UstawSerie(wlasna);

        ASSERT_NE(wlasna->Kolumna(), nullptr) << "shown in place";
        // wlasciciel is remembered as a weak_ptr, which tells later whether the file's bytes are
        // still held.
        bajty = wlasna->Kolumna()->wlasciciel;
        ASSERT_EQ(wlasna->Liczba(), wzor.Liczba());
        for (int i = 0; i < wzor.Liczba(); ++i) {
            EXPECT_EQ(wlasna->X(i), wzor.X(i)) << i;
            EXPECT_EQ(wlasna->CzyNull(i), wzor.CzyNull(i)) << i;
            EXPECT_EQ(wlasna->Y(i), wzor.Y(i)) << i;
        }
    }
    // OBD1 gets a 41st point from the cut record's version-5 part. OBD6 lies beyond that part and
    // stays at 40. K9 also has 41.
    EXPECT_EQ(Punkty(EKanal::OBD1), 41) << "the cut record's version-5 part";
    EXPECT_EQ(Punkty(EKanal::OBD6), 40);
    EXPECT_EQ(Punkty(EKanal::K9), 41);
    EXPECT_FALSE(bajty.expired()) << "the series hold the file's bytes";
    // Once the file is closed, no series keeps the bytes alive.
    hub.ZamknijPlik();
    EXPECT_TRUE(bajty.expired()) << "closing lets the bytes go";
}
