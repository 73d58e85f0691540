#pragma once
// Side-themed art. Every window exists in three looks, one per art side (CurrentSideTheme: 0, 1 or 2), and its
// picture names come in triples, one name per side. A window keeps tables of such triples, one row per picture
// (SideNameRow); the factories below build pictures and buttons from a row for the side current when they run.
// What is built keeps its pictures until rebuilt (SetSidePictures, or the window's own rebuild when the side
// changes).
//
// SideArt holds one triple with an id and a colour for each side.
#include <cstdint>

#include "framework/base/zColor.h"
#include "framework/base/zFileType.h"
#include "framework/base/zGeometry.h"

class PushButton;
class RepeatingPicture;
class zPane;
class zPicture;
class zPort;

// One row of a name table: the names of sides 0, 1 and 2.
using SideNameRow = const char* const[3];

class SideArt {
public:
    SideArt(const char* name0, int16_t id0, const zColor& color0, const char* name1, int16_t id1,
            const zColor& color1, const char* name2, int16_t id2, const zColor& color2);

    // The media reference and the colour of the side current now.
    const zMediaRef& Picture() const;
    const zColor& Color() const;

private:
    zColor mColors[3];
    zMediaRef mPictures[3];
};

// A new picture on the parent named by the row's name for the current side. "exNilPtr" when it cannot be
// allocated; a name the art does not hold fails in the picture ("exMedia").
zPicture* CreateSidePicture(zPort* parent, int32_t row, const SideNameRow* table);
// A new push button (opened) on the parent and frame: its pressed picture from row `row`, its up picture from
// row `row` + 1. The row index is advanced by one; callers step it once more to reach the next pair.
PushButton* CreateSidePictureButton(zPane* parent, const zRect& frame, int32_t& row, const SideNameRow* table);
// The same two rows given to an existing button (PushButton::SetPictures); the row index is advanced by one.
void SetSidePictures(PushButton* button, int32_t& row, const SideNameRow* table);
// A new tiled picture on the parent named by the row's name for the current side.
RepeatingPicture* CreateSideRepeatingPicture(zPort* parent, int32_t row, const SideNameRow* table);
