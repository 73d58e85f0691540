/*
 * Keeps the single pointer through which shown dialogs are reported, and finds panes' screen
 * rectangles. The observer is not owned, so it must outlive its installation; whoever replaces one
 * can later reinstall the pointer that SetDialogObserver returned.
 */
#include "framework/ui/DialogObserver.h"

#include "framework/ui/zNativePane.h"
#include "framework/ui/zPane.h"
#include "platform/ws/WsApi.h"

namespace {
zDialogObserver* gDialogObserver = nullptr;
}

zDialogObserver* SetDialogObserver(zDialogObserver* observer)
{
    zDialogObserver* old = gDialogObserver;
    gDialogObserver = observer;
    return old;
}

zDialogObserver* GetDialogObserver()
{
    return gDialogObserver;
}

void NotifyDialogShown(const zDialogInfo& info)
{
    if (gDialogObserver != nullptr) gDialogObserver->DialogShown(info);
}

zRect ScreenRectOf(const zPane* pane)
{
    if (pane == nullptr || pane->NativePeer() == nullptr) return zRect();
    const WsHandle handle = pane->NativePeer()->Handle();
    // A handle is checked with the window system before its rectangle is asked for.
    if (handle == 0 || !WsIsWindow(handle)) return zRect();
    const GdiRect r = WsGetWindowRect(handle);
    return zRect(r.left, r.top, r.right, r.bottom);
}
