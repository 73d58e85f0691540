// The frame of top-level windows: decoration widths, drawing the caption, borders and boxes (and the menu bar's
// strip under the caption) into the window's store, and the non-client hit test.
#include "platform/ws/WsMenuRec.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint8_t kDark = 0;             // black
constexpr uint8_t kActiveCaption = 4;    // navy
constexpr uint8_t kInactiveCaption = 248;
constexpr uint8_t kCaptionText = 255;

// Without an installed text painter, or with empty text or an empty rectangle, nothing is drawn.
// The clip to rect keeps a long title from running over the boxes at the right of the caption.
void drawText(GdiBitmap& store, const GdiRect& rect, const std::string& text, uint8_t index, bool centred) {
    WsState& s = WsGlobal();
    if (!s.textPainter || text.empty() || rect.IsEmpty()) return;
    GdiContext dc(&store);
    dc.SetClip(rect);
    s.textPainter(dc, rect, text, GdiColor::Index(index), centred);   // a memory context: the index itself
}
}  // namespace

// The rectangle is half-open (right and bottom excluded) and is cut to the bitmap first, so
// callers may pass one that lies partly or wholly outside. The memset per row relies on one byte
// per pixel.
void WsFillStore(GdiBitmap& b, GdiRect r, uint8_t index) {
    r = r.Intersect(b.Bounds());
    if (r.IsEmpty()) return;
    for (int y = r.top; y < r.bottom; ++y) std::memset(b.Row(y) + r.left, index, size_t(r.Width()));
}

// Draws the outline as four one-pixel strips inside r. Since right and bottom are excluded, the
// last column is right - 1 and the last row bottom - 1.
void WsFrameStore(GdiBitmap& b, const GdiRect& r, uint8_t index) {
    WsFillStore(b, {r.left, r.top, r.right, r.top + 1}, index);
    WsFillStore(b, {r.left, r.bottom - 1, r.right, r.bottom}, index);
    WsFillStore(b, {r.left, r.top, r.left + 1, r.bottom}, index);
    WsFillStore(b, {r.right - 1, r.top, r.right, r.bottom}, index);
}

// The result uses a rectangle's four fields as widths, not as a position. A top-level window with
// a thick frame and a caption gets {4, 23, 4, 4}: frame 4 on each side, plus 19 for the caption at
// the top. The menu strip is not added here, though the readers of w->insets below count it as
// part of the top inset.
GdiRect WsInsetsForStyle(uint32_t style, bool topLevel) {
    int frame = 0, caption = 0;
    if (style & WsStyle::ThickFrame)
        frame = WsGetMetric(WsMetric::FrameWidth);
    else if (style & WsStyle::Border)
        frame = 1;
    // Comparing with the whole mask demands every bit of Caption; a plain test for non-zero would
    // accept a part of it.
    if (topLevel && (style & WsStyle::Caption) == WsStyle::Caption) caption = WsGetMetric(WsMetric::CaptionHeight);
    return {frame, frame + caption, frame, frame};
}

// Paints top-level windows that have a store and some inset; others return untouched. The face
// colour goes down first, in four strips around the client area, so the client's own pixels are
// never overwritten. The outline, caption, boxes and menu strip then go on top of it.
void WsDrawChrome(WsWindowRec* w) {
    if (!w || w->parent || !w->store || !w->store->Bits()) return;
    const GdiRect in = w->insets;
    if (in.left == 0 && in.top == 0 && in.right == 0 && in.bottom == 0) return;
    GdiBitmap& b = *w->store;
    const int width = w->Width(), height = w->Height();
    const GdiRect outer{0, 0, width, height};
    const GdiRect client = w->ClientInStore();
    // Frame: face colour between the outline and the client area.
    WsFillStore(b, {0, 0, width, in.top}, kWsFaceIndex);
    WsFillStore(b, {0, client.bottom, width, height}, kWsFaceIndex);
    WsFillStore(b, {0, in.top, in.left, client.bottom}, kWsFaceIndex);
    WsFillStore(b, {client.right, in.top, width, client.bottom}, kWsFaceIndex);
    WsFrameStore(b, outer, kDark);
    const int frame = in.left;
    const int captionBottom = in.top - w->menuStrip;   // the menu bar's strip lies between caption and client
    // With insets {4, 23, 4, 4} and no menu, captionBottom is 23 and captionH 19. The caption fill
    // covers rows 4 to 21, and row 22 takes the shadow line, so the caption rectangle is 18 high
    // and a box 14 high and 16 wide.
    const int captionH = captionBottom - frame;
    if (captionH > 0) {
        const GdiRect caption{frame, frame, width - frame, captionBottom - 1};
        WsFillStore(b, caption, w->ncActive ? kActiveCaption : kInactiveCaption);
        int right = caption.right - 2;
        const int boxH = caption.Height() - 4, boxW = boxH + 2;
        // Draws one box ending at `right`, then moves `right` to two pixels left of it. In a
        // window 200 wide the first box spans 178 to 194 and the next one ends at 176.
        auto box = [&](int kind) {
            const GdiRect r{right - boxW, caption.top + 2, right, caption.top + 2 + boxH};
            WsFillStore(b, r, kWsFaceIndex);
            WsFrameStore(b, r, kDark);
            if (kind == 0) {   // close: a cross
                // Two mirrored diagonals, each two pixels thick. For a box 14 high, i runs from 3
                // to 10.
                for (int i = 3; i < boxH - 3; ++i) {
                    b.SetPixel(r.left + 1 + i, r.top + i, kDark);
                    b.SetPixel(r.left + 2 + i, r.top + i, kDark);
                    b.SetPixel(r.left + 1 + i, r.bottom - 1 - i, kDark);
                    b.SetPixel(r.left + 2 + i, r.bottom - 1 - i, kDark);
                }
            } else if (kind == 1) {   // minimise: a bar at the bottom
                WsFillStore(b, {r.left + 3, r.bottom - 4, r.right - 4, r.bottom - 2}, kDark);
            } else if (!w->maximized) {   // maximise: a frame
                WsFrameStore(b, {r.left + 3, r.top + 2, r.right - 3, r.bottom - 2}, kDark);
                WsFillStore(b, {r.left + 3, r.top + 3, r.right - 3, r.top + 4}, kDark);
            } else {   // restore: two smaller frames, the back one up and to the right
                // For a box 14 high the size is 10 * 2 / 3 = 6. The two frames overlap, so the
                // back one is drawn first and the front one is filled with the face colour before
                // its outline, which hides the covered corner.
                const int size = std::max(4, (boxH - 4) * 2 / 3);
                const GdiRect back{r.right - 3 - size, r.top + 2, r.right - 3, r.top + 2 + size};
                const GdiRect front{r.left + 3, r.bottom - 2 - size, r.left + 3 + size, r.bottom - 2};
                WsFrameStore(b, back, kDark);
                WsFillStore(b, {back.left, back.top + 1, back.right, back.top + 2}, kDark);
                WsFillStore(b, front, kWsFaceIndex);
                WsFrameStore(b, front, kDark);
                WsFillStore(b, {front.left, front.top + 1, front.right, front.top + 2}, kDark);
            }
            right = r.left - 2;
        };
        // The order close, maximise, minimise from the right must match the tests in
        // WsDefaultHitTest, or clicks land on the wrong box.
        if (w->style & WsStyle::SysMenu) box(0);
        if (w->style & WsStyle::MaximizeBox) box(2);
        if (w->style & WsStyle::MinimizeBox) box(1);
        // By now `right` lies left of the last box drawn, so the title gets just the room that
        // remains.
        drawText(b, {caption.left + 4, caption.top, right, caption.bottom}, w->text, kCaptionText, false);
        WsFillStore(b, {frame, captionBottom - 1, width - frame, captionBottom}, kWsShadowIndex);
    }
    if (w->menuStrip > 0) WsDrawMenuStrip(w);
}

