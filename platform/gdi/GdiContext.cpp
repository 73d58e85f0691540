/*
 * Draws filled areas, frames, pixels and masks into an 8-bit store, which is either a selected
 * bitmap or the store of a target. A drawing call fetches the store, maps logical coordinates to
 * store coordinates in 64 bits, cuts the result to DeviceClip, resolves its colour to one stored
 * index and writes the rows directly. It then reports the changed area to the target through
 * Notify. The clipping step is what keeps the raw row writes inside the store, so it has to come
 * before them. Pens, brushes, fonts and palettes are only state that later calls read.
 */
#include "platform/gdi/GdiContext.h"

#include "platform/gdi/GdiSystemPalette.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace {
// Built once on first use and kept for the life of the process, so StoredColors can hand out a
// reference to it when a context has no bitmap.
const GdiColorTable& staticOnlyTable() {
    static const GdiColorTable t = GdiColorTable::StaticWithGreyRamp();
    return t;
}

// Searches in static order but returns the palette index: white is k = 19 and comes back as 255.
// Ties go to the lower k.
uint8_t nearestStatic(GdiRgb c) {
    int best = 0, bestDistance = 1 << 30;
    for (int k = 0; k < kGdiStaticCount; ++k) {
        const int d = GdiColorDistance(kGdiStaticColors[k], c);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return uint8_t(GdiStaticIndex(best));
}
}  // namespace

GdiContext::GdiContext(GdiBitmap* bitmap) : mBitmap(bitmap) {}
GdiContext::GdiContext(GdiTarget& target) : mTarget(&target) {}
GdiContext::~GdiContext() = default;

bool GdiContext::IsPaletteDevice() const { return mTarget && mTarget->IsPaletteDevice(); }

GdiBitmap* GdiContext::SelectBitmap(GdiBitmap* bitmap) {
    if (mTarget) return nullptr;
    GdiBitmap* old = mBitmap;
    mBitmap = bitmap;
    return old;
}

GdiBitmap* GdiContext::Store() const { return mTarget ? mTarget->Store() : mBitmap; }

GdiPoint GdiContext::TargetOrigin() const { return mTarget ? mTarget->Origin() : GdiPoint{}; }

GdiRect GdiContext::TargetVisible() const {
    if (mTarget) return mTarget->Visible();
    return mBitmap ? mBitmap->Bounds() : GdiRect{};
}

// Computed afresh for each call, since the target's origin and visible area are asked for every
// time. mClip excludes the target origin, so it is added here; the 64-bit sums are clamped so that
// far clip edges do not wrap.
GdiRect GdiContext::DeviceClip() const {
    const GdiBitmap* store = Store();
    if (!store) return {};
    GdiRect r = store->Bounds().Intersect(TargetVisible());
    if (mHasClip) {
        const GdiPoint o = TargetOrigin();
        r = r.Intersect(GdiRect(clampToInt32(int64_t(mClip.left) + o.x), clampToInt32(int64_t(mClip.top) + o.y),
                                clampToInt32(int64_t(mClip.right) + o.x), clampToInt32(int64_t(mClip.bottom) + o.y)));
    }
    return r;
}

void GdiContext::SetClip(const GdiRect& r) {
    mHasClip = true;
    mClip = GdiRect(clampToInt32(int64_t(r.left) + mOrigin.x), clampToInt32(int64_t(r.top) + mOrigin.y),
                    clampToInt32(int64_t(r.right) + mOrigin.x), clampToInt32(int64_t(r.bottom) + mOrigin.y));
    // mHasClip stays set with a zero rectangle, which blocks all drawing; clearing the flag
    // instead would lift the limit.
    if (r.IsEmpty()) mClip = GdiRect{};
}

GdiRect GdiContext::ClipBox() const {
    const GdiRect d = DeviceClip();
    if (d.IsEmpty()) return {};
    // The store position of logical (0, 0) is the whole offset, so subtracting it reverses StoreX
    // and StoreY. With origin 10 and target origin 100, store column 115 is logical 5.
    const int64_t ox = StoreX(0), oy = StoreY(0);
    return GdiRect(clampToInt32(d.left - ox), clampToInt32(d.top - oy), clampToInt32(d.right - ox), clampToInt32(d.bottom - oy));
}

