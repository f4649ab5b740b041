/*
 * Tests the FTDI serial port class against a fake device tree whose converter terminal is a
 * pseudo-terminal. It checks the listing of converters as three index-parallel name lists, how
 * serials are cut and lettered, and opening by serial with the line set up. It also covers
 * unplugging and replugging, the close delay, and what happens when the tree becomes unreadable. A
 * manual clock drives the port's timed work: a request and its answer pass through a socket as the
 * clock is advanced. Errors the port reports are captured through the exception reporter so each
 * test can count them.
 */
#include <gtest/gtest.h>
#include <termios.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "link/CommPort_FTDI.h"
#include "platform/Clock.h"
#include "platform/ExceptionReport.h"
#include "support/FakeSerialTree.h"
#include "support/Hex.h"
#include "support/PtyPair.h"

using testsupport::Bytes;
using testsupport::FakeSerialTree;
using testsupport::Hex;
using testsupport::PtyPair;

namespace {

using Names = std::vector<std::string>;

// Builds an entry that passes as an FTDI converter, with FTDI as manufacturer and an FT232R
// product. The vendor id keeps the tree's default. Node, when given, ties the terminal to a
// pseudo-terminal slave.
FakeSerialTree::Usb Converter(const std::string& tty, const std::string& serial, const std::string& usbDevice,
                              const std::string& node = "") {
    FakeSerialTree::Usb usb;
    usb.tty = tty;
    usb.serial = serial;
    usb.product = "FT232R USB UART";
    usb.manufacturer = "FTDI";
    usb.usbDevice = usbDevice;
    usb.node = node;
    return usb;
}

// A fake device tree whose converter's terminal is a pseudo-terminal; errors the port would
// show are recorded.
class FtdiPort : public testing::Test {
protected:
    // Messages the port would show are collected in shown, and the previous reporter comes back in
    // the destructor. ttyUSB0 with serial FTA1B2C3 is bound to the pty.
    FtdiPort() {
        previous_ = platform::SetExceptionReporter([this](const std::string& m) { shown.push_back(m); });
        tree.AddUsb(Converter("ttyUSB0", "FTA1B2C3", "1-1", pty->SlavePath()));
    }
    ~FtdiPort() override { platform::SetExceptionReporter(previous_); }

    struct Lists {
        Names serials, descriptions, displayNames;
    };
    Lists List() {
        Lists l;
        port.GetDeviceList(l.serials, l.descriptions, l.displayNames);
        return l;
    }
    // Waits until at least count bytes are waiting, then returns the actual number, so a surplus
    // shows up in the assertion.
    int Available(int count) {
        PtyPair::WaitFor([&] { return port.BytesAvailable() >= count; });
        return port.BytesAvailable();
    }
    // Each clock step lets the port's timed work run. The first step sends the 4-byte request,
    // checked on the pty side; the second collects the 3-byte answer beginning F0.
    void Exchange(TVirtualZorvCommPortSocket* s) {
        s->SetRequest(Hex("F0 01 01 F2"));
        s->SetAnswerHeader(Hex("F0"));
        s->SetAnswerLength(3);
        s->Send();
        clock.Advance(1);
        EXPECT_EQ(pty->Receive(4), Hex("F0 01 01 F2"));
        pty->Send(Hex("F0 11 22"));
        ASSERT_EQ(Available(3), 3);
        clock.Advance(1);
        EXPECT_FALSE(s->IsFailed());
        EXPECT_EQ(s->GetAnswer(), Hex("F0 11 22"));
    }

