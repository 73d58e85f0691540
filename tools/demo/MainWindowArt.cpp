/*
 * Draws the frame pieces of the main window for three sides, plus two indicator lamps, and stores
 * them in an ArtPack under fixed bitmap names. addMainWindowArt picks one look per side and hands
 * it to small helpers, which turn its RGB triples into palette values with artColor and return a
 * finished canvas. Most pieces start from plate, so one change there alters them all. The first
 * Add that fails ends the work with false.
 */
#include "tools/demo/MainWindowArt.h"

#include <string>

#include "tools/demo/ArtCanvas.h"
#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"

namespace {

struct MainWindowLook {
    uint8_t face[3], light[3], shadow[3], edge[3], accent[3];
};
// Indexed by side, in the same order as the prefix and patch names in addMainWindowArt; reordering
// one means reordering all three.
const MainWindowLook kMainWindowLooks[3] = {
    {{104, 100, 58}, {176, 168, 106}, {56, 56, 28}, {28, 30, 16}, {214, 196, 140}},
    {{150, 104, 64}, {214, 164, 98}, {98, 50, 34}, {46, 24, 12}, {240, 210, 140}},
    {{88, 90, 96}, {150, 160, 176}, {40, 44, 60}, {16, 18, 30}, {210, 216, 226}},
};

// A plate: face, light top-left, dark bottom-right, dark outer line.
ArtCanvas plate(const MainWindowLook& look, int32_t w, int32_t h)
{
    ArtCanvas c(w, h, artColor(look.face));
    const uint8_t light = artColor(look.light), shadow = artColor(look.shadow), edge = artColor(look.edge);
    c.FillRect(1, 1, w - 1, 2, light);
    c.FillRect(1, 1, 2, h - 1, light);
    // Drawn after the light lines, so shadow wins in the two corners where they cross. The outer
    // frame comes last.
    c.FillRect(1, h - 2, w - 1, h - 1, shadow);
    c.FillRect(w - 2, 1, w - 1, h - 1, shadow);
    c.FrameRect(0, 0, w, h, edge);
    return c;
}

// Rivets in the corners of a plate.
void rivets(ArtCanvas& c, const MainWindowLook& look)
{
    const uint8_t light = artColor(look.light), shadow = artColor(look.shadow);
    const int32_t w = c.Width(), h = c.Height();
    // The offsets mirror each other: at width 89 the centres are x 5 and 83, each 5 pixels from
    // its side.
    for (const auto& p : {ArtPoint{5, 5}, ArtPoint{w - 6, 5}, ArtPoint{5, h - 6}, ArtPoint{w - 6, h - 6}}) {
        c.FillDisc(p.x, p.y, 2, shadow);
        c.Plot(p.x - 1, p.y - 1, light);
    }
}

// An edge tile: vertical grooves that line up from tile to tile.
ArtCanvas edgeTile(const MainWindowLook& look, int32_t w, int32_t h)
{
    ArtCanvas c(w, h, artColor(look.face));
    const uint8_t light = artColor(look.light), shadow = artColor(look.shadow), edge = artColor(look.edge);
    c.FillRect(0, 0, 1, h, edge);
    c.FillRect(w - 1, 0, w, h, edge);
    c.FillRect(1, 0, 2, h, light);
    c.FillRect(w - 2, 0, w - 1, h, shadow);
    c.FillRect(w / 2 - 1, 0, w / 2, h, shadow);
    c.FillRect(w / 2, 0, w / 2 + 1, h, light);
    // The joint line stops short of both sides, so the outer lines run on unbroken when tiles are
    // stacked.
    c.FillRect(2, h - 1, w - 2, h, shadow);
    return c;
}

ArtCanvas cap(const MainWindowLook& look, bool left)
{
    ArtCanvas c = plate(look, 89, 57);
    rivets(c, look);
    // A star badge toward the window's middle.
    const int32_t cx = left ? 56 : 32;
    // Largest disc first; each smaller one leaves a ring of the last. The centres 56 and 32 mirror
    // each other across the 89-pixel width.
    c.FillDisc(cx, 28, 15, artColor(look.shadow));
    c.FillDisc(cx, 28, 13, artColor(look.accent));
    c.FillDisc(cx, 28, 9, artColor(look.face));
    c.TextCentred(cx, 25, left ? "Q" : "V", artColor(look.edge));
    return c;
}

ArtCanvas pedestal(const MainWindowLook& look, int32_t w)
{
    ArtCanvas c = plate(look, w, 64);
    rivets(c, look);
    c.FillRect(4, 26, w - 4, 28, artColor(look.shadow));
    c.FillRect(4, 28, w - 4, 29, artColor(look.light));
    return c;
}

ArtCanvas growBox(const MainWindowLook& look, bool spare)
{
    ArtCanvas c = plate(look, 18, 18);
    const uint8_t light = artColor(look.light), shadow = artColor(look.shadow);
    // Offsets 5, 9 and 13 give three ever shorter diagonals towards the bottom right corner, all
    // inside the border.
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t o = 5 + 4 * i;
        c.Line(o, 15, 15, o, shadow);
        c.Line(o + 1, 15, 15, o + 1, light);
    }
    if (spare) c.FrameRect(2, 2, 16, 16, shadow);
    return c;
}

