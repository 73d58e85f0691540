#pragma once
// Fonts of the text layer: a face at a pixel size, with metrics and 1-bit glyphs.
//
// A font is asked for by face name, height, weight and style; every face name is served by Liberation Sans (see
// GdiFontFiles). Weights below 600 take the regular file, 600 and above the bold one, and italic the italic files:
// weights are never synthesised. Underline and strike-out are lines the text drawing adds.
//
// Size: a negative height asks for a character (em) height of -height pixels; a positive one for a cell height
// (ascent + descent) of height pixels; 0 for the default (12-pixel characters). Character heights are kept within
// 1-1024 pixels.
//
// Metrics (all in whole pixels, at the em size):
//  - ascent and descent: the face's Windows ascent and descent (OS/2 table) scaled and rounded; height = ascent +
//    descent; internal leading = height - em;
//  - external leading: the part of the face's line gap (hhea table) not already inside the Windows ascent and
//    descent, scaled and rounded, never negative;
//  - character widths: each character's design advance scaled and rounded. Text is as wide as the sum of its
//    characters' widths (no kerning);
//  - average character width: the width of 'x'; maximum character width: the widest character.
//
// Glyphs are rendered without smoothing (FreeType's monochrome hinting and rendering), one byte per pixel (0 or
// 1), and kept once rendered. Characters are single bytes of the system's code page (GdiCodePage.h); a character
// the face has no glyph for draws the face's missing-glyph box.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GdiFontFile;

struct GdiFontRequest {
    int height = 0;
    int weight = 400;            // 0 means 400
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charSet = 0;         // kept as asked; every font has the one code page
    uint8_t outPrecision = 0;    // kept as asked
    uint8_t clipPrecision = 0;   // kept as asked
    uint8_t quality = 0;         // kept as asked: glyphs are never smoothed
    uint8_t pitchAndFamily = 0;  // kept as asked
    std::string face;
};

struct GdiTextMetrics {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 0;
    bool italic = false;
    bool underlined = false;
    bool struckOut = false;
};

// One rendered character. Its pixels lie at (penX + left, baseline - top) with width x height mask bytes, rows
// top-down, one byte per pixel (1 ink, 0 none).
struct GdiGlyph {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> mask;
};

class GdiFont {
public:
    // Null when the face's file cannot be found or read, or FreeType refuses it; error then says why.
    static std::unique_ptr<GdiFont> Create(const GdiFontRequest& request, std::string* error = nullptr);
    // The font drawing uses when a context has none selected (regular, 13-pixel characters). Null when it cannot
    // be made.
    static const GdiFont* Stock();
    ~GdiFont();
    GdiFont(const GdiFont&) = delete;
    GdiFont& operator=(const GdiFont&) = delete;

    const GdiFontRequest& Request() const { return mRequest; }
    const GdiTextMetrics& Metrics() const { return mMetrics; }
    // The file that serves the font.
    const std::string& Path() const;
    int EmPixels() const { return mEm; }

    // The width of character c.
    int CharWidth(uint8_t c) const { return mWidths[c]; }
    // The width of a blank that follows character previous: the blank's own width, widened where the ink of
    // previous reaches so far right that the next word would start fewer than kMinWordGap blank columns after it
    // (small sizes, whose glyph pictures are snapped to whole pixels). 0 for previous means no character before.
    int BlankWidthAfter(uint8_t previous) const;
    // The width of character c where previous stands before it (0: nothing): a word space may be widened.
    int CharWidthAfter(uint8_t previous, uint8_t c) const
    {
        return c == ' ' && previous != 0 && previous != ' ' && previous != '\t' ? BlankWidthAfter(previous)
                                                                                 : mWidths[c];
    }
    // The width of the text, word spaces as CharWidthAfter gives them.
    int64_t TextWidth(const char* text, size_t length) const;
    // Blank pixel columns a word space keeps at least between the ink of two words.
    static constexpr int kMinWordGap = 3;
    // Character c rendered (made on first use).
    const GdiGlyph& Glyph(uint8_t c) const;

    // Underline and strike-out lines: their top row relative to the baseline (positive below it) and thickness.
    int UnderlineOffset() const { return mUnderlineOffset; }
    int UnderlineThickness() const { return mUnderlineThickness; }
    int StrikeOutOffset() const { return mStrikeOutOffset; }
    int StrikeOutThickness() const { return mStrikeOutThickness; }

    // Fonts alive in the process (for leak checks).
    static int LiveCount();
    // Whether font is a font alive now (contexts may still hold a font that has since been destroyed).
    static bool IsLive(const GdiFont* font);

private:
    struct Face;
    GdiFont();

    GdiFontRequest mRequest;
    GdiTextMetrics mMetrics;
    int mEm = 0;
    int mWidths[256] = {};
    int mUnderlineOffset = 0;
    int mUnderlineThickness = 1;
    int mStrikeOutOffset = 0;
    int mStrikeOutThickness = 1;
    std::unique_ptr<Face> mFace;
    mutable std::unique_ptr<GdiGlyph> mGlyphs[256];
    // Per character, the blank's width after it; 0 until worked out.
    mutable int mBlankAfter[256] = {};
    // The leftmost column any printable glyph's ink starts at (relative to its pen position); worked out once.
    mutable int mWordStartLeft = 0;
    mutable bool mWordStartKnown = false;
};
