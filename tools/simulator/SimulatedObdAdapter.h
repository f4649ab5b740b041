#pragma once
// The OBD adapter on a generation-4 controller's 1-Wire line, as the controller's relay command
// reaches it: the car's trouble codes and freeze frames, its own identification, and its
// firmware update (a start request, then 272-byte segments, each acknowledged). It keeps its
// own tables, independently of the model's, and can be made to refuse or spoil one segment's
// acknowledgement, or to be missing altogether.

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

namespace testsupport {

class SimulatedObdAdapter {
public:
    using Bytes = std::vector<unsigned char>;

    static constexpr size_t kSegmentSize = 272;
    // The adapter's refusals: of a request it does not know or cannot take now, and of data
    // the car does not have (a freeze frame or PID it did not store).
    static constexpr unsigned char kRefused = 0x81;
    static constexpr unsigned char kNoData = 0x83;

    // A request as the relay carries it: the relay's sub-command (0, or 0x11 for a firmware
    // segment), the channel flag, the adapter command and its payload.
    struct Request {
        unsigned char subCommand;
        bool channel;
        unsigned char command;
        const unsigned char* payload;
        size_t size;
    };
    // The adapter's reply: a byte the PC does not read, the command with bit 7 set, then the
    // answer data.
    struct Reply {
        const char* name;      // for the controller's log
        Bytes bytes;
        bool garbled = false;  // spoiled on its way back: it reaches the PC with a bad checksum
    };

    // One freeze frame as the car stored it: the frame byte its answers carry, and the data of
    // each PID it answers, the support bitmaps (PIDs 0x00, 0x20, ...) among them.
    struct FreezeFrame {
        unsigned char number;
        std::map<unsigned char, Bytes> pids;
    };

    enum class SegmentFault {
        Refused,  // the adapter does not take the segment and answers 0x81 for 0x80
        Garbled,  // the adapter takes it, but its acknowledgement reaches the PC spoiled
    };

    SimulatedObdAdapter();

    // What the adapter answers; nothing while it is missing.
    std::optional<Reply> Answer(const Request& request);

    // A missing adapter hears nothing and answers nothing; present by default.
    void SetPresent(bool present) { present_ = present; }
    bool IsPresent() const { return present_; }

    // Firmware major, minor and board version.
    std::array<unsigned char, 3>& Identification() { return identification_; }
    // The car's stored and pending trouble codes, two bytes each as the car reports them
    // (01 33 is P0133).
    Bytes& StoredCodes() { return storedCodes_; }
    Bytes& PendingCodes() { return pendingCodes_; }
    // The car's freeze frames, by the index the PC asks for. By default one frame (index 0,
    // frame byte 01) whose PID-0x00 bitmap is BE 1F A8 13, with a value for every PID its
    // bitmaps announce.
    std::vector<FreezeFrame>& FreezeFrames() { return freezeFrames_; }

    // The update: the start request puts the adapter in its update mode and forgets the
    // segments of any earlier start; closing the 1-Wire channel ends the mode. Segments are
    // numbered from 1 after the start, every arrival counting.
    bool InUpdateMode() const { return updating_; }
    // The start's payload: 4, day, month, year high byte, year low byte.
    const Bytes& LastUpdateStart() const { return lastStart_; }
    unsigned SegmentsAcknowledged() const { return segmentsAcknowledged_; }
    unsigned SegmentsRefused() const { return segmentsRefused_; }
    // The image bytes of the segments taken since the start, in order.
    const Bytes& ReceivedFirmware() const { return firmware_; }
    // The segment of this number meets the fault, once.
    void FailSegment(unsigned number, SegmentFault fault);

private:
    struct Row;
    static const std::vector<Row>& Table();

    Bytes Refuse(unsigned char code);
    Bytes Nothing(const Request&);
    Bytes IdentificationAnswer(const Request&);
    Bytes StoredCodesAnswer(const Request&);
    Bytes PendingCodesAnswer(const Request&);
    Bytes ClearCodes(const Request&);
    Bytes FreezeFrameValue(const Request&);
    Bytes Channel(const Request&);
    Bytes UpdateStart(const Request&);
    Bytes Segment(const Request&);

    bool present_ = true;
    std::array<unsigned char, 3> identification_{};
    Bytes storedCodes_;
    Bytes pendingCodes_;
    std::vector<FreezeFrame> freezeFrames_;

    bool updating_ = false;
    Bytes lastStart_;
    unsigned segmentsArrived_ = 0;
    unsigned segmentsAcknowledged_ = 0;
    unsigned segmentsRefused_ = 0;
    Bytes firmware_;
    unsigned faultySegment_ = 0;  // 0: none
    SegmentFault fault_ = SegmentFault::Refused;

    // Set by the answer being built.
    bool refused_ = false;
    bool garble_ = false;
};

}  // namespace testsupport
