#pragma once
// The cursors of the window system behind zCursor: the predefined cursors map to the window system's standard
// ones, and the shown cursor is the window system's. Installed by the application while it lives.
#include "framework/graphics/zCursor.h"

class zWindowCursors : public zCursorSystem {
public:
    // The program's own cursor resources: none are packed yet, so a name or number finds nothing (0), and
    // zCursor reports the missing resource as it does for any other.
    zCursorHandle LoadNamed(const char* name) override;
    zCursorHandle LoadNumbered(int32_t number) override;
    zCursorHandle LoadStandard(Standard which) override;
    zCursorHandle SetCurrent(zCursorHandle cursor) override;
    zCursorHandle GetCurrent() const override;
    bool Destroy(zCursorHandle cursor) override;
};
