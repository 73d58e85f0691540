// Painting: update regions, paint and window contexts, the composed screen and presenting it; window chrome.
#include "platform/ws/WsState.h"

#include "platform/gdi/GdiScreen.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "platform/gdi/GdiText.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint8_t kDesktop = 0;          // black
constexpr uint8_t kFace = 7;             // light grey
constexpr uint8_t kShadow = 248;         // grey
constexpr uint8_t kDark = 0;             // black
constexpr uint8_t kActiveCaption = 4;    // navy
constexpr uint8_t kInactiveCaption = 248;
constexpr uint8_t kCaptionText = 255;
constexpr uint32_t kPresentInterval = 16;

void fillStore(GdiBitmap& b, GdiRect r, uint8_t index) {
    r = r.Intersect(b.Bounds());
    if (r.IsEmpty()) return;
    for (int y = r.top; y < r.bottom; ++y) std::memset(b.Row(y) + r.left, index, size_t(r.Width()));
}

void frameStore(GdiBitmap& b, const GdiRect& r, uint8_t index) {
    fillStore(b, {r.left, r.top, r.right, r.top + 1}, index);
    fillStore(b, {r.left, r.bottom - 1, r.right, r.bottom}, index);
    fillStore(b, {r.left, r.top, r.left + 1, r.bottom}, index);
    fillStore(b, {r.right - 1, r.top, r.right, r.bottom}, index);
}

// Copies the part of a window (and its children) inside clip onto the screen. origin: the window's outer top-left
// on the screen.
void composeWindow(GdiBitmap& screen, const WsWindowRec* w, GdiPoint origin, const GdiRect& clip) {
    const GdiBitmap* store = w->store.get();
    const GdiRect outer = GdiRect::FromSize(origin.x, origin.y, w->Width(), w->Height());
    const GdiRect area = outer.Intersect(clip);
    if (area.IsEmpty()) return;
    if (store && store->Bits()) {
        const GdiRect src = area.Offset(-origin.x, -origin.y).Intersect(store->Bounds());
        for (int y = src.top; y < src.bottom; ++y)
            std::memcpy(screen.Row(y + origin.y) + src.left + origin.x, store->Row(y) + src.left, size_t(src.Width()));
    }
    const GdiRect client = w->ClientInStore().Offset(origin.x, origin.y).Intersect(area);
    if (client.IsEmpty()) return;
    for (const WsWindowRec* c : w->children) {
        if (!c->visible) continue;
        composeWindow(screen, c, {origin.x + w->insets.left + c->rect.left, origin.y + w->insets.top + c->rect.top},
                      client);
    }
}

void composeArea(const GdiRect& r) {
    WsState& s = WsGlobal();
    GdiBitmap& screen = *s.screen;
    const GdiRect area = r.Intersect(screen.Bounds());
    if (area.IsEmpty()) return;
    fillStore(screen, area, kDesktop);
    for (const WsWindowRec* w : s.tops) {
        if (!w->visible || w->minimized) continue;
        composeWindow(screen, w, {w->rect.left, w->rect.top}, area);
    }
}

void drawText(GdiBitmap& store, const GdiRect& rect, const std::string& text, uint8_t index, bool centred) {
    WsState& s = WsGlobal();
    if (!s.textPainter || text.empty() || rect.IsEmpty()) return;
    GdiContext dc(&store);
    dc.SetClip(rect);
    s.textPainter(dc, rect, text, GdiColor::Index(index), centred);   // a memory context: the index itself
}
}  // namespace

// ---- targets ----

GdiBitmap* WsWindowTarget::Store() {
    WsWindowRec* w = WsRecord(mWindow);
    return w ? w->store.get() : nullptr;
}

GdiPoint WsWindowTarget::Origin() const {
    WsWindowRec* w = WsRecord(mWindow);
    if (!w || mWhole) return {};
    return {w->insets.left, w->insets.top};
}

GdiRect WsWindowTarget::Visible() const {
    WsWindowRec* w = WsRecord(mWindow);
    if (!w) return {};
    return mWhole ? GdiRect{0, 0, w->Width(), w->Height()} : w->ClientInStore();
}

void WsWindowTarget::Changed(const GdiRect& storeArea) {
    WsWindowRec* w = WsRecord(mWindow);
    if (!w || !WsShownOnScreen(w)) return;
    const GdiRect outer = WsScreenRect(w);
    WsMarkScreenDirty(storeArea.Offset(outer.left, outer.top));
}

// ---- dirty tracking ----

void WsMarkScreenDirty(const GdiRect& screenArea) {
    WsState& s = WsGlobal();
    if (!s.screen) return;
    const GdiRect r = screenArea.Intersect(s.screen->Bounds());
    if (r.IsEmpty()) return;
    s.composeDirty.Add(r);
    s.presentDirty.Add(r);
}

void WsMarkWindowDirty(const WsWindowRec* w) {
    // Children are clipped to their parents: mark only what can show.
    GdiRect r = WsScreenRect(w);
    for (const WsWindowRec* p = w->parent; p; p = p->parent) r = r.Intersect(WsScreenClient(p));
    WsMarkScreenDirty(r);
}

