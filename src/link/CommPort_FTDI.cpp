/*
 * USB-serial port over FTDI converters, found by scanning the serial-device tree for USB devices
 * of vendor 0x0403 and picked by a serial number of at most 15 characters. Open lists the
 * converters, matches the chosen serial, opens its terminal and sets the rate, latency timer and
 * purge; Read, Write and BytesAvailable then pass straight to the line. Every device call runs
 * inside Guarded: an exception is kept, reported once by ShowError and turned into a fail value.
 * After that, driverFailed_ makes the device calls return at once without touching the line.
 */
#include "link/CommPort_FTDI.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>

#include "platform/Clock.h"
#include "platform/Exception.h"
#include "platform/ExceptionReport.h"
#include "link/LinkTimeouts.h"

namespace {

constexpr unsigned kFtdiVendorId = 0x0403;
constexpr const char* kDisplayNamePrefix = "USB";

// room defaults to the full serial length; a channel letter takes one character of it.
std::string CutSerial(const std::string& serial, size_t room = TCommPort_FTDI::kMaxSerialLength) {
    return serial.substr(0, std::min(serial.size(), room));
}

}  // namespace

TCommPort_FTDI::TCommPort_FTDI(platform::SerialRoots roots) : roots_(std::move(roots)) {}

TCommPort_FTDI::~TCommPort_FTDI() { line_.Close(); }

template <typename Result, typename Call>
Result TCommPort_FTDI::Guarded(Result fail, Call&& call) {
    try {
        return call();
    } catch (const std::exception& e) {
        // The message is kept for the one-time report.
        keptException_ = e.what();
    } catch (...) {
        // An exception of another kind has no text; clearing any older message makes the report
        // say "Unknown problem".
        keptException_.reset();
    }
    // Reached only after a throw, because a normal return leaves from inside the try.
    ShowError();
    return fail;
}

void TCommPort_FTDI::ShowError() {
    // One report for the life of the port: a fault that keeps coming back on every engine
    // pass must not become a storm of boxes.
    if (std::exchange(driverFailed_, true)) return;
    platform::ShowException("USB FTDI hardware communication port driver problem: " +
                            keptException_.value_or("Unknown problem"));
}

void TCommPort_FTDI::CheckStatus(int /*status*/) {}

void TCommPort_FTDI::SetPortName(std::string serialNumber) { serialNumber_ = CutSerial(serialNumber); }

std::string TCommPort_FTDI::GetPortName() { return serialNumber_; }

std::optional<std::vector<TCommPort_FTDI::Converter>> TCommPort_FTDI::ListConverters() const {
    const auto devices = platform::ListSerialDevices(roots_);
    // No tree: nullopt, which OpenDevice turns into an exception and GetDeviceList into keeping
    // its previous listing.
    if (!devices) return std::nullopt;
    std::vector<const platform::SerialDevice*> ftdi;
    for (const platform::SerialDevice& d : *devices)
        if (d.usb && d.vendorId == kFtdiVendorId) ftdi.push_back(&d);

    // A chip with several channels has one serial number; its channels are told apart by a
    // letter after it, A for the lowest interface.
    std::map<std::string, std::vector<const platform::SerialDevice*>> chips;
    // Channels are grouped by the USB device they sit on.
    for (const platform::SerialDevice* d : ftdi) chips[d->usbDevice].push_back(d);
    std::map<const platform::SerialDevice*, std::string> channel;
    for (auto& [chip, channels] : chips) {
        // A single-channel chip gets no letter.
        if (channels.size() < 2) continue;
        std::sort(channels.begin(), channels.end(), [](auto* a, auto* b) { return a->usbInterface < b->usbInterface; });
        // Example: a chip with interfaces 0 and 1 gets A and B; only the first 26 channels get a
        // letter.
        for (size_t i = 0; i < channels.size() && i < 26; ++i) channel[channels[i]] = std::string(1, char('A' + i));
    }

    std::vector<Converter> converters;
    for (const platform::SerialDevice* d : ftdi) {
        Converter c;
        const std::string letter = channel.count(d) ? channel[d] : std::string();
        // The letter fits inside the 15 characters: a 15-character serial with letter B is cut to
        // 14 characters and B appended. A device without a serial gets an empty one, which Open
        // never tries because it refuses an empty name.
        c.serialNumber = d->serial.empty() ? std::string() : CutSerial(d->serial, kMaxSerialLength - letter.size()) + letter;
        // The product name, or else the device's own description.
        c.description = d->product.empty() ? d->Description() : d->product;
        if (!letter.empty()) c.description += " " + letter;
        c.path = d->path;
        c.tty = d->tty;
        converters.push_back(std::move(c));
    }
    return converters;
}

