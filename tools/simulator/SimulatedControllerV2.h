#pragma once
// A generation-2 controller that speaks bytes only: it takes request bytes as they arrive,
// answers every request of the controller's packet table from its own memory, and can be made
// to fail (silent, garbled, late) or to answer at a line's pace. It knows nothing of the
// model, so model and link tests can check the model from outside, and tools/zorvsim can put
// it behind a pseudo-terminal. With firmware major version 4 it answers as a generation-4
// controller: the longer settings image and live data, the added commands, and an OBD adapter
// behind its relay command.
//
// It can also stand for the other things a connection may find on the line (its role): the
// controller running its loader, which takes new firmware in checked segments, another device
// of the family, and a controller of the model line that talks at 57600 baud. There is no line
// rate here: each role hears only the probe sent at its own rate, and the probe of the other
// rate is noise to it, as it would be on a real line.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "simulator/SimulatedObdAdapter.h"

namespace testsupport {

class SimulatedControllerV2 {
public:
    using Bytes = std::vector<unsigned char>;

    static constexpr unsigned char kAddress = 0xF0;
    static constexpr size_t kInfoAreaSize = 339;
    static constexpr size_t kSettingsSize = 682;
    static constexpr size_t kImageSize = kInfoAreaSize + kSettingsSize;  // 1021
    static constexpr size_t kLiveDataSize = 68;
    // Generation 4: the settings image grows by 325 bytes at its end, the live data by 13.
    static constexpr size_t kSettingsSizeV4 = 1007;
    static constexpr size_t kImageSizeV4 = kInfoAreaSize + kSettingsSizeV4;  // 1346
    static constexpr size_t kLiveDataSizeV4 = 81;
    // Generation 5 adds one settings byte (the adaptation switch-on threshold), generation 6
    // three more (the lambda-emulation threshold and the OBD target trims of both banks).
    static constexpr size_t kSettingsSizeV5 = 1008;
    static constexpr size_t kImageSizeV5 = kInfoAreaSize + kSettingsSizeV5;  // 1347
    static constexpr size_t kSettingsSizeV6 = 1011;
    static constexpr size_t kImageSizeV6 = kInfoAreaSize + kSettingsSizeV6;  // 1350
    static constexpr size_t kCalibrationAnswerSizeV6 = 2;
    // Generation 7: 79 more settings bytes; an 80-byte live frame that carries a block of four
    // cells of both 3D maps (19 x 12 cells each, 257-byte images: 29 bytes of valid bits, then
    // the cells).
    static constexpr size_t kSettingsSizeV7 = 1090;
    static constexpr size_t kImageSizeV7 = kInfoAreaSize + kSettingsSizeV7;  // 1429
    static constexpr size_t kLiveDataSizeV7 = 80;
    static constexpr size_t kMap3DCells = 19 * 12;
    static constexpr size_t kMap3DValidBytes = 29;
    static constexpr size_t kMap3DImageSize = kMap3DValidBytes + kMap3DCells;  // 257
    static constexpr size_t kMap3DBlockCells = 4;
    // Generation 8: a 1228-byte settings block (generation 7's first 1054 bytes, then its own
    // layout), generation 7's live frame; the QIV2 open-loop map and the flags of the injector
    // characteristics are held outside the image.
    static constexpr size_t kSettingsSizeV8 = 1228;
    static constexpr size_t kImageSizeV8 = kInfoAreaSize + kSettingsSizeV8;  // 1567
    static constexpr size_t kOpenLoopMapSize = 96;
    static constexpr size_t kCharacteristicsSize = 5;
    // Generation 11: the information area loses its 40-byte registered-error list, so the
    // settings follow at 299; 1235 settings bytes (1234 on a controller with the shorter image,
    // which says so with 2 in firmware-information byte 11) and a 78-byte live frame.
    static constexpr size_t kInfoAreaSizeV11 = 299;
    static constexpr size_t kSettingsSizeV11 = 1235;
    static constexpr size_t kImageSizeV11 = kInfoAreaSizeV11 + kSettingsSizeV11;  // 1534
    static constexpr size_t kLiveDataSizeV11 = 78;
    static constexpr size_t kLambdaMapSizeV11 = 156;
    static constexpr size_t kLambdaSettingsSizeV11 = 26;
    static constexpr size_t kFreezeFrameSizeV11 = 96;
    // Command 130's answer: five bytes of current-error flags (inverted: a cleared bit is an
    // active error), the 40-byte registered-error list (255 ends it), the freeze frame's
    // validity bit and the number of the error that froze it, then the frozen values.
    static constexpr size_t kFreezeFrameErrorFlagBytes = 5;
    static constexpr size_t kFreezeFrameErrorListPos = 5;
    static constexpr size_t kFreezeFrameErrorListSize = 40;
    static constexpr size_t kFreezeFrameValidPos = 45;
    static constexpr size_t kFreezeFrameErrorNumberPos = 46;
    // Generations 9 and 10: generation 8's image; command 118 answers three more bytes of
    // characteristics (types 40 to 63) and command 125 the highest injector type supported.
    static constexpr size_t kCharacteristicsSizeV9 = 8;
    // A request or answer length that the frame itself carries.
    static constexpr size_t kVariable = std::numeric_limits<size_t>::max();
    static constexpr size_t kIdentificationSize = 15;
    // Start of the start connection code in the image; the live data repeat it in byte 0.
    static constexpr size_t kStartCodePos = 297;
    // Firmware segments: the image bytes, then their byte sum.
    static constexpr size_t kSegmentSize = 272;
    static constexpr size_t kSegmentRequestSize = kSegmentSize + 1;

