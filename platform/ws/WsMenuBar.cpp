// The menu bar in a top-level window's frame: the strip under the caption, its titles and its drawing; menu text
// with '&' marks, shared with the pop-up menus.
#include "platform/ws/WsMenuRec.h"

#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiText.h"

#include <algorithm>

namespace {
constexpr int kTitleStart = 2;        // from the strip's left edge to the first title
constexpr int kTitlePad = 7;          // blank on each side of a title's text

const GdiFont* menuFont() { return GdiFont::Stock(); }
}  // namespace

// ---- menu text ----

WsMenuLabel WsParseMenuLabel(const std::string& text) {
    // Each mark is dropped and the character after it is kept, so indexes into shown run behind
    // those into text by one per mark.
    WsMenuLabel out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '&') {
            out.shown += c;
            continue;
        }
        if (i + 1 >= text.size()) break;   // a mark with nothing after it shows nothing
        // The increment consumes the marked character, so it is never read as a mark itself:
        // "&&&File" gives "&File" with the F at index 1 underlined.
        const char next = text[++i];
        if (next != '&') {
            out.underlined.push_back(int(out.shown.size()));
            // Later marked letters are underlined too, but only the first one answers to a key.
            if (out.mnemonic == 0) out.mnemonic = (next >= 'a' && next <= 'z') ? char(next - 'a' + 'A') : next;
        }
        out.shown += next;
    }
    return out;
}

int WsMenuTextWidth(const std::string& shown) {
    const GdiFont* f = menuFont();
    // Capped in 64 bits before narrowing, so an extremely long text cannot turn into a negative
    // width and the callers can still add their paddings.
    return f ? int(std::min<int64_t>(f->TextWidth(shown.data(), shown.size()), 1 << 20)) : 0;
}

int WsMenuFontHeight() {
    const GdiFont* f = menuFont();
    // Without a font the pop-up rows still get 13 + 4 = 17 pixels in layout, though no text is
    // drawn in them.
    return f ? f->Metrics().height : 13;
}

void WsDrawMenuLabel(GdiBitmap& store, const WsMenuLabel& label, int x, int top, uint8_t index, const GdiRect& clip) {
    const GdiFont* f = menuFont();
    if (!f || label.shown.empty() || clip.IsEmpty()) return;
    GdiContext dc(&store);
    dc.SetClip(clip);
    dc.SelectFont(f);
    dc.SetTextColor(GdiColor::Index(index));   // a memory context: the index itself
    dc.SetBackMode(GdiBackMode::Transparent);
    // The max keeps the rectangle from turning inside out when x lies beyond the clip's right
    // edge.
    GdiRect r{x, top, std::max(x, int(clip.right)), top + f->Metrics().height};
    // The marks are already gone; an '&' left in shown is literal, so prefix handling must stay
    // off.
    GdiDrawText(dc, label.shown.c_str(), int(label.shown.size()), r, kGdiTextSingleLine | kGdiTextNoPrefix);
    const int underline = top + f->Metrics().ascent + 1;
    for (int at : label.underlined) {
        const int left = x + int(f->TextWidth(label.shown.data(), size_t(at)));
        const int width = f->CharWidth(uint8_t(label.shown[size_t(at)]));
        // This fill does not go through dc, so the clip set there does not apply and is
        // intersected here.
        WsFillStore(store, GdiRect{left, underline, left + width, underline + 1}.Intersect(clip), index);
    }
}

// ---- the strip ----

int WsMenuStripHeight(const WsWindowRec* w) {
    // This is the height the bar asks for now; w->menuStrip is the height the insets currently
    // include. WsUpdateMenuStrip brings the two together.
    if (!w || w->parent) return 0;
    const WsMenuRec* bar = WsMenuRecord(w->menu);
    return bar && !bar->items.empty() ? WsGetMetric(WsMetric::MenuHeight) : 0;
}

GdiRect WsMenuStripRect(const WsWindowRec* w) {
    if (!w || w->menuStrip <= 0) return {};
    // insets.top already includes the strip, so the strip is its lowest part: with insets.top 42
    // and menuStrip 20 it covers rows 22 to 41.
    return {w->insets.left, w->insets.top - w->menuStrip, w->Width() - w->insets.right, w->insets.top};
}

std::vector<GdiRect> WsMenuTitleRects(const WsWindowRec* w) {
    std::vector<GdiRect> out;
    const GdiRect strip = WsMenuStripRect(w);
    const WsMenuRec* bar = WsMenuRecord(w ? w->menu : 0);
    if (strip.IsEmpty() || !bar) return out;
    int x = strip.left + kTitleStart;
    for (const WsMenuItemRec& item : bar->items) {
        // A separator still gets a narrow cell, so that cell i belongs to item i. With a strip
        // starting at 4 and texts 20 and 30 wide, the cells run from 6 to 40 and from 40 to 84.
        const int width = (item.flags & WsMenuFlag::Separator)
                              ? kTitlePad
                              : WsMenuTextWidth(WsParseMenuLabel(item.text).shown) + 2 * kTitlePad;
        // One pixel is left free above and below, which keeps the highlight off the line in the
        // strip's last row. Cells may run past the strip's right edge; callers cut them.
        out.push_back({x, strip.top + 1, x + width, strip.bottom - 1});
        x += width;
    }
    return out;
}

