#pragma once
// Dates and times as the controller's tools exchange them: a count of days since
// 30 December 1899 with the time of day as its fraction. Negative counts lie before that day;
// their fraction still counts forward into the day (-1.25 is 29 December 1899, 06:00).

#include <string>

namespace platform {

class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : days_(days) {}
    constexpr double Value() const { return days_; }
    friend constexpr bool operator==(TDateTime a, TDateTime b) { return a.days_ == b.days_; }

private:
    double days_ = 0.0;
};

// False, and out unchanged, for a day that does not exist (years 1 to 9999).
bool TryEncodeDate(int year, int month, int day, TDateTime& out);
// False, and out unchanged, outside 00:00:00.000 to 23:59:59.999.
bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& out);
// A date and a time of day together, the time counting forward into the day.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);

void DecodeDate(TDateTime value, int& year, int& month, int& day);
void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond);

// The local calendar date and time now, from the installed source (the system's local time
// unless a test installed a fixed one).
TDateTime Now();
using NowSource = TDateTime (*)();
// Null puts the system's local time back.
void SetNowSource(NowSource source);

// The date and time as the program shows them: in the form set below, else the date in the
// current locale's short form and the time in its long form.
std::string DateTimeToStr(TDateTime value);

// The form of DateTimeToStr as strftime conversions, the chosen language's
// ("%d.%m.%Y %H:%M:%S"). Language files are outside input: a form with any conversion other
// than %d %m %y %Y %H %I %M %S %p %%, or with letters outside conversions, is refused (false)
// and puts the locale's form back, as an empty one does.
bool UstawFormatDatyCzasu(const std::string& format);

}  // namespace platform
