// The list box control (see WsControls.h).
#include "platform/ws/WsControls.h"
#include "platform/ws/WsDialogLook.h"
#include "platform/ws/WsState.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {
// Runs a scrolling list of text lines as a window class. listProc allocates a ListState on Create,
// keeps its pointer in the window's user data and looks it up again for later messages, until
// Destroy frees it. Positions are not stored: painting, hit testing and scrolling call layoutOf,
// which works them out from the client size and the state, so they agree with each other.
// Scrolling goes through setTop, which clamps, and selecting goes through select, which also
// scrolls. Mouse and keyboard selections are reported to the parent with a Command message, while
// SetCurSel is silent.
constexpr int kBarWidth = 16;
constexpr int kMinThumb = 8;

struct ListState {
    std::vector<std::string> items;
    // An index into items, or -1 when no line is selected.
    int selected = -1;
    // Index of the first line shown; setTop keeps it between 0 and maxTopOf.
    int top = 0;
    // Replaced by the look's row height on Create. It must stay above zero, because layoutOf and
    // press divide by it.
    int rowHeight = 16;
    bool focused = false;
    bool draggingThumb = false;
    int grip = 0;   // the pointer's distance below the thumb's top while it is dragged
};

ListState* listStateOf(WsHandle window) { return reinterpret_cast<ListState*>(WsGetUserData(window)); }

// Where everything lies in the client area: a one-pixel border, the rows, and the bar when the rows do not fit.
struct Layout {
    GdiRect rows{};
    int visible = 1;   // whole rows that fit, at least one
    bool bar = false;
    GdiRect up{}, down{}, track{}, thumb{};
};

// A signed count, so that comparing it with an index of -1 works as expected.
int count(const ListState& st) { return int(st.items.size()); }

Layout layoutOf(WsHandle window, const ListState& st) {
    const GdiRect c = WsGetClientRect(window);
    Layout l;
    const GdiRect inner{c.left + 1, c.top + 1, std::max(c.left + 1, c.right - 1), std::max(c.top + 1, c.bottom - 1)};
    l.rows = inner;
    // Only whole rows count: a client height of 100 leaves 98 inside the border, and with 16-pixel
    // rows that gives 6, the last 2 pixels showing part of a seventh. The minimum of one keeps
    // paging and scrolling meaningful in a tiny window.
    l.visible = std::max(1, int(inner.Height()) / st.rowHeight);
    l.bar = count(st) > l.visible;
    if (!l.bar) return l;
    l.rows.right = std::max(inner.left, inner.right - kBarWidth);
    const int x = l.rows.right;
    // In a very short list the two buttons share the height: 20 pixels inside give two of 10 and
    // an empty track.
    const int arrow = std::min(kBarWidth, int(inner.Height()) / 2);
    l.up = {x, inner.top, inner.right, inner.top + arrow};
    l.down = {x, inner.bottom - arrow, inner.right, inner.bottom};
    l.track = {x, l.up.bottom, inner.right, l.down.top};
    const int trackLength = std::max(0, int(l.track.Height()));
    // The thumb is to the track as the visible rows are to all lines: a 66-pixel track with 6 of
    // 24 lines visible gives 66 * 6 / 24 = 16. It is kept from shrinking below kMinThumb, but
    // never outgrows the track.
    const int thumbLength = std::min(trackLength, std::max(kMinThumb, trackLength * l.visible / count(st)));
    const int maxTop = count(st) - l.visible;
    // Maps top from 0..maxTop to the free part of the track. With the same numbers maxTop is 18,
    // so top 9 puts the thumb (66 - 16) * 9 / 18 = 25 pixels down. dragThumb does the reverse.
    const int offset = maxTop > 0 ? (trackLength - thumbLength) * std::clamp(st.top, 0, maxTop) / maxTop : 0;
    l.thumb = {x, l.track.top + offset, inner.right, l.track.top + offset + thumbLength};
    return l;
}

int maxTopOf(const ListState& st, const Layout& l) { return std::max(0, count(st) - l.visible); }

