// zorvsim: a simulated controller of generation 2, or 4 to 7 (or its loader, or another
// device the program may find on the line) on a pseudo-terminal, for trying the program without
// a car. Prints the device to open and serves until interrupted.

#include <signal.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "zorvsim/Options.h"
#include "simulator/SimulatorTimeouts.h"
#include "simulator/PtyController.h"
#include "simulator/SimulatedControllerV2.h"

namespace {

// Written by the signal handler and read by the serve loop, hence volatile sig_atomic_t. Setting
// it is all the handler does.
volatile sig_atomic_t stopRequested = 0;

void OnStopSignal(int) { stopRequested = 1; }

}  // namespace

int main(int argc, char* argv[]) {
    zorvsim::Options options;
    // argv + 1 skips the program name. Bad arguments exit with 2 and print the usage on stderr;
    // --help prints it on stdout and exits with 0.
    const std::string error = zorvsim::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!error.empty()) {
        std::fprintf(stderr, "zorvsim: %s\n%s", error.c_str(), zorvsim::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(zorvsim::Usage(), stdout);
        return 0;
    }

    // The zeroed struct leaves sa_flags at 0.
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);  // no SA_RESTART: the wait returns at once
    sigaction(SIGTERM, &action, nullptr);

    // Exceptions from building the device, from ApplyOptions' at() calls or from the
    // pseudo-terminal end up in the catch, which exits with 1.
    try {
        testsupport::SimulatedControllerV2 device;
        zorvsim::ApplyOptions(options, device);
        testsupport::PtyController pty(device);
        // The slave path goes alone on stdout and is flushed at once, so a script can read it
        // while the simulator keeps running. Every status line goes to stderr.
        std::printf("%s\n", pty.SlavePath().c_str());
        std::fflush(stdout);
        std::fprintf(stderr, "zorvsim: %s on %s; Ctrl-C stops it\n", zorvsim::Describe(device).c_str(), pty.SlavePath().c_str());
        // The role is kept so a handover made during Pump, such as the controller passing to its
        // loader after an identification request, is reported once.
        auto role = device.GetRole();
        while (!stopRequested) {
            // While an answer is going out each turn waits 1 ms, so the answer leaves on time.
            // Idle turns wait up to 200 ms, which also bounds how late a stop is noticed.
            const unsigned waitMs = device.IsSending() ? timeouts::SimulatorPumpWaitMs : timeouts::SimulatorIdleWaitMs;
            pty.Wait(static_cast<int>(waitMs));
            pty.Pump();
            if (device.GetRole() != role) {
                role = device.GetRole();
                std::fprintf(stderr, "zorvsim: now the %s\n", zorvsim::Describe(device).c_str());
            }
        }
        const auto& counters = device.GetCounters();
        std::fprintf(stderr, "zorvsim: stopped; %u requests answered, %u with a bad checksum, %u unknown\n",
                     counters.answered, counters.badChecksum, counters.unknown);
        // The firmware and OBD adapter lines are printed only when at least one segment arrived.
        if (counters.segmentsAccepted + counters.segmentsRefused > 0)
            std::fprintf(stderr, "zorvsim: %u firmware segments taken, %u refused; %zu image bytes kept\n",
                         counters.segmentsAccepted, counters.segmentsRefused, device.ReceivedFirmware().size());
        const auto& adapter = device.ObdAdapter();
        if (adapter.SegmentsAcknowledged() + adapter.SegmentsRefused() > 0)
            std::fprintf(stderr, "zorvsim: OBD adapter: %u firmware segments acknowledged, %u refused\n",
                         adapter.SegmentsAcknowledged(), adapter.SegmentsRefused());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zorvsim: %s\n", e.what());
        return 1;
    }
    return 0;
}
