#pragma once
// RepeatingPicture: fills an area with copies of one picture (the frames and bars of windows). The copies run
// along the area's long axis from both ends inwards, so both ends always show whole tiles; the two runs meet in
// the middle and may overlap there.
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/base/zGeometry.h"

class zPicture;
class zPort;

class RepeatingPicture {
public:
    // Loads the picture named name for the port and keeps its size as the tile size. The area starts empty.
    // Errors of loading the picture pass out.
    RepeatingPicture(zPort* parent, const char* name);
    virtual ~RepeatingPicture();
    RepeatingPicture(const RepeatingPicture&) = delete;
    RepeatingPicture& operator=(const RepeatingPicture&) = delete;

    // ---- virtual operations, in this order after the destructor ----
    virtual void SetRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    virtual void SetRect(const zRect& area);
    virtual const zRect& Rect() const { return mArea; }
    // Draws the tiles into the focused port, dimmed when dim is set. Runs vertically when the area is taller
    // than a tile, else horizontally; a tile of no size on that axis draws nothing.
    virtual void Draw(uint8_t dim);

    // The tile rectangles Draw draws for an area, in drawing order (pairs from both ends inwards); vertical
    // tells the axis chosen.
    static std::vector<zRect> Tiles(const zRect& area, const zPoint& tile, bool& vertical);

    const zPoint& TileSize() const { return mTileSize; }
    bool IsVertical() const { return mVertical != 0; }
    bool IsDimmed() const { return mDim != 0; }
    zPicture* Picture() const { return mPicture.get(); }

private:
    std::unique_ptr<zPicture> mPicture;
    zRect mArea;
    zPoint mTileSize;
    uint8_t mDim = 0;
    uint8_t mVertical = 0;
};