ArtCanvas footer(const MainWindowLook& look)
{
    ArtCanvas c(16, 4, artColor(look.face));
    c.FillRect(0, 0, 16, 1, artColor(look.light));
    c.FillRect(0, 3, 16, 4, artColor(look.edge));
    return c;
}

ArtCanvas light(bool recording)
{
    // Starts clear, not with a face colour, so the area around the lamp stays unpainted.
    ArtCanvas c(36, 36, kArtClear);
    const uint8_t rim = artColor(30, 30, 30);
    const uint8_t lamp = recording ? artColor(220, 40, 30) : artColor(40, 200, 60);
    const uint8_t glint = recording ? artColor(255, 170, 160) : artColor(180, 255, 190);
    c.FillDisc(18, 15, 11, rim);
    c.FillDisc(18, 15, 9, lamp);
    c.FillDisc(15, 12, 2, glint);
    c.TextCentred(18, 28, recording ? "REC" : "PLAY", rim);
    return c;
}

}  // namespace

// Pedestals and edge tiles share their widths, 45 on the left and 42 on the right, so change them
// in pairs. The last argument of Add is true only for the lamps, the canvases with a clear
// background.
bool addMainWindowArt(ArtPack& pack)
{
    const char* const prefix[3] = {"al", "ge", "ru"};
    const char* const patch[3] = {"arecpch", "grecpch", "rrecpch"};
    for (int32_t side = 0; side < 3; ++side) {
        const MainWindowLook& look = kMainWindowLooks[side];
        const std::string p = prefix[side];
        if (!pack.Add(p + "resizw.bmp", growBox(look, false), false) ||
            !pack.Add(p + "resize.bmp", growBox(look, true), false) ||
            !pack.Add(p + "tplcap.bmp", cap(look, true), false) || !pack.Add(p + "tprcap.bmp", cap(look, false), false) ||
            !pack.Add(p + "rped.bmp", pedestal(look, 42), false) || !pack.Add(p + "lped.bmp", pedestal(look, 45), false) ||
            !pack.Add(p + "lrept.bmp", edgeTile(look, 45, 16), false) ||
            !pack.Add(p + "rrept.bmp", edgeTile(look, 42, 16), false) || !pack.Add(p + "foot.bmp", footer(look), false) ||
            !pack.Add(std::string(patch[side]) + ".bmp", plate(look, 36, 36), false))
            return false;
    }
    return pack.Add("aRecOn.bmp", light(true), true) && pack.Add("aPlyOn.bmp", light(false), true);
}
