/*
 * Draws the tile pictures of the demo maps at two scales and packs them, with two recoloured
 * copies of each, into the two map encode files. writeDemoMapEncode takes the tile keys in order,
 * has each drawn by drawFullTile and drawStrategicTile, and derives the other planes pixel by
 * pixel through shadedIndex and outOfFuelIndex. Those two read one shared table, built on first
 * use. Both drawing functions work in layers, ground first and rivers or roads later, and clear
 * what lies outside the hex as their last step, so the helpers may draw past its edge.
 */
#include "tools/demo/MapEncodeArt.h"

#include "game/mapview/MapEncode.h"
#include "game/mapview/MapEncodeWriter.h"
#include "tools/demo/ArtMap.h"
#include "tools/demo/ArtPalette.h"
#include "tools/demo/MapTerrain.h"

#include <array>
#include <exception>

namespace {

// ---- colours of the planes ----

struct PlaneMaps {
    // Both are indexed by a plane-0 palette index and hold the index that replaces it in that
    // plane.
    std::array<uint8_t, 256> shaded{}, tinted{};
    PlaneMaps()
    {
        const zColor* colours = artPaletteColors();
        for (int i = 0; i < 256; ++i) {
            const zColor& c = colours[i];
            const int r = c.GetRed(), g = c.GetGreen(), b = c.GetBlue();
            // Red and green keep 55 percent and blue 60, so shaded art leans slightly to blue:
            // (200, 180, 100) becomes (110, 99, 60) before artColor turns it into a palette index.
            // The tint below mixes five parts colour with three parts yellow, giving (220, 204,
            // 118); its largest sum, 255 * 8 / 8, still fits a byte.
            shaded[size_t(i)] = artColor(uint8_t(r * 11 / 20), uint8_t(g * 11 / 20), uint8_t(b * 12 / 20));
                  // Out of fuel range: the colour washed with a pale yellow, lighter than the normal art where the
            // shaded art is darker, and far from the browns of mud.
            tinted[size_t(i)] = artColor(uint8_t((r * 5 + 255 * 3) / 8), uint8_t((g * 5 + 244 * 3) / 8),
                                         uint8_t((b * 5 + 150 * 3) / 8));
        }
        // Index 0 marks the pixels outside the hex and must stay 0 in each plane, or the tile's
        // corners would be painted. This and the entries below overwrite what the loop stored, so
        // they have to come after it.
        shaded[0] = tinted[0] = 0;
        // The ground families keep to the entries the ground state recolours in the shaded art.
        shaded[artIndex::kGrass] = artIndex::kShadeGrass;
        shaded[artIndex::kGrassDark] = artIndex::kShadeGrassDark;
        shaded[artIndex::kField] = artIndex::kShadeField;
        shaded[artIndex::kMeadow] = artIndex::kShadeMeadow;
        shaded[artIndex::kMeadowDark] = artIndex::kShadeMeadowDark;
        shaded[artIndex::kMeadowLight] = artIndex::kShadeMeadow;
    }
};

const PlaneMaps& planeMaps()
{
    // Built once, on the first call, because the lookups run for each pixel of each tile while the
    // table needs 512 colour matches.
    static const PlaneMaps maps;
    return maps;
}

// ---- full scale ----

constexpr ArtPoint kHexCentre = {30, 25};
// Where the line from the centre to each neighbour's centre leaves the hex
// (a little beyond the edge's middle; the hex clips it).
constexpr ArtPoint kEdge[kHexSides] = {{30, -2}, {56, 11}, {56, 39}, {30, 52}, {4, 39}, {4, 11}};

void drawHouse(ArtCanvas& c, int32_t x, int32_t y, int32_t w, int32_t h)
{
    // The colours are static so that artColor runs once and not for each house. The frame is drawn
    // last, over the edges of wall and roof.
    static const uint8_t wall = artColor(206, 196, 172), roof = artColor(168, 62, 42), dark = artColor(70, 60, 50);
    c.FillRect(x, y, x + w, y + h, wall);
    c.FillRect(x, y, x + w, y + 2, roof);
    c.FrameRect(x, y, x + w, y + h, dark);
}

void drawTown(ArtCanvas& c)
{
    // Top-left corners of the houses. Nothing is cleared here: the caller has to paste the ground
    // first.
    const ArtPoint houses[] = {{14, 12}, {36, 13}, {12, 30}, {38, 30}, {24, 36}};
    for (const ArtPoint& h : houses)
        drawHouse(c, h.x, h.y, 7, 6);
    // A church with a spire.
    static const uint8_t stone = artColor(170, 166, 156), dark = artColor(70, 60, 50);
    c.FillRect(24, 9, 30, 19, stone);
    c.FillPolygon({{23, 9}, {27, 2}, {31, 9}}, dark);
    c.FrameRect(24, 9, 30, 19, dark);
}

void drawAirfield(ArtCanvas& c)
{
    static const uint8_t tarmac = artColor(120, 120, 116), mark = artColor(240, 240, 236),
                         hangar = artColor(150, 150, 140), dark = artColor(70, 60, 50);
    // The runway climbs 22 pixels over 44. The centre marks below use the same slope, 4 up for
    // each 8 across, so they stay on it: the first starts at (13, 33), the last at (45, 17).
    c.ThickLine(8, 36, 52, 14, 6, tarmac);
    for (int32_t i = 0; i < 5; ++i)
        c.Line(13 + i * 8, 33 - i * 4, 16 + i * 8, 32 - i * 4, mark);
    c.FillRect(14, 8, 26, 16, hangar);
    c.FrameRect(14, 8, 26, 16, dark);
    c.FillRect(36, 34, 46, 41, hangar);
    c.FrameRect(36, 34, 46, 41, dark);
}

void drawHarbourCity(ArtCanvas& c)
{
    // Unlike drawTown and drawAirfield, this pastes its own ground, so it has to be the first
    // thing drawn on the canvas.
    c.Paste(drawTerrainTile(T_HARBOUR, 0), 0, 0);
    static const uint8_t street = artColor(150, 150, 140);
    c.FillRect(8, 0, 52, 18, street);
    drawHouse(c, 12, 2, 8, 6);
    drawHouse(c, 24, 4, 7, 6);
    drawHouse(c, 36, 2, 9, 7);
    drawHouse(c, 18, 10, 7, 6);
    drawHouse(c, 33, 10, 8, 6);
    // A ship at the quay.
    static const uint8_t hull = artColor(60, 60, 66), deck = artColor(200, 196, 184);
    c.FillPolygon({{36, 26}, {52, 26}, {50, 32}, {38, 32}}, hull);
    c.FillRect(41, 23, 47, 26, deck);
}

void drawRivers(ArtCanvas& c, uint8_t mask)
{
    // Bit i of the mask stands for hex side i, the same order as kEdge.
    static const uint8_t water = artColor(48, 100, 186), bank = artColor(96, 84, 52);
    if (mask == 0) {   // a pond fed from below ground
        c.FillEllipse(kHexCentre.x, kHexCentre.y, 10, 6, bank);
        c.FillEllipse(kHexCentre.x, kHexCentre.y, 9, 5, water);
        return;
    }
    // Two full passes, the banks of all arms and then the water of all arms. Drawing bank and
    // water arm by arm would lay a later arm's bank across the water of an earlier one at the
    // centre. Widths 8 and 6 leave a pixel of bank on either side.
    for (int i = 0; i < kHexSides; ++i)
        if (mask & (1u << i))
            c.ThickLine(kHexCentre.x, kHexCentre.y, kEdge[i].x, kEdge[i].y, 8, bank);
    // The discs round off the middle, where a single arm would otherwise end bluntly and two arms
    // at an angle could leave a notch.
    c.FillDisc(kHexCentre.x, kHexCentre.y, 4, bank);
    for (int i = 0; i < kHexSides; ++i)
        if (mask & (1u << i))
            c.ThickLine(kHexCentre.x, kHexCentre.y, kEdge[i].x, kEdge[i].y, 6, water);
    c.FillDisc(kHexCentre.x, kHexCentre.y, 3, water);
}

void drawRoads(ArtCanvas& c, uint8_t mask)
{
    // Same two passes as in drawRivers, so that crossing roads join without a verge between them.
    // An empty mask would still leave the centre discs, which is why drawFullTile calls this only
    // when the tile has roads.
    static const uint8_t verge = artColor(104, 84, 54), surface = artColor(206, 180, 126);
    for (int i = 0; i < kHexSides; ++i)
        if (mask & (1u << i))
            c.ThickLine(kHexCentre.x, kHexCentre.y, kEdge[i].x, kEdge[i].y, 5, verge);
    c.FillDisc(kHexCentre.x, kHexCentre.y, 2, verge);
    for (int i = 0; i < kHexSides; ++i)
        if (mask & (1u << i))
            c.ThickLine(kHexCentre.x, kHexCentre.y, kEdge[i].x, kEdge[i].y, 3, surface);
    c.FillDisc(kHexCentre.x, kHexCentre.y, 1, surface);
}

// ---- strategic scale ----

constexpr int32_t kSmallWidth = 11, kSmallHeight = 8;
// Pixels in each row of the hex. The widths are odd, so each row can be centred on x = 5.
constexpr int32_t kSmallRow[kSmallHeight] = {5, 7, 9, 11, 11, 9, 7, 5};
// Where a river leaves the small hex on each side. The four slanting sides end a pixel outside it:
// row 1 covers x 2 to 8 and the point is at 9. The last loop of drawStrategicTile removes that
// pixel.
constexpr ArtPoint kSmallEdge[kHexSides] = {{5, 0}, {9, 1}, {9, 6}, {5, 7}, {1, 6}, {1, 1}};

bool insideSmall(int32_t x, int32_t y)
{
    // The row has to be checked before it indexes the table. The column needs no check of its own,
    // since half is at most 5.
    if (y < 0 || y >= kSmallHeight)
        return false;
    // Row 1 is 7 wide, so half is 3 and x runs from 2 to 8.
    const int32_t half = (kSmallRow[y] - 1) / 2;
    return x >= 5 - half && x <= 5 + half;
}

// Fills the small hex by a pattern: `pick(x, y)` gives each pixel's colour.
template <typename Pick>
void fillSmall(ArtCanvas& c, Pick pick)
{
    // Each pixel is picked just before it is plotted, so a pattern may return c.At(x, y) to keep
    // what is already there.
    for (int32_t y = 0; y < kSmallHeight; ++y)
        for (int32_t x = 0; x < kSmallWidth; ++x)
            if (insideSmall(x, y))
                c.Plot(x, y, pick(x, y));
}

void smallGround(ArtCanvas& c, bool pale)
{
    fillSmall(c, [pale](int32_t x, int32_t y) {
        // Modulo 6, 7 counts as 1 and 5 as -1, so n depends on x - y alone and the ground falls
        // into diagonal stripes. At (5, 3) the sum is 50 and n is 2, plain grass.
        const int32_t n = (x * 7 + y * 5) % 6;
        if (pale)
            return n < 3 ? artIndex::kField : artIndex::kMeadowLight;
        return n == 0   ? artIndex::kGrassDark
               : n < 3  ? artIndex::kGrass
               : n == 5 ? artIndex::kMeadowDark
                        : artIndex::kMeadow;
    });
}

void smallSpots(ArtCanvas& c, const std::initializer_list<ArtPoint>& spots, uint8_t colour)
{
    // The points are not tested against the hex.
    for (const ArtPoint& p : spots)
        c.Plot(p.x, p.y, colour);
}

} // namespace

