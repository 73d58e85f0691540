/*
 * Draws pictures in memory as one byte per pixel, stored row after row from the top. Lines, filled
 * shapes and lettering all end in Plot or FillRect, which clip to the canvas, so callers may draw
 * partly outside it. The value kArtClear marks a transparent pixel: pasting skips it and Outline
 * looks for it. Order matters, since later drawing covers earlier drawing, and Replace, Outline
 * and Mirror change whatever is there when they run. The free functions add the hex shape and a
 * noise that repeats for the same inputs.
 */
#include "tools/demo/ArtCanvas.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>

namespace {

// Block font, 5 x 7: seven rows of five cells per glyph ('#' set).
struct Glyph {
    char c;
    // The small font shares this struct with 15 cells, three to a row, so the reader of a glyph
    // must know which font it came from.
    const char* rows;   // 35 cells, row after row
};

// Cell i is column i % 5 of row i / 5. A space has no entry: Text draws nothing for it and still
// moves on.
const Glyph kFont[] = {
    {'A', " ### #   ##   #######   ##   ##   #"}, {'B', "#### #   ##   ##### #   ##   ##### "},
    {'C', " ### #   ##    #    #    #   # ### "}, {'D', "#### #   ##   ##   ##   ##   ##### "},
    {'E', "######    #    #### #    #    #####"}, {'F', "######    #    #### #    #    #    "},
    {'G', " ### #   ##    # ####   ##   # ####"}, {'H', "#   ##   ##   #######   ##   ##   #"},
    {'I', " ###   #    #    #    #    #   ### "}, {'J', "  ###   #    #    #    ##   # ###  "},
    {'K', "#   ##  # # #  ##   # #  #  # #   #"}, {'L', "#    #    #    #    #    #    #####"},
    {'M', "#   ### ### # ##   ##   ##   ##   #"}, {'N', "#   ###  ## # ##  ###   ##   ##   #"},
    {'O', " ### #   ##   ##   ##   ##   # ### "}, {'P', "#### #   ##   ##### #    #    #    "},
    {'Q', " ### #   ##   ##   ## # ##  #  ## #"}, {'R', "#### #   ##   ##### # #  #  # #   #"},
    {'S', " #####    #     ###     #    ##### "}, {'T', "#####  #    #    #    #    #    #  "},
    {'U', "#   ##   ##   ##   ##   ##   # ### "}, {'V', "#   ##   ##   ##   ##   # # #   #  "},
    {'W', "#   ##   ##   ## # ## # ## # # # # "}, {'X', "#   ##   # # #   #   # # #   ##   #"},
    {'Y', "#   ##   # # #   #    #    #    #  "}, {'Z', "#####    #   #   #   #   #    #####"},
    {'0', " ### #   ##  ### # ###  ##   # ### "}, {'1', "  #   ##    #    #    #    #   ### "},
    {'2', " ### #   #    #  ##  #   #    #####"}, {'3', " ### #   #    #  ##     ##   # ### "},
    {'4', "   #   ##  # # #  ######   #    #  "}, {'5', "######    ####     #    ##   # ### "},
    {'6', "  ##  #   #    #### #   ##   # ### "}, {'7', "#####    #   #   #    #    #    #  "},
    {'8', " ### #   ##   # ### #   ##   # ### "}, {'9', " ### #   ##   # ####    #   #  ##  "},
    {'.', "                          ##   ##  "}, {',', "                     ##   ##    #  "},
    {'-', "                ###                "}, {'!', "  #    #    #    #    #         #  "},
    {'\'', "  #    #   #                       "}, {':', "      ##   ##         ##   ##      "},
    {'(', "   #   #   #    #    #     #     # "}, {')', " #     #     #    #    #   #   #   "},
    {'/', "    #    #   #   #   #   #    #    "}, {'?', " ### #   #    #   #   #         #  "},
    {'&', " ##  #  # # #   #   # # ##  #  ## #"},
};

// Small font, 3 x 5. The 7 bends to the middle column, so that on a strength badge it is not read as a 1.
const Glyph kSmallFont[] = {
    {'0', "#### ## ## ####"}, {'1', " # ##  #  # ###"}, {'2', "###  #####  ###"}, {'3', "###  # ##  ####"},
    {'4', "# ## ####  #  #"}, {'5', "####  ###  ####"}, {'6', "####  #### ####"}, {'7', "###  # #  #  # "},
    {'8', "#### ##### ####"}, {'9', "#### ####  ####"}, {'A', " # # ##### ## #"}, {'B', "## # ### # ### "},
    {'C', " ###  #  #   ##"}, {'D', "## # ## ## ### "}, {'E', "####  ## #  ###"}, {'F', "####  ## #  #  "},
    {'G', " ###  # ## # ##"}, {'H', "# ## ##### ## #"}, {'I', "### #  #  # ###"}, {'K', "# ### ## # ## #"},
    {'L', "#  #  #  #  ###"}, {'M', "# ####### ## ##"}, {'N', "## # ## ## ## #"}, {'O', " # # ## ## # # "},
    {'P', "## # ### #  #  "}, {'R', "## # ### # ## #"}, {'S', " ###   #   ### "}, {'T', "### #  #  #  # "},
    {'U', "# ## ## ## ####"}, {'V', "# ## ## ## # # "}, {'W', "# ## ## #######"}, {'Y', "# ## # #  #  # "},
    {'-', "      ###      "}, {' ', "               "},
};

// Folds lower case to capitals first, as the fonts hold no small letters. Returns nullptr for a
// character the font lacks, which callers must test before reading cells.
const char* glyphOf(const Glyph* font, size_t count, char c)
{
    if (c >= 'a' && c <= 'z')
        c = char(c - 'a' + 'A');
    for (size_t i = 0; i < count; ++i)
        if (font[i].c == c)
            return font[i].rows;
    return nullptr;
}

} // namespace

