// Window records, classes, creation and destruction, the window tree, geometry and z-order.
#include "platform/ws/WsMenuRec.h"

#include "platform/gdi/GdiScreen.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
// The one instance of the window system's state, shared by everything below. WsGlobal makes it on
// first use and WsShutdown deletes it. Functions that only look something up test this pointer
// directly, so that asking about a window does not bring a state into being.
WsState* gState = nullptr;

// The key form of class names. The cast to unsigned char matters because tolower is undefined for
// negative values, which bytes above 127 would be where char is signed.
std::string folded(const std::string& s) {
    std::string r = s;
    for (char& c : r) c = char(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// The list that holds the window's z-order: its parent's children, or the top-level windows. It
// depends on w->parent, so a window must be unlinked before its parent pointer is cleared.
std::vector<WsWindowRec*>& siblingsOf(WsWindowRec* w) {
    return w->parent ? w->parent->children : WsGlobal().tops;
}

// Removing a window that is not in the list does nothing, so callers need not check first.
void unlinkFrom(std::vector<WsWindowRec*>& list, WsWindowRec* w) {
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// Top of the band the window belongs to.
void placeTop(WsWindowRec* w) {
    // Lists run bottom first, so the top is the back. A top-level window that is not topmost goes
    // just below the first topmost one: placing a in [a, b, T], with T topmost, gives [b, a, T].
    // This keeps the topmost band last in the list. Children have no bands and go straight to the
    // back.
    auto& list = siblingsOf(w);
    unlinkFrom(list, w);
    if (w->parent || w->topmost) {
        list.push_back(w);
        return;
    }
    auto firstTopmost = std::find_if(list.begin(), list.end(), [](WsWindowRec* o) { return o->topmost; });
    list.insert(firstTopmost, w);
}

void placeBottom(WsWindowRec* w) {
    // The front of the list is the bottom. The topmost flag is not looked at here, so a caller
    // moving a topmost window down has to clear it first or the bands would mix.
    auto& list = siblingsOf(w);
    unlinkFrom(list, w);
    list.insert(list.begin(), w);
}

// Resizes the store to the outer size, keeping what overlaps. What it does not keep of the client area is cleared
// and waits for the window to draw it.
void resizeStore(WsWindowRec* w) {
    // Expects rect and insets to hold their new values already, because both the size and the
    // client area used for the cleared region are taken from them.
    const int width = std::max(0, w->Width()), height = std::max(0, w->Height());
    if (w->store && w->store->Width() == width && w->store->Height() == height) return;
    auto fresh = GdiBitmap::Create(std::min(width, GdiBitmap::kMaxSide), -std::min(height, GdiBitmap::kMaxSide));
    WsRegion cleared;
    // If no bitmap with pixels could be made, the cleared region stays empty and the window ends
    // up with that unusable store. WsSetWindowPos checks for this and then invalidates the whole
    // client area.
    if (fresh && fresh->Bits()) {
        fresh->Fill(255);
        // Starts with everything cleared and takes out what is copied. Growing from 100x80 to
        // 120x80 leaves the strip from x = 100 to 120.
        cleared.Add(fresh->Bounds());
        if (w->store && w->store->Bits()) {
            const int cw = std::min(fresh->Width(), w->store->Width());
            const int ch = std::min(fresh->Height(), w->store->Height());
            // One byte per pixel, so the width is also the byte count. Rows are copied one at a
            // time because the two bitmaps differ in size.
            for (int y = 0; y < ch; ++y) std::memcpy(fresh->Row(y), w->store->Row(y), size_t(cw));
            cleared.Subtract({0, 0, cw, ch});
            // Copied pixels that were still undrawn in the old store are just as undrawn in the
            // new one, so their marks are carried over, cut to the part that was kept.
            for (const GdiRect& r : w->cleared.Rects()) cleared.Add(r.Intersect({0, 0, cw, ch}));
        }
        // Decorations are not part of this record. Only client pixels wait for the window to draw
        // them.
        cleared.Intersect(w->ClientInStore());
    }
    w->cleared = cleared;
    w->store = std::move(fresh);
}

// Collects parents before their descendants. Handles are stored instead of pointers because
// callers send messages while walking the list, and a procedure may destroy windows further along;
// a stale handle is simply not found.
void collectSubtree(WsWindowRec* w, std::vector<WsHandle>& out) {
    out.push_back(w->handle);
    for (WsWindowRec* c : w->children) collectSubtree(c, out);
}

// Walks up from h, so the root counts as part of its own subtree. A handle that is 0 or no longer
// live gives false.
bool inSubtree(WsHandle h, WsWindowRec* root) {
    for (WsWindowRec* w = WsRecord(h); w; w = w->parent)
        if (w == root) return true;
    return false;
}
}  // namespace

// Never returns a missing state: a call after WsShutdown starts a new, empty one without a
// backend.
WsState& WsGlobal() {
    if (!gState) gState = new WsState();
    return *gState;
}

// The pointer is good only while the window lives. Any message sent may run a procedure that
// destroys the window, which is why the functions below look the handle up again after sending.
WsWindowRec* WsRecord(WsHandle window) {
    if (!gState || window == 0) return nullptr;
    auto it = gState->windows.find(window);
    return it == gState->windows.end() ? nullptr : it->second.get();
}

// Accepts null and gives null back, so a failed WsRecord can be passed straight in.
WsWindowRec* WsTopOf(WsWindowRec* w) {
    while (w && w->parent) w = w->parent;
    return w;
}

// Works together with WsScreenClient, each calling the other up the parent chain. With a top-level
// window at x = 100, a left inset of 4 and a child at x = 10, the child's left edge on screen is
// 100 + 4 + 10 = 114.
GdiRect WsScreenRect(const WsWindowRec* w) {
    if (!w->parent) return w->rect;
    const GdiRect pc = WsScreenClient(w->parent);
    return w->rect.Offset(pc.left, pc.top);
}

// ClientWidth and ClientHeight stop at 0, so a window smaller than its decorations gets an empty
// client area and not an inverted one.
GdiRect WsScreenClient(const WsWindowRec* w) {
    const GdiRect r = WsScreenRect(w);
    return {r.left + w->insets.left, r.top + w->insets.top, r.left + w->insets.left + w->ClientWidth(),
            r.top + w->insets.top + w->ClientHeight()};
}

// The window's own minimised flag counts as well as those of its ancestors.
bool WsShownOnScreen(const WsWindowRec* w) {
    for (; w; w = w->parent)
        if (!w->visible || w->minimized) return false;
    return true;
}

// ---- lifetime ----

void WsStartup(std::unique_ptr<WsBackend> backend, int screenWidth, int screenHeight) {
    // Ends any earlier run first. The state must be fetched after this, since the shutdown deletes
    // the old one.
    WsShutdown();
    WsState& s = WsGlobal();
    s.backend = std::move(backend);
    // Falls back to 800x600 when the requested size is refused. The screen bitmap below takes its
    // size from GdiScreen and not from the arguments, so it matches whichever was accepted.
    if (!GdiScreen::Get().SetSize(screenWidth, screenHeight)) GdiScreen::Get().SetSize(800, 600);
    s.screen = GdiBitmap::Create(GdiScreen::Get().Width(), -GdiScreen::Get().Height());
    s.screen->Fill(0);
    // The pointer starts in the middle, at (400, 300) on an 800x600 screen, until input moves it.
    s.cursorPos = {s.screen->Width() / 2, s.screen->Height() / 2};
    s.lastPresent = s.backend ? s.backend->Now() : 0;
    WsInvalidateScreen();
    s.textPainter = WsDefaultTextPainter;
    WsRegisterBuiltInClasses();
}

void WsShutdown() {
    // Nothing to do when no state exists, which lets WsStartup call this unconditionally.
    if (!gState) return;
    WsState& s = *gState;
    // Destroy top-level windows from the top; their procedures may still run during this.
    while (!s.tops.empty()) {
        // The list is read afresh in each round, because procedures running during the destruction
        // may remove or create other top-level windows.
        const WsHandle h = s.tops.back()->handle;
        WsDestroyWindow(h);
        if (WsRecord(h)) break;   // cannot happen; guards against looping for ever
    }
    // Deleted only after the loop, since the procedures and the destruction itself still use the
    // state.
    delete gState;
    gState = nullptr;
    WsMenuShutdown();
}

// A state alone is not enough, because WsGlobal may have made one on the way to something else.
// Only WsStartup supplies the backend.
bool WsIsRunning() { return gState && gState->backend; }
WsBackend* WsGetBackend() { return gState ? gState->backend.get() : nullptr; }

// ---- classes ----

bool WsRegisterClass(const WsClassInfo& info) {
    // A class needs both a name and a procedure.
    if (info.name.empty() || !info.procedure) return false;
    WsState& s = WsGlobal();
    const std::string key = folded(info.name);
    // Names differing only in case are the same class, so "Edit" after "EDIT" is refused and the
    // first registration stays as it was.
    if (s.classes.count(key)) return false;
    // Shared with every window of the class, which holds its own reference to the record.
    auto rec = std::make_shared<WsClassRec>();
    rec->name = info.name;
    rec->procedure = info.procedure;
    rec->style = info.style;
    rec->cursor = info.cursor;
    s.classes[key] = rec;
    return true;
}

bool WsIsClassRegistered(const std::string& name) { return WsGlobal().classes.count(folded(name)) != 0; }

std::string WsGetClassName(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    return w ? w->cls->name : std::string();
}

// ---- creation and destruction ----

WsHandle WsCreateWindow(const WsCreateInfo& info) {
    WsState& s = WsGlobal();
    // Creation puts the record fully in place before the first message goes out, then sends
    // Create, Size and Move in that order and shows the window last. Each message may destroy the
    // window, so it is looked up again between them, and 0 is returned if it did not survive.
    auto cls = s.classes.find(folded(info.className));
    if (cls == s.classes.end()) return 0;
    WsWindowRec* parent = nullptr;
    // A parent that was named but is no longer live fails the call; the window does not become a
    // top-level one instead.
    if (info.parent) {
        parent = WsRecord(info.parent);
        if (!parent) return 0;
    }
    auto owned = std::make_unique<WsWindowRec>();
    // This pointer stays usable after the record moves into the map, since only the ownership
    // moves and not the record.
    WsWindowRec* w = owned.get();
    w->handle = s.nextHandle++;
    if (s.nextHandle < 0x100) s.nextHandle = 0x100;   // after 2^32 windows; never reaches the placement values
    w->cls = cls->second;
    w->text = info.text;
    // The Visible bit is held back because the visible flag tracks that state, and the window is
    // shown only once Create has succeeded. Child follows from having a parent, whether or not the
    // caller asked for it.
    w->style = (info.style & ~WsStyle::Visible) | (parent ? WsStyle::Child : 0);
    w->topmost = !parent && info.topmost;
    w->disabled = (info.style & WsStyle::Disabled) != 0;
    w->rect = info.rect.Normalized();
    w->parent = parent;
    // Must come before the store is made, which uses the insets to find the client area.
    w->insets = WsInsetsForStyle(w->style, parent == nullptr);
    resizeStore(w);
    // From here the handle resolves, so the procedure can already use it while handling Create.
    s.windows[w->handle] = std::move(owned);
    if (parent)
        parent->children.insert(parent->children.begin(), w);
    else
        placeTop(w);
    // A new window starts with its entire client area waiting to be erased and painted.
    w->update.Add({0, 0, w->ClientWidth(), w->ClientHeight()});
    w->erase = true;
    WsDrawChrome(w);

    const WsHandle h = w->handle;
    WsCreateParams params;
    params.param = info.param;
    params.parent = info.parent;
    params.style = info.style;
    params.rect = w->rect;
    // Both strings are borrowed for the duration of the message. A procedure that wants to keep
    // them has to copy them.
    params.className = w->cls->name.c_str();
    params.text = info.text.c_str();
    // An answer of -1 refuses the creation. Destroying by handle is harmless if the procedure has
    // already done so itself.
    if (WsSendMessage(h, WsMsg::Create, 0, reinterpret_cast<intptr_t>(&params)) == -1) {
        WsDestroyWindow(h);
        return 0;
    }
    w = WsRecord(h);
    if (!w) return 0;
    WsSendMessage(h, WsMsg::Size, WsSizeKind::Restored,
                  WsMakePointParam(w->ClientWidth(), w->ClientHeight()));
    // Move reports the client origin, not the outer corner: an outer left of 100 with a left inset
    // of 4 is sent as 104.
    if ((w = WsRecord(h)) != nullptr)
        WsSendMessage(h, WsMsg::Move, 0, WsMakePointParam(w->rect.left + w->insets.left, w->rect.top + w->insets.top));
    // The wish to be visible is read from the caller's style, since the bit was removed from the
    // stored one.
    if ((info.style & WsStyle::Visible) && WsRecord(h)) WsShowWindow(h, WsShow::Show);
    return WsRecord(h) ? h : 0;
}

bool WsDestroyWindow(WsHandle window) {
    // Works in two phases. First the whole subtree is told while it is still intact; then whatever
    // remains is unlinked and its records are dropped. The procedures run in between can destroy
    // windows or add new ones, so nothing gathered in the first phase is relied on in the second.
    WsWindowRec* w = WsRecord(window);
    if (!w) return false;
    WsState& s = WsGlobal();
    // Remembered now because the active handle is cleared along the way.
    const bool wasActive = s.active == window;
    if (w->visible && WsShownOnScreen(w)) WsMarkWindowDirty(w);
    if (s.capture && inSubtree(s.capture, w)) {
        const WsHandle old = s.capture;
        // Cleared before the message goes out, so the old holder's procedure already finds the
        // capture gone.
        s.capture = 0;
        WsSendMessage(old, WsMsg::CaptureChanged, 0, 0);
    }
    if (s.focus && WsRecord(s.focus) && inSubtree(s.focus, w)) s.focus = 0;
    // Ends an interactive move or size of a window that is going away.
    if (s.tracking.mode != WsTracking::Mode::None && inSubtree(s.tracking.window, w))
        s.tracking = WsTracking{};

    // Destroy messages, parent first.
    std::vector<WsHandle> subtree;
    collectSubtree(w, subtree);
    for (WsHandle h : subtree)
        if (WsRecord(h)) WsSendMessage(h, WsMsg::Destroy, 0, 0);

    // The procedures may have destroyed parts already; take what is left apart.
    w = WsRecord(window);
    // A procedure has destroyed the window itself in the meantime, and that nested call did the
    // rest.
    if (!w) return true;
    if (!w->parent) WsMenuWindowDestroyed(w);   // the bar goes with the window unless another shows it
    // Collected again because the Destroy handlers may have changed the children.
    subtree.clear();
    collectSubtree(w, subtree);
    if (w->visible && WsShownOnScreen(w)) WsMarkWindowDirty(w);
    // Only the root needs taking out of its sibling list; the lists of the descendants' parents
    // are cleared in the loop. This has to happen while w->parent is still set, as it selects the
    // list.
    unlinkFrom(siblingsOf(w), w);
    for (WsHandle h : subtree) {
        auto it = s.windows.find(h);
        if (it == s.windows.end()) continue;
        WsWindowRec* r = it->second.get();
        r->alive = false;
        // A record kept for a running procedure must not point at relatives that are about to be
        // freed.
        r->parent = nullptr;
        r->children.clear();
        s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(),
                                      [&](const WsTimerRec& t) { return t.window == h; }),
                       s.timers.end());
        unlinkFrom(s.tops, r);
        s.recentActive.erase(std::remove(s.recentActive.begin(), s.recentActive.end(), h), s.recentActive.end());
        if (s.focus == h) s.focus = 0;
        if (s.active == h) s.active = 0;
        if (s.capture == h) s.capture = 0;
        // The caller further up the stack still uses this record, so ownership moves to the
        // graveyard and only the emptied map entry is erased. The handle stops resolving either
        // way, and WsFreeGraveyard releases the record later.
        if (r->procDepth > 0)
            s.graveyard.push_back(std::move(it->second));
        s.windows.erase(it);
    }
    // If a procedure has already made another window active, that choice stands and no successor
    // is looked for.
    if (wasActive && s.active == 0) WsActivateSuccessor(window);
    return true;
}

