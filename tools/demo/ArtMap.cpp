/*
 * Draws the hex map's pictures in code and puts them into an art pack: terrain tiles, unit
 * pictures, flags, strength badges, hidden-unit markers and explosion frames. addTileArt drives
 * the work. It counts through each kind of sheet, has a draw function return a finished canvas,
 * and adds that canvas under a letter and a number, stopping at the first sheet the pack refuses.
 * The helpers paint on a canvas handed to them, later strokes over earlier ones, so the order of
 * the calls decides what stays visible. Ground colours are palette indexes that drawTerrainTile
 * swaps afterwards to make mud and frost, which ties drawGround's choice of colours to that
 * function's lists.
 */
#include "tools/demo/ArtMap.h"

#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"
#include "tools/demo/MapTerrain.h"
#include "tools/demo/StrategicMapArt.h"

#include <cstdio>

namespace {

// ---- terrain ----

// Open ground: two families of ground colours in broad patches (the first
// turns to mud, the second freezes), speckled darker and lighter.
void drawGround(ArtCanvas& c, uint32_t seed, bool pale)
{
    for (int32_t y = 0; y < kArtHexHeight; ++y)
        for (int32_t x = 0; x < kArtHexWidth; ++x) {
            if (!artInsideHex(x, y))
                continue;
            // Broad noise picks the colour family and splits it at 128. The speckle below uses
            // seed + 1 so that its pattern does not follow the patches.
            const bool first = artSmoothNoise(x, y, 12, seed) < 128;
            const uint8_t n = artNoise(x, y, seed + 1);
            // Whatever is picked here has to be in one of the Replace lists of drawTerrainTile, or
            // it keeps its dry colour in mud and frost.
            uint8_t p = first ? (pale ? artIndex::kField : artIndex::kGrass)
                              : (pale ? artIndex::kMeadowLight : artIndex::kMeadow);
            // On pale ground the light speckle is the base colour itself, so only the dark one
            // shows there.
            if (n < 28)
                p = first ? artIndex::kGrassDark : artIndex::kMeadowDark;
            else if (n > 236)
                p = first ? artIndex::kField : artIndex::kMeadowLight;
            c.Plot(x, y, p);
        }
}

// Pixels outside the hex keep what the canvas held before.
void fillHex(ArtCanvas& c, uint8_t colour)
{
    for (int32_t y = 0; y < kArtHexHeight; ++y)
        for (int32_t x = 0; x < kArtHexWidth; ++x)
            if (artInsideHex(x, y))
                c.Plot(x, y, colour);
}

void drawWater(ArtCanvas& c, uint32_t seed)
{
    const uint8_t sea = artColor(40, 88, 168), wave = artColor(96, 140, 210);
    fillHex(c, sea);
    // The second noise argument, 0 or 1, keeps x and y from following each other. A crest is a
    // flat arch of two strokes: from (10, 20) it runs up to (12, 19), then from (13, 19) down to
    // (15, 20).
    for (int32_t i = 0; i < 9; ++i) {
        const int32_t x = 8 + artNoise(i, 0, seed) % 40, y = 6 + artNoise(i, 1, seed) % 38;
        c.Line(x, y, x + 2, y - 1, wave);
        c.Line(x + 3, y - 1, x + 5, y, wave);
    }
}

// The point given is near the middle of the crown, not the foot: the trunk starts three rows
// lower. It is painted first so that the crown covers its top.
void drawTree(ArtCanvas& c, int32_t x, int32_t y)
{
    // Being static, these are looked up once, at the first tree drawn, and kept for the rest of
    // the run.
    static const uint8_t trunk = artColor(90, 60, 30), crown = artColor(30, 84, 30), light = artColor(60, 120, 40);
    c.FillRect(x, y + 3, x + 2, y + 7, trunk);
    c.FillDisc(x + 1, y, 4, crown);
    c.Plot(x, y - 2, light);
    c.Plot(x - 1, y - 1, light);
}

// Lays the ground first and the features over it. Nothing here keeps features inside the hex;
// hedges, quays and trees may cross its edge, and drawTerrainTile trims them afterwards. The small
// constants passed as the second noise argument (3 to 13) give each scattered quantity its own
// sequence. Reusing one within a terrain would line up positions that should be independent.
void drawTerrainFeatures(ArtCanvas& c, int32_t terrain, uint32_t seed)
{
    switch (terrain) {
    case T_CITY: {
        drawGround(c, seed, false);
        const uint8_t street = artColor(150, 150, 140), wall = artColor(200, 190, 170), roof = artColor(170, 60, 40),
                      dark = artColor(70, 60, 50);
        // The streets go down before the houses, so a wide house may cover a street's edge.
        c.FillRect(4, 23, 56, 27, street);
        c.FillRect(28, 4, 32, 46, street);
        const ArtPoint blocks[] = {{12, 10}, {36, 9}, {10, 31}, {37, 31}, {20, 14}, {42, 17}, {17, 36}, {44, 36}};
        for (const ArtPoint& b : blocks) {
            // Houses are 6-9 wide and 5-7 high. Swapping the coordinates in the second call gets a
            // different value from the same seed.
            const int32_t w = 6 + artNoise(b.x, b.y, seed) % 4, h = 5 + artNoise(b.y, b.x, seed) % 3;
            c.FillRect(b.x, b.y, b.x + w, b.y + h, wall);
            // The roof takes the top two rows of the wall, and the frame drawn last runs over the
            // outer one.
            c.FillRect(b.x, b.y, b.x + w, b.y + 2, roof);
            c.FrameRect(b.x, b.y, b.x + w, b.y + h, dark);
        }
        break;
    }
    case T_CLEAR:
        drawGround(c, seed, false);
        break;
    case T_STEPPE: {
        drawGround(c, seed, true);
        const uint8_t tuft = artColor(120, 120, 50);
        // Each tuft is a V standing on (x, y): a root at (20, 30) has its tips at (19, 28) and
        // (21, 28).
        for (int32_t i = 0; i < 22; ++i) {
            const int32_t x = 6 + artNoise(i, 3, seed) % 48, y = 6 + artNoise(i, 4, seed) % 40;
            c.Line(x, y, x - 1, y - 2, tuft);
            c.Line(x, y, x + 1, y - 2, tuft);
        }
        break;
    }
    case T_FOREST:
        drawGround(c, seed, false);
        // Odd rows move 5 to the right so the trees stand staggered, and noise adds 0-2 more. Row
        // 1, column 2 gives x = 8 + 22 + 5 = 35 to 37 and y = 19.
        for (int32_t row = 0; row < 4; ++row)
            for (int32_t col = 0; col < 5; ++col)
                drawTree(c, 8 + col * 11 + (row % 2) * 5 + artNoise(col, row, seed) % 3, 8 + row * 11);
        break;
    case T_HILLS: {
        drawGround(c, seed, false);
        const uint8_t hill = artColor(150, 120, 70), ridge = artColor(100, 76, 44), lit = artColor(190, 160, 100);
        const ArtPoint tops[] = {{18, 22}, {40, 16}, {34, 36}};
        for (const ArtPoint& t : tops) {
            // With its centre at t.y + 4 and a half height of 6, the hill ends at row t.y + 10,
            // which is where the loop below draws its foot.
            c.FillEllipse(t.x, t.y + 4, 12, 6, hill);
            c.FillEllipse(t.x - 3, t.y + 2, 5, 3, lit);
            // The dark foot line is left out where the row beneath already shows a hill painted
            // earlier, so it does not cut across that hill.
            for (int32_t x = -12; x <= 12; ++x)
                if (c.At(t.x + x, t.y + 11) != hill)
                    c.Plot(t.x + x, t.y + 10, ridge);
        }
        break;
    }
    case T_BOCAGE: {
        drawGround(c, seed, false);
        const uint8_t hedge = artColor(36, 80, 30);
        // Four hedges run across and four down. The far end of each is moved by -2 to 2 pixels, so
        // they lean a little and the fields come out uneven.
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t y = 8 + i * 11 + artNoise(i, 5, seed) % 3;
            c.ThickLine(0, y, 59, y + artNoise(i, 6, seed) % 5 - 2, 2, hedge);
            const int32_t x = 10 + i * 13 + artNoise(i, 7, seed) % 4;
            c.ThickLine(x, 0, x + artNoise(i, 8, seed) % 5 - 2, 49, 2, hedge);
        }
        break;
    }
    case T_MOUNTAIN: {
        drawGround(c, seed, false);
        const uint8_t rock = artColor(128, 118, 108), shade = artColor(84, 78, 72), snow = artColor(240, 240, 240);
        const ArtPoint peaks[] = {{20, 8}, {40, 12}, {30, 22}};
        // Each peak is finished before the next, so the last and lowest one, at (30, 22), stands
        // in front of the other two. The shaded face and the snow must follow the rock, as they
        // are painted on top of it.
        for (const ArtPoint& p : peaks) {
            c.FillPolygon({{p.x, p.y}, {p.x + 15, p.y + 22}, {p.x - 15, p.y + 22}}, rock);
            c.FillPolygon({{p.x, p.y}, {p.x + 15, p.y + 22}, {p.x + 2, p.y + 22}}, shade);
            c.FillPolygon({{p.x, p.y}, {p.x + 4, p.y + 6}, {p.x - 4, p.y + 6}}, snow);
        }
        break;
    }
    case T_DESERT: {
        const uint8_t sand = artColor(222, 200, 140), dune = artColor(190, 160, 100), grain = artColor(236, 220, 170);
        // Sand is asked for by its RGB value instead of through drawGround, so the tile does not
        // start from the two families that mud and frost recolour.
        fillHex(c, sand);
        for (int32_t y = 0; y < kArtHexHeight; ++y)
            for (int32_t x = 0; x < kArtHexWidth; ++x)
                if (artInsideHex(x, y) && artNoise(x, y, seed) > 240)
                    c.Plot(x, y, grain);
        // One dune in every ten rows, shifted sideways by noise. For i = 2 it climbs from (x, 30)
        // to (x + 8, 27) and falls back to (x + 18, 30).
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t y = 10 + i * 10, x = 6 + artNoise(i, 9, seed) % 20;
            c.Line(x, y, x + 8, y - 3, dune);
            c.Line(x + 8, y - 3, x + 18, y, dune);
        }
        break;
    }
    case T_SWAMP: {
        drawGround(c, seed, false);
        const uint8_t pool = artColor(60, 110, 140), reed = artColor(50, 70, 30);
        for (int32_t i = 0; i < 5; ++i)
            c.FillEllipse(10 + artNoise(i, 10, seed) % 40, 10 + artNoise(i, 11, seed) % 30, 5, 2, pool);
        // Reeds come after the pools so that they stand in front of the water.
        for (int32_t i = 0; i < 16; ++i) {
            const int32_t x = 6 + artNoise(i, 12, seed) % 48, y = 8 + artNoise(i, 13, seed) % 36;
            c.Line(x, y, x, y - 3, reed);
        }
        break;
    }
    case T_WATER:
        drawWater(c, seed);
        break;
    case T_RIVER: {
        drawGround(c, seed, false);
        const uint8_t river = artColor(48, 100, 186), bank = artColor(110, 90, 50);
        // The river is built one column at a time, and smooth noise along x keeps neighbouring
        // columns close together. A noise of 28 gives y = 25 - 100 / 20 = 20: water on rows 17-23,
        // with banks on rows 16 and 24.
        for (int32_t x = 0; x < kArtHexWidth; ++x) {
            const int32_t y = 25 + (artSmoothNoise(x, 0, 15, seed) - 128) / 20;
            c.FillRect(x, y - 4, x + 1, y - 3, bank);
            c.FillRect(x, y - 3, x + 1, y + 4, river);
            c.FillRect(x, y + 4, x + 1, y + 5, bank);
        }
        break;
    }
    case T_HARBOUR: {
        drawWater(c, seed);
        const uint8_t quay = artColor(150, 150, 140), dark = artColor(70, 60, 50), roof = artColor(170, 60, 40);
        c.FillRect(0, 0, 60, 16, quay);
        c.FillRect(26, 16, 32, 40, quay);
        // The frame is one row longer than the pier at both ends: its top line lies on the quay's
        // last row, 15, and its bottom line on row 40, just past the pier.
        c.FrameRect(26, 15, 32, 41, dark);
        c.FillRect(8, 3, 20, 12, roof);
        c.FillRect(38, 4, 50, 12, artColor(200, 190, 170));
        c.FrameRect(38, 4, 50, 12, dark);
        break;
    }
    default:
        // A terrain number without a case gets plain grass. That index is in the mud list but not
        // in the frost list, so such a tile changes in mud only.
        fillHex(c, artIndex::kGrass);
        break;
    }
}