// Pixels cut from each side of a row, top to bottom. Row y mirrors row 49 - y: rows 0 and 49 lose
// 15 on either side, rows 24 and 25 lose none.
const int16_t kArtHexInset[50] = {15, 14, 14, 13, 12, 12, 11, 11, 10, 9,  9,  8,  7,  7,  6,  6,  5,
                                  4,  4,  3,  2,  2,  1,  1,  0,  0,  1,  1,  2,  2,  3,  4,  4,  5,
                                  6,  6,  7,  7,  8,  9,  9,  10, 11, 11, 12, 12, 13, 14, 14, 15};

bool artInsideHex(int32_t x, int32_t y)
{
    // The row must be checked before it indexes the inset table.
    if (y < 0 || y >= kArtHexHeight)
        return false;
    const int32_t inset = kArtHexInset[y];
    return x >= inset && x < kArtHexWidth - inset;
}

// Clears only the corners of the hex's own box at the canvas origin. On a larger canvas the pixels
// beyond that box keep their colour.
void artClipToHex(ArtCanvas& c)
{
    for (int32_t y = 0; y < kArtHexHeight; ++y)
        for (int32_t x = 0; x < kArtHexWidth; ++x)
            if (!artInsideHex(x, y))
                c.Plot(x, y, kArtClear);
}

// Leaves out the top row and the first and last pixel of each other row, because both horizontal
// neighbours must lie in the hex. Row 24, with inset 0, therefore starts at x = 1.
bool artInsideRedrawnHex(int32_t x, int32_t y)
{
    return y >= 1 && artInsideHex(x - 1, y) && artInsideHex(x + 1, y);
}

// A hash of position and seed with no stored state, so a pixel gets the same value whatever the
// drawing order. Unsigned arithmetic makes the overflow wrap and lets negative coordinates
// through.
uint8_t artNoise(int32_t x, int32_t y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 0x27d4eb2dU ^ uint32_t(y) * 0x165667b1U ^ seed * 0x9e3779b9U;
    h ^= h >> 15;
    h *= 0x85ebca6bU;
    h ^= h >> 13;
    h *= 0xc2b2ae35U;
    h ^= h >> 16;
    return uint8_t(h);
}

