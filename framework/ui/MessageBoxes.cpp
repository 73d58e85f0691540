/*
 * Passes texts and beeps to the window system, turning null strings into empty ones and giving
 * message boxes no owner.
 */
#include "framework/ui/MessageBoxes.h"

#include "platform/ws/WsApi.h"

int ShowMessageBox(const char* text, const char* title, uint32_t flags)
{
    return WsMessageBox(0, text != nullptr ? text : "", title != nullptr ? title : "", flags);
}

void EchoBox(const char* title, const char* text)
{
    WsEchoBox(title != nullptr ? title : "", text != nullptr ? text : "");
}

void PlayDefaultBeep()
{
    WsBeep(WsBeepKind::Default);
}
