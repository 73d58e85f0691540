#pragma once
// ReconWindow: the small floating window with a three-by-three compass of picture buttons that scrolls the
// battlefield. Holding one of the eight outer buttons scrolls one step in its direction on every still-down
// notification; pressing the centre and dragging away from it scrolls in the drag's direction. The arrow keys,
// which scroll the map themselves, show the matching button pressed. A close button hides the window.
//
// There is one window for the run (Create, Instance, Destroy), made hidden by the main window and destroyed with it.
#include <cstdint>
#include <memory>

#include "framework/base/zGeometry.h"
#include "framework/ui/FloatingWindow.h"
#include "framework/ui/SideArt.h"

class PushButton;
class ReconButton;
class RollUpControl;
class zPicture;

// The top-left corner of the compass grid.
extern const zPoint reconGridOrigin;
// The window's pictures by art side: row 0 the background, rows 1-18 the nine buttons' down and up pictures
// (NW, N, NE, W, centre, E, SW, S, SE), rows 19-20 the close button's.
extern const SideNameRow kReconArt[21];

class ReconWindow : public FloatingWindow {
public:
    static constexpr int32_t kButtonCount = 9;
    static constexpr int32_t kCentre = 4;
    static constexpr int32_t kNoDirection = -1;
    // The main window's control-bar button that shows the window.
    static constexpr int32_t kReconButton = 13;

    // Makes the one window (hidden), which this module owns; "exNilPtr" when it cannot be allocated.
    static ReconWindow* Create();
    // The window, or null before Create (and after it was deleted).
    static ReconWindow* Instance();
    // Deletes the window, when there is one.
    static void Destroy();

    ReconWindow();
    ~ReconWindow() override;

    // ---- panes and windows ----
    // The background, then every button drawn.
    void Draw(const zRect& rect) override;
    // The centre button pressed when the point lies in it.
    bool MouseDown(zEvent& event) override;
    // Outer buttons follow the pointer (or the drag direction while the centre is held); every pressed button
    // scrolls the battlefield one step.
    bool MouseStillDown(zEvent& event) override;
    // Every button released.
    bool MouseUp(zEvent& event) override;
    void BuildMenus() override {}

    // ---- added ----
    // Background and compass rebuilt for the current art side; close button and roll-up control take its pictures.
    void Layout(int32_t unused = 0);
    // The arrow keys: the button shown pressed (and remembered), or the remembered one released.
    void PressDirection(int32_t button);
    void ReleaseDirection();
    // The close button: hides the window, raises the main window's button and enables "reco".
    void HideClicked();

    // The compass index a pointer held at `point` selects while the centre is pressed (-1 inside the centre).
    int32_t DragDirectionTo(const zPoint& point) const;

    ReconButton* Button(int32_t index) const
    {
        return index >= 0 && index < kButtonCount ? mButtons[index].get() : nullptr;
    }
    int32_t KeyDirection() const { return mKeyDirection; }
    int16_t DragDirection() const { return mDragDirection; }
    PushButton* CloseButton() const { return mCloseButton.get(); }
    RollUpControl* RollUp() const { return mRollUp.get(); }

private:
    void DeleteCompass();

    std::unique_ptr<ReconButton> mButtons[kButtonCount];
    std::unique_ptr<zPicture> mBackground;
    std::unique_ptr<PushButton> mCloseButton;
    int16_t mDragDirection = kNoDirection;
    int32_t mKeyDirection = 1;
    std::unique_ptr<RollUpControl> mRollUp;
};