// ---- flags ----

struct FlagDesign {
    // kSpecial designs are told apart by nation number in drawFlagSpecial; the other kinds are
    // drawn from the stripes alone.
    enum Kind : uint8_t { kHorizontal, kVertical, kNordic, kCentredCross, kSpecial } kind;
    // Only the horizontal layout tests for the zero stripe. A black third band there has to be
    // written as a near black such as {20, 20, 20}, or the flag is drawn with two bands.
    uint8_t stripes[3][3];   // colours, top/left first; a zero third stripe means two
};

// Indexed by nation number less one, so the order is fixed. Moving a kSpecial entry also means
// changing its case label in drawFlagSpecial.
const FlagDesign kFlags[24] = {
    {FlagDesign::kHorizontal, {{200, 16, 46}, {255, 255, 255}, {200, 16, 46}}},   // 1 Austria
    {FlagDesign::kVertical, {{20, 20, 20}, {250, 210, 40}, {210, 30, 40}}},        // 2 Belgium
    {FlagDesign::kHorizontal, {{255, 255, 255}, {0, 150, 110}, {210, 38, 30}}},    // 3 Bulgaria
    {FlagDesign::kSpecial, {{255, 255, 255}, {215, 20, 26}, {17, 69, 126}}},       // 4 Czechoslovakia
    {FlagDesign::kNordic, {{200, 16, 46}, {255, 255, 255}, {0, 0, 0}}},            // 5 Denmark
    {FlagDesign::kNordic, {{255, 255, 255}, {0, 47, 108}, {0, 0, 0}}},             // 6 Finland
    {FlagDesign::kVertical, {{0, 60, 160}, {255, 255, 255}, {230, 30, 40}}},       // 7 France
    {FlagDesign::kSpecial, {{120, 124, 118}, {20, 20, 20}, {255, 255, 255}}},      // 8 Germany: cross insignia
    {FlagDesign::kSpecial, {{13, 94, 175}, {255, 255, 255}, {13, 94, 175}}},       // 9 Greece
    {FlagDesign::kSpecial, {{178, 34, 52}, {255, 255, 255}, {60, 59, 110}}},       // 10 United States
    {FlagDesign::kHorizontal, {{205, 42, 62}, {255, 255, 255}, {67, 111, 77}}},    // 11 Hungary
    {FlagDesign::kSpecial, {{227, 10, 23}, {255, 255, 255}, {227, 10, 23}}},       // 12 Turkey
    {FlagDesign::kVertical, {{0, 146, 70}, {255, 255, 255}, {206, 43, 55}}},       // 13 Italy
    {FlagDesign::kHorizontal, {{174, 28, 40}, {255, 255, 255}, {33, 70, 139}}},    // 14 Netherlands
    {FlagDesign::kSpecial, {{186, 12, 47}, {255, 255, 255}, {0, 32, 91}}},         // 15 Norway
    {FlagDesign::kHorizontal, {{255, 255, 255}, {220, 20, 60}, {0, 0, 0}}},        // 16 Poland
    {FlagDesign::kSpecial, {{0, 102, 0}, {255, 0, 0}, {255, 220, 0}}},             // 17 Portugal
    {FlagDesign::kVertical, {{0, 43, 127}, {252, 209, 22}, {206, 17, 38}}},        // 18 Rumania
    {FlagDesign::kSpecial, {{198, 11, 30}, {255, 196, 0}, {198, 11, 30}}},         // 19 Spain
    {FlagDesign::kSpecial, {{204, 0, 0}, {255, 215, 0}, {204, 0, 0}}},             // 20 U.S.S.R.
    {FlagDesign::kNordic, {{0, 106, 167}, {254, 204, 0}, {0, 0, 0}}},              // 21 Sweden
    {FlagDesign::kCentredCross, {{213, 43, 30}, {255, 255, 255}, {0, 0, 0}}},      // 22 Switzerland
    {FlagDesign::kSpecial, {{1, 33, 105}, {255, 255, 255}, {200, 16, 46}}},        // 23 United Kingdom
    {FlagDesign::kHorizontal, {{0, 56, 147}, {255, 255, 255}, {206, 17, 38}}},     // 24 Yugoslavia
};

