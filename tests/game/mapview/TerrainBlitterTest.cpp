// The terrain blitter on a small hand-made map: the whole view, single hexes and the strategic map, checked pixel
// by pixel against a model that paints each hex's picture where the hex geometry puts it. Canvases carry guard
// bytes around every line, so a write outside the canvas shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/mapview/HexGeometry.h"
#include "game/mapview/MapEncode.h"
#include "game/mapview/MapEncodeFile.h"
#include "game/mapview/MapEncodeWriter.h"
#include "game/mapview/MapViewOptions.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "tests/game/mapview/BlitterCanvas.h"
#include "tests/game/mapview/GroundStateColours.h"

namespace {

constexpr uint16_t kLastColumn = 7;   // an 8 x 6 map
constexpr uint16_t kLastRow = 5;
constexpr int32_t kOutline = 146;
constexpr uint8_t kBackground = 0;

// The tiles of the test art: 0-3 patterns, 4 the ground colours, 5 codes outside the dictionary; 6 and up lie
// outside the image table.
constexpr uint16_t kGroundTile = 4;
constexpr uint16_t kBadCodeTile = 5;

// Colours the ground states replace, by plane (plane 2 shows plane 0's).
const uint8_t kGroundFrom0[] = {90, 93, 76, 92, 195, 75};
const uint8_t kGroundFrom1[] = {202, 205, 186, 203, 98};

// The picture of a tile: pixel x of row r (hex-relative at full scale; the i-th pixel of the row at strategic
// scale). Plane 0 uses 40-69, plane 1 150-179 and plane 2 110-139: no outline, marker or ground colour.
uint8_t pictureColour(uint16_t tile, int plane, int x, int r)
{
    if (tile == kGroundTile)
        return plane == 1 ? kGroundFrom1[(x + r) % 5] : kGroundFrom0[(x + r) % 6];
    static const uint8_t kBase[] = {40, 150, 110};
    return static_cast<uint8_t>(kBase[plane] + (x + 3 * r + 7 * tile) % 30);
}

// Which art a hex word shows, written out as a table rather than computed.
int expectedPlane(uint16_t word, bool shade)
{
    const bool reachable = (word & 0x8000) != 0;
    const bool outOfFuel = (word & 0x1000) != 0;
    if (reachable && outOfFuel)
        return 2;
    if (!shade)
        return 0;
    return reachable ? 0 : 1;
}

// Builds one scale's tables from the test pictures and hands them to the encode.
void adoptTestArt(MapEncode& encode, int scale)
{
    MapEncodeArtBuilder builder(scale);
    const int32_t w = builder.PictureWidth();
    const int32_t h = builder.PictureHeight();
    for (uint16_t tile = 0; tile < kBadCodeTile; ++tile) {
        std::vector<uint8_t> planes[3];
        for (int p = 0; p < 3; ++p) {
            planes[p].assign(static_cast<size_t>(w * h), 0);
            for (int r = 0; r < h; ++r) {
                const int start = scale == kMapEncodeFull ? 0 : (w - kStrategicRowPixels[r]) / 2;
                for (int x = start; x < w; ++x)
                    planes[p][static_cast<size_t>(r * w + x)] = pictureColour(tile, p, x - start, r);
            }
        }
        ASSERT_EQ(builder.AddImage(planes[0].data(), planes[1].data(), planes[2].data()), tile);
    }
    std::vector<uint16_t> codes = builder.Codes();
    // kBadCodeTile: codes of no entry.
    codes.insert(codes.end(), scale == kMapEncodeFull ? kHexImageCodes : kStrategicImageCodes, 0xFFF0);
    const std::vector<uint8_t> bytes = buildMapEncodeFile(scale, codes, builder.Dictionary());
    MapEncodeFileTables tables;
    ASSERT_EQ(parseMapEncodeFile(bytes.data(), bytes.size(), scale, tables), 0);
    encode.AdoptTables(scale, std::move(tables));
}

class TerrainBlitterTest : public ::testing::Test {
protected:
    MapEncode encode;

