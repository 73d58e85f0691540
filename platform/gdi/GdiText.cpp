/*
 * Turns a byte string into positioned lines and paints them through a context, one mask per line.
 * GdiDrawText strips prefix characters, has Layout split the result into Line ranges, and then
 * either resizes the rectangle or draws. The ranges index the prepared bytes, not the caller's
 * text, so they are valid only together with that buffer. Layout::Step gives the pen positions
 * both for line widths and for drawing, which keeps the two in agreement. Coordinates stay 64-bit
 * until they are handed to the context or written back to the rectangle.
 */
#include "platform/gdi/GdiText.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// A rectangle with 64-bit edges, so that layout arithmetic never wraps.
struct Box {
    int64_t left = 0, top = 0, right = 0, bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    Box Intersect(const Box& o) const
    {
        // Boxes that do not overlap give inverted edges here, which IsEmpty reports as empty. Test
        // for that before using the size, since a width could be negative.
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    Box Union(const Box& o) const
    {
        // An empty box adds nothing to a union, so a default Box can start an accumulation without
        // pulling the result towards (0, 0).
        if (IsEmpty()) return o;
        if (o.IsEmpty()) return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom)};
    }
    GdiRect ToRect() const { return {clampToInt32(left), clampToInt32(top), clampToInt32(right), clampToInt32(bottom)}; }
    static Box Of(const GdiRect& r) { return {r.left, r.top, r.right, r.bottom}; }
};

// A half-open range of the prepared text with its width in pixels. For wrapped lines the blanks at
// the end lie outside both the range and the width.
struct Line {
    size_t begin = 0;
    size_t end = 0;
    int64_t width = 0;
};

bool isBlank(uint8_t c) { return c == ' ' || c == '\t'; }

class Layout {
public:
    Layout(const GdiFont& font, uint32_t format) : mFont(font), mFormat(format)
    {
        // The minimum of 1 keeps the tab width above zero, because Step divides by it.
        mTabWidth = int64_t(8) * std::max(1, font.Metrics().aveCharWidth);
    }

    bool SingleLine() const { return mFormat & kGdiTextSingleLine; }

    // Whether character c takes no room and draws nothing.
    bool Skipped(uint8_t c) const { return SingleLine() && (c == '\r' || c == '\n'); }

    // The pen position after character c, from x (relative to the line's start); previous is the character
    // before c on the line, 0 at the line's start.
    int64_t Step(int64_t x, uint8_t c, uint8_t previous) const
    {
        // With a tab width of 48, a pen at 50 moves to 96. A pen already on a stop, at 48, also
        // moves on to 96, so a tab is never without width.
        if (c == '\t' && (mFormat & kGdiTextExpandTabs)) return (x / mTabWidth + 1) * mTabWidth;
        if (Skipped(c)) return x;
        return x + mFont.CharWidthAfter(previous, c);
    }

    int64_t RunWidth(const uint8_t* s, size_t begin, size_t end) const
    {
        int64_t x = 0;
        for (size_t i = begin; i < end; ++i) x = Step(x, s[i], i > begin ? s[i - 1] : 0);
        return x;
    }

    void Split(const uint8_t* s, size_t length, int64_t width, std::vector<Line>& lines) const
    {
        // Empty text gives no line at all, whereas an empty paragraph inside a text gives a line
        // of zero width: "a", LF, LF, "b" makes three lines.
        if (length == 0) return;
        if (SingleLine()) {
            lines.push_back({0, length, RunWidth(s, 0, length)});
            return;
        }
        size_t start = 0;
        while (start < length) {
            size_t end = start;
            while (end < length && s[end] != '\r' && s[end] != '\n') ++end;
            if (mFormat & kGdiTextWordBreak) Wrap(s, start, end, width, lines);
            else lines.push_back({start, end, RunWidth(s, start, end)});
            if (end == length) break;
            // CR LF is stepped over as one break; taken as two it would add an empty line. For
            // "a", CR, LF, "b" the next start is 3.
            start = end + (s[end] == '\r' && end + 1 < length && s[end + 1] == '\n' ? 2 : 1);
        }
    }

private:
    // One paragraph [begin, end) broken into lines no wider than width where blanks allow.
    void Wrap(const uint8_t* s, size_t begin, size_t end, int64_t width, std::vector<Line>& lines) const
    {
        // Each pass of the outer loop makes one line by adding a word and the blanks before it
        // while they fit. With every character 10 wide and a width of 50, "aa bb cc" reaches 20,
        // then 50, which still fits, then 80, which does not. The first line is "aa bb"; the next
        // pass skips the blank and starts at "cc".
        size_t pos = begin;
        bool first = true;
        for (;;) {
            // Blanks are skipped only after a wrap. Those that open the paragraph stay and count
            // towards the first line's width as an indent.
            if (!first)
                while (pos < end && isBlank(s[pos])) ++pos;
            if (!first && pos == end) return;
            const size_t lineStart = pos;
            size_t lineEnd = lineStart;
            int64_t x = 0;
            bool any = false;
            size_t i = lineStart;
            while (i < end) {
                size_t j = i;
                int64_t xj = x;
                while (j < end && isBlank(s[j])) {
                    xj = Step(xj, s[j], j > lineStart ? s[j - 1] : 0);
                    ++j;
                }
                // Only blanks remain, so they are left out of the line. A paragraph of blanks
                // alone still gives one line, empty and of zero width.
                if (j == end) {
                    i = end;
                    break;
                }
                size_t k = j;
                int64_t xk = xj;
                while (k < end && !isBlank(s[k])) {
                    xk = Step(xk, s[k], k > lineStart ? s[k - 1] : 0);
                    ++k;
                }
                // The first word is accepted whatever its width. Without the test of any, a word
                // wider than the line would be refused on every pass and the loop would never end.
                if (any && xk > width) break;
                // The position is taken over only together with an accepted word, so blanks before
                // a refused word do not widen the line.
                x = xk;
                lineEnd = k;
                i = k;
                any = true;
            }
            lines.push_back({lineStart, lineEnd, any ? x : 0});
            if (i >= end) return;
            pos = i;
            first = false;
        }
    }

