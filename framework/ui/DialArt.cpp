/*
 * Builds the shared standard dial art, giving each picture its file name and number beside the
 * button rectangles.
 */
#include "framework/ui/DialArt.h"

DialArt gDialArt;

DialArt::DialArt()
    : mDial("Dial.bmp", 5114),
      mMinusRect(0, 53, 32, 75),
      mMinusUp("MinusUp.bmp", 5110),
      mMinusDown("MinusDwn.bmp", 5111),
      mPlusRect(75, 53, 107, 75),
      mPlusUp("PlusUp.bmp", 5113),
      mPlusDown("PlusDwn.bmp", 5112)
{
}

DialArt::~DialArt() = default;
