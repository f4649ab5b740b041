// Opening a long recording in the oscilloscope: synthesizes a version-14 oscilloscope file and
// a recorder file of the given length at 20 samples a second (one hour by default), reads the
// oscilloscope file with the reader alone, then opens each file in the hub behind the frame
// (channels filled, first window drawn offscreen) and searches every sample once; prints the
// times, and the peak memory (resident set high-water mark over what was resident before)
// against the file size. A generation-11 recorder file of random frames is searched too, and
// each recorder search once more the old way, every record through the model, for comparison.
// Nothing is asserted.
//     zorv_bench_odtwarzanie [--sekundy N] [--zapisz plik.osc] [--obraz plik.png]
// With --zapisz the oscilloscope file stays under that name (a small one makes a recording
// for looking at the program); --obraz saves the first window as drawn.
#include <malloc.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "generations/v2/PakietyV2.h"
#include "link/RamkaV2.h"
#include "link/VZTransmissionCombinedPacket_v2.h"
#include "recognition/InicjalizatorWersji.h"
#include "scope/CzytnikPlikuOscyloskopu.h"
#include "scope/CzytnikPlikuRejestratora.h"
#include "scope/StrukturaPlikuRejestratora.h"
#include "scope/WarunekSzukania.h"
#include "generations/v2/Zorv_v2.h"
#include "scope/StrukturaPlikuOscyloskopu.h"
#include "scope/qt/FrameOscyloskop.h"
#include "simulator/SimulatedControllerV2.h"

