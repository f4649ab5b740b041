/*
 * Decodes the controller's error block into two parallel lists, one of codes and one of flag sets,
 * and answers per-entry queries from them. Decode walks the bytes up to the first 255 and keeps
 * only codes inside the settable range. It takes a flag byte after code 0, and also after code 6
 * when that is enabled. Each push goes to both lists, and so does the reset, so one entry number
 * indexes both. Names, help texts and labels come from the tables here and the program's text
 * lookup.
 */
#include "core/VZPar_templateListaBledow.h"

#include <stdexcept>

#include "core/DynamicAnsiString.h"
#include "core/Lang.h"

namespace {

constexpr unsigned char kEndOfList = 255;
constexpr unsigned kCountIndex = 100;
// Codes above this, or below 0, get the fixed "Unknown error" name instead of a looked-up one.
constexpr int kHighestNamedCode = 18;
// The manifold pressure sensor type, whose name some help texts carry.
constexpr unsigned kManifoldSensorType = 164;

// Help by code: a text key, or the sensor text built from "HelpForError_13_14_16".
enum class Help { Key, SensorText };
struct HelpRow {
    int code;
    Help kind;
    const char* key;
};
constexpr HelpRow kHelp[] = {
    {0, Help::Key, "HelpForError_0_17"},
    {6, Help::Key, "HelpForError_6"},
    {12, Help::SensorText, nullptr},
    {13, Help::SensorText, nullptr},
    {14, Help::Key, "HelpForError_15"},
    {15, Help::SensorText, nullptr},
    {16, Help::Key, "HelpForError_0_17"},
    {17, Help::Key, "HelpForError_18_19"},
    {18, Help::Key, "HelpForError_18_19"},
};

// Labels by code: one component, or a prefix numbered by the entry's true flags 0 to 3.
struct LabelRow {
    int code;
    const char* label;
    bool perFlag;
};
constexpr LabelRow kLabels[] = {
    {0, "GI-00", true},     {6, "PI-00", true},     {12, "PS-002 ", false}, {13, "PS-001 ", false},
    {14, "CS-001 ", false}, {15, "PS-003 ", false}, {16, "GI-005 ", false}, {17, "RS-001 ", false},
    {18, "OS-001 ", false},
};
constexpr int kLabelledFlags = 4;

// Flag j is the inverse of bit j: 0xF5 has bits 1 and 3 clear, so only flags 1 and 3 are true.
std::vector<bool> FlagsOf(unsigned char byte) {
    std::vector<bool> flags(8);
    for (int j = 0; j < 8; ++j) flags[j] = ((byte >> j) & 1) == 0;
    return flags;
}

}  // namespace

TVZPar_templateListaBledow::TVZPar_templateListaBledow(int byteCount) : TVirtualZorvScalarParam(nullptr) {
    if (byteCount < 0) throw std::invalid_argument("TVZPar_templateListaBledow: negative byte count");
    bytes_.assign(static_cast<size_t>(byteCount), 0);
}

void TVZPar_templateListaBledow::Decode() {
    if (!TakeDecodeNeeded()) return;
    codes_.clear();
    flagSets_.clear();
    for (size_t i = 0; i < bytes_.size() && bytes_[i] != kEndOfList; ++i) {
        const int code = bytes_[i];
        // A skipped code drops only its own byte, and the kept entries stay in block order.
        if (code < lowestCode_ || code > highestCode_) continue;
        codes_.push_back(code);
        // A flag byte follows, and with width 3 one more byte follows it. Trace with range 0..12
        // and width 3: bytes 3, 0, 0xF5, x, 255 give codes {3, 0}. The first has no flags and the
        // second has flags 1 and 3; x is skipped and 255 ends the walk.
        if (code == 0 || (code == 6 && code6Flags_)) {
            ++i;
            // If the block ends right after the code, the entry gets an empty flag set instead of
            // a read past the end.
            flagSets_.push_back(i < bytes_.size() ? FlagsOf(bytes_[i]) : std::vector<bool>{});
            if (entryWidth_ == 3) ++i;
        } else {
            flagSets_.emplace_back();
        }
    }
    PublishChanged();
}

double TVZPar_templateListaBledow::GetValueAt(unsigned index) {
    // Index 100 always answers the count, so an entry at that position can't be read here.
    if (index == kCountIndex) return static_cast<double>(codes_.size());
    return index < codes_.size() ? codes_[index] : 0.0;
}

void TVZPar_templateListaBledow::SetValueAt(unsigned index, double value) {
    if (index != 0 || value != 0.0) return;
    codes_.assign(1, 0);
    // The reset entry has no flag byte: it shows no flags, not those of the list it replaced.
    flagSets_.assign(1, {});
    // The block keeps its size, filled with end markers, so decoding it would yield no entries at
    // all.
    bytes_.assign(bytes_.size(), kEndOfList);
}

void TVZPar_templateListaBledow::SetCodeRange(int lowest, int highest) {
    lowestCode_ = lowest;
    highestCode_ = highest;
}

// An entry outside the list, negative ones included, makes at() throw std::out_of_range, as in
// every per-entry getter.
void TVZPar_templateListaBledow::GetErrorFlags(int entry, std::vector<bool>& flags) { flags = flagSets_.at(Entry(entry)); }

std::string TVZPar_templateListaBledow::GetErrorName(int entry) {
    const int code = codes_.at(Entry(entry));
    if (code < 0 || code > kHighestNamedCode) return "Unknown error";
    return _LANG("Par80_V" + std::to_string(code));
}

std::string TVZPar_templateListaBledow::GetErrorHelp(int entry) {
    if (!owner_) return "";
    const int code = codes_.at(Entry(entry));
    const HelpRow* row = nullptr;
    // Linear search where the first row with the code wins; a code without a row gets empty help.
    for (const HelpRow& r : kHelp)
        if (r.code == code) {
            row = &r;
            break;
        }
    if (!row) return "";
    if (row->kind == Help::Key) return _LANG(row->key);
    // The sensor parameter may be switched off for lookups, so it is reached through its slot.
    std::string sensor;
    TAVirtualZorvParamHandler* handler = nullptr;
    EParamBucketInfo state = pbiFree;
    std::string name;
    bool used = false;
    // If the owner has no such parameter, or its handler carries no text, the sensor text stays
    // empty and the template is filled with an empty string.
    if (owner_->GetParamInfo(kManifoldSensorType, &handler, &state, &name, &used))
        if (auto* texts = dynamic_cast<TAVirtualZorvParamWithString*>(handler)) sensor = texts->GetValueText();
    TDynamicAnsiString help(_LANG("HelpForError_13_14_16"));
    help = help.Replace("%s", sensor);
    help = help.Replace("%s", sensor);
    return help.Get();
}

std::string TVZPar_templateListaBledow::GetErrorLabels(int entry) {
    const int code = codes_.at(Entry(entry));
    const std::vector<bool>& flags = flagSets_.at(Entry(entry));
    for (const LabelRow& row : kLabels) {
        if (row.code != code) continue;
        if (!row.perFlag) return row.label;
        std::string labels;
        // Only flags 0 to 3 are named, and a shorter set stops early. For example, code 0 with
        // flags 0 and 2 true gives "GI-001 GI-003 ".
        for (int j = 0; j < kLabelledFlags && j < static_cast<int>(flags.size()); ++j)
            if (flags[j]) labels += row.label + std::to_string(j + 1) + " ";
        while (!labels.empty() && labels.back() == ' ') labels.pop_back();
        // Trailing spaces are trimmed and one is added back, so the result ends like the
        // single-component labels, which already end in a space.
        return labels + " ";
    }
    return "";
}
