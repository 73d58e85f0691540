// Menu objects: handles, items, the holds pop-ups have on each other, and the window's bar.
#include "platform/ws/WsMenuRec.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {
// Stores menus under numeric handles and keeps pop-ups alive by counting the items that open them.
// Appending and modifying first let makeItem check and build an item, then take a hold on its
// pop-up, store the item and call changed, which moves the generation on and redraws affected
// bars. Removing a menu drops its items' holds and may take nested pop-ups with it. Top-level
// windows refer to their bar by handle, so removal also clears that handle from them. Failed
// lookups yield null, and the public functions turn that into a failure value.
struct MenuTable {
    std::unordered_map<WsMenu, std::unique_ptr<WsMenuRec>> menus;
    WsMenu next = 1;          // never reset: a handle is never used twice in a run
    uint32_t generation = 0;
};

MenuTable& table() {
    static MenuTable t;
    return t;
}

// The pointer goes into the menu's vector, so it is good only until items are added or the menu is
// removed.
WsMenuItemRec* itemOf(WsMenu menu, int position) {
    WsMenuRec* m = WsMenuRecord(menu);
    if (!m || position < 0 || size_t(position) >= m->items.size()) return nullptr;
    return &m->items[size_t(position)];
}

// True when `inner` is `outer` or opens (at any depth) from it.
bool reachable(WsMenu outer, WsMenu inner) {
    std::vector<WsMenu> work{outer};
    std::unordered_set<WsMenu> seen;
    while (!work.empty()) {
        const WsMenu m = work.back();
        work.pop_back();
        if (m == inner) return true;
        // A pop-up can be opened from several menus; each is expanded only once.
        if (!seen.insert(m).second) continue;
        if (WsMenuRec* r = WsMenuRecord(m))
            for (const WsMenuItemRec& it : r->items)
                if (it.popup) work.push_back(it.popup);
    }
    return false;
}

// Removes a menu and releases the holds of its items; a pop-up whose last holder goes is removed with it.
void removeMenu(WsMenu menu) {
    MenuTable& t = table();
    std::vector<WsMenu> work{menu};
    while (!work.empty()) {
        const WsMenu m = work.back();
        work.pop_back();
        auto found = t.menus.find(m);
        if (found == t.menus.end()) continue;
        // The record leaves the table before its items are walked, so lookups no longer find it
        // while its items are still readable.
        std::unique_ptr<WsMenuRec> rec = std::move(found->second);
        t.menus.erase(found);
        for (const WsMenuItemRec& it : rec->items) {
            WsMenuRec* p = WsMenuRecord(it.popup);
            // Two items opening the same pop-up hold it twice: its count goes from 2 to 1 to 0,
            // and it is queued only at the second. A pop-up that another menu also opens keeps a
            // positive count and stays.
            if (p && --p->holders <= 0) work.push_back(it.popup);
        }
    }
    // Windows showing a removed bar lose it.
    if (WsIsRunning())
        for (WsHandle h : WsTopLevelWindows())
            if (WsWindowRec* w = WsRecord(h); w && w->menu && !WsMenuRecord(w->menu)) {
                w->menu = 0;
                // The highlighted position belonged to the bar that is gone.
                w->menuHot = -1;
                WsUpdateMenuStrip(h);
            }
}

void releaseHold(WsMenu popup) {
    WsMenuRec* p = WsMenuRecord(popup);
    if (p && --p->holders <= 0) removeMenu(popup);
}

// Something about the menu changed: the windows whose bar it is draw their strip again.
void changed(WsMenu menu) {
    ++table().generation;
    // The generation above moves on even when there are no windows to redraw.
    if (!WsIsRunning()) return;
    for (WsHandle h : WsTopLevelWindows())
        if (WsWindowRec* w = WsRecord(h); w && w->menu == menu && w->menuStrip > 0) WsRedrawMenuStrip(w);
}