    const GdiFont& mFont;
    uint32_t mFormat;
    int64_t mTabWidth;
};

// The text with prefix characters taken out (unless kGdiTextNoPrefix).
std::vector<uint8_t> prepare(const char* text, size_t length, uint32_t format)
{
    std::vector<uint8_t> s(reinterpret_cast<const uint8_t*>(text), reinterpret_cast<const uint8_t*>(text) + length);
    if (format & kGdiTextNoPrefix) return s;
    size_t out = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // The character after an '&' is copied without being examined, so "a&&b&c" becomes "a&bc".
        // An '&' at the very end has nothing to copy and is dropped.
        if (s[i] == '&') {
            if (i + 1 >= s.size()) break;
            ++i;
        }
        // Compacting in place works because out never passes i.
        s[out++] = s[i];
    }
    s.resize(out);
    return s;
}

// Sets the mask bytes of box (clipped to the mask's area) to 1.
void markArea(std::vector<uint8_t>& mask, const Box& maskBox, const Box& area)
{
    const Box b = area.Intersect(maskBox);
    if (b.IsEmpty()) return;
    // The mask is stored row by row without padding, so its width is also the step from one row to
    // the next.
    const int64_t w = maskBox.right - maskBox.left;
    for (int64_t y = b.top; y < b.bottom; ++y)
        std::memset(mask.data() + (y - maskBox.top) * w + (b.left - maskBox.left), 1, size_t(b.right - b.left));
}

}  // namespace

const GdiFont* GdiTextFont(const GdiContext& dc)
{
    // A font destroyed while still selected is not used.
    return GdiFont::IsLive(dc.Font()) ? dc.Font() : GdiFont::Stock();
}

bool GdiGetTextMetrics(const GdiContext& dc, GdiTextMetrics& metrics)
{
    const GdiFont* font = GdiTextFont(dc);
    if (!font) return false;
    metrics = font->Metrics();
    return true;
}

bool GdiTextExtent(const GdiContext& dc, const char* text, int length, GdiPoint& size)
{
    const GdiFont* font = GdiTextFont(dc);
    if (!font) return false;
    // A null text counts as empty, whatever length says.
    const size_t n = !text ? 0 : length < 0 ? std::strlen(text) : size_t(length);
    size = {clampToInt32(font->TextWidth(text, n)), font->Metrics().height};
    return true;
}

