#include <gtest/gtest.h>
#include <termios.h>

#include <string>
#include <vector>

#include "link/CommPort_RS232.h"
#include "platform/Clock.h"
#include "support/FakeSerialTree.h"
#include "support/Hex.h"
#include "support/PtyPair.h"
#include "support/ScopedLang.h"

using testsupport::Bytes;
using testsupport::FakeSerialTree;
using testsupport::Hex;
using testsupport::PtyPair;

namespace {

using Names = std::vector<std::string>;

// The port on a pseudo-terminal; the test plays the controller at the master side.
class Rs232OnPty : public testing::Test {
protected:
    Rs232OnPty() { port.SetPortName(pty.SlavePath()); }

    int Available(int count) {
        PtyPair::WaitFor([&] { return port.BytesAvailable() >= count; });
        return port.BytesAvailable();
    }

    platform::ManualClock clock{5000};
    PtyPair pty;
    TCommPort_RS232 port;
};

TEST_F(Rs232OnPty, OpensRaw8N1AtTheStoredRate) {
    ASSERT_TRUE(port.Open());
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.GetPortName(), pty.SlavePath());
    const termios t = pty.SlaveSettings();
    EXPECT_EQ(cfgetospeed(&t), static_cast<speed_t>(B9600));
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | CSTOPB | CRTSCTS), static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF), 0u);
}

struct RateCase {
    const char* name;
    int baud;
    speed_t lineSpeed;
    unsigned byteRate;
};

class Rs232Rates : public Rs232OnPty, public testing::WithParamInterface<RateCase> {};

TEST_P(Rs232Rates, OnlyTheControllersRatesAreTaken) {
    const RateCase& c = GetParam();
    ASSERT_TRUE(port.Open());
    port.SetBaudRate(c.baud);  // on the open line
    termios t = pty.SlaveSettings();
    EXPECT_EQ(cfgetospeed(&t), c.lineSpeed);
    EXPECT_EQ(port.GetByteRate(), c.byteRate);
    // And for the next Open.
    port.Close();
    ASSERT_TRUE(port.Open());
    t = pty.SlaveSettings();
    EXPECT_EQ(cfgetospeed(&t), c.lineSpeed);
}

INSTANTIATE_TEST_SUITE_P(Rs232, Rs232Rates,
                         testing::Values(RateCase{"baud_9600", 9600, B9600, 1200},
                                         RateCase{"baud_19200", 19200, B19200, 2400},
                                         RateCase{"baud_57600", 57600, B57600, 7200},
                                         RateCase{"baud_38400_refused", 38400, B9600, 1200},
                                         RateCase{"baud_115200_refused", 115200, B9600, 1200}),
                         [](const testing::TestParamInfo<RateCase>& param_info) { return std::string(param_info.param.name); });

TEST_F(Rs232OnPty, OpenDiscardsBytesThatCameBefore) {
    pty.Send(Hex("AA BB CC DD"));
    ASSERT_TRUE(PtyPair::WaitFor([&] { return pty.SlaveWaiting() == 4; }));
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(port.BytesAvailable(), 0);
    pty.Send(Hex("01 02 03"));
    EXPECT_EQ(Available(3), 3);
}

TEST_F(Rs232OnPty, ExchangesARequestAndItsAnswerThroughTheEngine) {
    ASSERT_TRUE(port.Open());
    const std::unique_ptr<TVirtualZorvCommPortSocket> s = port.CreateSocket();
    s->SetRequest(Hex("F0 01 01 F2"));
    s->SetAnswerHeader(Hex("F0 00 06 01"));
    s->SetAnswerLength(6);
    s->Send();
    clock.Advance(1);  // the engine's timer writes the request
    EXPECT_EQ(pty.Receive(4), Hex("F0 01 01 F2"));
    pty.Send(Hex("F0 00 06 01 55 4C"));
    ASSERT_EQ(Available(6), 6);
    clock.Advance(1);
    EXPECT_FALSE(s->IsBusy());
    EXPECT_FALSE(s->IsFailed());
    EXPECT_EQ(s->GetAnswer(), Hex("F0 00 06 01 55 4C"));
}

TEST_F(Rs232OnPty, ClosingWaitsOnlyWhenTheLineWasOpen) {
    const uint32_t start = platform::GetTickCount();
    port.Close();
    EXPECT_EQ(platform::GetTickCount(), start);
    ASSERT_TRUE(port.Open());
    const uint32_t opened = platform::GetTickCount();
    EXPECT_EQ(opened - start, 50u);  // the line settles before stray bytes are dropped
    port.Close();
    EXPECT_EQ(platform::GetTickCount() - opened, 500u);
    EXPECT_FALSE(port.IsOpen());
    port.Close();
    EXPECT_EQ(platform::GetTickCount() - opened, 500u);
}

