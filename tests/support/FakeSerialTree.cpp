/*
 * Builds, under a temporary folder, the sys, dev and by-id trees that the port listing code reads.
 * Each Add call writes attribute files through Write and joins folders with symbolic links through
 * Link, so a port is reachable from class/tty, bus/usb-serial/devices and its device node. Remove
 * finds the port folder by following the class link.
 */
#include "support/FakeSerialTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testsupport {
namespace fs = std::filesystem;
namespace {

// Four lower-case hex digits of the low 16 bits: 0x403 gives "0403".
std::string Hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value & 0xFFFFu);
    return text;
}

}  // namespace

// The three listing folders exist from the start, so a tree with no ports lists as empty.
FakeSerialTree::FakeSerialTree() {
    fs::create_directories(Sys("class/tty"));
    fs::create_directories(Sys("bus/usb-serial/devices"));
    fs::create_directories(dir_.Path() + "/dev/serial/by-id");
}

platform::SerialRoots FakeSerialTree::Roots() const {
    return {dir_.Path() + "/sys", dir_.Path() + "/dev", dir_.Path() + "/dev/serial/by-id"};
}

std::string FakeSerialTree::UsbDir(const std::string& usbDevice) const {
    return Sys("devices/pci0000:00/0000:00:14.0/usb1/" + usbDevice);
}

// create_symlink fails on an existing name, so any old link goes first; adding the same tty again
// replaces its links.
void FakeSerialTree::Link(const std::string& target, const std::string& link) const {
    std::error_code ec;
    fs::remove(link, ec);
    fs::create_symlink(target, link);
}

// Each attribute ends in a newline; a missing folder makes the stream fail and this throw.
void FakeSerialTree::Write(const std::string& file, const std::string& text) const {
    std::ofstream out(file, std::ios::trunc);
    out << text << '\n';
    if (!out) throw std::runtime_error("cannot write " + file);
}

void FakeSerialTree::AddUsb(const Usb& usb) {
    const std::string device = UsbDir(usb.usbDevice);
    fs::create_directories(device);
    Write(device + "/idVendor", Hex4(usb.vendorId));
    Write(device + "/idProduct", Hex4(usb.productId));
    if (!usb.serial.empty()) Write(device + "/serial", usb.serial);
    if (!usb.product.empty()) Write(device + "/product", usb.product);
    if (!usb.manufacturer.empty()) Write(device + "/manufacturer", usb.manufacturer);

    // For usbDevice "1-1" and interface 0 the folder is "1-1/1-1:1.0", and bInterfaceNumber holds
    // "00".
    const std::string interface = device + "/" + usb.usbDevice + ":1." + std::to_string(usb.interface);
    char number[4];
    std::snprintf(number, sizeof number, "%02x", usb.interface & 0xFF);
    fs::create_directories(interface);
    Write(interface + "/bInterfaceNumber", number);

    // The USB-serial port, its driver, and the terminal class folder below it.
    const std::string port = interface + "/" + usb.tty;
    const std::string drivers = Sys("bus/usb-serial/drivers/" + usb.driver);
    fs::create_directories(port + "/tty/" + usb.tty);
    fs::create_directories(drivers);
    Link(drivers, port + "/driver");
    if (usb.latencyTimer) Write(port + "/latency_timer", "1");
    // The relative link climbs from port/tty/<tty> to the interface folder, so it resolves to the
    // port folder itself.
    Link("../../../" + usb.tty, port + "/tty/" + usb.tty + "/device");
    Link(port + "/tty/" + usb.tty, Sys("class/tty/" + usb.tty));
    Link(port, Sys("bus/usb-serial/devices/" + usb.tty));

    if (!usb.node.empty()) Link(usb.node, dir_.Path() + "/dev/" + usb.tty);
    // From dev/serial/by-id, "../../ttyUSB0" resolves to the node under dev.
    if (!usb.byId.empty()) Link("../../" + usb.tty, dir_.Path() + "/dev/serial/by-id/" + usb.byId);
}

void FakeSerialTree::AddUart(const std::string& tty, int type, const std::string& driver) {
    const std::string device = Sys("devices/platform/" + driver + "." + tty);
    const std::string drivers = Sys("bus/platform/drivers/" + driver);
    fs::create_directories(device + "/tty/" + tty);
    fs::create_directories(drivers);
    Link(drivers, device + "/driver");
    Link("../../../" + driver + "." + tty, device + "/tty/" + tty + "/device");
    Write(device + "/tty/" + tty + "/type", std::to_string(type));
    Link(device + "/tty/" + tty, Sys("class/tty/" + tty));
}

// No device link and no driver are made, so Remove deletes only the class link and any node or
// by-id links.
void FakeSerialTree::AddConsole(const std::string& tty) {
    const std::string device = Sys("devices/virtual/tty/" + tty);
    fs::create_directories(device);
    Link(device, Sys("class/tty/" + tty));
}

void FakeSerialTree::Remove(const std::string& tty) {
    std::error_code ec;
    const fs::path classLink = Sys("class/tty/" + tty);
    // Resolved before the class link goes, because it is reached through that link; for a console
    // it fails and stays empty. The USB device folder and its attributes stay behind.
    const fs::path port = fs::canonical(classLink / "device", ec);
    fs::remove(classLink, ec);
    fs::remove(Sys("bus/usb-serial/devices/" + tty), ec);
    if (!port.empty()) fs::remove_all(port, ec);
    fs::remove(dir_.Path() + "/dev/" + tty, ec);
    // A by-id link goes when its target's last name equals the tty; iteration stops on any error.
    for (fs::directory_iterator it(dir_.Path() + "/dev/serial/by-id", ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        if (fs::read_symlink(it->path(), linkError).filename() == tty) fs::remove(it->path(), linkError);
    }
}

void FakeSerialTree::SetUsbAttribute(const std::string& usbDevice, const std::string& name, const std::string& value) {
    Write(UsbDir(usbDevice) + "/" + name, value);
}

std::string FakeSerialTree::LatencyTimer(const std::string& tty) const {
    // Read through the bus link into the port folder; a missing file gives an empty string.
    std::ifstream in(Sys("bus/usb-serial/devices/" + tty + "/latency_timer"));
    std::string text;
    std::getline(in, text);
    return text;
}

void FakeSerialTree::BreakClassFolder() { fs::remove_all(Sys("class")); }

}  // namespace testsupport