uint8_t shadedIndex(uint8_t index)
{
    return planeMaps().shaded[index];
}

uint8_t outOfFuelIndex(uint8_t index)
{
    return planeMaps().tinted[index];
}

ArtCanvas drawFullTile(const TileKey& key)
{
    // Only a river tile reads key.rivers; in other groups the value has no effect. A group without
    // a case of its own gets clear ground.
    ArtCanvas c(kArtHexWidth, kArtHexHeight);
    switch (key.group) {
    case TG_CLEAR: c.Paste(drawTerrainTile(T_CLEAR, 0), 0, 0); break;
    case TG_STEPPE: c.Paste(drawTerrainTile(T_STEPPE, 0), 0, 0); break;
    case TG_FOREST: c.Paste(drawTerrainTile(T_FOREST, 0), 0, 0); break;
    case TG_HILLS: c.Paste(drawTerrainTile(T_HILLS, 0), 0, 0); break;
    case TG_BOCAGE: c.Paste(drawTerrainTile(T_BOCAGE, 0), 0, 0); break;
    case TG_MOUNTAIN: c.Paste(drawTerrainTile(T_MOUNTAIN, 0), 0, 0); break;
    case TG_DESERT: c.Paste(drawTerrainTile(T_DESERT, 0), 0, 0); break;
    case TG_SWAMP: c.Paste(drawTerrainTile(T_SWAMP, 0), 0, 0); break;
    case TG_SEA: c.Paste(drawTerrainTile(T_WATER, 0), 0, 0); break;
    case TG_RIVER: c.Paste(drawTerrainTile(T_CLEAR, 0), 0, 0); break;
    case TG_TOWN:
        c.Paste(drawTerrainTile(T_CLEAR, 0), 0, 0);
        drawTown(c);
        break;
    case TG_CITY: c.Paste(drawTerrainTile(T_CITY, 0), 0, 0); break;
    case TG_AIRFIELD:
        c.Paste(drawTerrainTile(T_CLEAR, 0), 0, 0);
        drawAirfield(c);
        break;
    case TG_PORT: c.Paste(drawTerrainTile(T_HARBOUR, 0), 0, 0); break;
    case TG_HARBOUR_CITY: drawHarbourCity(c); break;
    default: c.Paste(drawTerrainTile(T_CLEAR, 0), 0, 0); break;
    }
    if (key.group == TG_RIVER)
        drawRivers(c, key.rivers);
    // Roads come after rivers, so a road crosses over the water.
    if (key.roads != 0)
        drawRoads(c, key.roads);
    // Has to be last: the arms of rivers and roads end beyond the hex.
    artClipToHex(c);
    return c;
}