    enum class Role {
        Controller,   // operating firmware: the packet table, and the probe with its memory image
        Loader,       // the loader: its identification, and firmware segments
        OtherDevice,  // another device of the family, address 0xAA: its information area
        OtherFamily,  // a controller of the 57600-baud model line: the second probe only
    };

    // One request the controller understands, as its table holds it.
    struct RequestInfo {
        const char* name;         // the model's packet that sends it
        unsigned char command;
        size_t dataLength;        // request bytes between the command and the checksum; kVariable
        size_t answerDataLength;  // answer bytes between the command and the checksum; kVariable
    };
    // The requests a controller of this generation understands: those of generations 4 to 10,
    // or generation 2's for any other number.
    // Generation 11 with the shorter image when `shorterImage`.
    static std::vector<RequestInfo> Requests(unsigned generation = 2, bool shorterImage = false);

    // Why requests went unanswered, and how many were answered.
    struct Counters {
        unsigned answered = 0;
        unsigned badChecksum = 0;      // whole frames dropped
        unsigned unknown = 0;          // unknown command, or data of a shape no request has
        unsigned discardedBytes = 0;   // bytes skipped while looking for a frame start
        unsigned segmentsAccepted = 0; // firmware segments taken and acknowledged
        unsigned segmentsRefused = 0;  // bad checksum, or failed on purpose
        unsigned noAdapter = 0;        // relay requests that found no adapter to answer them
    };

    SimulatedControllerV2();

    // Request bytes from the PC, in whatever pieces they come.
    void Receive(const unsigned char* data, size_t size);
    void Receive(const Bytes& data) { Receive(data.data(), data.size()); }
    // Releases the answers that are due by platform::GetTickCount (answer delay, line pace).
    void Poll();
    // Answer bytes released and not yet taken (Poll runs first).
    size_t Available();
    size_t Read(unsigned char* out, size_t max);
    Bytes TakeOutput();
    // An answer is still held back (late) or on its way (paced).
    bool IsSending() const { return !pending_.empty() || !line_.empty(); }

    // A silent controller neither hears nor answers (as with the cable pulled).
    void SetSilent(bool silent);
    // Falls silent (SetSilent) once it has answered a request of this name, its answer still
    // going out: a link that fails between two requests of a sequence. Empty: never.
    void FallSilentAfter(std::string name) { silentAfter_ = std::move(name); }
    // The next count answers carry a wrong checksum; what they do still happens.
    void GarbleNextAnswers(unsigned count) { garble_ = count; }
    // Each answer is released this many ms after its request was complete.
    void SetAnswerDelay(unsigned ms) { delayMs_ = ms; }
    // Answer bytes leave no faster than a UART at this baud rate (10 bits a byte); 0: at once.
    void SetBaudRate(unsigned baud);

