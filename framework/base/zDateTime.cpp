/*
 * Fills a date from the clock, from an installed source or from a duration, and writes it out as
 * English text. SetToNow asks the installed source first and falls back to the system clock, so
 * the default constructor follows whatever SetLocalTimeSource last stored. The source is one
 * process-wide pointer without a lock.
 */
#include "framework/base/zDateTime.h"

#include <ctime>

#include "framework/base/zString.h"

namespace {

const char* const kMonthNames[12] = {"Jan", "Feb", "March", "April", "May", "June",
                                     "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kWeekdayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

zLocalTimeSource gLocalTimeSource = nullptr;

void ReadSystemLocalTime(zDateTime& out)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        // The fallback date is the Unix epoch, which was a Thursday, hence weekday 4.
        out = zDateTime(1970, 1, 1, 0, 0, 0, 4);
        return;
    }
    out.mYear = static_cast<int16_t>(local.tm_year + 1900);
    out.mMonth = static_cast<int16_t>(local.tm_mon + 1);
    out.mDay = static_cast<int16_t>(local.tm_mday);
    out.mHour = static_cast<int16_t>(local.tm_hour);
    out.mMinute = static_cast<int16_t>(local.tm_min);
    // tm_sec can be 60 in a leap second; it is held at 59 to keep the field within a normal
    // minute.
    out.mSecond = static_cast<int16_t>(local.tm_sec > 59 ? 59 : local.tm_sec);
    out.mWeekday = static_cast<int16_t>(local.tm_wday);
}

}  // namespace

zLocalTimeSource SetLocalTimeSource(zLocalTimeSource source)
{
    zLocalTimeSource previous = gLocalTimeSource;
    gLocalTimeSource = source;
    return previous;
}

uint32_t DivideOut(uint32_t& value, uint32_t unit)
{
    if (unit == 0) {
        return 0;
    }
    uint32_t quotient = value / unit;
    value %= unit;
    return quotient;
}

zDateTime::zDateTime()
    : mYear(0), mMonth(0), mDay(0), mHour(0), mMinute(0), mSecond(0), mWeekday(0)
{
    // The fields are zeroed first because an installed source may fill only some of them.
    SetToNow();
}

zDateTime::zDateTime(int16_t year, int16_t month, int16_t day, int16_t hour, int16_t minute, int16_t second,
                     int16_t weekday)
    : mYear(year), mMonth(month), mDay(day), mHour(hour), mMinute(minute), mSecond(second), mWeekday(weekday)
{
}

void zDateTime::SetToNow()
{
    if (gLocalTimeSource) {
        gLocalTimeSource(*this);
    } else {
        ReadSystemLocalTime(*this);
    }
}

void zDateTime::SetFromDuration(uint32_t milliseconds)
{
    // Each DivideOut takes its unit out and leaves the remainder for the next smaller one, so the
    // order must run from large to small. 90061000 ms is 90061 s: 1 day leaves 3661, 1 hour leaves
    // 61, 1 minute leaves 1 second. Fractions of a second are dropped.
    uint32_t rest = milliseconds / 1000;
    mYear = static_cast<int16_t>(DivideOut(rest, 31536000));
    mMonth = -1;
    mDay = static_cast<int16_t>(DivideOut(rest, 86400));
    mHour = static_cast<int16_t>(DivideOut(rest, 3600));
    mMinute = static_cast<int16_t>(DivideOut(rest, 60));
    mSecond = static_cast<int16_t>(rest);
    mWeekday = -1;
}

const char* zDateTime::MonthName(int16_t month)
{
    return (month >= 1 && month <= 12) ? kMonthNames[month - 1] : "";
}

const char* zDateTime::WeekdayName(int16_t weekday)
{
    return (weekday >= 0 && weekday <= 6) ? kWeekdayNames[weekday] : "";
}

void zDateTime::Format(zString& out) const
{
    char dayBuffer[12];
    char minuteBuffer[12];
    const char* day = ZeroPadNumber(dayBuffer, mDay, 2);
    const char* minute = ZeroPadNumber(minuteBuffer, mMinute, 2);
    int hour = mHour;
    // Twelve-hour clock: 0 shows as 12 AM, 12 stays 12 PM, 13 becomes 1 PM. The half of the day is
    // taken from mHour, not from the changed hour.
    if (hour > 12) {
        hour -= 12;
    } else if (hour == 0) {
        hour = 12;
    }
    const char* half = mHour < 12 ? "AM" : "PM";
    out.Format("%s, %s %s, %d, %d:%s %s", WeekdayName(mWeekday), MonthName(mMonth), day, static_cast<int>(mYear),
               hour, minute, half);
}