bool GdiDrawText(GdiContext& dc, const char* text, int length, GdiRect& rect, uint32_t format, int* height)
{
    const GdiFont* font = GdiTextFont(dc);
    if (!font) return false;
    const bool calcOnly = format & kGdiTextCalcRect;
    if (!calcOnly && !dc.Store()) return false;

    const size_t n = !text ? 0 : length < 0 ? std::strlen(text) : size_t(length);
    const std::vector<uint8_t> s = prepare(text, n, format);
    const Layout layout(*font, format);
    const Box frame = Box::Of(rect);
    std::vector<Line> lines;
    layout.Split(s.data(), s.size(), frame.right - frame.left, lines);

    const GdiTextMetrics& m = font->Metrics();
    const int64_t lineHeight = m.height;
    const int64_t textHeight = int64_t(lines.size()) * lineHeight;
    // Set before the early returns below, so the caller gets the height even when nothing is
    // drawn.
    if (height) *height = clampToInt32(textHeight);

    if (calcOnly) {
        int64_t widest = 0;
        for (const Line& l : lines) widest = std::max(widest, l.width);
        // The incoming width has already served as the wrapping limit. The result can be wider
        // than it when a single word did not fit, or narrower when the lines are short.
        rect.right = clampToInt32(frame.left + widest);
        rect.bottom = clampToInt32(frame.top + textHeight);
        return true;
    }
    if (lines.empty()) return true;

    int64_t top = frame.top;
    if (layout.SingleLine()) {
        if (format & kGdiTextVCenter) {
            const int64_t spare = (frame.bottom - frame.top) - lineHeight;
            // Plain division rounds towards zero, so negative spare space is handled apart to
            // round down: -3 gives -2, not -1. Text taller than the frame then sticks out on both
            // sides.
            top = frame.top + (spare >= 0 ? spare / 2 : -((-spare + 1) / 2));
        } else if (format & kGdiTextBottom) {
            top = frame.bottom - lineHeight;
        }
    }

    const Box canvas = Box::Of(dc.ClipBox());
    const Box clip = (format & kGdiTextNoClip) ? canvas : frame.Intersect(canvas);
    if (clip.IsEmpty()) return true;

    const bool opaque = dc.BackMode() == GdiBackMode::Opaque;
    const GdiBrush backBrush = GdiBrush::Solid(dc.BackColor());
    const int64_t reach = font->EmPixels() + m.height;   // how far glyph ink may stray from its cell
    std::vector<uint8_t> mask;

    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const int64_t y = top + int64_t(li) * lineHeight;
        // Lines wholly outside the clip are skipped. The margin of reach keeps a line whose cell
        // is outside but whose ink may still extend into view.
        if (y + lineHeight + reach <= clip.top || y - reach >= clip.bottom) continue;
        const int64_t spare = (frame.right - frame.left) - line.width;
        int64_t x = frame.left;
        // Right alignment wins when both flags are given.
        if (format & kGdiTextRight) x = frame.right - line.width;
        else if (format & kGdiTextCenter) x = frame.left + (spare >= 0 ? spare / 2 : -((-spare + 1) / 2));
        const Box cell{x, y, x + line.width, y + lineHeight};
        if (opaque) {
            const Box fill = cell.Intersect(clip);
            // The background goes down before this line's ink, which would otherwise be covered.
            if (!fill.IsEmpty()) dc.FillRect(fill.ToRect(), backBrush);
        }

        // Where ink falls: glyphs and the font's lines.
        const int64_t baseline = y + m.ascent;
        Box ink;
        Box underline, strike;
        if (font->Request().underline)
            underline = {x, baseline + font->UnderlineOffset(), x + line.width,
                         baseline + font->UnderlineOffset() + font->UnderlineThickness()};
        if (font->Request().strikeOut)
            strike = {x, baseline + font->StrikeOutOffset(), x + line.width,
                      baseline + font->StrikeOutOffset() + font->StrikeOutThickness()};
        ink = ink.Union(underline).Union(strike);
        // This first walk only gathers the extent of the ink so that the mask can be sized. The
        // second walk below must advance the pen and skip characters by the same conditions, or
        // glyphs would fall outside the measured area.
        int64_t pen = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const uint8_t c = s[i];
            const int64_t next = layout.Step(pen, c, i > line.begin ? s[i - 1] : 0);
            if (!(c == '\t' && (format & kGdiTextExpandTabs)) && !layout.Skipped(c)) {
                const GdiGlyph& g = font->Glyph(c);
                if (g.width > 0) {
                    const int64_t gx = x + pen + g.left, gy = baseline - g.top;
                    ink = ink.Union({gx, gy, gx + g.width, gy + g.height});
                }
            }
            pen = next;
        }
        // Cutting to the clip first bounds the mask by the visible area, however long the line is.
        const Box maskBox = ink.Intersect(clip);
        if (maskBox.IsEmpty()) continue;

        const int64_t mw = maskBox.right - maskBox.left, mh = maskBox.bottom - maskBox.top;
        // Clears what the previous line left, while the buffer is reused from line to line.
        mask.assign(size_t(mw * mh), 0);
        markArea(mask, maskBox, underline);
        markArea(mask, maskBox, strike);
        pen = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            const uint8_t c = s[i];
            const int64_t next = layout.Step(pen, c, i > line.begin ? s[i - 1] : 0);
            if (!(c == '\t' && (format & kGdiTextExpandTabs)) && !layout.Skipped(c)) {
                const GdiGlyph& g = font->Glyph(c);
                const Box gb{x + pen + g.left, baseline - g.top, x + pen + g.left + g.width, baseline - g.top + g.height};
                // Glyph parts outside the mask are cut off here; for a glyph wholly outside, or
                // one without width, the loops below copy nothing.
                const Box b = gb.Intersect(maskBox);
                for (int64_t yy = b.top; yy < b.bottom; ++yy) {
                    const uint8_t* src = g.mask.data() + (yy - gb.top) * g.width;
                    uint8_t* dst = mask.data() + (yy - maskBox.top) * mw;
                    // Combining with OR keeps ink already marked by a neighbouring glyph, an
                    // underline or a strike-out, where a plain copy would erase it with the
                    // glyph's empty pixels.
                    for (int64_t xx = b.left; xx < b.right; ++xx) dst[xx - maskBox.left] |= src[xx - gb.left];
                }
            }
            pen = next;
        }
        // The whole line is painted in one call, so places where glyphs and lines overlap are not
        // painted separately.
        dc.PaintMask(int(maskBox.left), int(maskBox.top), int(mw), int(mh), mask.data(), ptrdiff_t(mw), dc.TextColor());
    }
    return true;
}