    void SetUp() override
    {
        resetGameTables();
        resetSpecialHexes();
        MakeMap(kLastColumn, kLastRow);
        adoptTestArt(encode, kMapEncodeFull);
        adoptTestArt(encode, kMapEncodeStrategic);
        ASSERT_TRUE(encode.HasTables());
        shadeOutsideRange = 1;
    }

    void TearDown() override
    {
        shadeOutsideRange = 0;
        resetSpecialHexes();
        resetGameTables();
    }

    // Every tile (including the ones outside the tables) and every art plane somewhere on the map; owner 0.
    static void MakeMap(uint16_t lastColumn, uint16_t lastRow)
    {
        mapWidth = lastColumn;
        mapHeight = lastRow;
        mapLayerCount = 9;
        std::memset(layerIndirect, 0, sizeof layerIndirect);
        for (int layer = 0; layer < 9; ++layer)
            layerKind[layer] = layer == 0 ? kWordLayer : kByteLayer;
        static const uint16_t kMarks[] = {0, 0x8000, 0x1000, 0x9000};
        for (uint32_t c = 0; c <= lastColumn; ++c) {
            for (uint32_t r = 0; r <= lastRow; ++r) {
                setMapData(c, r, OWNER_LAYER, 0);
                setHexFlags(c, r, static_cast<uint16_t>(((c + 2 * r) % 7) | kMarks[(3 * c + r) % 4]));
            }
        }
    }

    // The colour of pixel x of row r of the hex at (column, row), as the test art and the ground state give it
    // (at either scale).
    static uint8_t HexPixel(int32_t column, int32_t row, int x, int r)
    {
        const uint16_t word = getHexFlags(static_cast<uint32_t>(column), static_cast<uint32_t>(row));
        const uint16_t tile = word & kTileMask;
        if (tile >= kBadCodeTile)
            return kBackground;
        const int plane = expectedPlane(word, shadeOutsideRange != 0);
        return groundColour(gMapEncode->GroundState(), plane, pictureColour(tile, plane, x, r));
    }

    // The model of one full-scale hex: row r on line top + r, pixels left + inset .. left + 59 - inset, but for
    // the last pixel of a row that overlaps the next column's when that column's hex there is on the map; with an
    // outline colour the way DrawHex paints it.
    static void ModelHex(Picture& picture, int32_t firstColumn, int32_t firstRow, int32_t column, int32_t row,
                         int32_t outline = -1)
    {
        const int32_t left = (column - firstColumn) * 45 - 30;
        const int32_t top = (row - firstRow) * 50 + (column % 2 == 1 ? 25 : 0) - 24;
        for (int r = 0; r < 50; ++r) {
            const int inset = hexInsetTable[r];
            int end = 60 - inset;
            if (r == 4 || r == 12 || r == 20 || r == 29 || r == 37 || r == 45) {
                // The next column's hex on this line: its top lies within 25 lines above this line.
                const int32_t line = top + r;
                for (int32_t next = 0; next <= mapHeight && column < mapWidth; ++next) {
                    const int32_t nextTop = (next - firstRow) * 50 + ((column + 1) % 2 == 1 ? 25 : 0) - 24;
                    if (line >= nextTop && line < nextTop + 50)
                        end = 59 - inset;
                }
            }
            for (int x = inset; x < end; ++x) {
                const bool edge = outline >= 0 && (r == 0 || r == 49 || x == inset);
                picture.Set(left + x, top + r, edge ? static_cast<uint8_t>(outline) : HexPixel(column, row, x, r));
            }
            if (outline >= 0 && r != 0 && r != 49)
                picture.Set(left + 60 - inset, top + r, static_cast<uint8_t>(outline));
        }
    }

