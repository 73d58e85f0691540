#pragma once
// FloatingWindow: the base of the tool windows that float beside the main window. Cascade lines them up along the
// main window's right edge or, when they do not fit there, puts them in the corners of the cascade area (the part
// of the screen the main window leaves free to cover, so that the menus, the frame's boxes and the buttons stay
// usable; the whole screen unless the main window names it); every window it places stays wholly on the screen.
// The counters of the cascade are reset by every construction and before each tiling.
#include <cstdint>

#include "framework/ui/zWindow.h"

extern int16_t gCascadeCount;     // windows placed since the last reset
extern int16_t gCascadeNextTop;   // top edge (screen) of the next window placed beside the main window

void ResetFloatingCascade();
// The screen rectangle whose corners take the windows that do not fit beside the main window; an empty one: the
// whole screen.
void SetFloatingCascadeArea(const zRect& area);
// The area set last (empty before any).
const zRect& FloatingCascadeArea();

class FloatingWindow : public zWindow {
public:
    FloatingWindow();
    ~FloatingWindow() override;

    void Show() override;
    // Places the window beside the main window (gMainFrameWindow); nothing without a main window.
    virtual void Cascade();
};
