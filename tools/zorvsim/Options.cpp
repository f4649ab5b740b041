/*
 * Turns zorvsim's command-line arguments into an Options value, applies that value to a
 * SimulatedControllerV2, and names the device for the start-up message. ParseOptions checks every
 * argument into a local Options and copies it to the caller only when all are good, so on any
 * error the caller's Options are left as they were. ApplyOptions reads the device's current image
 * bytes 0 and 1 as the defaults for generation and minor. It writes the error lists into whichever
 * layout the device's tables use. The kRoles table serves both directions: the parser maps an
 * option word to a role, and Describe maps a role back to its text.
 */
#include "zorvsim/Options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>

namespace zorvsim {
namespace {

using Role = testsupport::SimulatedControllerV2::Role;

// One row joins the word given after --role, the role it selects, and the text Describe prints for
// that role.
struct RoleName {
    const char* option;
    Role role;
    const char* description;
};
// Each role and each option word appears once, so the parser's last match and Describe's first
// match both land on the single row for it.
const RoleName kRoles[] = {
    {"controller", Role::Controller, "controller"},
    {"loader", Role::Loader, "controller in its loader"},
    {"other", Role::OtherDevice, "other device of the family (address AA)"},
    {"family57600", Role::OtherFamily, "controller of the 57600-baud model line"},
};

// Accepts plain decimal digits only. The first-character test turns away empty text, a leading
// space and a sign, all of which strtoul would otherwise take ("-1" would come back as a huge
// value). The end test turns away trailing text such as "12x". On any failure out keeps its old
// value; "300" with max 255 fails, "255" gives 255.
bool ParseNumber(const std::string& text, unsigned long max, unsigned& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    char* end = nullptr;
    // strtoul sets errno only on a failure, so a value left over from earlier would make a good
    // number look out of range.
    errno = 0;
    const unsigned long value = std::strtoul(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value > max) return false;
    out = static_cast<unsigned>(value);
    return true;
}

}  // namespace

// A single literal ending in a newline, because main prints it either right after an error line or
// on its own.
const char* Usage() {
    return "usage: zorvsim [--role ROLE] [--generation N] [--minor N] [--model N] [--shorter-image] [--silent] "
           "[--silent-after NAME] [--late MS] [--baud N] [--errors] [--engine-stopped]\n"
           "  --role ROLE       controller (default), loader, other (another device of the family)\n"
           "                    or family57600 (a controller that answers only the 57600-baud probe)\n"
           "  --generation N    firmware major version of the controller, 0 to 255 (default 2);\n"
           "                    4 answers as a generation-4 controller (1007-byte settings image,\n"
           "                    81-byte live data, commands 70 to 83, an OBD adapter behind\n"
           "                    command 82 with trouble codes, a freeze frame and firmware\n"
           "                    updates); 5 and 6 as generations 5 and 6 (1008 and 1011 settings\n"
           "                    bytes, commands 85, 88 and 89); 7 as generation 7 (1090 settings\n"
           "                    bytes, an 80-byte live frame that walks both 3D maps a block at\n"
           "                    a time, commands 90 to 110); 8 as generation 8 (1228 settings\n"
           "                    bytes, commands 111 to 124); 9 and 10 as generations 9 and 10\n"
           "                    (generation 8's image, 8 bytes of characteristics, command 125;\n"
           "                    run 10 with --minor 0 or 1, as 10.2 and later read as the\n"
           "                    loader); 11 as generation 11 (no registered-error list in the\n"
           "                    information area, 1235 settings bytes, a 78-byte live frame,\n"
           "                    commands 126 to 131 and 180 to 182); every other number with\n"
           "                    the generation-2 tables\n"
           "  --minor N         firmware minor version, 0 to 255 (default 3)\n"
           "  --model N         controller model, 0 to 255 (default 3), as the program takes it:\n"
           "                    6 and 7 carry, from generation 4, the OBD adapter (its Update\n"
           "                    menu entry and window) and the Auto-adaptation button; 3 and 4\n"
           "                    have the Auto-adaptation button from generation 7, without the\n"
           "                    adapter; 1, 2, 5 and 8 have neither; 8 is the program's model\n"
           "                    code 5, a Polish-speaking controller: the program switches to\n"
           "                    Polish, offers only Polish in its Language menu and keeps it in\n"
           "                    its settings; 0 and 9 to 255 it does not take, and says it has\n"
           "                    no connection\n"
           "  --shorter-image   as generation 11, keep the 1234-byte settings image and say so\n"
           "  --silent          never answer\n"
           "  --silent-after NAME  answer the request of this packet name (as the program names\n"
           "                    it, e.g. Pak_KasujMapeGazu), then never answer again\n"
           "  --late MS         release each answer MS milliseconds after its request\n"
           "  --baud N          send answers no faster than a serial line at N baud\n"
           "  --errors          report current errors and hold registered ones\n"
           "  --engine-stopped  the engine stands still, so the controller update window opens\n";
}

// Options without a value set a flag and move on; the others take the next argument as their
// value. An option given twice keeps its last value.
std::string ParseOptions(const std::vector<std::string>& args, Options& out) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The next argument is read ahead for every option, but only the value-taking ones use it.
        // "--late" as the last argument fails with "needs a value". "--late --silent" takes
        // "--silent" as the number and fails in ParseNumber on its leading '-'.
        const bool hasValue = i + 1 < args.size();
        const std::string value = hasValue ? args[i + 1] : std::string();
        unsigned number = 0;
        if (arg == "--silent") {
            options.silent = true;
            continue;
        }
        if (arg == "--errors") {
            options.errors = true;
            continue;
        }
        if (arg == "--engine-stopped") {
            options.engineStopped = true;
            continue;
        }
        if (arg == "--shorter-image") {
            options.shorterImage = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        // Any word that is not one of the seven value-taking options stops here, so the final else
        // below can only be --baud.
        if (arg != "--role" && arg != "--generation" && arg != "--minor" && arg != "--model" && arg != "--late" &&
            arg != "--baud" && arg != "--silent-after")
            return "bad argument \"" + arg + "\"";
        if (!hasValue) return arg + " needs a value";
        // Skips the consumed value so the loop does not read it as an option.
        ++i;
        if (arg == "--role") {
            const RoleName* found = nullptr;
            for (const RoleName& name : kRoles)
                if (value == name.option) found = &name;
            if (!found) return "unknown role \"" + value + "\"";
            options.role = found->role;
        } else if (arg == "--generation" || arg == "--minor") {
            // Generation and minor share the 0 to 255 range and one message that names the option;
            // the conditional picks the field to set.
            if (!ParseNumber(value, 255, number)) return arg + " takes a number from 0 to 255, not \"" + value + "\"";
            (arg == "--generation" ? options.generation : options.minor) = number;
        } else if (arg == "--model") {
            if (!ParseNumber(value, 255, number)) return "--model takes a number from 0 to 255, not \"" + value + "\"";
            options.model = number;
        } else if (arg == "--silent-after") {
            if (value.empty()) return "--silent-after takes a packet name";
            options.silentAfter = value;
        } else if (arg == "--late") {
            // 0 is accepted and is also the default.
            if (!ParseNumber(value, 100000000UL, number)) return "--late takes milliseconds, not \"" + value + "\"";
            options.lateMs = number;
        } else {
            // 0 is refused here, so lateMs can be 0 but baud is 0 only when --baud is absent.
            if (!ParseNumber(value, 100000000UL, number) || number == 0) return "--baud takes a rate above 0, not \"" + value + "\"";
            options.baud = number;
        }
    }
    // The firmware version is the operating controller's; the loader starts that firmware once
    // it has taken an image. The other roles have none.
    if ((options.generation || options.minor || options.shorterImage) && options.role != Role::Controller &&
        options.role != Role::Loader)
        return "--generation, --minor and --shorter-image apply to the controller and the loader only";
    // The caller's Options change only here, after the role cross-check; an empty string signals
    // success.
    out = options;
    return {};
}

