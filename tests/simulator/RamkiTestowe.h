#pragma once
// The controller's frames as the simulator tests write and check them, from the protocol and
// independently of the simulator's own tables: the byte sum, a request from its payload, and
// the data of an answer whose frame is checked on the way.

#include <gtest/gtest.h>

#include <cstddef>

#include "support/Hex.h"

namespace simtest {

using testsupport::Bytes;

inline unsigned char Sum(const Bytes& bytes, size_t count) {
    unsigned sum = 0;
    for (size_t i = 0; i < count; ++i) sum += bytes[i];
    return static_cast<unsigned char>(sum);
}

// The request of a payload: the payload (filled with zeros up to `size` when that is larger)
// and its byte sum.
inline Bytes Request(Bytes payload, size_t size = 0) {
    if (payload.size() < size) payload.resize(size, 0);
    payload.push_back(Sum(payload, payload.size()));
    return payload;
}

// Checks the frame around an answer and returns its data.
inline Bytes AnswerData(const Bytes& answer, unsigned char command) {
    EXPECT_GE(answer.size(), 5u);
    if (answer.size() < 5) return {};
    EXPECT_EQ(answer[0], 0xF0);
    EXPECT_EQ(answer[1] * 256u + answer[2], answer.size()) << "length field";
    EXPECT_EQ(answer[3], command);
    EXPECT_EQ(answer.back(), Sum(answer, answer.size() - 1)) << "checksum";
    return Bytes(answer.begin() + 4, answer.end() - 1);
}

}  // namespace simtest
