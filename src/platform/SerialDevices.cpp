/*
 * Builds the list of serial terminals from a sysfs tree. ListSerialTtys filters the tty class
 * folder down to entries with a driver, and ReadById maps kernel names to their by-id link names.
 * Describe walks the device's sysfs folders upward to collect its USB identity. ListSerialDevices
 * reads the by-id folder once and describes every terminal with it, while DescribeSerialTty reads
 * it for one terminal. Every path starts from the given SerialRoots, and unreadable parts leave
 * fields at their defaults.
 */
#include "platform/SerialDevices.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>

namespace platform {
namespace fs = std::filesystem;
namespace {

// sysfs attributes are short; a bounded read keeps a strange file from costing much.
constexpr std::streamsize kAttributeMax = 4096;

// An unreadable file gives an empty text; trailing whitespace, such as a final newline, is cut.
std::string ReadAttribute(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::string text(static_cast<size_t>(kAttributeMax), '\0');
    in.read(text.data(), kAttributeMax);
    text.resize(static_cast<size_t>(in.gcount()));
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// Reads hex digits without a prefix: "0403" gives 1027. Any other character, an empty text, or a
// value that would not fit in 32 bits gives 0.
unsigned ParseHex(const std::string& text) {
    unsigned value = 0;
    for (char c : text) {
        const int digit = std::isdigit(static_cast<unsigned char>(c))  ? c - '0'
                          : c >= 'a' && c <= 'f'                      ? c - 'a' + 10
                          : c >= 'A' && c <= 'F'                      ? c - 'A' + 10
                                                                      : -1;
        if (digit < 0 || value > 0xFFFFFFFu) return 0;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return value;
}

// Maps terminal name -> link name for the by-id folder (links such as "../../ttyUSB0").
std::map<std::string, std::string> ReadById(const SerialRoots& roots) {
    std::map<std::string, std::string> byTty;
    std::error_code ec;
    for (fs::directory_iterator it(roots.byId, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code linkError;
        const fs::path target = fs::read_symlink(it->path(), linkError);
        if (linkError) continue;
        const std::string tty = target.filename().string();
        const std::string name = it->path().filename().string();
        // Several links may name one device; keep one, the same on every listing.
        auto found = byTty.find(tty);
        // Of several links to one terminal, the smallest name in string order wins, so the choice
        // does not depend on directory order.
        if (found == byTty.end() || name < found->second) byTty[tty] = name;
    }
    return byTty;
}

SerialDevice Describe(const SerialRoots& roots, const std::string& tty,
                      const std::map<std::string, std::string>& byId) {
    SerialDevice d;
    d.tty = tty;
    d.path = (fs::path(roots.dev) / tty).string();
    const fs::path classDir = fs::path(roots.sys) / "class" / "tty" / tty;
    std::error_code ec;
    // When the link is missing, the path is empty and so is the driver name.
    d.driver = fs::read_symlink(classDir / "device" / "driver", ec).filename().string();
    if (auto it = byId.find(tty); it != byId.end()) d.byId = it->second;

    // Up from the device through the USB interface to the USB device, never above the root.
    const fs::path sysRoot = fs::weakly_canonical(roots.sys, ec);
    fs::path dir = fs::canonical(classDir / "device", ec);
    if (ec) return d;
    for (; dir.has_relative_path() && dir != sysRoot; dir = dir.parent_path()) {
        // The folder must begin with every component of the root; otherwise the walk has left the
        // tree.
        const auto [rootEnd, dirIt] = std::mismatch(sysRoot.begin(), sysRoot.end(), dir.begin(), dir.end());
        if (rootEnd != sysRoot.end()) break;  // left the tree
        // The interface number comes from the nearest folder that has one.
        if (d.usbInterface < 0 && Exists(dir / "bInterfaceNumber"))
            d.usbInterface = static_cast<int>(ParseHex(ReadAttribute(dir / "bInterfaceNumber")));
        // The first folder with idVendor is the USB device; its strings are read and the walk
        // stops there. For a terminal not on USB, the walk reaches the root and usb stays false.
        if (Exists(dir / "idVendor")) {
            d.usb = true;
            d.vendorId = ParseHex(ReadAttribute(dir / "idVendor"));
            d.productId = ParseHex(ReadAttribute(dir / "idProduct"));
            d.serial = ReadAttribute(dir / "serial");
            d.product = ReadAttribute(dir / "product");
            d.manufacturer = ReadAttribute(dir / "manufacturer");
            d.usbDevice = dir.string();
            break;
        }
    }
    return d;
}

}  // namespace

// With manufacturer "M", product "P" and link "x", the text is "M P (x)". Without USB strings the
// driver name stands in, and with nothing else the link name stands alone.
std::string SerialDevice::Description() const {
    std::string text;
    if (usb) {
        text = manufacturer;
        if (!product.empty()) text += (text.empty() ? "" : " ") + product;
    }
    if (text.empty()) text = driver;
    if (!byId.empty()) text = text.empty() ? byId : text + " (" + byId + ")";
    return text;
}

// Compares character by character, except that two digit runs compare by numeric value: "ttyS2" <
// "ttyS10" because the run "2" is shorter than "10".
bool NaturalLess(const std::string& a, const std::string& b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
        const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
        if (da && db) {
            size_t ei = i, ej = j;
            while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
            while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
            // Compare digit runs as numbers without converting: skip leading zeros, then length.
            size_t si = i, sj = j;
            while (si + 1 < ei && a[si] == '0') ++si;
            while (sj + 1 < ej && b[sj] == '0') ++sj;
            // Once leading zeros are skipped, the longer run is the larger number, and runs of
            // equal length compare digit by digit. "007" and "7" are equal, so the comparison
            // moves on to what follows them.
            if (ei - si != ej - sj) return ei - si < ej - sj;
            const int c = a.compare(si, ei - si, b, sj, ej - sj);
            if (c != 0) return c < 0;
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j]) return a[i] < b[j];
        ++i;
        ++j;
    }
    // When one name runs out, the one with less left over is smaller, so "tty" < "tty0".
    return a.size() - i < b.size() - j;
}

std::optional<std::vector<std::string>> ListSerialTtys(const SerialRoots& roots) {
    const fs::path classRoot = fs::path(roots.sys) / "class" / "tty";
    std::error_code ec;
    fs::directory_iterator it(classRoot, ec);
    if (ec) return std::nullopt;
    std::vector<std::string> names;
    // An error partway through the listing gives none rather than a partial list.
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return std::nullopt;
        const fs::path dir = it->path();
        if (!Exists(dir / "device" / "driver")) continue;  // consoles, pseudo-terminals
        // A UART slot reports type 0 when no UART answered at its address.
        if (Exists(dir / "type") && ReadAttribute(dir / "type") == "0") continue;
        names.push_back(dir.filename().string());
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

SerialDevice DescribeSerialTty(const SerialRoots& roots, const std::string& tty) {
    return Describe(roots, tty, ReadById(roots));
}

std::optional<std::vector<SerialDevice>> ListSerialDevices(const SerialRoots& roots) {
    auto names = ListSerialTtys(roots);
    if (!names) return std::nullopt;
    const auto byId = ReadById(roots);
    std::vector<SerialDevice> devices;
    devices.reserve(names->size());
    for (const std::string& tty : *names) devices.push_back(Describe(roots, tty, byId));
    return devices;
}

// Only builds the path; whether the file exists is not checked.
std::string LatencyTimerPath(const SerialRoots& roots, const std::string& tty) {
    return (fs::path(roots.sys) / "bus" / "usb-serial" / "devices" / tty / "latency_timer").string();
}

}  // namespace platform
