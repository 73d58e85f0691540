/*
 * Draws an arrow bit by bit: the constructor works out the whole path at once, and each Step then
 * draws one short line further along it. Step follows the straight segment between two path points
 * and asks NextSegment for another on arrival. When none is left it draws the head, and later
 * calls do nothing.
 */
#include "game/shell/ArrowAnimation.h"

#include "framework/ui/zNativePane.h"

bool ShiftHeld()
{
    uint8_t modifiers = 0, character = 0;
    ReadKeyboardModifiers(modifiers, character);
    return (modifiers & 1) != 0;
}

bool IsZeroPoint(const zPoint& p)
{
    return p.mX == 0 && p.mY == 0;
}

ArrowAnimation::ArrowAnimation(const zPoint& start, const zPoint& middle, const zPoint& end)
{
    SetPenStyle(kSolid);
    SetPenWidth(4);
    if (ShiftHeld()) {
        BuildWigglyPath(mPath, mPathCount, start, IsZeroPoint(end) ? middle : end, 20);
    } else if (IsZeroPoint(end)) {
        BuildWigglyPath(mPath, mPathCount, start, middle, 3);
    } else if (start == middle || middle == end) {
        mPath[0] = start;
        mPath[1] = end;
        mPathCount = 2;
    } else {
        const zPoint control[3] = {start, middle, end};
        mPathCount = 20;
        BuildBSplinePath(mPath, mPathCount, control, 3);
    }
    mPathIndex = 0;
    mFinished = 0;
    // Position and segment end both sit on the first point, so the first Step finds its segment
    // used up and fetches a real one.
    mSegmentEnd = mSegmentStart = mCurrent = mPrevious = mPath[0];
}

ArrowAnimation::~ArrowAnimation() = default;

bool ArrowAnimation::NextSegment()
{
    for (;;) {
        mSegmentStart = mSegmentEnd;
        ++mPathIndex;
        if (mPathIndex >= mPathCount) return false;
        mSegmentEnd = mPath[mPathIndex];
        // Two equal points in a row (rounding makes them) would give a segment with nowhere to go.
        if (mSegmentEnd == mSegmentStart) continue;
        // A vertical segment has no slope; Step tests for equal x before it would use the old
        // values.
        if (mSegmentEnd.mX != mSegmentStart.mX) {
            mSlope = double(mSegmentStart.mY - mSegmentEnd.mY) / double(mSegmentStart.mX - mSegmentEnd.mX);
            mIntercept = mSegmentStart.mY - mSegmentStart.mX * mSlope;
        }
        return true;
    }
}

void ArrowAnimation::DrawHead()
{
    const zPoint tip = mSegmentEnd;
    if (mPathCount >= 2) ComputeArrowHead(mPath[mPathCount - 2], mPath[mPathCount - 1], mHead1, mHead2);
    mHead1 = zPoint(mHead1.mX + tip.mX, mHead1.mY + tip.mY);
    mHead2 = zPoint(mHead2.mX + tip.mX, mHead2.mY + tip.mY);
    SetPenWidth(3);
    SetLine(mHead1, tip);
    Draw();
    SetLine(tip, mHead2);
    Draw();
}

void ArrowAnimation::Step()
{
    if (mFinished) return;
    if (mCurrent == mSegmentEnd && !NextSegment()) {
        mFinished = 1;
        DrawHead();
        return;
    }
    mPrevious = mCurrent;
    const zPoint& s = mSegmentStart;
    const zPoint& e = mSegmentEnd;
    if (s.mX == e.mX) {
        mCurrent.mY += e.mY > mCurrent.mY ? 1 : -1;
    } else if (mSlope > 2 || mSlope < -2) {
        // On a steep segment y advances and x follows from the line: from (0, 0) to (2, 10) the
        // slope is 5, so y = 7 gives x = 1.
        mCurrent.mY += e.mY > s.mY ? 1 : -1;
        // The exact end is set here because a truncated x could miss it, and the walk would go
        // past.
        if (mCurrent.mY == e.mY) mCurrent.mX = e.mX;
        else mCurrent.mX = int32_t((mCurrent.mY - mIntercept) / mSlope);
    } else {
        mCurrent.mX += e.mX > s.mX ? 1 : -1;
        if (mCurrent.mX == e.mX) mCurrent.mY = e.mY;
        else mCurrent.mY = int32_t(mSlope * mCurrent.mX + mIntercept);
    }
    SetLine(mPrevious, mCurrent);
    Draw();
}