ArtCanvas drawStrategicTile(const TileKey& key)
{
    // key.roads is not read at this scale, so tiles that differ in roads alone get the same
    // picture, though each still has its own image.
    ArtCanvas c(kSmallWidth, kSmallHeight);
    const uint8_t tree = artColor(30, 84, 30), rock = artColor(128, 118, 108), snow = artColor(240, 240, 240),
                  brown = artColor(150, 120, 70), sea = artColor(40, 88, 168), wave = artColor(80, 124, 200),
                  sand = artColor(222, 200, 140), dune = artColor(190, 160, 100), pool = artColor(60, 110, 140),
                  grey = artColor(150, 150, 140), roof = artColor(168, 62, 42), wall = artColor(206, 196, 172),
                  river = artColor(48, 100, 186), hedge = artColor(36, 80, 30), tarmac = artColor(110, 110, 106);
    switch (key.group) {
    case TG_STEPPE: smallGround(c, true); break;
    case TG_FOREST:
        smallGround(c, false);
        // Trees on every second pixel, like a chessboard, with the ground showing between them.
        fillSmall(c, [&](int32_t x, int32_t y) { return (x + y) % 2 == 0 ? tree : c.At(x, y); });
        break;
    case TG_HILLS:
        smallGround(c, false);
        smallSpots(c, {{3, 3}, {4, 3}, {5, 2}, {6, 2}, {7, 4}, {8, 4}, {4, 5}, {5, 5}}, brown);
        break;
    case TG_BOCAGE:
        smallGround(c, false);
        smallSpots(c, {{2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}},
                   hedge);
        break;
    case TG_MOUNTAIN:
        smallGround(c, false);
        // The block is a plain rectangle; fillSmall cuts its corners to the hex. The snow goes on
        // afterwards, over the rock.
        fillSmall(c, [&](int32_t x, int32_t y) { return y >= 1 && y <= 6 && x >= 1 && x <= 9 ? rock : c.At(x, y); });
        smallSpots(c, {{5, 1}, {4, 2}, {5, 2}, {6, 2}}, snow);
        break;
    case TG_DESERT:
        // Gives one dune pixel in each run of seven along a row, shifted from row to row so that
        // they do not line up in columns. The sea below places its waves the same way.
        fillSmall(c, [&](int32_t x, int32_t y) { return (x * 3 + y * 5) % 7 == 0 ? dune : sand; });
        break;
    case TG_SWAMP:
        smallGround(c, false);
        smallSpots(c, {{3, 2}, {4, 2}, {6, 4}, {7, 4}, {3, 5}, {4, 5}}, pool);
        break;
    case TG_SEA:
        fillSmall(c, [&](int32_t x, int32_t y) { return (x + y * 3) % 7 == 0 ? wave : sea; });
        break;
    case TG_TOWN:
        smallGround(c, false);
        smallSpots(c, {{4, 3}, {5, 3}, {6, 3}}, roof);
        smallSpots(c, {{4, 4}, {5, 4}, {6, 4}}, wall);
        break;
    case TG_CITY:
        smallGround(c, false);
        fillSmall(c, [&](int32_t x, int32_t y) {
            // Every third diagonal is a grey street; between them odd rows are roofs and even rows
            // walls. At (5, 3) the sum 8 leaves 2 and y is odd, so a roof; at (5, 4) the sum 9
            // gives a street.
            return x >= 2 && x <= 8 && y >= 1 && y <= 6 ? ((x + y) % 3 == 0 ? grey : (y % 2 ? roof : wall)) : c.At(x, y);
        });
        break;
    case TG_AIRFIELD:
        smallGround(c, false);
        smallSpots(c, {{2, 5}, {3, 5}, {4, 4}, {5, 4}, {6, 3}, {7, 3}, {8, 2}}, tarmac);
        break;
    case TG_PORT:
    case TG_HARBOUR_CITY:
        fillSmall(c, [&](int32_t x, int32_t y) { return y <= 2 ? grey : sea; });
        // Two pixels carry the quay from the land rows out into the water.
        smallSpots(c, {{5, 3}, {5, 4}}, grey);
        if (key.group == TG_HARBOUR_CITY)
            smallSpots(c, {{3, 1}, {4, 1}, {6, 1}, {7, 1}, {4, 2}, {6, 2}}, roof);
        break;
    default: smallGround(c, false); break;
    }
    // The switch has no river case, so these tiles are finished here.
    if (key.group == TG_RIVER) {
        smallGround(c, false);
        if (key.rivers == 0)
            smallSpots(c, {{4, 3}, {5, 3}, {6, 3}, {5, 4}}, river);
        for (int i = 0; i < kHexSides; ++i)
            if (key.rivers & (1u << i)) {
                // Eight rows have no middle one, so each arm is drawn from both rows 3 and 4. The
                // two lines meet at the side, making the river broader at the centre.
                c.Line(5, 3, kSmallEdge[i].x, kSmallEdge[i].y, river);
                c.Line(5, 4, kSmallEdge[i].x, kSmallEdge[i].y, river);
            }
    }
    for (int32_t y = 0; y < kSmallHeight; ++y)
        for (int32_t x = 0; x < kSmallWidth; ++x)
            if (!insideSmall(x, y))
                c.Plot(x, y, kArtClear);
    return c;
}

