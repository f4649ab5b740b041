/*
 * Converts between calendar dates and times and the fractional day count, using std::chrono
 * civil-date arithmetic from 30 December 1899, and formats values for display. Split is the shared
 * step behind DecodeDate and DecodeTime. DateTimeToStr decodes through both, expands %p itself,
 * and passes the rest to strftime. The display form and the Now source are process-wide state, set
 * by UstawFormatDatyCzasu and SetNowSource.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cctype>
#include <cmath>
#include <ctime>
#include <string_view>

namespace platform {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

constexpr double kMsPerDay = 24.0 * 60 * 60 * 1000;

// Day 0 of the count.
constexpr sys_days kEpoch = sys_days{year{1899} / 12 / 30};

// Whole days and milliseconds into the day; the fraction counts forward also before day 0.
void Split(TDateTime value, long long& days, long long& ms) {
    const double v = value.Value();
    const double whole = std::trunc(v);
    days = static_cast<long long>(whole);
    // The fraction's magnitude counts forward into the day even for negative values: -1.25 gives
    // day -1 and 21,600,000 ms (06:00).
    ms = std::llround(std::fabs(v - whole) * kMsPerDay);
    if (ms >= static_cast<long long>(kMsPerDay)) {
        // Rounding reached midnight: that is the next day's start.
        ms = 0;
        // The day steps away from zero. For example, 0.99999999999 rounds to 86,400,000 ms, which
        // becomes day 1 at 00:00.
        days += v < 0 ? -1 : 1;
    }
}

}  // namespace

bool TryEncodeDate(int y, int m, int d, TDateTime& out) {
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) return false;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // ok() rejects days past the month's end that the range checks let through, such as 31 April
    // or 29 February in a non-leap year.
    if (!ymd.ok()) return false;
    out = TDateTime(static_cast<double>((sys_days{ymd} - kEpoch).count()));
    return true;
}

bool TryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& out) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    out = TDateTime((((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMsPerDay);
    return true;
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time) {
    // A negative date's time is subtracted so its fraction still counts forward: date -1 with time
    // 0.25 gives -1.25, which is 29 December 06:00.
    return TDateTime(date.Value() < 0 ? date.Value() - time.Value() : date.Value() + time.Value());
}

void DecodeDate(TDateTime value, int& y, int& m, int& d) {
    long long days = 0, ms = 0;
    Split(value, days, ms);
    const year_month_day ymd{kEpoch + std::chrono::days{days}};
    y = static_cast<int>(ymd.year());
    m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d = static_cast<int>(static_cast<unsigned>(ymd.day()));
}

void DecodeTime(TDateTime value, int& hour, int& minute, int& second, int& millisecond) {
    long long days = 0, ms = 0;
    Split(value, days, ms);
    millisecond = static_cast<int>(ms % 1000);
    ms /= 1000;
    second = static_cast<int>(ms % 60);
    ms /= 60;
    minute = static_cast<int>(ms % 60);
    hour = static_cast<int>(ms / 60);
}

namespace {

constexpr const char* kFormatLokalny = "%x %X";

std::string& FormatDatyCzasu() {
    static std::string format = kFormatLokalny;
    return format;
}

bool FormatDozwolony(const std::string& format) {
    if (format.empty()) return false;
    for (size_t i = 0; i < format.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(format[i]);
        if (c == '%') {
            // A lone % at the end has no conversion letter and is refused; otherwise only d m y Y
            // H I M S p or % may follow it.
            if (++i == format.size()) return false;
            if (std::string_view("dmyYHIMSp%").find(format[i]) == std::string_view::npos) return false;
        } else if (std::isalpha(c) || c < 0x20) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool UstawFormatDatyCzasu(const std::string& format) {
    const bool dozwolony = FormatDozwolony(format);
    // A refused format does not keep the previous one; it falls back to the locale's %x %X.
    FormatDatyCzasu() = dozwolony ? format : kFormatLokalny;
    return dozwolony;
}

std::string DateTimeToStr(TDateTime value) {
    std::tm parts{};
    int ms = 0;
    DecodeDate(value, parts.tm_year, parts.tm_mon, parts.tm_mday);
    DecodeTime(value, parts.tm_hour, parts.tm_min, parts.tm_sec, ms);
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    // A language's 12-hour form gets its mark whatever the system's locale: most locales have
    // none, and a time without it reads the same in the morning and the evening.
    const std::string& format = FormatDatyCzasu();
    std::string wlasny;
    wlasny.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == 'p') {
                // %p is replaced here, so 13:05 gives PM and strftime never sees it; the other
                // conversions, %% included, pass through unchanged.
                wlasny += parts.tm_hour < 12 ? "AM" : "PM";
            } else {
                wlasny += format.substr(i, 2);
            }
            ++i;
        } else {
            wlasny += format[i];
        }
    }
    char text[128];
    // strftime returns 0 when the result does not fit in 128 bytes, which gives an empty string.
    const size_t length = std::strftime(text, sizeof text, wlasny.c_str(), &parts);
    return std::string(text, length);
}

}  // namespace platform

namespace platform {

namespace {

TDateTime SystemNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    TDateTime date, time;
    TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, date);
    // A leap second (tm_sec 60) is clamped to 59 because TryEncodeTime refuses 60.
    TryEncodeTime(local.tm_hour, local.tm_min, std::min(local.tm_sec, 59), 0, time);
    return ComposeDateTime(date, time);
}

NowSource g_nowSource = &SystemNow;

}  // namespace

TDateTime Now() { return g_nowSource(); }

void SetNowSource(NowSource source) { g_nowSource = source ? source : &SystemNow; }

}  // namespace platform
