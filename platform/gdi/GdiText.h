#pragma once
// Text: measuring and laying out text in a rectangle with the font selected into a context (the stock font when
// none is).
//
// Layout rules of GdiDrawText:
//  - Lines end at CR, LF and CR LF; a break at the very end of the text starts no further line. With
//    kGdiTextSingleLine the text is one line and CR and LF are left out.
//  - kGdiTextWordBreak: a line also breaks before a word that would take it past the rectangle's right edge.
//    Words are separated by blanks (spaces and tabs); the blanks at a break are dropped, as are the blanks that
//    end any wrapped line. A word wider than the line is not split: it stands alone on its line and is clipped.
//  - kGdiTextExpandTabs: a tab moves to the next stop; stops lie every 8 average character widths from the line's
//    start. Without it a tab is an ordinary character.
//  - Without kGdiTextNoPrefix an '&' is left out and "&&" shows one '&'.
//  - Each line is placed left, centred (kGdiTextCenter; half of the spare width, rounded down) or right
//    (kGdiTextRight) in the rectangle. Lines are the font's height apart, from the rectangle's top. Only a single
//    line is placed lower: centred (kGdiTextVCenter) or at the bottom (kGdiTextBottom), and only with
//    kGdiTextSingleLine; without it both flags are ignored.
//  - Drawing is clipped to the rectangle unless kGdiTextNoClip is given (and always to the context's clip).
//  - In opaque back mode each line's cells (its width by the font's height) are filled with the back colour first.
//    Glyphs are set in the text colour, never smoothed. Underline and strike-out of the font are drawn across each
//    line.
//  - kGdiTextCalcRect draws nothing: the rectangle's right and bottom are set to hold the text (its widest line
//    and all lines; for a single line only the width changes besides the bottom).
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiFont.h"

#include <cstdint>

enum : uint32_t {
    kGdiTextLeft = 0x0000,
    kGdiTextCenter = 0x0001,
    kGdiTextRight = 0x0002,
    kGdiTextVCenter = 0x0004,
    kGdiTextBottom = 0x0008,
    kGdiTextWordBreak = 0x0010,
    kGdiTextSingleLine = 0x0020,
    kGdiTextExpandTabs = 0x0040,
    kGdiTextNoClip = 0x0100,
    kGdiTextCalcRect = 0x0400,
    kGdiTextNoPrefix = 0x0800,
};

// The font text on dc is measured and drawn with: the selected one while it is alive, else the stock font. Null
// when neither exists.
const GdiFont* GdiTextFont(const GdiContext& dc);

// The metrics of that font. False when there is no font.
bool GdiGetTextMetrics(const GdiContext& dc, GdiTextMetrics& metrics);

// The size of the text's first length characters (length < 0: up to the terminator) as one line: the sum of the
// characters' widths (tabs and line breaks measured as characters, not expanded) by the font's height. Sizes past
// the 32-bit range are cut to it. False when there is no font.
bool GdiTextExtent(const GdiContext& dc, const char* text, int length, GdiPoint& size);

// Lays out and draws the text's first length characters (length < 0: up to the terminator) in rect with the
// format flags above. height, when given, receives the height of the text laid out (lines times the font's
// height, 0 for an empty text). False when the context has no store (CalcRect excepted) or there is no font.
bool GdiDrawText(GdiContext& dc, const char* text, int length, GdiRect& rect, uint32_t format, int* height = nullptr);