void TCommPort_FTDI::GetDeviceList(std::vector<std::string>& serialNumbers, std::vector<std::string>& descriptions,
                                   std::vector<std::string>& displayNames) {
    // After a driver failure the caller's vectors are left exactly as passed.
    if (driverFailed_) return;
    if (const auto converters = ListConverters()) {
        serialNumbers_.clear();
        descriptions_.clear();
        displayNames_.clear();
        for (size_t i = 0; i < converters->size(); ++i) {
            serialNumbers_.push_back((*converters)[i].serialNumber);
            descriptions_.push_back((*converters)[i].description);
            // Display names follow the list position, so a name can move to another converter when
            // one is plugged in or removed.
            displayNames_.push_back(kDisplayNamePrefix + std::to_string(i));
        }
    }
    serialNumbers = serialNumbers_;
    descriptions = descriptions_;
    displayNames = displayNames_;
}

void TCommPort_FTDI::Step(bool ok, bool check) {
    // 0 on success; otherwise the line's last error, or -1 when the line reports none.
    lastStatus_ = ok ? 0 : (line_.LastError() ? line_.LastError() : -1);
    if (check) CheckStatus(lastStatus_);
}

bool TCommPort_FTDI::OpenDevice() {
    const auto converters = ListConverters();
    // An unreadable tree throws, unlike an absent converter; Guarded in Open turns the throw into
    // the one-time report.
    if (!converters) throw platform::Exception("cannot read the device tree under " + roots_.sys);
    const auto found = std::find_if(converters->begin(), converters->end(),
                                    [&](const Converter& c) { return c.serialNumber == serialNumber_; });
    if (found == converters->end()) return false;  // not plugged in
    if (!line_.Open(found->path)) return false;    // in use, or gone meanwhile

    // The setup's failures are not fatal: the exchange will tell whether the line works.
    // One call sets the rate, 8N1 and no flow control.
    Step(line_.SetLine(baudRate_), true);
    // Reads never block and writes are bounded per call (Read, Write): no time-outs to set.
    // The converter's latency timer, where the driver offers it and we may write it.
    const std::string latencyPath = platform::LatencyTimerPath(roots_, found->tty);
    std::error_code ec;
    // The error_code keeps exists from throwing; an error counts as absent and the timer is left
    // alone.
    if (std::filesystem::exists(latencyPath, ec)) {
        std::ofstream latency(latencyPath);
        if (latency) latency << timeouts::FtdiLatencyTimerMs << '\n';
        latency.close();
        // A write that failed records EACCES as the last status.
        lastStatus_ = latency.good() ? 0 : EACCES;
    }
    // The purge's outcome is stored but not passed to CheckStatus.
    Step(line_.Purge(true, true), false);
    DiscardWaitingBytes();
    return true;
}

bool TCommPort_FTDI::Open() {
    if (driverFailed_) return false;
    TEngineHold hold(*this);
    TVirtualZorvCommPort::Open();
    // With no serial chosen, Open fails without touching any device and without a report.
    if (serialNumber_.empty()) return false;
    return Guarded(false, [&] { return OpenDevice(); });
}

bool TCommPort_FTDI::IsOpen() {
    if (driverFailed_) return false;
    return Guarded(false, [&] {
        // open_ is updated on each query.
        open_ = line_.IsOpen();
        return open_;
    });
}

bool TCommPort_FTDI::IsOpenNow() {
    if (driverFailed_) return false;
    return Guarded(false, [&] {
        open_ = line_.IsOpenNow();
        return open_;
    });
}

bool TCommPort_FTDI::Close() {
    // After a driver failure Close reports success without touching the line.
    if (driverFailed_) return true;
    Guarded(false, [&] {
        TVirtualZorvCommPort::Close();
        line_.Close();
        return true;
    });
    // The pause follows every close, even one that threw.
    platform::Sleep(timeouts::FtdiCloseWaitMs);
    return true;
}

void TCommPort_FTDI::SetBaudRate(int baud) {
    if (driverFailed_) return;
    baudRate_ = baud;
    // An open line gets the new rate at once; a closed one takes baudRate_ when OpenDevice next
    // runs.
    if (IsOpen()) line_.SetLine(baud);
    TVirtualZorvCommPort::SetBaudRate(baud);
}

int TCommPort_FTDI::Read(unsigned char* buffer, int count) {
    if (driverFailed_) return 0;
    return Guarded(0, [&] { return line_.Read(buffer, count); });
}

int TCommPort_FTDI::Write(const unsigned char* data, int count) {
    if (driverFailed_) return 0;
    return Guarded(0, [&] { return line_.Write(data, count, timeouts::FtdiWriteTimeoutMs); });
}

int TCommPort_FTDI::BytesAvailable() {
    if (driverFailed_) return 0;
    return Guarded(0, [&] { return line_.BytesWaiting(); });
}
