/*
 * Holds the entries as three parallel vectors (kind, value, text) and derives from them the
 * display pairs that the views read. Every call that changes the entries ends in RebuildTexts, so
 * the display list always follows the entries, in entry order; ClearTexts empties both lists
 * itself. Entries are matched by exact double equality, and only the first match counts. Keys are
 * translated only during a rebuild, so a language change shows only after another RebuildTexts.
 */
#include "core/VirtualZorvParamWithString.h"

#include <cmath>
#include <cstdio>

#include "core/VirtZorvLangTranslator.h"

TVirtualZorvParamWithString::TVirtualZorvParamWithString(TVirtZorvLangTranslator* translator)
    : translator_(translator) {}

// A linear scan with exact comparison: for example, 0.1 + 0.2 does not find an entry added for
// 0.3.
int TVirtualZorvParamWithString::FindEntry(double value) const {
    for (size_t i = 0; i < entryValues_.size(); ++i)
        if (entryValues_[i] == value) return static_cast<int>(i);
    return -1;
}

void TVirtualZorvParamWithString::AddTranslatedText(const std::string& key, double value) {
    // The existing entry is left untouched, so a literal added earlier for this value stays
    // literal.
    if (FindEntry(value) >= 0) return;
    entryKinds_.push_back(kKey);
    entryValues_.push_back(value);
    entryTexts_.push_back(key);
    RebuildTexts();
}

void TVirtualZorvParamWithString::AddLiteralText(const std::string& text, double value) {
    // An existing entry of either kind becomes a literal with the new text and keeps its place in
    // the list.
    if (FindEntry(value) >= 0) {
        SetLiteralText(text, value);
        return;
    }
    entryKinds_.push_back(kLiteral);
    entryValues_.push_back(value);
    entryTexts_.push_back(text);
    RebuildTexts();
}

// Kind and text change in place, so the value keeps its position in the display order.
void TVirtualZorvParamWithString::SetEntry(EntryKind kind, const std::string& text, double value) {
    const int i = FindEntry(value);
    if (i < 0) return;
    entryKinds_[i] = kind;
    entryTexts_[i] = text;
    RebuildTexts();
}

void TVirtualZorvParamWithString::SetTranslatedText(const std::string& key, double value) { SetEntry(kKey, key, value); }

void TVirtualZorvParamWithString::SetLiteralText(const std::string& text, double value) {
    SetEntry(kLiteral, text, value);
}

// Only the first entry of the value goes; all three vectors are erased at the same index so they
// stay parallel.
void TVirtualZorvParamWithString::RemoveValue(double value) {
    const int i = FindEntry(value);
    if (i < 0) return;
    entryKinds_.erase(entryKinds_.begin() + i);
    entryValues_.erase(entryValues_.begin() + i);
    entryTexts_.erase(entryTexts_.begin() + i);
    RebuildTexts();
}

// No rebuild is needed, because both display lists are emptied here as well.
void TVirtualZorvParamWithString::ClearTexts() {
    entryKinds_.clear();
    entryValues_.clear();
    entryTexts_.clear();
    displayValues_.clear();
    displayTexts_.clear();
}

void TVirtualZorvParamWithString::RebuildTexts() {
    displayValues_.clear();
    displayTexts_.clear();
    for (size_t i = 0; i < entryKinds_.size(); ++i) {
        if (entryKinds_[i] == kKey) {
            displayValues_.push_back(entryValues_[i]);
            // Without a translator a key shows as a missing translation rather than crashing.
            displayTexts_.push_back(translator_ ? translator_->Translate(entryTexts_[i])
                                                : entryTexts_[i] + " -Err in transl.");
        } else if (entryKinds_[i] == kLiteral) {
            displayValues_.push_back(entryValues_[i]);
            displayTexts_.push_back(entryTexts_[i]);
        }
    }
}

// The caller gets copies, so later changes to the entries do not alter vectors it already holds.
void TVirtualZorvParamWithString::GetValuesAndTexts(std::vector<double>& values, std::vector<std::string>& texts) {
    values = displayValues_;
    texts = displayTexts_;
}

std::string TVirtualZorvParamWithString::GetTextForValue(double value) {
    for (size_t i = 0; i < displayValues_.size(); ++i)
        if (displayValues_[i] == value) return displayTexts_[i];
    // Written from the truncated double itself: any value prints, none overflows an integer.
    double whole = std::trunc(value);
    // -0.0 compares equal to 0.0, so this assignment turns a negative zero into a positive one;
    // -0.5 truncates to -0.0 and prints "0".
    if (whole == 0.0) whole = 0.0;  // no "-0" for -0.5
    // The largest finite double written with "%.0f" has 309 digits, so a sign and the terminator
    // still fit in 400 bytes.
    char number[400];
    std::snprintf(number, sizeof number, "%.0f", whole);
    return std::string("TVirtualZorvParamWithString(): No translation for ") + number;
}

std::string TVirtualZorvParamWithString::GetValueText() {
    // A cross-cast: it succeeds only when the concrete parameter also derives from the scalar
    // parameter interface.
    auto* scalar = dynamic_cast<TAVirtualZorvScalarParam*>(this);
    if (!scalar) return "Error!";
    return GetTextForValue(scalar->GetValue());
}
