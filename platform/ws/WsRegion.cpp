/*
 * Keeps an area as a list of rectangles that do not overlap. Adding stores just the parts not yet
 * held, and subtracting splits held rectangles around the hole; both cut through the same helper.
 * When the list grows past kMaxRects it collapses to its bounds, so a region may cover more than
 * was put in, and callers must accept that surplus.
 */
#include "platform/ws/WsRegion.h"

#include <algorithm>

namespace {
// Appends to out the parts of a that lie outside b (at most four rectangles).
void subtractInto(const GdiRect& a, const GdiRect& b, std::vector<GdiRect>& out) {
    const GdiRect i = a.Intersect(b);
    if (i.IsEmpty()) {
        out.push_back(a);
        return;
    }
    // The top and bottom strips take a's full width, the side strips just the height of the
    // overlap, so no two pieces overlap. Cutting {2,3,5,6} out of {0,0,10,10} gives {0,0,10,3},
    // {0,6,10,10}, {0,3,2,6} and {5,3,10,6}.
    if (a.top < i.top) out.push_back({a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back({a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back({a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back({i.right, i.top, a.right, i.bottom});
}
}  // namespace

GdiRect WsRegion::Bounds() const {
    if (mRects.empty()) return {};
    // Starts from a held rectangle, since an empty one would pull the point 0,0 into the bounds.
    GdiRect b = mRects.front();
    for (const GdiRect& r : mRects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

void WsRegion::Add(const GdiRect& r) {
    if (r.IsEmpty()) return;
    // The new pieces: r minus everything already held.
    std::vector<GdiRect> pieces{r};
    for (const GdiRect& held : mRects) {
        std::vector<GdiRect> next;
        for (const GdiRect& p : pieces) subtractInto(p, held, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    mRects.insert(mRects.end(), pieces.begin(), pieces.end());
    if (mRects.size() > kMaxRects) {
        const GdiRect b = Bounds();
        mRects.assign(1, b);
    }
}

void WsRegion::Add(const WsRegion& other) {
    for (const GdiRect& r : other.mRects) Add(r);
}

void WsRegion::Subtract(const GdiRect& r) {
    if (r.IsEmpty() || mRects.empty()) return;
    std::vector<GdiRect> out;
    out.reserve(mRects.size() + 4);
    for (const GdiRect& held : mRects) subtractInto(held, r, out);
    mRects.swap(out);
    if (mRects.size() > kMaxRects) {
        // Too many pieces: fall back to the bounds minus r (larger than exact, which is safe for repainting).
        const GdiRect b = Bounds();
        mRects.assign(1, b);
        Subtract(r);   // r cuts a rectangle into at most four pieces
    }
}

// Clipping cannot create overlaps or lengthen the list, so no limit check is needed.
void WsRegion::Intersect(const GdiRect& r) {
    std::vector<GdiRect> out;
    for (const GdiRect& held : mRects) {
        const GdiRect i = held.Intersect(r);
        if (!i.IsEmpty()) out.push_back(i);
    }
    mRects.swap(out);
}

void WsRegion::Offset(int dx, int dy) {
    for (GdiRect& r : mRects) r = r.Offset(dx, dy);
}

bool WsRegion::Contains(int x, int y) const {
    return std::any_of(mRects.begin(), mRects.end(), [&](const GdiRect& r) { return r.Contains(x, y); });
}

bool WsRegion::Intersects(const GdiRect& r) const {
    return std::any_of(mRects.begin(), mRects.end(), [&](const GdiRect& h) { return !h.Intersect(r).IsEmpty(); });
}

// The plain sum counts no pixel twice because the rectangles are disjoint.
int64_t WsRegion::Area() const {
    int64_t a = 0;
    for (const GdiRect& r : mRects) a += r.Width() * r.Height();
    return a;
}
