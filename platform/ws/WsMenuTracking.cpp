// Pop-up menus and tracking: the pop-up window class, the tracking that follows the mouse and the keys while a
// window's menus are open, and the system keys that open the bar.
//
// Tracking has no loop of its own: it is a state that the message retrieval serves. While menus are tracked, a
// hidden window of the pop-up class holds the capture, so every mouse event comes to the tracker; keys are taken by
// the tracker whatever window they are for. Everything else (painting, timers, posted messages) goes to whichever
// loop takes messages, so the work that loop does (a long operation that keeps the messages turning) goes on while
// the menus are open. Tracking ends on a choice (WsMsg::Command is then posted to the window), on Escape or a press
// outside (the press then goes where it was made, as if no menu had been open), when the window goes or loses the
// activation, when the capture is taken away, and on a quit request.
#include "platform/ws/WsMenuRec.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/ws/WsState.h"

namespace {
constexpr const char* kPopupClass = "WsMenuPopup";
constexpr int kBorder = 2;             // outline and a blank
constexpr int kCheckColumn = 18;       // left of the text: check marks
constexpr int kArrowColumn = 16;       // right of the text: the arrow of pop-up items
constexpr int kShortcutGap = 16;       // between the text and what follows a tab
constexpr int kSeparatorHeight = 8;
constexpr int kMinWidth = 64;
constexpr int kSubmenuOverlap = 3;

struct Level {
    WsMenu menu = 0;
    WsHandle window = 0;
    int hot = -1;                      // highlighted item
    GdiRect rect{};                    // screen
    std::vector<GdiRect> items;        // in the pop-up's own coordinates
};

struct Tracker {
    WsHandle owner = 0;
    WsMenu bar = 0;                    // the owner's bar when tracking began
    WsHandle sink = 0;                 // hidden; holds the capture
    int title = -1;                    // highlighted title of the bar
    bool open = false;                 // the highlighted title's menu is wanted dropped
    bool buttonDown = false;
    std::vector<Level> levels;         // open pop-ups: the title's menu first
    bool done = false;
    bool chosen = false;
    uint32_t chosenId = 0;
    uint32_t generation = 0;
    bool pressOutside = false;         // ended by a press outside the menus: it is given again, after them
    WsRawInput press{};
};

// The tracking in progress (null: none).
Tracker* gTracker = nullptr;

// The last Alt press seen by a window's default procedure: which top-level window, and the input count then.
struct AltPress {
    WsHandle top = 0;
    uint32_t serial = 0;
} gAlt;

WsMenuRec* barOf(const Tracker& t) {
    WsWindowRec* w = WsRecord(t.owner);
    return w ? WsMenuRecord(w->menu) : nullptr;
}

// ---- pop-up layout and drawing ----

struct ItemText {
    WsMenuLabel text, shortcut;   // before and after a tab
};

ItemText itemText(const WsMenuItemRec& item) {
    ItemText out;
    const size_t tab = item.text.find('\t');
    out.text = WsParseMenuLabel(item.text.substr(0, tab));
    if (tab != std::string::npos) out.shortcut = WsParseMenuLabel(item.text.substr(tab + 1));
    return out;
}

// The items' rectangles of a menu's pop-up and its size.
GdiPoint layout(const WsMenuRec& m, std::vector<GdiRect>& items) {
    const int itemHeight = WsMenuFontHeight() + 4;
    int textWidth = 0, shortcutWidth = 0;
    for (const WsMenuItemRec& item : m.items) {
        if (item.flags & WsMenuFlag::Separator) continue;
        const ItemText t = itemText(item);
        textWidth = std::max(textWidth, WsMenuTextWidth(t.text.shown));
        shortcutWidth = std::max(shortcutWidth, WsMenuTextWidth(t.shortcut.shown));
    }
    const int width = std::min(std::max(kMinWidth, 2 * kBorder + kCheckColumn + textWidth +
                                                       (shortcutWidth > 0 ? kShortcutGap + shortcutWidth : 0) +
                                                       kArrowColumn),
                               GdiBitmap::kMaxSide);
    items.clear();
    int y = kBorder;
    for (const WsMenuItemRec& item : m.items) {
        const int h = (item.flags & WsMenuFlag::Separator) ? kSeparatorHeight : itemHeight;
        items.push_back({kBorder, y, width - kBorder, y + h});
        y = std::min(y + h, GdiBitmap::kMaxSide);
    }
    return {width, std::min(y + kBorder, GdiBitmap::kMaxSide)};
}

void drawCheck(GdiBitmap& b, int x, int y, uint8_t index) {
    static constexpr int kTick[7] = {3, 4, 5, 4, 3, 2, 1};
    for (int i = 0; i < 7; ++i) WsFillStore(b, {x + i, y + kTick[i], x + i + 1, y + kTick[i] + 2}, index);
}

void drawArrow(GdiBitmap& b, int x, int cy, uint8_t index) {
    for (int i = 0; i < 4; ++i) WsFillStore(b, {x + i, cy - 3 + i, x + i + 1, cy + 4 - i}, index);
}

void drawLevel(const Level& lv) {
    WsWindowRec* w = WsRecord(lv.window);
    const WsMenuRec* m = WsMenuRecord(lv.menu);
    if (!w || !m || !w->store || !w->store->Bits()) return;
    GdiBitmap& b = *w->store;
    const GdiRect all{0, 0, w->Width(), w->Height()};
    WsFillStore(b, all, kWsFaceIndex);
    WsFrameStore(b, all, kWsTextIndex);
    const int fontHeight = WsMenuFontHeight();
    for (size_t i = 0; i < m->items.size() && i < lv.items.size(); ++i) {
        const WsMenuItemRec& item = m->items[i];
        const GdiRect r = lv.items[i];
        if (r.top >= all.bottom) break;
        if (item.flags & WsMenuFlag::Separator) {
            const int mid = r.top + int(r.Height()) / 2 - 1;
            WsFillStore(b, {r.left + 1, mid, r.right - 1, mid + 1}, kWsShadowIndex);
            WsFillStore(b, {r.left + 1, mid + 1, r.right - 1, mid + 2}, kWsLightIndex);
            continue;
        }
        const bool hot = int(i) == lv.hot;
        if (hot) WsFillStore(b, r, kWsHighlightIndex);
        const uint8_t color =
            (item.flags & WsMenuFlag::Grayed) ? kWsShadowIndex : hot ? kWsHighlightTextIndex : kWsTextIndex;
        const int top = r.top + (int(r.Height()) - fontHeight) / 2;
        const int mid = r.top + int(r.Height()) / 2;
        if (item.flags & WsMenuFlag::Checked) drawCheck(b, r.left + 5, mid - 4, color);
        const ItemText t = itemText(item);
        WsDrawMenuLabel(b, t.text, r.left + kCheckColumn, top, color, r);
        if (!t.shortcut.shown.empty())
            WsDrawMenuLabel(b, t.shortcut, r.right - kArrowColumn - WsMenuTextWidth(t.shortcut.shown), top, color, r);
        if (item.flags & WsMenuFlag::Popup) drawArrow(b, r.right - 10, mid, color);
    }
    if (WsShownOnScreen(w)) WsMarkWindowDirty(w);
}

Level* levelOfWindow(WsHandle window) {
    if (!gTracker) return nullptr;
    for (Level& lv : gTracker->levels)
        if (lv.window == window) return &lv;
    return nullptr;
}

intptr_t popupProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case WsMsg::Paint: {
        WsPaintInfo info;
        WsBeginPaint(window, info);
        if (const Level* lv = levelOfWindow(window)) drawLevel(*lv);
        WsEndPaint(window, info);
        return 0;
    }
    case WsMsg::EraseBackground:
        return 1;
    default:
        return WsDefWindowProc(window, message, wParam, lParam);
    }
}

