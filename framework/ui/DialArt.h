#pragma once
// DialArt: the pictures and button rectangles of a dial control: the dial, and the minus and plus buttons'
// up and down pictures with their rectangles (relative to the control's top-left corner).
#include "framework/base/zFileType.h"
#include "framework/base/zGeometry.h"

class DialArt {
public:
    // The standard dial: "Dial.bmp" (5114); minus (0, 53, 32, 75) with "MinusUp.bmp" (5110) and "MinusDwn.bmp"
    // (5111); plus (75, 53, 107, 75) with "PlusUp.bmp" (5113) and "PlusDwn.bmp" (5112).
    DialArt();
    virtual ~DialArt();

    zMediaRef mDial;
    zRect mMinusRect;
    zMediaRef mMinusUp;
    zMediaRef mMinusDown;
    zRect mPlusRect;
    zMediaRef mPlusUp;
    zMediaRef mPlusDown;
};

// The standard dial's art, built before the program runs.
extern DialArt gDialArt;
