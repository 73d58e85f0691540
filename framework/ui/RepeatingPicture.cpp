/*
 * Fills a rectangle with one picture repeated along a single axis, laid from both ends towards the
 * middle. Draw has Tiles compute the places from the last SetRect area, then moves the one picture
 * to each in turn.
 */
#include "framework/ui/RepeatingPicture.h"

#include <new>

#include "framework/base/zException.h"
#include "framework/graphics/zPicture.h"

RepeatingPicture::RepeatingPicture(zPort* parent, const char* name)
{
    mPicture.reset(new (std::nothrow) zPicture(parent, name));
    if (!mPicture) ThrowException(exNilPtr);
    mTileSize = mPicture->GetSize();
}

RepeatingPicture::~RepeatingPicture() = default;

void RepeatingPicture::SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    mArea.Set(left, top, right, bottom);
}

void RepeatingPicture::SetRect(const zRect& area)
{
    mArea = area;
}

std::vector<zRect> RepeatingPicture::Tiles(const zRect& area, const zPoint& tile, bool& vertical)
{
    std::vector<zRect> tiles;
    // Signed extents: an area with its edges crossed is simply not taller than a tile.
    const int64_t areaHeight = int64_t(area.mBottom) - area.mTop;
    // Only the height decides: an area no taller than a tile is filled sideways.
    vertical = areaHeight > tile.mY;
    const int32_t step = vertical ? tile.mY : tile.mX;
    // A tile of no size would never move the runs on.
    if (step <= 0) return tiles;
    zRect a = area;
    zRect b = area;
    if (vertical) {
        a.mBottom = a.mTop + step;
        b.mTop = b.mBottom - step;
        // With an area from 0 to 50 and a step of 20, the runs place 0-20 and 30-50, then 20-40
        // and 10-30, and stop. Both ends get whole tiles; the overlap falls in the middle.
        for (;;) {
            tiles.push_back(a);
            tiles.push_back(b);
            if (a.mBottom >= b.mTop) break;
            a.Offset(0, step);
            b.Offset(0, -step);
        }
    } else {
        // An area narrower than a tile still gets two, reaching past its edges.
        a.mRight = a.mLeft + step;
        b.mLeft = b.mRight - step;
        for (;;) {
            tiles.push_back(a);
            tiles.push_back(b);
            if (a.mRight >= b.mLeft) break;
            a.Offset(step, 0);
            b.Offset(-step, 0);
        }
    }
    return tiles;
}

void RepeatingPicture::Draw(uint8_t dim)
{
    mDim = dim;
    bool vertical = false;
    const std::vector<zRect> tiles = Tiles(mArea, mTileSize, vertical);
    mVertical = vertical ? 1 : 0;
    for (const zRect& r : tiles) {
        mPicture->SetFrame(r);
        mPicture->Draw(mDim);
    }
}
