#pragma once
// The numbered picture sets of the units ("u   ", picture = the equipment's shape) and of the nations' flags
// ("f   ", picture = flag - 1), made once at start-up and read by the map view and the game windows.
#include "framework/base/zCommandCode.h"

class zRLEPicture;

// The code of a picture sheet from its four characters.
inline zCommandCode pictureSheetCode(const char* text)
{
    zCommandCode code;
    code.InitFromText(text);
    return code;
}

extern zRLEPicture* gUnitPictureSheet;
extern zRLEPicture* gFlagPictureSheet;
zRLEPicture* GetUnitPictureSheet();
zRLEPicture* GetFlagPictureSheet();

// Makes both sets from the tile art ("exNilPtr" when one cannot be made; nothing is kept then). Nothing for a set
// that exists.
void loadUnitAndFlagSheets();
// Deletes both.
void releaseUnitAndFlagSheets();

// Whether the unit pictures of the current scenario face the other way (drawn mirrored): scenarios 3, 4, 5, 6,
// 11, 12, 13, 14, 17, 19, 20, 21, 22, 26, 35, 36 and 38.
bool usesAlternateUnitArt();
