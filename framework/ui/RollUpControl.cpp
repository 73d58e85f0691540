/*
 * Switches a window between two heights by resizing its native window and swapping which of two
 * buttons is shown. Clicks, PressToggle and SetCollapsed on a visible window all go through
 * Toggle, which moves size, flag and buttons together. On a hidden window SetCollapsed changes the
 * flag alone, and EnforceState, run as a button draws, brings the height into line later. The mute
 * flag is global, so it covers every control while set.
 */
#include "framework/ui/RollUpControl.h"

#include <new>

#include "framework/base/zException.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/ui/RollUpButton.h"
#include "framework/ui/zWindow.h"
#include "platform/ws/WsApi.h"

const SideNameRow kRollUpPictureNames[4] = {
    {"alrcwcdn", "gercwcdn", "rurcwcdn"},
    {"alrcwcup", "gercwcup", "rurcwcup"},
    {"alrcwodn", "gercwodn", "rurcwodn"},
    {"alrcwoup", "gercwoup", "rurcwoup"},
};

uint8_t gRollUpQuiet = 0;

RollUpControl* RollUpControl::Create(zWindow* window)
{
    RollUpControl* control = new (std::nothrow) RollUpControl(window);
    if (control == nullptr) ThrowException(exNilPtr);
    return control;
}

RollUpControl::RollUpControl(zWindow* window) : mWindow(window)
{
    try {
        BuildButtons();
    } catch (...) {
        // The destructor does not run when the constructor throws, so a button already made is
        // freed here; a slot not yet filled is null.
        delete mCollapsedButton;
        delete mOpenButton;
        throw;
    }
}

RollUpControl::~RollUpControl()
{
    delete mCollapsedButton;
    delete mOpenButton;
}

void RollUpControl::BuildButtons()
{
    int32_t row = 0;
    // A later run changes only the pictures, keeping each button's place, click handler and
    // visibility.
    if (mCollapsedButton != nullptr && mOpenButton != nullptr) {
        SetSidePictures(mCollapsedButton, row, kRollUpPictureNames);
        row = 2;
        SetSidePictures(mOpenButton, row, kRollUpPictureNames);
        return;
    }
    // The window's own coordinates: its top-right corner.
    const zRect& frame = mWindow->GetFrame();
    for (RollUpButton** slot : {&mCollapsedButton, &mOpenButton}) {
        zRect rect(0, 0, 11, 7);
        // With a right edge of 200 and a top of 0 the button goes to 185, 3; being 11 wide, it
        // leaves 4 pixels to the edge.
        rect.MoveTo(frame.mRight - 15, frame.mTop + 3);
        RollUpButton* button = RollUpButton::Create(this, mWindow, rect, row, kRollUpPictureNames);
        *slot = button;
        button->SetClickHandler(this, &RollUpControl::Toggle);
        button->Hide();
        button->SetAnchor(kAnchorEdgeLeft, kTieRight, 0);
        button->SetAnchor(kAnchorEdgeRight, kTieRight, 0);
        button->SetAnchor(kAnchorEdgeTop, kTieTop, 0);
        button->SetAnchor(kAnchorEdgeBottom, kTieTop, 0);
        button->SetState(PushButton::kStateUp);
        button->SetMomentary(true);
        button->SetSounds(0, 0);
        ++row;
    }
    (mCollapsed ? mCollapsedButton : mOpenButton)->Show();
}

void RollUpControl::Toggle()
{
    const WsHandle handle = mWindow->Handle();
    if (handle != 0) {
        const GdiRect r = WsGetWindowRect(handle);
        int32_t height = kCollapsedHeight;
        if (!mCollapsed) {
            // Remembered before the shrink: a window 300 high stores 300 and goes to 12, and the
            // next toggle restores 300.
            mOpenHeight = int32_t(r.Height());
        } else {
            // The window follows its native window's size, so its open height is the one remembered.
            height = mOpenHeight > kCollapsedHeight ? mOpenHeight : int32_t(r.Height());
        }
        WsSetWindowPos(handle, WsPlace::Topmost, r.left, r.top, int(r.Width()), height, WsPos::NoActivate);
    }
    // Flips even without a native window; the sound and the button swap below depend on the new
    // value.
    mCollapsed = mCollapsed ? 0 : 1;
    if (mWindow->IsVisible() && !gRollUpQuiet) playSound(mCollapsed ? kCollapseSound : kOpenSound, 0, 0);
    RollUpButton* previous = mCollapsed ? mOpenButton : mCollapsedButton;
    RollUpButton* next = mCollapsed ? mCollapsedButton : mOpenButton;
    if (previous != nullptr) previous->Hide();
    if (next != nullptr) next->Show();
}

void RollUpControl::PressToggle()
{
    RollUpButton* shown = mCollapsed ? mCollapsedButton : mOpenButton;
    // Must come before Toggle, which hides this button.
    if (shown != nullptr) shown->FlashPress();
    Toggle();
}

void RollUpControl::SetCollapsed(bool collapsed)
{
    const uint8_t wasQuiet = gRollUpQuiet;
    gRollUpQuiet = 1;
    const uint8_t flag = collapsed ? 1 : 0;
    if (!mWindow->IsVisible()) mCollapsed = flag;
    else if (flag != mCollapsed) Toggle();
    gRollUpQuiet = wasQuiet;
}

bool RollUpControl::EnforceState()
{
    // Not while the buttons are being built.
    if (mCollapsedButton == nullptr || mOpenButton == nullptr || mEnforcing) return false;
    const WsHandle handle = mWindow->Handle();
    if (handle == 0) return false;
    const int32_t height = int32_t(WsGetWindowRect(handle).Height());
    if ((height > kCollapsedHeight && mCollapsed) || (height == kCollapsedHeight && !mCollapsed)) {
        mEnforcing = 1;
        // Toggle flips the flag again, so this inversion makes it work towards the original value.
        // Collapsed at height 300: the flag turns open, Toggle stores 300, shrinks the window to
        // 12 and ends collapsed.
        mCollapsed = mCollapsed ? 0 : 1;
        try {
            Toggle();
        } catch (...) {
            mEnforcing = 0;
            throw;
        }
        mEnforcing = 0;
    }
    return false;
}
