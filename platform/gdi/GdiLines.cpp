// Line rasterising of GdiContext (the rules are listed in GdiContext.h).
#include "platform/gdi/GdiContext.h"

#include <algorithm>
#include <cstdlib>

namespace {
// Wider pens draw lines this wide.
constexpr int kMaxPenWidth = 255;

// total must equal the sum of the runs, since positions wrap by it; a total of 0 means a solid
// line.
struct StylePattern {
    const int* runs;   // drawn, gap, drawn, gap...
    int count;
    int total;
};

StylePattern patternOf(GdiPenStyle style) {
    // Static, because the returned pattern points into these arrays.
    static const int dot[] = {3, 3};
    static const int dash[] = {18, 6};
    static const int dashDot[] = {9, 6, 3, 6};
    static const int dashDotDot[] = {9, 3, 3, 3, 3, 3};
    switch (style) {
    case GdiPenStyle::Dot: return {dot, 2, 6};
    case GdiPenStyle::Dash: return {dash, 2, 24};
    case GdiPenStyle::DashDot: return {dashDot, 4, 24};
    case GdiPenStyle::DashDotDot: return {dashDotDot, 6, 24};
    default: return {nullptr, 0, 0};
    }
}

// True when position p (0 <= p < total) of the pattern is drawn.
bool drawnAt(const StylePattern& pat, int p) {
    // Even runs are drawn, odd ones are gaps. In dashDot, p = 16 becomes 7, then 1, and falls in
    // run 2, which is drawn; p = 10 falls in run 1, a gap.
    for (int k = 0; k < pat.count; ++k) {
        if (p < pat.runs[k]) return (k & 1) == 0;
        p -= pat.runs[k];
    }
    return false;
}

void grow(GdiRect& touched, int x, int y, int x1, int y1) {
    // An empty rectangle is replaced, not merged, or its zero corner would pull the area toward
    // the origin.
    if (touched.IsEmpty()) {
        touched = GdiRect(x, y, x1, y1);
    } else {
        touched = GdiRect(std::min(touched.left, x), std::min(touched.top, y), std::max(touched.right, x1),
                          std::max(touched.bottom, y1));
    }
}
}  // namespace

// Fills a disc by testing pixel centres in doubled coordinates, which keeps even widths in whole
// numbers. At width 4 the corner offsets are 3 and 3, and 18 > 16 leaves the corner out; at width
// 3 they are 2 and 2, and 8 <= 9 keeps it.
void GdiContext::Stamp(int64_t cx, int64_t cy, int width, uint8_t index, const GdiRect& clip, GdiRect& touched) {
    GdiBitmap* store = Store();
    const int64_t left = cx - width / 2, top = cy - width / 2;
    const int64_t w2 = int64_t(width) * width;
    // Limits the loops to the clip area, so no write below needs its own bounds check.
    const int64_t oy0 = std::max<int64_t>(0, clip.top - top), oy1 = std::min<int64_t>(width, clip.bottom - top);
    const int64_t ox0 = std::max<int64_t>(0, clip.left - left), ox1 = std::min<int64_t>(width, clip.right - left);
    for (int64_t oy = oy0; oy < oy1; ++oy) {
        const int64_t ey = 2 * oy + 1 - width;
        uint8_t* row = store->Row(int(top + oy));
        for (int64_t ox = ox0; ox < ox1; ++ox) {
            const int64_t ex = 2 * ox + 1 - width;
            if (ex * ex + ey * ey > w2) continue;
            row[left + ox] = index;
            grow(touched, int(left + ox), int(top + oy), int(left + ox) + 1, int(top + oy) + 1);
        }
    }
}

// Takes one step per pixel along the longer axis and derives the other coordinate from the step
// number, so skipping clipped steps doesn't alter the line's path.
void GdiContext::DrawLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    GdiBitmap* store = Store();
    if (!store) return;
    const int64_t dx = x1 - x0, dy = y1 - y0;
    const int64_t adx = std::llabs(dx), ady = std::llabs(dy);
    if (adx == 0 && ady == 0) return;

    const bool xMajor = adx >= ady;
    const int64_t n = xMajor ? adx : ady;   // steps along the major axis
    const int64_t m = xMajor ? ady : adx;
    const int64_t sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int64_t sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const int64_t major0 = xMajor ? StoreX(x0) : StoreY(y0);
    const int64_t minor0 = xMajor ? StoreY(y0) : StoreX(x0);

    const bool wide = mPen.width > 1;
    const int width = wide ? std::min(mPen.width, kMaxPenWidth) : 1;
    // Wide pens ignore the style and draw solid.
    const StylePattern pat = wide ? StylePattern{nullptr, 0, 0} : patternOf(mPen.style);
    const uint8_t index = Resolve(mPen.color);
    const bool paintGaps = mBackMode == GdiBackMode::Opaque;
    const uint8_t gapIndex = paintGaps ? Resolve(mBackColor) : 0;
    const int styleStart = mStyleStep;
    // Moves on by the full length before any clipping, so the next line continues the pattern even
    // if this one is hidden: start 20 plus 10 steps in a pattern of 24 gives 6.
    if (pat.total) mStyleStep = int((styleStart + n) % pat.total);

    const GdiRect clip = DeviceClip();
    if (clip.IsEmpty()) return;
    // Steps whose major coordinate can reach the clip area.
    const int64_t pad = wide ? width : 0;
    const int64_t lo = (xMajor ? clip.left : clip.top) - pad;
    const int64_t hi = (xMajor ? clip.right : clip.bottom) + pad;   // exclusive
    // A thin line leaves out its end point, so a line starting there doesn't draw it twice; a wide
    // one stamps it too.
    const int64_t last = wide ? n : n - 1;
    int64_t first = 0, end = last;
    if (sMajor > 0) {
        first = std::max<int64_t>(0, lo - major0);
        end = std::min<int64_t>(last, hi - 1 - major0);
    } else {
        // Going backward from 50 with hi = 40, the first step is 11, which lands on 39.
        first = std::max<int64_t>(0, major0 - hi + 1);
        end = std::min<int64_t>(last, major0 - lo);
    }

    GdiRect touched{};
    for (int64_t i = first; i <= end; ++i) {
        // Minor offset: i * m / n rounded to nearest, halves toward the start.
        const __int128 num = __int128(2) * i * m + n - 1;
        // With n = 4 and m = 2, step 1 gives 7 / 8 = 0 and step 3 gives 15 / 8 = 1, so 0.5 and 1.5
        // both round down.
        const int64_t offset = int64_t(num / (__int128(2) * n));
        const int64_t major = major0 + sMajor * i;
        const int64_t minor = minor0 + sMinor * offset;
        const int64_t x = xMajor ? major : minor;
        const int64_t y = xMajor ? minor : major;
        if (wide) {
            Stamp(x, y, width, index, clip, touched);
            continue;
        }
        uint8_t value = index;
        if (pat.total && !drawnAt(pat, int((styleStart + i) % pat.total))) {
            if (!paintGaps) continue;
            value = gapIndex;
        }
        // The step range already bounds the major axis for thin lines; this catches the minor one.
        if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) continue;
        store->Row(int(y))[x] = value;
        grow(touched, int(x), int(y), int(x) + 1, int(y) + 1);
    }
    Notify(touched);
}
