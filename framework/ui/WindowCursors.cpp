/*
 * Supplies cursor handles from the program's resources or the window system's standard set, and
 * passes changes of the current cursor on. Both resource loaders look the cursor up first and then
 * share Create, which makes the native one. A handle of 0 means there is no cursor throughout.
 */
#include "framework/ui/WindowCursors.h"

#include "framework/ui/ProgramResources.h"
#include "platform/ws/WsApi.h"

namespace {

zCursorHandle Create(bool found, const ProgramCursor& cursor)
{
    // Without a running window system even a cursor that was found gives 0.
    if (!found || !WsIsRunning()) return 0;
    const WsCursor made = WsCreateCursor(cursor.width, cursor.height, cursor.indices.data(), cursor.mask.data(),
                                         cursor.hotX, cursor.hotY);
    // Zero and negative results both become 0, so callers have one failure value to test.
    return static_cast<zCursorHandle>(made > 0 ? made : 0);
}

}  // namespace

zCursorHandle zWindowCursors::LoadNamed(const char* name)
{
    ProgramCursor cursor;
    const bool found = FindProgramCursor(name, cursor);
    return Create(found, cursor);
}

zCursorHandle zWindowCursors::LoadNumbered(int32_t number)
{
    ProgramCursor cursor;
    const bool found = FindProgramCursor(number, cursor);
    return Create(found, cursor);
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
    // The result reports only that the handle was not 0, not how the call went.
    WsDestroyCursor(static_cast<WsCursor>(cursor));
    return true;
}