    // The model of the whole view without outline: background, then every hex that reaches the canvas, column by
    // column from the left.
    static Picture ModelView(int32_t width, int32_t height, int32_t firstColumn, int32_t firstRow)
    {
        Picture picture(width, height, kBackground);
        for (int32_t column = firstColumn; column <= mapWidth && (column - firstColumn) * 45 - 30 < width; ++column)
            for (int32_t row = std::max(firstRow - 1, 0); row <= mapHeight; ++row)
                ModelHex(picture, firstColumn, firstRow, column, row);
        return picture;
    }

    // The view's outline on top of its art: every column slot (on the map or not) gives each hex a top row and a
    // left pixel on rows 1-48 in the outline colour; then every no-entry hex its 243 outline.
    static void ModelViewOutline(Picture& picture, int32_t firstColumn, int32_t firstRow, uint8_t outline)
    {
        const int32_t slots = (picture.width + 30 + 44) / 45;
        for (int32_t s = 0; s < slots; ++s) {
            const int32_t column = firstColumn + s;
            for (int32_t row = firstRow - 1; (row - firstRow) * 50 - 24 < picture.height; ++row) {
                const int32_t top = (row - firstRow) * 50 + (column % 2 == 1 ? 25 : 0) - 24;
                const bool offMap = column > mapWidth || row < 0 || row > mapHeight;
                for (int r = 0; r < 49; ++r) {
                    // Background starts after the last pixel of the row to its left, where the two overlap.
                    const bool overlap = r == 4 || r == 12 || r == 20 || r == 29 || r == 37 || r == 45;
                    const int first = hexInsetTable[r] + (offMap && s > 0 && overlap ? 1 : 0);
                    for (int x = first; x < (r == 0 ? 45 : first + 1); ++x)
                        picture.Set(s * 45 - 30 + x, top + r, outline);
                }
            }
        }
        for (int32_t s = 0; s < slots && firstColumn + s <= mapWidth; ++s) {
            const int32_t column = firstColumn + s;
            for (int32_t row = std::max(firstRow - 1, 0); row <= mapHeight; ++row) {
                if (getMapData(static_cast<uint32_t>(column), static_cast<uint32_t>(row), OWNER_LAYER) < 3)
                    continue;
                const int32_t top = (row - firstRow) * 50 + (column % 2 == 1 ? 25 : 0) - 24;
                const int32_t left = s * 45 - 30;
                for (int x = 15; x < 45; ++x) {
                    picture.Set(left + x, top, 243);
                    picture.Set(left + x, top + 50, 243);
                }
                for (int r = 1; r < 49; ++r) {
                    picture.Set(left + hexInsetTable[r], top + r, 243);
                    picture.Set(left + 60 - hexInsetTable[r], top + r, 243);
                }
            }
        }
    }

    static Picture ModelStrategic(int32_t width, int32_t height);

