/*
 * Builds the 256-colour table once and finds the nearest entry for a wanted colour. The Palette
 * constructor fills the table in layers: the static colours at both ends, the cube, the ramps, and
 * last the fixed entries, which replace the cube or ramp colour at their index. artColor searches
 * the finished table but passes over the fixed entries other than kInk, so drawing code has to use
 * the artIndex names to get those.
 */
#include "tools/demo/ArtPalette.h"

namespace {

struct Fixed {
    uint8_t index, red, green, blue;
};

// Entries named by number elsewhere, with the colours their uses want.
const Fixed kFixed[] = {
    {artIndex::kHexside, 58, 66, 44},       {artIndex::kObjective, 255, 196, 0},
    {artIndex::kNoEntry, 150, 24, 24},      {artIndex::kAxisMarker, 36, 36, 40},
    {artIndex::kOtherMarker, 214, 48, 36},  {artIndex::kInk, 0, 0, 0},
    {artIndex::kGrass, 104, 156, 64},       {artIndex::kGrassDark, 70, 124, 46},
    {artIndex::kField, 160, 178, 92},       {artIndex::kMeadow, 118, 150, 72},
    {artIndex::kMeadowDark, 84, 112, 52},   {artIndex::kMeadowLight, 176, 188, 112},
    {artIndex::kMud, 124, 94, 56},          {artIndex::kMudDark, 92, 66, 38},
    {artIndex::kMudLight, 154, 124, 80},    {artIndex::kSnow, 236, 240, 246},
    {artIndex::kSnowShade, 200, 210, 226},  {artIndex::kIce, 172, 188, 208},
    {artIndex::kShadeGrass, 62, 94, 38},    {artIndex::kShadeGrassDark, 42, 74, 28},
    {artIndex::kShadeField, 96, 107, 55},   {artIndex::kShadeMeadow, 71, 90, 43},
    {artIndex::kShadeMeadowDark, 50, 67, 31}, {artIndex::kShadeMud, 74, 56, 34},
    {artIndex::kShadeMudDark, 55, 40, 23},  {artIndex::kShadeMudLight, 92, 74, 48},
    {artIndex::kShadeSnow, 126, 132, 142},
};

// The twenty static colours at 0-9 and 246-255.
const uint8_t kStatic[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Both end colours are part of the ramp, since the steps divide by count - 1; a count of 1 would
// divide by zero.
struct Ramp {
    int from[3], to[3], count;
};

// 111 entries from 135 on.
const Ramp kRamps[] = {
    {{20, 30, 60}, {180, 215, 245}, 16},   // sky
    {{60, 40, 20}, {230, 210, 160}, 16},   // earth and sand
    {{20, 50, 20}, {170, 210, 120}, 14},   // foliage
    {{60, 10, 8}, {240, 90, 60}, 12},      // brick and fire
    {{0, 0, 0}, {255, 255, 255}, 20},      // greys
    {{10, 12, 24}, {90, 100, 130}, 12},    // night
    {{90, 40, 30}, {250, 200, 120}, 12},   // evening
    {{60, 60, 30}, {200, 190, 120}, 9},    // khaki
};

// In the cube red changes slowest and blue fastest, with levels 0, 63, 127, 191 and 255. For i =
// 37 the steps are 1, 2 and 2, so entry 47 becomes (63, 127, 127).
struct Palette {
    zColor colors[256];
    bool fixed[256] = {};
    Palette()
    {
        for (int i = 0; i < 10; ++i) {
            colors[i].Set(kStatic[i][0], kStatic[i][1], kStatic[i][2]);
            colors[246 + i].Set(kStatic[10 + i][0], kStatic[10 + i][1], kStatic[10 + i][2]);
        }
        // A 5 x 5 x 5 colour cube at 10-134, then ramps for skies, earth, foliage, fire, night and greys.
        for (int i = 0; i < 125; ++i)
            colors[10 + i].Set(uint8_t(i / 25 * 255 / 4), uint8_t(i / 5 % 5 * 255 / 4), uint8_t(i % 5 * 255 / 4));
        // The ramp counts add up to 111, so the last one ends exactly at 245. The check on next
        // keeps a longer table from running into the static colours at 246.
        int next = 135;
        for (const Ramp& r : kRamps)
            for (int i = 0; i < r.count && next <= 245; ++i, ++next)
                colors[next].Set(uint8_t(r.from[0] + (r.to[0] - r.from[0]) * i / (r.count - 1)),
                                 uint8_t(r.from[1] + (r.to[1] - r.from[1]) * i / (r.count - 1)),
                                 uint8_t(r.from[2] + (r.to[2] - r.from[2]) * i / (r.count - 1)));
        // Has to follow the cube and the ramps: kObjective is entry 14, which the cube has just
        // set to (0, 0, 255).
        for (const Fixed& f : kFixed) {
            colors[f.index].Set(f.red, f.green, f.blue);
            fixed[f.index] = true;
        }
    }
};

const Palette& palette()
{
    // Built on the first call and kept until the program ends, so the pointer from
    // artPaletteColors stays valid.
    static const Palette p;
    return p;
}

} // namespace

const zColor* artPaletteColors()
{
    return palette().colors;
}

uint8_t artColor(uint8_t red, uint8_t green, uint8_t blue)
{
    const Palette& p = palette();
    int best = 10;
    int32_t bestDistance = INT32_MAX;
    for (int i = 10; i <= 245; ++i) {
        // Entries with a fixed meaning are kept for their own uses.
        if (p.fixed[i] && i != artIndex::kInk)
            continue;
        const int32_t dr = int32_t(p.colors[i].GetRed()) - red;
        const int32_t dg = int32_t(p.colors[i].GetGreen()) - green;
        const int32_t db = int32_t(p.colors[i].GetBlue()) - blue;
        // Green weighs most and blue least: a miss of 10 costs 400 in green but 200 in blue.
        const int32_t d = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        // On a tie the lowest index wins. Black is both entry 10 and the start of the greys at
        // 193, and comes out as kInk.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return uint8_t(best);
}
