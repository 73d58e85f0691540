#pragma once
// Pens, brushes and the modes that drawing contexts keep. Pens and brushes are plain values: a context keeps a
// copy of the ones selected into it, so nothing has to outlive its selection.
#include "platform/gdi/GdiTypes.h"

#include <cstdint>

enum class GdiPenStyle : uint8_t { Solid, Dot, Dash, DashDot, DashDotDot, Null };

// Lines are drawn with the pen; a rectangle's outline too.
//  - Width 1 (or 0): one-pixel lines; styled pens repeat their pattern along the pixels drawn (see GdiContext).
//  - Width > 1: solid (a styled wide pen draws solid), round ends.
struct GdiPen {
    GdiPenStyle style = GdiPenStyle::Solid;
    int width = 1;
    GdiColor color = GdiColor::PaletteRgb(0, 0, 0);

    static constexpr GdiPen Make(GdiPenStyle s, int w, GdiColor c) { return {s, w, c}; }
    static constexpr GdiPen Null() { return {GdiPenStyle::Null, 1, GdiColor::PaletteRgb(0, 0, 0)}; }
    constexpr bool operator==(const GdiPen&) const = default;
};

// Brushes fill areas. Solid or null (hollow: fills nothing).
struct GdiBrush {
    bool null = false;
    GdiColor color = GdiColor::PaletteRgb(255, 255, 255);

    static constexpr GdiBrush Solid(GdiColor c) { return {false, c}; }
    static constexpr GdiBrush Null() { return {true, GdiColor::PaletteRgb(0, 0, 0)}; }
    constexpr bool operator==(const GdiBrush&) const = default;
};

// Whether the gaps of styled lines (and, later, the cells behind text) are painted with the back colour.
enum class GdiBackMode : uint8_t { Opaque, Transparent };

// Operations of the pattern blit (GdiContext::PatBlt).
enum class GdiRop : uint8_t {
    PatCopy,     // the selected brush's colour (nothing with a null brush)
    Blackness,   // index 0
    Whiteness,   // index 255
    DstInvert,   // index ^ 0xFF (swaps each static colour with its mirror entry: black <-> white)
    PatInvert,   // index ^ brush index
};