    // Every hex DrawView shows, drawn one by one with DrawHex in column order.
    void DrawEveryVisibleHex(BlitterCanvas& canvas, int32_t firstColumn, int32_t firstRow, int32_t outline)
    {
        for (int32_t column = firstColumn; column <= mapWidth; ++column)
            for (int32_t row = std::max(firstRow - 1, 0); row <= mapHeight; ++row)
                encode.DrawHex(firstColumn, firstRow, column, row, canvas.FirstLine(), canvas.Stride(),
                               canvas.width, canvas.height, outline);
    }
};

struct CanvasCase {
    int32_t width;
    int32_t height;
};
// The smallest canvas drawn, one cutting hexes at odd places, one wider and taller than the map at some scrolls.
const CanvasCase kCanvasCases[] = {{61, 51}, {137, 119}, {420, 340}};

TEST_F(TerrainBlitterTest, ViewMatchesTheHexPicturesAndDrawHexOfEveryVisibleHexAtEveryScroll)
{
    for (const bool bottomUp : {false, true}) {
        for (const CanvasCase& size : kCanvasCases) {
            for (const uint8_t shade : {uint8_t{0}, uint8_t{1}}) {
                shadeOutsideRange = shade;
                for (int32_t firstColumn = 0; firstColumn <= kLastColumn; ++firstColumn) {
                    for (int32_t firstRow = 0; firstRow <= kLastRow; ++firstRow) {
                        SCOPED_TRACE(::testing::Message() << (bottomUp ? "bottom-up " : "top-down ") << size.width
                                                          << "x" << size.height << " shade " << int(shade)
                                                          << " from (" << firstColumn << "," << firstRow << ")");
                        BlitterCanvas view(size.width, size.height, bottomUp);
                        encode.DrawView(firstColumn, firstRow, view.FirstLine(), view.Stride(), size.width,
                                        size.height, -1);
                        ASSERT_TRUE(view.GuardsIntact());
                        ASSERT_TRUE(view.Matches(ModelView(size.width, size.height, firstColumn, firstRow)));

                        BlitterCanvas hexes(size.width, size.height, bottomUp, kBackground);
                        DrawEveryVisibleHex(hexes, firstColumn, firstRow, -1);
                        ASSERT_TRUE(hexes.GuardsIntact());
                        ASSERT_TRUE(hexes.Matches(view.Contents()));

                        // Any single hex redrawn over the view changes nothing.
                        const Picture whole = view.Contents();
                        for (int32_t column = firstColumn; column <= mapWidth; ++column)
                            for (int32_t row = std::max(firstRow - 1, 0); row <= mapHeight; ++row) {
                                encode.DrawHex(firstColumn, firstRow, column, row, view.FirstLine(),
                                               view.Stride(), size.width, size.height, -1);
                                ASSERT_TRUE(view.Matches(whole)) << "hex (" << column << "," << row << ")";
                            }
                    }
                }
            }
        }
    }
}

TEST_F(TerrainBlitterTest, DrawHexIsClippedAtEveryEdgeWithAndWithoutOutline)
{
    for (const bool bottomUp : {false, true}) {
        for (const CanvasCase& size : kCanvasCases) {
            for (const int32_t outline : {-1, kOutline}) {
                for (const auto& [firstColumn, firstRow] : {std::pair{0, 0}, std::pair{3, 2}, std::pair{7, 5}}) {
                    for (int32_t column = firstColumn; column <= kLastColumn; ++column) {
                        for (int32_t row = std::max(firstRow - 1, 0); row <= kLastRow; ++row) {
                            SCOPED_TRACE(::testing::Message()
                                         << (bottomUp ? "bottom-up " : "top-down ") << size.width << "x"
                                         << size.height << " outline " << outline << " hex (" << column << ","
                                         << row << ") from (" << firstColumn << "," << firstRow << ")");
                            BlitterCanvas canvas(size.width, size.height, bottomUp);
                            encode.DrawHex(firstColumn, firstRow, column, row, canvas.FirstLine(), canvas.Stride(),
                                           size.width, size.height, outline);
                            ASSERT_TRUE(canvas.GuardsIntact());
                            Picture expected(size.width, size.height, kUnpainted);
                            ModelHex(expected, firstColumn, firstRow, column, row, outline);
                            ASSERT_TRUE(canvas.Matches(expected));
                        }
                    }
                }
            }
        }
    }
}

TEST_F(TerrainBlitterTest, ArtPlaneFollowsTheHexWordAndTheShadingSwitch)
{
    struct Case {
        uint16_t marks;
        uint8_t shade;
        int plane;
    };
    const Case kCases[] = {
        {0x0000, 0, 0}, {0x8000, 0, 0}, {0x1000, 0, 0}, {0x9000, 0, 2},
        {0x0000, 1, 1}, {0x8000, 1, 0}, {0x1000, 1, 1}, {0x9000, 1, 2},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "marks " << std::hex << c.marks << " shade " << int(c.shade));
        shadeOutsideRange = c.shade;
        setHexFlags(2, 2, static_cast<uint16_t>(1 | c.marks));
        BlitterCanvas canvas(200, 200, false);
        encode.DrawHex(0, 0, 2, 2, canvas.FirstLine(), canvas.Stride(), 200, 200, -1);
        // Row 24 of hex (2, 2) lies on line 100 from x = 60.
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(canvas.At(60 + x, 100), pictureColour(1, c.plane, x, 24)) << "x " << x;

        // The strategic map picks the same plane: row 0 of column 2, row 2 lies on line 16 around x = 15.
        BlitterCanvas small(64, 64, false);
        encode.DrawStrategicMap(small.FirstLine(), small.Stride(), 64, 64);
        for (int i = 0; i < 5; ++i)
            ASSERT_EQ(small.At(13 + i, 16), pictureColour(1, c.plane, i, 0)) << "i " << i;
    }
}