int WsMenuTitleAt(const WsWindowRec* w, GdiPoint p) {
    const GdiRect strip = WsMenuStripRect(w);
    if (strip.IsEmpty()) return -1;
    const GdiRect outer = WsScreenRect(w);
    const int x = p.x - outer.left, y = p.y - outer.top;
    // Tested before the cells because a title may extend beyond the strip, and that part is not
    // visible.
    if (!strip.Contains(x, y)) return -1;
    const std::vector<GdiRect> titles = WsMenuTitleRects(w);
    // A null bar is not dereferenced below: WsMenuTitleRects then answers no cells and the loop
    // does not run.
    const WsMenuRec* bar = WsMenuRecord(w->menu);
    for (size_t i = 0; i < titles.size(); ++i)
        if (x >= titles[i].left && x < titles[i].right && !(bar->items[i].flags & WsMenuFlag::Separator))
            return int(i);
    return -1;
}

void WsDrawMenuStrip(WsWindowRec* w) {
    if (!w || !w->store || !w->store->Bits()) return;
    const GdiRect strip = WsMenuStripRect(w);
    const WsMenuRec* bar = WsMenuRecord(w->menu);
    if (strip.IsEmpty() || !bar) return;
    GdiBitmap& b = *w->store;
    WsFillStore(b, strip, kWsFaceIndex);
    WsFillStore(b, {strip.left, strip.bottom - 1, strip.right, strip.bottom}, kWsShadowIndex);
    const std::vector<GdiRect> titles = WsMenuTitleRects(w);
    const int fontHeight = WsMenuFontHeight();
    for (size_t i = 0; i < titles.size(); ++i) {
        const WsMenuItemRec& item = bar->items[i];
        if (item.flags & WsMenuFlag::Separator) continue;
        const GdiRect cell = titles[i].Intersect(strip);
        // Cells run from left to right, so once one lies wholly outside the strip the rest do too.
        if (cell.IsEmpty()) break;
        const bool hot = int(i) == w->menuHot;
        if (hot) WsFillStore(b, cell, kWsHighlightIndex);
        const bool grey = (item.flags & WsMenuFlag::Grayed) != 0;
        // Grey wins over the highlight, so a grey title keeps its grey text on the highlighted
        // cell.
        const uint8_t color = grey ? kWsShadowIndex : hot ? kWsHighlightTextIndex : kWsTextIndex;
        // The text starts from the uncut title, so a title cut at the right edge shows its
        // beginning. A cell 18 high with a 13 pixel font puts the text 2 pixels down.
        WsDrawMenuLabel(b, WsParseMenuLabel(item.text), titles[i].left + kTitlePad,
                        titles[i].top + (int(titles[i].Height()) - fontHeight) / 2, color, cell);
    }
}

void WsRedrawMenuStrip(WsWindowRec* w) {
    if (!w || w->menuStrip <= 0) return;
    // The store is drawn even for a window that is not on screen; only marking the screen depends
    // on that.
    WsDrawMenuStrip(w);
    if (!WsShownOnScreen(w)) return;
    const GdiRect outer = WsScreenRect(w);
    WsMarkScreenDirty(WsMenuStripRect(w).Offset(outer.left, outer.top));
}

void WsUpdateMenuStrip(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    if (!w || w->parent) return;
    const int strip = WsMenuStripHeight(w);
    // With an unchanged height the client area stays where it is, so no repaint of it and no Size
    // message are needed.
    if (strip == w->menuStrip) {
        WsRedrawMenuStrip(w);
        return;
    }
    // Read before the insets change, to tell below whether the client size really differs.
    const int oldWidth = w->ClientWidth(), oldHeight = w->ClientHeight();
    // The insets are rebuilt from the style each time, so strip heights never add up over repeated
    // bar changes.
    GdiRect in = WsInsetsForStyle(w->style, true);
    in.top += strip;
    w->insets = in;
    w->menuStrip = strip;
    const int width = w->ClientWidth(), height = w->ClientHeight();
    // The client area moved within the window: all of it is painted again.
    w->update.Clear();
    w->update.Add({0, 0, width, height});
    w->erase = true;
    WsDrawChrome(w);
    if (WsShownOnScreen(w)) WsMarkWindowDirty(w);
    // Sent last, when insets, update region and frame agree, because the handler runs at once and
    // may change or destroy the window; w is not touched afterwards.
    if (width != oldWidth || height != oldHeight)
        WsSendMessage(window, WsMsg::Size, w->maximized ? WsSizeKind::Maximized : WsSizeKind::Restored,
                      WsMakePointParam(width, height));
}
