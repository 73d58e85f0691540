/*
 * Checks how dates and durations become text, how a duration in milliseconds is split into fields,
 * and where the current time comes from. Both kinds of value go through the same Format, so the
 * tests also fix what it prints for fields a duration lacks. The local time source is
 * process-wide, so the test that replaces it puts the earlier one back.
 */
#include <gtest/gtest.h>

#include "framework/base/zDateTime.h"
#include "framework/base/zString.h"

namespace {

TEST(DateTimeTest, FormatsDatesWithTheSystemsNamesAndTwelveHourClock)
{
    // The last constructor argument is the weekday, with 0 for Sunday, and Format prints it as
    // given. Hour 0 prints as 12 AM, 12 as 12 PM and 13 as 1 PM.
    const struct {
        zDateTime date;
        const char* text;
    } cases[] = {
        {zDateTime(1996, 4, 10, 0, 5, 0, 3), "Wednesday, April 10, 1996, 12:05 AM"},
        {zDateTime(1996, 4, 10, 12, 30, 0, 3), "Wednesday, April 10, 1996, 12:30 PM"},
        {zDateTime(1996, 4, 10, 13, 7, 0, 3), "Wednesday, April 10, 1996, 1:07 PM"},
        {zDateTime(1996, 4, 10, 11, 59, 0, 3), "Wednesday, April 10, 1996, 11:59 AM"},
        {zDateTime(1997, 1, 5, 23, 0, 0, 0), "Sunday, Jan 05, 1997, 11:00 PM"},
        {zDateTime(1943, 3, 21, 9, 0, 0, 6), "Saturday, March 21, 1943, 9:00 AM"},
        {zDateTime(1944, 9, 30, 9, 0, 0, 1), "Monday, Sep 30, 1944, 9:00 AM"},
    };
    for (const auto& c : cases) {
        zString text;
        c.date.Format(text);
        EXPECT_STREQ(text.GetText(), c.text);
    }
    const char* months[] = {"Jan", "Feb", "March", "April", "May", "June", "July", "Aug", "Sep", "Oct", "Nov", "Dec"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_STREQ(zDateTime::MonthName(static_cast<int16_t>(m)), months[m - 1]);
    }
    EXPECT_STREQ(zDateTime::WeekdayName(4), "Thursday");
}

TEST(DateTimeTest, DurationsSplitIntoWholeUnitsAndFormatWithoutNames)
{
    // Starting from a full date shows that SetFromDuration overwrites the year, month and weekday
    // too. 90061000 is 86400000 + 3600000 + 60000 + 1000.
    zDateTime d(2000, 1, 1, 0, 0, 0, 6);
    d.SetFromDuration(90061000u);   // one day, hour, minute and second
    EXPECT_EQ(d.mYear, 0);
    EXPECT_EQ(d.mMonth, -1);
    EXPECT_EQ(d.mDay, 1);
    EXPECT_EQ(d.mHour, 1);
    EXPECT_EQ(d.mMinute, 1);
    EXPECT_EQ(d.mSecond, 1);
    EXPECT_EQ(d.mWeekday, -1);

    // Milliseconds short of a whole second are dropped, so 1999 gives 1.
    d.SetFromDuration(1999u);
    EXPECT_EQ(d.mSecond, 1);
    EXPECT_EQ(d.mMinute, 0);

    d.SetFromDuration(0xFFFFFFFFu);   // the longest: 49 days, 17:02:47
    EXPECT_EQ(d.mYear, 0);
    EXPECT_EQ(d.mDay, 49);
    EXPECT_EQ(d.mHour, 17);
    EXPECT_EQ(d.mMinute, 2);
    EXPECT_EQ(d.mSecond, 47);

    // A duration has no month or weekday: the names are left out, never read from outside their tables.
    zString text;
    // The separators stay when the names are empty, which explains the leading comma and the two
    // spaces. Hour 17 still prints on the twelve-hour clock.
    d.Format(text);
    EXPECT_STREQ(text.GetText(), ",  49, 0, 5:02 PM");
    EXPECT_STREQ(zDateTime::MonthName(13), "");
    EXPECT_STREQ(zDateTime::WeekdayName(7), "");
}

TEST(DateTimeTest, DivideOutLeavesTheRemainder)
{
    uint32_t value = 3725;
    EXPECT_EQ(DivideOut(value, 3600), 1u);
    EXPECT_EQ(value, 125u);
    EXPECT_EQ(DivideOut(value, 60), 2u);
    EXPECT_EQ(value, 5u);
    // A zero divisor gives 0 and leaves the value as it was.
    EXPECT_EQ(DivideOut(value, 0), 0u);
    EXPECT_EQ(value, 5u);
}

TEST(DateTimeTest, NowComesFromTheInstalledSource)
{
    auto fixed = [](zDateTime& out) { out = zDateTime(1996, 4, 10, 0, 5, 0, 3); };
    zLocalTimeSource previous = SetLocalTimeSource(fixed);
    zDateTime now;
    zString text;
    now.Format(text);
    EXPECT_STREQ(text.GetText(), "Wednesday, April 10, 1996, 12:05 AM");
    SetLocalTimeSource(previous);

    // With the earlier source back, this reads the machine's clock, so only ranges can be checked.
    zDateTime real;
    EXPECT_GE(real.mMonth, 1);
    EXPECT_LE(real.mMonth, 12);
    EXPECT_GE(real.mWeekday, 0);
    EXPECT_LE(real.mWeekday, 6);
    EXPECT_GE(real.mYear, 2020);
}

}  // namespace
