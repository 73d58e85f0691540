#pragma once
// Inside the window system: how its dialogs and their controls look. Static colours only, so they show the same
// whatever palette the game has realised; text in the stock font.
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiText.h"

#include <string>

namespace wslook {

inline constexpr GdiColor kFace = GdiColor::Rgb(192, 192, 192);
inline constexpr GdiColor kShadow = GdiColor::Rgb(128, 128, 128);
inline constexpr GdiColor kLight = GdiColor::Rgb(255, 255, 255);
inline constexpr GdiColor kBlack = GdiColor::Rgb(0, 0, 0);
inline constexpr GdiColor kWindow = GdiColor::Rgb(255, 255, 255);
inline constexpr GdiColor kSelection = GdiColor::Rgb(0, 0, 128);

// One-pixel lines along the top and left edges of r in one colour, along the bottom and right in the other.
inline void Bevel(GdiContext& dc, const GdiRect& r, GdiColor topLeft, GdiColor bottomRight) {
    dc.FillRect({r.left, r.top, r.right, r.top + 1}, GdiBrush::Solid(topLeft));
    dc.FillRect({r.left, r.top, r.left + 1, r.bottom}, GdiBrush::Solid(topLeft));
    dc.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, GdiBrush::Solid(bottomRight));
    dc.FillRect({r.right - 1, r.top, r.right, r.bottom}, GdiBrush::Solid(bottomRight));
}

// A field set into the face: its frame lies just outside r.
inline void SunkenFrame(GdiContext& dc, const GdiRect& r) {
    Bevel(dc, {r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, kShadow, kLight);
}

// One line of text in r, vertically centred, cut at r's edges.
inline void Label(GdiContext& dc, const GdiRect& r, const std::string& text, GdiColor color, bool centred = false) {
    dc.SetTextColor(color);
    dc.SetBackMode(GdiBackMode::Transparent);
    GdiRect box = r;
    GdiDrawText(dc, text.c_str(), int(text.size()), box,
                uint32_t(kGdiTextSingleLine | kGdiTextVCenter | kGdiTextNoPrefix) | (centred ? uint32_t(kGdiTextCenter) : 0u));
}

// The height of a line of the stock font, and a list row: the line and a pixel.
inline int RowHeight() {
    const GdiFont* font = GdiFont::Stock();
    return font && font->Metrics().height > 0 ? font->Metrics().height + 1 : 16;
}

}  // namespace wslook