// Fills an item from the flags of an append or a modify. False when a pop-up is not a menu or would open the
// menu it goes into (a loop).
bool makeItem(WsMenu menu, uint32_t flags, uintptr_t idOrPopup, const char* text, WsMenuItemRec& out) {
    out = WsMenuItemRec{};
    out.flags = flags & (WsMenuFlag::Grayed | WsMenuFlag::Disabled | WsMenuFlag::Checked);
    // Tested before Popup, so an item with both flags becomes a plain separator and takes no
    // pop-up. A separator is never checked.
    if (flags & WsMenuFlag::Separator) {
        out.flags |= WsMenuFlag::Separator;
        out.flags &= ~WsMenuFlag::Checked;
        out.id = uint32_t(idOrPopup);
        return true;
    }
    if (flags & WsMenuFlag::Popup) {
        // Refused before narrowing: 0x100000001 would otherwise become 1 and name a different
        // menu.
        if (idOrPopup > 0xFFFFFFFFu) return false;
        const WsMenu popup = WsMenu(idOrPopup);
        // If A already opens B, adding A to B is refused, because B can be reached from A. Adding
        // a menu to itself fails the same way. No hold is taken here; the caller does that after
        // success.
        if (!WsMenuRecord(popup) || reachable(popup, menu)) return false;
        out.flags |= WsMenuFlag::Popup;
        out.popup = popup;
    } else {
        out.id = uint32_t(idOrPopup);
    }
    out.text = text ? text : "";
    return true;
}
}  // namespace

// Zero stands for no menu. The record is owned by the table through a unique_ptr, so its address
// survives growth of the table, but not the menu's removal.
WsMenuRec* WsMenuRecord(WsMenu menu) {
    if (menu == 0) return nullptr;
    MenuTable& t = table();
    auto it = t.menus.find(menu);
    return it == t.menus.end() ? nullptr : it->second.get();
}

uint32_t WsMenuGeneration() { return table().generation; }

void WsMenuShutdown() {
    // Tracking is reset while the menu records still exist.
    WsMenuTrackingReset();
    MenuTable& t = table();
    t.menus.clear();
    ++t.generation;
}

bool WsMenuItemSelectable(const WsMenuItemRec& item) {
    return !(item.flags & (WsMenuFlag::Separator | WsMenuFlag::Grayed | WsMenuFlag::Disabled));
}

// A bar goes with the last top-level window that shows it. The window's own field is cleared
// first, so the sweep in removeMenu passes this window by.
void WsMenuWindowDestroyed(WsWindowRec* w) {
    const WsMenu bar = w->menu;
    w->menu = 0;
    if (!bar) return;
    for (WsHandle h : WsTopLevelWindows())
        if (WsWindowRec* o = WsRecord(h); o && o != w && o->menu == bar) return;
    WsDestroyMenu(bar);
}

WsMenu WsCreateMenu() {
    MenuTable& t = table();
    auto rec = std::make_unique<WsMenuRec>();
    rec->handle = t.next++;
    if (t.next == 0) t.next = 1;
    const WsMenu h = rec->handle;
    t.menus[h] = std::move(rec);
    ++t.generation;
    return h;
}

bool WsDestroyMenu(WsMenu menu) {
    WsMenuRec* m = WsMenuRecord(menu);
    if (!m) return false;
    ++table().generation;
    // While items still open it, the menu stays valid and usable although the answer is true;
    // releasing the last hold removes it.
    if (m->holders > 0) {
        m->destroyRequested = true;   // goes with its last holder
        return true;
    }
    removeMenu(menu);
    return true;
}

bool WsIsMenu(WsMenu menu) { return WsMenuRecord(menu) != nullptr; }

int WsGetMenuItemCount(WsMenu menu) {
    WsMenuRec* m = WsMenuRecord(menu);
    // Tells an unknown menu (-1) from an empty one (0).
    return m ? int(m->items.size()) : -1;
}

WsMenu WsGetSubMenu(WsMenu menu, int position) {
    const WsMenuItemRec* it = itemOf(menu, position);
    // Zero covers both a bad position and an item that opens nothing.
    return it ? it->popup : 0;
}

uint32_t WsGetMenuState(WsMenu menu, int position) {
    const WsMenuItemRec* it = itemOf(menu, position);
    return it ? it->flags : 0xFFFFFFFFu;
}

int WsGetMenuString(WsMenu menu, int position, char* buffer, int size) {
    const WsMenuItemRec* it = itemOf(menu, position);
    if (!it || !buffer || size <= 0 || (it->flags & WsMenuFlag::Separator)) {
        if (buffer && size > 0) buffer[0] = '\0';
        return 0;
    }
    // Leaves room for the terminator: with size 5, "Open File" is cut to "Open" and the answer is
    // 4.
    const size_t n = std::min(size_t(size - 1), it->text.size());
    std::memcpy(buffer, it->text.data(), n);
    buffer[n] = '\0';
    return int(n);
}

