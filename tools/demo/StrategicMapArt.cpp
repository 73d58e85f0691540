#include "tools/demo/StrategicMapArt.h"

#include "tools/demo/ArtMap.h"
#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"

#include <cstdio>
#include <string>

namespace {

// The frame's looks by art side: side 0 olive and khaki, side 1 brown and
// ochre, side 2 grey-blue, as the other windows' art.
struct FrameLook {
    uint8_t face[3], light[3], shadow[3], edge[3], label[3];
};

const FrameLook kFrameLooks[3] = {
    {{112, 108, 63}, {182, 173, 108}, {60, 60, 30}, {30, 32, 18}, {232, 214, 162}},
    {{162, 112, 70}, {220, 170, 103}, {104, 54, 38}, {48, 26, 14}, {250, 232, 160}},
    {{93, 93, 93}, {150, 160, 176}, {39, 44, 62}, {17, 20, 33}, {228, 230, 232}},
};
const char kSidePrefix[3] = {'a', 'g', 'r'};

// A piece of the frame: the face with a light top and left line and a
// shadowed bottom and right line on the sides named; `outerEdge` draws the
// dark outer rim on those sides too.
struct Sides {
    bool top, left, bottom, right;
};

ArtCanvas framePiece(const FrameLook& look, int32_t w, int32_t h, Sides outer)
{
    ArtCanvas c(w, h, artColor(look.face));
    const uint8_t edge = artColor(look.edge), light = artColor(look.light), shadow = artColor(look.shadow);
    // Rivet-like texture along the middle of long strips.
    if (outer.top) {
        c.FillRect(0, 0, w, 1, edge);
        c.FillRect(0, 1, w, 2, light);
    }
    if (outer.left) {
        c.FillRect(0, 0, 1, h, edge);
        c.FillRect(1, outer.top ? 1 : 0, 2, h, light);
    }
    if (outer.bottom) {
        c.FillRect(0, h - 1, w, h, edge);
        c.FillRect(outer.left ? 1 : 0, h - 2, w, h - 1, shadow);
    }
    if (outer.right) {
        c.FillRect(w - 1, 0, w, h, edge);
        c.FillRect(w - 2, outer.top ? 1 : 0, w - 1, outer.bottom ? h - 1 : h, shadow);
    }
    return c;
}

// The inner rim where the frame meets the map: a dark line on the map side.
void innerRim(ArtCanvas& c, const FrameLook& look, Sides inner)
{
    const uint8_t edge = artColor(look.edge);
    const int32_t w = c.Width(), h = c.Height();
    if (inner.top)
        c.FillRect(0, 0, w, 1, edge);
    if (inner.left)
        c.FillRect(0, 0, 1, h, edge);
    if (inner.bottom)
        c.FillRect(0, h - 1, w, h, edge);
    if (inner.right)
        c.FillRect(w - 1, 0, w, h, edge);
}

ArtCanvas closeButton(const FrameLook& look, bool pressed)
{
    ArtCanvas c(13, 12, artColor(look.face));
    const uint8_t edge = artColor(look.edge), light = artColor(look.light), shadow = artColor(look.shadow);
    c.FrameRect(0, 0, 13, 12, edge);
    c.FillRect(1, 1, 12, 2, pressed ? shadow : light);
    c.FillRect(1, 1, 2, 11, pressed ? shadow : light);
    if (!pressed) {
        c.FillRect(1, 10, 12, 11, shadow);
        c.FillRect(11, 1, 12, 11, shadow);
    }
    // A cross.
    const int32_t d = pressed ? 1 : 0;
    const uint8_t mark = artColor(look.label);
    for (int32_t i = 0; i < 5; ++i) {
        c.FillRect(4 + i + d, 3 + i + d, 5 + i + d, 4 + i + d, mark);
        c.FillRect(8 - i + d, 3 + i + d, 9 - i + d, 4 + i + d, mark);
    }
    return c;
}

ArtCanvas titlePiece(const FrameLook& look)
{
    ArtCanvas c = framePiece(look, 40, 12, {true, false, false, false});
    innerRim(c, look, {false, false, true, false});
    // A raised plate with the window's name.
    const uint8_t light = artColor(look.light), shadow = artColor(look.shadow);
    c.FillRect(4, 2, 36, 3, light);
    c.FillRect(4, 2, 5, 10, light);
    c.FillRect(4, 9, 36, 10, shadow);
    c.FillRect(35, 2, 36, 10, shadow);
    const std::string name = "MAP";
    c.SmallText((40 - ArtCanvas::SmallTextWidth(name)) / 2, 4, name, artColor(look.label));
    return c;
}

bool addSidePicture(ArtPack& pack, char side, const char* stem, const ArtCanvas& picture)
{
    return pack.Add(std::string(1, side) + stem + ".bmp", picture, false);
}

} // namespace