uint8_t flagColour(const uint8_t rgb[3])
{
    return artColor(rgb[0], rgb[1], rgb[2]);
}

// Draws the designs that bands and simple crosses cannot express. a, b and d are the palette
// indexes of the entry's three stripes, and their role differs from case to case. Coordinates are
// mostly fixed pixels, so a change of flag size means redoing them. The caller draws the outline
// afterwards, over the outermost pixels.
void drawFlagSpecial(ArtCanvas& c, int32_t nation, const uint8_t a, const uint8_t b, const uint8_t d)
{
    const int32_t w = kArtFlagWidth, h = kArtFlagHeight;
    switch (nation) {
    case 4:   // two bands and a wedge at the hoist
        c.FillRect(0, 0, w, h / 2, a);
        c.FillRect(0, h / 2, w, h, b);
        c.FillPolygon({{0, 0}, {9, 7}, {0, 14}}, d);
        break;
    case 8:   // a cross insignia on field grey
        c.FillRect(0, 0, w, h, a);
        // The light cross goes first and the dark one, a pixel smaller on every side, goes on top,
        // which leaves a light edge one pixel wide.
        c.FillRect(7, 2, 13, 12, d);
        c.FillRect(4, 5, 16, 9, d);
        c.FillRect(8, 3, 12, 11, b);
        c.FillRect(5, 6, 15, 8, b);
        break;
    case 9:   // stripes with a cross in the canton
        // Seven bands of two rows, with a on the even ones, so the top and bottom bands have the
        // same colour.
        for (int32_t i = 0; i < 7; ++i)
            c.FillRect(0, i * 2, w, i * 2 + 2, i % 2 ? b : a);
        c.FillRect(0, 0, 8, 8, a);
        c.FillRect(3, 0, 5, 8, b);
        c.FillRect(0, 3, 8, 5, b);
        break;
    case 10:   // stripes and a starred canton
        for (int32_t i = 0; i < 7; ++i)
            c.FillRect(0, i * 2, w, i * 2 + 2, i % 2 ? b : a);
        c.FillRect(0, 0, 9, 8, d);
        // The start column alternates between 1 and 2, which staggers the dots: rows 1 and 5 use
        // columns 1, 3, 5, 7 and rows 3 and 7 use 2, 4, 6, 8.
        for (int32_t y = 1; y < 8; y += 2)
            for (int32_t x = 1 + (y / 2) % 2; x < 9; x += 2)
                c.Plot(x, y, b);
        break;
    case 12:   // crescent and star
        c.FillRect(0, 0, w, h, a);
        c.FillDisc(8, 7, 4, b);
        // A smaller disc in the field colour, one pixel further right, bites the crescent out of
        // the first, so it must come after it.
        c.FillDisc(9, 7, 3, a);
        c.FillDisc(13, 7, 1, b);
        break;
    case 15:   // a bordered nordic cross
        c.FillRect(0, 0, w, h, a);
        c.FillRect(5, 0, 10, h, b);
        c.FillRect(0, 5, w, 10, b);
        // Three pixels of d inside five of b leave a border one pixel wide on each side of the
        // cross.
        c.FillRect(6, 0, 9, h, d);
        c.FillRect(0, 6, w, 9, d);
        break;
    case 17:   // two fields and a disc
        c.FillRect(0, 0, 8, h, a);
        c.FillRect(8, 0, w, h, b);
        c.FillDisc(8, 7, 3, d);
        break;
    case 19:   // red, a wide yellow band, red
        c.FillRect(0, 0, w, h, a);
        c.FillRect(0, 4, w, 10, b);
        break;
    case 20:   // red with a star in the canton
        c.FillRect(0, 0, w, h, a);
        c.FillPolygon({{4, 1}, {5, 4}, {8, 4}, {6, 6}, {7, 9}, {4, 7}, {1, 9}, {2, 6}, {0, 4}, {3, 4}}, b);
        break;
    case 23:   // crosses, straight and diagonal
        c.FillRect(0, 0, w, h, a);
        // The diagonals come first and the upright cross last, so that it covers the place where
        // they meet. Within each pair the wide b stroke precedes the narrower d one, which leaves
        // b as its border.
        c.ThickLine(0, 0, w - 1, h - 1, 3, b);
        c.ThickLine(0, h - 1, w - 1, 0, 3, b);
        c.Line(0, 0, w - 1, h - 1, d);
        c.Line(0, h - 1, w - 1, 0, d);
        c.FillRect(7, 0, 13, h, b);
        c.FillRect(0, 4, w, 10, b);
        c.FillRect(8, 0, 12, h, d);
        c.FillRect(0, 5, w, 9, d);
        break;
    default:
        c.FillRect(0, 0, w, h, a);
        break;
    }
}