// Any value may be passed in, since it is clamped here; callers can simply add or subtract a step.
// A repaint is asked for only when the position really moves, and it covers the whole window
// because the thumb moves along with the rows.
void setTop(WsHandle window, ListState& st, int top) {
    const Layout l = layoutOf(window, st);
    top = std::clamp(top, 0, maxTopOf(st, l));
    if (top == st.top) return;
    st.top = top;
    WsInvalidateRect(window, nullptr, false);
}

// Scrolls by the least amount needed. With 6 visible rows and top 0, index 8 gives top 8 - 6 + 1 =
// 3, making it the last whole row; an index above top becomes the first row.
void scrollIntoView(WsHandle window, ListState& st, int index) {
    if (index < 0) return;
    const Layout l = layoutOf(window, st);
    if (index < st.top)
        setTop(window, st, index);
    else if (index >= st.top + l.visible)
        setTop(window, st, index - l.visible + 1);
}

// Selects a line (or none) and shows it; answers whether the selection changed.
bool select(WsHandle window, ListState& st, int index) {
    if (index < 0 || index >= count(st)) index = -1;
    // Done before the comparison, so choosing the line that is already selected still brings it
    // back into view.
    scrollIntoView(window, st, index);
    if (index == st.selected) return false;
    st.selected = index;
    WsInvalidateRect(window, nullptr, false);
    return true;
}

// The parent may change or destroy the list while it handles a notification: callers look at nothing after it.
void notify(WsHandle window, uint32_t code) {
    // The code travels in the upper 16 bits of wParam with the lower ones left zero, and lParam
    // carries the list's handle.
    if (const WsHandle parent = WsGetParent(window))
        WsSendMessage(parent, WsMsg::Command, uintptr_t(code) << 16, intptr_t(window));
}

void arrow(GdiContext& dc, const GdiRect& r, bool up) {
    const int cx = int(r.left + r.Width() / 2), cy = int(r.top + r.Height() / 2) - 2;
    // Four one-pixel rows, 1, 3, 5 and 7 pixels wide, form the triangle; for the down arrow they
    // are stacked from the bottom up.
    for (int k = 0; k < 4; ++k) {
        const int y = up ? cy + k : cy + 3 - k;
        dc.FillRect({cx - k, y, cx + k + 1, y + 1}, GdiBrush::Solid(wslook::kBlack));
    }
}

void raised(GdiContext& dc, const GdiRect& r) {
    dc.FillRect(r, GdiBrush::Solid(wslook::kFace));
    wslook::Bevel(dc, r, wslook::kLight, wslook::kShadow);
}

void paintList(WsHandle window, ListState& st) {
    WsPaintInfo info;
    GdiContext* dc = WsBeginPaint(window, info);
    if (!dc) return;
    const GdiRect client = WsGetClientRect(window);
    const Layout l = layoutOf(window, st);
    dc->FillRect(client, GdiBrush::Solid(wslook::kWindow));
    wslook::Bevel(*dc, client, wslook::kShadow, wslook::kLight);
    // Starts at the first shown line and stops at the first row that begins below the area, so the
    // cost depends on the window's height, not on the number of lines.
    for (int i = st.top; i < count(st); ++i) {
        const int y = l.rows.top + (i - st.top) * st.rowHeight;
        if (y >= l.rows.bottom) break;
        // The last row may be cut off by the lower edge; clipping it keeps its highlight off the
        // border.
        const GdiRect row = GdiRect{l.rows.left, y, l.rows.right, y + st.rowHeight}.Intersect(l.rows);
        GdiColor ink = wslook::kBlack;
        if (i == st.selected) {
            // The selection stays visible without the focus, but in the shadow colour.
            dc->FillRect(row, GdiBrush::Solid(st.focused ? wslook::kSelection : wslook::kShadow));
            ink = wslook::kLight;
        }
        wslook::Label(*dc, {row.left + 3, row.top, row.right - 2, row.bottom}, st.items[size_t(i)], ink);
    }
    if (l.bar) {
        dc->FillRect(l.track, GdiBrush::Solid(wslook::kFace));
        raised(*dc, l.up);
        raised(*dc, l.down);
        arrow(*dc, l.up, true);
        arrow(*dc, l.down, false);
        if (!l.thumb.IsEmpty()) raised(*dc, l.thumb);
    }
    WsEndPaint(window, info);
}

