#pragma once
// The errors the controller registered since its list was last cleared: a block of codes,
// codes 0 (and 6 where so set) each followed by a byte of per-injector flags, 255 at the end.
// Each entry gets a name, a help text and a short label of the components concerned.
//
// The parameter holds no values of its own: GetValueAt(i) is the code of entry i and
// GetValueAt(100) the number of entries.

#include <string>
#include <vector>

#include "core/VirtualZorvParamWithString.h"
#include "core/VirtualZorvScalarParam.h"

class TVZPar_templateListaBledow : public TVirtualZorvScalarParam {
public:
    // No packet: the block is only read from the controller.
    explicit TVZPar_templateListaBledow(int byteCount);

    void Decode() override;
    void Encode() override {}
    // 100: the number of entries; an entry's index: its code; anything else 0.0.
    double GetValueAt(unsigned index) override;
    double GetValue() override { return GetValueAt(0); }
    // Only (0, 0.0) does anything: the local list is reset to the single code 0 and the
    // block to 255s, without sending and without an event; the next read replaces it.
    void SetValueAt(unsigned index, double value) override;
    void SetValue(double value) override { SetValueAt(0, value); }

    virtual int GetErrorCount() { return static_cast<int>(codes_.size()); }
    virtual int GetErrorCode(int entry) { return codes_.at(Entry(entry)); }
    // "Par80_V<code>" through the program's text lookup for codes 0 to 18, else "Unknown error".
    virtual std::string GetErrorName(int entry);
    // Empty without an owner. Some texts name the manifold pressure sensor type, parameter 164.
    virtual std::string GetErrorHelp(int entry);
    // "GI-002 GI-004 " and the like; a flagged code with no flag set gives a single space.
    virtual std::string GetErrorLabels(int entry);
    // Codes outside [lowest, highest] are skipped; they take effect at the next decode.
    virtual void SetCodeRange(int lowest, int highest);
    // 3: a flag byte is followed by one byte that is skipped; 2: it is not.
    virtual void SetEntryWidth(int width) { entryWidth_ = width; }
    virtual void EnableCode6Flags() { code6Flags_ = true; }
    // Flag j is true when bit j of the entry's flag byte is clear: component j + 1 is affected.
    virtual void GetErrorFlags(int entry, std::vector<bool>& flags);

private:
    static size_t Entry(int entry) { return static_cast<size_t>(entry); }  // negative → out of range

    std::vector<int> codes_;
    std::vector<std::vector<bool>> flagSets_;
    int lowestCode_ = 0;
    int highestCode_ = 12;
    int entryWidth_ = 3;
    bool code6Flags_ = false;
};

// The error list with value texts, as generation 2 registers it.
class TVZPar_templateListaBledowString : public TVirtualZorvParamWithString, public TVZPar_templateListaBledow {
public:
    TVZPar_templateListaBledowString(int byteCount, TVirtZorvLangTranslator* translator)
        : TVirtualZorvParamWithString(translator), TVZPar_templateListaBledow(byteCount) {}
};
