#pragma once
// A data stream's bytes in and out, for tests that compare them with hex.

#include "core/SerializacjaDanych.h"
#include "support/Hex.h"

namespace streamtest {

// All the data, the position kept.
inline testsupport::Bytes Contents(TSerializacjaDanych& s)
{
    const int64_t keep = s.GetPosition();
    s.SetPosition(0);
    testsupport::Bytes bytes(static_cast<size_t>(s.GetSize()));
    s.ReadBuffer(bytes.data(), static_cast<int>(bytes.size()));
    s.SetPosition(static_cast<uint32_t>(keep));
    return bytes;
}

// Exactly these bytes, position 0.
inline void Fill(TSerializacjaDanych& s, const testsupport::Bytes& bytes)
{
    s.Clear();
    s.WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
    s.SetPosition(0);
}

}  // namespace streamtest
