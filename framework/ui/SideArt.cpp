/*
 * Picks picture names out of three-column tables by the current side and builds pictures and
 * buttons from them. Each factory wraps a table row in a temporary SideArt, whose accessors ask
 * CurrentSideTheme at the moment of the call, and hands the chosen name to the new object. Row
 * indexes are not checked, so the caller must keep them inside the table.
 */
#include "framework/ui/SideArt.h"

#include <new>

#include "framework/base/zException.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RepeatingPicture.h"
#include "framework/ui/SideTheme.h"

namespace {

// Tables carry names only, so the ids are 0 and the colours black for all three sides.
SideArt ArtOfRow(int32_t row, const SideNameRow* table)
{
    const SideNameRow& names = table[row];
    return SideArt(names[0], 0, kBlack, names[1], 0, kBlack, names[2], 0, kBlack);
}

}  // namespace

SideArt::SideArt(const char* name0, int16_t id0, const zColor& color0, const char* name1, int16_t id1,
                 const zColor& color1, const char* name2, int16_t id2, const zColor& color2)
    : mColors{color0, color1, color2}, mPictures{zMediaRef(name0, id0), zMediaRef(name1, id1), zMediaRef(name2, id2)}
{
}

const zMediaRef& SideArt::Picture() const
{
    // The reference points into this object and must not outlive it; the factories therefore hold
    // their SideArt in a local until the call using the name returns.
    return mPictures[CurrentSideTheme()];
}

const zColor& SideArt::Color() const
{
    return mColors[CurrentSideTheme()];
}

zPicture* CreateSidePicture(zPort* parent, int32_t row, const SideNameRow* table)
{
    const SideArt art = ArtOfRow(row, table);
    zPicture* picture = new (std::nothrow) zPicture(parent, art.Picture());
    if (picture == nullptr) ThrowException(exNilPtr);
    return picture;
}

PushButton* CreateSidePictureButton(zPane* parent, const zRect& frame, int32_t& row, const SideNameRow* table)
{
    const SideArt pressed = ArtOfRow(row, table);
    // Both row and row + 1 must exist. Called with row 4, this reads rows 4 and 5 and leaves row
    // at 5, the up picture's row.
    const SideArt up = ArtOfRow(row + 1, table);
    ++row;
    return PushButton::Create(parent, frame, pressed.Picture().GetName(), up.Picture().GetName());
}

void SetSidePictures(PushButton* button, int32_t& row, const SideNameRow* table)
{
    const SideArt pressed = ArtOfRow(row, table);
    const SideArt up = ArtOfRow(row + 1, table);
    ++row;
    button->SetPictures(pressed.Picture().GetName(), up.Picture().GetName());
}

RepeatingPicture* CreateSideRepeatingPicture(zPort* parent, int32_t row, const SideNameRow* table)
{
    const SideArt art = ArtOfRow(row, table);
    RepeatingPicture* picture = new (std::nothrow) RepeatingPicture(parent, art.Picture().GetName());
    if (picture == nullptr) ThrowException(exNilPtr);
    return picture;
}
