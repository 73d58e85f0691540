#pragma once
// ArrowAnimation: one arrow of the campaign map, a line shape that grows one pixel per Step along its path (a
// spline through start, middle and end, or a wandering one) and ends in an arrowhead. It draws into the focused
// port; nothing of it is redrawn.
#include <cstdint>

#include "framework/base/zGeometry.h"
#include "framework/graphics/zShape.h"
#include "game/shell/ArrowPath.h"

// Flag 1 of the keyboard modifiers (Shift) is held.
bool ShiftHeld();
// The point is (0, 0).
bool IsZeroPoint(const zPoint& p);

class ArrowAnimation : public zLineShape {
public:
    // Pen solid, width 4. With Shift held (flag 1 of the keyboard modifiers) a wandering path of 20 steps to end
    // (to middle when end is (0, 0)); otherwise: end (0, 0) gives a wandering path of 3 steps to middle, a middle
    // equal to start or end the straight line start-end, else a spline of 20 points through the three.
    ArrowAnimation(const zPoint& start, const zPoint& middle, const zPoint& end);
    ~ArrowAnimation() override;

    // One pixel more of the arrow, or the head at the end of the path (then finished).
    void Step();
    bool IsFinished() const { return mFinished != 0; }

    int32_t PathCount() const { return mPathCount; }
    const zPoint& PathPoint(int32_t i) const { return mPath[i]; }
    const zPoint& Position() const { return mCurrent; }
    const zPoint& Head1() const { return mHead1; }
    const zPoint& Head2() const { return mHead2; }

private:
    // The next segment of the path; false at its end. Segments of no length are passed over.
    bool NextSegment();
    void DrawHead();

    zPoint mSegmentStart;
    zPoint mSegmentEnd;
    zPoint mCurrent;
    zPoint mPrevious;
    uint8_t mFinished = 0;
    double mSlope = 0;
    double mIntercept = 0;
    zPoint mPath[kArrowPathCapacity];
    int32_t mPathCount = 0;
    int16_t mPathIndex = 0;
    zPoint mHead1;
    zPoint mHead2;
};
