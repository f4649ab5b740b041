#include "simulator/SimulatedControllerV2.h"
#include "simulator/SimulatedControllerRow.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Clock.h"
#include "simulator/SimulatorTimeouts.h"

namespace testsupport {

using S = SimulatedControllerV2;

// A request of fixed bytes that a role other than the operating controller knows; without a
// reply it is heard and ignored (a request for another device).
struct S::FixedRequest {
    Role role;
    const char* name;
    Bytes bytes;
    Bytes (S::*reply)();
};

namespace {

// The loader's acknowledgement of a good segment.
constexpr unsigned char kSegmentAck = 0x00;
constexpr unsigned char kOtherDeviceAddress = 0xAA;
constexpr unsigned char kInfoAreaCommand = 0x0C;
constexpr unsigned char kIdentificationCommand = 0x08;

// Positions in the settings block of the flag bytes that single-bit writes change.
constexpr int kOptionFlags = 13;
constexpr int kOptionFlags2 = 291;
// Live-data bytes.
constexpr size_t kLiveEngineBits = 1;
constexpr unsigned char kEngineRuns = 0x04;
constexpr size_t kLiveValveBits = 2;
constexpr unsigned char kValveOpen = 0x01;  // cleared: on petrol
constexpr size_t kLiveInjectorBits = 4;
constexpr size_t kLiveInjectionTimes = 6;  // petrol, then gas: 8 each, 2 bytes each
constexpr size_t kLiveInjectionTimesEnd = 38;
constexpr size_t kLiveRpm = 38;
constexpr size_t kLiveErrors = 46;  // 46 to 48 up to generation 10, a cleared bit is an active error
constexpr size_t kLiveMapOffset = 56;
constexpr size_t kLivePetrolPoints = 57;
constexpr size_t kLiveGasPoints = 62;
constexpr size_t kLiveMapFlags = 67;
constexpr size_t kMapPointsPerReport = 5;
constexpr unsigned kLastMapReportOffset = 250;  // the last block with points covers 250 to 254
// Bootloader block of the image, which the identification repeats.
constexpr size_t kBootloaderPos = 12;
constexpr size_t kBootloaderSize = 14;
// The information-area write covers the records, counters and the undecoded rest up to the
// start connection code.
constexpr size_t kInfoWritePos = 42;
// Generation 4: the settings written by the added commands, and the OBD byte of the live data.
constexpr int kCutOffThreshold = 682;
constexpr int kLeanOutAfterStart = 683;
constexpr int kTimeAxisTable = 684;  // 256 bytes
constexpr size_t kTimeAxisSize = 256;
constexpr int kMaxLoadOnGas = 940;
constexpr int kLeanOutHalfSequential = 941;
constexpr int kSpeedAxisTable = 942;  // 61 bytes
constexpr size_t kSpeedAxisSize = 61;
constexpr int kLeanOutPowerDrop = 1003;
constexpr int kInjectorBanks = 1004;
constexpr int kLeanOutDuration = 1005;  // 2 bytes, low first
// Generations 5 and 6: the adaptation switch-on threshold, the lambda emulation (its switch in
// bit 7 of the second flag byte) and the OBD target trims.
constexpr int kAdaptationThreshold = 1007;
constexpr int kLambdaEmulationThreshold = 1008;
constexpr int kTargetTrims = 1009;  // bank 1, then bank 2
constexpr unsigned char kLambdaEmulationFlag = 0x80;
constexpr size_t kLiveLoad = 68;
constexpr size_t kLiveObdCodes = 70;     // 0x80 the car's warning lamp, bits 6-0 its stored codes
constexpr size_t kLiveObdRpm = 75;       // 2 bytes, low first
// Generation 7: the settings its commands write, and the live frame's 3D block and OBD byte.
constexpr int kRpmCorrectionMap = 308;  // 338 bytes
constexpr int kRpmCorrectionMapSize = 338;
constexpr int kAdaptationLocks = 1011;  // 43 bytes, 338 bits
constexpr int kAdaptationLocksSize = 43;
constexpr int kFlagsV7 = 1054;
constexpr unsigned char kFlag3DAdaptation = 0x01;
constexpr unsigned char kFlagAssistant = 0x20;  // raw, the PC shows it inverted
constexpr unsigned char kFlagAdaptation = 0x20;  // in the second flag byte, as in generation 4
constexpr int kEmptyingPressure = 1056;
constexpr int kObdAdaptationRpm = 1057;
constexpr int kMinDeviation3D = 1058;
constexpr int kEmptyingIntensity = 1059;
constexpr int kCamshaftPulses = 1060;
constexpr int kEmergencyLimit = 1065;
constexpr int kLedThresholds = 4;  // four thresholds, then the level sensor's kind
constexpr size_t kLive3DHeader = 56;
constexpr size_t kLive3DPetrol = 57;
constexpr size_t kLive3DGas = 61;
constexpr size_t kLive3DValid = 65;
constexpr unsigned char kCollectingGas = 0x80;
constexpr unsigned char kCollectingPetrol = 0x40;
// From generation 8 bits 1 and 0 of the block also say what its status bits are: kind 2
// carries the assistant's raw bit in bit 7 instead.
constexpr unsigned char kHeaderKind = 0x03;
constexpr unsigned char kHeaderKindAssistant = 2;
constexpr unsigned char kHeaderAssistant = 0x80;
constexpr size_t kLiveLoadV7 = 66;
constexpr size_t kLiveObdCodesV7 = 68;
constexpr size_t kLiveObdRpmV7 = 73;
constexpr size_t kLiveLoadV11 = 62;
constexpr size_t kLiveObdCodesV11 = 64;
constexpr size_t kLiveObdRpmV11 = 69;
constexpr unsigned kBlocks3D = 57;  // 228 cells in blocks of 4
// The relay's data: the length (2 bytes), sub-command, header flag, time-out (2 bytes), channel
// flag, adapter command, then the command's payload.
constexpr size_t kRelaySubCommand = 2;
constexpr size_t kRelayChannel = 6;
constexpr size_t kRelayAdapterCommand = 7;
constexpr size_t kRelayPayload = 8;
// The length the relay carries: at least up to the adapter command, at most more than the
// longest adapter request (a firmware segment of 272 bytes and its header), so that a garbled
// length is dropped rather than waited for.
constexpr size_t kRelayMinLength = kRelayPayload - 2;
constexpr size_t kRelayMaxLength = 512;
constexpr unsigned char kClearTroubleCodes = 0x04;  // the adapter command after which the car's lamp goes out

bool MatchesPattern(const char* pattern, unsigned char byte) {
    if (!*pattern) return true;
    for (int bit = 7; bit >= 0; --bit, ++pattern) {
        const bool set = (byte >> bit) & 1;
        if (*pattern == '1' && !set) return false;
        if (*pattern == '0' && set) return false;
    }
    return true;
}

unsigned char Sum(const unsigned char* data, size_t size) {
    unsigned sum = 0;
    for (size_t i = 0; i < size; ++i) sum += data[i];
    return static_cast<unsigned char>(sum);
}

// Initial memory: position, bytes, and how often the bytes repeat.
struct Fill {
    size_t pos;
    S::Bytes bytes;
    size_t repeat = 1;
};

// Information area: firmware generation 2, model 3 (type 0, board 0), four cylinders.
const std::vector<Fill> kInfoArea = {
    {0, {0x02, 0x03, 0x14, 0x05, 0x07, 0xD9, 0x0A, 0x1E, 0x00, 0x03, 0x00, 0x00}},        // firmware 2.3 of 2009-05-20 10:30:00, model 3
    {12, {0x01, 0x02, 0x02, 0x03, 0x07, 0xD8, 0x09, 0x0F, 0x14, 0x03, 0x00, 0x00, 0x04, 0x01}},  // loader 1.2 of 2008-03-02, model 3, 4 cylinders, program 1
    {26, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0x05, 0x20, 0x00, 0x04, 0xD2}},  // serial number
    {42, {0x20, 0x1C, 0x00, 0x00}},                                                       // petrol time 1 h (half seconds)
    {46, {0x80, 0x32, 0x02, 0x00}},                                                       // gas time 20 h
    {50, {0xB0, 0x04, 0x00, 0x00}},                                                       // petrol since the last connection 10 min
    {54, {0x10, 0x0E, 0x00, 0x00}},                                                       // gas since the last connection 30 min
    {62, {0xD9, 0x07, 0x05, 0x14, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}},             // first test
    {73, {0xD9, 0x07, 0x05, 0x14, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}},             // last test
    {84, {0xD9, 0x07, 0x05, 0x14, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}},             // first connection with a PC
    {95, {0xDA, 0x07, 0x02, 0x0A, 0x09, 0x1E, 0x00, 0x00, 0x00, 0x00, 0x01}},             // last connection with a PC
    {106, {0xD9, 0x07, 0x05, 0x14, 0x0D, 0x05, 0x00, 0x00, 0x00, 0x00, 0x01}},            // first settings change
    {184, {0x01}},                                                                        // brand code
    {297, {0x5A}},                                                                        // start connection code
    {299, {0xFF}, 40},                                                                    // stored error list: empty
};

// Settings block, by position in the block.
const std::vector<Fill> kSettings = {
    {0, {0x00, 0x03, 0x0F, 0x3C}},              // 1 cylinder a coil, 4 cylinders, gas from 1500 rpm, up to 6000 rpm
    {4, {0x32, 0x64, 0x96, 0xC8, 0x00}},        // LED thresholds 1 to 4 V, level sensor kind 0
    {9, {0x00, 0x00, 0x04, 0x04}},              // temperature and pressure sensor kinds
    {13, {0x10}},                               // calibrated
    {14, {0x23, 0x64, 0x1E, 0x78, 0x19}},       // reducer 35 C, 1.00 bar, calibration 3.0 ms x1.20 at 25 C
    {19, {0x3C, 0x32, 0x3C, 0x14, 0x0F, 0x01}}, // min 0.60 bar, 500 ms, 30 s (low byte), 200 ms, 1.5 ms, injector 1
    {25, {0x14, 0x28, 0x3C, 0x50, 0x64, 0x78, 0x8C, 0xA0, 0xB4, 0xC8}},  // multiplier map points 2 to 20 ms
    {291, {0x00, 0x0A, 0x14, 0x00}},            // flags, 100 ms, 2.0 ms, 30 s (high byte)
    {295, {0x80}, 8},                           // no injector correction
    {303, {0x0A, 0xFB, 0x80, 0x00, 0x33}},      // gas down to 1000 rpm, gas from -5 C, 50 %, lambda 0, 3.0
    {308, {0x80}, 338},                         // no correction by rpm
    {646, {0x80}, 26},                          // no correction by temperature
    {672, {0x6C, 0x80, 0x94, 0xA8, 0xBC}},      // anchors -20 to 60 C
    {677, {0x00, 0x00, 0x00, 0x00, 0x14}},      // low bytes of the speeds, control 0, heating 2.0 s
};

// Live data of an engine idling on gas, no errors.
const std::vector<Fill> kLive = {
    {0, {0x5A, 0x05, 0x03, 0x00, 0x0F}},        // connection code, ignition and engine, valve open on automatic, injectors 1-4
    {6, {0x20, 0x00}, 4},                       // petrol 3.2 ms, cylinders 1-4
    {22, {0x28, 0x00}, 4},                      // gas 4.0 ms
    {38, {0x08, 0x32, 0x00, 0x78, 0x00, 0x23, 0x41, 0x1E}},  // 850 rpm, 1.20 bar, 0.35 bar, 65 C, 30 C
    {46, {0xFF, 0x0F, 0xFF}},                   // no current error
    {50, {0xD4, 0x7D, 0x02, 0x17, 0x17, 0x78}}, // 13.8 V, level 2.5 V, LED 2, lambdas 0.45 V, multiplier 1.20
    {67, {0x03}},                               // both maps may be approximated
};

// What generation 4 adds to the settings: cut-off threshold 2.0, no lean-outs (raw 128), at
// most 95 % load on gas, injectors 3 and 4 on bank 2, the lean-out after a power drop lasting
// 3000 (raw 300, in tens). The two correction-map address tables are filled in UseTables.
const std::vector<Fill> kSettingsV4 = {
    {kCutOffThreshold, {0x14, 0x80}},
    {kMaxLoadOnGas, {0x5F, 0x80}},
    {kLeanOutPowerDrop, {0x80, 0x0C, 0x2C, 0x01}},
};

// Generation 5: the adaptation switches on from 3.9 % (raw 5); generation 6: 2.3 % (raw 3),
// the lambda emulation off at 0.5 V (raw 102) and both target trims at 0 % (raw 128).
const std::vector<Fill> kSettingsV5 = {
    {kAdaptationThreshold, {0x05}},
};
const std::vector<Fill> kSettingsV6 = {
    {kAdaptationThreshold, {0x03, 0x66, 0x80, 0x80}},
};
// Generation 7: no cell locked, 3D adaptation on with its assistant (raw 0), reducer emptying
// at 1.6 bar (raw 10) with intensity 5.0 (raw 20), OBD adaptation from 1500 rpm, 3D adaptation
// from 4.7 % (raw 6), two camshaft pulses, at most 5 emergency starts, manifold pressure limits
// per row.
const std::vector<Fill> kSettingsV7 = {
    {kAdaptationLocks, {0x00}, kAdaptationLocksSize},
    {kFlagsV7, {0x01, 0x00, 0x0A, 0x0F, 0x06, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x05}},
    {1066, {0x14, 0x18, 0x1C, 0x20, 0x24, 0x28, 0x2C, 0x30, 0x34, 0x38, 0x3C, 0x40}},
    {1078, {0x40, 0x44, 0x48, 0x4C, 0x50, 0x54, 0x58, 0x5C, 0x60, 0x64, 0x68, 0x6C}},
};

// What generation 4 adds to the live data: an engine at 35 % load with the OBD link active,
// warning lamp off and two stored codes (those of the adapter's list), the car's trims
// (bank 1 +9.4 % short and -6.2 % long, bank 2 0 % and +5.5 %), 850 rpm in quarters, and the
// controller's own trims near 0.
const std::vector<Fill> kLiveV4 = {
    {68, {0x23, 0x01, 0x02, 0x8C, 0x78, 0x80, 0x87, 0x48, 0x0D, 0x82, 0x7E, 0x81, 0x7F}},
};
// Generation 7 carries the same from byte 66 (after the 3D block), then the QIV2 trim at 0 %.
const std::vector<Fill> kLiveV7 = {
    {66, {0x23, 0x01, 0x02, 0x8C, 0x78, 0x80, 0x87, 0x48, 0x0D, 0x82, 0x7E, 0x81, 0x7F, 0x80}},
};

// The OBD correction map as an adaptation reset leaves it: 1000 to 6000 rpm in steps of 500,
// pressure 20 to 100 in steps of 20 (11 x 5 cells), every cell of both banks at no correction.
const S::Bytes kCorrectionMapHeader = {0x0A, 0x3C, 0x05, 0x14, 0x64, 0x14};
constexpr size_t kCorrectionMapCells = 11 * 5;
constexpr unsigned char kNoCorrection = 0x80;

template <class Memory>
void Apply(Memory& target, size_t base, const std::vector<Fill>& fills) {
    for (const Fill& fill : fills) {
        size_t pos = base + fill.pos;
        for (size_t r = 0; r < fill.repeat; ++r)
            for (unsigned char byte : fill.bytes) target.at(pos++) = byte;
    }
}

}  // namespace

