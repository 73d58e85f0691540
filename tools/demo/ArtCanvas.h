// The demo art's drawing surface: an 8-bit picture of palette indices with the
// few integer-only primitives the builder's art needs (fills, lines, discs,
// polygons, hexes and a small block font). Everything is deterministic: no
// floating point, no clock, no library random numbers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Index 0 is the transparent index of sprites; every canvas starts with it.
inline constexpr uint8_t kArtClear = 0;

struct ArtPoint {
    int32_t x, y;
};

class ArtCanvas {
public:
    ArtCanvas(int32_t width, int32_t height, uint8_t fill = kArtClear);

    int32_t Width() const { return mWidth; }
    int32_t Height() const { return mHeight; }
    const uint8_t* Pixels() const { return mPixels.data(); }
    uint8_t At(int32_t x, int32_t y) const;
    // Pixels outside the canvas are ignored.
    void Plot(int32_t x, int32_t y, uint8_t c);

    // [left, right) x [top, bottom), clipped.
    void FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t c);
    // One pixel wide outline inside [left, right) x [top, bottom).
    void FrameRect(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t c);
    // Both end points included.
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t c);
    void ThickLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t width, uint8_t c);
    // Filled ellipse inside the box [cx - rx, cx + rx] x [cy - ry, cy + ry].
    void FillEllipse(int32_t cx, int32_t cy, int32_t rx, int32_t ry, uint8_t c);
    void FillDisc(int32_t cx, int32_t cy, int32_t r, uint8_t c) { FillEllipse(cx, cy, r, r, c); }
    // Filled polygon by the even-odd rule at pixel centres.
    void FillPolygon(const std::vector<ArtPoint>& points, uint8_t c);
    // Replaces every pixel of colour `from` by `to`.
    void Replace(uint8_t from, uint8_t to);
    // Every transparent pixel that touches an opaque one (4 neighbours) becomes c.
    void Outline(uint8_t c);
    // Copies the opaque pixels of `other` with its top-left corner at (x, y).
    void Paste(const ArtCanvas& other, int32_t x, int32_t y);
    // The same, each pixel of `other` as a scale x scale block.
    void PasteScaled(const ArtCanvas& other, int32_t x, int32_t y, int32_t scale);
    // Mirrors left to right.
    void Mirror();

    // Text in the block font, `scale` pixels per font pixel; lower-case letters
    // are drawn as capitals. Returns the width drawn.
    int32_t Text(int32_t x, int32_t y, const std::string& text, uint8_t c, int32_t scale = 1);
    // Width and height of a text in the block font.
    static int32_t TextWidth(const std::string& text, int32_t scale = 1);
    static int32_t TextHeight(int32_t scale = 1) { return 7 * scale; }
    // Text centred on x with its top at y.
    void TextCentred(int32_t x, int32_t y, const std::string& text, uint8_t c, int32_t scale = 1);
    // Small digits and capitals (3 x 5 pixels).
    int32_t SmallText(int32_t x, int32_t y, const std::string& text, uint8_t c);
    static int32_t SmallTextWidth(const std::string& text);

private:
    int32_t mWidth;
    int32_t mHeight;
    std::vector<uint8_t> mPixels;
};

// Integer hash of a position and a seed, 0-255.
uint8_t artNoise(int32_t x, int32_t y, uint32_t seed);
// The same hash spread over 0 to n - 1 (n from 1 to 65536): for places across a whole screen, which a byte's
// range leaves short of the right-hand side.
int32_t artNoiseBelow(int32_t x, int32_t y, uint32_t seed, int32_t n);
// Smooth value noise, 0-255, with cells of `cell` pixels.
uint8_t artSmoothNoise(int32_t x, int32_t y, int32_t cell, uint32_t seed);

// Left inset of each of the 50 pixel rows of a 60 x 50 map hex.
extern const int16_t kArtHexInset[50];
inline constexpr int32_t kArtHexWidth = 60;
inline constexpr int32_t kArtHexHeight = 50;
// True when (x, y) of a 60 x 50 hex picture lies inside the hex.
bool artInsideHex(int32_t x, int32_t y);
// Clears every pixel of a 60 x 50 hex picture that lies outside the hex.
void artClipToHex(ArtCanvas& c);
// True when (x, y) lies where a redraw of that hex alone repaints: inside the hex, one pixel in from its slanted
// sides, below row 0 (the hex above's last row). Sprites drawn over a hex and taken off by such a redraw keep to it.
bool artInsideRedrawnHex(int32_t x, int32_t y);
