/*
 * Turns a font request into a usable font. Create opens the face, settles the em size and scales
 * the design-unit metrics and advances to whole pixels up front. Glyph pictures and widened word
 * spaces are worked out on first use and kept in mutable fields, so const calls still write to the
 * font and load glyphs into its one FreeType face. Measuring runs from TextWidth through
 * CharWidthAfter to BlankWidthAfter, which may render glyphs to find their ink. A process-wide
 * count and set follow each construction and destruction.
 */
#include "platform/gdi/GdiFont.h"

#include "platform/gdi/GdiCodePage.h"
#include "platform/gdi/GdiFontFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_ADVANCES_H

#include <algorithm>
#include <atomic>
#include <cstring>
#include <unordered_set>

namespace {

std::atomic<int> gLiveFonts{0};

// The fonts alive; kept for the run, never destroyed (fonts may die during exit).
std::unordered_set<const GdiFont*>& liveFonts()
{
    static auto* set = new std::unordered_set<const GdiFont*>;
    return *set;
}

constexpr int kDefaultEm = 12;
constexpr int kMaxEm = 1024;
constexpr int kStockEm = 13;
// The small sizes (the windows' 8 to 10 point texts) whose glyphs FreeType's own hinter draws.
constexpr int kLargestAutoHintedEm = 10;

// v * num / den rounded to nearest, halves away from zero (den > 0).
int64_t scaleRound(int64_t v, int64_t num, int64_t den)
{
    // With den 2, v = 5 gives (10 + 2) / 4 = 3 and v = -5 gives -3; the negative branch works on
    // the magnitude because integer division truncates toward zero.
    const int64_t p = v * num;
    return p >= 0 ? (2 * p + den) / (2 * den) : -((-2 * p + den) / (2 * den));
}

}  // namespace

// Holds the file beside the face because FT_New_Memory_Face reads the caller's bytes in place
// instead of copying them.
struct GdiFont::Face {
    std::shared_ptr<const GdiFontFile> file;
    FT_Face face = nullptr;

    ~Face()
    {
        // Runs before the members are destroyed, so the bytes in file are still there while
        // FreeType closes the face.
        if (face) FT_Done_Face(face);
    }
};

GdiFont::GdiFont()
{
    ++gLiveFonts;
    liveFonts().insert(this);
}

GdiFont::~GdiFont()
{
    liveFonts().erase(this);
    --gLiveFonts;
}

int GdiFont::LiveCount() { return gLiveFonts.load(); }

// Compares the pointer's value only and never reads through it, so a pointer to a destroyed font
// may be passed.
bool GdiFont::IsLive(const GdiFont* font) { return font && liveFonts().count(font) != 0; }

const std::string& GdiFont::Path() const { return mFace->file->path; }