// The controller's requests, in the order of the model's packet table. The live-data read of
// the main queue sends the same bytes as the one of the second queue, so one row serves both.
const std::vector<S::Row>& S::Table() {
    static const std::vector<Row> rows = {
        {"Pak_DaneBiezace",                                            0x01, 1,   "00000001", kLiveDataSize, &S::ReadLiveData, 0, 0},
        {"Pak_KoniecKalibracji",                                       0x02, 5,   "",         0,             &S::EndCalibration, 15, 5},
        {"Pak_ZaworIWtryskiwacze",                                     0x03, 2,   "000000??", 0,             &S::WriteValveAndInjectors, 0, 0},
        {"Pak_PrzerwanieKalibracji",                                   0x05, 1,   "00000000", kImageSize,    &S::AbortCalibration, 0, 0},
        {"Pak_Identyfikacja",                                          0x08, 1,   "00001000", kIdentificationSize, &S::ReadIdentification, 0, 0},
        {"Pak_Silnik_IloscCylindrowNaCewke",                           0x0A, 1,   "",         0,             &S::WriteBytes, 0, 1},
        {"Pak_MapaMnoznika",                                           0x0B, 256, "",         0,             &S::WriteBytes, 35, 256},
        {"Pak_ObszarInfoStrona0",                                      0x0C, 1,   "00000000", kImageSize,    &S::ReadImage, 0, 0},
        {"Pak_CzujnikPoziomuGazu",                                     0x0D, 5,   "",         0,             &S::WriteBytes, 4, 5},
        {"Pak_Wtrysk_RodzajWtr",                                       0x0E, 1,   "",         0,             &S::WriteBytes, 24, 1},
        {"Pak_ZaworLPG_ProgTemperaturyReduktora",                      0x0F, 1,   "",         0,             &S::WriteBytes, 14, 1},
        {"Pak_KasujBledy",                                             0x10, 1,   "00000000", 0,             &S::ClearErrors, 0, 0},
        {"Pak_CzujnikCisnienia_RodzajCzujnikaGazu",                    0x12, 1,   "",         0,             &S::WriteBytes, 11, 1},
        {"Pak_CzujnikTempReduktora_Rodzaj",                            0x13, 1,   "",         0,             &S::WriteBytes, 9, 1},
        {"Pak_Silnik_SilnySygnalObrotow",                              0x17, 1,   "0000000?", 0,             &S::WriteFlag, kOptionFlags, 0x02},
        {"Pak_CzujnikTempGazu_Rodzaj",                                 0x18, 1,   "",         0,             &S::WriteBytes, 10, 1},
        {"Pak_ParametryKalibracji",                                    0x19, 3,   "",         0,             &S::WriteCalibrationValues, 0, 0},
        {"Pak_Silnik_IloscCylindrow",                                  0x1B, 1,   "",         0,             &S::WriteBytes, 1, 1},
        {"Pak_ZapiszUstawienia",                                       0x1A, 682, "",         0,             &S::WriteBytes, 0, 682},
        {"Pak_ZaworLPG_MinimalneCisnienie",                            0x1E, 1,   "",         0,             &S::WriteBytes, 19, 1},
        {"Pak_ZaworLPG_CzasWylPrzyBledzieCisnienia",                   0x1F, 1,   "",         0,             &S::WriteBytes, 20, 1},
        {"Pak_PunktyMapyMnoznika",                                     0x20, 10,  "",         0,             &S::WriteBytes, 25, 10},
        {"Pak_Silnik_SilnikTurbo",                                     0x21, 1,   "0000000?", 0,             &S::WriteFlag, kOptionFlags, 0x08},
        {"Pak_ZaworLPG_CzasPrzelaczeniaNaGazPoUruchom",                0x22, 2,   "",         0,             &S::WriteWord, 294, 21},
        {"Pak_Wtrysk_CzasPomiedzyPrzelaczeniemKolejnegoWtr",           0x23, 1,   "",         0,             &S::WriteBytes, 22, 1},
        {"Pak_Wtrysk_CzasOtwarciaOrazZamknieciaWtr",                   0x24, 1,   "",         0,             &S::WriteBytes, 23, 1},
        {"Pak_StartKalibracji",                                        0x25, 0,   "",         0,             &S::StartCalibration, 0, 0},
        {"Pak_OdczytUstawien",                                         0x26, 0,   "",         kImageSize,    &S::ReadImage, 0, 0},
        {"Pak_CzujnikCisnienia_RodzajCzujnikaKolektora",               0x27, 1,   "",         0,             &S::WriteBytes, 12, 1},
        {"Pak_Bledy_SygnalCiagly",                                     0x28, 1,   "0000000?", 0,             &S::WriteFlag, kOptionFlags, 0x20},
        {"Pak_Mapa_BlokujMape",                                        0x29, 1,   "0000000?", 0,             &S::WriteFlag, kOptionFlags, 0x40},
        {"Pak_KasujMapeGazu",                                          0x2A, 1,   "00000010", 0,             &S::ClearMap, 1, 0},
        {"Pak_KasujMapeBenzyny",                                       0x2A, 1,   "00000001", 0,             &S::ClearMap, 0, 0},
        {"Pak_Kalibracja_CisnienieRobocze",                            0x2B, 1,   "",         0,             &S::WriteBytes, 15, 1},
        {"Pak_Wtrysk_WtrBenzSterPlusem",                               0x2D, 1,   "0000000?", 0,             &S::WriteFlag, kOptionFlags, 0x80},
        {"Pak_ZaworLPG_WylaczPrzyPierwszymBledCis",                    0x2E, 1,   "0000000?", 0,             &S::WriteFlag, kOptionFlags2, 0x01},
        {"Pak_Wtrysk_CzasDoWylaczeniaKolejWtrGazPrzyBledzieCisnienia", 0x2F, 1,   "",         0,             &S::WriteBytes, 292, 1},
        {"Pak_Wtrysk_CzasRozpoczeciaOgraniczenia",                     0x30, 1,   "",         0,             &S::WriteBytes, 293, 1},
        {"Pak_CzujnikPoziomuGazu_SzybkiOdczyt",                        0x31, 1,   "0000000?", 0,             &S::WriteFastLevelReading, 0, 0},
        {"Pak_Butla_PaliwoCNG",                                        0x33, 1,   "0000000?", 0,             &S::WriteFlag, kOptionFlags2, 0x02},
        {"Pak_Wtrysk_KorekcjeWtrGazowych",                             0x35, 8,   "",         0,             &S::WriteBytes, 295, 8},
        {"Pak_ZaworLPG_MinTemperaturaGazu",                            0x37, 1,   "",         0,             &S::WriteBytes, 304, 1},
        {"Pak_Wtrysk_WypelnienieOgraniczeniaWtr",                      0x38, 1,   "",         0,             &S::WriteBytes, 305, 1},
        {"Pak_Sonda_LambdaRodzaj",                                     0x39, 1,   "",         0,             &S::WriteBytes, 306, 1},
        {"Pak_Silnik_ProgDetekcjiObrotow",                             0x3A, 1,   "",         0,             &S::WriteBytes, 307, 1},
        {"Pak_ZapisObszaruInfo",                                       0x3B, 255, "",         255,           &S::WriteInfoArea, 0, 0},
        {"Pak_Wtrysk_WtrBenzTypuRenix",                                0x3D, 1,   "0000000?", 0,             &S::WriteFlag, kOptionFlags2, 0x04},
        {"Pak_MapaKorekcjiOdObrotow",                                  0x3E, 338, "",         0,             &S::WriteBytes, 308, 338},
        {"Pak_MapaKorekcjiOdTemperatury",                              0x3F, 31,  "",         0,             &S::WriteBytes, 646, 31},
        {"Pak_ZaworLPG_ProgObrotowPrzelaczeniaNaGaz",                  0x40, 2,   "",         0,             &S::WriteWord, 2, 677},
        {"Pak_ZaworLPG_MaxObrotyLPG",                                  0x41, 2,   "",         0,             &S::WriteWord, 3, 678},
        {"Pak_ZaworLPG_MinObrotyLPG",                                  0x42, 2,   "",         0,             &S::WriteWord, 303, 679},
        {"Pak_Wtrysk_RodzajSterowania",                                0x43, 1,   "",         0,             &S::WriteBytes, 680, 1},
        {"Pak_Wtrysk_PodgrzewaczWtrGazowych_CzasPodgrzewania",         0x44, 1,   "",         0,             &S::WriteBytes, 681, 1},
        {"Pak_Wtrysk_PodgrzewaczWtrGazowych_Wlaczony",                 0x45, 1,   "0000000?", 0,             &S::WriteFlag, kOptionFlags2, 0x08},
    };
    return rows;
}