void WsFreeGraveyard() {
    WsState& s = WsGlobal();
    // A record may go only once no procedure call is running on it any more, which its depth
    // counter shows.
    s.graveyard.erase(std::remove_if(s.graveyard.begin(), s.graveyard.end(),
                                     [](const std::unique_ptr<WsWindowRec>& r) { return r->procDepth <= 0; }),
                      s.graveyard.end());
}

bool WsIsWindow(WsHandle window) { return WsRecord(window) != nullptr; }

WsHandle WsGetParent(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    return w && w->parent ? w->parent->handle : 0;
}

WsHandle WsGetTopLevel(WsHandle window) {
    WsWindowRec* w = WsTopOf(WsRecord(window));
    return w ? w->handle : 0;
}

intptr_t WsGetUserData(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    return w ? w->userData : 0;
}

void WsSetUserData(WsHandle window, intptr_t value) {
    if (WsWindowRec* w = WsRecord(window)) w->userData = value;
}

uint32_t WsGetStyle(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    if (!w) return 0;
    // Flags kept outside the stored style are merged in here. Visible in particular was stripped
    // from it at creation.
    return w->style | (w->visible ? WsStyle::Visible : 0) | (w->disabled ? WsStyle::Disabled : 0) |
           (w->minimized ? WsStyle::Minimize : 0) | (w->maximized ? WsStyle::Maximize : 0);
}

