/*
 * Maps the controller's date/time bytes to values and back. Decode rebuilds the year from two
 * bytes and copies the rest one to one, and the setters write every value back into the bytes and
 * send. The area kind decodes four identifier values before the date/time, and the locked kind
 * counts delivered bytes so it can stop taking them.
 */
#include "core/VZPar_DataCzas.h"

#include "core/RawValue.h"

using rawvalue::LowByte;
using rawvalue::Trunc;

namespace {

// The ranges a date/time is checked against, by value index. They are not a calendar: the
// check only refuses a date/time of which no value at all is plausible, so that clearing it
// value by value is accepted at every step.
struct Range {
    double low, high;
};
constexpr Range kDateTimeRanges[6] = {
    {0, 10000},  // year
    {1, 12},     // month
    {0, 23},     // day
    {0, 59},     // hour
    {0, 59},     // minute
    {0, 59},     // second
};

constexpr size_t kDateTimeBytes = 7;
constexpr size_t kDateTimeValues = 6;
constexpr size_t kAreaBytes = 11;
constexpr size_t kAreaValues = 10;

}  // namespace

TVZPar_DataCzas::TVZPar_DataCzas(TAVirtualZorvTransmissionPacket* packet) : TVirtualZorvScalarParam(packet) {
    bytes_.assign(kDateTimeBytes, 0);
    values_.assign(kDateTimeValues, 0.0);
}

int TVZPar_DataCzas::Whole(unsigned index) { return static_cast<int>(static_cast<int32_t>(Trunc(GetValueAt(index)))); }

void TVZPar_DataCzas::Decode() {
    if (!TakeDecodeNeeded()) return;
    // The year's low byte comes first: bytes 1 and 2 give 2 × 256 + 1 = 513.
    values_.at(0) = bytes_.at(1) * 256 + bytes_.at(0);
    for (size_t i = 1; i < kDateTimeValues; ++i) values_.at(i) = bytes_.at(i + 1);
    PublishChanged();
}

void TVZPar_DataCzas::WriteDateTime() {
    // E.g. 513.6 rounds to 514, which is written as bytes 2 and 2.
    const int64_t year = Trunc(values_.at(0) + 0.5);
    bytes_.at(0) = LowByte(year);
    bytes_.at(1) = LowByte(year >> 8);
    for (size_t i = 1; i < kDateTimeValues; ++i) bytes_.at(i + 1) = LowByte(Trunc(values_.at(i) + 0.5));
}

void TVZPar_DataCzas::Encode() {
    if (!TakeEncodeNeeded()) return;
    WriteDateTime();
}

void TVZPar_DataCzas::SetValueAt(unsigned index, double value) {
    if (index >= kDateTimeValues) return;
    const double old = values_.at(index);
    values_.at(index) = value;
    bool anyInRange = false;
    for (size_t i = 0; i < kDateTimeValues; ++i)
        anyInRange = anyInRange || (values_[i] >= kDateTimeRanges[i].low && values_[i] <= kDateTimeRanges[i].high);
    // E.g. a month set to 0 passes while any other value, such as an hour of 5, is in range.
    if (!anyInRange) {
        values_.at(index) = old;
        return;
    }
    BeginEdit();
    WriteDateTime();
    Send();
}

TVZPar_ObszarCzas::TVZPar_ObszarCzas(TAVirtualZorvTransmissionPacket* packet) : TVZPar_DataCzas(packet) {
    bytes_.assign(kAreaBytes, 0);
    values_.assign(kAreaValues, 0.0);
}

void TVZPar_ObszarCzas::Decode() {
    // Only checks the flag: the TVZPar_DataCzas::Decode call below takes it, and would return at
    // once if it were taken here.
    if (!IsDecodeNeeded()) return;
    for (size_t i = kDateTimeValues; i < kAreaValues; ++i) values_.at(i) = bytes_.at(i + 1);
    TVZPar_DataCzas::Decode();
    PublishChanged();
}

void TVZPar_ObszarCzas::WriteIdentifier() {
    for (size_t i = kDateTimeValues; i < kAreaValues; ++i) bytes_.at(i + 1) = LowByte(Trunc(values_.at(i) + 0.5));
}

void TVZPar_ObszarCzas::Encode() {
    if (!TakeEncodeNeeded()) return;
    WriteIdentifier();
}

void TVZPar_ObszarCzas::SetValueAt(unsigned index, double value) {
    if (index < kDateTimeValues) {
        TVZPar_DataCzas::SetValueAt(index, value);
    } else if (index < kAreaValues) {
        // Identifier values get no range check, and only the identifier bytes are rebuilt.
        EditAndSend(index, value, [this] { WriteIdentifier(); });
    }
}

void TVZPar_ObszarCzas::Clear() {
    // Runs value by value, in order, so the year goes to 0 first; 0 is in the year's range, which
    // lets every later step pass the check.
    for (unsigned i = 0; i < kAreaValues; ++i) SetValueAt(i, 0.0);
}

void TVZPar_ObszarCzasDataZBlokadaZapisu::SetByte(int index, unsigned char value) {
    (void)bytes_.at(static_cast<size_t>(index));  // a refused index does not count as delivered
    // Counting stops at eleven, the area's size, and later deliveries are dropped; a bad index
    // throws above, before it is counted.
    if (incomingBytes_ >= static_cast<int>(bytes_.size())) return;
    ++incomingBytes_;
    TVZPar_ObszarCzas::SetByte(index, value);
}