// What generation 4 adds and changes: the image reads answer 1346 bytes, the live data 81, the
// settings write takes 1007 bytes; then its own commands and the OBD adapter relay. A command
// that has rows here answers by these rows only.
const std::vector<S::Row>& S::TableV4() {
    static const std::vector<Row> rows = {
        {"Pak_DaneBiezace",                                 0x01, 1,         "00000001", kLiveDataSizeV4, &S::ReadLiveData, 0, 0},
        {"Pak_PrzerwanieKalibracji",                        0x05, 1,         "00000000", kImageSizeV4,    &S::AbortCalibration, 0, 0},
        {"Pak_ObszarInfoStrona0",                           0x0C, 1,         "00000000", kImageSizeV4,    &S::ReadImage, 0, 0},
        {"Pak_ObszarInfoStrona1",                           0x0C, 1,         "00000001", kImageSizeV4,    &S::ReadImage, 0, 0},
        {"Pak_ZapiszUstawienia",                            0x1A, kSettingsSizeV4, "",   0,               &S::WriteBytes, 0, kSettingsSizeV4},
        {"Pak_OdczytUstawien",                              0x26, 0,         "",         kImageSizeV4,    &S::ReadImage, 0, 0},
        {"Pak_ProgObcinaniaDotryskow",                      0x46, 1,         "",         0,               &S::WriteBytes, kCutOffThreshold, 1},
        {"Pak_ZubozeniePoRozruchu",                         0x47, 1,         "",         0,               &S::WriteBytes, kLeanOutAfterStart, 1},
        {"Pak_TabAdrMapyKorekcjiWtr",                       0x48, kTimeAxisSize, "",     0,               &S::WriteBytes, kTimeAxisTable, kTimeAxisSize},
        {"Pak_MaxObciazenieNaGazie",                        0x49, 1,         "",         0,               &S::WriteBytes, kMaxLoadOnGas, 1},
        {"Pak_ZubozeniePrzyPolsekwencji",                   0x4A, 1,         "",         0,               &S::WriteBytes, kLeanOutHalfSequential, 1},
        {"Pak_TabAdrMapyKorekcjiObr",                       0x4B, kSpeedAxisSize, "",    0,               &S::WriteBytes, kSpeedAxisTable, kSpeedAxisSize},
        {"Pak_StanFiltruObrotow_Wlaczony",                  0x4C, 1,         "0000000?", 0,               &S::WriteFlag, kOptionFlags2, 0x10},
        {"Pak_Sterownik_StanAdaptacji_Wlaczony",            0x4D, 1,         "0000000?", 0,               &S::WriteFlag, kOptionFlags2, 0x20},
        {"Pak_ZubozenieOdNaglegoSpadkuMocy",                0x4E, 1,         "",         0,               &S::WriteBytes, kLeanOutPowerDrop, 1},
        {"Pak_KasowanieAdaptacji",                          0x4F, 1,         "11111111", kVariable,       &S::ResetAdaptation, 0, 0},
        {"Pak_MapaKorekcjaOdTempRedWlaczona",               0x50, 1,         "0000000?", 0,               &S::WriteFlag, kOptionFlags2, 0x40},
        {"Pak_Wtrysk_WtryskiwaczeGazoweBank",               0x51, 1,         "",         0,               &S::WriteBytes, kInjectorBanks, 1},
        {"Pak_AdapterOBD",                                  0x52, kVariable, "",         kVariable,       &S::RelayToAdapter, 0, 0},
        {"Pak_CzasTrwaniaZubozeniaOdNaglegoSpadkuMocy",     0x53, 2,         "",         0,               &S::WriteBytes, kLeanOutDuration, 2},
    };
    return rows;
}