TEST_F(Rs232OnPty, ASecondOpenIsRefusedAndLeavesTheLineOpen) {
    ASSERT_TRUE(port.Open());
    EXPECT_FALSE(port.Open());
    EXPECT_TRUE(port.IsOpen());
    TCommPort_RS232 other;
    other.SetPortName(pty.SlavePath());
    EXPECT_FALSE(other.Open());  // in use
}

TEST_F(Rs232OnPty, AMissingDeviceDoesNotOpenAndSocketsFail) {
    port.SetPortName("/dev/zorv-no-such-port");
    EXPECT_FALSE(port.Open());
    const std::unique_ptr<TVirtualZorvCommPortSocket> s = port.CreateSocket();
    s->SetRequest(Hex("01"));
    s->SetAnswerLength(1);
    s->Send();
    EXPECT_TRUE(s->IsFailed());
    EXPECT_FALSE(s->IsBusy());
}

TEST_F(Rs232OnPty, BadLineTimeoutsCloseTheLine) {
    port.SetCommTimeouts(1, 0, 1, -10, 1);
    EXPECT_FALSE(port.Open());
    EXPECT_FALSE(port.IsOpen());
}

TEST_F(Rs232OnPty, AVanishedDeviceReadsAsClosed) {
    ASSERT_TRUE(port.Open());
    pty.Hangup();
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(port.BytesAvailable(), 0);
    const std::unique_ptr<TVirtualZorvCommPortSocket> s = port.CreateSocket();
    s->SetRequest(Hex("01"));
    s->SetAnswerLength(1);
    s->Send();
    EXPECT_TRUE(s->IsFailed());
    clock.Advance(10);  // the engine keeps running quietly
}