// ---- opening and closing ----

void showTitle(Tracker& t) {
    if (WsWindowRec* w = WsRecord(t.owner)) {
        w->menuHot = t.title;
        WsRedrawMenuStrip(w);
    }
}

void closeFrom(Tracker& t, size_t level) {
    while (t.levels.size() > level) {
        const WsHandle h = t.levels.back().window;
        t.levels.pop_back();
        if (h) WsDestroyWindow(h);
    }
}

// The next item after `from` (-1: from the start or the end) that can be chosen, wrapping; -1 when none.
int nextSelectable(const WsMenuRec& m, int from, int step) {
    const int n = int(m.items.size());
    int i = from;
    for (int k = 0; k < n; ++k) {
        i = i < 0 ? (step > 0 ? 0 : n - 1) : ((i + step) % n + n) % n;
        if (WsMenuItemSelectable(m.items[size_t(i)])) return i;
    }
    return -1;
}

// The next title of the bar (separators passed over), wrapping; -1 when none.
int nextTitle(const Tracker& t, int step) {
    const WsMenuRec* bar = barOf(t);
    if (!bar) return -1;
    const int n = int(bar->items.size());
    int i = t.title;
    for (int k = 0; k < n; ++k) {
        i = i < 0 ? (step > 0 ? 0 : n - 1) : ((i + step) % n + n) % n;
        if (!(bar->items[size_t(i)].flags & WsMenuFlag::Separator)) return i;
    }
    return -1;
}