// ---- markers ----

// Class label of each hidden-unit marker number (numbers 0-19 the Allied side,
// 20-38 the Axis side, 39 and 40 trucks of either side that are not lorries).
const char* const kMarkerLabels[kArtMarkerCount] = {
    "INF", "TNK", "RCN", "ART", "ART", "AT",  "AT",  "FLK", "AD",  "FRT", "FTR", "TAC", "BMR", "SUB",
    "DD",  "BB",  "CV",  "TRK", "AIR", "SHP", "INF", "TNK", "RCN", "ART", "ART", "AT",  "AT",  "FLK",
    "AD",  "FRT", "FTR", "TAC", "BMR", "SUB", "DD",  "BB",  "TRK", "AIR", "SHP", "TRK", "TRK", "-"};

// Decides the plate colour in drawHiddenMarker. Of the two trucks after the regular ranges, 39
// counts as Axis and 40 as Allied; numbers outside the table also get the Allied colour.
bool markerIsAxis(int32_t number)
{
    return (number >= 20 && number <= 38) || number == 39;
}

// ---- explosions ----

void drawBurst(ArtCanvas& c, int32_t cx, int32_t cy, int32_t r, uint32_t seed)
{
    const uint8_t outer = artColor(200, 40, 20), mid = artColor(250, 140, 20), core = artColor(255, 240, 120);
    std::vector<ArtPoint> star;
    for (int32_t i = 0; i < 16; ++i) {
        // Points around the centre on a 16-step circle of integer offsets.
        static const int32_t kx[16] = {100, 92, 71, 38, 0, -38, -71, -92, -100, -92, -71, -38, 0, 38, 71, 92};
        // kx and ky hold the cosine and sine times 100 in steps of 22.5 degrees, which keeps the
        // star in integer arithmetic. Both tables must stay in step.
        static const int32_t ky[16] = {0, 38, 71, 92, 100, 92, 71, 38, 0, -38, -71, -92, -100, -92, -71, -38};
        // Even points reach the full radius and odd ones 60 percent of it, which makes eight
        // spikes; noise lengthens each by 0-2. With r = 20, even points lie 20-22 out and odd ones
        // 12-14.
        const int32_t rr = (i % 2 ? r * 6 / 10 : r) + int32_t(artNoise(i, 0, seed) % 3);
        star.push_back({cx + kx[i] * rr / 100, cy + ky[i] * rr / 100});
    }
    // Painted from the largest shape to the smallest. For r = 20 the discs have radii 12 and 6, so
    // the star's tips stay visible around them.
    c.FillPolygon(star, outer);
    c.FillDisc(cx, cy, r * 6 / 10, mid);
    c.FillDisc(cx, cy, r * 3 / 10, core);
}

