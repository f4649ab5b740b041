// Packages whose entries cannot be read as they claim: an entry of a few bytes that inflates to
// far more than any image, and an entry under an encryption method libzip cannot decode. Both
// are refused as a bad package. In a file of its own, so that the process's peak memory is
// this case's.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <zip.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <algorithm>
#include <string>
#include <vector>

#include "ModelZLoaderem.h"
#include "PakietyTestowe.h"
#include "core/VZPar_template1ByteParam.h"
#include "support/FakeModel.h"
#include "support/RecordingDialog.h"
#include "support/ScopedLang.h"
#include "support/TempDir.h"
#include "update/CzytnikAktualizacjiRejestratora.h"
#include "update/CzytnikAktualizacjiZorv.h"
#include "update/WpisAktualizacji.h"

namespace {

using updatetest::kHasloTestowe;
using updatetest::ModelZLoaderem;

// So many zeros, handed to libzip piece by piece, so that the test itself never holds them.
struct Zera {
    zip_uint64_t ile;
    zip_uint64_t podane = 0;
};

zip_int64_t PodajZera(void* dane, void* bufor, zip_uint64_t rozmiar, zip_source_cmd_t polecenie) {
    auto* z = static_cast<Zera*>(dane);
    switch (polecenie) {
    case ZIP_SOURCE_OPEN:
        z->podane = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const zip_uint64_t n = std::min(rozmiar, z->ile - z->podane);
        std::memset(bufor, 0, n);
        z->podane += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(bufor);
        zip_stat_init(st);
        st->size = z->ile;
        // The time goes into the password check of the encrypted entry; without one the
        // writer and its header disagree.
        st->mtime = 1600000000;
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: {
        auto* kody = static_cast<int*>(bufor);
        kody[0] = ZIP_ER_OK;
        kody[1] = 0;
        return 2 * sizeof(int);
    }
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return 0;
    }
}

// One entry of that many zeros, deflated and encrypted under the test password: a package of
// a few hundred kilobytes.
void PakietZer(const std::string& sciezka, zip_uint64_t ile) {
    int blad = 0;
    zip_t* archiwum = zip_open(sciezka.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
    ASSERT_NE(archiwum, nullptr);
    Zera zera{ile};
    zip_source_t* zrodlo = zip_source_function(archiwum, PodajZera, &zera);
    ASSERT_NE(zrodlo, nullptr);
    const zip_int64_t wpis = zip_file_add(archiwum, "zera.bin", zrodlo, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(wpis, 0);
    const auto indeks = static_cast<zip_uint64_t>(wpis);
    ASSERT_EQ(zip_set_file_compression(archiwum, indeks, ZIP_CM_DEFLATE, 9), 0);
    ASSERT_EQ(zip_file_set_encryption(archiwum, indeks, ZIP_EM_TRAD_PKWARE, kHasloTestowe.c_str()), 0);
    ASSERT_EQ(zip_close(archiwum), 0);
}

long SzczytPamieciKB() {
    rusage uzycie{};
    getrusage(RUSAGE_SELF, &uzycie);
    return uzycie.ru_maxrss;
}

std::vector<unsigned char> Bajty(const std::string& sciezka) {
    std::ifstream in(sciezka, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Zapisz(const std::string& sciezka, const std::vector<unsigned char>& bajty) {
    std::ofstream out(sciezka, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bajty.data()), static_cast<std::streamsize>(bajty.size()));
}

// Marks every entry's encryption as "strong" in its local and central headers: a method libzip
// knows of but cannot decode.
void SzyfrowanieNieznane(const std::string& sciezka) {
    std::vector<unsigned char> b = Bajty(sciezka);
    constexpr unsigned char kSilne = 0x40;  // general purpose flag bit 6
    for (std::size_t i = 0; i + 10 < b.size(); ++i) {
        if (b[i] != 'P' || b[i + 1] != 'K') continue;
        if (b[i + 2] == 3 && b[i + 3] == 4) b[i + 6] |= kSilne;   // local header: flags at 6
        if (b[i + 2] == 1 && b[i + 3] == 2) b[i + 8] |= kSilne;   // central header: flags at 8
    }
    Zapisz(sciezka, b);
}

class WpisyBezGranicy : public ::testing::Test {
protected:
    testsupport::ScopedLang lang{{"1031_1", "Cannot read the update package"},
                                 {"1031_L", "Too many or too large images in the update package"}};
    testsupport::ScopedRecordingDialog dialog;
    testsupport::TempDir dir;
};

// 128 MB of zeros in a package of well under a megabyte: the reader stops just past the largest
// entry a package may hold and tells the user the package is bad; its memory stays near that.
TEST_F(WpisyBezGranicy, AnEntryThatInflatesPastTheLargestImageIsRefusedWithoutTakingItsSize) {
    constexpr zip_uint64_t kZera = 128u << 20;
    const std::string pakiet = dir.File("bomba.fpg");
    PakietZer(pakiet, kZera);
    ASSERT_LT(Bajty(pakiet).size(), 1u << 20);

    const long przed = SzczytPamieciKB();
    TCzytnikAktualizacjiZorv czytnik(kHasloTestowe);
    ASSERT_TRUE(czytnik.OtworzArchiwum(pakiet));
    ModelZLoaderem loader;
    EXPECT_FALSE(czytnik.CzytajWpis(&loader.model));
    const long przyrostKB = SzczytPamieciKB() - przed;
    // The entry limit is about 1 MB; the zeros are 128 MB and a copy of them as much again.
    EXPECT_LT(przyrostKB, 24 * 1024) << "peak grew by " << przyrostKB << " KB";

    ASSERT_EQ(dialog.Shown().size(), 1u);
    EXPECT_EQ(dialog.Shown()[0].text, "Cannot read the update package");
    EXPECT_EQ(dialog.Shown()[0].flags & 0xF, platform::MB_OK);
    EXPECT_EQ(czytnik.PobierzIloscAktualizacji(), 0);

    // The recorder's reader, whose entries run to their end, stops at what a package may keep:
    // past the package's bound. A scan drops the package without a word.
    const long przedRejestratorem = SzczytPamieciKB();
    TCzytnikAktualizacjiRejestratora rejestrator(kHasloTestowe);
    ASSERT_TRUE(rejestrator.OtworzArchiwum(pakiet));
    EXPECT_FALSE(rejestrator.CzytajWpis(nullptr));
    ASSERT_EQ(dialog.Shown().size(), 2u);
    EXPECT_EQ(dialog.Shown()[1].text, "Too many or too large images in the update package");
    rejestrator.PrzeszukajWszystko(nullptr);
    EXPECT_TRUE(rejestrator.PobierzArchiwa().empty());
    EXPECT_EQ(dialog.Shown().size(), 2u);
    EXPECT_LT(SzczytPamieciKB() - przedRejestratorem, static_cast<long>(2 * kNajwiecejZPakietu / 1024) + 24 * 1024);
}

// Up to the limit an entry is read whole; one byte more and the package is bad. A recorder
// entry has no limit of its own: its data run to the entry's end, within the package's bounds.
TEST_F(WpisyBezGranicy, AnEntryOfExactlyTheLimitIsReadAndOneByteMoreIsNot) {
    struct Wiersz {
        const char* przypadek;
        zip_uint64_t rozmiar;
        bool rejestrator;
        bool czytany;
    };
    ModelZLoaderem loader;
    for (const Wiersz& w : {Wiersz{"the largest entry", kNajdluzszyWpis, false, true},
                            Wiersz{"one byte past it", kNajdluzszyWpis + 1u, false, false},
                            Wiersz{"a recorder's reader, one byte past it", kNajdluzszyWpis + 1u, true, true}}) {
        SCOPED_TRACE(w.przypadek);
        const std::string pakiet = dir.File(std::string(w.przypadek) + ".fpg");
        PakietZer(pakiet, w.rozmiar);
        std::unique_ptr<TCzytnikAktualizacjiZDysku> czytnik;
        if (w.rejestrator)
            czytnik = std::make_unique<TCzytnikAktualizacjiRejestratora>(kHasloTestowe);
        else
            czytnik = std::make_unique<TCzytnikAktualizacjiZorv>(kHasloTestowe);
        ASSERT_TRUE(czytnik->OtworzArchiwum(pakiet));
        // Zeros carry no tag: read whole, the entry is skipped and the package stays good.
        EXPECT_EQ(czytnik->CzytajWpis(&loader.model), w.czytany);
    }
}

// A recorder entry's data run to its end: one longer than the largest controller image is
// listed whole.
TEST_F(WpisyBezGranicy, ARecorderEntryLongerThanAnyControllerImageIsListedWhole) {
    const updatetest::Bytes wpis = updatetest::Rejestrator({.data = {}, .reszta = updatetest::Bytes(1500000, 0x5A)});
    const std::string pakiet = dir.File("rejestrator.fpg");
    updatetest::ZapiszPakiet(pakiet, {{"r.bin", wpis}});
    TCzytnikAktualizacjiRejestratora czytnik(kHasloTestowe);
    ASSERT_TRUE(czytnik.OtworzArchiwum(pakiet));
    EXPECT_TRUE(czytnik.CzytajWpis(nullptr));
    ASSERT_EQ(czytnik.PobierzIloscAktualizacji(), 1);
    EXPECT_EQ(czytnik.PobierzDane(0)->GetSize(), static_cast<int64_t>(wpis.size()));
    EXPECT_TRUE(dialog.Shown().empty());
}

// An entry under an encryption method libzip cannot decode is a bad package; nothing of the
// attempt stays behind (the leak checker watches every test).
TEST_F(WpisyBezGranicy, AnEntryUnderAnEncryptionLibzipCannotDecodeIsRefused) {
    const std::string pakiet = dir.File("silne.fpg");
    updatetest::ZapiszPakiet(pakiet, {{"c", updatetest::Sterownik({})}});
    SzyfrowanieNieznane(pakiet);
    TCzytnikAktualizacjiZorv czytnik(kHasloTestowe);
    ModelZLoaderem loader;
    for (int proba = 0; proba < 3; ++proba) {
        ASSERT_TRUE(czytnik.OtworzArchiwum(pakiet));
        EXPECT_FALSE(czytnik.CzytajWpis(&loader.model));
    }
    EXPECT_EQ(dialog.Shown().size(), 3u);
}

}  // namespace