// What generation 5 adds and changes: one more settings byte in the reads and the write, and
// the command that writes it.
const std::vector<S::Row>& S::TableV5() {
    static const std::vector<Row> rows = {
        {"Pak_PrzerwanieKalibracji",             0x05, 1,               "00000000", kImageSizeV5, &S::AbortCalibration, 0, 0},
        {"Pak_ObszarInfoStrona0",                0x0C, 1,               "00000000", kImageSizeV5, &S::ReadImage, 0, 0},
        {"Pak_ObszarInfoStrona1",                0x0C, 1,               "00000001", kImageSizeV5, &S::ReadImage, 0, 0},
        {"Pak_ZapiszUstawienia",                 0x1A, kSettingsSizeV5, "",         0,            &S::WriteBytes, 0, kSettingsSizeV5},
        {"Pak_OdczytUstawien",                   0x26, 0,               "",         kImageSizeV5, &S::ReadImage, 0, 0},
        {"Pak_Sterownik_ProgWlaczeniaAdaptacji", 0x55, 1,               "",         0,            &S::WriteBytes, kAdaptationThreshold, 1},
    };
    return rows;
}

// What generation 6 adds and changes: three more settings bytes, the calibration's end answered
// with the target trims, and the commands of the lambda emulation and the target trims.
const std::vector<S::Row>& S::TableV6() {
    static const std::vector<Row> rows = {
        {"Pak_KoniecKalibracji",                 0x02, 5,               "",         kCalibrationAnswerSizeV6, &S::EndCalibrationV6, 15, 5},
        {"Pak_PrzerwanieKalibracji",             0x05, 1,               "00000000", kImageSizeV6, &S::AbortCalibration, 0, 0},
        {"Pak_ObszarInfoStrona0",                0x0C, 1,               "00000000", kImageSizeV6, &S::ReadImage, 0, 0},
        {"Pak_ObszarInfoStrona1",                0x0C, 1,               "00000001", kImageSizeV6, &S::ReadImage, 0, 0},
        {"Pak_ZapiszUstawienia",                 0x1A, kSettingsSizeV6, "",         0,            &S::WriteBytes, 0, kSettingsSizeV6},
        {"Pak_OdczytUstawien",                   0x26, 0,               "",         kImageSizeV6, &S::ReadImage, 0, 0},
        {"Pak_Sonda_EmulacjaLambda",             0x58, 2,               "",         0,            &S::WriteLambdaEmulation, 0, 0},
        {"Pak_OBD_ZadanaKorekcjaWypadkowa",      0x59, 2,               "",         0,            &S::WriteBytes, kTargetTrims, 2},
    };
    return rows;
}