TEST_F(TerrainBlitterTest, DrawHexOutlineColourForObjectiveAndNoEntryHexes)
{
    struct Case {
        bool objective;
        uint8_t owner;
        int32_t outline;
        int expected;   // colour of the top row; -1: the hex shows its art only
    };
    const Case kCases[] = {
        {false, 0, kOutline, kOutline}, {false, 2, kOutline, kOutline}, {false, 3, kOutline, 243},
        {false, 7, kOutline, 243},      {true, 0, kOutline, 14},        {true, 3, kOutline, 14},
        {true, 3, -1, -1},              {false, 3, -1, -1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "objective " << c.objective << " owner " << int(c.owner)
                                          << " outline " << c.outline);
        resetSpecialHexes();
        if (c.objective) {
            specialHexes[0] = SpecialHex{3, 2, 1, 30, 0, 1, 1};
            specialHexCount = 1;
        }
        setMapData(3, 2, OWNER_LAYER, c.owner);
        BlitterCanvas canvas(300, 250, true);
        encode.DrawHex(1, 1, 3, 2, canvas.FirstLine(), canvas.Stride(), 300, 250, c.outline);
        Picture expected(300, 250, kUnpainted);
        ModelHex(expected, 1, 1, 3, 2, c.expected);
        EXPECT_TRUE(canvas.Matches(expected));
    }
}

TEST_F(TerrainBlitterTest, ViewOutlinesEveryHexAndEveryNoEntryHexIn243)
{
    // A wider map, so that the view holds far more than 64 no-entry hexes.
    MakeMap(15, 9);
    for (const bool allNoEntry : {false, true}) {
        for (uint32_t c = 0; c <= 15; ++c)
            for (uint32_t r = 0; r <= 9; ++r)
                setMapData(c, r, OWNER_LAYER, allNoEntry || (c + r) % 5 == 0 ? 3 : (c + r) % 3);
        for (const bool bottomUp : {false, true}) {
            for (const auto& [firstColumn, firstRow] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{4, 3},
                                                        std::pair{15, 9}}) {
                for (const CanvasCase& size : {CanvasCase{61, 51}, CanvasCase{800, 600}}) {
                    SCOPED_TRACE(::testing::Message() << (allNoEntry ? "all no entry " : "some no entry ")
                                                      << (bottomUp ? "bottom-up " : "top-down ") << size.width
                                                      << " from (" << firstColumn << "," << firstRow << ")");
                    BlitterCanvas canvas(size.width, size.height, bottomUp);
                    encode.DrawView(firstColumn, firstRow, canvas.FirstLine(), canvas.Stride(), size.width,
                                    size.height, kOutline);
                    ASSERT_TRUE(canvas.GuardsIntact());
                    Picture expected = ModelView(size.width, size.height, firstColumn, firstRow);
                    ModelViewOutline(expected, firstColumn, firstRow, kOutline);
                    ASSERT_TRUE(canvas.Matches(expected));
                }
            }
        }
    }
}