    std::vector<std::string> shown;
    platform::ManualClock clock{1000};
    std::unique_ptr<PtyPair> pty = std::make_unique<PtyPair>();
    FakeSerialTree tree;
    // Declared after tree, so the tree exists when the port takes its roots.
    TCommPort_FTDI port{tree.Roots()};

private:
    platform::ExceptionReporter previous_;
};

// The converter with vendor 0x067b is left out. Display names come from the terminal name, so
// ttyUSB0 becomes USB0.
TEST_F(FtdiPort, ListsEveryConverterWithIndexParallelNames) {
    tree.AddUsb(Converter("ttyUSB1", "FTZZ9", "1-2"));
    FakeSerialTree::Usb other = Converter("ttyUSB2", "PL1", "1-3");
    other.vendorId = 0x067b;  // not an FTDI chip
    tree.AddUsb(other);
    const Lists l = List();
    EXPECT_EQ(l.serials, (Names{"FTA1B2C3", "FTZZ9"}));
    EXPECT_EQ(l.descriptions, (Names{"FT232R USB UART", "FT232R USB UART"}));
    EXPECT_EQ(l.displayNames, (Names{"USB0", "USB1"}));
}

// Ten converters are all listed, and the tenth keeps its own suffix, USB9.
TEST_F(FtdiPort, ListsMoreThanSixConverters) {
    for (int i = 1; i <= 9; ++i)
        tree.AddUsb(Converter("ttyUSB" + std::to_string(i), "S" + std::to_string(i), "1-" + std::to_string(i + 1)));
    const Lists l = List();
    ASSERT_EQ(l.serials.size(), 10u);
    EXPECT_EQ(l.serials[9], "S9");
    EXPECT_EQ(l.displayNames[9], "USB9");
}

// Two channels of one chip share a serial, so interface 0 and 1 add A and B to the serial and B to
// the description. The list follows tree order, not letter order.
TEST_F(FtdiPort, ChannelsOfOneChipGetALetter) {
    FakeSerialTree::Usb b = Converter("ttyUSB1", "FT4232XYZ", "1-4");
    b.product = "Quad RS232-HS";
    b.interface = 1;
    FakeSerialTree::Usb a = b;
    a.tty = "ttyUSB2";
    a.interface = 0;
    tree.AddUsb(b);
    tree.AddUsb(a);
    const Lists l = List();
    EXPECT_EQ(l.serials, (Names{"FTA1B2C3", "FT4232XYZB", "FT4232XYZA"}));
    EXPECT_EQ(l.descriptions[1], "Quad RS232-HS B");
}

struct SerialCase {
    const char* name;
    const char* inTree;
    const char* listed;
};

class FtdiSerials : public FtdiPort, public testing::WithParamInterface<SerialCase> {};

// The serial as set is the full one from the tree. GetPortName and the listing show it cut to
// fifteen characters, and Open still finds the device.
TEST_P(FtdiSerials, AreKeptWholeUpToFifteenCharactersAndOpenByWhatIsListed) {
    const SerialCase& c = GetParam();
    tree.Remove("ttyUSB0");
    tree.AddUsb(Converter("ttyUSB0", c.inTree, "1-1", pty->SlavePath()));
    const Lists l = List();
    ASSERT_EQ(l.serials, Names{c.listed});
    port.SetPortName(c.inTree);
    EXPECT_EQ(port.GetPortName(), c.listed);
    EXPECT_TRUE(port.Open());
}

INSTANTIATE_TEST_SUITE_P(Ftdi, FtdiSerials,
                         testing::Values(SerialCase{"short", "A1", "A1"},
                                         SerialCase{"fifteen", "0123456789ABCDE", "0123456789ABCDE"},
                                         SerialCase{"sixteen_cut", "0123456789ABCDEF", "0123456789ABCDE"},
                                         SerialCase{"long_cut", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                                    "0123456789ABCDE"}),
                         [](const testing::TestParamInfo<SerialCase>& param_info) { return std::string(param_info.param.name); });

// Bytes waiting before Open are discarded. The rate set while closed gives a byte rate of 57600 /
// 8 = 7200. The line is 8 data bits without parity, with one stop bit, no RTS/CTS flow,
// non-canonical and without echo. The latency timer is written as 16.
TEST_F(FtdiPort, OpensBySerialAndSetsTheLineUp) {
    pty->Send(Hex("AA BB"));  // stale bytes from before
    ASSERT_TRUE(PtyPair::WaitFor([&] { return pty->SlaveWaiting() == 2; }));
    port.SetBaudRate(57600);  // closed: kept for Open
    EXPECT_EQ(port.GetByteRate(), 7200u);
    port.SetPortName("FTA1B2C3");
    ASSERT_TRUE(port.Open());
    EXPECT_TRUE(port.IsOpen());
    const termios t = pty->SlaveSettings();
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B57600));
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(tree.LatencyTimer("ttyUSB0"), "16");
    EXPECT_EQ(port.BytesAvailable(), 0);
    Exchange(port.CreateSocket().get());
    EXPECT_TRUE(shown.empty());
}

// A converter lacking the latency-timer entry still opens.
TEST_F(FtdiPort, WithoutLatencyTimerItStillOpens) {
    tree.Remove("ttyUSB0");
    FakeSerialTree::Usb usb = Converter("ttyUSB0", "FTA1B2C3", "1-1", pty->SlavePath());
    usb.latencyTimer = false;
    tree.AddUsb(usb);
    port.SetPortName("FTA1B2C3");
    EXPECT_TRUE(port.Open());
}

// No serial, or one no converter has, fails quietly: no driver fault and nothing shown.
TEST_F(FtdiPort, DoesNotOpenWithoutASerialOrAConverterOfThatSerial) {
    EXPECT_FALSE(port.Open());
    port.SetPortName("NOSUCH");
    EXPECT_FALSE(port.Open());
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.IsDriverFailed());
    EXPECT_TRUE(shown.empty());
}