// What generation 7 adds and changes: 79 more settings bytes, the 80-byte live frame with its
// 3D block, both clear-map commands acting on the 3D maps, command 77 with three switches,
// and commands 90 to 110.
const std::vector<S::Row>& S::TableV7() {
    static const std::vector<Row> rows = {
        {"Pak_DaneBiezace",                                 0x01, 1,               "00000001", kLiveDataSizeV7, &S::ReadLiveDataV7, 0, 0},
        {"Pak_PrzerwanieKalibracji",                        0x05, 1,               "00000000", kImageSizeV7,    &S::AbortCalibration, 0, 0},
        {"Pak_ObszarInfoStrona0",                           0x0C, 1,               "00000000", kImageSizeV7,    &S::ReadImage, 0, 0},
        {"Pak_ObszarInfoStrona1",                           0x0C, 1,               "00000001", kImageSizeV7,    &S::ReadImage, 0, 0},
        {"Pak_ZapiszUstawienia",                            0x1A, kSettingsSizeV7, "",         0,               &S::WriteBytes, 0, kSettingsSizeV7},
        {"Pak_OdczytUstawien",                              0x26, 0,               "",         kImageSizeV7,    &S::ReadImage, 0, 0},
        {"Pak_KasujMapeGazu",                               0x2A, 1,               "00000010", 0,               &S::ClearMapV7, 1, 0},
        {"Pak_KasujMapeBenzyny",                            0x2A, 1,               "00000001", 0,               &S::ClearMapV7, 0, 0},
        {"Pak_Sterownik_StanAdaptacji_Wlaczony",            0x4D, 1,               "00000???", 0,               &S::WriteAdaptationSwitchesV7, 0, 0},
        {"Pak_MapaBenzyny3D_Odczyt",                        0x5A, 1,               "00000001", kMap3DImageSize, &S::ReadMap3D, 0, 0},
        {"Pak_MapaGazu3D_Odczyt",                           0x5A, 1,               "00000010", kMap3DImageSize, &S::ReadMap3D, 1, 0},
        {"Pak_MapaBenzyny3D_Zapis",                         0x5B, kMap3DImageSize, "",         0,               &S::WriteMap3D, 0, 0},
        {"Pak_MapaGazu3D_Zapis",                            0x5C, kMap3DImageSize, "",         0,               &S::WriteMap3D, 1, 0},
        {"Pak_MapaKorekcjiOdObrotow_Odczyt",                0x5D, 0,               "",         kRpmCorrectionMapSize, &S::ReadSettingsBytes, kRpmCorrectionMap, kRpmCorrectionMapSize},
        {"Pak_MapaBlokadAutoAdaptacji_Odczyt",              0x5E, 0,               "",         kAdaptationLocksSize,  &S::ReadSettingsBytes, kAdaptationLocks, kAdaptationLocksSize},
        {"Pak_Mapa_BlokadyAutoAdaptacji",                   0x5F, kAdaptationLocksSize, "",    0,               &S::WriteBytes, kAdaptationLocks, kAdaptationLocksSize},
        {"Pak_Reduktor_CisnienieOprozniania",               0x61, 1,               "",         0,               &S::WriteBytes, kEmptyingPressure, 1},
        {"Pak_OBD_ProgRpmWlaczeniaAdaptacjiOBD",            0x62, 1,               "",         0,               &S::WriteBytes, kObdAdaptationRpm, 1},
        {"Pak_Silnik_SilnikWankla",                         0x63, 1,               "0000000?", 0,               &S::WriteFlag, kFlagsV7, 0x02},
        {"Pak_Sterownik_MinOdchylkaDoWlaczeniaAdaptacji3d", 0x64, 1,               "",         0,               &S::WriteBytes, kMinDeviation3D, 1},
        {"Pak_Reduktor_IntensywnoscOprozniania",            0x65, 1,               "",         0,               &S::WriteBytes, kEmptyingIntensity, 1},
        {"Pak_Silnik_ImpulsyZWalkaRozrzadu",                0x66, 1,               "0000000?", 0,               &S::WriteFlag, kFlagsV7, 0x04},
        {"Pak_Silnik_IloscImpulsowZWalkaNaObrot",           0x67, 1,               "",         0,               &S::WriteBytes, kCamshaftPulses, 1},
        {"Pak_OBD_OdwrotnaKorekcjaOBD",                     0x68, 1,               "0000000?", 0,               &S::WriteFlag, kFlagsV7, 0x08},
        {"Pak_CisnieniaMapyAutoAdaptacji_Odczyt",           0x69, 1,               "00000000", 25,              &S::ReadAdaptationPressures, 0, 0},
        {"Pak_Sterownik_MaxNofStartsInAwaria",              0x6A, 2,               "00000000", 0,               &S::WriteEmergencyLimit, kEmergencyLimit, 0},
        {"Pak_Sterownik_MaxNofStartsInAwaria_Kod1",         0x6A, 2,               "00000001", 0,               &S::WriteEmergencyLimit, kEmergencyLimit, 0},
        {"Pak_LicznikUruchomienAwaryjnych_Odczyt",          0x6B, 1,               "00000000", 1,               &S::ReadEmergencyStarts, 0, 0},
        {"Pak_OBD_AdaptationOBDInOpenLoop",                 0x6C, 1,               "0000000?", 0,               &S::WriteFlag, kFlagsV7, 0x10},
        {"Pak_QIV2_LEDAsystentaAdaptacji_Off",              0x6D, 1,               "0000000?", 0,               &S::WriteFlag, kFlagsV7, 0x40},
        {"Pak_UstawieniaCentralki_Odczyt",                  0x6E, 1,               "00000000", 5,               &S::ReadSettingsBytes, kLedThresholds, 5},
    };
    return rows;
}

std::vector<const std::vector<S::Row>*> S::Chain(unsigned generation, bool shorterImage) {
    std::vector<const std::vector<Row>*> chain;
    if (generation == 11) {  // generation 11's own rows over generation 10's
        chain = Chain(10);
        chain.insert(chain.begin(), &TableV11(shorterImage));
        return chain;
    }
    if (generation >= 9 && generation <= 10) chain.push_back(&TableV9());
    if (generation >= 8 && generation <= 10) chain.push_back(&TableV8());
    if (generation >= 7 && generation <= 10) chain.push_back(&TableV7());
    if (generation >= 6 && generation <= 10) chain.push_back(&TableV6());
    if (generation >= 5 && generation <= 10) chain.push_back(&TableV5());
    if (generation >= 4 && generation <= 10) chain.push_back(&TableV4());
    chain.push_back(&Table());
    return chain;
}

const std::vector<S::Row>& S::TableFor(unsigned generation, unsigned char command, bool shorterImage) {
    for (const std::vector<Row>* rows : Chain(generation, shorterImage))
        if (std::any_of(rows->begin(), rows->end(), [&](const Row& r) { return r.command == command; })) return *rows;
    return Table();
}

std::vector<S::RequestInfo> S::Requests(unsigned generation, bool shorterImage) {
    std::vector<RequestInfo> out;
    for (const std::vector<Row>* rows : Chain(generation, shorterImage))
        for (const Row& row : *rows)
            if (&TableFor(generation, row.command, shorterImage) == rows)
                out.push_back({row.name, row.command, row.dataLength, row.answerLength});
    return out;
}

// The requests of the other roles. The loader answers every request for its memory or its
// identification with its identification frame, which is how the PC tells it from the
// operating firmware; the identification request also starts a transfer.
const std::vector<S::FixedRequest>& S::FixedRequests() {
    static const std::vector<FixedRequest> rows = {
        {Role::Loader,      "probe",                      {0xF0, 0x0C, 0x00, 0xFC},                         &S::LoaderIdentification},
        {Role::Loader,      "update channel check",       {0xF0, 0x0C, 0x01, 0xFD},                         &S::LoaderIdentification},
        {Role::Loader,      "identification",             {0xF0, 0x08, 0x08, 0x00},                         &S::LoaderTransferStart},
        {Role::Loader,      "probe for another device",   {0xAA, 0x0C, 0x00, 0xB6},                         nullptr},
        {Role::OtherDevice, "probe",                      {0xAA, 0x0C, 0x00, 0xB6},                         &S::OtherDeviceReply},
        {Role::OtherFamily, "second probe",               {0xAC, 0x00, 0x00, 0x04, 0x00, 0x00, 0xAB, 0x5B}, &S::OtherFamilyReply},
    };
    return rows;
}

S::SimulatedControllerV2() {
    Apply(image_, 0, kInfoArea);
    Apply(image_, kInfoAreaSize, kSettings);
    for (size_t i = 0; i < 256; ++i) Settings()[35 + i] = static_cast<unsigned char>(90 + i / 16);  // multiplier 0.90 to 1.05
    Apply(live_, 0, kLive);
    std::copy_n(image_.begin() + kBootloaderPos, kBootloaderSize, identification_.begin());
    for (size_t i = 0; i < 256; ++i) {
        petrolMap_[i] = static_cast<unsigned char>(20 + i / 4);
        gasMap_[i] = static_cast<unsigned char>(petrolMap_[i] * 11 / 10);
    }
    // Longer injection with load (columns) and speed (rows): 4.0 ms and up, gas 10 % above.
    for (size_t c = 0; c < kMap3DCells; ++c) {
        petrolMap3D_[c] = static_cast<unsigned char>(40 + 2 * (c % 19) + 3 * (c / 19));
        gasMap3D_[c] = static_cast<unsigned char>(petrolMap3D_[c] * 11 / 10);
    }
    for (size_t i = 0; i < adaptationPressures_.size() - 1; ++i)
        adaptationPressures_[i] = static_cast<unsigned char>(i < 12 ? 20 + 5 * i : 60 + 5 * (i - 12));
    adaptationPressures_.back() = 3;
    otherDeviceInfo_.assign(image_.begin(), image_.end());
    lastInputTick_ = platform::GetTickCount();
}

