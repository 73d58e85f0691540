// The default window procedure: what a window gets when its own procedure passes a message on.
#include "platform/ws/WsMenuRec.h"

#include <algorithm>
#include <cstring>

namespace {
// Answers the messages a window's own procedure passes on, so that a plain window can still be
// moved, focused, minimised and closed. WsDefWindowProc looks the record up first and answers 0
// for a handle without one. Some cases turn one message into others sent back to the window, such
// as a position change into Move and Size, which lets its own procedure step in at each stage.
// Those sends can run code that destroys the window, so the record is fetched again before later
// use.
WsCursor cursorForHit(int hit, WsWindowRec* w) {
    switch (hit) {
    case WsHit::Client: return w->cls->cursor;
    case WsHit::Left:
    case WsHit::Right: return WsStandardCursor::SizeWE;
    case WsHit::Top:
    case WsHit::Bottom: return WsStandardCursor::SizeNS;
    case WsHit::TopLeft:
    case WsHit::BottomRight: return WsStandardCursor::SizeNWSE;
    case WsHit::TopRight:
    case WsHit::BottomLeft: return WsStandardCursor::SizeNESW;
    default: return WsStandardCursor::Arrow;
    }
}
}  // namespace

intptr_t WsDefWindowProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    WsWindowRec* w = WsRecord(window);
    if (!w) return 0;
    WsState& s = WsGlobal();
    switch (message) {
    case WsMsg::NcHitTest:
        return WsDefaultHitTest(w, {WsParamX(lParam), WsParamY(lParam)});

    case WsMsg::SetCursor: {
        // The hit code sits in the low word of lParam; going through int16_t keeps its sign, so
        // 0xFFFF arrives as -1 and not 65535.
        const WsCursor c = cursorForHit(int(int16_t(WsLowWord(uintptr_t(lParam)))), w);
        // A class whose cursor is None leaves the present cursor alone over its client area.
        if (c != WsStandardCursor::None) WsSetCursor(c);
        return 1;
    }

    case WsMsg::NcLButtonDown:
        if (int(wParam) == WsHit::Menu) {
            WsMenuTrackPress(window, {WsParamX(lParam), WsParamY(lParam)});
            return 0;
        }
        WsTrackBegin(window, int(wParam), {WsParamX(lParam), WsParamY(lParam)});
        return 0;

    case WsMsg::NcActivate:
        // Only a top-level window whose state really changes has its frame redrawn; repeating the
        // same state costs nothing.
        if (!w->parent && w->ncActive != (wParam != 0)) {
            w->ncActive = wParam != 0;
            WsDrawChrome(w);
            if (WsShownOnScreen(w)) WsMarkWindowDirty(w);
        }
        return 1;

    case WsMsg::Activate:
        if (WsLowWord(wParam) != WsActive::Inactive && !w->minimized) {
            // The focus goes to the activated window unless it already holds it or one of its children does.
            WsWindowRec* f = WsRecord(s.focus);
            if (!f || WsTopOf(f) != w) WsSetFocus(window);
        }
        return 0;

    case WsMsg::Paint: {
        WsPaintInfo info;
        WsBeginPaint(window, info);
        WsEndPaint(window, info);
        return 0;
    }

    case WsMsg::EraseBackground: {
        GdiContext* dc = reinterpret_cast<GdiContext*>(wParam);
        if (!dc) return 0;
        dc->FillRect(dc->ClipBox(), GdiBrush::Solid(GdiColor::Rgb(255, 255, 255)));
        return 1;
    }

    case WsMsg::WindowPosChanged: {
        const WsWindowPos* pos = reinterpret_cast<const WsWindowPos*>(lParam);
        if (!pos) return 0;
        // Move and Size come only from here, so a procedure that keeps WindowPosChanged to itself
        // gets neither from this call. Move carries the client area's corner: a left edge at 100
        // with an inset of 4 gives 104.
        if (!(pos->flags & WsPos::NoMove))
            WsSendMessage(window, WsMsg::Move, 0,
                          WsMakePointParam(w->rect.left + w->insets.left, w->rect.top + w->insets.top));
        // The handler of Move may have destroyed the window, so w is looked up anew before its
        // size is read.
        if (!(pos->flags & WsPos::NoSize) && (w = WsRecord(window)) != nullptr)
            WsSendMessage(window, WsMsg::Size, w->maximized ? WsSizeKind::Maximized : WsSizeKind::Restored,
                          WsMakePointParam(w->ClientWidth(), w->ClientHeight()));
        return 0;
    }

    case WsMsg::SysCommand:
        // The low four bits are not part of the command: a value ending in 0x3 matches the command
        // that ends in 0x0.
        switch (wParam & 0xFFF0) {
        case WsSysCommand::Close: WsSendMessage(window, WsMsg::Close, 0, 0); break;
        case WsSysCommand::Minimize:
            WsShowWindow(window, WsShow::Minimize);
            // Looked up again after WsShowWindow, and remembered only for a top-level window.
            if (const WsWindowRec* r = WsRecord(window); r && !r->parent) s.lastMinimized = window;
            if (s.backend) s.backend->MinimizeRequested();
            break;
        case WsSysCommand::Maximize: WsShowWindow(window, WsShow::Maximized); break;
        case WsSysCommand::Restore: WsShowWindow(window, WsShow::Restore); break;
        default: break;
        }
        return 0;

    case WsMsg::SysKeyDown:
        // Bit 29 of lParam says that Alt is down. The close goes as a SysCommand to the top-level
        // window, so F4 pressed in a child closes the whole window and its procedure can still
        // refuse.
        if (wParam == WsKey::F4 && (lParam & (1 << 29))) {
            WsSendMessage(WsGetTopLevel(window), WsMsg::SysCommand, WsSysCommand::Close, 0);
            return 0;
        }
        WsMenuSystemKey(window, message, wParam, lParam);   // Alt, F10, Alt+letter: the menu bar
        return 0;

    case WsMsg::SysKeyUp:
        WsMenuSystemKey(window, message, wParam, lParam);
        return 0;

    case WsMsg::Close: {
        // Hidden now, destroyed at the next retrieval at which none of its procedures runs.
        WsShowWindow(window, WsShow::Hide);
        // A window asked to close twice before it is destroyed is queued once.
        if (std::find(s.pendingClose.begin(), s.pendingClose.end(), window) == s.pendingClose.end())
            s.pendingClose.push_back(window);
        return 0;
    }

    case WsMsg::SetText:
        WsSetText(window, lParam ? reinterpret_cast<const char*>(lParam) : "");
        return 1;

    case WsMsg::GetText: {
        char* out = reinterpret_cast<char*>(lParam);
        if (!out || wParam == 0) return 0;
        // wParam is the room in bytes with the final zero: 5 for the text "Windows" copies "Wind",
        // ends it and answers 4. The test for 0 above keeps the subtraction from wrapping round.
        const size_t n = std::min(size_t(wParam) - 1, w->text.size());
        std::memcpy(out, w->text.data(), n);
        out[n] = '\0';
        return intptr_t(n);
    }

    case WsMsg::QueryNewPalette:
    case WsMsg::PaletteChanged:
    case WsMsg::DisplayChange:
        return 0;

    default:
        return 0;
    }
}
