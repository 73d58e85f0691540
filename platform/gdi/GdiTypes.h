#pragma once
// Value types of the drawing layer: colours, points, rectangles.
//
// Coordinates are integers. A rectangle covers the pixels [left, right) x [top, bottom): its right and bottom
// edges are one past the last pixel, so (0, 0, 10, 10) covers 100 pixels and (5, 5, 5, 5) covers none.
#include <algorithm>
#include <cstdint>
#include <limits>

// A 64-bit coordinate brought into the 32-bit range (layout and clipping arithmetic is done wide, then clamped).
constexpr int32_t clampToInt32(int64_t v)
{
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

struct GdiRgb {
    uint8_t r = 0, g = 0, b = 0;

    constexpr GdiRgb() = default;
    constexpr GdiRgb(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const GdiRgb&) const = default;
};

struct GdiPoint {
    int32_t x = 0, y = 0;

    constexpr GdiPoint() = default;
    constexpr GdiPoint(int32_t px, int32_t py) : x(px), y(py) {}
    constexpr bool operator==(const GdiPoint&) const = default;
};

struct GdiRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;

    constexpr GdiRect() = default;
    constexpr GdiRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    static constexpr GdiRect FromSize(int32_t x, int32_t y, int32_t w, int32_t h) { return {x, y, x + w, y + h}; }

    constexpr bool operator==(const GdiRect&) const = default;
    // Signed sizes: a reversed rectangle has a negative width and is empty.
    constexpr int64_t Width() const { return int64_t(right) - left; }
    constexpr int64_t Height() const { return int64_t(bottom) - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(int32_t x, int32_t y) const { return x >= left && x < right && y >= top && y < bottom; }

    constexpr GdiRect Offset(int32_t dx, int32_t dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    // The common area; an empty result is returned as (0, 0, 0, 0).
    constexpr GdiRect Intersect(const GdiRect& o) const {
        GdiRect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
        return r.IsEmpty() ? GdiRect{} : r;
    }
    // Swaps reversed edges so that left <= right and top <= bottom.
    constexpr GdiRect Normalized() const {
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
};

// A colour as drawing calls take it.
//  - PaletteRgb: the stored index whose colour is nearest (the normal form; the framework's palette-relative colours,
//    the 32-bit word 0x02bbggrr).
//  - Rgb: a plain colour (word 0x00bbggrr). On memory contexts it is matched like PaletteRgb; on palette devices
//    (window contexts) it is matched against the 20 static colours only, as a palette device does for colours that
//    are not palette-relative.
//  - Index: a palette index (word 0x0100iiii). On memory contexts the stored index itself; on window contexts entry
//    i of the selected palette, as realised into the system palette.
struct GdiColor {
    enum class Kind : uint8_t { Rgb, PaletteRgb, Index };
    Kind kind = Kind::PaletteRgb;
    GdiRgb rgb{};
    uint8_t index = 0;

    static constexpr GdiColor PaletteRgb(uint8_t r, uint8_t g, uint8_t b) { return {Kind::PaletteRgb, {r, g, b}, 0}; }
    static constexpr GdiColor PaletteRgb(GdiRgb c) { return {Kind::PaletteRgb, c, 0}; }
    static constexpr GdiColor Rgb(uint8_t r, uint8_t g, uint8_t b) { return {Kind::Rgb, {r, g, b}, 0}; }
    static constexpr GdiColor Index(uint8_t i) { return {Kind::Index, {}, i}; }
    // From the platform's 32-bit colour word: top byte 2 palette-relative, 1 index (low byte), else plain RGB.
    static constexpr GdiColor FromWord(uint32_t w) {
        const uint8_t top = uint8_t(w >> 24);
        if (top == 1) return Index(uint8_t(w & 0xFF));
        const GdiRgb c{uint8_t(w & 0xFF), uint8_t((w >> 8) & 0xFF), uint8_t((w >> 16) & 0xFF)};
        return top == 2 ? PaletteRgb(c) : GdiColor{Kind::Rgb, c, 0};
    }
    constexpr bool operator==(const GdiColor&) const = default;
};