// The first item whose underlined letter is the key's character (only items that can be chosen when asked).
int mnemonicItem(const WsMenuRec& m, uintptr_t key, bool selectableOnly) {
    const uint32_t ch = key <= 0xFF ? WsKeyToChar(int(key)) : 0;
    if (ch == 0 || ch > 0x7F) return -1;
    for (size_t i = 0; i < m.items.size(); ++i) {
        const WsMenuItemRec& item = m.items[i];
        if (item.flags & WsMenuFlag::Separator) continue;
        if (selectableOnly && !WsMenuItemSelectable(item)) continue;
        if (uint8_t(itemText(item).text.mnemonic) == ch) return int(i);
    }
    return -1;
}

// Opens a menu as the next level. Its top-left goes to (x, y); when it would pass the screen's right edge it ends
// at flipRight instead, and when it would pass the bottom it ends at aboveBottom; it is kept on the screen.
void openLevel(Tracker& t, WsMenu menu, int x, int y, int flipRight, int aboveBottom, bool highlightFirst) {
    const WsMenuRec* m = WsMenuRecord(menu);
    if (!m) return;
    Level lv;
    lv.menu = menu;
    const GdiPoint size = layout(*m, lv.items);
    const int screenW = WsScreenWidth(), screenH = WsScreenHeight();
    if (x + size.x > screenW) x = flipRight - size.x;
    x = std::clamp(x, 0, std::max(0, screenW - size.x));
    if (y + size.y > screenH) y = aboveBottom - size.y >= 0 ? aboveBottom - size.y : screenH - size.y;
    y = std::clamp(y, 0, std::max(0, screenH - size.y));
    lv.rect = GdiRect::FromSize(x, y, size.x, size.y);
    if (highlightFirst) lv.hot = nextSelectable(*m, -1, 1);
    t.levels.push_back(std::move(lv));   // before the window exists, so that its first paint finds it
    WsCreateInfo ci;
    ci.className = kPopupClass;
    ci.style = WsStyle::Popup;
    ci.rect = t.levels.back().rect;
    ci.topmost = true;
    const WsHandle h = WsCreateWindow(ci);
    if (!h) {
        t.levels.pop_back();
        return;
    }
    t.levels.back().window = h;
    WsShowWindow(h, WsShow::ShowNA);
    drawLevel(t.levels.back());
}

// Highlights a title; with `open`, drops its menu (a pop-up title that can be chosen).
void selectTitle(Tracker& t, int index, bool open, bool highlightFirst) {
    closeFrom(t, 0);
    t.title = index;
    t.open = open;
    showTitle(t);
    WsWindowRec* w = WsRecord(t.owner);
    const WsMenuRec* bar = barOf(t);
    if (!open || !w || !bar || index < 0 || size_t(index) >= bar->items.size()) return;
    const WsMenuItemRec& item = bar->items[size_t(index)];
    if (!(item.flags & WsMenuFlag::Popup) || !WsMenuItemSelectable(item)) return;
    const WsMenu popup = item.popup;
    const std::vector<GdiRect> titles = WsMenuTitleRects(w);
    const GdiRect outer = WsScreenRect(w);
    const GdiRect cell = titles[size_t(index)].Offset(outer.left, outer.top);
    const GdiRect strip = WsMenuStripRect(w).Offset(outer.left, outer.top);
    openLevel(t, popup, cell.left, strip.bottom, WsScreenWidth(), strip.top, highlightFirst);
}

