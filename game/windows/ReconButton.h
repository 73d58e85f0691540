#pragma once
// ReconButton: one button of the recon window's compass. Not a pane: a pair of pictures (up while released, down
// while pressed) in a frame of the window, drawn by the window; it draws itself again only when its state changed
// since it was last drawn, unless forced.
#include <cstdint>
#include <memory>

#include "framework/base/zGeometry.h"

class zPicture;

class ReconButton {
public:
    // Takes both pictures. Released, dirty, frame (0,0)-(16,16).
    ReconButton(std::unique_ptr<zPicture> down, std::unique_ptr<zPicture> up);
    ~ReconButton();
    ReconButton(const ReconButton&) = delete;
    ReconButton& operator=(const ReconButton&) = delete;

    // When forced or dirty: clean, and the picture of the state drawn.
    void Draw(bool force);
    // A released button becomes pressed and dirty and is drawn; a pressed one is left alone. Release: the reverse.
    void Press();
    void Release();
    bool IsPressed() const { return mReleased == 0; }
    bool IsDirty() const { return mDirty != 0; }
    // The button's frame and both pictures' frames.
    void SetFrame(const zRect& frame);
    const zRect& Frame() const { return mFrame; }

private:
    std::unique_ptr<zPicture> mUp;
    std::unique_ptr<zPicture> mDown;
    uint8_t mReleased = 1;
    zRect mFrame{0, 0, 16, 16};
    uint8_t mDirty = 1;
};