    // What answers on the line; input not yet taken is dropped.
    void SetRole(Role role);
    Role GetRole() const { return role_; }
    // The operating firmware's version in the information area; the major version is the
    // controller's generation. Major versions 4 to 11 switch to that generation's tables (the
    // image and live data grow, their new bytes taking defaults; going back cuts them back);
    // every other generation answers with the generation-2 tables.
    void SetFirmwareVersion(unsigned char major, unsigned char minor);
    // A generation-11 controller whose settings image lacks its closing byte: the image, the
    // reads and the settings write are one byte shorter. Kept across generation changes.
    void SetShorterImage(bool shorter);
    bool ShorterImage() const { return shorterImage_; }
    // The generation whose tables answer: 4 to 11, or 2 (which generation 3 and those after 11
    // share here).
    unsigned Tables() const { return tables_; }
    // The operating controller runs its loader once it has answered an identification request,
    // as it does before a firmware transfer. Off by default, so that tests of the packet table
    // can read the identification and go on.
    void SetIdentificationStartsLoader(bool on) { identificationStartsLoader_ = on; }
    // What the loader answers to a segment it refuses: nothing (the default) or this one byte.
    void SetRefusalAnswer(std::optional<unsigned char> answer) { refusalAnswer_ = answer; }
    // The segment of this number (1 for the first of a transfer) is refused the next times
    // times it arrives, as if its checksum were bad.
    void FailSegment(unsigned number, unsigned times = 1);
    // The image bytes of the segments the loader accepted since the last identification
    // request, in order (a segment sent again after a lost acknowledgement appears twice).
    const Bytes& ReceivedFirmware() const { return firmware_; }
    // The block another device of the family answers the information-area probe with.
    Bytes& OtherDeviceInfo() { return otherDeviceInfo_; }

