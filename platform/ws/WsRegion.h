#pragma once
// Regions as lists of disjoint rectangles: update regions of windows and the screen's dirty area.
//
// A region holds at most kMaxRects rectangles; when an addition would need more, the region becomes its bounding
// box. That only ever makes it larger (more gets repainted), never smaller.
#include "platform/gdi/GdiTypes.h"

#include <vector>

class WsRegion {
public:
    static constexpr size_t kMaxRects = 48;

    WsRegion() = default;
    explicit WsRegion(const GdiRect& r) { Add(r); }

    bool IsEmpty() const { return mRects.empty(); }
    const std::vector<GdiRect>& Rects() const { return mRects; }
    GdiRect Bounds() const;
    void Clear() { mRects.clear(); }

    // Union with r (empty rectangles add nothing).
    void Add(const GdiRect& r);
    void Add(const WsRegion& other);
    // Removes r.
    void Subtract(const GdiRect& r);
    // Keeps only what lies inside r.
    void Intersect(const GdiRect& r);
    void Offset(int dx, int dy);
    bool Contains(int x, int y) const;
    bool Intersects(const GdiRect& r) const;
    // Number of pixels covered.
    int64_t Area() const;

private:
    std::vector<GdiRect> mRects;
};
