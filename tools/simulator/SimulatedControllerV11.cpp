// Generation 11 of the simulated controller: its memory (an information area without the
// registered-error list, the longer or the shorter settings image, the 78-byte live frame) and
// the requests it adds or answers otherwise than generation 7 (commands 126 to 131, 180 to 182).

#include <algorithm>

#include "simulator/SimulatedControllerRow.h"
#include "simulator/SimulatedControllerV2.h"

namespace testsupport {

using S = SimulatedControllerV2;

namespace {

// Firmware-information byte 11 tells the PC which image the controller keeps.
constexpr size_t kImageVariantPos = 11;
constexpr unsigned char kShorterImageVariant = 2;
constexpr unsigned char kLongerImageVariant = 0;
// The registered-error list that generation 11's information area lacks, empty.
constexpr size_t kErrorListSize = 40;
constexpr unsigned char kEmptyErrorList = 0xFF;
// Settings bytes generation 11 adds.
constexpr int kFlagsV11 = 1227;
constexpr int kWorkOnlyOnGas = 0x20;
constexpr int kAccelerationEnleanment = 1228;
constexpr int kInjectionSequence = 1231;  // 3 bytes
constexpr size_t kPetrolAdding = 1234;    // the longer image's closing byte
// The injection sequence as it leaves the factory: output k on input k.
const S::Bytes kSequenceIdentity = {0x88, 0xC6, 0xFA};

// The live frame's 3D block, and the status byte whose bit asks the PC to read the errors.
constexpr ptrdiff_t kLive3DStartV7 = 56;
constexpr ptrdiff_t kLive3DStartV11 = 52;
constexpr ptrdiff_t kLive3DSizeV11 = 10;
constexpr ptrdiff_t kLive3DEndV11 = kLive3DStartV11 + kLive3DSizeV11;
constexpr ptrdiff_t kLive3DShiftV11 = kLive3DStartV7 - kLive3DStartV11;
constexpr size_t kLiveStatusV11 = 1;
constexpr ptrdiff_t kLiveErrorFlagsV7 = 46;
constexpr unsigned char kErrorsPendingBit = 0x40;

size_t SettingsSizeV11(bool shorter) { return S::kSettingsSizeV11 - (shorter ? 1 : 0); }

}  // namespace

// The settings write carries the closing byte as a literal 0 that the controller ignores:
// petrol adding comes only with command 131.
const std::vector<S::Row>& S::TableV11(bool shorterImage) {
    auto rows = [](bool shorter) {
        const size_t image = kInfoAreaSizeV11 + SettingsSizeV11(shorter);
        const size_t settings = SettingsSizeV11(shorter);
        const int written = static_cast<int>(kSettingsSizeV11 - 1);
        return std::vector<Row>{
            {"Pak_DaneBiezace",                       0x01, 1,                      "00000001", kLiveDataSizeV11,       &S::ReadLiveDataV11, 0, 0},
            {"Pak_PrzerwanieKalibracji",              0x05, 1,                      "00000000", image,                  &S::AbortCalibration, 0, 0},
            {"Pak_ObszarInfoStrona0",                 0x0C, 1,                      "00000000", image,                  &S::ReadImage, 0, 0},
            {"Pak_ObszarInfoStrona1",                 0x0C, 1,                      "00000001", image,                  &S::ReadImage, 0, 0},
            {"Pak_ZapiszUstawienia",                  0x1A, settings,               "",         0,                      &S::WriteBytes, 0, written},
            {"Pak_OdczytUstawien",                    0x26, 0,                      "",         image,                  &S::ReadImage, 0, 0},
            {"Pak_PracaTylkoNaGazie",                 0x7E, 1,                      "0000000?", 0,                      &S::WriteFlag, kFlagsV11, kWorkOnlyOnGas},
            {"Pak_AccelerationEnleanment",            0x7F, 1,                      "",         0,                      &S::WriteBytes, kAccelerationEnleanment, 1},
            {"Pak_FlagiBajtowZarezerwowanych_Odczyt", 0x80, 1,                      "00000000", 1,                      &S::ReadReservedByteFlags, 0, 0},
            {"Pak_SekwencjaWtrysku",                  0x81, 3,                      "",         0,                      &S::WriteBytes, kInjectionSequence, 3},
            {"Pak_BledyIRamkaZamrozona_Odczyt",       0x82, 1,                      "00000000", kFreezeFrameSizeV11,    &S::ReadFreezeFrame, 0, 0},
            {"Pak_Dolewanie_Benzyny",                 0x83, 1,                      "",         0,                      &S::WritePetrolAdding, 0, 0},
            {"Pak_Sonda_MapaEmulacji",                0xB4, kLambdaMapSizeV11,      "",         0,                      &S::WriteLambdaMap, 0, 0},
            {"Pak_Sonda_MapaEmulacji_Odczyt",         0xB5, 1,                      "00000000", kLambdaMapSizeV11,      &S::ReadLambdaMap, 0, 0},
            {"Pak_UstawieniaEmulacjiLambda",          0xB6, kLambdaSettingsSizeV11, "",         0,                      &S::WriteLambdaSettings, 0, 0},
        };
    };
    static const std::vector<Row> longer = rows(false);
    static const std::vector<Row> shorter = rows(true);
    return shorterImage ? shorter : longer;
}

void S::EnterV11() {
    UseTables(10);
    Bytes image(image_.begin(), image_.begin() + kInfoAreaSizeV11);
    image.insert(image.end(), image_.begin() + kInfoAreaSize, image_.end());
    image.resize(kInfoAreaSizeV11 + SettingsSizeV11(shorterImage_), 0);
    image_ = std::move(image);
    image_[kImageVariantPos] = shorterImage_ ? kShorterImageVariant : kLongerImageVariant;
    // The frame loses generation 7's error-flag bytes; what followed them moves up.
    live_.erase(live_.begin() + kLiveErrorFlagsV7, live_.begin() + kLiveErrorFlagsV7 + kLive3DShiftV11);
    live_.resize(kLiveDataSizeV11);
    tables_ = 11;
    std::copy(kSequenceIdentity.begin(), kSequenceIdentity.end(), Settings() + kInjectionSequence);
    if (!shorterImage_) Settings()[kPetrolAdding] = petrolAdding_;
}

void S::LeaveV11() {
    Bytes image(image_.begin(), image_.begin() + kInfoAreaSizeV11);
    image.insert(image.end(), kErrorListSize, kEmptyErrorList);
    image.insert(image.end(), image_.begin() + kInfoAreaSizeV11, image_.end());
    image_ = std::move(image);
    image_[kImageVariantPos] = kLongerImageVariant;
    live_.insert(live_.begin() + kLiveErrorFlagsV7, kLive3DShiftV11, 0);
    live_.resize(kLiveDataSizeV7);
    tables_ = 10;
}

void S::SetShorterImage(bool shorter) {
    shorterImage_ = shorter;
    if (tables_ != 11) return;
    image_.resize(kInfoAreaSizeV11 + SettingsSizeV11(shorter), 0);
    image_[kImageVariantPos] = shorter ? kShorterImageVariant : kLongerImageVariant;
    if (!shorter) Settings()[kPetrolAdding] = petrolAdding_;
}

S::Bytes S::WritePetrolAdding(const unsigned char* data, int, int) {
    petrolAdding_ = data[0];
    if (!shorterImage_) Settings()[kPetrolAdding] = petrolAdding_;
    return {};
}

S::Bytes S::ReadReservedByteFlags(const unsigned char*, int, int) { return {reservedFlags_}; }

std::array<unsigned char, S::kFreezeFrameSizeV11> S::FreezeFrameWithoutErrors() {
    std::array<unsigned char, kFreezeFrameSizeV11> frame{};
    std::fill_n(frame.begin(), kFreezeFrameErrorFlagBytes, 0xFF);
    std::fill_n(frame.begin() + kFreezeFrameErrorListPos, kFreezeFrameErrorListSize, kEmptyErrorList);
    return frame;
}

S::Bytes S::ReadFreezeFrame(const unsigned char*, int, int) {
    if (freezeFrameFailures_ > 0) {
        --freezeFrameFailures_;
        unanswered_ = true;
        return {};
    }
    errorsPending_ = false;
    return Bytes(freezeFrame_.begin(), freezeFrame_.end());
}

// Generation 7's frame lays the 3D block out at 56 to 65; generation 11's stands four bytes
// earlier, where the error flags were, and keeps the load and the OBD bytes after it.
S::Bytes S::ReadLiveDataV11(const unsigned char* data, int pos, int count) {
    const Bytes after(live_.begin() + kLive3DEndV11, live_.begin() + kLive3DEndV11 + kLive3DShiftV11);
    ReadLiveDataV7(data, pos, count);
    std::copy(live_.begin() + kLive3DStartV7, live_.begin() + kLive3DStartV7 + kLive3DSizeV11,
              live_.begin() + kLive3DStartV11);
    std::copy(after.begin(), after.end(), live_.begin() + kLive3DEndV11);
    live_[kLiveStatusV11] = static_cast<unsigned char>(errorsPending_ ? live_[kLiveStatusV11] | kErrorsPendingBit
                                                                      : live_[kLiveStatusV11] & ~kErrorsPendingBit);
    return Bytes(live_.begin(), live_.end());
}

S::Bytes S::WriteLambdaMap(const unsigned char* data, int, int) {
    std::copy_n(data, lambdaMap_.size(), lambdaMap_.begin());
    return {};
}

S::Bytes S::ReadLambdaMap(const unsigned char*, int, int) { return Bytes(lambdaMap_.begin(), lambdaMap_.end()); }

S::Bytes S::WriteLambdaSettings(const unsigned char* data, int, int) {
    std::copy_n(data, lambdaSettings_.size(), lambdaSettings_.begin());
    return {};
}

}  // namespace testsupport