    // The controller's memory, for set-up and checks: kImageSize bytes (kImageSizeV4 to
    // kImageSizeV8 in generations 4 to 10), of which the settings start at kInfoAreaSize. Changing generation resizes
    // the image and the live data, so pointers into them do not outlive SetFirmwareVersion.
    Bytes& Image() { return image_; }
    const Bytes& Image() const { return image_; }
    unsigned char* Settings() { return image_.data() + (tables_ == 11 ? kInfoAreaSizeV11 : kInfoAreaSize); }
    Bytes& LiveData() { return live_; }
    std::array<unsigned char, kIdentificationSize>& Identification() { return identification_; }
    // The engine stands: the live frames say it does not run, at 0 rpm and no load, on petrol
    // with no injection and no gas injector working. Kept across generation changes.
    void StopEngine();
    bool EngineStopped() const { return engineStopped_; }
    // The learnt maps that the live data report five points at a time.
    std::array<unsigned char, 256>& PetrolMap() { return petrolMap_; }
    std::array<unsigned char, 256>& GasMap() { return gasMap_; }
    // What the controller holds outside its image.
    bool IsCalibrating() const { return calibrating_; }
    unsigned char CalibrationHysteresis() const { return hysteresis_; }
    bool FastLevelReading() const { return fastLevelReading_; }
    // Generation 7's 3D maps as the controller learns them: what a cell would learn (its raw
    // value), and which cells it has learnt. The live frames walk the blocks 0 to 56 in turn;
    // a block's cells are learnt when it is reported. Clearing a map forgets what it learnt.
    std::array<unsigned char, kMap3DCells>& PetrolMap3D() { return petrolMap3D_; }
    std::array<unsigned char, kMap3DCells>& GasMap3D() { return gasMap3D_; }
    std::array<bool, kMap3DCells>& PetrolMap3DLearnt() { return petrolLearnt_; }
    std::array<bool, kMap3DCells>& GasMap3DLearnt() { return gasLearnt_; }
    // The header's status bits: the controller is collecting the map.
    void SetCollecting3D(bool petrol, bool gas) { collectingPetrol_ = petrol; collectingGas_ = gas; }
    unsigned char NextBlock3D() const { return static_cast<unsigned char>(block3D_); }
    unsigned char& EmergencyStarts() { return emergencyStarts_; }
    // Generation 8: the QIV2 open-loop correction map (commands 111 and 120) and the flags of
    // the injector characteristics the controller holds (command 118), bit j of byte k for
    // type 8k + j.
    std::array<unsigned char, kOpenLoopMapSize>& OpenLoopMap() { return openLoopMap_; }
    std::array<unsigned char, kCharacteristicsSize>& Characteristics() { return characteristics_; }
    // What a generation-11 controller keeps beside its image: the lambda-emulation map and its
    // setting bytes, petrol adding (also image byte 1234 of the longer image), which reserved
    // bytes it uses (bit 0, bit 1), and its errors with the freeze frame.
    std::array<unsigned char, kLambdaMapSizeV11>& LambdaEmulationMap() { return lambdaMap_; }
    std::array<unsigned char, kLambdaSettingsSizeV11>& LambdaEmulationSettings() { return lambdaSettings_; }
    unsigned char PetrolAdding() const { return petrolAdding_; }
    unsigned char& ReservedByteFlags() { return reservedFlags_; }
    std::array<unsigned char, kFreezeFrameSizeV11>& FreezeFrame() { return freezeFrame_; }
    // What a controller without errors answers: no flag raised, an empty list, no freeze frame.
    static std::array<unsigned char, kFreezeFrameSizeV11> FreezeFrameWithoutErrors();
    // New errors the PC has not fetched: the live frame says so until command 130 reads them.
    void SetErrorsPending(bool pending) { errorsPending_ = pending; }
    // The failures of command 130 still to come: the request goes unanswered.
    void FailFreezeFrameReads(int count) { freezeFrameFailures_ = count; }
    // Generations 9 and 10: the characteristics' flags of types 40 to 63, and the highest
    // injector-type code the firmware supports (0: no limit; 30 by default).
    std::array<unsigned char, kCharacteristicsSizeV9 - kCharacteristicsSize>& CharacteristicsV9() { return characteristicsV9_; }
    unsigned char& MaxInjectorType() { return maxInjectorType_; }

    // The OBD adapter behind a generation-4 controller's relay command.
    SimulatedObdAdapter& ObdAdapter() { return adapter_; }
    const SimulatedObdAdapter& ObdAdapter() const { return adapter_; }
    std::array<unsigned char, 3>& AdapterIdentification() { return adapter_.Identification(); }
    Bytes& StoredTroubleCodes() { return adapter_.StoredCodes(); }
    Bytes& PendingTroubleCodes() { return adapter_.PendingCodes(); }

    // The calibration (SimulatedControllerKalibracja.cpp): a script that sets the live values
    // a test wants before each live-data answer, with the controller at hand (calibrating,
    // valve, injectors), and the calibration requests heard, whole frames in order.
    using LiveScript = std::function<void(SimulatedControllerV2& controller, Bytes& live)>;
    void SetLiveScript(LiveScript script) { liveScript_ = std::move(script); }
    const std::vector<Bytes>& CalibrationRequests() const { return calibrationRequests_; }

    const Counters& GetCounters() const { return counters_; }
    // Names of the requests answered, oldest first (the last few thousand).
    const std::deque<std::string>& Log() const { return log_; }

private:
    struct Row;
    struct FixedRequest;
    static const std::vector<Row>& Table();
    static const std::vector<Row>& TableV4();
    static const std::vector<Row>& TableV5();
    static const std::vector<Row>& TableV6();
    static const std::vector<Row>& TableV7();
    static const std::vector<Row>& TableV8();  // SimulatedControllerV8.cpp
    static const std::vector<Row>& TableV11(bool shorterImage);
    static const std::vector<Row>& TableV9();  // SimulatedControllerV9V10.cpp, generations 9 and 10
    // The tables that answer a generation, the newest first: a command answers by the rows of
    // the first table that has it.
    static std::vector<const std::vector<Row>*> Chain(unsigned generation, bool shorterImage = false);
    static const std::vector<Row>& TableFor(unsigned generation, unsigned char command, bool shorterImage = false);
    static const std::vector<FixedRequest>& FixedRequests();
    void UseTables(unsigned generation);
    void StandEngine();
    void RunLiveScript();
    void NoteCalibrationRequest(const unsigned char* frame, size_t length);
    // Generation 8's settings and live bytes over generation 7's.
    void FillV8();
    // Generation 11 from generation 7's memory, and back.
    void EnterV11();
    void LeaveV11();