void WsSetText(WsHandle window, const std::string& text) {
    WsWindowRec* w = WsRecord(window);
    if (!w) return;
    w->text = text;
    // Only top-level windows get their chrome redrawn for the new text. A child's text is stored
    // and nothing is repainted here.
    if (!w->parent) {
        WsDrawChrome(w);
        if (WsShownOnScreen(w)) WsMarkWindowDirty(w);
    }
    // Edit controls keep state of their own, which has to take over the new text.
    if (WsGlobal().edits.count(window)) WsEditTextSet(window);
}

std::string WsGetText(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    return w ? w->text : std::string();
}

bool WsEnableWindow(WsHandle window, bool enable) {
    WsWindowRec* w = WsRecord(window);
    if (!w) return false;
    const bool wasDisabled = w->disabled;
    w->disabled = !enable;
    // Equal values here mean a change: disabled and now enabled (true, true), or enabled and now
    // disabled (false, false). A call that changes nothing sends no message.
    if (wasDisabled == enable) WsSendMessage(window, WsMsg::Enable, enable ? 1 : 0, 0);
    return wasDisabled;
}

bool WsIsEnabled(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    return w && !w->disabled;
}

// ---- geometry ----

GdiRect WsGetWindowRect(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    return w ? WsScreenRect(w) : GdiRect{};
}