int32_t artNoiseBelow(int32_t x, int32_t y, uint32_t seed, int32_t n)
{
    // Two bytes are joined into a number from 0 to 65535, so that n may exceed 256 and the
    // remainder favours low values less. n must be positive, as zero would divide by zero.
    const uint32_t wide = uint32_t(artNoise(x, y, seed)) << 8 | artNoise(x, y, seed ^ 0x5bd1e995U);
    return int32_t(wide % uint32_t(n));
}

// Takes noise at the corners of squares of side cell and blends between them by distance. cell
// must be positive and small enough for 255 * cell * cell to fit in 32 bits.
uint8_t artSmoothNoise(int32_t x, int32_t y, int32_t cell, uint32_t seed)
{
    // Rounds down for negative positions too, where plain division would round towards zero. With
    // cell 8, x = -1 gives cx = -1 and fx = 7, keeping fx within 0 to 7.
    const int32_t cx = x >= 0 ? x / cell : (x - cell + 1) / cell;
    const int32_t cy = y >= 0 ? y / cell : (y - cell + 1) / cell;
    const int32_t fx = x - cx * cell;
    const int32_t fy = y - cy * cell;
    const int32_t a = artNoise(cx, cy, seed), b = artNoise(cx + 1, cy, seed);
    const int32_t c = artNoise(cx, cy + 1, seed), d = artNoise(cx + 1, cy + 1, seed);
    const int32_t top = a * (cell - fx) + b * fx;
    const int32_t bottom = c * (cell - fx) + d * fx;
    // The four weights add up to cell * cell, so the result stays within 0 to 255. With cell 4, fx
    // = fy = 2 and corners 100, 200, 0, 100, top is 600, bottom 200 and the result 1600 / 16 =
    // 100.
    return uint8_t((top * (cell - fy) + bottom * fy) / (cell * cell));
}

// Negative sizes become 0. The pixels are sized from the clamped members, so the class must
// declare mWidth and mHeight before mPixels.
ArtCanvas::ArtCanvas(int32_t width, int32_t height, uint8_t fill)
    : mWidth(std::max(width, 0)), mHeight(std::max(height, 0)), mPixels(size_t(mWidth) * size_t(mHeight), fill)
{
}

// Outside the canvas everything reads as transparent, so neighbours can be examined without a
// bounds check.
uint8_t ArtCanvas::At(int32_t x, int32_t y) const
{
    if (x < 0 || y < 0 || x >= mWidth || y >= mHeight)
        return kArtClear;
    return mPixels[size_t(y) * size_t(mWidth) + size_t(x)];
}

void ArtCanvas::Plot(int32_t x, int32_t y, uint8_t c)
{
    if (x >= 0 && y >= 0 && x < mWidth && y < mHeight)
        mPixels[size_t(y) * size_t(mWidth) + size_t(x)] = c;
}

// Right and bottom are exclusive: left 2 and right 5 fill columns 2, 3 and 4. Clamping first keeps
// the unchecked indexing in range, and a reversed or wholly outside rectangle fills nothing.
void ArtCanvas::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t c)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, mWidth);
    bottom = std::min(bottom, mHeight);
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x)
            mPixels[size_t(y) * size_t(mWidth) + size_t(x)] = c;
}

void ArtCanvas::FrameRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t c)
{
    // Without this test an empty rectangle would still leave marks: with left = right = 5, the
    // side strips would fill columns 5 and 4.
    if (right <= left || bottom <= top)
        return;
    FillRect(left, top, right, top + 1, c);
    FillRect(left, bottom - 1, right, bottom, c);
    FillRect(left, top, left + 1, bottom, c);
    FillRect(right - 1, top, right, bottom, c);
}

