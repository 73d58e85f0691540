#include "framework/ui/MessageBoxes.h"

#include "platform/ws/WsApi.h"

int ShowMessageBox(const char* text, const char* title, uint32_t flags)
{
    return WsMessageBox(0, text != nullptr ? text : "", title != nullptr ? title : "", flags);
}

void PlayDefaultBeep()
{
    WsBeep(WsBeepKind::Default);
}
