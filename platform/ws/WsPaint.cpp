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

// The colours a window's pixels show as: its own, else those of the nearest ancestor that has its own, else the
// system palette's.
const GdiColorTable& colorsOf(const WsWindowRec* w) {
    for (; w; w = w->parent)
        if (w->colors) return *w->colors;
    return GdiSystemPalette::Get().Colors();
}

uint32_t packed(GdiRgb c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }

// Copies the part of a window (and its children) inside clip onto the screen, its indices and the colours they
// show as through the window's palette, one pass per row. origin: the window's outer top-left on the screen.
void composeWindow(WsState& s, const WsWindowRec* w, GdiPoint origin, const GdiRect& clip,
                   const WsColorRows& inherited) {
    GdiBitmap& screen = *s.screen;
    const GdiRect outer = GdiRect::FromSize(origin.x, origin.y, w->Width(), w->Height());
    const GdiRect area = outer.Intersect(clip);
    if (area.IsEmpty()) return;
    const WsColorRows& colors = w->colorRows ? *w->colorRows : inherited;
    const GdiBitmap* store = w->store.get();
    if (store && store->Bits()) {
        // What the window has not drawn since its store was cleared is left out: what lies beneath shows there.
        WsRegion copied(area.Offset(-origin.x, -origin.y).Intersect(store->Bounds()));
        for (const GdiRect& r : w->cleared.Rects()) copied.Subtract(r.Intersect(w->ClientInStore()));
        const size_t width = size_t(screen.Width());
        for (const GdiRect& src : copied.Rects()) {
            for (int y = src.top; y < src.bottom; ++y) {
                const uint8_t* from = store->Row(y) + src.left;
                std::memcpy(screen.Row(y + origin.y) + src.left + origin.x, from, size_t(src.Width()));
                uint32_t* shown = s.screenColors.data() + size_t(y + origin.y) * width + size_t(src.left + origin.x);
                colors.Convert(from, shown, size_t(src.Width()));
            }
        }
    }
    const GdiRect client = w->ClientInStore().Offset(origin.x, origin.y).Intersect(area);
    if (client.IsEmpty()) return;
    for (const WsWindowRec* c : w->children) {
        if (!c->visible) continue;
        composeWindow(s, c, {origin.x + w->insets.left + c->rect.left, origin.y + w->insets.top + c->rect.top},
                      client, colors);
    }
}

// True when a shown top-level window's own pixels cover the whole area (nothing of the desktop shows there).
bool coveredByOneWindow(const WsState& s, const GdiRect& area) {
    for (const WsWindowRec* w : s.tops) {
        if (!w->visible || w->minimized) continue;
        const GdiBitmap* store = w->store.get();
        if (!store || !store->Bits() || store->Width() < w->Width() || store->Height() < w->Height()) continue;
        if (!w->cleared.IsEmpty()) continue;
        if (w->rect.Intersect(area) == area) return true;
    }
    return false;
}

// The system palette made ready for composing, made again only when it has changed.
const WsColorRows& systemColorRows(WsState& s) {
    const uint32_t generation = GdiSystemPalette::Get().Generation();
    if (!s.systemColorRows || s.systemColorRowsGeneration != generation) {
        s.systemColorRows = std::make_unique<WsColorRows>(GdiSystemPalette::Get().Colors());
        s.systemColorRowsGeneration = generation;
    }
    return *s.systemColorRows;
}

void composeArea(const GdiRect& r) {
    WsState& s = WsGlobal();
    GdiBitmap& screen = *s.screen;
    const GdiRect area = r.Intersect(screen.Bounds());
    if (area.IsEmpty()) return;
    if (!coveredByOneWindow(s, area)) {
        WsFillStore(screen, area, kDesktop);
        const uint32_t desktop = packed(GdiSystemPalette::Get().Entry(kDesktop));
        for (int y = area.top; y < area.bottom; ++y)
            std::fill_n(s.screenColors.data() + size_t(y) * size_t(screen.Width()) + size_t(area.left),
                        size_t(area.Width()), desktop);
    }
    const WsColorRows& system = systemColorRows(s);
    for (const WsWindowRec* w : s.tops) {
        if (!w->visible || w->minimized) continue;
        composeWindow(s, w, {w->rect.left, w->rect.top}, area, system);
    }
}

// Windows that show through the system palette change colour with it: a changed system palette composes the
// whole screen again.
void followSystemPalette() {
    WsState& s = WsGlobal();
    const uint32_t generation = GdiSystemPalette::Get().Generation();
    if (generation == s.composedPaletteGeneration) return;
    s.composedPaletteGeneration = generation;
    WsInvalidateScreen();
}

// The window whose palette a realisation through a context on w sets: the nearest one (w or an ancestor) with
// colours of its own, else w's top-level window.
WsWindowRec* paletteHolder(WsWindowRec* w) {
    for (WsWindowRec* p = w; p; p = p->parent)
        if (p->colors) return p;
    return WsTopOf(w);
}

