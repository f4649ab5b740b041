/*
 * Tests the combined packet through a minimal subclass: how byte, bit and parameter elements
 * become payload bytes, how parameters are listed, which indexes are refused, that Transmit
 * encodes each parameter element, and that every Send ends in one outcome or one waiting entry.
 * Payload builds the payload after optional leading bytes and renders it in hex. ImageParam
 * supplies parameter images made of bytes and bits and counts its encodes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LinkTestKit.h"
#include "core/ZorvBlad.h"
#include "link/VZTransmissionCombinedPacket.h"
#include "link/VirtualZorvTransmissionQueue.h"

using namespace linktest;

namespace {

// The combined packet is abstract only for Cancel, which the generation-2 packet supplies.
class Packet : public TVZTransmissionCombinedPacket {
public:
    using TVZTransmissionCombinedPacket::TVZTransmissionCombinedPacket;
    // Cancel reports failure directly, so a cancelled packet here behaves like a failed one.
    void Cancel() override { OnFailure(); }
};

// BuildData must append after the before bytes rather than overwrite them, which the AA BB check
// relies on.
std::string Payload(Packet& packet, std::string before = "") {
    Bytes out = Hex(before);
    packet.BuildData(out);
    return ToHex(out);
}

// ---- payload: bytes in order, bits most significant first

TEST(CombinedPacketPayload, ElementsBecomeBytesInOrder) {
    struct Case {
        const char* name;
        std::function<void(Packet&, ImageParam& p4, ImageParam& bits)> describe;
        int size;
        const char* payload;
    };
    // p4: bytes 11 22 33 44; bits: 1 0 1 1 0 0 1 0
    const std::vector<Case> cases = {
        {"only an end marker", [](Packet&, ImageParam&, ImageParam&) {}, 0, ""},
        {"two literals, six literal bits and two parameter bits",
         [](Packet& k, ImageParam&, ImageParam& b) {
             k.AddByte(0x48);
             k.AddByte(0x03);
             for (int i = 0; i < 6; ++i) k.AddBit(0);
             // After six zero bits, b's bits 0 and 1 (1 and 0) give 0000 0010 = 02.
             k.AssignBit(&b, 0);
             k.AssignBit(&b, 1);
         },
         3, "48 03 02"},
        {"first bit lands in bit 7",
         [](Packet& k, ImageParam&, ImageParam&) {
             // 1, six 0s, then 1: 1000 0001 = 81.
             for (int v : {1, 0, 0, 0, 0, 0, 0, 1}) k.AddBit(static_cast<unsigned char>(v));
         },
         1, "81"},
        {"parameter bits keep their order",
         [](Packet& k, ImageParam&, ImageParam& b) {
             // b's bits 1 0 1 1 0 0 1 0 read as 1011 0010 = B2.
             for (int i = 0; i < 8; ++i) k.AssignBit(&b, i);
         },
         1, "B2"},
        {"a literal bit is set only by 1",
         [](Packet& k, ImageParam&, ImageParam&) {
             // 2 is not 1, so this bit stays 0: 0111 1111 = 7F.
             k.AddBit(2);
             for (int i = 0; i < 7; ++i) k.AddBit(1);
         },
         1, "7F"},
        {"all bytes of a parameter", [](Packet& k, ImageParam& p, ImageParam&) { k.AssignAllBytes(&p); }, 4,
         "11 22 33 44"},
        {"single parameter bytes between literals",
         [](Packet& k, ImageParam& p, ImageParam&) {
             k.AddByte(0xF0);
             k.AssignByte(&p, 3);
             k.AddByte(0x01);
             k.AssignByte(&p, 0);
         },
         4, "F0 44 01 11"},
        // A run shorter than a byte is counted as a byte and written as one, its bits where a
        // full run would have them, so the bytes after it stay in place.
        {"short run before a byte",
         [](Packet& k, ImageParam& p, ImageParam&) {
             // Bits 1 0 1 fill the top of their byte: 1010 0000 = A0.
             k.AddBit(1);
             k.AddBit(0);
             k.AddBit(1);
             k.AssignByte(&p, 1);
         },
         2, "A0 22"},
        {"short run at the end",
         [](Packet& k, ImageParam&, ImageParam& b) {
             k.AddByte(0xF0);
             for (int i = 0; i < 8; ++i) k.AssignBit(&b, i);
             // The lone bit becomes a third byte, 1000 0000 = 80.
             k.AddBit(1);
         },
         3, "F0 B2 80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageParam p4("11 22 33 44");
        // No bytes, only the eight bits.
        ImageParam bits("", {1, 0, 1, 1, 0, 0, 1, 0});
        Packet packet(nullptr, 10);
        c.describe(packet, p4, bits);
        // The end marker adds nothing to GetSize, as the first case's size of 0 shows.
        packet.AddEndMarker();
        EXPECT_EQ(packet.GetSize(), c.size);
        EXPECT_EQ(Payload(packet), c.payload);
        // A separating space appears only when the payload is not empty.
        EXPECT_EQ(Payload(packet, "AA BB"), std::string("AA BB") + (c.size ? " " : "") + c.payload)
            << "appends after bytes already there";
    }
}

// Parameter bytes are read when the payload is built, not when they are assigned, so a later
// SetByte shows in the next payload.
TEST(CombinedPacketPayload, PayloadFollowsTheImagesOfTheMoment) {
    ImageParam p("05");
    Packet packet(nullptr, 10);
    packet.AddByte(0xF0);
    packet.AssignByte(&p, 0);
    packet.AddEndMarker();
    EXPECT_EQ(Payload(packet), "F0 05");
    p.SetByte(0, 0x7A);
    EXPECT_EQ(Payload(packet), "F0 7A");
}

// 1 bit, 4 + 4 bytes of a and 1 byte of b make 10 elements, and the null parameters add none; the
// size is one byte for the bit run plus 9 bytes. b is listed before a, and each appears once.
TEST(CombinedPacketPayload, ParametersAreListedOnceInOrderOfFirstUse) {
    ImageParam a("01 02 03 04");
    ImageParam b("09", {1});
    Packet packet(nullptr, 10);
    packet.AssignBit(&b, 0);
    packet.AssignAllBytes(&a);
    packet.AssignAllBytes(&a);
    packet.AssignByte(&b, 0);
    packet.AssignByte(nullptr, 0);
    packet.AssignAllBytes(nullptr);
    packet.AssignBit(nullptr, 0);
    EXPECT_EQ(packet.GetElementCount(), 1 + 4 + 4 + 1) << "null parameters add nothing";
    EXPECT_EQ(packet.GetParameters(), (std::vector<TVirtualZorvHardParameter*>{&b, &a}));
    EXPECT_EQ(packet.GetSize(), 1 + 8 + 1);
    packet.AddEndMarker();
    // b's bit 1 alone gives 1000 0000 = 80, followed by a's four bytes twice and b's byte 09.
    EXPECT_EQ(Payload(packet), "80 01 02 03 04 01 02 03 04 09");
}

// AssignByte with an element index points element 1 at b[1] instead of a[0], leaving the size
// unchanged.
TEST(CombinedPacketPayload, AnExistingElementCanBePointedAtAnotherParameter) {
    ImageParam a("11 22");
    ImageParam b("33 44");
    Packet packet(nullptr, 10);
    packet.AddByte(0xF0);
    packet.AssignByte(&a, 0);
    packet.AssignByte(1, &b, 1);
    packet.AddEndMarker();
    EXPECT_EQ(Payload(packet), "F0 44");
    EXPECT_EQ(packet.GetSize(), 2);
    EXPECT_EQ(packet.GetParameters(), (std::vector<TVirtualZorvHardParameter*>{&a, &b}))
        << "the previous parameter stays listed";
}

TEST(CombinedPacketPayload, ASubclassCountingAHeaderGetsOnlyTheElementsFromTheBase) {
    // A relay packet writes a header of its own in front of the elements and counts it in
    // its size; the base must not pad the payload by that count.
    class WithHeader : public Packet {
    public:
        using Packet::Packet;
        int GetSize() override { return Packet::GetSize() + 2; }
        int BuildData(std::vector<unsigned char>& out) override {
            out.push_back(0xAA);
            out.push_back(0xBB);
            return Packet::BuildData(out);
        }
    };
    WithHeader packet(nullptr, 10);
    packet.AddByte(0x01);
    packet.AddEndMarker();
    // 2 header bytes and 1 element byte.
    EXPECT_EQ(packet.GetSize(), 3);
    EXPECT_EQ(Payload(packet), "AA BB 01");
}

// p has 2 bytes and 1 bit, so byte 2, byte -1, bit 1, element 5 of a one-element list and byte 9
// through element 0 are all refused with EZorvBlad carrying the operation's message.
TEST(CombinedPacketPayload, UnreadableImagePlacesAreRefusedWithTheOperationsMessage) {
    struct Case {
        const char* name;
        std::function<void(Packet&, ImageParam&)> describe;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"byte past the image", [](Packet& k, ImageParam& p) { k.AssignByte(&p, 2); },
         "Error! TVZTransmissionCombinedPacket@AssignByte()"},
        {"negative byte index", [](Packet& k, ImageParam& p) { k.AssignByte(&p, -1); },
         "Error! TVZTransmissionCombinedPacket@AssignByte()"},
        {"bit past the image", [](Packet& k, ImageParam& p) { k.AssignBit(&p, 1); },
         "Error! TVZTransmissionCombinedPacket@AssignBit()"},
        {"existing element past the list", [](Packet& k, ImageParam& p) { k.AssignByte(5, &p, 0); },
         "Error! TVZTransmissionCombinedPacket@AssignByte()"},
        {"existing element, byte past the image", [](Packet& k, ImageParam& p) {
             k.AddByte(0);
             k.AssignByte(0, &p, 9);
         },
         "Error! TVZTransmissionCombinedPacket@AssignByte()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageParam p("01 02", {1});
        Packet packet(nullptr, 10);
        try {
            c.describe(packet, p);
            // Reached only if the describe call threw nothing.
            ADD_FAILURE() << "no error";
        } catch (const EZorvBlad& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

// RemoveLast drops the end marker, so the packet is incomplete again and can take more elements;
// Clear empties the elements, parameters and size.
TEST(CombinedPacketPayload, RemoveLastAndClear) {
    ImageParam p("01");
    Packet packet(nullptr, 10);
    packet.AddByte(0xF0);
    packet.AddEndMarker();
    EXPECT_TRUE(packet.IsComplete());
    packet.RemoveLast();
    EXPECT_FALSE(packet.IsComplete());
    EXPECT_EQ(packet.GetSize(), 1);
    packet.AssignByte(&p, 0);
    packet.AddEndMarker();
    EXPECT_EQ(Payload(packet), "F0 01");

    packet.Clear();
    EXPECT_FALSE(packet.IsComplete());
    EXPECT_EQ(packet.GetSize(), 0);
    EXPECT_EQ(packet.GetElementCount(), 0);
    EXPECT_TRUE(packet.GetParameters().empty());
    EXPECT_EQ(Payload(packet), "");
}

// Transmit encodes once per parameter element, twice for a's bytes and once for b's bit, and never
// for literals.
TEST(CombinedPacket, TransmitEncodesOncePerParameterElement) {
    ImageParam a("01 02");
    ImageParam b("", {0, 1});
    Packet packet(nullptr, 10);
    packet.AddByte(0xF0);
    packet.AssignAllBytes(&a);
    packet.AssignBit(&b, 1);
    packet.AddEndMarker();
    packet.Transmit(nullptr);
    EXPECT_EQ(a.encodes, 2);
    EXPECT_EQ(b.encodes, 1);
}

// A parameter put right while its packet's request is built (a forced bit the controller
// reported otherwise) sends its packet: the request under way carries it, nothing more is
// queued. Sent at any other time, the packet waits as usual.
TEST(CombinedPacket, ASendFromItsOwnEncodingIsCarriedByTheRequestBeingBuilt) {
    class SendingParam : public ImageParam {
    public:
        using ImageParam::ImageParam;
        // Encoding sends the packet that holds the parameter.
        void Encode() override {
            ImageParam::Encode();
            if (wlasny) wlasny->Send();
        }
        TAVirtualZorvTransmissionPacket* wlasny = nullptr;
    };
    TVirtualZorvTransmissionQueue queue;
    Packet packet(&queue, 10);
    SendingParam bit("", {0});
    bit.wlasny = &packet;
    packet.AssignBit(&bit, 0);
    packet.AddEndMarker();
    packet.Transmit(nullptr);
    EXPECT_EQ(bit.encodes, 1);
    // The Send made during Transmit's encoding queued nothing.
    EXPECT_FALSE(queue.Contains(&packet));
    // The same Send outside a request does queue the packet.
    bit.Encode();
    EXPECT_TRUE(queue.Contains(&packet)) << "an encoding outside a request";
}

// ---- outcomes

TEST(CombinedPacket, SuccessfulFollowsTheLastOutcome) {
    // A packet with no outcome yet is not successful, and each later outcome replaces the previous
    // one.
    Packet packet(nullptr, 10);
    EXPECT_FALSE(packet.WasSuccessful());
    packet.OnSuccess();
    EXPECT_TRUE(packet.WasSuccessful());
    packet.OnFailure();
    EXPECT_FALSE(packet.WasSuccessful());
}

TEST(CombinedPacket, EverySendEndsInOneOutcomeOrAWaitingEntry) {
    struct Case {
        const char* name;
        std::function<void(TVirtualZorvTransmissionQueue&, Packet& other)> prepare;
        int failures;
        int successes;
        size_t waiting;  // entries of the packet under test afterwards
    };
    // Normal: the packet waits with no outcome. Full (kMaxWaiting entries of other): refused and
    // failed once. Offline: succeeds at once without waiting.
    const std::vector<Case> cases = {
        {"normal queue", [](TVirtualZorvTransmissionQueue&, Packet&) {}, 0, 0, 1},
        {"full queue",
         [](TVirtualZorvTransmissionQueue& q, Packet& other) {
             other.SetDuplicatesAllowed(true);
             for (size_t i = 0; i < TVirtualZorvTransmissionQueue::kMaxWaiting; ++i) q.Add(&other, 1);
         },
         1, 0, 0},
        // The queue fails the packet itself in reject mode; the refusal must not fail it twice.
        {"rejecting queue", [](TVirtualZorvTransmissionQueue& q, Packet&) { q.SetModeReject(); }, 1, 0, 0},
        {"offline queue", [](TVirtualZorvTransmissionQueue& q, Packet&) { q.SetModeOffline(); }, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVirtualZorvTransmissionQueue queue;
        Packet other(&queue, 1);
        Packet packet(&queue, 10);
        Watch failure, success;
        failure.On(packet.OnFailure);
        success.On(packet.OnSuccess);
        c.prepare(queue, other);
        packet.Send();
        EXPECT_EQ(failure.count, c.failures);
        EXPECT_EQ(success.count, c.successes);
        EXPECT_EQ(queue.Contains(&packet), c.waiting > 0);
    }
    // A packet without a queue fails on Send.
    Packet lost(nullptr, 10);
    Watch failure;
    failure.On(lost.OnFailure);
    lost.Send();
    EXPECT_EQ(failure.count, 1) << "a packet without a queue fails";
}

}  // namespace