// Opens the pop-up of item i of level k as the next level.
void openSubmenu(Tracker& t, size_t k, int i, bool highlightFirst) {
    closeFrom(t, k + 1);
    Level& lv = t.levels[k];
    const WsMenuRec* m = WsMenuRecord(lv.menu);
    if (!m || i < 0 || size_t(i) >= m->items.size() || size_t(i) >= lv.items.size()) return;
    if (lv.hot != i) {
        lv.hot = i;
        drawLevel(lv);
    }
    const WsMenu popup = m->items[size_t(i)].popup;
    const GdiRect item = lv.items[size_t(i)].Offset(lv.rect.left, lv.rect.top);
    const GdiRect parent = lv.rect;
    openLevel(t, popup, parent.right - kSubmenuOverlap, item.top - kBorder, parent.left + kSubmenuOverlap,
              item.bottom + kBorder, highlightFirst);
}

void choose(Tracker& t, uint32_t id) {
    t.chosen = true;
    t.chosenId = id;
    t.done = true;
}

// Chooses item i of level k, or opens it when it is a pop-up. Grey items and separators do nothing.
void activateItem(Tracker& t, size_t k, int i, bool byKeys) {
    const WsMenuRec* m = WsMenuRecord(t.levels[k].menu);
    if (!m || i < 0 || size_t(i) >= m->items.size()) return;
    const WsMenuItemRec item = m->items[size_t(i)];
    if (!WsMenuItemSelectable(item)) return;
    if (!(item.flags & WsMenuFlag::Popup)) {
        choose(t, item.id);
        return;
    }
    const bool alreadyOpen = k + 1 < t.levels.size() && t.levels[k].hot == i && t.levels[k + 1].menu == item.popup;
    if (!alreadyOpen) {
        openSubmenu(t, k, i, byKeys);
    } else if (byKeys && t.levels[k + 1].hot < 0) {
        closeFrom(t, k + 2);
        Level& child = t.levels[k + 1];
        if (const WsMenuRec* cm = WsMenuRecord(child.menu)) child.hot = nextSelectable(*cm, -1, 1);
        drawLevel(child);
    }
}

// The title at position i: a pop-up opens (its first item highlighted), a command is chosen.
void openOrChooseTitle(Tracker& t, int i) {
    const WsMenuRec* bar = barOf(t);
    if (!bar || i < 0 || size_t(i) >= bar->items.size()) return;
    const WsMenuItemRec item = bar->items[size_t(i)];
    if (item.flags & WsMenuFlag::Popup) {
        selectTitle(t, i, true, true);
        return;
    }
    selectTitle(t, i, false, false);
    if (WsMenuItemSelectable(item)) choose(t, item.id);
}

// The pointer moved onto item i of level k: highlight it, close what other items opened, open its pop-up.
void hover(Tracker& t, size_t k, int i) {
    const WsMenuRec* m = WsMenuRecord(t.levels[k].menu);
    if (!m || i < 0 || size_t(i) >= m->items.size()) return;
    const WsMenuItemRec item = m->items[size_t(i)];
    const int hot = (item.flags & WsMenuFlag::Separator) ? -1 : i;
    const bool openHere = hot >= 0 && k + 1 < t.levels.size() && t.levels[k].hot == hot;
    if (!openHere) closeFrom(t, k + 1);
    if (t.levels[k].hot != hot) {
        t.levels[k].hot = hot;
        drawLevel(t.levels[k]);
    }
    if (hot >= 0 && !openHere && (item.flags & WsMenuFlag::Popup) && WsMenuItemSelectable(item))
        openSubmenu(t, k, hot, false);
}

// ---- input while tracking ----

struct Spot {
    int level = -1;   // the pop-up under the point (the deepest one)
    int item = -1;    // its item under the point
    int title = -1;   // else the bar's title under the point
};

Spot locate(const Tracker& t, GdiPoint p) {
    Spot s;
    for (size_t k = t.levels.size(); k-- > 0;) {
        const Level& lv = t.levels[k];
        if (!lv.rect.Contains(p.x, p.y)) continue;
        s.level = int(k);
        for (size_t i = 0; i < lv.items.size(); ++i)
            if (lv.items[i].Contains(p.x - lv.rect.left, p.y - lv.rect.top)) s.item = int(i);
        return s;
    }
    if (const WsWindowRec* w = WsRecord(t.owner)) s.title = WsMenuTitleAt(w, p);
    return s;
}

// A press away from the menus closes them and is then taken as if they had not been open.
void endWithPressOutside(Tracker& t, int button, GdiPoint p) {
    t.done = true;
    t.pressOutside = true;
    t.press = WsRawInput{};
    t.press.kind = WsRawInput::Kind::Button;
    t.press.button = button;
    t.press.down = true;
    t.press.x = p.x;
    t.press.y = p.y;
    t.press.time = WsTime();
}

