/*
 * Checks serial port listing against FakeSerialTree, which builds a device tree whose roots go to
 * the listing functions. The fixture adds four UART slots, a console and two USB adapters. Listing
 * must keep only terminals with a driver and sort names so that numbers compare by value. It must
 * also describe each device, and give no result at all when the tree cannot be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/SerialDevices.h"
#include "support/FakeSerialTree.h"

using testsupport::FakeSerialTree;

namespace {

using Names = std::vector<std::string>;

class SerialDevices : public testing::Test {
protected:
    SerialDevices() {
        tree.AddUart("ttyS0", 4);
        tree.AddUart("ttyS1", 0);  // no UART at this slot
        tree.AddUart("ttyS10", 4);
        tree.AddUart("ttyS2", 4);
        // The console has no driver, so it is not listed.
        tree.AddConsole("tty0");
        FakeSerialTree::Usb ftdi;
        ftdi.tty = "ttyUSB0";
        ftdi.serial = "A12345";
        ftdi.product = "FT232R USB UART";
        ftdi.manufacturer = "FTDI";
        ftdi.interface = 0;
        ftdi.byId = "usb-FTDI_FT232R_USB_UART_A12345-if00-port0";
        tree.AddUsb(ftdi);
        // This adapter has ids, a USB device and a driver, but no strings.
        FakeSerialTree::Usb prolific;
        prolific.tty = "ttyUSB1";
        prolific.vendorId = 0x067b;
        prolific.productId = 0x2303;
        prolific.usbDevice = "1-2";
        prolific.driver = "pl2303";
        tree.AddUsb(prolific);
    }
    FakeSerialTree tree;
};

TEST_F(SerialDevices, ListsTerminalsWithADriverInNaturalOrder) {
    const auto names = platform::ListSerialTtys(tree.Roots());
    ASSERT_TRUE(names);
    // ttyS1 and tty0 are left out, and ttyS10 comes after ttyS2.
    EXPECT_EQ(*names, (Names{"ttyS0", "ttyS2", "ttyS10", "ttyUSB0", "ttyUSB1"}));
}

TEST_F(SerialDevices, DescribeUsbAndUartDevices) {
    const auto devices = platform::ListSerialDevices(tree.Roots());
    ASSERT_TRUE(devices);
    ASSERT_EQ(devices->size(), 5u);
    const platform::SerialDevice& uart = (*devices)[0];
    EXPECT_FALSE(uart.usb);
    EXPECT_EQ(uart.path, tree.Roots().dev + "/ttyS0");
    // A UART with no strings is described by its driver name.
    EXPECT_EQ(uart.Description(), "serial8250");

    const platform::SerialDevice& ftdi = (*devices)[3];
    EXPECT_TRUE(ftdi.usb);
    EXPECT_EQ(ftdi.vendorId, 0x0403u);
    EXPECT_EQ(ftdi.productId, 0x6001u);
    EXPECT_EQ(ftdi.serial, "A12345");
    EXPECT_EQ(ftdi.driver, "ftdi_sio");
    EXPECT_EQ(ftdi.usbInterface, 0);
    EXPECT_EQ(ftdi.byId, "usb-FTDI_FT232R_USB_UART_A12345-if00-port0");
    // Manufacturer and product, with the by-id name in parentheses.
    EXPECT_EQ(ftdi.Description(), "FTDI FT232R USB UART (usb-FTDI_FT232R_USB_UART_A12345-if00-port0)");

    const platform::SerialDevice& prolific = (*devices)[4];
    EXPECT_EQ(prolific.vendorId, 0x067bu);
    EXPECT_EQ(prolific.Description(), "pl2303");  // no strings: the driver names it
    EXPECT_NE(prolific.usbDevice, ftdi.usbDevice);
}

TEST_F(SerialDevices, AnUnreadableTreeListsNothing) {
    tree.BreakClassFolder();
    // An unreadable tree gives an empty result, not an empty list.
    EXPECT_FALSE(platform::ListSerialTtys(tree.Roots()));
    EXPECT_FALSE(platform::ListSerialDevices(tree.Roots()));
}

TEST(SerialDeviceNames, SortNaturally) {
    struct Row {
        const char* a;
        const char* b;
        bool less;
    };
    const Row rows[] = {
        {"ttyS2", "ttyS10", true}, {"ttyS10", "ttyS2", false}, {"ttyS1", "ttyUSB0", true},
        {"ttyUSB9", "ttyUSB10", true}, {"ttyS02", "ttyS3", true}, {"ttyS3", "ttyS3", false},
        {"ttyS", "ttyS0", true}, {"ttyACM0", "ttyS0", true},
    };
    // Digit runs compare by value (02 before 3), a shorter prefix comes first, and equal names are
    // not less.
    for (const Row& r : rows) EXPECT_EQ(platform::NaturalLess(r.a, r.b), r.less) << r.a << " < " << r.b;
}

}  // namespace