void WsInvalidateScreen() {
    WsState& s = WsGlobal();
    if (s.screen) WsMarkScreenDirty(s.screen->Bounds());
}

const GdiBitmap& WsComposeScreen() {
    WsState& s = WsGlobal();
    if (!s.screen) {
        s.screen = GdiBitmap::Create(GdiScreen::Get().Width(), -GdiScreen::Get().Height());
        s.composeDirty.Add(s.screen->Bounds());
    }
    if (!s.composeDirty.IsEmpty()) {
        const WsRegion dirty = s.composeDirty;
        s.composeDirty.Clear();
        for (const GdiRect& r : dirty.Rects()) composeArea(r);
    }
    return *s.screen;
}

int WsScreenWidth() {
    WsState& s = WsGlobal();
    return s.screen ? s.screen->Width() : GdiScreen::Get().Width();
}

int WsScreenHeight() {
    WsState& s = WsGlobal();
    return s.screen ? s.screen->Height() : GdiScreen::Get().Height();
}

bool WsSetScreenSize(int width, int height) {
    if (!GdiScreen::Get().SetSize(width, height)) return false;
    WsState& s = WsGlobal();
    s.screen = GdiBitmap::Create(width, -height);
    s.composeDirty.Clear();
    s.presentDirty.Clear();
    WsInvalidateScreen();
    s.cursorPos = {std::min(s.cursorPos.x, width - 1), std::min(s.cursorPos.y, height - 1)};
    for (WsHandle h : WsTopLevelWindows())
        if (WsRecord(h)) WsSendMessage(h, WsMsg::DisplayChange, 8, WsMakePointParam(width, height));
    return true;
}

void WsPresentIfDue(bool force) {
    WsState& s = WsGlobal();
    if (!s.backend || !s.backend->WantsPresent() || !s.screen) return;
    const uint32_t generation = GdiSystemPalette::Get().Generation();
    if (generation != s.presentedPaletteGeneration) WsInvalidateScreen();
    if (s.presentDirty.IsEmpty()) return;
    const uint32_t now = s.backend->Now();
    if (!force && int32_t(now - s.lastPresent) < int32_t(kPresentInterval)) return;
    WsComposeScreen();
    const WsRegion dirty = s.presentDirty;
    s.presentDirty.Clear();
    s.lastPresent = now;
    s.presentedPaletteGeneration = generation;
    s.backend->Present(*s.screen, GdiSystemPalette::Get().Colors(), dirty);
}

void WsPresent(bool force) { WsPresentIfDue(force); }

void WsFlush() { WsPresentIfDue(false); }

void WsSetTextPainter(WsTextPainter painter) { WsGlobal().textPainter = std::move(painter); }

// Text with the drawing layer's stock font (nothing when no font is installed): one line centred vertically in
// low rectangles (captions, buttons), word-wrapped from the top in taller ones.
void WsDefaultTextPainter(GdiContext& dc, const GdiRect& rect, const std::string& text, GdiColor color, bool centred) {
    dc.SetTextColor(color);
    dc.SetBackMode(GdiBackMode::Transparent);
    GdiRect r = rect;
    const bool oneLine = centred || rect.Height() <= 24;
    uint32_t format = kGdiTextNoPrefix;
    format |= oneLine ? (kGdiTextSingleLine | kGdiTextVCenter) : (kGdiTextWordBreak | kGdiTextExpandTabs);
    if (centred) format |= kGdiTextCenter;
    GdiDrawText(dc, text.c_str(), int(text.size()), r, format);
}

// ---- update regions ----

bool WsInvalidateRect(WsHandle window, const GdiRect* rect, bool erase) {
    WsWindowRec* w = WsRecord(window);
    if (!w) return false;
    const GdiRect client{0, 0, w->ClientWidth(), w->ClientHeight()};
    const GdiRect r = rect ? rect->Normalized().Intersect(client) : client;
    if (!r.IsEmpty()) w->update.Add(r);
    if (erase) w->erase = true;
    return true;
}

bool WsValidateRect(WsHandle window, const GdiRect* rect) {
    WsWindowRec* w = WsRecord(window);
    if (!w) return false;
    if (rect)
        w->update.Subtract(rect->Normalized());
    else
        w->update.Clear();
    if (w->update.IsEmpty()) w->erase = false;
    return true;
}

bool WsGetUpdateRect(WsHandle window, GdiRect& out) {
    WsWindowRec* w = WsRecord(window);
    out = w ? w->update.Bounds() : GdiRect{};
    return w && !w->update.IsEmpty();
}

// ---- contexts ----

GdiContext* WsGetDC(WsHandle window) {
    if (!WsRecord(window)) return nullptr;
    WsState& s = WsGlobal();
    s.dcs.push_back(std::make_unique<WsDC>(window, false));
    return &s.dcs.back()->context;
}