// The number is padded to at least three digits: 'm' and 7 give "m007".
bool addSheet(ArtPack& pack, char prefix, int32_t number, const ArtCanvas& picture)
{
    char name[16];
    std::snprintf(name, sizeof name, "%c%03d", prefix, number);
    return pack.Add(name, picture, true);
}

} // namespace

// Ground 1 is mud and 2 is frost; any other value leaves the tile as drawn. The seed depends on
// the terrain alone, so houses, trees and patches stay in the same place in all ground states and
// only the colours change. For terrain 3 it is 1000 + 51 = 1051.
ArtCanvas drawTerrainTile(int32_t terrain, int32_t ground)
{
    ArtCanvas c(kArtHexWidth, kArtHexHeight);
    drawTerrainFeatures(c, terrain, uint32_t(1000 + terrain * 17));
    // Cuts off whatever the features painted beyond the hex.
    artClipToHex(c);
    if (ground == 1) {
        // Replacement works on the index, wherever it occurs in the picture. Mud touches only the
        // grass family and frost only the meadow family, so the other half of the patches keeps
        // its look.
        c.Replace(artIndex::kGrass, artIndex::kMud);
        c.Replace(artIndex::kGrassDark, artIndex::kMudDark);
        c.Replace(artIndex::kField, artIndex::kMudLight);
    } else if (ground == 2) {
        c.Replace(artIndex::kMeadow, artIndex::kSnow);
        c.Replace(artIndex::kMeadowDark, artIndex::kSnowShade);
        c.Replace(artIndex::kMeadowLight, artIndex::kIce);
    }
    return c;
}

