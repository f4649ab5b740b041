// Settings files loaded through the application controller into a generation-8 and a
// generation-11 controller simulated on a pseudo-terminal, with the real RS232 port, the
// recogniser and the application's own timers: a damaged export is refused before any of it
// reaches the controller, whose learnt maps stay learnt; a whole one has the maps cleared
// before the settings are read, as always; a link that fails after that clearing is told as
// the link's failure.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "shell/ImportNaPty.h"

namespace {

// Where the turbo flag (173) lies in an export: its one bit after the header, the thirteen
// identification records and the settings records before it.
size_t PozycjaTurbo(const std::vector<unsigned char>& plik) {
    size_t p = 11 + 51 + 1 + 1;
    auto rekord = [&] {
        int32_t bity = 0, bajty = 0;
        std::memcpy(&bity, &plik.at(p), 4);
        std::memcpy(&bajty, &plik.at(p + 4), 4);
        const size_t poczatek = p;
        p += 8 + static_cast<size_t>(bity) + static_cast<size_t>(bajty);
        return poczatek;
    };
    for (int i = 0; i < 13 + 8; ++i) rekord();  // identification, 101 to 153
    p += 10;                                    // 160 in its own form
    for (int i = 0; i < 4 + 3; ++i) rekord();   // 161 to 164, 222, 171, 172
    const size_t turbo = rekord();
    EXPECT_EQ(plik.at(turbo), 1) << "one bit";
    EXPECT_EQ(plik.at(turbo + 4), 0) << "no byte";
    return turbo + 8;
}

class ImportUstawienNaPty : public AplikacjaNaPty, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { Uruchom(GetParam()); }
};

const std::vector<std::string> kWysylaneImportem = {
    "Pak_KasujMapeBenzyny", "Pak_KasujMapeGazu",    "Pak_OdczytUstawien",
    "Pak_ZapiszUstawienia", "Pak_MapaGazu3D_Zapis", "Pak_MapaBenzyny3D_Zapis",
};

TEST_P(ImportUstawienNaPty, ADamagedExportSendsNothingAndTheWholeOneClearsTheMapsBeforeTheRead) {
    const std::string plikEksportu = katalog.File("eksport.ust");
    ASSERT_TRUE(app->ZapiszPlikUstawien(plikEksportu));
    const std::vector<unsigned char> eksport = testsupport::ReadFileBytes(plikEksportu);
    const size_t turbo = PozycjaTurbo(eksport);

    struct Case {
        const char* name;
        size_t rozmiar;  // the bytes kept
        bool innyTurbo;
    };
    // 700 bytes end inside the settings records; 60 bytes short end inside the last generation's
    // own part (the QIV2 map of generation 8, the lambda-emulation map of generation 11), after
    // the generation-7 part that runs the turbo comparison.
    const std::vector<Case> cases = {
        {"cut inside the records", 700, false},
        {"cut inside the records, another turbo flag", 700, true},
        {"cut inside the later generation's part", eksport.size() - 60, false},
        {"cut inside the later generation's part, another turbo flag", eksport.size() - 60, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> plik(eksport.begin(), eksport.begin() + static_cast<std::ptrdiff_t>(c.rozmiar));
        if (c.innyTurbo) plik.at(turbo) ^= 1;
        const std::string sciezka = katalog.File("uciety.ust");
        testsupport::WriteFileBytes(sciezka, plik);

        const size_t znacznik = Znacznik();
        const Sim::Counters przed = Liczniki();
        const size_t komunikaty = dialog.Shown().size();
        app->WczytajPlikUstawien(sciezka);
        ASSERT_EQ(dialog.Shown().size(), komunikaty + 1);
        EXPECT_EQ(dialog.Shown().back().text, "90_V2\n90_V6");
        // Whatever had been queued would have gone out among the next exchanges of live reads.
        ASSERT_TRUE(Czekaj([&] { return Liczniki().answered >= przed.answered + 10; }, kNajdluzej));
        EXPECT_EQ(Slyszane(znacznik, kWysylaneImportem), std::vector<std::string>{});
        const Sim::Counters po = Liczniki();
        EXPECT_EQ(po.unknown, przed.unknown) << "no request the controller could not tell";
        EXPECT_EQ(po.badChecksum, przed.badChecksum);
        EXPECT_GT(po.answered, przed.answered) << "the live reads went on";
        EXPECT_EQ(NauczoneWSterowniku(), std::make_pair(Sim::kMap3DCells, Sim::kMap3DCells));
        EXPECT_EQ(WazneKomorki(model->MapaBenzyny3D()), Sim::kMap3DCells) << "the program's copy";
        EXPECT_EQ(WazneKomorki(model->MapaGazu3D()), Sim::kMap3DCells) << "the program's copy";
        EXPECT_FALSE(model->GetKontrolerV7()->CzyOczekiwanieNaZapisUstawien());
    }

    // The whole export loads: both maps cleared, then the settings read, then the write.
    const size_t znacznik = Znacznik();
    const size_t komunikaty = dialog.Shown().size();
    app->WczytajPlikUstawien(plikEksportu);
    EXPECT_EQ(dialog.Shown().size(), komunikaty);
    ASSERT_TRUE(Czekaj([&] { return !model->GetKontrolerV7()->CzyOczekiwanieNaZapisUstawien(); }, kNajdluzej));
    EXPECT_EQ(Slyszane(znacznik, kWysylaneImportem), kWysylaneImportem);
}

// A good file, but the controller stops answering right after the clear pair: the settings
// read fails, nothing is written, and the user is told that the link failed and that the
// learnt maps may be gone (they are), not that the file was damaged.
TEST_P(ImportUstawienNaPty, ALinkCutAfterTheClearPairIsToldAsTheLinksFailure) {
    const std::string plikEksportu = katalog.File("eksport.ust");
    ASSERT_TRUE(app->ZapiszPlikUstawien(plikEksportu));
    sterownik->NaWatku([](Sim& sim) { sim.FallSilentAfter("Pak_KasujMapeGazu"); });
    const size_t znacznik = Znacznik();
    const size_t komunikaty = dialog.Shown().size();
    app->WczytajPlikUstawien(plikEksportu);
    // The lost link's own "801" may come first, as for any link that fails.
    std::vector<std::string> teksty;
    for (size_t i = komunikaty; i < dialog.Shown().size(); ++i) teksty.push_back(dialog.Shown()[i].text);
    ASSERT_FALSE(teksty.empty());
    EXPECT_EQ(teksty.back(), "90_V7");
    for (const std::string& t : teksty) EXPECT_TRUE(t == "801" || t == "90_V7") << t << ": not the file's fault";
    EXPECT_EQ(Slyszane(znacznik, kWysylaneImportem),
              (std::vector<std::string>{"Pak_KasujMapeBenzyny", "Pak_KasujMapeGazu"}));
    EXPECT_EQ(NauczoneWSterowniku(), std::make_pair(size_t{0}, size_t{0})) << "what the message warns of";
    EXPECT_FALSE(model->GetKontrolerV7()->CzyOczekiwanieNaZapisUstawien()) << "no write waits";
}

INSTANTIATE_TEST_SUITE_P(Generacje, ImportUstawienNaPty, ::testing::Values(8, 11),
                         [](const ::testing::TestParamInfo<int>& p) { return "Generation" + std::to_string(p.param); });

}  // namespace
