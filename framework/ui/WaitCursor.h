#pragma once
// The nested wait cursor: the hour-glass shows from the first BeginWaitCursor to the matching last
// EndWaitCursor, and the cursor it replaced comes back then.
#include <cstdint>

#include "framework/base/zFileType.h"

class zCursor;

extern zCursor* gWaitCursor;
extern const zMediaRef gWaitCursorRef;   // "WATCH.CUR", 1002
extern int32_t gWaitCursorDepth;

// Makes the wait cursor on first use ("exNilPtr" when it cannot be loaded), counts one level and makes it current.
void BeginWaitCursor();
// Counts one level down; at 0 the remembered cursor is put back. An End without a Begin does nothing.
void EndWaitCursor();
// Forgets the wait cursor (the application's end).
void ReleaseWaitCursor();