// In client coordinates, so the corner is (0, 0) and right and bottom are the width and height.
GdiRect WsGetClientRect(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    return w ? GdiRect{0, 0, w->ClientWidth(), w->ClientHeight()} : GdiRect{};
}

GdiRect WsGetInsets(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    return w ? w->insets : GdiRect{};
}

GdiPoint WsScreenToClient(WsHandle window, GdiPoint p) {
    WsWindowRec* w = WsRecord(window);
    // For a window that does not exist the point comes back unchanged, as it does in
    // WsClientToScreen.
    if (!w) return p;
    const GdiRect c = WsScreenClient(w);
    return {p.x - c.left, p.y - c.top};
}

GdiPoint WsClientToScreen(WsHandle window, GdiPoint p) {
    WsWindowRec* w = WsRecord(window);
    if (!w) return p;
    const GdiRect c = WsScreenClient(w);
    return {p.x + c.left, p.y + c.top};
}

bool WsMoveWindow(WsHandle window, int x, int y, int width, int height, bool repaint) {
    // The 0 passed for placement would mean Top, but NoZOrder keeps it from being looked at.
    return WsSetWindowPos(window, 0, x, y, width, height,
                          WsPos::NoZOrder | WsPos::NoActivate | (repaint ? 0 : WsPos::NoRedraw));
}