uint32_t WsGetMenuItemId(WsMenu menu, int position) {
    const WsMenuItemRec* it = itemOf(menu, position);
    // Pop-up items have no id and answer like a bad position; separators do return theirs.
    return !it || (it->flags & WsMenuFlag::Popup) ? 0xFFFFFFFFu : it->id;
}

bool WsModifyMenu(WsMenu menu, int position, uint32_t flags, uintptr_t idOrPopup, const char* text) {
    WsMenuItemRec* it = itemOf(menu, position);
    if (!it) return false;
    WsMenuItemRec fresh;
    // Gray, disabled and checked states survive a modify, even when flags leaves them out; they
    // are cleared with WsEnableMenuItem and WsCheckMenuItem.
    const uint32_t kept = it->flags & (WsMenuFlag::Grayed | WsMenuFlag::Disabled | WsMenuFlag::Checked);
    if (!makeItem(menu, flags | kept, idOrPopup, text, fresh)) return false;
    if (fresh.popup) ++WsMenuRecord(fresh.popup)->holders;   // before the old hold goes: it may be the same menu
    const WsMenu old = it->popup;
    *it = std::move(fresh);
    if (old) releaseHold(old);
    changed(menu);
    return true;
}

bool WsAppendMenu(WsMenu menu, uint32_t flags, uintptr_t idOrPopup, const char* text) {
    WsMenuRec* m = WsMenuRecord(menu);
    if (!m) return false;
    WsMenuItemRec item;
    if (!makeItem(menu, flags, idOrPopup, text, item)) return false;
    // Taken only once makeItem has succeeded, so a refused item leaves no stray hold behind.
    if (item.popup) ++WsMenuRecord(item.popup)->holders;
    m->items.push_back(std::move(item));
    changed(menu);
    return true;
}

int WsEnableMenuItem(WsMenu menu, int position, uint32_t flags) {
    WsMenuItemRec* it = itemOf(menu, position);
    if (!it) return -1;
    const uint32_t mask = WsMenuFlag::Grayed | WsMenuFlag::Disabled;
    const int previous = int(it->flags & mask);
    // Both bits are replaced together, so flags without either enables the item. The answer is the
    // earlier pair, or -1 for a bad position.
    it->flags = (it->flags & ~mask) | (flags & mask);
    if (uint32_t(previous) != (it->flags & mask)) changed(menu);
    return previous;
}

int WsCheckMenuItem(WsMenu menu, int position, bool checked) {
    WsMenuItemRec* it = itemOf(menu, position);
    if (!it) return -1;
    const int previous = int(it->flags & WsMenuFlag::Checked);
    // Separators cannot be checked, matching makeItem.
    if (it->flags & WsMenuFlag::Separator) return previous;
    it->flags = checked ? (it->flags | WsMenuFlag::Checked) : (it->flags & ~WsMenuFlag::Checked);
    if (uint32_t(previous) != (it->flags & WsMenuFlag::Checked)) changed(menu);
    return previous;
}

// ---- the window's bar ----

bool WsSetMenu(WsHandle window, WsMenu bar) {
    WsWindowRec* w = WsRecord(window);
    // Only top-level windows can have a bar.
    if (!w || w->parent) return false;
    if (bar != 0 && !WsMenuRecord(bar)) return false;
    // The former bar is neither destroyed nor released here; it remains in the table until someone
    // destroys it.
    w->menu = bar;
    w->menuHot = -1;
    ++table().generation;
    WsUpdateMenuStrip(window);
    return true;
}

WsMenu WsGetMenu(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    // The handle is looked up again, so a bar that no longer exists is reported as none.
    return w && WsMenuRecord(w->menu) ? w->menu : 0;
}

void WsDrawMenuBar(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    if (!w || w->parent) return;
    WsUpdateMenuStrip(window);
    // The window is looked up again after the update instead of relying on the earlier pointer,
    // and nothing is drawn when the strip has no height.
    if ((w = WsRecord(window)) != nullptr && w->menuStrip > 0) WsRedrawMenuStrip(w);
}
