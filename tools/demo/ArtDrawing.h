// Drawing helpers the demo's window pictures share: colours given as RGB, bevelled edges, sunken wells and framed
// grounds. A look is any record with the colours ground, light and shadow.
#pragma once

#include <cstdint>

#include "tools/demo/ArtCanvas.h"
#include "tools/demo/ArtPalette.h"

struct Rgb {
    int32_t r, g, b;
};

// The palette index of the colour, each component clamped to 0-255.
inline uint8_t paint(Rgb c)
{
    auto clamp = [](int32_t v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    return artColor(clamp(c.r), clamp(c.g), clamp(c.b));
}

// A one-pixel edge: top and left in one colour, bottom and right in the other.
inline void bevel(ArtCanvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t topLeft,
                  uint8_t bottomRight)
{
    c.FillRect(left, top, right, top + 1, topLeft);
    c.FillRect(left, top, left + 1, bottom, topLeft);
    c.FillRect(left, bottom - 1, right, bottom, bottomRight);
    c.FillRect(right - 1, top, right, bottom, bottomRight);
}

// An edge `width` pixels wide: one-pixel edges nested inwards from the rectangle's.
inline void bevel(ArtCanvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width,
                  uint8_t topLeft, uint8_t bottomRight)
{
    for (int32_t i = 0; i < width; ++i)
        bevel(c, left + i, top + i, right - i, bottom - i, topLeft, bottomRight);
}

// The sheets' paper: the colour the windows write on.
inline constexpr Rgb kPaper{231, 211, 171};

// A sunken panel filled with the colour, its edge just outside the rectangle.
template <class Look>
void well(ArtCanvas& c, const Look& l, int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb fill)
{
    c.FillRect(left, top, right, bottom, paint(fill));
    bevel(c, left - 1, top - 1, right + 1, bottom + 1, paint(l.shadow), paint(l.light));
}

// A w x h picture of the look's ground with a double raised edge.
template <class Look>
ArtCanvas frameOf(int32_t w, int32_t h, const Look& l)
{
    ArtCanvas c(w, h, paint(l.ground));
    bevel(c, 0, 0, w, h, paint(l.light), paint(l.shadow));
    bevel(c, 1, 1, w - 1, h - 1, paint(l.light), paint(l.shadow));
    return c;
}
