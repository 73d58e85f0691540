#pragma once
// Drawing contexts.
//
// A context draws into an 8-bit store: a memory context into the bitmap selected into it, any other context into
// a GdiTarget (the window system's windows). It keeps an origin, a clip rectangle, a selected palette, a pen, a
// brush, text and back colours, a back mode and a current position.
//
// Coordinates: logical point p lies at p + origin in the target, and the target places that in its store
// (GdiTarget::Origin). Drawing is clipped to the store, to the target's visible area and to the clip rectangle.
// Nothing is ever written outside the store.
//
// Pixel rules (integer coordinates):
//  - A rectangle (left, top, right, bottom) covers [left, right) x [top, bottom): right and bottom are excluded.
//    FillRect, FrameRect and PatBlt follow it; a reversed rectangle fills nothing in FillRect and FrameRect, while
//    PatBlt (and GdiCopy) normalise negative extents: width -w at x covers [x - w, x).
//  - Rectangle(l, t, r, b) normalises its corners and covers [l, r) x [t, b) in all: the pen's outline lies on the
//    border pixels inside that area (a pen of width w takes a band w pixels wide inside it), the brush fills the
//    rest. With a null pen the brush fills the whole area; with a null brush only the outline is drawn. An area
//    one pixel wide or high is drawn in the pen's colour.
//  - LineTo draws from the current position to the end point, excluding the end point, and makes the end point the
//    current position; a line to the current position draws nothing. The pixels are those of the major axis (the
//    longer of |dx| and |dy|, x when equal): at step i the other coordinate is the exact value rounded to nearest,
//    halves rounded toward the start point.
//  - Pens of width 1 (or 0) draw one-pixel lines. Styled ones repeat a pattern of drawn and gap pixels counted along
//    the pixels of the line: dot 3/3, dash 18/6, dash-dot 9/6/3/6, dash-dot-dot 9/3/3/3/3/3. The pattern continues
//    over consecutive LineTo calls and restarts at MoveTo. Gaps take the back colour in opaque back mode and are
//    left alone in transparent mode.
//  - Pens wider than 1 draw solid (whatever their style), with round ends: a disc of the pen's width at every line
//    pixel, the end point included. Lines take at most 255 pixels of width.
//  - A null pen draws no lines.
//
// Colours (GdiColor) are matched at draw time: on memory contexts against the bitmap's colour table; on palette
// devices through the selected palette (nearest entry, shown as the system entry its realisation gave) or, with no
// palette selected, against the 20 static colours. Nearest means the rule of GdiColorTable.
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiColorTable.h"
#include "platform/gdi/GdiPalette.h"
#include "platform/gdi/GdiTarget.h"
#include "platform/gdi/GdiTools.h"
#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>

class GdiFont;   // defined by the text layer; the context only keeps the selection

class GdiContext {
public:
    // A memory context over bitmap (may be null: then nothing is drawn until a bitmap is selected).
    explicit GdiContext(GdiBitmap* bitmap = nullptr);
    // A context over target (kept by reference; it must outlive the context).
    explicit GdiContext(GdiTarget& target);
    ~GdiContext();
    GdiContext(const GdiContext&) = delete;
    GdiContext& operator=(const GdiContext&) = delete;

    bool IsMemory() const { return mTarget == nullptr; }
    bool IsPaletteDevice() const;
    // Memory contexts: selects bitmap and returns the one it replaces. Other contexts: returns null, no change.
    GdiBitmap* SelectBitmap(GdiBitmap* bitmap);
    // The store drawn into (the selected bitmap or the target's store); null when there is none.
    GdiBitmap* Store() const;

    // --- coordinates ---
    // Logical (0, 0) lies at p in the target.
    void SetOrigin(GdiPoint p) { mOrigin = p; }
    GdiPoint Origin() const { return mOrigin; }
    // Limits drawing to r, given in logical coordinates and kept in target coordinates (a later SetOrigin does not
    // move it). An empty r clips everything away.
    void SetClip(const GdiRect& r);
    void ClearClip() { mHasClip = false; }
    bool HasClip() const { return mHasClip; }
    // The area drawing can change, in logical coordinates (empty when nothing can be drawn).
    GdiRect ClipBox() const;

    // --- colours ---
    // Selects a palette (not owned; null for none) and returns the previous one.
    GdiPalette* SelectPalette(GdiPalette* palette);
    GdiPalette* SelectedPalette() const { return mPalette; }
    // Palette devices: realises the selected palette in the foreground (GdiSystemPalette::Realize), tells the
    // target (which then keeps those colours as its own) and returns the number of system entries changed.
    // Memory contexts and contexts without a palette: 0.
    int RealizePalette();
    // The stored index a colour is drawn as.
    uint8_t Resolve(GdiColor c) const;
    // What the stored indices mean: the bitmap's table (memory), or on palette devices the target's own colours
    // (a window that realised a palette) or else the system palette.
    const GdiColorTable& StoredColors() const;