std::unique_ptr<GdiFont> GdiFont::Create(const GdiFontRequest& request, std::string* error)
{
    FT_Library library = GdiFontFiles::Library();
    if (!library) {
        if (error) *error = "Orrindel cannot draw text: the font engine (FreeType) could not start.";
        return nullptr;
    }
    // Metrics report this resolved weight, while mRequest keeps the 0 that was asked for.
    const int weight = request.weight == 0 ? 400 : request.weight;
    auto file = GdiFontFiles::Load(GdiFontFiles::FileName(weight, request.italic), error);
    if (!file) return nullptr;

    std::unique_ptr<GdiFont> font(new GdiFont);
    font->mRequest = request;
    font->mFace = std::make_unique<Face>();
    font->mFace->file = file;
    // Returning null from here also destroys the half-built font, which closes any opened face and
    // takes it off the live set.
    const auto damaged = [&] {
        if (error) *error = "Orrindel cannot draw text: the font file " + file->path + " is damaged.";
        return nullptr;
    };
    if (FT_New_Memory_Face(library, file->bytes.data(), FT_Long(file->bytes.size()), 0, &font->mFace->face) != 0)
        return damaged();
    FT_Face face = font->mFace->face;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) return damaged();
    const int64_t upem = face->units_per_EM;

    // The face's vertical metrics in design units.
    int64_t winAscent = face->ascender, winDescent = -int64_t(face->descender), lineGap = 0;
    int64_t hheaAscent = face->ascender, hheaDescent = -int64_t(face->descender);
    int64_t strikePosition = upem / 4, strikeSize = upem / 20;
    // FreeType returns null for a table the face lacks; the defaults set above then stand. The
    // table belongs to the face and is not freed here.
    if (const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
        hheaAscent = hhea->Ascender;
        hheaDescent = -int64_t(hhea->Descender);
        lineGap = hhea->Line_Gap;
    }
    // FreeType marks a missing OS/2 table with version 0xFFFF.
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
        winAscent = os2->usWinAscent;
        winDescent = os2->usWinDescent;
        strikePosition = os2->yStrikeoutPosition;
        strikeSize = os2->yStrikeoutSize;
    }
    winAscent = std::max<int64_t>(winAscent, 0);
    winDescent = std::max<int64_t>(winDescent, 0);
    // At least 1, as it divides the requested cell height below.
    const int64_t winHeight = std::max<int64_t>(winAscent + winDescent, 1);

    int64_t em = kDefaultEm;
    // Widened before negating, so even the lowest int has a valid magnitude. A cell height goes
    // through the face's proportions: 20 pixels with 1000 units per em and a Windows height of
    // 1250 gives an em of 16.
    if (request.height < 0) em = -int64_t(request.height);
    else if (request.height > 0) em = scaleRound(request.height, upem, winHeight);
    em = std::clamp<int64_t>(em, 1, kMaxEm);
    font->mEm = int(em);
    // A width of 0 means the same as the height. Glyph relies on this size staying set on the
    // face.
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(em)) != 0) return damaged();

    const auto px = [&](int64_t designUnits) { return int(scaleRound(designUnits, em, upem)); };

    GdiTextMetrics& m = font->mMetrics;
    m.ascent = px(winAscent);
    m.descent = px(winDescent);
    m.height = m.ascent + m.descent;
    m.internalLeading = m.height - int(em);
    // Only the gap that the Windows height doesn't already cover counts: a gap of 100 with heights
    // of 1200 (Windows) and 1150 (hhea) leaves 50 units, which is 1 pixel at em 20 and 1000 units
    // per em.
    m.externalLeading = std::max(0, px(lineGap - ((winAscent + winDescent) - (hheaAscent + hheaDescent))));
    m.weight = weight;
    m.italic = request.italic;
    m.underlined = request.underline;
    m.struckOut = request.strikeOut;

    for (int c = 0; c < 256; ++c) {
        const FT_UInt index = FT_Get_Char_Index(face, GdiCodePageToUnicode(uint8_t(c)));
        // FT_LOAD_NO_SCALE yields the advance in design units, untouched by hinting. A failed
        // lookup leaves a width of 0.
        FT_Fixed advance = 0;
        if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &advance) != 0) advance = 0;
        font->mWidths[c] = std::max(0, px(advance));
        m.maxCharWidth = std::max(m.maxCharWidth, font->mWidths[c]);
    }
    m.aveCharWidth = std::max(1, font->mWidths[uint8_t('x')]);

    int64_t underlinePosition = -upem / 10, underlineThickness = upem / 20;
    if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
        underlinePosition = post->underlinePosition;
        underlineThickness = post->underlineThickness;
    }
    // Design units count upward from the baseline and the line offsets count downward, hence the
    // changed signs here and for the strike-out.
    font->mUnderlineOffset = std::max(0, px(-underlinePosition));
    font->mUnderlineThickness = std::max(1, px(underlineThickness));
    font->mStrikeOutOffset = -std::max(1, px(strikePosition));
    font->mStrikeOutThickness = std::max(1, px(strikeSize));
    return font;
}

const GdiFont* GdiFont::Stock()
{
    // Kept for the run (never destroyed), so drawing at exit still finds it.
    static const GdiFont* stock = [] {
        GdiFontRequest r;
        r.height = -kStockEm;
        r.face = "System";
        // A null result is kept as well, so a failed first call is not tried again.
        return Create(r).release();
    }();
    return stock;
}

