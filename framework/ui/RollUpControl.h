#pragma once
// RollUpControl: a pair of small buttons in the top-right corner of a floating window that collapse the window to
// a 12-pixel strip and open it again. One button shows while collapsed, the other while open; both stay in the
// corner when the window is resized. Collapsing and opening a visible window play sound effects 101 and 102
// unless gRollUpQuiet is set.
#include <cstdint>

#include "framework/ui/SideArt.h"

class RollUpButton;
class zWindow;

// Rows 0-1: the collapsed look's pressed and up pictures; rows 2-3: the open look's.
extern const SideNameRow kRollUpPictureNames[4];
// While set, toggling plays no sound.
extern uint8_t gRollUpQuiet;

class RollUpControl {
public:
    static constexpr int32_t kCollapsedHeight = 12;
    static constexpr int16_t kCollapseSound = 101;
    static constexpr int16_t kOpenSound = 102;

    // A new control for the window (whose native window exists); "exNilPtr" when it cannot be allocated.
    static RollUpControl* Create(zWindow* window);

    // Builds the buttons. The control starts open.
    explicit RollUpControl(zWindow* window);
    // Deletes both buttons.
    virtual ~RollUpControl();
    RollUpControl(const RollUpControl&) = delete;
    RollUpControl& operator=(const RollUpControl&) = delete;

    // Makes the two buttons; run again (after a side-theme change) it gives them the pictures of the current
    // side instead.
    void BuildButtons();
    // Collapses an open window, opens a collapsed one, and shows the button of the new state.
    void Toggle();
    // A flash of the button shown, then Toggle (keyboard commands).
    void PressToggle();
    bool IsCollapsed() const { return mCollapsed != 0; }
    // Quietly: a hidden window only takes the flag (applied at the next draw of a button); a visible one is
    // toggled when the flag differs.
    void SetCollapsed(bool collapsed);
    // Toggles when the native window's height disagrees with the flag (above 12 while collapsed, exactly 12
    // while open). Answers false.
    bool EnforceState();

    RollUpButton* CollapsedButton() const { return mCollapsedButton; }
    RollUpButton* OpenButton() const { return mOpenButton; }
    zWindow* Window() const { return mWindow; }

private:
    uint8_t mCollapsed = 0;
    // The window's outer height when it was last collapsed (what opening restores).
    int32_t mOpenHeight = 0;
    // Set while EnforceState runs: the toggle it runs redraws a button, which must not enforce again.
    uint8_t mEnforcing = 0;
    RollUpButton* mCollapsedButton = nullptr;
    RollUpButton* mOpenButton = nullptr;
    zWindow* mWindow;
};
