// Reading an entry runs through its whole compressed stream, however little it inflates to: a
// deflated stream made only of empty blocks makes nothing. A package of a megabyte whose 4,096
// directory records all point at one such stream held the window half a minute in each reader,
// and was kept: the bound on what a package's entries inflate to did not see the work.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ModelZLoaderem.h"
#include "OdczytPakietu.h"
#include "PakietyTestowe.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"
#include "update/CzytnikAktualizacjiAdapteraOBD.h"
#include "update/CzytnikAktualizacjiRejestratora.h"
#include "update/CzytnikAktualizacjiZorv.h"
#include "update/WpisAktualizacji.h"

// Test entries name only the fields a case changes; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using updatetest::Bytes;
using updatetest::kHasloTestowe;

using updatetest::Czytaj;
using updatetest::Odczyt;

class PusteBloki : public ::testing::Test {
protected:
    // The package was read and kept with its one image, without a word; or it was refused, told
    // as past its bounds, and its image is not listed.
    void Sprawdz(const Odczyt& odczyt, size_t zgloszone, bool zostaje) {
        EXPECT_EQ(odczyt.czytany, zostaje);
        EXPECT_EQ(odczyt.obrazow, zostaje ? 1 : 0);
        EXPECT_EQ(dialog.Shown().size(), zgloszone + (zostaje ? 0 : 1));
        if (!zostaje && dialog.Shown().size() == zgloszone + 1) {
            EXPECT_EQ(dialog.Shown().back().text, "Too many or too large images in the update package");
        }
    }

    testsupport::ScopedLang lang{{"1031_1", "Cannot read the update package"},
                                 {"1031_L", "Too many or too large images in the update package"}};
    testsupport::ScopedRecordingDialog dialog;
    testsupport::TempDir dir;
    updatetest::ModelZLoaderem loader;
};

// Entries sharing the file's bytes are each read through the shared stream: the package is
// bad, the image before them with it, in each reader. Streams of their own are read.
TEST_F(PusteBloki, EntriesSharingTheFilesBytesMakeThePackageBad) {
    struct Rodzaj {
        const char* przypadek;
        Bytes obraz;
        std::function<Odczyt(const std::string&, TAVirtualZorv*)> czytaj;
    };
    const Rodzaj rodzaje[] = {
        {"controller images", updatetest::Sterownik({}), Czytaj<TCzytnikAktualizacjiZorv>},
        {"OBD-adapter images", updatetest::AdapterOBD({}), Czytaj<TCzytnikAktualizacjiAdapteraOBD>},
        {"recorder images", updatetest::Rejestrator({}), Czytaj<TCzytnikAktualizacjiRejestratora>},
    };
    struct Case {
        const char* name;
        bool wspolny;
        bool zostaje;
    };
    const Case cases[] = {
        {"16 records sharing one stream of empty blocks", true, false},
        {"16 entries with streams of their own", false, true},
    };
    for (const Case& c : cases) {
        for (const Rodzaj& rodzaj : rodzaje) {
            SCOPED_TRACE(std::string(c.name) + ", " + rodzaj.przypadek);
            const std::string pakiet = dir.File("puste.fpg");
            std::filesystem::remove(pakiet);
            updatetest::ZapiszPakiet(pakiet, {{"obraz.bin", rodzaj.obraz}});
            updatetest::DopiszPusteBloki(pakiet, 64 << 10, 16, c.wspolny);
            const size_t zgloszone = dialog.Shown().size();
            Sprawdz(rodzaj.czytaj(pakiet, &loader.model), zgloszone, c.zostaje);
        }
    }
}

// What an entry's compressed data take counts toward the package's bound as what it inflates
// to does: after an image and 63 entries of the largest size, less than one more such entry is
// left of the bound, and a stream of empty blocks longer than that makes the package bad.
TEST_F(PusteBloki, AnEntrysCompressedDataCountTowardWhatAPackageMayTake) {
    ASSERT_EQ(kNajwiecejWypakowanegoZPakietu / kNajdluzszyWpis, 64u);
    const std::string poczatek = dir.File("poczatek.fpg");
    updatetest::ZapiszPakietPowtorzen(poczatek, Bytes(kNajdluzszyWpis, 0), 63,
                                      {{"obraz.bin", updatetest::Sterownik({})}});
    struct Case {
        const char* name;
        std::size_t bajtowStrumienia;
        bool zostaje;
    };
    const Case cases[] = {
        {"a stream within what is left of the bound", kNajdluzszyWpis / 2, true},
        {"a stream longer than what is left of the bound", 2 * kNajdluzszyWpis, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pakiet = dir.File("puste.fpg");
        std::filesystem::copy_file(poczatek, pakiet, std::filesystem::copy_options::overwrite_existing);
        updatetest::DopiszPusteBloki(pakiet, c.bajtowStrumienia, 1, false);
        const size_t zgloszone = dialog.Shown().size();
        Sprawdz(Czytaj<TCzytnikAktualizacjiZorv>(pakiet, &loader.model), zgloszone, c.zostaje);
    }
}

}  // namespace
