// How long connecting takes through the application controller, from the first probe byte to
// the first decoded live frame, against those bytes' time on the wire. The simulated controller
// sits behind a pseudo-terminal on a thread of its own, answers each of the three probes with
// its memory image and paces every answer as a UART at 9600 baud would (10 bits a byte); the
// program's side is the application controller with its own timers, the real RS232 port and the
// real clock.
//
// Time on the wire: the first probe, then every byte the controller sent up to the end of the
// first live frame (its three memory images and the live answer). The controller's sending is
// the bottleneck: the live request overlaps what it is still sending. The figure is wire /
// measured; 1 means the connection waited for nothing but the line.
// A later generation's controller (the second argument) also has its read-out after connecting
// (for generation 11 its settings image and commands 128 and 130) before the first live frame.
// After the first live frame the run goes on for kPaceMs and counts the live frames decoded in
// that time: the live reads' pace, which the refresh timer sets at ten a second.
//   zorv_bench_polaczenie [runs] [generation] [trace]    3 runs of generation 2 unless told
// With "trace" every write, every read and every tick of the application is listed with its time
// since the first probe byte, so that the gaps between an answer and the next request show.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/AVirtualZorv.h"
#include "generations/v2/KontrolerZorv_v2.h"
#include "generations/v2/Zorv_v2.h"
#include "link/CommPort_FTDI.h"
#include "link/CommPort_RS232.h"
#include "platform/Clock.h"
#include "shell/KontrolerAplikacji.h"
#include "shell/KontrolerAplikacjiMarki.h"
#include "simulator/PtyController.h"
#include "simulator/PtyPumpThread.h"
#include "simulator/SimulatedControllerV2.h"
#include "simulator/SimulatorTimeouts.h"

namespace {

using Clock = std::chrono::steady_clock;
using Sim = testsupport::SimulatedControllerV2;

constexpr int kBaud = 9600;
constexpr double kBitsPerByte = 10;  // start, 8 data, stop
constexpr size_t kProbeBytes = 8;
constexpr double kLimitMs = 10000;
constexpr double kLimitMsLater = 60000;
constexpr double kPaceMs = 3000;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// One line of the trace: what happened, when, and how many bytes (with the first four).
struct Event {
    Clock::time_point at;
    char kind;  // 'W' written, 'R' read, 'T' application tick, 'L' new live data
    int count;
    unsigned char head[4];
};
std::vector<Event>* gTrace = nullptr;

void Note(char kind, const unsigned char* data, int count) {
    if (!gTrace) return;
    Event e{Clock::now(), kind, count, {}};
    for (int i = 0; i < std::min(count, 4); ++i) e.head[i] = data[i];
    gTrace->push_back(e);
}

class ControllerOnPty {
public:
    explicit ControllerOnPty(unsigned char generation) : pty_(Prepare(sim_, generation)) {}
    const std::string& Path() const { return pty_.SlavePath(); }

private:
    static Sim& Prepare(Sim& sim, unsigned char generation) {
        sim.SetBaudRate(kBaud);
        // Minor 3, as the tests run them; 10.2 and later would read as the loader.
        if (generation != 2) sim.SetFirmwareVersion(generation, generation == 10 ? 1 : 3);
        return sim;
    }
    Sim sim_;
    testsupport::PtyController pty_;
    testsupport::PtyPumpThread pump_{pty_, static_cast<int>(timeouts::SimulatorPumpWaitMs)};
};

// The RS232 port, noting when the first byte left and how many came back up to the end of the
// first live answer. The answers that follow it (the next live read goes out as soon as the
// first is decoded, before the application reports it) are not part of the figure.
class TimedPort : public TCommPort_RS232 {
public:
    int Write(const unsigned char* data, int count) override {
        if (!firstWrite) firstWrite = Clock::now();
        const int n = TCommPort_RS232::Write(data, count);
        Note('W', data, n);
        if (!liveFrom && n == 4 && data[0] == 0xF0 && data[1] == 0x01 && data[2] == 0x01) liveFrom = received;
        return n;
    }
    int Read(unsigned char* buffer, int count) override {
        const int n = TCommPort_RS232::Read(buffer, count);
        if (n > 0) {
            received += static_cast<size_t>(n);
            Note('R', buffer, n);
            // The live answer's length travels in its bytes 1 and 2.
            for (int i = 0; liveFrom && !liveTo && i < n; ++i) {
                liveHead.push_back(buffer[i]);
                if (liveHead.size() == 3) liveTo = *liveFrom + liveHead[1] * 256u + liveHead[2];
            }
        }
        return n;
    }
    size_t WireBytes() const { return liveTo ? std::min(received, *liveTo) : received; }