ArtCanvas drawNationFlag(int32_t nation)
{
    ArtCanvas c(kArtFlagWidth, kArtFlagHeight);
    // Numbers outside 1-24 fall back to the first entry. That one is a plain horizontal design, so
    // drawFlagSpecial is reached only with a nation number from the table.
    const FlagDesign& f = kFlags[(nation >= 1 && nation <= 24 ? nation : 1) - 1];
    const uint8_t a = flagColour(f.stripes[0]), b = flagColour(f.stripes[1]), d = flagColour(f.stripes[2]);
    const bool two = f.stripes[2][0] == 0 && f.stripes[2][1] == 0 && f.stripes[2][2] == 0;
    const int32_t w = kArtFlagWidth, h = kArtFlagHeight;
    switch (f.kind) {
    case FlagDesign::kHorizontal:
        if (two) {
            c.FillRect(0, 0, w, h / 2, a);
            c.FillRect(0, h / 2, w, h, b);
        } else {
            // The band edges here and in the layouts below are fixed pixels: rows 0-4, 5-8, and
            // from 9 to the bottom.
            c.FillRect(0, 0, w, 5, a);
            c.FillRect(0, 5, w, 9, b);
            c.FillRect(0, 9, w, h, d);
        }
        break;
    case FlagDesign::kVertical:
        c.FillRect(0, 0, 7, h, a);
        c.FillRect(7, 0, 13, h, b);
        c.FillRect(13, 0, w, h, d);
        break;
    case FlagDesign::kNordic:
        c.FillRect(0, 0, w, h, a);
        c.FillRect(6, 0, 9, h, b);
        c.FillRect(0, 6, w, 9, b);
        break;
    case FlagDesign::kCentredCross:
        c.FillRect(0, 0, w, h, a);
        c.FillRect(8, 3, 12, 11, b);
        c.FillRect(5, 5, 15, 9, b);
        break;
    case FlagDesign::kSpecial:
        drawFlagSpecial(c, nation, a, b, d);
        break;
    }
    // Drawn last, so that the outline is not painted over by the design.
    c.FrameRect(0, 0, w, h, artIndex::kInk);
    return c;
}

