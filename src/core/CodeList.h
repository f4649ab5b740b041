#pragma once
// The (raw code, value) pairs of a value-list parameter and the value shown for a code that is
// not listed. Codes are unique; values need not be.

#include <vector>

namespace paramcodes {

class CodeList {
public:
    // A code that is listed already keeps its first value. The first pair becomes the default
    // unless a default was given before.
    void Add(unsigned char code, double value);
    // Forgets the pairs and that a default was given; the default value itself stays until
    // the next Add replaces it.
    void Clear();
    // Removes the first pair of the value; false when none has it.
    bool RemoveFirstOf(double value);
    void SetDefault(double value) {
        defaultValue = value;
        defaultSet = true;
    }

    // Index of the code, or -1.
    int IndexOfCode(unsigned char code) const;
    // Index of the first or the last pair of the value, or -1.
    int FirstOf(double value) const;
    int LastOf(double value) const;

    std::vector<unsigned char> codes;
    std::vector<double> values;
    bool writeDefaultOnUnknown = false;
    bool defaultSet = false;
    double defaultValue = -1.0;
};

}  // namespace paramcodes