    std::optional<Clock::time_point> firstWrite;
    size_t received = 0;

private:
    std::optional<size_t> liveFrom;
    std::optional<size_t> liveTo;
    std::vector<unsigned char> liveHead;
};

// No USB devices: the port search and the port menu are not part of this figure.
class NoFtdi : public TCommPort_FTDI {
public:
    void GetDeviceList(std::vector<std::string>& s, std::vector<std::string>& d, std::vector<std::string>& n) override {
        s.clear();
        d.clear();
        n.clear();
    }
};

// The forms: none; the new live data are what the figure waits for.
class Brand : public TKontrolerAplikacjiMarki {
public:
    std::string Translate(const std::string& key) override { return key; }
    std::string GetNazwaKataloguUstawien() override { return "/bench/"; }
    void Initialize() override {}
    void PokazOknoGlowne() override {}
    void StopAplikacji() override {}
    void PokazAktualizacjeSterownika(std::shared_ptr<TAVirtualZorv>) override {}
    void PrzypomnijOPrzegladzie() override {}
    void NoweDaneSterownika() override {
        ++liveFrames;
        if (!firstLive) firstLive = Clock::now();
        Note('L', nullptr, 0);
    }
    void SetVirtualZorv(std::shared_ptr<TAVirtualZorv>) override {}
    void Process() override { Note('T', nullptr, 0); }
    std::string GetDomyslnyPlikJezyka() override { return {}; }
    std::string GetKatalogUstawien() override { return "/tmp"; }
    unsigned char GetCharsetJezyka() override { return 1; }
    void SetLanguageFileName(const std::string&) override {}
    void ZapiszUstawienia() override {}
    void WczytajUstawienia() override {}
    std::string GetNazwaMarki() override { return "bench"; }
    std::string GetAdresWWW() override { return {}; }
    std::string GetNazwaSterownika() override { return {}; }
    void OdblokujMenu() override {}
    void ZablokujMenu() override {}
    void WczytajUstawieniaZPliku() override {}
    void ZapiszUstawieniaDoPliku() override {}
    void OnUspienie() override {}
    void OnWybudzenie() override {}
    void ZablokujZamkniecie() override {}
    double GetSkalaEkranu() override { return 1; }
    void SetOknoGlowneAktywne(bool) override {}
    void SetGasPetrolSwitchKey(std::uint16_t) override {}
    std::uint16_t GetGasPetrolSwitchKey() override { return 0; }