bool WsSetWindowPos(WsHandle window, WsHandle after, int x, int y, int width, int height, uint32_t flags) {
    // Applies z-order, then geometry, then visibility, and reports the result in a single
    // WindowPosChanged at the end. The steps before the redraw marks work on the record directly.
    WsWindowRec* w = WsRecord(window);
    if (!w) return false;
    WsState& s = WsGlobal();
    // Taken before anything changes: the old rectangle is needed later to repaint what the window
    // uncovers.
    const bool shown = WsShownOnScreen(w);
    const GdiRect oldScreen = WsScreenRect(w);
    // Starts as what the caller excluded and gains NoMove or NoSize below when the values turn out
    // equal. A requested z-order change always counts as one, even if the window was already in
    // that place.
    uint32_t unchanged = flags & (WsPos::NoSize | WsPos::NoMove | WsPos::NoZOrder);

    // Z-order.
    if (!(flags & WsPos::NoZOrder)) {
        if (after == WsPlace::Top) {
            placeTop(w);
        } else if (after == WsPlace::Bottom) {
            // Leaves the topmost band, otherwise a topmost window would sit below ordinary ones.
            w->topmost = false;
            placeBottom(w);
        } else if (after == WsPlace::Topmost) {
            if (!w->parent) w->topmost = true;
            placeTop(w);
        } else if (after == WsPlace::NoTopmost) {
            w->topmost = false;
            placeTop(w);
        } else if (WsWindowRec* a = WsRecord(after); a && a != w && a->parent == w->parent) {
            // Inserting before a puts the window below it, as the list is bottom first: moving w
            // in [w, b, a] gives [b, w, a]. The position is searched after unlinking, because that
            // shifts the entries.
            auto& list = siblingsOf(w);
            unlinkFrom(list, w);
            // Takes over the neighbour's band, so the topmost windows stay together at the end of
            // the list.
            if (!w->parent) w->topmost = a->topmost;
            list.insert(std::find(list.begin(), list.end(), a), w);   // just below a
        }
    }

    // Geometry.
    GdiRect r = w->rect;
    // NoMove and NoSize each keep their half of the current rectangle, so the two can be combined
    // freely. Negative sizes become 0.
    if (!(flags & WsPos::NoMove)) r = GdiRect::FromSize(x, y, int(r.Width()), int(r.Height()));
    if (!(flags & WsPos::NoSize)) r = GdiRect::FromSize(r.left, r.top, std::max(0, width), std::max(0, height));
    const bool moved = r.left != w->rect.left || r.top != w->rect.top;
    const bool sized = r.Width() != w->rect.Width() || r.Height() != w->rect.Height();
    if (!moved) unchanged |= WsPos::NoMove;
    if (!sized) unchanged |= WsPos::NoSize;
    if (sized) {
        // The old client size has to be read before the rectangle changes, and the new rectangle
        // must be set before resizeStore, which reads it.
        const int oldCw = w->ClientWidth(), oldCh = w->ClientHeight();
        w->rect = r;
        resizeStore(w);
        const int cw = w->ClientWidth(), ch = w->ClientHeight();
        // The whole client area is repainted if the class asks for it on a change in that
        // direction, or if there is no usable store and thus no kept pixels.
        const bool whole = ((w->cls->style & WsClassStyle::HRedraw) && cw != oldCw) ||
                           ((w->cls->style & WsClassStyle::VRedraw) && ch != oldCh) || !(w->store && w->store->Bits());
        if (whole) {
            w->update.Add({0, 0, cw, ch});
        } else {
            // Otherwise only the new right and bottom strips need painting. Growing from 100x80 to
            // 120x90 adds {100, 0, 120, 90} and {0, 80, 120, 90}; the shared corner is counted
            // once, since a region's rectangles are disjoint.
            w->update.Add({oldCw, 0, cw, ch});
            w->update.Add({0, oldCh, cw, ch});
        }
        // After shrinking, areas still waiting from before may lie outside the client area and are
        // cut off.
        w->update.Intersect({0, 0, cw, ch});
        WsDrawChrome(w);
    } else {
        w->rect = r;
    }

    if (flags & WsPos::ShowWindow) w->visible = true;
    if (flags & WsPos::HideWindow) w->visible = false;
    // Being shown either before or after is enough: hiding has to repaint the old place and
    // showing the new one.
    if (shown || WsShownOnScreen(w)) {
        WsMarkScreenDirty(oldScreen);
        WsMarkWindowDirty(w);
    }
    if ((flags & WsPos::HideWindow) && s.active == window && !WsShownOnScreen(w)) WsActivateSuccessor(window);

    // Silent when nothing changed. A call with NoZOrder and the current position and size ends
    // with all three bits set and sends nothing, unless showing or hiding was requested.
    if (unchanged != (WsPos::NoSize | WsPos::NoMove | WsPos::NoZOrder) || (flags & (WsPos::ShowWindow | WsPos::HideWindow))) {
        WsWindowPos pos;
        pos.window = window;
        pos.after = after;
        pos.x = r.left;
        pos.y = r.top;
        pos.width = int(r.Width());
        pos.height = int(r.Height());
        pos.flags = unchanged | (flags & (WsPos::ShowWindow | WsPos::HideWindow | WsPos::NoActivate));
        WsSendMessage(window, WsMsg::WindowPosChanged, 0, reinterpret_cast<intptr_t>(&pos));
    }
    return true;
}

