// Painting: update regions, paint and window contexts, the composed screen and presenting it.
#include "platform/ws/WsState.h"

#include "platform/gdi/GdiScreen.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "platform/gdi/GdiText.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr uint8_t kDesktop = 0;          // black
constexpr uint32_t kPresentInterval = 16;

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
    WsFillStore(screen, area, kDesktop);
    for (const WsWindowRec* w : s.tops) {
        if (!w->visible || w->minimized) continue;
        composeWindow(screen, w, {w->rect.left, w->rect.top}, area);
    }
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