void setColors(WsWindowRec* w, std::shared_ptr<const GdiColorTable> colors) {
    const bool same = colors && w->colors ? *colors == *w->colors : !colors && !w->colors;
    if (same) return;
    w->colorRows = colors ? std::make_shared<const WsColorRows>(*colors) : nullptr;
    w->colors = std::move(colors);
    if (WsShownOnScreen(w)) WsMarkWindowDirty(w);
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

const GdiColorTable* WsWindowTarget::OwnColors() const {
    for (const WsWindowRec* w = WsRecord(mWindow); w; w = w->parent)
        if (w->colors) return w->colors.get();
    return nullptr;
}

void WsWindowTarget::PaletteRealized() {
    if (WsWindowRec* w = WsRecord(mWindow))
        setColors(paletteHolder(w), std::make_shared<const GdiColorTable>(GdiSystemPalette::Get().Colors()));
}

void WsWindowTarget::Changed(const GdiRect& storeArea) {
    WsWindowRec* w = WsRecord(mWindow);
    if (w) w->cleared.Subtract(storeArea);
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
    const size_t pixels = size_t(s.screen->Width()) * size_t(s.screen->Height());
    if (s.screenColors.size() != pixels) {
        s.screenColors.assign(pixels, 0);
        s.composeDirty.Add(s.screen->Bounds());
    }
    followSystemPalette();
    if (!s.composeDirty.IsEmpty()) {
        const WsRegion dirty = s.composeDirty;
        s.composeDirty.Clear();
        for (const GdiRect& r : dirty.Rects()) composeArea(r);
    }
    return *s.screen;
}

const std::vector<uint32_t>& WsComposeScreenColors() {
    WsComposeScreen();
    return WsGlobal().screenColors;
}

GdiRgb WsScreenPixelColor(int x, int y) {
    const GdiBitmap& screen = WsComposeScreen();
    if (x < 0 || y < 0 || x >= screen.Width() || y >= screen.Height()) return GdiRgb{};
    const uint32_t c = WsGlobal().screenColors[size_t(y) * size_t(screen.Width()) + size_t(x)];
    return GdiRgb(uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c));
}

void WsSetWindowColors(WsHandle window, const GdiColorTable* colors) {
    if (WsWindowRec* w = WsRecord(window))
        setColors(w, colors ? std::make_shared<const GdiColorTable>(*colors) : nullptr);
}

const GdiColorTable& WsWindowColors(WsHandle window) { return colorsOf(WsRecord(window)); }

bool WsHasOwnWindowColors(WsHandle window) {
    for (const WsWindowRec* w = WsRecord(window); w; w = w->parent)
        if (w->colors) return true;
    return false;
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
    followSystemPalette();
    if (s.presentDirty.IsEmpty()) return;
    const uint32_t now = s.backend->Now();
    if (!force && int32_t(now - s.lastPresent) < int32_t(kPresentInterval)) return;
    WsComposeScreen();
    const WsRegion dirty = s.presentDirty;
    s.presentDirty.Clear();
    s.lastPresent = now;
    s.backend->Present(*s.screen, s.screenColors, dirty);
}

void WsPresent(bool force) { WsPresentIfDue(force); }

void WsFlush() { WsPresentIfDue(false); }

void WsSetTextPainter(WsTextPainter painter) { WsGlobal().textPainter = std::move(painter); }

namespace {
constexpr uint32_t kWrappedText = kGdiTextNoPrefix | kGdiTextWordBreak | kGdiTextExpandTabs;
}  // namespace

// Text with the drawing layer's stock font (nothing when no font is installed): one line centred vertically in
// low rectangles (captions, buttons), word-wrapped from the top in taller ones.
void WsDefaultTextPainter(GdiContext& dc, const GdiRect& rect, const std::string& text, GdiColor color, bool centred) {
    dc.SetTextColor(color);
    dc.SetBackMode(GdiBackMode::Transparent);
    GdiRect r = rect;
    const bool oneLine = centred || rect.Height() <= 24;
    uint32_t format = oneLine ? (kGdiTextNoPrefix | kGdiTextSingleLine | kGdiTextVCenter) : kWrappedText;
    if (centred) format |= kGdiTextCenter;
    GdiDrawText(dc, text.c_str(), int(text.size()), r, format);
}

GdiPoint WsDefaultTextSize(const std::string& text, int width) {
    GdiContext measuring;   // no store: measuring draws nothing
    GdiRect r{0, 0, width, 0};
    int height = 0;
    if (!GdiDrawText(measuring, text.c_str(), int(text.size()), r, kWrappedText | kGdiTextCalcRect, &height))
        return {0, 0};
    return {r.right, height};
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
    // A cleared part of the store the window has not drawn stays to be painted: validating it would leave it blank.
    for (const GdiRect& r : w->cleared.Rects())
        w->update.Add(r.Intersect(w->ClientInStore()).Offset(-w->insets.left, -w->insets.top));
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
    // The window had its paint: what it left undrawn shows as it is.
    if (WsWindowRec* w = WsRecord(window); w && !w->cleared.IsEmpty()) {
        const GdiRect painted = info.paintRect.Offset(w->insets.left, w->insets.top);
        if (w->cleared.Intersects(painted)) {
            w->cleared.Subtract(painted);
            if (WsShownOnScreen(w)) WsMarkScreenDirty(painted.Offset(WsScreenRect(w).left, WsScreenRect(w).top));
        }
    }
    if (info.context) WsReleaseDC(window, info.context);
    info.context = nullptr;
}
