#include "framework/ui/WindowCursors.h"

#include "platform/ws/WsApi.h"

zCursorHandle zWindowCursors::LoadNamed(const char*)
{
    return 0;
}

zCursorHandle zWindowCursors::LoadNumbered(int32_t)
{
    return 0;
}

zCursorHandle zWindowCursors::LoadStandard(Standard which)
{
    switch (which) {
    case kArrow: return static_cast<zCursorHandle>(WsStandardCursor::Arrow);
    case kIBeam: return static_cast<zCursorHandle>(WsStandardCursor::IBeam);
    case kCross: return static_cast<zCursorHandle>(WsStandardCursor::Cross);
    case kWait: return static_cast<zCursorHandle>(WsStandardCursor::Wait);
    }
    return 0;
}

zCursorHandle zWindowCursors::SetCurrent(zCursorHandle cursor)
{
    return static_cast<zCursorHandle>(WsSetCursor(static_cast<WsCursor>(cursor)));
}

zCursorHandle zWindowCursors::GetCurrent() const
{
    return static_cast<zCursorHandle>(WsGetCursor());
}

bool zWindowCursors::Destroy(zCursorHandle cursor)
{
    if (cursor == 0)
        return false;
    WsDestroyCursor(static_cast<WsCursor>(cursor));
    return true;
}
