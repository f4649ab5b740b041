/*
 * Tests that constructing TInfoOFirmware zeroes every byte and that a copy is a separate value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "core/InfoOFirmware.h"

namespace {

TEST(TInfoOFirmware, ConstructionZeroFillsEvenOverOldMemory) {
    // Placement new over storage filled with 0xAB shows the zeroing comes from the constructor,
    // not from the memory.
    alignas(TInfoOFirmware) unsigned char storage[sizeof(TInfoOFirmware)];
    std::memset(storage, 0xAB, sizeof storage);
    const TInfoOFirmware* info = new (storage) TInfoOFirmware;
    const unsigned char zeros[sizeof(TInfoOFirmware)] = {};
    EXPECT_EQ(std::memcmp(info, zeros, sizeof zeros), 0);
}

TEST(TInfoOFirmware, CopiesAreIndependent) {
    TInfoOFirmware info;
    info.ModelSterownika = 3;
    info.MajorFirmwareVersion = 2;
    info.Sekunda = 59;
    TInfoOFirmware copy = info;
    copy.MajorFirmwareVersion = 7;
    EXPECT_EQ(copy.ModelSterownika, 3);
    EXPECT_EQ(copy.Sekunda, 59);
    EXPECT_EQ(info.MajorFirmwareVersion, 2);
}

}  // namespace
