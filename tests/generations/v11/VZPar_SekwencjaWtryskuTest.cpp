// The injection sequence: three bits per entry in three bytes, whole-sequence changes only,
// checked against the cylinder count when encoded.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/VZPar_template1ByteParam.h"
#include "generations/v11/VZPar_SekwencjaWtrysku.h"
#include "support/Hex.h"
#include "support/RecordingPacket.h"

using testsupport::Hex;
using testsupport::RecordingPacket;
using testsupport::ToHex;
using Sekwencja = std::vector<double>;

namespace {

// Tests the injection sequence, eight entries packed three bits each, lowest entry first, into
// three bytes and checked against a cylinder count held as the raw byte of another parameter. Each
// case builds a fresh Sterownik, so the recording packet's send count starts at zero.
// UstawSekwencje takes a whole sequence and then does one of two things. If the sequence is valid
// it applies the cylinder rule, encodes and sends once; if not, it refuses and leaves the image,
// the values and the backup untouched. Decode followed by Encode applies the same cylinder rule
// without sending, and the scalar setters never change the sequence.
const Sekwencja kKolejno = {0, 1, 2, 3, 4, 5, 6, 7};

// Gives the three image bytes as one hex string, so a case can compare all of them at once.
std::string Obraz(TVZPar_SekwencjaWtrysku& p) {
    return ToHex({p.GetByte(0), p.GetByte(1), p.GetByte(2)});
}

// The controller's cylinder count as the model holds it: a byte not yet decoded.
struct Sterownik {
    // The count goes straight into the raw byte and is never decoded, yet the four-cylinder cases
    // take effect, so the sequence reads the byte as it stands.
    explicit Sterownik(int cylindry) { iloscCylindrow.SetByte(0, static_cast<unsigned char>(cylindry)); }
    TVZPar_template1ByteParam iloscCylindrow{nullptr, 0, 8, 1};
    RecordingPacket pakiet;
    // Declared after the count and the packet, so both exist when the sequence is built with their
    // addresses.
    TVZPar_SekwencjaWtrysku sekwencja{&pakiet, &iloscCylindrow};
};

TEST(VZPar_SekwencjaWtrysku, StartsAsTheIdentityInBothImageAndValues) {
    Sterownik s(8);
    // Packing the identity gives 88 in byte 0: entry 1 puts 001 in bits 3 to 5 (0x08), and the low
    // bits of entry 2, 010, put a 1 in bit 7 (0x80).
    EXPECT_EQ(Obraz(s.sekwencja), "88 C6 FA");
    EXPECT_EQ(s.sekwencja.PobierzSekwencje(), kKolejno);
    EXPECT_EQ(s.sekwencja.GetValueCount(), 8);
}

TEST(VZPar_SekwencjaWtrysku, DecodesThreeBitsPerEntryLowestFirst) {
    struct Case {
        const char* name;
        const char* obraz;
        Sekwencja wpisy;
    };
    const std::vector<Case> cases = {
        {"identity", "88 C6 FA", kKolejno},
        {"first pair swapped", "81 C6 FA", {1, 0, 2, 3, 4, 5, 6, 7}},
        {"reversed", "77 39 05", {7, 6, 5, 4, 3, 2, 1, 0}},
        {"all zero", "00 00 00", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sterownik s(8);
        const auto bajty = Hex(c.obraz);
        // The bytes are set as if they came from the controller, and Decode then unpacks them;
        // nothing is sent.
        for (int i = 0; i < 3; ++i) s.sekwencja.SetByte(i, bajty[static_cast<size_t>(i)]);
        s.sekwencja.Decode();
        EXPECT_EQ(s.sekwencja.PobierzSekwencje(), c.wpisy);
        EXPECT_EQ(s.sekwencja.GetValueAt(7), c.wpisy[7]);
        // Every case reports a change after Decode, including the identity, which matches the
        // starting image.
        EXPECT_TRUE(s.sekwencja.IsChanged());
    }
}

TEST(VZPar_SekwencjaWtrysku, TakesAValidSequenceAndEncodesItForTheCylinderCount) {
    struct Case {
        const char* name;
        int cylindry;
        Sekwencja wejscie;
        Sekwencja zakodowana;
        const char* obraz;
    };
    // With four cylinders, positions 4 to 7 take their own number whatever was given, while an
    // entry of 4 or more in the first four positions resets the whole sequence to the identity.
    // Zero cylinders leaves every position its own. A fraction such as 6.5 is cut to 6 before
    // packing. All of these inputs pass validation, so all are accepted.
    const std::vector<Case> cases = {
        {"identity", 8, kKolejno, kKolejno, "88 C6 FA"},
        {"first pair swapped", 8, {1, 0, 2, 3, 4, 5, 6, 7}, {1, 0, 2, 3, 4, 5, 6, 7}, "81 C6 FA"},
        {"positions beyond 4 cylinders hold their own number", 4, {3, 2, 1, 0, 5, 4, 7, 6}, {3, 2, 1, 0, 4, 5, 6, 7},
         "53 C0 FA"},
        {"an input beyond 4 cylinders resets all", 4, {0, 1, 6, 3, 4, 5, 2, 7}, kKolejno, "88 C6 FA"},
        {"a fraction is cut toward zero", 8, {0, 1, 2, 3, 4, 5, 7, 6.5}, {0, 1, 2, 3, 4, 5, 7, 6}, "88 C6 DE"},
        {"no cylinders: every position its own", 0, {1, 0, 2, 3, 4, 5, 6, 7}, kKolejno, "88 C6 FA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sterownik s(c.cylindry);
        // An accepted sequence is sent exactly once and marked as sent, even when the cylinder
        // rule has turned it into the identity.
        EXPECT_TRUE(s.sekwencja.UstawSekwencje(c.wejscie));
        EXPECT_EQ(s.sekwencja.PobierzSekwencje(), c.zakodowana);
        EXPECT_EQ(Obraz(s.sekwencja), c.obraz);
        EXPECT_EQ(s.pakiet.sends, 1);
        EXPECT_TRUE(s.sekwencja.IsSent());
    }
}

TEST(VZPar_SekwencjaWtrysku, RefusesAnInvalidSequenceAndChangesNothing) {
    struct Case {
        const char* name;
        Sekwencja wejscie;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A sequence is refused for equal neighbours, for an entry outside 0 to 7 or not a number, and
    // for any length other than eight. The neighbour rule applies even to positions that a
    // four-cylinder engine would reset, as the first case shows.
    const std::vector<Case> cases = {
        {"equal neighbours", {3, 2, 1, 0, 7, 7, 7, 7}},
        {"equal neighbours at the end", {0, 1, 2, 3, 4, 5, 6, 6}},
        {"negative entry", {-1, 1, 2, 3, 4, 5, 6, 7}},
        {"entry above 7", {0, 1, 2, 3, 4, 5, 6, 7.5}},
        {"entry not a number", {0, 1, 2, nan, 4, 5, 6, 7}},
        {"seven entries", {1, 0, 2, 3, 4, 5, 6}},
        {"nine entries", {1, 0, 2, 3, 4, 5, 6, 7, 0}},
        {"no entries", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sterownik s(4);
        EXPECT_FALSE(s.sekwencja.UstawSekwencje(c.wejscie));
        EXPECT_EQ(s.sekwencja.PobierzSekwencje(), kKolejno);
        EXPECT_EQ(Obraz(s.sekwencja), "88 C6 FA");
        EXPECT_EQ(s.pakiet.sends, 0);
        // A refusal leaves no backup behind; in AFailedWriteRestoresTheControllersSequence an
        // accepted write does hold one to fall back on.
        EXPECT_FALSE(s.sekwencja.IsBackupHeld());
    }
}

TEST(VZPar_SekwencjaWtrysku, ScalarSettersLeaveTheSequenceAlone) {
    Sterownik s(8);
    // SetValue, SetValueAt, StepUp and StepDown are all ignored: the values, the image and the
    // send count stay as they were.
    s.sekwencja.SetValue(5);
    s.sekwencja.SetValueAt(3, 1);
    s.sekwencja.StepUp();
    s.sekwencja.StepDown();
    EXPECT_EQ(s.sekwencja.PobierzSekwencje(), kKolejno);
    EXPECT_EQ(Obraz(s.sekwencja), "88 C6 FA");
    EXPECT_EQ(s.pakiet.sends, 0);
}

TEST(VZPar_SekwencjaWtrysku, AFailedWriteRestoresTheControllersSequence) {
    Sterownik s(8);
    ASSERT_TRUE(s.sekwencja.UstawSekwencje({1, 0, 2, 3, 4, 5, 6, 7}));
    // The accepted write is made to fail, and the next Decode puts back the image held before the
    // write instead of keeping the unsent sequence.
    s.pakiet.Fail();
    s.sekwencja.Decode();
    EXPECT_EQ(Obraz(s.sekwencja), "88 C6 FA");
    EXPECT_EQ(s.sekwencja.PobierzSekwencje(), kKolejno);
}

TEST(VZPar_SekwencjaWtrysku, EncodingAControllerSequenceChecksTheCylinderCount) {
    // 1, 0, 5, 3, 4, 2, 6, 7: input 5 at position 2.
    struct Case {
        const char* name;
        int cylindry;
        const char* obraz;
    };
    const std::vector<Case> cases = {
        {"8 cylinders keep it", 8, "41 47 F9"},
        {"6 cylinders keep it", 6, "41 47 F9"},
        {"4 cylinders reset it", 4, "88 C6 FA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sterownik s(c.cylindry);
        const auto bajty = Hex("41 47 F9");
        for (int i = 0; i < 3; ++i) s.sekwencja.SetByte(i, bajty[static_cast<size_t>(i)]);
        s.sekwencja.Decode();
        // 41 47 F9 unpacks to a 5 at position 2, which six or eight cylinders keep and four
        // cylinders reset.
        ASSERT_EQ(s.sekwencja.PobierzSekwencje(), (Sekwencja{1, 0, 5, 3, 4, 2, 6, 7}));
        // Encode checks a sequence from the controller against the count but, unlike
        // UstawSekwencje, sends nothing.
        s.sekwencja.Encode();
        EXPECT_EQ(Obraz(s.sekwencja), c.obraz);
        EXPECT_EQ(s.pakiet.sends, 0);
    }
}

}  // namespace