// Bresenham's line, with both end points drawn; equal ends give one pixel. dy is kept negative so
// one error term serves both axes. From (0, 0) to (3, 1) it plots (0, 0), (1, 0), (2, 1), (3, 1).
void ArtCanvas::Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c)
{
    const int32_t dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int32_t dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int32_t err = dx + dy;
    for (;;) {
        Plot(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        // Taken once so that both tests see the same error; when both pass, the step is diagonal.
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void ArtCanvas::ThickLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width, uint8_t c)
{
    // Offsets of a square pen: width 3 gives -1 to 1, and an even width reaches one further right
    // and down, so 4 gives -1 to 2.
    const int32_t lo = -(width - 1) / 2, hi = width / 2;
    for (int32_t oy = lo; oy <= hi; ++oy)
        for (int32_t ox = lo; ox <= hi; ++ox)
            Line(x0 + ox, y0 + oy, x1 + ox, y1 + oy, c);
}

void ArtCanvas::FillEllipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t c)
{
    if (rx < 0 || ry < 0)
        return;
    // Adding the radius to its square comes close to squaring r + 1/2, which rounds the outline.
    // For radii of 2 the limit is 36 and (2, 1) gives 30, so it is filled; with plain squares only
    // (2, 0) would remain at that side. A radius of 0 gives a straight line.
    const int64_t rx2 = int64_t(rx) * rx + rx, ry2 = int64_t(ry) * ry + ry;
    for (int32_t y = -ry; y <= ry; ++y)
        for (int32_t x = -rx; x <= rx; ++x)
            if (int64_t(x) * x * ry2 + int64_t(y) * y * rx2 <= rx2 * ry2)
                Plot(cx + x, cy + y, c);
}

// Fills row by row between pairs of edge crossings. The last point joins the first by itself, and
// an area enclosed twice stays empty.
void ArtCanvas::FillPolygon(const std::vector<ArtPoint>& points, uint8_t c)
{
    if (points.size() < 3)
        return;
    int32_t top = points[0].y, bottom = points[0].y;
    for (const ArtPoint& p : points) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    top = std::max(top, 0);
    bottom = std::min(bottom, mHeight - 1);
    std::vector<int32_t> crossings;
    for (int32_t y = top; y <= bottom; ++y) {
        // Crossings of the scan line through the pixel centres (y + 1/2), in halves.
        crossings.clear();
        const int64_t sy = 2 * int64_t(y) + 1;
        for (size_t i = 0; i < points.size(); ++i) {
            const ArtPoint a = points[i], b = points[(i + 1) % points.size()];
            const int64_t ay = 2 * int64_t(a.y), by = 2 * int64_t(b.y);
            // Doubled corners are even and sy is odd, so no corner lies on the scan line.
            // Horizontal edges therefore never pass, by - ay is never zero, and crossings come in
            // pairs.
            if ((ay <= sy && by > sy) || (by <= sy && ay > sy)) {
                // x at sy, doubled: 2 ax + (sy - ay) * 2 (bx - ax) / (by - ay)
                const int64_t x2 = 2 * int64_t(a.x) + (sy - ay) * 2 * (int64_t(b.x) - a.x) / (by - ay);
                crossings.push_back(int32_t(x2));
            }
        }
        // Edges were visited in point order; the pairing below needs crossings from left to right.
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // Pixels whose centre (2x + 1) lies within [from, to).
            const int32_t from = (crossings[i] + 1) / 2 - (crossings[i] + 1 < 0 ? 1 : 0);
            // For a square from (0, 0) to (4, 4) the crossings are 0 and 8, so from is 0 and to is
            // 9 / 2 = 4: columns 0 to 3, exclusive at the right like FillRect.
            const int32_t to = (crossings[i + 1] + 1) / 2;
            FillRect(std::max(from, 0), y, to, y + 1, c);
        }
    }
}

// Two colours cannot be swapped by two calls, since the first merges them; go through a third,
// unused value.
void ArtCanvas::Replace(uint8_t from, uint8_t to)
{
    for (uint8_t& p : mPixels)
        if (p == from)
            p = to;
}

void ArtCanvas::Outline(uint8_t c)
{
    // Neighbours are tested in a copy, otherwise fresh outline pixels would count as opaque and
    // the outline would spread. Diagonal neighbours do not count, and a shape touching the canvas
    // edge gets no outline there.
    std::vector<uint8_t> copy = mPixels;
    auto opaque = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < mWidth && y < mHeight &&
               copy[size_t(y) * size_t(mWidth) + size_t(x)] != kArtClear;
    };
    for (int32_t y = 0; y < mHeight; ++y)
        for (int32_t x = 0; x < mWidth; ++x)
            if (!opaque(x, y) && (opaque(x - 1, y) || opaque(x + 1, y) || opaque(x, y - 1) || opaque(x, y + 1)))
                mPixels[size_t(y) * size_t(mWidth) + size_t(x)] = c;
}