ArtCanvas drawStrategicMarker(int32_t side)
{
    ArtCanvas c(kArtStrategicMarkerWidth, kArtStrategicMarkerHeight);
    // Side 0 a dark grey block, side 1 a khaki one; both with a light core so
    // that they show on dark and light ground alike.
    const uint8_t body = side == 0 ? artColor(70, 74, 80) : artColor(186, 160, 90);
    const uint8_t core = side == 0 ? artColor(200, 204, 210) : artColor(250, 240, 200);
    c.FillRect(2, 1, 9, 7, body);
    c.FrameRect(2, 1, 9, 7, artIndex::kInk);
    c.FillRect(4, 3, 7, 5, core);
    return c;
}

ArtCanvas drawObjectiveFlag(int32_t nation)
{
    ArtCanvas c = drawNationFlag(nation);
    // A gold border marks the objective.
    const uint8_t gold = artColor(250, 200, 30);
    c.FrameRect(0, 0, c.Width(), c.Height(), gold);
    c.FrameRect(1, 1, c.Width() - 1, c.Height() - 1, gold);
    c.FrameRect(2, 2, c.Width() - 2, c.Height() - 2, artIndex::kInk);
    return c;
}

bool addStrategicSheets(ArtPack& pack)
{
    // The marker-size element: a marker's outline.
    ArtCanvas size(kArtStrategicMarkerWidth, kArtStrategicMarkerHeight);
    size.FrameRect(0, 0, kArtStrategicMarkerWidth, kArtStrategicMarkerHeight, artIndex::kObjective);
    if (!pack.Add("t000", size, true))
        return false;
    for (int32_t nation = 1; nation <= 24; ++nation) {
        char name[8];
        std::snprintf(name, sizeof name, "f%03d", nation + 23);
        if (!pack.Add(name, drawObjectiveFlag(nation), true))
            return false;
    }
    return true;
}

bool addStrategicMapArt(ArtPack& pack)
{
    if (!pack.Add("a-mapal.bmp", drawStrategicMarker(1), true) || !pack.Add("a-mapge.bmp", drawStrategicMarker(0), true))
        return false;
    for (int32_t side = 0; side < 3; ++side) {
        const FrameLook& look = kFrameLooks[side];
        const char p = kSidePrefix[side];
        ArtCanvas topLeft = framePiece(look, 13, 12, {true, true, false, false});
        ArtCanvas topRight = framePiece(look, 15, 12, {true, false, false, true});
        innerRim(topRight, look, {false, false, true, false});
        ArtCanvas top = framePiece(look, 8, 12, {true, false, false, false});
        innerRim(top, look, {false, false, true, false});
        // Grip lines across the drag strip.
        top.FillRect(0, 5, 8, 6, artColor(look.shadow));
        top.FillRect(0, 6, 8, 7, artColor(look.light));
        ArtCanvas left = framePiece(look, 5, 8, {false, true, false, false});
        innerRim(left, look, {false, false, false, true});
        ArtCanvas right = framePiece(look, 5, 8, {false, false, false, true});
        innerRim(right, look, {false, true, false, false});
        ArtCanvas bottom = framePiece(look, 8, 5, {false, false, true, false});
        innerRim(bottom, look, {true, false, false, false});
        const ArtCanvas bottomLeft = framePiece(look, 5, 5, {false, true, true, false});
        const ArtCanvas bottomRight = framePiece(look, 5, 5, {false, false, true, true});
        if (!addSidePicture(pack, p, "mapup", closeButton(look, false)) ||
            !addSidePicture(pack, p, "mapdn", closeButton(look, true)) || !addSidePicture(pack, p, "map01", topLeft) ||
            !addSidePicture(pack, p, "map02", left) || !addSidePicture(pack, p, "map03", bottomLeft) ||
            !addSidePicture(pack, p, "map04", top) || !addSidePicture(pack, p, "map05", bottom) ||
            !addSidePicture(pack, p, "map06", titlePiece(look)) || !addSidePicture(pack, p, "map07", topRight) ||
            !addSidePicture(pack, p, "map08", right) || !addSidePicture(pack, p, "map10", bottomRight))
            return false;
    }
    return true;
}
