/*
 * Tests the hard-parameter base, which holds a byte and bit image edited locally and sent through
 * a packet. BeginEdit backs up the image and, with lock-on-edit, drops controller writes until the
 * packet reports success or failure, or ClearEditLock is called. Failure restores the backup and
 * asks for another decode, and a changing controller write raises both the decode- and
 * encode-needed flags. Further tests cover the single-bit helpers, index checks and the settings
 * record, which is bit count, byte count, one byte per bit, then the bytes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/SerializacjaDanych.h"
#include "core/VirtualZorvHardParameter.h"
#include "platform/Stream.h"
#include "support/Hex.h"
#include "support/RecordingPacket.h"

using testsupport::Hex;
using testsupport::RecordingPacket;
using testsupport::ToHex;

namespace {

// A raw image of a given shape; "local changes" write it directly, as the value setters do.
class TestImage : public TVirtualZorvHardParameter {
public:
    // Bytes come from the hex string and every bit starts at 0, so a fresh image of "AA BB" with
    // two bits reads "AA BB / 00 00".
    TestImage(TAVirtualZorvTransmissionPacket* packet, const std::string& bytes, int bitCount)
        : TVirtualZorvHardParameter(packet) {
        bytes_ = Hex(bytes);
        bits_.assign(static_cast<size_t>(bitCount), 0);
    }
    // Decode only takes the decode-needed flag, so tests can see when the base asks for another
    // decode.
    void Decode() override { TakeDecodeNeeded(); }
    void Encode() override { encodeNeeded_ = false; }

    // BeginEdit runs before the writes so the backup holds the image as it was before this edit.
    void WriteLocally(unsigned char byte0, unsigned char bit0) {
        BeginEdit();
        bytes_.at(0) = byte0;
        bits_.at(0) = bit0;
    }
    // Changes the shape after a backup exists, so a restore meets arrays of another size.
    void Resize(size_t bytes, size_t bits) {
        bytes_.resize(bytes);
        bits_.resize(bits);
    }
    // Format "bytes / bits", each as hex, which the expected images below use.
    std::string Image() const { return ToHex(bytes_) + " / " + ToHex(bits_); }
};

// The edit cycle, scripted: 'e' begins an edit writing byte 11 and bit 1, 'E' a second edit
// writing byte 22, 's' sends, '+' the packet succeeds, '-' it fails.
struct EditCase {
    // Each case gives the packet answer mode, a script for RunScript, and the image, lock, backup,
    // pending-send and send-count states expected afterwards.
    const char* name;
    bool withPacket;
    RecordingPacket::Answer answer;
    const char* script;
    std::string image;
    bool locked;
    bool backup;
    bool pending;
    int sends;
};

void RunScript(TestImage& image, RecordingPacket& packet, const char* script) {
    for (const char* op = script; *op; ++op) {
        switch (*op) {
            case 'e': image.WriteLocally(0x11, 1); break;
            case 'E': image.WriteLocally(0x22, 1); break;
            case 's': image.Send(); break;
            case '+': packet.Succeed(); break;
            case '-': packet.Fail(); break;
            // FAIL returns from RunScript, so an unknown op stops the rest of the script.
            default: FAIL() << "bad script op " << *op;
        }
    }
}

class EditCycle : public testing::TestWithParam<EditCase> {};

TEST_P(EditCycle, EndsWithTheExpectedImageAndState) {
    const EditCase& c = GetParam();
    RecordingPacket packet;
    packet.answer = c.answer;
    // With no packet, Send has nothing to wait for.
    TestImage image(c.withPacket ? &packet : nullptr, "AA BB", 2);
    image.Decode();
    RunScript(image, packet, c.script);
    EXPECT_EQ(image.Image(), c.image);
    EXPECT_EQ(image.IsEditLocked(), c.locked);
    EXPECT_EQ(image.IsBackupHeld(), c.backup);
    EXPECT_EQ(image.IsSendPending(), c.pending);
    EXPECT_EQ(packet.sends, c.sends);
}

using A = RecordingPacket::Answer;
// Traces: "es-" writes 11/01, sends, and failure restores AA BB / 00 00. "eEs-" still restores AA
// BB, so the second edit keeps the first backup. "esEs-" sends twice and one failure still
// restores the pre-edit image. FailAtOnce and SucceedAtOnce end the edit inside Send. Without a
// packet Send ends it at once and counts no send.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditCycle,
    testing::Values(
        EditCase{"EditLocksAndBacksUp", true, A::Later, "e", "11 BB / 01 00", true, true, false, 0},
        EditCase{"SendWaitsForThePacket", true, A::Later, "es", "11 BB / 01 00", true, true, true, 1},
        EditCase{"SuccessKeepsTheNewImage", true, A::Later, "es+", "11 BB / 01 00", false, false, false, 1},
        EditCase{"FailureRestoresTheImage", true, A::Later, "es-", "AA BB / 00 00", false, false, false, 1},
        EditCase{"FailureRestoresTheFirstOfTwoBackups", true, A::Later, "eEs-", "AA BB / 00 00", false, false, false, 1},
        EditCase{"SecondEditAfterSendKeepsTheFirstBackup", true, A::Later, "esEs-", "AA BB / 00 00", false, false,
                 false, 2},
        EditCase{"SuccessOfTwoEditsKeepsTheLast", true, A::Later, "eEs+", "22 BB / 01 00", false, false, false, 1},
        EditCase{"RefusalAtOnceRestoresInsideSend", true, A::FailAtOnce, "es", "AA BB / 00 00", false, false, false,
                 1},
        EditCase{"OfflineQueueEndsTheEditInsideSend", true, A::SucceedAtOnce, "es", "11 BB / 01 00", false, false,
                 false, 1},
        EditCase{"WithoutPacketSendEndsTheEditAtOnce", false, A::Later, "es", "11 BB / 01 00", false, false, false, 0},
        EditCase{"FailureWithoutEditChangesNothing", true, A::Later, "-", "AA BB / 00 00", false, false, false, 0}),
    [](const testing::TestParamInfo<EditCase>& param_info) { return param_info.param.name; });

TEST(HardParameter, SendSetsDecodeNeededAndAFailureToo) {
    // Both a send and a failed send leave the image needing a decode. A successful send does not,
    // as the next test shows.
    RecordingPacket packet;
    TestImage image(&packet, "AA", 1);
    image.Decode();
    image.WriteLocally(0x11, 1);
    image.Send();
    EXPECT_TRUE(image.IsDecodeNeeded());
    image.Decode();
    packet.Fail();
    EXPECT_TRUE(image.IsDecodeNeeded()) << "the restored image must be decoded again";
}

TEST(HardParameter, SuccessDoesNotAskForAnotherDecode) {
    RecordingPacket packet;
    TestImage image(&packet, "AA", 1);
    image.WriteLocally(0x11, 1);
    image.Send();
    image.Decode();
    packet.Succeed();
    EXPECT_FALSE(image.IsDecodeNeeded());
}

// Controller data while an edit is under way, and after it.
struct LockCase {
    const char* name;
    bool lockOnEdit;
    std::function<void(TestImage&, RecordingPacket&)> between;  // after the edit was sent
    bool accepted;
};

class EditLock : public testing::TestWithParam<LockCase> {};

TEST_P(EditLock, ControllerDataIsDroppedOnlyWhileLocked) {
    const LockCase& c = GetParam();
    RecordingPacket packet;
    TestImage image(&packet, "AA BB", 2);
    image.SetLockOnEdit(c.lockOnEdit);
    // The local edit writes bit 0 as 0, so only the controller write below can set bit 1.
    image.WriteLocally(0x11, 0);
    image.Send();
    c.between(image, packet);
    // Decode and Encode clear both flags so that only the controller writes that follow decide
    // them.
    image.Decode();
    image.Encode();
    // Controller data: byte 1 becomes 0x77 and bit 1 takes mask bit 0x80 of flags 0x80, which is
    // 1. Dropped writes leave BB and 0 and raise no flag.
    image.SetByte(1, 0x77);
    image.SetBitFromFlags(1, 0x80, 0x80);
    EXPECT_EQ(image.GetByte(1), c.accepted ? 0x77 : 0xBB);
    EXPECT_EQ(image.GetBit(1), c.accepted ? 1 : 0);
    EXPECT_EQ(image.IsDecodeNeeded(), c.accepted);
    EXPECT_EQ(image.IsEncodeNeeded(), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditLock,
    testing::Values(LockCase{"WhileSending", true, [](TestImage&, RecordingPacket&) {}, false},
                    LockCase{"AfterSuccess", true, [](TestImage&, RecordingPacket& p) { p.Succeed(); }, true},
                    LockCase{"AfterFailure", true, [](TestImage&, RecordingPacket& p) { p.Fail(); }, true},
                    LockCase{"WithoutLockOnEdit", false, [](TestImage&, RecordingPacket&) {}, true},
                    LockCase{"AfterClearEditLock", true, [](TestImage& i, RecordingPacket&) { i.ClearEditLock(); },
                             true}),
    [](const testing::TestParamInfo<LockCase>& param_info) { return param_info.param.name; });

// ClearEditLock only unlocks: the backup and the pending send stay, so a later failure still
// restores.
TEST(HardParameter, ClearEditLockKeepsBackupAndPendingSend) {
    RecordingPacket packet;
    TestImage image(&packet, "AA", 1);
    image.WriteLocally(0x11, 1);
    image.Send();
    image.ClearEditLock();
    EXPECT_TRUE(image.IsBackupHeld());
    EXPECT_TRUE(image.IsSendPending());
    packet.Fail();
    EXPECT_EQ(image.Image(), "AA / 00");
}

TEST(HardParameter, AnEqualControllerByteOrBitRaisesNoFlag) {
    TestImage image(nullptr, "AA", 1);
    image.Decode();
    image.Encode();
    image.SetByte(0, 0xAA);
    // A write equal to the stored value raises neither flag, and SetBit keeps only bit 0 of its
    // value.
    image.SetBit(0, 0x02);  // bit 0 of the value: 0, as stored
    EXPECT_FALSE(image.IsDecodeNeeded());
    EXPECT_FALSE(image.IsEncodeNeeded());
    image.SetBit(0, 0x03);
    EXPECT_EQ(image.GetBit(0), 1);
    EXPECT_TRUE(image.IsDecodeNeeded());
}

TEST(HardParameter, SetOwnerAsksForDecodeAndEncode) {
    // Even a null owner asks for both a decode and an encode.
    TestImage image(nullptr, "AA", 0);
    image.Decode();
    image.Encode();
    image.SetOwner(nullptr);
    EXPECT_TRUE(image.IsDecodeNeeded());
    EXPECT_TRUE(image.IsEncodeNeeded());
}

// After the edit the bytes grow to three while the bits stay at two. The failure restores the bits
// to 00 00 but leaves the bytes as "11 BB 00".
TEST(HardParameter, CancelAfterResizeRestoresOnlyWhatStillFits) {
    RecordingPacket packet;
    TestImage image(&packet, "AA BB", 2);
    image.WriteLocally(0x11, 1);
    image.Resize(3, 2);
    image.Send();
    packet.Fail();
    EXPECT_EQ(image.Image(), "11 BB 00 / 00 00");
}

TEST(HardParameter, SetPacketMovesTheEditHandlers) {
    RecordingPacket first;
    RecordingPacket second;
    TestImage image(&first, "AA", 1);
    // SetPacket detaches both edit handlers from the old packet and attaches them to the new one.
    image.SetPacket(&second);
    EXPECT_EQ(image.GetPacket(), &second);
    EXPECT_EQ(first.OnFailure.Count() + first.OnSuccess.Count(), 0);
    image.WriteLocally(0x11, 1);
    image.Send();
    first.Fail();
    EXPECT_EQ(image.Image(), "11 / 01") << "the old packet no longer ends the edit";
    second.Fail();
    EXPECT_EQ(image.Image(), "AA / 00");
    EXPECT_EQ(second.sends, 1);

    // With the packet removed, Send ends the edit at once, so no backup is left.
    image.SetPacket(nullptr);
    EXPECT_EQ(second.OnFailure.Count() + second.OnSuccess.Count(), 0);
    image.WriteLocally(0x11, 1);
    image.Send();
    EXPECT_FALSE(image.IsBackupHeld());
}

struct BitOfFlagsCase {
    unsigned char flags;
    unsigned char mask;
    unsigned char bit;
};

TEST(HardParameter, BitOfFlagsTakesSingleBitMasksOnly) {
    const BitOfFlagsCase cases[] = {
        {0x01, 0x01, 1}, {0x80, 0x80, 1}, {0x7F, 0x80, 0}, {0x40, 0x40, 1}, {0xFF, 0x03, 0},
        {0xFF, 0x00, 0}, {0xFF, 0xFF, 0}, {0x02, 0x01, 0},
    };
    for (const BitOfFlagsCase& c : cases)
        EXPECT_EQ(TVirtualZorvHardParameter::BitOfFlags(c.flags, c.mask), c.bit)
            << "flags " << int(c.flags) << " mask " << int(c.mask);
}

TEST(HardParameter, SetBitFromFlagsWithAMultiBitMaskStoresZero) {
    TestImage image(nullptr, "", 1);
    image.SetBit(0, 1);
    // A multi-bit mask yields 0, which overwrites the earlier 1.
    image.SetBitFromFlags(0, 0xFF, 0x03);
    EXPECT_EQ(image.GetBit(0), 0);
}

struct IntoFlagsCase {
    unsigned char bit;
    unsigned char flags;
    unsigned char mask;
    unsigned char result;
};

TEST(HardParameter, GetBitIntoFlagsTouchesOnlyTheMaskBit) {
    const IntoFlagsCase cases[] = {
        {0, 0xFF, 0x40, 0xBF}, {1, 0x00, 0x40, 0x40}, {1, 0x0F, 0x80, 0x8F}, {0, 0x01, 0x01, 0x00},
        {1, 0x00, 0x03, 0x00}, {0, 0xFF, 0x03, 0xFF}, {0, 0xFF, 0x00, 0xFF}, {1, 0x5A, 0x00, 0x5A},
    };
    for (const IntoFlagsCase& c : cases) {
        TestImage image(nullptr, "", 1);
        image.SetBit(0, c.bit);
        unsigned char flags = c.flags;
        image.GetBitIntoFlags(0, &flags, c.mask);
        EXPECT_EQ(flags, c.result) << "bit " << int(c.bit) << " flags " << int(c.flags) << " mask " << int(c.mask);
    }
}

TEST(HardParameter, AccessOutsideTheImageThrowsOutOfRange) {
    TestImage image(nullptr, "AA BB", 3);
    unsigned char flags = 0;
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"GetByte past the end", [&] { image.GetByte(2); }},
        {"GetByte negative", [&] { image.GetByte(-1); }},
        {"SetByte past the end", [&] { image.SetByte(2, 1); }},
        {"GetBit past the end", [&] { image.GetBit(3); }},
        {"SetBit past the end", [&] { image.SetBit(3, 1); }},
        {"SetBitFromFlags negative", [&] { image.SetBitFromFlags(-1, 1, 1); }},
        {"GetBitIntoFlags past the end", [&] { image.GetBitIntoFlags(3, &flags, 1); }},
    };
    // Indices below 0 or at or past the byte or bit count throw out_of_range for getters and
    // setters alike.
    for (const auto& [name, access] : cases) EXPECT_THROW(access(), std::out_of_range) << name;
    TestImage empty(nullptr, "", 0);
    // GetFirstByte throws on an empty image rather than returning a default.
    EXPECT_THROW(empty.GetFirstByte(), std::out_of_range);
    EXPECT_EQ(image.GetFirstByte(), 0xAA);
    EXPECT_EQ(image.GetByteCount(), 2);
    EXPECT_EQ(image.GetBitCount(), 3);
}

// The settings record payload: bit count, byte count, the bits one byte each, the bytes.
class ImageRecord : public testing::Test {
protected:
    ImageRecord() {
        // Bits become 1 0 1, giving the fixture image "01 02 / 01 00 01".
        image.SetBit(0, 1);
        image.SetBit(2, 1);
    }
    // Serializes, rewinds and reads back the whole stream as hex.
    std::string Written(TVirtualZorvHardParameter& param) {
        TSerializacjaDanych out;
        param.Serialize(&out);
        out.SetPosition(0);
        std::vector<unsigned char> bytes(static_cast<size_t>(out.GetSize()));
        out.ReadBuffer(bytes.data(), static_cast<int>(bytes.size()));
        return ToHex(bytes);
    }
    static void Fill(TSerializacjaDanych& stream, const std::string& hex) {
        const auto bytes = Hex(hex);
        // The stream is rewound so Deserialize starts at the record.
        stream.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
        stream.SetPosition(0);
    }

    TestImage image{nullptr, "01 02", 3};
};

TEST_F(ImageRecord, IsWrittenBitsFirst) {
    // Counts are four bytes each, low byte first: 3 bits, 2 bytes, then bits 01 00 01 and bytes 01
    // 02.
    EXPECT_EQ(Written(image), "03 00 00 00 02 00 00 00 01 00 01 01 02");
}

TEST_F(ImageRecord, ReadsBackIntoAnImageOfTheSameShape) {
    TSerializacjaDanych stream;
    Fill(stream, "03 00 00 00 02 00 00 00 00 01 00 AA BB");
    image.Decode();
    image.Encode();
    image.WriteLocally(0x55, 1);  // an edit in progress does not stop a settings load
    // A record of the same shape replaces the image, needs a decode but not an encode, and is read
    // to its end.
    image.Deserialize(&stream);
    EXPECT_EQ(image.Image(), "AA BB / 00 01 00");
    EXPECT_TRUE(image.IsDecodeNeeded());
    EXPECT_FALSE(image.IsEncodeNeeded());
    EXPECT_EQ(stream.GetRemainingSize(), 0);
}

// A bit's byte in a file is not always 0 or 1: any byte but 0 is held as 1, as the bit's packet
// sends it, so that the model shows what the controller gets.
TEST_F(ImageRecord, ABitHoldsOneForAnyByteButZero) {
    struct Case {
        const char* name;
        const char* bits;
        const char* image;
    };
    const Case cases[] = {
        {"zeros and ones as written", "00 01 00", "AA BB / 00 01 00"},
        {"all bits of the byte set", "FF FF FF", "AA BB / 01 01 01"},
        {"all but bit zero set", "FE 00 FE", "AA BB / 01 00 01"},
        {"a high bit alone", "80 02 00", "AA BB / 01 01 00"},
    };
    for (const Case& c : cases) {
        TSerializacjaDanych stream;
        Fill(stream, std::string("03 00 00 00 02 00 00 00 ") + c.bits + " AA BB");
        // The same fixture image is reused: each load replaces the whole image, so earlier cases
        // leave no trace.
        image.Deserialize(&stream);
        EXPECT_EQ(image.Image(), c.image) << c.name;
    }
}

TEST_F(ImageRecord, OfAnotherShapeIsSkippedExactly) {
    struct Case {
        const char* name;
        const char* record;
    };
    const Case cases[] = {
        {"one byte more", "03 00 00 00 03 00 00 00 00 01 00 AA BB CC"},
        {"one bit less", "02 00 00 00 02 00 00 00 00 01 AA BB"},
        {"empty", "00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        TSerializacjaDanych stream;
        Fill(stream, std::string(c.record) + " EE");
        image.Decode();
        image.Deserialize(&stream);
        // A record of another shape changes nothing and raises no decode flag, yet the stream
        // still moves past it.
        EXPECT_EQ(image.Image(), "01 02 / 01 00 01") << c.name;
        EXPECT_FALSE(image.IsDecodeNeeded()) << c.name;
        EXPECT_EQ(stream.ReadByte(), 0xEE) << c.name << ": the stream must stand right after the record";
    }
}

TEST_F(ImageRecord, SkipSerializedPassesAnyRecord) {
    TSerializacjaDanych stream;
    Fill(stream, "03 00 00 00 02 00 00 00 00 01 00 AA BB EE");
    // SkipSerialized only passes the record, even one of the image's own shape.
    image.SkipSerialized(&stream);
    EXPECT_EQ(image.Image(), "01 02 / 01 00 01");
    EXPECT_EQ(stream.ReadByte(), 0xEE);
}

TEST_F(ImageRecord, DamagedRecordsRaiseTheReadErrorAndLeaveTheImage) {
    const char* records[] = {
        "03 00 00 00 02 00 00 00 00 01 00 AA",  // cut inside the bytes
        "FF FF FF FF 02 00 00 00 AA BB",        // a negative count would walk the stream backwards
        "03 00 00 00",                          // cut inside the counts
    };
    for (const char* record : records) {
        TSerializacjaDanych stream;
        Fill(stream, record);
        EXPECT_THROW(image.Deserialize(&stream), platform::EStreamError) << record;
        EXPECT_EQ(image.Image(), "01 02 / 01 00 01") << record;
    }
    TSerializacjaDanych stream;
    // A byte count of -2 after a bit count of 0 makes skipping throw too.
    Fill(stream, "00 00 00 00 FE FF FF FF");
    EXPECT_THROW(image.SkipSerialized(&stream), platform::EStreamError);
}

}  // namespace
