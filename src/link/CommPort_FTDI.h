#pragma once
// The port over the USB interface cable: an FTDI USB-serial converter (USB vendor 0x0403),
// chosen by its USB serial number and reached through the kernel's serial driver and the
// terminal it offers. Lists the connected converters for the port menu and the automatic
// search. A fault of this layer itself (the device tree cannot be read) is shown once, and
// the port then stays away from the devices for the rest of its life; an unplugged converter
// is no fault: it reads as closed and opens again once it is back.

#include <optional>
#include <string>
#include <vector>

#include "link/VirtualZorvCommPort.h"
#include "platform/SerialDevices.h"
#include "platform/SerialLine.h"

class TCommPort_FTDI : public TVirtualZorvCommPort {
public:
    // A serial number has at most this many characters; longer ones are cut.
    static constexpr size_t kMaxSerialLength = 15;

    // roots: where sysfs and the device nodes are (tests give a fake tree).
    explicit TCommPort_FTDI(platform::SerialRoots roots = {});
    ~TCommPort_FTDI() override;

    int Read(unsigned char* buffer, int count) override;
    int BytesAvailable() override;
    int Write(const unsigned char* data, int count) override;
    bool Open() override;
    bool IsOpen() override;
    bool IsOpenNow() override;
    bool Close() override;
    void SetBaudRate(int baud) override;
    void ShowError() override;

    virtual void SetPortName(std::string serialNumber);
    virtual std::string GetPortName();
    // Serial numbers, product descriptions and display names ("USB0", "USB1", ...) of the
    // converters present, index-parallel; the previous listing when the tree cannot be read.
    virtual void GetDeviceList(std::vector<std::string>& serialNumbers, std::vector<std::string>& descriptions,
                               std::vector<std::string>& displayNames);
    // Sees the outcome of each step of the line setup in Open; does nothing here.
    virtual void CheckStatus(int status);

    bool IsDriverFailed() const { return driverFailed_; }
    // errno of the last setup step of Open (0: it worked).
    int GetLastStatus() const { return lastStatus_; }

protected:
    // None once the driver has failed: the port stays away from the device.
    std::optional<int> ReadableHandle() override { return driverFailed_ ? -1 : line_.Handle(); }

private:
    struct Converter {
        std::string serialNumber;
        std::string description;
        std::string path;
        std::string tty;
    };
    // The converters present; none when the device tree cannot be read.
    std::optional<std::vector<Converter>> ListConverters() const;
    // Runs a device call; a fault becomes the kept exception, is shown, and gives fail.
    template <typename Result, typename Call>
    Result Guarded(Result fail, Call&& call);
    bool OpenDevice();
    void Step(bool ok, bool check);

    platform::SerialRoots roots_;
    bool driverFailed_ = false;
    int lastStatus_ = 0;
    platform::SerialLine line_;
    std::string serialNumber_;
    std::vector<std::string> serialNumbers_;
    std::vector<std::string> descriptions_;
    std::vector<std::string> displayNames_;
    int baudRate_ = 9600;
};