    void Parse();
    // One step of each role's reading: bytes used, 0 while more are needed.
    size_t ParseRequest(const unsigned char* frame, size_t have);
    size_t ParseFixed(const unsigned char* bytes, size_t have);
    size_t TakeSegment(const unsigned char* segment);
    void Answer(const Row& row, const unsigned char* data);
    Bytes Frame(unsigned char address, unsigned char command, const Bytes& data, bool spoil = false);
    void Send(const char* name, Bytes reply);
    void StartFirmwareIfDue(uint32_t now);

    // Replies of the fixed requests: the whole reply bytes.
    Bytes LoaderIdentification();
    Bytes LoaderTransferStart();
    Bytes OtherDeviceReply();
    Bytes OtherFamilyReply();

    // Answer builders: the request's data in, the answer's data out.
    Bytes ReadLiveData(const unsigned char* data, int, int);
    Bytes ReadImage(const unsigned char* data, int, int);
    Bytes ReadIdentification(const unsigned char* data, int, int);
    Bytes WriteBytes(const unsigned char* data, int pos, int count);
    Bytes WriteWord(const unsigned char* data, int highPos, int lowPos);
    Bytes WriteFlag(const unsigned char* data, int pos, int mask);
    Bytes WriteValveAndInjectors(const unsigned char* data, int, int);
    Bytes WriteCalibrationValues(const unsigned char* data, int, int);
    Bytes WriteFastLevelReading(const unsigned char* data, int, int);
    Bytes WriteInfoArea(const unsigned char* data, int, int);
    Bytes StartCalibration(const unsigned char* data, int, int);
    Bytes EndCalibration(const unsigned char* data, int pos, int count);
    Bytes AbortCalibration(const unsigned char* data, int, int);
    Bytes ClearErrors(const unsigned char* data, int, int);
    Bytes ClearMap(const unsigned char* data, int gas, int);
    Bytes ResetAdaptation(const unsigned char* data, int, int);
    Bytes RelayToAdapter(const unsigned char* data, int, int);
    Bytes EndCalibrationV6(const unsigned char* data, int pos, int count);
    Bytes WriteLambdaEmulation(const unsigned char* data, int, int);
    Bytes ReadLiveDataV7(const unsigned char* data, int, int);
    Bytes ReadSettingsBytes(const unsigned char* data, int pos, int count);
    Bytes ReadMap3D(const unsigned char* data, int gas, int);
    Bytes WriteMap3D(const unsigned char* data, int gas, int);
    Bytes ClearMapV7(const unsigned char* data, int gas, int);
    Bytes WriteAdaptationSwitchesV7(const unsigned char* data, int, int);
    Bytes WriteEmergencyLimit(const unsigned char* data, int pos, int);
    Bytes ReadEmergencyStarts(const unsigned char* data, int, int);
    Bytes ReadAdaptationPressures(const unsigned char* data, int, int);
    Bytes EndCalibrationV8(const unsigned char* data, int pos, int count);
    Bytes ReadOpenLoopMapV8(const unsigned char* data, int, int);
    Bytes WriteOpenLoopMapV8(const unsigned char* data, int, int);
    Bytes ReadCharacteristicsV8(const unsigned char* data, int, int);
    Bytes ReadConfigurationFlagsV8(const unsigned char* data, int pos, int);
    Bytes ReadCommand121V8(const unsigned char* data, int, int);
    Bytes WritePetrolAdding(const unsigned char* data, int, int);
    Bytes ReadReservedByteFlags(const unsigned char* data, int, int);
    Bytes ReadFreezeFrame(const unsigned char* data, int, int);
    Bytes ReadLiveDataV11(const unsigned char* data, int, int);
    Bytes WriteLambdaMap(const unsigned char* data, int, int);
    Bytes ReadLambdaMap(const unsigned char* data, int, int);
    Bytes WriteLambdaSettings(const unsigned char* data, int, int);
    Bytes ReadCharacteristicsV9(const unsigned char* data, int, int);
    Bytes ReadMaxInjectorTypeV9(const unsigned char* data, int, int);