GdiRect GdiContext::ToStore(int64_t l, int64_t t, int64_t r, int64_t b) const {
    return GdiRect(clampToInt32(StoreX(l)), clampToInt32(StoreY(t)), clampToInt32(StoreX(r)), clampToInt32(StoreY(b)));
}

GdiPalette* GdiContext::SelectPalette(GdiPalette* palette) {
    GdiPalette* old = mPalette;
    mPalette = palette;
    return old;
}

int GdiContext::RealizePalette() {
    if (!mPalette || !IsPaletteDevice()) return 0;
    // The system palette has to be updated before the target is told, because the target takes
    // over the realised colours at that point.
    const int changed = GdiSystemPalette::Get().Realize(*mPalette, true);
    mTarget->PaletteRealized();
    return changed;
}

// Gives the index to write, never a colour. Without a palette device, explicit indices pass
// through unchanged and both RGB kinds are matched against the bitmap's own table.
uint8_t GdiContext::Resolve(GdiColor c) const {
    if (!IsPaletteDevice()) {
        if (c.kind == GdiColor::Kind::Index) return c.index;
        const GdiBitmap* store = Store();
        return store ? store->Colors().Nearest(c.rgb) : nearestStatic(c.rgb);
    }
    switch (c.kind) {
    case GdiColor::Kind::Index:
        // An index past the palette's end falls back to entry 0 before it is translated to a
        // system index.
        if (mPalette) return mPalette->SystemIndex(c.index < mPalette->Count() ? c.index : 0);
        // With no palette the index counts static colours: 12 gives 248, while 20 and above give
        // 0.
        return uint8_t(GdiStaticIndex(c.index < kGdiStaticCount ? c.index : 0));
    case GdiColor::Kind::PaletteRgb:
        if (mPalette) return mPalette->SystemIndex(mPalette->Nearest(c.rgb));
        return nearestStatic(c.rgb);
    case GdiColor::Kind::Rgb:
    default:
        // Plain RGB goes to the static colours even when a palette is selected; only PaletteRgb
        // searches the palette.
        return nearestStatic(c.rgb);
    }
}

const GdiColorTable& GdiContext::StoredColors() const {
    if (IsPaletteDevice()) {
        const GdiColorTable* own = mTarget->OwnColors();
        return own ? *own : GdiSystemPalette::Get().Colors();
    }
    const GdiBitmap* store = Store();
    return store ? store->Colors() : staticOnlyTable();
}

GdiPen GdiContext::SelectPen(const GdiPen& pen) { return std::exchange(mPen, pen); }
GdiBrush GdiContext::SelectBrush(const GdiBrush& brush) { return std::exchange(mBrush, brush); }
GdiColor GdiContext::SetTextColor(GdiColor c) { return std::exchange(mTextColor, c); }
GdiColor GdiContext::SetBackColor(GdiColor c) { return std::exchange(mBackColor, c); }
GdiBackMode GdiContext::SetBackMode(GdiBackMode m) { return std::exchange(mBackMode, m); }
const GdiFont* GdiContext::SelectFont(const GdiFont* font) { return std::exchange(mFont, font); }

void GdiContext::Notify(const GdiRect& storeArea) const {
    if (mTarget && !storeArea.IsEmpty()) mTarget->Changed(storeArea);
}

// Does no clipping of its own: area must already lie inside the store. Fetching each row through
// Row keeps it independent of the bitmap's orientation.
void GdiContext::FillStore(const GdiRect& area, uint8_t index) {
    GdiBitmap* store = Store();
    if (!store || area.IsEmpty()) return;
    for (int y = area.top; y < area.bottom; ++y) std::memset(store->Row(y) + area.left, index, size_t(area.right - area.left));
}