// Within one stretch of a handler's work the port may answer IsOpen from an earlier look, but
// a request is never taken on that answer: a line hung up after the look fails the next Send
// at once, and one hung up after the Send fails the write at once, instead of the engine
// retrying it until the write deadline (300 ms of a frozen window).
TEST_F(Rs232OnPty, AHangupInsideAHandlerFailsTheNextRequestAtOnce) {
    struct Case {
        const char* name;
        bool hangupAfterSend;
        bool busyAfterSend;
    };
    const Case cases[] = {
        {"hung up before the Send", false, false},
        {"hung up between the Send and the write", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyPair line;
        TCommPort_RS232 rs;
        rs.SetPortName(line.SlavePath());
        ASSERT_TRUE(rs.Open());
        const std::unique_ptr<TVirtualZorvCommPortSocket> s = rs.CreateSocket();
        s->SetRequest(Hex("F0 01 01 F2"));
        s->SetAnswerHeader(Hex("F0"));
        s->SetAnswerLength(3);
        clock.Advance(100);  // the quiet time after opening is over
        bool busyAfterSend = false;
        uint32_t handled = 0;
        platform::TTimer handler(20);
        handler.OnTimer = [&] {
            handler.SetEnabled(false);
            handled = platform::GetTickCount();
            EXPECT_TRUE(rs.IsOpen());  // the stretch's look
            if (!c.hangupAfterSend) line.Hangup();
            s->Send();
            busyAfterSend = s->IsBusy();
            if (c.hangupAfterSend) line.Hangup();
        };
        handler.SetEnabled(true);
        clock.Advance(20);
        EXPECT_EQ(busyAfterSend, c.busyAfterSend);
        clock.Advance(1);  // the engine's pass that would write the request
        EXPECT_FALSE(s->IsBusy());
        EXPECT_TRUE(s->IsFailed());
        EXPECT_LE(platform::GetTickCount() - handled, 1u) << "no write retried until its deadline";
        EXPECT_FALSE(rs.IsOpen());
    }
}

// The port noting the tick of every engine pass, whoever runs it.
class PassCountingRs232 : public TCommPort_RS232 {
public:
    void Process() override {
        passes.push_back(platform::GetTickCount());
        TCommPort_RS232::Process();
    }
    std::vector<uint32_t> passes;
};

class QuietLine : public testing::Test {
protected:
    QuietLine() {
        port.SetPortName(pty.SlavePath());
        EXPECT_TRUE(port.Open());
        clock.Advance(2000);  // whatever the port did on its own after opening is over
        port.passes.clear();
        socket->SetRequest(Hex("F0 01 01 F2"));
        socket->SetAnswerHeader(Hex("F0"));
        socket->SetAnswerLength(3);
    }
    uint32_t Now() const { return platform::GetTickCount(); }

    platform::ManualClock clock{5000};
    PtyPair pty;
    PassCountingRs232 port;
    std::unique_ptr<TVirtualZorvCommPortSocket> socket = port.CreateSocket();
};

TEST_F(QuietLine, RunsOnlyToWriteForArrivingBytesAndAtDeadlines) {
    // An answered exchange: a pass writes, the next one is woken by the answer's bytes.
    const uint32_t t0 = Now();
    socket->Send();
    clock.Advance(1);
    ASSERT_EQ(pty.Receive(4), Hex("F0 01 01 F2"));
    EXPECT_TRUE(port.IsWatchingLine());
    clock.Advance(100);
    EXPECT_EQ(port.passes, std::vector<uint32_t>{t0 + 1});
    pty.Send(Hex("F0 11 22"));
    ASSERT_TRUE(PtyPair::WaitFor([&] { return port.BytesAvailable() >= 3; }));
    clock.Advance(1);
    EXPECT_FALSE(socket->IsBusy());
    EXPECT_EQ(socket->GetAnswer(), Hex("F0 11 22"));
    EXPECT_EQ(port.passes, (std::vector<uint32_t>{t0 + 1, t0 + 102}));

    // Connected and quiet: nothing runs, however long.
    clock.Advance(5000);
    EXPECT_EQ(port.passes.size(), 2u);
    EXPECT_FALSE(port.IsWakeArmed());
    EXPECT_FALSE(port.IsWatchingLine());

    // Two unanswered exchanges: the passes that write and those that end them after the
    // first-byte deadline (500 ms and 3.67 ms for the request's bytes), none between.
    port.passes.clear();
    const uint32_t t1 = Now();
    socket->Send();
    clock.Advance(600);
    socket->Send();
    clock.Advance(2000);
    EXPECT_TRUE(socket->IsFailed());
    EXPECT_EQ(port.passes, (std::vector<uint32_t>{t1 + 1, t1 + 505, t1 + 601, t1 + 1105}));
    EXPECT_FALSE(port.IsWakeArmed());
}

TEST_F(QuietLine, AnAnswerUnderWayIsReadWhenItsRestCanHaveCome) {
    socket->SetAnswerLength(10);
    socket->Send();
    clock.Advance(1);
    ASSERT_EQ(pty.Receive(4), Hex("F0 01 01 F2"));
    port.passes.clear();
    const uint32_t t0 = Now();
    pty.Send(Hex("F0 11 22"));
    ASSERT_TRUE(PtyPair::WaitFor([&] { return port.BytesAvailable() >= 3; }));
    clock.Advance(1);
    EXPECT_EQ(socket->GetAnswer(), Hex("F0 11 22"));
    // Seven bytes to come, 5.8 ms at 9600 baud: no pass for each of them.
    EXPECT_FALSE(port.IsWatchingLine());
    pty.Send(Hex("01 02 03 04 05 06 07"));
    ASSERT_TRUE(PtyPair::WaitFor([&] { return port.BytesAvailable() >= 7; }));
    clock.Advance(5);
    EXPECT_TRUE(socket->IsBusy());
    clock.Advance(2);
    EXPECT_FALSE(socket->IsBusy());
    EXPECT_FALSE(socket->IsFailed());
    EXPECT_EQ(socket->GetAnswer(), Hex("F0 11 22 01 02 03 04 05 06 07"));
    EXPECT_EQ(port.passes, (std::vector<uint32_t>{t0 + 1, t0 + 7}));
}

TEST_F(QuietLine, AHeaderUnderWayIsReadWhenItCanBeWhole) {
    socket->SetAnswerHeader(Hex("F0 00 53 01"));
    socket->SetAnswerLength(6);
    socket->Send();
    clock.Advance(1);
    ASSERT_EQ(pty.Receive(4), Hex("F0 01 01 F2"));
    port.passes.clear();
    const uint32_t t0 = Now();
    pty.Send(Hex("F0"));
    ASSERT_TRUE(PtyPair::WaitFor([&] { return port.BytesAvailable() >= 1; }));
    clock.Advance(1);
    // Three header bytes to come, 2.5 ms at 9600 baud: no pass for each of them.
    EXPECT_FALSE(port.IsWatchingLine());
    pty.Send(Hex("00 53 01 0A 0B"));
    ASSERT_TRUE(PtyPair::WaitFor([&] { return port.BytesAvailable() >= 5; }));
    clock.Advance(2);
    EXPECT_EQ(port.passes, std::vector<uint32_t>{t0 + 1});
    clock.Advance(1);
    EXPECT_EQ(port.passes, (std::vector<uint32_t>{t0 + 1, t0 + 4}));
    clock.Advance(5);
    EXPECT_FALSE(socket->IsBusy());
    EXPECT_FALSE(socket->IsFailed());
    EXPECT_EQ(socket->GetAnswer(), Hex("F0 00 53 01 0A 0B"));

    // Bytes that begin no header wanted are dropped as before, and a header after them is heard.
    socket->SetAnswerHeader(Hex("F0 00 53 01"));  // a header holds for one exchange
    socket->Send();
    clock.Advance(30);
    ASSERT_EQ(pty.Receive(4), Hex("F0 01 01 F2"));
    pty.Send(Hex("77 F0 00 53 01 0C 0D"));
    ASSERT_TRUE(PtyPair::WaitFor([&] { return port.BytesAvailable() >= 1; }));
    for (int i = 0; i < 40 && socket->IsBusy(); ++i) {
        PtyPair::WaitFor([&] { return port.BytesAvailable() > 0; });
        clock.Advance(1);
    }
    EXPECT_FALSE(socket->IsFailed());
    EXPECT_EQ(socket->GetAnswer(), Hex("F0 00 53 01 0C 0D"));
}

TEST_F(QuietLine, ClosingStopsWatchingTheLine) {
    socket->Send();
    clock.Advance(1);
    EXPECT_TRUE(port.IsWatchingLine());
    port.Close();
    EXPECT_FALSE(port.IsWatchingLine());
    // The socket still times out, as on an open line.
    clock.Advance(1000);
    EXPECT_TRUE(socket->IsFailed());
    EXPECT_FALSE(port.IsWakeArmed());
}

TEST(Rs232Names, ComeBackAsSetAndBareNamesAreDeviceNodes) {
    PtyPair pty;
    FakeSerialTree tree;
    FakeSerialTree::Usb usb;
    usb.tty = "ttyUSB3";
    usb.node = pty.SlavePath();
    tree.AddUsb(usb);
    platform::ManualClock clock;
    TCommPort_RS232 port(tree.Roots());
    EXPECT_EQ(port.GetPortName(), "");
    port.SetPortName("/dev/ttyS12");
    EXPECT_EQ(port.GetPortName(), "/dev/ttyS12");
    port.SetPortName("ttyUSB3");
    EXPECT_EQ(port.GetPortName(), "ttyUSB3");
    EXPECT_TRUE(port.Open());
}

TEST(Rs232Names, ListComesFromTheDeviceTreeAndDescriptionsOnlyChangeWithIt) {
    testsupport::ScopedLang lang({{"2103", "serial port"}});
    FakeSerialTree tree;
    tree.AddUart("ttyS0", 4);
    tree.AddUart("ttyS1", 0);
    tree.AddConsole("tty1");
    FakeSerialTree::Usb usb;
    usb.tty = "ttyUSB0";
    usb.product = "FT232R USB UART";
    usb.manufacturer = "FTDI";
    usb.byId = "usb-FTDI_FT232R_USB_UART_A1-if00-port0";
    tree.AddUsb(usb);
    TCommPort_RS232 port(tree.Roots());
    const std::string dev = tree.Roots().dev;

    EXPECT_EQ(port.GetPortNames(), (Names{dev + "/ttyS0", dev + "/ttyUSB0"}));
    EXPECT_EQ(port.GetPortDescriptions(),
              (Names{"serial port", "FTDI FT232R USB UART (usb-FTDI_FT232R_USB_UART_A1-if00-port0)"}));

    // Same ports: the descriptions are not read again.
    tree.SetUsbAttribute("1-1", "product", "Renamed");
    port.GetPortNames();
    EXPECT_EQ(port.GetPortDescriptions()[1], "FTDI FT232R USB UART (usb-FTDI_FT232R_USB_UART_A1-if00-port0)");
    {
        // The program's own words follow the language without the ports being listed again.
        testsupport::ScopedLang polski({{"2103", "port szeregowy"}});
        EXPECT_EQ(port.GetPortDescriptions()[0], "port szeregowy");
    }

    // A port comes: everything is described anew.
    FakeSerialTree::Usb acm;
    acm.tty = "ttyACM0";
    acm.vendorId = 0x2341;
    acm.usbDevice = "1-2";
    acm.driver = "cdc_acm";
    acm.manufacturer = "Arduino";
    tree.AddUsb(acm);
    EXPECT_EQ(port.GetPortNames(), (Names{dev + "/ttyACM0", dev + "/ttyS0", dev + "/ttyUSB0"}));
    EXPECT_EQ(port.GetPortDescriptions(),
              (Names{"Arduino", "serial port", "FTDI Renamed (usb-FTDI_FT232R_USB_UART_A1-if00-port0)"}));

    tree.BreakClassFolder();
    EXPECT_EQ(port.GetPortNames(), Names{});
    EXPECT_EQ(port.GetPortDescriptions(), Names{});
}

}  // namespace