void press(WsHandle window, ListState& st, GdiPoint p, bool doubleClick) {
    const Layout l = layoutOf(window, st);
    if (l.bar && p.x >= l.rows.right) {
        // A page is one row less than what is visible, so one line of the old view remains as a
        // point of reference.
        const int page = std::max(1, l.visible - 1);
        if (l.up.Contains(p.x, p.y)) {
            setTop(window, st, st.top - 1);
        } else if (l.down.Contains(p.x, p.y)) {
            setTop(window, st, st.top + 1);
        } else if (l.thumb.Contains(p.x, p.y)) {
            st.draggingThumb = true;
            // Remembering where the thumb was gripped stops it from jumping so that its top meets
            // the pointer on the first move.
            st.grip = p.y - l.thumb.top;
            WsSetCapture(window);
        } else if (l.track.Contains(p.x, p.y)) {
            setTop(window, st, p.y < l.thumb.top ? st.top - page : st.top + page);
        }
        return;
    }
    if (!l.rows.Contains(p.x, p.y)) return;
    // With top 3 and 16-pixel rows, a click 40 pixels below the first row's top gives 3 + 40 / 16
    // = 5. A partly visible bottom row can be hit too, and select then scrolls it fully into view.
    const int index = st.top + (p.y - l.rows.top) / st.rowHeight;
    if (index >= count(st)) return;
    select(window, st, index);
    // Sent for a click on the selected line as well, unlike the keyboard path, which reports only
    // a real change.
    notify(window, WsListNotify::SelChange);
    // The handler of the first notification may have destroyed the list, so the handle is checked
    // before the second one; st is not touched again.
    if (doubleClick && WsIsWindow(window)) notify(window, WsListNotify::DoubleClick);
}

void dragThumb(WsHandle window, ListState& st, int y) {
    const Layout l = layoutOf(window, st);
    const int span = int(l.track.Height() - l.thumb.Height());
    const int maxTop = maxTopOf(st, l);
    // Guards the division below, for instance when the thumb fills the track or the lines were
    // cleared during a drag.
    if (span <= 0 || maxTop == 0) return;
    const int offset = std::clamp(y - st.grip - l.track.top, 0, span);
    // Adding half the span rounds to the nearest line: with a span of 50 and maxTop 18, offset 26
    // gives (468 + 25) / 50 = 9.
    setTop(window, st, (offset * maxTop + span / 2) / span);
}

bool listKey(WsHandle window, ListState& st, uintptr_t code) {
    const Layout l = layoutOf(window, st);
    const int page = std::max(1, l.visible - 1);
    const int last = count(st) - 1;
    int to = st.selected;
    switch (code) {
    case WsKey::Up: to = st.selected < 0 ? 0 : st.selected - 1; break;
    case WsKey::Down: to = st.selected + 1; break;
    case WsKey::PageUp: to = st.selected < 0 ? 0 : st.selected - page; break;
    case WsKey::PageDown: to = st.selected < 0 ? 0 : st.selected + page; break;
    case WsKey::Home: to = 0; break;
    case WsKey::End: to = last; break;
    default: return false;
    }
    // An empty list still consumes the key, but must leave before std::clamp, whose upper bound
    // would be -1, below its lower one.
    if (last < 0) return true;
    if (select(window, st, std::clamp(to, 0, last))) notify(window, WsListNotify::SelChange);
    return true;
}