// The number holds both set and strength, counted from 0: number 0 is strength 1 of the first set,
// and number kArtBadgesPerSet is strength 1 of the second.
ArtCanvas drawStrengthBadge(int32_t number)
{
    ArtCanvas c(kArtBadgeWidth, kArtBadgeHeight);
    const int32_t set = number / kArtBadgesPerSet;
    const int32_t strength = number % kArtBadgesPerSet + 1;
    // Auxiliary units in a campaign, the usual badge, and the other set.
    const uint8_t backs[kArtBadgeSets] = {artColor(170, 200, 240), artColor(250, 250, 250), artColor(250, 220, 60)};
    c.FillRect(0, 0, kArtBadgeWidth, kArtBadgeHeight, backs[set < kArtBadgeSets ? set : 0]);
    c.FrameRect(0, 0, kArtBadgeWidth, kArtBadgeHeight, artIndex::kInk);
    const std::string text = std::to_string(strength);
    // The added 1 rounds an odd leftover to the right: 5 spare pixels put the text at column 3.
    c.SmallText((kArtBadgeWidth - ArtCanvas::SmallTextWidth(text) + 1) / 2, 2, text, artIndex::kInk);
    return c;
}

ArtCanvas drawHiddenMarker(int32_t number)
{
    ArtCanvas c(kArtMarkerWidth, kArtMarkerHeight);
    // A number outside the table gets the last label, "-".
    const std::string label = kMarkerLabels[number >= 0 && number < kArtMarkerCount ? number : kArtMarkerCount - 1];
    const uint8_t back = markerIsAxis(number) ? artColor(110, 116, 120) : artColor(150, 140, 90);
    // The plate grows with its label, leaving 4 pixels on each side, and is then centred on the
    // canvas.
    const int32_t w = ArtCanvas::SmallTextWidth(label) + 8;
    const int32_t left = (kArtMarkerWidth - w) / 2;
    c.FillRect(left, 1, left + w, 10, back);
    c.FrameRect(left, 1, left + w, 10, artIndex::kInk);
    c.SmallText(left + 4, 3, label, artColor(250, 250, 250));
    return c;
}