// Hit test of a top-level window's chrome and client area (screen point).
int WsDefaultHitTest(WsWindowRec* w, GdiPoint p) {
    // The tests go from the outside in: client area, sizing edges, menu strip, caption. What none
    // of them claims is Border.
    const GdiRect outer = WsScreenRect(w);
    if (!outer.Contains(p.x, p.y)) return WsHit::Nowhere;
    if (WsScreenClient(w).Contains(p.x, p.y)) return WsHit::Client;
    // A child's point outside its client area is plain border; the caption and sizing codes are
    // for top-level windows.
    if (w->parent) return WsHit::Border;
    const int x = p.x - outer.left, y = p.y - outer.top;
    const int width = w->Width(), height = w->Height();
    const GdiRect in = w->insets;
    const int frame = in.left;
    if ((w->style & WsStyle::ThickFrame) && !w->maximized) {
        // A corner reaches frame + caption height along both edges, 4 + 19 = 23 pixels, so a
        // diagonal drag need not start on the 4 by 4 corner itself. The corners are tested before
        // the plain edges, which would otherwise claim these points.
        const int corner = frame + WsGetMetric(WsMetric::CaptionHeight);
        const bool left = x < frame, right = x >= width - frame, top = y < frame, bottom = y >= height - frame;
        const bool nearLeft = x < corner, nearRight = x >= width - corner;
        const bool nearTop = y < corner, nearBottom = y >= height - corner;
        if ((top && nearLeft) || (left && nearTop)) return WsHit::TopLeft;
        if ((top && nearRight) || (right && nearTop)) return WsHit::TopRight;
        if ((bottom && nearLeft) || (left && nearBottom)) return WsHit::BottomLeft;
        if ((bottom && nearRight) || (right && nearBottom)) return WsHit::BottomRight;
        if (left) return WsHit::Left;
        if (right) return WsHit::Right;
        if (top) return WsHit::Top;
        if (bottom) return WsHit::Bottom;
    }
    const int captionBottom = in.top - w->menuStrip;
    if (w->menuStrip > 0 && y >= captionBottom && y < in.top && x >= in.left && x < width - in.right)
        return WsHit::Menu;
    const int captionH = captionBottom - frame;
    if (captionH > 0 && y >= frame && y < captionBottom) {
        // The same box size as in WsDrawChrome: 1 for the shadow line and 4 for the margins, so 19
        // gives 14. Change both places together.
        const int boxH = captionH - 1 - 4, boxW = boxH + 2;
        int right = width - frame - 2;
        // Each call tests one box and steps `right` to the next. The style test before each call
        // skips the step for a box the window does not have, just as the drawing does.
        auto inBox = [&]() {
            const bool hitBox = x >= right - boxW && x < right && y >= frame + 2 && y < frame + 2 + boxH;
            right -= boxW + 2;
            return hitBox;
        };
        if ((w->style & WsStyle::SysMenu) && inBox()) return WsHit::Close;
        if ((w->style & WsStyle::MaximizeBox) && inBox()) return WsHit::MaxButton;
        if ((w->style & WsStyle::MinimizeBox) && inBox()) return WsHit::MinButton;
        return WsHit::Caption;
    }
    return WsHit::Border;
}