void mouse(Tracker& t, uint32_t message, GdiPoint p) {
    const Spot s = locate(t, p);
    switch (message) {
    case WsMsg::MouseMove:
        if (s.level >= 0) {
            if (s.item >= 0) hover(t, size_t(s.level), s.item);
        } else if (s.title >= 0 && s.title != t.title) {
            selectTitle(t, s.title, t.open || t.buttonDown, false);
        }
        break;
    case WsMsg::LButtonDown:
        t.buttonDown = true;
        if (s.level >= 0) {
            if (s.item >= 0) hover(t, size_t(s.level), s.item);
        } else if (s.title >= 0) {
            if (s.title == t.title && t.open)
                t.done = true;   // a press on the open title closes the menus
            else
                selectTitle(t, s.title, true, false);
        } else {
            endWithPressOutside(t, 0, p);
        }
        break;
    case WsMsg::LButtonUp: {
        const bool wasDown = t.buttonDown;
        t.buttonDown = false;
        if (!wasDown) break;
        if (s.level >= 0) {
            if (s.item >= 0) {
                hover(t, size_t(s.level), s.item);
                activateItem(t, size_t(s.level), s.item, false);
            }
        } else if (s.title >= 0) {
            const WsMenuRec* bar = barOf(t);
            if (bar && size_t(s.title) < bar->items.size()) {
                const WsMenuItemRec& item = bar->items[size_t(s.title)];
                if (!(item.flags & WsMenuFlag::Popup) && WsMenuItemSelectable(item)) choose(t, item.id);
            }
        } else {
            t.done = true;       // released away from the menus after a drag
        }
        break;
    }
    case WsMsg::RButtonDown:
    case WsMsg::MButtonDown:
        if (s.level < 0 && s.title < 0) endWithPressOutside(t, message == WsMsg::RButtonDown ? 1 : 2, p);
        break;
    default:
        break;
    }
}

void trackKey(Tracker& t, uintptr_t key, bool repeated) {
    const WsMenuRec* bar = barOf(t);
    if (!bar) {
        t.done = true;
        return;
    }
    if (key == WsKey::Alt || key == WsKey::F10) {
        if (!repeated) t.done = true;   // Alt held down since it opened the menus repeats: not a new press
        return;
    }
    if (t.levels.empty()) {   // the bar: a title highlighted, nothing dropped
        switch (key) {
        case WsKey::Left: selectTitle(t, nextTitle(t, -1), t.open, true); return;
        case WsKey::Right: selectTitle(t, nextTitle(t, 1), t.open, true); return;
        case WsKey::Escape: t.done = true; return;
        case WsKey::Up:
        case WsKey::Down:
        case WsKey::Return: openOrChooseTitle(t, t.title); return;
        default: {
            const int i = mnemonicItem(*bar, key, false);
            if (i >= 0) openOrChooseTitle(t, i);
            return;
        }
        }
    }
    const size_t k = t.levels.size() - 1;
    const WsMenuRec* m = WsMenuRecord(t.levels[k].menu);
    if (!m) {
        closeFrom(t, k);
        return;
    }
    const int hot = t.levels[k].hot;
    switch (key) {
    case WsKey::Up:
    case WsKey::Down: {
        const int i = nextSelectable(*m, hot, key == WsKey::Down ? 1 : -1);
        if (i >= 0 && i != hot) {
            t.levels[k].hot = i;
            drawLevel(t.levels[k]);
        }
        return;
    }
    case WsKey::Return:
        if (hot >= 0) activateItem(t, k, hot, true);
        return;
    case WsKey::Right:
        if (hot >= 0 && size_t(hot) < m->items.size() && (m->items[size_t(hot)].flags & WsMenuFlag::Popup) &&
            WsMenuItemSelectable(m->items[size_t(hot)])) {
            activateItem(t, k, hot, true);
            return;
        }
        selectTitle(t, nextTitle(t, 1), true, true);
        return;
    case WsKey::Left:
        if (k > 0)
            closeFrom(t, k);
        else
            selectTitle(t, nextTitle(t, -1), true, true);
        return;
    case WsKey::Escape:   // a submenu closes; the title's menu closes with the bar
        closeFrom(t, k);
        if (k == 0) t.done = true;
        return;
    default: {
        const int i = mnemonicItem(*m, key, true);
        if (i < 0) return;
        if (t.levels[k].hot != i) {
            t.levels[k].hot = i;
            drawLevel(t.levels[k]);
        }
        activateItem(t, k, i, true);
        return;
    }
    }
}

