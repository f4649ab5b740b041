/*
 * Tests TOBD_PID, which describes one OBD PID: its table row (English and Polish names, unit text,
 * data length), the values decoded from its data bytes, the value text, and a single-bit check.
 * The two Opis helpers build each descriptor by calling UstawPID and then UstawDane, and that
 * order matters. UstawPID clears the frame byte and the data, and sets the length that UstawDane
 * accepts, so data given first would be refused or wiped. The data length is never read directly;
 * it shows only through which byte counts UstawDane lets through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "obd/OBD_PID.h"
#include "support/Hex.h"
#include "support/ScopedDecimalSeparator.h"

using testsupport::Bytes;
using testsupport::Hex;

namespace {

// A descriptor with only the PID set; its data is whatever UstawPID leaves, which decodes to a
// value of 0.
TOBD_PID Opis(unsigned char pid) {
    TOBD_PID p;
    p.UstawPID(pid);
    return p;
}

// Turns the hex text into bytes after the PID is set, so UstawDane checks them against that PID's
// length.
TOBD_PID Opis(unsigned char pid, const char* dane) {
    TOBD_PID p = Opis(pid);
    p.UstawDane(Hex(dane));
    return p;
}

// A row with 0 bytes stands for a PID without an entry. Such a PID has empty names and a unit text
// of a single newline.
TEST(ObdPidTable, RowsGiveDataLengthNamesAndUnits) {
    struct Case {
        const char* name;
        unsigned char pid;
        size_t bytes;
        const char* ang;
        const char* pl;
        const char* unit;
    };
    // A unit text ends in a newline. Two units are separated by one, and the first may be empty
    // ("\nV"). Names and units are matched exactly as the table spells them.
    const std::vector<Case> cases = {
        {"support bitmap, no unit", 0x00, 4, "PIDs supported [01 - 20]", "PIDs supported [01 - 20]", "\n"},
        {"Polish name same as English", 0x02, 2, "Freeze DTC", "Freeze DTC", "\n"},
        {"RPM", 0x0C, 2, "Engine RPM", "Prędkość obrotowa silnika", "rpm\n"},
        {"unit as written", 0x0E, 1, "Timing advance", "Wyprzedzenie zapłonu", "degree realtive to #1 cylinder\n"},
        {"last narrow sensor: bank 2 sensor 4, two units", 0x1B, 2,
         "Bank 2, Sensor 4: \nOxygen sensor voltage, \nShort term fuel trim",
         "Napięcie czujnika tlenu - Bank 2, czujnik 4", "Volts\n%"},
        {"wide-band sensor 8 voltage, empty first unit", 0x2B, 4, "O2S8_WR_lambda(1): \nEquivalence Ratio \nVoltage",
         "Szerokopasmowy czujnik tlenu - czujnik 8", "\nV"},
        {"wide-band sensor 3 current", 0x36, 4, "O2S3_WR_lambda(1): \nEquivalence Ratio \nCurrent",
         "Prąd szerokopasmowego czujnika tlenu - czujnik 3", "\nmA"},
        {"catalyst: bank 2 sensor 1 second", 0x3D, 2, "Catalyst Temperature Bank 2, Sensor 1",
         "Temperatura katalizatora - Bank 2, czujnik 1", "C\n"},
        {"throttle C", 0x48, 1, "Absolute throttle position C", "Bezwzględna pozycja przepustnicy C", "%\n"},
        {"pedal F, Polish name of the throttle", 0x4B, 1, "Accelerator pedal position F",
         "Bezwzględna pozycja przepustnicy F", "%\n"},
        {"last row", 0x53, 2, "Absolute Evap system Vapour Pressure", "Absolute Evap system Vapour Pressure", "kpa\n"},
        {"0x4F: no entry", 0x4F, 0, "", "", "\n"},
        {"0x50: no entry", 0x50, 0, "", "", "\n"},
        {"above the table", 0x54, 0, "", "", "\n"},
        {"highest PID", 0xFF, 0, "", "", "\n"},
    };
    // Each case also checks that the PID round-trips through PobierzPID.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // p has no data, so its value is the baseline that all-FF data of the right length must
        // move. For RPM 0x0C, "FF FF" gives 16383.75 against 0.
        const TOBD_PID p = Opis(c.pid);
        EXPECT_EQ(p.PobierzPID(), c.pid);
        EXPECT_EQ(p.PobierzNazweAng(), c.ang);
        EXPECT_EQ(p.PobierzNazwePl(), c.pl);
        EXPECT_EQ(p.PobierzJednostke(), c.unit);
        // The data length is the one count UstawDane takes (all-FF data moves each of these
        // PIDs' value off its all-zero one).
        for (size_t n = 1; n <= 5; ++n) {
            TOBD_PID q = Opis(c.pid);
            q.UstawDane(Bytes(n, 0xFF));
            // Only n == c.bytes may change the value. For a PID without an entry, c.bytes is 0, so
            // none of n = 1..5 may change it.
            EXPECT_EQ(q.PobierzWartosc() != p.PobierzWartosc(), n == c.bytes) << n << " bytes";
        }
    }
}

// Walks all 256 PIDs. The counter is unsigned rather than unsigned char, because an unsigned char
// would wrap at 0xFF and the loop would never end.
TEST(ObdPidTable, EveryPidUpTo0x53HasARowBut0x4FAnd0x50) {
    for (unsigned pid = 0; pid <= 0xFF; ++pid) {
        SCOPED_TRACE(pid);
        const TOBD_PID p = Opis(static_cast<unsigned char>(pid));
        const bool row = pid <= 0x53 && pid != 0x4F && pid != 0x50;
        EXPECT_EQ(!p.PobierzNazweAng().empty(), row);
        EXPECT_EQ(!p.PobierzNazwePl().empty(), row);
    }
}

// The byte examples trace each formula kind. Throttle 0x80 is 128*100/255 = 50.196, shown as "50".
// Catalyst 0x1000 is 4096/10 - 40 = 369.6. Trim 0x81 is (129-128)*100/128 = 0.78125. Bitmaps read
// the first byte as the lowest, so "BE 1F A8 13" is 0x13A81FBE. 0x80 in the top byte makes the
// value negative. A trouble code's text takes its letter from the top two bits of the first byte:
// 00 P, 01 C, 11 U.
TEST(ObdPidValue, ValueAndTextByFormulaKind) {
    struct Case {
        const char* name;
        unsigned char pid;
        const char* data;
        double value;
        double value2;
        const char* text;
    };
    const std::vector<Case> cases = {
        // percent of 255
        {"load: full byte is 100 %", 0x04, "FF", 100, 0, "100"},
        {"throttle: format 0 rounds 50.2", 0x11, "80", 128 * 100.0 / 255, 0, "50"},
        {"absolute load of a word", 0x43, "00 FF", 100, 0, "100"},
        // temperatures
        {"coolant: A - 40", 0x05, "00", -40, 0, "-40"},
        {"ambient", 0x46, "5A", 50, 0, "50"},
        {"catalyst: word / 10 - 40", 0x3C, "10 00", 369.6, 0, "369.6"},
        {"catalyst at 0 keeps its decimal", 0x3C, "01 90", 0, 0, "0.0"},
        // fuel trims around 128
        {"trim: 128 is 0", 0x06, "80", 0, 0, "0.0"},
        {"trim: lowest", 0x09, "00", -100, 0, "-100.0"},
        {"trim: one step rounded", 0x07, "81", 0.78125, 0, "0.8"},
        {"EGR error: two decimals", 0x2D, "81", 0.78125, 0, "0.78"},
        // RPM, speed, timing, air
        {"RPM: word / 4", 0x0C, "1A F8", 1726, 0, "1726"},
        {"RPM: highest", 0x0C, "FF FF", 16383.75, 0, "16384"},
        {"speed: A", 0x0D, "64", 100, 0, "100"},
        {"timing: A / 2 - 64", 0x0E, "00", -64, 0, "-64.0"},
        {"timing: half degree", 0x0E, "8D", 6.5, 0, "6.5"},
        {"MAF: word / 100, two decimals kept", 0x10, "01 2C", 3, 0, "3.00"},
        {"MAF: highest", 0x10, "FF FF", 655.35, 0, "655.35"},
        // pressures
        {"fuel pressure: A * 3", 0x0A, "64", 300, 0, "300"},
        {"rail pressure: word * 10 / 128", 0x22, "00 80", 10, 0, "10.000"},
        {"diesel rail: word * 10", 0x23, "01 00", 2560, 0, "2560"},
        {"evap: signed word / 4, negative", 0x32, "FF FC", -1, 0, "-1"},
        {"evap: lowest", 0x32, "80 00", -8192, 0, "-8192"},
        {"evap: highest", 0x32, "7F FF", 8191.75, 0, "8192"},
        {"absolute evap: an uncertain unit", 0x53, "03 E8", 5, 0, "5.0 ???"},
        // words, voltages, ratios
        {"run time", 0x1F, "0E 10", 3600, 0, "3600"},
        {"module voltage", 0x42, "30 D4", 12.5, 0, "12.500"},
        {"commanded ratio", 0x44, "80 00", 1, 0, "1"},
        // oxygen sensors: two values, two lines
        {"narrow sensor: B = FF takes no part in the trim", 0x14, "5A FF", 0.45, 0, "0.450\n0.0"},
        {"narrow sensor: trim lowest", 0x1B, "14 00", 0.1, -100, "0.100\n-100.0"},
        {"wide-band voltage: ratio and C,D / 8192", 0x24, "80 00 40 00", 1, 2, "1\n2"},
        {"wide-band current: C,D / 256 - 128", 0x34, "80 00 7E 00", 1, -2, "1\n-2"},
        // bitmaps: 32 bits, first byte lowest, signed
        {"support 01-20: hex of at least 4 digits", 0x00, "1F 00 00 00", 31, 0, "001F"},
        {"support 01-20: negative shows 8 digits", 0x00, "00 00 00 80", -2147483648.0, 0, "80000000"},
        {"support 01-20: a real bitmap", 0x00, "BE 1F A8 13", 0x13A81FBE, 0, "13A81FBE"},
        {"support 21-40: general number", 0x20, "00 00 00 80", -2147483648.0, 0, "-2147483648"},
        {"support 41-60: general number", 0x40, "01 01 00 00", 257, 0, "257"},
        // trouble code
        {"freeze DTC: none", 0x02, "00 00", 0, 0, ""},
        {"freeze DTC: powertrain", 0x02, "01 33", 0x3301, 0, "P0133"},
        {"freeze DTC: chassis", 0x02, "4A 10", 0x104A, 0, "C0A10"},
        {"freeze DTC: network", 0x02, "C1 23", 0x23C1, 0, "U0123"},
        // bit-coded states
        {"fuel system: highest set bit wins", 0x03, "0A 00", 10, 0, "Open Loop due to system failure"},
        {"fuel system: closed loop", 0x03, "02 00", 2, 0,
         "Closed Loop, using oxygen sensor feedback to determine fuel mix"},
        {"fuel system: bit 4", 0x03, "10 00", 16, 0,
         "Closed Loop,using at least 1 oxygen sensor but there is fault in feedback"},
        {"fuel system: no bit", 0x03, "00 00", 0, 0, ""},
        {"fuel system: bits above 4 name nothing", 0x03, "E0 01", 0x1E0, 0, ""},
        {"secondary air: outside", 0x12, "04", 4, 0, "From the outside atmosphere or off"},
        {"secondary air: highest of two", 0x12, "03", 3, 0, "Downstream of catalytic converter"},
        {"secondary air: bit 3 names nothing", 0x12, "08", 8, 0, ""},
        {"sensors: two banks of four", 0x13, "13", 0x13, 0, "Bank1: S1S2\nBank2: S1"},
        {"sensors: none", 0x13, "00", 0, 0, "Bank1: \nBank2: "},
        {"sensors: four banks of two", 0x1D, "93", 0x93, 0, "Bank1: S1S2\nBank2: \nBank3: S1\nBank4: S2"},
        {"standard: EOBD", 0x1C, "06", 6, 0, "EOBD (Europe)"},
        {"standard: last", 0x1C, "0D", 13, 0, "JOBD, EOBD, and OBD II"},
        {"standard: beyond the list", 0x1C, "0E", 14, 0, ""},
        {"standard: 0", 0x1C, "00", 0, 0, ""},
        {"PTO active", 0x1E, "01", 1, 0, "Power Take Off (PTO) status=1 (active)"},
        {"PTO: only bit 0 counts", 0x1E, "FE", 0, 0, "Power Take Off (PTO) status=0 (not active)"},
        {"monitor: MIL, available tests, complete ones", 0x01, "83 07 21 20", 0x20210783, 0,
         "MIL=1 Tests avaible: Misfire,Fuel System,Components,Catalyst,Oxygen Sensor,"
         "\nTests complete: Misfire,Fuel System,Components,Reserved,Catalyst,Heated Catalyst,Evaporative System,"
         "Secondary Air System,A/C Refrigerant,Oxygen Sensor Heater,EGR System "},
        {"monitor: MIL off, nothing available, nothing complete", 0x01, "03 F0 00 FF", -16777216 + 0xF003, 0,
         "MIL=0 Tests avaible: \nTests complete: "},
        {"monitor of the drive cycle: no MIL", 0x41, "80 88 80 7F", 0x7F808880, 0,
         "Tests avaible: Reserved,EGR System \nTests complete: Misfire,Fuel System,Components,EGR System "},
        // no entry
        {"no entry", 0x4F, "", 0, 0, "0"},
        {"above the table", 0x9C, "", 0, 0, "0"},
    };
    // value2 is checked in every case. It is 0 wherever a PID decodes to only one value.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TOBD_PID p = Opis(c.pid, c.data);
        // A 1e-9 tolerance covers the divisions. 0x8D gives 141/2 - 64 = 6.5 and "FF FC" gives
        // -4/4 = -1.
        EXPECT_NEAR(p.PobierzWartosc(), c.value, 1e-9);
        EXPECT_NEAR(p.PobierzWartosc2(), c.value2, 1e-9);
        EXPECT_EQ(p.PobierzTekstWartosci(), c.text);
    }
}

// The comma is the separator in force while comma exists. Only the separator changes, not the
// number of decimals.
TEST(ObdPidValue, TextTakesTheProgramsDecimalSeparator) {
    testsupport::ScopedDecimalSeparator comma(',');
    struct Case {
        const char* name;
        unsigned char pid;
        const char* data;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"one decimal", 0x3C, "10 00", "369,6"},
        {"decimals kept when zero", 0x10, "01 2C", "3,00"},
        {"two values, two lines", 0x14, "5A FF", "0,450\n0,0"},
        {"whole number has none", 0x04, "FF", "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Opis(c.pid, c.data).PobierzTekstWartosci(), c.text);
    }
}

// PID 0x00 takes exactly four bytes. Three, five or none leave the earlier data, and so the
// earlier text, in place.
TEST(ObdPidData, UstawDaneTakesOnlyTheDataLength) {
    struct Case {
        const char* name;
        const char* refused;
    };
    const std::vector<Case> cases = {
        {"fewer", "11 22 33"},
        {"more", "11 22 33 44 55"},
        {"none", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier data is the bitmap whose text is "13A81FBE".
        TOBD_PID p = Opis(0x00, "BE 1F A8 13");
        p.UstawDane(Hex(c.refused));
        EXPECT_EQ(p.PobierzTekstWartosci(), "13A81FBE");
    }

    // RPM takes two bytes, so three are refused and 0x1AF8/4 = 1726 stays.
    TOBD_PID rpm = Opis(0x0C, "1A F8");
    rpm.UstawDane(Hex("01 02 03"));
    EXPECT_EQ(rpm.PobierzTekstWartosci(), "1726");

    // 0x50 has no entry, so any data is refused, including an empty one; the value stays 0 and the
    // text "0".
    TOBD_PID brak = Opis(0x50);
    brak.UstawDane(Hex("01"));
    EXPECT_EQ(brak.PobierzWartosc(), 0);
    brak.UstawDane({});
    EXPECT_EQ(brak.PobierzTekstWartosci(), "0");
}

// UstawPID clears the frame byte and the data even when it sets the same PID again.
TEST(ObdPidData, UstawPIDResetsFrameByteAndData) {
    TOBD_PID p = Opis(0x00, "BE 1F A8 13");
    p.UstawNumerRamki(0x07);
    ASSERT_EQ(p.PobierzNumerRamki(), 0x07);

    p.UstawPID(0x00);
    EXPECT_EQ(p.PobierzNumerRamki(), 0);
    // The cleared bitmap shows as zero in the four hex digits this PID's text keeps as a minimum.
    EXPECT_EQ(p.PobierzTekstWartosci(), "0000");

    // Another PID: its own length, and its texts only.
    p.UstawNumerRamki(0x03);
    p.UstawPID(0x0C);
    EXPECT_EQ(p.PobierzNumerRamki(), 0);
    EXPECT_EQ(p.PobierzPID(), 0x0C);
    EXPECT_EQ(p.PobierzTekstWartosci(), "0");
    // After the switch to RPM, the four bitmap bytes no longer fit, so only the two-byte data is
    // taken.
    p.UstawDane(Hex("BE 1F A8 13"));
    EXPECT_EQ(p.PobierzTekstWartosci(), "0");
    p.UstawDane(Hex("1A F8"));
    EXPECT_EQ(p.PobierzTekstWartosci(), "1726");

    // Down to a PID without entry: no data, no texts.
    p.UstawPID(0x4F);
    EXPECT_EQ(p.PobierzWartosc(), 0);
    EXPECT_EQ(p.PobierzNazweAng(), "");
    EXPECT_EQ(p.PobierzJednostke(), "\n");
}

// The default descriptor already reads as PID 0x00 with no row, even though 0x00 has one when set
// through UstawPID.
TEST(ObdPidData, NewDescriptorIsEmpty) {
    const TOBD_PID p;
    EXPECT_EQ(p.PobierzPID(), 0);
    EXPECT_EQ(p.PobierzNumerRamki(), 0);
    EXPECT_EQ(p.PobierzNazweAng(), "");
    EXPECT_EQ(p.PobierzNazwePl(), "");
    EXPECT_EQ(p.PobierzWartosc(), 0);
    EXPECT_EQ(p.PobierzTekstWartosci(), "0");
}

// True only when the mask holds exactly one bit and that bit is set in the byte. Two-bit or empty
// masks give false even on 0xFF.
TEST(ObdPidBits, CzyBitUstawionyTakesOneBitMasksOnly) {
    struct Case {
        unsigned char bajt;
        unsigned char maska;
        bool set;
    };
    const std::vector<Case> cases = {
        {0x80, 0x80, true},   // bit 7
        {0x01, 0x01, true},   // bit 0
        {0x7F, 0x80, false},  // clear
        {0xFF, 0x03, false},  // two bits
        {0xFF, 0x00, false},  // no bit
    };
    for (const Case& c : cases) {
        // The unary plus turns each unsigned char into an int, so the trace shows a hex number
        // rather than a character.
        SCOPED_TRACE(testing::Message() << std::hex << +c.bajt << " / " << +c.maska);
        EXPECT_EQ(TOBD_PID::CzyBitUstawiony(c.bajt, c.maska), c.set);
    }
}

}  // namespace