WsHandle WsGetWindow(WsHandle window, WsRelation relation) {
    WsWindowRec* w = WsRecord(window);
    if (!w) return 0;
    if (relation == WsRelation::Parent) return w->parent ? w->parent->handle : 0;
    // The topmost child, as children are listed bottom first.
    if (relation == WsRelation::Child) return w->children.empty() ? 0 : w->children.back()->handle;
    auto& list = siblingsOf(w);
    if (list.empty()) return 0;
    const auto it = std::find(list.begin(), list.end(), w);
    const size_t i = size_t(it - list.begin());
    // First is the back of the list and Last the front. In [a, b, c], Next of b is a and Previous
    // is c; both ends answer 0 beyond them.
    switch (relation) {
    case WsRelation::First: return list.back()->handle;
    case WsRelation::Last: return list.front()->handle;
    case WsRelation::Next: return i > 0 ? list[i - 1]->handle : 0;           // the one below
    case WsRelation::Previous: return i + 1 < list.size() ? list[i + 1]->handle : 0;   // the one above
    default: return 0;
    }
}

std::vector<WsHandle> WsTopLevelWindows() {
    std::vector<WsHandle> out;
    if (!gState) return out;
    // Walked backwards so that the result starts with the topmost window.
    for (auto it = gState->tops.rbegin(); it != gState->tops.rend(); ++it) out.push_back((*it)->handle);
    return out;
}