// Generations 4 to 6 keep generation 2's image and live data as their first bytes and add to
// both.
void S::UseTables(unsigned generation) {
    if (generation == tables_) return;
    if (tables_ == 11) LeaveV11();
    if (generation == 11) return EnterV11();
    tables_ = generation;
    if (generation < 4) {
        image_.resize(kImageSize);
        live_.resize(kLiveDataSize);
        return;
    }
    image_.resize(generation >= 8   ? kImageSizeV8
                  : generation == 7 ? kImageSizeV7
                  : generation == 6 ? kImageSizeV6
                  : generation == 5 ? kImageSizeV5
                                    : kImageSizeV4);
    live_.resize(generation >= 7 ? kLiveDataSizeV7 : kLiveDataSizeV4);
    Apply(image_, kInfoAreaSize, kSettingsV4);
    // The correction map's axes: raw injection time to time cell (0 to 25, ten raws a cell), and
    // engine speed in 100 rpm to speed cell in thirteenths (0 to 12).
    for (size_t i = 0; i < kTimeAxisSize; ++i) Settings()[kTimeAxisTable + i] = static_cast<unsigned char>(std::min<size_t>(25, i / 10));
    for (size_t i = 0; i < kSpeedAxisSize; ++i) Settings()[kSpeedAxisTable + i] = static_cast<unsigned char>(i * 13 / 5);
    if (generation == 5) Apply(image_, kInfoAreaSize, kSettingsV5);
    if (generation >= 6) Apply(image_, kInfoAreaSize, kSettingsV6);
    if (generation >= 7) {
        Apply(image_, kInfoAreaSize, kSettingsV7);
        Apply(live_, 0, kLiveV7);
        if (generation >= 8) FillV8();
        return;
    }
    Apply(live_, 0, kLiveV4);
}

void S::SetRole(Role role) {
    role_ = role;
    input_.clear();
    lastSegmentAccepted_ = false;
}

void S::SetFirmwareVersion(unsigned char major, unsigned char minor) {
    UseTables(major >= 4 && major <= 11 ? major : 2);
    image_[0] = major;
    image_[1] = minor;
    // A generation change fills the frame anew with a running engine.
    if (engineStopped_) StandEngine();
}

void S::StopEngine() {
    engineStopped_ = true;
    StandEngine();
}

void S::StandEngine() {
    live_[kLiveEngineBits] &= static_cast<unsigned char>(~kEngineRuns);
    live_[kLiveValveBits] &= static_cast<unsigned char>(~kValveOpen);
    live_[kLiveInjectorBits] = 0;
    std::fill(live_.begin() + kLiveInjectionTimes, live_.begin() + kLiveInjectionTimesEnd, 0);
    live_[kLiveRpm] = live_[kLiveRpm + 1] = 0;
    if (tables_ < 4) return;
    // From generation 4 the load and the car's own engine speed, where each generation has them.
    live_.at(tables_ == 11 ? kLiveLoadV11 : tables_ >= 7 ? kLiveLoadV7 : kLiveLoad) = 0;
    const size_t rpm = tables_ == 11 ? kLiveObdRpmV11 : tables_ >= 7 ? kLiveObdRpmV7 : kLiveObdRpm;
    live_.at(rpm) = live_.at(rpm + 1) = 0;
}

void S::FailSegment(unsigned number, unsigned times) {
    failSegment_ = number;
    failTimes_ = times;
}

void S::SetSilent(bool silent) {
    silent_ = silent;
    input_.clear();
}

void S::SetBaudRate(unsigned baud) {
    // Whatever was on its way goes out at the old pace at once; the new pace starts now.
    ready_.insert(ready_.end(), line_.begin(), line_.end());
    line_.clear();
    baud_ = baud;
    lineOrigin_ = platform::GetTickCount();
    lineUnits_ = 0;
}

// A loader whose last segment was good and that then hears nothing for a while has the whole
// image: it starts it, and the operating controller answers from then on.
void S::StartFirmwareIfDue(uint32_t now) {
    if (role_ != Role::Loader || !lastSegmentAccepted_) return;
    if (platform::TickDiff(now, lastInputTick_) < static_cast<int32_t>(timeouts::SimulatorLoaderStartMs)) return;
    role_ = Role::Controller;
    lastSegmentAccepted_ = false;
    input_.clear();
}

void S::Receive(const unsigned char* data, size_t size) {
    if (silent_) return;
    const uint32_t now = platform::GetTickCount();
    StartFirmwareIfDue(now);
    // A pause inside a request ends it: the next bytes start afresh.
    if (!input_.empty() && platform::TickDiff(now, lastInputTick_) >= static_cast<int32_t>(timeouts::SimulatorRequestGapMs)) {
        counters_.discardedBytes += static_cast<unsigned>(input_.size());
        input_.clear();
    }
    lastInputTick_ = now;
    input_.insert(input_.end(), data, data + size);
    Parse();
    Poll();
}

void S::Parse() {
    size_t start = 0;
    while (start < input_.size() && !silent_) {
        const unsigned char* bytes = input_.data() + start;
        const size_t have = input_.size() - start;
        // The role may change between two requests (the controller hands over to its loader).
        const size_t used = role_ == Role::Controller ? ParseRequest(bytes, have) : ParseFixed(bytes, have);
        if (used == 0) break;
        start += used;
    }
    // A controller that fell silent midway heard nothing of the rest.
    if (silent_)
        input_.clear();
    else
        input_.erase(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(start));
}

size_t S::ParseRequest(const unsigned char* frame, size_t have) {
    if (frame[0] != kAddress) {  // not for this controller, or the tail of something lost
        ++counters_.discardedBytes;
        return 1;
    }
    if (have < 2) return 0;
    const unsigned char command = frame[1];
    const auto& table = TableFor(tables_, command, shorterImage_);
    auto first = std::find_if(table.begin(), table.end(), [&](const Row& r) { return r.command == command; });
    if (first == table.end()) {
        ++counters_.unknown;
        ++counters_.discardedBytes;
        return 1;
    }
    size_t dataLength = first->dataLength;  // rows sharing a command share its length
    if (dataLength == kVariable) {
        if (have < 4) return 0;
        const size_t carried = frame[2] | static_cast<size_t>(frame[3]) << 8;
        if (carried < kRelayMinLength || carried > kRelayMaxLength) {
            ++counters_.unknown;
            ++counters_.discardedBytes;
            return 1;
        }
        dataLength = carried + 2;
    }
    const size_t length = 2 + dataLength + 1;
    if (have < length) return 0;
    if (Sum(frame, length - 1) != frame[length - 1]) {
        ++counters_.badChecksum;
        return length;
    }
    NoteCalibrationRequest(frame, length);
    const unsigned char* data = frame + 2;
    auto row = std::find_if(first, table.end(), [&](const Row& r) {
        return r.command == command && (r.dataLength == 0 || MatchesPattern(r.firstByte, data[0]));
    });
    if (row == table.end()) {
        ++counters_.unknown;
    } else {
        Answer(*row, data);
    }
    if (enterLoader_) {
        enterLoader_ = false;
        role_ = Role::Loader;
        firmware_.clear();
        lastSegmentAccepted_ = false;
    }
    return length;
}

// The loader, the other device and the other model line know a few requests of fixed bytes.
// What the loader does not know is the start of a firmware segment; the others take it as noise.
size_t S::ParseFixed(const unsigned char* bytes, size_t have) {
    bool waiting = false;
    for (const FixedRequest& request : FixedRequests()) {
        if (request.role != role_) continue;
        const Bytes& expected = request.bytes;
        const size_t n = std::min(have, expected.size());
        if (!std::equal(bytes, bytes + n, expected.begin())) continue;
        if (n < expected.size()) {
            waiting = true;
            continue;
        }
        if (request.reply) Send(request.name, (this->*request.reply)());
        return expected.size();
    }
    if (waiting) return 0;
    if (role_ != Role::Loader) {
        ++counters_.discardedBytes;
        return 1;
    }
    if (have < kSegmentRequestSize) return 0;
    return TakeSegment(bytes);
}