bool GdiContext::PatBlt(int x, int y, int width, int height, GdiRop rop) {
    GdiBitmap* store = Store();
    if (!store) return false;
    int64_t l = x, t = y, r = int64_t(x) + width, b = int64_t(y) + height;
    // A negative extent leaves the edges reversed, so swapping normalises them: x = 10 with width
    // -4 covers 6 to 9.
    if (width < 0) std::swap(l, r);
    if (height < 0) std::swap(t, b);
    const GdiRect area = ToStore(l, t, r, b).Intersect(DeviceClip());
    if (area.IsEmpty()) return true;
    switch (rop) {
    case GdiRop::PatCopy:
        // Leaves before Notify, as no pixel has changed.
        if (mBrush.null) return true;
        FillStore(area, Resolve(mBrush.color));
        break;
    case GdiRop::Blackness: FillStore(area, 0); break;
    case GdiRop::Whiteness: FillStore(area, 255); break;
    case GdiRop::DstInvert:
    case GdiRop::PatInvert: {
        // The XOR works on stored indices, not colours, so index 0 inverts to 255 and a second
        // identical call restores the pixels. A null brush gives mask 0, which changes nothing.
        const uint8_t mask = rop == GdiRop::DstInvert ? 0xFF : mBrush.null ? 0 : Resolve(mBrush.color);
        for (int yy = area.top; yy < area.bottom; ++yy) {
            uint8_t* row = store->Row(yy);
            for (int xx = area.left; xx < area.right; ++xx) row[xx] ^= mask;
        }
        break;
    }
    }
    Notify(area);
    return true;
}

bool GdiContext::FillRect(const GdiRect& r, const GdiBrush& brush) {
    if (!Store()) return false;
    if (brush.null || r.IsEmpty()) return true;
    const GdiRect area = ToStore(r.left, r.top, r.right, r.bottom).Intersect(DeviceClip());
    // area may be empty after clipping; FillStore and Notify both ignore that.
    FillStore(area, Resolve(brush.color));
    Notify(area);
    return true;
}

bool GdiContext::FrameRect(const GdiRect& r, const GdiBrush& brush) {
    if (!Store()) return false;
    if (brush.null || r.IsEmpty()) return true;
    const uint8_t index = Resolve(brush.color);
    const GdiRect clip = DeviceClip();
    const int64_t l = r.left, t = r.top, rr = r.right, b = r.bottom;
    // The bands overlap at the corners, and coincide when the rectangle is one pixel thick. This
    // is harmless because they all store the same index.
    const GdiRect bands[4] = {ToStore(l, t, rr, t + 1), ToStore(l, b - 1, rr, b), ToStore(l, t, l + 1, b),
                              ToStore(rr - 1, t, rr, b)};
    for (const GdiRect& band : bands) FillStore(band.Intersect(clip), index);
    Notify(ToStore(l, t, rr, b).Intersect(clip));
    return true;
}

bool GdiContext::Rectangle(int left, int top, int right, int bottom) {
    if (!Store()) return false;
    const GdiRect n = GdiRect(left, top, right, bottom).Normalized();
    if (n.IsEmpty()) return true;
    const int64_t l = n.left, t = n.top, r = n.right, b = n.bottom;
    const GdiRect clip = DeviceClip();
    const bool pen = mPen.style != GdiPenStyle::Null;
    const int penWidth = std::max(1, mPen.width);

    if (!pen) {
        if (!mBrush.null) FillStore(ToStore(l, t, r, b).Intersect(clip), Resolve(mBrush.color));
    } else if (r - l <= 2 * int64_t(penWidth) || b - t <= 2 * int64_t(penWidth)) {
        if (r - l == 1 || b - t == 1 || penWidth > 1 || mPen.style == GdiPenStyle::Solid) {
            // No interior left: the pen covers it all.
            FillStore(ToStore(l, t, r, b).Intersect(clip), Resolve(mPen.color));
        } else {
            // A styled thin pen on a side of two pixels still shows its pattern, so the outline is
            // drawn as lines instead of a solid fill.
            mStyleStep = 0;
            DrawLine(l, t, r - 1, t);
            DrawLine(r - 1, t, r - 1, b - 1);
            DrawLine(r - 1, b - 1, l, b - 1);
            DrawLine(l, b - 1, l, t);
        }
    } else {
        if (!mBrush.null) FillStore(ToStore(l + penWidth, t + penWidth, r - penWidth, b - penWidth).Intersect(clip), Resolve(mBrush.color));
        if (penWidth > 1 || mPen.style == GdiPenStyle::Solid) {
            const uint8_t index = Resolve(mPen.color);
            const int64_t w = penWidth;
            // Top and bottom bands take the full width and the side bands only the rows between.
            // For a 10 x 10 area and width 2 these are rows 0-1, 8-9 and 2-7.
            FillStore(ToStore(l, t, r, t + w).Intersect(clip), index);
            FillStore(ToStore(l, b - w, r, b).Intersect(clip), index);
            FillStore(ToStore(l, t + w, l + w, b - w).Intersect(clip), index);
            FillStore(ToStore(r - w, t + w, r, b - w).Intersect(clip), index);
        } else {
            // The pattern starts at the top left corner and runs clockwise without a restart.
            // Lines leave out their end point, so each corner belongs to the side that begins
            // there.
            mStyleStep = 0;
            DrawLine(l, t, r - 1, t);
            DrawLine(r - 1, t, r - 1, b - 1);
            DrawLine(r - 1, b - 1, l, b - 1);
            DrawLine(l, b - 1, l, t);
        }
    }
    Notify(ToStore(l, t, r, b).Intersect(clip));
    return true;
}

