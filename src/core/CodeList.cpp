/*
 * Keeps codes and values as two parallel vectors, index for index: Add and RemoveFirstOf change
 * both together, and the lookups search them linearly.
 */
#include "core/CodeList.h"

#include <cstddef>

namespace paramcodes {

void CodeList::Add(unsigned char code, double value) {
    // A repeated code is ignored, even when it comes with another value.
    if (IndexOfCode(code) >= 0) return;
    codes.push_back(code);
    values.push_back(value);
    // After Clear, the next first pair sets the default again.
    if (codes.size() == 1 && !defaultSet) SetDefault(value);
}

void CodeList::Clear() {
    codes.clear();
    values.clear();
    defaultSet = false;
}

bool CodeList::RemoveFirstOf(double value) {
    // The default stays even when its pair is removed.
    const int i = FirstOf(value);
    if (i < 0) return false;
    codes.erase(codes.begin() + i);
    values.erase(values.begin() + i);
    return true;
}

int CodeList::IndexOfCode(unsigned char code) const {
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code) return static_cast<int>(i);
    return -1;
}

int CodeList::FirstOf(double value) const {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == value) return static_cast<int>(i);
    return -1;
}

int CodeList::LastOf(double value) const {
    for (std::size_t i = values.size(); i-- > 0;)
        if (values[i] == value) return static_cast<int>(i);
    return -1;
}

}  // namespace paramcodes