bool WsIsTopmost(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    return w && w->topmost;
}

WsHandle WsFindWindow(const std::string& className, const std::string& title) {
    if (!gState) return 0;
    // Searches from the top, hidden windows included. An empty name or title matches anything;
    // class names are compared without regard to case, titles exactly.
    for (auto it = gState->tops.rbegin(); it != gState->tops.rend(); ++it) {
        WsWindowRec* w = *it;
        if (!className.empty() && folded(className) != folded(w->cls->name)) continue;
        if (!title.empty() && title != w->text) continue;
        return w->handle;
    }
    return 0;
}

// ---- visibility ----

bool WsShowWindow(WsHandle window, int command) {
    WsWindowRec* w = WsRecord(window);
    if (!w) return false;
    WsState& s = WsGlobal();
    // The answer on nearly every path is whether the window was visible before the call, not
    // whether the command succeeded.
    const bool wasVisible = w->visible;
    const bool top = w->parent == nullptr;

    // Restoring a minimised window brings it back as it was before, maximised too; restoring a maximised one
    // gives it back the place and size it had before it was maximised.
    auto restore = [&]() {
        // Only one step is undone per call: a window minimised while maximised comes back
        // maximised, and a second restore gives it its earlier size.
        if (w->minimized) {
            w->minimized = false;
            WsMarkWindowDirty(w);
            return;
        }
        if (w->maximized) {
            w->maximized = false;
            // The maximise box shows its own symbol again, whether or not the size changes.
            WsDrawChrome(w);
            if (WsShownOnScreen(w)) WsMarkWindowDirty(w);
            WsSetWindowPos(window, 0, w->restoreRect.left, w->restoreRect.top, int(w->restoreRect.Width()),
                           int(w->restoreRect.Height()), WsPos::NoZOrder | WsPos::NoActivate);
        }
    };

    switch (command) {
    case WsShow::Hide: {
        if (!w->visible) return false;
        const bool wasShown = WsShownOnScreen(w);
        WsSendMessage(window, WsMsg::ShowWindow, 0, 0);
        if (!(w = WsRecord(window))) return wasVisible;
        if (wasShown) WsMarkWindowDirty(w);
        w->visible = false;
        if (s.capture && inSubtree(s.capture, w)) WsReleaseCapture();
        // A hidden child cannot keep the focus within it, so the focus goes to its parent. For a
        // top-level window the change of activation below deals with this.
        if (s.focus && inSubtree(s.focus, w) && !top) s.focus = w->parent ? w->parent->handle : 0;
        if (top && s.active == window) WsActivateSuccessor(window);
        WsWindowPos pos{window, 0, w->rect.left, w->rect.top, w->Width(), w->Height(),
                        WsPos::NoMove | WsPos::NoSize | WsPos::NoZOrder | WsPos::HideWindow};
        if (WsRecord(window)) WsSendMessage(window, WsMsg::WindowPosChanged, 0, reinterpret_cast<intptr_t>(&pos));
        return wasVisible;
    }
    case WsShow::Minimized:
    case WsShow::Minimize: {
        // Children can be neither minimised nor maximised; the command leaves them untouched.
        if (!top) return wasVisible;
        if (!w->minimized) {
            // Marked while the window still counts as shown, so that what lies beneath its old
            // place is composed again.
            if (WsShownOnScreen(w)) WsMarkWindowDirty(w);
            w->minimized = true;
        }
        // A minimised window is still visible by its flag; WsShownOnScreen is what keeps it off
        // the screen.
        w->visible = true;
        WsSendMessage(window, WsMsg::Size, WsSizeKind::Minimized, 0);
        // Minimize passes the activation on to another window, while Minimized activates this one.
        if (command == WsShow::Minimize && s.active == window) WsActivateSuccessor(window);
        else if (command == WsShow::Minimized && WsRecord(window)) WsActivate(window, WsActive::Active);
        return wasVisible;
    }
    case WsShow::Maximized: {
        if (!top) return wasVisible;
        if (w->minimized) w->minimized = false;
        // Saved only when not yet maximised. A repeated command would otherwise overwrite the
        // normal rectangle with the maximised one, and restoring would have nothing to go back to.
        if (!w->maximized) w->restoreRect = w->rect;
        WsMinMaxInfo mm;
        // The full screen is the default, which the procedure may change before it is used.
        mm.maxSize = {WsScreenWidth(), WsScreenHeight()};
        mm.maxPosition = {0, 0};
        mm.minTrackSize = {WsGetMetric(WsMetric::MinTrackWidth), WsGetMetric(WsMetric::MinTrackHeight)};
        mm.maxTrackSize = {WsScreenWidth(), WsScreenHeight()};
        WsSendMessage(window, WsMsg::GetMinMaxInfo, 0, reinterpret_cast<intptr_t>(&mm));
        if (!(w = WsRecord(window))) return wasVisible;
        // The procedure's answer is limited to the screen: a width of 2000 on an 800 pixel wide
        // screen becomes 800. The position is taken as given.
        const int mw = std::clamp(mm.maxSize.x, 0, WsScreenWidth());
        const int mh = std::clamp(mm.maxSize.y, 0, WsScreenHeight());
        w->maximized = true;
        w->visible = true;
        // The maximise box shows the restore symbol, even when the window already had the maximised size.
        WsDrawChrome(w);
        WsSetWindowPos(window, 0, mm.maxPosition.x, mm.maxPosition.y, mw, mh, WsPos::NoZOrder | WsPos::NoActivate);
        if (WsRecord(window)) {
            // Sent even when the size stayed the same, since the procedure still has to learn that
            // the window is now maximised.
            WsSendMessage(window, WsMsg::Size, WsSizeKind::Maximized,
                          WsMakePointParam(w->ClientWidth(), w->ClientHeight()));
            WsMarkWindowDirty(w);
        }
        if (WsRecord(window)) WsActivate(window, WsActive::Active);
        return wasVisible;
    }
    case WsShow::Normal:
    case WsShow::Restore:
    case WsShow::Show:
    case WsShow::NoActivate:
    case WsShow::ShowNA:
    default: {
        // Show and the two commands without activation leave a minimised or maximised window in
        // that state.
        if (command == WsShow::Normal || command == WsShow::Restore) restore();
        // The restore may have run the window's procedure, so the window has to be looked up
        // again.
        if (!(w = WsRecord(window))) return wasVisible;
        // An already visible window gets no second round of messages, but may still be activated
        // below.
        if (!w->visible) {
            WsSendMessage(window, WsMsg::ShowWindow, 1, 0);
            if (!(w = WsRecord(window))) return wasVisible;
            w->visible = true;
            if (WsShownOnScreen(w)) WsMarkWindowDirty(w);
            WsWindowPos pos{window, 0, w->rect.left, w->rect.top, w->Width(), w->Height(),
                            WsPos::NoMove | WsPos::NoSize | WsPos::NoZOrder | WsPos::ShowWindow};
            WsSendMessage(window, WsMsg::WindowPosChanged, 0, reinterpret_cast<intptr_t>(&pos));
        }
        const bool activate = command != WsShow::NoActivate && command != WsShow::ShowNA;
        if (top && activate && WsRecord(window)) WsActivate(window, WsActive::Active);
        return wasVisible;
    }
    }
}

bool WsIsVisible(WsHandle window) {
    // Unlike WsShownOnScreen, this ignores minimising: a minimised window still counts as visible.
    // An unknown handle skips the loop, and the final lookup turns that into false.
    WsWindowRec* w = WsRecord(window);
    for (; w; w = w->parent)
        if (!w->visible) return false;
    return WsRecord(window) != nullptr;
}

bool WsIsIconic(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    return w && w->minimized;
}

bool WsIsZoomed(WsHandle window) {
    WsWindowRec* w = WsRecord(window);
    return w && w->maximized;
}

// Brings a top-level window to the top of its band (activation does this).
void WsBringToTop(WsWindowRec* w) {
    if (!w) return;
    auto& list = siblingsOf(w);
    // Already at the very top, so neither the order nor the screen changes and no repaint is
    // caused.
    if (!list.empty() && list.back() == w) return;
    placeTop(w);
    if (WsShownOnScreen(w)) WsMarkWindowDirty(w);
}
