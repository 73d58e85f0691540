#include "framework/ui/WaitCursor.h"

#include "framework/base/zException.h"
#include "framework/graphics/zCursor.h"

zCursor* gWaitCursor = nullptr;
const zMediaRef gWaitCursorRef("WATCH.CUR", 1002);
int32_t gWaitCursorDepth = 0;

void BeginWaitCursor()
{
    if (gWaitCursor == nullptr) gWaitCursor = new zCursor(gWaitCursorRef);
    ++gWaitCursorDepth;
    // Only the outermost level remembers what it replaces: an inner level that remembered too would remember the
    // wait cursor itself and leave the hour-glass up at the end. Inner levels make it current again.
    if (gWaitCursorDepth == 1) gWaitCursor->Show();
    else GetCursorSystem().SetCurrent(gWaitCursor->GetHandle());
}

void EndWaitCursor()
{
    if (gWaitCursorDepth <= 0) return;
    if (--gWaitCursorDepth == 0 && gWaitCursor != nullptr) gWaitCursor->Restore();
}

void ReleaseWaitCursor()
{
    if (gWaitCursor == nullptr) return;
    if (gWaitCursorDepth > 0) gWaitCursor->Restore();
    gWaitCursorDepth = 0;
    gWaitCursor->Release();
    delete gWaitCursor;
    gWaitCursor = nullptr;
}