void ArtCanvas::Paste(const ArtCanvas& other, int32_t x, int32_t y)
{
    for (int32_t sy = 0; sy < other.mHeight; ++sy)
        for (int32_t sx = 0; sx < other.mWidth; ++sx) {
            const uint8_t p = other.mPixels[size_t(sy) * size_t(other.mWidth) + size_t(sx)];
            if (p != kArtClear)
                Plot(x + sx, y + sy, p);
        }
}

// Each opaque pixel becomes a block of scale by scale: at scale 3, source pixel (2, 1) covers
// columns x + 6 to x + 8 and rows y + 3 to y + 5.
void ArtCanvas::PasteScaled(const ArtCanvas& other, int32_t x, int32_t y, int32_t scale)
{
    for (int32_t sy = 0; sy < other.mHeight; ++sy)
        for (int32_t sx = 0; sx < other.mWidth; ++sx) {
            const uint8_t p = other.mPixels[size_t(sy) * size_t(other.mWidth) + size_t(sx)];
            if (p != kArtClear)
                FillRect(x + sx * scale, y + sy * scale, x + (sx + 1) * scale, y + (sy + 1) * scale, p);
        }
}

// Flips left to right in place, lettering included, so text that must stay readable has to be
// drawn afterwards.
void ArtCanvas::Mirror()
{
    for (int32_t y = 0; y < mHeight; ++y)
        std::reverse(mPixels.begin() + std::ptrdiff_t(y) * mWidth, mPixels.begin() + ptrdiff_t(y + 1) * mWidth);
}

int32_t ArtCanvas::TextWidth(const std::string& text, int32_t scale)
{
    // Five cells and a gap per character, less the last gap: two characters at scale 2 measure 24
    // - 2 = 22.
    return text.empty() ? 0 : int32_t(text.size()) * 6 * scale - scale;
}

int32_t ArtCanvas::Text(int32_t x, int32_t y, const std::string& text, uint8_t c, int32_t scale)
{
    int32_t pen = x;
    for (char ch : text) {
        if (const char* rows = glyphOf(kFont, sizeof kFont / sizeof kFont[0], ch))
            for (int32_t i = 0; i < 35 && rows[i] != '\0'; ++i)
                if (rows[i] == '#')
                    FillRect(pen + (i % 5) * scale, y + (i / 5) * scale, pen + (i % 5 + 1) * scale,
                             y + (i / 5 + 1) * scale, c);
        pen += 6 * scale;
    }
    // The distance the pen moved, trailing gap included, so further text can start at x plus this
    // value. It is one scale more than TextWidth for text that is not empty.
    return pen - x;
}

void ArtCanvas::TextCentred(int32_t x, int32_t y, const std::string& text, uint8_t c, int32_t scale)
{
    Text(x - TextWidth(text, scale) / 2, y, text, c, scale);
}

int32_t ArtCanvas::SmallTextWidth(const std::string& text)
{
    // Three cells and a gap per character, less the last gap, so "10" is 7 wide, while SmallText
    // returns 8 for it.
    return text.empty() ? 0 : int32_t(text.size()) * 4 - 1;
}

int32_t ArtCanvas::SmallText(int32_t x, int32_t y, const std::string& text, uint8_t c)
{
    int32_t pen = x;
    for (char ch : text) {
        // A character missing from the small font leaves a blank of the usual width.
        if (const char* rows = glyphOf(kSmallFont, sizeof kSmallFont / sizeof kSmallFont[0], ch))
            for (int32_t i = 0; i < 15 && rows[i] != '\0'; ++i)
                if (rows[i] == '#')
                    Plot(pen + i % 3, y + i / 3, c);
        pen += 4;
    }
    return pen - x;
}
