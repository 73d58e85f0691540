#pragma once
// MainWindowControls: the main window's ground layer. It holds the control bar (MainControlBar, a part the window
// owns), the window's command states, the window mode (0 play, 1 battlefield review, 2 deployment), the layout size
// and the keyboard.
//
// The main window (MainWindow) stands on this ground, and so do its parts, the turn flow (MainTurnFlow) and the
// menu commands (MainCommandHandlers), which work the window through it. What a button does
// is decided above: the window hands the buttons' click handler to the bar when the bar is made.
#include <cstdint>
#include <memory>

#include "framework/base/zCallback.h"
#include "framework/base/zGeometry.h"
#include "framework/ui/zWindow.h"
#include "game/shell/MainControlBar.h"

class PushButton;
class zKeyTable;
struct UnitRecord;

class MainWindowControls : public zWindow {
public:
    static constexpr int32_t kButtonCount = MainControlBar::kButtonCount;

    // Window modes.
    static constexpr int32_t kModePlay = 0;
    static constexpr int32_t kModeReview = 1;
    static constexpr int32_t kModeDeployment = 2;

    ~MainWindowControls() override;

    // Whether this is still the program's main window (false once it is being taken down).
    bool IsTheMainWindow() const;

    int32_t GetViewMode() const { return mMode; }
    void SetViewMode(int32_t mode) { mMode = mode; }
    // (45, 57, W - 42, H - 4) of the window's current frame.
    zRect& GetBattlefieldRect(zRect& rect) const;
    // W x H: the size of the window's client area, which the panes, buttons and decorations are laid out in (the
    // frame around it covers the rest of the screen).
    zPoint LayoutSize() const;
    // A command of the window's state table enabled or greyed.
    void SetCommandEnabled(const char* code, bool enabled);
    bool IsCommandEnabled(const char* code);

    // The control bar, which the rest of the program reaches the buttons through.
    MainControlBar& ControlBar() { return mControlBar; }
    const MainControlBar& ControlBar() const { return mControlBar; }
    zKeyTable* KeyTable() const { return mKeyTable.get(); }

    // ---- keyboard and deployment ----
    void BuildKeyTable();
    bool KeyDown(uint32_t key) override;
    void EnterDeploymentMode(bool placingPurchase);
    void LeaveDeploymentMode();

protected:
    // The window on the rectangle; it is the program's main window from now on.
    explicit MainWindowControls(const zRect& rect);
    // It is the main window no longer (the window is being taken down).
    void StopBeingTheMainWindow();

    // The buttons, then the keys that stand for them (which go first).
    MainControlBar mControlBar;
    std::unique_ptr<zKeyTable> mKeyTable;
    int32_t mMode = kModePlay;
};
