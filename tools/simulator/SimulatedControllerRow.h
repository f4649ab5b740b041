#pragma once
// The row type of the simulated controller's request tables, shared by the files that hold
// the tables of each generation.

#include "simulator/SimulatedControllerV2.h"

namespace testsupport {

// A request: command, data length and the shape of its first data byte recognise it; the
// builder does what the controller does and returns the answer's data.
struct SimulatedControllerV2::Row {
    using Builder = Bytes (SimulatedControllerV2::*)(const unsigned char*, int, int);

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