size_t S::TakeSegment(const unsigned char* segment) {
    bool good = Sum(segment, kSegmentSize) == segment[kSegmentSize];
    if (good && failTimes_ > 0 && failSegment_ == counters_.segmentsAccepted + 1) {
        --failTimes_;
        good = false;
    }
    lastSegmentAccepted_ = good;
    if (good) {
        ++counters_.segmentsAccepted;
        firmware_.insert(firmware_.end(), segment, segment + kSegmentSize);
        Send("firmware segment", {kSegmentAck});
    } else {
        ++counters_.segmentsRefused;
        if (refusalAnswer_) Send("refused firmware segment", {*refusalAnswer_});
    }
    return kSegmentRequestSize;
}

void S::Answer(const Row& row, const unsigned char* data) {
    answerName_ = nullptr;
    unanswered_ = false;
    spoilAnswer_ = false;
    const Bytes body = (this->*row.build)(data, row.a, row.b);
    if (unanswered_) return;
    if (row.answerLength != kVariable && body.size() != row.answerLength)
        throw std::logic_error(std::string("simulated answer of wrong length: ") + row.name);
    Send(answerName_ ? answerName_ : row.name, Frame(kAddress, row.command, body, spoilAnswer_));
}

// Address, total length big-endian, command, data, byte sum; garbling or spoiling spoils the sum.
S::Bytes S::Frame(unsigned char address, unsigned char command, const Bytes& data, bool spoil) {
    const size_t total = data.size() + 5;
    Bytes frame = {address, static_cast<unsigned char>(total >> 8), static_cast<unsigned char>(total & 0xFF), command};
    frame.insert(frame.end(), data.begin(), data.end());
    unsigned char checksum = Sum(frame.data(), frame.size());
    if (garble_ > 0) {
        --garble_;
        spoil = true;
    }
    if (spoil) checksum = static_cast<unsigned char>(~checksum);
    frame.push_back(checksum);
    return frame;
}

void S::Send(const char* name, Bytes reply) {
    ++counters_.answered;
    log_.emplace_back(name);
    if (log_.size() > 4096) log_.pop_front();
    pending_.push_back({platform::GetTickCount() + delayMs_, std::move(reply)});
    if (!silentAfter_.empty() && silentAfter_ == name) {
        silentAfter_.clear();
        silent_ = true;
    }
}

void S::Poll() {
    const uint32_t now = platform::GetTickCount();
    StartFirmwareIfDue(now);
    while (!pending_.empty() && platform::TickReached(now, pending_.front().due)) {
        Pending& next = pending_.front();
        if (baud_ == 0) {
            ready_.insert(ready_.end(), next.frame.begin(), next.frame.end());
        } else {
            // On an idle line the answer's first byte starts when the answer is due; behind
            // another answer it follows that one's last byte. A due tick that compares before
            // the origin means the line has been idle past a tick wrap.
            const int32_t dueMs = platform::TickDiff(next.due, lineOrigin_);
            if (line_.empty() && (dueMs < 0 || static_cast<uint64_t>(dueMs) * baud_ >= lineUnits_)) {
                lineOrigin_ = next.due;
                lineUnits_ = 0;
            }
            line_.insert(line_.end(), next.frame.begin(), next.frame.end());
        }
        pending_.pop_front();
    }
    if (baud_ != 0 && !line_.empty()) {
        constexpr uint64_t kUnitsPerByte = 10 * 1000;  // 10 bits, in 1/baud ms
        const int32_t elapsed = platform::TickDiff(now, lineOrigin_);
        const uint64_t nowUnits = elapsed > 0 ? static_cast<uint64_t>(elapsed) * baud_ : 0;
        while (!line_.empty() && lineUnits_ + kUnitsPerByte <= nowUnits) {
            lineUnits_ += kUnitsPerByte;
            ready_.push_back(line_.front());
            line_.pop_front();
        }
    }
}

size_t S::Available() {
    Poll();
    return ready_.size();
}

size_t S::Read(unsigned char* out, size_t max) {
    Poll();
    const size_t n = std::min(max, ready_.size());
    std::copy_n(ready_.begin(), n, out);
    ready_.erase(ready_.begin(), ready_.begin() + static_cast<std::ptrdiff_t>(n));
    return n;
}

S::Bytes S::TakeOutput() {
    Bytes out(Available());
    Read(out.data(), out.size());
    return out;
}

// --- answer builders ---

S::Bytes S::ReadLiveData(const unsigned char*, int, int) {
    RunLiveScript();
    // Each answer reports the next five points of both learnt maps, from the same offset. The
    // offset is one byte that steps by five and wraps: after 250 comes 255, which carries no
    // points, then 4, 9, ... So the passes after the first begin at points 4, 3, 2, 1 and 0 in
    // turn, and a pass that begins at 1 to 4 is what tells the PC a new pass over a map began.
    const unsigned offset = mapReportOffset_;
    live_[kLiveMapOffset] = static_cast<unsigned char>(offset);
    for (size_t i = 0; i < kMapPointsPerReport; ++i) {
        const bool carried = offset <= kLastMapReportOffset;
        live_[kLivePetrolPoints + i] = carried ? petrolMap_[offset + i] : 0;
        live_[kLiveGasPoints + i] = carried ? gasMap_[offset + i] : 0;
    }
    mapReportOffset_ = (offset + kMapPointsPerReport) % 256;
    return Bytes(live_.begin(), live_.end());
}

S::Bytes S::ReadImage(const unsigned char*, int, int) { return Bytes(image_.begin(), image_.end()); }

S::Bytes S::ReadIdentification(const unsigned char*, int, int) {
    enterLoader_ = identificationStartsLoader_;
    return Bytes(identification_.begin(), identification_.end());
}

S::Bytes S::WriteBytes(const unsigned char* data, int pos, int count) {
    std::copy_n(data, count, Settings() + pos);
    return {};
}

// A speed travels high byte first; in the block its two bytes lie apart.
S::Bytes S::WriteWord(const unsigned char* data, int highPos, int lowPos) {
    Settings()[highPos] = data[0];
    Settings()[lowPos] = data[1];
    return {};
}

S::Bytes S::WriteFlag(const unsigned char* data, int pos, int mask) {
    unsigned char& flags = Settings()[pos];
    flags = static_cast<unsigned char>((data[0] & 1) ? (flags | mask) : (flags & ~mask));
    return {};
}

// Bit 1: in-sync switching (a setting); bit 0: gas valve open; then one bit per gas injector.
S::Bytes S::WriteValveAndInjectors(const unsigned char* data, int, int) {
    unsigned char& options = Settings()[kOptionFlags];
    options = static_cast<unsigned char>((data[0] & 0x02) ? (options | 0x04) : (options & ~0x04));
    unsigned char& valve = live_[kLiveValveBits];
    valve = static_cast<unsigned char>((data[0] & 0x01) ? (valve | kValveOpen) : (valve & ~kValveOpen));
    live_[kLiveInjectorBits] = data[1];
    return {};
}

// Injection time, hysteresis (held outside the image), multiplier.
S::Bytes S::WriteCalibrationValues(const unsigned char* data, int, int) {
    Settings()[16] = data[0];
    hysteresis_ = data[1];
    Settings()[17] = data[2];
    return {};
}

S::Bytes S::WriteFastLevelReading(const unsigned char* data, int, int) {
    fastLevelReading_ = data[0] & 1;
    return {};
}

// The records and counters land in the image; the answer gives back what is stored now.
S::Bytes S::WriteInfoArea(const unsigned char* data, int, int) {
    const size_t size = kStartCodePos - kInfoWritePos;  // 255
    std::copy_n(data, size, image_.begin() + kInfoWritePos);
    return Bytes(image_.begin() + kInfoWritePos, image_.begin() + kStartCodePos);
}

S::Bytes S::StartCalibration(const unsigned char*, int, int) {
    calibrating_ = true;
    return {};
}

// The results (working pressure, injection time, multiplier, gas temperature, minimum
// pressure) are five neighbours in the block.
S::Bytes S::EndCalibration(const unsigned char* data, int pos, int count) {
    calibrating_ = false;
    return WriteBytes(data, pos, count);
}

// Generation 6 answers the calibration's end with the OBD target trims of both banks.
S::Bytes S::EndCalibrationV6(const unsigned char* data, int pos, int count) {
    EndCalibration(data, pos, count);
    return {Settings()[kTargetTrims], Settings()[kTargetTrims + 1]};
}