bool writeDemoMapEncode(const std::string& dataFolder, const DemoTileSet& tiles, std::string& error)
{
    try {
        // One builder for each file, both fed in the same key order, so image n is the same tile
        // in both files.
        MapEncodeArtBuilder full(kMapEncodeFull), strategic(kMapEncodeStrategic);
        for (const TileKey& key : tiles.Keys()) {
            for (int scale = 0; scale < 2; ++scale) {
                const ArtCanvas p0 = scale == 0 ? drawFullTile(key) : drawStrategicTile(key);
                const size_t n = size_t(p0.Width()) * size_t(p0.Height());
                std::vector<uint8_t> p1(n), p2(n);
                for (size_t i = 0; i < n; ++i) {
                    // Both derived planes start from plane 0, so a pixel's tint is not affected by
                    // its shading.
                    p1[i] = shadedIndex(p0.Pixels()[i]);
                    p2[i] = outOfFuelIndex(p0.Pixels()[i]);
                }
                MapEncodeArtBuilder& builder = scale == 0 ? full : strategic;
                // AddImage gets bare pointers without a size, so the picture must be checked
                // against the builder's dimensions first.
                if (p0.Width() != builder.PictureWidth() || p0.Height() != builder.PictureHeight()) {
                    error = "a tile picture of the wrong size";
                    return false;
                }
                builder.AddImage(p0.Pixels(), p1.data(), p2.data());
            }
        }
        for (const auto& [name, builder] :
             {std::pair{kMapEncodeFullFileName, &full}, std::pair{kMapEncodeStrategicFileName, &strategic}}) {
            // 65535 entries still pass; 65536 are refused. The check runs just before each file is
            // written, so the full-scale file may already be on disk when the strategic one fails.
            if (builder->EntryCount() > 0xFFFF) {
                error = std::string(name) + ": more dictionary entries than a code can name";
                return false;
            }
            const int32_t rc = writeMapEncodeFileAt(dataFolder + "/" + name, builder->FileBytes());
            if (rc != 0) {
                error = "cannot write " + std::string(name) + " (error " + std::to_string(rc) + ")";
                return false;
            }
        }
    } catch (const std::exception& e) {
        // An exception from drawing, packing or writing ends as false with a reason, like the
        // other failures.
        error = std::string("map encode files: ") + e.what();
        return false;
    }
    return true;
}
