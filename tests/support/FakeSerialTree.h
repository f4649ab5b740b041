#pragma once
// A serial device tree in a temporary folder, laid out as the kernel lays out sysfs, the
// device nodes and /dev/serial/by-id, for tests of the port lists and of opening by USB serial
// number. Device nodes are links to whatever the test gives (a pseudo-terminal's slave).

#include <string>

#include "platform/SerialDevices.h"
#include "support/TempDir.h"

namespace testsupport {

class FakeSerialTree {
public:
    struct Usb {
        std::string tty;  // "ttyUSB0"
        unsigned vendorId = 0x0403;
        unsigned productId = 0x6001;
        std::string serial;
        std::string product;
        std::string manufacturer;
        std::string usbDevice = "1-1";  // USB device folder; channels of one chip share it
        int interface = 0;
        std::string driver = "ftdi_sio";
        std::string node;  // what the device node points at; empty: no node
        std::string byId;  // link name under by-id; empty: none
        bool latencyTimer = true;
    };

    FakeSerialTree();

    platform::SerialRoots Roots() const;

    void AddUsb(const Usb& usb);
    // A UART slot of a serial driver; type 0 means no UART answered there.
    void AddUart(const std::string& tty, int type, const std::string& driver = "serial8250");
    // A terminal with no device behind it (a virtual console).
    void AddConsole(const std::string& tty);
    // The device is unplugged: its folders, node and links go.
    void Remove(const std::string& tty);
    // Rewrites an attribute of a USB device folder (e.g. "product").
    void SetUsbAttribute(const std::string& usbDevice, const std::string& name, const std::string& value);
    // Contents of the latency timer of a USB terminal.
    std::string LatencyTimer(const std::string& tty) const;
    // The terminal class folder vanishes: the tree can no longer be listed.
    void BreakClassFolder();

private:
    std::string Sys(const std::string& rest) const { return dir_.Path() + "/sys/" + rest; }
    std::string UsbDir(const std::string& usbDevice) const;
    void Link(const std::string& target, const std::string& link) const;
    void Write(const std::string& file, const std::string& text) const;

    TempDir dir_;
};

}  // namespace testsupport