int64_t GdiFont::TextWidth(const char* text, size_t length) const
{
    int64_t w = 0;
    uint8_t previous = 0;
    for (size_t i = 0; i < length; ++i) {
        const uint8_t c = uint8_t(text[i]);
        w += CharWidthAfter(previous, c);
        previous = c;
    }
    return w;
}

int GdiFont::BlankWidthAfter(uint8_t previous) const
{
    // For example, with an advance of 6, a blank of 3, a word start of -1 and ink ending at column
    // 7, the gap is 6 + 3 - 1 - 7 = 1, so the blank grows by 2 to 5.
    const int blank = mWidths[uint8_t(' ')];
    if (mBlankAfter[previous] != 0) return mBlankAfter[previous];
    if (!mWordStartKnown) {
        // Starts at 0, so the result is never positive. Taking the leftmost ink of the whole range
        // keeps a blank's width independent of the character after it.
        int left = 0;
        for (int c = '!'; c <= '~'; ++c) {
            const GdiGlyph& g = Glyph(uint8_t(c));
            if (g.width > 0) left = std::min(left, g.left);
        }
        mWordStartLeft = left;
        mWordStartKnown = true;
    }
    int width = blank;
    const GdiGlyph& g = Glyph(previous);
    if (g.width > 0) {
        // Columns between the last ink of previous and the first ink the next word can have.
        const int gap = mWidths[previous] + blank + mWordStartLeft - (g.left + g.width);
        if (gap < kMinWordGap) width += kMinWordGap - gap;
    }
    // Never 0, since 0 in mBlankAfter marks a width not yet worked out.
    mBlankAfter[previous] = std::max(width, 1);
    return mBlankAfter[previous];
}

const GdiGlyph& GdiFont::Glyph(uint8_t c) const
{
    if (mGlyphs[c]) return *mGlyphs[c];
    // Stays empty when loading or rendering fails, and is kept even so; the failure is not
    // retried.
    auto glyph = std::make_unique<GdiGlyph>();
    FT_Face face = mFace->face;
    const FT_UInt index = FT_Get_Char_Index(face, GdiCodePageToUnicode(c));
    // Glyphs go into 8-bit targets without smoothing. Below kLargestAutoHintedEm the font's own bytecode hints,
    // run for one-bit output, bend the bold round brackets into braces and break up letters; FreeType's own
    // hinter snaps every stem whole and keeps the curves. Larger sizes keep the font's hints, which serve them
    // well. Only the picture of a glyph follows the hinter: advances stay the unhinted ones, so layouts keep the
    // widths they were made for.
    const FT_Int32 hinting = mEm <= kLargestAutoHintedEm ? FT_LOAD_FORCE_AUTOHINT : FT_LOAD_DEFAULT;
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO | hinting) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0) {
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        if (bm.buffer && bm.width > 0 && bm.rows > 0 &&
            (bm.pixel_mode == FT_PIXEL_MODE_MONO || bm.pixel_mode == FT_PIXEL_MODE_GRAY)) {
            glyph->left = slot->bitmap_left;
            glyph->top = slot->bitmap_top;
            glyph->width = int(bm.width);
            glyph->height = int(bm.rows);
            glyph->mask.assign(size_t(bm.width) * bm.rows, 0);
            for (unsigned y = 0; y < bm.rows; ++y) {
                // With a negative pitch the bottom row comes first in memory, so of 3 rows the top
                // one starts two strides in.
                const unsigned char* src = bm.pitch >= 0 ? bm.buffer + ptrdiff_t(y) * bm.pitch
                                                         : bm.buffer + ptrdiff_t(bm.rows - 1 - y) * -ptrdiff_t(bm.pitch);
                uint8_t* dst = glyph->mask.data() + size_t(y) * bm.width;
                for (unsigned x = 0; x < bm.width; ++x) {
                    // Mono rows pack eight pixels to a byte, highest bit first: x = 10 reads byte
                    // 1 shifted right by 5.
                    dst[x] = bm.pixel_mode == FT_PIXEL_MODE_MONO ? uint8_t((src[x >> 3] >> (7 - (x & 7))) & 1)
                                                                  : uint8_t(src[x] >= 128);
                }
            }
        }
    }
    mGlyphs[c] = std::move(glyph);
    return *mGlyphs[c];
}
