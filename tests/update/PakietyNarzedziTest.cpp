// Packages as zip tools write them, made once by pakiety-narzedzi/zrob.sh: each is opened and
// each reader lists its images, whatever the tool, method, encryption or end of directory.

#include <gtest/gtest.h>

#include <string>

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

TEST(PakietyNarzedzi, EveryPackageZipToolsMakeIsListed) {
    testsupport::ScopedLang lang{{"1031_1", "Cannot read the update package"},
                                 {"1031_L", "Too many or too large images in the update package"}};
    testsupport::ScopedRecordingDialog dialog;
    updatetest::ModelZLoaderem loader;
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
        {"python-stored.fpg", {1, 1, 1}},   {"python-bzip2.fpg", {1, 1, 1}},
        {"python-zip64.fpg", {1, 1, 1}},     // force_zip64
        {"7z-zipcrypto.fpg", {1, 1, 1}},     // 7z -tzip -mem=ZipCrypto -p
        {"7z-mx9.fpg", {1, 1, 1}},           // 7z -tzip -mx9
        {"bsdtar.fpg", {1, 1, 1}},           // bsdtar --format zip
        {"bsdtar-zipcrypt.fpg", {1, 1, 1}},  // bsdtar --options zip:encryption=zipcrypt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plik);
        const std::string pakiet = std::string(ZORV_PAKIETY_NARZEDZI) + "/" + c.plik;
        TSerializacjaDanychZPlikuZip zip;
        zip.SetZipFile(pakiet, updatetest::kHasloTestowe);
        EXPECT_EQ(zip.KeepOpenForReading(kGranicaKataloguPakietu), TSerializacjaDanychZPlikuZip::Opening::Opened);
        const Odczyt odczyty[] = {Czytaj<TCzytnikAktualizacjiZorv>(pakiet, &loader.model),
                                  Czytaj<TCzytnikAktualizacjiAdapteraOBD>(pakiet, &loader.model),
                                  Czytaj<TCzytnikAktualizacjiRejestratora>(pakiet, &loader.model)};
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE("reader " + std::to_string(r));
            EXPECT_TRUE(odczyty[r].czytany);
            EXPECT_EQ(odczyty[r].obrazow, c.obrazow[r]);
        }
    }
    EXPECT_TRUE(dialog.Shown().empty());
}

}  // namespace