    // --- tools and modes (each setter returns the previous value) ---
    GdiPen SelectPen(const GdiPen& pen);
    const GdiPen& Pen() const { return mPen; }
    GdiBrush SelectBrush(const GdiBrush& brush);
    const GdiBrush& Brush() const { return mBrush; }
    GdiColor SetTextColor(GdiColor c);
    GdiColor TextColor() const { return mTextColor; }
    GdiColor SetBackColor(GdiColor c);
    GdiColor BackColor() const { return mBackColor; }
    GdiBackMode SetBackMode(GdiBackMode m);
    GdiBackMode BackMode() const { return mBackMode; }
    const GdiFont* SelectFont(const GdiFont* font);
    const GdiFont* Font() const { return mFont; }

    // --- drawing; each returns false when the context has no store ---
    bool PatBlt(int x, int y, int width, int height, GdiRop rop);
    bool FillRect(const GdiRect& r, const GdiBrush& brush);
    bool FrameRect(const GdiRect& r, const GdiBrush& brush);
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const GdiRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    void MoveTo(int x, int y);
    GdiPoint CurrentPosition() const { return mPosition; }
    bool LineTo(int x, int y);
    bool SetPixel(int x, int y, GdiColor c);
    // The stored index at (x, y); -1 outside the store or the target's visible area.
    int GetPixel(int x, int y) const;
    // Sets every pixel of the w x h area at (x, y) whose mask byte is not 0 to c (glyphs, masks). maskStride is the
    // signed byte distance between mask rows.
    bool PaintMask(int x, int y, int width, int height, const uint8_t* mask, ptrdiff_t maskStride, GdiColor c);

private:
    friend bool GdiCopy(GdiContext&, int, int, int, int, const GdiContext&, int, int, const struct GdiCopyOptions&);

    GdiPoint TargetOrigin() const;
    GdiRect TargetVisible() const;
    // The store area drawing may change (store coordinates).
    GdiRect DeviceClip() const;
    // The store point of logical point (x, y), 64-bit so that far coordinates do not wrap.
    int64_t StoreX(int64_t x) const { return x + mOrigin.x + TargetOrigin().x; }
    int64_t StoreY(int64_t y) const { return y + mOrigin.y + TargetOrigin().y; }
    // Store rectangle of a logical one, cut to the 32-bit range.
    GdiRect ToStore(int64_t l, int64_t t, int64_t r, int64_t b) const;
    void FillStore(const GdiRect& storeArea, uint8_t index);     // area already clipped
    void Notify(const GdiRect& storeArea) const;
    void DrawLine(int64_t x0, int64_t y0, int64_t x1, int64_t y1);   // logical, current pen
    void Stamp(int64_t cx, int64_t cy, int width, uint8_t index, const GdiRect& clip, GdiRect& touched);

    GdiBitmap* mBitmap = nullptr;
    GdiTarget* mTarget = nullptr;
    GdiPoint mOrigin{};
    bool mHasClip = false;
    GdiRect mClip{};                  // target coordinates
    GdiPalette* mPalette = nullptr;
    GdiPen mPen{};
    GdiBrush mBrush{};
    GdiColor mTextColor = GdiColor::PaletteRgb(0, 0, 0);
    GdiColor mBackColor = GdiColor::PaletteRgb(255, 255, 255);
    GdiBackMode mBackMode = GdiBackMode::Opaque;
    const GdiFont* mFont = nullptr;
    GdiPoint mPosition{};
    int mStyleStep = 0;               // position in the styled pen's pattern
};

// Options of GdiCopy.
struct GdiCopyOptions {
    // When set, source pixels whose stored index equals key are left out (the destination keeps its pixel).
    bool skipKey = false;
    uint8_t key = 0;
};

// Copies the width x height area at (sx, sy) of src to (dx, dy) of dst, without scaling. Negative extents are
// normalised (both sides move back by the extent). The destination is clipped as any drawing; the source to its
// store and its target's visible area; pixels whose source lies outside are left unchanged.
// Indices are translated through the colour tables: a source index keeps its value where the destination's stored
// colour at that index is the same colour, else it becomes the destination's match for the source colour
// (Resolve of that colour as palette-relative). Equal tables copy unchanged (the fast path). Overlapping copies
// within one store work. False when either context has no store.
bool GdiCopy(GdiContext& dst, int dx, int dy, int width, int height, const GdiContext& src, int sx, int sy,
             const GdiCopyOptions& options = {});
