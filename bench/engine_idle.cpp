// How many engine passes an idle open port runs per second, and whether such a pass
// allocates. Two ports: the RS232 port on a pseudo-terminal (one FIONREAD per pass, as on a
// real line) and a port whose device half does nothing (the engine alone).
//   zorv_bench_engine_idle            about one second per port, prints the figures
//   zorv_bench_engine_idle --check    a short run; exits 1 when an idle pass allocated

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "link/CommPort_RS232.h"
#include "link/VirtualZorvCommPort.h"

namespace {
unsigned long long g_allocations = 0;
}

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class IdlePort : public TVirtualZorvCommPort {
public:
    int Read(unsigned char*, int) override { return 0; }
    int BytesAvailable() override { return 0; }
    int Write(const unsigned char*, int count) override { return count; }
    bool IsOpen() override { return open_; }
};

// A pseudo-terminal whose slave the RS232 port opens; nothing ever arrives.
struct Pty {
    int master = -1;
    int slave = -1;
    std::string path;
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        path = ptsname(master);
        slave = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t{};
        if (slave >= 0 && tcgetattr(slave, &t) == 0) {
            cfmakeraw(&t);
            tcsetattr(slave, TCSANOW, &t);
        }
    }
    ~Pty() {
        if (slave >= 0) close(slave);
        if (master >= 0) close(master);
    }
};

struct Figures {
    double passesPerSecond;
    unsigned long long allocations;
    unsigned long long passes;
};

Figures Measure(TVirtualZorvCommPort& port, bool check) {
    // Idle sockets, as a model keeps them between exchanges.
    std::vector<std::unique_ptr<TVirtualZorvCommPortSocket>> sockets;
    for (int i = 0; i < 4; ++i) sockets.push_back(port.CreateSocket());
    for (int i = 0; i < 1000; ++i) port.OnTimer(nullptr);  // warm up

    using Clock = std::chrono::steady_clock;
    const auto budget = check ? std::chrono::milliseconds(50) : std::chrono::milliseconds(1000);
    const unsigned long long before = g_allocations;
    unsigned long long passes = 0;
    const auto start = Clock::now();
    auto now = start;
    while (now - start < budget) {
        for (int i = 0; i < 1000; ++i) port.OnTimer(nullptr);
        passes += 1000;
        now = Clock::now();
    }
    const double seconds = std::chrono::duration<double>(now - start).count();
    return {passes / seconds, g_allocations - before, passes};
}

void Print(const char* name, const Figures& f) {
    std::printf("%-28s %12.0f passes/s  %llu allocations in %llu passes\n", name, f.passesPerSecond, f.allocations,
                f.passes);
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
    bool allocated = false;

    {
        IdlePort port;
        port.SetBaudRate(9600);
        port.Open();
        const Figures f = Measure(port, check);
        Print("engine alone (in memory)", f);
        allocated |= f.allocations != 0;
    }

    Pty pty;
    if (pty.slave < 0) {
        std::printf("no pseudo-terminal: RS232 figure left out\n");
    } else {
        TCommPort_RS232 port;
        port.SetPortName(pty.path);
        port.SetBaudRate(9600);
        if (!port.Open()) {
            std::printf("cannot open %s: RS232 figure left out\n", pty.path.c_str());
        } else {
            const Figures f = Measure(port, check);
            Print("RS232 on a pseudo-terminal", f);
            allocated |= f.allocations != 0;
        }
    }

    if (allocated) std::printf("an idle pass allocated\n");
    return allocated ? 1 : 0;
}
