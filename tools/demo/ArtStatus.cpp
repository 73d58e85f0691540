#include "tools/demo/ArtStatus.h"

#include "tools/demo/ArtDrawing.h"
#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"

#include <cstdio>

namespace {

// A strip of paper or cloth 64 x 57 with a faint weave; the light and dark rims
// run along the top and the bottom so the tiles join seamlessly side by side.
ArtCanvas backdropTile(Rgb ground, Rgb weave, Rgb light, Rgb dark)
{
    const int32_t w = 64, h = 57;
    ArtCanvas c(w, h, paint(ground));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (artNoise(x, y, 77) < 40 || ((x + 2 * y) % 9 == 0 && artNoise(x, y, 78) < 160))
                c.Plot(x, y, paint(weave));
    c.FillRect(0, 0, w, 2, paint(light));
    c.FillRect(0, h - 2, w, h, paint(dark));
    return c;
}

ArtCanvas germanEmblem()
{
    ArtCanvas c(18, 18);
    c.FillRect(1, 1, 17, 17, paint({235, 235, 230}));
    c.FrameRect(0, 0, 18, 18, artIndex::kInk);
    c.FillRect(7, 2, 11, 16, artIndex::kInk);
    c.FillRect(2, 7, 16, 11, artIndex::kInk);
    return c;
}

ArtCanvas starEmblem(Rgb disc, Rgb star)
{
    ArtCanvas c(18, 18);
    c.FillDisc(9, 9, 8, artIndex::kInk);
    c.FillDisc(9, 9, 7, paint(disc));
    c.FillPolygon({{9, 2}, {11, 7}, {16, 7}, {12, 10}, {14, 16}, {9, 12}, {4, 16}, {6, 10}, {2, 7}, {7, 7}},
                  paint(star));
    return c;
}

// Fifths of a medal: the ribbon always, the disc filled from the bottom by
// `fifths` of five. File NN holds NN - 1 fifths: 01 an empty disc (it only sets
// the spacing), 02..05 the progress of 20, 40, 60 and 80 points towards the next
// level, and 06 the whole medal of a level won.
ArtCanvas medal(int32_t fifths, Rgb ribbon, Rgb stripe, Rgb metal)
{
    ArtCanvas c(9, 12);
    c.FillRect(1, 0, 8, 5, paint(ribbon));
    c.FillRect(4, 0, 5, 5, paint(stripe));
    c.FillDisc(4, 8, 3, artIndex::kInk);
    c.FillDisc(4, 8, 2, paint({90, 90, 90}));
    const int32_t filledFrom = 11 - fifths * 6 / 5;
    for (int32_t y = filledFrom; y < 12; ++y)
        for (int32_t x = 2; x <= 6; ++x)
            if ((x - 4) * (x - 4) + (y - 8) * (y - 8) <= 4)
                c.Plot(x, y, paint(metal));
    return c;
}

ArtCanvas truck(bool heavy)
{
    ArtCanvas c(20, 10);
    const uint8_t body = heavy ? paint({70, 76, 52}) : paint({120, 112, 70});
    c.FillRect(heavy ? 0 : 3, 1, 13, 7, body);
    c.FillRect(13, 3, 19, 7, body);
    c.FillRect(14, 4, 17, 6, paint({180, 200, 210}));
    c.FrameRect(heavy ? 0 : 3, 1, 13, 7, artIndex::kInk);
    const int32_t wheels[3] = {heavy ? 3 : 6, heavy ? 7 : 15, 15};
    for (int32_t i = 0; i < (heavy ? 3 : 2); ++i)
        c.FillDisc(wheels[i], 8, 1, artIndex::kInk);
    return c;
}

} // namespace

bool addStatusPaneArt(ArtPack& pack)
{
    if (!pack.Add("altrept", backdropTile({206, 196, 150}, {192, 180, 134}, {226, 218, 180}, {150, 138, 96}), false) ||
        !pack.Add("getrept", backdropTile({62, 40, 26}, {74, 50, 32}, {104, 72, 46}, {34, 20, 12}), false) ||
        !pack.Add("rutrept", backdropTile({190, 196, 200}, {176, 184, 192}, {214, 220, 224}, {120, 128, 140}), false))
        return false;
    if (!pack.Add("ge-logo", germanEmblem(), true) ||
        !pack.Add("al-logo", starEmblem({70, 90, 60}, {245, 245, 240}), true) ||
        !pack.Add("ru-logo", starEmblem({235, 230, 220}, {200, 30, 30}), true))
        return false;
    const struct {
        const char* stem;
        Rgb ribbon, stripe, metal;
    } rows[3] = {{"gmedal", {200, 40, 40}, {20, 20, 20}, {150, 150, 156}},
                 {"amedal", {60, 80, 160}, {230, 230, 230}, {200, 160, 60}},
                 {"rmedal", {200, 40, 40}, {240, 200, 60}, {220, 180, 70}}};
    for (const auto& row : rows)
        for (int32_t i = 1; i <= 6; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%s%02d", row.stem, int(i));
            if (!pack.Add(name, medal(i - 1, row.ribbon, row.stripe, row.metal), true))
                return false;
        }
    return pack.Add("LghtTrck", truck(false), true) && pack.Add("HvyTrck", truck(true), true);
}
