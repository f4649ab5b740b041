/*
 * Runs CzytajOpcjeWiersza over a table of argument lists. It covers the help and version flags,
 * --port given as a separate word or with =, and repeated ports kept in their order. Each refused
 * input must leave a non-empty blad and no ports. It also checks that the help text names the
 * --port DEVICE form.
 */
#include "shell/OpcjeWiersza.h"

#include <gtest/gtest.h>

namespace {

TEST(OpcjeWierszaTest, TheCommandLineIsReadOrRefused) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        bool help, version;
        std::vector<std::string> ports;
        bool wrong;
    } rows[] = {
        {"nothing", {}, false, false, {}, false},
        {"help", {"--help"}, true, false, {}, false},
        {"short help", {"-h"}, true, false, {}, false},
        {"version", {"--version"}, false, true, {}, false},
        {"a port", {"--port", "/dev/pts/3"}, false, false, {"/dev/pts/3"}, false},
        {"a port with =", {"--port=/dev/pts/4"}, false, false, {"/dev/pts/4"}, false},
        {"two ports", {"--port", "/dev/pts/3", "--port", "/dev/ttyS9"}, false, false, {"/dev/pts/3", "/dev/ttyS9"}, false},
        {"a port without its device", {"--port"}, false, false, {}, true},
        {"a relative device", {"--port", "pts/3"}, false, false, {}, true},
        {"a command for a device", {"--port", "$(reboot)"}, false, false, {}, true},
        {"an unknown option", {"--verbose"}, false, false, {}, true},
    };
    // In every refused row no port is kept, whether the device is missing, relative like pts/3, or
    // a shell substitution like $(reboot).
    for (const Row& row : rows) {
        const TOpcjeWiersza o = CzytajOpcjeWiersza(row.args);
        EXPECT_EQ(o.pomoc, row.help) << row.name;
        EXPECT_EQ(o.wersja, row.version) << row.name;
        EXPECT_EQ(o.porty, row.ports) << row.name;
        EXPECT_EQ(!o.blad.empty(), row.wrong) << row.name;
    }
    // TekstPomocy takes the program name; only the presence of the port usage line is checked, not
    // the rest of the text.
    EXPECT_NE(TekstPomocy("qogashalvora").find("--port DEVICE"), std::string::npos);
}

}  // namespace
