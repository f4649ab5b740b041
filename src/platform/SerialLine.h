#pragma once
// One serial line over POSIX termios: opened exclusively, raw 8N1 without flow control,
// non-blocking. Stands in for the serial-line handles of the original platform; the ports of
// the link drive it. A device that vanishes (USB unplugged, hang-up) reads as closed: the line
// closes itself and every call then answers as on a closed line, so the device node is freed
// and can come back under the same name.

#include <cstdint>
#include <string>

namespace platform {

class SerialLine {
public:
    SerialLine() = default;
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Opens the terminal device for reading and writing, exclusively (no other opener, no
    // other program holding it) and raw at once, so nothing is echoed back meanwhile. False
    // when the device is absent, not a terminal, in use, or this line is already open.
    bool Open(const std::string& path);
    // False once the device has gone; a vanished device is closed here. Asked again within one
    // stretch of a handler's work without a wait (platform::CurrentStretch), it answers as it
    // did: the tick asks many times a pass, and each look is a system call. Reads and writes
    // notice a vanished device at once all the same.
    bool IsOpen();
    // As IsOpen, but looks at the device even when it was looked at in this stretch: for what
    // is about to send, which must not wait out a write deadline on a line that has gone.
    bool IsOpenNow();
    void Close();

    // Raw 8 data bits, no parity, one stop bit, receiver on, modem status ignored, no flow
    // control, at the given speed. False for a speed the terminal layer does not know.
    bool SetLine(int baud);
    // Sets the DTR and RTS outputs. Terminals without modem lines (pseudo-terminals) refuse.
    bool SetModemLines(bool dtr, bool rts);
    // Drops what waits in the driver's input and/or output queue.
    bool Purge(bool input, bool output);

    // Bytes received and waiting in the driver; 0 on a closed line.
    int BytesWaiting();
    // What is there, up to count bytes; never blocks; 0 when nothing waits.
    int Read(unsigned char* buffer, int count);
    // Writes what the driver takes within timeoutMs (0: only what it takes at once); returns
    // the count written.
    int Write(const unsigned char* data, int count, int timeoutMs);

    // The open descriptor, to wait on for bytes to read; -1 while closed.
    int Handle() const { return fd_; }

    // errno of the last call that failed (0 when none did).
    int LastError() const { return lastError_; }

private:
    bool Failed(int error);

    int fd_ = -1;
    int lastError_ = 0;
    uint64_t lookedInStretch_ = 0;
};

}  // namespace platform