// After hangup and removal the port reads as closed, reads return 0 and a send fails at once. The
// converter returns under another terminal name, ttyUSB1, is found again by serial, and the old
// socket works again.
TEST_F(FtdiPort, AConverterThatIsUnpluggedReadsAsClosedAndOpensAgainWhenBack) {
    port.SetPortName("FTA1B2C3");
    ASSERT_TRUE(port.Open());
    const std::unique_ptr<TVirtualZorvCommPortSocket> s = port.CreateSocket();

    pty->Hangup();
    tree.Remove("ttyUSB0");
    EXPECT_FALSE(port.IsOpen());
    unsigned char buffer[4];
    EXPECT_EQ(port.Read(buffer, 4), 0);
    EXPECT_EQ(port.BytesAvailable(), 0);
    s->SetRequest(Hex("01"));
    s->SetAnswerLength(1);
    s->Send();
    EXPECT_TRUE(s->IsFailed());
    clock.Advance(20);
    EXPECT_FALSE(port.Open());  // not back yet

    pty = std::make_unique<PtyPair>();
    tree.AddUsb(Converter("ttyUSB1", "FTA1B2C3", "1-1", pty->SlavePath()));
    ASSERT_TRUE(port.Open());
    Exchange(s.get());
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(port.IsDriverFailed());
}

// On the manual clock, closing takes exactly 100 ticks.
TEST_F(FtdiPort, ClosingWaitsAHundredMilliseconds) {
    port.SetPortName("FTA1B2C3");
    ASSERT_TRUE(port.Open());
    const uint32_t start = platform::GetTickCount();
    EXPECT_TRUE(port.Close());
    EXPECT_EQ(platform::GetTickCount() - start, 100u);
    EXPECT_FALSE(port.IsOpen());
}

// If listing meets an unreadable tree, the previous lists are kept and nothing is reported.
TEST_F(FtdiPort, AnUnreadableTreeKeepsThePreviousListing) {
    const Lists before = List();
    tree.BreakClassFolder();
    const Lists after = List();
    EXPECT_EQ(after.serials, before.serials);
    EXPECT_EQ(after.displayNames, before.displayNames);
    EXPECT_TRUE(shown.empty());
}

// An unreadable tree found while opening is reported once and marks the driver failed. After that,
// reads and writes return 0, listing leaves the caller's lists as they were, and closing does not
// wait. For 57600 the byte rate reads 1200 instead of 7200.
TEST_F(FtdiPort, AFaultOfTheLayerIsShownOnceAndThePortStaysAway) {
    port.SetPortName("FTA1B2C3");
    ASSERT_TRUE(port.Open());
    Names serials{"kept"}, descriptions{"kept"}, names{"kept"};
    tree.BreakClassFolder();
    port.Close();
    EXPECT_FALSE(port.Open());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("USB FTDI hardware communication port driver problem: cannot read", 0), 0u) << shown[0];
    EXPECT_TRUE(port.IsDriverFailed());

    pty->Send(Hex("01 02"));
    unsigned char buffer[4] = {1, 2, 3, 4};
    EXPECT_EQ(port.Read(buffer, 4), 0);
    EXPECT_EQ(port.BytesAvailable(), 0);
    EXPECT_EQ(port.Write(buffer, 4), 0);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Open());
    port.GetDeviceList(serials, descriptions, names);
    EXPECT_EQ(serials, Names{"kept"});
    const uint32_t before = platform::GetTickCount();
    EXPECT_TRUE(port.Close());
    EXPECT_EQ(platform::GetTickCount(), before);  // no driver, no wait
    port.SetBaudRate(57600);
    EXPECT_EQ(port.GetByteRate(), 1200u);
    EXPECT_EQ(shown.size(), 1u);
}

// A fault that escapes a device call reaches the engine's handler, which reports it as the
// converter's fault.
class BrokenFtdi : public TCommPort_FTDI {
public:
    using TCommPort_FTDI::TCommPort_FTDI;
    // Every engine pass that asks for waiting bytes meets this exception.
    int BytesAvailable() override { throw std::runtime_error("pass broke"); }
};

// Open fails without a serial, yet a clock step still runs the engine. The escaping exception is
// shown with the converter's prefix and marks the driver failed.
TEST_F(FtdiPort, AFaultInsideAnEnginePassIsShownAsTheConvertersFault) {
    BrokenFtdi broken(tree.Roots());
    broken.Open();  // no serial: the device stays closed, the engine reads all the same
    clock.Advance(3);
    EXPECT_EQ(shown, Names{"USB FTDI hardware communication port driver problem: pass broke"});
    EXPECT_TRUE(broken.IsDriverFailed());
}

}  // namespace