namespace {

constexpr int kProbekNaSekunde = 20;

// A plausible drive: idle, revving, running on gas after a minute, OBD data valid.
double Wartosc(int parametr, int i) {
    const double t = i / static_cast<double>(kProbekNaSekunde);
    const double obroty = 900 + 1800 * (0.5 + 0.5 * std::sin(t / 9.0)) + 300 * std::sin(t * 1.3);
    switch (parametr) {
    case 1030: return std::round(obroty);
    case 1310: return t > 10 ? 1 : 0;
    case 225: return t > 5 ? 1 : 0;
    case 811: case 1340: case 651: return 0;
    case 686: return 1;
    case 1050: return 1.0 + 0.2 * std::sin(t / 5.0);
    case 1051: return 0.3 + 0.5 * (obroty - 900) / 1800;
    case 1040: case 1041: return 0.1 + 0.8 * (0.5 + 0.5 * std::sin(t * 2.1 + parametr));
    case 1080: return 13.8 + 0.3 * std::sin(t / 20.0);
    case 1110: case 1111: return std::min(70.0, 20 + t / 10);
    case 719: return 20 + 60 * (obroty - 900) / 1800;
    case 680: case 1232: return 1;
    default: break;
    }
    if (parametr >= 1001 && parametr <= 1028) return std::round(30 + 25 * (obroty / 2700) + (parametr % 10)) / 10;
    return std::round(100 * (0.5 + 0.5 * std::sin(t / 3.0 + parametr))) / 10;
}

std::string ZapiszOscyloskop(const std::string& nazwa, int probki) {
    TStrukturaPlikuOscyloskopu_ZorvOscV2_v14 s;
    for (auto* mapa : {&s.MapaBenzynyX, &s.MapaBenzynyY, &s.MapaGazuX, &s.MapaGazuY}) mapa->assign(256, 0.0);
    s.RozpocznijZapis();
    const std::vector<int> liczby = s.ParametryKanalow(), bajty = s.ParametryKanalowBajtow();
    for (int i = 0; i < probki; ++i) {
        for (int p : liczby) s.Kanal(p)->push_back(Wartosc(p, i));
        for (int p : bajty) s.KanalBajtow(p)->push_back(static_cast<unsigned char>(Wartosc(p, i) > 0.5 ? 1 : 0));
        s.DodajRekord();
    }
    if (!s.ZapiszDoPliku(nazwa)) {
        std::fprintf(stderr, "cannot write %s\n", nazwa.c_str());
        std::exit(1);
    }
    return nazwa;
}

// A recorder file of a generation-2 controller: its live-data frames as the simulator sends them.
std::string ZapiszRejestrator(const std::string& nazwa, int probki) {
    std::ofstream plik(nazwa, std::ios::binary);
    plik << "Plik rejestratora";
    const unsigned char naglowek[] = {1, 0, 1, 2, 3, 4, 5, 6,
                                      // identification: answer header, firmware 2.5, model 6, type 1, board 10
                                      0xF0, 0x04, 0x02, 0x0C, 2, 5, 0, 0, 0, 0, 0, 0, 0, 6, 1, 10};
    plik.write(reinterpret_cast<const char*>(naglowek), sizeof naglowek);
    testsupport::SimulatedControllerV2 sterownik;
    const unsigned char zapytanie[] = {0xF0, 0x01, 0x01, 0xF2};
    for (int i = 0; i < probki; ++i) {
        const int setki = static_cast<int>(Wartosc(1030, i) / 100);
        sterownik.LiveData()[38] = static_cast<unsigned char>(setki);
        sterownik.TakeOutput();
        sterownik.Receive(zapytanie, sizeof zapytanie);
        const auto ramka = sterownik.TakeOutput();
        plik.write(reinterpret_cast<const char*>(ramka.data()), static_cast<std::streamsize>(ramka.size()));
    }
    return nazwa;
}

// A recorder file of a generation-11 controller: frames of the length its model expects, their
// bytes at random (the OBD link and the 3D block's blocks change from frame to frame).
std::string ZapiszRejestratorG11(const std::string& nazwa, int probki) {
    const unsigned char naglowek[] = {1, 0, 1, 2, 3, 4, 5, 6, 0xF0, 0x04, 0x02, 0x0C, 11, 2, 0, 0, 0, 0, 0, 0, 0, 6, 1, 10};
    {
        std::ofstream plik(nazwa, std::ios::binary);
        plik << "Plik rejestratora";
        plik.write(reinterpret_cast<const char*>(naglowek), sizeof naglowek);
    }
    int dane = 0;
    {
        TCzytnikPlikuRejestratora czytnik;
        if (czytnik.OtworzPlik(nazwa) && czytnik.PobierzStrukture())
            dane = czytnik.PobierzStrukture()->PobierzModelOdtwarzania()->Pakiet(PakietV2::Pak_DaneBiezace)->GetAnswerDataLength();
        czytnik.ZamknijPlik();
    }
    std::ofstream plik(nazwa, std::ios::binary | std::ios::app);
    uint32_t los = 2463534242u;
    std::vector<unsigned char> ramka;
    for (int i = 0; i < probki; ++i) {
        const int dlugosc = dane + 5;
        ramka = {0xF0, static_cast<unsigned char>(dlugosc >> 8), static_cast<unsigned char>(dlugosc), 0x01};
        for (int k = 0; k < dane; ++k) {
            los ^= los << 13;
            los ^= los >> 17;
            los ^= los << 5;
            ramka.push_back(static_cast<unsigned char>(los));
        }
        ramka.push_back(SumaKontrolnaV2(ramka));
        plik.write(reinterpret_cast<const char*>(ramka.data()), static_cast<std::streamsize>(ramka.size()));
    }
    return nazwa;
}

long KilobajtyZStatusu(const char* pole) {
    std::ifstream status("/proc/self/status");
    std::string linia;
    while (std::getline(status, linia))
        if (linia.rfind(pole, 0) == 0) return std::atol(linia.c_str() + std::strlen(pole));
    return -1;
}

// The peak resident size counts from here on; memory freed earlier goes back to the system
// first, so that it is not counted as there before.
void ZerujSzczyt() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

void Zmierz(const char* rodzaj, const std::string& nazwa, const char* obraz, EKanal kanal = EKanal::K7,
            double prog = 2500) {
    TFrameOscyloskop ramka;
    ramka.resize(1000, 500);
    TInicjalizatorWersji inicjalizator;
    ramka.SetVirtualZorv(inicjalizator.UtworzModelDomyslny());
    ZerujSzczyt();
    const long przed = KilobajtyZStatusu("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    const bool otwarty = ramka.Gui().OtworzPlik(nazwa);
    const auto otwarcie = std::chrono::steady_clock::now();
    const QImage okno = ramka.ChartOscyloskop->Render();
    const auto koniec = std::chrono::steady_clock::now();
    const long szczyt = KilobajtyZStatusu("VmHWM:");
    const long po = KilobajtyZStatusu("VmRSS:");
    const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    const double plik = std::filesystem::file_size(nazwa) / 1048576.0;
    std::printf("%-12s file %8.2f MB  samples %6d  open %s %8.1f ms  first window %6.1f ms  "
                "memory before %6.1f MB  peak +%6.1f MB (%.2f x file)  after +%6.1f MB\n",
                rodzaj, plik, ramka.Gui().PobierzLiczbeProbek(), otwarty ? "ok" : "FAILED", ms(start, otwarcie),
                ms(otwarcie, koniec), przed / 1024.0, (szczyt - przed) / 1024.0, (szczyt - przed) / 1024.0 / plik,
                (po - przed) / 1024.0);
    if (obraz) okno.save(QString::fromLocal8Bit(obraz));

    // One search over the whole recording: engine speed above 2500 (offered whatever the
    // recorded generation, so that the recorder file's search reads a channel too).
    auto warunek = std::make_shared<TWarunekSzukania>();
    warunek->WypelnijListy(TObslugaKanalow{true, true, true}, ramka.Gui().Kanaly());
    const auto& indeksy = warunek->IndeksyKanalow();
    for (size_t i = 0; i < indeksy.size(); ++i)
        if (ramka.Gui().Kanaly()[static_cast<size_t>(indeksy[i])] == &ramka.Gui().Opiekun(kanal))
            warunek->WybierzKanal(static_cast<int>(i));
    warunek->wartosc = prog;
    const auto szukanie = std::chrono::steady_clock::now();
    const auto przebiegi = ZnajdzPrzebiegi(ramka.Gui(), {warunek}, true);
    std::printf("%-12s search over every sample: %zu runs in %.1f ms\n", rodzaj, przebiegi.size(),
                ms(szukanie, std::chrono::steady_clock::now()));
    if (!ramka.Gui().CzyPlikRejestratora()) return;
    const auto krok = std::chrono::steady_clock::now();
    const int n = ramka.Gui().PobierzLiczbeProbek();
    int pasuje = 0;
    for (int i = 0; i < n; ++i) {
        ramka.Gui().UstawProbke(i);
        pasuje += CzySpelnioneWarunki({warunek}, true) ? 1 : 0;
    }
    std::printf("%-12s the same record by record through the model: %d samples match, %.1f ms\n", rodzaj, pasuje,
                ms(krok, std::chrono::steady_clock::now()));
}

}  // namespace

int main(int argc, char** argv) {
    int sekundy = 3600;
    const char* zapisz = nullptr;
    const char* obraz = nullptr;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--sekundy") == 0) sekundy = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--zapisz") == 0) zapisz = argv[i + 1];
        if (std::strcmp(argv[i], "--obraz") == 0) obraz = argv[i + 1];
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    const int probki = sekundy * kProbekNaSekunde;
    const std::filesystem::path katalog = std::filesystem::temp_directory_path();
    const std::string osc = zapisz ? zapisz : (katalog / "zorv_bench_godzina.osc").string();
    const std::string rej = (katalog / "zorv_bench_godzina_rejestrator.osc").string();

    const auto t0 = std::chrono::steady_clock::now();
    ZapiszOscyloskop(osc, probki);
    ZapiszRejestrator(rej, probki);
    std::printf("%d s at %d samples a second: %d samples, synthesized in %.0f ms\n", sekundy, kProbekNaSekunde,
                probki, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    for (int raz = 1; raz <= 2; ++raz) {
        // The file reader alone, to tell reading from filling the channels (the first time
        // also meets the costs of a first use: messages, time formats).
        ZerujSzczyt();
        const long przed = KilobajtyZStatusu("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        TCzytnikPlikuOscyloskopu czytnik;
        const bool ok = czytnik.OtworzPlik(osc);
        const double czas = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("reading the oscilloscope file alone (%d): %s %.1f ms  peak +%.1f MB\n", raz, ok ? "ok" : "FAILED",
                    czas, (KilobajtyZStatusu("VmHWM:") - przed) / 1024.0);
    }
    Zmierz("oscilloscope", osc, obraz);
    Zmierz("recorder", rej, nullptr);
    // A later generation: the 3D block on every record, the OBD block behind its gate.
    const std::string rej11 = (katalog / "zorv_bench_godzina_rejestrator11.osc").string();
    ZapiszRejestratorG11(rej11, probki);
    Zmierz("recorder g11", rej11, nullptr);
    Zmierz("rec. g11 OBD", rej11, nullptr, EKanal::OBD3, 0);
    std::filesystem::remove(rej11);
    if (!zapisz) std::filesystem::remove(osc);
    std::filesystem::remove(rej);
    return 0;
}
