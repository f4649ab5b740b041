/*
 * Checks how firmware-update segment requests are built. Zadanie turns one segment of an image
 * into that segment's 272 bytes followed by a one-byte sum. LiczbaSegmentow counts only whole
 * segments.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "generations/v2/SegmentyFirmwareV2.h"
#include "support/Hex.h"

namespace {

namespace S = SegmentyFirmwareV2;
using testsupport::Bytes;
using testsupport::ToHex;

// Each segment's bytes are shifted by one more than the previous segment's (i / 272), so bytes
// taken from the wrong segment would not match. Byte 0 is 0, but byte 272 is (3536 + 1) mod 256 =
// 209.
Bytes Obraz(size_t segmenty) {
    Bytes b(segmenty * S::kRozmiarSegmentu);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<unsigned char>(i * 13 + i / 272);
    return b;
}

TEST(SegmentyFirmwareV2, SegmentIsItsImageBytesAndTheirSum) {
    struct Case {
        const char* name;
        Bytes image;
        uint32_t index;
        unsigned char sum;
    };
    Bytes mixed(544, 0x00);
    mixed[272] = 0x80;
    mixed[543] = 0x81;  // 0x101 wraps to 0x01
    // The sum wraps mod 256 over the chosen segment only. 272 × 0xFF = 69360 leaves 0xF0.
    const std::vector<Case> cases = {
        {"272 x FF", Bytes(272, 0xFF), 0, 0xF0},
        {"all zero", Bytes(272, 0x00), 0, 0x00},
        {"second segment, sum wraps", mixed, 1, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes request = S::Zadanie(c.image, c.index);
        ASSERT_EQ(request.size(), 273u);
        EXPECT_EQ(Bytes(request.begin(), request.end() - 1),
                  Bytes(c.image.begin() + c.index * 272, c.image.begin() + (c.index + 1) * 272));
        EXPECT_EQ(request.back(), c.sum);
    }
}

TEST(SegmentyFirmwareV2, SegmentsOutsideTheImageAreRefused) {
    const Bytes image = Obraz(2);
    EXPECT_NO_THROW(S::Zadanie(image, 1));
    // Index 2 of a two-segment image is refused. A 300-byte image has no whole segment, so even
    // index 1 is refused.
    EXPECT_THROW(S::Zadanie(image, 2), std::out_of_range);
    EXPECT_THROW(S::Zadanie(Bytes(300, 1), 1), std::out_of_range);
    EXPECT_THROW(S::Zadanie(image, UINT32_MAX), std::out_of_range);
}

TEST(SegmentyFirmwareV2, OnlyWholeNonEmptyImagesHaveSegments) {
    struct Case {
        size_t size;
        uint32_t segments;
    };
    // A size that is not an exact multiple of 272 gives zero segments, not its whole part: 273
    // gives 0, not 1.
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 0}, {271, 0}, {272, 1}, {273, 0}, {544, 2}, {272 * 300, 300}})
        EXPECT_EQ(S::LiczbaSegmentow(Bytes(c.size, 0xAB)), c.segments) << c.size;
}

TEST(SegmentyFirmwareV2, UpdateChannelCheck) {
    EXPECT_EQ(ToHex(S::ZadanieIdentyfikacji(0xF0)), "F0 0C 01 FD");
    EXPECT_EQ(ToHex(S::NaglowekIdentyfikacji(0xF0)), "F0 00 00");
}

}  // namespace