ArtCanvas drawExplosionFrame(int32_t variant, int32_t frame)
{
    ArtCanvas c(kArtHexWidth, kArtHexHeight);
    // An unknown variant borrows the frame count of the first.
    const int32_t frames = kArtClipFrames[variant >= 0 && variant < 3 ? variant : 0];
    // Grows to its largest at the middle frame, then breaks into smoke.
    const int32_t peak = frames / 2;
    // The radius grows from 6 to 20 at the peak and then loses 4 a frame. A clip of 7 frames has
    // its peak at 3 and gives 6, 10, 15, 20, 16, 12, 8. The test on peak avoids dividing by zero
    // in a clip of a single frame.
    const int32_t r = frame <= peak ? 6 + frame * 14 / (peak > 0 ? peak : 1) : 20 - (frame - peak) * 4;
    const uint32_t seed = uint32_t(variant * 31 + frame);
    // Variant 2 stays a full burst to its end; the others turn to smoke once past the peak.
    if (frame <= peak || variant == 2) {
        drawBurst(c, 30, 26, r, seed);
    } else {
        const uint8_t smoke = artColor(90, 90, 90), light = artColor(150, 150, 150);
        // Five puffs in alternating greys, scattered around the centre. The burst at half size
        // comes after them so that it glows in front: r = 16 gives puffs of radius 10 and a burst
        // of 8.
        for (int32_t i = 0; i < 5; ++i)
            c.FillDisc(20 + artNoise(i, 1, seed) % 20, 16 + artNoise(i, 2, seed) % 18, r / 2 + 2, i % 2 ? smoke : light);
        drawBurst(c, 30, 28, r / 2, seed);
    }
    // Within what the redraw that ends the clip repaints.
    for (int32_t y = 0; y < kArtHexHeight; ++y)
        for (int32_t x = 0; x < kArtHexWidth; ++x)
            if (!artInsideRedrawnHex(x, y))
                c.Plot(x, y, kArtClear);
    return c;
}

// Adds the sheets group by group and returns false at the first one refused; those added before it
// stay in the pack. The number in each name is the one its draw function decodes, except for units
// and flags, so loops and draw functions have to change together.
bool addTileArt(ArtPack& pack, const std::vector<CatalogEntry>& catalog)
{
    for (int32_t ground = 0; ground < kArtGroundStates; ++ground)
        for (int32_t terrain = 0; terrain < kArtTerrainKinds; ++terrain)
            if (!addSheet(pack, 'm', ground * kArtTerrainKinds + terrain, drawTerrainTile(terrain, ground)))
                return false;
    // Units are numbered by the shape in their catalogue record, so two rows with the same shape
    // would ask for the same name.
    for (const CatalogEntry& row : catalog)
        if (!addSheet(pack, 'u', row.record.shape, drawUnitPicture(row)))
            return false;
    // Nations count from 1 but their sheets from 0: nation 1 is "f000" and nation 24 is "f023".
    for (int32_t nation = 1; nation <= 24; ++nation)
        if (!addSheet(pack, 'f', nation - 1, drawNationFlag(nation)))
            return false;
    for (int32_t n = 0; n < kArtBadgeSets * kArtBadgesPerSet; ++n)
        if (!addSheet(pack, 'n', n, drawStrengthBadge(n)))
            return false;
    for (int32_t n = 0; n < kArtMarkerCount; ++n)
        if (!addSheet(pack, 's', n, drawHiddenMarker(n)))
            return false;
    // The marker-size element and the objective flags.
    if (!addStrategicSheets(pack))
        return false;
    // The three variants match the range check in drawExplosionFrame; a fourth needs both changed,
    // as well as its own entry in kArtClipFrames.
    for (int32_t variant = 0; variant < 3; ++variant)
        for (int32_t frame = 0; frame < kArtClipFrames[variant]; ++frame) {
            char name[16];
            // Variant and frame are both named from 1, so the first frame of the first variant is
            // "x101". The fixed 0 keeps the name at four characters as long as a clip has at most
            // 9 frames.
            std::snprintf(name, sizeof name, "x%d0%d", variant + 1, frame + 1);
            if (!pack.Add(name, drawExplosionFrame(variant, frame), true))
                return false;
        }
    return true;
}