TEST_F(TerrainBlitterTest, DrawHexWithOutlineOverTheViewChangesOnlyItsLastRowAndRightEdge)
{
    // No no-entry hexes; hex (3, 2) is an objective.
    specialHexes[0] = SpecialHex{3, 2, 0, 30, 0, 1, 1};
    specialHexCount = 1;
    const int32_t width = 420;
    const int32_t height = 340;
    BlitterCanvas view(width, height, false);
    encode.DrawView(1, 1, view.FirstLine(), view.Stride(), width, height, kOutline);
    const Picture before = view.Contents();
    for (int32_t column = 1; column <= kLastColumn; ++column) {
        for (int32_t row = 0; row <= kLastRow; ++row) {
            SCOPED_TRACE(::testing::Message() << "hex (" << column << "," << row << ")");
            BlitterCanvas canvas(width, height, false);
            canvas.CopyFrom(before);
            encode.DrawHex(1, 1, column, row, canvas.FirstLine(), canvas.Stride(), width, height, kOutline);
            const bool objective = column == 3 && row == 2;
            const int32_t left = (column - 1) * 45 - 30;
            const int32_t top = (row - 1) * 50 + (column % 2 == 1 ? 25 : 0) - 24;
            for (int32_t y = 0; y < height; ++y) {
                for (int32_t x = 0; x < width; ++x) {
                    const int r = y - top;
                    const bool lastRow = r == 49 && x >= left + 15 && x < left + 45;
                    const bool rightEdge = r > 0 && r < 49 && x == left + 60 - hexInsetTable[r];
                    const bool inHex = r >= 0 && r < 50 && x >= left + hexInsetTable[r] &&
                                       x < left + 60 - hexInsetTable[r];
                    const bool edge = (inHex && (r == 0 || r == 49 || x == left + hexInsetTable[r])) || rightEdge;
                    if (objective && edge) {
                        ASSERT_EQ(canvas.At(x, y), 14) << x << "," << y;
                    } else if (canvas.At(x, y) != before.At(x, y)) {
                        ASSERT_TRUE(lastRow || rightEdge) << x << "," << y;
                        ASSERT_EQ(canvas.At(x, y), kOutline) << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST_F(TerrainBlitterTest, GroundStatesShowTheirSubstitutedColoursAtBothScales)
{
    // A column of the ground tile in every plane.
    for (uint32_t r = 0; r <= kLastRow; ++r) {
        setHexFlags(2, r, static_cast<uint16_t>(kGroundTile | (r % 2 == 0 ? 0x8000 : 0)));
        setHexFlags(4, r, static_cast<uint16_t>(kGroundTile | 0x9000));
    }
    struct Step {
        int16_t state;
        uint8_t plane0At90, plane0At92, plane1At186;   // what the picture's 90, 92 and plane-1 186 become
    };
    const Step kSteps[] = {{kGroundMud, 190, 92, 208},   {kGroundFrozen, 90, 29, 190}, {kGroundDry, 90, 92, 186},
                           {kGroundFrozen, 90, 29, 190}, {kGroundMud, 190, 92, 208},   {kGroundDry, 90, 92, 186}};
    for (const Step& step : kSteps) {
        SCOPED_TRACE(::testing::Message() << "ground " << step.state);
        encode.SetGroundState(step.state);
        BlitterCanvas view(400, 330, true);
        encode.DrawView(0, 0, view.FirstLine(), view.Stride(), 400, 330, -1);
        EXPECT_TRUE(view.Matches(ModelView(400, 330, 0, 0)));
        // Hex (2, 0), plane 0: row 24 on line 0 from x = 60; its pixels x = 0 and 3 show 90 and 92. Hex (2, 1),
        // plane 1: row 24 on line 50; pixel 3 shows 186. Hex (4, 0), plane 2, keeps 90.
        EXPECT_EQ(view.At(60, 0), step.plane0At90);
        EXPECT_EQ(view.At(63, 0), step.plane0At92);
        EXPECT_EQ(view.At(63, 50), step.plane1At186);
        EXPECT_EQ(view.At(150, 0), 90);

        BlitterCanvas strategic(80, 60, false);
        encode.DrawStrategicMap(strategic.FirstLine(), strategic.Stride(), 80, 60);
        // Column 2, row 0: its first row starts at x = 13 on line 0 with the picture's 90.
        EXPECT_EQ(strategic.At(13, 0), step.plane0At90);
    }
}

// The model of the strategic map: column c centred on x = 8c - 1, even columns on lines 8r + p, odd ones on
// 8r + 4 + p with the lower half of row 0 above; the line below the map repeats the last.
Picture TerrainBlitterTest::ModelStrategic(int32_t width, int32_t height)
{
    Picture picture(width, height, kUnpainted);
    const int32_t mapLines = mapHeight * 8 + 8;
    auto paint = [&](int32_t column, int32_t row, int phase, int32_t y) {
        const int length = kStrategicRowPixels[phase];
        for (int i = 0; i < length; ++i)
            picture.Set(column * 8 - 1 - length / 2 + i, y, HexPixel(column, row, i, phase));
    };
    for (int32_t column = 0; column <= mapWidth; ++column) {
        for (int32_t row = 0; row <= mapHeight; ++row)
            for (int phase = 0; phase < 8; ++phase) {
                const int32_t y = row * 8 + phase + (column % 2 == 1 ? 4 : 0);
                if (y < mapLines)
                    paint(column, row, phase, y);
            }
        if (column % 2 == 1)
            for (int phase = 4; phase < 8; ++phase)
                paint(column, 0, phase, phase - 4);
    }
    if (height > mapLines)
        for (int32_t x = 0; x < width; ++x)
            picture.Set(x, mapLines, picture.At(x, mapLines - 1));
    return picture;
}

TEST_F(TerrainBlitterTest, StrategicMapMatchesTheHexPicturesAtEveryCanvasSize)
{
    // 8 x 6 hexes cover 63 x 48 pixels, plus the repeated line.
    const CanvasCase kCases[] = {{33, 33}, {40, 45}, {63, 48}, {64, 49}, {100, 80}};
    for (const bool bottomUp : {false, true}) {
        for (const CanvasCase& size : kCases) {
            SCOPED_TRACE(::testing::Message() << (bottomUp ? "bottom-up " : "top-down ") << size.width << "x"
                                              << size.height);
            BlitterCanvas canvas(size.width, size.height, bottomUp);
            encode.DrawStrategicMap(canvas.FirstLine(), canvas.Stride(), size.width, size.height);
            ASSERT_TRUE(canvas.GuardsIntact());
            ASSERT_TRUE(canvas.Matches(ModelStrategic(size.width, size.height)));
            // Column 0 is a sliver of 2-5 pixels: on line 3 (its row 0 is 11 pixels wide there) x = 0-4 show the
            // last five of them, and x = 5 the first pixel of column 1 (row 0's last row, 5 pixels).
            for (int32_t x = 0; x < 5; ++x)
                EXPECT_EQ(canvas.At(x, 3), HexPixel(0, 0, x + 6, 3)) << x;
            EXPECT_EQ(canvas.At(5, 3), HexPixel(1, 0, 0, 7));
            // At most mapHeight x 8 + 9 lines are painted.
            for (int32_t y = kLastRow * 8 + 9; y < size.height; ++y)
                for (int32_t x = 0; x < size.width; ++x)
                    ASSERT_EQ(canvas.At(x, y), kUnpainted);
        }
    }
}

TEST_F(TerrainBlitterTest, StrategicObjectiveMarkers)
{
    resetSpecialHexes();
    struct Entry {
        SpecialHex hex;
        int colour;   // marker colour, -1 none
    };
    const Entry kEntries[] = {
        {{3, 2, 0, 30, 0, 1, 1}, 39},   // odd column, side 0
        {{2, 1, 1, 30, 0, 1, 1}, 232},  // even column, side 1
        {{6, 4, 2, 30, 0, 1, 1}, 232},  // neutral
        {{0, 2, 0, 30, 0, 1, 1}, -1},   // column 0 never marked
        {{5, 1, 0, 5, 0, 0, 1}, -1},    // not an objective
        {{5, 3, 0, 30, 0, 1, 0}, -1},   // not a valid entry
        {{7, 0, 0, 30, 0, 1, 1}, -1},   // too close to the right edge of a 66-pixel canvas
        {{4, 5, 0, 30, 0, 1, 1}, -1},   // too close to the bottom of a 46-line canvas
    };
    for (const Entry& e : kEntries)
        specialHexes[specialHexCount++] = e.hex;
    for (const bool bottomUp : {false, true}) {
        SCOPED_TRACE(bottomUp ? "bottom-up" : "top-down");
        const int32_t width = 66;
        const int32_t height = 46;
        BlitterCanvas canvas(width, height, bottomUp);
        encode.DrawStrategicMap(canvas.FirstLine(), canvas.Stride(), width, height);
        ASSERT_TRUE(canvas.GuardsIntact());
        Picture expected = ModelStrategic(width, height);
        static const int kSpans[8][2] = {{1, 5}, {0, 6}, {-1, 7}, {-2, 8}, {-2, 8}, {-1, 7}, {0, 6}, {1, 5}};
        for (const Entry& e : kEntries) {
            if (e.colour < 0)
                continue;
            const int32_t x0 = e.hex.column * 8 - 2;
            const int32_t y0 = e.hex.row * 8 + (e.hex.column % 2 == 1 ? 4 : 0);
            for (int r = 0; r < 8; ++r)
                for (int x = kSpans[r][0]; x <= kSpans[r][1]; ++x)
                    expected.Set(x0 + x, y0 + r, static_cast<uint8_t>(e.colour));
        }
        EXPECT_TRUE(canvas.Matches(expected));
    }
}

TEST_F(TerrainBlitterTest, CallsOutsideTheirLimitsPaintNothing)
{
    struct Case {
        const char* what;
        int32_t width, height, firstColumn, firstRow, column, row;
    };
    const Case kCases[] = {
        {"canvas 60 wide", 60, 200, 0, 0, 1, 1},
        {"canvas 50 high", 200, 50, 0, 0, 1, 1},
        {"first column past the map", 200, 200, kLastColumn + 1, 0, kLastColumn + 1, 1},
        {"first row past the map", 200, 200, 0, kLastRow + 1, 1, kLastRow + 1},
        {"negative first column", 200, 200, -1, 0, 0, 0},
        {"hex left of the first column", 200, 200, 2, 0, 1, 1},
        {"hex two rows above the first row", 200, 200, 0, 3, 1, 1},
        {"hex past the last column", 200, 200, 0, 0, kLastColumn + 1, 1},
        {"hex past the last row", 200, 200, 0, 0, 1, kLastRow + 1},
        {"hex right of the canvas", 200, 200, 0, 0, 6, 1},
        {"hex below the canvas", 200, 200, 0, 0, 1, 5},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        BlitterCanvas canvas(std::max(c.width, 1), std::max(c.height, 1), false);
        const Picture untouched = canvas.Contents();
        encode.DrawHex(c.firstColumn, c.firstRow, c.column, c.row, canvas.FirstLine(), canvas.Stride(), c.width,
                       c.height, kOutline);
        EXPECT_TRUE(canvas.Matches(untouched));
        if (c.column == 1 || c.firstColumn != 0 || c.firstRow != 0) {
            const bool viewDraws = c.width > 60 && c.height > 50 && c.firstColumn >= 0 &&
                                   c.firstColumn <= kLastColumn && c.firstRow <= kLastRow;
            if (!viewDraws) {
                encode.DrawView(c.firstColumn, c.firstRow, canvas.FirstLine(), canvas.Stride(), c.width, c.height,
                                kOutline);
                EXPECT_TRUE(canvas.Matches(untouched));
            }
        }
    }
    for (const CanvasCase& size : {CanvasCase{32, 100}, CanvasCase{100, 32}, CanvasCase{32, 32}}) {
        BlitterCanvas canvas(size.width, size.height, true);
        const Picture untouched = canvas.Contents();
        encode.DrawStrategicMap(canvas.FirstLine(), canvas.Stride(), size.width, size.height);
        EXPECT_TRUE(canvas.Matches(untouched)) << size.width << "x" << size.height;
    }
}

}  // namespace