    std::optional<Clock::time_point> firstLive;
    int liveFrames = 0;
};

// Reads of one answer are folded into one line; a tick in between shows as its own line.
void PrintTrace(Clock::time_point origin) {
    double lastRead = 0;
    for (size_t i = 0; i < gTrace->size(); ++i) {
        const Event& e = (*gTrace)[i];
        const double at = Ms(e.at - origin);
        if (e.kind == 'T' || e.kind == 'L') {
            std::printf("%9.1f  %s\n", at, e.kind == 'T' ? "tick" : "new live data");
            continue;
        }
        int count = e.count;
        size_t j = i;
        while (e.kind == 'R' && j + 1 < gTrace->size() && (*gTrace)[j + 1].kind == 'R') count += (*gTrace)[++j].count;
        const double until = Ms((*gTrace)[j].at - origin);
        if (e.kind == 'R') {
            lastRead = until;
            std::printf("%9.1f  read  %5d bytes %02X %02X %02X %02X  until %9.1f\n", at, count, e.head[0], e.head[1],
                        e.head[2], e.head[3], until);
        } else {
            std::printf("%9.1f  write %5d bytes %02X %02X %02X %02X  %.1f ms after the last byte read\n", at, count,
                        e.head[0], e.head[1], e.head[2], e.head[3], at - lastRead);
        }
        i = j;
    }
}

struct Run {
    double measuredMs;
    double wireMs;
    double livePerSecond;
};

std::optional<Run> Measure(unsigned char generation) {
    ControllerOnPty controller(generation);
    auto port = std::make_shared<TimedPort>();
    port->SetPortName(controller.Path());
    TSkladnikiKontrolera parts;
    parts.portRS232 = port;
    parts.portFTDI = std::make_shared<NoFtdi>();
    TKontrolerAplikacji app(std::move(parts));
    auto brand = std::make_unique<Brand>();
    Brand& b = *brand;
    app.SetKontrolerMarki(std::move(brand));

    app.Polacz();
    app.Process();  // the recognition and its evaluation, in one tick
    const Clock::time_point start = Clock::now();
    // The application's own timers from here: the 20 ms tick and the 100 ms refresh.
    // A later generation's read-out carries several settings images and maps first.
    const double limit = generation == 2 ? kLimitMs : kLimitMsLater;
    while (!b.firstLive && Ms(Clock::now() - start) < limit) platform::Sleep(1);
    const size_t received = port->WireBytes();
    if (!b.firstLive || !port->firstWrite || app.GetStan() != TKontrolerAplikacji::StanPraca) {
        std::printf("no live frame came (state %d)\n", app.GetStan());
        return std::nullopt;
    }
    const double msPerByte = 1000.0 * kBitsPerByte / kBaud;
    const Run run{Ms(*b.firstLive - *port->firstWrite), static_cast<double>(kProbeBytes + received) * msPerByte, 0};
    if (gTrace) PrintTrace(*port->firstWrite);
    const int framesBefore = b.liveFrames;
    const Clock::time_point paceFrom = Clock::now();
    while (Ms(Clock::now() - paceFrom) < kPaceMs) platform::Sleep(1);
    const double paceMs = Ms(Clock::now() - paceFrom);
    return Run{run.measuredMs, run.wireMs, (b.liveFrames - framesBefore) * 1000.0 / paceMs};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int generation = argc > 2 ? std::atoi(argv[2]) : 2;
    if (generation < 2 || generation > 11) {
        std::printf("generation %d: 2 to 11\n", generation);
        return 2;
    }
    std::printf("generation %d at %d baud, 10 bits a byte: first probe byte to the first decoded live frame\n",
                generation, kBaud);
    std::vector<Event> trace;
    if (argc > 3 && std::string(argv[3]) == "trace") {
        trace.reserve(100000);
        gTrace = &trace;
    }
    std::vector<double> ratios;
    std::vector<double> paces;
    for (int i = 0; i < runs; ++i) {
        trace.clear();
        const std::optional<Run> run = Measure(static_cast<unsigned char>(generation));
        if (!run) return 1;
        const double ratio = run->wireMs / run->measuredMs;
        std::printf("run %d: %.1f ms, on the wire %.1f ms, wire/measured %.3f; then %.2f live frames a second\n", i + 1,
                    run->measuredMs, run->wireMs, ratio, run->livePerSecond);
        ratios.push_back(ratio);
        paces.push_back(run->livePerSecond);
    }
    std::sort(ratios.begin(), ratios.end());
    std::sort(paces.begin(), paces.end());
    std::printf("median wire/measured %.3f\n", ratios[ratios.size() / 2]);
    std::printf("median live frames a second %.2f (the refresh timer asks for 10)\n", paces[paces.size() / 2]);
    return 0;
}
