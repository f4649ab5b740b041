#pragma once
// The unit of one value and its conversion between the controller's metric units and the
// unit system the user prefers. Unit systems: 0 none, 1 metric, 2 imperial, 3 a pure number.
// Metric codes: 1 degree Celsius, 2 bar, 3 kPa, 4 km/h. Imperial codes: 1 degree Fahrenheit,
// 2 psi, 3 mph.

class TValueUnits {
public:
    enum : unsigned char { usNone = 0, usMetric = 1, usImperial = 2, usNoUnit = 3 };

    TValueUnits() = default;
    TValueUnits(const TValueUnits&) = default;
    TValueUnits& operator=(const TValueUnits&) = default;
    virtual ~TValueUnits() = default;

    void setUnitSystem(unsigned char system) { unitSystem_ = system; }
    void setUnits(unsigned char metricUnit, unsigned char imperialUnit) {
        metricUnit_ = metricUnit;
        imperialUnit_ = imperialUnit;
    }
    void setValue(double value) {
        value_ = value;
        hasValue_ = true;
    }

    unsigned char getUnitSystem() const { return unitSystem_; }
    unsigned char getMetricUnit() const { return metricUnit_; }
    unsigned char getImperialUnit() const { return imperialUnit_; }
    bool hasValue() const { return hasValue_; }
    double getValue() const { return value_; }

    bool isSameUnit(const TValueUnits& other) const;
    // This description in the user's unit system (pure numbers and undescribed values keep
    // theirs).
    TValueUnits getGuiUserUnits() const;

    // The user's unit system for the whole program, metric until the language says otherwise.
    static unsigned char getGuiUserUnitSystem();
    static void setGuiUserUnitSystemMetric();
    static void setGuiUserUnitSystemImperial();

    // Source's value expressed in this object's unit; no value when there is no way from one
    // unit to the other. Throws when the source holds no value.
    TValueUnits tryConvertValueToLocalUnit(const TValueUnits& source) const;

    // A value in this unit as the user reads it (this object keeps the value), and a value the
    // user typed back in this unit. Both throw EZorvBlad when the units do not convert.
    double convertToGuiUserValue(double value);
    double convertFromGuiUserValue(double userValue) const;

private:
    unsigned char unitSystem_ = usNone;
    unsigned char metricUnit_ = 0;
    unsigned char imperialUnit_ = 0;
    bool hasValue_ = false;
    double value_ = 0.0;
};
