#include "framework/ui/FloatingWindow.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/ui/Displays.h"

int16_t gCascadeCount = 0;
int16_t gCascadeNextTop = 0;

void ResetFloatingCascade()
{
    gCascadeCount = 0;
    gCascadeNextTop = 0;
}

FloatingWindow::FloatingWindow() : zWindow(kEmptyRect) { ResetFloatingCascade(); }

FloatingWindow::~FloatingWindow() = default;

void FloatingWindow::Show() { zWindow::Show(); }

void FloatingWindow::Cascade()
{
    if (gMainFrameWindow == nullptr) return;
    const zRect main = gMainFrameWindow->FrameRect();
    zRect screen;
    GetDisplayRect(screen, GetDisplayCount());
    const int16_t width = static_cast<int16_t>(FrameRect().Width());
    const int16_t height = static_cast<int16_t>(FrameRect().Height());

    if (gCascadeCount == 0) gCascadeNextTop = static_cast<int16_t>(main.mTop);
    if (width + main.mRight - 2 > screen.mRight) {
        // It does not fit right of the main window: a screen corner by the count, or left where it is.
        switch (gCascadeCount) {
        case 0: MoveTo(screen.mRight - width, screen.mTop); break;
        case 1: MoveTo(screen.mRight - width, screen.mBottom - height); break;
        case 2: MoveTo(screen.mLeft, screen.mTop); break;
        default: break;
        }
    } else {
        MoveTo(main.mRight - 1, gCascadeNextTop);
    }
    gCascadeNextTop = static_cast<int16_t>(gCascadeNextTop + height);
    ++gCascadeCount;
}
