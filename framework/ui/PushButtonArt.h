#pragma once
// The side-dependent looks of push buttons: the grey picture that goes with an up picture on each art side, and
// the colour of a disabled button's label.
#include <cstdint>

#include "framework/base/zColor.h"
#include "framework/ui/SideArt.h"

// Pairs of rows: the first row of a pair names up pictures (sides 0, 1, 2), the second the grey pictures that go
// with them. A row whose first name is "~" ends the table.
extern const SideNameRow kGreyPictureNames[];
// Up pictures (their names without extension) whose disabled label takes kQuietLabelColor; "~" ends the list.
extern const char* const kQuietLabelPictures[];
inline constexpr zColor kQuietLabelColor(135, 155, 155);

// The grey picture of an up picture on an art side: the first pair whose up row names it (exactly, in the
// side's column), else null. upName is compared as given (callers cut the extension).
const char* GreyPictureName(const char* upName, uint32_t side);
// Whether the up picture's buttons take the quiet label colour.
bool IsQuietLabelPicture(const char* upName);
// The disabled label colour of the current art side: side 0 (171,151,103), side 1 (143,91,31), side 2
// (151,171,171).
const zColor& SideLabelColor();
