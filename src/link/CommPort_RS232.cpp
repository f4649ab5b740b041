#include "link/CommPort_RS232.h"

#include <algorithm>
#include <utility>

#include "core/Lang.h"
#include "platform/Clock.h"
#include "link/LinkTimeouts.h"

namespace {

// The rates the controllers speak; anything else would leave the controller unreachable.
constexpr int kAcceptedRates[] = {9600, 19200, 57600};
constexpr const char* kKluczOpisuPortu = "2103";  // "serial port"

}  // namespace

TCommPort_RS232::TCommPort_RS232(platform::SerialRoots roots)
    : roots_(std::move(roots)),
      timeouts_{timeouts::Rs232ReadIntervalMs, timeouts::Rs232ReadMultiplierMs, timeouts::Rs232ReadConstantMs,
                timeouts::Rs232WriteMultiplierMs, timeouts::Rs232WriteConstantMs} {}

TCommPort_RS232::~TCommPort_RS232() { line_.Close(); }

std::string TCommPort_RS232::DevicePath() const {
    if (portName_.empty() || portName_.front() == '/') return portName_;
    return roots_.dev + "/" + portName_;
}

void TCommPort_RS232::SetPortName(std::string name) { portName_ = std::move(name); }

std::string TCommPort_RS232::GetPortName() { return portName_; }

void TCommPort_RS232::SetCommTimeouts(int readInterval, int readMultiplier, int readConstant, int writeMultiplier,
                                      int writeConstant) {
    timeouts_ = {readInterval, readMultiplier, readConstant, writeMultiplier, writeConstant};
}

bool TCommPort_RS232::Open() {
    TEngineHold hold(*this);
    TVirtualZorvCommPort::Open();
    if (!line_.Open(DevicePath())) return false;
    // Failures of the line setup are not fatal: terminals without modem lines refuse DTR and
    // RTS, and the exchange will tell whether the line works.
    line_.SetLine(baudRate_);
    line_.SetModemLines(false, false);
    const CommTimeouts& t = timeouts_;
    if (t.readInterval < 0 || t.readMultiplier < 0 || t.readConstant < 0 || t.writeMultiplier < 0 ||
        t.writeConstant < 0) {
        line_.Close();
        return false;
    }
    platform::Sleep(timeouts::Rs232OpenSettleMs);
    const bool result = line_.IsOpen();
    DiscardWaitingBytes();
    return result;
}

bool TCommPort_RS232::IsOpen() {
    open_ = line_.IsOpen();
    return open_;
}

bool TCommPort_RS232::IsOpenNow() {
    open_ = line_.IsOpenNow();
    return open_;
}

bool TCommPort_RS232::Close() {
    const bool wasOpen = line_.IsOpen();
    TVirtualZorvCommPort::Close();
    line_.Close();
    if (wasOpen) platform::Sleep(timeouts::Rs232CloseWaitMs);
    return true;
}

void TCommPort_RS232::SetBaudRate(int baud) {
    if (std::find(std::begin(kAcceptedRates), std::end(kAcceptedRates), baud) != std::end(kAcceptedRates))
        baudRate_ = baud;
    if (line_.IsOpen()) {
        line_.SetLine(baudRate_);
        line_.Purge(true, true);
    }
    // The engine's deadlines follow the rate the line really runs at.
    TVirtualZorvCommPort::SetBaudRate(baudRate_);
}

int TCommPort_RS232::Read(unsigned char* buffer, int count) {
    if (count <= 0) return 0;
    return line_.Read(buffer, count);
}

int TCommPort_RS232::Write(const unsigned char* data, int count) {
    if (count <= 0) return 0;
    const long long timeout =
        static_cast<long long>(timeouts_.writeMultiplier) * count + timeouts_.writeConstant;
    return line_.Write(data, count, static_cast<int>(std::min<long long>(timeout, 1 << 30)));
}

int TCommPort_RS232::BytesAvailable() { return line_.BytesWaiting(); }

std::vector<std::string> TCommPort_RS232::GetPortNames() {
    std::vector<std::string> names;
    if (auto ttys = platform::ListSerialTtys(roots_))
        for (const std::string& tty : *ttys) names.push_back(roots_.dev + "/" + tty);
    if (names != portNames_) {
        portNames_ = names;
        std::vector<std::string> setupNames, setupDescriptions;
        GetPortsFromSetupApi(setupNames, setupDescriptions);
        portDescriptions_.assign(names.size(), std::string());
        for (size_t i = 0; i < setupNames.size(); ++i) {
            auto found = std::find(names.begin(), names.end(), setupNames[i]);
            if (found != names.end()) portDescriptions_[static_cast<size_t>(found - names.begin())] = setupDescriptions[i];
        }
    }
    return names;
}

std::vector<std::string> TCommPort_RS232::GetPortDescriptions() {
    // A port without words of its own gets the program's, in the language of the moment.
    std::vector<std::string> descriptions = portDescriptions_;
    for (std::string& d : descriptions)
        if (d.empty()) d = _LANG(kKluczOpisuPortu);
    return descriptions;
}

bool TCommPort_RS232::GetPortsFromSetupApi(std::vector<std::string>& names, std::vector<std::string>& descriptions) {
    names.clear();
    descriptions.clear();
    const auto devices = platform::ListSerialDevices(roots_);
    if (!devices) return false;
    for (const platform::SerialDevice& d : *devices) {
        names.push_back(d.path);
        // A port the system gives no words of its own is described by its kernel driver's
        // name ("port", "serial8250"): none here, the program's own words stand in.
        const std::string description = d.Description();
        descriptions.push_back(description == d.driver ? std::string() : description);
    }
    return true;
}
