#pragma once
// A row of the simulated controller's request tables, for the files that hold the tables of
// the generations.

#include <cstddef>

#include "simulator/SimulatedControllerV2.h"

namespace testsupport {

using Builder = SimulatedControllerV2::Bytes (SimulatedControllerV2::*)(const unsigned char*, int, int);

// A request: command, data length and the shape of its first data byte recognise it; the
// builder does what the controller does and returns the answer's data.
struct SimulatedControllerV2::Row {
    const char* name;
    unsigned char command;
    size_t dataLength;      // kVariable: data bytes 0-1 carry it, low first, less those two
    const char* firstByte;  // bit pattern of data byte 0, most significant bit first; '?' any bit; "" any byte
    size_t answerLength;    // answer data bytes; kVariable: the builder decides
    Builder build;
    int a;
    int b;
};

}  // namespace testsupport