// Menus may have changed while a message ran: keep the levels that still show what their parents open, lay them
// out again and redraw.
void refresh(Tracker& t) {
    if (t.generation == WsMenuGeneration()) return;
    t.generation = WsMenuGeneration();
    WsWindowRec* w = WsRecord(t.owner);
    const WsMenuRec* bar = w ? WsMenuRecord(w->menu) : nullptr;
    if (!w || !bar || w->menu != t.bar || w->menuStrip <= 0 || t.title >= int(bar->items.size())) {
        t.done = true;
        return;
    }
    size_t keep = 0;
    for (; keep < t.levels.size(); ++keep) {
        const WsMenuRec* parent = keep == 0 ? bar : WsMenuRecord(t.levels[keep - 1].menu);
        const int at = keep == 0 ? t.title : t.levels[keep - 1].hot;
        if (!parent || at < 0 || size_t(at) >= parent->items.size()) break;
        const WsMenuItemRec& item = parent->items[size_t(at)];
        if (item.popup != t.levels[keep].menu || !WsMenuItemSelectable(item)) break;
    }
    if (keep == 0 && !t.levels.empty()) t.open = false;   // the title's menu is gone: the bar stays selected
    closeFrom(t, keep);
    for (Level& lv : t.levels) {
        const WsMenuRec* m = WsMenuRecord(lv.menu);
        if (!m) continue;
        const GdiPoint size = layout(*m, lv.items);
        if (size.x != lv.rect.Width() || size.y != lv.rect.Height()) {
            lv.rect = GdiRect::FromSize(lv.rect.left, lv.rect.top, size.x, size.y);
            WsSetWindowPos(lv.window, 0, 0, 0, size.x, size.y, WsPos::NoMove | WsPos::NoZOrder | WsPos::NoActivate);
        }
        if (lv.hot >= int(m->items.size())) lv.hot = -1;
        drawLevel(lv);
    }
    showTitle(t);
}

// Ends the tracking: the menus close, the capture goes, the bar loses its highlight; then a choice is posted and a
// press outside is given again.
void finish() {
    Tracker* t = gTracker;
    if (!t) return;
    gTracker = nullptr;
    const std::unique_ptr<Tracker> owned(t);
    if (!WsIsRunning()) return;
    closeFrom(*t, 0);
    if (t->sink) WsDestroyWindow(t->sink);   // the capture goes with it
    if (WsWindowRec* w = WsRecord(t->owner)) {
        w->menuHot = -1;
        WsRedrawMenuStrip(w);
    }
    if (t->chosen && WsIsWindow(t->owner)) WsPostMessage(t->owner, WsMsg::Command, t->chosenId, 0);
    if (t->pressOutside) WsGlobal().input.push_front(t->press);
}

// After each message: the tracking ends when it is done or has lost its window or the capture; otherwise the menus
// follow what the message changed.
void settle() {
    Tracker* t = gTracker;
    if (!t) return;
    if (!t->done && (!WsIsWindow(t->owner) || WsGetCapture() != t->sink)) t->done = true;
    if (!t->done) refresh(*t);
    if (t->done) finish();
}

// Starts tracking the window's menus: InitMenu, the capture, then start() makes the first selection.
void track(WsHandle owner, const std::function<void(Tracker&)>& start) {
    auto* t = new Tracker;
    t->owner = owner;
    gTracker = t;
    WsSendMessage(owner, WsMsg::InitMenu, WsGetMenu(owner), 0);
    if (gTracker != t) return;   // ended meanwhile
    WsWindowRec* w = WsRecord(owner);
    if (t->done || !w || !WsMenuRecord(w->menu) || w->menuStrip <= 0) {
        finish();
        return;
    }
    t->bar = w->menu;
    WsCreateInfo ci;
    ci.className = kPopupClass;
    ci.style = WsStyle::Popup;
    t->sink = WsCreateWindow(ci);
    if (!t->sink) {
        finish();
        return;
    }
    WsSetCapture(t->sink);
    t->generation = WsMenuGeneration();
    start(*t);
    settle();
}

// Whether the top-level window's menus may open now.
bool canOpen(const WsWindowRec* top) {
    if (!top || gTracker || top->parent || !top->visible || top->minimized || top->disabled || top->menuStrip <= 0)
        return false;
    const WsState& s = WsGlobal();
    return s.modalBoxes.empty() || s.modalBoxes.back() == top->handle;
}
}  // namespace