GdiContext* WsGetWindowDC(WsHandle window) {
    if (!WsRecord(window)) return nullptr;
    WsState& s = WsGlobal();
    s.dcs.push_back(std::make_unique<WsDC>(window, true));
    return &s.dcs.back()->context;
}

void WsReleaseDC(WsHandle window, GdiContext* context) {
    WsState& s = WsGlobal();
    const auto it = std::find_if(s.dcs.begin(), s.dcs.end(),
                                 [&](const std::unique_ptr<WsDC>& d) { return &d->context == context; });
    if (it != s.dcs.end()) s.dcs.erase(it);
    WsPresentIfDue(false);
}

GdiContext* WsBeginPaint(WsHandle window, WsPaintInfo& info) {
    WsWindowRec* w = WsRecord(window);
    info = WsPaintInfo{};
    if (!w) return nullptr;
    info.paintRect = w->update.Bounds();
    const bool erase = w->erase;
    w->update.Clear();
    w->erase = false;
    info.context = WsGetDC(window);
    info.context->SetClip(info.paintRect);
    if (erase) info.erase = WsSendMessage(window, WsMsg::EraseBackground, reinterpret_cast<uintptr_t>(info.context), 0) == 0;
    return info.context;
}

void WsEndPaint(WsHandle window, WsPaintInfo& info) {
    if (info.context) WsReleaseDC(window, info.context);
    info.context = nullptr;
}

// ---- chrome ----

void WsDrawChrome(WsWindowRec* w) {
    if (!w || w->parent || !w->store || !w->store->Bits()) return;
    const GdiRect in = w->insets;
    if (in.left == 0 && in.top == 0 && in.right == 0 && in.bottom == 0) return;
    GdiBitmap& b = *w->store;
    const int width = w->Width(), height = w->Height();
    const GdiRect outer{0, 0, width, height};
    const GdiRect client = w->ClientInStore();
    // Frame: face colour between the outline and the client area.
    fillStore(b, {0, 0, width, in.top}, kFace);
    fillStore(b, {0, client.bottom, width, height}, kFace);
    fillStore(b, {0, in.top, in.left, client.bottom}, kFace);
    fillStore(b, {client.right, in.top, width, client.bottom}, kFace);
    frameStore(b, outer, kDark);
    const int frame = in.left;
    const int captionH = in.top - frame;
    if (captionH > 0) {
        const GdiRect caption{frame, frame, width - frame, in.top - 1};
        fillStore(b, caption, w->ncActive ? kActiveCaption : kInactiveCaption);
        int right = caption.right - 2;
        const int boxH = caption.Height() - 4, boxW = boxH + 2;
        auto box = [&](int kind) {
            const GdiRect r{right - boxW, caption.top + 2, right, caption.top + 2 + boxH};
            fillStore(b, r, kFace);
            frameStore(b, r, kDark);
            if (kind == 0) {   // close: a cross
                for (int i = 3; i < boxH - 3; ++i) {
                    b.SetPixel(r.left + 1 + i, r.top + i, kDark);
                    b.SetPixel(r.left + 2 + i, r.top + i, kDark);
                    b.SetPixel(r.left + 1 + i, r.bottom - 1 - i, kDark);
                    b.SetPixel(r.left + 2 + i, r.bottom - 1 - i, kDark);
                }
            } else if (kind == 1) {   // minimise: a bar at the bottom
                fillStore(b, {r.left + 3, r.bottom - 4, r.right - 4, r.bottom - 2}, kDark);
            } else {   // maximise: a frame
                frameStore(b, {r.left + 3, r.top + 2, r.right - 3, r.bottom - 2}, kDark);
                fillStore(b, {r.left + 3, r.top + 3, r.right - 3, r.top + 4}, kDark);
            }
            right = r.left - 2;
        };
        if (w->style & WsStyle::SysMenu) box(0);
        if (w->style & WsStyle::MaximizeBox) box(2);
        if (w->style & WsStyle::MinimizeBox) box(1);
        drawText(b, {caption.left + 4, caption.top, right, caption.bottom}, w->text, kCaptionText, false);
        fillStore(b, {frame, in.top - 1, width - frame, in.top}, kShadow);
    }
}

// Hit test of a top-level window's chrome and client area (screen point).
int WsDefaultHitTest(WsWindowRec* w, GdiPoint p) {
    const GdiRect outer = WsScreenRect(w);
    if (!outer.Contains(p.x, p.y)) return WsHit::Nowhere;
    if (WsScreenClient(w).Contains(p.x, p.y)) return WsHit::Client;
    if (w->parent) return WsHit::Border;
    const int x = p.x - outer.left, y = p.y - outer.top;
    const int width = w->Width(), height = w->Height();
    const GdiRect in = w->insets;
    const int frame = in.left;
    if ((w->style & WsStyle::ThickFrame) && !w->maximized) {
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
    const int captionH = in.top - frame;
    if (captionH > 0 && y >= frame && y < in.top) {
        const int boxH = captionH - 1 - 4, boxW = boxH + 2;
        int right = width - frame - 2;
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
