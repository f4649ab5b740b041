#pragma once
// The command line of zorvsim: what it reads and how it sets up the simulated device.

#include <optional>
#include <string>
#include <vector>

#include "simulator/SimulatedControllerV2.h"

namespace zorvsim {

struct Options {
    testsupport::SimulatedControllerV2::Role role = testsupport::SimulatedControllerV2::Role::Controller;
    std::optional<unsigned> generation;  // firmware major version; the image's own when not given
    std::optional<unsigned> minor;
    // The controller model in the firmware's and the loader's identification (the program gives
    // 6 and 7 the OBD adapter); the image's own when not given.
    std::optional<unsigned> model;
    bool shorterImage = false;  // a generation-11 controller with the 1234-byte settings image
    bool silent = false;
    // Falls silent once it has answered the request of this packet name ("Pak_KasujMapeGazu"):
    // a link cut between two requests of a sequence.
    std::string silentAfter;
    unsigned lateMs = 0;
    unsigned baud = 0;
    bool help = false;
    // A controller that reports current errors and holds registered ones, to look at the errors page.
    bool errors = false;
    // The engine stands still (the live data say so), as a controller update asks for.
    bool engineStopped = false;
};

// The arguments after the program name. Returns an empty text when they are good, else what
// is wrong with them.
std::string ParseOptions(const std::vector<std::string>& args, Options& out);

// Sets the simulator up as the options say. An operating controller hands over to its loader
// when asked for its identification, which the program does only to start a firmware transfer.
void ApplyOptions(const Options& options, testsupport::SimulatedControllerV2& device);

// The option summary printed by --help and after a bad argument.
const char* Usage();

// What the device is, for the start-up message: "generation-2 controller", "loader", ...
std::string Describe(const testsupport::SimulatedControllerV2& device);

}  // namespace zorvsim