void WsRegisterMenuClasses() {
    WsClassInfo popup;
    popup.name = kPopupClass;
    popup.procedure = popupProc;
    WsRegisterClass(popup);
}

bool WsMenuTrackPress(WsHandle window, GdiPoint screenPoint) {
    WsWindowRec* w = WsRecord(window);
    if (!canOpen(w) || WsMenuTitleAt(w, screenPoint) < 0) return false;
    track(window, [screenPoint](Tracker& t) {
        t.buttonDown = true;
        const WsWindowRec* owner = WsRecord(t.owner);
        const int title = owner ? WsMenuTitleAt(owner, screenPoint) : -1;
        if (title < 0)
            t.done = true;
        else
            selectTitle(t, title, true, false);
    });
    return true;
}

bool WsMenuSystemKey(WsHandle window, uint32_t message, uintptr_t key, intptr_t flags) {
    WsWindowRec* top = WsTopOf(WsRecord(window));
    if (!top) return false;
    const WsState& s = WsGlobal();
    const bool altHeld = (flags & (intptr_t(1) << 29)) != 0;
    if (key == WsKey::Alt) {
        if (message == WsMsg::SysKeyDown) {
            gAlt = {top->handle, s.inputSerial};
            return false;
        }
        // Alt released with nothing pressed since it went down: the bar, its first title highlighted.
        const bool alone = gAlt.top == top->handle && s.inputSerial == gAlt.serial + 1;
        gAlt = {};
        if (message != WsMsg::SysKeyUp || !alone || !canOpen(top)) return false;
        track(top->handle, [](Tracker& t) { selectTitle(t, nextTitle(t, 1), false, false); });
        return true;
    }
    if (message != WsMsg::SysKeyDown || !canOpen(top)) return false;
    if (key == WsKey::F10 && !altHeld) {
        track(top->handle, [](Tracker& t) { selectTitle(t, nextTitle(t, 1), false, false); });
        return true;
    }
    if (!altHeld) return false;
    const WsMenuRec* bar = WsMenuRecord(top->menu);
    if (!bar || mnemonicItem(*bar, key, false) < 0) return false;
    track(top->handle, [key](Tracker& t) {
        const WsMenuRec* b = barOf(t);
        const int title = b ? mnemonicItem(*b, key, false) : -1;
        if (title < 0)
            t.done = true;
        else
            openOrChooseTitle(t, title);
    });
    return true;
}

bool WsMenuOpenPopupInfo(WsHandle popup, WsOpenMenuInfo& out) {
    out = WsOpenMenuInfo{};
    const Level* lv = levelOfWindow(popup);
    if (!lv) return false;
    out.menu = lv->menu;
    out.hot = lv->hot;
    for (const GdiRect& r : lv->items) out.items.push_back(r.Offset(lv->rect.left, lv->rect.top));
    return true;
}

bool WsMenuTrackingTakes(const WsMessage& message) {
    Tracker* t = gTracker;
    if (!t) return false;
    if (message.message == WsMsg::Quit) {
        t->done = true;
        finish();
        return false;
    }
    if (message.message >= WsMsg::KeyFirst && message.message <= WsMsg::KeyLast) {
        if (message.message == WsMsg::KeyDown || message.message == WsMsg::SysKeyDown) {
            WsGlobal().menuTookKey = message.wParam <= 0xFF ? uint8_t(message.wParam) : 0;
            trackKey(*t, message.wParam, (message.lParam & (intptr_t(1) << 30)) != 0);
        }
        settle();
        return true;
    }
    if (message.window == t->sink && message.message >= WsMsg::MouseFirst && message.message <= WsMsg::MouseLast) {
        mouse(*t, message.message, message.point);
        settle();
        return true;
    }
    return false;
}

void WsMenuTrackingSettle() { settle(); }

bool WsMenuTracking() { return gTracker != nullptr; }

void WsMenuTrackingReset() {
    delete gTracker;
    gTracker = nullptr;
}

void WsMenuActivationChanging(WsHandle newActive) {
    Tracker* t = gTracker;
    if (!t || newActive == t->owner) return;
    t->done = true;
    closeFrom(*t, 0);
    if (t->sink && WsGetCapture() == t->sink) WsReleaseCapture();
}
