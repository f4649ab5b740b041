// zorvsim: a simulated generation-2 controller on a pseudo-terminal, for trying the program
// without a car. Prints the device to open and serves until interrupted.

#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "platform/Timeouts.h"
#include "support/PtyController.h"
#include "support/SimulatedControllerV2.h"

namespace {

volatile sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

void Usage(FILE* out) {
    std::fprintf(out,
                 "usage: zorvsim [--silent] [--late MS] [--baud N]\n"
                 "  --silent   never answer\n"
                 "  --late MS  release each answer MS milliseconds after its request\n"
                 "  --baud N   send answers no faster than a serial line at N baud\n");
}

bool ParseNumber(const char* text, unsigned& out) {
    if (!text || !*text || *text == '-') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long value = std::strtoul(text, &end, 10);
    if (errno != 0 || *end != '\0' || value > 100000000UL) return false;
    out = static_cast<unsigned>(value);
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    bool silent = false;
    unsigned lateMs = 0, baud = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--silent") {
            silent = true;
        } else if (arg == "--late" && i + 1 < argc && ParseNumber(argv[i + 1], lateMs)) {
            ++i;
        } else if (arg == "--baud" && i + 1 < argc && ParseNumber(argv[i + 1], baud) && baud > 0) {
            ++i;
        } else if (arg == "--help" || arg == "-h") {
            Usage(stdout);
            return 0;
        } else {
            std::fprintf(stderr, "zorvsim: bad argument \"%s\"\n", arg.c_str());
            Usage(stderr);
            return 2;
        }
    }

    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);  // no SA_RESTART: the wait returns at once
    sigaction(SIGTERM, &action, nullptr);

    try {
        testsupport::SimulatedControllerV2 controller;
        controller.SetSilent(silent);
        controller.SetAnswerDelay(lateMs);
        controller.SetBaudRate(baud);
        testsupport::PtyController pty(controller);
        std::printf("%s\n", pty.SlavePath().c_str());
        std::fflush(stdout);
        std::fprintf(stderr, "zorvsim: generation-2 controller on %s; Ctrl-C stops it\n", pty.SlavePath().c_str());
        while (!stopRequested) {
            const unsigned waitMs = controller.IsSending() ? timeouts::SimulatorPumpWaitMs : timeouts::SimulatorIdleWaitMs;
            pty.Wait(static_cast<int>(waitMs));
            pty.Pump();
        }
        const auto& counters = controller.GetCounters();
        std::fprintf(stderr, "zorvsim: stopped; %u requests answered, %u with a bad checksum, %u unknown\n",
                     counters.answered, counters.badChecksum, counters.unknown);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvsim: %s\n", e.what());
        return 1;
    }
    return 0;
}
