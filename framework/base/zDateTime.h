#pragma once
// zDateTime: a calendar date and time of day, or a duration split into years, days, hours, minutes and
// seconds (a duration has month and weekday -1). Formats dates for the game's records.
#include <cstdint>

class zString;

class zDateTime {
public:
    // The current local date and time.
    zDateTime();
    zDateTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second,
              int16_t weekday);

    // The current local date and time, as the platform gives them.
    void SetToNow();
    // Splits a duration in milliseconds into whole years of 365 days, days, hours, minutes and seconds.
    void SetFromDuration(uint32_t milliseconds);

    // "Wednesday, April 10, 1996, 12:05 AM". A month outside 1-12 or a weekday outside 0-6 (a duration)
    // shows no name in its place.
    void Format(zString& out) const;

    // Names of the formatter: months 1-12, weekdays 0 (Sunday) to 6; an empty text outside those ranges.
    static const char* MonthName(int16_t month);
    static const char* WeekdayName(int16_t weekday);

    int16_t mYear;
    int16_t mMonth;     // 1-12; -1 in a duration
    int16_t mDay;       // 1-31; days in a duration
    int16_t mHour;      // 0-23
    int16_t mMinute;
    int16_t mSecond;
    int16_t mWeekday;   // 0 = Sunday to 6 = Saturday; -1 in a duration
};

// Returns value / unit and leaves value modulo unit in value. A unit of 0 returns 0 and leaves value.
uint32_t DivideOut(uint32_t& value, uint32_t unit);

// Where zDateTime::SetToNow takes the local time from. The default reads the system clock; tests install
// a fixed time. Returns the previous source (nullptr for the default); nullptr restores the default.
using zLocalTimeSource = void (*)(zDateTime& out);
zLocalTimeSource SetLocalTimeSource(zLocalTimeSource source);
