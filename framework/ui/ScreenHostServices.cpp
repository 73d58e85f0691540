/*
 * Wraps window-system calls so that each does nothing while the window system is not running.
 */
#include "framework/ui/ScreenHostServices.h"

#include "platform/ws/WsApi.h"

void DiscardQueuedInput()
{
    if (!WsIsRunning()) return;
    WsMessage message;
    // Passing true removes each message found, so the loop ends once no key message is left.
    while (WsPeekMessage(message, 0, WsMsg::KeyFirst, WsMsg::KeyLast, true)) {
    }
    while (WsPeekMessage(message, 0, WsMsg::MouseFirst, WsMsg::MouseLast, true)) {
    }
}

void DiscardQueuedCharacters()
{
    if (!WsIsRunning()) return;
    WsMessage message;
    while (WsPeekMessage(message, 0, WsMsg::Char, WsMsg::Char, true)) {
    }
}

void ActivateNativeWindow(WsHandle window)
{
    if (window != 0 && WsIsRunning()) WsSetActiveWindow(window);
}

void FlushNativeDrawing()
{
    if (WsIsRunning()) WsFlush();
}
