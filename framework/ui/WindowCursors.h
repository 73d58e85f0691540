#pragma once
// The cursors of the window system behind zCursor: the predefined cursors map to the window system's standard
// ones, and the shown cursor is the window system's. Installed by the application while it lives.
#include "framework/graphics/zCursor.h"

class zWindowCursors : public zCursorSystem {
public:
    // A cursor of the program's resources (ProgramResources.h) by name or number, made a cursor of the window
    // system; 0 when there is none (zCursor then reports the missing resource).
    zCursorHandle LoadNamed(const char* name) override;
    zCursorHandle LoadNumbered(int32_t number) override;
    zCursorHandle LoadStandard(Standard which) override;
    zCursorHandle SetCurrent(zCursorHandle cursor) override;
    zCursorHandle GetCurrent() const override;
    bool Destroy(zCursorHandle cursor) override;
};
