// The reserved byte: never edited by the user, taken from a settings file only when the
// controller uses it.

#include <gtest/gtest.h>

#include <vector>

#include "core/SerializacjaDanych.h"
#include "generations/v11/VZPar_reserverd1ByteForParam.h"
#include "support/RecordingPacket.h"

using testsupport::RecordingPacket;

namespace {

// Tests a reserved byte that SetValue and SetValueAt ignore, so it neither changes nor sends, and
// which reads back as its raw byte (42 reads 42.0). It stays inactive until UstawAktywny is
// called. WczytajZPliku reads a file record of a presence byte followed by a data byte, and takes
// the data only when the record marks it present and the parameter is active.
TEST(VZPar_reserverd1ByteForParam, SettersLeaveTheByteAlone) {
    RecordingPacket pakiet;
    TVZPar_reserverd1ByteForParam p(&pakiet);
    p.SetByte(0, 42);
    p.Decode();
    p.SetValue(7);
    p.SetValueAt(0, 9);
    EXPECT_EQ(p.GetByte(0), 42);
    EXPECT_EQ(p.GetValue(), 42.0);
    EXPECT_EQ(pakiet.sends, 0);
    EXPECT_FALSE(p.CzyAktywny());
}

TEST(VZPar_reserverd1ByteForParam, TakesAFileRecordOnlyWhenPresentAndInUse) {
    struct Case {
        const char* name;
        bool aktywny;
        unsigned char obecny;
        int surowy;  // the byte after the record, 42 before
    };
    const std::vector<Case> cases = {
        {"in use, present", true, 1, 0x5A},
        {"in use, absent", true, 0, 42},
        {"not in use, present", false, 1, 42},
        {"not in use, absent", false, 0, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVZPar_reserverd1ByteForParam p(nullptr);
        p.SetByte(0, 42);
        p.UstawAktywny(c.aktywny);
        EXPECT_EQ(p.CzyAktywny(), c.aktywny);
        TSerializacjaDanych plik;
        plik.WriteByte(c.obecny);
        plik.WriteByte(0x5A);
        plik.WriteByte(0xEE);  // the next record
        plik.SetPosition(0);
        p.WczytajZPliku(&plik);
        EXPECT_EQ(p.GetByte(0), c.surowy);
        // Both bytes of the record are read in every case, so the file ends up at the next record
        // whether or not the data was taken.
        EXPECT_EQ(plik.ReadByte(), 0xEE);
        p.Decode();
        EXPECT_EQ(p.GetValue(), c.surowy);
    }
}

TEST(VZPar_reserverd1ByteForParam, ARecordCutShortIsAReadError) {
    TVZPar_reserverd1ByteForParam p(nullptr);
    p.UstawAktywny(true);
    TSerializacjaDanych plik;
    plik.WriteByte(1);
    plik.SetPosition(0);
    // A presence byte with no data byte after it throws, and the byte keeps its starting value of
    // 0.
    EXPECT_ANY_THROW(p.WczytajZPliku(&plik));
    EXPECT_EQ(p.GetByte(0), 0);
}

}  // namespace