void ApplyOptions(const Options& options, testsupport::SimulatedControllerV2& device) {
    // The reference is taken before SetFirmwareVersion changes the image, so an absent
    // --generation or --minor keeps the image's own bytes 0 and 1.
    const auto& image = device.Image();
    device.SetShorterImage(options.shorterImage);
    device.SetFirmwareVersion(static_cast<unsigned char>(options.generation.value_or(image[0])),
                              static_cast<unsigned char>(options.minor.value_or(image[1])));
    // Without --model, both image copies keep the model already there. at() throws
    // std::out_of_range if the image is shorter, and main reports that and exits with 1.
    if (options.model) {
        // The firmware's copy (information area byte 9) and the loader's (byte 21).
        device.Image().at(9) = static_cast<unsigned char>(*options.model);
        device.Image().at(21) = static_cast<unsigned char>(*options.model);
    }
    device.SetRole(options.role);
    device.SetIdentificationStartsLoader(true);
    device.SetSilent(options.silent);
    device.FallSilentAfter(options.silentAfter);
    device.SetAnswerDelay(options.lateMs);
    device.SetBaudRate(options.baud);
    if (options.engineStopped) device.StopEngine();
    if (options.errors) {
        // Registered: code 2, then code 0 with its injector flags (cleared bits 1 and 4:
        // injectors 2 and 5), then code 4; 255 ends the list. Up to generation 10 an entry
        // with flags is three bytes wide, from generation 11 on two.
        if (device.Tables() == 11) {
            // Generation 11 keeps both lists and a freeze frame outside its image and its live
            // frame: command 130 answers them, and the live frame says they wait.
            using S = testsupport::SimulatedControllerV2;
            // Two-byte entries: 2; 0 with flags 0xED; 4; then 0xFF. 0xED is 11101101 in binary, so
            // bits 1 and 4 are the cleared ones.
            const unsigned char lista[] = {2, 0, 0xED, 4, 0xFF};
            auto& ramka = device.FreezeFrame();
            // Clears bits 0 to 3 whatever they held, so those four read as active errors. The high
            // four bits are kept.
            ramka[0] &= 0xF0;  // inverted bits: a cleared bit is an active error
            ramka[3] = 0xED;   // gas injectors 2 and 5
            // The five list bytes go in starting at kFreezeFrameErrorListPos.
            std::copy(std::begin(lista), std::end(lista), ramka.begin() + S::kFreezeFrameErrorListPos);
            // Frozen with code 2: petrol 3.5 ms and gas 3.9 ms on cylinder 1 at 3000 rpm, gas
            // 1.20 bar, manifold 0.45 bar, reducer 60 and gas 35 degrees, about 13.5 V.
            ramka[S::kFreezeFrameValidPos] = 0x01;
            ramka[S::kFreezeFrameErrorNumberPos] = 2;
            // The units follow from the values above: 35 is 3.5 ms in tenths, 39 is 3.9 ms, 30 is
            // 3000 rpm in hundreds, 120 is 1.20 bar in hundredths, and 45 is 0.45 bar.
            ramka[47] = 35;
            ramka[63] = 39;
            ramka[79] = 30;
            ramka[82] = 120;
            ramka[84] = 45;
            ramka[85] = 60;
            ramka[86] = 35;
            ramka[87] = 207;
            device.SetErrorsPending(true);
        } else {
            // Three-byte entries: 2; 0, 0xED, 0x00; 4; then 0xFF, six bytes copied into the image
            // from offset 299.
            const unsigned char lista[] = {2, 0, 0xED, 0x00, 4, 0xFF};
            // Live-data byte 46 gets the same treatment as freeze-frame byte 0: bits 0 to 3 are
            // cleared to report current errors.
            device.LiveData().at(46) &= 0xF0;
            std::copy(std::begin(lista), std::end(lista), device.Image().begin() + 299);
        }
    }
}

// Only the controller role's text is built from the image, from bytes 0 and 1. Generation 4, minor
// 3 gives "generation-4 controller (firmware 4.3)". "device" is returned only for a role that has
// no row in kRoles.
std::string Describe(const testsupport::SimulatedControllerV2& device) {
    for (const RoleName& name : kRoles) {
        if (name.role != device.GetRole()) continue;
        if (name.role != Role::Controller) return name.description;
        const auto& image = device.Image();
        return "generation-" + std::to_string(image[0]) + " controller (firmware " + std::to_string(image[0]) + "." +
               std::to_string(image[1]) + ")";
    }
    return "device";
}

}  // namespace zorvsim
