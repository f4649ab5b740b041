// Listing an update package of many entries, as the controller update window lists it: the
// package is opened by hand and the reader lists every package again (OtworzArchiwum, then
// PrzeszukajWszystko against an offline generation-2 model). Each package holds small
// controller images of distinct release dates made for the model's hardware, so that every
// one is kept, up to the reader's bound of images from one package; one package holds as
// many entries of another kind, which are read and skipped. For comparison each package of up
// to 4096 entries is read once more with the archive opened for every entry, as the reader did
// before.
// Prints the times; nothing is asserted.
//     zorv_bench_pakiety [entries ...]      (250 1000 2000 2048 2049 by default)
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VirtualZorvScalarParam.h"
#include "generations/v2/Zorv_v2.h"
#include "update/CzytnikAktualizacjiZorv.h"
#include "update/WpisAktualizacji.h"

namespace {

using Bytes = std::vector<unsigned char>;
const std::string kHaslo = "bench-password";
constexpr int kNajwiecejPorownania = 4096;

// A controller entry of a 16-byte image; the i-th gets a release date of its own.
Bytes Wpis(int i, const unsigned char sprzet[3], bool obraz) {
    const std::string znacznik = obraz ? "QOWtryskFirmwareObraz" : "QOInnyObraz";
    Bytes b;
    b.push_back(static_cast<unsigned char>(znacznik.size()));
    for (size_t k = 0; k < 30; ++k) b.push_back(k < znacznik.size() ? static_cast<unsigned char>(znacznik[k]) : 0);
    b.push_back(0);                                       // reserved
    b.push_back(11);                                      // major
    b.push_back(static_cast<unsigned char>(i % 200));     // minor
    b.push_back(static_cast<unsigned char>(1 + i % 28));  // day
    b.push_back(1);                                       // month
    const int rok = 2000 + i / (28 * 24 * 60) % 900;
    b.push_back(static_cast<unsigned char>(rok >> 8));
    b.push_back(static_cast<unsigned char>(rok & 0xFF));
    b.push_back(static_cast<unsigned char>(i / 28 % 24));         // hour
    b.push_back(static_cast<unsigned char>(i / (28 * 24) % 60));  // minute
    b.push_back(0);                                               // second
    b.insert(b.end(), sprzet, sprzet + 3);
    b.push_back(0);  // reserved
    const uint32_t dlugosc = 16;
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<unsigned char>(dlugosc >> (8 * k)));
    for (uint32_t k = 0; k < dlugosc; ++k) b.push_back(static_cast<unsigned char>(i + k));
    return b;
}

bool ZapiszPakiet(const std::string& sciezka, int wpisow, const unsigned char sprzet[3], bool obrazy) {
    int blad = 0;
    zip_t* archiwum = zip_open(sciezka.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
    if (!archiwum) return false;
    std::vector<Bytes> dane;
    dane.reserve(static_cast<size_t>(wpisow));
    for (int i = 0; i < wpisow; ++i) {
        dane.push_back(Wpis(i, sprzet, obrazy));
        zip_source_t* zrodlo = zip_source_buffer(archiwum, dane.back().data(), dane.back().size(), 0);
        char nazwa[32];
        std::snprintf(nazwa, sizeof nazwa, "obraz%05d.bin", i);
        const zip_int64_t indeks = zrodlo ? zip_file_add(archiwum, nazwa, zrodlo, ZIP_FL_ENC_UTF_8) : -1;
        if (indeks < 0 || zip_file_set_encryption(archiwum, static_cast<zip_uint64_t>(indeks), ZIP_EM_TRAD_PKWARE,
                                                  kHaslo.c_str()) != 0) {
            zip_discard(archiwum);
            return false;
        }
    }
    return zip_close(archiwum) == 0;
}

double Ms(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The window's listing of a package picked by hand.
double Wylistuj(const std::string& pakiet, TAVirtualZorv* model, int& obrazow, bool& zostal) {
    const auto start = std::chrono::steady_clock::now();
    TCzytnikAktualizacjiZorv czytnik(kHaslo);
    czytnik.OtworzArchiwum(pakiet);
    czytnik.PrzeszukajWszystko(model);
    obrazow = czytnik.PobierzIloscAktualizacji();
    zostal = !czytnik.PobierzArchiwa().empty();
    return Ms(std::chrono::steady_clock::now() - start);
}

// Every entry extracted through an archive opened for it alone, as the reader did before.
double PoOtwarciuNaWpis(const std::string& pakiet) {
    const auto start = std::chrono::steady_clock::now();
    TSerializacjaDanychZPlikuZip zip;
    zip.SetZipFile(pakiet, kHaslo);
    Bytes bajty;
    for (const std::string& nazwa : zip.GetFileNames()) zip.LoadEntry(nazwa, bajty, kNajdluzszyWpis);
    return Ms(std::chrono::steady_clock::now() - start);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> wpisy;
    for (int i = 1; i < argc; ++i) wpisy.push_back(std::atoi(argv[i]));
    if (wpisy.empty()) wpisy = {250, 1000, 2000, 2048, 2049};

    TZorv_v2 model(nullptr, "");
    model.InitializeOnce(nullptr);
    unsigned char sprzet[3];
    for (int i = 0; i < 3; ++i) {
        TVirtualZorvScalarParam* p = model.Skalar(45 + i);
        p->Decode();
        sprzet[i] = static_cast<unsigned char>(std::lround(p->GetValue()));
    }

    const std::filesystem::path katalog =
        std::filesystem::temp_directory_path() / ("zorv_bench_pakiety_" + std::to_string(::getpid()));
    std::filesystem::create_directories(katalog);
    std::printf("bound: %zu images of one package (each counts at least %zu of %zu bytes)\n", kNajwiecejObrazowZPakietu,
                kUdzialObrazu, kNajwiecejZPakietu);
    std::printf("%8s  %-14s %10s %8s %8s %16s\n", "entries", "kind", "list ms", "listed", "kept", "open-per-entry ms");
    for (const int n : wpisy)
        for (const bool obrazy : {true, false}) {
            const std::string pakiet = (katalog / ("p" + std::to_string(n) + (obrazy ? "o" : "i") + ".fpg")).string();
            if (!ZapiszPakiet(pakiet, n, sprzet, obrazy)) {
                std::fprintf(stderr, "cannot write %s\n", pakiet.c_str());
                return 1;
            }
            int obrazow = 0;
            bool zostal = false;
            const double ms = Wylistuj(pakiet, &model, obrazow, zostal);
            // The old way grows with the square of the entries: past a few thousand it is left out.
            char stary[32] = "-";
            if (n <= kNajwiecejPorownania) std::snprintf(stary, sizeof stary, "%.1f", PoOtwarciuNaWpis(pakiet));
            std::printf("%8d  %-14s %10.1f %8d %8s %16s\n", n, obrazy ? "images" : "other entries", ms, obrazow,
                        zostal ? "yes" : "refused", stary);
            std::fflush(stdout);
        }
    std::filesystem::remove_all(katalog);
    return 0;
}
