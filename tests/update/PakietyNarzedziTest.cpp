// Packages as zip tools write them, made once by pakiety-narzedzi/zrob.sh: each is opened and
// each reader lists its images, whatever the tool, method, encryption, end of directory or
// padding; but one whose entries make a second end of directory where the zip library looks
// for the package's own is refused, with its reason.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "ModelZLoaderem.h"
#include "OdczytPakietu.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "update/CzytnikAktualizacjiAdapteraOBD.h"
#include "update/CzytnikAktualizacjiRejestratora.h"
#include "update/CzytnikAktualizacjiZorv.h"

namespace {

using updatetest::Czytaj;
using updatetest::Odczyt;

// The readers' texts, what they show and a model whose loader every image fits.
class PakietyNarzedzi : public ::testing::Test {
protected:
    testsupport::ScopedLang lang{{"1031_1", "Cannot read the update package"},
                                 {"1031_L", "Too many or too large images in the update package"}};
    testsupport::ScopedRecordingDialog dialog;
    updatetest::ModelZLoaderem loader;

    static std::string Pakiet(const char* plik) { return std::string(ZORV_PAKIETY_NARZEDZI) + "/" + plik; }
    static TSerializacjaDanychZPlikuZip::Opening Otwarcie(const std::string& pakiet) {
        TSerializacjaDanychZPlikuZip zip;
        zip.SetZipFile(pakiet, updatetest::kHasloTestowe);
        return zip.KeepOpenForReading(kGranicaKataloguPakietu);
    }
    // What the controller, OBD-adapter and recorder reader each make of it.
    std::array<Odczyt, 3> CzytajKazdym(const std::string& pakiet) {
        return {Czytaj<TCzytnikAktualizacjiZorv>(pakiet, &loader.model),
                Czytaj<TCzytnikAktualizacjiAdapteraOBD>(pakiet, &loader.model),
                Czytaj<TCzytnikAktualizacjiRejestratora>(pakiet, &loader.model)};
    }
};

TEST_F(PakietyNarzedzi, EveryPackageZipToolsMakeIsListed) {
    struct Case {
        const char* plik;
        int obrazow[3];  // listed by the controller, OBD-adapter, recorder reader
    };
    const Case cases[] = {
        {"zip-P.fpg", {1, 1, 1}},           // zip -P
        {"zip-0.fpg", {1, 1, 1}},           // zip -0 -P: stored
        {"zip-9.fpg", {1, 1, 1}},           // zip -9 -P
        {"zip-fz.fpg", {1, 1, 1}},          // zip -fz -P: zip64 records and end of directory
        {"zip-bzip2.fpg", {1, 1, 1}},       // zip -Z bzip2 -P
        {"zip-komentarz.fpg", {1, 1, 1}},   // zip -z -P: an archive comment
        {"zip-potok.fpg", {1, 0, 0}},       // zip -P - - through pipes: a data descriptor
        {"python-deflate.fpg", {1, 1, 1}},  // Python's zipfile, in the clear
        {"python-stored.fpg", {1, 1, 1}},
        {"python-bzip2.fpg", {1, 1, 1}},
        {"python-zip64.fpg", {1, 1, 1}},     // force_zip64
        {"7z-zipcrypto.fpg", {1, 1, 1}},     // 7z -tzip -mem=ZipCrypto -p
        {"7z-mx9.fpg", {1, 1, 1}},           // 7z -tzip -mx9
        {"bsdtar.fpg", {1, 1, 1}},           // bsdtar --format zip
        {"bsdtar-zipcrypt.fpg", {1, 1, 1}},  // bsdtar --options zip:encryption=zipcrypt
        // Zero bytes after the end record: bsdtar -cf - pads to its block of 10,240 bytes.
        {"bsdtar-blok.fpg", {1, 1, 1}},
        {"bsdtar-zipcrypt-blok.fpg", {1, 1, 1}},
        {"zip-P-blok4096.fpg", {1, 1, 1}},  // zip -P, padded to a block of 4,096 bytes
        {"zipalign.fpg", {1, 1, 1}},        // zip -0 -P, then zipalign: an extra area ending in a zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plik);
        const std::string pakiet = Pakiet(c.plik);
        EXPECT_EQ(Otwarcie(pakiet), TSerializacjaDanychZPlikuZip::Opening::Opened);
        const std::array<Odczyt, 3> odczyty = CzytajKazdym(pakiet);
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE("reader " + std::to_string(r));
            EXPECT_TRUE(odczyty[r].czytany);
            EXPECT_EQ(odczyty[r].obrazow, c.obrazow[r]);
        }
    }
    EXPECT_TRUE(dialog.Shown().empty());
}

// What a reader's scan says of a package it gives up: the key of its refusal ("" when kept)
// and the images it lists.
template <class Czytnik>
std::pair<std::string, int> PoSkanie(const std::string& pakiet, TAVirtualZorv* model) {
    Czytnik czytnik(updatetest::kHasloTestowe);
    czytnik.OtworzArchiwum(pakiet);
    czytnik.PrzeszukajWszystko(model);
    const char* klucz = czytnik.KluczOdrzucenia(pakiet);
    return {klucz ? klucz : "", czytnik.PobierzIloscAktualizacji()};
}

// zip stores a .zip entry as it is: in a package in the clear, its end record lies in the
// package's last 64 KB, where the zip library reads the directory of every end record it finds.
TEST_F(PakietyNarzedzi, APackageWhoseEntryHoldsAnEndOfDirectoryIsRefusedWithItsReason) {
    struct Case {
        const char* plik;
        const char* klucz;  // the reason, as its text key
        const char* powod;  // and as each reader tells it
    };
    const Case cases[] = {
        {"zip-zagniezdzony.fpg", "1031_1", "Cannot read the update package"},  // zip, a stored .zip among the entries
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plik);
        const std::string pakiet = Pakiet(c.plik);
        EXPECT_EQ(Otwarcie(pakiet), TSerializacjaDanychZPlikuZip::Opening::Damaged);
        const std::size_t zgloszone = dialog.Shown().size();
        const std::array<Odczyt, 3> odczyty = CzytajKazdym(pakiet);
        const std::pair<std::string, int> skany[] = {PoSkanie<TCzytnikAktualizacjiZorv>(pakiet, &loader.model),
                                                     PoSkanie<TCzytnikAktualizacjiAdapteraOBD>(pakiet, &loader.model),
                                                     PoSkanie<TCzytnikAktualizacjiRejestratora>(pakiet, &loader.model)};
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE("reader " + std::to_string(r));
            EXPECT_FALSE(odczyty[r].czytany);
            EXPECT_EQ(odczyty[r].obrazow, 0);
            EXPECT_EQ(skany[r], std::make_pair(std::string(c.klucz), 0));
        }
        // Each reader told it once (the scans are quiet).
        ASSERT_EQ(dialog.Shown().size(), zgloszone + 3);
        for (std::size_t k = zgloszone; k < dialog.Shown().size(); ++k) EXPECT_EQ(dialog.Shown()[k].text, c.powod);
    }
}

}  // namespace