void GdiContext::MoveTo(int x, int y) {
    mPosition = {x, y};
    mStyleStep = 0;
}

bool GdiContext::LineTo(int x, int y) {
    if (!Store()) return false;
    // The position moves even with a null pen, but stays put when there is no store.
    const GdiPoint from = mPosition;
    mPosition = {x, y};
    if (mPen.style != GdiPenStyle::Null) DrawLine(from.x, from.y, x, y);
    return true;
}

bool GdiContext::SetPixel(int x, int y, GdiColor c) {
    GdiBitmap* store = Store();
    if (!store) return false;
    const int64_t sx = StoreX(x), sy = StoreY(y);
    const GdiRect clip = DeviceClip();
    // A clipped pixel still counts as success. The test is made on 64-bit values, so the narrowing
    // to int below cannot wrap.
    if (sx < clip.left || sx >= clip.right || sy < clip.top || sy >= clip.bottom) return true;
    store->Row(int(sy))[sx] = Resolve(c);
    Notify(GdiRect(int32_t(sx), int32_t(sy), int32_t(sx + 1), int32_t(sy + 1)));
    return true;
}

int GdiContext::GetPixel(int x, int y) const {
    const GdiBitmap* store = Store();
    if (!store) return -1;
    const int64_t sx = StoreX(x), sy = StoreY(y);
    // The clip rectangle is left out on purpose of reading: pixels that drawing may not touch can
    // still be read.
    const GdiRect area = store->Bounds().Intersect(TargetVisible());
    if (sx < area.left || sx >= area.right || sy < area.top || sy >= area.bottom) return -1;
    return store->Row(int(sy))[sx];
}

bool GdiContext::PaintMask(int x, int y, int width, int height, const uint8_t* mask, ptrdiff_t maskStride, GdiColor c) {
    GdiBitmap* store = Store();
    if (!store) return false;
    if (!mask || width <= 0 || height <= 0) return true;
    const GdiRect whole = ToStore(x, y, int64_t(x) + width, int64_t(y) + height);
    const GdiRect area = whole.Intersect(DeviceClip());
    if (area.IsEmpty()) return true;
    const uint8_t index = Resolve(c);
    // Mask offsets are taken from the unclipped origin, so clipping skips mask cells instead of
    // shifting the shape. If x maps to store column -3, drawing at column 0 reads mask column 3.
    // mask points to the top row, and a negative maskStride walks a bottom-up mask.
    const int64_t baseX = StoreX(x), baseY = StoreY(y);
    for (int sy = area.top; sy < area.bottom; ++sy) {
        const uint8_t* m = mask + (sy - baseY) * maskStride;
        uint8_t* row = store->Row(sy);
        for (int sx = area.left; sx < area.right; ++sx)
            if (m[sx - baseX]) row[sx] = index;
    }
    Notify(area);
    return true;
}