intptr_t listProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WsMsg::Create) {
        auto* st = new ListState();
        st->rowHeight = wslook::RowHeight();
        WsSetUserData(window, reinterpret_cast<intptr_t>(st));
        return 0;
    }
    ListState* st = listStateOf(window);
    // There is no state before Create or after Destroy, so such messages get the default handling.
    if (!st) return WsDefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WsMsg::Destroy:
        // Cleared before the delete, so a later message finds no state instead of a dangling
        // pointer.
        WsSetUserData(window, 0);
        delete st;
        return 0;
    case WsMsg::Paint:
        paintList(window, *st);
        return 0;
    case WsMsg::EraseBackground:
        // paintList fills the whole client area itself, so no separate erase is needed.
        return 1;
    case WsMsg::Size:
        // Clamps the old position again, since a taller window has a smaller maximum: 10 lines at
        // top 6 with 4 visible move to top 4 once 6 fit.
        setTop(window, *st, st->top);
        return 0;
    case WsMsg::SetFocus:
    case WsMsg::KillFocus:
        st->focused = message == WsMsg::SetFocus;
        WsInvalidateRect(window, nullptr, false);
        return 0;
    case WsMsg::LButtonDown:
    case WsMsg::LButtonDoubleClick:
        WsSetFocus(window);
        // Focus handlers run inside WsSetFocus and may destroy the list, so the state is fetched
        // afresh.
        if ((st = listStateOf(window)) != nullptr)
            press(window, *st, {WsParamX(lParam), WsParamY(lParam)}, message == WsMsg::LButtonDoubleClick);
        return 0;
    case WsMsg::MouseMove:
        if (st->draggingThumb) dragThumb(window, *st, WsParamY(lParam));
        return 0;
    case WsMsg::LButtonUp:
        if (st->draggingThumb) {
            // The drag is ended before the capture is released, so st is not needed after that
            // call.
            st->draggingThumb = false;
            WsReleaseCapture();
        }
        return 0;
    case WsMsg::CaptureChanged:
        st->draggingThumb = false;
        return 0;
    case WsMsg::KeyDown:
        if (listKey(window, *st, wParam)) return 0;
        break;

    case WsListMsg::AddString:
        st->items.emplace_back(lParam ? reinterpret_cast<const char*>(lParam) : "");
        WsInvalidateRect(window, nullptr, false);
        return intptr_t(st->items.size()) - 1;
    case WsListMsg::ResetContent:
        st->items.clear();
        st->selected = -1;
        st->top = 0;
        WsInvalidateRect(window, nullptr, false);
        return 0;
    case WsListMsg::SetCurSel:
        // An index out of range clears the selection, and the answer is then -1.
        select(window, *st, int(intptr_t(wParam)));
        return st->selected;
    case WsListMsg::GetCurSel:
        return st->selected;
    case WsListMsg::GetText: {
        const int index = int(intptr_t(wParam));
        auto* out = reinterpret_cast<std::string*>(lParam);
        if (!out || index < 0 || index >= count(*st)) return -1;
        *out = st->items[size_t(index)];
        return 0;
    }
    case WsListMsg::GetCount:
        return count(*st);
    case WsListMsg::GetTopIndex:
        return st->top;
    case WsListMsg::SetTopIndex:
        setTop(window, *st, int(intptr_t(wParam)));
        return 0;
    case WsListMsg::GetItemRect: {
        const int index = int(intptr_t(wParam));
        auto* out = reinterpret_cast<GdiRect*>(lParam);
        if (!out || index < 0 || index >= count(*st)) return -1;
        const Layout l = layoutOf(window, *st);
        // Not clipped to the view: a line scrolled out above the top gets a rectangle with a
        // negative offset from the first row.
        const int y = l.rows.top + (index - st->top) * st->rowHeight;
        *out = {l.rows.left, y, l.rows.right, y + st->rowHeight};
        return 0;
    }
    case WsListMsg::FindExact: {
        const std::string wanted = lParam ? reinterpret_cast<const char*>(lParam) : "";
        // Folds only A to Z; other bytes must match exactly.
        const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : int(c); };
        for (int i = 0; i < count(*st); ++i) {
            const std::string& item = st->items[size_t(i)];
            // Comparing sizes first also keeps std::equal from reading past the end of wanted.
            // Among duplicates the lowest index wins.
            if (item.size() == wanted.size() &&
                std::equal(item.begin(), item.end(), wanted.begin(),
                           [&](char a, char b) { return fold((unsigned char)a) == fold((unsigned char)b); }))
                return i;
        }
        return -1;
    }
    default:
        break;
    }
    return WsDefWindowProc(window, message, wParam, lParam);
}
}  // namespace

void WsRegisterListBoxClass() {
    if (WsIsClassRegistered(WsListBoxClass)) return;
    WsClassInfo info;
    info.name = WsListBoxClass;
    info.procedure = listProc;
    // The redraw styles matter because Size itself repaints only when top changes, although the
    // bar and the row width follow the client size.
    info.style = WsClassStyle::DoubleClicks | WsClassStyle::HRedraw | WsClassStyle::VRedraw;
    WsRegisterClass(info);
}