// The threshold, then the switch in bit 7.
S::Bytes S::WriteLambdaEmulation(const unsigned char* data, int, int) {
    Settings()[kLambdaEmulationThreshold] = data[0];
    unsigned char& flags = Settings()[kOptionFlags2];
    flags = static_cast<unsigned char>((data[1] & kLambdaEmulationFlag) ? (flags | kLambdaEmulationFlag)
                                                                          : (flags & ~kLambdaEmulationFlag));
    return {};
}

S::Bytes S::AbortCalibration(const unsigned char* data, int, int) {
    calibrating_ = false;
    return ReadImage(data, 0, 0);
}

// Error bits are inverted: set means no error. Generation 11's live frame carries no errors
// (the supply voltage and what follows stand there): its current errors are those command 130
// answers first; the registered list and the freeze frame stay.
S::Bytes S::ClearErrors(const unsigned char*, int, int) {
    if (tables_ == 11) {
        std::fill_n(freezeFrame_.begin(), kFreezeFrameErrorFlagBytes, 0xFF);
        return {};
    }
    live_[kLiveErrors] = 0xFF;
    live_[kLiveErrors + 1] |= 0x0F;
    live_[kLiveErrors + 2] = 0xFF;
    return {};
}

S::Bytes S::ClearMap(const unsigned char*, int gas, int) {
    (gas ? gasMap_ : petrolMap_).fill(0);
    live_[kLiveMapFlags] &= static_cast<unsigned char>(gas ? ~0x02 : ~0x01);
    return {};
}

// The reset answers with the OBD correction map it leaves behind; the PC takes the answer as
// it comes and reads nothing from it.
S::Bytes S::ResetAdaptation(const unsigned char*, int, int) {
    Bytes map = kCorrectionMapHeader;
    map.resize(map.size() + 2 * kCorrectionMapCells, kNoCorrection);
    return map;
}

// The controller passes the request on to its adapter and answers with the adapter's reply; with
// no adapter on the line it has nothing to pass back and stays silent, so that the PC sees the
// adapter missing (a refusal would tell it that an adapter is there).
S::Bytes S::RelayToAdapter(const unsigned char* data, int, int) {
    const size_t length = data[0] | static_cast<size_t>(data[1]) << 8;
    const SimulatedObdAdapter::Request request = {data[kRelaySubCommand], data[kRelayChannel] == 1, data[kRelayAdapterCommand],
                                                  data + kRelayPayload, length + 2 - kRelayPayload};
    const auto reply = adapter_.Answer(request);
    if (!reply) {
        ++counters_.noAdapter;
        unanswered_ = true;
        return {};
    }
    answerName_ = reply->name;
    spoilAnswer_ = reply->garbled;
    // The car forgets its codes and puts its warning lamp out, which the live data then report.
    if (request.command == kClearTroubleCodes && request.subCommand == 0)
        live_.at(tables_ == 11 ? kLiveObdCodesV11 : tables_ >= 7 ? kLiveObdCodesV7 : kLiveObdCodes) = 0;
    return reply->bytes;
}

// Each answer reports the next block of four cells of both 3D maps; a map the controller is
// collecting learns the block's cells as it reports them.
S::Bytes S::ReadLiveDataV7(const unsigned char*, int, int) {
    RunLiveScript();
    const unsigned block = block3D_;
    unsigned char status =
        static_cast<unsigned char>((collectingGas_ ? kCollectingGas : 0) | (collectingPetrol_ ? kCollectingPetrol : 0));
    // The assistant as the settings hold it, so that the frames never contradict a write of 77.
    if (tables_ >= 8 && (block & kHeaderKind) == kHeaderKindAssistant)
        status = (Settings()[kFlagsV7] & kFlagAssistant) ? kHeaderAssistant : 0;
    live_[kLive3DHeader] = static_cast<unsigned char>(block | status);
    unsigned char valid = 0;
    for (size_t i = 0; i < kMap3DBlockCells; ++i) {
        const size_t cell = block * kMap3DBlockCells + i;
        if (collectingPetrol_) petrolLearnt_[cell] = true;
        if (collectingGas_) gasLearnt_[cell] = true;
        live_[kLive3DPetrol + i] = petrolLearnt_[cell] ? petrolMap3D_[cell] : 0;
        live_[kLive3DGas + i] = gasLearnt_[cell] ? gasMap3D_[cell] : 0;
        if (petrolLearnt_[cell]) valid = static_cast<unsigned char>(valid | (1u << (2 * i)));
        if (gasLearnt_[cell]) valid = static_cast<unsigned char>(valid | (1u << (2 * i + 1)));
    }
    live_[kLive3DValid] = valid;
    block3D_ = (block3D_ + 1) % kBlocks3D;
    return Bytes(live_.begin(), live_.end());
}

S::Bytes S::ReadSettingsBytes(const unsigned char*, int pos, int count) {
    return Bytes(Settings() + pos, Settings() + pos + count);
}

// The valid bits of the learnt cells, then every cell's raw value (0 where not learnt).
S::Bytes S::ReadMap3D(const unsigned char*, int gas, int) {
    const auto& values = gas ? gasMap3D_ : petrolMap3D_;
    const auto& learnt = gas ? gasLearnt_ : petrolLearnt_;
    Bytes image(kMap3DImageSize, 0);
    for (size_t c = 0; c < kMap3DCells; ++c) {
        if (!learnt[c]) continue;
        image[c / 8] = static_cast<unsigned char>(image[c / 8] | (1u << (c % 8)));
        image[kMap3DValidBytes + c] = values[c];
    }
    return image;
}

S::Bytes S::WriteMap3D(const unsigned char* data, int gas, int) {
    auto& values = gas ? gasMap3D_ : petrolMap3D_;
    auto& learnt = gas ? gasLearnt_ : petrolLearnt_;
    for (size_t c = 0; c < kMap3DCells; ++c) {
        learnt[c] = ((data[c / 8] >> (c % 8)) & 1) != 0;
        values[c] = data[kMap3DValidBytes + c];
    }
    return {};
}

// Generation 7 clears the learnt 3D map; it learns its cells again as it reports them.
S::Bytes S::ClearMapV7(const unsigned char*, int gas, int) {
    (gas ? gasLearnt_ : petrolLearnt_).fill(false);
    return {};
}

// Bit 0: the adaptation (second flag byte, as in generation 4); bit 1: 3D adaptation; bit 2:
// the adaptation assistant's raw bit.
S::Bytes S::WriteAdaptationSwitchesV7(const unsigned char* data, int, int) {
    auto set = [](unsigned char& flags, bool on, unsigned char mask) {
        flags = static_cast<unsigned char>(on ? (flags | mask) : (flags & ~mask));
    };
    set(Settings()[kOptionFlags2], data[0] & 0x01, kFlagAdaptation);
    set(Settings()[kFlagsV7], data[0] & 0x02, kFlag3DAdaptation);
    set(Settings()[kFlagsV7], data[0] & 0x04, kFlagAssistant);
    return {};
}

// The sub-code, then the limit; both sub-codes store the same limit.
S::Bytes S::WriteEmergencyLimit(const unsigned char* data, int pos, int) {
    Settings()[pos] = data[1];
    return {};
}

S::Bytes S::ReadEmergencyStarts(const unsigned char*, int, int) { return {emergencyStarts_}; }

S::Bytes S::ReadAdaptationPressures(const unsigned char*, int, int) {
    return Bytes(adaptationPressures_.begin(), adaptationPressures_.end());
}

// --- replies of the other roles ---

S::Bytes S::LoaderIdentification() {
    return Frame(kAddress, kIdentificationCommand, Bytes(identification_.begin(), identification_.end()));
}

S::Bytes S::LoaderTransferStart() {
    firmware_.clear();
    lastSegmentAccepted_ = false;
    return LoaderIdentification();
}

S::Bytes S::OtherDeviceReply() { return Frame(kOtherDeviceAddress, kInfoAreaCommand, otherDeviceInfo_); }

S::Bytes S::OtherFamilyReply() { return {0xAB, 0x00, 0x00}; }

}  // namespace testsupport
