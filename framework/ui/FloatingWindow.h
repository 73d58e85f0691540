#pragma once
// FloatingWindow: the base of the tool windows that float beside the main window. Cascade lines them up along the
// main window's right edge (or in the screen's corners when they do not fit there); the counters of the cascade
// are reset by every construction and before each tiling.
#include <cstdint>

#include "framework/ui/zWindow.h"

extern int16_t gCascadeCount;     // windows placed since the last reset
extern int16_t gCascadeNextTop;   // top edge (screen) of the next window placed beside the main window

void ResetFloatingCascade();

class FloatingWindow : public zWindow {
public:
    FloatingWindow();
    ~FloatingWindow() override;

    void Show() override;
    // Places the window beside the main window (gMainFrameWindow); nothing without a main window.
    virtual void Cascade();
};