    unsigned tables_ = 2;
    Bytes image_ = Bytes(kImageSize);
    Bytes live_ = Bytes(kLiveDataSize);
    std::array<unsigned char, kIdentificationSize> identification_{};
    std::array<unsigned char, 256> petrolMap_{};
    std::array<unsigned char, 256> gasMap_{};
    unsigned mapReportOffset_ = 0;
    bool engineStopped_ = false;
    std::array<unsigned char, kMap3DCells> petrolMap3D_{};
    std::array<unsigned char, kMap3DCells> gasMap3D_{};
    std::array<bool, kMap3DCells> petrolLearnt_{};
    std::array<bool, kMap3DCells> gasLearnt_{};
    bool collectingPetrol_ = true;
    bool collectingGas_ = true;
    unsigned block3D_ = 0;
    unsigned char emergencyStarts_ = 2;
    std::array<unsigned char, 25> adaptationPressures_{};
    std::array<unsigned char, kOpenLoopMapSize> openLoopMap_{};
    std::array<unsigned char, kCharacteristicsSize> characteristics_{};
    bool shorterImage_ = false;
    std::array<unsigned char, kLambdaMapSizeV11> lambdaMap_{};
    std::array<unsigned char, kLambdaSettingsSizeV11> lambdaSettings_{};
    unsigned char petrolAdding_ = 0;
    unsigned char reservedFlags_ = 0;
    std::array<unsigned char, kFreezeFrameSizeV11> freezeFrame_ = FreezeFrameWithoutErrors();
    bool errorsPending_ = false;
    int freezeFrameFailures_ = 0;
    std::array<unsigned char, kCharacteristicsSizeV9 - kCharacteristicsSize> characteristicsV9_{};
    unsigned char maxInjectorType_ = 30;
    bool calibrating_ = false;
    unsigned char hysteresis_ = 5;
    bool fastLevelReading_ = false;
    SimulatedObdAdapter adapter_;
    const char* answerName_ = nullptr;  // a builder's more precise name for the log than its row's
    bool unanswered_ = false;           // the builder found nobody to answer
    bool spoilAnswer_ = false;          // the builder's answer reaches the PC with a bad checksum

    Bytes input_;
    uint32_t lastInputTick_ = 0;

    struct Pending {
        uint32_t due;
        Bytes frame;
    };
    std::deque<Pending> pending_;     // answers waiting for their delay
    std::deque<unsigned char> line_;  // bytes being paced out
    std::deque<unsigned char> ready_; // bytes the PC may read
    uint32_t lineOrigin_ = 0;         // pacing: tick from which lineUnits_ count
    uint64_t lineUnits_ = 0;          // end of the last paced byte, in 1/baud ms after origin

    Role role_ = Role::Controller;
    bool identificationStartsLoader_ = false;
    bool enterLoader_ = false;            // the answer just given hands over to the loader
    std::optional<unsigned char> refusalAnswer_;
    unsigned failSegment_ = 0;
    unsigned failTimes_ = 0;
    Bytes firmware_;
    bool lastSegmentAccepted_ = false;    // the loader starts the firmware after a quiet pause
    Bytes otherDeviceInfo_;

    bool silent_ = false;
    std::string silentAfter_;
    unsigned garble_ = 0;
    unsigned delayMs_ = 0;
    unsigned baud_ = 0;

    Counters counters_;
    std::deque<std::string> log_;
    LiveScript liveScript_;
    std::vector<Bytes> calibrationRequests_;
};

}  // namespace testsupport
