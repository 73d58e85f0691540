// The mouse event record: constructors and copies.
#include <gtest/gtest.h>

#include "framework/graphics/zEvent.h"

TEST(Event, BuiltFromEveryPointFormWithWordsZero)
{
    // The platform's form of a point is a plain pair, x first.
    const int32_t platformPoint[2] = {-3, 12};
    const zEvent events[] = {zEvent(5, 7), zEvent(platformPoint), zEvent(zPoint(40, 2))};
    const zPoint positions[] = {zPoint(5, 7), zPoint(-3, 12), zPoint(40, 2)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].GetPosition(), positions[i]);
        EXPECT_EQ(events[i].GetState(), 0);
        EXPECT_EQ(events[i].Button(), 0);
        EXPECT_EQ(events[i].Modifiers(), 0);
    }
}

TEST(Event, CopiesTakePositionAndAllThreeWords)
{
    zEvent pressed(1, 2);
    pressed.Set(zEvent::kStatePressed, zEvent::kButtonRight, zEvent::kModCtrl | zEvent::kModShift);
    zEvent copy(pressed);
    // It starts at another position, so the check below shows that assignment replaces it.
    zEvent assigned(9, 9);
    assigned = pressed;
    for (const zEvent* e : {&copy, &assigned}) {
        EXPECT_EQ(e->GetPosition(), zPoint(1, 2));
        // The plain numbers pin the constants: pressed is 1, the right button 3, and Ctrl with
        // Shift 6.
        EXPECT_EQ(e->GetState(), 1);
        EXPECT_EQ(e->Button(), 3);
        EXPECT_EQ(e->Modifiers(), 6);
    }
    // Changing the assigned event must leave its source alone, so pressed still reports 3.
    assigned.SetButton(zEvent::kButtonMiddle);
    EXPECT_EQ(assigned.Button(), 2);
    EXPECT_EQ(pressed.Button(), 3);
}
