#pragma once
// The serial devices of the machine as the kernel describes them in sysfs: every terminal
// with a driver behind it, its USB identity where it hangs on USB, and its stable name under
// /dev/serial/by-id. The roots are given, so tests list a fake tree in a temporary folder.

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct SerialRoots {
    std::string sys = "/sys";
    std::string dev = "/dev";
    std::string byId = "/dev/serial/by-id";
};

struct SerialDevice {
    std::string tty;     // kernel name, "ttyUSB0"
    std::string path;    // device node, "/dev/ttyUSB0"
    std::string driver;  // "ftdi_sio", "serial8250", ...
    std::string byId;    // name of its link under /dev/serial/by-id, or empty
    bool usb = false;
    unsigned vendorId = 0;
    unsigned productId = 0;
    std::string serial;        // USB serial number
    std::string product;       // USB product string
    std::string manufacturer;  // USB manufacturer string
    int usbInterface = -1;     // interface number of the converter channel
    std::string usbDevice;     // sysfs folder of the USB device; channels of one chip share it

    // What a person recognises the port by: the USB maker and product or the driver's name,
    // and the stable name where there is one.
    std::string Description() const;
};

// Names of the terminals that have a driver behind them, in natural order (ttyS2 before
// ttyS10). UART slots where no UART was found are left out. None when the terminal class
// folder cannot be read.
std::optional<std::vector<std::string>> ListSerialTtys(const SerialRoots& roots);
// Everything sysfs and the by-id folder tell about one terminal.
SerialDevice DescribeSerialTty(const SerialRoots& roots, const std::string& tty);
// ListSerialTtys with each one described.
std::optional<std::vector<SerialDevice>> ListSerialDevices(const SerialRoots& roots);
// The USB-serial latency timer attribute of a terminal (it may not exist).
std::string LatencyTimerPath(const SerialRoots& roots, const std::string& tty);

// Natural order of names: digit runs compare as numbers.
bool NaturalLess(const std::string& a, const std::string& b);

}  // namespace platform
