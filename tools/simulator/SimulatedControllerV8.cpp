// The simulated controller as a generation-8 controller: its table over generation 7's, its
// settings layout from byte 1054 on and what it holds outside its image.

#include <algorithm>
#include <vector>

#include "simulator/SimulatedControllerV2.h"
#include "simulator/SimulatedControllerRow.h"

namespace testsupport {

using S = SimulatedControllerV2;

namespace {

// Settings bytes of generation 8's own layout.
constexpr int kCalibrationStart = 15;  // working pressure, then four more results
constexpr int kCalibrationBytes = 5;
constexpr int kLambdaThreshold = 1055;
constexpr int kHotStartTemperature = 1061;
constexpr int kGasInjTimeLimit = 1062;  // limit, reducer temperature, engine speed
constexpr int kGasInjTimeLimitBytes = 3;
constexpr int kPressureCorrection = 1090;  // 126 cells, then 10 anchor points
constexpr int kPressureCorrectionBytes = 126 + 10;
constexpr int kManifoldPressure = 1226;
constexpr int kConfigurationFlags = 1227;
constexpr unsigned char kConfigurationMask = 0x1F;
// The live frame's current errors: a set bit is no error; bit 4 of byte 47 is the gas
// pressure sensor's from generation 8 on.
constexpr size_t kLiveErrorsGasPressure = 47;
constexpr unsigned char kNoGasPressureError = 0x10;
// What command 121 answers; the PC reads nothing from it.
constexpr unsigned char kCommand121Answer = 0x00;

// The default set-up: lambda threshold 1.0 V (raw 51), hot start from 70 C, the gas injection
// limit 10.0 ms (raw 50) from 40 C at 4000 rpm, no pressure correction (raw 128) over anchors
// 0.2 to 2.0, manifold pressure 0.35 bar at calibration, QIV2 auto stop and hot start on.
struct FillV8Row {
    int pos;
    std::vector<unsigned char> bytes;
    int repeat = 1;
};
const std::vector<FillV8Row> kSettingsV8 = {
    {kLambdaThreshold, {0x33}},
    {kHotStartTemperature, {0x46, 0x32, 0x28, 0x28}},
    {kPressureCorrection, {0x80}, 126},
    {kPressureCorrection + 126, {0x0A, 0x14, 0x1E, 0x28, 0x32, 0x3C, 0x46, 0x50, 0x5A, 0x64}},
    {kManifoldPressure, {0x23, 0x03}},
};

}  // namespace

// What generation 8 adds and changes: the longer reads and settings write, the calibration's
// end with the manifold pressure last, and commands 111 to 124. Command 123 takes the three
// bytes of firmware 8.7 and later.
const std::vector<S::Row>& S::TableV8() {
    // clang-format off
    static const std::vector<Row> rows = {
        {"Pak_KoniecKalibracji",                   0x02, 6,                      "",         kCalibrationAnswerSizeV6, &S::EndCalibrationV8, kCalibrationStart, kCalibrationBytes},
        {"Pak_PrzerwanieKalibracji",               0x05, 1,                      "00000000", kImageSizeV8,         &S::AbortCalibration, 0, 0},
        {"Pak_ObszarInfoStrona0",                  0x0C, 1,                      "00000000", kImageSizeV8,         &S::ReadImage, 0, 0},
        {"Pak_ObszarInfoStrona1",                  0x0C, 1,                      "00000001", kImageSizeV8,         &S::ReadImage, 0, 0},
        {"Pak_ZapiszUstawienia",                   0x1A, kSettingsSizeV8,        "",         0,                    &S::WriteBytes, 0, kSettingsSizeV8},
        {"Pak_OdczytUstawien",                     0x26, 0,                      "",         kImageSizeV8,         &S::ReadImage, 0, 0},
        {"Pak_QIV2_MapaKorekcjiOL_Odczyt",         0x6F, 1,                      "00000000", kOpenLoopMapSize,     &S::ReadOpenLoopMapV8, 0, 0},
        {"Pak_QIV2_ProgNapieciowySondyLambda",     0x70, 1,                      "",         0,                    &S::WriteBytes, kLambdaThreshold, 1},
        {"Pak_QIV2_ProgNapieciowySondyLambda_Odczyt", 0x71, 1,                   "00000000", 1,                    &S::ReadSettingsBytes, kLambdaThreshold, 1},
        {"Pak_MapaKorekcjiOdCisnienia",            0x73, kPressureCorrectionBytes, "",       0,                    &S::WriteBytes, kPressureCorrection, kPressureCorrectionBytes},
        {"Pak_QIV2_AutoStop",                      0x74, 1,                      "0000000?", 0,                    &S::WriteFlag, kConfigurationFlags, 0x01},
        {"Pak_Sterownik_HotStart",                 0x75, 1,                      "0000000?", 0,                    &S::WriteFlag, kConfigurationFlags, 0x02},
        {"Pak_DostepneCharakterystykiWtr_Odczyt",  0x76, 1,                      "00000000", kCharacteristicsSize, &S::ReadCharacteristicsV8, 0, 0},
        {"Pak_OBD_RedukcjaKorekcji",               0x77, 1,                      "0000000?", 0,                    &S::WriteFlag, kConfigurationFlags, 0x04},
        {"Pak_QIV2_MapaKorekcjiOL",                0x78, kOpenLoopMapSize,       "",         0,                    &S::WriteOpenLoopMapV8, 0, 0},
        {"Pak_Sterownik_Odczyt121",                0x79, 1,                      "00000001", 1,                    &S::ReadCommand121V8, 0, 0},
        {"Pak_FlagiKonfiguracji_Odczyt",           0x7A, 1,                      "00000000", 1,                    &S::ReadConfigurationFlagsV8, kConfigurationFlags, 0},
        {"Pak_Sterownik_GasInjTimeLimit",          0x7B, kGasInjTimeLimitBytes,  "",         0,                    &S::WriteBytes, kGasInjTimeLimit, kGasInjTimeLimitBytes},
        {"Pak_ZaworLPG_WylZaworGdyBenzCicha",      0x7C, 1,                      "0000000?", 0,                    &S::WriteFlag, kConfigurationFlags, 0x10},
    };
    // clang-format on
    return rows;
}

void S::FillV8() {
    for (const FillV8Row& fill : kSettingsV8) {
        size_t pos = static_cast<size_t>(fill.pos);
        for (int r = 0; r < fill.repeat; ++r)
            for (unsigned char byte : fill.bytes) Settings()[pos++] = byte;
    }
    live_.at(kLiveErrorsGasPressure) |= kNoGasPressureError;
    // The open-loop map at no correction (raw 128); characteristics of types 0 and 23 to 30.
    openLoopMap_.fill(0x80);
    characteristics_ = {0x01, 0x00, 0x80, 0x7F, 0x00};
}

// Generation 6's end of calibration, then the manifold pressure.
S::Bytes S::EndCalibrationV8(const unsigned char* data, int pos, int count) {
    Bytes answer = EndCalibrationV6(data, pos, count);
    Settings()[kManifoldPressure] = data[count];
    return answer;
}

S::Bytes S::ReadOpenLoopMapV8(const unsigned char*, int, int) { return Bytes(openLoopMap_.begin(), openLoopMap_.end()); }

S::Bytes S::WriteOpenLoopMapV8(const unsigned char* data, int, int) {
    std::copy_n(data, openLoopMap_.size(), openLoopMap_.begin());
    return {};
}

S::Bytes S::ReadCharacteristicsV8(const unsigned char*, int, int) {
    return Bytes(characteristics_.begin(), characteristics_.end());
}

S::Bytes S::ReadConfigurationFlagsV8(const unsigned char*, int pos, int) {
    return {static_cast<unsigned char>(Settings()[pos] & kConfigurationMask)};
}

S::Bytes S::ReadCommand121V8(const unsigned char*, int, int) { return {kCommand121Answer}; }

}  // namespace testsupport
