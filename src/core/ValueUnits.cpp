/*
 * Describes a value's unit and converts it between a metric and an imperial code through a table
 * of conversion rows, under one program-wide preferred unit system. isSameUnit decides when a
 * value passes through unchanged. Otherwise tryConvertValueToLocalUnit finds the row holding both
 * codes and applies the direction from source to target. The two GUI helpers build the user's
 * description with getGuiUserUnits, run tryConvertValueToLocalUnit in opposite directions, and
 * throw when it yields no value.
 */
#include "core/ValueUnits.h"

#include <string>

#include "core/ZorvBlad.h"

namespace {

// Shared by every instance and changed only by the two static setters.
unsigned char guiUserUnitSystem = TValueUnits::usMetric;

// One row per pair of units that convert; the factors as the controllers' documentation
// gives them (they are not exact inverses of each other).
struct Conversion {
    unsigned char metric;
    unsigned char imperial;
    double (*toImperial)(double);
    double (*toMetric)(double);
};

// Rows are matched on both codes because one imperial code can pair with several metric ones: bar
// and kPa both lead to psi. Example: 2 bar gives 2 * 14.50377 = 29.00754 psi.
constexpr Conversion kConversions[] = {
    {1, 1, [](double v) { return v * 1.8 + 32; }, [](double v) { return (v - 32) * 0.5555555555555556; }},  // degC / degF
    {2, 2, [](double v) { return v * 14.50377; }, [](double v) { return v * 0.068948; }},                  // bar / psi
    {3, 2, [](double v) { return v * 0.1450377; }, [](double v) { return v * 6.8948; }},                   // kPa / psi
    {4, 3, [](double v) { return v * 0.621; }, [](double v) { return v * 1.609; }},                        // km/h / mph
};

const Conversion* FindConversion(unsigned char metric, unsigned char imperial) {
    for (const Conversion& row : kConversions)
        if (row.metric == metric && row.imperial == imperial) return &row;
    return nullptr;
}

}  // namespace

bool TValueUnits::isSameUnit(const TValueUnits& other) const {
    // An undescribed side never matches, not even another undescribed one, so such values go on to
    // the table and find no row there.
    if (unitSystem_ == usNone || other.unitSystem_ == usNone) return false;
    if (unitSystem_ != other.unitSystem_) return false;
    switch (unitSystem_) {
        case usNoUnit: return true;
        case usMetric: return metricUnit_ == other.metricUnit_;
        case usImperial: return imperialUnit_ == other.imperialUnit_;
        default: return false;
    }
}

TValueUnits TValueUnits::getGuiUserUnits() const {
    TValueUnits result(*this);
    // Only the system changes and both stored codes are kept, so the copy reads whichever code the
    // user's system selects.
    if (unitSystem_ == usMetric || unitSystem_ == usImperial) result.unitSystem_ = guiUserUnitSystem;
    return result;
}

unsigned char TValueUnits::getGuiUserUnitSystem() { return guiUserUnitSystem; }
void TValueUnits::setGuiUserUnitSystemMetric() { guiUserUnitSystem = usMetric; }
void TValueUnits::setGuiUserUnitSystemImperial() { guiUserUnitSystem = usImperial; }

TValueUnits TValueUnits::tryConvertValueToLocalUnit(const TValueUnits& source) const {
    if (!source.hasValue_)
        throw EZorvBlad("TValueUnits::tryConvertValueToLocalUnit() error: nothing to convert, value not set");
    TValueUnits result(*this);
    if (isSameUnit(source)) {
        result.setValue(source.value_);
        return result;
    }
    // The row is chosen by the target's code and must also carry the source's code.
    if (unitSystem_ == usMetric && source.unitSystem_ == usImperial) {
        if (const Conversion* row = FindConversion(metricUnit_, source.imperialUnit_)) {
            result.setValue(row->toMetric(source.value_));
            return result;
        }
    } else if (unitSystem_ == usImperial && source.unitSystem_ == usMetric) {
        if (const Conversion* row = FindConversion(source.metricUnit_, imperialUnit_)) {
            result.setValue(row->toImperial(source.value_));
            return result;
        }
    }
    return TValueUnits();
}

// Example: degrees Celsius (codes 1 and 1) shown to an imperial user turns 100 into 100 * 1.8 + 32
// = 212; for a metric user isSameUnit passes 100 through unchanged.
double TValueUnits::convertToGuiUserValue(double value) {
    setValue(value);
    const TValueUnits shown = getGuiUserUnits().tryConvertValueToLocalUnit(*this);
    if (!shown.hasValue_) throw EZorvBlad("TValueUnits::convertToGuiUserValue() error");
    return shown.value_;
}

double TValueUnits::convertFromGuiUserValue(double userValue) const {
    TValueUnits typed = getGuiUserUnits();
    typed.setValue(userValue);
    const TValueUnits stored = tryConvertValueToLocalUnit(typed);
    if (!stored.hasValue_) throw EZorvBlad("TValueUnits::convertFromGuiUserValue() error");
    return stored.value_;
}
