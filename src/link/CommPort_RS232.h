#pragma once
// The port over a serial line of the PC: a real serial interface or any serial device the
// kernel offers as a terminal (/dev/ttyS0, /dev/ttyUSB0, /dev/ttyACM0...). Supplies the device
// half of the port and lists the serial ports for the port menu and the automatic search.

#include <optional>
#include <string>
#include <vector>

#include "link/VirtualZorvCommPort.h"
#include "platform/SerialDevices.h"
#include "platform/SerialLine.h"

class TCommPort_RS232 : public TVirtualZorvCommPort {
public:
    // roots: where sysfs and the device nodes are (tests give a fake tree).
    explicit TCommPort_RS232(platform::SerialRoots roots = {});
    ~TCommPort_RS232() override;

    int Read(unsigned char* buffer, int count) override;
    int BytesAvailable() override;
    int Write(const unsigned char* data, int count) override;
    bool Open() override;
    bool IsOpen() override;
    bool IsOpenNow() override;
    bool Close() override;
    // Takes 9600, 19200 and 57600; any other rate leaves the line as it was.
    void SetBaudRate(int baud) override;

    // Line time-outs for the next Open. Reads never wait here (the engine reads what has
    // arrived); a write may take writeMultiplier per byte plus writeConstant.
    virtual void SetCommTimeouts(int readInterval, int readMultiplier, int readConstant, int writeMultiplier,
                                 int writeConstant);
    // A device path ("/dev/ttyUSB0"); a bare name ("ttyUSB0") is looked up among the device
    // nodes. Takes effect at the next Open.
    virtual void SetPortName(std::string name);
    virtual std::string GetPortName();
    // Device paths of the serial ports, in natural order. The descriptions are read again
    // only when this list changes.
    virtual std::vector<std::string> GetPortNames();
    // One per entry of the last GetPortNames; empty where the system describes nothing.
    virtual std::vector<std::string> GetPortDescriptions();

    // The system's device descriptions: ports and their descriptions, index-parallel. False
    // (and both lists empty) when the device tree cannot be read.
    bool GetPortsFromSetupApi(std::vector<std::string>& names, std::vector<std::string>& descriptions);

protected:
    std::optional<int> ReadableHandle() override { return line_.Handle(); }

private:
    struct CommTimeouts {
        int readInterval;
        int readMultiplier;
        int readConstant;
        int writeMultiplier;
        int writeConstant;
    };
    std::string DevicePath() const;

    platform::SerialRoots roots_;
    std::string portName_;
    platform::SerialLine line_;
    int baudRate_ = 9600;
    std::vector<std::string> portNames_;
    std::vector<std::string> portDescriptions_;
    CommTimeouts timeouts_;
};
