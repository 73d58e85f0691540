#include "tools/demo/ArtInfo.h"

#include "tools/demo/ArtDrawing.h"
#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"

#include <string>

namespace {

struct InfoLook {
    Rgb ground, face, light, shadow, ink;
    const char* info;    // "a", "g", "r"
    const char* recon;   // "al", "ge", "ru"
    const char* reconWindow;
};

// The information window's ground colours are those its texts are drawn on.
const InfoLook kInfoLooks[3] = {
    {{47, 71, 47}, {88, 96, 62}, {150, 150, 100}, {26, 32, 18}, {191, 159, 59}, "a", "al", "alrecwin"},
    {{191, 131, 47}, {126, 80, 50}, {230, 180, 110}, {60, 30, 10}, {59, 0, 0}, "g", "ge", "gerecwin"},
    {{43, 59, 59}, {84, 92, 104}, {150, 160, 176}, {20, 24, 33}, {171, 187, 187}, "r", "ru", "rurecwin"},
};

// Taller than the window's own 131 x 198: the stand-in fonts' lines are a little higher, and the window takes
// the background's size.
constexpr int32_t kInfoHeight = 240;

ArtCanvas infoBackground(const InfoLook& l)
{
    ArtCanvas c(131, kInfoHeight, paint(l.ground));
    bevel(c, 0, 0, 131, kInfoHeight, paint(l.light), paint(l.shadow));
    // The title strip the window is dragged by.
    c.FillRect(1, 1, 130, 11, paint(l.face));
    c.FillRect(1, 11, 130, 12, paint(l.shadow));
    return c;
}

ArtCanvas smallButton(const InfoLook& l, int32_t w, int32_t h, bool pressed)
{
    ArtCanvas c(w, h, paint(l.face));
    bevel(c, 0, 0, w, h, paint(pressed ? l.shadow : l.light), paint(pressed ? l.light : l.shadow));
    // A cross.
    const int32_t d = pressed ? 1 : 0;
    for (int32_t i = 2; i < h - 2 && i < w - 2; ++i) {
        c.Plot(i + d, i + d, paint(l.ink));
        c.Plot(w - 1 - i + d, i + d, paint(l.ink));
    }
    return c;
}

ArtCanvas reconBackground(const InfoLook& l)
{
    ArtCanvas c(70, 68, paint(l.ground));
    bevel(c, 0, 0, 70, 68, paint(l.light), paint(l.shadow));
    c.FillRect(1, 1, 69, 13, paint(l.face));
    // The well the compass sits in.
    c.FillRect(10, 13, 60, 63, paint(l.shadow));
    return c;
}

// A compass button: an arrow from the centre towards (dx, dy), or a dot for the centre.
ArtCanvas compassButton(const InfoLook& l, int32_t dx, int32_t dy, bool pressed)
{
    ArtCanvas c(16, 16, paint(pressed ? l.shadow : l.face));
    bevel(c, 0, 0, 16, 16, paint(pressed ? l.shadow : l.light), paint(pressed ? l.light : l.shadow));
    const uint8_t ink = paint(pressed ? l.light : l.ink);
    const int32_t o = pressed ? 1 : 0;
    if (dx == 0 && dy == 0) {
        c.FillDisc(8 + o, 8 + o, 3, ink);
        return c;
    }
    c.ThickLine(8 - 4 * dx + o, 8 - 4 * dy + o, 8 + 5 * dx + o, 8 + 5 * dy + o, 2, ink);
    // The head: two strokes back from the tip.
    const int32_t tx = 8 + 5 * dx + o, ty = 8 + 5 * dy + o;
    c.Line(tx, ty, tx - 3 * dx - 3 * dy, ty - 3 * dy + 3 * dx, ink);
    c.Line(tx, ty, tx - 3 * dx + 3 * dy, ty - 3 * dy - 3 * dx, ink);
    return c;
}

struct Compass {
    const char* stem;
    int32_t dx, dy;
};
// Each button's name carries "dn" and "up" after the stem, but the centre's are "on" (pressed) and "ono" (up).
const Compass kCompass[] = {
    {"nw", -1, -1}, {"n", 0, -1}, {"ne", 1, -1}, {"w", -1, 0}, {"e", 1, 0},
    {"sw", -1, 1},  {"s", 0, 1},  {"se", 1, 1},
};

}  // namespace

bool addInfoWindowArt(ArtPack& pack)
{
    for (const InfoLook& l : kInfoLooks) {
        const std::string info = l.info;
        const std::string recon = l.recon;
        if (!pack.Add(info + "infowin.bmp", infoBackground(l), false) ||
            !pack.Add(l.reconWindow, reconBackground(l), false) ||
            !pack.Add(recon + "rcon", compassButton(l, 0, 0, true), false) ||
            !pack.Add(recon + "rcono", compassButton(l, 0, 0, false), false) ||
            !pack.Add(recon + "rccldn", smallButton(l, 11, 7, true), false) ||
            !pack.Add(recon + "rcclup", smallButton(l, 11, 7, false), false))
            return false;
        for (const Compass& b : kCompass)
            if (!pack.Add(recon + "rc" + b.stem + "dn", compassButton(l, b.dx, b.dy, true), false) ||
                !pack.Add(recon + "rc" + b.stem + "up", compassButton(l, b.dx, b.dy, false), false))
                return false;
    }
    return true;
}
